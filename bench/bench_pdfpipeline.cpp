// The pattern book's chart pages. Aims: a count of a 200 x 200 chart under 1 s; a book of a 500 x 500
// chart of 50 colours under 10 s. Per style on 200 x 200 and 1000 x 1000: time and file size.
// Over the cells: a 999 x 999 chart with 100,000 marks in about 40 pages (marks culled to each page);
// a 500 x 500 book with all its furniture under 10 s; the page map of 40 pages under 2 s; an
// all-split 500 x 500 chart in the stitched look: time and peak memory; a 999 x 999 book in symbols
// with all its furniture and the page map under 10 s and 300 MiB, beside a plain book of its pages;
// the same chart in all eight styles (about 1,900 pages) under 150 MiB at its peak.
// "--sample DIR" writes one 40 x 40 book per style into DIR instead, to look at.
#include "ThreadClock.h"
#include "chart/BackStitch.h"
#include "chart/Chart.h"
#include "chart/Knot.h"
#include "pdf/PDFSettings.h"
#include "pdf/DynaPDFGraphics.h"
#include "pdf/PdfExport.h"
#include "pdf/PdfPageMap.h"
#include "platform/Dynapdf.h"
#include "render/SymbolFont.h"
#include "render/SymbolSheet.h"
#include "render/SymbolTiles.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>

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
    std::function<void(PDFSettings&)> tweak;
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
        if (tweak) tweak(s);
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

double peakRssMB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

void BM_AllSplitStitched500(benchmark::State& state) {
    Book book(500);
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 500; ++x) {
            book.chart.SetFull(x, y, 1 + (x / 4 + y / 3) % 50);
            book.chart.SetCul2(x, y, 1 + (x / 3 + y / 5 + 7) % 50);
            book.chart.SetHSDir(x, y, 1 + (x + y) % 2);
        }
    int pages = 0;
    for (auto _ : state)
        pages = book.write(4, QStringLiteral("split.pdf"), false);
    state.counters["pages"] = pages;
    state.counters["file_kB"] = double(QFileInfo(book.dir.filePath(QStringLiteral("split.pdf"))).size()) / 1024.0;
    state.counters["peak_RSS_MB"] = peakRssMB();
}

void BM_Marks999(benchmark::State& state) {
    Book book(999, 40);
    // 100,000 marks: lines, French knots, beads and quarter blocks spread over the chart.
    for (int i = 0; i < 100000; ++i) {
        // Every mark at its own place: lines and knots each fill every tenth row, left to right.
        const int n = i / 2;
        const double x = n % 997, y = (n / 997) * 10 % 997 + (i % 2) * 5;
        if (i % 2 == 0) {
            BackStitch b;
            b.cul = 1 + i % 40;
            b.x1 = x;
            b.y1 = y;
            b.x2 = x + 1;
            b.y2 = y + (i % 3) - 1;
            b.DaisyType = i % 50 == 0 ? 1 : 0;
            book.chart.colBackStitches.insert(BackstitchLineKey(b), b);
        } else {
            Knot k;
            k.bIsBead = i % 3 == 0 ? 0 : i % 3 == 1 ? 1 : 2;
            k.Cul = 1 + i % 40;
            k.x1 = x + 0.5;
            k.y1 = y;
            book.chart.colKnots.insert(KnotDictKey(k), k);
        }
    }
    book.tweak = [](PDFSettings& s) { s.gmaxwid = 150; };
    int pages = 0;
    for (auto _ : state)
        pages = book.write(1, QStringLiteral("marks.pdf"), false);
    state.counters["pages"] = pages;
    state.counters["marks"] = double(book.chart.colBackStitches.size() + book.chart.colKnots.size());
    state.counters["file_kB"] = double(QFileInfo(book.dir.filePath(QStringLiteral("marks.pdf"))).size()) / 1024.0;
    state.counters["peak_RSS_MB"] = peakRssMB();
}

void BM_Book500AllFurniture(benchmark::State& state) {
    Book book(500);
    book.chart.mCopyRite = QStringLiteral("(c) Bench");
    book.chart.mCommentBoxes.append(CommentBox{2, 2, 40, 12, QStringLiteral("<<copyright>>")});
    for (int i = 0; i < 2000; ++i) {
        Knot k;
        k.bIsBead = i % 2 ? 1 : 55;
        k.Cul = 1 + i % 50;
        k.x1 = (i * 37) % 500;
        k.y1 = (i * 91) % 500;
        book.chart.colKnots.insert(KnotDictKey(k), k);
    }
    book.tweak = [](PDFSettings& s) {
        s.pdfTitleWanted = true;
        s.mPdfCopyrite = s.m_PdfPagenos = true;
        s.bkey = s.bPageMap = s.bColorways = true;
        s.bKeyPerPage = true;
    };
    int pages = 0;
    for (auto _ : state)
        pages = book.write(-1, QStringLiteral("furnished.pdf"), false);
    state.counters["pages"] = pages;
    state.counters["file_kB"] =
        double(QFileInfo(book.dir.filePath(QStringLiteral("furnished.pdf"))).size()) / 1024.0;
    state.counters["peak_RSS_MB"] = peakRssMB();
}

