/*
 * Appends each value to one byte array and returns the writer itself, so chained calls lay out
 * fields in the order they are written, with no alignment gaps between them.
 */
#pragma once

#include <QByteArray>
#include <QColor>
#include <QtEndian>

// Builds a legacy chart file field by field, little-endian.
class LegacyWriter {
public:
    QByteArray bytes;
    LegacyWriter& raw(const QByteArray& b) {
        bytes += b;
        return *this;
    }
    // Fills exactly width bytes: "abc" in 5 becomes abc and two NULs, and longer text is cut,
    // leaving no NUL at its end.
    LegacyWriter& text(const QByteArray& t, int width) {
        QByteArray field = t.left(width);
        field.append(width - field.size(), '\0');
        return raw(field);
    }
    LegacyWriter& u8(int v) { return raw(QByteArray(1, char(v))); }
    // Negative values are stored as two's complement, so -4 becomes FC FF.
    LegacyWriter& i16(int v) {
        char b[2];
        qToLittleEndian<qint16>(qint16(v), b);
        return raw(QByteArray(b, 2));
    }
    LegacyWriter& u16(int v) {
        char b[2];
        qToLittleEndian<quint16>(quint16(v), b);
        return raw(QByteArray(b, 2));
    }
    LegacyWriter& u32(quint32 v) {
        char b[4];
        qToLittleEndian<quint32>(v, b);
        return raw(QByteArray(b, 4));
    }
    LegacyWriter& f32(float v) {
        char b[4];
        qToLittleEndian<float>(v, b);
        return raw(QByteArray(b, 4));
    }
    LegacyWriter& rgb(int r, int g, int b) { return u8(r).u8(g).u8(b); }
    LegacyWriter& rgb(QColor c) { return rgb(c.red(), c.green(), c.blue()); }
};
