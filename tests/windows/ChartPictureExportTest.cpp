// Whole-chart pictures: the stitched view's sizes, the thumbnail, and the commands that save them
// from a copy of the chart.
#include "ChartWindows.h"

#include "chart/Chart.h"
#include "controls/QKBar.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "windows/ChartPictureExport.h"
#include "windows/FileExportCommands.h"

#include <QAction>
#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each expected size divides into whole pixels per cell. With squares of 16, 150 cells get 32 each
// (4800) but 151 get 24 (3624). With squares of 12, 500 cells get 24 and 999 get 16. The last case
// has squares of 16 by 12 and gets 32 across and 24 down, so width and height are worked out
// separately.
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

// The thumbnail has one pixel per cell, so a chart of 3 x 2 gives a picture of 3 x 2. Palette
// entry 0 is the cloth and shows where no stitch lies; palTotalcols counts just the two thread
// entries after it.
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
    // The cast copies the Chart part of the window. It has to be taken before the export, because
    // the checks below compare the window with it to show that the command left stitches and title
    // alone.
    const Chart before = static_cast<const Chart&>(*win);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("rose.png"));
    // The answer is queued before the command runs, since the command asks for the file name while
    // it is running.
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

// Whatever stitch look the lower tool bar shows, the stitched view comes out in the plain
// stitched look.
class StitchedViewLookTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
        win = openTestChart(*app, 8, 5, 3);
        ASSERT_NE(win, nullptr);
        // Cells where x + y divides by 3 stay bare and the others get colour 2 or 3, so cloth and
        // two threads all take part in the comparisons. Cell (1, 0) gets colour 2, and (2, 1)
        // stays bare.
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 5; ++y)
                if ((x + y) % 3) win->Add_Stitch(x, y, Chart::kFull, 1 + (x + y) % 3);
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
    // Pressing nothing first when look is null.
    QImage exportAfterPressing(const char* look) {
        if (look) {
            iconButton* b = win->LowerToolbar()->GetButton(QString::fromLatin1(look));
            EXPECT_EQ(b->ActionWord, QString::fromLatin1(look));
            QTest::mouseClick(b, Qt::LeftButton);
        }
        // Each look gets a file name of its own, so an export that writes nothing cannot be hidden
        // by an earlier look's file.
        const QString path =
            QDir(dir.path()).filePath(QString::fromLatin1(look ? look : "as opened") + QStringLiteral(".png"));
        dialogs.answer(path);
        win->menuItem(QStringLiteral("mnuExportStitch"))->trigger();
        // One fixed pixel format keeps the comparisons about the colours and not about the format
        // the PNG reader picks.
        return QImage(path).convertToFormat(QImage::Format_ARGB32);
    }

    DesignWindow* win = nullptr;
    QTemporaryDir dir;
};

TEST_F(StitchedViewLookTest, EveryStitchLookExportsThePlainStitchedView) {
    const QImage plain = exportAfterPressing("Stitches");
    // A missing file loads as a null image, and two null images are equal, so the size has to be
    // checked before the comparisons mean anything.
    ASSERT_EQ(plain.size(), QSize(8 * 32, 5 * 32));
    for (const char* look : {"Diamonds", "Balloons", "PixelHobby", "Perler", "RoundBeads"}) {
        EXPECT_EQ(exportAfterPressing(look), plain) << look;
        // The window keeps showing the look the user picked.
        EXPECT_EQ(win->iViewMode, 4) << look;
        EXPECT_GE(app->nDiamondStyle, 0) << look;
    }
}

// The cloth under the stitches is the window's own cloth choice, whatever view the window showed
// before: the chart as opened exports as it does once Stitches is pressed.
TEST_F(StitchedViewLookTest, TheClothIsTheWindowsOwnFromTheStart) {
    // This export must come first, as pressing Stitches changes the state that the test is about.
    const QImage opened = exportAfterPressing(nullptr);
    ASSERT_EQ(opened.size(), QSize(8 * 32, 5 * 32));
    EXPECT_EQ(opened, exportAfterPressing("Stitches"));
}

} // namespace
