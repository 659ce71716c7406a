/*
 * Checks the edits that merge, drop, recolour or clear palette entries. Cells, backstitches and
 * knots name an entry by its number, so an edit that removes an entry must also correct whatever
 * points past it. The tests therefore stitch known numbers into a small chart, run an edit, and
 * read back both the palette arrays and the references into them. Entries count from 1 and a cell
 * value of 0 means empty. One test stands apart and checks thread estimate texts.
 */
#include "chart/PaletteEdits.h"
#include "chart/Chart.h"
#include "chart/StitchEdits.h"

#include <gtest/gtest.h>

namespace {

// Takes n as three base-4 digits times 80, so 0 to 63 give 64 different colours, at least 80 apart
// in some channel. 42 has the digits 2, 2, 2 and gives (160, 160, 160).
QColor gridColour(int n) {
    return QColor((n % 4) * 80, (n / 4 % 4) * 80, (n / 16 % 4) * 80);
}

// Colours of every stitched cell, as the screen shows them.
QList<QColor> cellColours(const Chart& c) {
    // Looks only at cul1, so the second half of a split cell does not show. Empty cells keep their
    // place as an invalid QColor, which lets two lists be compared cell for cell.
    QList<QColor> out;
    for (int x = 0; x < c.ChartWidth; ++x)
        for (int y = 0; y < c.ChartHeight; ++y)
            out.append(c.cul1(x, y) ? c.palRGB[size_t(c.cul1(x, y))] : QColor());
    return out;
}

// 60 entries: 54 far-apart colours used 100 times each, and six near twins of entries 1..6 used
// 1..6 times.
Chart sixtyColours(PaletteCounts& counts) {
    Chart c;
    c.ChartWidth = 100;
    c.ChartHeight = 100;
    c.palTotalcols = 60;
    // The caller passes counts uninitialised, and the additions below need it to start at zero.
    counts.fill(0);
    for (int i = 1; i <= 54; ++i)
        c.palRGB[size_t(i)] = gridColour(i - 1);
    for (int t = 1; t <= 6; ++t) {
        const QColor twin = c.palRGB[size_t(t)];
        c.palRGB[size_t(54 + t)] = QColor(twin.red() + 2, twin.green(), twin.blue());
    }
    // The index runs on through all calls of use, filling column after column. The first 54
    // entries take 5400 cells, columns 0 to 53, so entry 55 starts at (54, 0).
    int cell = 0;
    auto use = [&](int entry, int times) {
        for (int k = 0; k < times; ++k, ++cell)
            c.SetFull(cell / 100, cell % 100, entry);
        counts[size_t(entry)] += times;
    };
    for (int i = 1; i <= 54; ++i)
        use(i, 100);
    for (int t = 1; t <= 6; ++t)
        use(54 + t, t);
    for (int i = 1; i <= 60; ++i)
        c.palNumber[size_t(i)] = QString::number(i);
    return c;
}

TEST(PaletteReduction, SixtyColoursMergeTheLeastUsedIntoTheirTwins) {
    PaletteCounts counts;
    Chart c = sixtyColours(counts);
    const QColor twinOfOne = c.palRGB[55];
    const ReduceResult r = reducePalette(c, counts);
    ASSERT_EQ(r.outcome, ReduceResult::Reduced);
    // Pairs are the merged entry and its target, least used first. They carry the numbers from
    // before the reduction: the second pair says 56, although 55 is gone by the end.
    const QList<QPair<int, int>> expected{{55, 1}, {56, 2}, {57, 3}, {58, 4}, {59, 5}, {60, 6}};
    EXPECT_EQ(r.merges, expected);
    EXPECT_EQ(c.palTotalcols, 54);
    EXPECT_EQ(c.cul1(54, 0), 1); // the first cell of entry 55 now shows entry 1
    EXPECT_NE(c.palRGB[1], twinOfOne);
}

TEST(PaletteReduction, RefusesSmallOrUnstitchedPalettes) {
    PaletteCounts counts{};
    Chart small;
    small.palTotalcols = 13;
    EXPECT_EQ(reducePalette(small, counts).outcome, ReduceResult::TooFew);
    Chart blank;
    blank.palTotalcols = 20;
    EXPECT_EQ(reducePalette(blank, counts).outcome, ReduceResult::NothingUsed);
    EXPECT_EQ(blank.palTotalcols, 20);
}

TEST(PaletteReduction, HueDifferenceCountsAgainstACandidate) {
    const QColor red(200, 0, 0);
    const QColor sameHue(200, 30, 0);  // 30 apart, nearly the same hue
    const QColor otherHue(236, 0, 10); // 46 apart, hue across the scale
    EXPECT_LT(reductionScore(red, sameHue), reductionScore(red, otherHue));
    EXPECT_EQ(reductionScore(red, red), 0);
}

TEST(PaletteCleanUp, RemoveUnusedKeepsUsedEntriesAndTheirColours) {
    Chart c;
    c.ChartWidth = 10;
    c.ChartHeight = 10;
    c.palTotalcols = 6;
    for (int i = 1; i <= 6; ++i)
        c.palRGB[size_t(i)] = gridColour(i * 7);
    c.SetFull(0, 0, 2);
    c.SetFull(1, 0, 5);
    c.SetCul1(2, 0, 5);
    // Entry 6 is used only as this second half and entry 4 only by the backstitch below, so a
    // search through cul1 alone would drop both.
    c.SetCul2(2, 0, 6);
    c.SetHSDir(2, 0, 1);
    c.currcolor = 5;
    BackStitch line;
    line.cul = 4;
    line.x2 = 1;
    c.colBackStitches.insert(BackstitchLineKey(line), line);
    const QList<QColor> before = cellColours(c);
    removeunused(c);
    // Entries 1 and 3 go and the rest close up in order: 2 becomes 1, 4 becomes 2, 5 becomes 3, 6
    // becomes 4.
    EXPECT_EQ(c.palTotalcols, 4); // 2, 4, 5, 6
    EXPECT_EQ(cellColours(c), before);
    EXPECT_EQ(c.palRGB[c.cul2(2, 0)], gridColour(42));
    // The key is built from the untouched copy, whose cul is still 4, so renumbering a line's
    // colour must leave it findable under the same key.
    EXPECT_EQ(c.colBackStitches.find(BackstitchLineKey(line))->cul, 2);
    EXPECT_EQ(c.currcolor, 3);
}

TEST(PaletteCleanUp, DuplicateNumbersEndInTheFirstEntry) {
    Chart c;
    c.ChartWidth = 5;
    c.ChartHeight = 5;
    c.palTotalcols = 5;
    // Blanks are ignored, which makes entries 1, 3 and 5 the same thread. Empty numbers do not
    // count as duplicates of each other, so entries 2 and 4 both stay.
    const QString numbers[] = {QStringLiteral("310"), QStringLiteral(""), QStringLiteral(" 310"),
                               QStringLiteral(""), QStringLiteral("3 10")};
    for (int i = 1; i <= 5; ++i) {
        c.palNumber[size_t(i)] = numbers[i - 1];
        c.SetFull(i, 0, i);
    }
    EXPECT_TRUE(removeDuplicateThreads(c));
    EXPECT_EQ(c.palTotalcols, 3); // 310 and the two empty numbers
    EXPECT_EQ(c.cul1(3, 0), 1);
    EXPECT_EQ(c.cul1(5, 0), 1);
    // Entry 4 moves up to 3 because the old entry 3 was merged away before it.
    EXPECT_EQ(c.cul1(4, 0), 3);
    EXPECT_FALSE(removeDuplicateThreads(c));
}

TEST(PaletteCleanUp, RemoveColourWithAndWithoutItsEntry) {
    Chart c;
    c.ChartWidth = 5;
    c.ChartHeight = 5;
    c.palTotalcols = 3;
    c.SetFull(0, 0, 1);
    c.SetFull(1, 0, 2);
    c.SetFull(2, 0, 3);
    Knot k;
    k.Cul = 2;
    c.colKnots.insert(QStringLiteral("Knot1_1"), k);
    Chart light = c;
    // With false only the uses of the colour are emptied and the other numbers stay valid. With
    // true the slot goes too, so the cell that held 3 must then hold 2.
    RemoveColor(light, 2, false);
    EXPECT_EQ(light.palTotalcols, 3);
    EXPECT_EQ(light.cul1(1, 0), 0);
    EXPECT_TRUE(light.colKnots.isEmpty());
    RemoveColor(c, 2, true);
    EXPECT_EQ(c.palTotalcols, 2);
    EXPECT_EQ(c.cul1(2, 0), 2);
}

TEST(PaletteEdits, BrightenClampsAndAlternatesFollow) {
    Chart c;
    c.palTotalcols = 2;
    c.palRGB[1] = QColor(250, 0, 100);
    c.palRGB[2] = QColor(255, 255, 255);
    c.palRGBBlend[1] = QColor(1, 1, 1);
    brightenPalette(c);
    // Each channel gains 10 and stops at 255: 250 becomes 255, 0 becomes 10 and 100 becomes 110.
    EXPECT_EQ(c.palRGB[1], QColor(255, 10, 110));
    EXPECT_EQ(c.palRGB[2], QColor(255, 255, 255));
    EXPECT_EQ(c.palrgbalt[1], c.palRGB[1]);
    EXPECT_FALSE(c.palRGBBlend[1].has_value());

    setAlternateColours(c, QColor(140, 140, 140));
    EXPECT_EQ(c.palrgbalt[2], QColor(140, 140, 140));
    EXPECT_EQ(c.palrgbalt[3], Chart().palrgbalt[3]); // past the palette
    setAlternateColours(c, std::nullopt);
    EXPECT_EQ(c.palrgbalt[1], c.palRGB[1]);
}

TEST(PaletteEdits, UnblendCutsTheNumberAtTheMarker) {
    Chart c;
    c.palNumber[1] = QStringLiteral("310 [+] 321");
    c.palRGBBlend[1] = QColor(1, 2, 3);
    c.palNumber[2] = QStringLiteral("666");
    unblendEntry(c, 1);
    unblendEntry(c, 2);
    EXPECT_EQ(c.palNumber[1], QStringLiteral("310"));
    EXPECT_FALSE(c.palRGBBlend[1].has_value());
    EXPECT_EQ(c.palNumber[2], QStringLiteral("666"));
}

TEST(PaletteEdits, ThreadEstimateTexts) {
    const QLocale c = QLocale::c();
    const QLocale german(QLocale::German);
    // At the rate of the skeins row, 36 inches are about 0.02 of a skein, yet 0.1 is shown, so a
    // small amount does not appear as 0.0. The locale changes only the skeins; the German length
    // keeps its decimal point.
    const struct {
        const char* what;
        double stitches, knots, back;
        qint64 strands;
        bool multiply, metric;
        QLocale locale;
        const char* length;
        const char* skeins;
    } cases[] = {
        {"nothing", 0, 0, 0, 2, false, false, c, "-", "-"},
        {"36 inches in yards", 36, 0, 0, 1, false, false, c, "1.00 yd.", "0.1 skeins"},
        {"36 inches in cm", 36, 0, 0, 1, false, true, c, "91.44 cm", "0.1 skeins"},
        {"half a yard", 18, 0, 0, 2, false, false, c, ".50 yd.", "0.1 skeins"},
        {"strands multiply the length", 18, 0, 0, 2, true, false, c, "1.00 yd.", "0.1 skeins"},
        {"knots and backstitch add", 0, 10, 8, 1, false, false, c, "1.00 yd.", "0.1 skeins"},
        {"skeins", 4724.25, 0, 0, 1, false, false, c, "131.23 yd.", "2.5 skeins"},
        {"decimal comma", 4724.25, 0, 0, 1, false, false, german, "131.23 yd.", "2,5 skeins"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // The 2.8 applies to each knot: 10 * 2.8 + 8 of backstitch = 36 inches. Strands count only
        // when multiply is set, as in 18 * 2 = 36.
        const ThreadEstimate e =
            estimateThread(k.stitches, k.knots, k.back, 1.0, 2.8, k.strands, k.multiply, k.metric, k.locale);
        EXPECT_EQ(e.length, QString::fromLatin1(k.length));
        EXPECT_EQ(e.skeins, QString::fromLatin1(k.skeins));
    }
}

} // namespace

namespace {

TEST(PaletteClearing, ClearPaletteLeavesEveryEntryAsABlankChartHasIt) {
    Chart c;
    c.palTotalcols = 40;
    // Fills slot 0 and the slots past palTotalcols too, so a clear that stopped at entry 40 would
    // fail the comparison with a blank chart.
    for (std::size_t i = 0; i < 258; ++i) {
        c.palRGB[i] = QColor(1, 2, 3);
        c.palrgbalt[i] = QColor(4, 5, 6);
        c.palNumber[i] = c.palName[i] = c.palInfo[i] = c.PalDashPat[i] = c.PalColorways[i] = QStringLiteral("x");
        c.palRGBBlend[i] = QColor(7, 8, 9);
        c.palStrands[i] = 3;
        c.palSymbol[i] = 12;
    }
    c.SetFull(1, 1, 5);
    clearPalette(c);
    const Chart blank;
    EXPECT_EQ(c.palTotalcols, 0);
    EXPECT_EQ(c.palRGB, blank.palRGB);
    EXPECT_EQ(c.palrgbalt, blank.palrgbalt);
    EXPECT_EQ(c.palNumber, blank.palNumber);
    EXPECT_EQ(c.palName, blank.palName);
    EXPECT_EQ(c.palInfo, blank.palInfo);
    EXPECT_EQ(c.PalDashPat, blank.PalDashPat);
    EXPECT_EQ(c.PalColorways, blank.PalColorways);
    EXPECT_EQ(c.palRGBBlend, blank.palRGBBlend);
    EXPECT_EQ(c.palStrands, blank.palStrands);
    EXPECT_EQ(c.palSymbol, blank.palSymbol);
    EXPECT_EQ(c.palRGB[0], QColor(255, 255, 255));
    EXPECT_EQ(c.cul1(1, 1), 5); // the cells are not the palette's
}

TEST(PaletteClearing, ClearColoursAboveRemovesOnlyWhatLiesPastTheLastEntry) {
    Chart c;
    c.palTotalcols = 9;
    c.SetFull(0, 0, 3);
    c.SetFull(1, 0, 4);
    c.SetFull(900, 900, 7); // outside any design area
    c.SetCul1(2, 0, 3);     // split: one half kept, one removed
    c.SetCul2(2, 0, 6);
    c.SetHSDir(2, 0, 1);
    c.SetCul1(3, 0, 5); // split: both halves removed, the cell is empty
    c.SetCul2(3, 0, 8);
    c.SetHSDir(3, 0, 2);
    c.SetCul1(4, 0, 2); // whole cell with a stale second byte past the last entry: kept as it is
    c.Stitches2[CellIndex(4, 0)] = 9;
    // The colour doubles as a coordinate, so the kept and the removed item lie in different places
    // and do not replace each other in the map.
    for (const int colour : {3, 5}) {
        BackStitch b;
        b.x2 = colour;
        b.cul = colour;
        b.CreateStringVersion();
        c.colBackStitches.insert(BackstitchLineKey(b), b);
        Knot k;
        k.x1 = colour;
        k.Cul = colour;
        c.colKnots.insert(GetKnotKey(k), k);
    }
    // Halves count singly: the cell of 3 and 6 adds one, the cell of 5 and 8 adds two, and the
    // stale 9 adds nothing.
    EXPECT_EQ(clearColoursAbove(c, 3), 7); // 4, 7, 6, 5, 8 and a line and a knot
    EXPECT_EQ(c.cul1(0, 0), 3);
    EXPECT_EQ(c.cul1(1, 0), 0);
    EXPECT_EQ(c.cul1(900, 900), 0);
    EXPECT_EQ(c.cul1(2, 0), 3);
    EXPECT_EQ(c.cul2(2, 0), 0);
    EXPECT_EQ(c.hsdir(2, 0), 1); // a half stitch stays a half stitch
    EXPECT_EQ(c.cul1(3, 0), 0);
    EXPECT_EQ(c.cul2(3, 0), 0);
    // With both halves gone the direction is cleared too, unlike in the cell above that keeps one
    // half.
    EXPECT_EQ(c.hsdir(3, 0), 0);
    EXPECT_EQ(c.cul1(4, 0), 2);
    ASSERT_EQ(c.colBackStitches.size(), 1);
    EXPECT_EQ((*c.colBackStitches.begin()).second.cul, 3);
    ASSERT_EQ(c.colKnots.size(), 1);
    EXPECT_EQ((*c.colKnots.begin()).second.Cul, 3);
    EXPECT_EQ(clearColoursAbove(c, 3), 0);
    // Left by now are two whole cells, one half stitch, a line and a knot, which makes 5.
    EXPECT_EQ(clearColoursAbove(c, -5), 5); // a negative count empties everything coloured
}

} // namespace
