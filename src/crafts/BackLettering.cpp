/*
 * Stateless helpers for the lettering window, of which only alphabetNames looks at the disk.
 */
#include "crafts/BackLettering.h"

#include <QDir>

namespace BackLettering {

QColor wordsColour(const QString& typed) {
    const qsizetype length = typed.trimmed().size();
    // The larger limit is tested first, since 41 characters would pass the second test too.
    if (length > 40) return QColor(255, 0, 0);
    if (length > 30) return QColor(128, 80, 0);
    return QColor(0, 0, 0);
}

bool canPaste(const QString& typed) {
    return !typed.trimmed().isEmpty();
}

QStringList alphabetNames(const QString& supportFolder) {
    // With an empty support folder the path below would be relative to the working directory.
    if (supportFolder.isEmpty()) return {};
    const QDir alphabets(QDir(supportFolder).filePath(QStringLiteral("bsalphabets")));
    if (!alphabets.exists()) return {};
    // The same order as the list's drop-down, which reads the folder itself.
    return alphabets.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

QImage swatch(const QColor& colour) {
    QImage picture(kSwatchEdge, kSwatchEdge, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

} // namespace BackLettering
