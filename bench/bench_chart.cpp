// Stitch placement over a whole 999 x 999 chart, and saving and loading that chart, each beside
// its floor.
#include "BenchMarks.h"
#include "chart/Chart.h"
#include "chart/ChartCipher.h"
#include "chart/ChartFile.h"
#include "chart/ChartXml.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include <benchmark/benchmark.h>

#include <unistd.h>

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

// Floor: the saved file's bytes written to a new file from one buffer and flushed to the disk, as a
// save must before it replaces the chart. "ratio_unflushed" sets the save against the write alone.
static void BM_SaveFullChart(benchmark::State& state) {
    Chart chart = fullBenchChart();
    QTemporaryDir dir;
    ChartSaveOptions options;
    options.bShowThumbs = false;
    options.M_deficon = 2;
    options.bUserSave = false;
    // As the program saves: with the keystream it keeps while charts are open.
    options.keystream = std::make_shared<ChartKeystream>(options.cipherKey);
    const QString path = QDir(dir.path()).filePath(QStringLiteral("full.chart"));
    const QString floorPath = QDir(dir.path()).filePath(QStringLiteral("floor.chart"));
    if (!SaveChartWithLayers(chart, path, options).ok) state.SkipWithError("the save failed");
    QFile saved(path);
    saved.open(QIODevice::ReadOnly);
    const QByteArray bytes = saved.readAll();
    state.counters["MB"] = double(bytes.size()) / 1e6;
    double measured = 0, floor = 0, unflushed = 0;
    // Untimed, before each timed part: everything pending written out, so that neither part pays
    // for the other's leftovers (the save frees the file it replaced on a thread of its own, and the
    // journal writes freed blocks at the next flush).
    const auto settle = [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        ::sync();
    };
    for (auto _ : state) {
        settle();
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(SaveChartWithLayers(chart, path, options).ok);
        const double saving = secondsSince(start);
        state.SetIterationTime(saving);
        measured += saving;

        settle();
        const Clock::time_point floorStart = Clock::now();
        QFile::remove(floorPath); // replacing the earlier copy, as the save does
        QFile out(floorPath);
        benchmark::DoNotOptimize(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() &&
                                 out.flush());
        unflushed += secondsSince(floorStart);
        benchmark::DoNotOptimize(::fsync(out.handle()));
        out.close();
        floor += secondsSince(floorStart);
    }
    reportFloor(state, measured, floor);
    state.counters["ratio_unflushed"] = unflushed > 0 ? measured / unflushed : 0;
}
BENCHMARK(BM_SaveFullChart)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

// Floor: the same XML's tokens scanned with QXmlStreamReader, nothing built.
static void BM_LoadFullChart(benchmark::State& state) {
    const QByteArray file = buildChartFile(fullBenchChart(), false, QStringLiteral("Kestrova"));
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

// The cipher over a 10 MB body, as opening a chart deciphers it. Floor: a copy of the same bytes.
static void BM_CipherApply(benchmark::State& state) {
    const qsizetype size = 10 * 1000 * 1000;
    QByteArray text(size, Qt::Uninitialized), copy(size, Qt::Uninitialized);
    for (qsizetype n = 0; n < size; ++n)
        text[n] = char((n * 131 + n / 977) & 0xFF);
    double measured = 0, floor = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        ChartCipherStream(kDefaultChartCipherKey).apply(text.data(), size);
        benchmark::ClobberMemory();
        const double ciphering = secondsSince(start);
        state.SetIterationTime(ciphering);
        measured += ciphering;
        const Clock::time_point floorStart = Clock::now();
        std::memcpy(copy.data(), text.constData(), size);
        benchmark::ClobberMemory();
        floor += secondsSince(floorStart);
    }
    reportFloor(state, measured, floor);
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["ns_per_byte"] = measured / n / double(size) * 1e9;
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_CipherApply)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

// The XML alone, both ways.
static void BM_WriteFullChartXml(benchmark::State& state) {
    const Chart chart = fullBenchChart();
    for (auto _ : state)
        benchmark::DoNotOptimize(writeChartXml(chart, {}).size());
}
BENCHMARK(BM_WriteFullChartXml)->Unit(benchmark::kMillisecond);

static void BM_ReadFullChartXml(benchmark::State& state) {
    const QByteArray xml = writeChartXml(fullBenchChart(), {});
    for (auto _ : state) {
        Chart chart;
        benchmark::DoNotOptimize(readChartXml(xml, chart).ok);
    }
}
BENCHMARK(BM_ReadFullChartXml)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
