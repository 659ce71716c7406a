// Motif files and the clip: a full 999 x 999 motif written (aim: under 0.5 s, beside the floor of
// writing its bytes at once), read back as a chart and loaded into the clip (aim: under 0.5 s
// each); thumbnails of 200 motifs drawn and then read from their cache; the paste preview of the
// full clip at 20 pixels a cell for a full HD view (aim: under 100 MB peak, reported as
// peak_MB); the interface-thread part of a copy of the whole chart, clip copy and the copy handed to
// the recent-clips writer (aim: under 50 ms); and a border round a 900 x 900 chart with a 10-cell
// repeat (aim: under 1 s).
#include "BenchMarks.h"
#include "app/Kestrova.h"
#include "chart/ClipCopy.h"
#include "chart/InternalClip.h"
#include "design/DesignWindow.h"
#include "design/StructureCommands.h"
#include "formats/MotifFile.h"
#include "formats/MotifThumbnail.h"
#include "render/ClipPicture.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstddef>
#include <memory>

namespace {

const Chart& benchChart() {
    static const Chart chart = fullBenchChart();
    return chart;
}

const InternalClip& fullClip() {
    static const std::unique_ptr<InternalClip> clip = [] {
        auto c = std::make_unique<InternalClip>();
        copyToClip(*c, benchChart(), MarkArea{0, 0, 998, 998, nullptr}, 0);
        return c;
    }();
    return *clip;
}

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

QString fullMotif() {
    static const QString path = [] {
        const QString p = folder().filePath(QStringLiteral("full.motif"));
        QString why;
        writeMotifFile(p, composeClipMotif(fullClip(), nullptr), &why);
        return p;
    }();
    return path;
}

void BM_MotifWriteFloor(benchmark::State& state) {
    const QByteArray bytes = composeClipMotif(fullClip(), nullptr);
    const QString path = folder().filePath(QStringLiteral("floor.motif"));
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    state.counters["MB"] = double(bytes.size()) / 1e6;
}
BENCHMARK(BM_MotifWriteFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MotifWrite(benchmark::State& state) {
    const QString path = folder().filePath(QStringLiteral("written.motif"));
    QString why;
    for (auto _ : state)
        writeMotifFile(path, composeClipMotif(fullClip(), nullptr), &why);
}
BENCHMARK(BM_MotifWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MotifOpenAsChart(benchmark::State& state) {
    const QString path = fullMotif();
    auto chart = std::make_unique<Chart>();
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadMotifAsChart(*chart, path).ok);
}
BENCHMARK(BM_MotifOpenAsChart)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MotifIntoClip(benchmark::State& state) {
    const QString path = fullMotif();
    auto clip = std::make_unique<InternalClip>();
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadMotifIntoClip(*clip, path).ok);
}
BENCHMARK(BM_MotifIntoClip)->Unit(benchmark::kMillisecond)->UseRealTime();

// 200 motifs of 60 x 60; cold: every thumbnail drawn and saved, cached: every one read back.
void BM_Thumbnails(benchmark::State& state) {
    const bool cached = state.range(0) != 0;
    QTemporaryDir dir;
    InternalClip clip;
    copyToClip(clip, benchChart(), MarkArea{0, 0, 59, 59, nullptr}, 0);
    const QByteArray bytes = composeClipMotif(clip, nullptr);
    QStringList files;
    for (int i = 0; i < 200; ++i) {
        files << dir.filePath(QStringLiteral("m%1.motif").arg(i));
        QFile f(files.last());
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    if (cached)
        for (const QString& f : files)
            prevmotif(f, 48, 14, false, Qt::black);
    for (auto _ : state) {
        if (!cached) {
            state.PauseTiming();
            for (const QString& f : files)
                QFile::remove(f.left(f.size() - 6) + QStringLiteral(".png"));
            state.ResumeTiming();
        }
        for (const QString& f : files)
            benchmark::DoNotOptimize(prevmotif(f, 48, 14, false, Qt::black));
    }
}
BENCHMARK(BM_Thumbnails)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

long peakKilobytes() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return use.ru_maxrss;
}

// The preview of the whole clip as the paste builds it for a 1920 x 1080 view at 20 pixels a cell:
// a window of twice the view round the clip's middle.
void BM_PastePreview(benchmark::State& state) {
    const InternalClip& clip = fullClip();
    const int cell = 20, viewColumns = 1920 / cell + 2, viewRows = 1080 / cell + 2;
    const int w = clip.selright - clip.selleft, h = clip.selbottom - clip.seltop;
    const int firstColumn = std::max(0, w / 2 - viewColumns), firstRow = std::max(0, h / 2 - viewRows);
    const long before = peakKilobytes();
    for (auto _ : state) {
        QImage picture(std::min(w + 10 - firstColumn, 2 * viewColumns) * cell,
                       std::min(h + 10 - firstRow, 2 * viewRows) * cell, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter g(&picture);
        rendermotif(g, clip, cell, cell, nullptr, firstColumn, firstRow);
    }
    state.counters["peak_MB"] = double(peakKilobytes()) / 1024.0;
    state.counters["growth_MB"] = double(peakKilobytes() - before) / 1024.0;
}
BENCHMARK(BM_PastePreview)->Unit(benchmark::kMillisecond)->UseRealTime();

// What Ctrl+C does on the interface thread: the selection into the clip, then the clip copied for
// the writer.
void BM_CopyForRecentClip(benchmark::State& state) {
    auto clip = std::make_unique<InternalClip>();
    for (auto _ : state) {
        copyToClip(*clip, benchChart(), MarkArea{0, 0, 998, 998, nullptr}, 0);
        auto handed = std::make_shared<const InternalClip>(*clip);
        benchmark::DoNotOptimize(handed.get());
    }
}
BENCHMARK(BM_CopyForRecentClip)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 32 x 32 border of 11-cell margins (a 10-cell repeat) grown round a 900 x 900 chart.
void BM_BorderRound900(benchmark::State& state) {
    QTemporaryDir folders;
    auto app = std::make_unique<Kestrova>(folders.filePath(QStringLiteral("Documents")),
                                          folders.filePath(QStringLiteral("AppData")));
    app->unattendedSetUp = true; // no first-start questions in a benchmark
    const QString borderFile = folders.filePath(QStringLiteral("Lace.border"));
    {
        const int slot = app->CreateNewDoc(32, 32, 14.0, false, false, false, false, false);
        DesignWindow* maker = app->charts[std::size_t(slot)];
        // Threads as a user's chart has them, each on its own symbol: a palette on one symbol
        // would stop the border's opening at the duplicate-symbol question.
        maker->palTotalcols = 3;
        for (int i = 1; i <= 3; ++i) {
            maker->palRGB[std::size_t(i)] = maker->palrgbalt[std::size_t(i)] = QColor::fromHsv(i * 90, 200, 200);
            maker->palNumber[std::size_t(i)] = QString::number(300 + i);
            maker->palSymbol[std::size_t(i)] = i;
        }
        for (int x = 0; x < 32; ++x)
            for (int y = 0; y < 32; ++y)
                if (x < 11 || x > 20 || y < 11 || y > 20) maker->SetFull(x, y, 1 + (x + y) % 3);
        maker->borderLeft = maker->borderright = maker->bordertop = maker->borderbottom = 11;
        maker->SaveChart(borderFile, true, false, false, false);
        maker->bchangedsincesave(false);
        maker->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The chart's design goes into the middle, as Add Border pastes it.
    copyToClip(app->internalClip, benchChart(), MarkArea{0, 0, 899, 899, nullptr}, Kestrova::kMaxCharts);
    for (auto _ : state) {
        QString why;
        const int slot = newBorderedChart(*app, borderFile, 900, 900, &why);
        if (slot >= 0) app->PasteintoDocument(slot, 11, 11, -1, true);
        state.PauseTiming();
        if (slot >= 0) {
            DesignWindow* win = app->charts[std::size_t(slot)];
            win->bchangedsincesave(false);
            win->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            state.SkipWithError(why.toUtf8().constData());
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BorderRound900)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
