// The companion app's ".cht" reader: any bytes as a file; what it reads is written back out.
#include "FuzzSupport.h"
#include "ReusedChart.h"
#include "formats/ChtFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ReusedChart reused;
    static Chart staging; // the reader's copy, its planes kept (blank) from run to run
    Chart& chart = reused.chart();
    const ChtLoadResult r =
        ChtFile::load(chart, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), staging);
    if (r.outcome == ChtLoadResult::Read) {
        FUZZ_CHECK(chart.palTotalcols >= 0 && chart.palTotalcols <= ChtFile::kSlots);
        // A line on the grid's right edge keeps the column past it.
        FUZZ_CHECK(chart.ChartWidth >= 1 && chart.ChartWidth <= ChtFile::kSide + 1);
        FUZZ_CHECK(ChtFile::compose(chart).count('\n') == 40006);
    } else if (r.outcome == ChtLoadResult::Unrecognised) {
        // Nothing read: the blank chart is cut small and its palette emptied.
        FUZZ_CHECK(chart.palTotalcols == 0 && r.cellsWritten.empty());
    } else {
        FUZZ_CHECK(chart.palTotalcols == 0 || chart.palTotalcols == ChtFile::kSlots);
    }
    // A damaged file keeps what it read: its cells are cleared for the next run as a read's are.
    reused.reset(r.cellsWritten);
    return 0;
}
