#pragma once
// The preview of a border file in lists: the picture saved beside the ".border" file.
#include <QColor>
#include <QImage>
#include <QString>

// The picture beside a ".border" file: the same path with ".jpg", else ".bmp", else ".png" in
// place of the extension; null when there is none that reads.
QImage borderPicture(const QString& borderFile);
// A 92 x 60 picture filled with ground, with the border's picture (or noPreview without one)
// fitted into the 60 x 60 box whose left edge is at 33.
QImage borderPreview(const QString& borderFile, const QColor& ground, const QImage& noPreview);
