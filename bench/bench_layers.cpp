// Chart layers, each beside its floor in the same run:
// - opening a chart with a 100,000-stitch layer through the window's open path, beside the same
//   chart without its layer (aim: within 2x), for a chart of 100,000 cells and a full 999 x 999
//   one, each pair in one iteration with the ratio printed; the file reading alone, beside it
//   without the layer;
// - a chart with a layer of 100,000 nested elements opening the same way (aim: under 2 s);
// - the window's redraw (drawing and recount) of a full chart with a 500 x 500 stitch layer in a
//   full HD canvas at 12 pixels a cell, beside the same redraw without it (aim: under 30 ms); the
//   renderer alone with that layer and a 2000 x 2000 picture layer, beside it without layers;
// - merging the 999 x 999 stitch layer of an opened chart into its cells (aim: under 500 ms), and
//   with a text not read before;
// - reading a 999 x 999 stitch layer's text as the opening does, beside a bare pass of Qt's XML
//   reader over the same text (aim: within 1.5x).
#include "BenchMarks.h"
#include "app/Kestrova.h"
#include "chart/Chart.h"
#include "chart/ChartFile.h"
#include "chart/LayerEdits.h"
#include "chart/LayerXml.h"
#include "design/DesignWindow.h"
#include "design/ShellCanvases.h"
#include "platform/Dialogs.h"
#include "render/ChartRenderer.h"
#include "render/ClothAndCanvasPictures.h"
#include "render/DesignViewState.h"
#include "render/RenderSettings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

