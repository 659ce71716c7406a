// Opening a chart of 24 picture layers whose icons and pictures are small PNG texts of 5600 x 5600
// plain pixels (about 5 MB of file asking for 6 GB of pixels): the time and the process's peak
// memory (the aim is under 500 MB), beside the same chart with 2 x 2 pictures. Run alone: the peak
// is the process's.
//
// For the whole program's peak:
//   bench_layer_pictures --write-chart FILE       writes the chart of 5600 x 5600 pictures
//   /usr/bin/time -v bench_startup --once DIR FILE
#include "chart/Chart.h"
#include "chart/ChartCipher.h"
#include "chart/ChartFile.h"
#include "chart/ChartOpening.h"
#include "chart/LayerXml.h"
#include "chart/PictureText.h"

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

QImage solid(int side, QColor colour) {
    QImage p(side, side, QImage::Format_RGB32);
    p.fill(colour);
    return p;
}

// Written by a child process, so that building it leaves no peak in this one.
bool writePictureChart(const QString& path, int side) {
    const pid_t child = fork();
    if (child == 0) {
        Chart chart;
        chart.ChartWidth = chart.ChartHeight = 100;
        const QImage icon = solid(1, Qt::red), picture = solid(2, Qt::green);
        for (int i = 0; i < 24; ++i) {
            LayerXml::Document d;
            d.stitchLayer = false;
            d.props.left = d.props.top = 50;
            d.props.chartwidth = d.props.chartheight = 40;
            d.props.thepicture = i;
            d.props.imagetype = QStringLiteral("IMAGE");
            LayerRow row;
            row.data = LayerXml::write(d);
            row.kind = QStringLiteral("IMAGE");
            row.icon = icon;
            chart.layerRows.push_back(row);
            chart.BundledPics.append(picture);
        }
        QByteArray xml = ChangeText(
            QByteArrayView(buildChartFile(chart, false, QStringLiteral("Kestrova"))).sliced(kChartHeaderSize),
            kDefaultChartCipherKey);
        if (side > 2) {
            const QByteArray big = PictureToString(solid(side, QColor(20, 90, 160))).toLatin1();
            xml.replace(PictureToString(icon).toLatin1(), big)
                .replace(PictureToString(picture).toLatin1(), big);
        }
        QFile file(path);
        // Flushed here: _exit skips the destructor that would.
        const bool ok = file.open(QIODevice::WriteOnly) &&
                        file.write(ChartFileHeader() + ChangeText(xml, kDefaultChartCipherKey)) > 0 &&
                        file.flush();
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void openPictureChart(benchmark::State& state, int side) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("pictures.chart"));
    if (!writePictureChart(path, side)) {
        state.SkipWithError("the chart could not be written");
        return;
    }
    const long before = peakKb();
    int pictures = 0, refused = 0;
    for (auto _ : state) {
        // As the design window opens a current-format chart: a block of the file at a time.
        const ChartFileOpened file = openChartFile(path);
        Chart chart;
        const ChartLoadResult read = file.file ? LoadChartNew(chart, *file.file) : ChartLoadResult();
        if (!read.ok)
            state.SkipWithError(qPrintable(QStringLiteral("the chart did not load: ") + read.message +
                                           file.message + file.failure));
        pictures = 0;
        for (const QImage& p : chart.BundledPics)
            pictures += !p.isNull();
        refused = int(read.refusedPictures.size());
    }
    state.counters["file MB"] = double(QFileInfo(path).size()) / 1e6;
    state.counters["peak MB"] = double(peakKb()) / 1024.0;
    state.counters["added MB"] = double(peakKb() - before) / 1024.0;
    state.counters["pictures"] = pictures;
    state.counters["message lines"] = refused;
}

} // namespace

// The floor: the same chart with pictures of 2 x 2.
static void BM_OpenChartOf24SmallPictures(benchmark::State& state) {
    openPictureChart(state, 2);
}
BENCHMARK(BM_OpenChartOf24SmallPictures)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_OpenChartOf24PicturesOf5600(benchmark::State& state) {
    openPictureChart(state, 5600);
}
BENCHMARK(BM_OpenChartOf24PicturesOf5600)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (argc == 3 && qstrcmp(argv[1], "--write-chart") == 0)
        return writePictureChart(QString::fromLocal8Bit(argv[2]), 5600) ? 0 : 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
