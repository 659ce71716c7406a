/*
 * Checks how the cells, knots and lines of a chart are counted into a ChartUsage, and how thread
 * lengths, bead lists and extra key rows follow from the counts. Get_usage counts a rectangle and
 * may also rewrite the chart, when a colour just past the palette has to be merged or appended.
 * GetUsedCount recounts palette use over the whole chart and must leave it untouched. Thread
 * lengths come from the global Estimate texts, which outlive a test, so tests that check lengths
 * call setEstimates first.
 */
#include "chart/Usage.h"

#include "base/PreferenceGlobals.h"
#include "chart/Chart.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The built-in estimate table, but for two entries made distinct so that a test can tell which
// range a count took.
void setEstimates() {
    using namespace Routines;
    // Each text holds two numbers around the word knot: the first is the length for a stitch, the
    // second for a knot. Estimate13a differs between the two, so a swapped pair would show.
    Estimate1 = "3.4knot3.4", Estimate2 = "3knot3", Estimate4 = "2knot2", Estimate5 = "1.3knot1.3";
    Estimate5A = "1.2knot1.2", Estimate6 = "1.038knot1.038", Estimate7 = "0.998knot0.998";
    Estimate8 = "0.95knot0.95", Estimate10 = "0.87knot0.87", Estimate11 = "0.83knot0.83";
    Estimate12 = "0.8knot0.8", Estimate13 = "0.75knot0.75", Estimate13a = "0.74knot0.75";
    Estimate14 = "0.708knot0.708", Estimate16 = "0.629knot0.629", Estimate18 = "0.566knot0.566";
    Estimate20 = "0.4785knot0.4785", Estimate22 = "0.3987knot0.3987", Estimate25 = "0.234knot0.234";
    Estimate27 = Estimate28 = Estimate29 = Estimate30 = Estimate36 = Estimate40 = "0.2knot0.2";
    Estimate50 = Estimate60 = Estimate70 = "0.2knot0.2";
    Estimate80 = "0.28knot0.28";
    Estimate100 = "0.21knot0.21";
}

// A 10 by 10 chart at count 14 whose palette entries begin at index 1. Entry 2 is therefore Name2
// with number 302, which later expectations spell out. The colours are far from black, so a test
// that needs a dark entry sets one itself.
Chart paletteOf(int entries) {
    Chart c;
    c.ChartWidth = 10;
    c.ChartHeight = 10;
    c.hpival = 14;
    c.palTotalcols = entries;
    for (int i = 1; i <= entries; ++i) {
        const auto s = size_t(i);
        c.palRGB[s] = QColor(200, 100 + i % 100, 50);
        c.palName[s] = QStringLiteral("Name%1").arg(i);
        c.palNumber[s] = QString::number(300 + i);
        c.palStrands[s] = 2;
    }
    return c;
}

// Colour comes before the position here. The dictionary key depends on kind and position, so tests
// give knots of the same kind different places.
void addKnot(Chart& c, qint64 kind, qint64 colour, double x, double y) {
    Knot k;
    k.bIsBead = kind;
    k.Cul = colour;
    k.x1 = x;
    k.y1 = y;
    c.colKnots.insert(KnotDictKey(k), k);
}

void addLine(Chart& c, qint64 colour, double x1, double y1, double x2, double y2, qint64 daisy = 0) {
    BackStitch b;
    b.cul = colour;
    b.x1 = x1, b.y1 = y1, b.x2 = x2, b.y2 = y2;
    b.DaisyType = daisy;
    // This simple key includes the daisy type, so a backstitch and a daisy or bugle between the
    // same points can both be held. The counting works from the fields of the line.
    c.colBackStitches.insert(QStringLiteral("%1|%2|%3|%4|%5").arg(x1).arg(y1).arg(x2).arg(y2).arg(daisy), b);
}

