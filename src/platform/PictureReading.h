#pragma once
// Reading a picture file the user picked, or a picture a document holds, with a bound on its size,
// so that a huge or hostile file cannot take the program's memory.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace platform {

// Largest picture read this way, in pixels (about 40 megapixels).
constexpr qint64 kMaxPicturePixels = 40'000'000;

// The picture in the file; null (and *error says why) when it is no picture, cannot be read or has
// more than maxPixels pixels.
QImage readPicture(const QString& path, qint64 maxPixels = kMaxPicturePixels, QString* error = nullptr);

// The error text of a picture refused for its size, naming the bound; it starts "the picture is
// too large".
QString tooLargeText(qint64 maxPixels = kMaxPicturePixels);

// The same for the bytes of a picture file held in memory (a picture stored inside a document).
QImage readPicture(const QByteArray& bytes, qint64 maxPixels = kMaxPicturePixels, QString* error = nullptr);

// The first page of a PDF file rendered on white at 150 dpi, its longer side at most maxSide
// pixels; null when the file is no PDF or has no page.
QImage readPdfFirstPage(const QString& path, int maxSide);

// The size the picture's header gives, read without decoding it; invalid when the bytes are no
// picture or their format cannot tell its size before decoding.
QSize pictureSize(const QByteArray& bytes);

} // namespace platform
