#include "chart/ChartPreview.h"

#include "chart/Chart.h"

#include "base/Routines.h"
#include "platform/FileReplace.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>

#include <atomic>
#include <cmath>

namespace {

QColor paletteColour(const Chart& chart, qint64 index) {
    return index >= 0 && index < Chart::kPaletteSlots ? chart.palRGB[std::size_t(index)] : QColor(Qt::black);
}

int pixel(double cells) {
    const double v = std::trunc(2 * cells);
    return std::isfinite(v) ? int(qBound(-1.0e6, v, 1.0e6)) : 0;
}

} // namespace

QImage CreatePreview(const Chart& chart) {
    const int w = qBound(0, chart.ChartWidth, Chart::kMaxChartSide);
    const int h = qBound(0, chart.ChartHeight, Chart::kMaxChartSide);
    const int side = 2 * qMax(1, qMax(w, h));
    QImage picture(side, side, QImage::Format_ARGB32);
    if (picture.isNull()) throw std::runtime_error("no picture for the preview");
    picture.fill(Qt::transparent);
    auto* random = QRandomGenerator::global();
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            const int c = chart.cul1(x, y);
            const QRgb rgb = chart.palRGB[std::size_t(c)].rgba();
            for (int dy = 0; dy < 2; ++dy) {
                auto* line = reinterpret_cast<QRgb*>(picture.scanLine(2 * y + dy));
                line[2 * x] = line[2 * x + 1] = rgb;
            }
            if (chart.palRGBBlend[std::size_t(c)] && random->generateDouble() > 0.5)
                picture.setPixel(2 * x, 2 * y, chart.palRGBBlend[std::size_t(c)]->rgba());
        }
    }
    for (const auto& [key, knot] : chart.colKnots) {
        const int px = pixel(knot.x1), py = pixel(knot.y1);
        if (picture.valid(px, py)) picture.setPixel(px, py, paletteColour(chart, knot.Cul).rgba());
    }
    if (!chart.colBackStitches.isEmpty()) {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, false);
        for (const auto& [key, bs] : chart.colBackStitches) {
            painter.setPen(QPen(paletteColour(chart, bs.cul), 1));
            painter.drawLine(pixel(bs.x1), pixel(bs.y1), pixel(bs.x2), pixel(bs.y2));
        }
    }
    return picture;
}

namespace {
// Written into the JPEG as a comment; read back before an existing file is replaced.
const QString kPreviewMarkKey = QStringLiteral("Kestrova");
const QString kPreviewMarkValue = QStringLiteral("chart preview");
} // namespace

bool isOwnChartPreview(const QString& path) {
    QImageReader reader(path, "JPG");
    return reader.text(kPreviewMarkKey) == kPreviewMarkValue;
}

bool writeChartPreview(const QString& path, const QImage& preview, QString* why) {
    const QFileInfo existing(path);
    if ((existing.exists() || existing.isSymLink()) && !isOwnChartPreview(path)) {
        if (why) *why = QStringLiteral("a picture that is not a chart preview has that name");
        return false;
    }
    QImage marked = preview;
    marked.setText(kPreviewMarkKey, kPreviewMarkValue);
    return platform::replaceFileWithPicture(path, marked, "JPG", why);
}

void AddIcon(const QString&, const QImage&) {
    static std::atomic_bool told = false;
    if (told.exchange(true)) return;
    Routines::WriteLog(QStringLiteral("Custom file icons are not available on this system"));
}
