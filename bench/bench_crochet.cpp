// Two-colour crochet outputs: the crocheted-fabric preview of 100 x 100 and 128 x 128 charts (time
// and the process's peak memory; run each alone with --benchmark_filter for a clean peak) and the
// filet texts of a 999 x 999 two-colour chart (aim: under 1 s), each beside the floor of writing
// one token per cell into a string.
#include "ThreadClock.h"
#include "chart/Chart.h"
#include "crafts/CrochetView.h"
#include "crafts/TwoColourCrochet.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>

namespace {

// Times the crochet preview picture and three text exports on synthetic two-colour charts, and
// sets the exports beside a hand-written loop that reads cells and appends tokens. Each benchmark
// builds its chart before its timing loop, so only the conversion is measured. Memory comes from
// the process's peak resident size, which never falls, so the figures depend on what ran earlier
// in the same process. main prepares Qt first, then hands over to the benchmark library.
long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A fixed arithmetic pattern gives the same chart on every run, with frequent colour changes.
// Remainders 0 to 5 give colour 1 and 6 to 10 give colour 2: cell (1, 0) gives 7, so colour 2;
// cell (0, 1) gives 3, so colour 1.
Chart twoColourChart(int side) {
    Chart chart;
    chart.ChartWidth = chart.ChartHeight = side;
    chart.palTotalcols = 2;
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            chart.SetFull(x, y, (x * 7 + y * 3) % 11 < 6 ? 1 : 2);
    return chart;
}

QColor colourOf(int index) {
    return index == 1 ? QColor(200, 30, 40) : QColor(250, 240, 220);
}

void BM_CrochetPreview(benchmark::State& state) {
    const Chart chart = twoColourChart(int(state.range(0)));
    const QImage texture(QStringLiteral(":/crafts/crochettexture.png"));
    // Taken after the chart and texture exist, so their memory is not counted as added by the
    // preview.
    const long before = peakKb();
    for (auto _ : state) {
        QImage view = crafts::GenerateCrochetView(chart, colourOf, texture);
        benchmark::DoNotOptimize(view.constBits());
    }
    state.counters["peak MB"] = double(peakKb()) / 1024.0;
    state.counters["added MB"] = double(peakKb() - before) / 1024.0;
}
BENCHMARK(BM_CrochetPreview)->Arg(100)->Arg(128)->Arg(600)->Unit(benchmark::kMillisecond);

void BM_FiletCsv999(benchmark::State& state) {
    const Chart chart = twoColourChart(999);
    for (auto _ : state)
        benchmark::DoNotOptimize(crafts::FiletRowCSV(chart));
}
BENCHMARK(BM_FiletCsv999)->Unit(benchmark::kMillisecond);

void BM_FiletColourAB999(benchmark::State& state) {
    const Chart chart = twoColourChart(999);
    for (auto _ : state)
        benchmark::DoNotOptimize(crafts::filetColourABText(chart));
}
BENCHMARK(BM_FiletColourAB999)->Unit(benchmark::kMillisecond);

void BM_TwoColourRtf999(benchmark::State& state) {
    const Chart chart = twoColourChart(999);
    for (auto _ : state)
        benchmark::DoNotOptimize(crafts::twoColourRtf(crafts::twoColourLines(chart, 1)));
}
BENCHMARK(BM_TwoColourRtf999)->Unit(benchmark::kMillisecond);

// The floor: one short token per read cell appended to a string.
void BM_TokenFloor999(benchmark::State& state) {
    const Chart chart = twoColourChart(999);
    for (auto _ : state) {
        QString text;
        // The reserve exceeds the need, so no append reallocates: 500 cells a row over 999 rows at
        // two characters each make 999,000, against 1,996,002 reserved.
        text.reserve(999 * 999 * 2);
        for (int y = 0; y < 999; ++y)
            for (int x = 0; x < 999; x += 2)
                text += chart.cul1(x, y) == 1 ? QLatin1String(",B") : QLatin1String(",F");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_TokenFloor999)->Unit(benchmark::kMillisecond);

// The colour A/B text beside the token floor, each iteration timing both.
void BM_FiletColourABBesideFloor(benchmark::State& state) {
    using Clock = ThreadClock;
    const Chart chart = twoColourChart(999);
    double project = 0, floor = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(crafts::filetColourABText(chart));
        const auto t1 = Clock::now();
        QString text;
        text.reserve(999 * 999 * 2);
        for (int y = 0; y < 999; ++y)
            for (int x = 0; x < 999; x += 2)
                text += chart.cul1(x, y) == 1 ? QLatin1String(",B") : QLatin1String(",F");
        benchmark::DoNotOptimize(text);
        const auto t2 = Clock::now();
        project += (t1 - t0);
        floor += (t2 - t1);
    }
    // At least 1, so the averages below cannot divide by zero. The summed clock differences are
    // taken as seconds, hence the factor 1000.
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["project_ms"] = project / n * 1000;
    state.counters["floor_ms"] = floor / n * 1000;
    state.counters["ratio"] = floor > 0 ? project / floor : 0;
}
BENCHMARK(BM_FiletColourABBesideFloor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Must be set before the application object, which picks its platform plugin when constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
