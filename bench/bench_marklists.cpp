// The backstitch and knot lists on a full chart: filling the line list with 50,000 lines (aim:
// under 1 s), deleting 1,000 ticked marks (one undo step, one redraw), and one nudge among 20,000
// marks (the move, the redraw and the refill of the list).
#include "BenchScene.h"
#include "app/Kestrova.h"
#include "design/DesignWindow.h"
#include "windows/frmBSLocator.h"
#include "windows/frmKnotLocator.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times the mark list windows against a chart emptied of its lines and knots. Each benchmark makes
// its own Scene, adds the marks it needs, then points a list window at the chart through parentwin
// before calling Event_Activate, and uses the rows only after that. The fill benchmark repeats
// this window work in every pass, while the nudge one keeps a single window throughout.
struct Scene : BenchChartScene {
    Scene() {
        win->colBackStitches.clear();
        win->colKnots.clear();
        win->Event_Activate();
    }
};

void BM_FillLineList(benchmark::State& state) {
    Scene scene;
    addBenchLines(*scene.win, 50000, 40);
    for (auto _ : state) {
        frmBSLocator w(scene.win);
        w.parentwin = scene.win;
        w.Event_Activate();
        benchmark::DoNotOptimize(w.rows()->rowCount());
    }
}
BENCHMARK(BM_FillLineList)->Unit(benchmark::kMillisecond);

void BM_DeleteTickedMarks(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        // Each pass deletes knots, so the full 20,000 are put back and ticked off the clock.
        state.PauseTiming();
        scene.win->colKnots.clear();
        addBenchKnots(*scene.win, 20000, 40);
        auto w = std::make_unique<frmKnotLocator>(scene.win);
        w->parentwin = scene.win;
        w->Event_Activate();
        // Ticks rows 0, 20 and so on up to 19980, which is 1,000 of the 20,000.
        for (int r = 0; r < 20000; r += 20)
            w->rows()->setData(w->rows()->index(r, 0), Qt::Checked, Qt::CheckStateRole);
        state.ResumeTiming();
        w->btnCancel2_action();
        state.PauseTiming();
        // Destroyed while paused; left to the end of the scope, its teardown would be timed.
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteTickedMarks)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_NudgeAmongMarks(benchmark::State& state) {
    Scene scene;
    addBenchKnots(*scene.win, 20000, 40);
    frmKnotLocator w(scene.win);
    w.parentwin = scene.win;
    w.Event_Activate();
    int i = 0;
    for (auto _ : state) {
        const int last = w.rows()->rowCount() - 1;
        w.Listbox1()->selectionModel()->select(w.rows()->index(last, 0),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // The first pass asks for -0.25 and the next for 0.25, so the requested moves cancel in
        // pairs instead of adding up.
        w.nudge(i++ % 2 ? 0.25 : -0.25, 0, false);
    }
}
BENCHMARK(BM_NudgeAmongMarks)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
