// The page renderer: style re-mapping, set-up figures, cells, grid, centre marks, numbers, overlap
// shading and the failure path, read back from the pixels of drawn pages.
#include "PageTestSupport.h"
#include "render/PageFrame.h"

#include <QSet>

using namespace pagetest;

namespace {

// Columns of one pixel row where the colour is exactly `colour`.
QList<int> columnsOf(const QImage& page, int y, QRgb colour, int from = 0, int to = -1) {
    QList<int> xs;
    if (to < 0) to = page.width() - 1;
    for (int x = from; x <= to; ++x)
        if ((page.pixel(x, y) & 0xFFFFFF) == colour) xs << x;
    return xs;
}

int channelGap(QRgb a, QRgb b) {
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

} // namespace

TEST(PageRenderer, SplitCellsOfTheColourStage) {
    struct Case {
        int dir, c1, c2;
        QPoint probeA;
        QRgb colourA;
        QPoint probeB;
        QRgb colourB;
    };
    // Cell (0, 0) is drawn at left 40, top 41 (one pixel down), 20 pixels a side.
    constexpr QRgb kCloth0 = 0xF0E0D0, kAlt1 = 0x8080FF;
    const Case cases[] = {
        // A half stitch: colour 1 over the cell, the upper right half the cloth's.
        {1, 1, 0, {43, 57}, kAlt1, {56, 44}, kCloth0},
        {1, 1, 2, {43, 57}, kAlt1, {56, 44}, kGreen},
        // Direction 2: the lower right half is colour 2's.
        {2, 1, 2, {43, 44}, kAlt1, {56, 57}, kGreen},
        // Only colour 2: the other half stays the background.
        {2, 0, 2, {43, 44}, kCloth0, {56, 57}, kGreen},
        // Any other direction is a whole cell of colour 1.
        {3, 1, 2, {56, 57}, kAlt1, {43, 44}, kAlt1},
    };
    for (const Case& c : cases) {
        PageRig rig;
        rig.chart.palRGB[0] = QColor(kCloth0);
        rig.chart.palrgbalt[0] = QColor(0x123456); // the cloth keeps its own colour
        rig.chart.palrgbalt[1] = QColor(kAlt1);
        rig.cell(0, 0, c.c1, c.c2, c.dir);
        rig.draw(pageArgs(kPageBlocks, 0, 0, 1, 0, 20));
        SCOPED_TRACE(c.dir * 100 + c.c1 * 10 + c.c2);
        EXPECT_EQ(rig.at(c.probeA.x(), c.probeA.y()), c.colourA);
        EXPECT_EQ(rig.at(c.probeB.x(), c.probeB.y()), c.colourB);
        EXPECT_EQ(rig.at(70, 50), kCloth0); // the empty cell beside shows the background
    }
    // With real colours the thread colour prints, not the alternate one.
    PageRig rig;
    rig.chart.palrgbalt[1] = QColor(kAlt1);
    rig.src.prefs.bprintRealCols = true;
    rig.cell(0, 0, 1);
    rig.draw(pageArgs(kPageBlocks, 0, 0, 0, 0, 20));
    EXPECT_EQ(rig.at(50, 50), kRed);
}

TEST(PageRenderer, ThickLinesCountFromTheChartsFirstColumn) {
    struct Case {
        int bLinesEveryInch;
        double hpival;
        int x1;
        int every;
    };
    const Case cases[] = {{10, 14, 5, 10}, {10, 14, 0, 10}, {0, 14.5, 3, 14}, {3, 14, 1, 3}};
    for (const Case& c : cases) {
        PageRig rig;
        rig.set.bLinesEveryInch = c.bLinesEveryInch;
        rig.chart.hpival = c.hpival;
        rig.src.prefs.chkGrid = true;
        rig.src.prefs.printthin = 1;
        rig.src.prefs.printthick = 3;
        const int cell = 10, nx = 29;
        rig.draw(pageArgs(kPageSymbols, c.x1, 0, nx, 2, cell), QSize(420, 200));
        const int y = 40 + 10 + 8; // inside the second row
        SCOPED_TRACE(c.every);
        for (int i = 0; i <= nx + 1; ++i) {
            const bool thick = (c.x1 + i) % c.every == 0;
            EXPECT_EQ(rig.at(40 + i * cell, y), thick ? kThick : kThin) << "line " << i;
        }
    }
}

// A chart numbered from the bottom right (a knitting chart, or "Bottom to Top") has its thick lines
// where its numbers are: 10, 20, 30 columns from the printed range's right edge and rows from its
// bottom, and each column number stands just right of its line.
TEST(PageRenderer, KnittingChartsRuleAndNumberFromTheBottomRight) {
    struct Case {
        const char* name;
        bool knit, pretend;
        QList<int> thickColumns; // line positions on the page, 0 .. 31
    };
    const Case cases[] = {
        {"cross stitch", false, false, {0, 10, 20, 30}},
        {"knitting chart", true, false, {1, 11, 21, 31}},
        {"bottom to top", false, true, {1, 11, 21, 31}},
    };
    const int cell = 12, nx = 30, ny = 24;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageRig rig;
        rig.chart.ChartWidth = 31;
        rig.chart.ChartHeight = 25;
        rig.chart.bIsKnit = c.knit;
        rig.src.PretendKnit = c.pretend;
        rig.set.bLinesEveryInch = 10;
        rig.src.prefs.chkGrid = true;
        rig.src.prefs.printthin = 1;
        rig.src.prefs.printthick = 3;
        rig.src.prefs.printRowNumbers = true;
        PageRenderArgs a = pageArgs(kPageSymbols, 0, 0, nx, ny, cell);
        a.totalW = nx;
        a.totalH = ny;
        rig.draw(a, QSize(480, 400), 0xFFFFFF);
        for (int i = 0; i <= nx + 1; ++i)
            EXPECT_EQ(rig.at(40 + i * cell, 40 + cell + 6) == kThick, c.thickColumns.contains(i)) << "column line " << i;
        // Rows: 25 rows, so from the bottom the thick lines are 5 and 15 and 25 rows down.
        const QList<int> rows = c.knit || c.pretend ? QList<int>{5, 15, 25} : QList<int>{0, 10, 20};
        for (int j = 0; j <= ny + 1; ++j)
            EXPECT_EQ(rig.at(40 + cell + 6, 40 + j * cell) == kThick, rows.contains(j)) << "row line " << j;
        // The column numbers: ink in the band above the chart, over the column each one names.
        const auto inkOver = [&](int column) {
            int ink = 0;
            for (int y = 40 - cell / 2; y < 40; ++y)
                for (int x = 40 + column * cell + 1; x < 40 + (column + 1) * cell - 1; ++x)
                    ink += channelGap(rig.page.pixel(x, y), 0xFFFFFF) > 60;
            return ink;
        };
        const QList<int> numbered = c.knit || c.pretend ? QList<int>{1, 11, 21} : QList<int>{9, 19, 29};
        for (int col = 0; col <= nx; ++col)
            EXPECT_EQ(inkOver(col) > 0, numbered.contains(col)) << "over column " << col;
    }
}

