#pragma once
// Reading ZIP archives: the entries' names and dates, and one entry's bytes streamed in blocks, so
// a large entry is never held whole. One reader per archive; the archive closes with the reader.
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

namespace platform {

struct ZipEntry {
    QString name;
    QDateTime date;        // as the archive records it (local time)
    qint64 size = 0;       // uncompressed
};

class ZipReader {
public:
    explicit ZipReader(const QString& archivePath);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // Whether the file opened as a ZIP archive.
    bool isOpen() const;
    // Every entry whose name and details can be read, in the archive's order.
    std::vector<ZipEntry> entries();
    // Makes the entry of exactly this name the current one and opens it; false when there is none
    // or it cannot be opened.
    bool openEntry(const QString& name);
    // The current entry's next bytes, at most maxBytes; empty at its end, which closes the entry.
    // false in *ok on a read error: damaged data, or at the end a check sum that does not match.
    QByteArray read(qint64 maxBytes, bool* ok);
    void closeEntry();

private:
    void* mZip = nullptr;
    bool mEntryOpen = false;
};

} // namespace platform
