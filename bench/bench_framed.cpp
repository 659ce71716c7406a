// The framed view: one composition of a 1500 x 1500 chart picture with a 350-pixel frame of eight
// pieces, two oval mats and a wall, aim under 50 ms; the wall menu's reading of 20 large JPEG
// walls (3000 x 2000) with their corner icons, aim under 1 s. The floor: filling a picture of the
// composed size once.
#include "windows/FramedComposition.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QImage noise(int w, int h, int seed) {
    QImage pic(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(pic.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgb((x * 7 + seed) & 255, (y * 13 + seed) & 255, ((x ^ y) + seed) & 255);
    }
    return pic;
}

FramedInput scene() {
    FramedInput in;
    in.preview = noise(1500, 1500, 1);
    in.frameWidth = 350;
    in.mat1 = 40;
    in.mat2 = 30;
    in.oval1 = in.oval2 = true;
    for (size_t i = 0; i < in.pieces.size(); ++i)
        in.pieces[i] = noise(200, 200, int(i));
    in.showWalls = true;
    in.wall = noise(1024, 1024, 9);
    in.marginPercent = 10;
    return in;
}

void BM_ComposeFramed(benchmark::State& state) {
    const FramedInput in = scene();
    for (auto _ : state) {
        QImage pic = composeFramed(in);
        benchmark::DoNotOptimize(pic.constBits());
    }
}

void BM_ComposeFloor(benchmark::State& state) {
    const FramedInput in = scene();
    const QSize size = composeFramed(in).size();
    for (auto _ : state) {
        QImage pic(size, QImage::Format_ARGB32_Premultiplied);
        pic.fill(Qt::white);
        benchmark::DoNotOptimize(pic.constBits());
    }
}

void BM_WallMenu(benchmark::State& state) {
    QTemporaryDir dir;
    const QImage wall = noise(3000, 2000, 3);
    for (int i = 0; i < 20; ++i)
        wall.save(dir.filePath(QStringLiteral("wall%1.jpg").arg(i, 2, 10, QLatin1Char('0'))), "JPG", 90);
    for (auto _ : state) {
        const auto walls = readWalls(dir.path());
        if (!walls || walls->size() != 20) state.SkipWithError("walls not read");
        benchmark::DoNotOptimize(walls);
    }
}

} // namespace

BENCHMARK(BM_ComposeFramed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WallMenu)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
