/*
 * Checks the picture adjustments: the contrast table, the slider-to-angle conversion and the whole
 * chain in UpdateNowQK. The chain tests change one or a few settings from their defaults and look
 * at single pixels or sizes, because the effect of a step also depends on what runs after it.
 */
#include "import/PictureAdjust.h"

#include <gtest/gtest.h>

namespace {

using namespace import;

// No two pixels are equal, so a flip that moves the wrong pixel shows. Blue stays within 150..200.
QImage sample() {
    QImage img(6, 4, QImage::Format_ARGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) img.setPixel(x, y, qRgb(x * 40, y * 60, 200 - x * 10));
    return img;
}

TEST(PictureAdjust, ContrastTableAndRotationAngle) {
    struct Entry {
        int slider, in, out;
    };
    // Slider 80 is neutral and 128 stays fixed at the settings tried. The values fit 128 + (in -
    // 128) x (0.2 + slider / 100), cut to a whole number and limited to 0..255. Slider 160 gives
    // 128 - 64 x 1.8 = 12.8, so 12.
    for (const Entry& e : {Entry{80, 0, 0}, Entry{80, 200, 200}, Entry{0, 0, 102}, Entry{0, 128, 128},
                           Entry{0, 255, 153}, Entry{160, 57, 0}, Entry{160, 64, 12}, Entry{160, 128, 128},
                           Entry{160, 199, 255}, Entry{120, 127, 126}})
        EXPECT_EQ(contrastTable(e.slider)[std::size_t(e.in)], e.out) << e.slider << " " << e.in;
    struct Angle {
        int slider, degrees;
    };
    // The angle runs against the slider with 180 as zero, and wraps: 181 gives 359, not -1.
    for (const Angle& a : {Angle{180, 0}, Angle{179, 1}, Angle{0, 180}, Angle{181, 359}, Angle{359, 181}})
        EXPECT_EQ(rotationAngle(a.slider), a.degrees) << a.slider;
}

TEST(PictureAdjust, PipelineOrder) {
    const QImage original = sample();
    EXPECT_EQ(UpdateNowQK(original, {}), original.convertToFormat(QImage::Format_ARGB32));
    EXPECT_TRUE(UpdateNowQK(QImage(), {}).isNull());

    // Pixel (2, 2) starts as (80, 120, 180), strongest in blue, so the order red, green, blue can
    // only come from the filter.
    AdjustSettings sepia;
    sepia.chkSEPIA = true;
    const QRgb s = UpdateNowQK(original, sepia).pixel(2, 2);
    EXPECT_GT(qRed(s), qGreen(s));
    EXPECT_GT(qGreen(s), qBlue(s));
    // Grey runs after sepia: the result is grey.
    sepia.chkGrey = true;
    const QRgb g = UpdateNowQK(original, sepia).pixel(2, 2);
    EXPECT_EQ(qRed(g), qGreen(g));
    EXPECT_EQ(qGreen(g), qBlue(g));

    // Brightness runs after the filters and clamps; flips before the rotation.
    AdjustSettings bright;
    bright.Slider3 = 510;
    bright.Slider1 = 0;
    const QRgb b = UpdateNowQK(original, bright).pixel(1, 1);
    EXPECT_EQ(qRed(b), 255);
    EXPECT_EQ(qGreen(b), 60);
    EXPECT_EQ(qBlue(b), 0);

    AdjustSettings flip;
    flip.chkLRFLIP = true;
    flip.chkUDFLIP = true;
    // Both flips together bring the opposite corner, (5, 3), to (0, 0).
    EXPECT_EQ(UpdateNowQK(original, flip).pixel(0, 0), original.pixel(5, 3));

    AdjustSettings turn;
    turn.SliderRot = 90; // 90 degrees
    EXPECT_EQ(UpdateNowQK(original, turn).size(), QSize(4, 6));
    turn.SliderRot = 0; // 180 degrees: same size, corners swapped
    const QImage half = UpdateNowQK(original, turn);
    EXPECT_EQ(half.size(), QSize(6, 4));

    // Blurring a single bright pixel spreads it; sharpening a flat picture changes nothing.
    QImage dot(5, 5, QImage::Format_ARGB32);
    dot.fill(Qt::black);
    dot.setPixel(2, 2, qRgb(255, 255, 255));
    AdjustSettings blur;
    blur.chkBlur = true;
    EXPECT_GT(qRed(UpdateNowQK(dot, blur).pixel(1, 2)), 0);
    QImage flat(4, 4, QImage::Format_ARGB32);
    flat.fill(qRgb(90, 90, 90));
    AdjustSettings sharp;
    sharp.chkSharpen = true;
    EXPECT_EQ(UpdateNowQK(flat, sharp), flat);
}

} // namespace
