// The page renderer on a 999 x 999 chart with split and blended cells: a 100 x 100 cell page at 16
// pixels a cell in every page style and stitch look (the time is per 10,000 cells); a full Letter
// page at printer factor 3 (a 3672 x 4557 picture, 60 columns of 57 pixels) in every style, aim
// under 150 ms; and the overlay of 100,000 backstitches and 100,000 knots culled to one Letter
// page, aim under 20 ms. The floor: filling the Letter page picture once.
#include "chart/Chart.h"
#include "render/ClothAndCanvasPictures.h"
#include "render/DesignViewState.h"
#include "render/PageRenderer.h"
#include "render/PrintedOverlay.h"
#include "render/RenderSettings.h"
#include "render/SymbolSheet.h"
#include "render/SymbolTiles.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Look {
    int code, stitchLook;
};
constexpr Look kLooks[] = {{0, -1}, {1, -1}, {2, -1}, {3, -1}, {4, -1}, {4, 0}, {4, 1},
                           {4, 2},  {4, 3},  {4, 4},  {5, -1}, {6, -1}, {7, -1}};

struct Scene {
    QTemporaryDir support;
    SymbolSheet sheet;
    Chart chart;
    DesignViewState view;
    RenderSettings set = RenderSettings::defaults();
    std::unique_ptr<SymbolTiles> tiles;
    std::unique_ptr<PageSource> src;

    Scene() {
        chart.ChartWidth = chart.ChartHeight = 999;
        chart.palTotalcols = 40;
        QRandomGenerator random(7);
        chart.palRGB[0] = QColor(0xFFFFFF);
        for (int i = 1; i <= 40; ++i) {
            chart.palRGB[size_t(i)] =
                QColor::fromHsv((i * 37) % 360, 80 + (i * 53) % 170, 90 + (i * 29) % 160);
            chart.palrgbalt[size_t(i)] = chart.palRGB[size_t(i)];
            chart.palSymbol[size_t(i)] = i;
            chart.palNumber[size_t(i)] = QString::number(300 + i);
            chart.palStrands[size_t(i)] = 2;
        }
        for (int i : {5, 12, 33})
            chart.palRGBBlend[size_t(i)] = QColor(0xF0F0F0);
        chart.ThinGridcolor = QColor(0xA0A0A0);
        chart.ThickGridColor = QColor(0x202020);
        // Patches of colour, one cell in ten split, a few empty.
        for (int x = 0; x < 999; ++x)
            for (int y = 0; y < 999; ++y) {
                const int patch = 1 + ((x / 7) * 13 + (y / 5) * 7) % 40;
                const int roll = int(random.bounded(100));
                if (roll < 4) continue;
                chart.SetFull(x, y, patch);
                if (roll >= 90) {
                    chart.SetCul2(x, y, 1 + int(random.bounded(40)));
                    chart.SetHSDir(x, y, 1 + roll % 2);
                }
            }
        sheet.folder_support = support.path();
        sheet.dosymbols(false, false);
        set.colsymsorig = sheet.colsymsorig;
        tiles = std::make_unique<SymbolTiles>(chart, sheet, set.tilePrefs);
        tiles->bPrinting = true;
        view.SquareSize = view.squaresizey = 12;
        SetClothView(view, set, chart.palRGB[0]);
        src = std::unique_ptr<PageSource>(
            new PageSource{chart, view, *tiles, set, PagePrefs(), 0, 0, QString(), false, false, nullptr});
        src->prefs.printtitle = false;
    }

