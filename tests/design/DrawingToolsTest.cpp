// The drawing tools on a real chart window: the drag engine is called per pointer position as the
// canvas input does, then the commit the release makes.
#include "AppFixture.h"
#include "base/Routines.h"
#include "chart/UndoHistory.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"
#include "design/ShellCanvases.h"
#include "design/ToolPreviews.h"
#include "render/ChartRenderer.h"

#include <QDir>
#include <QScrollBar>

#include <set>

namespace {

// Drives a 120 by 90 chart without real mouse events. A test calls press, then dragTo for each
// pointer position, then makes the release's commit itself where the tool has one. Previews are
// read from the overlay image with overlayAt, stored stitches with stitchedCells, and the two are
// compared. Values a test wants different from the press defaults, such as an erasing drawcolor,
// must be set after press, which overwrites them.
class DrawingTools : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        const int slot = app->CreateNewDoc(120, 90, 14.0, true, false, false, false, false);
        // A fatal failure here ends SetUp and skips the test body, so no test runs with a null
        // win.
        ASSERT_EQ(slot, 0);
        win = app->charts[0];
        win->Event_Activate();
        win->palTotalcols = 4;
        win->palRGB[1] = QColor(200, 30, 30);
        win->palRGB[2] = QColor(30, 30, 200);
        win->palRGB[3] = QColor(30, 160, 30);
        win->palRGB[4] = QColor(220, 200, 20);
        // Colour 2 is the one press picks up, which is why the tests look for palRGB[2] in the
        // overlay.
        win->currcolor = 2;
        win->iViewMode = 0;
        win->mirrorwanted = win->vMirrorwanted = win->bRotatewanted = false;
        win->toolKeysHeld = Qt::KeyboardModifiers();
        // A zoom of its own, where the previews are big enough to look at.
        const QByteArray zoom = qgetenv("KESTROVA_SHOT_ZOOM");
        if (!zoom.isEmpty()) win->setZoom(zoom.toInt());
        win->Redraw(true, false);
        // Read after the zoom and redraw, because all pointer positions are computed from these
        // sizes. A test that changed the zoom later would have to read them again.
        S = win->SquareSize;
        Sy = win->squaresizey;
        ASSERT_GT(S, 3);
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }

    // What the press does before the engine sees the drag (grid position, colour, snapshot).
    void press(int column, int row, int mode) {
        win->iDrawMode = mode;
        // The snapshot must come before any edit, since undo returns to it. Waiting for it lets a
        // test undo straight after the drag.
        win->CopyToStore();
        win->undoHistory().waitForSnapshots();
        win->mpoints.clear();
        win->oldmode = mode;
        win->rbut = false;
        win->bhandledit = false;
        // Copied at the press, so a new currcolor has to be set before calling press to have any
        // effect on the stroke.
        win->drawcolor = win->currcolor;
        win->dragstartxf = win->dragendxf = column;
        win->dragstartyf = win->dragendyf = row;
        win->dragstartx = win->dragendx = column;
        win->dragstarty = win->dragendy = row;
        win->lastjx = win->lastjy = 0;
    }
    // Canvas pixels of a cell's middle, allowing for the scroll position. With the chart
    // unscrolled and 10 pixel cells, column 3 is at 35. The middle keeps clear of the grid lines,
    // where rounding could pick the neighbouring cell.
    QPoint centreOf(int column, int row) const {
        return {(column - win->TopLeftX) * S + S / 2, (row - win->TopLeftY) * Sy + Sy / 2};
    }
    void dragTo(int column, int row) {
        const QPoint p = centreOf(column, row);
        win->canvasmdrag(p.x(), p.y(), false);
    }
    QColor overlayAt(int column, int row) const {
        const QPoint p = centreOf(column, row);
        return win->of2.pixelColor(p);
    }
    // Scans the whole chart, so stray cells far from the stroke also fail a comparison.
    // Backstitches are not included; they are kept in colBackStitches.
    std::set<std::pair<int, int>> stitchedCells() const {
        std::set<std::pair<int, int>> cells;
        for (int x = 0; x < win->ChartWidth; ++x)
            for (int y = 0; y < win->ChartHeight; ++y)
                if (win->cul1(x, y)) cells.insert({x, y});
        return cells;
    }
    // Writes the overlay for viewing only when the folder variable is set. The tests' results do
    // not depend on it.
    void saveShot(const char* name) const {
        const QByteArray folder = qgetenv("KESTROVA_SHOT_DIR");
        if (!folder.isEmpty())
            win->of2.save(QDir(QString::fromLocal8Bit(folder)).filePath(QLatin1String(name)));
    }

    DesignWindow* win = nullptr;
    int S = 0;
    int Sy = 0;
};

