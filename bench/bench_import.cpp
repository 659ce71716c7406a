// Picture conversion: nearest-thread matching of a picture's pixels, with the thread hues taken per
// pair and taken once; the palette calculator's plain and dithered mappings; the import window's
// counting route and crop canvas.
#include "ThreadClock.h"
#include "threads/ColourDistance.h"
#include "threads/ThreadHues.h"
#include "threads/ThreadMatching.h"
#include "threads/ThreadsFile.h"

#include "PaletteCalculator.h"
#include "import/PictureAdjust.h"
#include "import/PictureConversion.h"

#include "import/ImportSetup.h"
#include "controls/RangeSelectors.h"
#include "controls/zPopupMenu.h"
#include "import/CropMask.h"
#include "import/ui/frmImport.h"

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QRandomGenerator>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr int kPixels = 200000;
constexpr int kThreads = 454;

QList<ThreadEntry> threadList(int count) {
    QRandomGenerator rng(7);
    QList<ThreadEntry> list;
    for (int i = 0; i < count; ++i)
        list.append({QString::number(i), QStringLiteral("thread"),
                     QColor(int(rng.bounded(256)), int(rng.bounded(256)), int(rng.bounded(256)))});
    return list;
}

std::vector<QRgb> pixels(int count) {
    QRandomGenerator rng(11);
    std::vector<QRgb> out(static_cast<std::size_t>(count));
    for (QRgb& p : out) p = qRgb(int(rng.bounded(256)), int(rng.bounded(256)), int(rng.bounded(256)));
    return out;
}

// A photograph-like picture: smooth gradients, so neighbouring pixels repeat colours.
std::vector<std::uint32_t> gradient(int w, int h) {
    std::vector<std::uint32_t> out(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out[std::size_t(y) * std::size_t(w) + std::size_t(x)] =
                qRgb(x * 255 / w, y * 255 / h, (x + y) * 255 / (w + h));
    return out;
}

} // namespace

