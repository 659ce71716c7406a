// Draws the pictures of the chart window's tool bar, view bar and tool pop-ups into
// resources/toolbar/: "<name>.png" and "<name>dark.png" at 1x, and the same with "@2x" at twice the
// size, every name in lower case. Each picture is drawn as vector shapes on a 20-unit square (10 for
// the half-stitch squares), so both sizes come out sharp.
// Usage: toolbar_pictures <output folder>   (see tools/make-toolbar-pictures)
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Each entry of the list built by pictures() joins a name, an edge length, a dark flag and a
// drawing lambda; main walks that list and has save() run the lambda once for each size and colour
// set. Lambdas take their colours from the Ink they are handed or from fixed values, and lean on
// small shared helpers for pens, crosses, beads and cloth. The painter reaches them already
// scaled, so coordinates are in picture units, not pixels. Helpers leave the pen and brush
// changed, so a drawing step has to set whichever of them it relies on.
struct Ink {
    QColor line;   // outlines and glyphs
    QColor soft;   // secondary strokes
    QColor accent; // the thread colour the tools show
    QColor fill;   // light areas (cloth, paper)
    // Read in two places: save() adds "dark" to the file name, and the a_tstitch picture picks its
    // cloth tones by it.
    bool dark;
};

// Both sets are filled by position, so a new field in Ink must go into both lists at the same
// place.
const Ink kLight{QColor(0x26, 0x26, 0x2B), QColor(0x80, 0x80, 0x88), QColor(0xC0, 0x2A, 0x3A),
                 QColor(0xFF, 0xFF, 0xFF), false};
const Ink kDark{QColor(0xEE, 0xEE, 0xF2), QColor(0xA0, 0xA0, 0xA8), QColor(0xFF, 0x6B, 0x78),
                QColor(0x3A, 0x3A, 0x40), true};

using Draw = std::function<void(QPainter&, const Ink&)>;

// Round caps reach half the pen width beyond each end point, so a line needs that much room inside
// the square. They also lengthen dashes, which is why dash patterns built on this pen need wide
// gaps.
QPen pen(const QColor& c, double w) {
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void cross(QPainter& p, QRectF r, const QColor& c, double w) {
    p.setPen(pen(c, w));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

// A grid of n x n crosses filling the square from 2 to 18.
void crosses(QPainter& p, const Ink& k, double n) {
    // The step must stay above 1.6, the margin taken off each cell below, so n has to be less than
    // 10.
    const double step = 16.0 / n;
    // Strokes thin out as the crosses shrink: n = 2 gets 2.0, 2.5 to 4 get 1.5, and 5 gets 1.1.
    const double w = n > 4 ? 1.1 : n > 2 ? 1.5 : 2.0;
    for (int i = 0; i < int(std::ceil(n)); ++i)
        for (int j = 0; j < int(std::ceil(n)); ++j) {
            // A margin of 0.8 on each side keeps neighbouring crosses apart. For n = 2 the step is
            // 8, so the crosses are 6.4 wide and start at 2.8 and 10.8.
            QRectF r(2 + i * step + 0.8, 2 + j * step + 0.8, step - 1.6, step - 1.6);
            // This matters only for a fractional n, since the last cross of a whole n ends at
            // 17.2. With n = 2.5 the step is 6.4 and the loops run to 3; the third cross would
            // span 15.6 to 20.4 and is dropped, leaving two by two smaller crosses.
            if (r.right() > 18.5 || r.bottom() > 18.5) continue;
            cross(p, r, k.accent, w);
        }
}

// Expects a picture whose edge is 10; on a 20-unit square it would cover only the top-left
// quarter.
void halfStitch(QPainter& p, const Ink& k, int which) {
    // 10-unit square: the cell outline and one diagonal, long or short.
    p.setPen(pen(k.soft, 0.7));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, 8, 8));
    p.setPen(pen(k.accent, 1.8));
    // Cases 1 and 2 rise from the bottom-left corner, to the far corner or only to the centre at
    // (5, 5). Case 3 falls from the top-left corner right across, and any other value draws just
    // the lower half of that fall.
    switch (which) {
    case 1:
        p.drawLine(QPointF(2, 8), QPointF(8, 2));
        break;
    case 2:
        p.drawLine(QPointF(2, 8), QPointF(5, 5));
        break;
    case 3:
        p.drawLine(QPointF(2, 2), QPointF(8, 8));
        break;
    default:
        p.drawLine(QPointF(5, 5), QPointF(8, 8));
        break;
    }
}

// The centre dot is 0.35 of the radius, so a bead of radius 6.5 gets a dot of about 2.3.
void bead(QPainter& p, QPointF c, double r, const QColor& body, const QColor& line) {
    p.setPen(pen(line, 1.0));
    p.setBrush(body);
    p.drawEllipse(c, r, r);
    p.setBrush(line);
    // With the pen off, the dot keeps its exact radius; the 1-unit outline would otherwise widen
    // it by half a unit all round, which shows on small beads.
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, r * 0.35, r * 0.35);
}

void lineTool(QPainter& p, const Ink& k, bool dashed, bool chain) {
    // The chain form is tested first and returns, so it wins over dashed when both are set.
    if (chain) {
        p.setPen(pen(k.accent, 1.4));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 3; ++i) {
            // Link centres are (5, 15), (10, 10) and (15, 5), about 7.07 apart. Each link is 6.4
            // long, and the 1.4-wide outline more than fills the remaining 0.67, so the links join
            // up.
            const QPointF c(5 + i * 5, 15 - i * 5);
            QTransform t;
            t.translate(c.x(), c.y());
            // Translating before rotating turns each link about its own centre, so that its long
            // side follows the rising diagonal.
            t.rotate(-45);
            p.save();
            // The true argument combines this transform with the one already set. Without it the
            // scale applied in save() would be replaced, and the links of the double-size picture
            // would come out small and misplaced.
            p.setTransform(t, true);
            p.drawEllipse(QPointF(0, 0), 3.2, 1.8);
            p.restore();
        }
        return;
    }
    QPen ln = pen(k.accent, 2.2);
    // Dash lengths are multiples of the pen width: at 2.2 this is 3.52 on and 3.08 off. The round
    // caps add 1.1 at both ends of a dash, so the visible gap is about 0.9.
    if (dashed) ln.setDashPattern({1.6, 1.4});
    p.setPen(ln);
    p.drawLine(QPointF(3, 17), QPointF(17, 3));
    p.setPen(pen(k.line, 1));
    // The end circles come after the line because their fill has to cover its ends.
    p.setBrush(k.fill);
    p.drawEllipse(QPointF(3, 17), 1.6, 1.6);
    p.drawEllipse(QPointF(17, 3), 1.6, 1.6);
}