// Passes the width and height as the last column and row. Bounds are inclusive, so this reaches
// one column and row past the design. The final 7 is the symbol given to a Black entry if one has
// to be appended.
void countWhole(Chart& c, ChartUsage& u, bool beadRows = true) {
    Get_usage(c, u, 0, 0, c.ChartWidth, c.ChartHeight, beadRows, 7);
}

} // namespace

TEST(ThreadLength, FabricCountChoosesTheEstimate) {
    setEstimates();
    struct Case {
        double count;
        double stitch;
        double knot;
    };
    // The fractional counts probe the borders between ranges: 13.5 takes Estimate13a and 5.5 takes
    // Estimate5A, while 90 still belongs to Estimate80 and 90.5 moves on to Estimate100.
    const Case cases[] = {{14, 0.708, 0.708}, {13.5, 0.74, 0.75}, {5.5, 1.2, 1.2},
                          {90, 0.28, 0.28},   {90.5, 0.21, 0.21}, {1.0, 3.4, 3.4}};
    for (const Case& k : cases) {
        const auto pair = estimateForCount(k.count);
        ASSERT_TRUE(pair) << k.count;
        EXPECT_DOUBLE_EQ(pair->first, k.stitch) << k.count;
        EXPECT_DOUBLE_EQ(pair->second, k.knot) << k.count;
    }
    // Counts between ranges, below the first or above the last give no estimate; the nearest range
    // is not used instead.
    for (const double gap : {5.71, 9.05, 0.0, 3.0, 0.5, 250.0})
        EXPECT_FALSE(estimateForCount(gap)) << gap;

    // A count in a gap leaves the lengths of the previous call.
    Chart c = paletteOf(1);
    ChartUsage u;
    // Count 14 sets 0.708 first. The call at 5.71 finds no estimate and must leave that value,
    // whereas the fresh object below has no earlier value and stays at 0.
    SetLengthPerStitches(c, u);
    c.hpival = 5.71;
    SetLengthPerStitches(c, u);
    EXPECT_DOUBLE_EQ(u.dfStitchLength, 0.708);
    c.hpival = 250;
    ChartUsage fresh;
    SetLengthPerStitches(c, fresh);
    EXPECT_EQ(fresh.dfStitchLength, 0.0);
}

TEST(ThreadLength, EstimateTextForms) {
    setEstimates();
    struct Case {
        const char* text;
        double stitch;
        double knot;
    };
    // The separator is matched without regard to case, and 0.33333 is rounded to four decimals. A
    // text without the separator still yields a pair, but of zeros.
    const Case cases[] = {{"0.8KNOT0.9", 0.8, 0.9}, {"0.33333knot1", 0.3333, 1.0}, {"0.8", 0, 0}, {"", 0, 0}};
    for (const Case& k : cases) {
        Routines::Estimate14 = QString::fromLatin1(k.text);
        const auto pair = estimateForCount(14);
        ASSERT_TRUE(pair);
        EXPECT_DOUBLE_EQ(pair->first, k.stitch) << k.text;
        EXPECT_DOUBLE_EQ(pair->second, k.knot) << k.text;
    }
    // The loop overwrote a global, so the table is put back for the tests that run afterwards.
    setEstimates();
}

