// Building one window's menu bar from the menu tables (the tables read and the pictures opened
// once, as the application object keeps them). Aim: under 30 ms. The floor beside it builds the
// same number of bare actions into one menu.
#include "app/CommandRegistry.h"
#include "app/MenuBarBuilder.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <benchmark/benchmark.h>

namespace {

const MenuCatalogue& catalogue() {
    static const MenuCatalogue tables = MenuCatalogue::load();
    return tables;
}

const CommandRegistry& registry() {
    static const CommandRegistry commands = [] {
        CommandRegistry r;
        registerAllCommands(r);
        return r;
    }();
    return commands;
}

void BM_BuildBar(benchmark::State& state) {
    MenuBarBuilder builder(catalogue(), registry());
    {
        QMenuBar warm;
        builder.build(warm, nullptr);
    }
    for (auto _ : state) {
        QMenuBar bar;
        builder.build(bar, nullptr);
        benchmark::DoNotOptimize(bar.actions().size());
    }
}
BENCHMARK(BM_BuildBar)->Unit(benchmark::kMillisecond);

// A layer editor's bar from the description all editors share. Aim: under 20 ms.
void BM_BuildLayerEditorBar(benchmark::State& state) {
    static const MenuCatalogue layer = MenuCatalogue::layerBar(catalogue());
    MenuBarBuilder builder(layer, registry());
    for (auto _ : state) {
        QMenuBar bar;
        builder.build(bar, nullptr);
        benchmark::DoNotOptimize(bar.actions().size());
    }
}
BENCHMARK(BM_BuildLayerEditorBar)->Unit(benchmark::kMillisecond);

// What the first window pays once more: reading the tables.
void BM_LoadTables(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(MenuCatalogue::load().entries().size());
}
BENCHMARK(BM_LoadTables)->Unit(benchmark::kMillisecond);

void BM_BareActionsFloor(benchmark::State& state) {
    const qsizetype count = catalogue().entries().size();
    for (auto _ : state) {
        QMenuBar bar;
        QMenu* menu = bar.addMenu(QStringLiteral("m"));
        for (qsizetype i = 0; i < count; ++i)
            menu->addAction(QStringLiteral("item"));
        benchmark::DoNotOptimize(menu->actions().size());
    }
}
BENCHMARK(BM_BareActionsFloor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