// The floor of a book: the same chart pages written plainly through QPdfWriter, each cell a filled
// rectangle and one character.
int plainBook(const Chart& chart, const PDFSettings& s, const QString& path) {
    const PdfCapacity cap = pdfPageCapacity(QSizeF(595, 842), s, chart.ChartHeight, s.pdfTitleWanted, false,
                                            false, 0);
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF());
    writer.setResolution(72);
    QPainter p(&writer);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(cap.squareSize * 0.7);
    p.setFont(font);
    int pages = 0;
    for (const PdfBand& r : pdfPageBands(chart.ChartHeight, cap.rowsPerPage, s.pdfOverlap, true))
        for (const PdfBand& c : pdfPageBands(chart.ChartWidth, cap.colsPerPage, s.pdfOverlap, false)) {
            if (pages++ > 0) writer.newPage();
            for (int y = r.first; y <= r.last; ++y)
                for (int x = c.first; x <= c.last; ++x) {
                    const QRectF cell(cap.leftMargin + (x - c.first) * cap.squareSize,
                                      cap.topMargin + (y - r.first) * cap.squareSizeY, cap.squareSize, cap.squareSizeY);
                    const int colour = chart.cul1(x, y);
                    p.fillRect(cell, chart.palRGB[size_t(colour)]);
                    p.drawText(cell.bottomLeft(), QString(QChar(char16_t(chart.palSymbol[size_t(colour)]))));
                }
        }
    return pages;
}

// A 999 x 999 book in symbols with all its furniture and the page map (argument 1; 0: the same book
// without the map, for what the map costs), beside the plain book of its chart pages. Aims: under
// 10 s, peak memory under 300 MiB (run it alone, with --benchmark_filter, for the peak to be the
// book's); the map adds under a tenth to the book (book_ms or book_cpu_ms of /1 against /0, each
// run in a process of its own; the map's pictures are drawn and coded on other threads, which
// book_cpu_ms leaves out and book_ms sees only where they hold the book up).
void BM_Book999WithPageMap(benchmark::State& state) {
    const bool map = state.range(0) != 0;
    Book book(999, 40);
    book.chart.mCopyRite = QStringLiteral("(c) Bench");
    book.chart.mCommentBoxes.append(CommentBox{2, 2, 40, 12, QStringLiteral("<<copyright>>")});
    for (int i = 0; i < 2000; ++i) {
        Knot k;
        k.bIsBead = i % 2 ? 1 : 55;
        k.Cul = 1 + i % 40;
        k.x1 = (i * 37) % 999;
        k.y1 = (i * 91) % 999;
        book.chart.colKnots.insert(KnotDictKey(k), k);
    }
    PDFSettings used;
    book.tweak = [&used, map](PDFSettings& s) {
        s.pdfTitleWanted = true;
        s.mPdfCopyrite = s.m_PdfPagenos = true;
        s.bkey = s.bColorways = true;
        s.bPageMap = map;
        s.bKeyPerPage = true;
        used = s;
    };
    int pages = 0, plainPages = 0;
    double measured = 0, measuredCpu = 0, floor = 0, peak = 0;
    const QString plain = book.dir.filePath(QStringLiteral("plain.pdf"));
    // The process's first book also pays for starting the fonts and the writer: a small one first,
    // untimed, so that the book with the map and the one without are timed alike whether they run
    // in one process or each in its own.
    {
        Book warm(40, 40);
        warm.tweak = book.tweak;
        warm.write(1, QStringLiteral("warm.pdf"), false);
        plainBook(warm.chart, used, warm.dir.filePath(QStringLiteral("warm-plain.pdf")));
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadClock::now();
        pages = book.write(1, QStringLiteral("book999.pdf"), false);
        measuredCpu += ThreadClock::now() - cpuStart;
        measured += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        peak = peakRssMB();
        const auto floorStart = std::chrono::steady_clock::now();
        plainPages = plainBook(book.chart, used, plain);
        floor += std::chrono::duration<double>(std::chrono::steady_clock::now() - floorStart).count();
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["pages"] = pages;
    state.counters["book_ms"] = measured / n * 1000;
    // The book's time on its own thread's clock: steadier than the wall clock on a shared machine.
    state.counters["book_cpu_ms"] = measuredCpu / n * 1000;
    state.counters["floor_ms"] = floor / n * 1000;
    state.counters["floor_pages"] = plainPages;
    state.counters["ratio"] = floor > 0 ? measured / floor : 0;
    state.counters["peak_RSS_MB"] = peak;
    state.counters["file_MB"] =
        double(QFileInfo(book.dir.filePath(QStringLiteral("book999.pdf"))).size()) / (1024.0 * 1024.0);
}

// Every style of a 999 x 999 chart with its furniture and page map: about 1,900 pages. Aim: peak
// memory under 150 MiB, the book written out included (run it alone, with --benchmark_filter, for
// the peak to be the book's).
void BM_Book999AllStyles(benchmark::State& state) {
    Book book(999, 40);
    book.tweak = [](PDFSettings& s) {
        s.pdfTitleWanted = true;
        s.mPdfCopyrite = s.m_PdfPagenos = true;
        s.bkey = s.bPageMap = true;
    };
    int pages = 0;
    for (auto _ : state)
        pages = book.write(-1, QStringLiteral("all999.pdf"), false);
    state.counters["pages"] = pages;
    state.counters["peak_RSS_MB"] = peakRssMB();
    state.counters["file_MB"] =
        double(QFileInfo(book.dir.filePath(QStringLiteral("all999.pdf"))).size()) / (1024.0 * 1024.0);
}

void BM_PageMap40(benchmark::State& state) {
    Book book(360, 30);
    book.tweak = [](PDFSettings& s) { s.gmaxwid = 50; };
    const QString source = book.dir.filePath(QStringLiteral("forty.pdf"));
    const int pages = book.write(1, QStringLiteral("forty.pdf"), false);
    for (auto _ : state) {
        const QList<QImage> pictures = pdfRenderPages(source, 1, pages, QSize(148, 210));
        Dynapdf pdf;
        pdf.CreateNewPDF(book.dir.filePath(QStringLiteral("map.pdf")));
        pdf.SetPageWidth(595);
        pdf.SetPageHeight(842);
        DynaPDFGraphics gfx(pdf, 0, 0);
        pdfDrawPageMap(pdf, gfx, pdfPageMapLayout(QSizeF(595, 842), QSizeF(148, 210), 8, pages / 8, pages), pictures);
        pdf.CloseFile();
    }
    state.counters["pages_shown"] = pages;
}

} // namespace

