#include "chart/PictureText.h"

#include "chart/XmlValues.h"

#include <QBuffer>

QString PictureToString(const QImage& picture) {
    if (picture.isNull()) return {};
    for (const char* format : {"PNG", "TIFF"}) {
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
    QImage picture;
    const QByteArray bytes = XmlValues::readBase64Bytes(text);
    if (bytes.isEmpty() || !picture.loadFromData(bytes)) {
        if (ok) *ok = false;
        return {};
    }
    return picture;
}
