// The palette file reader: any bytes as a ".palette" file, then loaded and merged into a chart.
#include "ReusedChart.h"
#include "formats/PaletteFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ReusedChart reused;
    Chart& chart = reused.chart();
    try {
        const QList<PaletteRecord> records =
            PaletteFile::parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        PaletteFile::install(chart, records, PaletteFile::LoadOptions{});
        PaletteFile::merge(chart, records, [](const QString&) { return 1; });
        (void)PaletteFile::compose(chart);
    } catch (const PaletteFileError&) {
        // A damaged file is expected input.
    }
    reused.reset(CellSpan{});
    return 0;
}
