/*
 * Smooths the stepped edge of a one-colour area by working on a copy of the chart in two passes.
 * The first pass walks the fill region, marks the cells whose colour 1 belongs to the area and
 * makes mirror copies or joins equal halves. The second looks at each marked cell's side
 * neighbours and puts half stitches into unmarked diagonal cells. It needs the finished mask, so
 * the passes cannot be merged. The stitch planes go back to the chart only after both have ended.
 */
#include "chart/AutoHalfStitch.h"

#include "base/Routines.h"
#include "chart/Chart.h"
#include "chart/FillRegion.h"

#include <exception>
#include <stdexcept>
#include <vector>

namespace {

// Cells whose colour 1 the area holds, one byte per cell of the full grid.
class AreaMask {
public:
    AreaMask() : marks(size_t(CellPlane::kSize), 0) {}
    void mark(int x, int y) {
        if (CellPlane::inside(x, y)) marks[size_t(CellIndex(x, y))] = 1;
    }
    bool marked(int x, int y) const { return CellPlane::inside(x, y) && marks[size_t(CellIndex(x, y))] != 0; }

private:
    std::vector<unsigned char> marks;
};

// The cells a whole stitch at (x, y) also lands on with the chart's mirror drawing, as Add_Stitch
// places them.
void markMirrorCopies(const Chart& chart, AreaMask& mask, int x, int y) {
    // These positions must stay in step with Add_Stitch. In a 100 x 80 chart, (10, 20) with both
    // mirrors gives (89, 20), (10, 59) and (89, 59); with rotation the first two become (79, 10)
    // and (20, 69).
    const int W = chart.ChartWidth, H = chart.ChartHeight;
    auto put = [&](int cx, int cy) {
        if (cx >= 0 && cy >= 0 && cx < W && cy < H) mask.mark(cx, cy);
    };
    const bool rotating = chart.bRotatewanted && chart.mirrorwanted && chart.vMirrorwanted;
    if (chart.mirrorwanted) rotating ? put(W - 1 - y, x) : put(W - 1 - x, y);
    if (chart.vMirrorwanted) rotating ? put(y, H - 1 - x) : put(x, H - 1 - y);
    if (chart.mirrorwanted && chart.vMirrorwanted) put(W - 1 - x, H - 1 - y);
}

} // namespace

bool AutoHS(Chart& chart, int x, int y, const std::function<void()>& step) {
    try {
        const int W = chart.ChartWidth, H = chart.ChartHeight;
        const int c = chart.cul1(x, y);
        const FillRegion region = FillRegion::find(chart, x, y);
        if (!region.pictureMade()) throw std::runtime_error("no region picture");

        Chart work = chart;
        AreaMask mask;
        const bool mirrored = work.mirrorwanted || work.vMirrorwanted;
        // The paint bucket's stitch style with the area's own colour: colours stay, mirror copies
        // become whole stitches of it, halves that agree make a cell whole.
        for (int i = 0; i < W; ++i) {
            for (int j = 0; j < H; ++j) {
                if (!region.contains(i, j)) continue;
                if (step) step();
                // A region cell whose colour 1 differs from c is left unmarked, so it does not
                // count as area in the corner pass.
                if (work.cul1(i, j) == c) {
                    mask.mark(i, j);
                    if (mirrored) {
                        work.Add_Stitch(i, j, Chart::kFull, c);
                        markMirrorCopies(work, mask, i, j);
                    }
                }
                if (!mirrored && work.cul1(i, j) == c && work.cul2(i, j) == c) {
                    work.SetCul2(i, j, 0);
                    work.SetHSDir(i, j, 0);
                }
            }
        }

        // The corner pass writes only to unmarked cells, so the direction read here for a marked
        // cell does not change as the pass goes on.
        auto fullNeighbour = [&](int i, int j) { return mask.marked(i, j) && work.hsdir(i, j) == 0; };
        for (int i = 1; i <= W - 1; ++i) {
            for (int j = 1; j <= H - 1; ++j) {
                if (!mask.marked(i, j)) continue;
                if (step) step();
                const bool lf = fullNeighbour(i - 1, j), rt = fullNeighbour(i + 1, j);
                const bool up = fullNeighbour(i, j - 1), dn = fullNeighbour(i, j + 1);
                // With (5, 5), (4, 5) and (5, 4) in the area and (4, 4) outside it, (4, 4) gets c
                // as colour 2 in direction 2: its lower right triangle, the one touching the area.
                if (lf && up && !mask.marked(i - 1, j - 1)) {
                    work.SetCul2(i - 1, j - 1, c);
                    work.SetHSDir(i - 1, j - 1, 2);
                }
                // Here the triangle facing the area is the lower left, which is colour 1, so the
                // cell's old colour must move to colour 2 before c overwrites it. A marked right
                // neighbour also guarantees that column i + 1 lies in the chart.
                if (rt && up && !mask.marked(i + 1, j - 1)) {
                    const int old = work.cul1(i + 1, j - 1);
                    if (old > 0) work.SetCul2(i + 1, j - 1, old);
                    work.SetCul1(i + 1, j - 1, c);
                    work.SetHSDir(i + 1, j - 1, 1);
                }
                if (lf && dn && !mask.marked(i - 1, j + 1)) {
                    work.SetCul2(i - 1, j + 1, c);
                    work.SetHSDir(i - 1, j + 1, 1);
                }
                if (dn && rt && !mask.marked(i + 1, j + 1)) {
                    const int old = work.cul1(i + 1, j + 1);
                    if (old > 0) work.SetCul2(i + 1, j + 1, old);
                    work.SetCul1(i + 1, j + 1, c);
                    work.SetHSDir(i + 1, j + 1, 2);
                }
            }
        }
        // Only the cells changed; the rest of the copy is the chart as it was.
        chart.Stitches1 = std::move(work.Stitches1);
        chart.Stitches2 = std::move(work.Stitches2);
        chart.StitchesDir = std::move(work.StitchesDir);
        return true;
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("Error in autohs"));
        return false;
    }
}
