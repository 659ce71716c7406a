/*
 * Paints the track, filled part, thumb and arrows from the public fields, and turns mouse
 * positions back into a value. Painting goes from value through percent to pixels; valueAt makes
 * the reverse trip for a drag, so both must keep to the same track, from buttonwidth to width less
 * buttonwidth. The mouse handlers store the new value before raising Changing, so a slot already
 * reads it.
 */
#include "controls/MiniScroll.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace {
const QColor kOutline(0x10, 0x10, 0x10);
const QColor kStepFill(0xC0, 0xC0, 0xC0);

void triangle(QPainter& g, const QPolygonF& points) {
    g.save();
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setPen(QPen(kOutline, 1));
    g.setBrush(kStepFill);
    g.drawPolygon(points);
    g.restore();
}
} // namespace

MiniScroll::MiniScroll(QWidget* parent) : QWidget(parent) {
    // Transparent: the window's background shows outside what the slider paints.
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
}

void MiniScroll::calcperc() {
    // The casts keep the fraction that whole-number division would lose: 15 in a range of 10 to 30
    // gives 0.25.
    percent = max != min ? static_cast<double>(value - min) / static_cast<double>(max - min) : 0.0;
}

void MiniScroll::drawleft(QPainter& g) {
    const double H = g.device()->height();
    const double bw = static_cast<double>(buttonwidth);
    triangle(g, QPolygonF({QPointF(4, std::trunc(H / 2)), QPointF(bw - 6, 4), QPointF(bw - 6, H - 3)}));
}

void MiniScroll::drawright(QPainter& g) {
    const double H = g.device()->height();
    const double Wg = g.device()->width();
    const double bw = static_cast<double>(buttonwidth);
    triangle(g, QPolygonF({QPointF(Wg - 4, std::trunc(H / 2)), QPointF(Wg - bw + 6, 4),
                           QPointF(Wg - bw + 6, H - 3)}));
}

void MiniScroll::DrawGradient(QPainter& g, int x, int y, int w, int h, const QColor& c1, const QColor& c2) {
    for (int i = 0; i <= h; ++i) {
        // Row 0 is c2 and row h is c1, so h + 1 lines are drawn. With h 4, reds of 100 in c1 and
        // 200 in c2 give 175 on row 1.
        const double t = h > 0 ? static_cast<double>(i) / h : 0.0;
        const auto mix = [t](int a, int b) { return static_cast<int>(b * (1 - t) + a * t); };
        g.setPen(QColor(mix(c1.red(), c2.red()), mix(c1.green(), c2.green()), mix(c1.blue(), c2.blue())));
        g.drawLine(x, y + i, x + w, y + i);
    }
}

void MiniScroll::paintEvent(QPaintEvent*) {
    QPainter g(this);
    calcperc();
    const double W = width();
    const double H = height();
    const double bw = static_cast<double>(buttonwidth);
    const double p = percent;
    const auto fill = [&g](double x, double y, double w, double h, const QColor& c) {
        // Rectangles of no width draw nothing (the amount part at the minimum).
        const QRect r(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h));
        if (r.width() > 0 && r.height() > 0) g.fillRect(r, c);
    };
    fill(bw - 2, 2, W - 2 * bw + 4, H - 4, UnusedColor);
    fill(bw - 2, 2, (W - 2 * bw) * p - 2, H - 4, AmountColor);
    // The 13 centres the 11-pixel thumb on 18, the default buttonwidth, at percent 0. At width 136
    // and percent 0.5 it starts at 63 and covers the last pixel of the amount part.
    const double thumbX = (W - 2 * bw) * p + 13;
    fill(thumbX, 0, 11, H, SliderColor);
    g.setPen(QPen(kOutline, 0));
    g.setBrush(Qt::NoBrush);
    // The outline makes a rectangle one pixel larger each way, so 10 by H - 1 matches the filled
    // 11 by H.
    g.drawRect(QRect(static_cast<int>(thumbX), 0, 10, static_cast<int>(H) - 1));
    drawleft(g);
    drawright(g);
}

std::optional<qint64> MiniScroll::valueAt(int x) const {
    const qint64 W = width();
    const qint64 bw = buttonwidth;
    // Both ends belong to the track: bw gives min and W - bw gives max. At width 136 with a range
    // of 0 to 50, x 68 gives 25.
    if (x < bw || x > W - bw || W - 2 * bw <= 0) return std::nullopt;
    return static_cast<qint64>(static_cast<double>(max - min) * static_cast<double>(x - bw) /
                                   static_cast<double>(W - 2 * bw) +
                               static_cast<double>(min));
}

void MiniScroll::mousePressEvent(QMouseEvent* event) {
    event->accept();
    const double x = event->position().x();
    const double W = width();
    const double bw = static_cast<double>(buttonwidth);
    if (x < bw - 2) {
        // The new value shows at the repaint of the release.
        if (min < value) --value;
        emit Changing();
    }
    if (x > W - bw - 2) {
        if (value < max) ++value;
        emit Changing();
        update();
    }
}

void MiniScroll::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() == Qt::NoButton) return;
    const auto v = valueAt(static_cast<int>(std::floor(event->position().x())));
    // A drag off the track keeps the last value, and moves within one value raise nothing.
    if (!v || *v == value) return;
    value = *v;
    update();
    emit Changing();
}

void MiniScroll::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    update();
    emit Changed();
}
