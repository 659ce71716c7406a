#pragma once
// The chart's backstitches, knots, beads, buttons and sequins drawn over the rendered cells.
#include "chart/BackStitch.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

class Chart;
class DesignViewState;
class Knot;
class QImage;
struct RenderSettings;

// The lines in drawing order (ascending sequence, equal sequences in dictionary order), kept with
// the revision of the dictionary they were sorted from: sorted once per change, not per paint.
struct BackstitchDrawOrder {
    std::uint64_t revision = 0;
    bool sorted = false;
    std::vector<std::pair<QString, BackStitch>> lines;
};
// The lines of the chart in drawing order, sorted again only when they changed.
const std::vector<std::pair<QString, BackStitch>>& backstitchesInOrder(const Chart& chart,
                                                                       BackstitchDrawOrder& order);

// Draws the block marks, then the lines (when backstitches are shown), then the knots, beads,
// buttons and sequins into view.OffScreen, with the highlighted line and mark. Only what can reach
// the picture is drawn. Never changes the chart: a line whose colour is beyond the palette in use
// is drawn in colour 1. Throws on a broken palette index, as the render catches.
void DrawBackStitches(const Chart& chart, DesignViewState& view, const RenderSettings& settings);

// Paints a mirror copy at once into OffScreen as a plain shape in its palette colour (knots and
// beads as ovals, blocks as filled rectangles); other kinds wait for the next render. Logs
// "Error in add bead" on failure.
void Add_Bead_DrawNow(const Chart& chart, DesignViewState& view, const Knot& knot);

// Paints a mark just placed into OffScreen in the look of the current view style (blocks with their
// symbol and outline, the mini key with its label). Throws on a palette index out of range.
void paintPlacedMark(const Chart& chart, DesignViewState& view, const RenderSettings& settings,
                     const Knot& knot);