TEST_F(DrawingTools, BrushStrokeShowsWhatAFullRedrawShowsAndUndoesAtOnce) {
    win->paintthick = 2;
    press(3, 4, DrawMode::Full);
    for (int column = 3; column <= 5; ++column)
        dragTo(column, 4);
    EXPECT_TRUE(win->bhandledit);
    // A brush of 2 reaches one cell right and one down from the pointer, so columns 3 to 5 on row
    // 4 fill columns 3 to 6 on rows 4 and 5.
    std::set<std::pair<int, int>> expected;
    for (int x = 3; x <= 6; ++x)
        for (int y = 4; y <= 5; ++y)
            expected.insert({x, y});
    EXPECT_EQ(stitchedCells(), expected);
    EXPECT_EQ(overlayAt(6, 5), win->palRGB[2]);

    // The drag paints only what it touches. The copy keeps that picture while the whole chart is
    // drawn again, and the two must match pixel for pixel.
    const QImage onScreen = win->of2.copy();
    DrawOffSCreen(*win, *win, win->settings());
    copyIntoOverlay(*win);
    EXPECT_EQ(onScreen, win->of2);

    // One undo clears all three drag steps, because only the press took a snapshot.
    win->_EditUndo_Action();
    EXPECT_TRUE(stitchedCells().empty());
}

TEST_F(DrawingTools, ErasingPressWithTheBrush) {
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            win->SetFull(x, y, 1);
    win->paintthick = 4;
    press(3, 3, DrawMode::Full);
    // Zero erases. It is set after press, which would otherwise put currcolor back.
    win->drawcolor = 0;
    dragTo(3, 3);
    dragTo(0, 0);
    // The brush goes the whole way from (3, 3) to (0, 0): the cells of 0..4 within two of that
    // diagonal, cut at the chart's corner.
    const auto left = stitchedCells();
    // Of the 25 cells in 0..4, six differ by 3 or more between column and row, such as (0, 3), and
    // stay; the other 19 go.
    EXPECT_EQ(left.size(), 64u - 19u);
    EXPECT_FALSE(left.count({4, 4}));
    EXPECT_FALSE(left.count({0, 0}));
    EXPECT_FALSE(left.count({0, 2}));
    EXPECT_TRUE(left.count({0, 3}));
    EXPECT_TRUE(left.count({5, 5}));
}

TEST_F(DrawingTools, RectangleWithShiftIsASquareWhileTheReadOutKeepsTheDrag) {
    win->toolKeysHeld = Qt::ShiftModifier;
    press(10, 10, DrawMode::Rect);
    dragTo(15, 12);
    // The caption gives the pointer's own distance, 15 - 10 by 12 - 10, and ignores the squaring.
    EXPECT_EQ(win->st_size()->caption(), QStringLiteral("5 x 2"));
    // The cell under the pointer is not part of the box: a drag from 10 to 15 covers columns 10 to
    // 14. Shift makes the rows match, so (14, 14) is the last corner.
    EXPECT_EQ(overlayAt(14, 14), win->palRGB[2]);
    EXPECT_NE(overlayAt(14, 15), win->palRGB[2]);
    EXPECT_NE(overlayAt(15, 10), win->palRGB[2]);
    saveShot("rectangle.png");
    EXPECT_TRUE(stitchedCells().empty()); // nothing is written while dragging

    // The release: the box from the grid positions, made square from the left column's width.
    win->Add_Rect(10, 10, 14, 10 + 4, win->drawcolor, 0);
    std::set<std::pair<int, int>> square;
    for (int x = 10; x <= 14; ++x)
        for (int y = 10; y <= 14; ++y)
            square.insert({x, y});
    EXPECT_EQ(stitchedCells(), square);
    win->_EditUndo_Action();
    EXPECT_TRUE(stitchedCells().empty());
}

TEST_F(DrawingTools, RectangleBandIsTheSameEitherWay) {
    // Drags one band and collects the cells showing the drawing colour. Nothing is committed, so
    // one band leaves no stitches for the next to count.
    auto bandCells = [&](int fromX, int fromY, int toX, int toY) {
        press(fromX, fromY, DrawMode::Rect);
        // press does not reset these two, so the position left by the previous band is cleared
        // here with a value that is no chart cell.
        win->dragcurx = win->dragcury = -1;
        dragTo(toX, toY);
        std::set<std::pair<int, int>> cells;
        for (int x = 0; x < 25; ++x)
            for (int y = 0; y < 25; ++y)
                if (overlayAt(x, y) == win->palRGB[2]) cells.insert({x, y});
        return cells;
    };
    const auto forward = bandCells(4, 5, 9, 8);
    // Columns 4 to 8 by rows 5 to 7 make 15 cells. Hollow drops the inner 3 by 1, leaving 12.
    EXPECT_EQ(forward.size(), 15u);
    EXPECT_EQ(forward, bandCells(9, 8, 4, 5));
    win->bDrawHollowRect = true;
    EXPECT_EQ(bandCells(4, 5, 9, 8).size(), 12u);
}

