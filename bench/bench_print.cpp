// Printing a 500 x 500 chart of 50 colours on Letter at factor 3 (3672 x 4557 page pictures), 60
// columns a page with a margin of 2: 9 x 7 chart pages and the key pages. The preview that makes
// every page (page files, as the word-processor export asks) and the preview of one page; each
// reports the process's peak resident size. Beside them the floor, writing one page file. The
// page renderer's own cost is measured by the renderer's benchmarks; here it is whatever the
// linked renderer draws.
#include "chart/Chart.h"
#include "chart/Usage.h"
#include "print/Print.h"
#include "render/DesignViewState.h"
#include "render/RenderSettings.h"
#include "render/SymbolSheet.h"
#include "render/SymbolTiles.h"

#include <QGuiApplication>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Rig {
    Chart chart;
    DesignViewState view;
    SymbolSheet sheet;
    SymbolTilePrefs tilePrefs;
    SymbolTiles tiles{chart, sheet, tilePrefs};
    RenderSettings settings = RenderSettings::defaults();
    ChartUsage usage;
    QPrinter setup;
    QTemporaryDir temp;
    PrintJob job{chart, view, tiles, settings};

    Rig() {
        chart.ChartWidth = chart.ChartHeight = 500;
        chart.palTotalcols = 50;
        for (int i = 1; i <= 50; ++i) {
            const auto s = std::size_t(i);
            chart.palRGB[s] = chart.palrgbalt[s] = QColor(i * 5, 255 - i * 5, (i * 37) % 256);
            chart.palNumber[s] = QString::number(300 + i);
            chart.palName[s] = QStringLiteral("Thread %1").arg(i);
            chart.palStrands[s] = 2;
        }
        for (int x = 0; x < 500; ++x)
            for (int y = 0; y < 500; ++y)
                chart.SetCul1(x, y, 1 + (x * 7 + y) % 50);
        Get_usage(chart, usage, 0, 0, 499, 499, true, 0);
        setup.setOutputFormat(QPrinter::PdfFormat);
        setup.setPageSize(QPageSize(QPageSize::Letter));
        setup.setResolution(72);
        job.ps = &setup;
        job.usage = &usage;
        job.prefs.printleftmargin = 2;
        job.prefs.folder_temp = temp.path();
    }
    PrintRequest request(int pageFiles) const {
        PrintRequest r;
        r.x2 = r.y2 = 499;
        r.style = kPageSymbolsOnColour;
        r.columns = 60;
        r.pageFiles = pageFiles;
        return r;
    }
};

void BM_PreviewAllPages(benchmark::State& state) {
    Rig rig;
    int pages = 0;
    for (auto _ : state)
        pages = rig.job.Print(rig.request(2));
    state.counters["chart_pages"] = pages;
    state.counters["all_pages"] = double(rig.job.pages.size());
    state.counters["peak_MB"] = double(peakKb()) / 1024.0;
}
BENCHMARK(BM_PreviewAllPages)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PreviewOnePage(benchmark::State& state) {
    Rig rig;
    for (auto _ : state)
        benchmark::DoNotOptimize(rig.job.Print(rig.request(0)));
    state.counters["peak_MB"] = double(peakKb()) / 1024.0;
}
BENCHMARK(BM_PreviewOnePage)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: one page picture written as a PNG file at the page files' level, which an all-pages
// preview does once a page (on up to two worker threads).
void BM_PageFileFloor(benchmark::State& state) {
    QTemporaryDir temp;
    QImage page(3672, 4557, QImage::Format_RGB32);
    page.fill(Qt::white);
    const QString path = temp.filePath(QStringLiteral("Page01.png"));
    for (auto _ : state)
        benchmark::DoNotOptimize(page.save(path, "PNG", 80));
}
BENCHMARK(BM_PageFileFloor)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
