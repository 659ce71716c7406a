#pragma once
// Value kinds of the chart XML: how numbers, flags, colours, Base64 texts are written and read.
#include <QColor>
#include <QString>
#include <QStringView>

namespace XmlValues {

// "&h" + AARRGGBB, alpha 00 = opaque.
QString colourText(const QColor& colour);
// The first "amp;" (any case) is dropped, then the hex digits after "&h"; anything else gives
// opaque black.
QColor readColour(QStringView text);

// Plain decimal with ".", shortest form that reads back exactly.
QString numberText(double value);

// UTF-8 bytes in Base64, a line break after every 76 characters.
QString base64Text(const QString& text);
// Skips every character outside the Base64 alphabet, decodes, takes the bytes as UTF-8.
QString readBase64Text(QStringView text);
QByteArray readBase64Bytes(QStringView text);

// True for "true" in any letter case.
bool readFlag(QStringView text);

} // namespace XmlValues
