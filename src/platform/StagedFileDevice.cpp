/*
 * Bytes written through the QIODevice go straight on to a StagedWriter. The first failure stays in
 * mError and makes later writes return -1, and commit() then discards the staged bytes instead of
 * replacing the target.
 */
#include "platform/StagedFileDevice.h"

namespace platform {

// target is declared before writer, so it is already resolved when the writer is built from it.
StagedFileDevice::StagedFileDevice(const QString& chosen)
    : target(resolveSaveTarget(chosen)), writer(std::make_unique<StagedWriter>(target, true)) {
    if (writer->isOpen())
        QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    else
        mError = writer->error();
}

// The writer's own end removes its staging file unless commit() finished it.
StagedFileDevice::~StagedFileDevice() = default;

qint64 StagedFileDevice::writeData(const char* data, qint64 size) {
    if (mError != 0 || !writer || !writer->isOpen()) return -1;
    if (!writer->append(data, size)) {
        mError = writer->error();
        setErrorString(failureText(mError));
        return -1;
    }
    return size;
}

bool StagedFileDevice::commit(QString* why) {
    // Taken before close(), after which isOpen() is false and finish() below would be skipped.
    const bool wasOpen = isOpen();
    QIODevice::close();
    int error = mError;
    if (wasOpen && error == 0 && writer) {
        const StagedFile staged = writer->finish();
        error = staged.error;
        if (!staged.path.isEmpty() && replaceWithStaged(staged, target, &error)) return true;
    }
    writer.reset(); // a writer not finished removes its staging file
    mError = error;
    if (why) *why = failureText(error);
    return false;
}

} // namespace platform