TEST(AreaUsage, CellsAndMarks) {
    setEstimates();
    Chart c = paletteOf(6);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            c.Stitches1[CellIndex(x, y)] = 3;
    ChartUsage u;
    // The right and bottom bounds are inclusive, so 0 to 9 covers all 100 cells. The second count
    // uses the same object and must again give 100, not 200, so counters start afresh on each
    // call.
    Get_usage(c, u, 0, 0, 9, 9, true, 0);
    EXPECT_EQ(u.Count_Stitches[3], 100);
    countWhole(c, u);
    EXPECT_EQ(u.Count_Stitches[3], 100);
    EXPECT_DOUBLE_EQ(u.dfStitchLength, 0.708);

    // Splits: 3/5 adds one to each, 3/3 two to 3.
    c.Stitches2[CellIndex(0, 0)] = 5;
    // A nonzero direction is what makes the second colour count; without it the cell is whole and
    // its second byte is ignored.
    c.StitchesDir[CellIndex(0, 0)] = 1;
    c.Stitches2[CellIndex(1, 0)] = 3;
    c.StitchesDir[CellIndex(1, 0)] = 2;
    addKnot(c, 0, 4, 11.0, 5.0);  // inside the 2-cell margin of 0..9
    addKnot(c, 0, 4, 11.5, 5.0);  // outside
    addKnot(c, 0, 4, -2.0, -2.0); // inside
    addKnot(c, 2, 5, 3.5, 3.5);   // a quarter mark counts as a stitch
    addKnot(c, 10, 5, 4.5, 4.5);  // the mini key mark counts nowhere
    addKnot(c, 54, 6, 5.0, 5.0);  // a bead: bead step only
    Get_usage(c, u, 0, 0, 9, 9, false, 0);
    // 98 whole cells, one half from the 3/5 split and two halves from the 3/3 split make 101.
    EXPECT_EQ(u.Count_Stitches[3], 101);
    // One half cell plus the quarter mark of kind 2.
    EXPECT_EQ(u.Count_Stitches[5], 2);
    // The margin includes its ends: for bounds 0 to 9, marks from -2 to 11 count, so 11.0 and -2.0
    // are in and 11.5 is out.
    EXPECT_EQ(u.Count_Knots[4], 2);
    EXPECT_EQ(u.Count_Stitches[4], 0);
    EXPECT_EQ(u.Count_Stitches[6], 0);
    EXPECT_EQ(u.count_beads[6], 1);

    // The Boolean argument changes nothing; a reversed rectangle counts no cells but still marks.
    ChartUsage other;
    Get_usage(c, other, 0, 0, 9, 9, false, 0);
    EXPECT_EQ(other.Count_Stitches, u.Count_Stitches);
    // With left 5 and right 3 the cell loop has nothing to visit, yet the margin of 2 turns the
    // range for marks into 3 to 5, which still holds the one at 3.5.
    Get_usage(c, u, 5, 0, 3, 9, true, 0);
    EXPECT_EQ(u.Count_Stitches[3], 0);
    EXPECT_EQ(u.Count_Stitches[5], 1); // the quarter mark at x 3.5
}

TEST(AreaUsage, MarkOrLineOfAnIndexPastTheSlotsIsSkippedTheRestCounted) {
    Chart c = paletteOf(3);
    // Bad indices, too high or negative, are mixed with good ones and come first, so a count that
    // stopped at the first bad item would miss the later knots and the line.
    addKnot(c, 0, 300, 1, 1);
    addKnot(c, 0, 2, 2, 2);
    addKnot(c, 54, -4, 3, 3);
    addLine(c, 900, 0, 0, 1, 0);
    addLine(c, 1, 0, 0, 1, 0 + 1);
    addKnot(c, 0, 2, 4, 4);
    ChartUsage u;
    countWhole(c, u);
    EXPECT_EQ(u.Count_Knots[2], 2);
    EXPECT_EQ(u.Count_Backstitch[1], 1);
    // The one bead has colour -4, so it must not make a row either.
    EXPECT_TRUE(u.dBeadList2.isEmpty());
    GetUsedCount(c, u);
    EXPECT_EQ(u.palUsed[2], 2);
}

