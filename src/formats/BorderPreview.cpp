#include "formats/BorderPreview.h"

#include "platform/PictureReading.h"

#include <QFileInfo>
#include <QPainter>

namespace {
// A preview is a small picture; anything larger is not read.
constexpr qint64 kMaxPreviewPixels = 16'000'000;
} // namespace

QImage borderPicture(const QString& borderFile) {
    if (!borderFile.endsWith(QLatin1String(".border"), Qt::CaseInsensitive)) return {};
    const QString base = borderFile.left(borderFile.size() - 7);
    for (const char* ext : {".jpg", ".bmp", ".png"}) {
        const QString candidate = base + QLatin1String(ext);
        if (!QFileInfo(candidate).isFile()) continue;
        const QImage picture = platform::readPicture(candidate, kMaxPreviewPixels);
        if (!picture.isNull()) return picture;
    }
    return {};
}

QImage borderPreview(const QString& borderFile, const QColor& ground, const QImage& noPreview) {
    QImage out(92, 60, QImage::Format_ARGB32);
    out.fill(ground);
    QImage picture = borderPicture(borderFile);
    if (picture.isNull()) picture = noPreview;
    if (picture.isNull() || picture.width() < 1 || picture.height() < 1) return out;
    const QSize fitted = picture.size().scaled(60, 60, Qt::KeepAspectRatio);
    const QRect box(33 + (60 - fitted.width()) / 2, (60 - fitted.height()) / 2, fitted.width(),
                    fitted.height());
    QPainter g(&out);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(box, picture);
    return out;
}
