#include "PalettrixPath.h"

// The path is defined for this file alone, so that the other test files compile the same in any
// checkout and come from the compiler cache.
QString palettrixPath() { return QStringLiteral(KESTROVA_PALETTRIX_PATH); }
