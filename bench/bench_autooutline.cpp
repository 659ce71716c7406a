// The automatic outline of a one-colour area with a ragged edge filling most of a 999 x 999 chart
// (aim: under 200 ms with the backstitches stored). BM_OutlineSegments finds the outline alone;
// BM_ScanChart, one read of every cell, is the floor.
#include "chart/AutoOutline.h"
#include "chart/Chart.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

// Colour 1 inside ragged left, right, top and bottom edges (each row and column sets back its
// edge by up to 40 cells), holes of colour 3 strewn inside, colour 2 around.
Chart raggedChart() {
    Chart chart;
    chart.ChartWidth = chart.ChartHeight = 999;
    chart.palTotalcols = 3;
    QRandomGenerator random(11);
    int left[999], right[999], top[999], bottom[999];
    for (int i = 0; i < 999; ++i) {
        left[i] = 30 + random.bounded(40);
        right[i] = 969 - random.bounded(40);
        top[i] = 30 + random.bounded(40);
        bottom[i] = 969 - random.bounded(40);
    }
    for (int x = 0; x < 999; ++x)
        for (int y = 0; y < 999; ++y) {
            const bool inside = x >= left[y] && x <= right[y] && y >= top[x] && y <= bottom[x];
            chart.SetFull(x, y, inside ? (random.bounded(1000) == 0 ? 3 : 1) : 2);
        }
    chart.SetFull(500, 500, 1);
    return chart;
}

Chart& chart() {
    static Chart c = raggedChart();
    return c;
}

void BM_Autooutline(benchmark::State& state) {
    Chart& c = chart();
    int segments = 0;
    for (auto _ : state) {
        state.PauseTiming();
        c.colBackStitches.clear();
        state.ResumeTiming();
        segments = Autooutline(c, 500, 500, 2, 2);
    }
    state.counters["segments"] = segments;
    state.counters["stored"] = double(c.colBackStitches.size());
}

void BM_OutlineSegments(benchmark::State& state) {
    const Chart& c = chart();
    for (auto _ : state)
        benchmark::DoNotOptimize(outlineSegments(c, 500, 500, 2).data());
}

void BM_ScanChart(benchmark::State& state) {
    const Chart& c = chart();
    for (auto _ : state) {
        int count = 0;
        for (int x = 0; x < c.ChartWidth; ++x)
            for (int y = 0; y < c.ChartHeight; ++y)
                count += c.cul1(x, y) == 1;
        benchmark::DoNotOptimize(count);
    }
}

} // namespace

BENCHMARK(BM_Autooutline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutlineSegments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanChart)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
