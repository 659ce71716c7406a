// The view bar's commands on a large window: one zoom step at the top zoom level (60) in a
// 2560 x 1440 window over a 999 x 999 chart, and a view-style switch with 255 colours.
#include "controls/QKBar.h"
#include "design/DesignWindow.h"

#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Times zoom steps, view-style switches and toolbar rebuilds on real DesignWindow objects drawn
// offscreen. bigWindow fills a 999 x 999 chart with the wanted number of colours and shows it, and
// the zoom and style benchmarks then send it commands through doKiller2, there and back in turn.
// The toolbar benchmark makes eight smaller charts of its own. Windows are shown and their events
// processed before the clock starts.
std::unique_ptr<DesignWindow> bigWindow(int colours) {
    auto win = std::make_unique<DesignWindow>();
    // The unique_ptr owns the window; if closing also deleted it, it would be freed twice.
    win->setAttribute(Qt::WA_DeleteOnClose, false);
    win->ChartWidth = win->ChartHeight = 999;
    win->palTotalcols = colours;
    for (int i = 1; i <= colours; ++i) {
        win->palRGB[i] = QColor::fromHsv((i * 47) % 360, 80 + i % 170, 90 + (i * 7) % 160);
        win->palrgbalt[i] = win->palRGB[i];
        win->palNumber[i] = QString::number(100 + i);
        win->palName[i] = QStringLiteral("Thread %1").arg(i);
        // Symbols stay within 1 to 250, so the last colours share one with earlier colours: 251
        // gets symbol 2, as colour 1 does.
        win->palSymbol[i] = i % 250 + 1;
        win->palStrands[i] = 2;
    }
    // Blocks three cells wide and five high, numbered from 1 to colours: with 100 colours, cell
    // (6, 10) gets 1 + (2 + 14) % 100 = 17.
    for (int x = 0; x < 999; ++x)
        for (int y = 0; y < 999; ++y)
            win->SetCul1(x, y, 1 + (x / 3 + y / 5 * 7) % colours);
    // The height the window needs beyond area() is added, so that the drawing area itself comes to
    // about 1440.
    win->resize(2560, 1440 + (win->height() - win->area()->height()));
    win->show();
    QApplication::processEvents();
    return win;
}

void BM_ZoomStepAtTop(benchmark::State& state) {
    auto win = bigWindow(100);
    win->setZoom(DesignWindow::kMaxZoom);
    bool up = false;
    for (auto _ : state) {
        // 60 -> 59 -> 60: every step draws the whole visible chart at (nearly) the top level.
        win->doKiller2(up ? QStringLiteral("plus") : QStringLiteral("minus"));
        up = !up;
    }
    state.counters["canvas_w"] = win->maingrid() ? double(win->OffScreen.width()) : 0;
}

const char* const kStyles[] = {"BlackSymbols", "ColorSymbols", "SymbolsColor", "Stitches", "Diamonds"};

void BM_ViewStyleSwitch(benchmark::State& state) {
    auto win = bigWindow(255);
    win->setZoom(21);
    const QString style = QString::fromLatin1(kStyles[state.range(0)]);
    // Going there and back makes each pass after the first a real change of style; the reported
    // time is the mean of both directions.
    bool toStyle = true;
    for (auto _ : state) {
        win->doKiller2(toStyle ? style : QStringLiteral("Colo blocks"));
        toStyle = !toStyle;
    }
    state.SetLabel(style.toStdString() + " <-> Colo blocks");
}

} // namespace

// The toolbar choice applied: every open chart window's bars rebuilt. Aim: 8 windows under 100 ms.
void BM_RebuildToolbarsOfEightCharts(benchmark::State& state) {
    std::vector<std::unique_ptr<DesignWindow>> charts;
    for (int i = 0; i < 8; ++i) {
        charts.push_back(std::make_unique<DesignWindow>());
        charts.back()->setAttribute(Qt::WA_DeleteOnClose, false);
        charts.back()->ChartWidth = charts.back()->ChartHeight = 100;
        charts.back()->show();
    }
    QApplication::processEvents();
    for (auto _ : state)
        for (auto& w : charts) {
            // update() only queues a repaint and this loop processes no events itself, so the
            // figure is about rebuilding the bars, not painting them.
            w->SetupBars(false);
            w->MainToolbar()->update();
        }
}
BENCHMARK(BM_RebuildToolbarsOfEightCharts)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ZoomStepAtTop)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// The arguments 0 to 4 index kStyles, so the range has to change with the array.
BENCHMARK(BM_ViewStyleSwitch)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
