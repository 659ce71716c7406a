// The preview's page picture is used again from one call to the next and handed to the page list
// without a copy: a page someone still holds never changes, and every page starts blank.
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

namespace {

class PrintPagePicture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        Routines::setLogFolders(dir.path(), dir.path());
        // Three pages across: the left one red, the middle one blue, the right one empty.
        chart.ChartWidth = 100;
        chart.ChartHeight = 30;
        chart.palTotalcols = 2;
        chart.palRGB[1] = chart.palrgbalt[1] = QColor(220, 0, 0);
        chart.palRGB[2] = chart.palrgbalt[2] = QColor(0, 0, 220);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 80; ++x)
                chart.SetFull(x, y, x < 40 ? 1 : 2);
        setup.setOutputFormat(QPrinter::PdfFormat);
        setup.setPageSize(QPageSize(QPageSize::Letter));
        setup.setResolution(72);
        job.ps = &setup;
        job.prefs.folder_temp = dir.filePath(QStringLiteral("temp"));
        job.prefs.OverridePrintQuality = 0.5;
        job.usage = &usage;
    }
    void TearDown() override { Routines::setLogFolders({}, {}); }

    // The preview of one page (from 0), as the print window's count asks for it.
    QImage preview(int page) {
        PrintRequest r;
        r.x2 = 99;
        r.y2 = 29;
        r.columns = 40;
        r.pageWanted = page;
        EXPECT_EQ(job.Print(r), 3);
        return job.pages.value(page);
    }
    static int count(const QImage& page, QRgb colour) {
        int n = 0;
        for (int y = 0; y < page.height(); y += 3)
            for (int x = 0; x < page.width(); x += 3)
                n += page.pixel(x, y) == colour;
        return n;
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

TEST_F(PrintPagePicture, PagesKeptStayAndNewOnesStartBlank) {
    const QRgb red = qRgb(220, 0, 0), blue = qRgb(0, 0, 220);
    const QImage first = preview(0);
    ASSERT_FALSE(first.isNull());
    const QImage redPage = first.copy();
    ASSERT_GT(count(redPage, red), 100);
    EXPECT_EQ(count(redPage, blue), 0);

    // Held by the caller: the next call draws elsewhere.
    const QImage second = preview(1);
    EXPECT_EQ(first, redPage);
    EXPECT_GT(count(second, blue), 100);
    EXPECT_EQ(count(second, red), 0);
    const QImage bluePage = second.copy();

    // Nothing held any more: the picture is used again, blank first.
    QImage released = preview(0);
    EXPECT_EQ(released, redPage);
    released = QImage();
    EXPECT_EQ(preview(2), preview(2)); // the empty page, twice
    EXPECT_EQ(count(job.pages[2], red) + count(job.pages[2], blue), 0);
    EXPECT_EQ(preview(1), bluePage);
    EXPECT_EQ(second, bluePage);
    EXPECT_EQ(job.p.size(), redPage.size());
}

} // namespace
