// The usage counts on a full 999 x 999 chart of 255 colours with markup, 50,000 knots and 50,000
// backstitches. Aims: the recount (every redraw runs it) under 5 ms, a whole-chart usage count under
// 30 ms, an A4 key page at 300 dpi under 100 ms.
#include "BenchMarks.h"
#include "chart/Chart.h"
#include "chart/Usage.h"
#include "render/ColourKey.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// Times the recount, the full usage count and the drawing of a key page, all on one chart that is
// built at the first call and then shared. The builder returns a reference to a static object, so
// a change made by one benchmark would be seen by the next. Each benchmark has its own ChartUsage.
Chart& fullChart() {
    static Chart chart = [] {
        Chart c;
        c.ChartWidth = c.ChartHeight = 999;
        c.palTotalcols = 255;
        for (int i = 1; i <= 255; ++i) {
            c.palRGB[size_t(i)] = c.palrgbalt[size_t(i)] = QColor(i, 255 - i, (i * 7) % 256);
            c.palNumber[size_t(i)] = QString::number(i + 100);
            c.palName[size_t(i)] = QStringLiteral("Thread %1").arg(i);
            c.palStrands[size_t(i)] = 2;
        }
        for (int x = 0; x < 999; ++x)
            for (int y = 0; y < 999; ++y) {
                // Colours run along diagonals from 1 to 255 and wrap: x + y = 254 gives 255, and x
                // + y = 255 gives 1 again.
                c.SetCul1(x, y, 1 + (x + y) % 255);
                if ((x + y) % 3 == 0) c.SetMarkup(x, y, 1);
            }
        c.bThereIsMarkup = true;
        addBenchLines(c, 50000, 255);
        addBenchKnots(c, 50000, 255);
        return c;
    }();
    return chart;
}

void BM_GetUsedCount(benchmark::State& state) {
    Chart& c = fullChart();
    ChartUsage u;
    for (auto _ : state) {
        GetUsedCount(c, u);
        benchmark::DoNotOptimize(u.palUsed);
    }
}
BENCHMARK(BM_GetUsedCount)->Unit(benchmark::kMillisecond);

void BM_GetUsage(benchmark::State& state) {
    Chart& c = fullChart();
    ChartUsage u;
    for (auto _ : state) {
        Get_usage(c, u, 0, 0, c.ChartWidth, c.ChartHeight, true, 0);
        benchmark::DoNotOptimize(u.Count_Stitches);
    }
}
BENCHMARK(BM_GetUsage)->Unit(benchmark::kMillisecond);

void BM_KeyPage(benchmark::State& state) {
    Chart& c = fullChart();
    ChartUsage u;
    // The key draws from these counts; they are taken once, so the loop times only the drawing.
    Get_usage(c, u, 0, 0, c.ChartWidth, c.ChartHeight, true, 0);
    QImage page(2480, 3508, QImage::Format_RGB32); // A4 at 300 dpi
    KeyPageSettings s;
    s.keyMargin = 100;
    s.keyScale = 300.0 / 72.0;
    s.keyFontSize = 10;
    s.lastColumn = 1;
    // Rows that fit between the margins, less three: 3308 pixels divided by 47.9 a row gives 69,
    // so 66 are asked for.
    const int rows = int((3508 - 2 * 100) / (10 * 1.15 * s.keyScale)) - 3;
    for (auto _ : state) {
        // Made anew in each pass, so its start and end are timed too; it ends with the pass, as an
        // image takes one active painter at a time.
        QPainter g(&page);
        renderkey(g, page.size(), c, u, {}, 1, rows, s);
    }
}
BENCHMARK(BM_KeyPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
