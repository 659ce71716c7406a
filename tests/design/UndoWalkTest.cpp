// Undo as the user meets it on an opened chart: nothing to take back before the first edit.
#include "AppFixture.h"
#include "ChartWindows.h"
#include "app/classProperties.h"
#include "base/Strings.h"
#include "chart/UndoHistory.h"
#include "design/DesignWindow.h"
#include "design/ShellCanvases.h"
#include "windows/frmPrefs.h"
#include "windows/pInspector.h"

#include <QAction>
#include <QDir>
#include <QFontDatabase>
#include <QTest>

namespace {

class UndoWalk : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        app->setusup();
        app->bShowThumbs = false;
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
    // A shipped sample opened through File > Open.
    DesignWindow* openSample(const QString& name) {
        dialogs.answer(QDir(app->folder_samples).filePath(name));
        app->_FileOpen_Action();
        if (app->iActiveDoc < 0) return nullptr;
        DesignWindow* win = app->charts[size_t(app->iActiveDoc)];
        if (win) {
            win->undoHistory().waitForSnapshots();
            win->Event_EnableMenuItems();
        }
        return win;
    }
};

} // namespace

// The blank chart the file is read into is no step of the user's: an opened chart starts its undo
// list with itself, so Undo is unavailable until the first edit, and undoing that edit gives back
// the chart as it was opened, not the blank one.
TEST_F(UndoWalk, OpenedSampleHasNothingToUndoUntilItsFirstEdit) {
    DesignWindow* win = openSample(QStringLiteral("Cockerel.chart"));
    ASSERT_NE(win, nullptr);
    const int width = win->ChartWidth, height = win->ChartHeight;
    ASSERT_NE(QSize(width, height), QSize(100, 100));
    QAction* undoItem = win->menuItem(QStringLiteral("EditUndo"));
    ASSERT_NE(undoItem, nullptr);
    EXPECT_FALSE(undoItem->isEnabled());
    EXPECT_EQ(win->undoHistory().clipboardCount(), 1);

    const int before = win->cul1(0, 0);
    win->CopyToStore();
    win->SetCul1(0, 0, before == 1 ? 2 : 1);
    win->undoHistory().waitForSnapshots();
    win->Event_EnableMenuItems();
    ASSERT_TRUE(undoItem->isEnabled());
    undoItem->trigger();
    EXPECT_EQ(win->cul1(0, 0), before);
    EXPECT_EQ(QSize(win->ChartWidth, win->ChartHeight), QSize(width, height));
    win->Event_EnableMenuItems();
    EXPECT_FALSE(undoItem->isEnabled());
}

// The Undo Buffer preference bounds the undo list of a chart already open when it is changed: the
// list stops growing at the bound and two more snapshots.
TEST_F(UndoWalk, UndoBufferChangedInPreferencesBoundsTheOpenChart) {
    DesignWindow* win = openTestChart(*app, 30, 20, 2);
    ASSERT_NE(win, nullptr);
    ASSERT_FALSE(QFontDatabase::families().isEmpty());
    app->fontname = QFontDatabase::families().first(); // so OK asks nothing about the font
    {
        frmPrefs prefs(*app);
        classProperties& sheet = prefs.insp()->property_data();
        const QString general = Strings::get("General");
        sheet.Put(general, QStringLiteral("Undo Buffer"), QStringLiteral("5"),
                  sheet.GetType(general, QStringLiteral("Undo Buffer")));
        prefs.btnOK_action();
    }
    ASSERT_EQ(app->maxclipboards, 5);
    win->Toolbar_handler_full(QStringLiteral("mnuFullstitch"));
    win->currcolor = 1;
    ChartCanvas* canvas = win->maingrid();
    for (int x = 0; x < 12; ++x) {
        const QPoint at = cellCentre(*win, x, 3);
        QTest::mousePress(canvas, Qt::LeftButton, {}, at);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, at);
    }
    win->undoHistory().waitForSnapshots();
    ASSERT_EQ(win->cul1(11, 3), 1);
    EXPECT_EQ(win->undoHistory().clipboardCount(), 5 + 2);
}
