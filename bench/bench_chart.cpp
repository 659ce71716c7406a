// Filling a whole 999 x 999 chart stitch by stitch with every symmetry copy on.
#include "chart/Chart.h"

#include <benchmark/benchmark.h>

static void BM_FillChartWithAllCopies(benchmark::State& state) {
    Chart chart;
    chart.ChartWidth = 999;
    chart.ChartHeight = 999;
    chart.mirrorwanted = chart.vMirrorwanted = chart.bRotatewanted = true;
    const int kind = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int x = 0; x < 999; ++x)
            for (int y = 0; y < 999; ++y)
                chart.Add_Stitch(x, y, kind, 1 + (x + y) % 200);
        benchmark::DoNotOptimize(chart.Stitches1.data());
    }
    state.SetItemsProcessed(state.iterations() * 999 * 999);
}
BENCHMARK(BM_FillChartWithAllCopies)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
