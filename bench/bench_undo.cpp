// Undo snapshots of a full 999 x 999 chart with 100,000 backstitches and 100,000 knots: the part
// taken on the calling thread, the part built on a worker, and the restore; compressed (1) or not (0).
#include "BenchMarks.h"
#include "chart/Chart.h"
#include "chart/UndoHistory.h"
#include "chart/UndoSnapshot.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

const Chart& fullChart() {
    static const Chart chart = [] {
        Chart c;
        c.ChartWidth = c.ChartHeight = 999;
        c.palTotalcols = 200;
        for (int j = 1; j <= 201; ++j) {
            c.palNumber[j] = QString::number(j);
            c.palName[j] = QStringLiteral("Thread %1").arg(j);
            c.palRGB[j] = QColor(j, 255 - j, j / 2);
            c.palStrands[j] = 2;
        }
        for (int x = 0; x < 999; ++x) {
            for (int y = 0; y < 999; ++y) {
                c.SetCul1(x, y, 1 + (x / 7 + y / 5) % 200);
                if ((x + y) % 11 == 0) {
                    c.SetCul2(x, y, 1 + (x + y) % 200);
                    c.SetHSDir(x, y, 1 + x % 2);
                }
            }
        }
        addBenchLines(c, 100000, 200);
        addBenchKnots(c, 100000, 200);
        return c;
    }();
    return chart;
}

// What the caller waits for: the copy of the chart and the hand-over to the worker.
void BM_SnapshotOnCallingThread(benchmark::State& state) {
    Chart chart = fullChart();
    UndoHistory history(chart);
    history.settings.busecompressionforundo = state.range(0) != 0;
    for (auto _ : state) {
        history.PushACopy(false);
        state.PauseTiming();
        history.waitForSnapshots();
        state.ResumeTiming();
    }
}
// A fixed count: each iteration also waits, untimed, for the build on the worker.
BENCHMARK(BM_SnapshotOnCallingThread)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(100);

// The calling thread's share and an edit of a line right after it, while the snapshot is still being
// built: the chart's lines are copied at their first change while a snapshot shares them.
void BM_SnapshotThenLineEdit(benchmark::State& state) {
    Chart chart = fullChart();
    UndoHistory history(chart);
    BackStitch line;
    line.x1 = line.y1 = 0.5;
    line.cul = 1;
    for (auto _ : state) {
        history.PushACopy(false);
        line.x2 = line.y2 += 1;
        line.CreateStringVersion();
        chart.colBackStitches.insert(BackstitchLineKey(line), line);
        state.PauseTiming();
        history.waitForSnapshots();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SnapshotThenLineEdit)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(100);

// The worker's share: the document and the plane copies or PackBits streams.
void BM_SnapshotBuild(benchmark::State& state) {
    Chart copy = fullChart();
    for (auto _ : state)
        benchmark::DoNotOptimize(buildSnapshot(copy, false, state.range(0) != 0));
}
BENCHMARK(BM_SnapshotBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Restore(benchmark::State& state) {
    Chart copy = fullChart();
    const SnapshotBuild build = buildSnapshot(copy, false, state.range(0) != 0);
    Chart chart = fullChart();
    bool markup = false;
    for (auto _ : state)
        restoreSnapshot(build.snapshot, chart, markup);
}
BENCHMARK(BM_Restore)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