TEST(PageRenderer, WholeAndHalfCentresGiveOneRedLineAndShiftTheMarker) {
    QSet<int> redColumns[2];
    for (int k = 0; k < 2; ++k) {
        PageRig rig;
        rig.chart.xoffset = 3; // the numbering origin does not move the centre
        rig.src.prefs.chkGrid = true;
        rig.src.prefs.bPrintCentres = true;
        rig.src.prefs.printthick = 2;
        PageRenderArgs a = pageArgs(kPageSymbols, 0, 0, 19, 4, 20);
        a.centreX = k == 0 ? 10.0 : 10.5;
        rig.draw(a, QSize(500, 250));
        const QList<int> red = columnsOf(rig.page, 40 + 20 * 2 + 6, 0xFF0000);
        redColumns[k] = QSet<int>(red.begin(), red.end());
        EXPECT_EQ(redColumns[k], QSet<int>({240, 241})) << a.centreX;
        // The marker's tip sits on the red line for a whole centre, half a cell right for a half.
        const int tip = k == 0 ? 240 : 250;
        EXPECT_EQ(rig.at(tip, 38), 0x000000u) << a.centreX;
        EXPECT_EQ(rig.at(k == 0 ? 250 : 240, 38), 0xFFFFFFu) << a.centreX;
    }
    EXPECT_EQ(redColumns[0], redColumns[1]);
}

