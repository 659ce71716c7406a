#pragma once
// Edits that move, cut or resample the whole design: used area, move to top left and shrink,
// inserting and removing rows and columns, centring, crop, resampling, stretching, symmetry,
// despeckle and the arithmetic of growing a border. They change only the chart: the window takes
// the undo snapshot first, moves layers and redraws. Every edit leaves each line and point mark
// under the key of its own coordinates; progress marks never move.
#include <QImage>
#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

class BackStitch;
class Chart;
class Knot;
struct MarkArea;

// Inclusive bounds of everything placed on a chart; x2 < x1 means nothing is placed.
struct UsedArea {
    int x1 = 0;
    int y1 = 0;
    int x2 = -1;
    int y2 = 0;
    bool isEmpty() const { return x2 < x1; }
    bool operator==(const UsedArea&) const = default;
};

// Cells (the column and row past the design included), lines, point marks (mini keys left out
// with skipMiniKeys), comment boxes and stitch layers. An empty chart gives
// (ChartWidth, ChartHeight, -1, 0).
UsedArea Find_Used_Area(const Chart& chart, bool skipMiniKeys);

// What an edit did to one line or point mark.
enum class MarkChange { Keep, Moved, Drop };
// The one way structure edits change lines and point marks: each entry is handed to its function
// (null: left alone), which may change its coordinates; moved entries are stored again under the
// key of their new coordinates (a line's text form refreshed), in the same order. Two entries that
// end up sharing a key become one: the later value in the earlier place, as a restore from a
// snapshot does.
void rekeyMarks(Chart& chart, const std::function<MarkChange(BackStitch&)>& lines,
                const std::function<MarkChange(Knot&)>& knots);
// Every entry under the key of its coordinates.
void rekeyMarks(Chart& chart);

// Moves the design so its used area starts at (0, 0); false (nothing changed) for an empty chart.
bool MoveTopLeft(Chart& chart);
// Moves to the top left and cuts the size to the used area, never below 3 x 3.
void doshrink(Chart& chart);

// Grows the chart (not past 999) and moves the design right and down by whole cells.
void AutoShift(Chart& chart, int shiftX, int shiftY, int growWidth, int growHeight);

// Opens `count` empty columns (rows) at `position`; the size grows up to 999.
void InsertColumn(Chart& chart, int position, int count);
void InsertRow(Chart& chart, int position, int count);
// Deletes the columns (rows) first..last in either order and closes the gap; the size shrinks
// only with `resize` (never below 1).
void RemoveCols(Chart& chart, int first, int last, bool resize);
void RemoveRows(Chart& chart, int first, int last, bool resize);

// Moves the design (not comment boxes) into the middle of the chart. Returns the whole-cell
// offset it moved by, for the caller to move layers, or nothing when it stopped on an empty
// 999 x 999 chart.
std::optional<QPoint> AutoCent(Chart& chart);

// Empties everything outside the selection (and outside its mask, when it has one): cells over
// the whole grid, point marks, lines with an end outside, comment boxes whose corner is outside.
void eraseOutside(Chart& chart, const MarkArea& selection);

// Nearest-neighbour resample of the design to a new size (both within 1..999): every cell becomes
// whole in its first colour. Lines scale; point marks scale (snapped down to half cells with
// snapKnots). keepKnots / keepLines false delete them instead.
void resampleChart(Chart& chart, int newWidth, int newHeight, bool keepKnots, bool keepLines, bool snapKnots);

// Stretches the design vertically by up / across (knitted stitches are wider than tall); false and
// nothing changed unless both are above 0.
bool StretchForKnitting(Chart& chart, double across, double up);

// Mirrors the top-left quadrant to the right, then the top half downward.
void fourWaySymmetry(Chart& chart);

// Gives each lone cell (differing from its four neighbours) its left neighbour's colour.
void Despeckle(Chart& chart);

// The design-area outline: a grey picture of width x height pixels with a white oval ("Oval")
// or rectangle ("Rect", either in any letter case) inset by `border`; a null picture for any
// other type.
QImage apertureOutline(int width, int height, const QString& type, int border);

// ---- borders ----
// How a border design grows around a chart of chartWidth x chartHeight: the arguments of DoBorder
// and the grown size.
struct BorderPlan {
    int repeatWidth = 0;
    int rightStart = 0;
    int repeatHeight = 0;
    int bottomStart = 0;
    int acrossCount = 0;
    int downCount = 0;
    int newWidth = 0;
    int newHeight = 0;
};
// Nothing, with the reason in `why`, when the margins leave no repeat unit or the grown border
// would not fit in 999 x 999.
std::optional<BorderPlan> planBorder(const Chart& border, int chartWidth, int chartHeight, QString* why);
// Moves the right and bottom parts of a border (already set to its grown size) to their final
// places, with their marks; the repeats are pasted afterwards by the caller.
void moveBorderParts(Chart& border, int rightStart, int bottomStart);
