// The PDF export dialog's work. Aims: rebuilding the key list of 255 colours under 20 ms; reading a
// preset for a chart of 255 colours under 200 ms. The page count the dialog shows (hand-over, then a
// counting run of every style) on a 999 x 999 chart of 250 colours, at 26 stitches across and at the
// whole width: time and peak memory.
#include "chart/Chart.h"
#include "chart/Usage.h"
#include "pdf/PDFSettings.h"
#include "pdf/PdfDialogModel.h"
#include "pdf/PdfExport.h"
#include "pdf/PdfSettingsFile.h"
#include "render/SymbolFont.h"
#include "render/SymbolSheet.h"
#include "render/SymbolTiles.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

// The highest resident memory of the process so far, which Linux gives in kilobytes. It never
// falls, so it covers whatever ran earlier in the process too.
long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

Chart chartOf(int side, int colours) {
    Chart chart;
    chart.ChartWidth = chart.ChartHeight = side;
    chart.palTotalcols = colours;
    for (int j = 1; j <= colours; ++j) {
        chart.palRGB[size_t(j)] = chart.palrgbalt[size_t(j)] = QColor::fromHsv((j * 37) % 360, 180, 80 + (j * 13) % 170);
        chart.palSymbol[size_t(j)] = 33 + j % 200;
        chart.palNumber[size_t(j)] = QString::number(300 + j);
        chart.palName[size_t(j)] = QStringLiteral("Thread %1").arg(j);
        chart.palStrands[size_t(j)] = 2;
    }
    // No cell is left empty: colours stay in 1 to colours, in runs of three across, moving on by 7
    // per row. With 250 colours, x = 10, y = 2 gives 1 + (3 + 14) % 250 = 18.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            chart.SetFull(x, y, 1 + (x / 3 + y * 7) % colours);
    return chart;
}

void BM_RefillKeyList255(benchmark::State& state) {
    Chart chart = chartOf(200, 255);
    ChartUsage usage;
    // Usage is counted once, before the loop, so only refilllist is timed. The 200 x 200 pattern
    // uses each of the 255 colours at least once.
    Get_usage(chart, usage, 0, 0, chart.ChartWidth, chart.ChartHeight, false, 0);
    SetLengthPerStitches(chart, usage);
    const PdfKeySource source = pdfKeySource(chart, usage, {}, {}, true);
    PdfKeyListOptions o;
    o.knots = true;
    o.numberHeading = QStringLiteral("Number");
    o.nameHeading = QStringLiteral("Name");
    o.stitchDescription = QStringLiteral("Stitches");
    // Kept outside the loop because the model lives for one run only.
    size_t rows = 0;
    for (auto _ : state) {
        const KeyListModel m = refilllist(o, source);
        rows = m.rows.size();
        benchmark::DoNotOptimize(m);
    }
    state.counters["rows"] = double(rows);
}

void BM_PresetLoad255(benchmark::State& state) {
    PdfDialogSnapshot d;
    d.keyWidths.assign(9, 40);
    d.author = QStringLiteral("Bench");
    // Written once, so the loop times reading alone.
    const QByteArray doc = writePdfSettings(d, true);
    for (auto _ : state) {
        // A new snapshot per run, so nothing read earlier carries over.
        PdfDialogSnapshot back;
        benchmark::DoNotOptimize(readPdfSettings(doc, back, true));
    }
}

void BM_CountAllStyles999(benchmark::State& state) {
    SymbolFont::applyDefaultSymbolMapping();
    SymbolFont::activate();
    QTemporaryDir support;
    SymbolSheet sheet;
    sheet.folder_support = support.path();
    sheet.dosymbols(false, false);
    Chart chart = chartOf(999, 250);
    SymbolTilePrefs prefs;
    SymbolTiles tiles(chart, sheet, prefs);
    PdfDialogSnapshot d;
    d.options.fill(true);
    // The benchmark argument is the number of stitches across a page: 999 puts the whole width on
    // one, 26 splits the chart over many.
    d.widthText = QString::number(state.range(0));
    d.marginLeft = d.marginRight = QStringLiteral("10");
    d.marginTop = d.marginBottom = QStringLiteral("15");
    d.thinText = QStringLiteral("1");
    int pages = 0;
    for (auto _ : state) {
        PDFSettings s;
        PdfChartHandOver handOver;
        // Hand-over is inside the timing and fills a new PDFSettings in each run. The C locale
        // keeps the run independent of the machine's own settings.
        setupforPDFGenerate(d, true, s, handOver, {}, QLocale::c());
        PdfDialogChoices c;
        c.chkOptions.fill(true);
        // The last argument asks for a count only; the result is the number of pages.
        pages = exportPdfBook(chart, tiles, s, c, PdfExportPrefs(), QString(), true);
    }
    state.counters["pages"] = pages;
    // The peak belongs to the whole process: run after the 999 case, the 26 case cannot show less
    // than that one did. Filter to a single case for its own figure.
    state.counters["peakMB"] = double(peakKb()) / 1024.0;
}

} // namespace

BENCHMARK(BM_RefillKeyList255)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresetLoad255)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountAllStyles999)->Arg(999)->Arg(26)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Has to be set before QApplication is constructed, since the platform is chosen there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
