// Edit > Paste as New Chart as the user reaches it: a selection copied from a chart window, the
// command from the Edit menu, with every chart window taken and with one free.
#include "AppFixture.h"
#include "ChartWindows.h"
#include "base/Routines.h"
#include "chart/InternalClip.h"
#include "chart/UndoHistory.h"
#include "design/DesignWindow.h"
#include "design/ShellCanvases.h"
#include "platform/PopupMenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <vector>

namespace {

class PasteAsNewChart : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
        // The selection's own menu, shown when the drag ends, is dismissed.
        platform::setPopupChooser([](QMenu&, const QPoint&) -> QAction* { return nullptr; });
        win = openTestChart(*app, 40, 30, 4);
        ASSERT_NE(win, nullptr);
        win->TopLeftX = win->TopLeftY = 0;
        win->Redraw(true, false);
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
    // A drag of the selection tool over the cells.
    void select(QRect cells) {
        win->Toolbar_handler_full(QStringLiteral("SELECTAREA"));
        const QPoint from = cellCentre(*win, cells.left(), cells.top());
        const QPoint to = cellCentre(*win, cells.right() + 1, cells.bottom() + 1);
        QTest::mousePress(win->maingrid(), Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), win->maingrid()->mapToGlobal(QPointF(to)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(win->maingrid(), &move);
        QTest::mouseRelease(win->maingrid(), Qt::LeftButton, {}, to);
        win->undoHistory().waitForSnapshots();
        ASSERT_EQ(QRect(QPoint(win->selectedx, win->selectedy), QPoint(win->selectedxx, win->selectedyy)),
                  cells);
    }
    void runMenu(const char* name) {
        win->Event_EnableMenuItems();
        QAction* item = win->menuItem(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        ASSERT_TRUE(item->isEnabled()) << name;
        item->trigger();
    }

    DesignWindow* win = nullptr;
};

// With every chart window taken the command says so, makes nothing and logs it; the clip's colour
// numbers are taken as belonging to no chart even so. With a window free it makes a chart the
// size of the clip.
TEST_F(PasteAsNewChart, NeedsAFreeWindowAndLeavesTheClipToNoChart) {
    win->SetFull(5, 4, 2);
    select(QRect(QPoint(5, 4), QPoint(8, 6)));
    runMenu("mEditmEditCopy");
    std::vector<DesignWindow*> more;
    while (app->NextAvailDoc() >= 0) {
        more.push_back(openTestChart(*app, 10, 10, 2));
        ASSERT_NE(more.back(), nullptr);
    }
    const int open = app->openChartCount();
    win->Event_Activate();
    ASSERT_EQ(app->internalClip.ColorsMappedTo, win->thisinstance);
    dialogs.clear();
    runMenu("EditPasteasnewchart");
    EXPECT_EQ(app->openChartCount(), open);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("Unable to open any new design windows.")));
    EXPECT_EQ(app->internalClip.ColorsMappedTo, InternalClip::kNoChart);
    EXPECT_TRUE(readText(Routines::debugLogPath()).contains(QStringLiteral("Exception in pasteasnew")));

    more.back()->bchangedsincesave(false);
    more.back()->close();
    QApplication::processEvents();
    win->Event_Activate();
    runMenu("EditPasteasnewchart");
    EXPECT_EQ(app->openChartCount(), open);
    DesignWindow* made = app->charts[std::size_t(app->iActiveDoc)];
    ASSERT_NE(made, win);
    EXPECT_EQ(made->ChartWidth, 4);
    EXPECT_EQ(made->ChartHeight, 3);
    EXPECT_EQ(made->palRGB[std::size_t(made->cul1(0, 0))].rgb(), win->palRGB[2].rgb());
}

} // namespace
