/*
 * Lists, counts and deletes the motif files of a folder together with their thumbnails. Counting,
 * trimming and clearing share one listing, clips(), so they agree on what a clip is. Both bulk
 * deletions go through deleteClip to deleteMotif, which removes the motif first and its picture
 * second. Nothing is remembered between calls; the folder is listed afresh.
 */
#include "formats/MotifFolders.h"

#include "base/Routines.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace MotifFolders {

namespace {

QFileInfoList clips(const QString& folder) {
    // An empty path would make QDir mean the current directory, whose motifs would then pass for
    // clips.
    if (folder.isEmpty()) return {};
    QFileInfoList found;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& entry : entries)
        if (!entry.isHidden() && entry.isFile() && isMotifFile(entry.fileName())) found << entry;
    return found;
}

// One clip and its thumbnail; a failure leaves this clip and goes on with the next.
bool deleteClip(const QFileInfo& clip) {
    const bool gone = deleteMotif(clip.absoluteFilePath());
    if (!gone) Routines::WriteLog(QStringLiteral("Could not delete the clip ") + clip.absoluteFilePath());
    return gone;
}

} // namespace

bool isMotifFile(const QString& path) {
    return path.endsWith(QLatin1String(".motif"), Qt::CaseInsensitive);
}

QString thumbnailPath(const QString& motifPath) {
    if (!isMotifFile(motifPath)) return {};
    const QFileInfo info(motifPath);
    const QString name = info.fileName();
    // ".motif" has six characters: "rose.motif" has ten, so left(4) gives "rose" and the result is
    // "rose.png".
    return info.dir().filePath(name.left(name.size() - 6) + QStringLiteral(".png"));
}

bool deleteMotif(const QString& path) {
    if (QFileInfo(path).isDir()) return false;
    QFile::remove(path);
    // What is left on disk decides, not remove's result, so a file already missing counts as
    // deleted. exists() follows links, hence the extra test for a link whose target is gone.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) return false;
    const QString thumbnail = thumbnailPath(path);
    const QFileInfo picture(thumbnail);
    // Only a plain file: a folder or a link of that name is someone else's.
    if (!thumbnail.isEmpty() && picture.isFile() && !picture.isSymLink() && !QFile::remove(thumbnail))
        Routines::WriteLog(QStringLiteral("Could not delete the thumbnail ") + thumbnail);
    return true;
}

int clipCount(const QString& folder) {
    return int(clips(folder).size());
}

int trimClips(const QString& folder, int keep) {
    QFileInfoList all = clips(folder);
    if (all.size() <= keep) return 0;
    std::stable_sort(all.begin(), all.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const QDateTime ta = a.lastModified();
        const QDateTime tb = b.lastModified();
        return ta != tb ? ta > tb : a.fileName().compare(b.fileName(), Qt::CaseInsensitive) > 0;
    });
    int deleted = 0;
    // The list is sorted newest first: with 43 clips and keep 40, indices 40 to 42 go. A negative
    // keep starts at 0.
    for (qsizetype i = std::max(0, keep); i < all.size(); ++i)
        deleted += deleteClip(all[i]);
    return deleted;
}

int clearClips(const QString& folder) {
    int deleted = 0;
    for (const QFileInfo& clip : clips(folder))
        deleted += deleteClip(clip);
    return deleted;
}

} // namespace MotifFolders