TEST(AreaUsage, BeadButtonAndSequinRows) {
    Chart c = paletteOf(4);
    // Rows are keyed by kind and colour name, so entries 3 and 4 share one row for kind 56. That
    // row takes its colour from entry 3, the first met, while count_beads stays separate for each
    // palette index.
    c.palName[4] = c.palName[3]; // same name, other number and colour
    for (int i = 0; i < 3; ++i)
        addKnot(c, 44, 1, i, 0);
    addKnot(c, 54, 2, 0, 1);
    addKnot(c, 55, 2, 1, 1);
    addKnot(c, 56, 3, 0, 2);
    addKnot(c, 56, 4, 1, 2);
    addKnot(c, 1, 2, 0, 3);
    addKnot(c, 43, 2, 0, 4);
    ChartUsage u;
    countWhole(c, u);
    // Gives the row's shared pointer, or null for an unknown key, so a missing row fails an
    // assertion before it is dereferenced.
    const auto row = [&](const QString& key) {
        return u.dBeadList2.find(key) ? *u.dBeadList2.find(key) : nullptr;
    };
    ASSERT_TRUE(row("44Name1"));
    EXPECT_EQ(row("44Name1")->Count, 3);
    EXPECT_EQ(row("44Name1")->Description, QStringLiteral("8mm Buttons"));
    EXPECT_TRUE(row("44Name1")->ThreadNum.isEmpty());
    // Buttons get a row with a count but no thread number, and they do not add to count_beads.
    EXPECT_EQ(u.count_beads[1], 0);
    EXPECT_EQ(row("54Name2")->Description, QStringLiteral("3mm Beads"));
    EXPECT_EQ(row("54Name2")->ThreadNum, QStringLiteral("302"));
    // Kinds 54, 55 and 1 add up to 3; the kind 43 knot of the same colour gets a row but is left
    // out of this total.
    EXPECT_EQ(u.count_beads[2], 3); // 3 mm, 5 mm and the plain bead
    EXPECT_EQ(row("56Name3")->Count, 2);
    EXPECT_EQ(row("56Name3")->RGBColor, c.palRGB[3]);
    EXPECT_EQ(u.count_beads[4], 1);
    EXPECT_TRUE(row("1Name2"));
    EXPECT_TRUE(row("43Name2")->Description.isEmpty());
}

TEST(AreaUsage, ExtraKeyItemsOrderAndPreference) {
    Chart c = paletteOf(3);
    // Insertion order is mixed on purpose: key rows must list sequins first, then beads, then
    // backstitches, whatever came first in the chart.
    addKnot(c, 54, 1, 0, 0); // met first, listed after the sequins
    addKnot(c, 41, 2, 1, 0);
    addKnot(c, 41, 1, 2, 0);
    addKnot(c, 1, 1, 3, 0);
    addLine(c, 3, 0, 0, 1, 0);
    addLine(c, 2, 0, 1, 1, 1);
    addLine(c, 2, 0, 2, 1, 2, 2); // a bugle bead: never a key row
    ChartUsage u;
    countWhole(c, u);
    // Two sequins, one 3mm bead and two backstitch colours. The plain bead of kind 1 and the bugle
    // bead get no key row, though both are in the bead list.
    ASSERT_EQ(u.ExtraKeyItems.size(), 5u);
    // std::get throws if the item holds the other type, so a row in the wrong group fails the
    // test.
    const auto bead = [&](size_t i) { return std::get<std::shared_ptr<FoundBead>>(u.ExtraKeyItems[i]); };
    const auto bs = [&](size_t i) { return std::get<std::shared_ptr<FoundBS>>(u.ExtraKeyItems[i]); };
    EXPECT_EQ(bead(0)->ColorName, QStringLiteral("Name2"));
    EXPECT_EQ(bead(1)->ColorName, QStringLiteral("Name1"));
    EXPECT_EQ(bead(1)->Description, QStringLiteral("6mm Sequins"));
    EXPECT_EQ(bead(2)->Description, QStringLiteral("3mm Beads"));
    // Backstitch rows follow the palette, not the chart: 302 comes before 303 although the line of
    // entry 3 was added first.
    EXPECT_EQ(bs(3)->ThreadNum, QStringLiteral("302"));
    EXPECT_EQ(bs(4)->ThreadNum, QStringLiteral("303"));
    // Shared with the bead list.
    (*u.dBeadList2.find(QStringLiteral("54Name1")))->Count = 9;
    EXPECT_EQ(bead(2)->Count, 9);

    // Turning the preference off removes the bead and sequin key rows only; the bead list is
    // filled as before.
    countWhole(c, u, false);
    ASSERT_EQ(u.ExtraKeyItems.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<std::shared_ptr<FoundBS>>(u.ExtraKeyItems[0]));
    EXPECT_EQ(u.dBeadList2.size(), 5); // 2 sequins, bead, plain bead, bugle
}

