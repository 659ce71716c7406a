#pragma once
// The rules of the backstitch lettering window that need no window: the warning colour of the
// typed words, when they can be pasted, the alphabet folders on offer and the colour swatches.
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

namespace BackLettering {

// The words field takes this many characters as typed, blanks included.
inline constexpr int kMaxTypedChars = 60;
// The window keeps a swatch for palette indexes 0..255, the colours a cell can hold; a palette
// reaches 257, and entries past the table have no swatch and cannot be picked.
inline constexpr int kSwatchSlots = 256;
inline constexpr int kSwatchEdge = 16;

// Black up to 30 characters of trimmed words, brown from 31, red from 41: a warning only, since
// long words run off most charts.
QColor wordsColour(const QString& typed);
// Blanks alone give nothing to lay out.
bool canPaste(const QString& typed);
// The alphabet folders of the support folder's "bsalphabets", by name ignoring case; plain files
// there are not alphabets. Empty when there is no such folder.
QStringList alphabetNames(const QString& supportFolder);
// A 16 x 16 square of the colour.
QImage swatch(const QColor& colour);
inline bool hasSwatchSlot(int index) { return index >= 0 && index < kSwatchSlots; }

} // namespace BackLettering
