#pragma once
// Small pictures that stand before a file's name in a list, by the kind of file.
#include <QImage>
#include <QString>

namespace RowPictures {

// A thread list (".threads"): the book of the menus' manual entry.
QImage threadList();
// A saved palette (".palette"): a painter's palette with four dots of paint, 40 x 40.
QImage colourPalette();
// The picture for a file of either kind by its name; null for any other name.
QImage forFile(const QString& name);

} // namespace RowPictures
