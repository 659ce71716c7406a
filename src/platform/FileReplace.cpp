#include "platform/FileReplace.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <zlib.h>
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

// errno of a read failure; -1 when the content differs from parts, one after the other.
int compareWithFile(const QByteArray& path, std::span<const QByteArrayView> parts) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return errno;
    std::vector<char> block(1 << 20);
    std::size_t part = 0;
    qsizetype inPart = 0; // compared bytes of parts[part]
    for (;;) {
        const ssize_t n = ::read(fd, block.data(), block.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return closeKeepingErrno(fd);
        }
        if (n == 0) break;
        for (qsizetype at = 0; at < n;) {
            while (part < parts.size() && inPart == parts[part].size()) {
                ++part;
                inPart = 0;
            }
            if (part == parts.size()) { // the file is longer
                ::close(fd);
                return -1;
            }
            const qsizetype run = std::min<qsizetype>(n - at, parts[part].size() - inPart);
            if (std::memcmp(block.data() + at, parts[part].data() + inPart, std::size_t(run)) != 0) {
                ::close(fd);
                return -1;
            }
            at += run;
            inPart += run;
        }
    }
    ::close(fd);
    while (part < parts.size() && inPart == parts[part].size()) {
        ++part;
        inPart = 0;
    }
    return part == parts.size() ? 0 : -1;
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

namespace {

// errno of a read failure; -1 when the content's size or check sum differ.
int compareWithChecksum(const QByteArray& path, qint64 size, unsigned long expected) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return errno;
    std::vector<char> block(1 << 20);
    uLong crc = ::crc32(0L, Z_NULL, 0);
    qint64 total = 0;
    for (;;) {
        const ssize_t n = ::read(fd, block.data(), block.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return closeKeepingErrno(fd);
        }
        if (n == 0) break;
        crc = ::crc32(crc, reinterpret_cast<const Bytef*>(block.data()), uInt(n));
        total += n;
    }
    ::close(fd);
    return total == size && crc == expected ? 0 : -1;
}

} // namespace

StagedWriter::StagedWriter(const QString& target, bool keepChecksum)
    : name(QFile::encodeName(stagingPath(target))), checksum(keepChecksum), crc(::crc32(0L, Z_NULL, 0)) {
    // Only an interrupted save of this file leaves this name; unlink never follows a link.
    if (::unlink(name.constData()) != 0 && errno != ENOENT) {
        mError = errno;
        return;
    }
    // The target is the file itself (a save resolves links first): a link here is not followed.
    struct stat old {};
    const bool replacing = ::lstat(QFile::encodeName(target).constData(), &old) == 0 && S_ISREG(old.st_mode);
    // A new file gets what the user's umask leaves of rw-rw-rw-, as any program's new file does.
    fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                replacing ? S_IRUSR | S_IWUSR : 0666);
    if (fd < 0) {
        mError = errno;
        return;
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
}

StagedWriter::~StagedWriter() {
    // Still open: the save stopped half-way, so its file goes.
    if (fd >= 0) fail(0);
}

void StagedWriter::fail(int error) {
    mError = error;
    if (fd >= 0) ::close(fd);
    fd = -1;
    ::unlink(name.constData());
}

bool StagedWriter::append(const char* data, qsizetype size) {
    if (fd < 0) return false;
    if (!writeAllBytes(fd, data, size)) {
        fail(errno);
        return false;
    }
    if (checksum) {
        for (qsizetype at = 0; at < size;) {
            const qsizetype run = std::min<qsizetype>(size - at, 1 << 30);
            crc = ::crc32(crc, reinterpret_cast<const Bytef*>(data + at), uInt(run));
            at += run;
        }
        appended += size;
    }
    return true;
}

StagedFile StagedWriter::finish(std::initializer_list<QByteArrayView> parts) {
    return finishWith([&] { return compareWithFile(name, std::span(parts.begin(), parts.size())); });
}

StagedFile StagedWriter::finish() {
    if (!checksum) {
        fail(EINVAL);
        return StagedFile{{}, mError};
    }
    return finishWith([this] { return compareWithChecksum(name, appended, crc); });
}

StagedFile StagedWriter::finishWith(const std::function<int()>& readBack) {
    StagedFile result;
    if (fd < 0) {
        result.error = mError;
        return result;
    }
    // The read-back runs beside the flush: both wait on the disk in different ways.
    int check = 0;
    std::thread reader([&] { check = readBack(); });
    const int flushed = ::fsync(fd) == 0 ? 0 : errno;
    reader.join();
    const int closed = ::close(fd) == 0 ? 0 : errno;
    fd = -1;
    if (flushed != 0 || closed != 0 || check != 0) {
        fail(flushed ? flushed : closed ? closed : check > 0 ? check : 0);
        result.error = mError;
        return result;
    }
    result.path = QFile::decodeName(name);
    return result;
}

StagedFile writeStaged(const QString& target, const QByteArray& bytes) {
    StagedWriter writer(target);
    if (!writer.append(bytes.constData(), bytes.size())) return StagedFile{{}, writer.error()};
    return writer.finish({QByteArrayView(bytes)});
}

