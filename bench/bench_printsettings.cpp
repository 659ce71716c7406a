// The print settings window's own work over a 500 x 500 chart with 50 colours: a recount of the
// whole chart (page 1 rendered, no page file) and of its used area (every page rendered and written
// as a page file), each with the page layout the program has at the time; the chart copy a print
// job starts with; and the least PDF of 20 A4 page pictures, with its file size and the process's
// peak memory as counters.
#include "BenchMarks.h"
#include "app/Kestrova.h"
#include "design/DesignWindow.h"
#include "pdf/PDFSettings.h"
#include "print/PrintOutputs.h"
#include "print/ui/PrintCopy.h"
#include "print/ui/frmPrintSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QPainter>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

struct Scene {
    QTemporaryDir folders;
    std::unique_ptr<Kestrova> app;
    DesignWindow* win = nullptr;

    Scene() {
        app = std::make_unique<Kestrova>(folders.filePath(QStringLiteral("Documents")),
                                         folders.filePath(QStringLiteral("AppData")));
        app->unattendedSetUp = true; // no first-start questions in a benchmark
        if (!app->pdfSetts) app->pdfSetts = std::make_unique<PDFSettings>();
        app->bPrinterSetup = true;
        // Page files of a used-area recount go here.
        app->folder_temp = folders.filePath(QStringLiteral("temp"));
        QDir().mkpath(app->folder_temp);
        const int slot = app->CreateNewDoc(500, 500, 14.0, true, false, false, false, false);
        win = app->charts[slot];
        win->palTotalcols = 50;
        for (int j = 1; j <= 50; ++j) {
            win->palRGB[j] = QColor(j * 5, 255 - j * 5, j);
            win->palSymbol[j] = 33 + j;
        }
        for (int x = 0; x < 500; ++x)
            for (int y = 0; y < 500; ++y)
                win->SetFull(x, y, 1 + (x / 7 + y / 3) % 50);
        win->Event_Activate();
    }
    ~Scene() {
        win->bchangedsincesave(false);
        win->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

void peakMemory(benchmark::State& state) {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    state.counters["peak_rss_MB"] = double(u.ru_maxrss) / 1024.0;
}

using Clock = std::chrono::steady_clock;

// The floor of a recount: a white page picture of the same size, with page 1's cells filled in as
// rectangles (as many columns as the page has, square cells).
double pageFloorSeconds(QSize page, int columns) {
    const Clock::time_point start = Clock::now();
    QImage picture(page, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter g(&picture);
        const double cell = double(page.width()) / (columns + 4);
        const int rows = int(page.height() / cell) - 6;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x)
                g.fillRect(QRectF((x + 2) * cell, (y + 3) * cell, cell, cell), QColor::fromRgb(QRgb(0xFF000000u | uint(x * 7 + y))));
    }
    benchmark::DoNotOptimize(picture.constBits());
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_Recount(benchmark::State& state) {
    Scene& s = scene();
    PrintCopy copy(*s.win, false);
    frmPrintSettings form(false, s.win);
    form.parentwin = s.win;
    form.printing = &copy;
    form.Event_Activate();
    form.chkUsedOnly->setChecked(state.range(0) == 1);
    double measured = 0, floor = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        form.updatelabels(state.range(0) == 1);
        measured += std::chrono::duration<double>(Clock::now() - start).count();
        if (state.range(0) == 0 && !copy.job->pages.isEmpty())
            floor += pageFloorSeconds(copy.job->pages.first().size(), int(s.app->m_PrintSize));
    }
    state.counters["chart_pages"] = form.lastpagebeforekey;
    if (state.range(0) == 0) {
        const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
        state.counters["recount_ms"] = measured / n * 1000;
        state.counters["floor_ms"] = floor / n * 1000;
        state.counters["ratio"] = floor > 0 ? measured / floor : 0;
    }
    form.reject();
    peakMemory(state);
}
// 0: whole chart, preview (aim under 300 ms), beside its floor: the page picture made and page 1's
// cells filled in; 1: used area, every page drawn and written.
BENCHMARK(BM_Recount)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_Recount)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_PrintCopy(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        PrintCopy copy(*s.win, state.range(0) == 1);
        copy.countUsage(0, 0, copy.chart.ChartWidth - 1, copy.chart.ChartHeight - 1);
        benchmark::DoNotOptimize(copy.usage.Count_Stitches[1]);
    }
}
// 0: whole chart; 1: shrunk to the used area.
BENCHMARK(BM_PrintCopy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_PdfOf20A4Pages(benchmark::State& state) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("pages.pdf"));
    // Page pictures of an A4 sheet at 144 pixels an inch, each one different.
    QList<QImage> pages;
    for (int i = 0; i < 20; ++i) {
        QImage page(1190, 1684, QImage::Format_ARGB32);
        page.fill(QColor(255, 255 - i * 5, 255));
        for (int y = 100; y < 1600; y += 12)
            for (int x = 80; x < 1100; x += 12)
                page.setPixel(x, y, qRgb((x + i) % 256, y % 256, 40));
        pages.append(page);
    }
    for (auto _ : state)
        writePagesPdf(20, [&](int i) { return pages[i]; }, target, 1, {QStringLiteral("Kestrova"), QString()});
    state.counters["file_MB"] = double(QFileInfo(target).size()) / (1024.0 * 1024.0);
    peakMemory(state);
}
// Aim: under 5 s.
BENCHMARK(BM_PdfOf20A4Pages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
