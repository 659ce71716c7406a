#pragma once
// ZIP archives made for tests, entries as given: hostile names, sizes that lie, damaged data.
#include <QByteArray>
#include <QString>

#include <vector>

struct TestZipEntry {
    QString name;
    QByteArray bytes;
    qint64 claimedSize = -1;   // stored as the uncompressed size when set
    bool damagedCheck = false; // a check sum that does not match the bytes
};

// Writes the archive; false when minizip refused.
bool writeTestZip(const QString& path, const std::vector<TestZipEntry>& entries);
