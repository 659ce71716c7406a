/*
 * Opens charts with predictable threads and wraps one in a fixture. openStripesChart builds on
 * openTestChart and adds the stitches, while ChartWindowTest sets the folders before opening its
 * chart and closes the windows before the application goes.
 */
#include "ChartWindows.h"

#include "app/Kestrova.h"
#include "design/DesignWindow.h"

DesignWindow* openTestChart(Kestrova& app, int width, int height, int colours) {
    const int slot = app.CreateNewDoc(width, height, 14.0, true, false, false, false, false);
    if (slot < 0) return nullptr;
    DesignWindow* win = app.charts[std::size_t(slot)];
    if (!win) return nullptr;
    win->Event_Activate();
    win->palTotalcols = colours;
    for (int i = 1; i <= colours; ++i) {
        // Hues advance by 70 degrees and wrap at 360, so thread 6 gets 60. They first repeat at
        // thread 37.
        win->palRGB[i] = QColor::fromHsv((i * 70) % 360, 200, 200);
        win->palrgbalt[i] = win->palRGB[i];
        win->palStrands[i] = 2;
        win->palNumber[i] = QString::number(300 + i);
        win->palName[i] = QStringLiteral("Thread %1").arg(i);
        win->palSymbol[i] = i;
    }
    // As a chart read from a file shows them: the palette list holds the cloth and every thread.
    win->RefillPalette();
    win->setZoom(10);
    return win;
}

DesignWindow* openStripesChart(Kestrova& app) {
    DesignWindow* win = openTestChart(app, 31, 22, 2);
    if (!win) return nullptr;
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 31; ++x)
            win->SetFull(x, y, 1 + (x / 3 + y) % 2);
    win->ChartTitle = QStringLiteral("Stripes.chart");
    return win;
}

QPoint cellCentre(const DesignWindow& win, int x, int y) {
    return {(x - win.TopLeftX) * win.SquareSize + win.SquareSize / 2,
            (y - win.TopLeftY) * win.squaresizey + win.squaresizey / 2};
}

void ChartWindowTest::SetUp() {
    AppFixture::SetUp();
    useChartFolders();
    win = openTestChart(*app, 120, 90, 4);
    ASSERT_NE(win, nullptr);
    ASSERT_EQ(win->thisinstance, 0);
    canvas = win->maingrid();
}

void ChartWindowTest::TearDown() {
    closeAllCharts();
    AppFixture::TearDown();
}
