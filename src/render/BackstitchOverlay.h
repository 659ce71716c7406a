#pragma once
// The chart's backstitches, knots, beads, buttons and sequins drawn over the rendered cells.
#include "chart/BackStitch.h"
#include "chart/Knot.h"

#include <QHash>
#include <QImage>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

class Chart;
class DesignViewState;
struct RenderSettings;

// The lines in drawing order (ascending sequence, equal sequences in dictionary order), kept with
// the revision of the dictionary they were sorted from: sorted once per change, not per paint.
struct BackstitchDrawOrder {
    std::uint64_t revision = 0;
    bool sorted = false;
    std::vector<std::pair<QString, BackStitch>> lines;
    // Per line, in the same order: its extent in cells and how far a loop or bugle may reach past it,
    // packed tight so that finding the few in view is a quick scan.
    struct Span {
        float left, top, right, bottom, reach;
    };
    std::vector<Span> spans;
};
// The marks in dictionary order, with their positions and kinds packed tight, kept with the
// revision of the dictionary.
struct KnotDrawList {
    std::uint64_t revision = 0;
    bool built = false;
    std::vector<std::pair<QString, Knot>> knots;
    struct Spot {
        float x, y;
        qint32 kind;
    };
    std::vector<Spot> spots;
};
// Knots, beads, buttons and sequins drawn once per look and kept as pictures: a view shows hundreds
// of alike round marks, each many antialiased ovals. Dropped when the cell size or count changes.
struct MarkSprites {
    int S = 0;
    int Sy = 0;
    double hpival = 0;
    QHash<quint64, QImage> pictures;
};

// The lines of the chart in drawing order, sorted again only when they changed.
const std::vector<std::pair<QString, BackStitch>>& backstitchesInOrder(const Chart& chart,
                                                                       BackstitchDrawOrder& order);

// The marks of the chart in dictionary order, gathered again only when they changed.
const KnotDrawList& knotsInOrder(const Chart& chart, KnotDrawList& list);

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
