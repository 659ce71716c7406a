// The paint bucket and the palette clean-up on a full 999 x 999 chart with 20,000 backstitches.
// Aims: flood fill of the whole chart under 300 ms, motif fill of it under 300 ms, removal of
// unused colours under 50 ms, the automatic half stitch of a ragged one-colour area under 300 ms.
// Each beside its floor, a plain copy of the chart's cell planes.
#include "BenchMarks.h"
#include "chart/AutoHalfStitch.h"
#include "chart/Chart.h"
#include "chart/FloodFill.h"
#include "chart/InternalClip.h"
#include "chart/StitchEdits.h"
#include "chart/Usage.h"

#include <QGuiApplication>
#include <QRect>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

// Every cell of colour 1; 20,000 short lines on grid lines, none closing off an area.
const Chart& oneColourChart() {
    static const Chart chart = [] {
        Chart c;
        c.ChartWidth = c.ChartHeight = 999;
        c.palTotalcols = 40;
        for (int i = 1; i <= 40; ++i)
            c.palRGB[size_t(i)] = QColor(i * 6, 255 - i * 6, 128);
        for (int x = 0; x < 999; ++x)
            for (int y = 0; y < 999; ++y)
                c.SetFull(x, y, 1);
        for (int i = 0; i < 20000; ++i) {
            BackStitch line;
            line.x1 = (i * 7) % 998 + 1;
            line.y1 = (i * 13) % 998 + 1;
            line.x2 = line.x1;
            line.y2 = line.y1 + 1;
            line.cul = 1 + i % 30;
            line.CreateStringVersion();
            c.colBackStitches.insert(BackstitchLineKey(line), line);
        }
        return c;
    }();
    return chart;
}

// A one-colour area with a ragged edge: colour 2 on a background of 1, the edge stepping per row.
const Chart& raggedChart() {
    static const Chart chart = [] {
        Chart c = oneColourChart();
        c.colBackStitches.clear();
        for (int y = 0; y < 999; ++y) {
            const int edge = 300 + (y * 37) % 400;
            for (int x = 0; x < edge; ++x)
                c.SetFull(x, y, 2);
        }
        return c;
    }();
    return chart;
}

void reportPeak(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peakMB"] = double(usage.ru_maxrss) / 1024.0;
}

void BM_Floor_CopyPlanes(benchmark::State& state) {
    const Chart& source = oneColourChart();
    for (auto _ : state) {
        CellPlane a = source.Stitches1, b = source.Stitches2, c = source.StitchesDir;
        benchmark::DoNotOptimize(a.data());
        benchmark::DoNotOptimize(b.data());
        benchmark::DoNotOptimize(c.data());
    }
}
BENCHMARK(BM_Floor_CopyPlanes)->Unit(benchmark::kMillisecond);

void BM_FloodFillWholeChart(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Chart c = oneColourChart();
        state.ResumeTiming();
        FloodFill(c, 500, 500, 2, FillStyle{});
        benchmark::DoNotOptimize(c.Stitches1.data());
    }
    reportPeak(state);
}
BENCHMARK(BM_FloodFillWholeChart)->Unit(benchmark::kMillisecond);

void BM_MotifFillWholeChart(benchmark::State& state) {
    InternalClip clip;
    for (int a = 0; a < 10; ++a)
        for (int b = 0; b < 8; ++b)
            clip.col1_copy[CellIndex(20 + a, 30 + b)] = std::uint8_t(1 + (a + b) % 20);
    for (int i = 0; i < 4; ++i) {
        BackStitch s;
        s.x1 = 20 + i;
        s.y1 = 30;
        s.x2 = 21 + i;
        s.y2 = 31;
        s.cul = 3;
        clip.bs_copy.insert(BackstitchLineKey(s), s);
    }
    const QRect rect(QPoint(20, 30), QPoint(29, 37));
    for (auto _ : state) {
        state.PauseTiming();
        Chart c = oneColourChart();
        state.ResumeTiming();
        FloodFill_motif(c, 500, 500, clip, rect);
        benchmark::DoNotOptimize(c.Stitches1.data());
    }
    reportPeak(state);
}
BENCHMARK(BM_MotifFillWholeChart)->Unit(benchmark::kMillisecond);

void BM_RemoveUnused(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Chart c = oneColourChart();
        ChartUsage usage;
        state.ResumeTiming();
        removeunused(c, usage);
        benchmark::DoNotOptimize(c.palTotalcols);
    }
    reportPeak(state);
}
BENCHMARK(BM_RemoveUnused)->Unit(benchmark::kMillisecond);

void BM_AutoHalfStitchRagged(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Chart c = raggedChart();
        state.ResumeTiming();
        AutoHS(c, 0, 0);
        benchmark::DoNotOptimize(c.Stitches1.data());
    }
    reportPeak(state);
}
BENCHMARK(BM_AutoHalfStitchRagged)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv); // QPainter on pictures wants the application object
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
