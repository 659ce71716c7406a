/*
 * Paints an internal clip, its cells first and then its lines and marks, through a QPainter.
 * rendermotif limits the cells to what the paint device can show, shifts the painter so that the
 * first wanted cell lands at the origin, and passes the same painter on to renderbs. Both look
 * colours up through clipColour, which throws on a bad index; rendermotif logs that and leaves the
 * picture as far as it got, while a direct caller of renderbs receives the exception.
 */
#include "render/ClipPicture.h"

#include "base/Routines.h"
#include "chart/Chart.h"
#include "render/MarkDrawing.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>

#include <cmath>
#include <stdexcept>

namespace {

// The range is checked before the cast to an unsigned index, which would turn a negative number
// into a huge one. A slot without a valid colour paints black.
QColor clipColour(const InternalClip& clip, qint64 c) {
    if (c < 0 || c >= InternalClip::kSlots) throw std::out_of_range("colour outside the clip palette");
    const QColor colour = clip.palRGB[std::size_t(c)];
    return colour.isValid() ? colour : QColor(Qt::black);
}

// White would vanish on the preview, whose white is see-through.
QColor lifted(const QColor& colour) {
    return colour.rgb() == qRgb(255, 255, 255) ? QColor(250, 250, 250) : colour;
}

// A one-pixel outline inside the box it edges, so that a mark covers exactly its size.
QRectF edge(const QRectF& box) {
    return box.adjusted(0.5, 0.5, -0.5, -0.5);
}

} // namespace

// Positions are taken relative to L and T, so the painter's origin must stand for the clip's
// top-left corner. The painter's pen and brush are changed and not put back.
void renderbs(QPainter& g, const InternalClip& clip, int L, int T, int R, int B, int cw, int ch,
              const Chart* buttonChart) {
    // Height of a cell over its width; mark sizes start from cw and are multiplied by this to suit
    // cells that are not square.
    const double r = double(ch) / cw;
    QPen pen(Qt::SolidLine);
    // A pen is one width: the thicker of the two cell-fifths, at least 3 pixels.
    pen.setWidthF(std::max({3.0, cw / 5.0, ch / 5.0}));
    pen.setCapStyle(Qt::RoundCap);
    // R is the last column, so its far edge is grid line R + 1: with L = 2 and R = 5, positions 2
    // to 6 are inside, both ends included.
    const auto insideX = [&](double x) { return x >= L && x <= R + 1; };
    const auto insideY = [&](double y) { return y >= T && y <= B + 1; };
    g.setBrush(Qt::NoBrush);
    for (const auto& [key, b] : clip.bs_copy) {
        // A line with either end outside is left out whole, not cut at the border.
        if (!insideX(b.x1) || !insideX(b.x2) || !insideY(b.y1) || !insideY(b.y2)) continue;
        pen.setColor(lifted(clipColour(clip, b.cul)));
        g.setPen(pen);
        g.drawLine(QPointF((b.x1 - L) * cw, (b.y1 - T) * ch), QPointF((b.x2 - L) * cw, (b.y2 - T) * ch));
    }
    g.setPen(QPen(Qt::black, 1));
    for (const auto& entry : clip.knots_copy) {
        const Knot& k = entry.second;
        // Marks with a colour below 1 are passed over here, before clipColour could throw on a
        // negative one.
        if (!insideX(k.x1) || k.Cul < 1 || !insideY(k.y1)) continue;
        const double px = (k.x1 - L) * cw, py = (k.y1 - T) * ch;
        const auto block = [&](double w, double h) {
            g.fillRect(QRectF(px, py, w, h), clipColour(clip, k.Cul));
        };
        switch (k.bIsBead) {
        case 0: {
            const int d = int(cw * 0.3);
            // Filled without a pen first, then outlined without a brush, so that the outline can
            // be drawn through edge and stay within the mark's box.
            g.setPen(Qt::NoPen);
            g.setBrush(lifted(clipColour(clip, k.Cul)));
            g.drawEllipse(QRectF(std::trunc(px), std::trunc(py), d, d));
            g.setPen(QPen(Qt::black, 1));
            g.setBrush(Qt::NoBrush);
            g.drawEllipse(edge(QRectF(std::trunc(px), std::trunc(py), d, d * r)));
            break;
        }
        case 1: {
            const int d = int(cw * 0.8);
            // Centred on the mark's position, unlike kind 0, which has its top-left corner there:
            // at cw = 20, d is 16 and the body starts 8 pixels to the left and above.
            const QRectF body(std::trunc(px - d / 2.0), std::trunc(py - d / 2.0), d, d);
            g.setPen(Qt::NoPen);
            g.setBrush(lifted(clipColour(clip, k.Cul)));
            g.drawEllipse(body);
            g.setPen(QPen(Qt::black, 1));
            g.setBrush(Qt::NoBrush);
            g.drawEllipse(edge(body));
            g.setPen(Qt::NoPen);
            g.setBrush(Qt::black);
            g.drawEllipse(QRectF(body.x() + cw / 5.0, body.y() + ch / 5.0, cw / 5.0, ch / 5.0));
            g.setBrush(Qt::NoBrush);
            g.setPen(QPen(Qt::black, 1));
            break;
        }
        // Kinds 2 to 10 are plain rectangles with their top-left corner at the mark's position,
        // sized in cells and cut to whole pixels. With cw = 10 and ch = 20, kind 8 is 15 by 30.
        case 2: block(int(cw * 0.5), int(cw * 0.5 * r)); break;
        case 3: block(int(cw * 0.5), int(cw * r)); break;
        case 4: block(cw, int(cw / 2.0 * r)); break;
        case 5: block(cw, int(cw * r)); break;
        case 6: block(int(cw * 1.5), int(cw * r)); break;
        case 7: block(cw, int(cw * r * 1.5)); break;
        case 8: block(int(cw * 1.5), int(cw * r * 1.5)); break;
        case 9: block(2 * cw, int(cw * r * 2)); break;
        case 10: block(11 * cw, int(cw * r)); break;
        default:
            // Without a buttonChart, kinds 41 to 65 draw nothing, like the kinds that have no
            // case.
            if (k.bIsBead >= 41 && k.bIsBead <= 65 && buttonChart)
                DrawButton(g, *buttonChart, cw, int(cw * r), L, T, k, 0, 0);
            break;
        }
    }
    g.setPen(QPen(Qt::black, 1));
}

