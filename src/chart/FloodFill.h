#pragma once
// The paint bucket over the chart: fills the area FillRegion finds with stitches, a backstitch
// pattern or progress marks, or with a motif tiled from the internal clip. No undo, no change
// mark, no redraw: the caller does those.
#include <QRect>
#include <QString>

class Chart;
class FillRegion;
struct InternalClip;

// What the fill writes: progress marks, or with a pattern ("/", "\", "X", "|", "=", "+") lines in
// the fill colour, otherwise stitches.
struct FillStyle {
    bool markup = false;
    QString pattern;
};

enum class FillOutcome {
    Filled,    // done (an empty region fills nothing)
    NoPicture, // the region's picture could not be made; the chart is unchanged
    Failed     // stopped part way and logged; the caller's undo snapshot is the way back
};

// Fills the area of cell (x, y) in the style; `colour` is the stitch and line colour.
FillOutcome FloodFill(Chart& chart, int x, int y, int colour, const FillStyle& style);

// Fills the area of cell (x, y) with the clip tiled from the chart's origin: chart cell (i, j)
// takes clip cell (rect.left() + (i + hw) mod Wm, rect.top() + (j + hh) mod Hm), hw and hh half
// the rectangle's spans cut down. The clip's colour numbers must already be this chart's palette
// indexes. Clip lines whose start lands in the area are added; knots never are.
FillOutcome FloodFill_motif(Chart& chart, int x, int y, const InternalClip& clip, const QRect& rect);