BENCHMARK(BM_AllSplitStitched500)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Marks999)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Book500AllFurniture)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageMap40)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Book999WithPageMap)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Book999AllStyles)->Iterations(1)->Unit(benchmark::kMillisecond);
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
        // A furnished 100 x 100 book: marks, a comment box, title, numbers, a key on every page and
        // the page map.
        Book furnished(100, 20);
        Chart& c = furnished.chart;
        c.mCopyRite = QStringLiteral("(c) Sample");
        c.mCommentBoxes.append(CommentBox{2, 2, 30, 4, QStringLiteral("<<copyright>>")});
        for (int i = 0; i < 40; ++i) {
            BackStitch b;
            b.cul = 1 + i % 20;
            b.x1 = 2 + i * 2;
            b.y1 = 20 + i % 5;
            b.x2 = 4 + i * 2;
            b.y2 = 24 + i % 3;
            b.DaisyType = i % 9 == 4 ? 1 : i % 9 == 7 ? 2 : 0;
            c.colBackStitches.insert(BackstitchLineKey(b), b);
            Knot k;
            k.bIsBead = i % 4 == 0 ? 0 : i % 4 == 1 ? 1 : i % 4 == 2 ? 55 : 2;
            k.Cul = 1 + (i * 3) % 20;
            k.x1 = 3 + (i * 7) % 95 + (k.bIsBead == 2 ? 0.5 : 0);
            k.y1 = 40 + (i * 11) % 55;
            c.colKnots.insert(KnotDictKey(k), k);
        }
        Knot edge;
        edge.Cul = 2;
        edge.x1 = 49.5;
        edge.y1 = 10.5;
        c.colKnots.insert(KnotDictKey(edge), edge);
        furnished.tweak = [](PDFSettings& s) {
            s.gmaxwid = 50;
            s.pdfTitleWanted = s.mPdfCopyrite = s.m_PdfPagenos = true;
            s.bKeyPerPage = s.bPageMap = true;
        };
        furnished.write(1, QStringLiteral("%1/furnished.pdf").arg(QString::fromLocal8Bit(argv[2])), false);
        furnished.write(4, QStringLiteral("%1/furnished4.pdf").arg(QString::fromLocal8Bit(argv[2])), false);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
