#include "chart/PaletteOrder.h"
#include "ColourEditSamples.h"
#include "chart/LayerColourEdits.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace colour_samples;

// The five-colour chart with one cell of each colour on row 5, a dash pattern on entry 5, a
// stitch layer with both colours and no C2, and a layer text that does not parse.
Chart orderChart() {
    Chart c = fiveColours();
    for (int i = 1; i <= 5; ++i)
        c.SetFull(i - 1, 5, i);
    c.PalDashPat[5] = QStringLiteral("32");
    c.PalDashPat[2] = QStringLiteral("11");
    c.palInfo[5] = QStringLiteral("five");
    c.palStrands[5] = 3;
    c.layerRows.push_back(
        rowOf(layerText(stitch(5, 2, 1) + QStringLiteral("<Stitch X=\"1\" Y=\"0\" C=\"4\"/>") +
                        element("BackStitch", 5) + element("knot", 2))));
    c.layerRows.push_back(rowOf(QStringLiteral("<Layer><Stitch C=\"5\"")));
    c.currcolor = 2;
    return c;
}

TEST(PaletteOrder, RowFiveDraggedToTwoMovesEveryUseWithItsEntry) {
    Chart c = orderChart();
    const QString broken = c.layerRows[2].data;
    reorderPalette(c, {1, 5, 2, 3, 4});

    // old -> new: 5 -> 2, 2 -> 3, 3 -> 4, 4 -> 5, 1 stays.
    const int expected[] = {0, 1, 3, 4, 5, 2};
    for (int old = 1; old <= 5; ++old) {
        SCOPED_TRACE(old);
        EXPECT_EQ(c.cul1(old - 1, 5), expected[old]);
        EXPECT_EQ(c.palName[size_t(expected[old])], QStringLiteral("T%1").arg(old));
        EXPECT_EQ(c.palNumber[size_t(expected[old])], QString::number(100 + old));
        EXPECT_EQ(c.palSymbol[size_t(expected[old])], 40 + old);
    }
    // Every field goes with its entry, the dash pattern and the blend included.
    EXPECT_EQ(c.PalDashPat[2], QStringLiteral("32"));
    EXPECT_EQ(c.PalDashPat[3], QStringLiteral("11"));
    EXPECT_EQ(c.palInfo[2], QStringLiteral("five"));
    EXPECT_EQ(c.palStrands[2], 3);
    EXPECT_EQ(c.palRGBBlend[2], QColor(1, 2, 3));
    EXPECT_FALSE(c.palRGBBlend[5].has_value());
    EXPECT_EQ(c.palTotalcols, 5);
    EXPECT_EQ(c.currcolor, 2); // keeps its number

    // A split cell's halves move apart; its direction stays. Empty stays empty, beyond the design too.
    EXPECT_EQ(c.cul1(3, 0), 4);
    EXPECT_EQ(c.cul2(3, 0), 2);
    EXPECT_EQ(c.hsdir(3, 0), 1);
    EXPECT_EQ(c.cul1(8, 8), 2);
    EXPECT_EQ(c.cul1(5, 5), 0);

    EXPECT_EQ(lineAt(c, 0, 0, 1, 1)->cul, 4);
    EXPECT_EQ(lineAt(c, 1, 1, 2, 2)->cul, 2);
    EXPECT_TRUE(lineAt(c, 1, 1, 2, 2)->StringVersion.contains(QStringLiteral("|2|0|")));
    QList<qint64> knots;
    for (const auto& [key, k] : c.colKnots)
        knots << k.Cul;
    EXPECT_EQ(knots, QList<qint64>({4, 5}));

    // The layer's knot of 7 names no entry.
    EXPECT_EQ(references(c.layerRows[0].data), QStringList({"S4/0/0", "S4/2/1", "S3/5/2", "B4", "k0"}));
    // C2 is written on every stitch, also where it was missing.
    EXPECT_EQ(references(c.layerRows[1].data), QStringList({"S2/3/1", "S5/0/", "B2", "k3"}));
    EXPECT_EQ(c.layerRows[2].data, broken);
}

TEST(PaletteOrder, IndexesNoEntryMovesFromBecomeEmpty) {
    Chart c = orderChart();
    c.SetFull(7, 7, 9); // past the palette
    c.SetCul1(9, 9, 4);
    c.SetCul2(9, 9, 9);
    c.SetHSDir(9, 9, 2);
    addLine(c, 3, 3, 4, 4, 9);
    c.layerRows.push_back(rowOf(layerText(stitch(9, 1, 1) + element("knot", 9))));
    reorderPalette(c, {2, 1, 3, 4, 5});
    EXPECT_EQ(c.cul1(7, 7), 0);
    EXPECT_EQ(c.cul1(9, 9), 4);
    EXPECT_EQ(c.cul2(9, 9), 0);
    EXPECT_EQ(c.hsdir(9, 9), 2);
    EXPECT_EQ(lineAt(c, 3, 3, 4, 4)->cul, 0);
    EXPECT_EQ(references(c.layerRows[3].data), QStringList({"S0/2/1", "k0"}));
}

TEST(PaletteOrder, UnchangedOrderKeepsEveryValue) {
    Chart c = orderChart();
    const Chart before = c;
    reorderPalette(c, {1, 2, 3, 4, 5});
    EXPECT_TRUE(c.Stitches1 == before.Stitches1);
    EXPECT_TRUE(c.Stitches2 == before.Stitches2);
    EXPECT_EQ(c.palName, before.palName);
    EXPECT_EQ(c.PalDashPat, before.PalDashPat);
    EXPECT_EQ(references(c.layerRows[0].data), QStringList({"S3/0/0", "S3/5/1", "S2/4/2", "B3", "k0"}));
    EXPECT_EQ(references(c.layerRows[1].data), QStringList({"S5/2/1", "S4/0/", "B5", "k2"}));
}

TEST(PaletteOrder, ABadOrderFailsBeforeAnyChange) {
    const std::vector<std::vector<int>> orders = {{1, 0, 3}, {1, 256, 3}, {1, 2, 2}, {-1}};
    for (const auto& order : orders) {
        Chart c = orderChart();
        const Chart before = c;
        EXPECT_THROW(reorderPalette(c, order), std::invalid_argument);
        EXPECT_TRUE(c.Stitches1 == before.Stitches1);
        EXPECT_EQ(c.palName, before.palName);
        EXPECT_EQ(c.layerRows, before.layerRows);
    }
}

TEST(PaletteOrder, WindowArraysMoveWithTheTable) {
    std::array<QColor, Chart::kPaletteSlots> lighter{};
    for (int i = 1; i <= 5; ++i)
        lighter[size_t(i)] = QColor(i, i, i);
    moveEntries(lighter, paletteRemap({1, 5, 2, 3, 4}), 5);
    EXPECT_EQ(lighter[2], QColor(5, 5, 5));
    EXPECT_EQ(lighter[5], QColor(4, 4, 4));
    EXPECT_EQ(lighter[1], QColor(1, 1, 1));
}

} // namespace
