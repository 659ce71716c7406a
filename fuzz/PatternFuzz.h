#pragma once
// What both pattern-reader targets check of one file: a read chart lies within the limits, a
// refused one is left empty; the chart is reused for the next input.
#include "FuzzSupport.h"
#include "ReusedChart.h"
#include "formats/PatFile.h"

inline int fuzzPatternFile(const QByteArray& file) {
    static ReusedChart reused;
    static Chart staging; // the reader's copy, its planes kept (blank) from run to run
    Chart& chart = reused.chart();
    const PatLoadResult r = PatFile::load(chart, file, 20, 20, staging);
    if (r.outcome == PatLoadResult::Read) {
        FUZZ_CHECK(chart.ChartWidth >= 1 && chart.ChartWidth <= PatFile::kMaxSide);
        FUZZ_CHECK(chart.ChartHeight >= 1 && chart.ChartHeight <= PatFile::kMaxSide);
        FUZZ_CHECK(chart.palTotalcols >= 0 && chart.palTotalcols < Chart::kPaletteSlots);
    } else {
        FUZZ_CHECK(chart.palTotalcols == 0 && chart.ChartWidth == 0);
    }
    reused.reset(r.outcome == PatLoadResult::Read ? r.cellsWritten : CellSpan{});
    return 0;
}
