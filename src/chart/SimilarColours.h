#pragma once
// Palette colours that look like one another, by hue, saturation and value.
#include <QColor>

#include <vector>

class Chart;

// A colour's HSV components, each a fraction from 0 to 1: value the largest channel over 255,
// saturation (largest - smallest) over largest (0 for black), hue the angle over 360 (0 for greys).
struct Hsv {
    double hue = 0;
    double saturation = 0;
    double value = 0;
};
Hsv hsvOf(const QColor& colour);

// Whether c passes as like the reference: for a dark reference (value below 0.3) any colour of
// value below 0.3; otherwise hue, value and saturation each within 0.1 of it. Strict, and the hue
// does not wrap round the circle.
bool looksLike(const Hsv& reference, const Hsv& c);

// The palette indexes 1..palTotalcols whose thread colour looks like that of entry `reference`,
// in index order (the reference among them); none when it is no entry.
std::vector<int> similarColours(const Chart& chart, int reference);