TEST(PageRenderer, RowCentreMarkerAndNoCentresWithoutThePreference) {
    PageRig rig;
    rig.src.prefs.bPrintCentres = true;
    rig.src.prefs.chkGrid = true;
    PageRenderArgs a = pageArgs(kPageSymbols, 0, 0, 9, 9, 20);
    a.centreY = 5;
    rig.draw(a, QSize(300, 300));
    // Left of the block, pointing right with its tip on row line 5.
    EXPECT_EQ(rig.at(38, 40 + 5 * 20), 0x000000u);
    EXPECT_EQ(columnsOf(rig.page, 40 + 5 * 20, 0xFF0000, 40, 240).size(), 201);

    rig.src.prefs.bPrintCentres = false;
    rig.draw(a, QSize(300, 300));
    EXPECT_EQ(rig.at(38, 40 + 5 * 20), 0xFFFFFFu);
    EXPECT_TRUE(columnsOf(rig.page, 40 + 5 * 20, 0xFF0000).isEmpty());
}

TEST(PageRenderer, OverlapBandsShadeTheRepeatedColumnsAndRowsOnce) {
    PageRig rig;
    rig.chart.palRGB[0] = QColor(Qt::black); // black cloth shows the shade best
    rig.src.prefs.pdfOverlap = 2;
    PageRenderArgs a = pageArgs(kPageBlocks, 0, 0, 9, 9, 10);
    a.colOverlap = true;
    a.rowOverlap = true;
    rig.draw(a, QSize(300, 300));
    const QRgb shaded = qRgb(0xF2 * 204 / 255, 0xF2 * 204 / 255, 0xF2 * 204 / 255);
    EXPECT_LE(channelGap(rig.at(45, 100), shaded), 2); // left band
    EXPECT_LE(channelGap(rig.at(100, 45), shaded), 2); // top band
    EXPECT_LE(channelGap(rig.at(45, 45), shaded), 2);  // the corner is shaded once
    EXPECT_EQ(rig.at(65, 100), 0x000000u);             // beyond the two columns
    EXPECT_EQ(rig.at(100, 70), 0x000000u);             // below the two rows

    a.colOverlap = a.rowOverlap = false;
    rig.draw(a, QSize(300, 300));
    EXPECT_EQ(rig.at(45, 100), 0x000000u);
}

TEST(PageRenderer, TentCodeDrawsTentStitchesAndPutsTheFlagBack) {
    for (bool before : {false, true}) {
        PageRig rig;
        rig.view.bAsTentStitch = before;
        rig.cell(1, 1, 1);
        const QImage marker(4, 4, QImage::Format_RGB32);
        rig.set.centralclothpic = marker;
        rig.draw(pageArgs(kPageTent, 0, 0, 2, 2, 20), QSize(200, 200), 0xFFFFFF);
        EXPECT_EQ(rig.view.bAsTentStitch, before);
        EXPECT_EQ(rig.set.centralclothpic.cacheKey(), marker.cacheKey()); // no cloth step
        // The whole cell overhangs its cell by 13 % on every side.
        EXPECT_EQ(rig.at(60 - 1, 70), kRed);
        EXPECT_EQ(rig.at(80 + 1, 70), kRed);
    }
    // The stitched look without tent stitches keeps to the cell.
    PageRig rig;
    rig.cell(1, 1, 1);
    rig.draw(pageArgs(kPageStitched, 0, 0, 2, 2, 20), QSize(200, 200), 0xFFFFFF);
    EXPECT_EQ(rig.at(60, 70), kRed);
    EXPECT_EQ(rig.at(60 - 1, 70), 0xFFFFFFu);
    EXPECT_EQ(rig.at(79, 70), kRed);
    EXPECT_EQ(rig.at(80, 70), 0xFFFFFFu);
}

