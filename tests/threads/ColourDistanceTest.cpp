/*
 * Pins down the colour distance, the hue it draws on and the whole-number scores used for
 * matching. The distance is checked through Kestrova::RGBDiff against worked values and then over
 * random pairs; hues and scores are checked directly in the threads namespace. Floats are compared
 * by their bits where the exact result matters, since thread picks depend on which of two close
 * distances is smaller.
 */
#include "threads/ColourDistance.h"
#include "app/Kestrova.h"

#include <QColor>
#include <QRandomGenerator>

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>

namespace {

using threads::colourDistance;
using threads::hueFraction;

struct DistanceCase {
    QColor first, second;
    float expected;
};

TEST(ColourDistance, WorkedValuesAreTheNearestSinglePrecisionResults) {
    // The values are the sum of the three channel differences plus ten times the plain difference
    // of the hues. Red to yellow is 255 + 10 * 1/6 = 256.66666, and red to (255, 0, 64) is 64 + 10
    // * 0.95817 = 73.5817.
    const DistanceCase cases[] = {
        {QColor(255, 0, 0), QColor(255, 255, 0), 256.66666f},
        {QColor(255, 0, 0), QColor(0, 0, 255), 516.66669f},
        // Hues next to each other on the circle but far apart on the 0..1 scale.
        {QColor(255, 0, 0), QColor(255, 0, 64), 73.581696f},
        {QColor(200, 50, 50), QColor(190, 60, 40), 30.222221f},
        {QColor(0, 0, 0), QColor(255, 255, 255), 765.0f},
        {QColor(10, 20, 30), QColor(10, 20, 30), 0.0f},
    };
    for (const DistanceCase& c : cases) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(Kestrova::RGBDiff(c.first, c.second)),
                  std::bit_cast<std::uint32_t>(c.expected))
            << c.first.name().toStdString() << " " << c.second.name().toStdString() << " gave "
            << Kestrova::RGBDiff(c.first, c.second);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(Kestrova::RGBDiff(c.second, c.first)),
                  std::bit_cast<std::uint32_t>(c.expected));
    }
}

TEST(ColourDistance, TransparencyTakesNoPart) {
    EXPECT_EQ(Kestrova::RGBDiff(QColor(12, 200, 40, 255), QColor(12, 200, 40, 0)), 0.0f);
}

TEST(ColourDistance, IsSymmetricBitForBitAndStaysInRange) {
    // The fixed seed makes a failing pair come back on the next run.
    QRandomGenerator rng(1234);
    auto any = [&] { return QColor(int(rng.bounded(256)), int(rng.bounded(256)), int(rng.bounded(256))); };
    for (int i = 0; i < 5000; ++i) {
        // Greys and near-greys included: their hue must not push the distance out of range.
        const QColor a = i % 5 == 0 ? QColor(i % 256, i % 256, i % 256) : any();
        const QColor b = any();
        const float ab = Kestrova::RGBDiff(a, b);
        const float ba = Kestrova::RGBDiff(b, a);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(ab), std::bit_cast<std::uint32_t>(ba));
        ASSERT_GE(ab, 0.0f);
        // The channels add up to at most 3 * 255 = 765 and the hue part stays below 10, as hues
        // are below 1.
        ASSERT_LT(ab, 775.0f);
    }
}

TEST(ColourDistance, HueIsAFractionOfATurnAndGreyCountsAsRed) {
    // (255, 1, 0) lies 1/255 into the first sixth of the circle, hence 1/1530. (255, 0, 64) falls
    // just short of a full turn, 1 - 64/255/6, and must not come out negative.
    const struct {
        QColor colour;
        double hue;
    } cases[] = {
        {QColor(255, 0, 0), 0.0},         {QColor(255, 255, 0), 1.0 / 6},  {QColor(0, 255, 0), 1.0 / 3},
        {QColor(0, 255, 255), 0.5},       {QColor(0, 0, 255), 2.0 / 3},    {QColor(255, 0, 255), 5.0 / 6},
        {QColor(255, 0, 64), 0.95816993}, {QColor(128, 128, 128), 0.0},    {QColor(0, 0, 0), 0.0},
        {QColor(255, 255, 255), 0.0},     {QColor(255, 1, 0), 1.0 / 1530},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(hueFraction(c.colour), c.hue, 1e-8) << c.colour.name().toStdString();
        EXPECT_GE(hueFraction(c.colour), 0.0);
        EXPECT_LT(hueFraction(c.colour), 1.0);
    }
}

TEST(ColourDistance, MatchingScoresAreTruncatedWholeNumbers) {
    // Truncated, not rounded: 516.66669 scores 516 and 73.58 scores 73.
    const struct {
        QColor first, second;
        int score;
    } cases[] = {
        {QColor(255, 0, 0), QColor(255, 255, 0), 256}, {QColor(255, 0, 0), QColor(0, 0, 255), 516},
        {QColor(255, 0, 0), QColor(255, 0, 64), 73},   {QColor(200, 50, 50), QColor(190, 60, 40), 30},
        {QColor(7, 7, 7), QColor(7, 7, 7), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(threads::singlePrecisionScore(c.first, c.second), c.score);
        EXPECT_EQ(threads::doublePrecisionScore(c.first, c.second), c.score);
        EXPECT_EQ(threads::singlePrecisionScore(c.second, c.first), c.score);
    }
}

} // namespace
