#include "platform/FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

int closeKeepingErrno(int fd) {
    const int saved = errno;
    ::close(fd);
    return saved;
}

bool writeAllBytes(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(std::min<qsizetype>(size, 1 << 30)));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// errno of a read failure; -1 when the content differs from bytes.
int compareWithFile(const QByteArray& path, const QByteArray& bytes) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return errno;
    std::vector<char> block(1 << 20);
    qsizetype at = 0;
    for (;;) {
        const ssize_t n = ::read(fd, block.data(), block.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return closeKeepingErrno(fd);
        }
        if (n == 0) break;
        if (at + n > bytes.size() || std::memcmp(block.data(), bytes.constData() + at, size_t(n)) != 0) {
            ::close(fd);
            return -1;
        }
        at += n;
    }
    ::close(fd);
    return at == bytes.size() ? 0 : -1;
}

} // namespace

QString resolveSaveTarget(const QString& path) {
    QFileInfo info(QFileInfo(path).absoluteFilePath());
    // A loop of links ends here after a few rounds; the save then fails on the link itself.
    for (int hops = 0; info.isSymLink() && hops < 40; ++hops)
        info.setFile(info.symLinkTarget());
    return info.absoluteFilePath();
}

QString stagingPath(const QString& target) {
    const QFileInfo info(target);
    return info.absoluteDir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".saving"));
}

StagedFile writeStaged(const QString& target, const QByteArray& bytes) {
    StagedFile result;
    const QByteArray name = QFile::encodeName(stagingPath(target));
    // Only an interrupted save of this file leaves this name; unlink never follows a link.
    if (::unlink(name.constData()) != 0 && errno != ENOENT) {
        result.error = errno;
        return result;
    }
    struct stat old {};
    const bool replacing = ::stat(QFile::encodeName(target).constData(), &old) == 0 && S_ISREG(old.st_mode);
    // A new file gets what the user's umask leaves of rw-rw-rw-, as any program's new file does.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          replacing ? S_IRUSR | S_IWUSR : 0666);
    if (fd < 0) {
        result.error = errno;
        return result;
    }
    if (replacing) {
        // Owner first: changing it clears set-id bits that the mode then restores. Only root may
        // give a file away, so elsewhere the group is kept at best.
        struct stat made {};
        if (::fstat(fd, &made) == 0 && (made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
            ::fchown(fd, old.st_uid, old.st_gid) != 0)
            (void)::fchown(fd, uid_t(-1), old.st_gid);
        // Best effort: some file systems (FAT, some network shares) have no modes to keep.
        (void)::fchmod(fd, old.st_mode & 07777);
    }
    const bool ok = writeAllBytes(fd, bytes.constData(), bytes.size()) && ::fsync(fd) == 0;
    if (!ok) {
        result.error = closeKeepingErrno(fd);
        ::unlink(name.constData());
        return result;
    }
    if (::close(fd) != 0) {
        result.error = errno;
        ::unlink(name.constData());
        return result;
    }
    const int check = compareWithFile(name, bytes);
    if (check != 0) {
        result.error = check > 0 ? check : 0;
        ::unlink(name.constData());
        return result;
    }
    result.path = QFile::decodeName(name);
    return result;
}

bool replaceWithStaged(const StagedFile& staged, const QString& target, int* error) {
    const QByteArray from = QFile::encodeName(staged.path);
    const QByteArray to = QFile::encodeName(target);
    if (::rename(from.constData(), to.constData()) != 0) {
        if (error) *error = errno;
        ::unlink(from.constData());
        return false;
    }
    // The rename itself reaches the disk only with its folder.
    const int dir = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    if (error) *error = 0;
    return true;
}

bool isDiskFull(int error) {
    return error == ENOSPC || error == EDQUOT;
}

} // namespace platform

namespace platform {

bool isReadOnlyFile(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !(info.permissions() & QFileDevice::WriteOwner);
}

} // namespace platform
