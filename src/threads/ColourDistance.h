#pragma once
// Colour distance for matching colours to threads: the red, green and blue differences plus ten
// times the difference of the two hues, taken along the 0..1 scale (not around the circle).
#include <QRgb>

class QColor;

namespace threads {

// HSV hue as a fraction of a turn, 0 <= hue < 1 (red 0, yellow 1/6, blue 2/3). A grey has no hue
// and counts as red (0), which keeps every distance within its range.
double hueFraction(const QColor& colour);

// A colour's terms taken once, for searches that compare it with many others: the results are
// those of the QColor forms bit for bit.
struct ColourTerms {
    int red = 0, green = 0, blue = 0;
    double hue = 0;
};
ColourTerms termsOf(const QColor& colour);
ColourTerms termsOf(QRgb colour); // alpha takes no part

// The distance as a single-precision value, 0 to under 775; symmetric bit for bit.
float colourDistance(const QColor& first, const QColor& second);
float colourDistance(const ColourTerms& first, const ColourTerms& second);

// Whole-number scores of the clip-palette matching, from the same terms.
// Single: each hue times ten held in single precision, their difference added to the channel sum.
int singlePrecisionScore(const QColor& first, const QColor& second);
int singlePrecisionScore(const ColourTerms& first, const ColourTerms& second);
// Double: the channel sum plus ten times the hue difference, all in double precision.
int doublePrecisionScore(const QColor& first, const QColor& second);
int doublePrecisionScore(const ColourTerms& first, const ColourTerms& second);

} // namespace threads
