/*
 * Checks edits that take colours or marks out of a chart or swap them: removing a palette entry,
 * replacing a colour, dropping unused entries, and erasing lines and knots at a point. Cells,
 * lines, knots and layer texts all refer to a palette entry by its number, so an edit that shifts
 * entries has to renumber them together. Several tests share one five-colour chart, and their
 * expected numbers depend on its exact contents.
 */
#include "ColourEditSamples.h"
#include "chart/Chart.h"
#include "chart/LayerColourEdits.h"
#include "chart/ShapeEdits.h"
#include "chart/StitchEdits.h"
#include "chart/Usage.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using namespace colour_samples;

// With entry 3 gone, references above 3 drop by one and references to 3 are cleared or deleted, in
// cells of the design, lines, knots and layers alike. Entries 1 and 2 keep their numbers.
TEST(RemoveColour, FullFormTakesEntryThreeOfFive) {
    for (const int current : {3, 5, 2}) {
        SCOPED_TRACE(current);
        Chart c = fiveColours();
        c.currcolor = current;
        RemoveColor(c, 3, true);
        EXPECT_EQ(c.palTotalcols, 4);
        EXPECT_EQ(c.palName[3], QStringLiteral("T4"));
        EXPECT_EQ(c.palName[4], QStringLiteral("T5"));
        EXPECT_EQ(c.palRGBBlend[4], QColor(1, 2, 3));
        EXPECT_TRUE(c.palName[5].isEmpty());
        EXPECT_FALSE(c.palRGBBlend[5].has_value());
        EXPECT_EQ(c.palSymbol[5], 252);
        EXPECT_EQ(c.palStrands[5], 2);
        // The active colour follows its entry; the removed one falls to the entry now in its place.
        EXPECT_EQ(c.currcolor, current == 5 ? 4 : current);

        EXPECT_EQ(c.cul1(0, 0), 0);
        EXPECT_EQ(c.cul1(1, 0), 3);
        EXPECT_EQ(c.cul1(2, 0), 4);
        EXPECT_EQ(c.cul1(3, 0), 0); // split keeps direction and other half
        EXPECT_EQ(c.cul2(3, 0), 4);
        EXPECT_EQ(c.hsdir(3, 0), 1);
        EXPECT_EQ(c.cul1(4, 4), 0);
        EXPECT_EQ(c.cul1(8, 8), 5); // beyond the design only loses colour 3
        EXPECT_EQ(c.colBackStitches.size(), 1);
        ASSERT_NE(lineAt(c, 1, 1, 2, 2), nullptr);
        EXPECT_EQ(lineAt(c, 1, 1, 2, 2)->cul, 4);
        // StringVersion carries the colour as text as well, so it has to be rewritten together
        // with cul.
        EXPECT_TRUE(lineAt(c, 1, 1, 2, 2)->StringVersion.contains(QStringLiteral("|4|0|")));
        ASSERT_EQ(c.colKnots.size(), 1);
        for (const auto& [key, k] : c.colKnots)
            EXPECT_EQ(k.Cul, 3);
        // The whole stitch and the line of 3 vanish. The split 3/5 keeps its element with an
        // emptied first half and becomes 0/4, 2/4 becomes 2/3, and knot 7 becomes 6 although the
        // palette had only five entries.
        EXPECT_EQ(references(c.layerRows[0].data), QStringList({"S0/4/1", "S2/3/2", "k6"}));
    }

    // The last entry removed while active: the active colour stays valid.
    Chart last = fiveColours();
    // Entry 5 has no successor to fall to, so the active colour steps back to the new last entry,
    // 4.
    last.currcolor = 5;
    RemoveColor(last, 5, true);
    EXPECT_EQ(last.currcolor, 4);
}

