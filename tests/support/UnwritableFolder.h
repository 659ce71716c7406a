#pragma once
// A folder that takes no new file and gives none up, as a read-only folder does: its write
// permission taken away and, where the tests run as root (whom permissions do not stop), its
// immutable flag set. Put back as it was at the end of the scope.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

class UnwritableFolder {
public:
    explicit UnwritableFolder(const QString& folder) : path(QFile::encodeName(folder)) {
        ::chmod(path.constData(), 0555);
        if (!takesFiles()) {
            held = true;
            return;
        }
        immutable = setImmutable(true);
        held = immutable && !takesFiles();
    }
    ~UnwritableFolder() {
        if (immutable) setImmutable(false);
        ::chmod(path.constData(), 0755);
    }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    // False where neither way stops this process (root without the right to set the flag).
    bool holds() const { return held; }

private:
    bool takesFiles() const {
        const QByteArray probe = path + "/.probe";
        const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) return false;
        ::close(fd);
        ::unlink(probe.constData());
        return true;
    }
    bool setImmutable(bool on) const {
        const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }
    QByteArray path;
    bool immutable = false;
    bool held = false;
};
