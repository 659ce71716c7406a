#include "base/SaveTarget.h"

#include "base/Routines.h"
#include "base/Strings.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QFileInfo>

QString withSaveExtension(const QString& typed, const QString& extension) {
    if (typed.isEmpty() || extension.isEmpty() || typed.endsWith(extension, Qt::CaseInsensitive))
        return typed;
    return typed + extension;
}

QString existingSaveFile(const QString& path) {
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink()) return path;
    const QString suffix = info.suffix();
    if (suffix.isEmpty()) return path;
    const QString stem = info.fileName().chopped(suffix.size());
    const QDir folder = info.dir();
    // Listed whole: a name may hold characters that a name filter reads as a pattern.
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names) {
        // Only the extension's case may differ: "rose.chart" is another file than "Rose.CHART".
        if (name.size() == info.fileName().size() && name.startsWith(stem, Qt::CaseSensitive) &&
            name.endsWith(suffix, Qt::CaseInsensitive))
            return folder.filePath(name);
    }
    return path;
}

namespace {

// The file dialog's answer made into the file a save writes; empty when cancelled.
QString askSaveFile(const QString& caption, const QString& proposed, const QString& filter,
                    const QString& extension) {
    const QString chosen = platform::dialogs().saveFile(caption, proposed, filter);
    if (chosen.isEmpty()) return {};
    return existingSaveFile(withSaveExtension(QFileInfo(chosen).absoluteFilePath(), extension));
}

bool mayReplaceFile(const QString& path) {
    // A folder is not replaced: the write fails and says so.
    const QFileInfo info(path);
    if (!info.exists() || info.isDir()) return true;
    return Routines::ChooseYN(Strings::get("msgReplaceExistingFile").arg(QFileInfo(path).fileName()));
}

} // namespace

QString chooseSaveTarget(const QString& caption, const QString& proposed, const QString& filter,
                         const QString& extension, const std::function<bool(const QString&)>& refused) {
    for (QString offered = proposed;;) {
        const QString target = askSaveFile(caption, offered, filter, extension);
        if (target.isEmpty()) return {};
        if (refused && refused(target)) return {};
        if (mayReplaceFile(target)) return target;
        offered = target;
    }
}

QString chooseSaveTarget(const QString& caption, const QString& proposed, const QString& filter) {
    const QString suffix = QFileInfo(proposed).suffix();
    return chooseSaveTarget(caption, proposed, filter, suffix.isEmpty() ? QString() : u'.' + suffix);
}
