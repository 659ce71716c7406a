/*
 * Sends mouse, wheel, key and drop events to a chart window's canvas and checks what they leave in
 * the chart, the scroll bars, the read-outs, the dialogs and the undo history. The first fixture
 * opens a chart of 120 x 90 cells with four colours, and its helpers turn cells into pixels and
 * build the events. A second fixture derives from it and adds whole drags and a keyboard undo.
 * Many tests save the chart as XML first and compare it again after an undo, so a stray change
 * anywhere in that text shows up.
 */
#include "AppFixture.h"
#include "base/Routines.h"
#include "chart/BackStitch.h"
#include "chart/ChartXml.h"
#include "chart/UndoHistory.h"
#include "controls/iconButton.h"
#include "design/CommentBoxes.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"
#include "design/ShellCanvases.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>
#include <functional>
#include <string>

namespace {

class CanvasInputTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
        // The chart has to land in slot 0, because win is read from there and a later test puts
        // iActiveDoc back to 0 to make this window the active one again.
        const int slot = app->CreateNewDoc(120, 90, 14.0, true, false, false, false, false);
        ASSERT_EQ(slot, 0);
        win = app->charts[0];
        ASSERT_NE(win, nullptr);
        win->Event_Activate();
        // Palette entries count from 1, since 0 in a cell means empty. The hues 70, 140, 210 and
        // 280 keep the four colours apart.
        win->palTotalcols = 4;
        for (int i = 1; i <= 4; ++i) {
            win->palRGB[i] = QColor::fromHsv(i * 70, 200, 200);
            win->palrgbalt[i] = win->palRGB[i];
            win->palStrands[i] = 2;
            win->palNumber[i] = QString::number(300 + i);
            win->palName[i] = QStringLiteral("Thread %1").arg(i);
            win->palSymbol[i] = i;
        }
        // At zoom 10 a cell is 10 pixels wide and high. Several tests write pixel positions with
        // that number directly, so changing the zoom here breaks them.
        win->setZoom(10);
        // Drawn cells are expected to hold this 2 in the tests below, so a test that picks another
        // colour has to set it back before it draws.
        win->currcolor = 2;
        canvas = win->maingrid();
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
    // The centre pixel of a visible cell.
    QPoint cell(int x, int y) const {
        // With the chart unscrolled, cell (5, 3) gives pixel (5 * 10 + 5, 3 * 10 + 5) = (55, 35).
        // The scroll position is read at the time of the call, so a point worked out before
        // scrolling names another cell afterwards.
        return {(x - win->TopLeftX) * win->SquareSize + win->SquareSize / 2,
                (y - win->TopLeftY) * win->squaresizey + win->squaresizey / 2};
    }
    // Press and release come at the same pixel with no move between them, which the tools see as a
    // click without a drag.
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {}) {
        QTest::mousePress(canvas, button, keys, at);
        QTest::mouseRelease(canvas, button, keys, at);
    }
    void move(QPoint at, Qt::MouseButtons buttons = Qt::NoButton) {
        // Built by hand so that the held buttons can be stated. A move event has no button of its
        // own, hence NoButton first and the held ones after it.
        QMouseEvent e(QEvent::MouseMove, QPointF(at), canvas->mapToGlobal(QPointF(at)), Qt::NoButton, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(canvas, &e);
    }
    QByteArray chartText() const { return writeChartXml(*win, {}); }
    void wheel(QPoint angle, Qt::KeyboardModifiers keys = {}) {
        // The held keys are the keyboard's state, as a key press leaves it.
        if (keys) QTest::keyPress(canvas, Qt::Key_Control, keys);
        // The pixel delta is left empty, so the angle is the only distance given. An angle of 120
        // is one step of an ordinary wheel.
        QWheelEvent e(QPointF(50, 50), canvas->mapToGlobal(QPointF(50, 50)), QPoint(), angle, Qt::NoButton,
                      keys, Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas, &e);
        // Releasing with no modifier clears the keyboard state, so the next plain wheel call is
        // not taken for one with Control held.
        if (keys) QTest::keyRelease(canvas, Qt::Key_Control, Qt::NoModifier);
    }
    void drop(const QStringList& files) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& f : files)
            urls << QUrl::fromLocalFile(f);
        // The data lives on this function's stack and the events only point to it. That works
        // because sendEvent delivers each event before it returns.
        data.setUrls(urls);
        // A drop follows the drag's entry, which the canvas accepts for files.
        QDragEnterEvent enter(QPoint(40, 40), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent e(QPointF(40, 40), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &e);
        // Work that the drop may have queued gets its turn here, before the caller looks at the
        // result.
        QCoreApplication::processEvents();
    }

    DesignWindow* win = nullptr;
    ChartCanvas* canvas = nullptr;
};

