// The text tool on a 999 x 999 chart: one keystroke (the text picture, the preview composed for
// what the canvas shows, and the canvas repainted), aim under 30 ms, at the smallest zoom (the
// whole 3300 x 1560 preview shown) and at the form's zoom; the chart's backdrop picture, aim
// under 50 ms.
#include "BenchScene.h"
#include "app/Kestrova.h"
#include "crafts/TextTool.h"
#include "crafts/ui/frmText.h"
#include "design/DesignWindow.h"

#include <QApplication>
#include <QSlider>
#include <QTemporaryDir>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

BenchChartScene& scene() {
    static BenchChartScene s;
    return s;
}

void BM_Keystroke(benchmark::State& state) {
    DesignWindow* win = scene().win;
    frmText frm(win);
    frm.parentwin = win;
    frm.palrgb = win->palRGB[1];
    frm.show();
    frm.Event_Activate();
    frm.size()->setValue(int(state.range(0)));
    const QString texts[] = {QStringLiteral("Hello\nStitched world"), QStringLiteral("Hello\nStitched worlds")};
    int i = 0;
    for (auto _ : state) {
        frm.txtTheWords()->setPlainText(texts[i++ % 2]);
        frm.Canvas1()->repaint();
    }
    state.counters["p2 pixels"] = double(frm.p2.width()) * frm.p2.height();
}
BENCHMARK(BM_Keystroke)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_Backdrop(benchmark::State& state) {
    const Chart& chart = *scene().win;
    for (auto _ : state) {
        QImage backdrop = TextTool::make_pic_backdrop(chart);
        benchmark::DoNotOptimize(backdrop.constBits());
    }
}
BENCHMARK(BM_Backdrop)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
