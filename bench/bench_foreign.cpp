// Foreign chart files. Aims: a 999 x 999 version-7 pattern with 100,000 lines read under 0.5 s (as
// a chart file opens); a ".cht" written and read back each under 100 ms. Peak memory is reported.
#include "chart/Chart.h"
#include "formats/ChtFile.h"
#include "formats/PatFile.h"
#include "../tests/formats/PatFixtures.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

// Times loading a large pattern file, and writing and reading back a chart file, with inputs
// generated in memory, so no disk access is measured. Both inputs are function-local statics,
// built on first use before a timing loop starts and then shared, so a benchmark must not change
// them. Each benchmark ends by reporting the process's peak memory, which covers building the
// inputs as well as the timed work.
void reportPeak(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peakMB"] = double(usage.ru_maxrss) / 1024.0;
}

const QByteArray& bigPattern() {
    static const QByteArray file = [] {
        using namespace patfixture;
        LaterPattern p;
        p.columns = p.rows = 999;
        for (int i = 1; i <= 200; ++i)
            p.threads.append({QByteArray::number(i), "Thread", QColor(i, 255 - i, i / 2)});
        // Each column is cut into 27 runs of 37 cells, which fill its 999 rows exactly; all
        // columns together make 26,973 runs, in column order.
        for (int x = 0; x < 999; ++x)
            for (int y = 0; y < 999; y += 37)
                p.runs.append({37, 1 + (x + y) % 200});
        // Positions count from 1 and wrap to the next row after 999 columns: i = 999 lands on
        // column 1, row 2.
        for (int i = 0; i < 20000; ++i)
            p.partials.append({1 + i % 999, 1 + i / 999, {{1 + i % 200, 3}, {2, 4}, {0, 6}, {0, 1}}});
        for (int i = 0; i < 20000; ++i)
            p.knots.append({2 + i % 1998, 2 + i / 1998, 1 + i % 200, i % 7});
        for (int i = 0; i < 100000; ++i)
            p.lines.append({1 + i % 999, 1 + i / 999, 1, 1 + i % 999, 1 + i / 999, 9, 1 + i % 200});
        return laterFile(p);
    }();
    return file;
}

Chart& fullChart() {
    static Chart chart = [] {
        Chart c;
        c.ChartWidth = c.ChartHeight = 200;
        c.palTotalcols = 40;
        for (int i = 1; i <= 40; ++i)
            c.palNumber[size_t(i)] = QStringLiteral("DMC %1").arg(300 + i);
        for (int x = 0; x < 200; ++x)
            for (int y = 0; y < 200; ++y) {
                c.SetCul1(x, y, 1 + (x * y) % 40);
                // About a third of the cells get a second colour and a direction: (1, 2) sums to
                // 3, so it takes colour 4 and direction 2.
                if ((x + y) % 3 == 0) {
                    c.SetCul2(x, y, 1 + (x + y) % 40);
                    c.SetHSDir(x, y, 1 + x % 2);
                }
            }
        return c;
    }();
    return chart;
}

void BM_ReadPattern999(benchmark::State& state) {
    const QByteArray& file = bigPattern();
    for (auto _ : state) {
        // A fresh chart each time, so no load starts from the previous one's contents; making and
        // destroying it is timed too.
        Chart c;
        const PatLoadResult r = PatFile::load(c, file, 20, 20);
        if (r.outcome != PatLoadResult::Read) state.SkipWithError("not read");
        benchmark::DoNotOptimize(c.colBackStitches.size());
    }
    state.counters["fileMB"] = double(file.size()) / (1024.0 * 1024.0);
    reportPeak(state);
}
BENCHMARK(BM_ReadPattern999)->Unit(benchmark::kMillisecond);

void BM_WriteCht(benchmark::State& state) {
    const Chart& c = fullChart();
    for (auto _ : state)
        benchmark::DoNotOptimize(ChtFile::compose(c));
    reportPeak(state);
}
BENCHMARK(BM_WriteCht)->Unit(benchmark::kMillisecond);

void BM_ReadCht(benchmark::State& state) {
    const QByteArray file = ChtFile::compose(fullChart());
    for (auto _ : state) {
        Chart c;
        if (ChtFile::load(c, file).outcome != ChtLoadResult::Read) state.SkipWithError("not read");
    }
    reportPeak(state);
}
BENCHMARK(BM_ReadCht)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
