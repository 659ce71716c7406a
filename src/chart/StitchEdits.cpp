/*
 * Edits a chart's cells, lines, knots, palette and layers in place. A whole cell keeps its colour
 * in the first plane, with the second plane and the direction at 0, and the functions that merge
 * halves restore that form. A colour change visits the stores in turn: cells, backstitch lines,
 * knots, then layer rows; where entries move, the palette and the active colour follow.
 * RemoveColor works on the chart directly, while removeunused renumbers a copy and installs it at
 * the end. Of the two erasers, one finds marks by key and the other tests where a line runs.
 */
#include "chart/StitchEdits.h"

#include "base/Routines.h"
#include "chart/Chart.h"
#include "chart/LayerColourEdits.h"
#include "chart/ShapeEdits.h"
#include "chart/Usage.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <exception>
#include <utility>
#include <vector>

// Design columns run from 0 to w - 1, so w and w + 1 are the first two outside. They are blanked
// over the full height of the plane, not just the design's rows, and rows h and h + 1 likewise
// over the full width.
void StripStragglers(Chart& chart) {
    const int w = chart.ChartWidth;
    const int h = chart.ChartHeight;
    for (int y = 0; y < CellPlane::kSide; ++y) {
        if (w < 998) chart.SetFull(w, y, 0);
        if (w < 997) chart.SetFull(w + 1, y, 0);
    }
    for (int x = 0; x < CellPlane::kSide; ++x) {
        if (h < 998) chart.SetFull(x, h, 0);
        if (h < 997) chart.SetFull(x, h + 1, 0);
    }
}

// A cell qualifies only with a direction set and two equal halves that are not 0. The first half
// already holds the colour, so clearing the second half and the direction is enough. Planes
// without data give 0.
int wholeCellsOfOneColour(Chart& chart) {
    int made = 0;
    std::uint8_t* s1 = chart.Stitches1.data();
    std::uint8_t* s2 = chart.Stitches2.data();
    std::uint8_t* dir = chart.StitchesDir.data();
    if (!s1 || !s2 || !dir) return 0;
    // Every redraw runs this over the whole grid, where such cells are rare: a column is first
    // only looked at, without a branch a cell (the compiler tests many cells at once), and written
    // only when it holds one.
    for (int start = 0; start < CellPlane::kSize; start += CellPlane::kSide) {
        // The planes are stored column by column, so kSide consecutive bytes are one column.
        const int end = start + CellPlane::kSide;
        std::uint8_t found = 0;
        for (int i = start; i < end; ++i)
            found |= std::uint8_t((dir[i] != 0) & (s1[i] != 0) & (s1[i] == s2[i]));
        if (found == 0) continue;
        for (int i = start; i < end; ++i) {
            if (dir[i] == 0 || s1[i] == 0 || s1[i] != s2[i]) continue;
            s2[i] = 0;
            dir[i] = 0;
            ++made;
        }
    }
    return made;
}

// For a design 100 cells wide, right is 100: the first column outside, and also the grid line that
// closes column 99, so a line along the right edge still passes lineInside.
CellArea designArea(const Chart& chart) {
    return {0, 0, chart.ChartWidth, chart.ChartHeight};
}

bool Between(double a, double b, double c) {
    return a > b ? (b <= c && c <= a) : (a <= c && c <= b);
}

