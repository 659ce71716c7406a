#pragma once
// The monthly ZIP of saved charts in the Documents folder: "<program>_<YYYYMM>_archive.zip".
#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

namespace platform {
class ZipReader;
}

// The archive file of the month of `when` in folder.
QString chartArchivePath(const QString& folder, const QDateTime& when);
// The entry name of a save at `when`: whole seconds since 1 January 1904 (local time) / 10, then
// the file name.
QString chartArchiveEntryName(const QString& fileName, const QDateTime& when);

// Adds the file as a new deflated entry; the first save of a month starts a new archive (and a new
// debug log). folder empty: the user's Documents folder; when invalid: now. Fails silently.
void AddToChartArchive(const QString& file, const QString& folder = {}, const QDateTime& when = {});

// One chart of the archives in a folder, as the archive browser lists it.
struct ArchivedChart {
    QString entry;   // the entry's full name in its archive
    QString date;    // "YYYY-MM-DD HH:MM:SS", so text order is time order
    QString archive; // the archive file's path
};

// An archive of this program by its file name: the marker (the last six letters of the program's
// name) after the first character, and "archive.zip" at the end, letter case ignored.
bool isChartArchiveName(const QString& fileName, const QString& progName);
// Every entry holding ".chart" (any case) of every archive in folder, archives in name order and
// each one's entries in its own order. Files that are no ZIP archive add nothing.
std::vector<ArchivedChart> listArchivedCharts(const QString& folder, const QString& progName);
// The rows of one archive already open, in its order; archivePath goes into each row.
std::vector<ArchivedChart> listChartsIn(platform::ZipReader& zip, const QString& archivePath);

// Copies one entry into folder under its own name. The name must be a plain file name; the copy is
// streamed and takes the name only when whole and no larger than maxBytes; an existing file is
// replaced only when replace(name) says so. Returns the file written, or empty with why in *error:
// "refused" (a name that would leave the folder), "kept" (the user kept the old file), "failed",
// or "failed: " and the cause when the copy could not be written. A link under the entry's name is
// replaced by the copy, never written through.
QString extractArchivedChart(const ArchivedChart& chart, const QString& folder, qint64 maxBytes,
                             const std::function<bool(const QString&)>& replace, QString* error);
// The same from the archive already open in zip (chart.archive is not read).
QString extractArchivedChart(platform::ZipReader& zip, const ArchivedChart& chart, const QString& folder,
                             qint64 maxBytes, const std::function<bool(const QString&)>& replace,
                             QString* error);
