// The chart archive browser: listing 24 monthly archives of 2,000 entries each (aim: under 1 s),
// and copying a 50 MB entry out (aim: peak memory under 20 MB above where it started, as the copy
// streams in blocks). One archive of 20,000 entries: listed, and every entry opened and read as
// the support unpacking reads them (aim: each under 2 s; opening entries by name made both
// quadratic).
#include "chart/ChartArchive.h"
#include "platform/ZipReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <minizip/zip.h>

#include <sys/resource.h>

namespace {

// One entry of blocks times the same bytes, written block by block.
void writeZip(const QString& path, int entries, const QByteArray& bytes, int blocks = 1) {
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    for (int i = 0; i < entries; ++i) {
        zip_fileinfo info{};
        info.tmz_date.tm_year = 2024;
        info.tmz_date.tm_mday = 1;
        const QByteArray name = QByteArray::number(3700000000LL + i) + "Chart.chart";
        zipOpenNewFileInZip64(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_BEST_SPEED, 1);
        for (int b = 0; b < blocks; ++b)
            zipWriteInFileInZip(zip, bytes.constData(), unsigned(bytes.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
}

double peakMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_ListTwentyFourArchives(benchmark::State& state) {
    QTemporaryDir dir;
    for (int m = 1; m <= 24; ++m)
        writeZip(dir.filePath(QStringLiteral("Kestrova_20%1_archive.zip").arg(2400 + m)), 2000, "x");
    std::size_t rows = 0;
    for (auto _ : state)
        rows = listArchivedCharts(dir.path(), QStringLiteral("Kestrova")).size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ListTwentyFourArchives)->Unit(benchmark::kMillisecond);

void BM_ListTwentyThousandEntries(benchmark::State& state) {
    QTemporaryDir dir;
    writeZip(dir.filePath(QStringLiteral("Kestrova_202405_archive.zip")), 20000, "x");
    std::size_t rows = 0;
    for (auto _ : state)
        rows = listArchivedCharts(dir.path(), QStringLiteral("Kestrova")).size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ListTwentyThousandEntries)->Unit(benchmark::kMillisecond);

void BM_ReadEveryOfTwentyThousandEntries(benchmark::State& state) {
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("big.zip"));
    writeZip(archive, 20000, "chart bytes");
    qint64 total = 0;
    for (auto _ : state) {
        total = 0;
        platform::ZipReader zip(archive);
        for (const platform::ZipEntry& e : zip.entries()) {
            if (!zip.openEntry(e)) continue;
            bool ok = true;
            for (QByteArray block = zip.read(1 << 20, &ok); !block.isEmpty(); block = zip.read(1 << 20, &ok))
                total += block.size();
        }
    }
    state.counters["bytes"] = double(total);
}
BENCHMARK(BM_ReadEveryOfTwentyThousandEntries)->Unit(benchmark::kMillisecond);

void BM_ExtractFiftyMegabytes(benchmark::State& state) {
    QTemporaryDir dir;
    // 50 MB of noise, never held whole: a 1 MB block written 50 times (deflate cannot see repeats
    // that far apart).
    QByteArray block(1024 * 1024, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
    const QString archive = dir.filePath(QStringLiteral("Kestrova_202405_archive.zip"));
    writeZip(archive, 1, block, 50);
    const ArchivedChart chart{QStringLiteral("3700000000Chart.chart"), QString(), archive};
    const double before = peakMB();
    for (auto _ : state) {
        QString why;
        QFile::remove(dir.filePath(chart.entry));
        benchmark::DoNotOptimize(extractArchivedChart(chart, dir.path(), 512LL << 20, {}, &why));
    }
    // A copy that held the entry whole would raise the peak by 50 MB.
    state.counters["peakMB_above_start"] = peakMB() - before;
}
BENCHMARK(BM_ExtractFiftyMegabytes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
