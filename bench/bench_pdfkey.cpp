// The key pages of the pattern book. Aims: a 255-row thread key with its cell pictures and a
// 255-row backstitch key laid out and paged under 500 ms; swatches that are alike stored once (the
// file of a palette whose colours are all alike is much smaller). Also noted: what the grid of one
// chart page of a 1000 x 1000 chart adds to the file.
#include "chart/Chart.h"
#include "chart/Usage.h"
#include "pdf/PDFSettings.h"
#include "pdf/PdfExport.h"
#include "pdf/PdfKeyPages.h"
#include "pdf/PdfPageSetup.h"
#include "platform/Dynapdf.h"
#include "render/SymbolSheet.h"
#include "render/SymbolTiles.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct Key {
    QTemporaryDir support;
    SymbolSheet sheet;
    Chart chart;
    ChartUsage use;
    SymbolTilePrefs prefs;
    SymbolTiles tiles{chart, sheet, prefs};
    PDFSettings settings;
    PdfExportPrefs exportPrefs;
    KeyListModel list;

    explicit Key(bool alike) {
        sheet.folder_support = support.path();
        sheet.dosymbols(false, false);
        chart.palTotalcols = 255;
        chart.palRGB[0] = Qt::white;
        list.headings = {QStringLiteral(" "), QStringLiteral("No."), QStringLiteral("Name"), QStringLiteral("Stitches")};
        list.widths = {30, 80, 100, 60};
        list.alignments = {0, 1, 1, 3};
        for (int j = 1; j <= 255; ++j) {
            const auto k = static_cast<size_t>(j);
            chart.palRGB[k] = alike ? QColor(120, 40, 40)
                                    : QColor::fromHsv((j * 37) % 360, 60 + (j * 53) % 190, 30 + (j * 29) % 220);
            chart.palrgbalt[k] = chart.palRGB[k];
            chart.palSymbol[k] = alike ? 7 : j % 254;
            chart.palNumber[k] = QString::number(300 + j);
            chart.palStrands[k] = 2;
            chart.PalDashPat[k] = j % 3 == 0 ? QStringLiteral("21") : QString();
            tiles.pdf_RGB[k] = chart.palRGB[k];
            use.Count_Stitches[k] = 100 + j;
            use.Count_Backstitch[k] = 10 + j;
            use.Count_BackstitchInches[k] = 20 + j;
            list.rows.push_back({QString(), chart.palNumber[k], QStringLiteral("Shade %1").arg(j),
                                 QString::number(use.Count_Stitches[k])});
        }
        tiles.pdf_RGB[0] = chart.palRGB[0];
        prefs.nDiamondStyle = -1;
        tiles.PDF_Create_All_col_symbols(false, false, false, 3, false, true);
        settings.gstyle = 3;
        settings.m_PdfPagenos = true;
        exportPrefs.fontname = QStringLiteral("DejaVu Sans");
    }
};

// Arg 0: 255 distinct colours and symbols; 1: all alike, so every swatch and sample is one picture.
void BM_ThreadAndBackstitchKey(benchmark::State& state) {
    Key key(state.range(0) != 0);
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("key.pdf"));
    int pages = 0;
    for (auto _ : state) {
        Dynapdf pdf;
        pdf.CreateNewPDF(out);
        PdfKeyContext run;
        run.pdf = &pdf;
        run.chart = &key.chart;
        run.settings = &key.settings;
        run.prefs = &key.exportPrefs;
        run.tiles = &key.tiles;
        run.usage = &key.use;
        pdf.Append();
        saveasPDF_PageSize(pdf, 1, key.settings, key.exportPrefs.progName);
        const PdfKeyResult r = saveasPDF_DrawListBox(run, key.list, 0, 0, 1000, 10, 1);
        pages = 1 + r.pagesAdded;
        state.PauseTiming();
        pdf.CloseFile();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.counters["file_kB"] = static_cast<double>(QFileInfo(out).size()) / 1024.0;
}

// The grid of one chart page of a 1000 x 1000 chart: 60 x 80 cells of 8 points, dashed thin lines
// and a centre line; the file with the grid less the file without it, per page.
void BM_GridPage(benchmark::State& state) {
    QTemporaryDir dir;
    const int pagesPerFile = 10;
    auto write = [&](const QString& path, bool grid) {
        Dynapdf pdf;
        pdf.CreateNewPDF(path);
        for (int p = 0; p < pagesPerFile; ++p) {
            pdf.SetPageFormat(Dynapdf::pfDIN_A4);
            pdf.Append();
            pdf.SetLineWidth(1);
            pdf.Rectangle(20, 40, 480, 640, Dynapdf::pmStroke); // every page has something
            if (!grid) continue;
            PdfGridArgs g;
            g.firstCol = 480 + 60 * (p % 2), g.lastCol = g.firstCol + 59;
            g.firstRow = 480, g.lastRow = 559;
            g.left = 20, g.top = 40;
            g.squareSize = g.squareSizeY = 8;
            g.thin = 8, g.thick = 24;
            g.dashed = true;
            g.centres = true;
            g.chartWidth = g.chartHeight = 1000;
            saveasPDFDoPDFGRid(pdf, g);
        }
        pdf.CloseFile();
        return QFileInfo(path).size();
    };
    qint64 with = 0, without = 0;
    for (auto _ : state) with = write(dir.filePath(QStringLiteral("grid.pdf")), true);
    without = write(dir.filePath(QStringLiteral("plain.pdf")), false);
    state.counters["grid_bytes_per_page"] = static_cast<double>(with - without) / pagesPerFile;
}

} // namespace

BENCHMARK(BM_ThreadAndBackstitchKey)->ArgName("alike")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridPage)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
