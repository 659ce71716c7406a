#pragma once
// The colourway tables: per colourway (1..3) and palette index, the colour and thread text the
// entry's colourway text gives, else the entry's own. Derived from the palette, never stored.
#include "chart/Chart.h"

#include <QColor>
#include <QString>

#include <array>

inline constexpr int kColourwayRows = 4; // row 0 the main colours, rows 1..3 the colourways
// Entries 0..254 are read; the last palette slots are left as they are.
inline constexpr int kColourwayEntries = 255;

using ColourwayColours = std::array<std::array<QColor, Chart::kPaletteSlots>, kColourwayRows>;
using ColourwayNumbers = std::array<std::array<QString, Chart::kPaletteSlots>, kColourwayRows>;

// Rebuilds both tables from the chart's colourway texts and sets used[k] when colourway k gives
// any entry a colour or thread text other than the main one (used[0] stays false). Entries past
// palTotalcols take part too. A failure part-way is logged and leaves what was done.
void setupColourwayTables(const Chart& chart, ColourwayColours& colours, ColourwayNumbers& numbers,
                          std::array<bool, kColourwayRows>& used);
