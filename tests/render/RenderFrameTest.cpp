// The render's frame: cell-size normalisation, busy guard, failure path, background, the
// cell-size pictures and the under-picture.
#include "RenderTestSupport.h"

using namespace rendertest;

TEST(RenderFrame, CellSizeNormalisation) {
    struct Case {
        const char* name;
        int square;
        double knit;
        int wantSquare, wantY;
        double wantKnit;
    };
    const Case cases[] = {
        {"knitfactor 0 reset", 12, 0.0, 12, 12, 1.0},     {"knitfactor 0.04 reset", 12, 0.04, 12, 12, 1.0},
        {"size 0 becomes 1", 0, 1.0, 1, 1, 1.0},          {"too flat falls back", 10, 0.05, 10, 10, 0.05},
        {"knitting proportions", 20, 0.75, 20, 15, 0.75}, {"beyond the zoom limit", 3001, 1.0, 10, 10, 1.0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Rig r;
        r.view.SquareSize = k.square;
        r.chart.knitfactor = k.knit;
        r.render();
        EXPECT_EQ(r.view.SquareSize, k.wantSquare);
        EXPECT_EQ(r.view.squaresizey, k.wantY);
        EXPECT_DOUBLE_EQ(r.chart.knitfactor, k.wantKnit);
        EXPECT_FALSE(r.view.bdrawing);
    }
}

// bdrawing belongs to the render that set it. A second call returns without drawing and must not
// clear the flag, or a further call could enter while the first is still at work.
TEST(RenderFrame, BusyRenderDrawsNothingAndLeavesTheFlag) {
    Rig r;
    r.cell(0, 0, 1);
    r.view.bdrawing = true;
    r.render();
    EXPECT_EQ(r.in(0, 0, 5, 5), 0xFFFFFFu); // the canvas as made
    EXPECT_TRUE(r.view.bdrawing);
    r.view.bdrawing = false;
    r.render();
    EXPECT_EQ(r.in(0, 0, 5, 5), kRed);
}

TEST(RenderFrame, FailureIsLoggedAndTheNextRenderWorks) {
    LogCapture log;
    Rig r;
    r.cell(0, 0, 2);
    r.view.OffScreen = QImage();
    r.render();
    // The flag has to be released on the failure path too, since every later render would
    // otherwise be refused as busy.
    EXPECT_FALSE(r.view.bdrawing);
    EXPECT_EQ(log.count(QStringLiteral("Exception in draw offscreen ")), 1);
    r.view.makeCanvasPictures(QSize(100, 100));
    r.render();
    EXPECT_EQ(r.in(0, 0, 5, 5), kGreen);
}

// Styles 1 and 4 start from white and the others from palette entry 0.
TEST(RenderFrame, BackgroundByStyle) {
    const std::pair<int, QRgb> cases[] = {
        {0, 0xF0E0C0}, {1, 0xFFFFFF}, {2, 0xF0E0C0}, {3, 0xF0E0C0}, {4, 0xFFFFFF}};
    for (auto [style, want] : cases) {
        SCOPED_TRACE(style);
        Rig r;
        r.chart.palRGB[0] = QColor(0xF0E0C0);
        r.chart.iViewMode = style;
        r.view.picCloth = QImage(); // no cloth tile: the stitched look keeps the white ground
        r.render();
        EXPECT_EQ(r.in(3, 3, 5, 5), want);
    }
}

// The canvas has room for 200 / 12 = 16 columns but the chart has only 5, so drawing ends at x =
// 60. The edge bar covers 59 to 61 and the grey begins at 62.
TEST(RenderFrame, VisibleRangeAndCanvasWiderThanChart) {
    Rig r(5, 4, QSize(200, 150), 12);
    r.render();
    // 5 columns fit: the edge bar sits at the chart's right edge, the background beyond it.
    EXPECT_EQ(r.at(5 * 12 - 1, 20), 0x464646u);
    EXPECT_EQ(r.at(5 * 12 + 1, 20), 0x464646u);
    EXPECT_EQ(r.at(5 * 12 + 2, 20), 0xC0C0C0u);
    EXPECT_EQ(r.at(100, 20), 0xC0C0C0u);
    EXPECT_EQ(r.at(20, 4 * 12 + 5), 0xC0C0C0u);
}

// QImage::cacheKey identifies the picture's content, so an unchanged key means that the cell-size
// copy was reused and a different one that it was made again.
TEST(RenderFrame, CellSizePicturesAreRebuiltOnlyWhenNeeded) {
    Rig r;
    r.chart.iViewMode = 1;
    r.view.ColSyms[1] = symbolTile(0x000000);
    r.cell(0, 0, 1);
    r.render();
    const qint64 first = r.view.ColSymsSml[1].cacheKey();
    ASSERT_EQ(r.view.ColSymsSml[1].size(), QSize(12, 12));
    r.render();
    EXPECT_EQ(r.view.ColSymsSml[1].cacheKey(), first) << "same zoom and style reuse the picture";
    EXPECT_EQ(r.view.lastsquaresize, 12);
    EXPECT_EQ(r.view.lastviewstyle, 1);

    // Only the style changes here; the cell size stays at 12.
    r.chart.iViewMode = 2;
    r.render();
    EXPECT_NE(r.view.ColSymsSml[1].cacheKey(), first);
    EXPECT_EQ(r.view.lastviewstyle, 2);

    r.view.SquareSize = 20;
    r.render();
    EXPECT_EQ(r.view.ColSymsSml[1].size(), QSize(20, 20));
}

// Zoom and style are the same in both renders, so comparing lastsquaresize and lastviewstyle is
// not enough to notice the new source picture.
TEST(RenderFrame, NewCellPictureShowsWithoutAZoomChange) {
    // A palette edit rebuilds the 64 x 64 pictures; the cell-size copies must follow.
    Rig r;
    r.chart.iViewMode = 2;
    r.view.ColSyms[1] = solidTile(kBlue);
    r.cell(0, 0, 1);
    r.render();
    EXPECT_EQ(r.in(0, 0, 6, 6), kBlue);
    r.view.ColSyms[1] = solidTile(kYellow);
    r.render();
    EXPECT_EQ(r.in(0, 0, 6, 6), kYellow);
}

// Only the height changes, from 12 to 12 * 0.5 = 6. A check of SquareSize alone would keep the old
// 12 x 12 picture.
TEST(RenderFrame, KnittingHeightChangeResizesCellPictures) {
    Rig r;
    r.chart.iViewMode = 2;
    r.view.ColSyms[1] = solidTile(kBlue);
    r.cell(0, 0, 1);
    r.render();
    r.chart.knitfactor = 0.5;
    r.render();
    EXPECT_EQ(r.view.ColSymsSml[1].size(), QSize(12, 6));
}

TEST(RenderFrame, MissingCellPictureIsLoggedAndDrawsNothing) {
    LogCapture log;
    Rig r;
    r.chart.iViewMode = 2;
    // Entry 3 has no picture in ColSyms, so the cell is left as cloth and the render goes on.
    r.cell(0, 0, 3);
    r.render();
    EXPECT_EQ(r.in(0, 0, 6, 6), kCloth);
    EXPECT_EQ(log.count(QStringLiteral("Error making small symbol")), 1);
}

// At 600 pixels a cell the symbol is still drawn, but no scaled copy stays in ColSymsSml, where
// each would take 600 x 600 pixels.
TEST(RenderFrame, HugeCellsDoNotKeepPictures) {
    Rig r(4, 4, QSize(1000, 800), 600);
    r.chart.iViewMode = 2;
    r.view.ColSyms[1] = solidTile(kBlue);
    r.cell(0, 0, 1);
    r.render();
    EXPECT_EQ(r.at(300, 300), kBlue);
    for (const QImage& img : r.view.ColSymsSml)
        EXPECT_TRUE(img.isNull());
}

TEST(RenderFrame, DesignAreaOutlineOnePixelPerCell) {
    Rig r(20, 15);
    QImage outline(20, 15, QImage::Format_ARGB32);
    outline.fill(Qt::transparent);
    // The alpha byte is needed: the rest of the outline is transparent and lets the cloth through.
    outline.setPixel(3, 2, 0xff00ff00);
    r.chart.OnionPic = outline;
    r.chart.ApertureType = QStringLiteral("Rect");
    r.render();
    EXPECT_EQ(r.in(3, 2, 6, 6), 0x00FF00u);
    EXPECT_EQ(r.in(4, 2, 6, 6), kCloth);

    // The nudge is in cells here, so the pixel for column 3 now lands on column 4.
    r.view.OnionNudgeX = 1.0; // shifted one cell right
    r.render();
    EXPECT_EQ(r.in(4, 2, 6, 6), 0x00FF00u);
}

TEST(RenderFrame, TracingPictureScaledToTheChart) {
    // 40 pixels over 20 columns, onionscale 1: two picture pixels per cell.
    Rig r(20, 15);
    QImage trace(40, 30, QImage::Format_ARGB32);
    trace.fill(QColor(0x3366AA));
    r.chart.OnionPic = trace;
    // A rotation this small counts as none, so the picture stays aligned with the chart.
    r.view.OnionRot = 0.1; // not turned
    r.render();
    EXPECT_EQ(r.in(2, 2, 6, 6), 0x3366AAu);
}

TEST(RenderFrame, OverlaysOnlySkipsCellsAndGrid) {
    Rig r;
    r.cell(1, 1, 1);
    // With true the render leaves out the stitches and the grid, so the red cell must show cloth.
    r.render(true);
    EXPECT_EQ(r.in(1, 1, 6, 6), kCloth);
    EXPECT_EQ(r.at(12, 5), kCloth) << "no grid line";
}
