#include "threads/ColourDistance.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace threads {

namespace {
constexpr double kHueWeight = 10.0;

// Blue, then red, then green: whole numbers, so the sum is exact in any order.
int channelSum(const QColor& a, const QColor& b) {
    return std::abs(a.blue() - b.blue()) + std::abs(a.red() - b.red()) + std::abs(a.green() - b.green());
}
} // namespace

double hueFraction(const QColor& colour) {
    // Computed from the 8-bit channels in double: QColor keeps hue in hundredths of a degree,
    // which is too coarse for the single-precision results callers compare.
    const double r = colour.red(), g = colour.green(), b = colour.blue();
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

float colourDistance(const QColor& first, const QColor& second) {
    const double hueTerm = std::fabs(hueFraction(second) - hueFraction(first)) * kHueWeight;
    return static_cast<float>(static_cast<double>(channelSum(first, second)) + hueTerm);
}

int singlePrecisionScore(const QColor& first, const QColor& second) {
    const float h1 = static_cast<float>(hueFraction(first) * kHueWeight);
    const float h2 = static_cast<float>(hueFraction(second) * kHueWeight);
    const float hueTerm = std::fabs(h1 - h2);
    return static_cast<int>(static_cast<double>(channelSum(first, second)) + static_cast<double>(hueTerm));
}

int doublePrecisionScore(const QColor& first, const QColor& second) {
    const double hueTerm = kHueWeight * std::fabs(hueFraction(first) - hueFraction(second));
    return static_cast<int>(static_cast<double>(channelSum(first, second)) + hueTerm);
}

} // namespace threads
