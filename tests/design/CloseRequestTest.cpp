// Every way a changed chart's window can be asked to close puts the save question first, and
// Cancel keeps the window and the change.
#include "AppFixture.h"

#include "design/DesignWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QWindow>

#include <functional>
#include <gtest/gtest.h>

namespace {

class CloseRequest : public AppFixture {
protected:
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
};

TEST_F(CloseRequest, EveryWayAsksAndCancelKeepsTheChange) {
    const struct Case {
        const char* name;
        std::function<void(DesignWindow*)> request;
    } cases[] = {
        // The platform's close, as the window manager's close button sends it.
        {"window manager", [](DesignWindow* w) { w->windowHandle()->close(); }},
        {"close event",
         [](DesignWindow* w) {
             QCloseEvent e;
             QCoreApplication::sendEvent(w, &e);
             EXPECT_FALSE(e.isAccepted());
         }},
        {"File > Close",
         [](DesignWindow* w) { w->findChild<QAction*>(QStringLiteral("FileClose"))->trigger(); }},
        {"File > Quit",
         [](DesignWindow* w) { w->findChild<QAction*>(QStringLiteral("FileQuit"))->trigger(); }},
    };
    const int slot = app->CreateNewDoc(40, 30, 14.0, true, false, false, false, false);
    ASSERT_GE(slot, 0);
    DesignWindow* win = app->charts[slot];
    ASSERT_NE(win->windowHandle(), nullptr);
    win->palTotalcols = 1;
    win->palRGB[1] = QColor(10, 120, 10);
    win->Add_Stitch(6, 7, Chart::kFull, 1);
    win->bchangedsincesave(true);
    QPointer<DesignWindow> guard(win);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        dialogs.answer(2); // Cancel
        c.request(win);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(guard.isNull());
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("Do you want to save changes")));
        EXPECT_EQ(app->charts[slot], win);
        EXPECT_TRUE(win->bchangedsincesave());
        EXPECT_EQ(win->cul1(6, 7), 1);
    }
}

// Quitting asks every chart, hidden ones too, and stops at the first one the user keeps.
TEST_F(CloseRequest, QuitStopsAtTheChartTheUserKeeps) {
    const int first = app->CreateNewDoc(10, 10, 14.0, false, false, false, false, false);
    const int second = app->CreateNewDoc(10, 10, 14.0, false, false, false, false, false);
    const int third = app->CreateNewDoc(10, 10, 14.0, false, false, false, false, false);
    app->charts[second]->bchangedsincesave(true);
    app->charts[third]->bchangedsincesave(true);
    dialogs.answer(2); // Cancel on the second
    EXPECT_FALSE(app->_FileQuit_Action());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app->charts[first], nullptr);
    ASSERT_NE(app->charts[second], nullptr);
    ASSERT_NE(app->charts[third], nullptr);
    EXPECT_EQ(dialogs.shown.size(), 1);

    dialogs.clear();
    dialogs.answer(1); // Don't Save
    dialogs.answer(1);
    EXPECT_TRUE(app->_FileQuit_Action());
    EXPECT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(app->openChartCount(), 0);
}

} // namespace
