// Opening the start window over a sample folder of 100 charts, each with a 4000 x 3000 JPEG
// beside it: the window made and its lists filled (sample thumbnails included). The aim is under
// one second; beside it, decoding one of the pictures at full size, for scale.
#include "app/Kestrova.h"
#include "windows/LaunchLists.h"
#include "windows/frmLaunch.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>

#include <benchmark/benchmark.h>

namespace {

// Times building and filling the start window, making one thumbnail, making a batch of them, and
// fully decoding one JPEG. main sets up the application and the sample folder once, then publishes
// both through gApp and gFolder, because a registered benchmark function receives only its State.
// Those objects are locals of main, so the pointers hold only while main runs the benchmarks. The
// set-up happens before the timed loops and is not counted.
constexpr int kSamples = 100;

struct SampleFolder {
    QTemporaryDir root;
    QString samples;
    QString picture;
    SampleFolder() {
        samples = root.filePath(QStringLiteral("samples"));
        QDir().mkpath(samples);
        // One photograph-like picture, copied beside every chart: the list reads each of them.
        QImage photo(4000, 3000, QImage::Format_RGB32);
        QPainter p(&photo);
        QLinearGradient sky(0, 0, 4000, 3000);
        sky.setColorAt(0, QColor(40, 90, 160));
        sky.setColorAt(1, QColor(230, 180, 90));
        p.fillRect(photo.rect(), sky);
        // The rectangles come from i alone, so every run draws the same picture: i = 100 gives a
        // 70 x 70 one at x 3700, y 100.
        for (int i = 0; i < 400; ++i)
            p.fillRect((i * 397) % 4000, (i * 631) % 3000, 60 + i % 90, 40 + i % 70,
                       QColor((i * 37) % 256, (i * 91) % 256, (i * 53) % 256));
        p.end();
        picture = QDir(samples).filePath(QStringLiteral("sample000.jpg"));
        photo.save(picture, "JPG", 90);
        for (int i = 0; i < kSamples; ++i) {
            // Pads to three digits, so 7 gives sample007, the stem that the chart and its JPEG
            // share.
            const QString name = QStringLiteral("sample%1").arg(i, 3, 10, QLatin1Char('0'));
            QFile chart(QDir(samples).filePath(name + QStringLiteral(".chart")));
            chart.open(QIODevice::WriteOnly);
            chart.write("chart");
            // Skips 0 because sample000.jpg is the source of the copies and already exists;
            // QFile::copy does not overwrite.
            if (i) QFile::copy(picture, QDir(samples).filePath(name + QStringLiteral(".jpg")));
        }
    }
};

SampleFolder* gFolder = nullptr;
Kestrova* gApp = nullptr;

void BM_OpenLaunchWindow(benchmark::State& state) {
    gApp->folder_samples = gFolder->samples;
    for (auto _ : state) {
        // Made and destroyed within the pass, so its teardown counts in the time too.
        frmLaunch window(*gApp);
        window.Event_Open();
        benchmark::DoNotOptimize(window.Samples->count());
    }
}
BENCHMARK(BM_OpenLaunchWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OneThumbnail(benchmark::State& state) {
    const QString chart = QDir(gFolder->samples).filePath(QStringLiteral("sample001.chart"));
    for (auto _ : state)
        benchmark::DoNotOptimize(Launch::chartThumbnail(chart).width());
}
BENCHMARK(BM_OneThumbnail)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_AllThumbnails(benchmark::State& state) {
    QStringList charts;
    for (int i = 0; i < kSamples; ++i)
        charts << QDir(gFolder->samples).filePath(QStringLiteral("sample%1.chart").arg(i, 3, 10, QLatin1Char('0')));
    for (auto _ : state)
        benchmark::DoNotOptimize(Launch::chartThumbnails(charts).size());
}
BENCHMARK(BM_AllThumbnails)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DecodeOnePictureWhole(benchmark::State& state) {
    for (auto _ : state) {
        QImage whole(gFolder->picture);
        benchmark::DoNotOptimize(whole.width());
    }
}
BENCHMARK(BM_DecodeOnePictureWhole)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    // Must precede QApplication, which picks its platform plugin when constructed; a platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    // Declared before app so that it is destroyed after it, and the folders outlive the
    // application given them.
    QTemporaryDir home;
    Kestrova app(home.filePath(QStringLiteral("Documents")), home.filePath(QStringLiteral("AppData")));
    app.unattendedSetUp = true; // no first-start questions in a benchmark
    app.Event_Open();
    SampleFolder folder;
    gFolder = &folder;
    gApp = &app;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