TEST_F(DrawingTools, MeasureReadsTheLengthAndStoresNothing) {
    win->bDrawingasMeasure = true;
    press(2, 3, DrawMode::Backstitch);
    dragTo(5, 7);
    EXPECT_EQ(win->st_size()->caption(), QStringLiteral("3 x 4"));
    EXPECT_EQ(lengthLabelText(*win), QStringLiteral("3 x 4 ..0.4inch  "));
    // press set this to 2, so it is the measuring drag that clears it, and the release condition
    // below then stores nothing.
    EXPECT_EQ(win->drawcolor, 0);
    saveShot("measure.png");
    // The release stores a backstitch only for a drawing colour.
    if (win->drawcolor > 0)
        win->Add_bs(win->dragstartxf, win->dragstartyf, win->dragendxf, win->dragendyf, 2, 0);
    EXPECT_TRUE(win->colBackStitches.isEmpty());
}

TEST_F(DrawingTools, BackstitchEndSnapsAndTheBandFollows) {
    // This setting is static and outlives the test, so it is put back at the end. The checks use
    // EXPECT, which carries on after a failure, so the last line is still reached.
    const bool halves = Routines::bRoundtoHalves;
    Routines::bRoundtoHalves = false;
    press(2, 3, DrawMode::Backstitch);
    const QPoint p = centreOf(6, 3); // 6.5 cells across, 3.5 down
    win->canvasmdrag(p.x(), p.y(), false);
    // The fractions of a half are above the 0.1 limit, so both ends go up: 6.5 to 7 and 3.5 to 4.
    // Alt then takes them down to 6 and 3, and Shift keeps the pointer's exact position.
    EXPECT_EQ(QPointF(win->dragendxf, win->dragendyf), QPointF(7, 4));
    win->toolKeysHeld = Qt::AltModifier;
    win->canvasmdrag(p.x(), p.y(), false);
    EXPECT_EQ(QPointF(win->dragendxf, win->dragendyf), QPointF(6, 3));
    // The band lies along row line 3, hanging right and down from the line by its pen.
    const QPoint onBand(4 * S - S / 5 + S / 8, 3 * Sy - S / 5 + S / 8);
    EXPECT_EQ(win->of2.pixelColor(onBand), win->palRGB[2]);
    // The band belongs to the overlay alone; the base picture underneath must stay free of it.
    EXPECT_NE(win->OffScreen.pixelColor(onBand), win->palRGB[2]);
    win->toolKeysHeld = Qt::ShiftModifier;
    win->canvasmdrag(p.x(), p.y(), false);
    EXPECT_EQ(QPointF(win->dragendxf, win->dragendyf), QPointF(double(p.x()) / S, double(p.y()) / Sy));
    Routines::bRoundtoHalves = true;
    win->toolKeysHeld = Qt::KeyboardModifiers();
    win->canvasmdrag(p.x(), p.y(), false);
    EXPECT_DOUBLE_EQ(win->dragendxf, 6.5);
    Routines::bRoundtoHalves = halves;
}

