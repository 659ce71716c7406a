/*
 * Checks the cursors cut from one picture sheet: which region a tile number stands for, which
 * pixels become transparent, and which tile and hot spot each tool cursor has. The expected
 * pictures are cut here from the same sheet, independently of the tested code, and compared pixel
 * by pixel. The sheet comes from the Qt resources, so these must be linked into the test program.
 */
#include "controls/CustomCursors.h"
#include "ControlsTestSupport.h"

#include <QPixmap>

#include <functional>

namespace {

class CustomCursorsTest : public ControlsTest {
protected:
    // Both sides of the comparisons use ARGB32, so the pixels can be compared directly, alpha
    // included.
    static QImage sheet() {
        return QImage(QStringLiteral(":/controls/CURSOR24.png")).convertToFormat(QImage::Format_ARGB32);
    }

    // The sheet's 24 x 24 region at (x, y) as a cursor shows it: pure white transparent.
    static QImage expectedTile(int x, int y) {
        // copy makes a picture of its own, so clearing pixels leaves the sheet as it was.
        QImage t = sheet().copy(x, y, 24, 24);
        for (int j = 0; j < 24; ++j)
            for (int i = 0; i < 24; ++i)
                if ((t.pixel(i, j) & 0xFFFFFF) == 0xFFFFFF) t.setPixel(i, j, 0);
        return t;
    }
};

TEST_F(CustomCursorsTest, TileNumbersAreClampedAndCutOnThe25PixelGrid) {
    const QImage s = sheet();
    // Eight columns and seven rows of 25 pixels need at least 200 x 175.
    ASSERT_GE(s.width(), 200);
    ASSERT_GE(s.height(), 175);
    // Tile t starts at x = (t - 1) % 8 * 25 + 1 and y = (t - 1) / 8 * 25 + 1. For 24 that is 7 *
    // 25 + 1 = 176 and 2 * 25 + 1 = 51. Numbers below 1 count as 1, those above 49 as 49.
    const struct {
        int t, x, y;
    } cases[] = {{1, 1, 1},  {0, 1, 1},     {-3, 1, 1},   {8, 176, 1},
                 {9, 1, 26}, {24, 176, 51}, {49, 1, 151}, {100, 1, 151}};
    for (const auto& c : cases)
        EXPECT_EQ(CustomCursors::tile(c.t), expectedTile(c.x, c.y)) << "tile " << c.t;
    // Every tile differs from the others, and none carries a pixel of the lines between tiles.
    for (int t = 1; t <= 49; ++t) {
        const QImage tile = CustomCursors::tile(t);
        EXPECT_EQ(countColour(tile.convertToFormat(QImage::Format_RGB32), 0xFF00FF), 0) << t;
        if (t > 1) {
            EXPECT_NE(tile, CustomCursors::tile(t - 1)) << t;
        }
    }
}

TEST_F(CustomCursorsTest, OnlyPureWhiteIsTransparent) {
    const QImage s = sheet();
    const QImage bucket = CustomCursors::tile(24);
    int white = 0, nearWhite = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            // Tile 24 starts at (176, 51) on the sheet.
            const QRgb src = s.pixel(176 + x, 51 + y) & 0xFFFFFF;
            if (src == 0xFFFFFF) {
                ++white;
                EXPECT_EQ(qAlpha(bucket.pixel(x, y)), 0);
            } else {
                EXPECT_EQ(qAlpha(bucket.pixel(x, y)), 255);
                if (src == 0xFEFEFE) ++nearWhite;
            }
        }
    EXPECT_GT(white, 0);
    EXPECT_GT(nearWhite, 0); // the halo around the drawing stays visible
}

TEST_F(CustomCursorsTest, ToolCursorsHaveTheirTilesAndHotSpots) {
    const struct {
        const char* name;
        std::function<QCursor()> make;
        int x, y;
        QPoint hot;
    } cases[] = {
        {"ccBucket", CustomCursors::ccBucket, 176, 51, {3, 23}},
        {"ccHalfBL", CustomCursors::ccHalfBL, 1, 76, {2, 2}},
        {"ccHalfTR", CustomCursors::ccHalfTR, 26, 76, {2, 2}},
        {"ccHalfTL", CustomCursors::ccHalfTL, 51, 76, {2, 2}},
        {"ccHalfBR", CustomCursors::ccHalfBR, 76, 76, {2, 2}},
        {"ccOval", CustomCursors::ccOval, 101, 76, {2, 2}},
        {"ccRect", CustomCursors::ccRect, 126, 76, {2, 2}},
        {"ccDropper", CustomCursors::ccDropper, 151, 76, {1, 23}},
        {"ccBrush", CustomCursors::ccBrush, 1, 101, {0, 23}},
        {"ccSelector", CustomCursors::ccSelector, 51, 101, {2, 2}},
        {"ccLines", CustomCursors::ccLines, 76, 101, {2, 2}},
        {"ccMagicWand", CustomCursors::ccMagicWand, 101, 101, {7, 7}},
        {"ccBead", CustomCursors::ccBead, 126, 101, {2, 2}},
        {"ccKnife", CustomCursors::ccKnife, 176, 101, {3, 21}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QCursor cursor = c.make();
        EXPECT_EQ(cursor.hotSpot(), c.hot);
        const QImage shown = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(shown, expectedTile(c.x, c.y));
        // Something is drawn in every tool's tile.
        int ink = 0;
        // Ink is a pixel that is fully opaque and darker than grey 80; each adds 1 to the sum.
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                ink += qAlpha(shown.pixel(x, y)) == 255 && qGray(shown.pixel(x, y)) < 80;
        EXPECT_GT(ink, 10);
    }
}

} // namespace