// Passing false clears the references to colour 3 but leaves its palette entry, so no other number
// shifts.
TEST(RemoveColour, LightFormInsideTheAreaKeepsThePalette) {
    Chart c = fiveColours();
    c.currcolor = 3;
    // The area includes its right-hand column 3, so the split at (3, 0) loses its half of colour
    // 3.
    RemoveColor(c, 3, false, CellArea{0, 0, 3, 2});
    EXPECT_EQ(c.palTotalcols, 5);
    EXPECT_EQ(c.palName[3], QStringLiteral("T3"));
    EXPECT_EQ(c.currcolor, 3);
    EXPECT_EQ(c.cul1(0, 0), 0);
    EXPECT_EQ(c.cul1(3, 0), 0);
    EXPECT_EQ(c.cul2(3, 0), 5);
    EXPECT_EQ(c.hsdir(3, 0), 1);
    EXPECT_EQ(c.cul1(4, 4), 3); // outside the area
    EXPECT_EQ(lineAt(c, 0, 0, 1, 1), nullptr);
    // Its first end lies right of the area: both ends must be inside.
    EXPECT_NE(lineAt(c, 4, 1, 2, 1), nullptr);
    EXPECT_EQ(c.colKnots.size(), 1);
    EXPECT_EQ(references(c.layerRows[0].data), QStringList({"S0/5/1", "S2/4/2", "k7"}));

    // Without a selection the area reaches one column and row past the design.
    Chart edge = fiveColours();
    // The design is six wide, columns 0 to 5, so column 6 is the one extra column and column 7
    // lies outside.
    edge.SetFull(6, 2, 3);
    edge.SetFull(7, 2, 3);
    RemoveColor(edge, 3, false);
    EXPECT_EQ(edge.cul1(6, 2), 0);
    EXPECT_EQ(edge.cul1(7, 2), 3);
    EXPECT_EQ(edge.colBackStitches.size(), 1);
}

// Replacing can make the two halves of a split equal. Such a cell is folded into a whole stitch,
// with second colour and direction 0: here 4/3 at (1, 1) turns into 4/4 and then plain 4.
TEST(SearchReplace, InsideTheSelectionAndEveryLayer) {
    Chart c = fiveColours();
    c.SetCul1(1, 1, 4);
    c.SetCul2(1, 1, 3);
    c.SetHSDir(1, 1, 2);
    c.SetHSDir(2, 2, 1);       // empty cell with a direction: made whole too
    addKnot(c, 3.5, 1.5, 3);   // right + 0.5 of the area
    addLine(c, 2, 2, 4, 2, 3); // second end on the right border line
    addLine(c, 2, 2, 5, 3, 3); // reaches further
    // Lines and knots are measured against the borders of the cells. Cell column 3 ends at x = 4,
    // so the knot at 3.5 and the line ending at 4 are taken, and the line reaching 5 is not.
    SearchReplace(c, 3, 4, false, CellArea{0, 0, 3, 2});
    EXPECT_EQ(c.cul1(0, 0), 4);
    EXPECT_EQ(c.cul1(1, 1), 4);
    EXPECT_EQ(c.cul2(1, 1), 0);
    EXPECT_EQ(c.hsdir(1, 1), 0);
    EXPECT_EQ(c.hsdir(2, 2), 0);
    EXPECT_EQ(c.cul1(4, 4), 3);
    EXPECT_EQ(lineAt(c, 0, 0, 1, 1)->cul, 4);
    EXPECT_EQ(lineAt(c, 2, 2, 4, 2)->cul, 4);
    EXPECT_EQ(lineAt(c, 2, 2, 5, 3)->cul, 3);
    // This line starts at x = 4. The light removal leaves it with the same area, whereas
    // replacement counts the border as inside.
    EXPECT_EQ(lineAt(c, 4, 1, 2, 1)->cul, 4);
    for (const auto& [key, k] : c.colKnots)
        EXPECT_NE(k.Cul, 3);
    EXPECT_EQ(references(c.layerRows[0].data), QStringList({"S4/0/0", "S4/5/1", "S2/4/2", "B4", "k7"}));
    EXPECT_EQ(c.palTotalcols, 5);

    Chart lines = fiveColours();
    lines.layerRows[0].data = layerText(stitch(3, 0, 0) + element("BackStitch", 3) + element("knot", 3));
    // The flag limits the edit to lines, in the chart and in the layer: the BackStitch turns to 1
    // while stitch and knot keep 3.
    SearchReplace(lines, 3, 1, true);
    EXPECT_EQ(lines.cul1(0, 0), 3);
    EXPECT_EQ(lineAt(lines, 0, 0, 1, 1)->cul, 1);
    EXPECT_EQ(references(lines.layerRows[0].data), QStringList({"S3/0/0", "B1", "k3"}));
}

