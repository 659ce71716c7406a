// The design window's view as a user meets it: the window on a small screen, and the chart canvas
// driven by real mouse events.
#include "AppFixture.h"

#include "controls/iconButton.h"
#include "design/DesignWindow.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {

class CanvasViewWalkTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
    DesignWindow* openSample(const QString& name) {
        app->Event_OpenDocument(testDataPath(QStringLiteral("../../resources/support/sample charts/") + name));
        DesignWindow* win = app->iActiveDoc >= 0 ? app->charts[size_t(app->iActiveDoc)] : nullptr;
        if (win) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(win));
            QTest::qWait(50);
        }
        return win;
    }
};

// The test screen is narrower than the window's form: the window comes up inside it, its right-hand
// ruler and scroll bar and its status read-outs on screen.
TEST_F(CanvasViewWalkTest, WindowOnASmallScreenKeepsItsFootOnScreen) {
    DesignWindow* win = openSample(QStringLiteral("Cockerel.chart"));
    ASSERT_NE(win, nullptr);
    const QRect room = win->screen()->availableGeometry();
    ASSERT_LT(room.width(), DesignWindow::kFormWidth) << "the test needs a screen narrower than the window";
    EXPECT_TRUE(room.contains(win->frameGeometry())) << win->frameGeometry().bottom() << " > " << room.bottom();
    for (QWidget* foot : {static_cast<QWidget*>(win->st_size()), static_cast<QWidget*>(win->HScroll()),
                          static_cast<QWidget*>(win->VScroll()), static_cast<QWidget*>(win->vRuler())}) {
        const QRect r(foot->mapToGlobal(QPoint(0, 0)), foot->size());
        EXPECT_TRUE(room.contains(r)) << foot->objectName().toStdString();
    }
    // The layout holds together at the smaller size: the canvas reaches the scroll bars.
    EXPECT_EQ(win->maingrid()->y() + win->maingrid()->height(), win->HScroll()->y());
    EXPECT_EQ(win->maingrid()->x() + win->maingrid()->width() + win->vRuler()->width() + win->VScroll()->width() + 2,
              win->area()->width());
    EXPECT_GT(win->maingrid()->width(), 300);
}

} // namespace
