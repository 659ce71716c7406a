#pragma once
// Placing, erasing and recolouring point marks and lines in the chart, with the mirror copies the
// drawing symmetry asks for. Changes only the chart: the window paints and takes undo snapshots.
#include "chart/Knot.h"

#include <QSizeF>

#include <vector>

class Chart;
class QImage;

// Width and height in cells of the corner-anchored block marks (kinds 2 to 17); empty for the
// centred kinds (knots, beads, buttons, sequins) and unknown kinds.
QSizeF markSizeInCells(qint64 kind);
// The kind a mark becomes when turned a quarter: upright and lying pairs swap.
qint64 quarterTurnPartner(qint64 kind);
// Kinds anchored at their top-left corner rather than their centre.
inline bool isBlockMark(qint64 kind) {
    return kind >= 2 && kind <= 17;
}

// Turns the mirrored anchor of a copy (horizontal: its x was mirrored, vertical: its y) back into the
// top-left corner of the mirrored block; in rotated mode a quarter-turn copy of kinds 3/4 and 6/7
// becomes its partner kind. Centred kinds keep their position.
void AdjustforMirror(const Chart& chart, Knot& knot, bool horizontal, bool vertical);

// Puts a mark of `kind` at (x, y), replacing one of that kind there, or with colour 0 removes it,
// then does the same at the mirror and rotation positions. Never toggles. Returns the copies it
// stored (none when erasing), for the caller to paint.
std::vector<Knot> Add_Bead(Chart& chart, double x, double y, int colour, int kind);

// The selected area: columns left..right and rows top..bottom, both ends included. With a mask
// (one pixel per cell) a mark must also lie in a cell whose red is below 30.
struct MarkArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    const QImage* mask = nullptr;
};
// Whether the mask holds the cell; false without a mask or outside it.
bool IsInLassoImage(const QImage* mask, int x, int y);

enum class EraseWhat { Backstitches = 0, PointMarks = 1 };
// Removes the backstitches (both ends inside, the first also in the mask) or the point marks
// (anchor inside, of any kind) of the area; returns how many went.
int eraseknots(Chart& chart, EraseWhat what, const MarkArea& area);

// Gives every backstitch, daisy stitch and bugle bead the colour; nothing for a colour below 1.
void changeAllBackstitch(Chart& chart, int colour);
