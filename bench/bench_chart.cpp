// Stitch placement over a whole 999 x 999 chart, and saving and loading that chart.
#include "chart/Chart.h"
#include "chart/ChartFile.h"
#include "chart/ChartXml.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

static void BM_FillChartWithAllCopies(benchmark::State& state) {
    Chart chart;
    chart.ChartWidth = 999;
    chart.ChartHeight = 999;
    chart.mirrorwanted = chart.vMirrorwanted = chart.bRotatewanted = true;
    const int kind = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int x = 0; x < 999; ++x)
            for (int y = 0; y < 999; ++y)
                chart.Add_Stitch(x, y, kind, 1 + (x + y) % 200);
        benchmark::DoNotOptimize(chart.Stitches1.data());
    }
    state.SetItemsProcessed(state.iterations() * 999 * 999);
}
BENCHMARK(BM_FillChartWithAllCopies)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Every cell stitched, a tenth of them split and marked.
static Chart fullChart() {
    Chart chart;
    chart.ChartWidth = chart.ChartHeight = 999;
    chart.palTotalcols = 255;
    chart.bThereIsMarkup = true;
    for (int x = 0; x < 999; ++x)
        for (int y = 0; y < 999; ++y) {
            chart.SetFull(x, y, 1 + (x * 31 + y) % 255);
            if ((x + y) % 10 == 0) {
                chart.SetCul2(x, y, 1 + x % 255);
                chart.SetHSDir(x, y, 1 + y % 2);
                chart.SetMarkup(x, y, 1);
            }
        }
    return chart;
}

static void BM_SaveFullChart(benchmark::State& state) {
    Chart chart = fullChart();
    QTemporaryDir dir;
    ChartSaveOptions options;
    options.bShowThumbs = false;
    options.M_deficon = 2;
    options.bUserSave = false;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("full.chart"));
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveChartWithLayers(chart, path, options).ok);
}
BENCHMARK(BM_SaveFullChart)->Unit(benchmark::kMillisecond);

static void BM_LoadFullChart(benchmark::State& state) {
    const QByteArray file = buildChartFile(fullChart(), false, QStringLiteral("Kestrova"));
    state.counters["bytes"] = double(file.size());
    for (auto _ : state) {
        Chart chart;
        benchmark::DoNotOptimize(LoadChartNew(chart, file).ok);
    }
}
BENCHMARK(BM_LoadFullChart)->Unit(benchmark::kMillisecond);

// The XML alone, both ways.
static void BM_WriteFullChartXml(benchmark::State& state) {
    const Chart chart = fullChart();
    for (auto _ : state)
        benchmark::DoNotOptimize(writeChartXml(chart, {}).size());
}
BENCHMARK(BM_WriteFullChartXml)->Unit(benchmark::kMillisecond);

static void BM_ReadFullChartXml(benchmark::State& state) {
    const QByteArray xml = writeChartXml(fullChart(), {});
    for (auto _ : state) {
        Chart chart;
        benchmark::DoNotOptimize(readChartXml(xml, chart).ok);
    }
}
BENCHMARK(BM_ReadFullChartXml)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