TEST(AreaUsage, BackstitchDaisyAndBugle) {
    Chart c = paletteOf(3);
    c.ChartWidth = c.ChartHeight = 20;
    // Entries 1 and 2 share a thread number, so their bugle beads would share a row whenever the
    // sizes match, because the bugle key uses the number and the size.
    c.palNumber[1] = c.palNumber[2] = QStringLiteral("310");
    addLine(c, 1, 0, 0, 1, 0);
    addLine(c, 1, 0, 0, 1, 1);
    addLine(c, 1, 0, 5, 1, 5, 1);
    // One cell at count 14 is 25.4 / 14 mm, taken times 1.3. Sizes go in steps of 3 after adding
    // 2.9: 2.3586 becomes 5.26, which holds one step, while 3.3355 becomes 6.24, which holds two
    // and gives size 6.
    addLine(c, 1, 0, 6, 1, 6, 2);    // 2.3586 mm: size 3
    addLine(c, 2, 0, 7, 2, 7, 2);    // 4.7171 mm: size 6
    addLine(c, 2, 0, 8, 1, 9, 2);    // 3.3355 mm: size 6
    addLine(c, 3, 0, 9, 0, 9, 2);    // 0 mm
    addLine(c, 3, 0, 10, 1, 10, 3);  // kind 3: nothing
    addLine(c, 3, 19.5, 0, 20.5, 0); // half a cell past the bound
    addLine(c, 3, 19, 11, 20, 11);   // on the bound
    ChartUsage u;
    countWhole(c, u);
    // Daisies are counted apart from backstitches, so only the straight and the diagonal line
    // count here.
    EXPECT_EQ(u.Count_Backstitch[1], 2);
    // The three terms are the straight line, the diagonal and the daisy, whose length counts
    // twice: about 0.41 in all. The bugle bead adds no thread.
    EXPECT_NEAR(u.Count_BackstitchInches[1], 1.3 / 14 + 1.3 * std::sqrt(2.0) / 14 + 2 * 1.3 / 14, 1e-9);
    EXPECT_EQ(u.Count_Daisy[1], 1);
    EXPECT_EQ(u.count_bugle[1], 1);
    EXPECT_EQ(u.count_bugle[2], 2);
    EXPECT_EQ(u.Count_BackstitchInches[2], 0);
    // Lines have no margin: the one ending at 20 lies on the bound and counts, the one ending at
    // 20.5 does not.
    EXPECT_EQ(u.Count_Backstitch[3], 1);
    ASSERT_TRUE(u.dBeadList2.find(QStringLiteral("BUGLE310|3")));
    ASSERT_TRUE(u.dBeadList2.find(QStringLiteral("BUGLE310|6")));
    EXPECT_EQ((*u.dBeadList2.find(QStringLiteral("BUGLE310|6")))->Count, 2);
    EXPECT_EQ((*u.dBeadList2.find(QStringLiteral("BUGLE310|6")))->Description,
              QStringLiteral("6mm Bugle beads"));
    EXPECT_EQ((*u.dBeadList2.find(QStringLiteral("BUGLE303|0")))->Description,
              QStringLiteral("0mm Bugle beads"));

    // At 11 count one cell stays size 3 (M + 2.9 is below 6).
    c.hpival = 11;
    // One cell is now 25.4 / 11 * 1.3, about 3.002 mm; adding 2.9 gives 5.902, still short of 6.
    // The count of 1 also shows that the list was rebuilt, not added to.
    countWhole(c, u);
    EXPECT_EQ((*u.dBeadList2.find(QStringLiteral("BUGLE310|3")))->Count, 1);
}