namespace {
constexpr int kSlots = Chart::kPaletteSlots;
using IndexMap = std::array<int, kSlots>;

// A cell half is one byte, which limits what can be written to the planes. The check also runs
// before a colour is used to index moves and cellMap, so a negative or too large value does not
// reach them.
bool storable(int colour) {
    return colour >= 0 && colour <= Chart::kMaxCellColour;
}

// Cells of the area, clipped to the planes.
template <typename F> void forCells(const CellArea& a, F f) {
    // An area may reach past the planes and is cut to them here. One with right below left, or
    // bottom below top, visits nothing.
    const int x0 = std::max(a.left, 0), x1 = std::min(a.right, CellPlane::kSide - 1);
    const int y0 = std::max(a.top, 0), y1 = std::min(a.bottom, CellPlane::kSide - 1);
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            f(CellIndex(x, y));
}

bool lineInside(const BackStitch& s, double left, double top, double right, double bottom) {
    return s.x1 >= left && s.x1 <= right && s.x2 >= left && s.x2 <= right && s.y1 >= top && s.y1 <= bottom &&
           s.y2 >= top && s.y2 <= bottom;
}

// The active colour after entries moved: its entry's new place, or the nearest valid entry.
int followCurrent(int newIndex, bool kept, int count) {
    // Clamp needs a lower bound no higher than the upper, so an empty palette is answered first,
    // with 0. Removing entry 5 of 5 while it is active passes newIndex 5 with count 4 and gives 4.
    if (count < 1) return 0;
    if (kept && newIndex >= 1 && newIndex <= count) return newIndex;
    return std::clamp(newIndex, 1, count);
}

// The ten stored fields of a palette entry, which always move together.
void copyEntry(Chart& to, size_t at, const Chart& from, size_t of) {
    to.palNumber[at] = from.palNumber[of];
    to.palName[at] = from.palName[of];
    to.palInfo[at] = from.palInfo[of];
    to.PalDashPat[at] = from.PalDashPat[of];
    to.PalColorways[at] = from.PalColorways[of];
    to.palRGB[at] = from.palRGB[of];
    to.palrgbalt[at] = from.palrgbalt[of];
    to.palRGBBlend[at] = from.palRGBBlend[of];
    to.palStrands[at] = from.palStrands[of];
    to.palSymbol[at] = from.palSymbol[of];
}
} // namespace

void SearchReplace(Chart& chart, const std::vector<int>& from, int to, bool backstitchOnly,
                   const CellArea& area) {
    if (!storable(to)) return;
    // Which indexes move, and each cell byte's new value.
    std::array<bool, kSlots> moves{};
    // The map starts as the identity and only source bytes are redirected, so one lookup settles a
    // cell half however many sources there are. With sources 3 and 7 and target 2, bytes 3 and 7
    // become 2 and the rest stay.
    std::array<std::uint8_t, 256> cellMap{};
    for (int v = 0; v < 256; ++v)
        cellMap[size_t(v)] = std::uint8_t(v);
    std::vector<int> sources;
    for (const int f : from) {
        // moves doubles as the record of sources already taken, so a repeated one enters the list
        // once.
        if (!storable(f) || moves[size_t(f)]) continue;
        moves[size_t(f)] = true;
        cellMap[size_t(f)] = std::uint8_t(to);
        sources.push_back(f);
    }
    if (sources.empty()) return;
    const auto moving = [&](qint64 v) { return v >= 0 && v < kSlots && moves[size_t(v)]; };
    if (!backstitchOnly) {
        std::uint8_t* c1 = chart.Stitches1.data();
        std::uint8_t* c2 = chart.Stitches2.data();
        std::uint8_t* dir = chart.StitchesDir.data();
        forCells(area, [&](int i) {
            c1[i] = cellMap[c1[i]];
            c2[i] = cellMap[c2[i]];
            // Halves may come to agree only through the mapping: a split 3/7 with 3 moved to 7
            // becomes 7/7 and is folded into a whole 7. A split cell emptied to 0/0 loses its
            // direction the same way.
            if (c1[i] == c2[i]) {
                dir[i] = 0;
                c2[i] = 0;
            }
        });
    }
    // Marks are placed in grid-line units. Column area.right ends at grid line area.right + 1, so
    // adding 1 takes in the marks on the far edge of the area.
    const double right = area.right + 1.0, bottom = area.bottom + 1.0;
    for (auto&& [key, line] : chart.colBackStitches) {
        if (!moving(line.cul) || !lineInside(line, area.left, area.top, right, bottom)) continue;
        line.cul = to;
        line.CreateStringVersion();
    }
    if (!backstitchOnly) {
        for (auto&& [key, knot] : chart.colKnots)
            if (moving(knot.Cul) && Between(area.left, right, knot.x1) && Between(area.top, bottom, knot.y1))
                knot.Cul = to;
    }
    Layers_SearchReplace(chart.layerRows, sources, to, backstitchOnly);
}