// c0 and r0 are the first column and row to show, counted from the clip's own corner; negative
// ones become 0. A ch of 0 or less means square cells.
void rendermotif(QPainter& g, const InternalClip& clip, int cw, int ch, const Chart* buttonChart, int c0,
                 int r0) {
    if (cw < 1) return;
    if (ch <= 0) ch = cw;
    // Paired with the restore at the end, which is also reached after a caught exception; a return
    // added inside the try would skip it.
    g.save();
    try {
        g.setRenderHint(QPainter::Antialiasing, false);
        const int L = clip.selleft, T = clip.seltop, R = clip.selright, B = clip.selbottom;
        // Only as far as the picture reaches, plus a spare column and row.
        const QPaintDevice* device = g.device();
        const int columns = device ? int(double(device->width()) / cw + 1) : R - L;
        const int rows = device ? int(double(device->height()) / ch + 1) : B - T;
        c0 = std::max(0, c0);
        r0 = std::max(0, r0);
        // With 100 pixels at cw = 20, columns is 6: from c0 = 10 the loop ends at 16, or at 13 if
        // the clip's last column is 13.
        const int lastColumn = R - L - c0 + 1 < columns ? R - L : c0 + columns;
        const int lastRow = B - T - r0 + 1 < rows ? B - T : r0 + rows;
        // Cells keep their place counted from the clip's corner and the shift does the scrolling:
        // column 10 at cw = 20 is drawn at x = 200 and lands on 0. The lines and marks in renderbs
        // rely on the same shift.
        g.translate(-double(c0) * cw, -double(r0) * ch);
        g.setPen(Qt::NoPen);
        for (int i = c0; i <= lastColumn; ++i)
            for (int j = r0; j <= lastRow; ++j) {
                int c1 = 0, c2 = 0, dir = 0;
                clip.GetAll(L + i, T + j, c1, c2, dir);
                if (c1 == 0 && c2 == 0) continue;
                const double x = double(i) * cw, y = double(j) * ch;
                const QPointF tl(x, y), tr(x + cw, y), bl(x, y + ch), br(x + cw, y + ch);
                const auto half = [&](int c, const QPolygonF& triangle) {
                    // An empty half is left unpainted, so the background shows through it.
                    if (c <= 0) return;
                    g.setBrush(lifted(clipColour(clip, c)));
                    g.drawPolygon(triangle);
                };
                if (dir == 0) {
                    if (c1 > 0) g.fillRect(QRectF(x, y, cw, ch), lifted(clipColour(clip, c1)));
                } else if (dir == 1) {
                    // Direction 1 splits the cell from top left to bottom right, with c2 above and
                    // c1 below; direction 2 splits it the other way, with c1 at the top left and
                    // c2 at the bottom right.
                    half(c2, QPolygonF({tl, tr, br}));
                    half(c1, QPolygonF({tl, bl, br}));
                } else if (dir == 2) {
                    half(c2, QPolygonF({tr, br, bl}));
                    half(c1, QPolygonF({tl, bl, tr}));
                }
            }
        g.setPen(QPen(Qt::black, 1));
        // Comes after the cell loop, since fills painted later would cover the lines and marks.
        renderbs(g, clip, L, T, R, B, cw, ch, buttonChart);
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in render motif ") + QString::fromUtf8(e.what()));
    }
    g.restore();
}