TEST_F(CanvasInputTest, ClickDrawsACellAndOneUndoGivesTheChartBack) {
    win->iDrawMode = DrawMode::Full;
    const QByteArray before = chartText();
    click(cell(5, 3));
    EXPECT_EQ(win->cul1(5, 3), 2);
    EXPECT_EQ(win->dragstartx, 5);
    EXPECT_EQ(win->dragstarty, 3);
    EXPECT_TRUE(win->bchangedsincesave());
    // Still the size of the chart, not the 6 x 4 that hovering over the clicked cell would show.
    EXPECT_EQ(win->st_size()->caption(), QStringLiteral("120 x 90"));

    // Ctrl+Z is a window shortcut, and Qt matches those only for the active window.
    QApplication::setActiveWindow(win);
    EXPECT_TRUE(win->undoHistory().canUndo());
    QTest::keyClick(win, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(win->cul1(5, 3), 0);
    EXPECT_EQ(chartText(), before);
    EXPECT_FALSE(win->undoHistory().canUndo()); // the click was one step
}

TEST_F(CanvasInputTest, ErasingPressesEmptyCellsAndKeepTheHalfStitchTool) {
    win->Add_Stitch(5, 3, Chart::kFull, 2);
    win->Add_Stitch(6, 3, Chart::kFull, 2);
    win->iDrawMode = DrawMode::Full;
    click(cell(5, 3), Qt::RightButton);
    EXPECT_EQ(win->cul1(5, 3), 0);
    EXPECT_FALSE(win->rbut);
    // Ctrl held erases too; a half-stitch tool works as full stitch for that press only.
    win->iDrawMode = DrawMode::Half2;
    // Press and release are sent apart here so that the state during the press can be checked: the
    // tool is Full and the drawing colour 0 until the release brings Half2 back.
    QTest::mousePress(canvas, Qt::LeftButton, Qt::ControlModifier, cell(6, 3));
    EXPECT_EQ(win->iDrawMode, DrawMode::Full);
    EXPECT_EQ(win->drawcolor, 0);
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::ControlModifier, cell(6, 3));
    EXPECT_EQ(win->cul1(6, 3), 0);
    EXPECT_EQ(win->iDrawMode, DrawMode::Half2);
}

TEST_F(CanvasInputTest, PressesThatDoNotReachATool) {
    // No colours: nothing happens and no undo step is taken.
    win->palTotalcols = 0;
    win->iDrawMode = DrawMode::Full;
    click(cell(2, 2));
    EXPECT_EQ(win->cul1(2, 2), 0);
    // A snapshot may still be in the making when the click returns. Without the wait, canUndo
    // could answer false merely because it was asked too early.
    win->undoHistory().waitForSnapshots();
    EXPECT_FALSE(win->undoHistory().canUndo());

    // The pan tool takes no snapshot and scrolls by whole cells on release.
    win->palTotalcols = 4;
    win->iDrawMode = DrawMode::Pan;
    // Both bars start away from zero so that the pan has room to move them either way.
    win->HScroll()->setValue(20);
    win->VScroll()->setValue(20);
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(100, 100));
    move(QPoint(125, 75), Qt::LeftButton);
    EXPECT_EQ(win->dstartoffx, 25);
    EXPECT_EQ(win->dstartoffy, -25);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(125, 75));
    // The pointer went 25 pixels right and 25 up, two and a half cells each way. The half is
    // dropped on both axes, so the bars go from 20 to 18 and from 20 to 22.
    EXPECT_EQ(win->HScroll()->value(), 18);
    EXPECT_EQ(win->VScroll()->value(), 22);
    // The pixel offset is there only during the drag. One left over would shift the view after the
    // bars have already moved.
    EXPECT_EQ(win->dstartoffx, 0);
    win->undoHistory().waitForSnapshots();
    EXPECT_FALSE(win->undoHistory().canUndo());
}

TEST_F(CanvasInputTest, EyedropperPicksTheHalfUnderThePointerAndReturns) {
    // The cell gets a different colour in each half, 1 and 3, so the colour picked tells which
    // half was hit.
    win->Add_Stitch(4, 4, Chart::kFull, 1);
    win->SetCul2(4, 4, 3);
    win->SetHSDir(4, 4, 1);
    // The eyedropper works for one pick and then hands over to the tool stored here, which is why
    // the mode has to be set again before each click below.
    win->DrawModeBeforePaste = DrawMode::Rect;
    win->iDrawMode = DrawMode::Eyedropper;
    click(QPoint(4 * 10 + 8, 4 * 10 + 5)); // right half
    EXPECT_EQ(win->currcolor, 3);
    EXPECT_EQ(win->drawcolor, 3);
    EXPECT_EQ(win->iDrawMode, DrawMode::Rect);
    win->iDrawMode = DrawMode::Eyedropper;
    click(QPoint(4 * 10 + 2, 4 * 10 + 5));
    EXPECT_EQ(win->currcolor, 1);
    // A French knot near the pointer wins over the cell.
    Knot k;
    // Knot positions are in cells, so 4.5 is pixel 45 at this zoom. The click at 46 is a tenth of
    // a cell away on each axis, and colour 4 differs from both halves of the cell.
    k.x1 = 4.5;
    k.y1 = 4.5;
    k.Cul = 4;
    win->colKnots.insert(KnotDictKey(k), k);
    win->iDrawMode = DrawMode::Eyedropper;
    click(QPoint(4 * 10 + 6, 4 * 10 + 6));
    EXPECT_EQ(win->currcolor, 4);
}

TEST_F(CanvasInputTest, FillOnABlankCellAsksOnceAndCancelFillsNothing) {
    win->iDrawMode = DrawMode::Fill;
    dialogs.answer(1); // Cancel
    click(cell(8, 8));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("clicked on a blank area")));
    EXPECT_TRUE(app->ToldThemAboutFill);
    EXPECT_EQ(win->iDrawMode, DrawMode::Fill);
    // The flag set by the first question keeps the second click from asking again, so the count of
    // dialogs stays at 1.
    click(cell(8, 8));
    EXPECT_EQ(dialogs.shown.size(), 1);
}

