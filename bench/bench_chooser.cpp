// The thread chooser's finder: one keystroke refilters and repaints a list of 1,000 threads
// (aim: under 30 ms).
#include "app/Kestrova.h"
#include "base/Routines.h"
#include "threads/ThreadsFile.h"
#include "windows/frmPalChoicesml.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The fixed seed keeps the colours the same from run to run. Numbers go from 100 to 7093 in
// sevens, and the shade repeats every 37 threads, so entry 49 is "Thread 49 shade 12".
void writeThousandThreads(const QString& folder) {
    QRandomGenerator rng(5);
    QList<ThreadEntry> threads;
    for (int i = 0; i < 1000; ++i)
        threads.append({QString::number(100 + i * 7), QStringLiteral("Thread %1 shade %2").arg(i).arg(i % 37),
                        QColor(int(rng.bounded(256)), int(rng.bounded(256)), int(rng.bounded(256)))});
    QDir().mkpath(folder);
    ThreadsFile::write(QDir(folder).filePath(QStringLiteral("Big.threads")), threads);
}

} // namespace

static void BM_FinderKeystroke(benchmark::State& state) {
    // Declared first and so destroyed last: the folder outlives the application and the chooser
    // that use it.
    QTemporaryDir tmp;
    Kestrova app(QDir(tmp.path()).filePath(QStringLiteral("Documents")),
                 QDir(tmp.path()).filePath(QStringLiteral("AppData")));
    app.unattendedSetUp = true; // no first-start questions in a benchmark
    app.Folder_Threads = QDir(tmp.path()).filePath(QStringLiteral("threads"));
    writeThousandThreads(app.Folder_Threads);
    // The name of the file written above without its extension; folder, file and name are all in
    // place before the chooser is built.
    app.mFavThreads = QStringLiteral("Big");
    frmPalChoicesml chooser;
    chooser.dlgtype = 1;
    chooser.show();
    QApplication::processEvents();
    // After SkipWithError the timed loop below runs no iterations, so a short list gives an error
    // and not a flattering time.
    if (chooser.ListCount() != 1000) state.SkipWithError("the list did not load");
    // A user typing a name, then taking it back.
    const QStringList texts{"s",       "sh",     "sha",   "shad", "shade", "shade ", "shade 1", "shade 12",
                            "shade 1", "shade ", "shade", "shad", "sha",   "sh",     "s",       ""};
    int n = 0;
    for (auto _ : state) {
        // The 16 texts are used in a ring, and each differs from the one before it, also from the
        // empty last back to "s", because setting an unchanged text signals no change and would
        // filter nothing.
        chooser.Finder()->setText(texts[n++ % texts.size()]);
        // A table view draws its rows on its viewport, so that is the widget to repaint, at once
        // and within the timing.
        chooser.listThreads()->viewport()->repaint();
        benchmark::DoNotOptimize(chooser.ListCount());
    }
}
BENCHMARK(BM_FinderKeystroke)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // A platform already named in the environment is kept, so the benchmark can also run on a real
    // display; it must be settled before QApplication is constructed, which loads the platform
    // plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
