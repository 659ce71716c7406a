#pragma once
// Putting the palette into a new order: every entry moves to its new place and every use of a
// palette index in the chart (both cell planes, lines, knots, the layers' stitches, lines and
// knots) follows it, so each cell keeps its thread.
#include "chart/Chart.h"

#include <array>
#include <vector>

// Old palette index -> new one; 0 for an index no entry moves to (its uses become empty).
using PaletteRemap = std::array<int, Chart::kPaletteSlots>;

// The table of an order: newOrder[r] is the old index of the entry that becomes r + 1. Throws
// std::invalid_argument when an old index lies outside 1..255 or is named twice, so a bad order
// fails before anything changes.
PaletteRemap paletteRemap(const std::vector<int>& newOrder);

// Renumbers the chart by newOrder (see paletteRemap): the entries with all their fields (the
// dash pattern included) move to their new index; cells and marks holding an index no entry was
// moved from become empty. A layer text that does not read as a layer, or holds an index outside
// the palette slots, keeps its text. The active colour keeps its number.
void reorderPalette(Chart& chart, const std::vector<int>& newOrder);

// Moves the per-entry values of a window array (highlight colours and the like) with the order:
// slot table[k] takes the value of slot k, for k = 1..count.
template <typename T>
void moveEntries(std::array<T, Chart::kPaletteSlots>& values, const PaletteRemap& table, int count) {
    const auto before = values;
    for (int k = 1; k <= count && k < Chart::kPaletteSlots; ++k)
        if (const int n = table[size_t(k)]; n > 0) values[size_t(n)] = before[size_t(k)];
}
