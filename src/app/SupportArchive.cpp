#include "app/SupportArchive.h"

#include "base/Routines.h"
#include "platform/FileReplace.h"
#include "platform/ZipReader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::vector<SupportFileGroup> supportFileGroups(const QString& archivePath) {
    // The sizes are fixed texts, as the user has always seen them; they are not measured.
    static constexpr struct {
        const char* caption;
        const char* description;
        const char* tag;
    } kGroups[] = {
        {"Motifs (13Mb)", "Motifs - General", "motifs/"},
        {"Alphabets (4Mb)", "Motifs - Alphabets", "alphabets/"},
        {"Speciality Stitches (2Mb)", "Hardanger shapes", "specialstitches/"},
        {"BackStitch Letters (7Mb)", "", "bsalphabets/"},
        {"Sample Charts (4Mb)", "", "sample charts/"},
        {"Templates (160Kb)", "", "templates/"},
        {"Borders (275kb)", "", "borders/"},
        {"Frames (5Mb)", "", "frames/"},
        {"Wall textures (7Mb)", "", "walls/"},
        {"Context Help (13Mb)", "HTML context help pages", "context/"},
    };
    std::vector<SupportFileGroup> rows;
    for (const auto& g : kGroups)
        rows.push_back({QString::fromLatin1(g.caption), QString::fromLatin1(g.description), QString::fromLatin1(g.tag)});
    platform::ZipReader zip(archivePath);
    for (const platform::ZipEntry& e : zip.entries()) {
        if (e.name.startsWith(QLatin1String("__MACOSX"), Qt::CaseInsensitive)) continue;
        if (e.name.endsWith(QLatin1String("threads"), Qt::CaseInsensitive))
            rows.push_back({e.name, QStringLiteral("Thread Definition"), e.name});
    }
    return rows;
}

bool isSafeEntryName(const QString& name) {
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\') || name.contains(QChar(0)) ||
        drive.match(name).hasMatch())
        return false;
    for (const QString& part : name.split(u'/'))
        if (part == QLatin1String("..")) return false;
    return true;
}

