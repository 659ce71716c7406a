// A full render of a 999 x 999 chart with split and blended cells into a full HD canvas, every view
// style, at the zoom levels of the screen. Aim: under 16 ms a frame at 12 pixels a cell.
#include "ThreadClock.h"
#include "chart/Chart.h"
#include "render/ChartRenderer.h"
#include "render/ClothAndCanvasPictures.h"
#include "render/DesignViewState.h"
#include "render/RenderSettings.h"
#include "render/SymbolSheet.h"
#include "render/SymbolTiles.h"
#include "render/TileCache.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>

namespace {

// The tiles are made from the chart, the sheet and the settings, so they are declared last and
// destroyed first.
struct Scene {
    QTemporaryDir support;
    SymbolSheet sheet;
    Chart chart;
    DesignViewState view;
    RenderSettings set = RenderSettings::defaults();
    std::unique_ptr<SymbolTiles> tiles;

    Scene() {
        chart.ChartWidth = chart.ChartHeight = 999;
        chart.palTotalcols = 40;
        // A fixed seed gives the same chart on every run, so timings can be compared.
        QRandomGenerator random(7);
        chart.palRGB[0] = QColor(0xFFFFFF);
        for (int i = 1; i <= 40; ++i) {
            // Hue, saturation and value step at different rates to spread the 40 colours, and the
            // remainders keep them in range. Colour 10 gets hue 370 % 360 = 10, saturation 80 + 20
            // = 100 and value 90 + 130 = 220.
            chart.palRGB[size_t(i)] =
                QColor::fromHsv((i * 37) % 360, 80 + (i * 53) % 170, 90 + (i * 29) % 160);
            chart.palrgbalt[size_t(i)] = chart.palRGB[size_t(i)];
            chart.palSymbol[size_t(i)] = i;
            chart.palNumber[size_t(i)] = QString::number(300 + i);
        }
        for (int i : {5, 12, 33})
            chart.palRGBBlend[size_t(i)] = QColor(0xF0F0F0);
        chart.ThinGridcolor = QColor(0xA0A0A0);
        chart.ThickGridColor = QColor(0x202020);
        // Patches of colour, one cell in ten split, a few empty.
        for (int x = 0; x < 999; ++x)
            for (int y = 0; y < 999; ++y) {
                // Patches are 7 cells wide and 5 high, with colours 1 to 40, never 0, which stands
                // for an empty cell. Cell (7, 5) gets 1 + (13 + 7) % 40 = 21.
                const int patch = 1 + ((x / 7) * 13 + (y / 5) * 7) % 40;
                const int roll = int(random.bounded(100));
                if (roll < 4) continue;
                chart.SetFull(x, y, patch);
                if (roll >= 90) {
                    chart.SetCul2(x, y, 1 + int(random.bounded(40)));
                    chart.SetHSDir(x, y, 1 + roll % 2);
                }
            }
        sheet.folder_support = support.path();
        sheet.dosymbols(false, false);
        tiles = std::make_unique<SymbolTiles>(chart, sheet, set.tilePrefs);
        view.makeCanvasPictures(QSize(1920, 1080));
        SetClothView(view, set, chart.palRGB[0]);
    }

