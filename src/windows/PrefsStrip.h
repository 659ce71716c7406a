#pragma once
// What the rows under the preferences tabs read from disk: the symbol sets of the support folder
// and the logo picture.
#include <QImage>
#include <QString>
#include <QStringList>

namespace PrefsStrip {

// Pictures of the folder whose names hold "sym" (any case), the knitting sheet left out, by name.
QStringList symbolSets(const QString& supportFolder);
// The logo picture (a PDF gives its first page); null with *error set when the file is missing,
// no picture, or larger than the program reads.
QImage readLogo(const QString& path, QString* error);
// Whether a chosen file can serve as a logo, from its header alone.
bool isLogoFile(const QString& path);

} // namespace PrefsStrip
