/*
 * Chooses a starting font by trying a fixed list of names, in order, against the families given.
 */
#include "platform/SystemFonts.h"

#include <QFontDatabase>

namespace platform {

QString installedFontFamily(const QString& name, const QStringList& families) {
    for (const QString& family : families)
        if (family.compare(name, Qt::CaseInsensitive) == 0) return family;
    return {};
}

QString defaultTextFont(const QStringList& families) {
    // This list's order decides, not that of families: with "Noto Sans" listed before "Arial"
    // there, Arial still wins.
    for (const char* usual : {"Arial", "DejaVu Sans", "Liberation Sans", "Noto Sans", "Nimbus Sans"}) {
        const QString found = installedFontFamily(QString::fromLatin1(usual), families);
        if (!found.isEmpty()) return found;
    }
    return families.isEmpty() ? QStringLiteral("Arial") : families.first();
}

QString defaultTextFont() {
    return defaultTextFont(QFontDatabase::families());
}

} // namespace platform
