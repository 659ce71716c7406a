// The printout's arithmetic: page picture, chart page measures, the cut into pages, key pages,
// the printed stitch size and the page map.
#include "print/PageLayout.h"

#include <gtest/gtest.h>

namespace {

// Checks the printout's arithmetic against tables of worked results, without a window or a
// printer. The tests go from the scale factor and page picture, through the cells and rows that
// fit a page, to the cut of a chart and its key into pages, and on to the stitch size text, the
// page map and file names. Impossible layouts are part of the tables: they give an empty list,
// zero measures or a refusal text. The tests share no state and can run in any order.
TEST(PagePicture, SizeAndFactorFromTheSetUp) {
    struct Case {
        const char* name;
        PageSetupInfo ps;
        bool printer;
        double overrideQuality;
        double factor;
        QSize size;
    };
    // Width, height, then horizontal and vertical resolution. The expected widths come to 144
    // pixels an inch times the factor: 2550 / 300 * 144 * 2 = 2448.
    const PageSetupInfo letter300{2550, 3300, 300, 300};
    const PageSetupInfo letter72{612, 792, 72, 72};
    const PageSetupInfo a4at600{4960, 7016, 600, 600};
    const Case cases[] = {
        {"Letter at 300 dpi on the printer", letter300, true, 0, 2, {2448, 3038}},
        {"Letter at 72 dpi in preview", letter72, false, 0, 3, {3672, 4557}},
        {"the same in landscape", {792, 612, 72, 72}, false, 0, 3, {4557, 3672}},
        {"A4 at 600 dpi, capped at 3", a4at600, true, 0, 3, {3571, 4857}},
        {"120 dpi on the printer", {1020, 1320, 120, 120}, true, 0, 1, {1224, 1519}},
        {"149 dpi on the printer", {1267, 1639, 149, 149}, true, 0, 1, {1224, 1519}},
        {"a sheet 24 inches wide in preview", {1728, 2592, 72, 72}, false, 0, 1, {}},
        {"a sheet 24 inches wide on a 72 dpi printer", {1728, 2592, 72, 72}, true, 0, 2, {}},
        {"override in preview", letter72, false, 1.5, 1.5, {}},
        {"override on the printer", a4at600, true, 1.5, 1.5, {}},
    };
    for (const Case& c : cases) {
        // An override of 0 leaves the factor to the page set-up; 1.5 replaces it, in preview and
        // on the printer alike.
        const double f = c.printer ? printerScaleFactor(c.ps, c.overrideQuality)
                                   : previewScaleFactor(c.ps, c.overrideQuality);
        EXPECT_DOUBLE_EQ(f, c.factor) << c.name;
        // The rows above have equal resolutions both ways, so this choice does not alter them. The
        // check after the loop has unequal ones: 3300 / 150 makes 22 inches of height where 300
        // would make 11.
        const double heightRes = c.printer ? c.ps.hres : c.ps.vres;
        // An empty size marks a row that checks the factor only.
        if (!c.size.isEmpty()) {
            EXPECT_EQ(pagePictureSize(c.ps, f, heightRes), c.size) << c.name;
        }
    }
    // The printer's fallback at factor 1 measures the height with the vertical resolution.
    EXPECT_EQ(pagePictureSize({2550, 3300, 300, 150}, 1, 150), QSize(1224, 3103));
}

TEST(ChartPage, CellOffsetsRowsAndKeyLines) {
    ChartPageInputs in;
    in.width = 2400;
    in.height = 3200;
    in.margin = 2;
    in.columns = 60;
    // The same results are expected at both scales: the scale must not change how many cells fit a
    // page.
    for (const double scale : {1.0, 3.0}) {
        in.scale = scale;
        const ChartPageLayout l = chartPageLayout(in);
        // The margin counts in cells on both sides: 2400 / (60 + 2 * 2) = 37.5. The offset is two
        // such cells, 75, worked out from the unrounded width, while cell drops the fraction.
        EXPECT_DOUBLE_EQ(l.cellW, 37.5);
        EXPECT_EQ(l.cell, 37);
        EXPECT_EQ(l.offX, 75);
        EXPECT_EQ(l.offY, 75);
        EXPECT_EQ(l.rows, 81); // (3200 - 75) / 37.5 - 2 = 83.33 - 2
    }
    in.scale = 1;
    in.keyFontSize = 18;
    EXPECT_EQ(chartPageLayout(in).keyLines, 152); // (3200 - 150) / 19.8 = 154.04, less 2

    // A title and a copyright line cost two rows each; the title moves the chart two cells down.
    ChartPageInputs both = in;
    both.title = both.copyright = true;
    const ChartPageLayout titled = chartPageLayout(both);
    EXPECT_EQ(titled.rows, chartPageLayout(in).rows - 4);
    EXPECT_EQ(titled.offY, 150);
    EXPECT_EQ(titled.keyLines, 149);

    // Knitting proportions: taller cells, fewer rows.
    ChartPageInputs knit = in;
    // The aspect multiplies the cell height, 37.5 * 0.5 = 18.75, so 164 rows fit in place of 81.
    // cell stays 37 because it follows the width.
    knit.aspect = 0.5;
    EXPECT_EQ(chartPageLayout(knit).rows, 164); // (3200 - 75) / 18.75 - 2
    EXPECT_EQ(chartPageLayout(knit).cell, 37);

    ChartPageInputs none = in;
    // With neither columns nor margin there is nothing to divide the width by, so the layout has
    // to come out as zeros.
    none.columns = 0;
    none.margin = 0;
    EXPECT_EQ(chartPageLayout(none).cell, 0);
    EXPECT_EQ(chartPageLayout(none).rows, 0);
}

TEST(PageGrid, SpansAcrossARange) {
    struct Case {
        int first, last, per, overlap;
        QList<QPair<int, int>> pages; // first and last cell of each page
    };
    // Each page starts per - overlap cells after the one before, and the cut stops once the last
    // cell is covered. With 50 and 5 the starts are 0, 45 and 90; the third page is needed because
    // the second ends at 94. An overlap equal to the page gives a step of 0 and so no pages.
    const Case cases[] = {
        {0, 99, 50, 0, {{0, 49}, {50, 99}}},
        {0, 99, 50, 5, {{0, 49}, {45, 94}, {90, 99}}},
        {0, 50, 50, 0, {{0, 49}, {50, 50}}}, // one column left gets a page of its own
        {0, 50, 50, 5, {{0, 49}, {45, 50}}},
        {10, 12, 50, 5, {{10, 12}}}, // narrower than the overlap: still one page
        {0, 49, 50, 0, {{0, 49}}},
        {5, 5, 50, 0, {{5, 5}}},
        {0, 9, 4, 3, {{0, 3}, {1, 4}, {2, 5}, {3, 6}, {4, 7}, {5, 8}, {6, 9}}},
        {0, 99, 50, 50, {}}, // refused: would never move on
        {0, 99, 50, -1, {}},
        {0, 99, 0, 0, {}},
    };
    for (const Case& c : cases) {
        QList<QPair<int, int>> got;
        // span is the distance from the first cell to the last, not a count: cells 0 to 49 have a
        // span of 49.
        for (const PageSpan& s : pageSpans(c.first, c.last, c.per, c.overlap))
            got.append({s.first, s.first + s.span});
        EXPECT_EQ(got, c.pages) << c.first << ".." << c.last << " per " << c.per << " overlap " << c.overlap;
    }
}

TEST(PageGrid, RefusedLayouts) {
    // An empty text means accepted. The overlap must be at least 0 and smaller than both page
    // dimensions, so 60 is refused whichever of the two is 60.
    EXPECT_TRUE(overlapRefusal(0, 60, 80).isEmpty());
    EXPECT_TRUE(overlapRefusal(5, 60, 80).isEmpty());
    EXPECT_TRUE(overlapRefusal(59, 60, 80).isEmpty());
    EXPECT_FALSE(overlapRefusal(60, 60, 80).isEmpty());
    EXPECT_FALSE(overlapRefusal(60, 80, 60).isEmpty());
    EXPECT_FALSE(overlapRefusal(-1, 60, 80).isEmpty());
    EXPECT_FALSE(overlapRefusal(0, 60, 0).isEmpty()); // a page with no rows
    // Two lines is the least a key page can have, which agrees with the empty result for one line
    // in the key page table below.
    EXPECT_TRUE(keyLinesRefusal(2).isEmpty());
    EXPECT_FALSE(keyLinesRefusal(1).isEmpty());
    EXPECT_FALSE(keyLinesRefusal(-3).isEmpty());
}

TEST(PageGrid, LeftNeighbourLabels) {
    // The flag wins over the number: when it is true the label is blank, even with 7 given.
    EXPECT_EQ(prevOnLeftLabel(true, 0), QStringLiteral(" "));
    EXPECT_EQ(prevOnLeftLabel(false, 1), QStringLiteral("< 1 "));
    EXPECT_EQ(prevOnLeftLabel(false, 2), QStringLiteral("< 2 "));
    EXPECT_EQ(prevOnLeftLabel(true, 7), QStringLiteral(" "));
}

TEST(KeyPages, ItemsSplitOverPages) {
    struct Case {
        int items, keyLines;
        QList<QPair<int, int>> pages; // first item, lines
    };
    // A page with another after it takes one line less than K, and the last may use all K. So 23
    // items at K = 12 split into 11 and 12, while 12 items fit a single page.
    const Case cases[] = {
        {30, 12, {{1, 11}, {12, 11}, {23, 8}}},
        {23, 12, {{1, 11}, {12, 12}}}, // the last page takes K lines
        {22, 12, {{1, 11}, {12, 11}}},
        {12, 12, {{1, 12}}},
        {0, 12, {{1, 0}}}, // headings only
        {3, 2, {{1, 1}, {2, 2}}},
        {5, 1, {}}, // refused
    };
    for (const Case& c : cases) {
        QList<QPair<int, int>> got;
        for (const KeyPageSpan& k : keyPageSpans(c.items, c.keyLines))
            got.append({k.first, k.rows});
        EXPECT_EQ(got, c.pages) << c.items << " items, K " << c.keyLines;
    }
}

TEST(StitchSize, Texts) {
    struct Case {
        double inches;
        bool metric;
        const char* text;
    };
    // The metric flag changes the measure only, 0.1 * 25.4 = 2.54 mm; the fraction in brackets
    // stays one of an inch.
    const Case cases[] = {
        {0.1, false, "(1/10)= 0.100in Sq."},    {0.1, true, "(1/10)= 2.54mm Sq."},
        {0.105, false, "(1/10)= 0.105in Sq."},  {0.09, false, "0.090in Sq."},
        {0.0714, false, "(1/14)= 0.071in Sq."}, {0.073, false, "0.073in Sq."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stitchSizeText(c.inches, c.metric), QString::fromUtf8(c.text)) << c.inches;
    // Letter at 300 dpi, a 2448-pixel picture, 28.8-pixel cells: 0.1 inch on paper.
    EXPECT_NEAR(printedStitchInches({2550, 3300, 300, 300}, 2448, 28.8), 0.1, 1e-12);
}

TEST(PageMap, ZoomAndThumbnails) {
    const PageMapLayout l = pageMapLayout(600, 800, 3, 2, 2400, 3200);
    EXPECT_NEAR(l.zoom, 1.06294, 1e-5);
    // A page's slot is its size times the zoom, 600 * 1.06294 = 637.8: a tenth is the gap and nine
    // tenths the thumbnail, fractions dropped. Three slots take 1913.3, so the centred map starts
    // at (2400 - 1913.3) / 2 = 243.
    EXPECT_EQ(l.gapX, 63);
    EXPECT_EQ(l.thumbW, 573);
    EXPECT_EQ(l.gapY, 85);
    EXPECT_EQ(l.thumbH, 765);
    EXPECT_EQ(l.left, 243);
    EXPECT_FLOAT_EQ(float(l.thumbH) * 0.3f, 229.5f);

    // Small pages stay at zoom 20; it never grows.
    const PageMapLayout small = pageMapLayout(10, 12, 2, 2, 2400, 3200);
    EXPECT_DOUBLE_EQ(small.zoom, 20.0);
    EXPECT_EQ(small.thumbW, 180);
    EXPECT_EQ(small.left, 1000);
}

TEST(PageFiles, NamesOfEarlierPreviews) {
    EXPECT_EQ(pageFileName(1), QStringLiteral("Page01.png"));
    EXPECT_EQ(pageFileName(12), QStringLiteral("Page12.png"));
    EXPECT_EQ(pageFileName(100), QStringLiteral("Page100.png"));
    // Case and the number of digits are free, but the whole name has to match, so a user's
    // MyPage01.png or Page01.png.bak is not taken for a preview.
    for (const char* yes : {"Page01.png", "page3.PNG", "PAGE100.Png"})
        EXPECT_TRUE(isPageFileName(QString::fromLatin1(yes))) << yes;
    for (const char* no :
         {"old.PNG", "Page.png", "Page01.png.bak", "MyPage01.png", "Page01a.png", "Page 1.png"})
        EXPECT_FALSE(isPageFileName(QString::fromLatin1(no))) << no;
}

TEST(PrintRange, NeedsTwoColumnsAndTwoRows) {
    // The arguments are the first column and row, then the last ones, both inclusive: 0 to 1 is
    // already two.
    EXPECT_TRUE(printableRange(0, 0, 1, 1));
    EXPECT_FALSE(printableRange(0, 0, 9, 0)); // a chart one row high
    EXPECT_FALSE(printableRange(4, 0, 4, 9));
}

} // namespace
