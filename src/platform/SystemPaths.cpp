/*
 * Each folder comes from QStandardPaths, or from a fixed place under the home folder when that is
 * empty.
 */
#include "platform/SystemPaths.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

namespace {
QString ensured(const QString& path) {
    // mkpath also makes missing parents; its result is not checked, so the returned path may not
    // exist.
    if (!path.isEmpty()) QDir().mkpath(path);
    return QDir::cleanPath(path);
}
} // namespace

QString documentsFolder() {
    QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (path.isEmpty()) path = QDir::home().filePath(QStringLiteral("Documents"));
    return ensured(path);
}

QString appDataFolder() {
    QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (path.isEmpty()) path = QDir::home().filePath(QStringLiteral(".local/share/Kestrova"));
    return ensured(path);
}

} // namespace platform
