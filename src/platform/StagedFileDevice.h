#pragma once
// A write-only device for writers that take a QIODevice (QPdfWriter): the bytes go to the staging
// file beside the target, and only commit() puts them in its place, once they are on the disk and
// read back whole. A failed write keeps its errno, which the writer itself would not report.
#include "platform/FileReplace.h"

#include <QIODevice>

#include <memory>

namespace platform {

class StagedFileDevice : public QIODevice {
public:
    // Opened for writing at once; isOpen() false (errno in error()) when the staging file could not
    // be made. target is the file the user chose; links in it are followed to the file they name.
    explicit StagedFileDevice(const QString& target);
    ~StagedFileDevice() override;

    bool isSequential() const override { return true; }
    // errno of the first failed step; 0 while all went well.
    int error() const { return mError; }
    // Replaces the target with what was written. False (the cause in *why) leaves the target as it
    // was; the staging file is gone either way.
    bool commit(QString* why);

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    QString target;
    std::unique_ptr<StagedWriter> writer;
    int mError = 0;
};

} // namespace platform
