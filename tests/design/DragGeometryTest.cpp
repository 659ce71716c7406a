/*
 * Checks the pure arithmetic behind a tool drag: snapping a line's ends, deciding when the pointer
 * is past the canvas, stepping the scroll bars and finding grid points. Plain numbers go in and
 * come out, so no window is needed. The tables put values on both sides of each threshold, so a
 * shifted limit fails at once.
 */
#include "design/DragGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Whole-cell snapping goes up from a fraction of 0.1, so 3.05 gives 3 but 3.1 gives 4. Halves take
// the nearest half: 3.74 gives 3.5 and 3.75 gives 4. Alt rounds down even with halves on, and
// Shift keeps the raw value even with Alt held.
TEST(DragGeometry, EndSnappingTable) {
    struct Case {
        double v;
        bool shift, alt, halves;
        double snapped;
    };
    const std::vector<Case> cases = {
        {3.05, false, false, false, 3.0}, {3.1, false, false, false, 4.0},  {3.95, false, false, false, 4.0},
        {3.0, false, false, false, 3.0},  {3.2, false, false, true, 3.0},   {3.25, false, false, true, 3.5},
        {3.3, false, false, true, 3.5},   {3.74, false, false, true, 3.5},  {3.75, false, false, true, 4.0},
        {3.95, false, true, false, 3.0},  {3.95, false, true, true, 3.0},   {3.95, true, false, false, 3.95},
        {3.95, true, true, true, 3.95},   {0.05, false, false, false, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(snapToolEnd(c.v, c.shift, c.alt, c.halves), c.snapped)
            << c.v << " shift " << c.shift << " alt " << c.alt << " halves " << c.halves;
    EXPECT_DOUBLE_EQ(snapToolStart(3.1, false), 4.0);
    EXPECT_DOUBLE_EQ(snapToolStart(3.3, true), 3.5);
}

TEST(DragGeometry, CanvasEdges) {
    EXPECT_TRUE(atCanvasEdge(-19, 5, 100, 80));
    EXPECT_FALSE(atCanvasEdge(-20, 5, 100, 80)); // far left of the canvas is mapped
    EXPECT_FALSE(atCanvasEdge(0, 5, 100, 80));
    EXPECT_FALSE(atCanvasEdge(100, 80, 100, 80));
    EXPECT_TRUE(atCanvasEdge(101, 5, 100, 80));
    EXPECT_TRUE(atCanvasEdge(5, 81, 100, 80));
}

TEST(DragGeometry, AutoScrollSteps) {
    struct Case {
        int x, y;
        ScrollBarValues before;
        int h, v;
    };
    // A step right or down is taken only if it stays below the maximum: 89 becomes 99, but 90
    // stays.
    const std::vector<Case> cases = {
        {101, 5, {89, 100, 0, 50}, 99, 0}, // right: 10 a step, never to the maximum
        {101, 5, {90, 100, 0, 50}, 90, 0}, {5, 81, {0, 100, 30, 50}, 0, 40},   // down
        {5, 81, {0, 100, 40, 50}, 0, 40},  {101, 81, {0, 100, 0, 50}, 10, 10}, // corner: both
        {-5, 5, {25, 100, 0, 50}, 5, 0}, // left: two steps while above 10
        {-5, 5, {15, 100, 0, 50}, 5, 0},   {-5, 5, {10, 100, 0, 50}, 10, 0},   {-5, 5, {0, 100, 0, 50}, 0, 0},
    };
    for (const Case& c : cases) {
        const ScrollBarValues after = autoScrollStep(c.x, c.y, 100, 80, c.before);
        EXPECT_EQ(after.h, c.h) << c.x << "," << c.y << " from " << c.before.h;
        EXPECT_EQ(after.v, c.v) << c.x << "," << c.y << " from " << c.before.v;
    }
}

TEST(DragGeometry, StrokeGridAndHalfCells) {
    EXPECT_EQ(strokeGridPoint(31, 58, 10, 10, false), QPointF(3, 6));
    EXPECT_EQ(strokeGridPoint(36, 58, 10, 10, false), QPointF(4, 6));
    EXPECT_EQ(strokeGridPoint(36, 58, 10, 10, true), QPointF(3.5, 6));
    EXPECT_EQ(strokeGridPoint(31, 52, 10, 20, true), QPointF(3, 2.5));
    // Being close to one of the point's two lines is enough: x is 1 pixel from 60 while y is 10
    // from 120.
    EXPECT_TRUE(strokeCaptures(61, 110, 20, 20, QPointF(3, 6))); // near column line 3
    EXPECT_TRUE(strokeCaptures(70, 119, 20, 20, QPointF(4, 6))); // near row line 6
    EXPECT_FALSE(strokeCaptures(35, 55, 10, 10, QPointF(4, 6))); // mid cell
    // Rounds down to a half, then adds the scroll offset: 2.6 + 5 gives 7.5, and 1.4 + 2 gives 3.
    EXPECT_EQ(halfCellCorner(26, 14, 10, 10, 5, 2), QPointF(7.5, 3));
    EXPECT_EQ(halfCellCorner(24, 15, 10, 10, 0, 0), QPointF(2, 1.5));
    EXPECT_EQ(signedRect(50, 10, -19, 5), QRect(31, 10, 19, 5));
}

} // namespace
