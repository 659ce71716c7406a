// The preferences window: loading a property list into the grid (aim: under 20 ms for 500 entries,
// with a help text for one entry in ten); OK checking the print font against 1,000 installed fonts
// and saving (aim: under 300 ms); listing the symbol sets of a support folder of 200 files (aim:
// under 50 ms).
#include "app/Kestrova.h"
#include "app/classProperties.h"
#include "windows/PrefsStrip.h"
#include "windows/frmPrefs.h"
#include "windows/pInspector.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <memory>

// The property list is built once before the timed loop, so a pass measures only the grid loading
// it. The first pass meets a fresh grid, later ones a grid loaded before.
static void BM_PutProperties(benchmark::State& state) {
    const int entries = int(state.range(0));
    classProperties list;
    for (int i = 0; i < entries; ++i) {
        // Forty entries share a section: 500 entries make 13 sections, the last with 20.
        const QString section = QStringLiteral("Section %1").arg(i / 40);
        const QString key = QStringLiteral("Property %1").arg(i);
        switch (i % 4) {
        case 0:
            list.Put(section, key, i % 3 == 0);
            break;
        case 1:
            list.Put(section, key, i);
            break;
        case 2:
            list.Put(section, key, QStringLiteral("text %1").arg(i), -1);
            break;
        default:
            list.List(section, key, QStringLiteral("02|One,Two,Three"));
            break;
        }
        // Multiples of ten are even, so the help texts fall on cases 0 and 2: entry 10 is a text,
        // entry 20 a yes/no value.
        if (i % 10 == 0)
            list.HelpTag(section, key, QStringLiteral("What property %1 does^in two lines").arg(i));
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

static void BM_OKWithManyFonts(benchmark::State& state) {
    QTemporaryDir tmp;
    Kestrova app(tmp.filePath(QStringLiteral("Documents")), tmp.filePath(QStringLiteral("AppData")));
    app.unattendedSetUp = true; // no first-start questions in a benchmark
    app.Event_Open();
    QStringList fonts;
    for (int i = 0; i < 1000; ++i)
        fonts << QStringLiteral("Family %1").arg(i, 4, 10, QChar(u'0'));
    // Differs from the last family in the list only by its small f, so a search from the front has
    // to pass the other 999 names.
    app.fontname = QStringLiteral("family 0999");
    for (auto _ : state) {
        state.PauseTiming();
        auto dialog = std::make_unique<frmPrefs>(app);
        // Set after construction, so the check runs over these 1,000 names whatever fonts the
        // machine has.
        dialog->fontFamilies = fonts;
        state.ResumeTiming();
        dialog->btnOK_action();
        benchmark::DoNotOptimize(app.fontname);
        state.PauseTiming();
        // Destroyed here while the clock is stopped; left to the end of the loop body, the
        // destruction would be timed.
        dialog.reset();
        state.ResumeTiming();
    }
    // OK has to put the list's own spelling, with the capital F, into the app; otherwise the run
    // is reported as an error.
    if (app.fontname != QStringLiteral("Family 0999")) state.SkipWithError("the font was not found");
}
BENCHMARK(BM_OKWithManyFonts)->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_SymbolSetList(benchmark::State& state) {
    QTemporaryDir tmp;
    QImage sheet(3840, 30, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    // The remainder by four picks the name: 50 pictures ending in symbols.png, 50 text files and
    // 100 other pictures.
    for (int i = 0; i < 200; ++i) {
        const QString name = i % 4 == 0   ? QStringLiteral("set%1symbols.png").arg(i)
                             : i % 4 == 1 ? QStringLiteral("notes%1sym.txt").arg(i)
                                          : QStringLiteral("other%1.png").arg(i);
        if (name.endsWith(QLatin1String(".png")))
            sheet.save(tmp.filePath(name));
        else {
            QFile f(tmp.filePath(name));
            f.open(QIODevice::WriteOnly);
            f.write("1,40\n");
        }
    }
    for (auto _ : state) {
        const QStringList sets = PrefsStrip::symbolSets(tmp.path());
        benchmark::DoNotOptimize(sets.size());
    }
}
BENCHMARK(BM_SymbolSetList)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform plugin when made. A value already
    // set is kept, so the benchmarks can also run on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
