/*
 * Reduces each colour to its three 8-bit channels and a hue fraction, then scores a pair as the
 * channel sum plus the weighted gap between the hues. The QColor forms go through termsOf into the
 * ColourTerms forms, so there is one calculation behind each pair of overloads. The scores differ
 * in where they round to single precision and in whether they drop the fraction, so near a whole
 * number one cannot stand in for another.
 */
#include "threads/ColourDistance.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace threads {

namespace {
// PreparedThreads::nearest repeats this weight as a literal 10.0; the two must change together or
// its picks drift from colourDistance.
constexpr double kHueWeight = 10.0;

double hueOf(QRgb c) {
    // In double from the 8-bit channels: QColor keeps hue in hundredths of a degree, which is too
    // coarse for the single-precision results callers compare.
    const double r = qRed(c), g = qGreen(c), b = qBlue(c);
    const double max = std::max({r, g, b});
    const double delta = max - std::min({r, g, b});
    if (delta <= 0) return 0.0;
    double h;
    // Red is tested first when channels tie: (255, 255, 0) takes this branch and gives 1, then 1/6
    // after the division.
    if (max == r)
        h = (g - b) / delta;
    else if (max == g)
        h = 2.0 + (b - r) / delta;
    else
        h = 4.0 + (r - g) / delta;
    h /= 6.0;
    // Only the red branch can go negative: (255, 0, 51) gives -0.2, then -0.033, moved up to
    // 0.967.
    if (h < 0) h += 1.0;
    return h >= 1.0 ? 0.0 : h;
}

int channelSum(const ColourTerms& a, const ColourTerms& b) {
    // Blue, then red, then green: whole numbers, so the sum is exact in any order.
    return std::abs(a.blue - b.blue) + std::abs(a.red - b.red) + std::abs(a.green - b.green);
}
} // namespace

double hueFraction(const QColor& colour) {
    return hueOf(colour.rgb());
}

ColourTerms termsOf(QRgb colour) {
    return {qRed(colour), qGreen(colour), qBlue(colour), hueOf(colour)};
}

ColourTerms termsOf(const QColor& colour) {
    return termsOf(colour.rgb());
}

float colourDistance(const ColourTerms& first, const ColourTerms& second) {
    const double hueTerm = std::fabs(second.hue - first.hue) * kHueWeight;
    return static_cast<float>(static_cast<double>(channelSum(first, second)) + hueTerm);
}

float colourDistance(const QColor& first, const QColor& second) {
    return colourDistance(termsOf(first), termsOf(second));
}

int singlePrecisionScore(const ColourTerms& first, const ColourTerms& second) {
    // Each product is rounded to float before the subtraction, which can tip the truncated score
    // by one against doublePrecisionScore.
    const float h1 = static_cast<float>(first.hue * kHueWeight);
    const float h2 = static_cast<float>(second.hue * kHueWeight);
    const float hueTerm = std::fabs(h1 - h2);
    // The cast drops the fraction: a channel sum of 12 and a hue term of 3.9 score 15.
    return static_cast<int>(static_cast<double>(channelSum(first, second)) + static_cast<double>(hueTerm));
}

int singlePrecisionScore(const QColor& first, const QColor& second) {
    return singlePrecisionScore(termsOf(first), termsOf(second));
}

int doublePrecisionScore(const ColourTerms& first, const ColourTerms& second) {
    const double hueTerm = kHueWeight * std::fabs(first.hue - second.hue);
    return static_cast<int>(static_cast<double>(channelSum(first, second)) + hueTerm);
}

int doublePrecisionScore(const QColor& first, const QColor& second) {
    return doublePrecisionScore(termsOf(first), termsOf(second));
}

} // namespace threads