TEST_F(CanvasInputTest, HoverAndLeaveReadOuts) {
    win->iDrawMode = DrawMode::Full;
    move(cell(11, 6));
    // The read-out counts cells from 1, so column 11 and row 6 show as 12 and 7. Once the pointer
    // leaves, the size of the chart comes back.
    EXPECT_EQ(win->st_size()->caption(), QStringLiteral("12 x 7"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(canvas, &leave);
    EXPECT_EQ(win->st_size()->caption(), QStringLiteral("120 x 90"));
    // The eyedropper shows the hovered thread, without its first "|".
    win->Add_Stitch(3, 3, Chart::kFull, 2);
    win->palNumber[2] = QStringLiteral("A|B|C");
    win->iDrawMode = DrawMode::Eyedropper;
    move(cell(3, 3));
    // The number appears with both of its bars, followed by a colon, four spaces and the thread's
    // name.
    EXPECT_EQ(win->hovercolor, QStringLiteral("A|B|C:    Thread 2"));
}

TEST_F(CanvasInputTest, WheelScrollsAndWithControlZooms) {
    win->VScroll()->setValue(10);
    wheel(QPoint(0, -360)); // three steps toward the user
    // Three steps of 120 move the bar by one row each, from 10 to 13. With the reverse flag set to
    // false the same turn goes the other way, back to 10.
    EXPECT_EQ(win->VScroll()->value(), 13);
    app->scrollwheelreverse = false;
    wheel(QPoint(0, -360));
    EXPECT_EQ(win->VScroll()->value(), 10);

    const int zoom = win->zoomValue();
    wheel(QPoint(0, 120), Qt::ControlModifier);
    EXPECT_EQ(win->zoomValue(), zoom + 1);
    EXPECT_EQ(win->SquareSize, zoom + 1);
    wheel(QPoint(0, -600), Qt::ControlModifier);
    // Five steps in one event lower the zoom by just 1, so the direction of the turn counts and
    // its size does not. That undoes the single step up before it.
    EXPECT_EQ(win->zoomValue(), zoom);

    app->allowscrollwheelevents = false;
    wheel(QPoint(0, -360));
    // With wheel events switched off in the settings, the turn that moved the bar three rows above
    // leaves it at 10.
    EXPECT_EQ(win->VScroll()->value(), 10);
}

TEST_F(CanvasInputTest, DroppedChartOpensAndOnlyTheFirstFile) {
    const QString first = QDir(app->folder_mycharts).filePath(QStringLiteral("Dropped.CHART"));
    const QString second = QDir(app->folder_mycharts).filePath(QStringLiteral("Second.CHART"));
    // This stitch goes into both saved files and is looked for in the opened window, to show that
    // the chart was read and not just an empty window opened.
    win->Add_Stitch(1, 1, Chart::kFull, 1);
    ASSERT_TRUE(win->SaveChart(first, true, false, false, false));
    ASSERT_TRUE(win->SaveChart(second, true, false, false, false));
    drop({first, second});
    // Two means the original window and one new one; opening the second file as well would have
    // made three.
    ASSERT_EQ(app->openChartCount(), 2);
    DesignWindow* opened = app->charts[app->iActiveDoc];
    ASSERT_NE(opened, win);
    EXPECT_EQ(opened->m_originalname, first);
    EXPECT_EQ(opened->cul1(1, 1), 1);
}

TEST_F(CanvasInputTest, DroppedThreadListAsksAndKeepsTheOldList) {
    // The folder has to exist before the list is written into it.
    QDir().mkpath(app->Folder_Threads);
    const QString installed = QDir(app->Folder_Threads).filePath(QStringLiteral("Anchor.threads"));
    writeAll(installed, "\"1\",\"Old\",255\n\"STOP\",\"\",0\n");
    const QString dropped = tmp.filePath(QStringLiteral("Anchor.threads"));
    writeAll(dropped, "\"2\",\"New\",65280\n\"STOP\",\"\",0\n");

    drop({dropped}); // no answer: Cancel
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("ask"));
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("\"Anchor\"")));
    // After a Cancel the installed list is byte for byte the old one, and no backup has been made
    // either.
    EXPECT_EQ(readAll(installed), QByteArray("\"1\",\"Old\",255\n\"STOP\",\"\",0\n"));
    EXPECT_FALSE(QFileInfo::exists(installed + QStringLiteral(".bak")));

    dialogs.clear();
    // Answer 0 accepts the replacement. The dropped file then takes the installed name and the
    // former content moves to a copy with .bak added.
    dialogs.answer(0);
    drop({dropped});
    EXPECT_EQ(readAll(installed), readAll(dropped));
    EXPECT_EQ(readAll(installed + QStringLiteral(".bak")),
              QByteArray("\"1\",\"Old\",255\n\"STOP\",\"\",0\n"));

    // Something that is not a list is refused without a question.
    dialogs.clear();
    const QString junk = tmp.filePath(QStringLiteral("Junk.threads"));
    writeAll(junk, "");
    drop({junk});
    EXPECT_FALSE(QFileInfo::exists(QDir(app->Folder_Threads).filePath(QStringLiteral("Junk.threads"))));
    // Other messages may appear for the empty file; only a question is ruled out.
    for (const ShownDialog& d : dialogs.shown)
        EXPECT_NE(d.kind, QStringLiteral("ask"));
}

