// The fill tool's question about a blank area, met with real presses on the chart canvas.
#include "AppFixture.h"
#include "ChartWindows.h"

#include "app/Kestrova.h"
#include "design/DesignWindow.h"
#include "design/ShellCanvases.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace {

class FillQuestionClickTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
    static void send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
};

// The question is a modal window: the release of the press that raised it goes to that window, not
// to the canvas. The next click on the blank area must fill it at once, not only end the old press.
TEST_F(FillQuestionClickTest, FirstClickAfterCancellingTheBlankAreaQuestionFills) {
    DesignWindow* win = openTestChart(*app, 30, 20, 2);
    ASSERT_NE(win, nullptr);
    win->Toolbar_handler_full(QStringLiteral("FLOODFIL"));
    win->currcolor = 1;
    ChartCanvas* canvas = win->maingrid();
    const QPoint cell = cellCentre(*win, 3, 3);
    ASSERT_TRUE(canvas->rect().contains(cell));

    dialogs.answer(1); // Cancel
    send(canvas, QEvent::MouseButtonPress, cell, Qt::LeftButton);
    ASSERT_TRUE(app->ToldThemAboutFill);
    EXPECT_EQ(win->cul1(3, 3), 0);

    // The button is up again (the question took its release); one click now.
    win->Toolbar_handler_full(QStringLiteral("FLOODFIL"));
    send(canvas, QEvent::MouseButtonPress, cell, Qt::LeftButton);
    send(canvas, QEvent::MouseButtonRelease, cell, Qt::NoButton);
    EXPECT_EQ(win->cul1(3, 3), 1) << "the first click after the question did not fill";
    EXPECT_EQ(win->cul1(29, 19), 1);
}

} // namespace
