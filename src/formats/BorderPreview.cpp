#include "formats/BorderPreview.h"

#include "platform/PictureReading.h"

#include <QFileInfo>
#include <QPainter>

#include <algorithm>

namespace {
// A preview is a small picture; anything larger is not read.
constexpr qint64 kMaxPreviewPixels = 16'000'000;
} // namespace

QImage borderPicture(const QString& borderFile) {
    if (!borderFile.endsWith(QLatin1String(".border"), Qt::CaseInsensitive)) return {};
    const QString base = borderFile.left(borderFile.size() - 7);
    // Only the first picture that is there is read: one that cannot be read gives the stand-in.
    for (const char* ext : {".jpg", ".bmp", ".png"}) {
        const QString candidate = base + QLatin1String(ext);
        if (QFileInfo(candidate).isFile()) return platform::readPicture(candidate, kMaxPreviewPixels);
    }
    return {};
}

QImage borderPreview(const QString& borderFile, const QColor& ground, const QImage& noPreview) {
    QImage out(92, 60, QImage::Format_RGB32);
    out.fill(ground);
    QImage picture = borderPicture(borderFile);
    if (picture.isNull()) picture = noPreview;
    if (!picture.isNull() && picture.width() > 0 && picture.height() > 0) {
        // The longer side 60 pixels, from the tile's top at x = 33.
        const double w = picture.width(), h = picture.height();
        const QRectF box = h < w ? QRectF(33, 0, 60, h * 60 / w) : QRectF(33, 0, w * 60 / h, 60);
        QPainter g(&out);
        g.setRenderHint(QPainter::SmoothPixmapTransform);
        g.drawImage(box, picture);
    }
    // No channel above 250, so that nothing in the tile reads as the lists' see-through white.
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = qRgb(std::min(qRed(line[x]), 250), std::min(qGreen(line[x]), 250), std::min(qBlue(line[x]), 250));
    }
    return out;
}
