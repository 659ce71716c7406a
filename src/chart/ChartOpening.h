#pragma once
// Reading a chart file's bytes for the open path: the checks made before anything is read, so
// that a file the user can do something about gets a message naming the cause.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

// Larger files are refused unread: no chart comes near this size, and a reader given one would
// hold several copies of it in memory.
inline constexpr qint64 kMaxChartFileSize = 256LL * 1024 * 1024;

struct ChartFileBytes {
    QByteArray bytes;
    // For the user when the file was refused or could not be read; empty otherwise.
    QString message;
    // The file could not be read for a reason with no message of its own (it vanished, say);
    // the caller reports it as an unexpected failure.
    QString failure;
};

struct ChartFileOpened {
    std::unique_ptr<QFile> file; // open for reading at its start; null when refused
    qint64 size = 0;             // as the folder reported it
    QString message;             // as in ChartFileBytes
    QString failure;
};

// The checks of readChartFileBytes, then the file opened, so that it can be read a block at a time.
ChartFileOpened openChartFile(const QString& path);

// Reads the whole file at path, or says why not: a folder, not a plain file, too large, empty,
// no permission to read, or a read error.
ChartFileBytes readChartFileBytes(const QString& path);
// The same from a file openChartFile opened (and not yet read from); the file is closed after.
ChartFileBytes readChartFileBytes(ChartFileOpened& opened);
