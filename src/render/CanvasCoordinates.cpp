/*
 * Turns pixels on the chart canvas into cells and grid positions, and works out the snapping,
 * rectangles, stroke cells, scroll steps, read-outs and frame geometry built on them. CanvasGrid
 * supplies the cell size and first visible cell; the free functions take what they need as
 * arguments and keep nothing between calls. Positions from pressStart count grid lines, the unit
 * releaseRect expects, while releaseRect answers in inclusive cells.
 */
#include "render/CanvasCoordinates.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {
// Rounds down where plain division rounds toward zero: -1 / 12 gives 0 with a remainder, the signs
// differ, so the result is -1.
int floorDiv(int a, int b) {
    const int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
} // namespace

// Truncation puts a pixel just left of the chart in column 0: with 12-pixel cells and topLeftX 0,
// x = -5 gives 0 here but -1 from wholeCellX.
int CanvasGrid::cellUnderX(int x) const {
    return int(std::trunc(cellX(x)));
}

int CanvasGrid::cellUnderY(int y) const {
    return int(std::trunc(cellY(y)));
}

int CanvasGrid::wholeCellX(int x) const {
    return topLeftX + floorDiv(x, std::max(1, squareSize));
}

int CanvasGrid::wholeCellY(int y) const {
    return topLeftY + floorDiv(y, std::max(1, squareSizeY));
}

double CanvasGrid::halfCellX(int x) const {
    // Counts half cells, then halves the count: x = 20 at 12 pixels gives floor(3.33) = 3, so 1.5
    // cells.
    return topLeftX + std::floor(2.0 * x / std::max(1, squareSize)) / 2.0;
}

double CanvasGrid::halfCellY(int y) const {
    return topLeftY + std::floor(2.0 * y / std::max(1, squareSizeY)) / 2.0;
}

double snapPosition(double v, bool halves) {
    if (halves) return 0.5 * std::trunc(2.0 * v + 0.5);
    return std::floor(v + 0.9);
}

PressStart pressStart(double xf, double yf, bool halves, int chartWidth, int chartHeight, bool snapX,
                      bool snapY) {
    PressStart p;
    p.xf = snapX ? snapPosition(xf, halves) : xf;
    p.yf = snapY ? snapPosition(yf, halves) : yf;
    p.x = int(std::trunc(p.xf));
    // chartWidth itself is allowed, being the grid line after the last column. Both xf and x are
    // cut, so that they keep naming the same line.
    if (p.x > chartWidth) {
        p.x = chartWidth;
        p.xf = chartWidth;
    }
    p.y = int(std::trunc(p.yf));
    if (p.y > chartHeight) {
        p.y = chartHeight;
        p.yf = chartHeight;
    }
    return p;
}

CellRect releaseRect(int startX, int startY, int endX, int endY, int chartWidth, int chartHeight) {
    CellRect r;
    r.left = std::min(startX, endX);
    r.right = std::min(std::max(startX, endX) - 1, chartWidth - 1);
    r.top = std::min(startY, endY);
    r.bottom = std::min(std::max(startY, endY) - 1, chartHeight - 1);
    return r;
}

CellRect lassoBounds(const QList<point>& points) {
    CellRect r{999, 999, 0, 0};
    for (const point& p : points) {
        r.left = std::min(r.left, int(p.x));
        r.top = std::min(r.top, int(p.y));
        r.right = std::max(r.right, int(p.x));
        r.bottom = std::max(r.bottom, int(p.y));
    }
    return r;
}

QList<QPoint> cellsBetween(QPoint from, QPoint to) {
    // Bresenham's walk, in integers, so that a stroke and its reverse cover the same kind of line.
    const int dx = std::abs(to.x() - from.x()), dy = -std::abs(to.y() - from.y());
    const int sx = from.x() < to.x() ? 1 : -1, sy = from.y() < to.y() ? 1 : -1;
    QList<QPoint> cells;
    cells.reserve(std::max(dx, -dy));
    int x = from.x(), y = from.y();
    int error = dx + dy;
    while (x != to.x() || y != to.y()) {
        // Both tests must use this one value, taken before error changes; when both pass, the step
        // is diagonal. From (0, 0) to (3, 1) the error starts at 2 and the walk gives (1, 0), (2,
        // 1), (3, 1).
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
        cells.append(QPoint(x, y));
    }
    return cells;
}

