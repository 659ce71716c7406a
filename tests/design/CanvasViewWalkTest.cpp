// The design window's view as a user meets it: the window on a small screen, and the chart canvas
// driven by real mouse events.
#include "AppFixture.h"
#include "ChartWindows.h"

#include "controls/iconButton.h"
#include "chart/ChartXml.h"
#include "chart/UndoHistory.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"
#include "design/ShellCanvases.h"

#include <QApplication>
#include <QScreen>
#include <QScrollBar>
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

class CanvasClickTest : public ChartWindowTest {};

// The automatic half stitch from a click: the inner corner of an L gets the area's colour in the
// triangle that touches it, the canvas takes clicks again, the tool hands back to the one before
// it, and one undo gives the chart back. The tool handed back to does not act on the same click.
TEST_F(CanvasClickTest, AutoHalfStitchClickFillsTheInnerCornerAndHandsBack) {
    for (const auto& [x, y] : {std::pair{5, 5}, {4, 5}, {5, 4}})
        win->Add_Stitch(x, y, Chart::kFull, 3);
    win->Add_Stitch(4, 4, Chart::kFull, 2);
    win->undoHistory().waitForSnapshots();
    const QByteArray before = writeChartXml(*win, {});
    win->SetDrawMode(DrawMode::Full);
    win->SetDrawMode(DrawMode::AutoHalf);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, cell(5, 5));
    EXPECT_EQ(win->cul1(4, 4), 2);
    EXPECT_EQ(win->cul2(4, 4), 3);
    EXPECT_EQ(win->hsdir(4, 4), 2);
    EXPECT_EQ(win->cul1(5, 5), 3); // neither marked nor painted in the current colour
    EXPECT_TRUE(canvas->isEnabled());
    EXPECT_EQ(win->iDrawMode, DrawMode::Full);
    win->undoHistory().waitForSnapshots();
    win->_EditUndo_Action();
    EXPECT_EQ(writeChartXml(*win, {}), before);
}

// A fill hands back to the tool used before the eyedropper; that tool leaves the filled cell alone.
TEST_F(CanvasClickTest, FillHandsBackWithoutTheNextToolActingOnTheClick) {
    for (const int previous : {int(DrawMode::Half1), int(DrawMode::Quarter), int(DrawMode::Bead), 12, 27}) {
        SCOPED_TRACE(previous);
        for (int x = 10; x <= 12; ++x) win->Add_Stitch(x, 10, Chart::kFull, 3);
        win->colKnots.clear();
        win->SetDrawMode(previous);
        win->SetDrawMode(DrawMode::Eyedropper); // the tool to hand back to
        win->SetDrawMode(DrawMode::Fill);
        win->currcolor = 2;
        QTest::mouseClick(canvas, Qt::LeftButton, {}, cell(11, 10));
        for (int x = 10; x <= 12; ++x) {
            EXPECT_EQ(win->cul1(x, 10), 2) << x;
            EXPECT_EQ(win->hsdir(x, 10), 0) << x;
            EXPECT_EQ(win->cul2(x, 10), 0) << x;
        }
        EXPECT_TRUE(win->colKnots.isEmpty());
        EXPECT_EQ(win->iDrawMode, previous);
    }
}

} // namespace
