// One full enabling pass of a chart window's menu bar: every rule of the application and the window
// worked out and written to the items, as before a menu opens or a shortcut is matched. Aim: under
// 1 ms. The floor beside it looks each item of the bar up by name once and reads its state.
#include "app/MenuItemIndex.h"
#include "design/DesignWindow.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>

#include <benchmark/benchmark.h>

namespace {

DesignWindow& window() {
    static DesignWindow* win = [] {
        auto* w = new DesignWindow();
        w->ChartWidth = 1000;
        w->ChartHeight = 1000;
        w->palTotalcols = 60;
        w->currcolor = 3;
        for (int i = 0; i < 5; ++i) {
            CommentBox box;
            box.Words = QStringLiteral("Comment box %1 with some words").arg(i);
            w->mCommentBoxes.append(box);
        }
        return w;
    }();
    return *win;
}

void BM_EnablePass(benchmark::State& state) {
    DesignWindow& win = window();
    win.Event_EnableMenuItems();
    bool flip = false;
    for (auto _ : state) {
        // Alternate the state so that items really change between passes.
        flip = !flip;
        win.bReadOnly = flip;
        win.selectedxx = flip ? 10 : 20;
        win.Event_EnableMenuItems();
    }
}
BENCHMARK(BM_EnablePass)->Unit(benchmark::kMicrosecond);

void BM_LookUpEveryItemFloor(benchmark::State& state) {
    DesignWindow& win = window();
    const QList<QAction*> all = MenuItemIndex::of(*win.menuBar()).all();
    QStringList names;
    for (const QAction* a : all)
        names << a->objectName();
    for (auto _ : state) {
        int on = 0;
        for (const QString& n : names)
            if (QAction* a = win.menuItem(n)) on += a->isEnabled();
        benchmark::DoNotOptimize(on);
    }
}
BENCHMARK(BM_LookUpEveryItemFloor)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