// The legs form one path, so the apex gets a round join instead of two separate caps. The box
// bounds the centre lines only; half the pen width falls outside it.
void letterA(QPainter& p, const QColor& c, double w, QRectF box) {
    p.setPen(pen(c, w));
    p.setBrush(Qt::NoBrush);
    QPainterPath a;
    a.moveTo(box.left(), box.bottom());
    a.lineTo(box.center().x(), box.top());
    a.lineTo(box.right(), box.bottom());
    p.drawPath(a);
    // The bar sits 62% of the way down and is inset by a quarter of the width at each side. In a
    // 14-unit box at (3, 3) it runs from x = 6.5 to 13.5 at y = 11.68, and with a 2.2 pen its
    // round ends reach the legs.
    p.drawLine(QPointF(box.left() + box.width() * 0.25, box.top() + box.height() * 0.62),
               QPointF(box.right() - box.width() * 0.25, box.top() + box.height() * 0.62));
}

void bucket(QPainter& p, const Ink& k) {
    QPainterPath b;
    b.moveTo(4, 8);
    b.lineTo(11, 3);
    b.lineTo(17, 10);
    b.lineTo(10, 16);
    b.closeSubpath();
    p.setPen(pen(k.line, 1.4));
    p.setBrush(k.fill);
    p.drawPath(b);
    p.setPen(Qt::NoPen);
    p.setBrush(k.accent);
    QPainterPath drop;
    drop.moveTo(16, 12);
    // The two curves mirror each other about x = 16 and the second ends at the starting point, so
    // the drop is closed without closeSubpath.
    drop.cubicTo(14, 15, 14, 18, 16, 18);
    drop.cubicTo(18, 18, 18, 15, 16, 12);
    p.drawPath(drop);
}

// The lasso is tested before the oval, so it wins if both flags are set; with neither, a rectangle
// is drawn.
void marquee(QPainter& p, const Ink& k, bool oval, bool lasso) {
    QPen m = pen(k.line, 1.4);
    m.setDashPattern({2, 1.5});
    // Flat caps keep the gaps open. At width 1.4 the pattern gives 2.8 on and 2.1 off; round caps
    // would stretch the dashes to 4.2 and leave only 0.7 between them.
    m.setCapStyle(Qt::FlatCap);
    p.setPen(m);
    // The lasso path is left open, and a brush would fill it as if its ends were joined.
    p.setBrush(Qt::NoBrush);
    if (lasso) {
        QPainterPath l;
        l.moveTo(4, 9);
        l.cubicTo(3, 3, 16, 2, 17, 8);
        l.cubicTo(18, 13, 9, 15, 7, 12);
        l.cubicTo(6, 15, 8, 17, 9, 18);
        p.drawPath(l);
    } else if (oval) {
        p.drawEllipse(QRectF(2.5, 4.5, 15, 11));
    } else {
        p.drawRect(QRectF(2.5, 3.5, 15, 13));
    }
}

// Leaves the painter without a pen, so a caller that strokes afterwards must set one again, as
// cloth and symbolCells do.
void swatch(QPainter& p, QRectF r, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRect(r);
}

// Any kind other than 0, 1 or 2 gives the square. The shapes reach at most 2.8 units from the
// centre, plus half the pen, and so fit the 8-unit cells of symbolCells.
void symbolGlyph(QPainter& p, QPointF c, const QColor& ink, int kind) {
    p.setPen(pen(ink, 1.3));
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case 0:
        p.drawEllipse(c, 2.6, 2.6);
        break;
    case 1:
        p.drawLine(c + QPointF(-2.6, 0), c + QPointF(2.6, 0));
        p.drawLine(c + QPointF(0, -2.6), c + QPointF(0, 2.6));
        break;
    case 2: {
        QPolygonF t{c + QPointF(0, -2.8), c + QPointF(2.8, 2.2), c + QPointF(-2.8, 2.2)};
        p.drawPolygon(t);
        break;
    }
    default:
        p.drawRect(QRectF(c.x() - 2.4, c.y() - 2.4, 4.8, 4.8));
        break;
    }
}

