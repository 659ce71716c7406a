#pragma once
// A palette entry's symbol number as a font and one character for the PDF pages: plain letters,
// digits and marks in Courier, every other symbol in the chart's symbol font through the symbol
// mapping table (Strings::symsubcourier).
#include <QString>

class Dynapdf;

// Selects the font on pdf at size points (below 0.02, 0.5) and returns the character to write in
// it; "A" for a number the mapping table has no entry for, or when there is no document.
QString saveasPDFGetSetSymbol(Dynapdf* pdf, double size, qint64 symbol, const QString& symbolFont);
