// The current-format reader after deciphering: any bytes as the chart XML.
#include "chart/Chart.h"
#include "chart/ChartXml.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Chart blank;
    Chart chart = blank;
    readChartXml(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), chart);
    return 0;
}