TEST(AreaUsage, BackstitchKeyRows) {
    Chart c = paletteOf(3);
    c.PalDashPat[2] = QStringLiteral("31");
    c.palStrands[2] = 3;
    for (int i = 0; i < 3; ++i)
        addLine(c, 2, i, 0, i + 1, 0);
    addLine(c, 2, 0, 1, 1, 1, 1);
    addLine(c, 2, 0, 2, 1, 2, 1);
    addLine(c, 3, 0, 3, 1, 3, 1);
    ChartUsage u;
    countWhole(c, u);
    // Daisies make no key row and do not add to one: entry 3 has only a daisy and is absent, and
    // the row of entry 2 counts its three backstitches but not its two daisies.
    ASSERT_EQ(u.ExtraKeyItems.size(), 1u);
    const auto row = std::get<std::shared_ptr<FoundBS>>(u.ExtraKeyItems[0]);
    EXPECT_EQ(row->Count, 3);
    EXPECT_EQ(row->Pattern, QStringLiteral("31"));
    EXPECT_EQ(row->Strands, 3);
    EXPECT_TRUE(row->Description.isEmpty());
}

TEST(AreaUsage, OverflowMergesIntoTheDarkestEntry) {
    Chart c = paletteOf(5);
    c.palRGB[4] = QColor(10, 10, 10);
    c.palRGB[2] = QColor(30, 30, 30);
    ChartUsage u;
    // Index 6 is one past the five entries. The first recount only notes its use; moving it to
    // another entry is left to Get_usage.
    addKnot(c, 0, 6, 1, 1);
    addLine(c, 4, 0, 0, 1, 0);
    GetUsedCount(c, u); // the knot keeps index 6 and counts there
    EXPECT_EQ(u.palUsed[6], 1);
    c.Stitches1[CellIndex(3, 3)] = 6;
    c.Stitches1[CellIndex(4, 4)] = 1;
    c.Stitches2[CellIndex(4, 4)] = 6;
    c.StitchesDir[CellIndex(4, 4)] = 1;
    c.Stitches1[CellIndex(900, 900)] = 6; // outside the design: moved too
    countWhole(c, u);
    // Entry 4 at 10, 10, 10 is darker than entry 2 at 30, 30, 30, so it takes over index 6 in both
    // halves of cells and in knots.
    EXPECT_EQ(c.Stitches1[CellIndex(3, 3)], 4);
    EXPECT_EQ(c.Stitches1[CellIndex(4, 4)], 1);
    EXPECT_EQ(c.Stitches2[CellIndex(4, 4)], 4);
    EXPECT_EQ(c.Stitches1[CellIndex(900, 900)], 4);
    EXPECT_EQ(c.colKnots.begin().operator*().second.Cul, 4);
    // The whole cell at 3,3 and the second half at 4,4. The cell at 900,900 was recoloured too but
    // lies outside the counted rectangle.
    EXPECT_EQ(u.Count_Stitches[4], 2);
    EXPECT_EQ(u.Count_Stitches[6], 0);
    // The recount ran before the cells were added, so only the knot's single use moves from slot 6
    // to slot 4; the line of entry 4 is not part of palUsed.
    EXPECT_EQ(u.palUsed[4], 1);
    EXPECT_EQ(u.palUsed[6], 0);
    EXPECT_EQ(u.Count_Knots[6], 1); // only three counters move
    EXPECT_EQ(c.palTotalcols, 5);
}