TEST_F(DrawingTools, FreeStrokeStoresOneSegmentPerGridPointAndRetracingReplaces) {
    auto stroke = [&](std::initializer_list<QPointF> gridPoints) {
        win->lastjx = win->lastjy = 0; // a release ends the stroke before
        // The pointer lands on the grid crossing itself, not on a cell's middle, because strokes
        // run between crossings. The sum leaves out scrolling, so the chart must be at its top
        // left.
        for (const QPointF& g : gridPoints)
            win->canvasmdrag(int(g.x() * S), int(g.y() * Sy), false);
    };
    press(2, 5, DrawMode::FreeBackstitch);
    stroke({{2, 5}, {3, 5}, {4, 5}, {5, 6}, {6, 6}});
    // Five points make four segments, as the first point only starts the stroke.
    ASSERT_EQ(win->colBackStitches.size(), 4);
    for (const auto& [key, line] : win->colBackStitches) {
        EXPECT_LE(std::abs(line.x2 - line.x1), 1.0);
        EXPECT_LE(std::abs(line.y2 - line.y1), 1.0);
        EXPECT_EQ(line.DaisyType, 0);
        EXPECT_EQ(line.cul, 2);
    }
    // The stroke ran from (4, 5) to (5, 6) and the key is asked for the other way round, so a line
    // is found whichever end comes first. The retrace below relies on this to replace lines
    // instead of doubling them.
    EXPECT_NE(win->colBackStitches.find(BackstitchLineKey(5, 6, 4, 5)), nullptr); // the diagonal

    // Back along the same points in chain stitch and another colour: the same four lines, replaced.
    win->currcolor = 3;
    press(6, 6, DrawMode::ChainStitch);
    stroke({{6, 6}, {5, 6}, {4, 5}, {3, 5}, {2, 5}});
    ASSERT_EQ(win->colBackStitches.size(), 4);
    for (const auto& [key, line] : win->colBackStitches) {
        EXPECT_EQ(line.DaisyType, 1);
        EXPECT_EQ(line.cul, 3);
    }
    saveShot("freestroke.png");

    // An erasing press records its first point only.
    press(8, 8, DrawMode::FreeBackstitch);
    win->drawcolor = 0;
    stroke({{8, 8}, {9, 8}});
    // Two points would make a fifth line with a drawing colour; with zero the count stays at 4.
    EXPECT_EQ(win->colBackStitches.size(), 4);
}

TEST_F(DrawingTools, PointerPastTheRightEdgeScrollsTenColumns) {
    QScrollBar* bar = win->HScroll();
    bar->setRange(0, 100);
    bar->setValue(0);
    press(3, 3, DrawMode::Full);
    // Five pixels past the right edge scrolls one step of 10, and the chart's left column follows
    // the bar. The brush paints nothing on that move.
    win->canvasmdrag(win->maingrid()->width() + 5, 10, false);
    EXPECT_EQ(bar->value(), 10);
    EXPECT_EQ(win->TopLeftX, 10);
    EXPECT_TRUE(stitchedCells().empty());
    win->canvasmdrag(-5, 10, false);
    EXPECT_EQ(bar->value(), 10);      // left needs a value above 10
    win->canvasmdrag(-25, 10, false); // far left is mapped, not scrolled
    EXPECT_EQ(bar->value(), 10);
    // The mapped column counts from the scrolled left column, and the cast cuts toward zero: with
    // 10 pixel cells, 10 + int(-2.5) gives 8.
    EXPECT_EQ(win->dragendx, 10 + int(-25.0 / S));
    // Above the canvas, or with the canvas disabled, nothing happens at all.
    const int before = win->dragendx;
    win->canvasmdrag(40, -1, false);
    win->maingrid()->setEnabled(false);
    win->canvasmdrag(40, 10, false);
    EXPECT_EQ(win->dragendx, before);
    win->maingrid()->setEnabled(true);
}

TEST_F(DrawingTools, EveryShapeCommitsTheCellsOfItsPreview) {
    struct Case {
        int shape, fillStyle;
        bool hollow;
    };
    const Case cases[] = {{0, 0, false}, {0, 0, true},  {1, 0, false}, {2, 0, false}, {3, 0, false},
                          {4, 0, false}, {5, 0, false}, {6, 0, false}, {7, 0, false}};
    for (const Case& c : cases) {
        // All cases share one chart, so the last shape is wiped and the base redrawn. Otherwise
        // its cells would show in the overlay and be counted as part of the next preview.
        win->colBackStitches.clear();
        for (int x = 0; x < 30; ++x)
            for (int y = 0; y < 30; ++y)
                win->SetFull(x, y, 0);
        win->Redraw(true, false);
        win->mCurrentShape = c.shape;
        win->fsFillStyle = c.fillStyle;
        win->bDrawHollowCirc = c.hollow;
        press(3, 2, DrawMode::Shape);
        win->dragcurx = win->dragcury = -1;
        dragTo(12, 10);
        std::set<std::pair<int, int>> previewed;
        for (int x = 0; x < 30; ++x)
            for (int y = 0; y < 30; ++y)
                if (overlayAt(x, y) == win->palRGB[2]) previewed.insert({x, y});
        if (c.shape == 3) saveShot("triangle.png");
        if (c.shape == 0 && !c.hollow) saveShot("oval.png");
        // Without this, a preview and a commit that both drew nothing would compare equal and
        // pass.
        ASSERT_GT(previewed.size(), 10u) << "shape " << c.shape;
        // The release's box: columns 3..11, rows 2..9.
        if (c.shape == 0)
            win->DrawShape(9, 8, 3, 2, win->drawcolor, c.hollow ? 1 : 0, 0);
        else
            win->DrawShape(9, 9, win->dragstartx, win->dragstarty, win->drawcolor, 1, c.shape);
        EXPECT_EQ(stitchedCells(), previewed) << "shape " << c.shape << " hollow " << c.hollow;
    }
}

