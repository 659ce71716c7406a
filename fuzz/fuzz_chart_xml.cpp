// The current-format reader after deciphering: any bytes as the chart XML.
#include "ReusedChart.h"
#include "chart/ChartXml.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ReusedChart reused;
    const ChartXmlReadResult read =
        readChartXml(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), reused.chart());
    reused.reset(read.cellsWritten);
    return 0;
}
