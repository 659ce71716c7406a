/*
 * Builds a control's font and paints two simple shapes with a caller's painter. The functions
 * share no state, and both painting functions put back the painter settings they change.
 */
#include "controls/ControlPainting.h"

#include <QApplication>
#include <QPainter>
#include <QRect>

namespace ControlPainting {

QFont font(const QString& family, double points) {
    QFont f = QApplication::font();
    if (!family.isEmpty() && family.compare(QLatin1String("system"), Qt::CaseInsensitive) != 0)
        f.setFamily(family);
    // The sizes the controls are given are the 72-dpi points of their first home, one pixel each.
    if (points > 0) f.setPixelSize(std::max(1, qRound(points)));
    return f;
}

void verticalGradient(QPainter& g, int W, int H, const QColor& c0, const QColor& c1) {
    const bool aa = g.testRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::Antialiasing, false);
    // With a = 0, b = 255 and H = 2 the rows get 0, 127 and 255; the cast cuts 127.5 down.
    const auto channel = [H](int a, int b, int y) {
        return H > 0 ? static_cast<int>(a + y * static_cast<double>(b - a) / H) : a;
    };
    for (int y = 0; y <= std::max(0, H); ++y) {
        const QColor c(channel(c0.red(), c1.red(), y), channel(c0.green(), c1.green(), y),
                       channel(c0.blue(), c1.blue(), y));
        g.fillRect(0, y, W, 1, c);
    }
    g.setRenderHint(QPainter::Antialiasing, aa);
}

void outline(QPainter& g, const QRect& r, const QColor& colour) {
    if (r.width() <= 0 || r.height() <= 0) return;
    g.save();
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setPen(QPen(colour, 0));
    g.setBrush(Qt::NoBrush);
    // Qt strokes a rectangle one pixel beyond its width and height, so a 10 x 10 area is drawn as
    // 9 x 9 to stay inside.
    g.drawRect(r.adjusted(0, 0, -1, -1));
    g.restore();
}

} // namespace ControlPainting
