/*
 * Converts pictures to and from Base64 text and limits what decoding them may cost.
 * PictureBudget::decode checks the header size against the side, pixel and remaining byte limits,
 * in that order, before it decodes. One budget object must serve a whole document, since each
 * accepted picture lowers what is left for the next.
 */
#include "chart/PictureText.h"

#include "chart/XmlValues.h"
#include "platform/PictureReading.h"

#include <QBuffer>

#include <algorithm>

QString PictureToString(const QImage& picture) {
    if (picture.isNull()) return {};
    for (const char* format : {"PNG", "TIFF"}) {
        // A fresh array per format, so bytes from a failed PNG attempt cannot end up before the
        // TIFF data.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (picture.save(&buffer, format) && !bytes.isEmpty()) return QString::fromLatin1(bytes.toBase64());
    }
    return {};
}

QImage StringToPicture(const QString& text, bool* ok) {
    if (ok) *ok = true;
    if (text.isEmpty()) return {};
    QImage picture = platform::readPicture(XmlValues::readBase64Bytes(text));
    if (picture.isNull() && ok) *ok = false;
    return picture;
}

PictureBudget::Decoded PictureBudget::decode(const QString& text, int maxSide) {
    Decoded out;
    if (text.isEmpty()) return out;
    const QByteArray bytes = XmlValues::readBase64Bytes(text);
    out.size = platform::pictureSize(bytes);
    if (!out.size.isValid()) {
        out.refusal = PictureRefusal::Unreadable;
        return out;
    }
    const qint64 pixels = qint64(out.size.width()) * out.size.height();
    if ((maxSide > 0 && std::max(out.size.width(), out.size.height()) > maxSide) ||
        pixels > platform::kMaxPicturePixels) {
        out.refusal = PictureRefusal::TooLarge;
        return out;
    }
    // Four bytes a pixel is what a decoded picture takes at the least.
    if (pixels * 4 > left) {
        out.refusal = PictureRefusal::OverTotal;
        return out;
    }
    // The decoder itself is held to what is left, so a format that decodes wider stops there.
    out.picture = platform::readPicture(bytes, std::min(platform::kMaxPicturePixels, left / 4));
    if (out.picture.isNull()) {
        out.refusal = PictureRefusal::Unreadable;
        return out;
    }
    // Checks the real size, as a pixel may take more than four bytes: with 400 bytes left, a 10 x
    // 10 picture passes the estimate but is refused at eight bytes a pixel.
    if (out.picture.sizeInBytes() > left) {
        out.picture = QImage();
        out.refusal = PictureRefusal::OverTotal;
        return out;
    }
    // Charged for accepted pictures only; a refusal leaves the budget unchanged.
    left -= out.picture.sizeInBytes();
    return out;
}
