#pragma once
// The import windows' rules that need no window: the working picture's size from a file or the
// clipboard, the canvas thumbnail, the choice lists and what their captions mean, the wizard's
// chart size, and the thread-list readers with their exclusions and ticked colours.
#include "import/PictureConversion.h"

#include <QImage>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace import {

// A picture file's working size: one pixel of width off at a time, the height following the
// proportions, until both sides are at most 999 and the width a multiple of 4. Nothing for a
// picture that cannot meet that (under 4 wide, or 250 or more times taller than wide).
std::optional<QSize> fileImportSize(QSize picture);

// A clipboard, wizard or document picture's working size: when a side is over 999 the longer
// side becomes 999 (the height for a square). Nothing when a side would come out 0.
std::optional<QSize> fitLongerSide999(QSize picture);

// The picture drawn scaled into a white 32-bit picture of the given size, so transparent parts
// come out white; no smoothing.
QImage whiteBackedPicture(const QImage& picture, QSize size);

// The canvas thumbnail: the longer side 255, the other in proportion, cut (a square is 255 high).
QSize thumbnailBox(QSize picture);

// The choice lists of the import window, in their order; each position carries its meaning.
QStringList fabricCountCaptions();
QStringList borderCaptions();
QStringList colourLimitCaptions();
QStringList saturationCaptions();

// The number before "/" of a fabric-count caption, cut: "13.5/in 1.88mm" gives 13.
int fabricCountOf(const QString& caption);
// The colour limit of a caption: 230 for "n/a", else its number cut.
int colourLimitOf(const QString& caption);
// The widest chart a border caption leaves: 999 less the border.
int widthLimitFor(const QString& borderCaption);
// The widest chart width a picture allows with a border of that many cells on every side: the
// chart, border included, stays within 999 x 999 cells with its height in the picture's proportion
// (height = width x picture height / picture width, cut). At least 1.
int largestImportWidth(QSize picture, int border);
// The row to start with: the last fabric count not above the preference, or -1 for none.
int fabricRowFor(double preferredCount);
// The chart width a picture starts with: its width below 999 pixels, else 200.
int startingWidth(QSize picture);

// The wizard's chart size for a longer side of S stitches (a square counts as upright).
QSize wizardChartSize(QSize picture, int S);
// The wizard's cloth readout: "which is w x h inches on C holes-per-inch cloth." or centimetres.
QString wizardClothText(QSize chart, int count, bool metric);

// Whether a name in the threads folder is listed for import: ends in ".threads" (the palette pass:
// ".palette") in any case, does not begin with "." and is not one of the excluded names. The
// exclusion text holds whole names each followed by "||", compared without regard to case.
bool isImportListed(const QString& name, const QString& extension, const QString& exclusions);
// The thread lists of a folder sorted by name, then its palettes sorted by name.
QStringList importPaletteFiles(const QString& folder, const QString& exclusions);
// Whether a listed name is read as a palette: it holds ".palette" anywhere, in any case.
bool readsAsPalette(const QString& name);

// A thread list for import: every thread up to the closing line, those whose number (quotes and
// spaces out, upper case) is an excluded key left out. Throws when the file cannot be read or
// keeps more than 1000 threads; nothing is returned half-read.
ImportThreadList readImportThreads(const QString& path, const std::optional<QMap<QString, QString>>& exclusions);
// A palette file for import; symbols above 32 lose 33. Throws for a file that cannot be read or
// counts more entries than a palette holds.
ImportThreadList readImportPalette(const QString& path);
// Drops the entries whose colour-list row is unticked; ticked[0] is the "all" row and not read.
void keepTicked(ImportThreadList& list, const std::vector<bool>& ticked);

} // namespace import
