// The pattern reader of versions 5 to 7: a byte choosing the version, then the file after its version text.
#include "FuzzSupport.h"
#include "ReusedChart.h"
#include "formats/PatFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ReusedChart reused;
    Chart& chart = reused.chart();
    if (size < 1) return 0;
    const QByteArray file = QByteArrayLiteral("PCStitch ") + char('5' + data[0] % 3) +
                            QByteArrayLiteral(" Pattern File") +
                            QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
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
