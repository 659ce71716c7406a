// The thread list reader: any bytes as a ".threads" file. A list it read must write back and read
// again as the same threads.
#include "FuzzSupport.h"
#include "threads/ThreadsFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    ThreadsFile::Contents read;
    try {
        read = ThreadsFile::parse(bytes, 5000);
    } catch (const ThreadsFileError&) {
        return 0; // too many threads: expected input
    }
    const ThreadsFile::Contents again = ThreadsFile::parse(ThreadsFile::compose(read.threads));
    FUZZ_CHECK(again.closed);
    FUZZ_CHECK(again.threads == read.threads);
    return 0;
}
