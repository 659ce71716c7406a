/*
 * Fills a connected area of the chart, either in one colour, pattern or progress mark, or with a
 * repeating motif. Both entry points first have FillRegion work out the area from the untouched
 * chart, then walk the cells and write those it contains. Because the region is a finished
 * snapshot, cells already written cannot widen or narrow the fill. Exceptions are caught at the
 * entry points and logged, and whatever was written before one stays in the chart.
 */
#include "chart/FloodFill.h"

#include "base/Routines.h"
#include "chart/Chart.h"
#include "chart/FillRegion.h"
#include "chart/InternalClip.h"
#include "chart/ShapeEdits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <vector>

namespace {

// Draws the pattern's lines for one cell, in chart coordinates. The straight patterns draw only
// the near edge and the middle, as the neighbouring cell supplies the far edge: "|" on cell (4, 2)
// gives lines at x 4 and 4.5, from y 2 to 3. An unknown pattern draws nothing.
void addPattern(Chart& chart, const QString& pattern, int i, int j, int colour) {
    auto line = [&](double x1, double y1, double x2, double y2) { Add_bs(chart, x1, y1, x2, y2, colour, 0); };
    if (pattern == u"/") {
        line(i, j + 1, i + 1, j);
    } else if (pattern == u"\\") {
        line(i, j, i + 1, j + 1);
    } else if (pattern == u"X") {
        line(i, j, i + 1, j + 1);
        line(i, j + 1, i + 1, j);
    } else if (pattern == u"|") {
        line(i, j, i, j + 1);
        line(i + 0.5, j, i + 0.5, j + 1);
    } else if (pattern == u"=") {
        line(i, j, i + 1, j);
        line(i, j + 0.5, i + 1, j + 0.5);
    } else if (pattern == u"+") {
        line(i + 0.5, j, i + 0.5, j + 1);
        line(i, j + 0.5, i + 1, j + 0.5);
    }
}

// Plain stitches without mirror copies, straight on the planes: the commonest fill, over up to
// a million cells.
void writeStitches(Chart& chart, const FillRegion& region, int colour) {
    const int target = region.target();
    // A colour that is no cell value changes nothing, as the checked writes would.
    const bool fits = colour >= 0 && colour <= 255;
    // Used only when fits holds, since narrowing would wrap: 300 would become 44.
    const auto value = std::uint8_t(colour);
    const int w = std::min(chart.ChartWidth, CellPlane::kSide), h = std::min(chart.ChartHeight, CellPlane::kSide);
    for (int i = 0; i < w; ++i) {
        // The cells of a column lie next to each other in the planes, so one pointer per column
        // can be indexed by row.
        std::uint8_t* c1 = chart.Stitches1.data() + CellIndex(i, 0);
        std::uint8_t* c2 = chart.Stitches2.data() + CellIndex(i, 0);
        std::uint8_t* dir = chart.StitchesDir.data() + CellIndex(i, 0);
        for (int j = 0; j < h; ++j) {
            if (!region.contains(i, j)) continue;
            if (fits && c1[j] == target) c1[j] = value;
            if (fits && c2[j] == target) c2[j] = value;
            // Runs after both replacements, because they can make the two colours equal. An empty
            // cell filled with 5 goes from 0/0 to 5/5 and ends as 5/0; a 5/7 split whose 5 is
            // filled with 7 becomes 7/7 and ends as a whole cell of 7 without a direction.
            if (c2[j] == c1[j]) {
                c2[j] = 0;
                dir[j] = 0;
            }
        }
    }
}

void writeRegion(Chart& chart, const FillRegion& region, int colour, const FillStyle& style) {
    const int target = region.target();
    const bool mirrored = chart.mirrorwanted || chart.vMirrorwanted;
    // The direct writes make no mirror copies, so they are taken only when neither mirror is on.
    if (!style.markup && style.pattern.isEmpty() && !mirrored) return writeStitches(chart, region, colour);
    for (int i = 0; i < chart.ChartWidth; ++i) {
        for (int j = 0; j < chart.ChartHeight; ++j) {
            if (!region.contains(i, j)) continue;
            // Markup takes precedence over a pattern and covers each cell of the region, whichever
            // of its colours let the flood in.
            if (style.markup) {
                chart.SetMarkup(i, j, 1);
                chart.bThereIsMarkup = true;
            } else if (!style.pattern.isEmpty()) {
                // A cell reached only through its second colour gets no lines.
                if (chart.cul1(i, j) == target) addPattern(chart, style.pattern, i, j, colour);
            } else {
                if (chart.cul1(i, j) == target) {
                    if (mirrored)
                        chart.Add_Stitch(i, j, Chart::kFull, colour);
                    else
                        chart.SetCul1(i, j, colour);
                }
                if (!mirrored) {
                    if (chart.cul2(i, j) == target) chart.SetCul2(i, j, colour);
                    if (chart.cul2(i, j) == chart.cul1(i, j)) {
                        chart.SetCul2(i, j, 0);
                        chart.SetHSDir(i, j, 0);
                    }
                }
            }
        }
    }
}

// A landed line's start pixel on the region picture.
bool startsInRegion(const FillRegion& region, double x1, double y1) {
    // Scaled and floored like the walls of the region picture, so positions agree: x 4.5 gives 13,
    // the centre pixel column of cell 4.
    const double px = std::floor(FillRegion::kScale * x1);
    const double py = std::floor(FillRegion::kScale * y1);
    // Written as a negated test so that NaN is refused too. The upper limit keeps the conversion
    // to int defined.
    if (!(px >= 0 && py >= 0 && px < 1e6 && py < 1e6)) return false;
    return region.reachedPixel(int(px), int(py));
}

} // namespace

