#pragma once
// Replacing a file's content in one step: the new bytes go to a hidden file beside it, reach the
// disk, are read back, and only then take the file's place, so the old content stays whole until the
// new one is complete.
#include <QByteArray>
#include <QString>

namespace platform {

// The file a save to path replaces: path itself or, through symbolic links, the file they name, so
// the links stay links.
QString resolveSaveTarget(const QString& path);

// The hidden file beside target that a save writes first: ".Roses.chart.saving". One name per
// file, so the next save finds and removes what an interrupted one left.
QString stagingPath(const QString& target);

struct StagedFile {
    QString path;  // empty when nothing was staged
    int error = 0; // errno of the failed step; 0 when the bytes read back differed
};

// Writes bytes to target's staging file with target's permissions (the user's default for a new
// file), flushed to disk and read back in blocks. On failure nothing is left behind.
StagedFile writeStaged(const QString& target, const QByteArray& bytes);

// Moves the staged file over target and flushes the folder. False (errno in *error) leaves target
// as it was and removes the staged file.
bool replaceWithStaged(const StagedFile& staged, const QString& target, int* error = nullptr);

// The failure was a full disk or an exhausted quota.
bool isDiskFull(int error);

} // namespace platform

namespace platform {

// The file exists and carries the read-only flag (no owner write permission). Checked by the flag
// itself, so a save respects it even where the process could write anyway.
bool isReadOnlyFile(const QString& path);

} // namespace platform
