// The version-4 pattern reader: any bytes after the version byte.
#include "FuzzSupport.h"
#include "ReusedChart.h"
#include "formats/PatFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ReusedChart reused;
    Chart& chart = reused.chart();
    const QByteArray file = QByteArray(1, '\x04') + QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    const PatLoadResult r = PatFile::load(chart, file, 20, 20);
    if (r.outcome == PatLoadResult::Read) {
        FUZZ_CHECK(chart.ChartWidth >= 1 && chart.ChartWidth <= PatFile::kMaxSide);
        FUZZ_CHECK(chart.ChartHeight >= 1 && chart.ChartHeight <= PatFile::kMaxSide);
        FUZZ_CHECK(chart.palTotalcols >= 0 && chart.palTotalcols < Chart::kPaletteSlots);
    } else {
        FUZZ_CHECK(chart.palTotalcols == 0 && chart.ChartWidth == 0);
    }
    CellSpan all;
    all.add(0, CellPlane::kSize - 1);
    reused.reset(r.outcome == PatLoadResult::Read ? all : CellSpan{});
    return 0;
}
