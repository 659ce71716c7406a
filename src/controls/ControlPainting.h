#pragma once
// Drawing steps shared by the program's own controls.
#include <QColor>
#include <QFont>

class QPainter;
class QRect;
class QString;

namespace ControlPainting {

// The font of a control: "System" (any case) or an empty name is the application's font. Sizes
// are in 72-dpi points, one pixel each; 0 keeps the application's size.
QFont font(const QString& family, double points);

// A vertical gradient drawn row by row for y = 0 to H: each channel is c0 + y * (c1 - c0) / H,
// truncated; a height of 0 draws the one row y = 0 in c0.
void verticalGradient(QPainter& g, int W, int H, const QColor& c0, const QColor& c1);

// A one-pixel outline along the inside edge of the rectangle, without anti-aliasing.
void outline(QPainter& g, const QRect& r, const QColor& colour);

} // namespace ControlPainting
