// Undo as the user meets it on an opened chart: nothing to take back before the first edit.
#include "AppFixture.h"
#include "chart/UndoHistory.h"
#include "design/DesignWindow.h"

#include <QAction>
#include <QDir>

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
