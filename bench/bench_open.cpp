// Opening a chart whose comments are 100 MB: the time, and the peak memory the open adds as a
// multiple of the file's size (the aim is under 4). Run alone: the peak is the process's.
#include "chart/Chart.h"
#include "chart/ChartFile.h"
#include "chart/ChartOpening.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Written by a child process, so that building it leaves no peak in this one.
bool writeTalkativeChart(const QString& path) {
    const pid_t child = fork();
    if (child == 0) {
        Chart chart;
        chart.ChartWidth = chart.ChartHeight = 20;
        chart.mComments = QString(75'000'000, u'x');
        QFile file(path);
        const bool ok = file.open(QIODevice::WriteOnly) &&
                        file.write(buildChartFile(chart, false, QStringLiteral("Kestrova"))) > 0;
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

static void BM_OpenChartWith100MBComments(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("talkative.chart"));
    if (!writeTalkativeChart(path)) {
        state.SkipWithError("the chart could not be written");
        return;
    }
    const double fileBytes = double(QFileInfo(path).size());
    const long before = peakKb();
    for (auto _ : state) {
        // As the design window opens a current-format chart: a block of the file at a time.
        const ChartFileOpened file = openChartFile(path);
        Chart chart;
        if (!file.file || !LoadChartNew(chart, *file.file).ok) state.SkipWithError("the chart did not load");
    }
    state.counters["file MB"] = fileBytes / 1e6;
    state.counters["peak/file"] = double(peakKb() - before) * 1024.0 / fileBytes;
}
BENCHMARK(BM_OpenChartWith100MBComments)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
