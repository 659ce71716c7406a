// Start-up of the program to its first idle event loop, with no chart and with a full chart given
// on the command line (999 x 999, every cell stitched, 1 in 10 split, 100 colours, 5,000
// backstitches, 2,000 knots), run in turn; the medians and their ratio are printed at the end.
//
// To time whole processes instead:
//   bench_startup --write-chart DIR        writes DIR/full.chart
//   bench_startup --once DIR [CHART]       one start over the folders of DIR, ended at the first idle
//                                          event loop (QApplication included)
#include "BenchMarks.h"
#include "app/Kestrova.h"
#include "app/StartWindow.h"
#include "chart/BackStitch.h"
#include "chart/Chart.h"
#include "chart/ChartFile.h"
#include "chart/Knot.h"
#include "design/DesignWindow.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

bool writeFullChart(const QString& path) {
    ChartSaveOptions options;
    options.bShowThumbs = false;
    options.bUserSave = false;
    Chart c = fullBenchChart();
    if (SaveChartWithLayers(c, path, options).ok) return true;
    std::fprintf(stderr, "could not write the chart\n");
    return false;
}

struct Folders {
    QTemporaryDir temporary;
    QString root;
    QString chart;
    // A temporary folder with a new chart, or the given one (whose chart is written when missing).
    explicit Folders(const QString& given = {}) : root(given.isEmpty() ? temporary.path() : given) {
        chart = QDir(root).filePath(QStringLiteral("full.chart"));
        if (!QFileInfo::exists(chart)) writeFullChart(chart);
    }
    QString documents() const { return QDir(root).filePath(QStringLiteral("Documents")); }
    QString appData() const { return QDir(root).filePath(QStringLiteral("AppData")); }
};

// Made by main(), once the application exists.
Folders* gFolders = nullptr;
Folders& folders() {
    return *gFolders;
}

// Set by --once: the process ends at the first idle event loop.
bool gExitAtIdle = false;

// One start as main() makes it: the application object, its preferences, then the documents once
// the event loop runs; timed until the loop first waits for input. Returns milliseconds.
double startOnce(const QStringList& files) {
    QElapsedTimer clock;
    clock.start();
    double ms = 0;
    {
        Kestrova app(folders().documents(), folders().appData());
        app.unattendedSetUp = true; // no first-start questions in a benchmark
        app.Event_Open();
        // The start window would wait for the user; the timing is of the chart it leads to.
        StartWindow::setDontShowLauncher(app, true);
        bool opened = false;
        QEventLoop loop;
        QTimer::singleShot(0, &app, [&] {
            app.openStartupDocuments(files);
            opened = true;
        });
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop,
                         [&] {
                             if (opened) loop.quit();
                         });
        loop.exec();
        ms = clock.nsecsElapsed() / 1e6;
        if (gExitAtIdle) {
            // A whole-process timing ends here: what follows is shutting down, not starting.
            std::printf("%.1f ms\n", ms);
            std::fflush(stdout);
            std::_Exit(0);
        }
        for (DesignWindow* win : app.charts)
            if (win) {
                win->bchangedsincesave(false);
                win->close();
            }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCoreApplication::processEvents();
    return ms;
}

std::vector<double> timesWithout, timesWith;

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_StartUp(benchmark::State& state) {
    const bool withChart = state.range(0) != 0;
    const QStringList files = withChart ? QStringList{folders().chart} : QStringList{};
    startOnce(files); // first start: unpacks the support folder
    for (auto _ : state) {
        const double ms = startOnce(files);
        (withChart ? timesWith : timesWithout).push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
}

} // namespace

BENCHMARK(BM_StartUp)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("chart")
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::string mode = argc > 2 ? argv[1] : "";
    if (mode == "--write-chart") {
        QCoreApplication core(argc, argv);
        QDir().mkpath(QString::fromLocal8Bit(argv[2]));
        return writeFullChart(QDir(QString::fromLocal8Bit(argv[2])).filePath(QStringLiteral("full.chart")))
                   ? 0
                   : 1;
    }
    QApplication qapp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (mode == "--once") {
        Folders f(QString::fromLocal8Bit(argv[2]));
        gFolders = &f;
        QStringList files;
        if (argc > 3) files.append(QString::fromLocal8Bit(argv[3]));
        gExitAtIdle = true;
        startOnce(files);
        return 0;
    }
    Folders f;
    gFolders = &f;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!timesWith.empty() && !timesWithout.empty())
        std::printf("start-up median: %.1f ms without a chart, %.1f ms with the full chart, ratio %.2f\n",
                    median(timesWithout), median(timesWith), median(timesWith) / median(timesWithout));
    return 0;
}
