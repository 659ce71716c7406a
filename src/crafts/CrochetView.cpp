#include "crafts/CrochetView.h"

#include "chart/Chart.h"
#include "platform/SystemMemory.h"

#include <QPainter>

#include <algorithm>

namespace crafts {

namespace {

// One tile more than needed when a side is a multiple of 4: whatever falls outside is clipped.
void drawTexture(QPainter& painter, const Chart& chart, const QImage& texture, int p) {
    const int tile = 4 * p;
    for (int i = 0; i <= chart.ChartWidth / 4; ++i)
        for (int j = 0; j <= chart.ChartHeight / 4; ++j)
            painter.drawImage(QRect(tile * i, tile * j, tile, tile), texture);
}

// Each square sits 2 pixels left of and above its cell; the column and row past the chart are
// read too, so their squares close the strips along the right and bottom edges.
void drawCells(QPainter& painter, const Chart& chart, const CellColour& colour, int p) {
    for (int x = 0; x <= chart.ChartWidth; ++x)
        for (int y = 0; y <= chart.ChartHeight; ++y)
            painter.fillRect(p * x - 2, p * y - 2, p, p, colour(chart.cul1(x, y)));
}

QImage blank(const Chart& chart, int p) {
    QImage picture(chart.ChartWidth * p, chart.ChartHeight * p, QImage::Format_ARGB32_Premultiplied);
    if (!picture.isNull()) picture.fill(Qt::transparent);
    return picture;
}

} // namespace

namespace {

constexpr int kCrochetCellSizes[] = {64, 32, 16};

bool crochetViewFits(int width, int height, int p, qint64 room) {
    const qint64 bytes = qint64(width) * p * qint64(height) * p * 4;
    return bytes <= room;
}

} // namespace

qint64 crochetViewRoom() {
    const qint64 available = platform::availableMemoryBytes();
    return available < 0 ? kCrochetViewUnknownRoom : available / 2;
}

int crochetViewCellSize(int width, int height, qint64 room) {
    if (width <= 0 || height <= 0) return 0;
    for (int p : kCrochetCellSizes)
        if (crochetViewFits(width, height, p, room)) return p;
    return 0;
}

int crochetView2CellSize(int width, int height) {
    return qint64(width) * 64 <= kCrochetView2MaxSide && qint64(height) * 64 <= kCrochetView2MaxSide ? 64 : 3;
}

namespace {

// The first layer opaque, the second blended over it at `opacity`.
QImage render(const Chart& chart, const CellColour& colour, const QImage& texture, int p, bool colourOver,
              double opacity) {
    QImage picture = blank(chart, p);
    if (picture.isNull()) return {};
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    colourOver ? drawTexture(painter, chart, texture, p) : drawCells(painter, chart, colour, p);
    painter.setOpacity(opacity);
    colourOver ? drawCells(painter, chart, colour, p) : drawTexture(painter, chart, texture, p);
    painter.end();
    return picture;
}

} // namespace

QImage GenerateCrochetView(const Chart& chart, const CellColour& colour, const QImage& texture, qint64 room) {
    if (chart.ChartWidth <= 0 || chart.ChartHeight <= 0 || texture.isNull()) return {};
    // A picture refused by the system is tried again a size smaller.
    for (int p : kCrochetCellSizes) {
        if (!crochetViewFits(chart.ChartWidth, chart.ChartHeight, p, room)) continue;
        QImage picture = render(chart, colour, texture, p, true, 143.0 / 255.0);
        if (!picture.isNull()) return picture;
    }
    return {};
}

QImage GenerateCrochetView2(const Chart& chart, const CellColour& colour, const QImage& texture) {
    if (chart.ChartWidth <= 0 || chart.ChartHeight <= 0 || texture.isNull()) return {};
    return render(chart, colour, texture, crochetView2CellSize(chart.ChartWidth, chart.ChartHeight), false,
                  127.0 / 255.0);
}

} // namespace crafts
