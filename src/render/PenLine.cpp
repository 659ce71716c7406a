/*
 * Draws a line as the area a rectangular pen sweeps when its top-left corner moves from one point
 * to the other. The polygon function finds that area, the solid overload fills it, and the dashed
 * overload cuts the line into short solid strokes and hands each to the solid one.
 */
#include "render/PenLine.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

QPolygonF penLinePolygon(QPointF from, QPointF to, double penWidth, double penHeight) {
    const double w = std::max(0.0, penWidth);
    const double h = std::max(0.0, penHeight);
    // Corners of the pen at both ends; the swept area is their convex hull.
    std::array<QPointF, 8> p = {from,
                                from + QPointF(w, 0),
                                from + QPointF(w, h),
                                from + QPointF(0, h),
                                to,
                                to + QPointF(w, 0),
                                to + QPointF(w, h),
                                to + QPointF(0, h)};
    // The hull passes need the corners ordered by x, then y; this also puts equal corners side by
    // side.
    std::sort(p.begin(), p.end(), [](const QPointF& a, const QPointF& b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    auto cross = [](const QPointF& o, const QPointF& a, const QPointF& b) {
        return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
    };
    // Monotone chain.
    std::array<QPointF, 16> hull{};
    int k = 0;
    for (const QPointF& q : p) {
        // Zero counts as a turn to drop, so repeated corners and points along an edge vanish. From
        // (0,0) to (10,5) with a 2 x 2 pen, six corners remain.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], q) <= 0)
            --k;
        hull[k++] = q;
    }
    // The way back must not pop the first chain, hence the floor in lower.
    for (int i = int(p.size()) - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], p[i]) <= 0)
            --k;
        hull[k++] = p[i];
    }
    QPolygonF polygon;
    // The second pass ends on the starting corner again, so the last entry is left out.
    for (int i = 0; i + 1 < k; ++i)
        polygon << hull[i];
    return polygon;
}

void drawPenLine(QPainter& painter, QPointF from, QPointF to, double penWidth, double penHeight,
                 const QColor& colour) {
    if (!(penWidth > 0 && penHeight > 0)) return; // a pen with no size leaves no ink
    const QPolygonF area = penLinePolygon(from, to, penWidth, penHeight);
    if (area.size() < 3) return;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(area);
    painter.restore();
}

void drawPenLine(QPainter& painter, QPointF from, QPointF to, double penWidth, double penHeight,
                 const QColor& colour, double dash, double gap) {
    const QPointF along = to - from;
    const double length = std::hypot(along.x(), along.y());
    // A zero-length line also leaves here, before the division by length.
    if (!(dash > 0 && gap > 0) || length <= dash) {
        drawPenLine(painter, from, to, penWidth, penHeight, colour);
        return;
    }
    const QPointF unit = along / length;
    // The pen's own reach along the line counts towards each dash, as a butt-capped dash would.
    const double reach = std::abs(unit.x()) * penWidth + std::abs(unit.y()) * penHeight;
    // Level line, pen 2 x 2, dash 6, gap 4: the stroke is 4, inks 6, and the next starts at 10.
    const double stroke = std::max(0.0, dash - reach);
    for (double start = 0; start < length; start += dash + gap)
        drawPenLine(painter, from + unit * start, from + unit * std::min(start + stroke, length), penWidth,
                    penHeight, colour);
}
