#include "render/RenderSettings.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cmath>

RenderSettings RenderSettings::defaults() {
    RenderSettings s;
    s.woodpic = builtInWoodPicture();
    s.centralclothpic = builtInClothPicture();
    s.Markup2 = makeMarkupTile(s.markupcolor);
    return s;
}

QImage makeMarkupTile(const QColor& colour) {
    QImage tile(kMarkupImageSize, kMarkupImageSize, QImage::Format_ARGB32_Premultiplied);
    // 72 dpi, so a text size in points is a size in pixels.
    tile.setDotsPerMeterX(2835);
    tile.setDotsPerMeterY(2835);
    tile.fill(colour);
    const int value = std::max({colour.red(), colour.green(), colour.blue()});
    QPainter p(&tile);
    p.setPen(value < 128 ? Qt::white : Qt::black);
    QFont f = p.font();
    f.setPointSizeF(20);
    p.setFont(f);
    p.drawText(QPointF(2, 19), QStringLiteral(u"\u2714\uFE0E"));
    return tile;
}

QImage builtInWoodPicture() {
    // Warm planks with a wavy grain; only its look matters, cells scale it whole.
    const int w = 96, h = 96;
    QImage wood(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(wood.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double wave = std::sin((y + 6.0 * std::sin(x * 0.09)) * 0.55);
            const double ring = 0.5 + 0.5 * wave;
            const int r = int(176 + 40 * ring), g = int(122 + 30 * ring), b = int(70 + 18 * ring);
            line[x] = qRgb(r, g, b);
        }
    }
    return wood;
}

QImage builtInClothPicture() {
    // One square of even-weave cloth: threads crossing, the holes at the corners.
    const int n = 48;
    QImage cloth(n, n, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < n; ++y) {
        auto* line = reinterpret_cast<QRgb*>(cloth.scanLine(y));
        for (int x = 0; x < n; ++x) {
            // Distance to the nearest corner hole, and the weave's soft ridges.
            const double dx = std::min(x + 0.5, n - x - 0.5), dy = std::min(y + 0.5, n - y - 0.5);
            const double hole = std::hypot(dx, dy);
            double v = 225 + 20 * std::cos((x + 0.5) * M_PI * 4 / n) * std::cos((y + 0.5) * M_PI * 4 / n);
            if (hole < 9) v = 60 + (v - 60) * (hole / 9) * (hole / 9);
            const int g = std::clamp(int(v), 0, 255);
            line[x] = qRgb(g, g, g);
        }
    }
    return cloth;
}
