#include "chart/AutoOutline.h"

#include "chart/Chart.h"
#include "chart/ShapeEdits.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// The area's cells, marked in a mask of its own so that the chart's planes never hold anything but
// colours, whatever happens while the tool runs.
class AreaMask {
public:
    AreaMask() : marks(std::size_t(CellPlane::kSize), 0) {}
    bool marked(int x, int y) const { return CellPlane::inside(x, y) && marks[std::size_t(CellIndex(x, y))]; }
    void mark(int x, int y) {
        if (!CellPlane::inside(x, y)) return;
        marks[std::size_t(CellIndex(x, y))] = 1;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    int left = CellPlane::kSide, right = -1, top = CellPlane::kSide, bottom = -1;

private:
    std::vector<std::uint8_t> marks;
};

// Span fill over a seed stack from cell (x, y): marks the cells of colour d reached through colour 1
// across whole sides. The stack grows as the area needs, so no part of a large area is lost.
void markArea(const Chart& chart, AreaMask& mask, int x, int y, int d) {
    const int W = chart.ChartWidth, H = chart.ChartHeight;
    auto isD = [&](int cx, int cy) { return chart.cul1(cx, cy) == d && !mask.marked(cx, cy); };
    std::vector<std::pair<int, int>> seeds;
    seeds.reserve(1024);
    seeds.emplace_back(x, y);
    while (!seeds.empty()) {
        auto [sx, sy] = seeds.back();
        seeds.pop_back();
        const int p = sx + 1;
        while (sx > 0 && isD(sx - 1, sy))
            --sx;
        if (sy < H && isD(sx, sy + 1)) seeds.emplace_back(sx, sy + 1);
        if (sy >= 0 && isD(sx, sy - 1)) seeds.emplace_back(sx, sy - 1);
        for (int cx = sx; cx < W && sy < H && isD(cx, sy); ++cx) {
            mask.mark(cx, sy);
            // Past the seed every neighbour is offered; before it only the start of each run.
            const bool pastSeed = !isD(p, sy);
            const bool edge = cx == 0 || cx == W - 1;
            const bool above =
                isD(cx, sy - 1) && (!isD(cx - 1, sy - 1) || edge || !isD(cx + 1, sy) || pastSeed);
            const bool below = isD(cx, sy + 1) && (!isD(cx - 1, sy + 1) || edge || pastSeed);
            if (above) seeds.emplace_back(cx, sy - 1);
            if (below) seeds.emplace_back(cx, sy + 1);
        }
    }
}

// The segments of one area cell, in the order top, left, bottom, right, own diagonal; within each
// side the segments through a neighbour's colour-2 triangle come before the side itself.
void outlineCell(const Chart& chart, int x, int y, int d, std::vector<OutlineSegment>& out) {
    auto add = [&](int x1, int y1, int x2, int y2) { out.push_back({x1, y1, x2, y2}); };
    const int own = chart.hsdir(x, y);

    // Top: colour 1 has no top side in direction 1.
    if (y >= 1 && own != 1) {
        const int t1 = chart.cul1(x, y - 1), t2 = chart.cul2(x, y - 1), td = chart.hsdir(x, y - 1);
        const bool needed = (t1 != d && td <= 1) || (t2 != d && td == 2);
        if (t2 == d && td == 2) {
            add(x, y, x + 1, y - 1);
            if (chart.cul1(x + 1, y - 1) != d) add(x + 1, y, x + 1, y - 1);
        }
        if (needed) add(x, y, x + 1, y);
    }

    // Left: colour 1 always has its left side.
    {
        const int l1 = chart.cul1(x - 1, y), l2 = chart.cul2(x - 1, y), ld = chart.hsdir(x - 1, y);
        const bool needed = (l1 != d && ld == 0) || (l2 != d && ld >= 1);
        if (l2 == d && ld == 1) {
            const int u1 = chart.cul1(x - 1, y - 1), u2 = chart.cul2(x - 1, y - 1),
                      ud = chart.hsdir(x - 1, y - 1);
            if ((u1 != d && ud <= 1) || (u2 != d && ud == 2)) add(x - 1, y, x, y);
            add(x - 1, y, x, y + 1);
        }
        if (l2 == d && ld == 2) {
            const int b1 = chart.cul1(x - 1, y + 1), b2 = chart.cul2(x - 1, y + 1),
                      bd = chart.hsdir(x - 1, y + 1);
            if ((b1 != d && (bd == 0 || bd == 2)) || (b2 != d && bd == 1)) add(x - 1, y + 1, x, y + 1);
            add(x - 1, y + 1, x, y);
        }
        if (needed) add(x, y, x, y + 1);
    }

    // Bottom: colour 1 has no bottom side in direction 2.
    if (own <= 1) {
        const int c1 = chart.cul1(x, y + 1), c2 = chart.cul2(x, y + 1), cd = chart.hsdir(x, y + 1);
        const bool needed = (c1 != d && cd != 1) || (c2 != d && cd == 1);
        if (c2 == d && cd == 1) {
            add(x, y + 1, x + 1, y + 2);
            if (chart.cul1(x + 1, y + 1) != d) add(x + 1, y + 1, x + 1, y + 2);
        }
        if (needed) add(x, y + 1, x + 1, y + 1);
    }

    // Right: only a whole cell has one.
    if (own == 0 && chart.cul1(x + 1, y) != d) add(x + 1, y, x + 1, y + 1);

    if (own == 1) add(x, y, x + 1, y + 1);
    if (own == 2) add(x, y + 1, x + 1, y);
}

} // namespace

std::vector<OutlineSegment> outlineSegments(const Chart& chart, int x, int y, int skipColour) {
    std::vector<OutlineSegment> out;
    if (x < 0 || y < 0 || x >= chart.ChartWidth || y >= chart.ChartHeight) return out;
    const int d = chart.cul1(x, y);
    if (d == 0 || d == skipColour) return out;
    AreaMask mask;
    markArea(chart, mask, x, y, d);
    for (int cx = mask.left; cx <= mask.right; ++cx)
        for (int cy = mask.top; cy <= mask.bottom; ++cy)
            if (mask.marked(cx, cy)) outlineCell(chart, cx, cy, d, out);
    return out;
}

int Autooutline(Chart& chart, int x, int y, int skipColour, int lineColour, const OutlinePlacer& place) {
    const std::vector<OutlineSegment> segments = outlineSegments(chart, x, y, skipColour);
    if (segments.empty()) return 0;
    // Shares the lines with the chart until the first segment changes them, so keeping it costs
    // nothing; a failure part-way puts every line back, order included.
    const OrderedDict<BackStitch> before = chart.colBackStitches;
    try {
        for (const OutlineSegment& s : segments) {
            if (place)
                place(chart, s, lineColour);
            else
                placeLine(chart, s.x1, s.y1, s.x2, s.y2, lineColour, 0);
        }
    } catch (...) {
        chart.colBackStitches = before;
        throw;
    }
    return int(segments.size());
}