TEST(PageRenderer, OnlyTheStitchedLookWithALookLaysTheCloth) {
    struct Case {
        int type;
        int look;
        bool clothStep;
    };
    const Case cases[] = {{kPageStitched, 0, true}, {kPageStitched, 3, true}, {kPageStitched, -1, false},
                          {kPageTent, 0, false},    {kPageCanvas, 0, false},  {kPageBlocks, 0, false}};
    for (const Case& c : cases) {
        PageRig rig;
        rig.set.nDiamondStyle = c.look;
        const QImage marker(4, 4, QImage::Format_RGB32);
        rig.set.centralclothpic = marker;
        rig.view.picCloth = QImage();
        rig.draw(pageArgs(c.type, 0, 0, 2, 2, 20));
        SCOPED_TRACE(c.type * 10 + c.look);
        EXPECT_EQ(rig.set.centralclothpic.cacheKey() != marker.cacheKey(), c.clothStep);
        EXPECT_EQ(!rig.view.picCloth.isNull(), c.clothStep);
        EXPECT_FALSE(rig.view.bAsTentStitch);
    }
}

TEST(PageRenderer, CanvasCodeDrawsLikeFiveWithThickLines) {
    // Code 6 draws thick lines (code 5 does), the stitched look (code 4) none.
    for (int type : {kPageCanvas, kPageStitched}) {
        PageRig rig;
        rig.src.prefs.chkGrid = true;
        rig.src.prefs.printthick = 2;
        rig.draw(pageArgs(type, 0, 0, 4, 4, 20), QSize(200, 200));
        EXPECT_EQ(rig.at(40, 70) == kThick, type == kPageCanvas) << type;
    }
}

TEST(PageRenderer, SymbolsOnColourDrawNoColumnPassAndNoCellsDrawsNoBackground) {
    PageRig rig;
    rig.tiles.ColSyms[2] = symbolTile(0x000000, kGreen);
    rig.cell(0, 0, 2);
    rig.draw(pageArgs(kPageSymbolsOnColour, 0, 0, 2, 2, 20));
    EXPECT_EQ(rig.at(43, 44), kGreen);    // the cell's colour survives: no white fill after it
    EXPECT_EQ(rig.at(50, 51), 0x000000u); // its symbol over the colour
    EXPECT_EQ(rig.at(70, 51), 0xFFFFFFu); // an empty cell is white

    rig.draw(pageArgs(kPageNoCells, 0, 0, 2, 2, 20));
    EXPECT_EQ(rig.at(43, 44), kMagenta);  // neither background nor cells
    EXPECT_EQ(rig.at(10, 10), 0xFFFFFFu); // the margins are cleared all the same
}

TEST(PageRenderer, CellPicturesSitWhereTheColumnAndRowRulesPutThem) {
    struct Case {
        int type;
        int look;
        int cell;
        QRect inside; // the cell picture of cell (0, 0)
    };
    const Case cases[] = {
        // Plain stitches: at the cell's corner, one pixel under its top line.
        {kPageStitched, -1, 20, QRect(40, 42, 20, 20)},
        // A stitch look: two pixels in from the left as well, where the right margin takes the
        // last column of the last cell.
        {kPageStitched, 0, 20, QRect(42, 42, 19, 20)},
        // Colour symbols: 4 pixels smaller, 2 shorter still; cells up to 14 a pixel lower.
        {kPageColourSymbols, -1, 20, QRect(42, 42, 16, 14)},
        {kPageColourSymbols, -1, 14, QRect(42, 43, 10, 8)},
    };
    for (const Case& c : cases) {
        PageRig rig;
        rig.set.nDiamondStyle = c.look;
        rig.view.picCloth = QImage();
        rig.cell(0, 0, 1);
        rig.draw(pageArgs(c.type, 0, 0, 0, 0, c.cell), QSize(200, 200));
        SCOPED_TRACE(c.type * 1000 + c.cell);
        const QRect r = c.inside;
        EXPECT_EQ(rig.at(r.left(), r.top()), kRed);
        EXPECT_EQ(rig.at(r.right(), r.bottom()), kRed);
        EXPECT_NE(rig.at(r.left() - 1, r.top() + 2), kRed);
        EXPECT_NE(rig.at(r.left() + 2, r.top() - 1), kRed);
        EXPECT_NE(rig.at(r.right() + 1, r.top() + 2), kRed);
        EXPECT_NE(rig.at(r.left() + 2, r.bottom() + 1), kRed);
    }
}

