#pragma once
// Pens, dashes and shapes of backstitch lines and point marks. Every function takes the painter and
// the sizes in the target's units, so the screen overlay and printed pages draw alike.
#include <QColor>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>

#include <optional>

class Chart;
class Knot;
class QPainter;

// ---- backstitch lines ----

// Cell width over the thickness divisor, at least 1; a divisor below 1 counts as the default 5.
int backstitchBaseWidth(int cellWidth, int divisor);
// The square pen of a line of that many strands: 2 strands the base width, 6 twice it; at least 2.
double backstitchPenSize(qint64 strands, int baseWidth);

struct DashPattern {
    double dash = 0;
    double gap = 0;
};
// The dash of a palette entry's pattern ("31": dash 3, gap 1, times the base width, the gap also
// times 1.2); none for an empty pattern or one whose last digit is 0. A non-digit counts as 0.
std::optional<DashPattern> backstitchDash(const QString& pattern, double baseWidth);

// A line with a square pen hanging right and down from the points; dashed when asked (a dash of
// length 0 leaves dots of the pen's size).
void drawBackstitchLine(QPainter& g, QPointF from, QPointF to, double penSize, const QColor& colour,
                        const std::optional<DashPattern>& dash);
// The same with a pen of width x height (printed pages on cells that are not square).
void drawBackstitchLine(QPainter& g, QPointF from, QPointF to, double penWidth, double penHeight,
                        const QColor& colour, const std::optional<DashPattern>& dash);

// The slope of a line in radians, as arctan(dy / dx): a vertical line is upright (+-pi/2), a line
// without length lies flat.
double stitchAngle(double x1, double y1, double x2, double y2);

// A daisy-stitch loop: the outline of a slim rectangle turned by angle about its centre.
void drawDaisyLoop(QPainter& g, QPointF centre, double width, double height, double angle,
                   const QColor& colour, double borderWidth);
// A bugle bead: a bar with a black edge and a light strip stripOffset above its centre.
void drawBugleBead(QPainter& g, QPointF centre, double width, double barHeight, double stripHeight,
                   double stripOffset, double angle, const QColor& colour);

// ---- block marks ----

// The lattice of a blended thread over a block: lines 4 pixels apart both ways, the last at most
// on the far edge.
void drawBlendStripes(QPainter& g, const QRect& block, const QColor& colour);
// A one-pixel outline just inside the rectangle.
void drawCellOutline(QPainter& g, const QRect& r, const QColor& colour);

// ---- point marks ----

// A French knot as a four-petal star: an oval of width x height in the colour with a darker edge,
// drawn at four turns an eighth apart.
void drawFrenchKnot(QPainter& g, QPointF centre, double width, double height, const QColor& colour);
// A bead seen from above: the oval body in the colour with a black edge, and its black hole.
void drawRoundBead(QPainter& g, const QRectF& body, const QRectF& hole, const QColor& colour);

// The diameter of a sequin, button or sized bead in drawing units: its true size at the fabric
// count; 0 for kinds without a size.
int buttonDiameter(qint64 kind, int cellWidth, double hpival);
// Draws a sequin, button or sized bead (kinds 41 to 65) at true size, centred on its position, in
// the palette colour as stored. Throws std::out_of_range for a palette index outside the palette.
void DrawButton(QPainter& g, const Chart& chart, int cellWidth, int cellHeight, int firstCol, int firstRow,
                const Knot& knot, int offsetX, int offsetY);
