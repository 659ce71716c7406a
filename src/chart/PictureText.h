#pragma once
// Pictures as text in chart and layer documents: Base64 of PNG (TIFF when PNG fails), no breaks.
#include <QImage>
#include <QString>

// Empty for a null picture or when neither form can be made.
QString PictureToString(const QImage& picture);
// A null picture for an empty text. Text that is not a picture gives a null picture and *ok false.
QImage StringToPicture(const QString& text, bool* ok = nullptr);
