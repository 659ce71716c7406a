/*
 * Turns a lasso or oval drag into a mask picture, and paints the moving outline and the paste
 * preview into the picture already shown. Both mask builders start from the same white square and
 * blacken the chosen cells, and contains reads one pixel back. The drawing functions keep no state
 * between calls, so the caller passes the dash phase or the pointer position each time.
 */
#include "render/SelectionOverlays.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace SelectionMask {

namespace {
QImage blankMask() {
    QImage mask(kSide, kSide, QImage::Format_RGB32);
    mask.fill(Qt::white);
    return mask;
}
} // namespace

QImage lasso(const QList<point>& points) {
    QImage mask = blankMask();
    const qsizetype n = points.size() - 1;
    if (n < 4) return mask;
    // Segments 1-2, 3-4, ... joined into one figure; the pointer's first and trailing points
    // are left out, as the outline drawn during the drag leaves them out.
    QPolygonF figure;
    // With seven points, indexes 0 to 6, n is 6 and the loop takes the pairs 1-2 and 3-4. The 0.5
    // puts each corner at the centre of its cell.
    for (qsizetype i = 1; i <= n - 2; i += 2) {
        figure << QPointF(points[i].x + 0.5, points[i].y + 0.5);
        figure << QPointF(points[i + 1].x + 0.5, points[i + 1].y + 0.5);
    }
    QPainter g(&mask);
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setPen(QPen(Qt::black, 0));
    g.setBrush(Qt::black);
    // The cells the outline passes through count as inside, as the user drew round them.
    g.drawPolygon(figure);
    return mask;
}

QImage oval(int left, int top, int right, int bottom) {
    QImage mask = blankMask();
    // Both edge cells belong to the oval, hence the + 1: cells 0 to 3 give a width of 4, a centre
    // at 2 and a radius of 2, so cell 0 lies at dx -0.75.
    const double w = right - left + 1, h = bottom - top + 1;
    if (w <= 0 || h <= 0) return mask;
    const double cx = left + w / 2, cy = top + h / 2;
    const double rx = w / 2, ry = h / 2;
    // The loop is cut to the mask but centre and radii are not, so an oval running off the edge
    // keeps its shape.
    const int y0 = std::max(0, top), y1 = std::min(kSide - 1, bottom);
    const int x0 = std::max(0, left), x1 = std::min(kSide - 1, right);
    for (int y = y0; y <= y1; ++y) {
        const double dy = (y + 0.5 - cy) / ry;
        auto* line = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = x0; x <= x1; ++x) {
            const double dx = (x + 0.5 - cx) / rx;
            if (dx * dx + dy * dy <= 1.0) line[x] = qRgb(0, 0, 0);
        }
    }
    return mask;
}

bool contains(const QImage& mask, int x, int y) {
    if (mask.isNull() || x < 0 || y < 0 || x >= mask.width() || y >= mask.height()) return false;
    return qRed(mask.pixel(x, y)) < kInsideBelow;
}

} // namespace SelectionMask

void drawSelectionOutline(QImage& target, const CellRect& selection, const CanvasGrid& grid, int phase,
                          bool oval) {
    if (target.isNull()) return;
    const int s = grid.squareSize, t = grid.squareSizeY;
    const double r = double(t) / std::max(1, s);
    // Corners in either order outline the same cells.
    const int L = (std::min(selection.left, selection.right) - grid.topLeftX) * s;
    const int R = (std::max(selection.left, selection.right) - grid.topLeftX + 1) * s;
    const int T = (std::min(selection.top, selection.bottom) - grid.topLeftY) * t;
    const int B = (std::max(selection.top, selection.bottom) - grid.topLeftY + 1) * t;
    // Horizontal bands follow the cell's proportions while vertical ones stay 3 pixels wide: cells
    // of 10 by 20 pixels give bands 6 pixels high.
    const double thick = 3 * r;
    QPainter g(&target);
    const QColor white(0xFF, 0xFF, 0xFF), black(0, 0, 0);
    g.fillRect(QRectF(L, T, R - L, thick), white);
    g.fillRect(QRectF(L, B, R - L, thick), white);
    for (int x = L + phase; x <= R - 3; x += 5) {
        g.fillRect(QRectF(x, T, 3, thick), black);
        g.fillRect(QRectF(x, B, 3, thick), black);
    }
    g.fillRect(QRectF(L, T, 3, B - T), white);
    g.fillRect(QRectF(R, T, 3, B - T), white);
    for (int y = T + phase; y <= B - 3; y += 5) {
        g.fillRect(QRectF(L, y, 3, thick), black);
        g.fillRect(QRectF(R, y, 3, thick), black);
    }
    if (oval) {
        g.setPen(QPen(white, 1));
        g.setBrush(Qt::NoBrush);
        g.drawEllipse(QRect(L, T, R - L, B - T));
    }
}

void composePastePreview(QImage& target, const QImage& offScreen, const QImage& clip, const PastePreview& p,
                         const CanvasGrid& grid) {
    // Equal size and format let the pixels go into the picture already there. Either way the base
    // must be in place before the painter opens on target.
    if (target.size() == offScreen.size() && target.format() == offScreen.format())
        std::memcpy(target.bits(), offScreen.constBits(), size_t(offScreen.sizeInBytes()));
    else
        target = offScreen.copy();
    QPainter g(&target);
    if (!clip.isNull()) g.drawImage(p.origin + clip.offset(), clip); // a window into a large clip
    if (!p.centreLines) return;
    const int s = grid.squareSize, t = grid.squareSizeY;
    const int offX = p.clipWidth % 2 != 0 ? s / 2 : s;
    const int offY = p.clipHeight % 2 != 0 ? t / 2 : t;
    g.setPen(QColor(0, 0xE6, 0));
    const int ly = p.pointerCell.y() + offY, lx = p.pointerCell.x() + offX;
    g.drawLine(0, ly, p.chartWidth * s, ly);
    g.drawLine(lx, 0, lx, p.chartHeight * t);
}
