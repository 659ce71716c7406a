#pragma once
// The square picture that stands for a motif file in the side panel's lists: one pixel per cell,
// shrunk as a whole into the square's top-left corner, cached as a PNG beside the motif.
#include <QColor>
#include <QImage>
#include <QString>

struct MotifBody;

// The thumbnail of a motif already read: size x size pixels. Split cells show whole in their first
// colour, lines are one-pixel lines, and of the marks only beads (one pixel) and the sized sequins,
// buttons and beads (circles sized by the fabric count hpi) show. With mono every cell, line and
// mark takes monoColour, or black when that is nearly white.
QImage drawMotifThumbnail(const MotifBody& motif, int size, int hpi, bool mono, const QColor& monoColour);

// The diameter in thumbnail pixels of a sized mark at fabric count hpi; 0 for a kind not drawn so.
int thumbnailMarkDiameter(qint64 kind, int hpi);

// The motif's thumbnail: the cached picture beside it when that is there, readable and not older
// than the motif; otherwise drawn, and saved there when the drawing succeeded. A motif that cannot
// be opened gives no picture; a damaged one shows "An unexpected error occured while creating
// image" and gives a white square that is not saved.
QImage prevmotif(const QString& file, int size, int hpi, bool mono, const QColor& monoColour);
