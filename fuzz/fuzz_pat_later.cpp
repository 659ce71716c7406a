// The pattern reader of versions 5 to 7: a byte choosing the version, then the file after its version text.
#include "PatternFuzz.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    return fuzzPatternFile(QByteArrayLiteral("PCStitch ") + char('5' + data[0] % 3) +
                           QByteArrayLiteral(" Pattern File") +
                           QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
}
