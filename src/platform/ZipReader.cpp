#include "platform/ZipReader.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>
#include <limits>
#include <memory>

#include <minizip/ioapi.h>
#include <minizip/unzip.h>

namespace platform {

namespace {

// What the archive is read from: a file, or bytes already in memory.
struct Source {
    const QString* path = nullptr;
    const QByteArray* bytes = nullptr;
};

// The device the archive is read through, with its size as it was opened: the archive is only
// read, and asking a file for its size costs a system call, which a seek to every entry would pay.
struct Stream {
    std::unique_ptr<QIODevice> device;
    qint64 size = 0;
};

// The archive is read through QFile, so one bundled in the program's resources (":/...") opens
// like one on disk.
voidpf openFile(voidpf, const void* name, int) {
    const auto* source = static_cast<const Source*>(name);
    auto stream = std::make_unique<Stream>();
    if (source->bytes) {
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(*source->bytes);
        stream->device = std::move(buffer);
    } else {
        stream->device = std::make_unique<QFile>(*source->path);
    }
    if (!stream->device->open(QIODevice::ReadOnly)) return nullptr;
    stream->size = stream->device->size();
    return stream.release();
}

QIODevice& deviceOf(voidpf stream) {
    return *static_cast<Stream*>(stream)->device;
}

uLong readFile(voidpf, voidpf stream, void* buf, uLong size) {
    const qint64 got = deviceOf(stream).read(static_cast<char*>(buf), qint64(size));
    return got < 0 ? 0 : uLong(got);
}

uLong writeFile(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T tellFile(voidpf, voidpf stream) {
    return ZPOS64_T(deviceOf(stream).pos());
}

long seekFile(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    const auto* s = static_cast<Stream*>(stream);
    qint64 base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = s->device->pos();
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = s->size;
    else if (origin != ZLIB_FILEFUNC_SEEK_SET)
        return -1;
    // A damaged archive names places outside itself: refused here, not by the device, which would
    // warn on every one of them.
    if (offset > ZPOS64_T(std::numeric_limits<qint64>::max() - base)) return -1;
    const qint64 to = base + qint64(offset);
    if (to > s->size) return -1;
    return s->device->seek(to) ? 0 : -1;
}

int closeFile(voidpf, voidpf stream) {
    delete static_cast<Stream*>(stream);
    return 0;
}

int errorFile(voidpf, voidpf stream) {
    const auto* file = qobject_cast<QFileDevice*>(&deviceOf(stream));
    return file && file->error() != QFileDevice::NoError ? 1 : 0;
}

void* openArchive(const Source& source) {
    zlib_filefunc64_def io{};
    io.zopen64_file = openFile;
    io.zread_file = readFile;
    io.zwrite_file = writeFile;
    io.ztell64_file = tellFile;
    io.zseek64_file = seekFile;
    io.zclose_file = closeFile;
    io.zerror_file = errorFile;
    return unzOpen2_64(&source, &io);
}

} // namespace

ZipReader::ZipReader(const QString& archivePath) {
    mZip = openArchive(Source{&archivePath, nullptr});
}

ZipReader::ZipReader(const QByteArray& archive) {
    mZip = openArchive(Source{nullptr, &archive});
}

ZipReader::~ZipReader() {
    if (!mZip) return;
    closeEntry();
    unzClose(static_cast<unzFile>(mZip));
}

bool ZipReader::isOpen() const {
    return mZip != nullptr;
}

std::vector<ZipEntry> ZipReader::entries(bool* cut) {
    std::vector<ZipEntry> out;
    if (cut) *cut = false;
    if (!mZip) return out;
    auto* zip = static_cast<unzFile>(mZip);
    closeEntry();
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        if (out.size() == kMaxEntries) {
            if (cut) *cut = true;
            break;
        }
        unz_file_info64 info{};
        char name[1024];
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) continue;
        ZipEntry e;
        e.name = QString::fromUtf8(name, qsizetype(qstrnlen(name, sizeof name)));
        const tm_unz& t = info.tmu_date;
        e.date = QDateTime(QDate(int(t.tm_year), int(t.tm_mon) + 1, int(t.tm_mday)),
                           QTime(int(t.tm_hour), int(t.tm_min), int(t.tm_sec)));
        e.size = qint64(info.uncompressed_size);
        unz64_file_pos pos{};
        if (unzGetFilePos64(zip, &pos) == UNZ_OK) {
            e.directoryOffset = pos.pos_in_zip_directory;
            e.index = pos.num_of_file;
        }
        out.push_back(std::move(e));
    }
    return out;
}

bool ZipReader::openEntry(const QString& name) {
    if (!mZip) return false;
    auto* zip = static_cast<unzFile>(mZip);
    closeEntry();
    // Case-sensitive: the names compared come from this archive's own listing.
    if (unzLocateFile(zip, name.toUtf8().constData(), 1) != UNZ_OK) return false;
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    return startEntry(info.compressed_size, info.uncompressed_size);
}

bool ZipReader::startEntry(quint64 compressedSize, quint64 uncompressedSize) {
    auto* zip = static_cast<unzFile>(mZip);
    if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
    // Deflate grows data at most about 1,032 times; a header claiming more is not believed.
    constexpr quint64 kMaxRatio = 1032;
    const quint64 compressed = std::min<quint64>(compressedSize, quint64(1) << 40);
    mLeft = std::min<quint64>(uncompressedSize, compressed * kMaxRatio + kMaxRatio);
    mEntryOpen = true;
    return true;
}

QByteArray ZipReader::read(qint64 maxBytes, bool* ok) {
    if (ok) *ok = mEntryOpen;
    if (!mEntryOpen || maxBytes <= 0) return {};
    // The block is sized by what the entry says it holds, so a small entry costs a small buffer;
    // an entry holding more than it says is read on in small blocks.
    constexpr quint64 kSmallBlock = 4096;
    const quint64 guess = std::max(mLeft, kSmallBlock);
    QByteArray buffer(qsizetype(std::min<quint64>({quint64(maxBytes), quint64(1) << 30, guess})), Qt::Uninitialized);
    const int got = unzReadCurrentFile(static_cast<unzFile>(mZip), buffer.data(), unsigned(buffer.size()));
    if (got < 0) {
        if (ok) *ok = false;
        return {};
    }
    if (got == 0) {
        // At the end the entry's check sum is compared: a mismatch is damage.
        const int closed = unzCloseCurrentFile(static_cast<unzFile>(mZip));
        mEntryOpen = false;
        if (closed != UNZ_OK && ok) *ok = false;
        return {};
    }
    mLeft -= std::min(mLeft, quint64(got));
    buffer.truncate(got);
    return buffer;
}

bool ZipReader::openEntry(const ZipEntry& entry) {
    if (!mZip) return false;
    auto* zip = static_cast<unzFile>(mZip);
    closeEntry();
    unz64_file_pos pos{};
    pos.pos_in_zip_directory = entry.directoryOffset;
    pos.num_of_file = entry.index;
    if (unzGoToFilePos64(zip, &pos) != UNZ_OK) return false;
    // The position is a claim of the caller's: it must still name this entry.
    unz_file_info64 info{};
    char name[1024];
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
        QString::fromUtf8(name, qsizetype(qstrnlen(name, sizeof name))) != entry.name)
        return false;
    return startEntry(info.compressed_size, info.uncompressed_size);
}

void ZipReader::closeEntry() {
    if (!mEntryOpen) return;
    unzCloseCurrentFile(static_cast<unzFile>(mZip));
    mEntryOpen = false;
}

} // namespace platform
