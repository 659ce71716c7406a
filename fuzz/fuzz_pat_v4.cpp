// The version-4 pattern reader: any bytes after the version byte.
#include "PatternFuzz.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzPatternFile(QByteArray(1, '\x04') +
                           QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
}
