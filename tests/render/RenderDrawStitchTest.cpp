// The single-cell repaint after an edit.
#include "RenderTestSupport.h"
#include "design/ChartCanvasPaint.h"

#include <QPainter>
#include <QRandomGenerator>

using namespace rendertest;

namespace {
// What a chart window does: the chart's stitch writer repaints through the renderer.
struct Window : Chart, DesignViewState {
    RenderSettings set = RenderSettings::defaults();
    QList<QRect> changed;
    Window(int w, int h, QSize canvas, int cell) {
        ChartWidth = w;
        ChartHeight = h;
        palTotalcols = 4;
        palRGB[0] = QColor(kCloth);
        palRGB[1] = QColor(kRed);
        palRGB[2] = QColor(kGreen);
        palRGB[3] = QColor(kBlue);
        palRGB[4] = QColor(kYellow);
        ThinGridcolor = QColor(kThin);
        ThickGridColor = QColor(kThick);
        makeCanvasPictures(canvas);
        SquareSize = squaresizey = cell;
        // The callback holds this, so a copied Window would still report its changes into the
        // original's list.
        canvasChanged = [this](const QRect& r) { changed << r; };
    }
    // The leading :: is needed, because inside the struct the plain name finds this member instead
    // of the free function.
    void DrawStitch(int x, int y) override { ::DrawStitch(*this, *this, set, x, y); }
    void render() { DrawOffSCreen(*this, *this, set); }
    // Takes chart coordinates and subtracts the scroll position. QImage::copy returns separate
    // pixels, so a picture taken before a full render keeps the old state for comparison.
    QImage cellPicture(int x, int y) const {
        return OffScreen.copy((x - TopLeftX) * SquareSize, (y - TopLeftY) * squaresizey, SquareSize,
                              squaresizey);
    }
};
} // namespace

// The full render is the reference: after each edit the repainted cell must equal, pixel for
// pixel, what a complete redraw puts there. Guides, scrolling and grid lines are included because
// the short path has to reproduce them for a single cell.
TEST(DrawStitch, WholeCellsMatchTheFullRender) {
    for (int cell : {6, 10, 12, 20}) {
        SCOPED_TRACE(cell);
        Window w(60, 50, QSize(400, 300), cell);
        w.iXGuides[12] = true;
        w.iYGuides[9] = true;
        w.Guidelines = 16;
        w.TopLeftX = 2;
        w.TopLeftY = 1;
        auto* random = QRandomGenerator::global();
        for (int x = 0; x < 60; ++x)
            for (int y = 0; y < 50; ++y)
                w.SetFull(x, y, int(random->bounded(5)));
        w.render();
        // One cell short of the last whole one, which keeps the sample off the edge bar. At 12
        // pixels 33 columns fit, 2 to 34, and lastX is 33.
        const int lastX = 2 + 400 / cell - 2, lastY = 1 + 300 / cell - 2;
        // Cells on thin, thick, centre and tinted lines, and ordinary ones.
        const QPoint cells[] = {{3, 2}, {10, 10}, {12, 9}, {30, 25}, {15, 20}, {lastX, lastY}, {30, 7}};
        for (QPoint p : cells) {
            SCOPED_TRACE(QStringLiteral("%1,%2").arg(p.x()).arg(p.y()).toStdString());
            w.Add_Stitch(p.x(), p.y(), Chart::kFull, 1 + int(random->bounded(4)));
            // This has to be taken before the render below, which redraws the same canvas.
            const QImage repainted = w.cellPicture(p.x(), p.y());
            w.render();
            EXPECT_EQ(repainted, w.cellPicture(p.x(), p.y()));
        }
    }
}

TEST(DrawStitch, ReachesTheOverlayAndTheScreenAtOnce) {
    Window w(20, 15, QSize(300, 200), 12);
    w.render();
    // Forget what the full render reported, so that the count below covers only the edit.
    w.changed.clear();
    w.Add_Stitch(4, 3, Chart::kFull, 2);
    EXPECT_EQ(w.OffScreen.pixel(4 * 12 + 6, 3 * 12 + 6) & 0xffffff, kGreen);
    EXPECT_EQ(w.of2.pixel(4 * 12 + 6, 3 * 12 + 6) & 0xffffff, kGreen);
    ASSERT_EQ(w.changed.size(), 1);
    EXPECT_TRUE(w.changed[0].contains(QRect(48, 36, 12, 12)));
    // The reported area may exceed the cell by a few pixels, but it must not grow to the whole
    // canvas.
    EXPECT_LE(w.changed[0].width(), 12 + 5);

    // A symmetric stroke repaints every copy.
    w.changed.clear();
    // Mirroring maps column 1 to 20 - 1 - 1 = 18 and keeps the row, so two cells change.
    w.mirrorwanted = true;
    w.Add_Stitch(1, 1, Chart::kFull, 3);
    EXPECT_EQ(w.changed.size(), 2);
    EXPECT_EQ(w.of2.pixel((20 - 2) * 12 + 6, 1 * 12 + 6) & 0xffffff, kBlue);
}