QString hoverReadout(int cx, int cy, int chartWidth) {
    if (cx < 0 || cy < 0 || cx > chartWidth) return {};
    return QStringLiteral("%1 x %2").arg(cx + 1).arg(cy + 1);
}

QString dragSizeReadout(double w, double h, bool measure, double hpi, bool metric) {
    // The C locale keeps the decimal point a dot whatever the user's language.
    const QLocale c = QLocale::c();
    QString text = c.toString(w, 'g', 15) + QStringLiteral(" x ") + c.toString(h, 'g', 15);
    if (!measure) return text;
    // A 3 by 4 drag at 14 cells per inch is 5 / 14 inch, shown as 0.4inch or 9.1mm.
    const double inches = std::sqrt(w * w + h * h) / (hpi > 0 ? hpi : 14.0);
    if (metric)
        return text + QStringLiteral(" ..") + c.toString(inches * 25.4, 'f', 1) + QStringLiteral("mm");
    return text + QStringLiteral(" ..") + c.toString(inches, 'f', 1) + QStringLiteral("inch");
}

EdgeScroll edgeScroll(int x, int y, int width, int height, int h, int hMax, int v, int vMax) {
    EdgeScroll s{false, h, v};
    s.inBand = (x >= 0 && x <= 10) || x > width - 11 || (y >= 0 && y <= 10) || y > height - 11;
    if (!s.inBand) return s;
    if (x > width - 11 && s.h < hMax - 10) s.h += 10;
    if (y > height - 11 && s.v < vMax - 10) s.v += 10;
    // Both steps can apply in one call: 15 goes to 5, then to 4. Once at 10 or less only the
    // single step is left, which brings the bar exactly to 0.
    if (x < 11 && s.h > 10) s.h -= 10;
    if (x < 11 && s.h > 0) s.h -= 1;
    if (y < 11 && s.v > 10) s.v -= 10;
    if (y < 11 && s.v > 0) s.v -= 1;
    return s;
}

QPoint pastePreviewOrigin(int x, int y, const CanvasGrid& grid, bool halves, int clipWidth, int clipHeight) {
    const int s = std::max(1, grid.squareSize), t = std::max(1, grid.squareSizeY);
    // Multiplying before halving rounds to a pixel only once: x = 20 with 12-pixel cells gives 12
    // * 3 / 2 = 18 with halves, 12 without.
    const int px = halves ? (s * ((2 * x) / s)) / 2 : s * (x / s);
    const int py = halves ? (t * ((2 * y) / t)) / 2 : t * (y / t);
    const int hw = (clipWidth - 1) / 2;
    const int hh = (clipHeight - 1) / 2;
    return {px - hw * s, py - hh * t};
}

QRect layerDragGeometry(const QRect& frame, const QString& handle, int x, int y, int gx, int gy, int offsetX,
                        int offsetY, int minWidth, int minHeight) {
    const int L0 = frame.left(), T0 = frame.top();
    // QRect::right() is left + width - 1, so the far edges are worked out from the size instead.
    const int R0 = L0 + frame.width(), B0 = T0 + frame.height();
    int left = L0, top = T0, right = R0, bottom = B0;
    if (handle.isEmpty()) {
        left = x - offsetX;
        top = y - offsetY;
        return QRect(left, top, frame.width(), frame.height());
    }
    const bool moveLeft =
        handle.startsWith(u'T') ? handle == QStringLiteral("TL") : handle == QStringLiteral("BL");
    const bool moveTop = handle.startsWith(u'T');
    // The edge opposite the dragged one stays put and limits it: with R0 = 300 and minWidth 50, a
    // pointer at 280 leaves left at 250.
    if (moveLeft)
        left = std::min(x + gx, R0 - minWidth);
    else
        right = std::max(x + gx, L0 + minWidth);
    if (moveTop)
        top = std::min(y + gy, B0 - minHeight);
    else
        bottom = std::max(y + gy, T0 + minHeight);
    return QRect(left, top, right - left, bottom - top);
}
