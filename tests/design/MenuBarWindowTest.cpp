#include "AppFixture.h"
#include "app/MenuBarBuilder.h"
#include "base/Routines.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

namespace {

using MenuBarWindow = AppFixture;

// Each chart window has its own bar; the Window menu of any of them lists the charts of slots
// 0 to 3 by file name and brings the chosen one to the front.
TEST_F(MenuBarWindow, WindowMenuListsTheOpenChartsAndSwitches) {
    app->Event_Open();
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(app->CreateNewDoc(20, 20, 14.0, true, false, false, false, false), i);
    app->charts[0]->setWindowTitle(QStringLiteral("first.chart"));
    app->charts[2]->setWindowTitle(QStringLiteral("third.chart"));
    app->charts[1]->close(); // slot 1 is empty again
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(app->charts[1], nullptr);

    DesignWindow* front = app->charts[2];
    EXPECT_NE(front->menuBar(), app->charts[0]->menuBar());
    QAction* windows = front->menuItem(QStringLiteral("WindowsMenu"));
    ASSERT_NE(windows, nullptr);
    emit windows->menu()->aboutToShow();
    const struct {
        const char* item;
        bool visible;
        const char* caption;
    } cases[] = {{"win1", true, "first.chart"},
                 {"win2", false, nullptr},
                 {"win3", true, "third.chart"},
                 {"win4", false, nullptr}};
    for (const auto& c : cases) {
        QAction* entry = front->menuItem(QString::fromLatin1(c.item));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->isVisible(), c.visible) << c.item;
        if (c.caption) {
            EXPECT_EQ(entry->text(), QString::fromLatin1(c.caption)) << c.item;
        }
    }
    app->ChangeActiveDoc(2);
    front->menuItem(QStringLiteral("win1"))->trigger();
    EXPECT_EQ(app->iActiveDoc, 0);

    // Minimize is the window's own command.
    QAction* minimise = front->menuItem(QStringLiteral("WinMinimise"));
    EXPECT_EQ(minimise->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_M));
    minimise->trigger();
    EXPECT_TRUE(front->isMinimized());
    closeAllCharts();
}

// The window's own commands run from its bar, the application's too, and items of areas not
// built yet are disabled.
TEST_F(MenuBarWindow, ItemsRunTheirCommandsByName) {
    app->Event_Open();
    const int slot = app->CreateNewDoc(20, 20, 14.0, false, false, false, false, false);
    ASSERT_GE(slot, 0);
    DesignWindow* win = app->charts[slot];
    QAction* grid = win->menuItem(QStringLiteral("mnuGrid"));
    ASSERT_TRUE(grid->isEnabled());
    const bool before = win->bGridVisible;
    grid->trigger();
    EXPECT_NE(win->bGridVisible, before);

    QAction* count = win->menuItem(QStringLiteral("mnuHPI"), 36);
    ASSERT_NE(count, nullptr);
    count->trigger();
    EXPECT_DOUBLE_EQ(win->hpival, 18.0);
    EXPECT_TRUE(count->isChecked());
    EXPECT_FALSE(win->menuItem(QStringLiteral("mnuHPI"), 28)->isChecked());

    EXPECT_TRUE(win->menuItem(QStringLiteral("FileSave"))->isEnabled());
    EXPECT_TRUE(win->menuItem(QStringLiteral("FileOpen"))->isEnabled()); // the application's
    EXPECT_FALSE(win->menuItem(QStringLiteral("mnuBulk"))->isEnabled());
    closeAllCharts();
}

// Without an application object the window still builds its bar from its own tables and runs
// its own commands.
TEST(MenuBarWindowAlone, BuildsItsBarWithoutTheApplication) {
    ASSERT_EQ(Routines::theapp, nullptr);
    auto* win = new DesignWindow();
    QAction* undo = win->menuItem(QStringLiteral("EditUndo"));
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_FALSE(undo->isEnabled());
    QAction* backs = win->menuItem(QStringLiteral("mnuBacks"));
    const bool before = win->bBacksVisible;
    backs->trigger();
    EXPECT_NE(win->bBacksVisible, before);
    win->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

namespace {

// A menu opened with the mouse and closed with Escape hands the keys back to the chart: Escape
// ends the tool (here after a paste begun with the Edit menu) and a tool letter picks its tool,
// where the bar kept the focus and took Escape and opened a menu for the letter.
TEST_F(MenuBarWindow, KeysGoBackToTheChartAfterAMenuIsClosedWithEscape) {
    app->Event_Open();
    ASSERT_EQ(app->CreateNewDoc(30, 30, 14.0, true, false, false, false, false), 0);
    DesignWindow* win = app->charts[0];
    win->activateWindow();
    QApplication::setActiveWindow(win);
    win->SetFull(2, 2, 1);
    win->StartSelector(1, 1, 3, 3);
    app->CopyToInternalClip(win->thisinstance);
    win->Kill_Selector();

    QMenuBar* bar = win->menuBar();
    QAction* edit = win->menuItem(QStringLiteral("TheEditMenu"));
    ASSERT_TRUE(edit && edit->menu());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(edit).center());
    ASSERT_EQ(QApplication::activePopupWidget(), edit->menu());
    QTest::keyClick(edit->menu(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);

    auto type = [](Qt::Key key) {
        QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(to, nullptr);
        QTest::keyClick(to, key);
        QCoreApplication::processEvents();
    };
    win->menuItem(QStringLiteral("EditPaste"))->trigger();
    ASSERT_EQ(win->iDrawMode, DrawMode::Paste);
    type(Qt::Key_Escape);
    EXPECT_EQ(win->iDrawMode, DrawMode::Full);
    type(Qt::Key_F); // the fill tool, not the File menu
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(win->iDrawMode, DrawMode::Fill);
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

} // namespace