QString stitchLayerText(int side, double left, double top, const QString& uid = QStringLiteral("1000")) {
    LayerXml::Document d;
    d.props.left = left;
    d.props.top = top;
    d.props.chartwidth = side - 1;
    d.props.chartheight = side - 1;
    d.props.uid = uid;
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

QString nestedLayerText(int depth) {
    QString text = QStringLiteral("<Layer><Properties left=\"5\" top=\"5\"/>");
    for (int i = 1; i < depth; ++i)
        text += QStringLiteral("<a>");
    for (int i = 1; i < depth; ++i)
        text += QStringLiteral("</a>");
    return text + QStringLiteral("</Layer>");
}

LayerRow rowOf(const QString& text) {
    LayerRow row;
    row.data = text;
    row.id = QStringLiteral("1000");
    return row;
}

// Messages are counted, never shown: nothing waits for a button.
class QuietDialogs final : public platform::DialogSeam {
public:
    int messages = 0;
    int ask(const QString&, const QStringList&, int, int cancelButton, platform::MessageIcon,
            const QString&) override {
        return cancelButton;
    }
    void message(const QString&, platform::MessageIcon, const QString&) override { ++messages; }
    QString askText(const QString&, const QString&, const QString&, bool* ok) override {
        if (ok) *ok = false;
        return {};
    }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QStringList openFiles(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
};

// The application with its windows, made once for the window benchmarks.
struct App {
    QTemporaryDir folders;
    QuietDialogs dialogs;
    std::unique_ptr<Kestrova> app;

    App() {
        platform::setDialogs(&dialogs);
        app = std::make_unique<Kestrova>(folders.filePath(QStringLiteral("Documents")),
                                         folders.filePath(QStringLiteral("AppData")));
        app->unattendedSetUp = true; // no first-start questions in a benchmark
    }
    QString path(const char* name) const { return QDir(folders.path()).filePath(QString::fromLatin1(name)); }
    void close(DesignWindow* win) {
        win->bchangedsincesave(false);
        win->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

App& theApp() {
    static App a;
    return a;
}

// 317 x 317 cells stitched, about 100,000, in 40 colours.
Chart hundredThousandCells() {
    Chart chart;
    chart.ChartWidth = chart.ChartHeight = 317;
    chart.palTotalcols = 40;
    for (int i = 1; i <= 40; ++i) {
        chart.palRGB[size_t(i)] = QColor::fromHsv((i * 37) % 360, 120, 200);
        chart.palStrands[size_t(i)] = 2;
        chart.palNumber[size_t(i)] = QString::number(300 + i);
        chart.palSymbol[size_t(i)] = 33 + i;
    }
    for (int x = 0; x < 317; ++x)
        for (int y = 0; y < 317; ++y)
            chart.SetFull(x, y, 1 + ((x / 7) * 13 + (y / 5) * 7) % 40);
    return chart;
}

void writeFile(const QString& path, const Chart& chart) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(buildChartFile(chart, false, QStringLiteral("Kestrova"))) <= 0)
        qFatal("the chart could not be written");
}

DesignWindow* openedWindow(App& a, const QString& path) {
    for (DesignWindow* w : a.app->charts)
        if (w && w->m_originalname == path) return w;
    return nullptr;
}

// Opens the file as the user does until the window has drawn itself.
void openAndClose(benchmark::State& state, App& a, const QString& path) {
    a.app->Event_OpenDocument(path);
    QCoreApplication::processEvents();
    DesignWindow* win = openedWindow(a, path);
    state.PauseTiming();
    if (!win)
        state.SkipWithError("the chart did not open");
    else
        a.close(win);
    state.ResumeTiming();
}

// The program's first open sets up what every later one shares; it is not measured.
void warmUp(App& a) {
    static bool done = false;
    if (done) return;
    done = true;
    const QString path = a.path("warm-up.chart");
    Chart chart;
    chart.ChartWidth = chart.ChartHeight = 10;
    writeFile(path, chart);
    a.app->Event_OpenDocument(path);
    QCoreApplication::processEvents();
    if (DesignWindow* win = openedWindow(a, path)) a.close(win);
}

// range(0): 0 the chart alone, 1 with a layer of 100,000 stitches (its text new at every open).
// range(1): 0 a chart of 100,000 cells, 1 the full 999 x 999 benchmark chart.
void BM_OpenChartWithStitchLayer(benchmark::State& state) {
    App& a = theApp();
    warmUp(a);
    const QString path = a.path("hundred-thousand.chart");
    Chart chart = state.range(1) != 0 ? fullBenchChart() : hundredThousandCells();
    int variant = 0;
    for (auto _ : state) {
        state.PauseTiming();
        chart.layerRows.clear();
        if (state.range(0) != 0)
            chart.layerRows = {rowOf(stitchLayerText(317, 158, 158, QString::number(++variant)))};
        writeFile(path, chart);
        state.ResumeTiming();
        openAndClose(state, a, path);
    }
}

using Clock = std::chrono::steady_clock;

// The open alone, until the window has drawn itself; the close is not counted.
double timedOpen(benchmark::State& state, App& a, const QString& path) {
    const Clock::time_point start = Clock::now();
    a.app->Event_OpenDocument(path);
    QCoreApplication::processEvents();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.PauseTiming();
    if (DesignWindow* win = openedWindow(a, path))
        a.close(win);
    else
        state.SkipWithError("the chart did not open");
    state.ResumeTiming();
    return seconds;
}

// The chart with its 100,000-stitch layer (a text new at every open) beside its floor, the same
// chart without the layer, opened in the same iteration. Aim: ratio within 2.
// range(0): 0 a chart of 100,000 cells, 1 the full 999 x 999 benchmark chart.
void BM_OpenStitchLayerBesideChartAlone(benchmark::State& state) {
    App& a = theApp();
    warmUp(a);
    const QString withLayer = a.path("with-layer.chart"), alone = a.path("alone.chart");
    Chart chart = state.range(0) != 0 ? fullBenchChart() : hundredThousandCells();
    writeFile(alone, chart);
    double measured = 0, floor = 0;
    int variant = 0;
    for (auto _ : state) {
        state.PauseTiming();
        chart.layerRows = {rowOf(stitchLayerText(317, 158, 158, QString::number(++variant)))};
        writeFile(withLayer, chart);
        state.ResumeTiming();
        measured += timedOpen(state, a, withLayer);
        floor += timedOpen(state, a, alone);
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["layer_ms"] = measured / n * 1000;
    state.counters["floor_ms"] = floor / n * 1000;
    state.counters["ratio"] = floor > 0 ? measured / floor : 0;
}

// The file reading alone, without the window: range(0) as above, a chart of 100,000 cells.
void BM_ReadChartFileWithStitchLayer(benchmark::State& state) {
    Chart chart = hundredThousandCells();
    int variant = 0;
    for (auto _ : state) {
        state.PauseTiming();
        chart.layerRows.clear();
        if (state.range(0) != 0)
            chart.layerRows = {rowOf(stitchLayerText(317, 158, 158, QString::number(++variant)))};
        const QByteArray file = buildChartFile(chart, false, QStringLiteral("Kestrova"));
        Chart opened;
        state.ResumeTiming();
        if (!LoadChartNew(opened, file).ok) state.SkipWithError("the chart did not load");
    }
}

void BM_OpenChartWithDeepLayer(benchmark::State& state) {
    App& a = theApp();
    warmUp(a);
    const QString path = a.path("deep.chart");
    Chart chart = hundredThousandCells();
    const QString deep = nestedLayerText(100'000);
    a.dialogs.messages = 0;
    int variant = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A text new at every open, so the reader's cache never answers for it.
        chart.layerRows = {rowOf(stitchLayerText(20, 10, 10)), rowOf(deep + QString(++variant, u' '))};
        writeFile(path, chart);
        state.ResumeTiming();
        openAndClose(state, a, path);
    }
    state.counters["messages per open"] = double(a.dialogs.messages) / double(state.iterations());
}

// range(0): 0 without layers, 1 with the 500 x 500 stitch layer.
void BM_WindowRedrawWithStitchLayer(benchmark::State& state) {
    App& a = theApp();
    const int slot = a.app->CreateNewDoc(999, 999, 14.0, true, false, false, false, false);
    DesignWindow* win = a.app->charts[slot];
    static_cast<Chart&>(*win) = fullBenchChart();
    if (state.range(0) != 0) win->layerRows = {rowOf(stitchLayerText(500, 400, 300))};
    win->Event_Activate();
    win->resize(1920 + 400, 1080 + 300);
    win->setZoom(12);
    win->maingrid()->setGeometry(win->maingrid()->x(), win->maingrid()->y(), 1920, 1080);
    win->makeCanvasPictures(QSize(1920, 1080));
    win->Redraw(true, false);
    QCoreApplication::processEvents();
    for (auto _ : state)
        win->Redraw(true, false);
    a.close(win);
}

struct Scene {
    Chart chart;
    DesignViewState view;
    RenderSettings set = RenderSettings::defaults();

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
        LayerRow pictureRow;
        pictureRow.data = QStringLiteral(
            R"(<Layer><Properties chartwidth="300" chartheight="300" left="250" top="200" thepicture="0" imagetype="IMAGE"/></Layer>)");
        pictureRow.kind = QStringLiteral("IMAGE");
        pictureRow.transparency = QStringLiteral("&h00404040");
        chart.layerRows = {pictureRow, rowOf(stitchLayerText(500, 400, 300))};
        view.layerDraw.selectedRow = 0;
        view.makeCanvasPictures(QSize(1920, 1080));
        view.SquareSize = view.squaresizey = 12;
        view.TopLeftX = view.TopLeftY = 100;
        SetClothView(view, set, chart.palRGB[0]);
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

void BM_RendererWithLayers(benchmark::State& state) {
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

// range(0): 1 the layer of a chart opened from its file (read at opening), 0 a text not read before.
void BM_MergeLayer(benchmark::State& state) {
    Chart saved;
    saved.ChartWidth = saved.ChartHeight = 999;
    saved.layerRows = {rowOf(stitchLayerText(999, 499, 499))};
    const QByteArray file = buildChartFile(saved, false, QStringLiteral("Kestrova"));
    saved = Chart();
    Chart chart;
    if (!LoadChartNew(chart, file).ok || chart.layerRows.size() != 1) {
        state.SkipWithError("the chart did not open");
        return;
    }
    const QString text = chart.layerRows[0].data;
    int variant = 0;
    for (auto _ : state) {
        if (state.range(0) == 0) {
            state.PauseTiming();
            chart.layerRows[0].data = text + QString(++variant, u' ');
            state.ResumeTiming();
        }
        Layer_Merge(chart, 0, QString());
        benchmark::DoNotOptimize(chart.Stitches1.data());
    }
}

const QString& bigLayerText() {
    static const QString text = stitchLayerText(999, 499, 499);
    return text;
}

// The layer reader on a text it has not read before, as at opening.
void BM_ReadLayerText(benchmark::State& state) {
    const QString& text = bigLayerText();
    int variant = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString fresh = text + QString(++variant % 1000 + 1, u' ');
        state.ResumeTiming();
        benchmark::DoNotOptimize(LayerXml::parse(fresh).get());
    }
}

// The floor: Qt's XML reader over the same text, every start element's attributes taken.
void BM_BareXmlPass(benchmark::State& state) {
    const QString& text = bigLayerText();
    for (auto _ : state) {
        QXmlStreamReader r(text);
        qsizetype attributes = 0;
        while (!r.atEnd())
            if (r.readNext() == QXmlStreamReader::StartElement) attributes += r.attributes().size();
        benchmark::DoNotOptimize(attributes);
    }
}

} // namespace

BENCHMARK(BM_OpenChartWithStitchLayer)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->ArgNames({"layer", "fullChart"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenStitchLayerBesideChartAlone)->Arg(0)->Arg(1)->ArgNames({"fullChart"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadChartFileWithStitchLayer)->Arg(0)->Arg(1)->ArgNames({"layer"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenChartWithDeepLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowRedrawWithStitchLayer)->Arg(0)->Arg(1)->ArgNames({"layer"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RendererWithLayers)
    ->Args({0, -1})
    ->Args({1, -1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->ArgNames({"layers", "selected"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeLayer)->Arg(1)->Arg(0)->ArgNames({"openedChart"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLayerText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareXmlPass)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
