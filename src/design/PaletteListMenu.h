#pragma once
// The palette list's context menu and the palette strip under the list.
#include <QString>

class DesignWindow;
class QMenu;
class QPainter;
class QWidget;

// The context menu of the active entry, built anew for every contextual click. The caller owns it.
QMenu* buildPaletteContextMenu(DesignWindow& win, QWidget* parent);
// Routes presses on the palette list to DesignWindow::listPal_MouseDown.
void installPaletteListMenu(DesignWindow& win);

// The strip: three zones (add a thread, add a colour from a picture, palette or thumbnail).
void palbutton_Paint(DesignWindow& win, QPainter& g, int width, int height);
void palbutton_MouseDown(DesignWindow& win, int x, int y, int width);
// The hint of the zone under the pointer; shown as the tooltip and in the status colour field.
void palbutton_MouseMove(DesignWindow& win, QWidget& strip, int x, int y);
void palbutton_MouseExit(DesignWindow& win);
