// File-menu exports. Aim: the thread list CSV of 255 colours under 50 ms. The thumbnail of a
// 999 x 999 chart: time and peak memory.
#include "chart/Chart.h"
#include "chart/Usage.h"
#include "windows/ChartPictureExport.h"
#include "windows/ThreadUsageCsv.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

// Times the thread list CSV and the chart thumbnail on generated charts whose stitches use every
// palette entry. Palette entries are filled from 1, so the stitch pattern adds 1 to its remainder:
// with 255 colours, cell (299, 0) leaves 44 and takes colour 45. The usage figures are worked out
// once ahead of the CSV loop, which therefore times only the building of the text.
Chart benchChart(int side, int colours) {
    Chart chart;
    chart.ChartWidth = chart.ChartHeight = side;
    chart.palTotalcols = colours;
    for (int j = 1; j <= colours; ++j) {
        chart.palNumber[size_t(j)] = QString::number(300 + j);
        chart.palName[size_t(j)] = QStringLiteral("Thread, %1").arg(j); // quoted in the file
        chart.palInfo[size_t(j)] = j % 7 == 0 ? QStringLiteral("=note") : QString();
        // 37 and 360 share no factor, so up to 360 colours all get different hues; colour 10 gets
        // 370 % 360 = 10.
        chart.palRGB[size_t(j)] = QColor::fromHsv((j * 37) % 360, 180, 200);
        chart.palStrands[size_t(j)] = 2;
    }
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            chart.SetFull(x, y, 1 + (x + y * 3) % colours);
    return chart;
}

void BM_Csv255(benchmark::State& state) {
    Chart chart = benchChart(300, 255);
    ChartUsage usage;
    Get_usage(chart, usage, 0, 0, chart.ChartWidth, chart.ChartHeight, false, 0);
    SetLengthPerStitches(chart, usage);
    ThreadCsvOptions o;
    o.commentsHeading = QStringLiteral("Comments");
    qsizetype bytes = 0;
    for (auto _ : state)
        bytes = ThreadUsageCSV(chart, usage, o).size();
    state.counters["bytes"] = double(bytes);
}

void BM_Thumbnail999(benchmark::State& state) {
    Chart chart = benchChart(999, 200);
    for (auto _ : state)
        benchmark::DoNotOptimize(chartThumbnail(chart));
    // The peak belongs to the whole process: it includes the chart itself and whatever the CSV
    // benchmark used if that ran first.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peakMB"] = double(usage.ru_maxrss) / 1024.0;
}

} // namespace

BENCHMARK(BM_Csv255)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Thumbnail999)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
