// Pointer motion over the chart canvas: a 999 x 999 chart in a 2560 x 1440 canvas, hovering with
// the eyedropper (read-outs) and with the paste tool (preview under the pointer), the event and the
// canvas repaint it asks for. Aim: under 8 ms an event.
#include "BenchScene.h"
#include "app/Kestrova.h"
#include "base/Routines.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"
#include "design/ShellCanvases.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The base constructor has already built the application and a window on the full chart, so this
// only brings that window to a settled state before timing starts.
struct Scene : BenchChartScene {
    Scene() {
        win->Event_Activate();
        win->resize(2560 + 400, 1440 + 300);
        win->setZoom(12);
        // Set after the window's resize and the zoom, so the canvas measured is exactly 2560 x
        // 1440, the size its pictures are then made for.
        win->maingrid()->setGeometry(win->maingrid()->x(), win->maingrid()->y(), 2560, 1440);
        win->makeCanvasPictures(QSize(2560, 1440));
        win->Redraw(true, false);
        QCoreApplication::processEvents();
    }
    // The steps of 37 and 53 pixels wrap so that x stays within 100 to 2399 and y within 100 to
    // 1299, inside the canvas: event 0 is at (100, 100), event 1 at (137, 153), event 63 at x 131.
    void motion(benchmark::State& state) {
        ChartCanvas* canvas = win->maingrid();
        int i = 0;
        for (auto _ : state) {
            const QPointF at(100 + (i * 37) % 2300, 100 + (i * 53) % 1200);
            QMouseEvent e(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
            QApplication::sendEvent(canvas, &e);
            // repaint() draws at once; update() would leave the drawing to the event loop, outside
            // the measured time.
            canvas->repaint();
            ++i;
        }
    }
};

void BM_CanvasHover(benchmark::State& state) {
    Scene scene;
    scene.win->iDrawMode = DrawMode::Eyedropper;
    scene.motion(state);
}
BENCHMARK(BM_CanvasHover)->Unit(benchmark::kMillisecond);

void BM_CanvasPastePreview(benchmark::State& state) {
    Scene scene;
    Kestrova& app = *scene.app;
    // Cells 0 to 99 both ways make 100 x 100, which at 12 pixels a cell is the 1200 x 1200 preview
    // picture below; its alpha of 160 makes the preview blend with what lies under it.
    app.selleft = app.seltop = 0;
    app.selright = app.selbottom = 99;
    scene.win->picPaste = QImage(1200, 1200, QImage::Format_ARGB32_Premultiplied);
    scene.win->picPaste.fill(QColor(40, 90, 200, 160));
    scene.win->iDrawMode = DrawMode::Paste;
    app.iActiveDoc = scene.win->thisinstance;
    scene.motion(state);
}
BENCHMARK(BM_CanvasPastePreview)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    // Each scene closes its window when it ends, and the last one closing must not ask the
    // application to quit between benchmarks.
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
