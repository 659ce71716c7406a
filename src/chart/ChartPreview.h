#pragma once
// The small picture of a saved chart: two pixels per cell in flat colours.
#include <QImage>
#include <QString>

class Chart;

// 2S x 2S pixels (S the larger side), transparent beyond the chart; cells in colour 1, blend
// speckle on about half the blended cells, knots as pixels, backstitches as 1-pixel lines.
QImage CreatePreview(const Chart& chart);

// Shows picture as the file's icon in file managers: Linux has no per-file icon, so it goes into
// the shared thumbnail cache (freedesktop.org thumbnail standard, "large" size) keyed by the file's
// URI and modification time. Nothing happens for a missing file or a null picture; never throws.
void AddIcon(const QString& file, const QImage& picture);
// Where AddIcon puts the picture of a file.
QString iconThumbnailPath(const QString& file);
