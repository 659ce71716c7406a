#include "chart/ChartArchive.h"

#include "base/Routines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <minizip/zip.h>

QString chartArchivePath(const QString& folder, const QDateTime& when) {
    const QDate date = when.date();
    return QDir(folder).filePath(Routines::gProgName() + u'_' + QString::number(date.year()) +
                                 QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0')) +
                                 QStringLiteral("_archive.zip"));
}

QString chartArchiveEntryName(const QString& fileName, const QDateTime& when) {
    // Local wall-clock seconds counted from 1904-01-01 00:00:00.
    const QDateTime epoch(QDate(1904, 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime wall(when.date(), when.time(), Qt::UTC);
    return QString::number(epoch.secsTo(wall) / 10) + fileName;
}

void AddToChartArchive(const QString& file, const QString& folder, const QDateTime& when) {
    try {
        const QDateTime now = (when.isValid() ? when : QDateTime::currentDateTime()).toLocalTime();
        QString base = folder;
        if (base.isEmpty()) base = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QFile source(file);
        if (base.isEmpty() || !source.open(QIODevice::ReadOnly)) return;

        const QString archive = chartArchivePath(base, now);
        const bool exists = QFile::exists(archive);
        // A new month starts a new debug log too.
        if (!exists) QFile::remove(Routines::debugLogPath());
        const QByteArray archiveName = QFile::encodeName(archive);
        zipFile zip =
            zipOpen64(archiveName.constData(), exists ? APPEND_STATUS_ADDINZIP : APPEND_STATUS_CREATE);
        if (!zip) return;

        zip_fileinfo info{};
        const QDate d = now.date();
        const QTime t = now.time();
        info.tmz_date.tm_sec = uInt(t.second());
        info.tmz_date.tm_min = uInt(t.minute());
        info.tmz_date.tm_hour = uInt(t.hour());
        info.tmz_date.tm_mday = uInt(d.day());
        info.tmz_date.tm_mon = uInt(d.month() - 1);
        info.tmz_date.tm_year = uInt(d.year());
        const QByteArray entry = chartArchiveEntryName(QFileInfo(file).fileName(), now).toUtf8();
        // Saved charts stay far below 4 GB: no zip64 extra field.
        const bool opened = zipOpenNewFileInZip64(zip, entry.constData(), &info, nullptr, 0, nullptr, 0,
                                                  nullptr, Z_DEFLATED, 9, 0) == ZIP_OK;
        bool ok = opened;
        while (ok && !source.atEnd()) {
            const QByteArray block = source.read(100000);
            ok = !block.isEmpty() &&
                 zipWriteInFileInZip(zip, block.constData(), unsigned(block.size())) == ZIP_OK;
        }
        if (opened) zipCloseFileInZip(zip);
        zipClose(zip, nullptr);
    } catch (...) {
        Routines::WriteLog(QStringLiteral("Exception in AddToChartArchive"));
    }
}