TEST_F(DrawingTools, BackstitchOvalAndSelectionAndLassoPreviews) {
    win->mCurrentShape = 0;
    win->fsFillStyle = 2;
    press(3, 2, DrawMode::Shape);
    win->dragcurx = win->dragcury = -1;
    dragTo(13, 9);
    saveShot("bsoval.png");
    win->DrawShape(10, 7, 3, 2, win->drawcolor, 1, 0);
    // With fill style 2 the oval is stored as backstitches around a 10 by 7 box, not as full
    // cells.
    EXPECT_EQ(win->colBackStitches.size(), 40);

    press(2, 2, DrawMode::Select);
    win->bSelectingAnOval = true;
    dragTo(9, 7);
    EXPECT_EQ(win->st_size()->caption(), QStringLiteral("7 x 5"));
    saveShot("selection.png");
    // The middle cell of columns 2 to 8 and rows 2 to 6, inside the box and the oval alike. The
    // fill is blended with what lies below, so only the balance of blue and red is checked, not an
    // exact colour.
    const QColor inside = overlayAt(5, 4);
    EXPECT_GT(inside.blue(), inside.red()); // the translucent blue fill

    press(2, 2, DrawMode::Lasso);
    for (auto [x, y] :
         std::initializer_list<std::pair<int, int>>{{3, 3}, {8, 3}, {10, 6}, {8, 10}, {4, 9}, {2, 6}, {3, 4}})
        dragTo(x, y);
    // press emptied the list, and each of the seven drags adds one point; the press position
    // itself is not among them.
    EXPECT_EQ(win->mpoints.size(), 7);
    saveShot("lasso.png");
    const QColor filled = overlayAt(7, 7);
    EXPECT_GT(filled.blue(), filled.red());
    // A cell outside the outline must show the base picture unchanged.
    EXPECT_EQ(overlayAt(20, 20), win->OffScreen.pixelColor(centreOf(20, 20)));
}

TEST_F(DrawingTools, LineBandAndCommit) {
    press(2, 2, DrawMode::Line);
    dragTo(12, 7);
    saveShot("line.png");
    EXPECT_TRUE(stitchedCells().empty());
    win->Add_Line(2, 2, 12, 7, win->drawcolor);
    const auto cells = stitchedCells();
    // Both end cells count, unlike the rectangle's far edge. The line is longer across than down,
    // so it has one cell for each column from 2 to 12.
    EXPECT_EQ(cells.size(), 11u);
    EXPECT_TRUE(cells.count({2, 2}) && cells.count({12, 7}));
}

TEST_F(DrawingTools, BugleAndCellEdgeTools) {
    press(2, 4, DrawMode::Bugle);
    // press stores whole columns only, so the half-cell start has to be written after it.
    win->dragstartxf = 2.5;
    win->dragstartyf = 4;
    const QPoint p = centreOf(6, 4);
    win->canvasmdrag(p.x(), (4 - win->TopLeftY) * Sy, false);
    EXPECT_EQ(win->st_size()->caption(), QStringLiteral("4 x 0"));
    saveShot("bugle.png");
    win->Add_bs(win->dragstartxf, win->dragstartyf, win->dragendxf, win->dragendyf, win->currcolor, 2);
    ASSERT_EQ(win->colBackStitches.size(), 1);
    EXPECT_EQ((*win->colBackStitches.begin()).second.DaisyType, 2);

    // HALF_DR stores the cell's diagonal; an erasing press takes it away again.
    win->colBackStitches.clear();
    press(5, 5, DrawMode::HalfDR);
    dragTo(5, 5);
    EXPECT_NE(win->colBackStitches.find(BackstitchLineKey(5, 5, 6, 6)), nullptr);
    press(5, 5, DrawMode::HalfDR);
    // Same cell again, but with zero as the colour, so the drag removes the line it stored before.
    win->drawcolor = 0;
    dragTo(5, 5);
    EXPECT_TRUE(win->colBackStitches.isEmpty());

    // The Extra tool empties the cell under the pointer for its four quarter marks.
    win->ImportedX2 = QImage(240, 180, QImage::Format_RGB32);
    win->ImportedX2.fill(Qt::red);
    win->SetFull(0, 0, 3);
    press(0, 0, DrawMode::Extra);
    win->canvasmdrag(1, 1, false);
    EXPECT_EQ(win->cul1(0, 0), 0);
}

} // namespace
