/*
 * Copies a marked area of a chart into the internal clip, and clears such an area from the chart.
 * Both work from the same rectangle with an optional lasso mask, and share the tests for grid
 * points and mask membership. The clip receives whole cell planes and the palette, with the
 * rectangle stored beside them, so positions in it remain chart coordinates. To move content, the
 * copy has to come before the erase, which keeps nothing of what it removes.
 */
#include "chart/ClipCopy.h"

#include "chart/Chart.h"
#include "chart/ShapeEdits.h"

namespace {

// Lines and marks sit on grid points, and n cells have n + 1 grid lines: cells 3 to 5 accept x
// from 3 to 6, both ends included.
bool onGrid(const MarkArea& a, double x, double y) {
    return a.left <= x && x <= a.right + 1 && a.top <= y && y <= a.bottom + 1;
}

bool inMask(const MarkArea& a, double x, double y) {
    return !a.mask || IsInLassoImage(a.mask, int(x), int(y));
}

} // namespace

void copyToClip(InternalClip& clip, const Chart& chart, const MarkArea& area, int slot) {
    clip.ColorsMappedTo = slot;
    clip.col1_copy = chart.Stitches1;
    clip.col2_copy = chart.Stitches2;
    clip.hsdir_copy = chart.StitchesDir;
    clip.motifcolors = chart.palTotalcols;
    // All 255 entries are copied whatever palTotalcols says; slot 0 of the clip is left as it was.
    for (std::size_t j = 1; j <= 255; ++j) {
        clip.palRGB[j] = chart.palRGB[j];
        clip.palrgbalt[j] = chart.palrgbalt[j];
        clip.palname[j] = chart.palName[j];
        clip.palNumber[j] = chart.palNumber[j];
        clip.palinfo[j] = chart.palInfo[j];
        clip.palstrands[j] = chart.palStrands[j];
        clip.palRGBBlend[j] = chart.palRGBBlend[j];
        clip.PalColorways[j] = chart.PalColorways[j];
    }
    // Lines and marks keep their coordinates, so each keeps its chart key and stored form; when
    // the area holds them all, the clip shares the chart's entries until either side changes.
    auto lineTaken = [&](const BackStitch& b) {
        if (!onGrid(area, b.x1, b.y1) || !onGrid(area, b.x2, b.y2)) return false;
        // Both ends must lie on the area's grid, but one end inside the lasso is enough to take
        // the line.
        return !area.mask || inMask(area, b.x1, b.y1) || inMask(area, b.x2, b.y2);
    };
    auto markTaken = [&](const Knot& k) { return onGrid(area, k.x1, k.y1) && inMask(area, k.x1, k.y1); };
    // Counting first shows whether the whole container can be assigned, and otherwise gives the
    // exact size to reserve.
    qsizetype lines = 0, marks = 0;
    for (const auto& [key, b] : chart.colBackStitches)
        lines += lineTaken(b) ? 1 : 0;
    for (const auto& [key, k] : chart.colKnots)
        marks += markTaken(k) ? 1 : 0;
    if (lines == chart.colBackStitches.size()) {
        clip.bs_copy = chart.colBackStitches;
    } else {
        clip.bs_copy.clear();
        clip.bs_copy.reserve(lines);
        for (const auto& [key, b] : chart.colBackStitches)
            if (lineTaken(b)) clip.bs_copy.insert(key, b);
    }
    if (marks == chart.colKnots.size()) {
        clip.knots_copy = chart.colKnots;
    } else {
        clip.knots_copy.clear();
        clip.knots_copy.reserve(marks);
        for (const auto& [key, k] : chart.colKnots)
            if (markTaken(k)) clip.knots_copy.insert(key, k);
    }
    clip.comments_copy.clear();
    for (const CommentBox& box : chart.mCommentBoxes)
        if (inMask(area, double(box.Left), double(box.Top))) clip.comments_copy.append(box);
    clip.bSomethingToPaste = true;
    clip.selleft = area.left;
    clip.selright = area.right;
    clip.seltop = area.top;
    clip.selbottom = area.bottom;
    if (area.mask) {
        for (int x = area.left; x <= area.right; ++x)
            for (int y = area.top; y <= area.bottom; ++y) {
                // The rectangle may reach past the plane, so the bounds test has to come before
                // CellIndex. Only cells in the rectangle but outside the lasso are blanked; those
                // beyond the rectangle stay in the clip's planes.
                if (!CellPlane::inside(x, y) || IsInLassoImage(area.mask, x, y)) continue;
                const int i = CellIndex(x, y);
                clip.col1_copy[i] = 0;
                clip.col2_copy[i] = 0;
                clip.hsdir_copy[i] = 0;
            }
    }
}

void eraseArea(Chart& chart, const MarkArea& area) {
    for (int i = area.left; i <= area.right; ++i)
        for (int j = area.top; j <= area.bottom; ++j)
            if (inMask(area, i, j)) chart.Add_Stitch(i, j, Chart::kFull, 0);

    // Gathered as copies first, because Add_Bead is given the chart and may change colKnots, which
    // must not happen while the loop is walking it.
    std::vector<Knot> marks;
    for (const auto& [key, k] : std::as_const(chart.colKnots))
        if (onGrid(area, k.x1, k.y1) && inMask(area, k.x1, k.y1)) marks.push_back(k);
    for (const Knot& k : marks)
        Add_Bead(chart, k.x1, k.y1, 0, int(k.bIsBead));

    std::vector<BackStitch> lines;
    for (const auto& [key, b] : std::as_const(chart.colBackStitches)) {
        if (!onGrid(area, b.x1, b.y1) || !onGrid(area, b.x2, b.y2)) continue;
        // Same rule as lineTaken in copyToClip; the two must stay alike, or a cut would erase
        // lines the clip does not hold.
        if (area.mask && !inMask(area, b.x1, b.y1) && !inMask(area, b.x2, b.y2)) continue;
        lines.push_back(b);
    }
    for (const BackStitch& b : lines)
        Add_bs(chart, b.x1, b.y1, b.x2, b.y2, 0, 0);

    // Runs backwards because removeAt shifts later boxes down: after box 2 goes, the old box 3
    // sits at 2 and has already been tested. An empty list starts at -1 and skips the loop.
    for (qsizetype n = chart.mCommentBoxes.size() - 1; n >= 0; --n) {
        const CommentBox& box = chart.mCommentBoxes.at(n);
        if (onGrid(area, double(box.Left), double(box.Top)) &&
            inMask(area, double(box.Left), double(box.Top)))
            chart.mCommentBoxes.removeAt(n);
    }
}
