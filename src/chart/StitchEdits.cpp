#include "chart/StitchEdits.h"

#include "chart/Chart.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <vector>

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

namespace {
constexpr int kSlots = Chart::kPaletteSlots;

int lastEntry(const Chart& chart) {
    return std::clamp(chart.palTotalcols, 0, kSlots - 1);
}

// Applies map (old index -> new index) to cells, lines and knots. A colour mapped to 0 empties its
// half of a cell (a split cell keeps the other half) and drops its lines and knots.
void renumber(Chart& chart, const std::array<int, kSlots>& map) {
    for (int i = 0; i < CellPlane::kSize; ++i) {
        const int c1 = chart.Stitches1[i];
        const int c2 = chart.Stitches2[i];
        if (c1 == 0 && c2 == 0) continue;
        chart.Stitches1[i] = std::uint8_t(map[size_t(c1)]);
        chart.Stitches2[i] = std::uint8_t(map[size_t(c2)]);
        if (chart.Stitches1[i] == 0 && chart.Stitches2[i] == 0) chart.StitchesDir[i] = 0;
    }
    QStringList goneLines;
    for (auto [key, line] : chart.colBackStitches) {
        const int c = line.cul >= 0 && line.cul < kSlots ? map[size_t(line.cul)] : int(line.cul);
        if (c == 0 && line.cul != 0)
            goneLines.append(key);
        else
            line.cul = c;
    }
    for (const QString& key : goneLines)
        chart.colBackStitches.remove(key);
    QStringList goneKnots;
    for (auto [key, knot] : chart.colKnots) {
        const int c = knot.Cul >= 0 && knot.Cul < kSlots ? map[size_t(knot.Cul)] : int(knot.Cul);
        if (c == 0 && knot.Cul != 0)
            goneKnots.append(key);
        else
            knot.Cul = c;
    }
    for (const QString& key : goneKnots)
        chart.colKnots.remove(key);
}

std::array<int, kSlots> identity() {
    std::array<int, kSlots> map{};
    for (int i = 0; i < kSlots; ++i)
        map[size_t(i)] = i;
    return map;
}

// Moves palette entries so that entry keep[n] becomes n + 1.
void compactPalette(Chart& chart, const std::vector<int>& keep) {
    const Chart before = chart;
    for (size_t n = 0; n < keep.size(); ++n) {
        const auto to = n + 1;
        const auto from = size_t(keep[n]);
        chart.palNumber[to] = before.palNumber[from];
        chart.palName[to] = before.palName[from];
        chart.palRGB[to] = before.palRGB[from];
        chart.palrgbalt[to] = before.palrgbalt[from];
        chart.palRGBBlend[to] = before.palRGBBlend[from];
        chart.palInfo[to] = before.palInfo[from];
        chart.palStrands[to] = before.palStrands[from];
        chart.palSymbol[to] = before.palSymbol[from];
        chart.PalDashPat[to] = before.PalDashPat[from];
        chart.PalColorways[to] = before.PalColorways[from];
    }
    chart.palTotalcols = int(keep.size());
}

int followCurrent(const Chart& chart, const std::array<int, kSlots>& map) {
    const int c = chart.currcolor;
    const int mapped = c > 0 && c < kSlots ? map[size_t(c)] : 0;
    if (mapped > 0) return mapped;
    return std::min(std::max(1, c), chart.palTotalcols);
}
} // namespace

void SearchReplace(Chart& chart, int from, int to) {
    if (from < 0 || from >= kSlots || to < 0 || to >= kSlots || from == to) return;
    auto map = identity();
    map[size_t(from)] = to;
    renumber(chart, map);
}

void removeunused(Chart& chart) {
    const int last = lastEntry(chart);
    std::array<bool, kSlots> used{};
    for (int i = 0; i < CellPlane::kSize; ++i) {
        used[chart.Stitches1[i]] = true;
        if (chart.StitchesDir[i] != 0) used[chart.Stitches2[i]] = true;
    }
    for (const auto& [key, line] : std::as_const(chart.colBackStitches))
        if (line.cul > 0 && line.cul < kSlots) used[size_t(line.cul)] = true;
    for (const auto& [key, knot] : std::as_const(chart.colKnots))
        if (knot.Cul > 0 && knot.Cul < kSlots) used[size_t(knot.Cul)] = true;
    std::vector<int> keep;
    auto map = identity();
    for (int i = 1; i <= last; ++i) {
        if (used[size_t(i)] || (chart.bIsPlastic && i == 1)) {
            keep.push_back(i);
            map[size_t(i)] = int(keep.size());
        } else {
            map[size_t(i)] = 0;
        }
    }
    if (int(keep.size()) == last) return;
    renumber(chart, map);
    compactPalette(chart, keep);
    chart.currcolor = followCurrent(chart, map);
}

void RemoveColor(Chart& chart, int colour, bool removeEntry) {
    const int last = lastEntry(chart);
    if (colour < 1 || colour > last) return;
    auto map = identity();
    map[size_t(colour)] = 0;
    if (!removeEntry) {
        renumber(chart, map);
        return;
    }
    std::vector<int> keep;
    for (int i = 1; i <= last; ++i) {
        if (i == colour) continue;
        keep.push_back(i);
        map[size_t(i)] = int(keep.size());
    }
    renumber(chart, map);
    compactPalette(chart, keep);
    chart.currcolor = followCurrent(chart, map);
}
