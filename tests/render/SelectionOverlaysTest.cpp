#include "render/SelectionOverlays.h"

#include <gtest/gtest.h>

namespace {

using SelectionMask::contains;

int insideCount(const QImage& mask) {
    int n = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            n += contains(mask, x, y);
    return n;
}

TEST(SelectionMasks, OvalHoldsTheCellsWhoseCentresAreInside) {
    const QImage mask = SelectionMask::oval(10, 20, 19, 25); // 10 x 6 cells
    ASSERT_EQ(mask.size(), QSize(1000, 1000));
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {
        {14, 22, true},  {15, 23, true},  {10, 22, true},  {19, 23, true},  // centre row reaches both sides
        {10, 20, false}, {19, 25, false}, {10, 25, false}, {19, 20, false}, // corners are outside
        {9, 22, false},  {20, 22, false}, {14, 19, false}, {14, 26, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(contains(mask, c.x, c.y), c.inside) << c.x << "," << c.y;

    // One cell selects that cell; corners the wrong way round select nothing.
    const QImage one = SelectionMask::oval(7, 8, 7, 8);
    EXPECT_TRUE(contains(one, 7, 8));
    EXPECT_EQ(insideCount(one), 1);
    EXPECT_EQ(insideCount(SelectionMask::oval(9, 9, 5, 12)), 0);
}

TEST(SelectionMasks, LassoUsesItsInnerPointsAndNeedsFiveOfThem) {
    // A square outline 10..20 with the press point 0 and a trailing point far away.
    const QList<point> square{{40, 40}, {10, 10}, {20, 10}, {20, 20}, {10, 20}, {40, 40}};
    const QImage mask = SelectionMask::lasso(square);
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {
        {15, 15, true},  {10, 10, true},  {20, 20, true},  {12, 19, true},  // inside and on the outline
        {9, 15, false},  {21, 15, false}, {15, 21, false}, {40, 40, false}, // outside; first/last not in it
        {30, 30, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(contains(mask, c.x, c.y), c.inside) << c.x << "," << c.y;

    // Seven points (n = 6): only the segments 1-2 and 3-4 make the figure, points 5 and 6 are not in it.
    const QList<point> seven{{0, 0}, {10, 10}, {20, 10}, {20, 20}, {10, 20}, {50, 50}, {50, 10}};
    const QImage m7 = SelectionMask::lasso(seven);
    EXPECT_TRUE(contains(m7, 15, 15));
    EXPECT_FALSE(contains(m7, 45, 30));
    EXPECT_FALSE(contains(m7, 50, 50));

    EXPECT_EQ(insideCount(SelectionMask::lasso({{0, 0}, {10, 10}, {20, 10}, {20, 20}})), 0);
    EXPECT_EQ(insideCount(SelectionMask::lasso({})), 0);
}

TEST(SelectionMasks, CellsOffTheMaskOrWithoutAMaskAreOutside) {
    const QImage all = SelectionMask::oval(-1000, -1000, 2000, 2000);
    EXPECT_TRUE(contains(all, 0, 0));
    EXPECT_TRUE(contains(all, 999, 999));
    EXPECT_FALSE(contains(all, -1, 5));
    EXPECT_FALSE(contains(all, 5, 1000));
    EXPECT_FALSE(contains(QImage(), 5, 5));
    // Pale pixels count as outside: red must be below 30.
    QImage grey(1000, 1000, QImage::Format_RGB32);
    grey.fill(QColor(29, 255, 255));
    grey.setPixelColor(1, 1, QColor(30, 0, 0));
    EXPECT_TRUE(contains(grey, 0, 0));
    EXPECT_FALSE(contains(grey, 1, 1));
}

TEST(SelectionOutline, DashesCreepWithThePhaseAroundTheSelectedCells) {
    QImage pic(100, 80, QImage::Format_ARGB32_Premultiplied);
    pic.fill(QColor(0, 0, 255));
    // Columns 2..5, rows 3..4 at 10 pixels a cell: L 20, R 60, T 30, B 50.
    drawSelectionOutline(pic, CellRect{2, 3, 5, 4}, CanvasGrid{10, 10, 0, 0}, 1, false);
    auto at = [&](int x, int y) { return pic.pixelColor(x, y); };
    const QColor black(0, 0, 0), white(255, 255, 255), blue(0, 0, 255);
    // Top dashes at x = 21, 26, ... 56, three pixels each, white between.
    for (int x = 21; x <= 56; x += 5) {
        EXPECT_EQ(at(x, 31), black) << x;
        EXPECT_EQ(at(x + 2, 31), black) << x;
        EXPECT_EQ(at(x + 3, 31), white) << x;
    }
    EXPECT_EQ(at(20, 30), white);
    EXPECT_EQ(at(31, 51), black); // the bottom dashes line up with the top ones
    EXPECT_EQ(at(30, 51), white);
    EXPECT_EQ(at(21, 41), black); // left dashes at y = 31, 36, 41, ...
    EXPECT_EQ(at(21, 40), white);
    EXPECT_EQ(at(61, 41), black); // right band at x = 60..62
    EXPECT_EQ(at(40, 40), blue);  // the inside is left alone
    EXPECT_EQ(at(40, 20), blue);  // and the outside

    // Corners given the wrong way round draw the same outline.
    QImage again(100, 80, QImage::Format_ARGB32_Premultiplied);
    again.fill(QColor(0, 0, 255));
    drawSelectionOutline(again, CellRect{5, 4, 2, 3}, CanvasGrid{10, 10, 0, 0}, 1, false);
    EXPECT_EQ(again, pic);

    // The next phase moves every dash one pixel along.
    drawSelectionOutline(pic, CellRect{2, 3, 5, 4}, CanvasGrid{10, 10, 0, 0}, 2, false);
    EXPECT_EQ(at(24, 31), black);
    EXPECT_EQ(at(26, 31), white);
}

TEST(SelectionOutline, KnittingCellsMakeTallerDashes) {
    QImage pic(100, 120, QImage::Format_ARGB32_Premultiplied);
    pic.fill(QColor(0, 0, 255));
    drawSelectionOutline(pic, CellRect{2, 1, 5, 2}, CanvasGrid{10, 20, 0, 0}, 0, false);
    // Top band from y = 20, six pixels high.
    EXPECT_EQ(pic.pixelColor(30, 25), QColor(0, 0, 0));
    EXPECT_EQ(pic.pixelColor(30, 26), QColor(0, 0, 255));
}

TEST(PastePreview, ClipAndCentreLinesOverTheRenderedChart) {
    QImage off(400, 200, QImage::Format_ARGB32_Premultiplied);
    off.fill(Qt::white);
    QImage shown(400, 200, QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::red); // stale overlay from the last event
    QImage clip(50, 40, QImage::Format_ARGB32_Premultiplied);
    clip.fill(QColor(0, 0, 200));
    const CanvasGrid grid{10, 10, 0, 0};
    PastePreview p;
    p.clipWidth = 5;
    p.clipHeight = 4;
    p.origin = pastePreviewOrigin(205, 104, grid, false, 5, 4);
    p.pointerCell = pastePreviewOrigin(205, 104, grid, false, 1, 1);
    p.centreLines = true;
    p.chartWidth = 40;
    p.chartHeight = 20;
    composePastePreview(shown, off, clip, p, grid);
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(181, 91), QColor(0, 0, 200));
    EXPECT_EQ(shown.pixelColor(229, 129), QColor(0, 0, 200));
    EXPECT_EQ(shown.pixelColor(231, 131), QColor(Qt::white));
    const QColor green(0, 0xE6, 0);
    EXPECT_EQ(shown.pixelColor(205, 5), green); // vertical line
    EXPECT_EQ(shown.pixelColor(5, 110), green); // horizontal line
    p.centreLines = false;
    composePastePreview(shown, off, clip, p, grid);
    EXPECT_EQ(shown.pixelColor(205, 5), QColor(Qt::white));
}

} // namespace
