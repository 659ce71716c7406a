// The pastes of the internal clip as the user drives them on a shipped sample: a drag with the
// selection tool, the Edit menu and its Rotate submenu, a click to place, Undo.
#include "AppFixture.h"
#include "chart/UndoHistory.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"
#include "design/ShellCanvases.h"
#include "platform/PopupMenu.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>

namespace {

class ClipWalk : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
        platform::setPopupChooser([](QMenu&, const QPoint&) -> QAction* { return nullptr; });
        win = openSample();
        ASSERT_NE(win, nullptr);
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
    DesignWindow* openSample() {
        app->Event_OpenDocument(
            testDataPath(QStringLiteral("../../resources/support/sample charts/Cockerel.chart")));
        if (app->iActiveDoc < 0) return nullptr;
        DesignWindow* w = app->charts[std::size_t(app->iActiveDoc)];
        if (!w) return nullptr;
        w->Event_Activate();
        w->setZoom(6);
        w->TopLeftX = 0;
        w->TopLeftY = 0;
        w->Redraw(true, false);
        return w;
    }
    QPoint cell(int x, int y) const {
        return {(x - win->TopLeftX) * win->SquareSize + win->SquareSize / 2,
                (y - win->TopLeftY) * win->squaresizey + win->squaresizey / 2};
    }
    void click(QPoint at, Qt::KeyboardModifiers keys = {}) {
        QTest::mousePress(win->maingrid(), Qt::LeftButton, keys, at);
        QTest::mouseRelease(win->maingrid(), Qt::LeftButton, keys, at);
    }
    // Drags the selection tool from the first cell into the cell past the last one.
    void select(QRect cells) {
        win->Toolbar_handler_full(QStringLiteral("SELECTAREA"));
        const QPoint end = cell(cells.right() + 1, cells.bottom() + 1);
        QTest::mousePress(win->maingrid(), Qt::LeftButton, {}, cell(cells.left(), cells.top()));
        QMouseEvent drag(QEvent::MouseMove, QPointF(end), win->maingrid()->mapToGlobal(QPointF(end)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(win->maingrid(), &drag);
        QTest::mouseRelease(win->maingrid(), Qt::LeftButton, {}, end);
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
    // The most stitched area of its size in the part of the sample the view shows.
    QRect stitchedArea(int w, int h) const {
        QRect best;
        int most = -1;
        const int right = std::min(win->ChartWidth, 60) - w, bottom = std::min(win->ChartHeight, 45) - h;
        for (int l = 0; l <= right; ++l)
            for (int t = 0; t <= bottom; ++t) {
                int n = 0;
                for (int x = l; x < l + w; ++x)
                    for (int y = t; y < t + h; ++y)
                        n += win->cul1(x, y) != 0 ? 1 : 0;
                if (n > most) most = n, best = QRect(l, t, w, h);
            }
        return best;
    }
    void undo() {
        win->undoHistory().waitForSnapshots();
        runMenu("EditUndo");
        win->undoHistory().waitForSnapshots();
    }
    DesignWindow* win = nullptr;
};

// Paste as Layer given up with Escape, or for another tool, leaves the next plain Paste (and the
// paste a turn starts) going into the cells, not into a new layer.
TEST_F(ClipWalk, GivingUpPasteAsLayerLeavesPlainPasteInTheCells) {
    const QRect area = stitchedArea(5, 3);
    const std::size_t layers = win->layerRows.size();
    const QPoint at(area.left() + 10, area.top() + 5);
    auto pastedIntoCells = [&] {
        EXPECT_EQ(win->layerRows.size(), layers) << "a plain paste made a layer";
        EXPECT_EQ(win->cul1(at.x(), at.y()), win->cul1(area.left() + 2, area.top() + 1));
        undo();
    };
    select(area);
    runMenu("mEditmEditCopy");

    runMenu("mEditPasteLayer");
    win->maingrid()->setFocus();
    QTest::keyClick(win->maingrid(), Qt::Key_Escape);
    EXPECT_EQ(win->iDrawMode, DrawMode::Full);
    runMenu("EditPaste");
    click(cell(at.x(), at.y()));
    pastedIntoCells();

    runMenu("mEditPasteLayer");
    win->Toolbar_handler_full(QStringLiteral("LINES"));
    select(area);
    runMenu("mnuRotate180");
    click(cell(at.x(), at.y()));
    // The turned copy's centre cell is the source's centre cell.
    pastedIntoCells();
}

} // namespace