TEST(LayerColours, BrokenRowsKeepTheirTextAndUsageCounts) {
    // Text that does not parse and an empty row stand between readable layers, to show that a bad
    // row does not stop the rows after it.
    std::vector<LayerRow> rows = {rowOf(removalLayer()), rowOf(QStringLiteral("not <xml")), rowOf(QString()),
                                  rowOf(layerText(stitch(7, 5, 2)))};
    Layers_SearchReplace(rows, 5, 7, false);
    EXPECT_EQ(rows[1].data, QStringLiteral("not <xml"));
    EXPECT_TRUE(rows[2].data.isEmpty());
    EXPECT_EQ(references(rows[3].data), QStringList({"S7/0/0"}));
    EXPECT_EQ(references(rows[0].data).at(1), QStringLiteral("S3/7/1"));

    Chart c;
    c.layerRows = {rowOf(layerText(stitch(4, 0, 0) + element("knot", 4) + element("BackStitch", 6))),
                   rowOf(QStringLiteral("<broken"))};
    ChartUsage u;
    Layers_AddUsage(c, u);
    // Colour 4 counts twice, for the stitch and for the knot. The whole stitch's second colour is
    // counted under index 0, and lines have a tally of their own.
    EXPECT_EQ(u.palUsed[4], 2);
    EXPECT_EQ(u.palUsed[0], 1);
    EXPECT_EQ(u.PalUsedBacks[6], 1);
}

TEST(RemoveUnused, RenumbersEverythingOrNothing) {
    Chart c = fiveColours();
    // These cells overwrite the fixture's uses of 3. A use left in any cell, line or knot of the
    // design would keep the entry alive.
    c.SetFull(0, 0, 1);
    c.SetFull(1, 0, 2);
    c.SetFull(2, 0, 4);
    c.SetFull(3, 0, 0);
    c.SetCul1(5, 5, 1);
    c.SetCul2(5, 5, 5); // 5 only as a second colour
    c.SetHSDir(5, 5, 1);
    c.SetFull(4, 4, 0);
    c.SetFull(8, 8, 0);
    c.colBackStitches.clear();
    c.colKnots.clear();
    addLine(c, 0, 0, 1, 1, 4);
    addKnot(c, 0.5, 0.5, 5);
    c.palTotalcols = 7;
    c.palName[6] = QStringLiteral("T6");
    c.palName[7] = QStringLiteral("T7");
    // 6 is used only in a layer; 3 nowhere; 7 only in a row with an index past the palette.
    c.layerRows = {rowOf(layerText(stitch(6, 0, 0) + element("BackStitch", 4))),
                   rowOf(layerText(stitch(7, 300, 1))), rowOf(QStringLiteral("<oops"))};
    const QString outOfRange = c.layerRows[1].data;
    c.currcolor = 4;
    removeunused(c);
    EXPECT_EQ(c.palTotalcols, 6);
    const QStringList names = {c.palName[1], c.palName[2], c.palName[3],
                               c.palName[4], c.palName[5], c.palName[6]};
    EXPECT_EQ(names, QStringList({"T1", "T2", "T4", "T5", "T6", "T7"}));
    EXPECT_TRUE(c.palName[7].isEmpty());
    EXPECT_EQ(c.cul1(2, 0), 3);
    EXPECT_EQ(c.cul2(5, 5), 4);
    EXPECT_EQ(lineAt(c, 0, 0, 1, 1)->cul, 3);
    EXPECT_TRUE(lineAt(c, 0, 0, 1, 1)->StringVersion.contains(QStringLiteral("|3|0|")));
    for (const auto& [key, k] : c.colKnots)
        EXPECT_EQ(k.Cul, 4);
    EXPECT_EQ(references(c.layerRows[0].data), QStringList({"S5/0/0", "B3"}));
    // A row is renumbered whole or left alone. With index 300 in it the text stays as it was, 7
    // included, yet that 7 still counted as a use and kept T7 in the palette.
    EXPECT_EQ(c.layerRows[1].data, outOfRange);
    EXPECT_EQ(c.layerRows[2].data, QStringLiteral("<oops"));
    EXPECT_EQ(c.currcolor, 3);

    // Nothing refers to anything: the palette empties.
    Chart empty;
    empty.ChartWidth = empty.ChartHeight = 4;
    empty.palTotalcols = 3;
    empty.palName[2] = QStringLiteral("x");
    empty.palRGBBlend[2] = QColor(1, 1, 1);
    removeunused(empty);
    EXPECT_EQ(empty.palTotalcols, 0);
    EXPECT_TRUE(empty.palName[2].isEmpty());
    EXPECT_FALSE(empty.palRGBBlend[2].has_value());
}