    void look(const Look& l) {
        set.nDiamondStyle = set.tilePrefs.nDiamondStyle = l.stitchLook;
        tiles->bAsTentStitch = l.code == kPageTent;
        if (l.code != kPageDyedCanvas)
            tiles->create_col_sym(true, l.code == kPageTent ? kPageStitched : l.code);
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

PageRenderArgs args(int code, int x1, int y1, int nx, int ny, int cell, int offX, int offY) {
    PageRenderArgs a;
    a.type = code;
    a.x1 = x1;
    a.y1 = y1;
    a.nx = nx;
    a.ny = ny;
    a.cell = cell;
    a.offX = offX;
    a.offY = offY;
    a.centreX = a.centreY = 500;
    a.showFooter = true;
    return a;
}

void drawPages(benchmark::State& state, QImage& page, const PageRenderArgs& a) {
    Scene& s = scene();
    QPainter warm(&page);
    renderpage(*s.src, &warm, a);
    warm.end();
    for (auto _ : state) {
        QPainter g(&page);
        renderpage(*s.src, &g, a);
        g.end();
        benchmark::DoNotOptimize(page.constBits());
    }
}

// 100 x 100 cells at 16 pixels a cell: the time is per 10,000 cells.
void BM_PagePer10kCells(benchmark::State& state) {
    Scene& s = scene();
    s.look(kLooks[state.range(0)]);
    QImage page(100 * 16 + 2 * 32, 100 * 16 + 2 * 48, QImage::Format_ARGB32_Premultiplied);
    drawPages(state, page, args(kLooks[state.range(0)].code, 450, 450, 99, 99, 16, 32, 48));
}

// A Letter page at factor 3: 3672 x 4557 pixels, 60 columns of 57 pixels, 75 rows.
constexpr int kLetterW = 3672, kLetterH = 4557, kLetterCell = 57, kLetterOffX = 114, kLetterOffY = 114;

void BM_LetterPage(benchmark::State& state) {
    Scene& s = scene();
    s.look(kLooks[state.range(0)]);
    QImage page(kLetterW, kLetterH, QImage::Format_ARGB32_Premultiplied);
    drawPages(state, page,
              args(kLooks[state.range(0)].code, 300, 300, 59, 74, kLetterCell, kLetterOffX, kLetterOffY));
}

void BM_LetterPageFloor(benchmark::State& state) {
    QImage page(kLetterW, kLetterH, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        page.fill(Qt::white);
        benchmark::DoNotOptimize(page.constBits());
    }
}

// 100,000 backstitches and 100,000 knots spread over the whole chart; one Letter page of them
// (some 450 of each) drawn.
void BM_OverlayCulled(benchmark::State& state) {
    static Scene* marked = [] {
        Scene* s = new Scene;
        QRandomGenerator random(11);
        s->chart.colBackStitches.reserve(100000);
        s->chart.colKnots.reserve(100000);
        for (int i = 0; i < 100000; ++i) {
            BackStitch line;
            line.x1 = random.bounded(998);
            line.y1 = random.bounded(998);
            line.x2 = line.x1 + 1;
            line.y2 = line.y1 + (i % 3) * 0.5;
            line.cul = 1 + i % 40;
            line.sequence = i;
            line.CreateStringVersion();
            s->chart.colBackStitches.insert(BackstitchLineKey(line), line);
            Knot knot;
            knot.bIsBead = i % 2;
            knot.x1 = random.bounded(998) + 0.5;
            knot.y1 = random.bounded(998) + 0.5;
            knot.Cul = 1 + i % 40;
            s->chart.colKnots.insert(KnotDictKey(knot), knot);
        }
        return s;
    }();
    QImage page(kLetterW, kLetterH, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    const QRectF block(kLetterOffX, kLetterOffY, 60 * kLetterCell + 1, 75 * kLetterCell + 2);
    // The stitching order is sorted once per change of the lines, not per page.
    {
        QPainter g(&page);
        drawbackstitches_onprinter(*marked->src, g, 40, 40, kLetterOffX, kLetterOffY, kLetterCell, 1, block);
    }
    for (auto _ : state) {
        QPainter g(&page);
        drawbackstitches_onprinter(*marked->src, g, 40, 40, kLetterOffX, kLetterOffY, kLetterCell, 1, block);
        g.end();
        benchmark::DoNotOptimize(page.constBits());
    }
}

void looks(benchmark::internal::Benchmark* b) {
    for (int i = 0; i < int(std::size(kLooks)); ++i)
        b->Arg(i);
}

} // namespace

BENCHMARK(BM_PagePer10kCells)->Apply(looks)->ArgName("look")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LetterPage)->Apply(looks)->ArgName("look")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LetterPageFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverlayCulled)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
