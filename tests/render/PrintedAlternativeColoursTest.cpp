// A chart whose alternative colours were never chosen (all black, as in the shipped samples) prints
// in its thread colours: "Alternate Colors" is the print window's default, and the repair happens as
// the chart is read, so the printed page and the printed key both see it.
#include "AppFixture.h"
#include "chart/Chart.h"
#include "chart/ChartFile.h"
#include "chart/ChartOpening.h"
#include "chart/Usage.h"
#include "render/ColourKey.h"
#include "render/DesignViewState.h"
#include "render/PageRenderer.h"
#include "render/RenderSettings.h"
#include "render/SymbolSheet.h"
#include "render/SymbolTiles.h"

#include <QDir>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

QString sample(const char* name) {
    return QDir(testDataPath(QStringLiteral("../../resources/support/sample charts")))
        .filePath(QString::fromLatin1(name) + QStringLiteral(".chart"));
}

bool readSample(const char* name, Chart& chart) {
    const ChartFileBytes bytes = readChartFileBytes(sample(name));
    if (!bytes.message.isEmpty() || !bytes.failure.isEmpty()) return false;
    return LoadChartNew(chart, bytes.bytes).ok;
}

} // namespace

TEST(PrintedAlternativeColours, KnittedHeartPrintsItsThreadColours) {
    Chart chart;
    ASSERT_TRUE(readSample("Knitted Heart", chart));
    // A stitched whole cell and its thread.
    int cx = -1, cy = -1, entry = 0;
    for (int y = 0; y < chart.ChartHeight && entry == 0; ++y)
        for (int x = 0; x < chart.ChartWidth && entry == 0; ++x)
            if (const int c = chart.Stitches1[CellIndex(x, y)]; c > 0 && chart.StitchesDir[CellIndex(x, y)] == 0) {
                cx = x, cy = y, entry = c;
            }
    ASSERT_GT(entry, 0);
    const QColor thread = chart.palRGB[size_t(entry)];
    ASSERT_NE(thread.rgb(), QColor(Qt::black).rgb()) << "the sample's thread is black itself";

    // The page in colour blocks with the alternative colours, as a print with the window's defaults.
    const int cell = 8;
    SymbolSheet sheet;
    RenderSettings settings = RenderSettings::defaults();
    SymbolTiles tiles(chart, sheet, settings.tilePrefs);
    DesignViewState view;
    view.SquareSize = view.squaresizey = cell;
    PagePrefs prefs;
    prefs.bprintRealCols = false;
    prefs.chkGrid = prefs.bPrintCentres = prefs.printRowNumbers = prefs.bShowPageNo = prefs.printtitle = false;
    PageSource src{chart, view, tiles, settings, prefs, 0, 0, QString(), false, false, nullptr};
    PageRenderArgs a;
    a.type = kPageBlocks;
    a.nx = chart.ChartWidth - 1;
    a.ny = chart.ChartHeight - 1;
    a.cell = cell;
    a.totalW = chart.ChartWidth;
    a.totalH = chart.ChartHeight;
    QImage page(chart.ChartWidth * cell + 2, chart.ChartHeight * cell + 2, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter g(&page);
        renderpage(src, &g, a);
    }
    // The cell's middle, a pixel off the centre lines.
    const QColor printed = page.pixelColor(cx * cell + cell / 2 - 1, cy * cell + cell / 2 + 1);
    EXPECT_EQ(printed.rgb(), thread.rgb()) << "printed " << qPrintable(printed.name()) << ", thread "
                                           << qPrintable(thread.name());

    // The printed key's swatch of its first row, palette entry 1, is that thread's colour, too.
    ChartUsage usage;
    Get_usage(chart, usage, 0, 0, chart.ChartWidth, chart.ChartHeight, true, 0);
    ASSERT_GE(chart.palTotalcols, 1);
    KeyPageSettings keySettings;
    keySettings.bprintRealCols = false;
    QImage key(1240, 1754, QImage::Format_RGB32);
    {
        QPainter g(&key);
        renderkey(g, key.size(), chart, usage, {}, 1, 1, keySettings);
    }
    const double pitch = 18 * 1.15;
    const QColor swatch = key.pixelColor(34, int(pitch + 4.5 + pitch / 2));
    EXPECT_EQ(swatch.rgb(), chart.palRGB[1].rgb());
}
