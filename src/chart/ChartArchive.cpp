/*
 * Keeps monthly ZIP archives of saved charts and gets charts back out of them. AddToChartArchive
 * works out the month's archive path and a time-stamped entry name, then appends the file through
 * minizip. listArchivedCharts goes the other way: it recognises archives by file name and turns
 * their entries into ArchivedChart rows. One such row is what extractArchivedChart takes to stream
 * the entry into a folder. Adding swallows its failures after at most a log line, while extracting
 * reports them through its error text.
 */
#include "chart/ChartArchive.h"

#include "base/Routines.h"
#include "platform/FileReplace.h"
#include "platform/ZipReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <minizip/zip.h>

// Only year and month enter the name, so all saves of a month share one path. The month is padded
// to two digits: March 2024 gives "202403".
QString chartArchivePath(const QString& folder, const QDateTime& when) {
    const QDate date = when.date();
    return QDir(folder).filePath(Routines::gProgName() + u'_' + QString::number(date.year()) +
                                 QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0')) +
                                 QStringLiteral("_archive.zip"));
}

QString chartArchiveEntryName(const QString& fileName, const QDateTime& when) {
    // Local wall-clock seconds counted from 1904-01-01 00:00:00.
    const QDateTime epoch(QDate(1904, 1, 1), QTime(0, 0), Qt::UTC);
    // Both times are labelled UTC so that the difference counts plain wall-clock seconds, with no
    // daylight-saving jump in it. For 1904-01-02 00:00:00 that is 86400 seconds, and "a.chart"
    // becomes "8640a.chart".
    const QDateTime wall(when.date(), when.time(), Qt::UTC);
    return QString::number(epoch.secsTo(wall) / 10) + fileName;
}

void AddToChartArchive(const QString& file, const QString& folder, const QDateTime& when) {
    try {
        // One moment, in local time, serves the archive's month, the entry's number and the
        // entry's date, so the three agree even when a save runs across midnight.
        const QDateTime now = (when.isValid() ? when : QDateTime::currentDateTime()).toLocalTime();
        QString base = folder;
        if (base.isEmpty()) base = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QFile source(file);
        // The source is opened before the archive is touched: an unreadable file neither starts a
        // new archive nor removes the debug log.
        if (base.isEmpty() || !source.open(QIODevice::ReadOnly)) return;

        const QString archive = chartArchivePath(base, now);
        // The name is the program's own: whatever a link planted there names is not written.
        if (platform::existsAtPath(archive) && !platform::isOwnRegularFile(archive)) {
            Routines::WriteLog(QStringLiteral("Chart archive not written, not a file of the user's: ") + archive);
            return;
        }
        // Taken before zipOpen64, which creates the file. The append mode needs an existing
        // archive, and the create mode would empty one that is there.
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
        // minizip counts months from 0, so January is 0, but takes the year in full.
        info.tmz_date.tm_mon = uInt(d.month() - 1);
        info.tmz_date.tm_year = uInt(d.year());
        const QByteArray entry = chartArchiveEntryName(QFileInfo(file).fileName(), now).toUtf8();
        // Saved charts stay far below 4 GB: no zip64 extra field.
        const bool opened = zipOpenNewFileInZip64(zip, entry.constData(), &info, nullptr, 0, nullptr, 0,
                                                  nullptr, Z_DEFLATED, 9, 0) == ZIP_OK;
        bool ok = opened;
        while (ok && !source.atEnd()) {
            const QByteArray block = source.read(100000);
            // An empty block before the end of the source is a read error and ends the loop, as a
            // failed write does.
            ok = !block.isEmpty() &&
                 zipWriteInFileInZip(zip, block.constData(), unsigned(block.size())) == ZIP_OK;
        }
        if (opened) zipCloseFileInZip(zip);
        // zipClose writes the ZIP's central directory, so it must run even when no entry could be
        // opened. An open entry has to be closed before it.
        zipClose(zip, nullptr);
    } catch (...) {
        // Nothing may escape from here: SaveChartWithLayers calls this after the chart is safely
        // on disk, and an exception would turn that save into a failed one.
        Routines::WriteLog(QStringLiteral("Exception in AddToChartArchive"));
    }
}

