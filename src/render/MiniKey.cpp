/*
 * Builds a picture of the palette as a grid of cells with thread numbers, and draws the single
 * labels set beside mini-key blocks. The picture's size comes from the grid for the number of
 * entries and from the widest thread number, so both are settled before the image is made. Entries
 * then fill it column by column, with a swatch, a symbol or both according to the view style.
 */
#include "render/MiniKey.h"

#include "chart/Chart.h"
#include "render/MarkDrawing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

std::pair<int, int> miniKeyGrid(int n) {
    if (n <= 6) return {1, n};
    // Adding one less than the column count rounds the rows up: 7 entries give 2 columns of 4, and
    // 19 give 4 columns of 5.
    if (n <= 10) return {2, (n + 1) / 2};
    if (n <= 18) return {3, (n + 2) / 3};
    return {4, (n + 3) / 4};
}

QImage CreateInsertableMiniKey(const Chart& c, int viewMode, const std::array<QImage, 258>* colSyms,
                               const QImage& blackSymbols, double darkThreshold) {
    // Every palette entry, used or not: the key shows the palette, not a count.
    const int n = std::clamp(c.palTotalcols, 0, Chart::kPaletteSlots - 1);
    // Entry 0 is left out of the key, so a palette without entries from 1 up has nothing to show.
    if (n < 1) return {};
    std::vector<int> entries;
    for (int e = 1; e <= n; ++e)
        entries.push_back(e);
    const auto [columns, rows] = miniKeyGrid(n);

    // Numbers are measured at 32 and drawn at 30, so each column has room to spare.
    QFont measureFont;
    measureFont.setPixelSize(32);
    const QFontMetricsF metrics(measureFont);
    int b = 0;
    for (const int e : entries)
        b = std::max(b, int(std::trunc(metrics.horizontalAdvance(c.palNumber[size_t(e)]))));

    // A column is the widest number plus 42 pixels for the cell and its margin: with b at 50, 7
    // entries make a picture of 188 x 160.
    QImage key(columns * (b + 42) + 4, rows * 40, QImage::Format_ARGB32);
    key.fill(Qt::white);
    QPainter g(&key);
    g.setRenderHint(QPainter::Antialiasing);
    QFont font;
    font.setPixelSize(30);
    g.setFont(font);
    const auto symbolTile = [&](int e) {
        // The black symbols lie side by side in one strip, 64 pixels each, so the symbol number
        // gives the left edge.
        return blackSymbols.copy(int(64 * c.palSymbol[size_t(e)]), 0, 64, 64);
    };
    for (int j = 1; j <= columns; ++j)
        for (int k = 1; k <= rows; ++k) {
            const int at = (j - 1) * rows + k;
            // The last column may be short: with 7 entries in 2 columns of 4, place 8 stays empty.
            if (at > n) continue;
            const int e = entries[size_t(at - 1)];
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
            // In style 3 the colour's brightness decides: at or below the threshold the entry's
            // own picture is used, above it the black symbol. Styles 0 and 4 leave the symbol
            // null, and so does a missing colSyms.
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

QString miniKeyLabel(const QString& threadNumber) {
    QString label = threadNumber;
    const qsizetype bar = label.indexOf(u'|');
    if (bar >= 0) label.remove(bar, 1);
    return label.trimmed();
}

void drawMiniKeyLabel(QPainter& g, const QRect& block, const QString& text, const QString& fontName) {
    const QRect box(block.x() + block.width(), block.y(), 10 * block.width(), block.height());
    g.fillRect(box, Qt::white);
    drawCellOutline(g, box, Qt::black);
    // The box is already drawn by now, so an empty label still shows as a blank framed box.
    if (block.height() < 1 || text.isEmpty()) return;
    QFont font(fontName);
    font.setPixelSize(std::max(1, int(float(0.9 * block.height()))));
    g.save();
    g.setFont(font);
    g.setPen(Qt::black);
    const double room = box.width() - 1;
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    g.translate(box.x() + 1, block.y() + 0.9 * block.height());
    // The origin has been moved to the start of the text, so the scaling keeps that point fixed
    // and narrows the letters without lowering them. A block 20 wide leaves room for 199, so a
    // text of 250 is drawn at 0.796 of its width.
    if (width > room && width > 0) g.scale(room / width, 1);
    g.drawText(QPointF(0, 0), text);
    g.restore();
}
