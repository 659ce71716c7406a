#pragma once
// The symbol font "Vesksoftware" and the symbol-number -> character table that the PDF output
// draws with it.
#include <QString>

#include <array>

namespace SymbolFont {

inline constexpr int kMappedSymbols = 255; // entries 0..254; 255 has no character
const QString& family();                   // "Vesksoftware"

// Character code of symbol n (0..254) in the default "symbolmapping.txt". Every code is distinct
// and the font holds the glyph of symbol n at it.
std::array<int, kMappedSymbols> defaultSymbolMapping();
// The default file: 255 lines "index,code", index 0 first.
QString defaultSymbolMappingText(const QString& lineEnd = QStringLiteral("\n"));
// Sets entries 0..254 of Strings::symsubcourier to the default mapping.
void applyDefaultSymbolMapping();

// Makes the family available to this process from the bundled font file. False when the last
// font call failed. fontFile is for tests; empty means the bundled file.
bool activate(const QString& fontFile = {});
// Removes what activate added (at quit).
void deactivate();

} // namespace SymbolFont