namespace {

bool insideFolder(const QString& path, const QString& folder) {
    return path == folder || path.startsWith(folder + u'/');
}

bool isExcluded(const QString& name, const QSet<QString>& exclusions) {
    // Never replaced: the user's own favourites list.
    if (name.contains(QLatin1String("favorites.threads"), Qt::CaseInsensitive)) return true;
    const QString lower = name.toLower();
    for (const QString& tag : exclusions)
        if (tag.endsWith(u'/') && lower.startsWith(tag)) return true;
    return name.contains(QLatin1String(".threads"), Qt::CaseInsensitive) && exclusions.contains(name);
}

// Users edit their thread lists and palettes; a changed one is kept before the archive's copy
// replaces it.
bool userMayHaveEdited(const QString& name) {
    return name.endsWith(QLatin1String(".threads"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(".palette"), Qt::CaseInsensitive);
}

QByteArray readEntry(platform::ZipReader& zip, const platform::ZipEntry& entry, qint64 cap, QString* error) {
    if (!zip.openEntry(entry)) {
        *error = QStringLiteral("cannot open");
        return {};
    }
    QByteArray bytes;
    for (;;) {
        bool ok = false;
        const QByteArray block = zip.read(1 << 20, &ok);
        if (!ok) {
            *error = QStringLiteral("read error");
            return {};
        }
        if (block.isEmpty()) break;
        bytes += block;
        // The listing's size is a claim: more data than it claims is damage.
        if (bytes.size() > entry.size || bytes.size() > cap) {
            zip.closeEntry();
            *error = QStringLiteral("larger than recorded");
            return {};
        }
    }
    return bytes;
}

// The new bytes go to a hidden file beside the target and take its place in one rename, so a
// failed write never leaves half a file. The staging name is made anew, never opened through a
// link. Not flushed to disk file by file: hundreds of flushes would stall the first start; the
// whole folder is flushed once before it is marked installed. Empty on success, else the cause.
QString writeThenRename(const QString& target, const QByteArray& bytes) {
    const QByteArray staging = QFile::encodeName(platform::stagingPath(target));
    if (::unlink(staging.constData()) != 0 && errno != ENOENT) return platform::failureText(errno);
    const int fd = ::open(staging.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return platform::failureText(errno);
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    int error = 0;
    while (left > 0 && error == 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno != EINTR) error = errno;
        if (n > 0) {
            data += n;
            left -= n;
        }
    }
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(staging.constData(), QFile::encodeName(target).constData()) == 0) return {};
    if (error == 0) error = errno;
    ::unlink(staging.constData());
    return platform::failureText(error);
}

// Makes the folders of relative below root one by one, never through a symbolic link, so nothing
// is created outside root. False when a part is a link or no folder.
bool makeFoldersInside(const QString& root, const QString& relative) {
    QString path = root;
    for (const QString& part : relative.split(u'/', Qt::SkipEmptyParts)) {
        path += u'/' + part;
        const QByteArray name = QFile::encodeName(path);
        struct stat info {};
        if (::lstat(name.constData(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) return false; // a link, even to a folder, or a file
            continue;
        }
        if (errno != ENOENT || (::mkdir(name.constData(), 0777) != 0 && errno != EEXIST)) return false;
        if (::lstat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    }
    return true;
}

} // namespace

SupportInstallResult installSupportArchive(const SupportInstallOptions& options) {
    SupportInstallResult result;
    platform::ZipReader zip(options.archive);
    if (!zip.isOpen()) return result;
    result.opened = true;
    if (!QDir().mkpath(options.folder)) {
        result.failed << options.folder;
        return result;
    }
    const QString root = QDir(options.folder).absolutePath();
    bool cut = false;
    const std::vector<platform::ZipEntry> entries = zip.entries(&cut);
    if (cut) {
        Routines::WriteLog(QStringLiteral("The support archive lists more than %1 entries; the rest are left out")
                               .arg(platform::ZipReader::kMaxEntries));
        result.failed << QStringLiteral("(entries past %1)").arg(platform::ZipReader::kMaxEntries);
    }
    result.listed = !entries.empty();
    if (!result.listed) result.failed << QStringLiteral("(no entries)");
    const auto refuse = [&](const QString& name, const char* why) {
        Routines::WriteLog(QStringLiteral("Refused support archive entry (") + QString::fromLatin1(why) +
                           QStringLiteral("): ") + name);
        result.refused << name;
    };
    const auto fail = [&](const QString& name, const QString& why) {
        Routines::WriteLog(QStringLiteral("Could not unpack ") + name + QStringLiteral(": ") + why);
        result.failed << name;
    };
    QElapsedTimer sinceYield;
    sinceYield.start();
    const qsizetype count = qsizetype(entries.size());
    for (qsizetype k = 0; k < count; ++k) {
        const platform::ZipEntry& entry = entries[size_t(k)];
        // Truncated, so the bar never reaches 100 while entries remain.
        if (options.progress) options.progress(int(double(k) * 100.0 / double(count)));
        const QString& name = entry.name;
        if (name.startsWith(QLatin1String("__MACOSX"), Qt::CaseInsensitive)) {
            ++result.skipped;
            continue;
        }
        if (!isSafeEntryName(name)) {
            refuse(name, "name leaves the support folder");
            continue;
        }
        const QString target = QDir::cleanPath(root + u'/' + name);
        if (!insideFolder(target, root) || target == root) {
            refuse(name, "name leaves the support folder");
            continue;
        }
        const bool isFolder = name.endsWith(u'/');
        const QString folder = isFolder ? target : QFileInfo(target).absolutePath();
        // Folders of left-out groups are still made, so the group's place stays.
        if (!makeFoldersInside(root, folder.mid(root.size()))) {
            refuse(name, "folder is a link or no folder");
            continue;
        }
        if (isFolder) continue;
        const QFileInfo targetInfo(target);
        if (targetInfo.isSymLink()) {
            refuse(name, "file is a link");
            continue;
        }
        const bool keepDefaultPalette = targetInfo.fileName().compare(QLatin1String("DEFAULT.PALETTE"),
                                                                      Qt::CaseInsensitive) == 0 &&
                                        targetInfo.exists();
        if (isExcluded(name, options.exclusions) || keepDefaultPalette) {
            ++result.skipped;
            continue;
        }
        if (entry.size > options.maxEntrySize || entry.size < 0) {
            refuse(name, "too large");
            continue;
        }
        if (k % 3 == 0 || sinceYield.elapsed() > 50) {
            // A long run of folders or skipped entries must not freeze the window either.
            if (options.showingFile) options.showingFile(k % 3 == 0 ? targetInfo.fileName() : QString());
            sinceYield.restart();
        }
        QString error;
        const QByteArray bytes = readEntry(zip, entry, options.maxEntrySize, &error);
        if (!error.isEmpty()) {
            fail(name, error);
            continue;
        }
        if (userMayHaveEdited(name) && targetInfo.isFile() && targetInfo.size() <= options.maxEntrySize) {
            QFile old(target);
            if (old.open(QIODevice::ReadOnly) && old.readAll() != bytes) {
                const QString bak = target + QStringLiteral(".bak");
                QFile::remove(bak);
                if (QFile::copy(target, bak))
                    result.keptAsBak << bak;
                else {
                    fail(name, QStringLiteral("cannot keep the edited copy"));
                    continue;
                }
            }
        }
        if (const QString why = writeThenRename(target, bytes); !why.isEmpty()) {
            fail(name, QStringLiteral("cannot write: ") + why);
            continue;
        }
        ++result.written;
    }
    // What was written reaches the disk before the caller marks the folder installed.
    const int dir = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        if (::syncfs(dir) != 0) result.failed << root;
        ::close(dir);
    }
    // Mac archive leftovers are not the program's files.
    const QString mac = QDir(root).filePath(QStringLiteral("__MACOSX"));
    if (QFileInfo(mac).isDir() && !QFileInfo(mac).isSymLink()) QDir(mac).removeRecursively();
    return result;
}
