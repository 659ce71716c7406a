// Stitch placement over a whole 999 x 999 chart, and saving and loading that chart, each beside
// its floor.
#include "BenchMarks.h"
#include "chart/Chart.h"
#include "chart/ChartFile.h"
#include "chart/ChartXml.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <chrono>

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

// The chart of the file benchmarks: every cell stitched, one in ten split, 100 colours, 5,000
// backstitches and 2,000 knots; about 25 MB of file.
static Chart fullChart() {
    Chart chart;
    chart.ChartWidth = chart.ChartHeight = 999;
    chart.palTotalcols = 100;
    for (int j = 1; j <= 100; ++j) {
        chart.palNumber[j] = QString::number(300 + j);
        chart.palName[j] = QStringLiteral("Thread %1").arg(j);
        chart.palRGB[j] = QColor(j * 2, 255 - j * 2, j);
        chart.palStrands[j] = 2;
        chart.palSymbol[j] = 33 + j;
    }
    for (int x = 0; x < 999; ++x)
        for (int y = 0; y < 999; ++y) {
            chart.SetFull(x, y, 1 + (x * 31 + y) % 100);
            if ((x + y) % 10 == 0) {
                chart.SetCul2(x, y, 1 + x % 100);
                chart.SetHSDir(x, y, 1 + y % 2);
            }
        }
    addBenchLines(chart, 5000, 100);
    addBenchKnots(chart, 2000, 100);
    return chart;
}

using Clock = std::chrono::steady_clock;

static double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Each iteration times the measured work and then its floor, so both see the same machine load;
// "ratio" is the measured time over the floor's.
static void reportFloor(benchmark::State& state, double measured, double floor) {
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["floor_ms"] = floor / n * 1000;
    state.counters["ratio"] = floor > 0 ? measured / floor : 0;
}

// Floor: the saved file's bytes written to a new file from one buffer.
static void BM_SaveFullChart(benchmark::State& state) {
    Chart chart = fullChart();
    QTemporaryDir dir;
    ChartSaveOptions options;
    options.bShowThumbs = false;
    options.M_deficon = 2;
    options.bUserSave = false;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("full.chart"));
    const QString floorPath = QDir(dir.path()).filePath(QStringLiteral("floor.chart"));
    if (!SaveChartWithLayers(chart, path, options).ok) state.SkipWithError("the save failed");
    QFile saved(path);
    saved.open(QIODevice::ReadOnly);
    const QByteArray bytes = saved.readAll();
    state.counters["MB"] = double(bytes.size()) / 1e6;
    double measured = 0, floor = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(SaveChartWithLayers(chart, path, options).ok);
        const double saving = secondsSince(start);
        state.SetIterationTime(saving);
        measured += saving;

        const Clock::time_point floorStart = Clock::now();
        QFile::remove(floorPath);
        QFile out(floorPath);
        benchmark::DoNotOptimize(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
        out.close();
        floor += secondsSince(floorStart);
    }
    reportFloor(state, measured, floor);
}
BENCHMARK(BM_SaveFullChart)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

// Floor: the same XML's tokens scanned with QXmlStreamReader, nothing built.
static void BM_LoadFullChart(benchmark::State& state) {
    const QByteArray file = buildChartFile(fullChart(), false, QStringLiteral("Kestrova"));
    const QByteArray xml = ChangeText(file.mid(kChartHeaderSize), kDefaultChartCipherKey);
    state.counters["MB"] = double(file.size()) / 1e6;
    double measured = 0, floor = 0;
    for (auto _ : state) {
        {
            Chart chart;
            const Clock::time_point start = Clock::now();
            benchmark::DoNotOptimize(LoadChartNew(chart, file).ok);
            const double loading = secondsSince(start);
            state.SetIterationTime(loading);
            measured += loading;
        }
        const Clock::time_point floorStart = Clock::now();
        QXmlStreamReader reader(xml);
        while (!reader.atEnd())
            reader.readNext();
        benchmark::DoNotOptimize(reader.hasError());
        floor += secondsSince(floorStart);
    }
    reportFloor(state, measured, floor);
}
BENCHMARK(BM_LoadFullChart)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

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
