// Whole-chart pictures: the stitched view's sizes, the thumbnail, and the commands that save them
// from a copy of the chart.
#include "ChartWindows.h"

#include "chart/Chart.h"
#include "design/DesignWindow.h"
#include "windows/ChartPictureExport.h"
#include "windows/FileExportCommands.h"

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ChartPictureExport, StitchedViewSizes) {
    struct Case {
        int w, h, sq, sqy;
        QSize size;
    } const cases[] = {{150, 150, 16, 16, QSize(4800, 4800)}, {151, 10, 16, 16, QSize(3624, 240)},
                       {500, 20, 12, 12, QSize(12000, 480)},  {999, 999, 12, 12, QSize(15984, 15984)},
                       {40, 100, 16, 12, QSize(1280, 2400)}};
    for (const Case& c : cases)
        EXPECT_EQ(stitchedViewSize(c.w, c.h, c.sq, c.sqy), c.size) << c.w << " x " << c.h;
}

TEST(ChartPictureExport, ThumbnailShowsFirstColoursOnTheCloth) {
    Chart chart;
    chart.ChartWidth = 3;
    chart.ChartHeight = 2;
    chart.palTotalcols = 2;
    chart.palRGB[0] = QColor(250, 240, 230);
    chart.palRGB[1] = QColor(200, 0, 0);
    chart.palRGB[2] = QColor(0, 0, 200);
    chart.Add_Stitch(1, 0, Chart::kFull, 1);
    chart.Add_Stitch(2, 1, Chart::kFull, 2);
    const QImage pic = chartThumbnail(chart);
    ASSERT_EQ(pic.size(), QSize(3, 2));
    EXPECT_EQ(QColor(pic.pixel(0, 0)), chart.palRGB[0]);
    EXPECT_EQ(QColor(pic.pixel(1, 0)), chart.palRGB[1]);
    EXPECT_EQ(QColor(pic.pixel(2, 1)), chart.palRGB[2]);
}

class PictureExportCommandTest : public ChartWindowTest {};

TEST_F(PictureExportCommandTest, StitchedViewOfACopyNamedAfterTheChart) {
    win->Add_Stitch(2, 2, Chart::kFull, 1);
    win->m_originalname = QStringLiteral("/nowhere/Rose.chart");
    win->setWindowTitle(QStringLiteral("Rose.chart"));
    const Chart before = static_cast<const Chart&>(*win);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("rose.png"));
    dialogs.answer(path);
    EXPECT_TRUE(_mnuExportStitch_Action(*win));
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_TRUE(dialogs.shown[0].initial.endsWith(QStringLiteral("Rose_view.png")));
    EXPECT_EQ(QImageReader(path).size(), QSize(120 * 32, 90 * 32));
    EXPECT_EQ(dialogs.openedUrls().size(), 1);
    EXPECT_TRUE(win->Stitches1 == before.Stitches1);
    EXPECT_EQ(win->ChartTitle, before.ChartTitle);

    const QString thumb = QDir(dir.path()).filePath(QStringLiteral("preview.png"));
    dialogs.answer(thumb);
    EXPECT_TRUE(_ExportPNG_Action(*win));
    EXPECT_EQ(QImageReader(thumb).size(), QSize(120, 90));
}

} // namespace