TEST(AreaUsage, OverflowWithoutADarkEntryAppendsBlack) {
    for (const int entries : {3, 0}) {
        Chart c = paletteOf(entries);
        // 60, 60, 60 is not dark enough to take the merge, so Black is appended. The run with no
        // entries covers a palette that has nothing to merge into.
        if (entries) c.palRGB[2] = QColor(60, 60, 60);
        c.palRGB[size_t(entries + 1)] = QColor(250, 0, 0); // left over from an earlier palette
        addKnot(c, 0, entries + 1, 1, 1);
        ChartUsage u;
        GetUsedCount(c, u);
        countWhole(c, u);
        const auto n = size_t(entries + 1);
        EXPECT_EQ(c.palTotalcols, entries + 1);
        EXPECT_EQ(c.palName[n], QStringLiteral("Black"));
        EXPECT_EQ(c.palNumber[n], QStringLiteral("Black"));
        EXPECT_EQ(c.palStrands[n], 2);
        // The symbol is the last argument that countWhole passes on.
        EXPECT_EQ(c.palSymbol[n], 7);
        EXPECT_EQ(c.palRGB[n], QColor(0, 0, 0));
        EXPECT_EQ(c.palrgbalt[n], QColor(0, 0, 0));
    }
}

// The recount runs at every redraw: it counts what the chart holds and never changes it.
TEST(UsedRecount, CountsWithoutChangingTheChart) {
    Chart c = paletteOf(10);
    c.Stitches1[CellIndex(0, 0)] = 3; // whole cell with a stale second colour
    c.Stitches2[CellIndex(0, 0)] = 5;
    c.Stitches1[CellIndex(1, 0)] = 4; // a one-colour split
    c.Stitches2[CellIndex(1, 0)] = 4;
    c.StitchesDir[CellIndex(1, 0)] = 1;
    c.Stitches1[CellIndex(2, 0)] = 12; // past the last entry
    c.Stitches1[CellIndex(3, 0)] = 2;  // a split whose second half is past the last entry
    c.Stitches2[CellIndex(3, 0)] = 255;
    c.StitchesDir[CellIndex(3, 0)] = 2;
    addLine(c, 11, 0, 0, 1, 0);
    addLine(c, 7, 0, 1, 1, 1);
    addKnot(c, 3, 11, 5, 5);
    const Chart before = c;
    ChartUsage u;
    // The second pass repeats the same object and must give the same numbers, so counters cannot
    // build up between redraws.
    for (int pass = 0; pass < 2; ++pass) {
        GetUsedCount(c, u);
        EXPECT_EQ(c.Stitches1, before.Stitches1);
        EXPECT_EQ(c.Stitches2, before.Stitches2);
        EXPECT_EQ(c.StitchesDir, before.StitchesDir);
        EXPECT_TRUE(c.colBackStitches == before.colBackStitches);
        EXPECT_TRUE(c.colKnots == before.colKnots);
        EXPECT_EQ(u.palUsed[3], 1);
        EXPECT_EQ(u.palUsed[5], 0); // a whole cell's second byte is not counted
        // Both halves of the split cell use colour 4, so one cell counts twice.
        EXPECT_EQ(u.palUsed[4], 2);
        EXPECT_EQ(u.palUsed[12], 1);
        EXPECT_EQ(u.palUsed[255], 1);
        // Colour 11 has a knot and a line. Only the knot is counted here; the line goes to
        // PalUsedBacks.
        EXPECT_EQ(u.palUsed[11], 1);
        EXPECT_EQ(u.PalUsedBacks[11], 1);
        EXPECT_EQ(u.PalUsedBacks[7], 1);
        // 2, 3, 4, 7 (lines only), 11 (a knot and a line), 12 and 255 (cells past the palette)
        EXPECT_EQ(u.palTotalCols_used, 7);
    }
    // A plastic chart counts one colour more than the same chart without the flag.
    c.bIsPlastic = true;
    GetUsedCount(c, u);
    EXPECT_EQ(u.palTotalCols_used, 8);
}

TEST(UsedRecount, LastColourInUseLooksAtCellsLinesAndKnots) {
    Chart c = paletteOf(3);
    EXPECT_EQ(lastColourInUse(c), 0);
    c.SetFull(5, 5, 2);
    EXPECT_EQ(lastColourInUse(c), 2);
    c.Stitches2[CellIndex(6, 6)] = 200; // the stale second byte of a whole cell does not count
    EXPECT_EQ(lastColourInUse(c), 2);
    c.StitchesDir[CellIndex(6, 6)] = 1;
    EXPECT_EQ(lastColourInUse(c), 200);
    addLine(c, 230, 0, 0, 1, 0);
    EXPECT_EQ(lastColourInUse(c), 230);
    addKnot(c, 0, 240, 1, 1);
    EXPECT_EQ(lastColourInUse(c), 240);
    // An index beyond the palette slots must be ignored, not returned as the highest.
    addKnot(c, 0, 9999, 2, 2); // not a palette slot at all
    EXPECT_EQ(lastColourInUse(c), 240);
}

