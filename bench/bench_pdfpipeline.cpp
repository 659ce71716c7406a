// The pattern book's chart pages. Aims: a count of a 200 x 200 chart under 1 s; a book of a 500 x 500
// chart of 50 colours under 10 s. Per style on 200 x 200 and 1000 x 1000: time and file size.
// "--sample DIR" writes one 40 x 40 book per style into DIR instead, to look at.
#include "chart/Chart.h"
#include "pdf/PDFSettings.h"
#include "pdf/PdfExport.h"
#include "render/SymbolFont.h"
#include "render/SymbolSheet.h"
#include "render/SymbolTiles.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

struct Book {
    QTemporaryDir dir, support;
    SymbolSheet sheet;
    Chart chart;
    SymbolTilePrefs prefs;
    std::unique_ptr<SymbolTiles> tiles;

    explicit Book(int side, int colours = 50) {
        SymbolFont::applyDefaultSymbolMapping();
        SymbolFont::activate();
        sheet.folder_support = support.path();
        sheet.dosymbols(false, false);
        chart.ChartWidth = chart.ChartHeight = side;
        chart.ChartTitle = QStringLiteral("Bench");
        chart.palTotalcols = colours;
        chart.palRGB[0] = QColor(0xF5, 0xF0, 0xE1);
        for (int j = 1; j <= colours; ++j) {
            chart.palRGB[size_t(j)] = chart.palrgbalt[size_t(j)] =
                QColor::fromHsv((j * 37) % 360, 180, 80 + (j * 13) % 170);
            chart.palSymbol[size_t(j)] = 64 + j;
            chart.palNumber[size_t(j)] = QString::number(300 + j);
        }
        chart.palRGBBlend[3] = QColor(250, 250, 0);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const int c = 1 + (x / 4 + y / 3) % colours;
                if ((x * 7 + y * 3) % 23 == 0) continue; // some empty cells
                chart.SetFull(x, y, c);
                if ((x + y) % 11 == 0) {
                    chart.SetCul2(x, y, 1 + c % colours);
                    chart.SetHSDir(x, y, 1 + (x % 2));
                }
            }
        tiles = std::make_unique<SymbolTiles>(chart, sheet, prefs);
    }
    int write(int style, const QString& name, bool countOnly, bool font = false) {
        PDFSettings s;
        s.pdfTitleWanted = false;
        s.pdfScale = 90;
        s.pdfOverlap = 2;
        PdfDialogChoices c;
        if (style < 0)
            c.chkOptions.fill(true);
        else
            c.chkOptions[size_t(style)] = true;
        PdfExportPrefs p;
        p.bUseTTFFontsForPDF = font;
        return exportPdfBook(chart, *tiles, s, c, p, QDir(dir.path()).filePath(name), countOnly);
    }
};

void BM_Count200(benchmark::State& state) {
    Book book(200);
    int pages = 0;
    for (auto _ : state)
        pages = book.write(1, QString(), true);
    state.counters["pages"] = pages;
}

void BM_StyleBook(benchmark::State& state) {
    Book book(int(state.range(1)));
    const int style = int(state.range(0));
    int pages = 0;
    for (auto _ : state)
        pages = book.write(style, QStringLiteral("b.pdf"), false);
    state.counters["pages"] = pages;
    state.counters["file_kB"] = double(QFileInfo(book.dir.filePath(QStringLiteral("b.pdf"))).size()) / 1024.0;
}

void BM_Book500AllStyles(benchmark::State& state) {
    Book book(500);
    int pages = 0;
    for (auto _ : state)
        pages = book.write(-1, QStringLiteral("all.pdf"), false);
    state.counters["pages"] = pages;
    state.counters["file_kB"] =
        double(QFileInfo(book.dir.filePath(QStringLiteral("all.pdf"))).size()) / 1024.0;
}

} // namespace

BENCHMARK(BM_Count200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StyleBook)
    ->ArgNames({"style", "side"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {200}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StyleBook)
    ->ArgNames({"style", "side"})
    ->ArgsProduct({{0, 1, 3, 4, 5}, {1000}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Book500AllStyles)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--sample") == 0) {
        Book book(40, 20);
        for (int style = 0; style <= 7; ++style) {
            book.write(style,
                       QStringLiteral("%1/style%2.pdf").arg(QString::fromLocal8Bit(argv[2])).arg(style),
                       false);
            if (style == 1)
                book.write(style, QStringLiteral("%1/style1font.pdf").arg(QString::fromLocal8Bit(argv[2])),
                           false, true);
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