TEST(PageRenderer, RowHeightIsTheCellTimesTheWindowsProportionCutDown) {
    PageRig rig;
    rig.view.SquareSize = 10;
    rig.view.squaresizey = 15; // cell 5 at 1.5 is 7.5 pixels, printed 7
    rig.set.bLinesEveryInch = 1;
    rig.src.prefs.chkGrid = true;
    rig.src.prefs.printthick = 1;
    rig.src.prefs.printthin = 1;
    rig.chart.ThinGridcolor = QColor(Qt::white);
    rig.draw(pageArgs(kPageSymbols, 0, 0, 9, 9, 5), QSize(200, 200));
    for (int y = 40; y <= 40 + 70; ++y)
        EXPECT_EQ(rig.at(62, y) == kThick, (y - 40) % 7 == 0) << y;
}

TEST(PageRenderer, DyedCanvasCheckerboardStartsAtEachPagesFirstCell) {
    PageRig rig;
    for (int x = 0; x < 4; ++x)
        rig.cell(x, 0, 1);
    auto crop = [&](int x1, int column) {
        rig.draw(pageArgs(kPageDyedCanvas, x1, 0, 3, 0, 20), QSize(200, 120));
        return rig.page.copy(40 + 20 * column + 2, 42, 16, 16);
    };
    const QImage firstPageColumn1 = crop(0, 1), firstPageColumn2 = crop(0, 2);
    const QImage secondPageColumn0 = crop(1, 0);
    EXPECT_NE(firstPageColumn1, secondPageColumn0); // chart column 1, two parities
    EXPECT_EQ(firstPageColumn2, secondPageColumn0);
    // The canvas tiles were made for the page, in the thread colours.
    EXPECT_EQ(rig.tiles.ColSyms[1].pixel(30, 30) & 0xFFFFFF, kRed);
}

TEST(PageRenderer, RoundBeadsTakeTheShownColourAndALighterHighlight) {
    PageRig rig;
    rig.set.nDiamondStyle = 4;
    rig.view.picCloth = QImage();
    rig.chart.palRGB[1] = QColor(236, 100, 20);
    rig.cell(0, 0, 1);
    rig.cell(1, 0, 0, 2, 1); // only a second colour: no bead in this look
    rig.draw(pageArgs(kPageStitched, 0, 0, 1, 0, 40), QSize(200, 200), 0xFFFFFF);
    // Cell (0, 0) at (42, 42), 40 across: the highlight is centred 14 in, the body 20 in.
    EXPECT_EQ(rig.at(42 + 14, 42 + 14), qRgb(254, 120, 40) & 0xFFFFFF);
    EXPECT_EQ(rig.at(42 + 28, 42 + 28), qRgb(236, 100, 20) & 0xFFFFFF);
    for (int x = 82; x < 122; x += 5)
        EXPECT_NE(rig.at(x, 62), kGreen);

    rig.view.CurrentColorway = 1;
    rig.view.palRGBcolorway[1][1] = QColor(kBlue);
    rig.draw(pageArgs(kPageStitched, 0, 0, 1, 0, 40), QSize(200, 200), 0xFFFFFF);
    EXPECT_EQ(rig.at(42 + 28, 42 + 28), kBlue);
}

TEST(PageRenderer, FailuresShowOneMessageKeepTheDrawingAndRestoreTheTentFlag) {
    {
        LogCapture log;
        PageRig rig;
        rig.draw(pageArgs(kPageTent, 0, 0, 2, 2, 20)); // a page to keep
        renderpage(rig.src, nullptr, pageArgs(kPageTent, 0, 0, 2, 2, 20));
        EXPECT_EQ(log.count(QStringLiteral("g is null in renderpage")), 1);
        EXPECT_EQ(rig.errors, QStringList(QStringLiteral("An error occurred while drawing page")));
        EXPECT_FALSE(rig.view.bAsTentStitch);
    }
    for (bool before : {false, true}) {
        // A symbol number beyond the symbol pictures ends the page in the middle of the cells.
        PageRig rig;
        rig.view.bAsTentStitch = before;
        rig.set.nDiamondStyle = 4;
        rig.src.bWithSymbolsinTheMiddle = true;
        rig.chart.palSymbol[2] = 400;
        rig.cell(0, 0, 1);
        rig.cell(2, 0, 2);
        CommentBox box;
        box.Left = 3;
        box.Width = box.Height = 1;
        rig.chart.mCommentBoxes = {box};
        rig.draw(pageArgs(kPageTent, 0, 0, 3, 0, 20), QSize(200, 120));
        EXPECT_EQ(rig.errors.size(), 1);
        EXPECT_EQ(rig.view.bAsTentStitch, before);
        EXPECT_EQ(rig.at(42 + 10, 42 + 16), kRed); // the bead drawn before the failure stays
        EXPECT_EQ(rig.at(10, 10), 0xFFFFFFu);      // the background too
        EXPECT_EQ(rig.at(100, 50), 0xFFFFFFu);     // the overlay's box was never reached
    }
    // Without a message window the message goes to the log.
    LogCapture log;
    PageRig rig;
    rig.src.showError = nullptr;
    renderpage(rig.src, nullptr, pageArgs(kPageBlocks, 0, 0, 2, 2, 20));
    EXPECT_EQ(log.count(QStringLiteral("An error occurred while drawing page")), 1);
}

