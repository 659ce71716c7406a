// The legacy binary chart reader: any bytes as a legacy file.
#include "ReusedChart.h"
#include "chart/LegacyChartFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ReusedChart reused;
    const LegacyLoadResult read =
        readLegacyChart(reused.chart(), QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), 20);
    reused.reset(read.cellsWritten);
    return 0;
}