FillOutcome FloodFill(Chart& chart, int x, int y, int colour, const FillStyle& style) {
    try {
        const FillRegion region = FillRegion::find(chart, x, y);
        if (!region.pictureMade()) return FillOutcome::NoPicture;
        writeRegion(chart, region, colour, style);
        return FillOutcome::Filled;
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("Error in flood"));
        return FillOutcome::Failed;
    }
}

FillOutcome FloodFill_motif(Chart& chart, int x, int y, const InternalClip& clip, const QRect& rect) {
    try {
        // The rectangle's right and bottom cells belong to it, hence the added 1.
        const int Wm = rect.right() - rect.left() + 1;
        const int Hm = rect.bottom() - rect.top() + 1;
        // An empty or inverted clip rectangle has no pattern to repeat.
        if (Wm < 1 || Hm < 1) return FillOutcome::Filled;
        // Halves the span, not the width: columns 2 to 5 give Wm 4 and hw 1. Chart column 0 then
        // takes clip column 3, and column 3 wraps round to clip column 2.
        const int hw = (rect.right() - rect.left()) / 2;
        const int hh = (rect.bottom() - rect.top()) / 2;
        const int W = chart.ChartWidth;
        const int H = chart.ChartHeight;

        const FillRegion region = FillRegion::find(chart, x, y);
        if (!region.pictureMade()) return FillOutcome::NoPicture;
        const int target = region.target();

        // The clip's lines repeat with the tiles (clip cell (left + hw, top + hh) on each tile's
        // centre); only those landing inside the chart count, and only those starting in the
        // area arrive, so the others are never stored. Where two tiles give the same line the
        // later one wins, as in a scratch dictionary.
        std::vector<BackStitch> arriving;
        const OrderedDict<BackStitch>& lines = clip.bs_copy;
        if (!lines.isEmpty()) {
            // px is the chart column of a tile's centre and px - hw its left edge, so tiles are
            // laid while that edge is still inside the chart. With Wm 4 and hw 1 they cover
            // columns -1 to 2, 3 to 6 and so on, the same layout the cell loop gets from its
            // remainder.
            for (int px = 0; px - hw <= W - 1; px += Wm) {
                for (int py = 0; py - hh <= H - 1; py += Hm) {
                    const double dx = px - (rect.left() + hw);
                    const double dy = py - (rect.top() + hh);
                    for (const auto& [key, line] : lines) {
                        BackStitch landed = line;
                        landed.x1 += dx;
                        landed.y1 += dy;
                        landed.x2 += dx;
                        landed.y2 += dy;
                        // A line reaching over the chart's edge is dropped whole, not cut. W and H
                        // themselves are allowed, being the outer grid lines.
                        if (landed.x1 < 0 || landed.x1 > W || landed.x2 < 0 || landed.x2 > W ||
                            landed.y1 < 0 || landed.y1 > H || landed.y2 < 0 || landed.y2 > H)
                            continue;
                        // Only the start is tested, so a kept line may end outside the area.
                        if (startsInRegion(region, landed.x1, landed.y1)) arriving.push_back(landed);
                    }
                }
            }
        }

        // The tiled pattern at each cell of the area, straight from the clip: a clip cell with a
        // colour gives its colours and direction, an empty one an empty cell.
        for (int i = 0; i < W; ++i) {
            for (int j = 0; j < H; ++j) {
                if (!region.contains(i, j)) continue;
                if (chart.cul1(i, j) != target && chart.cul2(i, j) != target) continue;
                const int cx = rect.left() + (i + hw) % Wm, cy = rect.top() + (j + hh) % Hm;
                const int from = CellIndex(cx, cy);
                int c1 = 0, c2 = 0, dir = 0;
                // The bounds test comes first because the rectangle may reach past the planes;
                // such cells count as empty. A clip cell with only a second colour still counts as
                // filled.
                if (CellPlane::inside(cx, cy) && (clip.col1_copy[from] != 0 || clip.col2_copy[from] != 0)) {
                    c1 = clip.col1_copy[from];
                    c2 = clip.col2_copy[from];
                    dir = clip.hsdir_copy[from];
                }
                chart.SetCul1(i, j, c1);
                chart.SetCul2(i, j, c2);
                chart.SetHSDir(i, j, dir);
            }
        }
        if (!arriving.empty())
            chart.colBackStitches.reserve(chart.colBackStitches.size() + qsizetype(arriving.size()));
        for (const BackStitch& line : arriving)
            Add_bs(chart, line.x1, line.y1, line.x2, line.y2, int(line.cul), int(line.DaisyType));
        return FillOutcome::Filled;
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("Error in floodmot"));
        return FillOutcome::Failed;
    }
}