// Four cells with symbols; mode 0 black on white, 1 coloured on white, 2 black on colour.
void symbolCells(QPainter& p, const Ink& k, int mode) {
    const QColor colours[] = {QColor(0xD0, 0x3A, 0x3A), QColor(0x2F, 0x7F, 0xD0), QColor(0x3A, 0xA0, 0x4A),
                              QColor(0xE0, 0xA0, 0x20)};
    for (int i = 0; i < 4; ++i) {
        // The remainder picks the column and the quotient the row, so i = 2 lands at (2, 10), the
        // bottom-left cell.
        const QRectF cell(2 + (i % 2) * 8, 2 + (i / 2) * 8, 8, 8);
        // Modes 0 and 1 follow the colour set, so their cells turn dark in the dark variant. Mode
        // 2 has the same cell colours in both, so its glyphs use a fixed near-black instead of
        // k.line, which is almost white in the dark set.
        swatch(p, cell, mode == 2 ? colours[i] : k.fill);
        symbolGlyph(p, cell.center(),
                    mode == 1 ? colours[i] : (mode == 2 ? QColor(0x10, 0x10, 0x10) : k.line), i);
    }
    // The frame and dividers go on last, because the filled cells would cover the inner half of
    // each line.
    p.setPen(pen(k.soft, 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(2, 2, 16, 16));
    p.drawLine(QPointF(10, 2), QPointF(10, 18));
    p.drawLine(QPointF(2, 10), QPointF(18, 10));
}

void cloth(QPainter& p, QRectF r, const QColor& base, const QColor& thread) {
    // The base has to be painted before the pen is set, because swatch turns the pen off.
    swatch(p, r, base);
    p.setPen(pen(thread, 0.8));
    // Threads start 2 units in and repeat every 3. A 16-unit square starting at 2 gets five each
    // way, at 4, 7, 10, 13 and 16. Shortening them by 0.5 at both ends leaves room for the round
    // caps, which add 0.4.
    for (double x = r.left() + 2; x < r.right(); x += 3)
        p.drawLine(QPointF(x, r.top() + 0.5), QPointF(x, r.bottom() - 0.5));
    for (double y = r.top() + 2; y < r.bottom(); y += 3)
        p.drawLine(QPointF(r.left() + 0.5, y), QPointF(r.right() - 0.5, y));
}

struct Picture {
    // Becomes the stem of the file name. Only the pointer is kept, so it must refer to text that
    // outlives the list, such as a string literal.
    const char* name;
    int edge;      // 20 or 10
    // When false the picture is drawn with the light set alone, so its lambda can ignore the Ink
    // and use fixed colours.
    bool withDark; // a dark variant is drawn
    Draw draw;
};

// A small flag in the top-left quarter and its copies by the mirror mode: 1 left-right, 2
// top-bottom, 3 four-way, 4 turned four times; dashed axes between them.
void mirrorMode(QPainter& p, const Ink& k, int mode) {
    const QPolygonF flag({QPointF(3, 3), QPointF(8.5, 3), QPointF(3, 8.5)});
    p.setPen(QPen(k.soft, 1, Qt::DashLine));
    // Mode 1 has only the upright axis and mode 2 only the level one; the other modes show both.
    if (mode != 2) p.drawLine(QPointF(10, 1), QPointF(10, 19));
    if (mode != 1) p.drawLine(QPointF(1, 10), QPointF(19, 10));
    p.setPen(pen(k.line, 1));
    // The transforms reach the points in reverse order: the centre (10, 10) moves to the origin,
    // then come the scale and the turn, and the centre moves back. With sx = -1 the corner (3, 3)
    // becomes (-7, -7), then (7, -7), and lands at (17, 3). Saving and restoring keeps one copy's
    // transform and brush from leaking into the next.
    auto copy = [&](double sx, double sy, double turn, const QColor& body) {
        p.save();
        p.translate(10, 10);
        p.rotate(turn);
        p.scale(sx, sy);
        p.translate(-10, -10);
        p.setBrush(body);
        p.drawPolygon(flag);
        p.restore();
    };
    // The original stays in the accent colour while its copies use the soft one, so the source can
    // be told apart.
    copy(1, 1, 0, k.accent);
    if (mode == 1 || mode == 3) copy(-1, 1, 0, k.soft);
    if (mode == 2 || mode == 3) copy(1, -1, 0, k.soft);
    if (mode == 3) copy(-1, -1, 0, k.soft);
    if (mode == 4)
        for (int turn : {90, 180, 270})
            copy(1, 1, turn, k.soft);
}

// Names must be unique, because save() builds the file name from them and a repeated one would
// overwrite the earlier picture. Lambdas here capture by value: they run after this function has
// returned, when its local colours and loop variables no longer exist.
QList<Picture> pictures() {
    const QColor red(0xD0, 0x2C, 0x3C), blue(0x2F, 0x6F, 0xC8), green(0x3A, 0x9A, 0x4A),
        gold(0xE6, 0xA8, 0x1E), purple(0x7A, 0x4A, 0xB0);
    QList<Picture> list;
    // ---- main toolbar: stitches ----
    list.append({"a_tent", 20, true, [](QPainter& p, const Ink& k) {
                     p.setPen(pen(k.soft, 0.8));
                     p.setBrush(Qt::NoBrush);
                     // Three 5-unit cells step down from the top left, at 2, 7.5 and 13, while the
                     // stroke runs along the opposite diagonal.
                     for (int i = 0; i < 3; ++i)
                         p.drawRect(QRectF(2 + i * 5.5, 2 + i * 5.5, 5, 5));
                     p.setPen(pen(k.accent, 2.4));
                     p.drawLine(QPointF(3, 17), QPointF(17, 3));
                 }});
    list.append(
        {"a_full", 20, true, [](QPainter& p, const Ink& k) { cross(p, QRectF(4, 4, 12, 12), k.accent, 3); }});
    list.append({"a_2up", 20, true, [](QPainter& p, const Ink& k) { crosses(p, k, 2); }});
    list.append({"a_25up", 20, true, [](QPainter& p, const Ink& k) { crosses(p, k, 2.5); }});
    list.append({"a_3up", 20, true, [](QPainter& p, const Ink& k) { crosses(p, k, 3); }});
    list.append({"a_5up", 20, true, [](QPainter& p, const Ink& k) { crosses(p, k, 5); }});
    // The number serves both as the name's suffix and as the case passed to halfStitch, so the two
    // must stay in step. An edge of 10 gives images of 10 and 20 pixels.
    for (int i = 1; i <= 4; ++i)
        list.append({i == 1   ? "a_h1"
                     : i == 2 ? "a_h2"
                     : i == 3 ? "a_h3"
                              : "a_h4",
                     10, true, [i](QPainter& p, const Ink& k) { halfStitch(p, k, i); }});
    list.append({"a_toppic", 20, true, [](QPainter& p, const Ink& k) {
                     // Hardanger: satin blocks around an open square.
                     p.setPen(pen(k.accent, 1.2));
                     for (int i = 0; i < 4; ++i) {
                         p.drawLine(QPointF(3 + i * 1.6, 3), QPointF(3 + i * 1.6, 8));
                         p.drawLine(QPointF(12 + i * 1.6, 12), QPointF(12 + i * 1.6, 17));
                         p.drawLine(QPointF(12, 3 + i * 1.6), QPointF(17, 3 + i * 1.6));
                         p.drawLine(QPointF(3, 12 + i * 1.6), QPointF(8, 12 + i * 1.6));
                     }
                     p.setPen(pen(k.line, 1));
                     p.setBrush(Qt::NoBrush);
                     p.drawRect(QRectF(8.5, 8.5, 3, 3));
                 }});
    list.append({"a_quarters", 20, true, [](QPainter& p, const Ink& k) {
                     p.setPen(pen(k.soft, 0.8));
                     p.setBrush(Qt::NoBrush);
                     p.drawRect(QRectF(3, 3, 14, 14));
                     p.drawLine(QPointF(10, 3), QPointF(10, 17));
                     p.drawLine(QPointF(3, 10), QPointF(17, 10));
                     p.setPen(pen(k.accent, 2.4));
                     // The stroke stays with the lower-left quarter: it stops at (9.5, 10.5), and
                     // its round end covers the crossing at (10, 10).
                     p.drawLine(QPointF(4.5, 15.5), QPointF(9.5, 10.5));
                 }});
    list.append({"a_bead", 20, true,
                 [](QPainter& p, const Ink& k) { bead(p, QPointF(10, 10), 6.5, k.accent, k.line); }});
    list.append({"a_knot", 20, true, [](QPainter& p, const Ink& k) {
                     p.setPen(pen(k.accent, 1.6));
                     p.setBrush(Qt::NoBrush);
                     QPainterPath spiral;
                     spiral.moveTo(10, 10);
                     // Forty steps of 0.42 radians make about 2.7 turns, and the radius grows to
                     // 6.8. One turn takes some 15 steps and adds about 2.5 units, so the 1.6-wide
                     // stroke leaves a visible gap between the coils.
                     for (int i = 1; i <= 40; ++i) {
                         const double a = i * 0.42, r = 0.17 * i;
                         spiral.lineTo(10 + r * std::cos(a), 10 + r * std::sin(a));
                     }
                     p.drawPath(spiral);
                 }});
    list.append({"a_button", 20, true, [](QPainter& p, const Ink& k) {
                     p.setPen(pen(k.line, 1.2));
                     p.setBrush(k.accent);
                     p.drawEllipse(QPointF(10, 10), 7.5, 7.5);
                     p.setBrush(k.fill);
                     // The holes are painted in the fill colour, not cut out. Their outlines reach
                     // 1.8 from each centre, and with centres 4 apart they do not touch.
                     for (QPointF h : {QPointF(8, 8), QPointF(12, 8), QPointF(8, 12), QPointF(12, 12)})
                         p.drawEllipse(h, 1.2, 1.2);
                 }});
    list.append({"a_sequin", 20, true, [](QPainter& p, const Ink& k) {
                     p.setPen(pen(k.line, 1.0));
                     p.setBrush(k.accent.lighter(125));
                     QPolygonF star;
                     // Twelve points 30 degrees apart alternate between radius 8 for even i and 6
                     // for odd i, which gives a star with six tips.
                     for (int i = 0; i < 12; ++i) {
                         const double a = i * M_PI / 6, r = i % 2 ? 6.0 : 8.0;
                         star << QPointF(10 + r * std::cos(a), 10 + r * std::sin(a));
                     }
                     p.drawPolygon(star);
                     p.setBrush(k.fill);
                     p.drawEllipse(QPointF(10, 10), 1.6, 1.6);
                 }});
    list.append({"a_adddetail", 20, true, [](QPainter& p, const Ink& k) {
                     // The grid comes first so that the plus sign, centred at (14, 14), lies on
                     // top of its lower-right quarter.
                     crosses(p, k, 4);
                     p.setPen(pen(k.line, 2));
                     p.drawLine(QPointF(14, 10), QPointF(14, 18));
                     p.drawLine(QPointF(10, 14), QPointF(18, 14));
                 }});
    // ---- main toolbar: lines, shapes, text, utilities ----
    list.append({"a_back", 20, true, [](QPainter& p, const Ink& k) { lineTool(p, k, false, false); }});
    list.append({"a_backrunning", 20, true, [](QPainter& p, const Ink& k) { lineTool(p, k, true, false); }});
    list.append({"a_backchain", 20, true, [](QPainter& p, const Ink& k) { lineTool(p, k, false, true); }});
    list.append({"a_bugle", 20, true, [](QPainter& p, const Ink& k) {
                     p.save();
                     // Moving the origin to the middle makes the rotation pivot there; the bead is
                     // then described around (0, 0).
                     p.translate(10, 10);
                     p.rotate(-45);
                     p.setPen(pen(k.line, 1.1));
                     p.setBrush(k.accent);
                     // The corner radius is half the height of 5.2, so both ends become full half
                     // circles.
                     p.drawRoundedRect(QRectF(-8, -2.6, 16, 5.2), 2.6, 2.6);
                     p.restore();
                 }});
    list.append({"a_shapes", 20, true, [](QPainter& p, const Ink& k) {
                     p.setPen(pen(k.line, 1.1));
                     p.setBrush(k.accent);
                     p.drawEllipse(QPointF(7, 7), 4.5, 4.5);
                     p.setBrush(k.soft);
                     // Drawn after the circle, so the rectangle's corner covers the small area
                     // where the two overlap.
                     p.drawRect(QRectF(9.5, 10.5, 8, 7));
                 }});
    // Shape pop-up: the six triangles (right angle in each corner, then the two upright ones),
    // the diamond and the solid rectangle.
    const QList<QPolygonF> triangles{
        {QPointF(3, 3), QPointF(17, 17), QPointF(3, 17)},  {QPointF(17, 3), QPointF(17, 17), QPointF(3, 17)},
        {QPointF(3, 3), QPointF(17, 3), QPointF(3, 17)},   {QPointF(3, 3), QPointF(17, 3), QPointF(17, 17)},
        {QPointF(10, 3), QPointF(17, 17), QPointF(3, 17)}, {QPointF(3, 3), QPointF(17, 3), QPointF(10, 17)}};
    // Names and triangles are paired by index, so both lists must keep the same order and length.
    for (int i = 0; i < 6; ++i) {
        static const char* const names[] = {"a_triang1", "a_triang2", "a_triang3",
                                            "a_triang4", "a_triang5", "a_triang6"};
        // Copied so that the lambda owns its polygon; the triangles list is gone by the time the
        // picture is drawn.
        const QPolygonF t = triangles[i];
        list.append({names[i], 20, true, [t](QPainter& p, const Ink& k) {
                         p.setPen(pen(k.line, 1.1));
                         p.setBrush(k.accent);
                         p.drawPolygon(t);
                     }});
    }
    list.append(
        {"a_diamond", 20, true, [](QPainter& p, const Ink& k) {
             p.setPen(pen(k.line, 1.1));
             p.setBrush(k.accent);
             p.drawPolygon(QPolygonF{QPointF(10, 2), QPointF(18, 10), QPointF(10, 18), QPointF(2, 10)});
         }});
    list.append({"a_rectsolid", 20, true, [](QPainter& p, const Ink& k) {
                     p.setPen(pen(k.line, 1.1));
                     p.setBrush(k.accent);
                     p.drawRect(QRectF(3, 5, 14, 10));
                 }});
    list.append({"a_lines", 20, true, [](QPainter& p, const Ink& k) {
                     // Five 3-unit crosses climb from the bottom left in steps of 3.3, the last
                     // starting at (15.2, 1.2).
                     for (int i = 0; i < 5; ++i)
                         cross(p, QRectF(2 + i * 3.3, 14.5 - i * 3.3, 3, 3), k.accent, 1.4);
                 }});
    list.append({"a_letters", 20, true,
                 [](QPainter& p, const Ink& k) { letterA(p, k.line, 2.2, QRectF(3, 3, 14, 14)); }});
    list.append({"a_letterbs", 20, true, [](QPainter& p, const Ink& k) {
                     // The letter is drawn by hand here because letterA sets its own solid pen.
                     // The bar at y = 11 runs from 6 to 14, exactly where the legs are at that
                     // height. Separate drawLine calls start the dash pattern afresh on each
                     // stroke.
                     QPen d = pen(k.accent, 1.8);
                     d.setDashPattern({1.5, 1.0});
                     p.setPen(d);
                     p.drawLine(QPointF(3, 17), QPointF(10, 3));
                     p.drawLine(QPointF(10, 3), QPointF(17, 17));
                     p.drawLine(QPointF(6, 11), QPointF(14, 11));
                 }});
    list.append({"a_fill", 20, true, [](QPainter& p, const Ink& k) { bucket(p, k); }});
    list.append({"a_select", 20, true, [](QPainter& p, const Ink& k) { marquee(p, k, false, false); }});
    list.append({"a_selectany", 20, true, [](QPainter& p, const Ink& k) { marquee(p, k, false, true); }});
    list.append({"a_circhollbs", 20, true, [](QPainter& p, const Ink& k) { marquee(p, k, true, false); }});
    list.append({"a_wand", 20, true, [](QPainter& p, const Ink& k) {
                     p.setPen(pen(k.line, 2.2));
                     p.drawLine(QPointF(3, 17), QPointF(12, 8));
                     p.setPen(pen(k.accent, 1.3));
                     // The first two lines cross at (15, 4.5) to form the spark at the wand's tip;
                     // the other two are loose rays beside it.
                     for (QLineF l : {QLineF(15, 2, 15, 7), QLineF(12.5, 4.5, 17.5, 4.5),
                                      QLineF(17, 9, 18.5, 10.5), QLineF(10, 2, 11, 3.5)})
                         p.drawLine(l);
                 }});
    list.append({"a_draghand", 20, true, [](QPainter& p, const Ink& k) {
                     p.setPen(pen(k.line, 1.2));
                     p.setBrush(k.fill);
                     // One closed outline, traced clockwise from the lower left. Each finger is a
                     // line up, a curve over the tip and a line down, so the points depend on
                     // their order and a moved point must still meet its neighbours.
                     QPainterPath h;
                     h.moveTo(6, 18);
                     h.lineTo(3.5, 11);
                     h.quadTo(4.5, 9.5, 6, 11);
                     h.lineTo(6, 4.5);
                     h.quadTo(7.5, 3, 8.5, 4.5);
                     h.lineTo(8.5, 9);
                     h.lineTo(8.8, 3.3);
                     h.quadTo(10.3, 2, 11.5, 3.3);
                     h.lineTo(11.5, 9);
                     h.lineTo(12, 4.3);
                     h.quadTo(13.5, 3, 14.5, 4.5);
                     h.lineTo(14.5, 10);
                     h.lineTo(15, 7);
                     h.quadTo(16.5, 6, 17, 7.5);
                     h.lineTo(16.5, 13);
                     h.quadTo(15.5, 16.5, 14, 18);
                     h.closeSubpath();
                     p.drawPath(h);
                 }});
    list.append({"a_measure", 20, true, [](QPainter& p, const Ink& k) {
                     p.save();
                     p.translate(10, 10);
                     p.rotate(-35);
                     p.setPen(pen(k.line, 1.1));
                     p.setBrush(QColor(0xF2, 0xC9, 0x4C));
                     p.drawRect(QRectF(-9, -3, 18, 6));
                     // Ticks stand at the odd positions from -7 to 7, with every second one long.
                     // In C++ the remainder of a negative number is negative, so -7 % 4 is -3 and
                     // both 1 and -3 must be tested; the long ticks are at -7, -3, 1 and 5.
                     for (int i = -7; i <= 7; i += 2)
                         p.drawLine(QPointF(i, -3), QPointF(i, i % 4 == 1 || i % 4 == -3 ? 0 : -1));
                     p.restore();
                 }});
    list.append({"a_dropper", 20, true, [](QPainter& p, const Ink& k) {
                     p.save();
                     p.translate(10, 10);
                     // The dropper is described upright, bulb at the top; a turn of 45 degrees
                     // clockwise moves the tip to the lower left.
                     p.rotate(45);
                     p.setPen(pen(k.line, 1.1));
                     p.setBrush(k.fill);
                     p.drawRect(QRectF(-1.8, -4, 3.6, 11));
                     p.setBrush(k.line);
                     p.drawRoundedRect(QRectF(-3, -9, 6, 5), 1.5, 1.5);
                     p.setPen(pen(k.accent, 1.6));
                     p.drawLine(QPointF(0, 7), QPointF(0, 9));
                     p.restore();
                 }});
    list.append({"a_paste", 20, true, [](QPainter& p, const Ink& k) {
                     p.setPen(pen(k.line, 1.2));
                     // Painted from back to front: board, clip, sheet, then the cross on the
                     // sheet.
                     p.setBrush(k.soft);
                     p.drawRoundedRect(QRectF(3.5, 3.5, 13, 15), 1.5, 1.5);
                     p.setBrush(k.fill);
                     p.drawRect(QRectF(6.5, 2, 7, 3));
                     p.drawRect(QRectF(6, 7, 8, 9));
                     cross(p, QRectF(8, 9, 4, 4), k.accent, 1.4);
                 }});
    list.append({"a_undo", 20, true, [](QPainter& p, const Ink& k) {
                     p.setPen(pen(k.line, 2));
                     p.setBrush(Qt::NoBrush);
                     QPainterPath u;
                     // The line starts at x = 5, inside the arrowhead that spans 3 to 7, so the
                     // head drawn afterwards hides its round end. The curve bulges to x = 16.5,
                     // short of its control points at 18.
                     u.moveTo(5, 8);
                     u.lineTo(12, 8);
                     u.cubicTo(18, 8, 18, 17, 12, 17);
                     u.lineTo(8, 17);
                     p.drawPath(u);
                     p.setBrush(k.line);
                     p.drawPolygon(QPolygonF{QPointF(3, 8), QPointF(7, 4.5), QPointF(7, 11.5)});
                 }});
    list.append({"a_markup", 20, false, [green](QPainter& p, const Ink&) {
                     p.setPen(pen(QColor(0x30, 0x30, 0x30), 1.1));
                     p.setBrush(QColor(0xFF, 0xFF, 0xFF));
                     p.drawRect(QRectF(3, 3, 14, 14));
                     p.setPen(pen(green, 2.4));
                     p.drawLine(QPointF(5.5, 10.5), QPointF(8.5, 13.5));
                     p.drawLine(QPointF(8.5, 13.5), QPointF(14.5, 6));
                 }});
    list.append({"warn", 20, false, [](QPainter& p, const Ink&) {
                     p.setPen(pen(QColor(0x40, 0x30, 0x00), 1.2));
                     p.setBrush(QColor(0xF5, 0xC2, 0x18));
                     p.drawPolygon(QPolygonF{QPointF(10, 2), QPointF(18.5, 17.5), QPointF(1.5, 17.5)});
                     p.setPen(pen(QColor(0x20, 0x20, 0x20), 2));
                     p.drawLine(QPointF(10, 7.5), QPointF(10, 12));
                     // A point drawn with a round cap becomes a disc as wide as the pen, here 2
                     // units.
                     p.drawPoint(QPointF(10, 15));
                 }});
    // ---- view bar ----
    list.append({"a_colblock", 20, false, [red, blue, green, gold](QPainter& p, const Ink&) {
                     swatch(p, QRectF(2, 2, 8, 8), red);
                     swatch(p, QRectF(10, 2, 8, 8), blue);
                     swatch(p, QRectF(2, 10, 8, 8), green);
                     swatch(p, QRectF(10, 10, 8, 8), gold);
                 }});
    list.append({"a_blksym", 20, true, [](QPainter& p, const Ink& k) { symbolCells(p, k, 0); }});
    list.append({"a_colsym", 20, true, [](QPainter& p, const Ink& k) { symbolCells(p, k, 1); }});
    list.append({"a_blksymcol", 20, true, [](QPainter& p, const Ink& k) { symbolCells(p, k, 2); }});
    list.append({"a_stitch", 20, false, [red, blue](QPainter& p, const Ink&) {
                     cloth(p, QRectF(2, 2, 16, 16), QColor(0xF4, 0xEE, 0xE0), QColor(0xD8, 0xCF, 0xBA));
                     cross(p, QRectF(3.5, 3.5, 6, 6), red, 2.2);
                     cross(p, QRectF(10.5, 10.5, 6, 6), blue, 2.2);
                 }});
    list.append({"a_tstitch", 20, true, [red](QPainter& p, const Ink& k) {
                     // The cloth tones are chosen here rather than taken from the Ink, while the
                     // red stitches stay the same in both variants.
                     cloth(p, QRectF(2, 2, 16, 16),
                           k.dark ? QColor(0x50, 0x50, 0x58) : QColor(0xF4, 0xEE, 0xE0),
                           k.dark ? QColor(0x6A, 0x6A, 0x72) : QColor(0xD8, 0xCF, 0xBA));
                     p.setPen(pen(red, 2.4));
                     for (int i = 0; i < 3; ++i)
                         p.drawLine(QPointF(3.5 + i * 5, 16.5), QPointF(8.5 + i * 5, 11.5));
                     for (int i = 0; i < 3; ++i)
                         p.drawLine(QPointF(3.5 + i * 5, 9.5), QPointF(8.5 + i * 5, 4.5));
                 }});
    list.append({"diamond5dred", 20, false, [red](QPainter& p, const Ink&) {
                     p.setPen(pen(red.darker(140), 0.8));
                     for (int i = 0; i < 4; ++i) {
                         // Centres fall at 6 and 14 on each axis. The diamonds reach 4 units out,
                         // so neighbours touch at 10.
                         const QPointF c(6 + (i % 2) * 8, 6 + (i / 2) * 8);
                         // Gradient points are in the same coordinates as the shapes, so each
                         // diamond needs its own gradient placed around its centre; a shared one
                         // would shade the four as a single surface.
                         QLinearGradient g(c - QPointF(4, 4), c + QPointF(4, 4));
                         g.setColorAt(0, red.lighter(160));
                         g.setColorAt(1, red.darker(120));
                         p.setBrush(g);
                         p.drawPolygon(QPolygonF{c + QPointF(0, -4), c + QPointF(4, 0), c + QPointF(0, 4),
                                                 c + QPointF(-4, 0)});
                     }
                 }});
    list.append({"balloonred", 20, false, [red](QPainter& p, const Ink&) {
                     for (int i = 0; i < 4; ++i) {
                         const QPointF c(6 + (i % 2) * 8, 6 + (i / 2) * 8);
                         // The bright centre is shifted up and left by 1.3 to suggest a highlight.
                         // The far rim lies about 5.6 from it, beyond the radius of 4.5, and there
                         // the gradient simply keeps its last, darker colour.
                         QRadialGradient g(c - QPointF(1.3, 1.3), 4.5);
                         g.setColorAt(0, red.lighter(170));
                         g.setColorAt(1, red.darker(115));
                         p.setPen(Qt::NoPen);
                         p.setBrush(g);
                         p.drawEllipse(c, 3.8, 3.8);
                     }
                 }});
    list.append({"pixelhobred", 20, false, [red](QPainter& p, const Ink&) {
                     p.setPen(pen(red.darker(150), 0.6));
                     p.setBrush(red);
                     for (int i = 0; i < 4; ++i)
                         p.drawRoundedRect(QRectF(2.5 + (i % 2) * 8, 2.5 + (i / 2) * 8, 7, 7), 2, 2);
                 }});
    list.append({"perlercol", 20, false, [red, blue, green, gold](QPainter& p, const Ink&) {
                     const QColor c[] = {red, blue, green, gold};
                     for (int i = 0; i < 4; ++i) {
                         const QPointF m(6 + (i % 2) * 8, 6 + (i / 2) * 8);
                         // The pen itself forms the ring: 2.6 wide on a radius of 2.6, it covers
                         // 1.3 to 3.9 from the centre. The middle stays transparent, and rings 8
                         // apart keep a gap of 0.2.
                         p.setPen(pen(c[i], 2.6));
                         p.setBrush(Qt::NoBrush);
                         p.drawEllipse(m, 2.6, 2.6);
                     }
                 }});
    list.append({"a_roundbead", 20, false, [purple](QPainter& p, const Ink&) {
                     for (int i = 0; i < 4; ++i)
                         bead(p, QPointF(6 + (i % 2) * 8, 6 + (i / 2) * 8), 3.4, purple.lighter(130),
                              purple.darker(160));
                 }});
    list.append({"aid_plastic", 20, false, [](QPainter& p, const Ink&) {
                     p.setPen(Qt::NoPen);
                     p.setBrush(QColor(0xE8, 0xEC, 0xF0));
                     p.drawRect(QRectF(2, 2, 16, 16));
                     // The holes are painted as darker squares, so the sheet stays opaque
                     // throughout.
                     p.setBrush(QColor(0x9A, 0xA8, 0xB8));
                     for (int i = 0; i < 4; ++i)
                         for (int j = 0; j < 4; ++j)
                             p.drawRect(QRectF(3.3 + i * 4, 3.3 + j * 4, 2.2, 2.2));
                 }});
    list.append({"a_sep", 20, false, [](QPainter& p, const Ink&) {
                     p.setPen(pen(QColor(0x90, 0x90, 0x90), 1));
                     p.drawLine(QPointF(10, 2), QPointF(10, 18));
                 }});
    list.append({"a_design", 20, false, [red, blue, gold](QPainter& p, const Ink&) {
                     // Palette board with three colour wells.
                     p.setPen(pen(QColor(0x5A, 0x40, 0x20), 1));
                     p.setBrush(QColor(0xE8, 0xC8, 0x90));
                     QPainterPath b;
                     b.addEllipse(QRectF(2, 3, 16, 14));
                     QPainterPath hole;
                     hole.addEllipse(QRectF(11, 11, 3.5, 3.5));
                     // Subtracting the hole leaves it transparent, and the outline is drawn round
                     // its edge as well.
                     p.drawPath(b.subtracted(hole));
                     p.setPen(Qt::NoPen);
                     p.setBrush(red);
                     p.drawEllipse(QPointF(6.5, 8), 2, 2);
                     p.setBrush(blue);
                     p.drawEllipse(QPointF(11, 6.5), 2, 2);
                     p.setBrush(gold);
                     p.drawEllipse(QPointF(6.5, 13), 2, 2);
                 }});
    list.append({"a_exportto", 20, false, [blue](QPainter& p, const Ink&) {
                     // A thumbnail with its view frame.
                     p.setPen(pen(QColor(0x40, 0x40, 0x48), 1));
                     p.setBrush(QColor(0xF0, 0xF4, 0xF8));
                     p.drawRect(QRectF(2.5, 3.5, 15, 13));
                     p.setPen(pen(blue, 1.6));
                     // An alpha of 60 out of 255 lets the thumbnail show through the frame.
                     p.setBrush(QColor(0x2F, 0x6F, 0xC8, 60));
                     p.drawRect(QRectF(8, 7.5, 6.5, 5.5));
                 }});
    list.append({"aid_cloth4", 20, false, [](QPainter& p, const Ink&) {
                     cloth(p, QRectF(2, 2, 16, 16), QColor(0xF4, 0xEE, 0xE0), QColor(0xC8, 0xBC, 0xA0));
                 }});
    list.append({"a_color", 20, false, [](QPainter& p, const Ink&) {
                     const QColor c[] = {QColor(0xE0, 0x40, 0x40), QColor(0xF0, 0xC0, 0x30),
                                         QColor(0x40, 0xB0, 0x50), QColor(0x30, 0x80, 0xE0),
                                         QColor(0x90, 0x50, 0xC0), QColor(0xF0, 0x80, 0x30)};
                     p.setPen(Qt::NoPen);
                     for (int i = 0; i < 6; ++i) {
                         p.setBrush(c[i]);
                         // drawPie counts in sixteenths of a degree, so 960 is 60 degrees and six
                         // slices close the circle. They start at three o'clock and run
                         // anticlockwise.
                         p.drawPie(QRectF(2, 2, 16, 16), i * 960, 960);
                     }
                 }});
    list.append({"a_hpi", 20, true, [](QPainter& p, const Ink& k) {
                     p.setPen(pen(k.line, 1.1));
                     p.setBrush(Qt::NoBrush);
                     p.drawLine(QPointF(2, 15), QPointF(18, 15));
                     // Nine ticks stand 2 units apart from x = 2 to 18. Those with i = 0, 4 and 8
                     // are 5 units tall, the rest 2.5.
                     for (int i = 0; i <= 8; ++i)
                         p.drawLine(QPointF(2 + i * 2, 15), QPointF(2 + i * 2, i % 4 == 0 ? 10 : 12.5));
                     p.setPen(pen(k.accent, 1.4));
                     p.drawLine(QPointF(2, 5), QPointF(18, 5));
                     p.drawLine(QPointF(2, 3), QPointF(2, 7));
                     p.drawLine(QPointF(18, 3), QPointF(18, 7));
                 }});
    list.append({"aid_abs2", 20, false, [](QPainter& p, const Ink&) {
                     p.setPen(Qt::NoPen);
                     p.setBrush(QColor(0xFF, 0xFF, 0xFF));
                     p.drawRect(QRectF(2, 2, 16, 16));
                     p.setPen(pen(QColor(0xA0, 0xA0, 0xA8), 0.7));
                     // Seven thin lines each way, from 4 to 16, divide the sheet into 8 by 8
                     // cells. The heavier lines must follow, since the middle ones fall on the
                     // thin lines at 10.
                     for (int i = 1; i < 8; ++i) {
                         p.drawLine(QPointF(2 + i * 2, 2), QPointF(2 + i * 2, 18));
                         p.drawLine(QPointF(2, 2 + i * 2), QPointF(18, 2 + i * 2));
                     }
                     p.setPen(pen(QColor(0x20, 0x20, 0x28), 1.4));
                     p.setBrush(Qt::NoBrush);
                     p.drawRect(QRectF(2, 2, 16, 16));
                     p.drawLine(QPointF(10, 2), QPointF(10, 18));
                     p.drawLine(QPointF(2, 10), QPointF(18, 10));
                 }});
    list.append({"eraser", 20, true, [](QPainter& p, const Ink& k) {
                     p.save();
                     p.translate(10, 10);
                     p.rotate(-40);
                     p.setPen(pen(k.line, 1.1));
                     p.setBrush(QColor(0xF0, 0x9A, 0xA8));
                     // The two halves meet at x = 1. This one keeps its pink in both variants,
                     // while the other takes the fill colour.
                     p.drawRoundedRect(QRectF(-8, -4, 9, 8), 1.5, 1.5);
                     p.setBrush(k.fill);
                     p.drawRoundedRect(QRectF(1, -4, 7, 8), 1.5, 1.5);
                     p.restore();
                 }});
    list.append({"a_zoom", 20, true, [](QPainter& p, const Ink& k) {
                     p.setPen(pen(k.line, 2));
                     p.setBrush(Qt::NoBrush);
                     p.drawEllipse(QRectF(2.5, 2.5, 10, 10));
                     p.setPen(pen(k.line, 2.6));
                     // The lens rim passes 45 degrees at about (11, 11), so the handle starts
                     // close enough for the strokes to merge.
                     p.drawLine(QPointF(11.5, 11.5), QPointF(17.5, 17.5));
                 }});
    // ---- status bar: mirror modes ----
    list.append({"a_mirrorh", 20, true, [](QPainter& p, const Ink& k) { mirrorMode(p, k, 1); }});
    list.append({"a_mirrorv", 20, true, [](QPainter& p, const Ink& k) { mirrorMode(p, k, 2); }});
    list.append({"a_mirror4", 20, true, [](QPainter& p, const Ink& k) { mirrorMode(p, k, 3); }});
    list.append({"a_rotated", 20, true, [](QPainter& p, const Ink& k) { mirrorMode(p, k, 4); }});
    return list;
}

// Writes one file for one combination of picture, colour set and scale. A failure is reported and
// returned rather than ending the run, so the caller can go on with the rest.
bool save(const Picture& pic, const Ink& ink, int scale, const QDir& out) {
    // Image side and painter scale grow together: an edge of 20 at scale 2 gives 40 pixels, and
    // the same coordinates still fill the square.
    const int side = pic.edge * scale;
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it must be cleared before the first stroke.
    img.fill(Qt::transparent);
    {
        // The inner block ends the painter's life before the image is saved, so that painting has
        // finished by then.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        pic.draw(p, ink);
    }
    const QString name = QString::fromLatin1(pic.name) + (ink.dark ? QStringLiteral("dark") : QString()) +
                         (scale == 2 ? QStringLiteral("@2x") : QString()) + QStringLiteral(".png");
    if (!img.save(out.filePath(name))) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // Checked after the application object is built, because Qt removes the options it recognises
    // from argc and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: toolbar_pictures <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Creates missing parent folders too and succeeds if the folder already exists; the later
    // saves need it to be there.
    if (!QDir().mkpath(out.path())) return 1;
    bool ok = true;
    for (const Picture& pic : pictures())
        for (int scale : {1, 2}) {
            // The call stands to the left of && so that it runs even after an earlier failure.
            // With ok first, one bad file would stop all later ones from being written.
            ok = save(pic, kLight, scale, out) && ok;
            if (pic.withDark) ok = save(pic, kDark, scale, out) && ok;
        }
    // Returns 1 if even one file failed, while 2 is kept for wrong usage, so a calling script can
    // tell them apart.
    return ok ? 0 : 1;
}
