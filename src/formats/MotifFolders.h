#pragma once
// Motif files in the folders the side panel browses: the thumbnail cached beside a motif, deleting a
// motif with its thumbnail, and keeping the recent-clips folder to its newest clips.
#include <QString>

namespace MotifFolders {

// A file whose name ends in ".motif", letter case ignored.
bool isMotifFile(const QString& path);
// The thumbnail cached beside a motif: its own folder, its name without ".motif", then ".png".
// Empty for a file that is no motif.
QString thumbnailPath(const QString& motifPath);

// Deletes the file and, once it is gone, the motif's thumbnail when a regular file lies there.
// True when the file no longer exists.
bool deleteMotif(const QString& path);

// The clips of the recent-clips folder: its visible motif files (folders and other files are not
// clips).
int clipCount(const QString& folder);
// Keeps the newest keep clips (by modification time) and deletes the older ones with their
// thumbnails; the number of clips deleted.
int trimClips(const QString& folder, int keep);
// Deletes every clip with its thumbnail and nothing else; the number of clips deleted.
int clearClips(const QString& folder);

inline constexpr int kRecentClipsKept = 40;

} // namespace MotifFolders
