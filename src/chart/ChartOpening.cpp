/*
 * Opens a chart file after a series of checks and reads it into memory. The path overload of the
 * reader runs the checks and hands the opened file to the other overload, which carries over any
 * message or failure and takes ownership of the file. A refusal is told by a null file or empty
 * bytes together with one of the two texts; nothing here throws on its own account.
 */
#include "chart/ChartOpening.h"

#include <QFile>
#include <QFileInfo>

namespace {
QString quoted(const QFileInfo& info) {
    return QLatin1Char('"') + info.fileName() + QLatin1Char('"');
}
} // namespace

ChartFileOpened openChartFile(const QString& path) {
    ChartFileOpened result;
    const QFileInfo info(path);
    if (!info.exists()) {
        result.failure = QStringLiteral("the file does not exist");
        return result;
    }
    if (info.isDir()) {
        result.message = quoted(info) + QStringLiteral(" is a folder, not a chart file.");
        return result;
    }
    // A pipe or a device would block or never end.
    if (!info.isFile()) {
        result.message = quoted(info) + QStringLiteral(" is not a chart file.");
        return result;
    }
    // The size is taken once and used for the limit, the empty check and later the read buffer, so
    // the buffer cannot exceed kMaxChartFileSize.
    const qint64 size = info.size();
    if (size > kMaxChartFileSize) {
        result.message = QStringLiteral("The file %1 is too large to be a chart (%2 MB; a chart file is at "
                                        "most %3 MB).")
                             .arg(quoted(info))
                             .arg(size / (1024 * 1024))
                             .arg(kMaxChartFileSize / (1024 * 1024));
        return result;
    }
    if (size == 0) {
        result.message = QStringLiteral("The file %1 is empty.").arg(quoted(info));
        return result;
    }
    if (!info.isReadable()) {
        result.message = QStringLiteral("The file %1 cannot be read: you have no permission to read it.")
                             .arg(quoted(info));
        return result;
    }
    // The checks above only choose a clearer message. The file can still vanish or be locked after
    // them, so the result of the open itself decides.
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) {
        result.message =
            QStringLiteral("The file %1 cannot be read (%2).").arg(quoted(info), file->errorString());
        return result;
    }
    result.size = size;
    result.file = std::move(file);
    return result;
}

ChartFileBytes readChartFileBytes(const QString& path) {
    ChartFileOpened opened = openChartFile(path);
    return readChartFileBytes(opened);
}

ChartFileBytes readChartFileBytes(ChartFileOpened& opened) {
    ChartFileBytes result;
    result.message = opened.message;
    result.failure = opened.failure;
    if (!opened.file) return result;
    // Ownership moves to this function, so the file closes on every return and opened.file is null
    // afterwards. A second call with the same object would return no bytes.
    std::unique_ptr<QFile> owned = std::move(opened.file);
    QFile& file = *owned;
    const QFileInfo info(file.fileName());
    // One buffer of the size the folder reported; a file that changed meanwhile reads to its end.
    const qint64 size = opened.size;
    result.bytes = QByteArray(size, Qt::Uninitialized);
    qint64 got = 0;
    // A read may deliver less than was asked for, so the loop goes on from got until the buffer is
    // full or the file ends.
    while (got < size) {
        const qint64 n = file.read(result.bytes.data() + got, size - got);
        if (n < 0) {
            // Bytes read before the error are dropped, so a caller never gets part of a file along
            // with an error message.
            result.bytes.clear();
            result.message =
                QStringLiteral("The file %1 cannot be read (%2).").arg(quoted(info), file.errorString());
            return result;
        }
        if (n == 0) break;
        got += n;
    }
    // The buffer started uninitialized; cutting it to got removes the tail that no read filled
    // when the file has shrunk.
    result.bytes.truncate(got);
    if (got == 0) result.message = QStringLiteral("The file %1 is empty.").arg(quoted(info));
    return result;
}