TEST(PageRenderer, ColumnNumbersStandAboveTheThickLines) {
    PageRig rig;
    rig.src.prefs.printRowNumbers = true;
    rig.draw(pageArgs(kPageSymbols, 0, 0, 24, 10, 20), QSize(600, 320), 0xFFFFFF);
    auto inkBetween = [&](int left, int right, int top, int bottom) {
        for (int x = left; x <= right; ++x)
            for (int y = top; y <= bottom; ++y)
                if (qGray(rig.page.pixel(x, y)) < 128) return true;
        return false;
    };
    // "10" starts a fifth of a cell into column 9, "20" into column 19; nothing above column 4.
    EXPECT_TRUE(inkBetween(40 + 9 * 20, 40 + 11 * 20, 26, 39));
    EXPECT_TRUE(inkBetween(40 + 19 * 20, 40 + 21 * 20, 26, 39));
    EXPECT_FALSE(inkBetween(40 + 3 * 20, 40 + 6 * 20, 20, 39));
    // Row numbers end at the block's left edge.
    EXPECT_TRUE(inkBetween(0, 39, 40 + 20 * 10 - 9, 40 + 20 * 10));
    EXPECT_FALSE(inkBetween(0, 39, 40 + 20 * 5 - 12, 40 + 20 * 5));
}

TEST(PageRenderer, FooterTextIsTheTitleOrThePageLabel) {
    struct Case {
        QString title, prevonleft;
        bool showPageNo;
        int pageIndex;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral(" (c) me "), QStringLiteral(" "), false, 0, QStringLiteral("(c) me")},
        {QStringLiteral("(c) me"), QStringLiteral(" "), true, 0, QStringLiteral("Page 1")},
        {QStringLiteral("(c) me"), QStringLiteral("< 1 "), true, 1, QStringLiteral("< 1     Page 2")},
        {QStringLiteral("   "), QString(), false, 4, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pageFooterText(c.title, c.prevonleft, c.showPageNo, c.pageIndex), c.expected);
}

TEST(PageRenderer, KnittingChartsLabelEverySecondRowCountedFromTheBottom) {
    for (bool pretend : {false, true}) {
        PageRig rig;
        rig.chart.bIsKnit = !pretend;
        rig.src.PretendKnit = pretend;
        rig.src.prefs.printRowNumbers = true;
        PageRenderArgs a = pageArgs(kPageSymbols, 0, 0, 4, 19, 20);
        a.totalW = 4;
        a.totalH = 20;
        rig.draw(a, QSize(200, 500), 0xFFFFFF);
        auto inkInRow = [&](int i) {
            const int baseline = 40 + i * 20 - 3;
            for (int y = baseline - 12; y <= baseline; ++y)
                for (int x = 0; x < 40; ++x)
                    if (qGray(rig.page.pixel(x, y)) < 128) return true;
            return false;
        };
        // Rows whose distance from the range's last row is even: 20, 18, ... but not 19 or 17.
        EXPECT_TRUE(inkInRow(20)) << pretend;
        EXPECT_TRUE(inkInRow(18)) << pretend;
        EXPECT_FALSE(inkInRow(19)) << pretend;
        EXPECT_FALSE(inkInRow(17)) << pretend;
    }
}
