/*
 * Turns palette colours into hue, saturation and value and lists the entries close to a chosen
 * one, testing each in palette order against the reference's converted colour.
 */
#include "chart/SimilarColours.h"

#include "chart/Chart.h"

#include <algorithm>
#include <cmath>

Hsv hsvOf(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    const int r = rgb.red(), g = rgb.green(), b = rgb.blue();
    const int max = std::max({r, g, b}), min = std::min({r, g, b});
    Hsv out;
    out.value = max / 255.0;
    if (max == 0) return out;
    const double delta = max - min;
    out.saturation = delta / max;
    if (delta == 0) return out;
    double h;
    // With red largest and blue above green the quotient is negative, and the 360 added below
    // brings it back: (255, 0, 51) gives -0.2, then -12, then 348 degrees, stored as 0.967.
    if (max == r)
        h = std::fmod((g - b) / delta, 6.0);
    else if (max == g)
        h = (b - r) / delta + 2.0;
    else
        h = (r - g) / delta + 4.0;
    h *= 60.0;
    if (h < 0) h += 360.0;
    out.hue = h / 360.0;
    return out;
}

bool looksLike(const Hsv& reference, const Hsv& c) {
    constexpr double kDark = 0.3, kNear = 0.1;
    if (reference.value < kDark) return c.value < kDark;
    return std::abs(c.hue - reference.hue) < kNear && std::abs(c.value - reference.value) < kNear &&
           std::abs(c.saturation - reference.saturation) < kNear;
}

std::vector<int> similarColours(const Chart& chart, int reference) {
    std::vector<int> out;
    // The count is held to the last palette slot, so an odd palTotalcols cannot index past the
    // arrays.
    const int count = std::clamp(chart.palTotalcols, 0, Chart::kPaletteSlots - 1);
    if (reference < 1 || reference > count) return out;
    const Hsv ref = hsvOf(chart.palRGB[size_t(reference)]);
    for (int i = 1; i <= count; ++i)
        if (looksLike(ref, hsvOf(chart.palRGB[size_t(i)]))) out.push_back(i);
    return out;
}
