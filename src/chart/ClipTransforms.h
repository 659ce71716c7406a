#pragma once
// Turns and mirrors through the internal clip: seven that write a turned or mirrored copy of a
// chart's selection into the clip, three that turn or mirror the clip itself. One engine; each
// command is a row of parameters.
#include "chart/InternalClip.h"
#include "chart/MarkEdits.h"

#include <QSizeF>

class Chart;

enum class ClipTransform {
    Rotate90,     // clockwise quarter turn of a selection
    Rotate180,    // half turn of a selection
    Rotate270,    // counter-clockwise quarter turn of a selection
    FlipFalling,  // mirror about the falling diagonal (transpose)
    FlipRising,   // mirror about the rising diagonal
    MirrorLR,     // left-right mirror of a selection, kept in place
    MirrorUD,     // upside-down mirror of a selection, kept in place
    ClipRotate90, // clockwise quarter turn of the clip itself
    ClipMirrorLR, // left-right mirror of the clip itself
    ClipMirrorUD  // upside-down mirror of the clip itself
};

struct ClipTransformRule {
    // Cell map on offsets (u, v) from the area's top-left cell: with swap the new column comes
    // from v and the new row from u; flipX and flipY count the new column and row from the far end.
    bool swap = false;
    bool flipX = false;
    bool flipY = false;
    // The result starts at cell (0, 0) rather than at the area's own corner.
    bool atOrigin = false;
    // Split cells: whether the two colours change planes, for direction 1 and for direction 2;
    // the direction becomes the other diagonal when diagonals trade.
    bool exchange1 = false;
    bool exchange2 = false;
    bool diagonalsTrade = false;
    // How a direction other than 1 and 2 is read.
    int otherLike = 1;
    // Works on the clip rather than on a chart's selection.
    bool inPlace = false;
    // Lines and marks must lie within the area's grid lines to be kept.
    bool boundsTest = true;
    // The rectangle ends one column and row past the turned cells.
    bool farBoundPastCells = false;
};
const ClipTransformRule& clipTransformRule(ClipTransform t);

// Width and height in cells of the box a mark covers from its top-left position for the turns:
// the blocks' sizes, 12 x 1 for the mini key, (kind - 9) x 1 for the knitting marks, 0 x 0 for
// points and kinds without a size. Kinds outside 2..9 cannot trade for a turned kind: a turn moves
// their centre and keeps their box upright.
QSizeF clipMarkBox(qint64 kind);

// Writes the transformed selection of the chart (area, with its mask) into the clip: planes
// cleared whole, lines and marks within the area's grid lines, the palette with strands and
// blends, no comment boxes; ColorsMappedTo 9999, bSomethingToPaste true. Throws
// std::invalid_argument for an area inverted or outside 0..999, leaving the clip as it was.
void transformSelectionIntoClip(InternalClip& clip, const Chart& chart, const MarkArea& area,
                                ClipTransform t);

// Transforms the clip's content in place (ClipRotate90, ClipMirrorLR, ClipMirrorUD): cells
// outside the rectangle become 0, lines and marks move with it; the palette and comment boxes
// stay. Throws std::invalid_argument for a rectangle inverted or outside 0..999, leaving the
// clip as it was.
void transformClipInPlace(InternalClip& clip, ClipTransform t);
