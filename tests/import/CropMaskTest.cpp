#include "import/CropMask.h"
#include "import/PictureConversion.h"

#include <gtest/gtest.h>

namespace {

using namespace import;

// Kept where the cover is transparent: drawn over black it stays black.
bool kept(const QImage& cover, int x, int y) {
    return qAlpha(cover.pixel(x, y)) < 128;
}

TEST(CropMask, ShapesDropWhatTheyShould) {
    EXPECT_TRUE(MakeMaskpic(CropNone, 50, 100, 30, 80, {}).isNull());

    const QImage whole = MakeMaskpic(CropRectangle, 0, 258, 0, 258, {});
    ASSERT_EQ(whole.size(), QSize(258, 258));
    for (QPoint p : {QPoint(0, 0), QPoint(257, 257), QPoint(128, 3)}) EXPECT_TRUE(kept(whole, p.x(), p.y()));

    const QImage rect = MakeMaskpic(CropRectangle, 50, 100, 30, 80, {});
    struct Probe {
        int x, y;
        bool keep;
    };
    for (const Probe& p : {Probe{49, 29, true}, Probe{100, 80, true}, Probe{48, 50, false}, Probe{101, 50, false},
                           Probe{60, 28, false}, Probe{60, 81, false}, Probe{257, 257, false}})
        EXPECT_EQ(kept(rect, p.x, p.y), p.keep) << p.x << "," << p.y;

    // Oval: the ring drops just outside the ellipse; the corner squares only near the top or left.
    const QImage oval = MakeMaskpic(CropOval, 60, 200, 5, 150, {});
    EXPECT_TRUE(kept(oval, 130, 77));
    EXPECT_FALSE(kept(oval, 62, 7));   // outside the ellipse, in the ring
    EXPECT_FALSE(kept(oval, 5, 5));    // corner square (and left band)
    const QImage oval10 = MakeMaskpic(CropOval, 10, 250, 10, 250, {});
    EXPECT_TRUE(kept(oval10, 130, 130));
    EXPECT_FALSE(kept(oval10, 20, 20));

    // Freehand: point 0 is left out; four points keep everything.
    const QVector<QPoint> four{{0, 0}, {10, 10}, {200, 10}, {200, 200}};
    EXPECT_TRUE(kept(MakeMaskpic(CropFreehand, 0, 258, 0, 258, four), 250, 250));
    const QVector<QPoint> five{{250, 250}, {10, 10}, {200, 10}, {200, 200}, {10, 200}};
    const QImage free = MakeMaskpic(CropFreehand, 0, 258, 0, 258, five);
    EXPECT_TRUE(kept(free, 100, 100));
    EXPECT_FALSE(kept(free, 250, 250));
    EXPECT_FALSE(kept(free, 5, 100));
}

TEST(CropMask, ConsumersCutAtRed20) {
    // The cover drawn over black: the rectangle keeps columns 49..100 and rows 29..80.
    const QImage rect = MakeMaskpic(CropRectangle, 50, 100, 30, 80, {});
    const std::vector<bool> inside = insideCrop(rect, 258, 258);
    EXPECT_TRUE(inside[29 * 258 + 49]);
    EXPECT_TRUE(inside[80 * 258 + 100]);
    EXPECT_FALSE(inside[80 * 258 + 101]);
    EXPECT_FALSE(inside[28 * 258 + 60]);
    // A cover grey enough to leave red 19 keeps the stitch; red 20 drops it.
    for (const auto& [alpha, keep] : {std::pair{19, true}, std::pair{20, false}}) {
        QImage grey(1, 1, QImage::Format_ARGB32);
        grey.fill(qRgba(255, 255, 255, alpha));
        EXPECT_EQ(insideCrop(grey, 1, 1)[0], keep) << alpha;
    }
}

TEST(SizeReadout, HeightFollowsThePictureAndSizesTheCount) {
    struct Case {
        QSize picture;
        int w, count;
        bool metric;
        const char* text;
    };
    const Case cases[] = {
        {{400, 300}, 200, 14, false, "200 ( 14.3)   x 150 ( 10.7)"},
        {{400, 300}, 200, 14, true, "200 ( 36.3 cm)   x 150 ( 27.2 cm)"},
        {{333, 1000}, 150, 14, false, "150 ( 10.7)   x 450 ( 32.1)"},
        {{1000, 7}, 10, 13, false, "10 ( 0.8)   x 0 ( 0.0)"},
    };
    for (const Case& c : cases) EXPECT_EQ(dovalues(c.picture, c.w, c.count, c.metric), QString::fromUtf8(c.text));
}

} // namespace