// Adding colour 0 erases a stitch, and the cell then has to show the ground of the current style:
// palette entry 0 in most styles, white for black symbols, the cloth picture for the stitched
// look.
TEST(DrawStitch, SplitAndErasedCellsByStyle) {
    struct Case {
        const char* name;
        int style;
        int diamond;
        QRgb erased;
    };
    const Case cases[] = {
        {"blocks", 0, 0, 0xF0E0D0},         {"symbols on colour", 3, 0, 0xF0E0D0},
        {"canvas", 6, 0, 0xF0E0D0},         {"black symbols", 1, 0, 0xFFFFFF},
        {"colour symbols", 2, 0, 0xF0E0D0}, {"stitched", 4, -1, 0x123456},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Window w(30, 20, QSize(300, 200), 12);
        w.palRGB[0] = QColor(0xF0E0D0);
        w.iViewMode = k.style;
        w.set.nDiamondStyle = k.diamond;
        // A tile of a single colour gives the same pixel wherever the cell falls on the cloth
        // pattern.
        w.picCloth = solidTile(0x123456).copy(0, 0, 48, 48);
        w.render();
        w.SetFull(3, 3, 2);
        w.Add_Stitch(3, 3, Chart::kFull, 0);
        EXPECT_EQ(w.OffScreen.pixel(3 * 12 + 6, 3 * 12 + 6) & 0xffffff, k.erased);
    }
    // Colour blocks: a half stitch shows its triangle at once.
    Window w(30, 20, QSize(300, 200), 12);
    w.render();
    w.Add_Stitch(5, 5, Chart::kFull, 1);
    // The upper-right half is laid over a whole stitch, so colour 1 must remain in the lower-left
    // half.
    w.Add_Stitch(5, 5, Chart::kUpperRight, 2);
    EXPECT_EQ(w.OffScreen.pixel(60 + 9, 60 + 2) & 0xffffff, kGreen);
    EXPECT_EQ(w.OffScreen.pixel(60 + 2, 60 + 9) & 0xffffff, kRed);
}

// The symbol sheet is solid black, so any black pixel shows how far the drawn symbol reaches. With
// a 15-pixel cell it starts one pixel above the cell, in the row of the neighbour.
TEST(DrawStitch, BlackSymbolPlacementBySize) {
    // At 14 pixels or less the symbol sits 1 below the cell's top, above that 1 above it.
    for (auto [cell, topInk] : {std::pair{14, 1}, std::pair{15, -1}}) {
        Window w(30, 20, QSize(300, 200), cell);
        w.iViewMode = 1;
        // Grid lines would otherwise add ink close to the sampled pixels.
        w.bGridVisible = false;
        QImage sheet(64, 64, QImage::Format_ARGB32);
        sheet.fill(Qt::black);
        w.set.colsymsorig[7] = sheet;
        // Palette entry 1 points to symbol 7, the index at which the sheet was stored.
        w.palSymbol[1] = 7;
        w.render();
        w.Add_Stitch(3, 3, Chart::kFull, 1);
        const int x0 = 3 * cell, y0 = 3 * cell;
        EXPECT_EQ(w.OffScreen.pixel(x0 + 2, y0 + topInk) & 0xffffff, 0x000000u) << cell;
        // The symbol starts two pixels in from the left, so the pixel before it is still white.
        EXPECT_EQ(w.OffScreen.pixel(x0 + 1, y0 + 5) & 0xffffff, 0xFFFFFFu) << cell;
    }
}

TEST(DrawStitch, MarkAndFailure) {
    Window w(30, 20, QSize(300, 200), 12);
    w.set.Markup2 = solidTile(0x20FF20).copy(0, 0, 20, 20);
    w.render();
    w.Add_Stitch(2, 2, Chart::kMark, 0);
    EXPECT_EQ(w.OffScreen.pixel(24 + 6, 24 + 6) & 0xffffff, 0x20FF20u);

    LogCapture log;
    // A null canvas makes the repaint fail. The failure is logged once and must not undo the edit,
    // which is already in the chart.
    w.OffScreen = QImage();
    w.Add_Stitch(3, 3, Chart::kFull, 1);
    EXPECT_EQ(log.count(QStringLiteral("Error in drawstitch")), 1);
    EXPECT_EQ(w.cul1(3, 3), 1) << "the stitch itself is kept";
}