    // Prepares what a style draws with: canvas pictures for style 6, symbol tiles for the others.
    // The tiles have to be created for the mode before the view takes them.
    void style(int mode) {
        chart.iViewMode = mode;
        set.nDiamondStyle = -1;
        if (mode == 6) {
            MakeCanvasBMPS(chart, view);
        } else {
            tiles->create_col_sym(true, mode);
            takeCellPictures(view, *tiles);
        }
    }
};

// Built on first use and then shared, so what one benchmark sets in the view stays for the next.
Scene& scene() {
    static Scene s;
    return s;
}

void BM_Render(benchmark::State& state) {
    Scene& s = scene();
    s.style(int(state.range(0)));
    s.view.SquareSize = s.view.squaresizey = int(state.range(1));
    // At 5 pixels a cell the 1920-pixel canvas shows 384 columns, which fit in the 999 even from
    // column 100. At 2 pixels it shows 960, which would run past the chart from there, so small
    // cells start at 0.
    s.view.TopLeftX = s.view.TopLeftY = state.range(1) >= 5 ? 100 : 0;
    DrawOffSCreen(s.chart, s.view, s.set); // cell pictures at this size
    for (auto _ : state) {
        DrawOffSCreen(s.chart, s.view, s.set);
        benchmark::DoNotOptimize(s.view.OffScreen.constBits());
    }
}

void BM_SingleCell(benchmark::State& state) {
    Scene& s = scene();
    s.style(0);
    s.view.SquareSize = s.view.squaresizey = 12;
    DrawOffSCreen(s.chart, s.view, s.set);
    int n = 0;
    for (auto _ : state) {
        // Walks a block of 50 x 50 cells from (120, 120) and starts over after 2,500: n = 51 draws
        // (121, 121).
        DrawStitch(s.chart, s.view, s.set, 120 + n % 50, 120 + n / 50 % 50);
        ++n;
    }
}

// A symbol-style frame at 12 pixels beside its floor: QPainter filling the picture and drawing
// each visible cell's ready character picture (the renderer's own cell-size pictures, taken
// ahead). Each iteration times the frame and then the floor, so both see the same machine load;
// "ratio" is the frame's time over the floor's.
void BM_SymbolFrameBesideFloor(benchmark::State& state) {
    using Clock = ThreadClock;
    Scene& s = scene();
    s.style(int(state.range(0)));
    s.view.SquareSize = s.view.squaresizey = 12;
    s.view.TopLeftX = s.view.TopLeftY = 100;
    DrawOffSCreen(s.chart, s.view, s.set);
    std::array<QImage, 256> ready;
    // Deep copies, taken after the draw above at this cell size, so the floor's timing includes no
    // look-up in the renderer's cache.
    for (int i = 1; i <= 40; ++i)
        ready[size_t(i)] = s.view.tileCache().cellSize(s.view, i).copy();
    QImage floorPicture(s.view.OffScreen.size(), QImage::Format_ARGB32_Premultiplied);
    const int cols = floorPicture.width() / 12, rows = floorPicture.height() / 12;
    double frame = 0, floor = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        DrawOffSCreen(s.chart, s.view, s.set);
        benchmark::DoNotOptimize(s.view.OffScreen.constBits());
        const auto t1 = Clock::now();
        floorPicture.fill(s.chart.palRGB[0]);
        {
            // The painter's scope ends before t2 is taken, so finishing the painting counts
            // towards the floor.
            QPainter p(&floorPicture);
            for (int row = 0; row < rows; ++row)
                for (int col = 0; col < cols; ++col) {
                    // Only the first colour is looked up, so a split cell costs the floor one
                    // picture; empty cells keep the fill.
                    const int c1 = s.chart.cul1(s.view.TopLeftX + col, s.view.TopLeftY + row);
                    if (c1 > 0) p.drawImage(col * 12, row * 12, ready[size_t(c1)]);
                }
        }
        benchmark::DoNotOptimize(floorPicture.constBits());
        const auto t2 = Clock::now();
        frame += (t1 - t0);
        floor += (t2 - t1);
    }
    // At least 1, so the divisions below can't be by zero. A total of 0.5 seconds over 100
    // iterations gives 5 ms.
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["frame_ms"] = frame / n * 1000;
    state.counters["floor_ms"] = floor / n * 1000;
    state.counters["ratio"] = floor > 0 ? frame / floor : 0;
}

void styles(benchmark::internal::Benchmark* b) {
    for (int style : {0, 1, 2, 3, 4, 6})
        for (int cell : {1, 2, 5, 12, 30, 60})
            b->Args({style, cell});
}

} // namespace

BENCHMARK(BM_Render)->Apply(styles)->ArgNames({"style", "cell"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SymbolFrameBesideFloor)->Arg(1)->Arg(2)->ArgName("style")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SingleCell)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // Set before the application is made, which is when Qt picks its platform; it replaces any
    // value already in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
