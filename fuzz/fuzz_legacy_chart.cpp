// The legacy binary chart reader: any bytes as a legacy file.
#include "chart/Chart.h"
#include "chart/LegacyChartFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Chart blank;
    Chart chart = blank;
    LoadLegacyChart(chart, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), 20);
    return 0;
}