TEST(RemoveUnused, StitchWithoutSecondColourGetsOne) {
    Chart c;
    c.ChartWidth = c.ChartHeight = 4;
    c.palTotalcols = 2;
    c.layerRows = {rowOf(QStringLiteral("<Layer><Stitch C=\"2\"/></Layer>"))};
    removeunused(c);
    EXPECT_EQ(c.palTotalcols, 1);
    // Entry 1 is unused, so C goes from 2 to 1. The rewrite adds the absent C2 as 0 but leaves
    // HSDIR absent, hence the empty last part.
    EXPECT_EQ(references(c.layerRows[0].data), QStringList({"S1/0/"}));
}

// Told that cells outside a block are blank, the clean-up looks only at the block and gives what
// the look at the whole grid gives: cells, palette, marks, layers and counts.
TEST(RemoveUnused, ABlockHoldingEveryCellGivesTheWholeGridsResult) {
    // With dropsEntries, entries 2 to 5 and 7 are in use, 2 and 7 through the layer alone, so
    // seven become five. Without it, row 7 holds a cell of each entry and nothing may move.
    const auto sample = [](bool dropsEntries) {
        Chart c = fiveColours();
        c.palTotalcols = 7; // 1 and 6 unused
        c.SetFull(9, 9, dropsEntries ? 4 : 7); // the block's last cell
        c.SetFull(0, 9, 5);
        c.SetMarkup(9, 9, 1);
        c.SetMarkup(2, 0, 1);
        c.bThereIsMarkup = true;
        c.currcolor = 5;
        if (!dropsEntries) {
            for (int e = 1; e <= 7; ++e)
                c.SetFull(e, 7, e);
        }
        return c;
    };
    for (const bool dropsEntries : {true, false}) {
        SCOPED_TRACE(dropsEntries);
        Chart whole = sample(dropsEntries), block = sample(dropsEntries);
        ChartUsage wholeUse, blockUse;
        removeunused(whole, wholeUse);
        // The block spans cells 0 to 9 each way, and (9, 9) just fits. The caller must be sure
        // that no cell outside it holds a colour, because the clean-up does not look there.
        removeunused(block, blockUse, 10, 10);
        EXPECT_EQ(block.palTotalcols, whole.palTotalcols);
        EXPECT_EQ(whole.palTotalcols, dropsEntries ? 5 : 7);
        EXPECT_EQ(block.currcolor, whole.currcolor);
        EXPECT_TRUE(block.Stitches1 == whole.Stitches1);
        EXPECT_TRUE(block.Stitches2 == whole.Stitches2);
        EXPECT_TRUE(block.StitchesDir == whole.StitchesDir);
        EXPECT_TRUE(block.StitchesMarkup == whole.StitchesMarkup);
        EXPECT_EQ(block.cul1(9, 9), whole.cul1(9, 9));
        for (size_t e = 0; e < Chart::kPaletteSlots; ++e) {
            EXPECT_EQ(block.palName[e], whole.palName[e]) << e;
            EXPECT_EQ(block.palRGB[e], whole.palRGB[e]) << e;
            EXPECT_EQ(block.palRGBBlend[e], whole.palRGBBlend[e]) << e;
            EXPECT_EQ(block.palSymbol[e], whole.palSymbol[e]) << e;
        }
        QStringList wholeLines, blockLines;
        // Joining key and text lets one list comparison cover positions, colours and order.
        for (const auto& [key, l] : whole.colBackStitches) wholeLines << key + l.StringVersion;
        for (const auto& [key, l] : block.colBackStitches) blockLines << key + l.StringVersion;
        EXPECT_EQ(blockLines, wholeLines);
        ASSERT_EQ(block.colKnots.size(), whole.colKnots.size());
        for (const auto& [key, k] : whole.colKnots) EXPECT_EQ(block.colKnots.find(key)->Cul, k.Cul) << key.toStdString();
        ASSERT_EQ(block.layerRows.size(), whole.layerRows.size());
        for (size_t r = 0; r < whole.layerRows.size(); ++r) EXPECT_EQ(block.layerRows[r].data, whole.layerRows[r].data);
        EXPECT_EQ(blockUse.palUsed, wholeUse.palUsed);
        EXPECT_EQ(blockUse.PalUsedBacks, wholeUse.PalUsedBacks);
        EXPECT_EQ(blockUse.palTotalCols_used, wholeUse.palTotalCols_used);
        EXPECT_EQ(blockUse.percentagecomplete, wholeUse.percentagecomplete);
    }
}

