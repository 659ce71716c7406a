#include "chart/XmlValues.h"

#include <QLocale>

#include <array>
#include <cmath>
#include <cstring>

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

// Keeps the Base64 digits of text (a run of Latin-1 bytes), in place; returns how many.
qsizetype keepBase64Digits(char* text, qsizetype size) {
    static const auto digit = [] {
        std::array<bool, 256> table{};
        for (int c = 'A'; c <= 'Z'; ++c)
            table[size_t(c)] = true;
        for (int c = 'a'; c <= 'z'; ++c)
            table[size_t(c)] = true;
        for (int c = '0'; c <= '9'; ++c)
            table[size_t(c)] = true;
        table['+'] = table['/'] = true;
        return table;
    }();
    qsizetype kept = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = text[i];
        text[kept] = c;
        kept += digit[static_cast<unsigned char>(c)];
    }
    return kept;
}

} // namespace

QByteArray readBase64Bytes(QStringView text) {
    // The decoder skips whatever is not a Base64 digit, padding included; a character beyond
    // Latin-1 becomes '?', which it skips as well.
    return QByteArray::fromBase64(text.toLatin1());
}

QString readBase64Text(QStringView text) {
    // A large text (a chart's comments may be 100 MB) is decoded a block at a time, so that only
    // the result is whole. Every group of four Base64 characters stands for three bytes on its own,
    // and a UTF-8 sequence the block boundary cuts waits for the next block: the text comes out as
    // it would in one piece. Each block is narrowed and sifted whole, never a character at a time.
    constexpr qsizetype kBlock = qsizetype(1) << 20;
    if (text.size() <= kBlock) return QString::fromUtf8(readBase64Bytes(text));
    QString out;
    out.reserve(text.size() / 4 * 3 + 3); // UTF-16 units never outnumber the UTF-8 bytes
    QByteArray clean; // digits waiting: the tail of a group of four, then the block
    QByteArray bytes;
    for (qsizetype at = 0; at < text.size(); at += kBlock) {
        const QByteArray block = text.mid(at, qMin(kBlock, text.size() - at)).toLatin1();
        const qsizetype carried = clean.size();
        clean.resize(carried + block.size());
        std::memcpy(clean.data() + carried, block.constData(), size_t(block.size()));
        clean.resize(carried + keepBase64Digits(clean.data() + carried, block.size()));
        const bool last = at + kBlock >= text.size();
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
