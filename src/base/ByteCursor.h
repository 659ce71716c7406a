#pragma once
// Reading a little-endian binary file that never reads past its end: running out, or a count that
// cannot fit in what is left, throws ByteCursor::ReadFailure instead of reading zeros.
#include <QByteArray>
#include <QColor>
#include <QString>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <stdexcept>

class ByteCursor {
public:
    class ReadFailure : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    explicit ByteCursor(const QByteArray& data)
        : d(reinterpret_cast<const uchar*>(data.constData())), n(data.size()) {}
    bool atEnd() const { return at >= n; }
    qsizetype remaining() const { return n - at; }
    const uchar* take(qsizetype count) {
        if (count < 0 || count > remaining()) throw ReadFailure("the file ends inside a record");
        const uchar* p = d + at;
        at += count;
        return p;
    }
    void skip(qsizetype count) { take(count); }
    int u8() { return *take(1); }
    int i16() { return qFromLittleEndian<qint16>(take(2)); }
    int u16() { return qFromLittleEndian<quint16>(take(2)); }
    quint32 u32() { return qFromLittleEndian<quint32>(take(4)); }
    // A non-finite float reads as 0.
    double f32() {
        const float v = qFromLittleEndian<float>(take(4));
        return std::isfinite(v) ? double(v) : 0.0;
    }
    QColor rgb() {
        const uchar* p = take(3);
        return QColor(p[0], p[1], p[2]);
    }
    QByteArray bytes(qsizetype count) { return QByteArray(reinterpret_cast<const char*>(take(count)), count); }
    // Fails unless count records of the given size are left.
    void need(qint64 count, qint64 recordSize) const {
        if (count < 0 || count > qint64(remaining()) / recordSize)
            throw ReadFailure("a count runs past the end of the file");
    }
    // A fixed text field: the characters before the first zero byte, trimmed.
    QString fixedText(int width) {
        const auto* p = reinterpret_cast<const char*>(take(width));
        return QString::fromLatin1(p, qsizetype(qstrnlen(p, uint(width)))).trimmed();
    }
    // A text counted by a 16-bit length: every zero byte dropped wherever it stands, trimmed.
    QString countedText() {
        const int length = i16();
        if (length <= 0) return {};
        return QString::fromLatin1(bytes(length).replace('\0', QByteArray())).trimmed();
    }

private:
    const uchar* d;
    qsizetype n;
    qsizetype at = 0;
};