static void BM_NearestThreadPerPair(benchmark::State& state) {
    const QList<ThreadEntry> threads = threadList(kThreads);
    const std::vector<QRgb> px = pixels(kPixels);
    for (auto _ : state) {
        qsizetype sum = 0;
        for (QRgb p : px) sum += threads::nearestThread(QColor::fromRgb(p), threads);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_NearestThreadPerPair)->Unit(benchmark::kMillisecond);

static void BM_NearestThreadPrepared(benchmark::State& state) {
    const QList<ThreadEntry> threads = threadList(kThreads);
    const std::vector<QRgb> px = pixels(kPixels);
    for (auto _ : state) {
        const threads::PreparedThreads prepared(threads);
        qsizetype sum = 0;
        for (QRgb p : px) sum += prepared.nearest(p);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_NearestThreadPrepared)->Unit(benchmark::kMillisecond);

namespace {

// The floor of the matching: the threads' channels and hues in flat arrays, each pixel's hue
// taken once, every thread's distance in the same terms and precision, the first smallest kept.
struct LeanThreads {
    std::vector<int> r, g, b;
    std::vector<double> hue;
    explicit LeanThreads(const QList<ThreadEntry>& threads) {
        for (const ThreadEntry& t : threads) {
            r.push_back(t.colour.red());
            g.push_back(t.colour.green());
            b.push_back(t.colour.blue());
            hue.push_back(threads::hueFraction(t.colour));
        }
    }
    qsizetype nearest(QRgb p) const {
        const double h = threads::hueFraction(QColor::fromRgb(p));
        const int pr = qRed(p), pg = qGreen(p), pb = qBlue(p);
        qsizetype best = -1;
        float bestDistance = 0;
        for (std::size_t i = 0; i < r.size(); ++i) {
            const int sum = std::abs(pb - b[i]) + std::abs(pr - r[i]) + std::abs(pg - g[i]);
            const float d = float(double(sum) + std::fabs(hue[i] - h) * 10.0);
            if (best < 0 || d < bestDistance) {
                best = qsizetype(i);
                bestDistance = d;
            }
        }
        return best;
    }
};

} // namespace

// The matching beside its floor, each iteration timing the program's search per pair (arg 0) or
// with the prepared list (arg 1), then the floor, so both see the same machine load. The picks
// must be the floor's.
static void BM_NearestThreadBesideFloor(benchmark::State& state) {
    using Clock = ThreadClock;
    const QList<ThreadEntry> threads = threadList(kThreads);
    const std::vector<QRgb> px = pixels(kPixels);
    std::vector<qsizetype> picks(px.size()), floorPicks(px.size());
    double project = 0, floor = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (state.range(0) == 0) {
            for (std::size_t k = 0; k < px.size(); ++k)
                picks[k] = threads::nearestThread(QColor::fromRgb(px[k]), threads);
        } else {
            const threads::PreparedThreads prepared(threads);
            for (std::size_t k = 0; k < px.size(); ++k)
                picks[k] = prepared.nearest(px[k]);
        }
        const auto t1 = Clock::now();
        const LeanThreads lean(threads);
        for (std::size_t k = 0; k < px.size(); ++k)
            floorPicks[k] = lean.nearest(px[k]);
        const auto t2 = Clock::now();
        project += (t1 - t0);
        floor += (t2 - t1);
        if (picks != floorPicks) {
            state.SkipWithError("the picks differ from the floor's");
            break;
        }
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["project_ms"] = project / n * 1000;
    state.counters["floor_ms"] = floor / n * 1000;
    state.counters["ratio"] = floor > 0 ? project / floor : 0;
}
BENCHMARK(BM_NearestThreadBesideFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The calculator over 100 thread colours; arg 0 plain, 1 fast, 2 Floyd-Steinberg.
static void BM_CalculatorMapping(benchmark::State& state) {
    const int w = 990, h = 740;
    std::vector<std::uint32_t> px = gradient(w, h);
    palettrix::PaletteCalculatorMBS calc;
    const QList<ThreadEntry> threads = threadList(100);
    for (int i = 0; i < 256; ++i) calc.setCol(i, i < 100 ? threads[i].colour.rgb() & 0xFFFFFF : 0xFF00FF);
    calc.Count = 100;
    const palettrix::PixelView view{reinterpret_cast<std::uint8_t*>(px.data()), w, h, 4 * w,
                                    palettrix::PixelLayout::PackedWord};
    for (auto _ : state) {
        std::vector<std::uint8_t> block = state.range(0) == 0   ? calc.Transform(view)
                                          : state.range(0) == 1 ? calc.TransformFastDithering(view)
                                                                : calc.TransformBetterDithering(view);
        benchmark::DoNotOptimize(block.data());
    }
}
BENCHMARK(BM_CalculatorMapping)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);


// A palette taken from a 1000 x 1000 picture.
static void BM_CreatePicturePalette(benchmark::State& state) {
    std::vector<std::uint32_t> px = gradient(1000, 1000);
    const palettrix::PixelView view{reinterpret_cast<std::uint8_t*>(px.data()), 1000, 1000, 4000,
                                    palettrix::PixelLayout::PackedWord};
    palettrix::PaletteCalculatorMBS calc;
    for (auto _ : state) benchmark::DoNotOptimize(calc.CreatePicturePalette(view));
}
BENCHMARK(BM_CreatePicturePalette)->Unit(benchmark::kMillisecond);

// The same beside its floor, one counting pass over the pixels into the 6-bit-per-channel
// histogram and one search for its highest bin; each iteration times both.
static void BM_CreatePicturePaletteBesideFloor(benchmark::State& state) {
    using Clock = ThreadClock;
    std::vector<std::uint32_t> px = gradient(1000, 1000);
    const palettrix::PixelView view{reinterpret_cast<std::uint8_t*>(px.data()), 1000, 1000, 4000,
                                    palettrix::PixelLayout::PackedWord};
    palettrix::PaletteCalculatorMBS calc;
    double project = 0, floor = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(calc.CreatePicturePalette(view));
        const auto t1 = Clock::now();
        std::vector<std::uint32_t> coarse(std::size_t(1) << 18, 0);
        for (const std::uint32_t p : px)
            ++coarse[((p >> 18) & 0x3F) << 12 | ((p >> 10) & 0x3F) << 6 | ((p >> 2) & 0x3F)];
        benchmark::DoNotOptimize(std::max_element(coarse.begin(), coarse.end()));
        const auto t2 = Clock::now();
        project += (t1 - t0);
        floor += (t2 - t1);
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["project_ms"] = project / n * 1000;
    state.counters["floor_ms"] = floor / n * 1000;
    state.counters["ratio"] = floor > 0 ? project / floor : 0;
}
BENCHMARK(BM_CreatePicturePaletteBesideFloor)->Unit(benchmark::kMillisecond);


// A 12-megapixel picture to a 990-wide chart over 100 threads, dithered, through the engine
// (stitch picture, collection, Floyd-Steinberg); the library found beside the benchmark's build.
static void BM_ConvertPhoto(benchmark::State& state) {
    QImage photo(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < 3000; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < 4000; ++x) row[x] = qRgb(x * 255 / 3999, y * 255 / 2999, (x ^ y) & 0xFF);
    }
    import::ImportThreadList threads;
    const QList<ThreadEntry> list = threadList(100);
    for (int i = 0; i < 100; ++i) {
        threads.PalRGB[std::size_t(i + 1)] = list[i].colour.rgb();
        threads.colors[std::size_t(i + 1)] = list[i].colour.rgb();
    }
    threads.paltotalcols = 100;
    import::ImportChoices choices;
    choices.sliwidth = 990;
    choices.scrmaxcol = 100;
    choices.chkDither = true;
    const import::PaletteCalculatorLibrary library(QStringLiteral(KESTROVA_PALETTRIX_PATH));
    for (auto _ : state) {
        const import::Conversion run = import::convertPicture(library, photo, threads, choices, {}, false);
        benchmark::DoNotOptimize(run.mapped.block.data());
    }
}
BENCHMARK(BM_ConvertPhoto)->Unit(benchmark::kMillisecond);

// One adjustment step (sepia, sharpen, rotation) of a 999 x 999 picture.
static void BM_AdjustmentStep(benchmark::State& state) {
    QImage pic(999, 999, QImage::Format_ARGB32);
    for (int y = 0; y < 999; ++y)
        for (int x = 0; x < 999; ++x) pic.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x + y) & 0xFF));
    import::AdjustSettings s;
    s.chkSEPIA = true;
    s.chkSharpen = true;
    s.SliderRot = 170;
    for (auto _ : state) benchmark::DoNotOptimize(import::UpdateNowQK(pic, s).bits());
}
BENCHMARK(BM_AdjustmentStep)->Unit(benchmark::kMillisecond);