TEST_F(CanvasInputTest, SelectionDragSelectsAndClicksAndEscapeClear) {
    Routines::bDebug = true;
    win->iDrawMode = DrawMode::Select;
    QTest::mousePress(canvas, Qt::LeftButton, {}, cell(2, 3));
    // Where the drag engine leaves the drag's end.
    win->dragendx = 6;
    win->dragendy = 5;
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, cell(6, 5));
    EXPECT_TRUE(win->selectionShown());
    EXPECT_EQ(win->selectedx, 2);
    EXPECT_EQ(win->selectedy, 3);
    // The end of the drag is not part of the selection: a drag from (2, 3) to (6, 5) selects
    // columns 2 to 5 and rows 3 to 4.
    EXPECT_EQ(win->selectedxx, 5);
    EXPECT_EQ(win->selectedyy, 4);
    // Four columns by two rows at 10 pixels a cell make the copied picture 40 x 20.
    EXPECT_EQ(app->CopiedArea.size(), QSize(40, 20));

    // The ants: dashes along the top edge at 10 pixels a cell.
    win->flshTimer_Action();
    const QImage shown = canvas->grab().toImage();
    int black = 0, white = 0;
    // The selection's top edge lies at y = 30, and the scan runs one pixel below it over columns 2
    // to 5, which is 40 pixels. The limits of 20 black and 10 white leave 10 pixels of play, since
    // the phase of the dashes is not fixed.
    for (int x = 20; x < 60; ++x) {
        const QColor c = shown.pixelColor(x, 31);
        black += c == QColor(0, 0, 0);
        white += c == QColor(255, 255, 255);
    }
    EXPECT_GE(black, 20);
    EXPECT_GE(white, 10);
    // A picture is written only when the variable names a folder; the checks do not depend on it.
    if (const QByteArray dir = qgetenv("KESTROVA_SHOTS"); !dir.isEmpty())
        shown.save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("selection-ants.png")));

    // A click without movement leaves no selection.
    click(cell(8, 8));
    EXPECT_FALSE(win->selectionShown());

    // StartSelector takes the first and last cells, both included, so this is the same area that
    // the drag selected.
    win->StartSelector(2, 3, 5, 4);
    win->activateWindow();
    QTest::keyClick(win, Qt::Key_Escape);
    EXPECT_FALSE(win->selectionShown());
    EXPECT_EQ(win->iDrawMode, DrawMode::Full);

    // A lasso of two points selects nothing either.
    win->iDrawMode = DrawMode::Lasso;
    QTest::mousePress(canvas, Qt::LeftButton, {}, cell(2, 3));
    // The points are put in directly, as no move events are sent. Two points enclose no area, so
    // the release has nothing to select.
    win->mpoints = {{2, 3}, {6, 6}};
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, cell(6, 6));
    EXPECT_FALSE(win->selectionShown());
}

TEST_F(CanvasInputTest, SelectionMasksAndTheKeepPreference) {
    EXPECT_FALSE(win->IsInLassoImage(3, 3)); // never built
    win->StartSelector(10, 5, 29, 9);
    win->ConstructLassoImageOval();
    // Cell (20, 7) is next to the middle of the 20 x 5 area, while (10, 5) is its corner, which an
    // oval does not reach.
    EXPECT_TRUE(win->IsInLassoImage(20, 7));
    EXPECT_FALSE(win->IsInLassoImage(10, 5));
    // The outline encloses the square from 10 to 20, with a start and end at (0, 0). Cell (20, 7)
    // was inside the oval and is outside now, which shows that the new mask replaces the old one
    // and does not add to it.
    win->mpoints = {{0, 0}, {10, 10}, {20, 10}, {20, 20}, {10, 20}, {0, 0}};
    win->ConstructLassoImage();
    EXPECT_TRUE(win->IsInLassoImage(15, 15));
    EXPECT_FALSE(win->IsInLassoImage(20, 7));

    // A window that is not the active one keeps its timer but draws nothing.
    const int phase = DesignWindow::selectorPhase;
    // This window sits in slot 0, so any other index makes it inactive. The index is put back
    // below because later calls need the window to be active.
    app->iActiveDoc = 5;
    win->flshTimer_Action();
    EXPECT_EQ(DesignWindow::selectorPhase, phase);
    app->iActiveDoc = 0;

    app->keepselector = true;
    // The same call keeps or clears the selection depending only on the preference.
    win->Kill_Selector(false);
    EXPECT_TRUE(win->selectionShown());
    app->keepselector = false;
    win->Kill_Selector(false);
    EXPECT_FALSE(win->selectionShown());
}

