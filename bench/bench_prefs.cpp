// The preferences sheet: loading a property list into the grid (aim: under 20 ms for 500 entries),
// with a help text for one entry in ten, as the preferences window loads its sheet.
#include "app/classProperties.h"
#include "windows/pInspector.h"

#include <QApplication>

#include <benchmark/benchmark.h>

static void BM_PutProperties(benchmark::State& state) {
    const int entries = int(state.range(0));
    classProperties list;
    for (int i = 0; i < entries; ++i) {
        const QString section = QStringLiteral("Section %1").arg(i / 40);
        const QString key = QStringLiteral("Property %1").arg(i);
        switch (i % 4) {
        case 0: list.Put(section, key, i % 3 == 0); break;
        case 1: list.Put(section, key, i); break;
        case 2: list.Put(section, key, QStringLiteral("text %1").arg(i), -1); break;
        default: list.List(section, key, QStringLiteral("02|One,Two,Three")); break;
        }
        if (i % 10 == 0) list.HelpTag(section, key, QStringLiteral("What property %1 does^in two lines").arg(i));
    }
    pInspector grid;
    grid.resize(817, 500);
    grid.show();
    QApplication::processEvents();
    for (auto _ : state) {
        grid.Put_Properties(list);
        benchmark::DoNotOptimize(grid.rowCount());
    }
}
BENCHMARK(BM_PutProperties)->Arg(60)->Arg(500)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
