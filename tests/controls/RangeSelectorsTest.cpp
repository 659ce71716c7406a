/*
 * Drives the horizontal and vertical range controls with synthetic mouse events and checks which
 * handle follows the pointer, how often MouseMoved is raised and what is painted. Handle positions
 * are public fields in widget coordinates, read back after a move and, in the paint test, written
 * directly. Positions carry over from one move to the next, so the order of the moves matters.
 */
#include "controls/RangeSelectors.h"
#include "ControlsTestSupport.h"

#include <QSignalSpy>
#include <QTest>

namespace {

class RangeSelectorsTest : public ControlsTest {};

TEST_F(RangeSelectorsTest, HorizontalHandlesFollowTheDragRule) {
    HorizSelector sel;
    sel.resize(258, 12);
    sel.show();
    EXPECT_EQ(sel.LeftPos, 0);
    EXPECT_EQ(sel.RightPos, 258);
    QSignalSpy moved(&sel, &HorizSelector::MouseMoved);

    QTest::mousePress(&sel, Qt::LeftButton, {}, QPoint(50, 5));
    QTest::mouseRelease(&sel, Qt::LeftButton, {}, QPoint(50, 5));
    EXPECT_EQ(moved.count(), 0); // a click alone moves nothing

    QTest::mousePress(&sel, Qt::LeftButton, {}, QPoint(100, 5));
    // The rows build on each other. At 179 the handles stand at 100 and 258, both 79 away; at 128
    // they stand at 1 and 257, so the left one, 127 away against 129, moves.
    const struct {
        int x, left, right;
    } steps[] = {
        {100, 100, 258},                                   // nearer the left handle
        {179, 100, 179},                                   // equal distance: the right one
        {0, 100, 179},   {-5, 100, 179},  {258, 100, 179}, // the ends change nothing
        {40, 40, 179},                                     // left of the left handle
        {1, 1, 179},     {257, 1, 257},                    // as far as the handles go
        {128, 128, 257}, {200, 128, 200},
    };
    for (const auto& s : steps) {
        QTest::mouseMove(&sel, QPoint(s.x, 5));
        EXPECT_EQ(sel.LeftPos, s.left) << "x " << s.x;
        EXPECT_EQ(sel.RightPos, s.right) << "x " << s.x;
        EXPECT_LE(sel.LeftPos, sel.RightPos);
    }
    // Moves to 0, -5 and 258 count as well: the signal follows the mouse, not a change of
    // position.
    EXPECT_EQ(moved.count(), static_cast<int>(std::size(steps)));
    QTest::mouseRelease(&sel, Qt::LeftButton, {}, QPoint(200, 5));

    // The far position is the width at opening only.
    sel.resize(400, 12);
    EXPECT_EQ(sel.RightPos, 200);
}

TEST_F(RangeSelectorsTest, VerticalHandlesUseTheYAndMoveTheBottomOnATie) {
    VertSelector sel;
    sel.resize(12, 200);
    sel.show();
    EXPECT_EQ(sel.TopPos, 0);
    EXPECT_EQ(sel.BotPos, 200);
    QSignalSpy moved(&sel, &VertSelector::MouseMoved);
    QTest::mousePress(&sel, Qt::LeftButton, {}, QPoint(5, 60));
    QTest::mouseMove(&sel, QPoint(500, 60)); // x is ignored
    EXPECT_EQ(sel.TopPos, 60);
    QTest::mouseMove(&sel, QPoint(5, 130));
    EXPECT_EQ(sel.BotPos, 130);
    // 95 is 35 away from both 60 and 130.
    QTest::mouseMove(&sel, QPoint(5, 95)); // tie
    EXPECT_EQ(sel.TopPos, 60);
    EXPECT_EQ(sel.BotPos, 95);
    QTest::mouseMove(&sel, QPoint(5, 200));
    EXPECT_EQ(sel.BotPos, 95);
    EXPECT_EQ(moved.count(), 4);
    QTest::mouseRelease(&sel, Qt::LeftButton, {}, QPoint(5, 200));
}

TEST_F(RangeSelectorsTest, PaintsButtonBackgroundAndHandlesAtThePositions) {
    HorizSelector h;
    h.resize(258, 12);
    h.show();
    h.LeftPos = 50;
    h.RightPos = 200;
    QImage img = picture(h);
    EXPECT_EQ(rgbAt(img, 120, 6), 0xDCDCDCu);
    EXPECT_NE(rgbAt(img, 50, 6), 0xDCDCDCu);
    EXPECT_NE(rgbAt(img, 200, 6), 0xDCDCDCu);
    // Ten pixels right of the handle the background must be back, which bounds the handle's width.
    EXPECT_EQ(rgbAt(img, 60, 6), 0xDCDCDCu);

    VertSelector v;
    v.resize(12, 200);
    v.show();
    v.TopPos = 30;
    Theme::setMyDarkMode(true);
    img = picture(v);
    EXPECT_EQ(rgbAt(img, 6, 100), 0x282828u);
    EXPECT_NE(rgbAt(img, 6, 30), 0x282828u);
    EXPECT_EQ(rgbAt(img, 6, 45), 0x282828u);
}

} // namespace
