// The motif file reader: any bytes as a ".motif" file (cells, knots, lines and palette, or the
// palette alone under another header), read straight into one chart.
#include "ReusedChart.h"
#include "formats/MotifFile.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ReusedChart reused;
    CellSpan written;
    MotifLoadResult result;
    try {
        readMotifInto(reused.chart(), QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)),
                      written, result);
    } catch (const std::runtime_error&) {
        // A damaged file is expected input.
    }
    reused.reset(written);
    return 0;
}
