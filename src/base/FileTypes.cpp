#include "base/FileTypes.h"

#include <QFileInfo>

namespace FileTypes {

QString FileType::filter() const {
    return QStringLiteral("%1 (*.%2)").arg(QLatin1String(name), QLatin1String(extension));
}

DocumentKind kindOf(const QString& path) {
    const QString ext = QFileInfo(path).suffix().toUpper();
    if (ext == u"CHART") return DocumentKind::Chart;
    if (ext == u"MOTIF") return DocumentKind::Motif;
    if (ext == u"BORDER") return DocumentKind::Border;
    if (ext == u"PAT") return DocumentKind::PCStitch;
    if (ext == u"THREADS") return DocumentKind::Threads;
    return DocumentKind::Picture;
}

} // namespace FileTypes
