// The viewport's repaint of a full 1000 x 1000 chart at 4 pixels a cell in colour blocks and in the
// stitched look, a stitching drag in a 600 x 400 viewport (150 x 100 cells; aim: 30 events a second
// or better, each painting its cell and the viewport), one tracing adjustment step over a turned
// 6000 x 4000 picture, and the pale map with the stretch of a 24-megapixel tracing picture (time
// and the process's peak memory).
#include "BenchScene.h"
#include "app/Kestrova.h"
#include "design/DesignWindow.h"
#include "windows/OnionSkin.h"
#include "windows/frmMonitor.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>

namespace {

struct Scene : BenchChartScene {
    Scene() {
        win->Event_Activate();
        win->Redraw(true, false);
        QCoreApplication::processEvents();
    }
};

void peak(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peakMB"] = double(usage.ru_maxrss) / 1024.0;
}

void BM_ViewportRepaint(benchmark::State& state) {
    Scene scene;
    frmMonitor* m = openViewport(*scene.win, -1, -1, -1, -1);
    m->resize(1920, 1080);
    m->sliZoom()->setValue(4);
    m->iViewstyle = int(state.range(0));
    QImage pic(m->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter g(&pic);
        m->render(g);
    }
    state.counters["cells"] = double((1920 / 4 + 1) * (1080 / 4 + 1));
}
BENCHMARK(BM_ViewportRepaint)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_ViewportDrag(benchmark::State& state) {
    Scene scene;
    frmMonitor* m = openViewport(*scene.win, -1, -1, -1, -1);
    m->sliZoom()->setValue(4);
    scene.win->currcolor = 3;
    const QPointF start(10, 30);
    QMouseEvent down(QEvent::MouseButtonPress, start, m->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(m, &down);
    // Each event paints its cell and the viewport is drawn anew, as its paint event does.
    QImage pic(m->size(), QImage::Format_ARGB32_Premultiplied);
    int i = 0;
    for (auto _ : state) {
        const QPointF at(10 + (i * 7) % 580, 30 + (i * 3) % 360);
        QMouseEvent e(QEvent::MouseMove, at, m->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m, &e);
        QPainter g(&pic);
        m->render(g);
        ++i;
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ViewportDrag)->Unit(benchmark::kMillisecond);

void BM_TracingAdjustStep(benchmark::State& state) {
    Scene scene;
    QImage pic(6000, 4000, QImage::Format_RGB32);
    pic.fill(QColor(120, 160, 200));
    scene.win->OnionPic = pic;
    scene.win->OnionRot = -2.5;
    scene.win->Redraw(false, false);
    int i = 0;
    for (auto _ : state) {
        // One nudge of the horizontal slider, as the adjustment window makes it.
        scene.win->OnionNudgeX = (i++ % 20) / 100.0;
        scene.win->Redraw(false, false);
    }
    peak(state);
}
BENCHMARK(BM_TracingAdjustStep)->Unit(benchmark::kMillisecond);

void BM_TracingPaleAndStretch(benchmark::State& state) {
    QImage pic(6000, 4000, QImage::Format_RGB32);
    pic.fill(QColor(120, 60, 10));
    for (auto _ : state) {
        QImage out = OnionSkin::stretchToChart(pic, 300, 300);
        OnionSkin::makePale(out);
        benchmark::DoNotOptimize(out.constBits());
    }
    peak(state);
}
BENCHMARK(BM_TracingPaleAndStretch)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
