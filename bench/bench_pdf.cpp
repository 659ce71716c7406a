// The PDF export's drawing resources. Aims: every cell picture of 255 colours for one look under
// 50 ms; 10,000 cell pictures placed on one page under 200 ms (and the file stays small, since the
// page stores the picture once).
#include "chart/Chart.h"
#include "pdf/PdfSymbols.h"
#include "platform/Dynapdf.h"
#include "render/SymbolFont.h"
#include "render/SymbolSheet.h"
#include "render/SymbolTiles.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The members are initialised in the order they are declared, so chart, sheet and prefs must stay
// above tiles, which is constructed from them.
struct Palette {
    QTemporaryDir support;
    SymbolSheet sheet;
    Chart chart;
    SymbolTilePrefs prefs;
    SymbolTiles tiles{chart, sheet, prefs};

    Palette() {
        sheet.folder_support = support.path();
        sheet.dosymbols(false, false);
        chart.palTotalcols = 255;
        chart.palRGB[0] = QColor(0xF5, 0xF0, 0xE1);
        for (int j = 1; j <= 255; ++j) {
            const auto k = static_cast<size_t>(j);
            // 37 shares no factor with 360, so the 255 hues all differ. Saturation stays in 60 to
            // 249 and value in 30 to 249: j = 100 gives hue 100, saturation 230, value 70.
            chart.palRGB[k] = QColor::fromHsv((j * 37) % 360, 60 + (j * 53) % 190, 30 + (j * 29) % 220);
            chart.palrgbalt[k] = chart.palRGB[k];
            // Wraps at the end: entry 254 gets symbol 0, and entry 255 gets symbol 1, as entry 1
            // does.
            chart.palSymbol[k] = j % 254;
            chart.palNumber[k] = QString::number(300 + j);
            tiles.pdf_RGB[k] = chart.palRGB[k];
            if (j % 10 == 0) chart.palRGBBlend[k] = QColor(0xF0F0F0);
        }
        tiles.pdf_RGB[0] = chart.palRGB[0];
        prefs.nDiamondStyle = -1;
    }
};

// Looks: 1, 2, 3 symbols; 4 stitched; 5 tent; 10 + n the stitch look n.
void BM_CellPictures(benchmark::State& state) {
    Palette p;
    const int look = static_cast<int>(state.range(0));
    // Looks 4 and 5 make the same call below; this flag is what tells them apart.
    p.tiles.bAsTentStitch = look == 5;
    // Looks 10 to 14 become styles 0 to 4, in place of the -1 set by the constructor.
    if (look >= 10) p.prefs.nDiamondStyle = look - 10;
    for (auto _ : state) {
        if (look <= 3)
            p.tiles.PDF_Create_All_col_symbols(false, false, false, look, false, true);
        else if (look <= 5)
            p.tiles.PDF_Create_All_col_symbols(false, true, false, 0, false, true);
        else
            p.tiles.PDF_Create_All_col_symbols(false, false, true, 7, false, false);
        benchmark::DoNotOptimize(p.tiles.ColSyms[255].constBits());
    }
}

// 100 x 100 cells of one picture on one page; closed (the libqpdf pass included) when whole is set.
void BM_PlacedPictures(benchmark::State& state) {
    Palette p;
    p.tiles.bAsTentStitch = true;
    p.tiles.PDF_Create_All_col_symbols(false, true, false, 0, false, true);
    // When clear, the clock stands still while the document is set up and while it is closed,
    // leaving the 10,000 placements as the main cost.
    const bool whole = state.range(0) != 0;
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("cells.pdf"));
    for (auto _ : state) {
        if (!whole) state.PauseTiming();
        Dynapdf pdf;
        pdf.CreateNewPDF(out);
        // The last cell starts at 10 + 5 * 99 = 505 and ends at 510, so the grid fits with 10 to
        // spare on both sides.
        pdf.SetPageWidth(520);
        pdf.SetPageHeight(520);
        pdf.Append();
        pdf.InsertPicture(p.tiles.ColSyms[7], 0, 0, 5, 5); // the page begun
        if (!whole) state.ResumeTiming();
        for (int row = 0; row < 100; ++row)
            for (int col = 0; col < 100; ++col)
                pdf.InsertPicture(p.tiles.ColSyms[7], 10 + 5 * col, 10 + 5 * row, 5, 5);
        if (!whole) state.PauseTiming();
        pdf.CloseFile();
        if (!whole) state.ResumeTiming();
    }
    // Every run writes to the same path, so this is the size of the last run's file.
    state.counters["file_kB"] = static_cast<double>(QFileInfo(out).size()) / 1024.0;
}

// 10,000 cells of font symbols, 40 symbols in turn, each chosen, measured and written centred.
void BM_SymbolCharacters(benchmark::State& state) {
    SymbolFont::applyDefaultSymbolMapping();
    SymbolFont::activate();
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("symbols.pdf"));
    for (auto _ : state) {
        Dynapdf pdf;
        pdf.CreateNewPDF(out);
        pdf.SetPageWidth(520);
        pdf.SetPageHeight(520);
        pdf.Append();
        // Symbols run from 200 to 239 and differ from those of the cells to the left and above:
        // row 3, column 38 gives 200 + 41 % 40 = 201.
        for (int row = 0; row < 100; ++row)
            for (int col = 0; col < 100; ++col) {
                const QString text =
                    saveasPDFGetSetSymbol(&pdf, 4, 200 + (row + col) % 40, SymbolFont::family());
                // Centred across the cell only: a text 3 wide in column 2 starts at 10 + 10 + 1 =
                // 21. The height is not adjusted.
                pdf.WriteText(10 + 5 * col + (5 - pdf.GetTextWidth(text)) / 2, 10 + 5 * row, text);
            }
        pdf.CloseFile();
    }
    state.counters["file_kB"] = static_cast<double>(QFileInfo(out).size()) / 1024.0;
}

} // namespace

BENCHMARK(BM_CellPictures)
    ->ArgName("look")
    ->Args({1})
    ->Args({2})
    ->Args({3})
    ->Args({4})
    ->Args({5})
    ->DenseRange(10, 14)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlacedPictures)->ArgName("closed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SymbolCharacters)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform plugin when constructed;
    // offscreen lets the benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
