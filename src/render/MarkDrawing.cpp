/*
 * Draws the lines and point marks of a chart with a painter the caller owns, and works out the
 * pen, dash and button sizes they need. A backstitch goes from a cell's width to a base width,
 * from there to a pen size and a dash, and then to drawBackstitchLine, which cuts it into pieces
 * for drawPenLine. The turned shapes move the painter's origin to the mark's centre and draw
 * around zero, so each brackets its work with save and restore. Buttons and beads are ovals
 * stacked from back to front, where the order of the calls decides what stays visible.
 */
#include "render/MarkDrawing.h"

#include "base/Routines.h"
#include "chart/Chart.h"
#include "render/PenLine.h"

#include <QPainter>
#include <QPen>

#include <cmath>
#include <stdexcept>

int backstitchBaseWidth(int cellWidth, int divisor) {
    if (divisor < 1) divisor = 5; // never divide by nothing
    // Whole-number division: a 24-pixel cell with divisor 5 gives 4, while a 3-pixel cell gives 0,
    // which is raised to 1.
    return std::max(cellWidth / divisor, 1);
}

double backstitchPenSize(qint64 strands, int baseWidth) {
    // Each strand adds a quarter of the base width: with base 4, one strand gives 3, three give 5
    // and six give 8. With base 1 the floor of 2 makes one to six strands look alike.
    const double size = baseWidth * (1.0 + double(strands - 2) / 4.0);
    return size < 2 ? 2 : size;
}

std::optional<DashPattern> backstitchDash(const QString& pattern, double baseWidth) {
    // The empty test must come first, as back() needs a character. The comparison also turns away
    // characters that sort below 0, such as a blank.
    if (pattern.isEmpty() || pattern.back() <= QChar(u'0')) return std::nullopt;
    auto digit = [](QChar c) { return c.isDigit() ? c.digitValue() : 0; };
    // Just the first and last characters count: "31" at base 4 gives dash 12 and gap 4.8, and a
    // single "2" serves as both dash and gap.
    return DashPattern{double(digit(pattern.front())) * baseWidth,
                       double(digit(pattern.back())) * 1.2 * baseWidth};
}

void drawBackstitchLine(QPainter& g, QPointF from, QPointF to, double penSize, const QColor& colour,
                        const std::optional<DashPattern>& dash) {
    drawBackstitchLine(g, from, to, penSize, penSize, colour, dash);
}

void drawBackstitchLine(QPainter& g, QPointF from, QPointF to, double penWidth, double penHeight,
                        const QColor& colour, const std::optional<DashPattern>& dash) {
    const QPointF along = to - from;
    const double length = std::hypot(along.x(), along.y());
    // A line without length has no direction to divide by, and a period of 0 would keep the loop
    // below from ever advancing; both are drawn in one piece.
    if (!dash || length == 0 || dash->dash + dash->gap <= 0) {
        drawPenLine(g, from, to, penWidth, penHeight, colour);
        return;
    }
    const QPointF unit = along / length;
    // The pen itself reaches this far along the line: a dash sweeps it only for the rest.
    const double reach = penWidth * std::abs(unit.x()) + penHeight * std::abs(unit.y());
    const double pen = std::max(penWidth, penHeight);
    // Dashes far outside the target add nothing: only those near it are drawn.
    const QRectF target = QRectF(g.viewport()).adjusted(-pen, -pen, pen, pen);
    for (double t = 0; t < length; t += dash->dash + dash->gap) {
        const QPointF a = from + unit * t;
        // The pen's reach is taken off the dash: a level dash of 12 with a pen of 4 runs 8 along
        // the line and covers 12. A dash shorter than the reach ends where it starts, which leaves
        // a dot.
        const QPointF b = from + unit * std::max(t, std::min(t + dash->dash - reach, length));
        // The margin also gives level and upright dashes, whose own rectangle has no area,
        // something to intersect with. Skipping instead of stopping matters, since a line may
        // enter the target further on.
        if (!target.intersects(QRectF(a, b).normalized().adjusted(-pen, -pen, pen, pen))) continue;
        drawPenLine(g, a, b, penWidth, penHeight, colour);
    }
}