void SearchReplace(Chart& chart, int from, int to, bool backstitchOnly, const CellArea& area) {
    SearchReplace(chart, std::vector<int>{from}, to, backstitchOnly, area);
}

void SearchReplace(Chart& chart, int from, int to, bool backstitchOnly) {
    SearchReplace(chart, from, to, backstitchOnly, designArea(chart));
}

void RemoveColor(Chart& chart, int index, bool fromPalette, const CellArea& given) {
    const int count = std::clamp(chart.palTotalcols, 0, kSlots - 1);
    if (index < 1 || index > count) return;
    // Names the stage in progress, for the log entry if something throws.
    const char* step = "";
    try {
        const CellArea area =
            fromPalette ? CellArea{0, 0, CellPlane::kSide - 1, CellPlane::kSide - 1} : given;
        std::uint8_t* c1 = chart.Stitches1.data();
        std::uint8_t* c2 = chart.Stitches2.data();
        // Emptying has to come before higher entries move down: with index 3, a 4 that had already
        // become 3 would be emptied too.
        forCells(area, [&](int i) {
            if (c1[i] == index) c1[i] = 0;
            if (c2[i] == index) c2[i] = 0;
        });

        // The full form takes every line and mark of the colour, wherever it lies: one left
        // behind would name the next entry once the entries move down.
        step = "53";
        QStringList gone;
        // Lines to drop are only collected here, since removing from the dictionary while walking
        // it would disturb the loop. In the full form a line of a higher entry follows it down:
        // with index 3 removed, 5 becomes 4.
        for (auto&& [key, line] : chart.colBackStitches) {
            if (line.cul == index &&
                (fromPalette || lineInside(line, area.left, area.top, area.right, area.bottom))) {
                line.cul = 0;
                gone.append(key);
            } else if (line.cul > index && fromPalette) {
                --line.cul;
            }
            line.CreateStringVersion();
        }
        for (const QString& key : std::as_const(gone))
            chart.colBackStitches.remove(key);

        step = "knot";
        gone.clear();
        for (auto&& [key, knot] : chart.colKnots) {
            if (knot.Cul == index && (fromPalette || (Between(area.left, area.right, knot.x1) &&
                                                      Between(area.top, area.bottom, knot.y1))))
                gone.append(key);
            else if (knot.Cul > index && fromPalette)
                --knot.Cul;
        }
        for (const QString& key : std::as_const(gone))
            chart.colKnots.remove(key);

        if (fromPalette) {
            step = "frompalette";
            forCells(designArea(chart), [&](int i) {
                if (c1[i] > index) --c1[i];
                if (c2[i] > index) --c2[i];
            });
            step = "shuffle";
            // Entry j takes the fields of j + 1: with 5 entries and index 3, entry 4 goes to 3 and
            // 5 to 4. Slot 5 is then a duplicate, which the loop starting at count further down
            // blanks.
            const Chart before = chart;
            for (int j = index; j < count; ++j)
                copyEntry(chart, size_t(j), before, size_t(j + 1));
        }

        step = "lay";
        Layers_removeColor(chart.layerRows, index, fromPalette);
        if (fromPalette) {
            for (int j = count; j <= Chart::kMaxCellColour; ++j) {
                const auto s = size_t(j);
                chart.palInfo[s].clear();
                chart.palNumber[s].clear();
                chart.palName[s].clear();
                chart.palRGB[s] = QColor(0, 0, 0);
                chart.palrgbalt[s] = QColor(0, 0, 0);
                // No blend: a later entry in this slot must not start out blended with black.
                chart.palRGBBlend[s].reset();
                chart.palStrands[s] = 2;
                chart.palSymbol[s] = 252;
            }
            chart.palTotalcols = count - 1;
            const int c = chart.currcolor;
            // Worked out with the reduced count. With entry 3 removed, an active 5 becomes 4 and
            // stays on its thread, while an active 3 stays 3 and names the entry that moved into
            // its place, if there is one.
            chart.currcolor =
                followCurrent(c > index ? c - 1 : c, c != index && c >= 1 && c <= count, chart.palTotalcols);
        }
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("Exception in removecolor ") + QString::fromLatin1(step));
    }
}

