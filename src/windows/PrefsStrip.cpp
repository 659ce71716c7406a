/*
 * Lists symbol sets and loads logo pictures from disk, sending paths that end in ".pdf" to the PDF
 * reader and others to the picture reader. A logo is first tested cheaply and only later loaded in
 * full, so a file that passes isLogoFile can still fail in readLogo, which then reports through
 * its error text.
 */
#include "windows/PrefsStrip.h"

#include "platform/PictureReading.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace {
constexpr int kLogoPdfSide = 2000;

bool isPdf(const QString& path) {
    return path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}
} // namespace

namespace PrefsStrip {

QStringList symbolSets(const QString& supportFolder) {
    QStringList sets;
    if (supportFolder.isEmpty()) return sets;
    const QDir dir(supportFolder);
    const QStringList names =
        dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        const QString upper = name.toUpper();
        // Working on the upper-cased name makes both tests ignore letter case: "MySym.png" stays
        // and "KnitSymbols.png" goes, but "OldKnitSymbols.png" stays because only the start is
        // compared.
        if (!upper.contains(QLatin1String("SYM")) || upper.startsWith(QLatin1String("KNITSYMBOLS"))) continue;
        QImageReader reader(dir.filePath(name));
        if (!reader.canRead()) continue;
        sets.append(name);
    }
    return sets;
}

bool isLogoFile(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) return false;
    if (isPdf(path)) return !platform::readPdfFirstPage(path, 64).isNull();
    return QImageReader(path).canRead();
}

QImage readLogo(const QString& path, QString* error) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        if (error) *error = QStringLiteral("the file is missing");
        return {};
    }
    if (isPdf(path)) {
        QImage page = platform::readPdfFirstPage(path, kLogoPdfSide);
        // The PDF reader is not given the error pointer, so its failure text is set here.
        if (page.isNull() && error) *error = QStringLiteral("the PDF has no page to show");
        return page;
    }
    return platform::readPicture(path, platform::kMaxPicturePixels, error);
}

} // namespace PrefsStrip