namespace {

// A photograph-like picture: a sky gradient, rolling bands and soft blobs of colour.
QImage photoLike(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double fx = double(x) / w, fy = double(y) / h;
            const double wave = 0.5 + 0.5 * std::sin(fx * 9.0 + std::sin(fy * 7.0) * 2.0);
            const double blob = std::exp(-((fx - 0.6) * (fx - 0.6) + (fy - 0.4) * (fy - 0.4)) * 12.0);
            row[x] = qRgb(int(60 + 150 * fy * wave + 40 * blob), int(90 + 120 * (1 - fy) * wave),
                          int(120 + 100 * (1 - fy) + 30 * blob) % 256);
        }
    }
    return img;
}

import::ImportThreadList randomThreads(int count) {
    import::ImportThreadList threads;
    const QList<ThreadEntry> list = threadList(count);
    for (int i = 0; i < count; ++i) {
        threads.PalRGB[std::size_t(i + 1)] = list[i].colour.rgb() & 0xFFFFFF;
        threads.colors[std::size_t(i + 1)] = threads.PalRGB[std::size_t(i + 1)];
        threads.palNumber[std::size_t(i + 1)] = list[i].number;
    }
    threads.paltotalcols = count;
    return threads;
}

// The counting route of the import window: the picture at stitch size, reduced to the colour
// limit, its colours matched to the threads.
import::Conversion countingRoute(const QImage& picture, int width, int colours, const import::ImportThreadList& threads) {
    const QSize size = import::countingSize(picture.size(), width);
    const QImage stitch = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QImage reduced = import::reduceColours(stitch, 0, colours, true);
    return import::convertReduced(reduced, threads, {}, false);
}

} // namespace

