#pragma once
// The monthly ZIP of saved charts in the Documents folder: "<program>_<YYYYMM>_archive.zip".
#include <QDateTime>
#include <QString>

// The archive file of the month of `when` in folder.
QString chartArchivePath(const QString& folder, const QDateTime& when);
// The entry name of a save at `when`: whole seconds since 1 January 1904 (local time) / 10, then
// the file name.
QString chartArchiveEntryName(const QString& fileName, const QDateTime& when);

// Adds the file as a new deflated entry; the first save of a month starts a new archive (and a new
// debug log). folder empty: the user's Documents folder; when invalid: now. Fails silently.
void AddToChartArchive(const QString& file, const QString& folder = {}, const QDateTime& when = {});
