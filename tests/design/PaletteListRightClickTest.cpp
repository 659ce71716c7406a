// A right-click on a row of the palette list: the pop-up menu goes through the program's pop-up
// seam, and its removal commands act on the row that was clicked.
#include "AppFixture.h"
#include "ChartWindows.h"
#include "base/Strings.h"
#include "design/DesignWindow.h"
#include "platform/PopupMenu.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {

class PaletteListRightClick : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        platform::setPopupChooser([this](QMenu& menu, const QPoint&) -> QAction* {
            ++shownMenus;
            for (QAction* a : menu.actions())
                if (a->text() == pick) return a;
            return nullptr;
        });
        win = openTestChart(*app, 30, 20, 4);
        ASSERT_NE(win, nullptr);
        // The cloth and the four threads, as an opened chart lists them; a click meant for a row
        // the list does not hold would land on the cloth's.
        ASSERT_EQ(win->listPal()->count(), 5);
        win->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        platform::setPopupChooser([](QMenu&, const QPoint&) -> QAction* { return nullptr; });
        closeAllCharts();
        AppFixture::TearDown();
    }
    void rightClickRow(int row) {
        // A menu shown past the seam would wait for the user: close it, so the test ends red.
        QTimer::singleShot(1000, [] {
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        });
        QListWidget* list = win->listPal();
        ASSERT_LT(row, list->count());
        const QRect r = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, QPoint(10, r.center().y()));
    }

    QString pick;
    int shownMenus = 0;
    DesignWindow* win = nullptr;
};

TEST_F(PaletteListRightClick, RemovalsActOnTheClickedRow) {
    for (int x = 0; x < 4; ++x)
        win->SetFull(x, 1, x + 1);
    win->Redraw(true, false);
    win->currcolor = 1;
    pick = Strings::get("mPalremoveStitch");
    ASSERT_NO_FATAL_FAILURE(rightClickRow(3));
    EXPECT_EQ(shownMenus, 1);
    EXPECT_EQ(win->currcolor, 3);
    EXPECT_EQ(win->cul1(2, 1), 0);
    EXPECT_EQ(win->cul1(0, 1), 1);
    EXPECT_EQ(win->palTotalcols, 4);

    pick = Strings::get("mPalRemovePal");
    ASSERT_NO_FATAL_FAILURE(rightClickRow(2));
    EXPECT_EQ(shownMenus, 2);
    EXPECT_EQ(win->palTotalcols, 3);
    EXPECT_EQ(win->cul1(1, 1), 0);
    EXPECT_EQ(win->cul1(3, 1), 3); // entry 4 moved down to 3

    // Dismissed: nothing changes.
    pick.clear();
    ASSERT_NO_FATAL_FAILURE(rightClickRow(1));
    EXPECT_EQ(shownMenus, 3);
    EXPECT_EQ(win->palTotalcols, 3);
    EXPECT_EQ(win->cul1(0, 1), 1);
}

} // namespace
