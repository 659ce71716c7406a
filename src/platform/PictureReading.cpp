/*
 * Loads pictures through one bounded path: both readPicture overloads just set up a QImageReader,
 * over a file or an in-memory buffer, and readBounded then checks the size, sets the allocation
 * limit and decodes, in that order. A failure comes back as a null image with the reason in
 * *error. readPdfFirstPage goes through QPdfDocument instead and bounds its result by side length.
 */
#include "platform/PictureReading.h"

#include <QBuffer>
#include <QImageReader>
#include <QLocale>
#include <QPainter>
#include <QPdfDocument>

#include <algorithm>

namespace platform {

namespace {

QImage readBounded(QImageReader& reader, qint64 maxPixels, QString* error) {
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return QImage();
    };
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // A reader that cannot tell the size before decoding is refused rather than trusted.
    if (!size.isValid()) return fail(reader.errorString());
    if (qint64(size.width()) * size.height() > maxPixels)
        return fail(tooLargeText(maxPixels));
    // The limit is in megabytes, at 4 bytes a pixel and rounded up: 40,000,000 pixels give 152 + 1
    // = 153. It backs up the size check should decoding need more than the header promised.
    reader.setAllocationLimit(int(std::min<qint64>(maxPixels * 4 / (1024 * 1024) + 1, 1 << 20)));
    QImage picture = reader.read();
    if (picture.isNull()) return fail(reader.errorString());
    return picture;
}

} // namespace

QString tooLargeText(qint64 maxPixels) {
    return QStringLiteral("the picture is too large: more than %1 pixels").arg(QLocale::system().toString(maxPixels));
}

QImage readPicture(const QString& path, qint64 maxPixels, QString* error) {
    QImageReader reader(path);
    return readBounded(reader, maxPixels, error);
}

QImage readPicture(const QByteArray& bytes, qint64 maxPixels, QString* error) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return readBounded(reader, maxPixels, error);
}

QImage readPdfFirstPage(const QString& path, int maxSide) {
    QPdfDocument pdf;
    if (pdf.load(path) != QPdfDocument::Error::None || pdf.pageCount() < 1) return {};
    const QSizeF points = pdf.pagePointSize(0);
    // An A4 page of 595 x 842 points with maxSide 1000 gets 1000 / 842, about 1.19, rather than
    // 150 / 72. The 1.0 keeps an empty page size from dividing by zero.
    const double scale = std::min(150.0 / 72.0, maxSide / std::max({points.width(), points.height(), 1.0}));
    const QSize size(std::max(1, int(points.width() * scale)), std::max(1, int(points.height() * scale)));
    QImage page = pdf.render(0, size);
    if (page.isNull()) return {};
    // Pages render with a transparent ground.
    QImage out(page.size(), QImage::Format_ARGB32);
    out.fill(Qt::white);
    QPainter(&out).drawImage(0, 0, page);
    return out;
}

QSize pictureSize(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return reader.size();
}

} // namespace platform
