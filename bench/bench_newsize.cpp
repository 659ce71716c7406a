// The new-chart dialog: one step of a size slider's drag, which refreshes the texts, the preview
// and the size fields (aim: under 1 ms); and the border chooser repainting 100 listed shapes,
// each thumbnail read from its file at every paint (aim: under 16 ms), and 100 borders.
#include "controls/MiniScroll.h"
#include "windows/dlgNewSize.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

namespace {

// 100 shapes of 256 x 256 and 100 borders with a 200 x 120 preview each.
void writeFolders(const QString& shapes, const QString& borders) {
    QDir().mkpath(shapes);
    QDir().mkpath(borders);
    for (int i = 0; i < 100; ++i) {
        QImage shape(256, 256, QImage::Format_ARGB32);
        shape.fill(Qt::transparent);
        QPainter g(&shape);
        g.setBrush(QColor(i * 2, 100, 255 - i * 2));
        g.drawEllipse(10 + i % 20, 10, 200, 230 - i);
        g.end();
        shape.save(QDir(shapes).filePath(QStringLiteral("shape%1.png").arg(i, 3, 10, QLatin1Char('0'))));
        const QString base =
            QDir(borders).filePath(QStringLiteral("Border %1").arg(i, 3, 10, QLatin1Char('0')));
        QFile f(base + QStringLiteral(".border"));
        f.open(QIODevice::WriteOnly);
        QImage preview(200, 120, QImage::Format_RGB32);
        preview.fill(QColor(200, i, 40));
        preview.save(base + QStringLiteral(".jpg"));
    }
}

} // namespace

static void BM_SliderStep(benchmark::State& state) {
    dlgNewSize dialog;
    dialog.show();
    QApplication::processEvents();
    int w = 10;
    for (auto _ : state) {
        w = w >= 999 ? 10 : w + 1;
        dialog.sldwidth->value = w;
        emit dialog.sldwidth->Changing();
        benchmark::DoNotOptimize(dialog.sldheight->value);
    }
}
BENCHMARK(BM_SliderStep)->Unit(benchmark::kMicrosecond);

// The list at its form size (two rows in sight) and stretched to show ten.
static void BM_BorderListRepaint(benchmark::State& state) {
    QTemporaryDir tmp;
    dlgNewSize::Defaults defaults;
    defaults.shapesFolder = tmp.filePath(QStringLiteral("shapes"));
    defaults.bordersFolder = tmp.filePath(QStringLiteral("borders"));
    writeFolders(defaults.shapesFolder, defaults.bordersFolder);
    dlgNewSize dialog(defaults);
    dialog.bPlastic = state.range(0) == 1;
    dialog.DisclosureTriangle1->setChecked(true);
    if (dialog.lstBorders->topLevelItemCount() != 100) state.SkipWithError("the list did not fill");
    dialog.show();
    dialog.lstBorders->resize(391, int(state.range(1)));
    QApplication::processEvents();
    for (auto _ : state) {
        dialog.lstBorders->viewport()->repaint();
        benchmark::DoNotOptimize(dialog.lstBorders->topLevelItemCount());
    }
}
BENCHMARK(BM_BorderListRepaint)
    ->ArgNames({"shapes", "height"})
    ->Args({1, 122})
    ->Args({1, 630})
    ->Args({0, 122})
    ->Args({0, 630})
    ->Unit(benchmark::kMillisecond);

// Filling the list: a refill of the 100 borders with their previews.
static void BM_RefillBorders(benchmark::State& state) {
    QTemporaryDir tmp;
    dlgNewSize::Defaults defaults;
    defaults.shapesFolder = tmp.filePath(QStringLiteral("shapes"));
    defaults.bordersFolder = tmp.filePath(QStringLiteral("borders"));
    writeFolders(defaults.shapesFolder, defaults.bordersFolder);
    dlgNewSize dialog(defaults);
    for (auto _ : state) {
        dialog.RefillList();
        benchmark::DoNotOptimize(dialog.lstBorders->topLevelItemCount());
    }
}
BENCHMARK(BM_RefillBorders)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
