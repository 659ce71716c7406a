// Palette re-ordering and colour replacement on a full 1000 x 1000 chart of 250 colours, with
// 20,000 backstitches, 10,000 knots and 20 stitch layers of 200 x 200 cells.
// Aims: re-ordering under 200 ms; replacing 100 colours by one (10 layers) under 300 ms, beside
// the same replacement as 100 single-colour calls.
#include "BenchMarks.h"
#include "chart/Chart.h"
#include "chart/LayerXml.h"
#include "chart/PaletteOrder.h"
#include "chart/StitchEdits.h"

#include <benchmark/benchmark.h>

#include <numeric>

namespace {

// Must not pass 255: makeChart stores colour numbers in bytes, and the largest it writes is
// kColours itself.
constexpr int kColours = 250;

// Returns the XML text of one layer. Each step of seed moves the layer 10 cells right and down and
// shifts its colours, so the layers overlap without being alike; the twentieth (seed 19) ends at
// cell 389, well inside the chart.
QString stitchLayer(int seed) {
    LayerXml::Document d;
    d.props.chartwidth = d.props.chartheight = 200;
    d.props.left = d.props.top = 10 * seed;
    d.props.uid = QString::number(seed + 1);
    d.stitches.reserve(200 * 200);
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 200; ++y) {
            LayerXml::StitchElement s;
            s.X = x;
            s.Y = y;
            // The leading 1 keeps colours in 1 to 250: x = 2, y = 1, seed = 0 gives 1 + 17 % 250 =
            // 18.
            s.C = 1 + (x * 7 + y * 3 + seed) % kColours;
            s.C2 = (x + y) % 9 == 0 ? 1 + (x + seed) % kColours : 0;
            s.HSDIR = s.C2 > 0 ? 1 : 0;
            d.stitches.push_back(s);
        }
    return LayerXml::write(d);
}

Chart makeChart(int layers) {
    Chart c;
    c.ChartWidth = c.ChartHeight = 1000;
    c.palTotalcols = kColours;
    // Palette entries count from 1; entry 0 keeps its default.
    for (int j = 1; j <= kColours; ++j) {
        c.palNumber[size_t(j)] = QString::number(100 + j);
        c.palName[size_t(j)] = QStringLiteral("Thread %1").arg(j);
        c.palRGB[size_t(j)] = QColor::fromHsv(j % 360, 200, 100 + j % 150);
    }
    std::uint8_t* c1 = c.Stitches1.data();
    std::uint8_t* c2 = c.Stitches2.data();
    for (int i = 0; i < CellPlane::kSize; ++i) {
        // 13 shares no factor with 250, so 250 cells in a row hold 250 different colours.
        c1[i] = std::uint8_t(1 + (i * 13) % kColours);
        // i is a multiple of 10 here, so the second colours are only 25 of the palette: 1, 11, 21
        // and so on to 241.
        if (i % 10 == 0) c2[i] = std::uint8_t(1 + (i * 7) % kColours);
    }
    addBenchLines(c, 20000, kColours);
    addBenchKnots(c, 10000, kColours);
    for (int l = 0; l < layers; ++l) {
        LayerRow row;
        row.data = stitchLayer(l);
        row.id = QString::number(l + 1);
        c.layerRows.push_back(row);
    }
    return c;
}

// Built on the first call and then kept; the benchmarks work on copies, so it stays as built.
const Chart& twentyLayers() {
    static const Chart chart = makeChart(20);
    return chart;
}

const Chart& tenLayers() {
    static const Chart chart = makeChart(10);
    return chart;
}

// Every entry moves: the palette turned round.
std::vector<int> reversed() {
    std::vector<int> order(kColours);
    // Filling from the back puts 250 first and 1 last. With an even count no entry keeps its
    // place.
    std::iota(order.rbegin(), order.rend(), 1);
    return order;
}

// Floor: copying the chart each run costs this much on its own.
void BM_Floor_CopyChart(benchmark::State& state) {
    for (auto _ : state) {
        Chart c = twentyLayers();
        benchmark::DoNotOptimize(c.Stitches1.data());
    }
}
BENCHMARK(BM_Floor_CopyChart)->Unit(benchmark::kMillisecond);

void BM_ReorderPalette(benchmark::State& state) {
    const std::vector<int> order = reversed();
    for (auto _ : state) {
        // reorderPalette changes the chart, so each run needs a fresh copy, made off the clock.
        // The copy is destroyed at the end of the loop body, with the clock running.
        state.PauseTiming();
        Chart c = twentyLayers();
        state.ResumeTiming();
        reorderPalette(c, order);
        benchmark::DoNotOptimize(c.Stitches1.data());
    }
}
BENCHMARK(BM_ReorderPalette)->Unit(benchmark::kMillisecond);

std::vector<int> hundredSources() {
    std::vector<int> from;
    // Colour 1, the target, is left out, so in the run of single calls no later call picks up
    // cells already replaced.
    for (int j = 2; j <= 200; j += 2)
        from.push_back(j);
    return from;
}

void BM_ReplaceHundredColoursOnePass(benchmark::State& state) {
    const std::vector<int> from = hundredSources();
    for (auto _ : state) {
        state.PauseTiming();
        Chart c = tenLayers();
        state.ResumeTiming();
        SearchReplace(c, from, 1, false, designArea(c));
        benchmark::DoNotOptimize(c.Stitches1.data());
    }
}
BENCHMARK(BM_ReplaceHundredColoursOnePass)->Unit(benchmark::kMillisecond);

// The same replacement as one call per colour, as the window once did it.
void BM_ReplaceHundredColoursOneCallEach(benchmark::State& state) {
    const std::vector<int> from = hundredSources();
    for (auto _ : state) {
        state.PauseTiming();
        Chart c = tenLayers();
        state.ResumeTiming();
        for (const int f : from)
            SearchReplace(c, f, 1, false);
        benchmark::DoNotOptimize(c.Stitches1.data());
    }
}
BENCHMARK(BM_ReplaceHundredColoursOneCallEach)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