// The single-entry question answers as the whole recount does, for every slot: cell halves to
// the grid's far corner, a whole cell's stale second byte, knots, a layer's cells, never a line.
TEST(UsedRecount, ColourInUseAgreesWithTheRecount) {
    Chart c = paletteOf(10);
    c.Stitches1[CellIndex(0, 0)] = 3; // whole cell with a stale second colour
    c.Stitches2[CellIndex(0, 0)] = 5;
    c.Stitches1[CellIndex(3, 0)] = 2;
    c.Stitches2[CellIndex(3, 0)] = 255;
    c.StitchesDir[CellIndex(3, 0)] = 2;
    // Sits in the last cell of the plane, far past the 10 by 10 design, so a search limited to the
    // chart's size would disagree with the recount.
    c.Stitches1[CellIndex(CellPlane::kSide - 1, CellPlane::kSide - 1)] = 12; // past the chart's edge
    addLine(c, 7, 0, 1, 1, 1);
    addKnot(c, 3, 11, 5, 5);
    LayerRow layer;
    // Colour 40 appears only in this layer's text, so it is found only if the search also reads
    // layers.
    layer.data = QStringLiteral("<Layer><Properties left=\"1\" top=\"2\" imagetype=\"\"/>"
                                "<Stitch X=\"0\" Y=\"0\" C=\"40\" C2=\"0\" HSDIR=\"0\"/></Layer>");
    layer.id = QStringLiteral("1000");
    c.layerRows = {layer};
    ChartUsage u;
    GetUsedCount(c, u);
    // Without this guard, both functions could ignore the layer and the loop below would still
    // find them in agreement.
    ASSERT_GT(u.palUsed[40], 0); // the layer was read
    for (int i = 0; i < Chart::kPaletteSlots; ++i)
        EXPECT_EQ(colourInUse(c, i), u.palUsed[size_t(i)] > 0) << i;
    EXPECT_FALSE(colourInUse(c, -1));
    EXPECT_FALSE(colourInUse(c, Chart::kPaletteSlots));
}

TEST(UsedRecount, PercentageComplete) {
    struct Case {
        int coloured;
        int markedColoured;
        int markedEmpty;
        bool markup;
        double percent;
    };
    // The result is marked cells over coloured cells: 10 of 40 is 25, and marks on empty cells
    // count too, so 4 + 2 over 4 gives 150. Without the markup flag, or with no coloured cell to
    // divide by, it is 0.
    const Case cases[] = {
        {40, 10, 0, true, 25}, {4, 4, 2, true, 150}, {4, 2, 0, false, 0}, {0, 0, 3, true, 0}};
    for (const Case& k : cases) {
        Chart c = paletteOf(2);
        c.bThereIsMarkup = k.markup;
        // 40 cells in one row run past the chart's width of 10, so the 25 percent case also shows
        // that the recount covers the whole plane.
        for (int i = 0; i < k.coloured; ++i) {
            c.Stitches1[CellIndex(i, 0)] = 1;
            if (i < k.markedColoured) c.StitchesMarkup[CellIndex(i, 0)] = 1;
        }
        for (int i = 0; i < k.markedEmpty; ++i)
            c.StitchesMarkup[CellIndex(i, 5)] = 1;
        ChartUsage u;
        GetUsedCount(c, u);
        EXPECT_DOUBLE_EQ(u.percentagecomplete, k.percent) << k.coloured << " " << k.markedEmpty;
    }
}
