/*
 * Writes a ZIP entry by entry through minizip's raw mode, where the caller supplies the
 * uncompressed size and check sum, so that both can be made to disagree with the bytes.
 */
#include "ZipFixture.h"

#include <QFile>

#include <minizip/zip.h>
#include <zlib.h>

bool writeTestZip(const QString& path, const std::vector<TestZipEntry>& entries) {
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    bool ok = true;
    for (const TestZipEntry& e : entries) {
        zip_fileinfo info{};
        // A fixed time stamp keeps the archive the same from run to run; months count from 0.
        info.tmz_date = {0, 0, 12, 1, 0, 2024};
        // Stored raw, so the recorded size and check sum are exactly what the test says.
        ok = ok && zipOpenNewFileInZip2_64(zip, e.name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0,
                                           nullptr, 0, 0, 1, 0) == ZIP_OK;
        ok = ok && (e.bytes.isEmpty() ||
                    zipWriteInFileInZip(zip, e.bytes.constData(), unsigned(e.bytes.size())) == ZIP_OK);
        uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(e.bytes.constData()), uInt(e.bytes.size()));
        if (e.damagedCheck) crc ^= 0x5a5a5a5aUL;
        const ZPOS64_T size = ZPOS64_T(e.claimedSize >= 0 ? e.claimedSize : e.bytes.size());
        ok = ok && zipCloseFileInZipRaw64(zip, size, crc) == ZIP_OK;
    }
    // zipClose comes first so that the archive is closed even when an entry has failed.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}
