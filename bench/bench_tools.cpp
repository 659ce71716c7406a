// The drawing tools: one brush drag event on a 2560 x 1440 canvas (aim: under 16 ms) and a filled
// 999 x 999 rectangle with every symmetry flag on (aim: under 1 s), the window's commit beside the
// headless chart edit.
#include "app/Kestrova.h"
#include "chart/Chart.h"
#include "chart/ShapeEdits.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"
#include "design/ShellCanvases.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Scene {
    QTemporaryDir folders;
    std::unique_ptr<Kestrova> app;
    DesignWindow* win = nullptr;

    Scene() {
        app = std::make_unique<Kestrova>(folders.filePath(QStringLiteral("Documents")),
                                         folders.filePath(QStringLiteral("AppData")));
        app->unattendedSetUp = true; // no first-start questions in a benchmark
        const int slot = app->CreateNewDoc(999, 999, 14.0, false, false, false, false, false);
        win = app->charts[slot];
        win->resize(2560 + 420, 1440 + 200);
        win->maingrid()->resize(2560, 1440);
        win->makeCanvasPictures(QSize(2560, 1440));
        win->palTotalcols = 4;
        win->SquareSize = win->squaresizey = 12;
        win->Redraw(true, false);
    }
};

// Left to the process's end: the window must not outlive the application object's teardown.
Scene& scene() {
    static Scene* s = new Scene;
    return *s;
}

void BM_BrushDragEvent(benchmark::State& state) {
    Scene& s = scene();
    DesignWindow& w = *s.win;
    w.iDrawMode = DrawMode::Full;
    w.paintthick = int(state.range(0));
    w.drawcolor = 2;
    int n = 0;
    for (auto _ : state) {
        // Along a row and back, a new cell every event.
        const int column = n % 200;
        w.canvasmdrag(column * 12 + 6, 600 + (n / 200 % 2) * 12, false);
        w.drawcolor = 1 + n % 3;
        ++n;
    }
    // Every event landed on the chart: none went to the edge scroll.
    int stitched = 0;
    for (int x = 0; x < 200; ++x)
        stitched += w.cul1(x, 50) > 0;
    state.counters["row cells"] = stitched;
    state.counters["canvas width"] = w.maingrid()->width();
}

void BM_FilledRectangleAllSymmetry(benchmark::State& state) {
    DesignWindow& w = *scene().win;
    w.mirrorwanted = w.vMirrorwanted = w.bRotatewanted = true;
    w.bDrawHollowRect = false;
    w.fsFillStyle = 0;
    int colour = 1;
    for (auto _ : state) {
        w.Add_Rect(0, 0, 998, 998, colour, 0);
        colour = colour % 3 + 1;
    }
    w.mirrorwanted = w.vMirrorwanted = false;
}

void BM_FilledRectangleAllSymmetryHeadless(benchmark::State& state) {
    Chart chart;
    chart.ChartWidth = chart.ChartHeight = 999;
    chart.mirrorwanted = chart.vMirrorwanted = chart.bRotatewanted = true;
    int colour = 1;
    for (auto _ : state) {
        Add_Rect(chart, 0, 0, 998, 998, colour, false, 0, {});
        colour = colour % 3 + 1;
    }
}

} // namespace

BENCHMARK(BM_BrushDragEvent)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilledRectangleAllSymmetry)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FilledRectangleAllSymmetryHeadless)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
