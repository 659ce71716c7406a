/*
 * Checks a plain fill, a motif fill, the removal of a palette colour and the erasing of a
 * backstitch on one small chart. The fixture draws a closed ring round a filled area, so a fill
 * has a border to stop at. The tests act through clicks, menu items and direct calls. To check an
 * undo, they save the chart before the edit and again after the undo and compare the two files
 * byte for byte, which also covers saved data that no single cell check reads.
 */
#include "AppFixture.h"
#include "chart/InternalClip.h"
#include "chart/UndoHistory.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"
#include "design/ShellCanvases.h"

#include <QAction>
#include <QDir>
#include <QTest>

namespace {

class ColourEditsWindow : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
        const int slot = app->CreateNewDoc(40, 30, 14.0, true, false, false, false, false);
        ASSERT_GE(slot, 0);
        win = app->charts[slot];
        win->Event_Activate();
        win->palTotalcols = 4;
        for (int i = 1; i <= 4; ++i) {
            win->palRGB[i] = QColor::fromHsv(i * 70, 200, 200);
            win->palrgbalt[i] = win->palRGB[i];
            win->palNumber[i] = QString::number(300 + i);
            win->palName[i] = QStringLiteral("Thread %1").arg(i);
            win->palSymbol[i] = i;
        }
        win->setZoom(10);
        // A ring of colour 1 round an area of 3, and a backstitch of 4 across the ring.
        for (int x = 2; x <= 8; ++x)
            for (int y = 2; y <= 6; ++y)
                win->SetFull(x, y, (x == 2 || x == 8 || y == 2 || y == 6) ? 1 : 3);
        // The ring is seven cells wide, so its top edge runs from corner point 2 to 9.
        win->Add_bs(2, 2, 9, 2, 4, 0);
        win->RefillPalette();
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
    QPoint cell(int x, int y) const {
        return {(x - win->TopLeftX) * win->SquareSize + win->SquareSize / 2,
                (y - win->TopLeftY) * win->squaresizey + win->squaresizey / 2};
    }
    // The saves to be compared go to files of different names, so the comparison relies on the
    // bytes not depending on the name.
    QByteArray saved(const QString& name) {
        const QString path = QDir(app->folder_mycharts).filePath(name);
        EXPECT_TRUE(win->SaveChart(path, true, false, false, false));
        return readAll(path);
    }
    // Goes through the menu item, so undo must also be enabled there. A failed ASSERT ends only
    // this helper, not the test that called it.
    void undo() {
        win->undoHistory().waitForSnapshots();
        QAction* item = win->menuItem(QStringLiteral("EditUndo"));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
    }

    DesignWindow* win = nullptr;
};

TEST_F(ColourEditsWindow, FillAndColourRemovalEachUndoToTheSavedBytes) {
    const QByteArray before = saved(QStringLiteral("before.chart"));

    win->SetDrawMode(DrawMode::Fill);
    win->currcolor = 2;
    QTest::mouseClick(win->maingrid(), Qt::LeftButton, {}, cell(5, 4));
    // These two cells are opposite corners of the inner area, while (2, 2) belongs to the ring
    // that must hold the fill in.
    EXPECT_EQ(win->cul1(3, 3), 2);
    EXPECT_EQ(win->cul1(7, 5), 2);
    EXPECT_EQ(win->cul1(2, 2), 1);
    undo();
    EXPECT_EQ(saved(QStringLiteral("fill.chart")), before);

    win->currcolor = 1;
    win->menuItem(QStringLiteral("PaletteRemoveActiveColor"))->trigger();
    // Removing entry 1 empties its cells and moves the later entries down by one, so the ring goes
    // from 1 to 0 and the area from 3 to 2. The active number stays 1, which now means the former
    // entry 2.
    EXPECT_EQ(win->palTotalcols, 3);
    EXPECT_EQ(win->cul1(2, 2), 0);
    EXPECT_EQ(win->cul1(4, 4), 2);
    EXPECT_EQ(win->currcolor, 1);
    EXPECT_TRUE(win->bchangedsincesave());
    undo();
    EXPECT_EQ(saved(QStringLiteral("remove.chart")), before);
}

TEST_F(ColourEditsWindow, MotifFillMapsTheClipAndErasersUndo) {
    // A one-cell clip of colour 4 fills the area of 3.
    // The flag and the clip rectangle live in the clip: set them after resetting it.
    app->internalClip = InternalClip();
    app->bSomethingToPaste = true;
    app->internalClip.motifcolors = 1;
    // The clip's colour 1 has the RGB of the chart's entry 4, so filled cells must hold 4, the
    // chart's number, and not the clip's 1.
    app->internalClip.palRGB[1] = win->palRGB[4];
    app->internalClip.col1_copy[CellIndex(0, 0)] = 1;
    app->selleft = app->seltop = app->selright = app->selbottom = 0;
    win->FloodFill_motif(5, 4, 0, true);
    EXPECT_EQ(win->cul1(5, 4), 4);
    EXPECT_EQ(win->cul1(2, 2), 1);
    EXPECT_TRUE(win->bchangedsincesave());
    EXPECT_EQ(app->internalClip.ColorsMappedTo, win->thisinstance);
    EXPECT_TRUE(win->mCommentBoxes.isEmpty());

    // Erasing a backstitch with the backstitch tool.
    win->SetDrawMode(DrawMode::Backstitch);
    // Saved after the motif fill, so the undo below must bring back the line and leave the fill in
    // place.
    const QByteArray before = saved(QStringLiteral("lines.chart"));
    // No half square is added here: (5, 2) is a corner point on the line from (2, 2) to (9, 2),
    // while the middle of a cell would lie half a square off it.
    const QPoint onLine((5 - win->TopLeftX) * win->SquareSize, (2 - win->TopLeftY) * win->squaresizey);
    QTest::mouseClick(win->maingrid(), Qt::RightButton, {}, onLine);
    EXPECT_TRUE(win->colBackStitches.isEmpty());
    undo();
    EXPECT_EQ(saved(QStringLiteral("lines2.chart")), before);
}

} // namespace
