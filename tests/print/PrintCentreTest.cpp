// Where a printed page marks the chart's centre: the red centre lines stand in the column and row
// the pattern book marks, the middle of the chart moved by the chart's X and Y offsets.
#include "print/Print.h"

#include "base/Routines.h"
#include "chart/Chart.h"
#include "chart/Usage.h"
#include "render/DesignViewState.h"
#include "render/RenderSettings.h"
#include "render/SymbolSheet.h"
#include "render/SymbolTiles.h"

#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The page column (vertical) or row (horizontal) holding the most pure red pixels; -1 for none.
int redLine(const QImage& page, bool vertical) {
    const int n = vertical ? page.width() : page.height();
    const int m = vertical ? page.height() : page.width();
    int best = -1, bestCount = 0;
    for (int i = 0; i < n; ++i) {
        int count = 0;
        for (int j = 0; j < m; ++j)
            if (page.pixel(vertical ? i : j, vertical ? j : i) == qRgb(255, 0, 0)) ++count;
        if (count > bestCount) {
            bestCount = count;
            best = i;
        }
    }
    // A line runs most of the grid; a stray red pixel is not one.
    return bestCount > m / 4 ? best : -1;
}

// The first page column of each vertical line of that colour, left to right.
QList<int> lines(const QImage& page, QRgb colour) {
    QList<int> out;
    bool inLine = false;
    for (int x = 0; x < page.width(); ++x) {
        int count = 0;
        for (int y = 0; y < page.height(); ++y)
            if (page.pixel(x, y) == colour) ++count;
        const bool line = count > page.height() / 4;
        if (line && !inLine) out.append(x);
        inLine = line;
    }
    return out;
}

class PrintCentreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        Routines::setLogFolders(dir.path(), dir.path());
        chart.ChartWidth = 40;
        chart.ChartHeight = 24;
        chart.palTotalcols = 1;
        setup.setOutputFormat(QPrinter::PdfFormat);
        setup.setPageSize(QPageSize(QPageSize::Letter));
        setup.setResolution(72);
        job.ps = &setup;
        job.prefs.folder_temp = dir.filePath(QStringLiteral("temp"));
        job.prefs.OverridePrintQuality = 0.5;
        job.prefs.m_printmap = false;
        job.pagePrefs.bPrintCentres = true;
        job.usage = &usage;
    }
    void TearDown() override { Routines::setLogFolders({}, {}); }

    // The preview of the only page of the whole chart.
    QImage page(int xoffset, int yoffset) {
        chart.xoffset = xoffset;
        chart.yoffset = yoffset;
        PrintRequest r;
        r.x2 = chart.ChartWidth - 1;
        r.y2 = chart.ChartHeight - 1;
        r.columns = 48;
        r.printKey = false;
        EXPECT_EQ(job.Print(r), 1);
        return job.pages.isEmpty() ? QImage() : job.pages.first();
    }

    QTemporaryDir dir;
    Chart chart;
    DesignViewState view;
    SymbolSheet sheet;
    SymbolTilePrefs tilePrefs;
    SymbolTiles tiles{chart, sheet, tilePrefs};
    RenderSettings settings = RenderSettings::defaults();
    ChartUsage usage;
    QPrinter setup;
    PrintJob job{chart, view, tiles, settings};
};

TEST_F(PrintCentreTest, OffsetsMoveTheCentreLinesByWholeCells) {
    const QImage centred = page(0, 0);
    ASSERT_FALSE(centred.isNull());
    const int x0 = redLine(centred, true), y0 = redLine(centred, false);
    ASSERT_GE(x0, 0);
    ASSERT_GE(y0, 0);
    // One cell's width and height, from an offset of one.
    const QImage one = page(1, 1);
    const int cellW = redLine(one, true) - x0, cellH = redLine(one, false) - y0;
    ASSERT_GT(cellW, 2);
    ASSERT_GT(cellH, 2);
    struct Case {
        int x, y;
    } const cases[] = {{3, 0}, {0, 3}, {-2, -4}, {3, 2}};
    for (const Case& c : cases) {
        const QImage moved = page(c.x, c.y);
        EXPECT_NE(moved, centred) << c.x << "," << c.y;
        EXPECT_NEAR(redLine(moved, true), x0 + c.x * cellW, 1 + std::abs(c.x)) << c.x << "," << c.y;
        EXPECT_NEAR(redLine(moved, false), y0 + c.y * cellH, 1 + std::abs(c.y)) << c.x << "," << c.y;
    }
}

// The pattern book marks the left edge of column Floor(width / 2) + X offset. A print of the whole
// chart marks the same column: counted from the thick lines (every 10 columns here, blue), the red
// line stands offset cells right of column 20 for a width of 40 and of 41 alike.
TEST_F(PrintCentreTest, PrintMarksTheBooksCentreColumn) {
    chart.hpival = 10;
    chart.ThickGridColor = QColor(0, 0, 255);
    for (const int width : {40, 41}) {
        chart.ChartWidth = width;
        const QImage moved = page(3, 0);
        const QList<int> thick = lines(moved, qRgb(0, 0, 255));
        ASSERT_GE(thick.size(), 4) << width; // columns 0, 10, 20, 30 at least
        const double cellW = (thick[3] - thick[0]) / 30.0;
        EXPECT_NEAR(redLine(moved, true), thick[2] + 3 * cellW, 2) << width;
    }
}

} // namespace