void drawBlendStripes(QPainter& g, const QRect& r, const QColor& colour) {
    g.save();
    g.setPen(QPen(colour, 1));
    // The end is included: a width of 16 puts lines at 0, 4, 8, 12 and 16, a width of 18 stops at
    // 16.
    for (int k = 0; k <= r.width(); k += 4)
        g.drawLine(r.x() + k, r.y(), r.x() + k, r.y() + r.height());
    for (int k = 0; k <= r.height(); k += 4)
        g.drawLine(r.x(), r.y() + k, r.x() + r.width(), r.y() + k);
    g.restore();
}

void drawCellOutline(QPainter& g, const QRect& r, const QColor& colour) {
    if (r.width() < 1 || r.height() < 1) return;
    g.save();
    g.setPen(QPen(colour, 1));
    g.setBrush(Qt::NoBrush);
    // A one-pixel pen makes drawRect cover one pixel more than the given width and height, hence
    // the 1 taken off each.
    g.drawRect(QRect(r.x(), r.y(), r.width() - 1, r.height() - 1));
    g.restore();
}

double stitchAngle(double x1, double y1, double x2, double y2) {
    // Floating-point division carries the special cases: an upright line divides by zero to an
    // infinity, which atan turns into a quarter turn, and 0 / 0 gives the NaN caught below.
    const double angle = std::atan((y1 - y2) / (x1 - x2));
    return std::isnan(angle) ? 0.0 : angle;
}

namespace {

// Turns the painter about centre by angle (radians) for the shape drawn next.
void turnAbout(QPainter& g, QPointF centre, double angle) {
    // Moving before rotating makes the centre the new origin, so the shape must then be drawn
    // around (0, 0). The change stays on the painter until the caller restores it.
    g.translate(centre);
    g.rotate(angle * 180.0 / M_PI);
}

QRectF centred(double width, double height) {
    return QRectF(-width / 2, -height / 2, width, height);
}

// An oval outline with a pen of that width, kept inside the rectangle as the chart's drawing does.
void strokeOval(QPainter& g, const QRectF& box, const QColor& colour, double penWidth) {
    QPen pen(colour, penWidth);
    g.setPen(pen);
    g.setBrush(Qt::NoBrush);
    // Half the pen lies outside the path, so a box of 20 with a pen of 2 gets an ellipse of 18.
    g.drawEllipse(box.adjusted(penWidth / 2, penWidth / 2, -penWidth / 2, -penWidth / 2));
}

void fillOval(QPainter& g, const QRectF& box, const QColor& colour) {
    g.setPen(Qt::NoPen);
    g.setBrush(colour);
    g.drawEllipse(box);
}

} // namespace