void RemoveColor(Chart& chart, int colour, bool removeEntry) {
    RemoveColor(chart, colour, removeEntry, designArea(chart));
}

namespace {
// The chart without its cell planes: chart keeps its own, the copy holds none, so copying costs
// the palette, marks and layers only.
Chart copyWithoutCells(Chart& chart) {
    // With the planes moved out, copying chart does not copy them. putBack is declared after these
    // four locals, so its destructor runs while they still exist: once the return value is built,
    // or when the copy throws.
    CellPlane p1 = std::move(chart.Stitches1), p2 = std::move(chart.Stitches2), p3 = std::move(chart.StitchesDir),
              p4 = std::move(chart.StitchesMarkup);
    struct PutBack {
        Chart& c;
        CellPlane &a, &b, &d, &m;
        ~PutBack() {
            c.Stitches1 = std::move(a);
            c.Stitches2 = std::move(b);
            c.StitchesDir = std::move(d);
            c.StitchesMarkup = std::move(m);
        }
    } putBack{chart, p1, p2, p3, p4};
    // chart is a reference, so this copies it and does not move from it.
    return chart;
}
} // namespace

void removeunused(Chart& chart, ChartUsage& usage, int columns, int rows) {
    try {
        columns = std::clamp(columns, 0, CellPlane::kSide);
        rows = std::clamp(rows, 0, CellPlane::kSide);
        // Everything but the cells is renumbered in a copy; the cells are renumbered in place only
        // once nothing can fail, so a failure leaves the chart as it was.
        Chart work = copyWithoutCells(chart);
        // The count is taken from chart because work holds no cells.
        GetUsedCount(chart, usage, columns, rows);

        // Which byte values the cell halves hold (a blank outside the block holds 0).
        std::array<bool, 256> inCells{};
        for (int x = 0; x < columns; ++x) {
            const std::uint8_t* s1 = chart.Stitches1.data() + CellIndex(x, 0);
            const std::uint8_t* s2 = chart.Stitches2.data() + CellIndex(x, 0);
            for (int y = 0; y < rows; ++y) {
                inCells[s1[y]] = true;
                inCells[s2[y]] = true;
            }
        }
        // Marks the entries that stay. The steps below only ever add to it, because an entry
        // missed here would be dropped while something still names it.
        std::array<bool, kSlots> flagged{};
        for (int v = 0; v < 256; ++v)
            if (inCells[size_t(v)]) flagged[size_t(v)] = true;
        for (int n = std::min(work.palTotalcols, kSlots - 1); n >= 1; --n) {
            const auto s = size_t(n);
            if (usage.Count_Stitches[s] > 0 || usage.PalUsedBacks[s] > 0 || usage.palUsed[s] > 0)
                flagged[s] = true;
        }
        // Lines and knots count through the recount; those past its bounds still keep their entry.
        for (const auto& [key, line] : std::as_const(work.colBackStitches))
            if (line.cul >= 0 && line.cul < kSlots) flagged[size_t(line.cul)] = true;
        for (const auto& [key, knot] : std::as_const(work.colKnots))
            if (knot.Cul >= 0 && knot.Cul < kSlots) flagged[size_t(knot.Cul)] = true;
        for (auto row = work.layerRows.rbegin(); row != work.layerRows.rend(); ++row)
            for (const int v : layerColourIndexes(row->data).indexes)
                if (v >= 0 && v < kSlots) flagged[size_t(v)] = true;
        // The canvas entry of a plastic-canvas chart stays whatever uses it.
        if (work.bIsPlastic) flagged[1] = true;

        // Gives 1 plus the number of kept entries below k. With 1, 3 and 4 kept, 1 stays 1, 3
        // becomes 2 and 4 becomes 3, while the unused 2 also maps to 2. Index 0, the blank, stays
        // 0. A new index is never above the old one, so a cell's value still fits its byte.
        IndexMap renumber{};
        int kept = 0;
        for (int k = 1; k < kSlots; ++k) {
            renumber[size_t(k)] = kept + 1;
            if (flagged[size_t(k)]) ++kept;
        }

        // The highest new index found in marks, layers and cells, which becomes the entry count.
        int top = 0;
        for (auto&& [key, line] : work.colBackStitches) {
            if (line.cul >= 0 && line.cul < kSlots) line.cul = renumber[size_t(line.cul)];
            line.CreateStringVersion();
            top = std::max(top, int(std::min<qint64>(line.cul, kSlots - 1)));
        }
        for (auto&& [key, knot] : work.colKnots) {
            if (knot.Cul >= 0 && knot.Cul < kSlots) knot.Cul = renumber[size_t(knot.Cul)];
            top = std::max(top, int(std::min<qint64>(knot.Cul, kSlots - 1)));
        }
        for (auto row = work.layerRows.rbegin(); row != work.layerRows.rend(); ++row) {
            const LayerIndexes found = layerColourIndexes(row->data);
            // A row left as it was still keeps the entries it names within the count.
            for (const int v : found.indexes)
                if (v >= 0 && v < kSlots) top = std::max(top, renumber[size_t(v)]);
            if (found.usable) row->data = renumberLayerColours(row->data, renumber);
        }
        if (work.bIsPlastic) top = std::max(top, 1);
        // Ascending order matters where two entries share a target: the unused 2 writes slot 2
        // first, then the kept 3 overwrites it. Reading from chart, not work, means a source is
        // never one already replaced.
        for (int m = 1; m < kSlots; ++m)
            copyEntry(work, size_t(renumber[size_t(m)]), chart, size_t(m));

        // Nothing below throws. A cell byte becomes its renumbered value, kept to a byte.
        std::array<std::uint8_t, 256> cellMap{};
        bool moves = false;
        for (int v = 0; v < 256; ++v) {
            cellMap[size_t(v)] = std::uint8_t(renumber[size_t(v)]);
            if (!inCells[size_t(v)]) continue;
            // Only a value the cells really hold can set this, so the grid is not rewritten when
            // its colours keep their indexes.
            moves = moves || cellMap[size_t(v)] != v;
            top = std::max(top, int(cellMap[size_t(v)]));
        }
        if (moves) {
            for (int x = 0; x < columns; ++x) {
                std::uint8_t* w1 = chart.Stitches1.data() + CellIndex(x, 0);
                std::uint8_t* w2 = chart.Stitches2.data() + CellIndex(x, 0);
                for (int y = 0; y < rows; ++y) {
                    w1[y] = cellMap[w1[y]];
                    w2[y] = cellMap[w2[y]];
                }
            }
        }
        work.palTotalcols = top;
        // Slots above the count may still hold fields of dropped or moved entries, so their
        // number, name and blend are cleared.
        for (int k = top + 1; k < kSlots; ++k) {
            work.palNumber[size_t(k)].clear();
            work.palName[size_t(k)].clear();
            work.palRGBBlend[size_t(k)].reset();
        }
        const int c = chart.currcolor;
        const bool inSlots = c >= 1 && c < kSlots;
        work.currcolor = followCurrent(inSlots ? renumber[size_t(c)] : c, inSlots && flagged[size_t(c)], top);
        usage.palTotalCols_used = top;
        // work was copied without cells, so it must receive the planes before it replaces chart;
        // otherwise the grid would be lost with the old contents.
        work.Stitches1 = std::move(chart.Stitches1);
        work.Stitches2 = std::move(chart.Stitches2);
        work.StitchesDir = std::move(chart.StitchesDir);
        work.StitchesMarkup = std::move(chart.StitchesMarkup);
        chart = std::move(work);
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("Error in removeunused"));
    }
}