// A 999 x 999 photo at width 990 by the counting route over 454 threads; arg the colour limit.
static void BM_CountingRoute(benchmark::State& state) {
    const QImage picture = photoLike(999, 999);
    const import::ImportThreadList threads = randomThreads(kThreads);
    for (auto _ : state) benchmark::DoNotOptimize(countingRoute(picture, 990, int(state.range(0)), threads).map.size());
}
BENCHMARK(BM_CountingRoute)->Arg(40)->Arg(220)->Unit(benchmark::kMillisecond);

// One step of a crop drag on the import canvas: the point recorded and the canvas picture made
// again (thumbnail, outline or cover), for a 999 x 999 picture; arg the crop shape.
static void BM_CropDragRepaint(benchmark::State& state) {
    frmImport w;
    w.threadsFolder = QStringLiteral("/nonexistent");
    w.pic = photoLike(999, 999);
    w.Init_stuff();
    w.cropper->setListIndex(int(state.range(0)));
    w.hsel->LeftPos = 20;
    w.hsel->RightPos = 230;
    w.vsel->TopPos = 30;
    w.vsel->BotPos = 200;
    w.Canvas1_MouseDown(10, 10);
    int step = 0;
    for (auto _ : state) {
        ++step;
        w.Canvas1_MouseDrag(20 + step % 200, 20 + (step * 7) % 200);
        if (w.mpoints.size() > 400) w.mpoints.remove(1, 200);
        benchmark::DoNotOptimize(w.canvasPicture().bits());
    }
}
BENCHMARK(BM_CropDragRepaint)->Arg(import::CropRectangle)->Arg(import::CropOval)->Arg(import::CropFreehand)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    // KESTROVA_IMPORT_ONCE="photo.png:route:colours" converts one photo file once and exits, to be
    // timed as a whole process beside another tool working on the same file. route is "calculator"
    // (990 wide, dithered, 100 threads) or "counting" (990 wide, 454 threads).
    const QString once = qEnvironmentVariable("KESTROVA_IMPORT_ONCE");
    if (!once.isEmpty()) {
        const QStringList parts = once.split(u':');
        const QImage picture(parts.value(0));
        if (picture.isNull()) return 2;
        const int colours = parts.value(2, QStringLiteral("100")).toInt();
        import::Conversion run;
        if (parts.value(1) == u"counting") {
            run = countingRoute(picture, 990, colours, randomThreads(kThreads));
        } else {
            import::ImportChoices choices;
            choices.sliwidth = 990;
            choices.scrmaxcol = colours;
            choices.chkDither = true;
            const import::PaletteCalculatorLibrary library(QStringLiteral(KESTROVA_PALETTRIX_PATH));
            run = import::convertPicture(library, picture, randomThreads(colours), choices, {}, false);
        }
        QTextStream(stdout) << run.mapped.width << "x" << run.mapped.height << " " << run.map.size() << " threads "
                            << run.error << "\n";
        return run.error.isEmpty() ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