TEST_F(CanvasInputTest, CursorFollowsTheTool) {
    struct Case {
        int mode;
        int shape;
        int thick;
        Qt::CursorShape want;
    };
    // Some tools appear twice to show what else matters: Shape 0 has a drawn cursor and shape 3
    // the arrow, and Full changes from the arrow to a drawn cursor when the brush is 3 thick.
    const Case cases[] = {
        {DrawMode::Pan, 0, 1, Qt::OpenHandCursor}, {DrawMode::Fill, 0, 1, Qt::BitmapCursor},
        {DrawMode::Shape, 0, 1, Qt::BitmapCursor}, {DrawMode::Shape, 3, 1, Qt::ArrowCursor},
        {DrawMode::Full, 0, 1, Qt::ArrowCursor},   {DrawMode::Full, 0, 3, Qt::BitmapCursor},
        {DrawMode::Lasso, 0, 1, Qt::ArrowCursor},  {57, 0, 1, Qt::BitmapCursor},
    };
    for (const Case& c : cases) {
        win->iDrawMode = c.mode;
        win->mCurrentShape = c.shape;
        win->paintthick = c.thick;
        win->change_cursor();
        EXPECT_EQ(canvas->cursor().shape(), c.want) << c.mode;
    }
    // Fill had a drawn cursor in the table above, so the arrow here comes from the setting and not
    // from the tool.
    app->UseCursors = false;
    win->iDrawMode = DrawMode::Fill;
    win->change_cursor();
    EXPECT_EQ(canvas->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(CanvasInputTest, CommentBoxesAddEditCancelAndUndo) {
    win->StartSelector(10, 5, 29, 9);
    editaddtext_handler(*win, 1);
    ASSERT_EQ(win->mCommentBoxes.size(), 1);
    // The selection covers 29 - 10 + 1 = 20 columns and 9 - 5 + 1 = 5 rows, the last two numbers
    // of the box in reverse order.
    EXPECT_EQ(win->mCommentBoxes[0], (CommentBox{5, 10, 5, 20, QStringLiteral("<<Comments>>")}));
    EXPECT_FALSE(win->selectionShown());
    EXPECT_EQ(win->iDrawMode, DrawMode::Full);
    EXPECT_TRUE(win->bchangedsincesave());

    editaddtext_handler(*win, 2);
    // Adding the first box cleared the selection, so this one cannot take its place from it and
    // comes out as 2, 10, 5, 20. The box with typed words below does the same.
    EXPECT_EQ(win->mCommentBoxes.last(), (CommentBox{2, 10, 5, 20, QStringLiteral("<<copyright>>")}));
    editaddtext_handler(*win, 3);
    EXPECT_EQ(win->mCommentBoxes.last().Words, QStringLiteral("<<logo>>"));

    // Typed words, kept untrimmed; the dialog starts with "Your Words Here".
    QString suggested;
    // The function is only stored here and runs when the next handler call opens its dialog. It
    // notes the suggested text before overwriting it, then presses the button as a user would.
    dialogs.act([&](QDialog& d) {
        auto* words = d.findChild<QLineEdit*>(QStringLiteral("thewords"));
        suggested = words->text();
        words->setText(QStringLiteral(" Stitched for Ann "));
        emit d.findChild<iconButton*>(QStringLiteral("PushButton1"))->action();
        return d.result();
    });
    editaddtext_handler(*win, 0);
    ASSERT_EQ(win->mCommentBoxes.size(), 4);
    EXPECT_EQ(win->mCommentBoxes.last(), (CommentBox{2, 10, 5, 20, QStringLiteral(" Stitched for Ann ")}));
    EXPECT_EQ(suggested, QStringLiteral("Your Words Here"));

    // Escape in the dialog adds nothing.
    editaddtext_handler(*win, 0);
    EXPECT_EQ(win->mCommentBoxes.size(), 4);

    // Each box is one undo step.
    win->menuItem(QStringLiteral("EditUndo"))->trigger();
    EXPECT_EQ(win->mCommentBoxes.size(), 3);
    EXPECT_EQ(win->mCommentBoxes.last().Words, QStringLiteral("<<logo>>"));
}

// The canvas and the tools together: what a user's press, drag and release draw, each gesture
// one undo step. The pointer moves with the button held, as a real drag does.
class EditorGestureTest : public CanvasInputTest {
protected:
    // The path must hold at least one point. The last one is sent both as a move and as the
    // release, and a path of a single point is a plain click.
    void drag(const QList<QPoint>& path, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(canvas, button, {}, path.first());
        for (const QPoint& at : path.mid(1))
            move(at, button);
        QTest::mouseRelease(canvas, button, {}, path.last());
    }
    void undoOnce() {
        QApplication::setActiveWindow(win);
        QTest::keyClick(win, Qt::Key_Z, Qt::ControlModifier);
    }
};

TEST_F(EditorGestureTest, BrushDragDrawsItsPathAndOneUndoTakesAllOfIt) {
    win->SetDrawMode(DrawMode::Full);
    const QByteArray before = chartText();
    drag({cell(2, 2), cell(3, 2), cell(4, 2), cell(4, 3), cell(4, 4)});
    for (const QPoint c : {QPoint(2, 2), QPoint(3, 2), QPoint(4, 2), QPoint(4, 3), QPoint(4, 4)})
        EXPECT_EQ(win->cul1(c.x(), c.y()), 2) << c.x() << "," << c.y();
    // The stroke turns a corner at (4, 2), so this cell lies inside the bend. It would be filled
    // if the tool cut the corner or painted the whole box.
    EXPECT_EQ(win->cul1(3, 3), 0);
    undoOnce();
    EXPECT_EQ(chartText(), before);

    // The secondary button erases along its path.
    drag({cell(2, 2), cell(3, 2), cell(4, 2)});
    // The right-button stroke covers two of the three cells, and the third must keep its colour.
    drag({cell(2, 2), cell(3, 2)}, Qt::RightButton);
    EXPECT_EQ(win->cul1(2, 2), 0);
    EXPECT_EQ(win->cul1(3, 2), 0);
    EXPECT_EQ(win->cul1(4, 2), 2);
}

TEST_F(EditorGestureTest, RectangleAndLineCommitOnRelease) {
    struct Case {
        int tool;
        QPoint from, to;
        QList<QPoint> inside, outside;
    };
    // A rectangle's release box is end-exclusive: the drag from cell 10 to cell 14 covers 10..13.
    const Case cases[] = {
        {DrawMode::Rect, {10, 10}, {14, 13}, {{10, 10}, {13, 12}, {11, 11}}, {{14, 13}, {9, 10}}},
        {DrawMode::Line, {20, 5}, {25, 5}, {{20, 5}, {22, 5}, {25, 5}}, {{26, 5}, {22, 6}}},
    };
    for (const Case& c : cases) {
        win->SetDrawMode(c.tool);
        const QByteArray before = chartText();
        // The middle point keeps the starting row, so the shape passes through another size before
        // its final one. Cells left over from that preview would show up in the outside checks or
        // after the undo.
        drag({cell(c.from.x(), c.from.y()), cell((c.from.x() + c.to.x()) / 2, c.from.y()),
              cell(c.to.x(), c.to.y())});
        for (const QPoint p : c.inside)
            EXPECT_EQ(win->cul1(p.x(), p.y()), 2) << c.tool << " " << p.x() << "," << p.y();
        for (const QPoint p : c.outside)
            EXPECT_EQ(win->cul1(p.x(), p.y()), 0) << c.tool << " " << p.x() << "," << p.y();
        undoOnce();
        EXPECT_EQ(chartText(), before) << c.tool;
    }
}

TEST_F(EditorGestureTest, BackstitchDragStoresOneLineAndKnotClickPlacesAMark) {
    win->SetDrawMode(DrawMode::Backstitch);
    const QByteArray before = chartText();
    // Grid points: the pointer at a cell's top-left corner.
    const auto corner = [this](int x, int y) {
        // One pixel inside the corner is close enough for the tool to take the grid point itself,
        // as the whole coordinates checked below show.
        return QPoint((x - win->TopLeftX) * win->SquareSize + 1, (y - win->TopLeftY) * win->squaresizey + 1);
    };
    drag({corner(3, 3), corner(5, 4), corner(7, 5)});
    // The middle point (5, 4) lies on the way from (3, 3) to (7, 5), yet it must not split the
    // line in two.
    ASSERT_EQ(win->colBackStitches.size(), 1);
    const BackStitch& line = (*win->colBackStitches.begin()).second;
    EXPECT_EQ(QPointF(line.x1, line.y1), QPointF(3, 3));
    EXPECT_EQ(QPointF(line.x2, line.y2), QPointF(7, 5));
    EXPECT_EQ(line.cul, 2);
    undoOnce();
    EXPECT_EQ(chartText(), before);

    win->SetDrawMode(DrawMode::Knot);
    click(cell(8, 8));
    EXPECT_EQ(win->colKnots.size(), 1);
    undoOnce();
    EXPECT_EQ(chartText(), before);
}

// Every other drawing tool through the canvas: the gesture changes the chart as its tool does (the
// measuring line stores nothing) and one Ctrl+Z gives the chart back.
TEST_F(EditorGestureTest, EachToolsGestureIsOneUndoStep) {
    // Exactly on the grid point: a free stroke takes points within a tenth of a cell of the pointer.
    const auto corner = [this](int x, int y) {
        return QPoint((x - win->TopLeftX) * win->SquareSize, (y - win->TopLeftY) * win->squaresizey);
    };
    // Counts the lines of one kind in the current colour. The cases below expect DaisyType 0 for
    // plain backstitches, 1 for chain stitches and 2 for bugles.
    const auto lines = [this](int daisy) {
        int n = 0;
        for (const auto& entry : win->colBackStitches)
            n += entry.second.DaisyType == daisy && entry.second.cul == 2;
        return n;
    };
    struct Case {
        const char* name;
        std::function<void()> setUp;
        QList<QPoint> path;
        std::function<bool()> drawn;
    };
    // Four grid points give at most three lines between neighbours. The stroke tools are asked for
    // two or more, so the exact number is left open.
    const QList<QPoint> diagonal = {corner(30, 30), corner(32, 31), corner(34, 32), corner(36, 33)};
    const Case cases[] = {
        {"oval",
         [&] {
             win->SetDrawMode(DrawMode::Shape);
             win->mCurrentShape = 0;
             // The check wants the middle cell (35, 34) filled and the corner of the box empty,
             // which a hollow oval would not give.
             win->bDrawHollowCirc = false;
         },
         {cell(30, 30), cell(35, 34), cell(40, 38)},
         [&] { return win->cul1(35, 34) == 2 && win->cul1(30, 30) == 0; }},
        {"triangle",
         [&] {
             win->SetDrawMode(DrawMode::Shape);
             win->mCurrentShape = 1;
         },
         {cell(30, 30), cell(35, 34), cell(40, 38)},
         [&] { return win->cul1(35, 34) == 2 || win->cul1(34, 35) == 2; }},
        {"free backstitch", [&] { win->SetDrawMode(DrawMode::FreeBackstitch); }, diagonal,
         [&] { return lines(0) >= 2; }},
        {"chain stitch", [&] { win->SetDrawMode(DrawMode::ChainStitch); }, diagonal,
         [&] { return lines(1) >= 2; }},
        {"bugle",
         [&] { win->SetDrawMode(DrawMode::Bugle); },
         {corner(30, 30), corner(34, 30)},
         [&] { return lines(2) == 1; }},
        {"half stitch",
         [&] { win->SetDrawMode(DrawMode::Half1); },
         {cell(12, 12)},
         [&] { return win->cul1(12, 12) == 2 || win->cul2(12, 12) == 2; }},
        {"measure",
         [&] {
             win->SetDrawMode(DrawMode::Backstitch);
             win->bDrawingasMeasure = true;
         },
         {corner(30, 30), corner(34, 33)},
         [&] { return win->colBackStitches.isEmpty(); }},
    };
    for (const Case& c : cases) {
        // Set up before the text is saved, so that nothing the choice of tool may change counts as
        // part of the gesture.
        c.setUp();
        const QByteArray before = chartText();
        drag(c.path);
        EXPECT_TRUE(c.drawn()) << c.name;
        // Measuring is the exception, since it must leave the text as it was.
        if (std::string(c.name) != "measure") EXPECT_NE(chartText(), before) << c.name;
        undoOnce();
        EXPECT_EQ(chartText(), before) << c.name;
        // The flag would otherwise stay on and turn a later backstitch drag into a measurement.
        win->bDrawingasMeasure = false;
    }
}

// A quick drag gives the canvas few pointer positions; every cell between two of them is stitched,
// the gaps filled by a straight line of cells, and the whole stroke is still one undo step.
TEST_F(EditorGestureTest, AQuickDragStitchesEveryCellItCrosses) {
    // Lists the stitched cells column by column, and from top to bottom within a column. A cell
    // counts when either of its halves has a colour, so half stitches are found too.
    const auto stitched = [this] {
        QList<QPoint> cells;
        for (int x = 0; x < win->ChartWidth; ++x)
            for (int y = 0; y < win->ChartHeight; ++y)
                if (win->cul1(x, y) != 0 || win->cul2(x, y) != 0) cells << QPoint(x, y);
        return cells;
    };
    QList<QPoint> row, diagonal;
    for (int x = 2; x < 22; ++x)
        row << QPoint(x, 5);
    // Runs from (20, 10) down and to the left to (9, 21), which is 12 cells.
    for (int i = 0; i < 12; ++i)
        diagonal << QPoint(20 - i, 10 + i);
    struct Case {
        const char* name;
        int mode;
        int thickness;
        QList<QPoint> samples; // cells under the pointer: the press, the moves, the release
        QList<QPoint> expected;
    };
    const Case cases[] = {
        {"20 cells in 3 samples", DrawMode::Full, 1, {{2, 5}, {11, 5}, {21, 5}}, row},
        {"back along a diagonal", DrawMode::Full, 1, {{20, 10}, {15, 15}, {9, 21}}, diagonal},
        {"a steep line", DrawMode::Full, 1, {{30, 8}, {32, 28}}, {}},
        {"half stitches", DrawMode::Half1, 1, {{2, 5}, {21, 5}}, row},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win->SetDrawMode(c.mode);
        win->paintthick = c.thickness;
        const QByteArray before = chartText();
        QList<QPoint> path;
        for (const QPoint& at : c.samples)
            path << cell(at.x(), at.y());
        drag(path);
        const QList<QPoint> cells = stitched();
        // An empty list marks the steep line, whose exact cells are not laid down: where it
        // changes column is up to the drawing code. It covers rows 8 to 28, so 21 cells are
        // expected.
        if (c.expected.isEmpty()) {
            // One cell a row from end to end, each touching the one before.
            EXPECT_EQ(cells.size(), 21);
            // The line only goes down and to the right, so the order by column is also its order
            // from end to end. A distance of 2 allows a diagonal neighbour, one step across and
            // one down.
            for (qsizetype i = 1; i < cells.size(); ++i)
                EXPECT_LE((cells[i] - cells[i - 1]).manhattanLength(), 2) << i;
            EXPECT_TRUE(cells.contains(QPoint(30, 8)) && cells.contains(QPoint(32, 28)));
        } else {
            QList<QPoint> want = c.expected;
            // The diagonal was built from right to left, so it needs the same order as the list
            // read from the chart before the two can be compared.
            std::sort(want.begin(), want.end(),
                      [](QPoint a, QPoint b) { return a.x() != b.x() ? a.x() < b.x() : a.y() < b.y(); });
            EXPECT_EQ(cells, want);
        }
        // Cells filled in between the samples must be half stitches in the same direction, not
        // just cells of the right colour.
        if (c.mode == DrawMode::Half1)
            for (const QPoint& at : c.expected)
                EXPECT_EQ(win->hsdir(at.x(), at.y()), 1) << at.x();
        undoOnce();
        EXPECT_EQ(chartText(), before);
    }

    // The eraser's quick stroke leaves no cell of the row either; a new press starts a new stroke.
    win->SetDrawMode(DrawMode::Full);
    win->paintthick = 1;
    drag({cell(2, 5), cell(21, 5)});
    drag({cell(2, 5), cell(21, 5)}, Qt::RightButton);
    EXPECT_TRUE(stitched().isEmpty());
    // Two separate clicks in one row: had the second joined up with the end of the first, the
    // cells from 3 to 8 would be stitched as well.
    drag({cell(2, 7)});
    drag({cell(9, 7)});
    EXPECT_EQ(stitched(), (QList<QPoint>{{2, 7}, {9, 7}}));
}

// Redo by the menu and by both keys brings an undone stroke back; Undo takes it away again; a new
// stroke after an Undo leaves nothing to redo.
TEST_F(EditorGestureTest, RedoBringsBackTheUndoneStrokeUntilTheNextOne) {
    win->SetDrawMode(DrawMode::Full);
    QAction* redoItem = win->menuItem(QStringLiteral("EditRedo"));
    ASSERT_NE(redoItem, nullptr);
    // The item's state is brought up to date first, as isEnabled alone would report what was set
    // the last time the menu items were refreshed.
    const auto redoEnabled = [&] {
        win->Event_EnableMenuItems();
        return redoItem->isEnabled();
    };
    const QByteArray before = chartText();
    drag({cell(2, 2), cell(8, 2)});
    const QByteArray drawn = chartText();
    EXPECT_FALSE(redoEnabled());

    const struct {
        const char* way;
        std::function<void()> redo;
    } ways[] = {
        {"menu", [&] { redoItem->trigger(); }},
        {"Ctrl+Shift+Z", [&] { QTest::keyClick(win, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }},
        {"Ctrl+Y", [&] { QTest::keyClick(win, Qt::Key_Y, Qt::ControlModifier); }},
    };
    // Each round begins and ends with the stroke drawn, so the three ways can follow one another
    // on the same stroke.
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        // Also makes the window active, which the two key shortcuts need just as Ctrl+Z does.
        undoOnce();
        EXPECT_EQ(chartText(), before);
        EXPECT_TRUE(redoEnabled());
        w.redo();
        EXPECT_EQ(chartText(), drawn);
        EXPECT_FALSE(redoEnabled());
        EXPECT_TRUE(win->bchangedsincesave());
    }
    // One undo is enough even after three rounds, so redoing gives back the single step and does
    // not pile up new ones.
    undoOnce();
    EXPECT_EQ(chartText(), before);

    drag({cell(5, 6), cell(6, 6)});
    const QByteArray other = chartText();
    EXPECT_FALSE(redoEnabled());
    // The key may still be pressed when there is nothing to redo. It must change nothing, and cell
    // (2, 2) shows that the undone stroke stays gone.
    QTest::keyClick(win, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(chartText(), other);
    EXPECT_EQ(win->cul1(2, 2), 0);
}

// Redo walks back as many strokes as Undo took, and presses that change nothing in between (the
// eyedropper, a selection, a palette pick) neither end Redo nor mark the chart nor add an undo step.
TEST_F(EditorGestureTest, ThreeUndosAndThreeRedosBringBackThreeStrokes) {
    win->SetDrawMode(DrawMode::Full);
    // On the untouched chart first: an eyedropper click leaves it unchanged and gives no undo step.
    win->SetFull(30, 30, 3);
    win->bchangedsincesave(false);
    win->SetDrawMode(DrawMode::Eyedropper);
    click(cell(30, 30));
    EXPECT_EQ(win->currcolor, 3);
    EXPECT_FALSE(win->bchangedsincesave());
    win->undoHistory().waitForSnapshots();
    EXPECT_FALSE(win->undoHistory().canUndo());
    // The eyedropper left colour 3 selected, while the checks at the end look for strokes in
    // colour 2.
    win->currcolor = 2;

    win->SetDrawMode(DrawMode::Full);
    const QByteArray before = chartText();
    drag({cell(2, 2), cell(6, 2)});
    drag({cell(2, 4), cell(6, 4)});
    drag({cell(2, 6), cell(6, 6)});
    const QByteArray drawn = chartText();
    const auto undoItem = win->menuItem(QStringLiteral("EditUndo"));
    const auto redoItem = win->menuItem(QStringLiteral("EditRedo"));
    for (int i = 0; i < 3; ++i)
        undoItem->trigger();
    EXPECT_EQ(chartText(), before);
    // Taken after the undos, as the number that the presses below must not raise.
    const int listed = win->undoHistory().clipboardCount();

    // Drawing and undoing may have set the mark, so it is cleared to let the check below speak for
    // the harmless presses alone.
    win->bchangedsincesave(false);
    win->SetDrawMode(DrawMode::Eyedropper);
    click(cell(30, 30));
    win->SetDrawMode(DrawMode::Select);
    drag({cell(10, 10), cell(14, 14)});
    win->listPal()->setCurrentRow(1);
    win->SetDrawMode(DrawMode::Full);
    EXPECT_FALSE(win->bchangedsincesave());
    EXPECT_EQ(win->undoHistory().clipboardCount(), listed);
    // All three undone strokes are still waiting, although the canvas has been clicked and dragged
    // on since.
    EXPECT_EQ(win->undoHistory().redoCount(), 3);

    for (int i = 0; i < 3; ++i) {
        // Refreshed on every round, because each redo uses up a step and the item has to stay
        // enabled until the third is done.
        win->Event_EnableMenuItems();
        ASSERT_TRUE(redoItem->isEnabled()) << i;
        redoItem->trigger();
    }
    EXPECT_EQ(chartText(), drawn);
    EXPECT_EQ(win->cul1(4, 2), 2);
    EXPECT_EQ(win->cul1(4, 4), 2);
    EXPECT_EQ(win->cul1(4, 6), 2);
    win->Event_EnableMenuItems();
    EXPECT_FALSE(redoItem->isEnabled());
}

} // namespace
