// The paint bucket and the palette clean-up on a full 999 x 999 chart with 20,000 backstitches.
// Aims: flood fill of the whole chart under 300 ms, motif fill of it under 300 ms, removal of
// unused colours under 50 ms, the automatic half stitch of a ragged one-colour area under 300 ms.
// Each beside its floor, a plain copy of the chart's cell planes.
#include "ThreadClock.h"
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

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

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

// The floor of the paint bucket: a scanline fill of the same chart's colour-1 plane, each column a
// contiguous run of cells, with the same backstitches as walls between neighbouring cells (taken
// ahead into one flag per cell side). Each iteration times the bucket and then the floor, so both
// see the same machine load; "ratio" is the bucket's time over the floor's.
struct CellWalls {
    // left[c]: a wall on the left side of cell c; top[c]: on its top side.
    std::vector<std::uint8_t> left, top;
};

CellWalls wallsOf(const Chart& c) {
    CellWalls w{std::vector<std::uint8_t>(CellPlane::kSize), std::vector<std::uint8_t>(CellPlane::kSize)};
    for (const auto& [key, line] : c.colBackStitches) {
        if (line.x1 == line.x2) {
            for (int y = int(std::min(line.y1, line.y2)); y < int(std::max(line.y1, line.y2)); ++y)
                if (CellPlane::inside(int(line.x1), y)) w.left[size_t(CellIndex(int(line.x1), y))] = 1;
        } else if (line.y1 == line.y2) {
            for (int x = int(std::min(line.x1, line.x2)); x < int(std::max(line.x1, line.x2)); ++x)
                if (CellPlane::inside(x, int(line.y1))) w.top[size_t(CellIndex(x, int(line.y1)))] = 1;
        }
    }
    return w;
}

int scanlineFill(std::uint8_t* cells, const CellWalls& walls, int w, int h, int sx, int sy, std::uint8_t to) {
    const std::uint8_t from = cells[CellIndex(sx, sy)];
    if (from == to) return 0;
    int filled = 0;
    std::vector<std::pair<int, int>> stack{{sx, sy}};
    while (!stack.empty()) {
        const auto [x, y0] = stack.back();
        stack.pop_back();
        std::uint8_t* col = cells + CellIndex(x, 0);
        const std::uint8_t* top = walls.top.data() + CellIndex(x, 0);
        if (col[y0] != from) continue;
        int a = y0, b = y0;
        while (a > 0 && !top[a] && col[a - 1] == from) --a;
        while (b + 1 < h && !top[b + 1] && col[b + 1] == from) ++b;
        std::memset(col + a, to, size_t(b - a + 1));
        filled += b - a + 1;
        // Neighbouring columns: runs of the old colour not walled off from this run.
        for (const int nx : {x - 1, x + 1}) {
            if (nx < 0 || nx >= w) continue;
            const std::uint8_t* next = cells + CellIndex(nx, 0);
            const std::uint8_t* side = walls.left.data() + CellIndex(std::max(x, nx), 0);
            const std::uint8_t* nextTop = walls.top.data() + CellIndex(nx, 0);
            bool inRun = false;
            for (int y = a; y <= b; ++y) {
                const bool open = next[y] == from && !side[y];
                if (open && (!inRun || nextTop[y])) stack.emplace_back(nx, y);
                inRun = open;
            }
        }
    }
    return filled;
}

void BM_FloodFillBesideFloor(benchmark::State& state) {
    using Clock = ThreadClock;
    const CellWalls walls = wallsOf(oneColourChart());
    double project = 0, floor = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Chart c = oneColourChart();
        CellPlane plane = c.Stitches1;
        state.ResumeTiming();
        const auto t0 = Clock::now();
        FloodFill(c, 500, 500, 2, FillStyle{});
        const auto t1 = Clock::now();
        const int n = scanlineFill(plane.data(), walls, 999, 999, 500, 500, 2);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(c.Stitches1.data());
        project += (t1 - t0);
        floor += (t2 - t1);
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["project_ms"] = project / n * 1000;
    state.counters["floor_ms"] = floor / n * 1000;
    state.counters["ratio"] = floor > 0 ? project / floor : 0;
}
BENCHMARK(BM_FloodFillBesideFloor)->Unit(benchmark::kMillisecond);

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