bool isChartArchiveName(const QString& fileName, const QString& progName) {
    const QString marker = progName.right(6);
    if (marker.isEmpty()) return false;
    // For a program named "Stitches" the marker is "itches", found at position 2 of
    // "Stitches_202403_archive.zip". A marker at position 0 does not count.
    const qsizetype at = fileName.indexOf(marker, 0, Qt::CaseInsensitive);
    return at >= 1 && fileName.endsWith(QLatin1String("archive.zip"), Qt::CaseInsensitive);
}

std::vector<ArchivedChart> listArchivedCharts(const QString& folder, const QString& progName) {
    std::vector<ArchivedChart> rows;
    const QDir dir(folder);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        if (!isChartArchiveName(info.fileName(), progName)) continue;
        platform::ZipReader zip(info.absoluteFilePath());
        if (!zip.isOpen()) continue;
        std::vector<ArchivedChart> more = listChartsIn(zip, info.absoluteFilePath());
        rows.insert(rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    return rows;
}

std::vector<ArchivedChart> listChartsIn(platform::ZipReader& zip, const QString& archivePath) {
    std::vector<ArchivedChart> rows;
    for (const platform::ZipEntry& e : zip.entries()) {
        // A test for containing, not for ending: text after ".chart" in the name does not exclude
        // an entry.
        if (!e.name.contains(QLatin1String(".chart"), Qt::CaseInsensitive)) continue;
        rows.push_back({e.name, e.date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), archivePath});
    }
    return rows;
}

namespace {

// A name that stays in the folder it is written to.
bool plainFileName(const QString& name) {
    // The name comes from inside the archive and is joined to the folder, so anything that could
    // lead elsewhere is refused. QDir::filePath returns an absolute name unchanged, hence that
    // check. Two dots are refused anywhere, so "a..chart" fails as well.
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QLatin1String("..")) &&
           !QDir::isAbsolutePath(name) && name != u"." && !name.contains(QChar(0));
}

} // namespace

QString extractArchivedChart(const ArchivedChart& chart, const QString& folder, qint64 maxBytes,
                             const std::function<bool(const QString&)>& replace, QString* error) {
    platform::ZipReader zip(chart.archive);
    return extractArchivedChart(zip, chart, folder, maxBytes, replace, error);
}

QString extractArchivedChart(platform::ZipReader& zip, const ArchivedChart& chart, const QString& folder,
                             qint64 maxBytes, const std::function<bool(const QString&)>& replace,
                             QString* error) {
    auto fail = [error](const char* why) {
        if (error) *error = QString::fromLatin1(why);
        return QString();
    };
    if (!plainFileName(chart.entry)) return fail("refused");
    const QString target = QDir(folder).filePath(chart.entry);
    if (QFileInfo(target).isDir()) return fail("failed");
    // The entry is opened before the question about replacing, so the user is not asked about a
    // chart that cannot be read. Without a replace function an existing file is kept.
    if (!zip.isOpen() || !zip.openEntry(chart.entry)) return fail("failed");
    if (QFileInfo::exists(target) && !(replace && replace(chart.entry))) return fail("kept");
    // The copy is streamed to the staging file and takes the name only when whole: a failure leaves
    // no file and an old one as it was. The name itself is replaced, never followed: a link planted
    // under it is replaced, and nothing is written where it points.
    platform::StagedWriter out(target, true);
    const auto failWriting = [&] {
        if (error) *error = QStringLiteral("failed: ") + platform::failureText(out.error());
        return QString();
    };
    if (!out.isOpen()) return failWriting();
    qint64 total = 0;
    for (;;) {
        bool ok = true;
        const QByteArray block = zip.read(900000, &ok);
        if (!ok) return fail("failed");
        if (block.isEmpty()) break;
        total += block.size();
        // Counts the bytes really unpacked, not a size the archive states. A chart of exactly
        // maxBytes still passes.
        if (total > maxBytes) return fail("failed");
        if (!out.append(block.constData(), block.size())) return failWriting();
    }
    const platform::StagedFile staged = out.finish();
    int cause = staged.error;
    // An empty staged path means the staging itself failed, and cause already holds its error.
    // Otherwise replaceWithStaged gets the chance to set it.
    if (staged.path.isEmpty() || !platform::replaceWithStaged(staged, target, &cause)) {
        if (error) *error = QStringLiteral("failed: ") + platform::failureText(cause);
        return {};
    }
    if (error) error->clear();
    return target;
}
