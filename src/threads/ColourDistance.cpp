#include "threads/ColourDistance.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace threads {

namespace {
constexpr double kHueWeight = 10.0;

// Both terms from the 8-bit channels, read once per colour: these run in the inner loops of
// every thread search.
struct Terms {
    int channelSum;
    double hue1, hue2;
};

double hueOf(QRgb c) {
    // In double from the 8-bit channels: QColor keeps hue in hundredths of a degree, which is too
    // coarse for the single-precision results callers compare.
    const double r = qRed(c), g = qGreen(c), b = qBlue(c);
    const double max = std::max({r, g, b});
    const double delta = max - std::min({r, g, b});
    if (delta <= 0) return 0.0;
    double h;
    if (max == r)
        h = (g - b) / delta;
    else if (max == g)
        h = 2.0 + (b - r) / delta;
    else
        h = 4.0 + (r - g) / delta;
    h /= 6.0;
    if (h < 0) h += 1.0;
    return h >= 1.0 ? 0.0 : h;
}

Terms terms(const QColor& first, const QColor& second) {
    const QRgb a = first.rgb(), b = second.rgb();
    // Blue, then red, then green: whole numbers, so the sum is exact in any order.
    const int sum =
        std::abs(qBlue(a) - qBlue(b)) + std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b));
    return {sum, hueOf(a), hueOf(b)};
}
} // namespace

double hueFraction(const QColor& colour) {
    return hueOf(colour.rgb());
}

float colourDistance(const QColor& first, const QColor& second) {
    const Terms t = terms(first, second);
    const double hueTerm = std::fabs(t.hue2 - t.hue1) * kHueWeight;
    return static_cast<float>(static_cast<double>(t.channelSum) + hueTerm);
}

int singlePrecisionScore(const QColor& first, const QColor& second) {
    const Terms t = terms(first, second);
    const float h1 = static_cast<float>(t.hue1 * kHueWeight);
    const float h2 = static_cast<float>(t.hue2 * kHueWeight);
    const float hueTerm = std::fabs(h1 - h2);
    return static_cast<int>(static_cast<double>(t.channelSum) + static_cast<double>(hueTerm));
}

int doublePrecisionScore(const QColor& first, const QColor& second) {
    const Terms t = terms(first, second);
    const double hueTerm = kHueWeight * std::fabs(t.hue1 - t.hue2);
    return static_cast<int>(static_cast<double>(t.channelSum) + hueTerm);
}

} // namespace threads
