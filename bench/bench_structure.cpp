// Structure edits of a full 999 x 999 chart with 50,000 backstitches and 50,000 knots, each with the
// undo snapshot taken before it: the calling thread's share (0), and also waiting for the snapshot's
// build on its worker (1). And the used area, which many commands ask for.
#include "ThreadClock.h"
#include "BenchMarks.h"
#include "chart/Chart.h"
#include "chart/StructureEdits.h"
#include "chart/UndoHistory.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <optional>

namespace {

const Chart& fullChart() {
    static const Chart chart = [] {
        Chart c;
        c.ChartWidth = c.ChartHeight = 999;
        c.palTotalcols = 200;
        for (int j = 1; j <= 200; ++j) {
            c.palNumber[j] = QString::number(j);
            c.palName[j] = QStringLiteral("Thread %1").arg(j);
            c.palRGB[j] = QColor(j, 255 - j, j / 2);
            c.palStrands[j] = 2;
        }
        // Full but for a margin, so that centring has something to move.
        for (int x = 0; x < 990; ++x) {
            for (int y = 0; y < 995; ++y) {
                c.SetCul1(x, y, 1 + (x / 7 + y / 5) % 200);
                if ((x + y) % 11 == 0) {
                    c.SetCul2(x, y, 1 + (x + y) % 200);
                    c.SetHSDir(x, y, 1 + x % 2);
                }
            }
        }
        addBenchLines(c, 50000, 200);
        addBenchKnots(c, 50000, 200);
        return c;
    }();
    return chart;
}

// The chart and its undo list are made and dropped outside the timed part.
void runEdit(benchmark::State& state, const std::function<void(Chart&)>& edit) {
    const bool waitForBuild = state.range(0) != 0;
    std::optional<Chart> chart;
    std::optional<UndoHistory> history;
    for (auto _ : state) {
        state.PauseTiming();
        history.reset();
        chart.emplace(fullChart());
        history.emplace(*chart);
        state.ResumeTiming();
        history->CopyToStore();
        edit(*chart);
        if (waitForBuild) history->waitForSnapshots();
        state.PauseTiming();
        history->waitForSnapshots();
        state.ResumeTiming();
    }
}

void BM_InsertColumn(benchmark::State& state) {
    runEdit(state, [](Chart& c) { InsertColumn(c, 100, 5); });
}
BENCHMARK(BM_InsertColumn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(20);

void BM_RemoveCols(benchmark::State& state) {
    runEdit(state, [](Chart& c) { RemoveCols(c, 100, 104, false); });
}
BENCHMARK(BM_RemoveCols)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(20);

void BM_AutoCent(benchmark::State& state) {
    runEdit(state, [](Chart& c) { AutoCent(c); });
}
BENCHMARK(BM_AutoCent)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(20);

// Floor: copying the three cell planes once.
void BM_CopyPlanesFloor(benchmark::State& state) {
    Chart chart = fullChart();
    CellPlane a, b, d;
    for (auto _ : state) {
        a = chart.Stitches1;
        b = chart.Stitches2;
        d = chart.StitchesDir;
        benchmark::DoNotOptimize(a.data());
    }
}
BENCHMARK(BM_CopyPlanesFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

// The parts: re-keying every line and mark, and the cell shift alone.
void BM_RekeyAll(benchmark::State& state) {
    std::optional<Chart> chart;
    for (auto _ : state) {
        state.PauseTiming();
        chart.emplace(fullChart());
        state.ResumeTiming();
        rekeyMarks(*chart);
    }
}
BENCHMARK(BM_RekeyAll)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_InsertColumnCellsOnly(benchmark::State& state) {
    std::optional<Chart> chart;
    for (auto _ : state) {
        state.PauseTiming();
        chart.emplace(fullChart());
        chart->colBackStitches.clear();
        chart->colKnots.clear();
        state.ResumeTiming();
        InsertColumn(*chart, 100, 5);
    }
}
BENCHMARK(BM_InsertColumnCellsOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Inserting five columns, cells only, beside its floor: the three planes' columns from the
// insertion on moved five columns along with one memmove each. Each iteration times both.
void BM_InsertColumnCellsBesideFloor(benchmark::State& state) {
    using Clock = ThreadClock;
    std::optional<Chart> chart;
    Chart floorChart = fullChart();
    double project = 0, floor = 0;
    for (auto _ : state) {
        state.PauseTiming();
        chart.emplace(fullChart());
        chart->colBackStitches.clear();
        chart->colKnots.clear();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        InsertColumn(*chart, 100, 5);
        const auto t1 = Clock::now();
        for (CellPlane* plane : {&floorChart.Stitches1, &floorChart.Stitches2, &floorChart.StitchesDir})
            std::memmove(plane->data() + CellIndex(105, 0), plane->data() + CellIndex(100, 0),
                         std::size_t(CellIndex(895, 0)));
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(floorChart.Stitches1.data());
        project += (t1 - t0);
        floor += (t2 - t1);
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["project_ms"] = project / n * 1000;
    state.counters["floor_ms"] = floor / n * 1000;
    state.counters["ratio"] = floor > 0 ? project / floor : 0;
}
BENCHMARK(BM_InsertColumnCellsBesideFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_SnapshotOnly(benchmark::State& state) {
    std::optional<Chart> chart;
    std::optional<UndoHistory> history;
    for (auto _ : state) {
        state.PauseTiming();
        history.reset();
        chart.emplace(fullChart());
        history.emplace(*chart);
        state.ResumeTiming();
        history->CopyToStore();
        state.PauseTiming();
        history->waitForSnapshots();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SnapshotOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_FindUsedArea(benchmark::State& state) {
    const Chart& chart = fullChart();
    for (auto _ : state)
        benchmark::DoNotOptimize(Find_Used_Area(chart, false));
}
BENCHMARK(BM_FindUsedArea)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
