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
    // Where the archive's directory describes it, so opening it needs no search by name.
    quint64 directoryOffset = 0;
    quint64 index = 0;
};

class ZipReader {
public:
    explicit ZipReader(const QString& archivePath);
    // An archive held in memory (bytes are shared, not copied).
    explicit ZipReader(const QByteArray& archive);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // Whether the file opened as a ZIP archive.
    bool isOpen() const;
    // Listings stop here: no archive the program reads holds more, and a hostile one must not
    // cost unbounded time and memory.
    static constexpr std::size_t kMaxEntries = 100000;

    // Every entry whose name and details can be read, in the archive's order, one walk through
    // its directory; at most kMaxEntries (*cut set when entries were left off).
    std::vector<ZipEntry> entries(bool* cut = nullptr);
    // Opens an entry of this archive's listing where the listing found it; false when it cannot be
    // opened.
    bool openEntry(const ZipEntry& entry);
    // Makes the entry of exactly this name the current one and opens it; false when there is none
    // or it cannot be opened.
    bool openEntry(const QString& name);
    // The current entry's next bytes, at most maxBytes; empty at its end, which closes the entry.
    // false in *ok on a read error: damaged data, or at the end a check sum that does not match.
    QByteArray read(qint64 maxBytes, bool* ok);
    void closeEntry();

private:
    bool startEntry(quint64 compressedSize, quint64 uncompressedSize);

    void* mZip = nullptr;
    bool mEntryOpen = false;
    // What the open entry likely still holds, to size the next block; only a guess from its header.
    quint64 mLeft = 0;
};

} // namespace platform
