#pragma once
// The number patterns of keys and record texts. Every key is built through these, so a key made
// anywhere matches one made elsewhere.
#include <QString>

namespace NumberFormat {

// "#.#": at most one decimal, a zero tenth left out ("3", "4.5", "0.5", "-1.5").
QString oneDecimal(double value);
// "#.0": always the tenths digit ("3.0", "0.5").
QString fixedTenth(double value);
// The same appended to a text, for keys built in bulk.
void appendOneDecimal(QString& out, double value);
void appendFixedTenth(QString& out, double value);
// "0": a whole number.
QString whole(double value);

} // namespace NumberFormat