void removeunused(Chart& chart, ChartUsage& usage) {
    removeunused(chart, usage, CellPlane::kSide, CellPlane::kSide);
}

void removeunused(Chart& chart) {
    ChartUsage usage;
    removeunused(chart, usage);
}

bool RemoveBS(Chart& chart, double x, double y) {
    QStringList keys;
    for (const auto& [key, line] : std::as_const(chart.colBackStitches))
        keys.append(key);
    for (const QString& key : std::as_const(keys)) {
        const BackStitch* found = std::as_const(chart.colBackStitches).find(key);
        if (!found) continue;
        const BackStitch s = *found;
        const double xlo = std::min(s.x1, s.x2), xhi = std::max(s.x1, s.x2);
        const double ylo = std::min(s.y1, s.y2), yhi = std::max(s.y1, s.y2);
        // The point must lie inside the line's box with no margin; the 0.6 below counts only
        // within it.
        if (!Between(xlo, xhi, x) || !Between(ylo, yhi, y)) continue;
        bool hit = std::abs(s.x1 - s.x2) < 0.6 || std::abs(s.y1 - s.y2) < 0.6;
        if (!hit) {
            const bool increasing = (s.x1 < s.x2 && s.y1 < s.y2) || (s.x2 < s.x1 && s.y2 < s.y1);
            // Finds the line's y at x by proportion. From (0, 0) to (4, 2) at x = 2, d is 2 * 2 /
            // 4 = 1, so a point at y = 1.5 is 0.5 off and hits. Where y falls as x grows, d is
            // counted back from yhi. The divisor cannot be 0, because lines less than 0.6 wide
            // were accepted above.
            const double d = (x - xlo) * (yhi - ylo) / (xhi - xlo);
            const double lineY = increasing ? ylo + d : yhi - d;
            hit = std::abs(lineY - y) < 0.6;
        }
        if (!hit) continue;
        // Colour 0 makes Add_bs remove without drawing a new line, and the symmetry images go in
        // the same call.
        Add_bs(chart, s.x1, s.y1, s.x2, s.y2, 0, 0);
        return true;
    }
    return false;
}

