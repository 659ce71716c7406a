// Unpacking the bundled support archive into an empty folder, as a new user's first start does:
// the whole time, and the longest stretch without a turn of the event loop (the window's stall).
// Beside it, the floor: reading every entry's bytes with nothing written.
#include "app/SupportArchive.h"
#include "platform/ZipReader.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

static const QString kArchive = QStringLiteral(":/support2020.zip");

static void BM_UnpackSupportArchive(benchmark::State& state) {
    double longestStall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        state.ResumeTiming();
        QElapsedTimer sinceTurn;
        sinceTurn.start();
        SupportInstallOptions options;
        options.archive = kArchive;
        options.folder = dir.filePath(QStringLiteral("support"));
        options.showingFile = [&](const QString&) {
            longestStall = std::max(longestStall, double(sinceTurn.nsecsElapsed()) / 1e6);
            sinceTurn.restart();
        };
        const SupportInstallResult result = installSupportArchive(options);
        longestStall = std::max(longestStall, double(sinceTurn.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(result.written);
        state.PauseTiming();
        dir.remove();
        state.ResumeTiming();
    }
    state.counters["longest_stall_ms"] = longestStall;
}
BENCHMARK(BM_UnpackSupportArchive)->Unit(benchmark::kMillisecond);

static void BM_ReadSupportArchiveFloor(benchmark::State& state) {
    for (auto _ : state) {
        platform::ZipReader zip(kArchive);
        qint64 total = 0;
        for (const platform::ZipEntry& e : zip.entries()) {
            if (e.name.endsWith(u'/') || !zip.openEntry(e)) continue;
            bool ok = true;
            for (QByteArray block = zip.read(1 << 20, &ok); !block.isEmpty(); block = zip.read(1 << 20, &ok))
                total += block.size();
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ReadSupportArchiveFloor)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
