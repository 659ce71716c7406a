#include "chart/XmlValues.h"

#include <QLocale>

#include <cmath>

namespace XmlValues {

QString colourText(const QColor& colour) {
    const QRgb rgb = colour.rgba();
    const quint32 value = (quint32(255 - qAlpha(rgb)) << 24) | (quint32(qRed(rgb)) << 16) |
                          (quint32(qGreen(rgb)) << 8) | quint32(qBlue(rgb));
    return QStringLiteral("&h") + QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

QColor readColour(QStringView text) {
    QString value = text.toString();
    const qsizetype amp = value.indexOf(QLatin1String("amp;"), 0, Qt::CaseInsensitive);
    if (amp >= 0) value.remove(amp, 4);
    quint32 number = 0;
    if (value.startsWith(QLatin1String("&h"), Qt::CaseInsensitive)) {
        for (qsizetype i = 2; i < value.size() && i < 10; ++i) {
            const int digit = QChar(value[i]).isDigit() ? value[i].unicode() - '0'
                              : (value[i].toLower() >= u'a' && value[i].toLower() <= u'f')
                                  ? value[i].toLower().unicode() - 'a' + 10
                                  : -1;
            if (digit < 0) break;
            number = (number << 4) | quint32(digit);
        }
    }
    return QColor(int((number >> 16) & 0xFF), int((number >> 8) & 0xFF), int(number & 0xFF),
                  255 - int((number >> 24) & 0xFF));
}

QString numberText(double value) {
    if (!std::isfinite(value)) return QStringLiteral("0");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString base64Text(const QString& text) {
    const QByteArray encoded = text.toUtf8().toBase64();
    QString out;
    out.reserve(encoded.size() + encoded.size() / 76 + 1);
    for (qsizetype at = 0; at < encoded.size(); at += 76) {
        if (at > 0) out += u'\n';
        out += QLatin1String(encoded.constData() + at, qMin<qsizetype>(76, encoded.size() - at));
    }
    return out;
}

namespace {
bool isBase64Digit(char16_t u) {
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '+' || u == '/';
}
} // namespace

QByteArray readBase64Bytes(QStringView text) {
    QByteArray clean;
    clean.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (isBase64Digit(u) || u == '=') clean += char(u);
    }
    return QByteArray::fromBase64(clean);
}

QString readBase64Text(QStringView text) {
    // A large text (a chart's comments may be 100 MB) is decoded a block at a time, so that only
    // the result is whole. Every group of four Base64 characters stands for three bytes on its own,
    // and a UTF-8 sequence the block boundary cuts waits for the next block: the text comes out as
    // it would in one piece.
    constexpr qsizetype kBlock = qsizetype(1) << 20;
    if (text.size() <= kBlock) return QString::fromUtf8(readBase64Bytes(text));
    QString out;
    out.reserve(text.size() / 4 * 3 + 3); // UTF-16 units never outnumber the UTF-8 bytes
    QByteArray clean;
    clean.reserve(kBlock);
    QByteArray bytes;
    qsizetype at = 0;
    while (at < text.size()) {
        for (; at < text.size() && clean.size() < kBlock; ++at) {
            const char16_t u = text[at].unicode();
            if (isBase64Digit(u)) clean += char(u);
        }
        const bool last = at == text.size();
        const qsizetype whole = last ? clean.size() : clean.size() / 4 * 4;
        bytes += QByteArray::fromBase64(QByteArray::fromRawData(clean.constData(), whole));
        clean.remove(0, whole);
        qsizetype cut = bytes.size();
        if (!last) {
            // A lead byte among the last three may start a sequence that runs on.
            for (qsizetype k = bytes.size() - 1; k >= 0 && k >= bytes.size() - 3; --k) {
                const auto b = static_cast<unsigned char>(bytes[k]);
                if ((b & 0xC0) == 0x80) continue;
                if (b >= 0xC0) cut = k;
                break;
            }
        }
        out += QString::fromUtf8(bytes.constData(), cut);
        bytes.remove(0, cut);
    }
    return out;
}

bool readFlag(QStringView text) {
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

} // namespace XmlValues
