#pragma once
// Reading numbers from file texts: the longest leading decimal number counts, anything else is 0.
#include <QStringView>

#include <QtGlobal>

namespace NumberText {

// Optional "-" (or "+"), digits, optional "." and digits, optional exponent. A text that does not
// start with a number gives 0; so does a value too large to be finite.
double leadingNumber(QStringView text);
// The leading number cut toward zero, held inside the 64-bit range.
qint64 leadingInteger(QStringView text);
// The leading number cut toward zero and clamped to [low, high].
qint64 leadingIntegerIn(QStringView text, qint64 low, qint64 high);

} // namespace NumberText
