#pragma once
// Replacing a file's content in one step: the new bytes go to a hidden file beside it, reach the
// disk, are read back, and only then take the file's place, so the old content stays whole until the
// new one is complete.
#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QString>

#include <functional>
#include <initializer_list>

namespace platform {

// The file a save to path replaces: path itself or, through symbolic links, the file they name, so
// the links stay links.
QString resolveSaveTarget(const QString& path);

// The hidden file beside target that a save writes first: ".Roses.chart.saving". One name per
// file, so the next save finds and removes what an interrupted one left.
QString stagingPath(const QString& target);

struct StagedFile {
    QString path;  // empty when nothing was staged
    int error = 0; // errno of the failed step; 0 when the bytes read back differed
};

// Writes bytes to target's staging file with target's permissions (the user's default for a new
// file), flushed to disk and read back in blocks. On failure nothing is left behind.
StagedFile writeStaged(const QString& target, const QByteArray& bytes);

// The same in steps, for bytes that become final a block at a time, so that writing overlaps
// making them. The staging file is removed unless finish() succeeded.
class StagedWriter {
public:
    // With keepChecksum, the appended bytes' check sum is kept, so that finish() without the parts
    // can read the file back against it: for content too large to hold.
    explicit StagedWriter(const QString& target, bool keepChecksum = false);
    ~StagedWriter();
    StagedWriter(const StagedWriter&) = delete;
    StagedWriter& operator=(const StagedWriter&) = delete;

    // False (errno in error()) when the staging file could not be made or written.
    bool isOpen() const { return fd >= 0; }
    int error() const { return mError; }
    bool append(const char* data, qsizetype size);
    // Flushes, closes and reads the file back against parts, the whole of what was appended.
    StagedFile finish(std::initializer_list<QByteArrayView> parts);
    // The same against the check sum kept of what was appended (keepChecksum given).
    StagedFile finish();

private:
    void fail(int error);
    StagedFile finishWith(const std::function<int()>& readBack);
    QByteArray name;
    int fd = -1;
    int mError = 0;
    bool checksum = false;
    unsigned long crc = 0;
    qint64 appended = 0;
};

// Moves the staged file over target and flushes the folder. False (errno in *error) leaves target
// as it was and removes the staged file.
bool replaceWithStaged(const StagedFile& staged, const QString& target, int* error = nullptr);

// Replaces path's content with bytes: through its links to the file they name, staged, every write
// checked, flushed and read back before the rename. False leaves the old file as it was; *why then
// says what failed in words ("No space left on device").
bool replaceFileContent(const QString& path, const QByteArray& bytes, QString* why = nullptr);

// The same for a picture, encoded in memory first (format as QImage takes it: "PNG", "JPG").
bool replaceFileWithPicture(const QString& path, const QImage& picture, const char* format, QString* why = nullptr,
                            int quality = -1);
// The same with the bytes of another file (read whole: for files of a few megabytes).
bool replaceFileWithCopy(const QString& source, const QString& path, QString* why = nullptr);

// Files the program names itself, beside a user's file or in its own folders (recovery copies, the
// pictures beside a chart, logs): looked at and written on their own path, never through a
// symbolic link, since nobody chose what a link planted at such a name points to.

// The path holds a regular file of this user's: not a link, FIFO, device or folder, and not
// someone else's.
bool isOwnRegularFile(const QString& path);
// Something is at the path itself (a dangling link counts).
bool existsAtPath(const QString& path);
// What stands at the path when it is not such a file, in words for a message ("a FIFO (named
// pipe) has that name", a link with where it leads); empty for a regular file of this user's or
// nothing at all.
QString whatStandsAt(const QString& path);

// Replaces such a file as replaceFileContent does, but on the literal path: refused (false, *why
// says so) when anything but a regular file of this user's is there, and the rename puts the new
// file in place of the name itself, so no link is ever written through.
bool replaceOwnFile(const QString& path, const QByteArray& bytes, QString* why = nullptr);
bool replaceOwnFileWithPicture(const QString& path, const QImage& picture, const char* format,
                               QString* why = nullptr, int quality = -1);

// Opens such a file for writing, made when missing (append, or else emptied): -1 with errno
// when anything but a regular file of this user's is there.
int openOwnFileForWriting(const QString& path, bool append);

// A failed step's cause in words: the system's text for the errno, or for 0 that the bytes read
// back were not the bytes written.
QString failureText(int error);

// The failure was a full disk or an exhausted quota.
bool isDiskFull(int error);

// The failure was the file reaching the largest size the process may write (its file-size limit).
bool isPastSizeLimit(int error);

// The file exists and carries the read-only flag (no owner write permission). Checked by the flag
// itself, so a save respects it even where the process could write anyway.
bool isReadOnlyFile(const QString& path);

} // namespace platform
