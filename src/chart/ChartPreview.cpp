/*
 * Draws a small picture of a chart and keeps two pictures beside the chart file: the preview as
 * JPEG and the tracing picture as PNG. Each is written with a text mark, and an existing file is
 * checked for that mark before it is replaced or removed, so that a user's picture of the same
 * name survives. Preview refusals go back to the caller through a flag and a reason, while the
 * tracing picture returns a message only for a foreign file and logs its other troubles.
 */
#include "chart/ChartPreview.h"

#include "chart/Chart.h"

#include "base/Routines.h"
#include "platform/FileReplace.h"
#include "platform/PictureReading.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <cmath>

#include <unistd.h>

namespace {

// Knots and back stitches carry their own colour index, which may lie outside the palette; such an
// index draws black instead of reading past the array.
QColor paletteColour(const Chart& chart, qint64 index) {
    return index >= 0 && index < Chart::kPaletteSlots ? chart.palRGB[std::size_t(index)] : QColor(Qt::black);
}

// Converts a position in cells to preview pixels, two per cell, cutting the fraction: 3.75 cells
// give 7. The value is clamped before the cast because converting a double beyond int's range is
// undefined; infinities and NaN give 0.
int pixel(double cells) {
    const double v = std::trunc(2 * cells);
    return std::isfinite(v) ? int(qBound(-1.0e6, v, 1.0e6)) : 0;
}

} // namespace

QImage CreatePreview(const Chart& chart) {
    const int w = qBound(0, chart.ChartWidth, Chart::kMaxChartSide);
    const int h = qBound(0, chart.ChartHeight, Chart::kMaxChartSide);
    // The picture is square with the chart at its top left: 30 by 20 cells give 60 by 60 pixels,
    // the lowest 20 rows staying transparent. An empty chart still gets 2 by 2 pixels, since a
    // picture of side 0 would be null and throw below.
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
            // About half of the blended cells show the second colour in their top left pixel,
            // which suggests the mix. The choice is random, so two previews of one unchanged chart
            // can differ.
            if (chart.palRGBBlend[std::size_t(c)] && random->generateDouble() > 0.5)
                picture.setPixel(2 * x, 2 * y, chart.palRGBBlend[std::size_t(c)]->rgba());
        }
    }
    for (const auto& [key, knot] : chart.colKnots) {
        const int px = pixel(knot.x1), py = pixel(knot.y1);
        if (picture.valid(px, py)) picture.setPixel(px, py, paletteColour(chart, knot.Cul).rgba());
    }
    // Drawn last, so the lines lie over cells and knots.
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
// Previews already on disk are recognised by this exact text; with another value they would count
// as foreign and no longer be updated.
const QString kPreviewMarkValue = QStringLiteral("chart preview");
} // namespace

// A file that is missing or not readable as JPEG yields an empty text and so counts as not ours.
bool isOwnChartPreview(const QString& path) {
    QImageReader reader(path, "JPG");
    return reader.text(kPreviewMarkKey) == kPreviewMarkValue;
}

bool writeChartPreview(const QString& path, const QImage& preview, QString* why) {
    // A link at the name is the user's, whatever it names: it is neither followed nor replaced.
    if (platform::existsAtPath(path) && (!platform::isOwnRegularFile(path) || !isOwnChartPreview(path))) {
        if (why) *why = QStringLiteral("a picture that is not a chart preview has that name");
        return false;
    }
    // The mark goes on a copy, leaving the caller's picture without it.
    QImage marked = preview;
    marked.setText(kPreviewMarkKey, kPreviewMarkValue);
    return platform::replaceOwnFileWithPicture(path, marked, "JPG", why);
}

namespace {
// Stored under the same key as the preview's mark; the differing value keeps the two kinds apart.
const QString kOnionMarkValue = QStringLiteral("tracing picture");

// Both sides are brought to one pixel format first, since a picture read from disk may be stored
// differently from the one in memory. A null first picture, such as a failed read, never matches.
bool samePicture(const QImage& a, const QImage& b) {
    return !a.isNull() && a.size() == b.size() &&
           a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}
} // namespace

bool isOwnOnionPicture(const QString& path) {
    QImageReader reader(path, "PNG");
    return reader.text(kPreviewMarkKey) == kOnionMarkValue;
}

// Brings the file at path in line with the chart's tracing picture. A null picture asks for
// removal, done only with mayRemove and for a file bearing our mark; any other picture is written
// unless a foreign file is in the way. The returned text is empty except in that last case, so an
// empty result does not prove that the file was written.
QString placeOnionPicture(const QString& path, const QImage& picture, bool mayRemove) {
    const QString name = QFileInfo(path).fileName();
    const bool present = platform::existsAtPath(path);
    const bool ownFile = present && platform::isOwnRegularFile(path);
    const bool ours = ownFile && isOwnOnionPicture(path);
    if (picture.isNull()) {
        if (!present || !mayRemove) return {};
        if (!ours) {
            Routines::WriteLog(QStringLiteral("Tracing picture beside the chart left as it is, not written by "
                                              "this program: ") +
                               path);
            return {};
        }
        if (::unlink(QFile::encodeName(path).constData()) != 0)
            Routines::WriteLog(QStringLiteral("Tracing picture beside the chart not removed: ") +
                               platform::failureText(errno));
        return {};
    }
    // An older save's picture carries no mark; it may be replaced when it is the same picture.
    if (present && !ours && !(ownFile && samePicture(platform::readPicture(path), picture)))
        return QStringLiteral("The tracing picture was not saved beside the chart: a file named “%1” is "
                              "there that Kestrova did not write, and it was left as it is. When the chart "
                              "is opened, that file is shown as its tracing picture.")
            .arg(name);
    QImage marked = picture;
    marked.setText(kPreviewMarkKey, kOnionMarkValue);
    QString why;
    if (!platform::replaceOwnFileWithPicture(path, marked, "PNG", &why))
        Routines::WriteLog(QStringLiteral("Tracing picture beside the chart not written: ") + why);
    return {};
}

void AddIcon(const QString&, const QImage&) {
    static std::atomic_bool told = false;
    // exchange returns the earlier value, so only the first call logs, even when several threads
    // arrive together.
    if (told.exchange(true)) return;
    Routines::WriteLog(QStringLiteral("Custom file icons are not available on this system"));
}
