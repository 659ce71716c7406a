#pragma once
// The Edit and Insert menus' structure edits in the window: move, shrink, centre, crop, rows and
// columns, resize, design area, knitting stretch, symmetry, despeckle and borders. The work over
// the chart is in chart/StructureEdits; these take the undo snapshot, move layers and redraw.
class CommandRegistry;
class DesignWindow;
class frmAddBorder;

void registerStructureCommands(CommandRegistry& registry);

// Grows the chart and moves the design right and down, layers included ("Insert" menu).
void AutoShift(DesignWindow& win, int shiftX, int shiftY, int growWidth, int growHeight, bool redrawAfter);
// Rescales the chart through the resize dialog; true also when the dialog was cancelled.
bool _mEditChangeSize_Action(DesignWindow& win);
// New size, fabric count, title, cloth and outline through the design-area dialog; true when the
// dialog was confirmed and its change applied, false after a cancel.
bool editchangedesignarea_code(DesignWindow& win);
// Stretches the chart for a knitting tension; false (nothing changed) for a value not above 0.
bool StretchForKnitting(DesignWindow& win, double across, double up);
// Grows a border chart (already at its grown size) around its repeat units.
void DoBorder(DesignWindow& win, int repeatWidth, int rightStart, int repeatHeight, int bottomStart,
              int acrossCount, int downCount);
// Draws the design-area outline of ApertureType and ApertureBorder into OnionPic, one pixel per
// cell; any other type leaves OnionPic as it is.
void CreateAperture(DesignWindow& win);
// A new hidden chart window holding the border file grown around a design area of width x height
// cells; its slot, or -1 (with why set when the border does not fit).
class Kestrova;
class QString;
int newBorderedChart(Kestrova& app, const QString& borderFile, int width, int height, QString* why);
// The add-a-border dialog's OK: builds the bordered chart from the chosen file in a new window;
// false, with a message and no new window, when the border does not fit.
bool makeBorderedChart(frmAddBorder& dialog);
