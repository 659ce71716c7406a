/*
 * Checks the arithmetic between the pointer and the chart: pixels to cells, snapping, selections,
 * brush strokes, read-outs, edge scrolling, paste previews and layer frames. Each function is
 * called with plain numbers and needs no window, so a test is a list of inputs with the results
 * worked out by hand. The cases sit largely on boundaries, where rounding down, rounding to
 * nearest and truncating give different cells. Chart cells count from 0, while the hover read-out
 * counts from 1.
 */
#include "render/CanvasCoordinates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// With halves, the nearest half wins and a tie goes up: 3.25 gives 3.5 and 3.75 gives 4.0. Without
// them it is not rounding to nearest: 3.05 falls back to 3, but 3.1 already moves on to 4.
TEST(CanvasCoordinates, SnappingToHalvesAndToGridLines) {
    struct Case {
        double v;
        bool halves;
        double snapped;
    };
    const Case cases[] = {
        {3.74, true, 3.5},  {3.75, true, 4.0}, {3.25, true, 3.5}, {3.24, true, 3.0}, {0.0, true, 0.0},
        {3.05, false, 3.0}, {3.2, false, 4.0}, {3.0, false, 3.0}, {3.1, false, 4.0}, {2.95, false, 3.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(snapPosition(c.v, c.halves), c.snapped) << c.v << (c.halves ? " halves" : " grid");
}

TEST(CanvasCoordinates, PixelsToCellsAndMarkPositions) {
    // Cells of 10 x 20 pixels, with cell (100, 200) at the canvas's corner: 57 / 10 + 100 = 105.7
    // and 33 / 20 + 200 = 201.65.
    const CanvasGrid grid{10, 20, 100, 200};
    EXPECT_DOUBLE_EQ(grid.cellX(57), 105.7);
    EXPECT_DOUBLE_EQ(grid.cellY(33), 201.65);
    EXPECT_EQ(grid.cellUnderX(57), 105);
    EXPECT_EQ(grid.cellUnderY(39), 201);
    EXPECT_EQ(grid.wholeCellX(57), 105);
    EXPECT_DOUBLE_EQ(grid.halfCellX(57), 105.5);
    EXPECT_DOUBLE_EQ(grid.halfCellX(55), 105.5);
    // Half cells are cut down, not rounded: 5.4 cells is nearer to 5.5 but gives 5.0.
    EXPECT_DOUBLE_EQ(grid.halfCellX(54), 105.0);
    EXPECT_DOUBLE_EQ(grid.halfCellX(50), 105.0);
    EXPECT_DOUBLE_EQ(grid.halfCellY(33), 201.5);
    // Negative positions (a drag past the canvas's left edge) go down, not toward zero, for marks.
    const CanvasGrid origin{10, 10, 0, 0};
    EXPECT_EQ(origin.wholeCellX(-1), -1);
    EXPECT_DOUBLE_EQ(origin.halfCellX(-1), -0.5);
    // -0.1 is truncated to 0 here, unlike the two above, so a pixel just left of the canvas still
    // names cell 0.
    EXPECT_EQ(origin.cellUnderX(-1), 0);
}

// The whole cell follows the snapped position, not the raw one: 3.2 snaps to 4.0 on the grid and
// gives cell 4. A limited press may land on the far grid line itself, so x can be 50 on a chart 50
// wide, one past its last cell.
TEST(CanvasCoordinates, PressStartIsSnappedAndLimitedAtTheFarEdge) {
    struct Case {
        double xf, yf;
        bool halves, snapX, snapY;
        PressStart want;
    };
    const Case cases[] = {
        {3.74, 2.2, true, true, true, {3.5, 2.0, 3, 2}},
        {3.75, 2.2, true, true, true, {4.0, 2.0, 4, 2}},
        {3.05, 3.2, false, true, true, {3.0, 4.0, 3, 4}},
        // A press right of a 50 x 40 chart starts on its last grid line.
        {57.3, 12.0, true, true, true, {50.0, 12.0, 50, 12}},
        {10.0, 44.6, true, true, true, {10.0, 40.0, 10, 40}},
        // Backstitch with Shift: unsnapped; bugle with Shift: only across.
        {3.37, 2.81, true, false, false, {3.37, 2.81, 3, 2}},
        {3.37, 2.81, true, false, true, {3.37, 3.0, 3, 3}},
    };
    for (const Case& c : cases) {
        const PressStart p = pressStart(c.xf, c.yf, c.halves, 50, 40, c.snapX, c.snapY);
        EXPECT_DOUBLE_EQ(p.xf, c.want.xf) << c.xf;
        EXPECT_DOUBLE_EQ(p.yf, c.want.yf) << c.yf;
        EXPECT_EQ(p.x, c.want.x) << c.xf;
        EXPECT_EQ(p.y, c.want.y) << c.yf;
    }
}

// The result holds left, top, right and bottom, with the last two inclusive. The end of the drag
// is a grid line, so one is taken off: 1 to 9 covers cells 1 to 8, and 80 is first limited to 50,
// giving 49. A click yields right = left - 1, which is how an empty rectangle looks.
TEST(CanvasCoordinates, ReleaseRectangleIsEndExclusiveAndCutToTheChart) {
    struct Case {
        int sx, sy, ex, ey;
        CellRect want;
    };
    const Case cases[] = {
        {6, 4, 2, 3, {2, 3, 5, 3}},         // dragged up and left: ordered
        {1, 1, 9, 5, {1, 1, 8, 4}},         //
        {5, 5, 5, 5, {5, 5, 4, 4}},         // a click: empty
        {40, 30, 80, 70, {40, 30, 49, 39}}, // past the 50 x 40 chart
    };
    for (const Case& c : cases) {
        const CellRect r = releaseRect(c.sx, c.sy, c.ex, c.ey, 50, 40);
        EXPECT_EQ(r, c.want) << c.sx << "," << c.sy << " -> " << c.ex << "," << c.ey;
    }
    EXPECT_TRUE(releaseRect(5, 5, 5, 5, 50, 40).isEmpty());
    // One step each way is exactly one cell, (5, 5).
    EXPECT_FALSE(releaseRect(5, 5, 6, 6, 50, 40).isEmpty());

    // With no points the bounds keep their reversed starting values, left above right, and so
    // count as empty.
    EXPECT_EQ(lassoBounds({}), (CellRect{999, 999, 0, 0}));
    EXPECT_TRUE(lassoBounds({}).isEmpty());
    // Lasso points are cells, not grid lines, so the largest ones are kept without taking one off.
    EXPECT_EQ(lassoBounds({{4, 9}, {12, 3}, {7, 15}}), (CellRect{4, 3, 12, 15}));
}

// The cells a brush crosses between two pointer samples: one per step along the longer axis, each
// touching the last, the start left out and the end last.
TEST(CanvasCoordinates, CellsBetweenTwoSamplesMakeAStraightUnbrokenLine) {
    using Cells = QList<QPoint>;
    const struct {
        // The shorter axis is rounded at each step: from (0, 0) to (5, 2), y runs 0.4, 0.8, 1.2,
        // 1.6, 2 and gives 0, 1, 1, 2, 2.
        QPoint from, to;
        Cells expected;
    } cases[] = {
        {{3, 3}, {3, 3}, {}},
        {{3, 3}, {4, 3}, {{4, 3}}},
        {{3, 3}, {7, 3}, {{4, 3}, {5, 3}, {6, 3}, {7, 3}}},
        {{7, 3}, {3, 3}, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
        {{0, 0}, {3, -3}, {{1, -1}, {2, -2}, {3, -3}}},
        {{0, 0}, {5, 2}, {{1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        {{0, 0}, {1, 5}, {{0, 1}, {0, 2}, {1, 3}, {1, 4}, {1, 5}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cellsBetween(c.from, c.to), c.expected)
            << c.from.x() << "," << c.from.y() << " to " << c.to.x() << "," << c.to.y();
    // Long strokes in every direction: no gap and no cell twice.
    for (const QPoint to : {QPoint(997, 13), QPoint(-40, 999), QPoint(-500, -501), QPoint(0, -999)}) {
        const Cells cells = cellsBetween(QPoint(0, 0), to);
        // The longer axis sets the number of cells: 997 for (997, 13).
        ASSERT_EQ(cells.size(), std::max(std::abs(to.x()), std::abs(to.y())));
        QPoint last(0, 0);
        for (const QPoint& c : cells) {
            // Diagonal neighbours count as touching.
            EXPECT_LE(std::max(std::abs(c.x() - last.x()), std::abs(c.y() - last.y())), 1);
            EXPECT_NE(c, last);
            last = c;
        }
        EXPECT_EQ(last, to);
    }
}

TEST(CanvasCoordinates, ReadOuts) {
    EXPECT_EQ(hoverReadout(11, 6, 50), QStringLiteral("12 x 7"));
    EXPECT_EQ(hoverReadout(0, 0, 50), QStringLiteral("1 x 1"));
    EXPECT_EQ(hoverReadout(50, 3, 50), QStringLiteral("51 x 4")); // one column past the chart still reads
    EXPECT_EQ(hoverReadout(51, 3, 50), QString());
    EXPECT_EQ(hoverReadout(-1, 3, 50), QString());
    EXPECT_EQ(hoverReadout(3, -1, 50), QString());

    EXPECT_EQ(dragSizeReadout(30, 40, false, 14, false), QStringLiteral("30 x 40"));
    // The length is the diagonal over the cells per inch: a 30 x 40 drag has a diagonal of 50, and
    // 50 / 14 = 3.57 inches, or 90.7 mm.
    EXPECT_EQ(dragSizeReadout(30, 40, true, 14, false), QStringLiteral("30 x 40 ..3.6inch"));
    EXPECT_EQ(dragSizeReadout(30, 40, true, 14, true), QStringLiteral("30 x 40 ..90.7mm"));
    EXPECT_EQ(dragSizeReadout(2.5, 0, false, 14, false), QStringLiteral("2.5 x 0"));
}

// Toward the far edge a step is 10, but 90 stays put, as a full step would reach the maximum of
// 100. Toward the near edge 15 drops to 4, 10 only to 9, and 0 stays. Outside the band, as at
// (189, 89), both values come back unchanged.
TEST(CanvasCoordinates, EdgeBandScrollsTowardTheEdge) {
    struct Case {
        int x, y, h, v;
        bool inBand;
        int wantH, wantV;
    };
    // A 200 x 100 canvas, scroll maxima 100 and 100.
    const Case cases[] = {
        {5, 50, 15, 0, true, 4, 0},    {5, 50, 10, 0, true, 9, 0},       {5, 50, 0, 0, true, 0, 0},
        {195, 50, 89, 0, true, 99, 0}, {195, 50, 90, 0, true, 90, 0},    {100, 95, 0, 20, true, 0, 30},
        {100, 5, 0, 20, true, 0, 9},   {100, 50, 30, 30, false, 30, 30}, {189, 89, 30, 30, false, 30, 30},
    };
    for (const Case& c : cases) {
        const EdgeScroll s = edgeScroll(c.x, c.y, 200, 100, c.h, 100, c.v, 100);
        EXPECT_EQ(s.inBand, c.inBand) << c.x << "," << c.y;
        EXPECT_EQ(s.h, c.wantH) << c.x << "," << c.y << " from " << c.h;
        EXPECT_EQ(s.v, c.wantV) << c.x << "," << c.y << " from " << c.v;
    }
}

// The clip starts (size - 1) / 2 whole cells before the pointer cell: two cells for a width of 5,
// one for a height of 4. An even size therefore has its extra cell to the right or below.
TEST(CanvasCoordinates, PastePreviewIsCentredOnThePointerCell) {
    const CanvasGrid grid{10, 10, 0, 0};
    // A clip 5 wide and 4 high at pixel (205, 104): the pointer cell is (200, 100).
    EXPECT_EQ(pastePreviewOrigin(205, 104, grid, false, 5, 4), QPoint(180, 90));
    EXPECT_EQ(pastePreviewOrigin(205, 104, grid, false, 1, 1), QPoint(200, 100));
    // Shift moves in half cells.
    EXPECT_EQ(pastePreviewOrigin(14, 0, grid, true, 1, 1).x(), 10);
    EXPECT_EQ(pastePreviewOrigin(15, 0, grid, true, 1, 1).x(), 15);
}

TEST(CanvasCoordinates, LayerFrameMovesAndResizesByItsCorners) {
    // The least frame size in pixels, small enough to have no effect in these cases.
    const int none = 1;
    // Move: the grab point stays under the pointer (offset = grab point 30 less the canvas's 200).
    EXPECT_EQ(
        layerDragGeometry(QRect(0, 0, 50, 40), QString(), 100, 20, 200, 50, 30 - 200, 10 - 50, none, none),
        QRect(270, 60, 50, 40));
    // The pointer is relative to the canvas and the frame is not, so the canvas's corner is added:
    // 250 + 200 = 450 is the new right edge, 150 from the left edge at 300.
    EXPECT_EQ(
        layerDragGeometry(QRect(300, 100, 10, 10), QStringLiteral("BR"), 250, 150, 200, 50, 0, 0, none, none),
        QRect(300, 100, 150, 100));
    // The bottom right corner stays at (500, 200), so position and size change together: left 290,
    // width 210.
    EXPECT_EQ(
        layerDragGeometry(QRect(300, 100, 200, 100), QStringLiteral("TL"), 90, 40, 200, 50, 0, 0, none, none),
        QRect(290, 90, 210, 110));
    EXPECT_EQ(layerDragGeometry(QRect(300, 100, 200, 100), QStringLiteral("TR"), 400, 40, 200, 50, 0, 0, none,
                                none),
              QRect(300, 90, 300, 110));
    EXPECT_EQ(layerDragGeometry(QRect(300, 100, 200, 100), QStringLiteral("BL"), 90, 100, 200, 50, 0, 0, none,
                                none),
              QRect(290, 100, 210, 50));
    // Dragged past the opposite corner: one cell (12 px) is the least, the opposite corner stays.
    EXPECT_EQ(
        layerDragGeometry(QRect(300, 100, 200, 100), QStringLiteral("TL"), 900, 900, 0, 0, 0, 0, 12, 12),
        QRect(488, 188, 12, 12));
    // Here the top left corner is the fixed one, so only the size is limited.
    EXPECT_EQ(
        layerDragGeometry(QRect(300, 100, 200, 100), QStringLiteral("BR"), -50, -50, 0, 0, 0, 0, 12, 12),
        QRect(300, 100, 12, 12));
}

} // namespace