namespace {
// The KnotKind a tool's erase addresses.
int erasedKind(int mode) {
    switch (mode) {
    case 0:
        return 2;
    case 7:
        return 4;
    case 9:
        return 3;
    case 11:
        return 1;
    case 12:
        return 0;
    case 27:
        return 5;
    case 28:
        return 6;
    case 29:
        return 7;
    case 30:
        return 8;
    case 77:
        return 9;
    case 31:
        return 10;
    default:
        // Modes 32 to 38 become kinds 11 to 17, so 32 - 21 = 11; a mode not handled above is used
        // as the kind itself.
        return mode >= 32 && mode <= 38 ? mode - 21 : mode;
    }
}

bool removeMark(Chart& chart, int kind, float x, float y) {
    // The mark is found by its key, not by a search. The probe carries just kind and position, so
    // the colour of the stored mark need not be known.
    Knot probe;
    probe.bIsBead = kind;
    probe.x1 = x;
    probe.y1 = y;
    return chart.colKnots.remove(KnotDictKey(probe));
}
} // namespace

bool removebead(Chart& chart, double x, double y, int mode) {
    bool removed = false;
    try {
        const float fx = float(x), fy = float(y);
        if (mode == 1 || (mode >= 41 && mode <= 65)) {
            // removeMark stands before the ||, so it runs for each kind even after a hit; the
            // other way round, the calls would stop after the first one removed. Kind 1 is tried
            // last in the same way.
            for (int k = 41; k <= 65; ++k)
                removed = removeMark(chart, k, fx, fy) || removed;
            return removeMark(chart, 1, fx, fy) || removed;
        }
        return removeMark(chart, erasedKind(mode), fx, fy);
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in removebead ") + QString::fromUtf8(e.what()));
        return false;
    }
}
