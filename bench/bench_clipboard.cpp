// The internal clip on a full 999 x 999 chart with 20,000 backstitches and 20,000 knots: a copy of
// the whole chart (aim: under 20 ms, beside the floor of copying its three planes), each turn and
// mirror of a full selection into the clip and of the clip itself (aim: under 100 ms), and the
// whole-design turn in a window, which redraws once (aim: under 200 ms).
#include "BenchMarks.h"
#include "app/Kestrova.h"
#include "chart/ClipCopy.h"
#include "chart/ClipTransforms.h"
#include "design/DesignWindow.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace {

const Chart& benchChart() {
    static const Chart chart = [] {
        Chart c = fullBenchChart();
        c.colBackStitches.clear();
        c.colKnots.clear();
        addBenchLines(c, 20000, 100);
        addBenchKnots(c, 20000, 100);
        return c;
    }();
    return chart;
}

const MarkArea kWhole{0, 0, 998, 998, nullptr};

void BM_ClipCopyFloor(benchmark::State& state) {
    const Chart& chart = benchChart();
    auto clip = std::make_unique<InternalClip>();
    for (auto _ : state) {
        std::memcpy(clip->col1_copy.data(), chart.Stitches1.data(), CellPlane::kSize);
        std::memcpy(clip->col2_copy.data(), chart.Stitches2.data(), CellPlane::kSize);
        std::memcpy(clip->hsdir_copy.data(), chart.StitchesDir.data(), CellPlane::kSize);
        benchmark::DoNotOptimize(clip->col1_copy.data());
    }
}
BENCHMARK(BM_ClipCopyFloor)->Unit(benchmark::kMillisecond);

void BM_ClipCopy(benchmark::State& state) {
    const Chart& chart = benchChart();
    auto clip = std::make_unique<InternalClip>();
    for (auto _ : state)
        copyToClip(*clip, chart, kWhole, 0);
}
BENCHMARK(BM_ClipCopy)->Unit(benchmark::kMillisecond);

// Rows 0 to 9: most lines and marks lie outside, so each is tested and the rest copied one by one.
void BM_ClipCopyPart(benchmark::State& state) {
    const Chart& chart = benchChart();
    auto clip = std::make_unique<InternalClip>();
    for (auto _ : state)
        copyToClip(*clip, chart, MarkArea{0, 0, 998, 9, nullptr}, 0);
}
BENCHMARK(BM_ClipCopyPart)->Unit(benchmark::kMillisecond);

// Arguments 0..6 turn a selection into the clip, 7..9 the clip itself.
void BM_ClipTransform(benchmark::State& state) {
    const Chart& chart = benchChart();
    const auto t = static_cast<ClipTransform>(state.range(0));
    auto clip = std::make_unique<InternalClip>();
    copyToClip(*clip, chart, kWhole, 0);
    for (auto _ : state) {
        if (clipTransformRule(t).inPlace)
            transformClipInPlace(*clip, t);
        else
            transformSelectionIntoClip(*clip, chart, kWhole, t);
    }
}
BENCHMARK(BM_ClipTransform)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

void BM_WholeDesignTurn(benchmark::State& state) {
    QTemporaryDir folders;
    auto app = std::make_unique<Kestrova>(folders.filePath(QStringLiteral("Documents")),
                                          folders.filePath(QStringLiteral("AppData")));
    app->unattendedSetUp = true; // no first-start questions in a benchmark
    const int slot = app->CreateNewDoc(999, 999, 14.0, true, false, false, false, false);
    DesignWindow* win = app->charts[std::size_t(slot)];
    static_cast<Chart&>(*win) = benchChart();
    win->Event_Activate();
    win->resize(1920, 1080);
    win->setZoom(6);
    win->Redraw(true, false);
    QCoreApplication::processEvents();
    app->ChangeActiveDoc(slot);
    for (auto _ : state)
        app->edrot(true);
    win->bchangedsincesave(false);
    win->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_WholeDesignTurn)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
