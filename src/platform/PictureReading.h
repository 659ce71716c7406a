#pragma once
// Reading a picture file the user picked, with a bound on its size, so that a huge or hostile file
// cannot take the program's memory.
#include <QImage>
#include <QString>

namespace platform {

// Largest picture read this way, in pixels (about 40 megapixels).
constexpr qint64 kMaxPicturePixels = 40'000'000;

// The picture in the file; null (and *error says why) when it is no picture, cannot be read or has
// more than maxPixels pixels.
QImage readPicture(const QString& path, qint64 maxPixels = kMaxPicturePixels, QString* error = nullptr);

} // namespace platform
