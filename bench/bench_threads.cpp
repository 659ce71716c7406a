// Colour matching: a picture palette against a maker's list, and the clip matching before a paste.
#include "app/Kestrova.h"
#include "chart/Chart.h"
#include "threads/ThreadMatching.h"
#include "threads/ThreadsFile.h"

#include <QColor>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

// Times colour matching from a single RGBDiff up to whole palettes: picture colours searched among
// threads, a clip matched before a paste, and a clip rewritten into a chart's palette. anyColour
// draws from generators with fixed seeds, so repeated runs of one build time the same input. The
// two clip benchmarks renew the chart or the clip's plane before each pass with the clock paused.
QColor anyColour(QRandomGenerator& rng) {
    return QColor(int(rng.bounded(256)), int(rng.bounded(256)), int(rng.bounded(256)));
}

QList<ThreadEntry> threadList(int count) {
    QRandomGenerator rng(7);
    QList<ThreadEntry> list;
    for (int i = 0; i < count; ++i)
        list.append({QString::number(i), QStringLiteral("thread"), anyColour(rng)});
    return list;
}

} // namespace

// Each of 256 picture colours to its nearest of 500 threads.
static void BM_PicturePaletteToThreads(benchmark::State& state) {
    const QList<ThreadEntry> threads = threadList(500);
    QRandomGenerator rng(11);
    QList<QColor> palette;
    for (int i = 0; i < 256; ++i)
        palette.append(anyColour(rng));
    for (auto _ : state) {
        qsizetype sum = 0;
        for (const QColor& c : palette)
            sum += threads::nearestThread(c, threads);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PicturePaletteToThreads)->Unit(benchmark::kMillisecond);

// One distance, the unit of every search above.
static void BM_RGBDiff(benchmark::State& state) {
    const QColor a(200, 50, 50), b(190, 60, 40);
    for (auto _ : state)
        benchmark::DoNotOptimize(Kestrova::RGBDiff(a, b));
}
BENCHMARK(BM_RGBDiff);

// The paste-time matching: both clip planes scanned, 200 colours onto a 100-entry palette.
static void BM_FindThreadMatches(benchmark::State& state) {
    QRandomGenerator rng(3);
    auto clip = std::make_unique<ClipColours>();
    clip->motifcolors = 200;
    for (int k = 1; k <= 200; ++k) {
        clip->palRGB[std::size_t(k)] = anyColour(rng);
        // Clip numbers run from 1001 to 1200 and chart numbers from 1 to 100, so no clip colour
        // shares a number with a chart thread.
        clip->palNumber[std::size_t(k)] = QString::number(1000 + k);
    }
    // Every seventh cell gets a colour from 1 to 200: cells 0, 7 and 14 get 1, 8 and 15. As 7 and
    // 200 have no common factor, all 200 colours turn up within 1,400 cells.
    for (int i = 0; i < CellPlane::kSize; i += 7)
        clip->col1_copy[i] = std::uint8_t(1 + i % 200);
    Chart base;
    for (int j = 1; j <= 100; ++j) {
        base.palRGB[std::size_t(j)] = anyColour(rng);
        base.palNumber[std::size_t(j)] = QString::number(j);
    }
    base.palTotalcols = 100;
    for (auto _ : state) {
        state.PauseTiming();
        // A new copy for each pass, so that a change to the chart doesn't carry over into the next
        // one.
        Chart chart = base;
        state.ResumeTiming();
        FindThreadMatches(*clip, chart, {}, {});
        benchmark::DoNotOptimize(clip->alias);
    }
}
BENCHMARK(BM_FindThreadMatches)->Unit(benchmark::kMillisecond);

// The motif flood fill's rewrite of the whole clip into a chart's palette.
static void BM_MatchMotifToChart(benchmark::State& state) {
    QRandomGenerator rng(5);
    Chart chart;
    for (int j = 1; j <= 255; ++j)
        chart.palRGB[std::size_t(j)] = anyColour(rng);
    chart.palTotalcols = 255;
    auto clip = std::make_unique<ClipColours>();
    clip->motifcolors = 255;
    for (int k = 1; k <= 255; ++k)
        clip->palRGB[std::size_t(k)] = anyColour(rng);
    for (auto _ : state) {
        state.PauseTiming();
        // The call rewrites the plane, so it is refilled untimed before each pass, with 0 as well
        // as the 255 colours: cell 255 gets 255 and cell 256 gets 0.
        for (int i = 0; i < CellPlane::kSize; ++i)
            clip->col1_copy[i] = std::uint8_t(i % 256);
        state.ResumeTiming();
        MatchMotifToChart(*clip, chart, 0);
    }
}
BENCHMARK(BM_MatchMotifToChart)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
