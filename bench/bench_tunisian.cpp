// The crochet instructions of a full chart. Aims: the written text of a 999 x 999 chart in which
// every cell starts a new colour run under 2 s, peak memory reported; its instruction PDF timed,
// with its size and page count reported; the colour-block PDF of a 300 x 300 chart of 50 colours
// under 5 s, and of the 999 x 999 chart timed with its size.
#include "chart/Chart.h"
#include "crafts/ColourBlockPdf.h"
#include "crafts/TunisianInstructions.h"
#include "crafts/TunisianPdf.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfDocument>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

// Times the making of crochet instructions as plain text, as a PDF and as a colour-block PDF, and
// reports output size and memory beside the time. The text and row PDF use one shared chart in
// which each cell is its own run; the colour-block PDF uses that chart or a smaller one of 50
// colours. Memory comes from ru_maxrss, which Linux gives in kilobytes as the process's highest
// point so far. It never falls, so a benchmark's peak includes those run before it in the same
// process.
long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Neighbours always differ, so each cell is a run of its own.
const Chart& runPerCellChart() {
    // Built at the first call and then shared, so the first caller pays for filling nearly a
    // million cells.
    static const Chart chart = [] {
        Chart c;
        c.ChartWidth = c.ChartHeight = 999;
        c.palTotalcols = 4;
        for (int j = 0; j <= 4; ++j) {
            c.palNumber[size_t(j)] = QString::number(300 + j);
            c.palName[size_t(j)] = QStringLiteral("Thread %1").arg(j);
            c.palRGB[size_t(j)] = QColor::fromHsv(j * 70, 200, 200);
        }
        // Colours go up by one along x and by two along y, modulo 4: row 0 reads 1, 2, 3, 4, 1 and
        // column 0 reads 1, 3, 1, 3.
        for (int x = 0; x < 999; ++x)
            for (int y = 0; y < 999; ++y)
                c.SetFull(x, y, 1 + (x + 2 * y) % 4);
        return c;
    }();
    return chart;
}

QString instructions(int ident, bool toText) {
    const Chart& chart = runPerCellChart();
    TunisianOptions o;
    o.method = 2;
    o.sequence = 3;
    o.ident = ident;
    o.bTopDown = true;
    o.ToText = toText;
    // The area is given by its first and last cells, so 998 is the last column and row of the 999.
    return TunisianPatternText(chart, {0, 0, 998, 998}, o, CrochetWording{});
}

void BM_InstructionText(benchmark::State& state) {
    const int ident = static_cast<int>(state.range(0));
    // Builds the shared chart before the loop, or the first timed pass would include it.
    runPerCellChart();
    qsizetype size = 0;
    for (auto _ : state) {
        const QString text = instructions(ident, true);
        size = text.size();
        benchmark::DoNotOptimize(size);
    }
    state.counters["chars"] = double(size);
    state.counters["peak_MB"] = double(peakKb()) / 1024.0;
}
BENCHMARK(BM_InstructionText)->ArgName("ident")->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_InstructionPdf(benchmark::State& state) {
    // The text is made once, outside the loop, so that only the writing of the PDF is timed.
    const QString text = instructions(2, false);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rows.pdf"));
    TunisianPdfSettings settings;
    settings.margin = 20;
    for (auto _ : state) {
        const bool ok = writeTunisianPdf(runPerCellChart(), path, QStringLiteral("bench"), text, false,
                                         settings, nullptr);
        if (!ok) state.SkipWithError("the PDF was not written");
    }
    // The finished file is opened again, after timing, only to count its pages.
    QPdfDocument doc;
    doc.load(path);
    state.counters["MB"] = double(QFileInfo(path).size()) / 1e6;
    state.counters["pages"] = doc.pageCount();
    state.counters["peak_MB"] = double(peakKb()) / 1024.0;
}
BENCHMARK(BM_InstructionPdf)->Iterations(1)->Unit(benchmark::kMillisecond);

Chart fiftyColourChart() {
    Chart c;
    c.ChartWidth = c.ChartHeight = 300;
    c.palTotalcols = 50;
    for (int j = 0; j <= 50; ++j) {
        c.palNumber[size_t(j)] = QString::number(300 + j);
        c.palName[size_t(j)] = QStringLiteral("Thread %1").arg(j);
        // Hue steps by 37 degrees and wraps at 360, so the 51 entries all differ in hue; the value
        // stays between 60 and 249.
        c.palRGB[size_t(j)] = QColor::fromHsv((j * 37) % 360, 200, 60 + (j * 13) % 190);
    }
    // Runs of three cells.
    for (int x = 0; x < 300; ++x)
        for (int y = 0; y < 300; ++y)
            c.SetFull(x, y, 1 + (x / 3 + y) % 50);
    return c;
}

void BM_ColourBlockPdf(benchmark::State& state) {
    const bool full = state.range(0) == 999;
    // Declared before the reference below, which may point to it and needs it alive to the end.
    // For the 999 chart it stays empty, and the shared chart is used without a copy.
    const Chart small = full ? Chart() : fiftyColourChart();
    const Chart& chart = full ? runPerCellChart() : small;
    TunisianOptions o;
    o.method = 2;
    o.ident = 3;
    o.bTopDown = true;
    ColourBlockRun run;
    run.area = Find_Used_Area(chart, false);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("blocks.pdf"));
    for (auto _ : state) {
        // The scan belongs to the timed work, and it has to be repeated in each pass because its
        // row lines are moved into run.
        TunisianRows rows = scanTunisianRows(chart, run.area, o);
        run.TunisianRowLines = std::move(rows.TunisianRowLines);
        run.used = rows.used;
        if (!writeColourBlockPdf(chart, path, run, TunisianPdfSettings{}, 9, CrochetWording{}, nullptr))
            state.SkipWithError("the PDF was not written");
    }
    state.counters["MB"] = double(QFileInfo(path).size()) / 1e6;
    state.counters["peak_MB"] = double(peakKb()) / 1024.0;
}
BENCHMARK(BM_ColourBlockPdf)
    ->ArgName("side")
    ->Arg(300)
    ->Arg(999)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Set before the application object is built, since Qt picks its platform plugin then. The
    // PDF's fonts need that object, though no window is opened.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
