// Cost of one debug-log line (every handler logs its failures through it).
#include "base/Routines.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

static void BM_WriteLog(benchmark::State& state) {
    QTemporaryDir dir;
    Routines::setLogFolders(dir.path(), dir.path());
    for (auto _ : state) Routines::WriteLog(QStringLiteral("benchmark line"));
}
BENCHMARK(BM_WriteLog);

BENCHMARK_MAIN();
