#include "render/MiniKey.h"

#include "chart/Chart.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

std::pair<int, int> miniKeyGrid(int n) {
    if (n <= 6) return {1, n};
    if (n <= 10) return {2, (n + 1) / 2};
    if (n <= 18) return {3, (n + 2) / 3};
    return {4, (n + 3) / 4};
}

QImage CreateInsertableMiniKey(const Chart& c, int viewMode, const std::array<QImage, 258>* colSyms,
                               const QImage& blackSymbols, double darkThreshold) {
    const int n = std::min(c.palTotalcols, Chart::kPaletteSlots - 1);
    if (n < 1) return {};
    const auto [columns, rows] = miniKeyGrid(n);

    // Numbers are measured at 32 and drawn at 30, so each column has room to spare.
    QFont measureFont;
    measureFont.setPixelSize(32);
    const QFontMetricsF metrics(measureFont);
    int b = 0;
    for (int e = 1; e <= n; ++e)
        b = std::max(b, int(std::trunc(metrics.horizontalAdvance(c.palNumber[size_t(e)]))));

    QImage key(columns * (b + 42) + 4, rows * 40, QImage::Format_ARGB32);
    key.fill(Qt::white);
    QPainter g(&key);
    g.setRenderHint(QPainter::Antialiasing);
    QFont font;
    font.setPixelSize(30);
    g.setFont(font);
    const auto symbolTile = [&](int e) {
        return blackSymbols.copy(int(64 * c.palSymbol[size_t(e)]), 0, 64, 64);
    };
    for (int j = 1; j <= columns; ++j)
        for (int k = 1; k <= rows; ++k) {
            const int e = (j - 1) * rows + k;
            if (e > n) continue;
            const auto s = size_t(e);
            const int left = (j - 1) * (b + 42);
            g.setPen(Qt::black);
            g.drawText(QPointF(left + 42, 40 * k - 7), c.palNumber[s]);
            const QRectF cell(left + 1, 40 * k - 37, 32, 32);
            const QColor colour = c.palRGB[s];
            const bool swatch = viewMode == 0 || viewMode == 3 || viewMode == 4;
            if (swatch) {
                g.setPen(Qt::NoPen);
                g.setBrush(colour);
                g.drawRoundedRect(cell, 1.5, 1.5);
                g.setBrush(Qt::NoBrush);
            }
            QImage symbol;
            if (viewMode == 1)
                symbol = symbolTile(e);
            else if (viewMode == 2 || (viewMode == 3 && colour.valueF() <= darkThreshold))
                symbol = colSyms ? (*colSyms)[s] : QImage();
            else if (viewMode == 3)
                symbol = symbolTile(e);
            if (!symbol.isNull()) g.drawImage(cell, symbol, QRectF(0, 0, 64, 64));
        }
    return key;
}
