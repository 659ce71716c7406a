// Chart layers: a full HD redraw at 12 pixels a cell with a 500 x 500 stitch layer and a
// 2000 x 2000 picture layer over a full chart (aim: under 30 ms), beside the same redraw without
// layers; merging a 999 x 999 stitch layer into the cells (aim: under 500 ms), with its text read
// already (as after a redraw) and read afresh.
#include "chart/Chart.h"
#include "chart/LayerEdits.h"
#include "chart/LayerXml.h"
#include "render/ChartRenderer.h"
#include "render/ClothAndCanvasPictures.h"
#include "render/DesignViewState.h"
#include "render/RenderSettings.h"

#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

QString stitchLayerText(int side, double left, double top) {
    LayerXml::Document d;
    d.props.left = left;
    d.props.top = top;
    d.props.chartwidth = side - 1;
    d.props.chartheight = side - 1;
    d.props.uid = QStringLiteral("1000");
    d.stitches.reserve(size_t(side) * side);
    const int half = (side - 1) / 2;
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y) {
            const int c = 1 + (x / 3 + y / 4) % 40;
            const int dir = (x + y) % 10 == 0 ? 1 + x % 2 : 0;
            d.stitches.push_back(
                {double(x - half), double(y - half), double(dir), double(c), dir ? 5.0 : 0.0});
        }
    for (int i = 0; i < 2000; ++i)
        d.backstitches.push_back({double(i % 400 - 200), double(i / 10 - 100), double(i % 400 - 199),
                                  double(i / 10 - 99.5), 0, double(1 + i % 40)});
    for (int i = 0; i < 2000; ++i)
        d.knots.push_back(
            {double(i % 300 - 150) + 0.5, double(i / 10 - 100), double(i % 3), double(1 + i % 40)});
    return LayerXml::write(d);
}

struct Scene {
    Chart chart;
    DesignViewState view;
    RenderSettings set = RenderSettings::defaults();
    QString stitchText;

    Scene() {
        chart.ChartWidth = chart.ChartHeight = 999;
        chart.palTotalcols = 40;
        chart.palRGB[0] = QColor(0xFFFFFF);
        for (int i = 1; i <= 40; ++i) {
            chart.palRGB[size_t(i)] = QColor::fromHsv((i * 37) % 360, 120, 200);
            chart.palStrands[size_t(i)] = 2;
        }
        chart.ThinGridcolor = QColor(0xA0A0A0);
        chart.ThickGridColor = QColor(0x202020);
        for (int x = 0; x < 999; ++x)
            for (int y = 0; y < 999; ++y)
                chart.SetFull(x, y, 1 + ((x / 7) * 13 + (y / 5) * 7) % 40);
        QImage picture(2000, 2000, QImage::Format_ARGB32);
        QPainter p(&picture);
        p.fillRect(picture.rect(), QColor(240, 230, 200));
        for (int i = 0; i < 40; ++i)
            p.fillRect(QRect(i * 50, i * 40, 300, 200), QColor::fromHsv(i * 9, 150, 200));
        p.end();
        chart.BundledPics = {picture};
        stitchText = stitchLayerText(500, 400, 300);
        LayerRow pictureRow;
        pictureRow.data = QStringLiteral(
            R"(<Layer><Properties chartwidth="300" chartheight="300" left="250" top="200" thepicture="0" imagetype="IMAGE"/></Layer>)");
        pictureRow.kind = QStringLiteral("IMAGE");
        pictureRow.transparency = QStringLiteral("&h00404040");
        LayerRow stitchRow;
        stitchRow.data = stitchText;
        chart.layerRows = {pictureRow, stitchRow};
        view.layerDraw.selectedRow = 0;
        view.makeCanvasPictures(QSize(1920, 1080));
        view.SquareSize = view.squaresizey = 12;
        view.TopLeftX = view.TopLeftY = 100;
        SetClothView(view, set, chart.palRGB[0]);
    }
};

// Makes each read of the merge's text a first one.
int textVariant = 0;

Scene& scene() {
    static Scene s;
    return s;
}

void BM_RedrawWithLayers(benchmark::State& state) {
    Scene& s = scene();
    const bool layers = state.range(0) != 0;
    const auto rows = s.chart.layerRows;
    if (!layers) s.chart.layerRows.clear();
    s.view.layerDraw.selectedRow = int(state.range(1));
    DrawOffSCreen(s.chart, s.view, s.set);
    for (auto _ : state) {
        DrawOffSCreen(s.chart, s.view, s.set);
        benchmark::DoNotOptimize(s.view.OffScreen.constBits());
    }
    s.chart.layerRows = rows;
}

void BM_MergeLayer(benchmark::State& state) {
    Chart chart;
    chart.ChartWidth = chart.ChartHeight = 999;
    const QString text = stitchLayerText(999, 499, 499);
    const bool warm = state.range(0) != 0;
    LayerRow row;
    row.data = text;
    chart.layerRows = {row};
    LayerXml::parse(text);
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            // A text not read before: the merge parses it.
            chart.layerRows[0].data = text + QString(++textVariant, u' ');
            state.ResumeTiming();
        }
        Layer_Merge(chart, 0, QString());
        benchmark::DoNotOptimize(chart.Stitches1.data());
    }
}

} // namespace

BENCHMARK(BM_RedrawWithLayers)
    ->Args({0, -1})
    ->Args({1, -1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->ArgNames({"layers", "selected"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeLayer)->Arg(1)->Arg(0)->ArgNames({"textReadAlready"})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