void drawDaisyLoop(QPainter& g, QPointF centre, double width, double height, double angle,
                   const QColor& colour, double borderWidth) {
    // Qt draws a pen of width 0 as a one-pixel line, so a border of nothing has to leave here.
    if (borderWidth <= 0) return;
    g.save();
    g.setRenderHint(QPainter::Antialiasing);
    turnAbout(g, centre, angle);
    g.setPen(QPen(colour, borderWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    g.setBrush(Qt::NoBrush);
    g.drawRect(centred(width, height));
    g.restore();
}

void drawBugleBead(QPainter& g, QPointF centre, double width, double barHeight, double stripHeight,
                   double stripOffset, double angle, const QColor& colour) {
    g.save();
    g.setRenderHint(QPainter::Antialiasing);
    // The inner save undoes the bar's turn, so that the strip can be turned about a centre of its
    // own.
    g.save();
    turnAbout(g, centre, angle);
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(colour);
    g.drawRect(centred(width, barHeight));
    g.restore();
    // The offset is taken off before turning, so the strip moves straight up on the target
    // whatever the angle.
    turnAbout(g, centre - QPointF(0, stripOffset), angle);
    g.setPen(QPen(QColor(240, 240, 240), 1));
    g.setBrush(QColor(254, 254, 254));
    g.drawRect(centred(width, stripHeight));
    g.restore();
}

void drawFrenchKnot(QPainter& g, QPointF centre, double width, double height, const QColor& colour) {
    g.save();
    g.setRenderHint(QPainter::Antialiasing);
    g.translate(centre);
    g.setPen(QPen(Routines::darken(colour), 1));
    g.setBrush(colour);
    // Slightly under an eighth of a turn each, as the petals have always been drawn.
    for (int petal = 0; petal < 4; ++petal) {
        // The turns add up on the painter, so each petal needs just one more step from the last.
        if (petal > 0) g.rotate(0.7853975 * 180.0 / M_PI);
        g.drawEllipse(centred(width, height));
    }
    g.restore();
}

void drawRoundBead(QPainter& g, const QRectF& body, const QRectF& hole, const QColor& colour) {
    g.save();
    fillOval(g, body, colour);
    strokeOval(g, body, Qt::black, 1);
    fillOval(g, hole, Qt::black);
    g.restore();
}

int buttonDiameter(qint64 kind, int cellWidth, double hpival) {
    // With a cell width of 10 and hpival 14 this is 140: kind 42 then gives 35, and kind 44 gives
    // 44.09, cut to 44.
    const double u = cellWidth * hpival;
    double s = 0;
    switch (kind) {
    case 41:
    case 42:
    case 56:
        s = u / 4;
        break;
    case 44:
    case 58:
        s = u * 8 / 25.4;
        break;
    case 45:
    case 59:
        s = u * 3 / 8;
        break;
    case 46:
        s = u / 2;
        break;
    case 49:
        s = u * 20 / 25.4;
        break;
    case 53:
        s = u / 10;
        break;
    case 54:
        s = u / 8.1;
        break;
    case 55:
        s = u / 5;
        break;
    case 60:
        s = u * 2.5 / 25.4;
        break;
    default:
        break;
    }
    // Converting an infinity or NaN to int is undefined, so these become 0.
    return std::isfinite(s) ? int(s) : 0;
}

void DrawButton(QPainter& g, const Chart& chart, int cellWidth, int cellHeight, int firstCol, int firstRow,
                const Knot& knot, int offsetX, int offsetY) {
    // Checked before the painter is touched, so a throw leaves its state as it was.
    if (knot.Cul < 0 || knot.Cul >= Chart::kPaletteSlots) throw std::out_of_range("button colour");
    const qint64 kind = knot.bIsBead;
    const QColor c = chart.palRGB[size_t(knot.Cul)];
    const int si = buttonDiameter(kind, cellWidth, chart.hpival);
    const double s = si;
    // Half the diameter is taken off to centre the mark: position 12 with first column 10, cells
    // of 20, diameter 10 and no offset gives 35.
    const double x = int((knot.x1 - firstCol) * cellWidth - s / 2 + offsetX);
    const double y = int((knot.y1 - firstRow) * cellHeight - s / 2 + offsetY);
    const QColor shadow(16, 16, 16);
    g.save();
    g.setRenderHint(QPainter::Antialiasing);
    // Drawn first, one pixel down and right, so that the body covers all but its outer rim.
    strokeOval(g, QRectF(x + 1, y + 1, s, s), shadow, 3);
    fillOval(g, QRectF(x, y, s, s), c);
    if (kind >= 53) {
        strokeOval(g, QRectF(x, y, s, s), c, 2);
        fillOval(g, QRectF(x + 0.2 * s, y + 0.08 * s, 0.6 * s, 0.3 * s), Routines::lighten(c));
        fillOval(g, QRectF(x + 0.7 * s, y + 0.7 * s, 0.1 * s, 0.1 * s), shadow);
    } else {
        const QColor dark = Routines::darken(c);
        strokeOval(g, QRectF(x, y, s, s), dark, 2);
        const double f = 0.1 * s;
        if (kind == 41) {
            fillOval(g, QRectF(x + 0.45 * s, y + 0.45 * s, f, f), dark);
        } else {
            const double j = 0.8 * s;
            // The two rings sit one pixel up-left and one pixel down-right of the inner disc. The
            // fill that follows covers most of both, leaving a dark sliver on one side and a light
            // one on the other.
            strokeOval(g, QRectF(x - 1 + f, y - 1 + f, j, j), dark, 1);
            strokeOval(g, QRectF(x + 1 + f, y + 1 + f, j, j), QColor(254, 254, 254), 1);
            fillOval(g, QRectF(x + f, y + f, j, j), c);
            // Holes a tenth wide starting at 0.35 and 0.55 span 0.35 to 0.65, which keeps the four
            // centred.
            for (double hx : {0.35, 0.55})
                for (double hy : {0.35, 0.55})
                    fillOval(g, QRectF(x + hx * s, y + hy * s, f, f), dark);
        }
    }
    g.restore();
}