TEST(PointErasers, BackstitchToleranceAndMarkKinds) {
    struct HitCase {
        double x1, y1, x2, y2, px, py;
        bool hit;
    };
    // The tolerance is not one fixed distance: 0.2 off the flat line misses, while 0.5 off the
    // diagonal in y hits and 1 off misses. The steep line is at x = 2.4 when y = 7, so 2.2 is near
    // enough. The last case shows that drawing direction does not matter.
    const HitCase cases[] = {
        {2, 3, 5, 3, 4, 3, true},     {2, 3, 5, 3, 5, 3, true},   {2, 3, 5, 3, 4, 3.2, false},
        {1, 1, 4, 4, 2.5, 3, true},   {1, 1, 4, 4, 2, 3, false},  {1, 4, 4, 1, 2, 3.5, true},
        {2, 3, 2.5, 8, 2.2, 7, true}, {4, 4, 1, 1, 2.5, 3, true},
    };
    for (const HitCase& t : cases) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(t.px).arg(t.py).toStdString());
        Chart c;
        c.ChartWidth = c.ChartHeight = 10;
        c.bRotatewanted = false;
        Add_bs(c, t.x1, t.y1, t.x2, t.y2, 2, 0);
        EXPECT_EQ(RemoveBS(c, t.px, t.py), t.hit);
        EXPECT_EQ(c.colBackStitches.isEmpty(), t.hit);
    }
    Chart two;
    two.ChartWidth = two.ChartHeight = 10;
    EXPECT_FALSE(RemoveBS(two, 1, 1));
    two.bRotatewanted = false;
    two.mirrorwanted = true;
    Add_bs(two, 2, 3, 5, 3, 2, 0); // and its image (8, 3)-(5, 3)
    Add_bs(two, 4, 1, 4, 5, 2, 0);
    two.mirrorwanted = false;
    const qsizetype before = two.colBackStitches.size();
    // (4, 3) lies on both the flat and the upright line. One call removes one line, so the second
    // call finds the other.
    EXPECT_TRUE(RemoveBS(two, 4, 3));
    EXPECT_TRUE(RemoveBS(two, 4, 3));
    EXPECT_EQ(two.colBackStitches.size(), before - 2);

    Chart marks;
    // Marks of different kinds can share the point (3, 3) because the key tells the kinds apart.
    auto put = [&](int kind) {
        Knot k;
        k.bIsBead = kind;
        k.x1 = 3;
        k.y1 = 3;
        k.Cul = 1;
        marks.colKnots.insert(KnotDictKey(k), k);
    };
    for (int kind : {9, 8, 0, 1, 41, 42, 55, 60})
        put(kind);
    // The last argument selects which kinds may go. 77 fits one mark of the eight, so a repeat
    // finds nothing, while 55 below takes five in one call.
    EXPECT_TRUE(removebead(marks, 3, 3, 77));
    EXPECT_EQ(marks.colKnots.size(), 7);
    EXPECT_FALSE(removebead(marks, 3, 3, 77));
    EXPECT_TRUE(removebead(marks, 3, 3, 55));
    EXPECT_EQ(marks.colKnots.size(), 2); // the 3 x 3 block and the French knot
    EXPECT_TRUE(removebead(marks, 3, 3, 12));
    EXPECT_TRUE(removebead(marks, 3, 3, 30));
    EXPECT_TRUE(marks.colKnots.isEmpty());
    EXPECT_FALSE(removebead(marks, 3, 3, 0));
}

} // namespace
