/*
 * Renders a two-colour chart as two images: a mask says which cells get a filled square, and one
 * routine paints the mask and the grid. The front compares each cell with colour `mc`; the back
 * derives a second mask from that one and flips the finished image. An unfit size or a failed
 * allocation gives a null image.
 */
#include "crafts/TwoColourPictures.h"

#include "chart/Chart.h"

#include <QPainter>

#include <vector>

namespace crafts {

namespace {

// Fills the background, the squares whose mask is set, then the grid (none along the right and
// bottom edges).
QImage drawCells(const Chart& chart, const std::vector<bool>& mask, const QColor& background,
                 const QColor& square) {
    const int w = chart.ChartWidth;
    const int h = chart.ChartHeight;
    const int s = kTwoColourCell;
    QImage picture(w * s, h * s, QImage::Format_RGB32);
    if (picture.isNull()) return picture;
    picture.fill(background);
    QPainter p(&picture);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (mask[size_t(x) * size_t(h) + size_t(y)]) p.fillRect(x * s, y * s, s, s, square);
    p.setPen(QPen(Qt::black, 0));
    for (int x = 0; x < w; ++x)
        p.drawLine(x * s, 0, x * s, h * s);
    for (int y = 0; y < h; ++y)
        p.drawLine(0, y * s, w * s, y * s);
    p.end();
    return picture;
}

// Masks run column by column, cell (x, y) at x * h + y: with h = 5, cell (2, 3) is entry 13.
// drawCells and twoColourBack index the same way, so the layout must change in all of them
// together.
std::vector<bool> frontMask(const Chart& chart, int mc) {
    const int w = chart.ChartWidth;
    const int h = chart.ChartHeight;
    std::vector<bool> mask(size_t(w) * size_t(h));
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            mask[size_t(x) * size_t(h) + size_t(y)] = chart.cul1(x, y) == mc;
    return mask;
}

} // namespace

bool twoColourPicturesFit(const Chart& chart) {
    // The products are taken in 64 bits so that a huge chart cannot overflow before the
    // comparison. At 20 pixels a cell, 819 cells (16380) fit and 820 (16400) do not.
    return chart.ChartWidth > 0 && chart.ChartHeight > 0 &&
           qint64(chart.ChartWidth) * kTwoColourCell <= kTwoColourMaxSide &&
           qint64(chart.ChartHeight) * kTwoColourCell <= kTwoColourMaxSide;
}

QImage twoColourFront(const Chart& chart, int mc) {
    if (!twoColourPicturesFit(chart)) return {};
    const QColor colour = mc >= 0 && mc < Chart::kPaletteSlots ? chart.palRGB[size_t(mc)] : QColor(Qt::black);
    return drawCells(chart, frontMask(chart, mc), QColor(255, 255, 254), colour);
}

QImage twoColourBack(const Chart& chart, int mc) {
    if (!twoColourPicturesFit(chart)) return {};
    const int w = chart.ChartWidth;
    const int h = chart.ChartHeight;
    const std::vector<bool> front = frontMask(chart, mc);
    std::vector<bool> back(front.size());
    auto at = [h](int x, int y) { return size_t(x) * size_t(h) + size_t(y); };
    for (int x = 0; x < w; ++x)
        back[at(x, 0)] = back[at(x, h - 1)] = true;
    for (int y = 0; y < h; ++y)
        back[at(0, y)] = back[at(w - 1, y)] = true;
    // The toggle runs on from one column to the next: it is not reset per column.
    bool toggle = false;
    // Each column is walked upwards, its cells copied and inverted in turn. With h = 5 there are
    // three inside cells, so column 1 goes copy, invert, copy and column 2 starts with invert;
    // with h = 6 there are four and each column starts with copy.
    for (int x = 1; x <= w - 2; ++x)
        for (int y = h - 2; y >= 1; --y) {
            back[at(x, y)] = toggle ? !front[at(x, y)] : front[at(x, y)];
            toggle = !toggle;
        }
    const QImage picture = drawCells(chart, back, QColor(192, 192, 255), QColor(0, 0, 255));
    return picture.mirrored(true, false);
}

} // namespace crafts
