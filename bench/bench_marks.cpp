// Backstitches and knots over a full HD view of a 999 x 999 chart at 12 pixels a cell, with 50,000
// lines and 100,000 knots. Aim: the overlay of the visible part under 16 ms. BM_Overlay draws the
// overlay alone; BM_Render is the whole redraw beside BM_RenderNoMarks, the same chart without them.
#include "BenchMarks.h"
#include "chart/Chart.h"
#include "render/BackstitchOverlay.h"
#include "render/ChartRenderer.h"
#include "render/DesignViewState.h"
#include "render/RenderSettings.h"

#include <QGuiApplication>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

// Lines of every kind and knots, beads, buttons and blocks strewn over the whole chart.
void strewMarks(Chart& chart, int lines, int knots) {
    QRandomGenerator random(5);
    chart.colBackStitches.reserve(lines);
    for (int i = 0; i < lines; ++i) {
        BackStitch line;
        line.x1 = random.bounded(1998) / 2.0;
        line.y1 = random.bounded(1998) / 2.0;
        line.x2 = line.x1 + random.bounded(7) - 3;
        line.y2 = line.y1 + random.bounded(7) - 3;
        line.cul = 1 + i % 40;
        line.DaisyType = i % 10 == 0 ? 1 : i % 10 == 1 ? 2 : 0;
        line.sequence = i % 100;
        line.CreateStringVersion();
        chart.colBackStitches.insert(BackstitchLineKey(line), line);
    }
    const qint64 kinds[] = {0, 0, 0, 1, 1, 1, 5, 2, 42, 56};
    chart.colKnots.reserve(knots);
    for (int i = 0; i < knots; ++i) {
        Knot knot;
        knot.bIsBead = kinds[i % 10];
        knot.x1 = random.bounded(1998) / 2.0;
        knot.y1 = random.bounded(1998) / 2.0;
        knot.Cul = 1 + i % 40;
        chart.colKnots.insert(KnotDictKey(knot), knot);
    }
}

struct Scene {
    Chart chart;
    Chart dense; // the file benchmarks' lines and knots, packed into the top rows
    Chart plain;
    DesignViewState view;
    RenderSettings set = RenderSettings::defaults();

    Scene() {
        for (Chart* c : {&chart, &dense, &plain}) {
            c->ChartWidth = c->ChartHeight = 999;
            c->palTotalcols = 40;
            for (int i = 1; i <= 40; ++i) {
                c->palRGB[size_t(i)] = QColor::fromHsv((i * 37) % 360, 150, 180);
                c->palStrands[size_t(i)] = 1 + i % 4;
                if (i % 5 == 0) c->PalDashPat[size_t(i)] = QStringLiteral("21");
            }
            for (int x = 0; x < 999; ++x)
                for (int y = 0; y < 999; ++y)
                    c->SetFull(x, y, 1 + ((x / 7) * 13 + (y / 5) * 7) % 40);
        }
        strewMarks(chart, 50000, 100000);
        addBenchLines(dense, 50000, 40);
        addBenchKnots(dense, 100000, 40);
        view.makeCanvasPictures(QSize(1920, 1080));
        view.SquareSize = view.squaresizey = 12;
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

void BM_Overlay(benchmark::State& state) {
    Scene& s = scene();
    Chart& chart = state.range(0) ? s.dense : s.chart;
    s.view.TopLeftX = s.view.TopLeftY = state.range(0) ? 0 : 400;
    DrawBackStitches(chart, s.view, s.set); // the first paint sorts
    for (auto _ : state) {
        DrawBackStitches(chart, s.view, s.set);
        benchmark::DoNotOptimize(s.view.OffScreen.constBits());
    }
}

void BM_Render(benchmark::State& state) {
    Scene& s = scene();
    s.view.TopLeftX = s.view.TopLeftY = 400;
    DrawOffSCreen(s.chart, s.view, s.set);
    for (auto _ : state) {
        DrawOffSCreen(s.chart, s.view, s.set);
        benchmark::DoNotOptimize(s.view.OffScreen.constBits());
    }
}

void BM_RenderNoMarks(benchmark::State& state) {
    Scene& s = scene();
    s.view.TopLeftX = s.view.TopLeftY = 400;
    DrawOffSCreen(s.plain, s.view, s.set);
    for (auto _ : state) {
        DrawOffSCreen(s.plain, s.view, s.set);
        benchmark::DoNotOptimize(s.view.OffScreen.constBits());
    }
}

// The sort after a change, paid once per edit rather than per paint.
void BM_SortAfterChange(benchmark::State& state) {
    Scene& s = scene();
    BackstitchDrawOrder order;
    for (auto _ : state) {
        order.sorted = false;
        benchmark::DoNotOptimize(backstitchesInOrder(s.chart, order).data());
    }
}

} // namespace

// strewn: marks spread over the chart; dense: 8,000 lines and 14,400 knots in view.
BENCHMARK(BM_Overlay)->Arg(0)->Arg(1)->ArgNames({"dense"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Render)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderNoMarks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortAfterChange)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
