/*
 * Renumbers a chart's palette through one lookup table from old index to new. paletteRemap checks
 * the order and builds the table, and reorderPalette then applies that same table to the cell
 * planes, the per-entry arrays, the lines and knots, and the layer texts. These steps belong
 * together: until the last one is done, some uses still carry old numbers.
 */
#include "chart/PaletteOrder.h"

#include "chart/LayerColourEdits.h"

#include <QtConcurrent/QtConcurrentMap>

#include <stdexcept>

// Order {3, 1, 2} gives table[3] = 1, table[1] = 2 and table[2] = 3. New indices start at 1, so 0
// can also mean "not named yet" in the duplicate check.
PaletteRemap paletteRemap(const std::vector<int>& newOrder) {
    PaletteRemap table{};
    for (size_t r = 0; r < newOrder.size(); ++r) {
        const int old = newOrder[r];
        if (old < 1 || old > Chart::kMaxCellColour)
            throw std::invalid_argument("palette order names an index outside the palette");
        if (table[size_t(old)] != 0) throw std::invalid_argument("palette order names an entry twice");
        table[size_t(old)] = int(r) + 1;
    }
    return table;
}

void reorderPalette(Chart& chart, const std::vector<int>& newOrder) {
    const PaletteRemap table = paletteRemap(newOrder);
    const int count = int(newOrder.size());

    // Cells: one lookup per byte of both planes, the whole plane whatever the design size.
    std::array<std::uint8_t, 256> bytes{};
    for (int v = 1; v < 256; ++v)
        bytes[size_t(v)] = std::uint8_t(table[size_t(v)]);
    for (CellPlane* plane : {&chart.Stitches1, &chart.Stitches2}) {
        std::uint8_t* p = plane->data();
        for (int i = 0; i < CellPlane::kSize; ++i)
            if (p[i]) p[i] = bytes[p[i]];
    }

    moveEntries(chart.palRGB, table, count);
    moveEntries(chart.palrgbalt, table, count);
    moveEntries(chart.palStrands, table, count);
    moveEntries(chart.palSymbol, table, count);
    moveEntries(chart.palName, table, count);
    moveEntries(chart.palNumber, table, count);
    moveEntries(chart.palInfo, table, count);
    moveEntries(chart.PalColorways, table, count);
    moveEntries(chart.palRGBBlend, table, count);
    moveEntries(chart.PalDashPat, table, count);

    // An index outside the slots names no entry; it is left as it is.
    const auto mapped = [&](qint64 v) -> qint64 {
        return v >= 0 && v < Chart::kPaletteSlots ? table[size_t(v)] : v;
    };
    for (auto&& [key, line] : chart.colBackStitches) {
        line.cul = mapped(line.cul);
        // Runs after the colour is set, so that it works from the new number.
        line.CreateStringVersion();
    }
    for (auto&& [key, knot] : chart.colKnots)
        knot.Cul = mapped(knot.Cul);

    // Each layer's text on its own, side by side.
    QtConcurrent::blockingMap(chart.layerRows,
                              [&](LayerRow& row) { row.data = renumberLayerColours(row.data, table); });
}