TEST(CanvasPaint, DragOffsetLassoAndProgressMarker) {
    Window w(30, 20, QSize(200, 150), 10);
    w.SetFull(0, 0, 3);
    w.render();
    QImage screen(200, 150, QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::black);
    {
        // The braces end the painter before the pixels are read.
        QPainter g(&screen);
        maingrid_Paint(g, screen.size(), w, w, 0);
    }
    EXPECT_EQ(screen.pixel(5, 5) & 0xffffff, kBlue);

    w.dstartoffx = 30;
    w.dstartoffy = 12;
    screen.fill(Qt::black);
    {
        QPainter g(&screen);
        maingrid_Paint(g, screen.size(), w, w, 0);
    }
    // Pixel (5, 5) plus the drag offset (30, 12) is (35, 17). The place it left keeps the black
    // the screen was filled with.
    EXPECT_EQ(screen.pixel(35, 17) & 0xffffff, kBlue) << "the picture follows the drag";
    EXPECT_EQ(screen.pixel(5, 5) & 0xffffff, 0x000000u);

    w.dstartoffx = w.dstartoffy = 0;
    w.ProgressMarker = 5;
    screen.fill(Qt::black);
    {
        QPainter g(&screen);
        // The last argument is the first visible row, here 2, so row 5 starts at (5 - 2) * 10 =
        // 30.
        maingrid_Paint(g, screen.size(), w, w, 2);
    }
    // Row 5 with the view from row 2: frame from y = 3 * 10 - 6, 6 pixels thick.
    EXPECT_EQ(screen.pixel(100, 24) & 0xffffff, 0x0020FFu);
    EXPECT_EQ(screen.pixel(100, 29) & 0xffffff, 0x0020FFu);
    EXPECT_NE(screen.pixel(100, 31) & 0xffffff, 0x0020FFu);
    // Last pixel of the lower band, which covers y = 40 to 45 under the row.
    EXPECT_EQ(screen.pixel(100, 45) & 0xffffff, 0x0020FFu);

    // A lasso with points up to index 4 draws nothing; with more it fills half-transparent blue.
    w.ProgressMarker = Chart::kNoProgressMarker;
    // Points are in cells and the outline spans (2, 2) to (12, 10), or pixels (20, 20) to (120,
    // 100). The sample (75, 45) is inside it, over an empty cell.
    w.mpoints = {point{},       point{2, 2},   point{12, 2}, point{12, 2},
                 point{12, 10}, point{12, 10}, point{2, 10}};
    screen.fill(Qt::black);
    {
        QPainter g(&screen);
        maingrid_Paint(g, screen.size(), w, w, 0);
    }
    const QRgb inside = screen.pixel(75, 45);
    EXPECT_GT(qBlue(inside), qRed(inside) + 60);
    w.mpoints.resize(5);
    screen.fill(Qt::black);
    {
        QPainter g(&screen);
        maingrid_Paint(g, screen.size(), w, w, 0);
    }
    EXPECT_EQ(screen.pixel(75, 45) & 0xffffff, kCloth);
}

// The time is passed in, so no waiting is needed. A redraw requires an added stitch, a released
// button and enough time since tickies, which holds the moment of the last redraw.
TEST(CanvasPaint, RedrawTimer) {
    DesignViewState v;
    RedrawTimerClock clock;
    v.stitchadded = true;
    EXPECT_FALSE(redrawtimer_Action(v, clock, false, 50).redraw) << "too soon after the last redraw";
    EXPECT_FALSE(redrawtimer_Action(v, clock, true, 500).redraw) << "mouse button held";
    // The two refused calls must have left stitchadded set, or this call would have nothing to
    // redraw.
    const RedrawTimerOutcome out = redrawtimer_Action(v, clock, false, 501);
    EXPECT_TRUE(out.redraw);
    EXPECT_FALSE(v.stitchadded);
    EXPECT_EQ(clock.tickies, 501);
    v.stitchadded = true;
    // Counted from the redraw at 501: 99 is too short and 101 is enough.
    EXPECT_FALSE(redrawtimer_Action(v, clock, false, 600).redraw);
    EXPECT_TRUE(redrawtimer_Action(v, clock, false, 602).redraw);
    // The palette list repaints every fifth action.
    clock = {};
    int repaints = 0;
    for (int i = 0; i < 10; ++i)
        repaints += redrawtimer_Action(v, clock, false, 0).repaintPalette;
    EXPECT_EQ(repaints, 2);
    // A clock that went back restarts from now.
    clock.tickies = 1000;
    v.stitchadded = true;
    EXPECT_FALSE(redrawtimer_Action(v, clock, false, 10).redraw);
    EXPECT_EQ(clock.tickies, 10);
}
