#pragma once
// The support archive: the groups a user may leave out, and its unpacking into the support folder.
// Headless, so the rules that protect the user's folder are tested without windows.
#include <QSet>
#include <QString>

#include <functional>
#include <vector>

struct SupportFileGroup {
    QString caption;
    QString description;
    QString tag; // a top-level folder ("motifs/") or a thread file's full entry name
};

// The ten folder groups, then one row per thread-definition entry in the archive's order.
std::vector<SupportFileGroup> supportFileGroups(const QString& archivePath);

// An entry name that stays inside the folder it is unpacked into: relative, no "..", no drive,
// no backslash.
bool isSafeEntryName(const QString& name);

struct SupportInstallOptions {
    QString archive;
    QString folder;
    QSet<QString> exclusions;                            // tags of the unticked groups
    qint64 maxEntrySize = qint64(200) * 1024 * 1024;     // larger entries are refused
    std::function<void(int percent)> progress;           // every entry, before it is handled
    // Before every third entry written: its file name, and the event loop's turn. Also called with
    // an empty name when the loop has waited too long, which changes no name.
    std::function<void(const QString& name)> showingFile;
};

struct SupportInstallResult {
    bool opened = false;
    bool listed = false; // the archive's listing named at least one entry
    int written = 0;
    int skipped = 0;
    QStringList refused; // unsafe names, links in the way and oversized entries
    QStringList failed;  // entries that could not be read or written; an empty or cut listing
    // Every entry unpacked or deliberately skipped: only then is the folder marked installed.
    bool complete() const { return opened && refused.isEmpty() && failed.isEmpty(); }
    int notUnpacked() const { return int(refused.size() + failed.size()); }
    QStringList keptAsBak; // edited thread and palette files kept before replacement
};

SupportInstallResult installSupportArchive(const SupportInstallOptions& options);