bool replaceWithStaged(const StagedFile& staged, const QString& target, int* error) {
    const QByteArray from = QFile::encodeName(staged.path);
    const QByteArray to = QFile::encodeName(target);
    // Held open, the old file is not freed by the rename but when it is closed, which a thread of
    // its own does afterwards: freeing a large file's blocks takes as long as writing a tenth of it.
    struct stat info {};
    const int old = ::lstat(to.constData(), &info) == 0 && S_ISREG(info.st_mode)
                        ? ::open(to.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK)
                        : -1;
    const auto release = [old] {
        if (old >= 0) std::thread([old] { ::close(old); }).detach();
    };
    if (::rename(from.constData(), to.constData()) != 0) {
        if (error) *error = errno;
        ::unlink(from.constData());
        release();
        return false;
    }
    release();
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

bool replaceFileContent(const QString& path, const QByteArray& bytes, QString* why) {
    const QString target = resolveSaveTarget(path);
    const StagedFile staged = writeStaged(target, bytes);
    int error = staged.error;
    if (!staged.path.isEmpty() && replaceWithStaged(staged, target, &error)) return true;
    if (why) *why = failureText(error);
    return false;
}

namespace {

bool encodePicture(const QImage& picture, const char* format, int quality, QByteArray* bytes, QString* why) {
    QBuffer buffer(bytes);
    if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, format, quality)) {
        if (why) *why = QStringLiteral("the picture could not be encoded");
        return false;
    }
    return true;
}

} // namespace

bool replaceFileWithPicture(const QString& path, const QImage& picture, const char* format, QString* why,
                            int quality) {
    QByteArray bytes;
    return encodePicture(picture, format, quality, &bytes, why) && replaceFileContent(path, bytes, why);
}

bool isOwnRegularFile(const QString& path) {
    struct stat info {};
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &info) == 0 &&
           S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

bool existsAtPath(const QString& path) {
    struct stat info {};
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

QString whatStandsAt(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (path.isEmpty() || ::lstat(name.constData(), &info) != 0) return {};
    if (S_ISLNK(info.st_mode)) {
        std::vector<char> target(size_t(info.st_size > 0 ? info.st_size : 4096) + 1);
        const ssize_t n = ::readlink(name.constData(), target.data(), target.size() - 1);
        if (n <= 0) return QStringLiteral("a symbolic link has that name");
        const QString to = QDir::toNativeSeparators(QFile::decodeName(QByteArray(target.data(), qsizetype(n))));
        struct stat pointed {};
        return ::stat(name.constData(), &pointed) == 0
                   ? QStringLiteral("a symbolic link has that name (it leads to “%1”)").arg(to)
                   : QStringLiteral("a symbolic link has that name (it leads to “%1”, which does not exist)").arg(to);
    }
    // A folder has the system's own words for it.
    if (S_ISDIR(info.st_mode)) return failureText(EISDIR);
    if (S_ISFIFO(info.st_mode)) return QStringLiteral("a FIFO (named pipe) has that name");
    if (S_ISSOCK(info.st_mode)) return QStringLiteral("a socket has that name");
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return QStringLiteral("a device has that name");
    if (!S_ISREG(info.st_mode)) return QStringLiteral("something that is not a regular file has that name");
    if (info.st_uid != ::geteuid()) return QStringLiteral("a file of another user's has that name");
    return {};
}

bool replaceOwnFile(const QString& path, const QByteArray& bytes, QString* why) {
    const QString target = QFileInfo(path).absoluteFilePath();
    if (existsAtPath(target) && !isOwnRegularFile(target)) {
        if (why) *why = whatStandsAt(target);
        return false;
    }
    // Should a link appear at the name meanwhile, the rename replaces the link, not what it names.
    const StagedFile staged = writeStaged(target, bytes);
    int error = staged.error;
    if (!staged.path.isEmpty() && replaceWithStaged(staged, target, &error)) return true;
    if (why) *why = failureText(error);
    return false;
}

bool replaceOwnFileWithPicture(const QString& path, const QImage& picture, const char* format, QString* why,
                               int quality) {
    QByteArray bytes;
    return encodePicture(picture, format, quality, &bytes, why) && replaceOwnFile(path, bytes, why);
}

int openOwnFileForWriting(const QString& path, bool append) {
    const QByteArray name = QFile::encodeName(path);
    // A device is not even opened; the checks after the open hold should something appear meanwhile.
    if (existsAtPath(path) && !isOwnRegularFile(path)) {
        errno = EPERM;
        return -1;
    }
    // Non-blocking, so that a FIFO at the name is refused rather than waited on.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY |
                                                (append ? O_APPEND : 0),
                          0666);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        ::close(fd);
        errno = EPERM;
        return -1;
    }
    if (!append && ::ftruncate(fd, 0) != 0) {
        const int saved = closeKeepingErrno(fd);
        errno = saved;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool replaceFileWithCopy(const QString& source, const QString& path, QString* why) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        if (why) *why = in.errorString();
        return false;
    }
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        if (why) *why = in.errorString();
        return false;
    }
    return replaceFileContent(path, bytes, why);
}

QString failureText(int error) {
    if (error == 0) return QStringLiteral("the written file did not read back as written");
    return QString::fromLocal8Bit(std::strerror(error));
}

bool isDiskFull(int error) {
    return error == ENOSPC || error == EDQUOT;
}

bool isPastSizeLimit(int error) {
    return error == EFBIG;
}

bool isReadOnlyFile(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !(info.permissions() & QFileDevice::WriteOwner);
}

} // namespace platform
