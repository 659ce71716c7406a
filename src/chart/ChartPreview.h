#pragma once
// The small picture of a saved chart: two pixels per cell in flat colours.
#include <QImage>
#include <QString>

class Chart;

// 2S x 2S pixels (S the larger side), transparent beyond the chart; cells in colour 1, blend
// speckle on about half the blended cells, knots as pixels, backstitches as 1-pixel lines.
QImage CreatePreview(const Chart& chart);

// Writes the preview as a JPEG at path, marked as this program's own. A file already there is
// replaced only when it carries that mark: a picture of the user's that happens to have the
// chart's name is left as it is (false, with why). True when the preview was written.
bool writeChartPreview(const QString& path, const QImage& preview, QString* why = nullptr);
// Whether the picture at path is a preview this program wrote (read from its header alone).
bool isOwnChartPreview(const QString& path);

// The tracing picture beside a saved chart, put there as a PNG marked as this program's own; with
// no picture, the one the program wrote there is removed. A file at that name that the program did
// not write (a picture of the user's, a link) is neither replaced nor removed, unless it already
// holds the very picture (the tracing picture of an older save, read from there when the chart was
// opened). mayRemove false leaves any file there alone. Empty, or what was left alone and why, in
// words for the user.
QString placeOnionPicture(const QString& path, const QImage& picture, bool mayRemove);
// Whether the picture at path is a tracing picture this program wrote (read from its header alone).
bool isOwnOnionPicture(const QString& path);

// Would show picture as the file's icon. Linux files carry no icon of their own and the program
// writes nowhere but the user's Documents and its own data folder, so this only says once, in the
// log, that custom file icons are not available; the JPEG preview beside the chart stands in.
void AddIcon(const QString& file, const QImage& picture);
