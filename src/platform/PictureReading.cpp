#include "platform/PictureReading.h"

#include <QImageReader>

#include <algorithm>

namespace platform {

QImage readPicture(const QString& path, qint64 maxPixels, QString* error) {
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return QImage();
    };
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // A reader that cannot tell the size before decoding is refused rather than trusted.
    if (!size.isValid()) return fail(reader.errorString());
    if (qint64(size.width()) * size.height() > maxPixels)
        return fail(QStringLiteral("the picture is too large"));
    reader.setAllocationLimit(int(std::min<qint64>(maxPixels * 4 / (1024 * 1024) + 1, 1 << 20)));
    QImage picture = reader.read();
    if (picture.isNull()) return fail(reader.errorString());
    return picture;
}

} // namespace platform
