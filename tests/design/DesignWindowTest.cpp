/*
 * Drives a chart window through its public methods, fields and widgets and reads the outcome back
 * from captions, scroll values, palette rows and painted pixels. The fixture opens a 120 by 90
 * chart in slot 0 and activates it before each of its tests, so expected numbers such as scroll
 * ranges and ruler labels rest on that size unless a test changes it. Ruler marks and channel
 * arithmetic are checked as plain functions, without a window. Tests that close a chart script the
 * answer to the save question beforehand and then deliver the pending deletions before they look
 * at the window pointer.
 */
#include "design/DesignWindow.h"
#include "AppFixture.h"
#include "base/Routines.h"
#include "controls/DirViewList.h"
#include "controls/QKBar.h"
#include "controls/iconButton.h"
#include "design/ShellCanvases.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

class DesignWindowTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        const int slot = app->CreateNewDoc(120, 90, 14.0, true, false, false, false, false);
        // The tests reach the chart as charts[0] and count further slots from 1, so the fixture
        // insists on the first slot. A failed assertion here keeps the test body from running with
        // a null window.
        ASSERT_EQ(slot, 0);
        win = app->charts[0];
        ASSERT_NE(win, nullptr);
        win->Event_Activate();
    }
    // The charts go first, while the application object they belong to still exists.
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
    // A closed window is deleted by a posted event, not inside close(). Sending those events by
    // hand makes a QPointer to the window turn null without running an event loop.
    static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Fills entries 1 to n and leaves entry 0 alone. Hues are 40 degrees apart, so they repeat
    // from entry 10 on (400 % 360 is 40 again); tests that tell entries apart by colour need
    // fewer. The trip through rgb() turns the HSV colour into an RGB one, since QColor compares
    // the colour model too and a pixel read back would otherwise never be equal.
    void givePalette(int n) {
        win->palTotalcols = n;
        for (int i = 1; i <= n; ++i) {
            win->palRGB[i] = QColor(QColor::fromHsv((i * 40) % 360, 200, 200).rgb());
            win->palNumber[i] = QString::number(300 + i);
            win->palName[i] = QStringLiteral("Thread %1").arg(i);
            win->palSymbol[i] = i;
        }
    }
    // Cells across and down the canvas shows, as the layout counts them.
    int across() const { return int(double(win->maingrid()->width()) / win->SquareSize + 1.0); }
    // Counts a partly shown last cell as well: 100 pixels at 12 per cell give 8.3 + 1, so 9. An
    // exact fit counts one more than is visible: 120 pixels give 11. Rows use squaresizey, which
    // differs from SquareSize on a chart with knitting proportions.
    int down() const { return int(double(win->maingrid()->height()) / win->squaresizey + 1.0); }

    DesignWindow* win = nullptr;
};

TEST_F(DesignWindowTest, NewChartTakesItsSlotSizeAndReadOuts) {
    EXPECT_EQ(win->thisinstance, 0);
    EXPECT_EQ(app->iActiveDoc, 0);
    EXPECT_EQ(win->ChartWidth, 120);
    EXPECT_EQ(win->ChartHeight, 90);
    EXPECT_EQ(win->windowTitle(), QStringLiteral("Untitled"));
    EXPECT_EQ(win->st_size()->caption(), QStringLiteral("120 x 90"));
    EXPECT_TRUE(win->bInitOK);
    // A second setup must not resize the chart or reset it to nothing; the width is checked again
    // below.
    win->dosetup(); // again, as a creator does: fresh cell pictures, the last slot left alone
    EXPECT_TRUE(win->ColSyms[256].width() == 64 && win->ColSyms[257].isNull());
    EXPECT_EQ(win->ChartWidth, 120);
    // The controls the form hides.
    for (QWidget* hidden : {win->LayerList(), static_cast<QWidget*>(win->Thumbnailer()),
                            static_cast<QWidget*>(win->DirView1()), static_cast<QWidget*>(win->slidezoom())})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    EXPECT_EQ(win->findChild<QWidget*>(QStringLiteral("maingrid")), static_cast<QWidget*>(win->maingrid()));
}

TEST_F(DesignWindowTest, NinthChartIsRefused) {
    // The fixture already holds slot 0, so the loop starts at 1 and expects the free slots to be
    // handed out in ascending order. The call after it finds none left, gets -1 and brings up the
    // message.
    for (int i = 1; i < Kestrova::kMaxCharts; ++i)
        ASSERT_EQ(app->CreateNewDoc(10, 10, 14.0, false, false, false, false, false), i);
    EXPECT_EQ(app->CreateNewDoc(10, 10, 14.0, false, false, false, false, false), -1);
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Unable to open any new design windows.")));
}

TEST_F(DesignWindowTest, KnittingChartStartsWithTheKnittingPalette) {
    const int slot = app->CreateNewDoc(20, 20, 14.0, false, true, false, false, false);
    DesignWindow* knit = app->charts[slot];
    // On a knitting chart the palette entries stand for stitches: palNumber carries the
    // description of the stitch, and the symbol of entry 36 is 36.
    EXPECT_EQ(knit->palTotalcols, 36);
    EXPECT_EQ(knit->palNumber[1], QStringLiteral("K on RS,p on WS"));
    EXPECT_EQ(knit->palNumber[30], QStringLiteral("Bind Off"));
    EXPECT_EQ(knit->palSymbol[36], 36);
    EXPECT_EQ(knit->palStrands[5], 2);
    EXPECT_EQ(knit->iViewMode, 1);
}

TEST_F(DesignWindowTest, ZoomSetsCellSizeAndCaptionsWithinRange) {
    struct Case {
        int zoom, cell;
        const char* caption;
    };
    // Cell sizes are held between 1 and 60, so 0 becomes 1 and 61 becomes 60. The captions fit
    // (cell - 1) * 5 percent: 12 gives 55%, 21 gives 100% and 60 gives 295%. The status bar and
    // the lower tool bar must agree.
    for (const Case& c : {Case{21, 21, "100%"}, Case{12, 12, "55%"}, Case{1, 1, "0%"}, Case{0, 1, "0%"},
                          Case{61, 60, "295%"}}) {
        win->setZoom(c.zoom);
        EXPECT_EQ(win->SquareSize, c.cell) << c.zoom;
        EXPECT_EQ(win->st_progress()->caption(), QString::fromLatin1(c.caption)) << c.zoom;
        EXPECT_EQ(win->LowerToolbar()->GetButton(QStringLiteral("zoom"))->caption(),
                  QString::fromLatin1(c.caption));
    }
    // Zooming out at the lower limit stays at 1, and the application's default zoom has followed
    // the window.
    win->setZoom(1);
    win->_MINUS_Action();
    EXPECT_EQ(win->SquareSize, 1);
    EXPECT_EQ(app->iDefZoom, 1);
}

TEST_F(DesignWindowTest, KnittingProportionsSurviveTheSmallestZoom) {
    // The cell height is the width times this factor: 12 * 0.75 is 9. At zoom 1 the product falls
    // below one pixel and is raised to 1, but the factor itself must stay 0.75. If it were worked
    // out anew from the raised height, it would become 1 and the last zoom would give 12 instead
    // of 9.
    win->knitfactor = 0.75;
    win->setZoom(12);
    EXPECT_EQ(win->squaresizey, 9);
    win->setZoom(1);
    EXPECT_EQ(win->squaresizey, 1);
    EXPECT_EQ(win->knitfactor, 0.75);
    win->setZoom(12);
    EXPECT_EQ(win->squaresizey, 9);
}

TEST_F(DesignWindowTest, ZoomingKeepsTheFirstVisibleCell) {
    win->setZoom(20);
    win->HScroll()->setValue(4);
    win->VScroll()->setValue(2);
    // The zoom changes the scroll ranges, which must not drag the scroll values, and with them the
    // first visible cell, back to the start.
    win->setZoom(21);
    EXPECT_EQ(win->TopLeftX, 4);
    EXPECT_EQ(win->TopLeftY, 2);
}

TEST_F(DesignWindowTest, ScrollRangesFollowZoomAndWindowSize) {
    for (QSize size : {QSize(1024, 760), QSize(800, 760), QSize(1280, 900)}) {
        win->resize(size);
        for (int zoom : {2, 6, 12, 30}) {
            win->setZoom(zoom);
            // At the far end the last cell is just fully in view. A canvas 600 pixels wide at zoom
            // 12 counts 51 cells, so the range ends at 120 - 51 + 1 = 70, and cells 70 to 119 fill
            // the 600 pixels. A chart that fits entirely gives 0.
            EXPECT_EQ(win->HScroll()->maximum(), std::max(0, 120 - across() + 1)) << zoom;
            EXPECT_EQ(win->VScroll()->maximum(), std::max(0, 90 - down() + 1)) << zoom;
            EXPECT_EQ(win->HScroll()->minimum(), 0);
            // The chain under the rulers: canvas, side ruler and scroll bar share top and height.
            EXPECT_EQ(win->vRuler()->geometry().top(), win->maingrid()->geometry().top());
            EXPECT_EQ(win->VScroll()->height(), win->maingrid()->height());
            EXPECT_EQ(win->maingrid()->geometry().bottom() + 1, win->HScroll()->y());
            // The buffer the chart is drawn into has to follow each resize of the canvas.
            EXPECT_EQ(win->OffScreen.size(), win->maingrid()->size());
            // The right-hand column keeps its distance to the window's right edge.
            EXPECT_EQ(win->area()->width() - win->VScroll()->x(), 1024 - 1010);
            // The differences are fixed margins measured on a form of 1024 by 700: 14 pixels for
            // the scroll bar, 31 for the side ruler and 26 from the bottom for the status bar.
            // They hold at each window size of the loop.
            EXPECT_EQ(win->area()->width() - win->vRuler()->x(), 1024 - 993);
            EXPECT_EQ(win->area()->height() - win->StatusBar()->y(), 700 - 674);
        }
    }
}

TEST_F(DesignWindowTest, ScrollBarsMoveTheViewAndArrowsStepByTen) {
    win->setZoom(20);
    // Makes sure there is room to the right, so that the step of ten further down can be expected
    // in full across. Downwards the chart may end sooner, hence the std::min there.
    ASSERT_GT(win->HScroll()->maximum(), 20);
    win->HScroll()->setValue(5);
    EXPECT_EQ(win->TopLeftX, 5);
    // Arrow keys come in through the set of held keys, not through the argument. A step left from
    // 5 would reach -5 and stops at 0, and a further one changes nothing.
    win->heldArrows = {Qt::Key_Left};
    win->MoveGridByArrows(QString());
    EXPECT_EQ(win->TopLeftX, 0);
    win->MoveGridByArrows(QString());
    EXPECT_EQ(win->TopLeftX, 0);
    // Two held keys act in one call, so the view moves diagonally.
    win->heldArrows = {Qt::Key_Right, Qt::Key_Down};
    win->MoveGridByArrows(QString());
    EXPECT_EQ(win->TopLeftX, 10);
    EXPECT_EQ(win->TopLeftY, std::min(10, win->VScroll()->maximum()));
    // With no arrow held, the argument alone decides what the call does: "+" zooms in by one and
    // "," zooms out by one.
    win->heldArrows.clear();
    win->MoveGridByArrows(QStringLiteral("+"));
    EXPECT_EQ(win->SquareSize, 21);
    win->MoveGridByArrows(QStringLiteral(","));
    EXPECT_EQ(win->SquareSize, 20);
    // A disabled bar moves the view without redrawing; the value still arrives.
    win->HScroll()->setEnabled(false);
    // The position must not depend on the redraw: TopLeftX takes the new value even while the bar
    // is disabled.
    win->HScroll()->setValue(3);
    EXPECT_EQ(win->TopLeftX, 3);
    win->HScroll()->setEnabled(true);
}

TEST_F(DesignWindowTest, ShowXYCentresTheCellWithinTheChart) {
    win->setZoom(12);
    // Half the number of visible cells, rounded down. A canvas 600 pixels wide gives 51 / 2, so
    // 25, and cell 60 is centred by starting the view at column 35.
    const int halfW = int((double(win->maingrid()->width()) / 12 + 1) / 2);
    const int halfH = int((double(win->maingrid()->height()) / 12 + 1) / 2);
    win->ShowXY(60, 45);
    EXPECT_EQ(win->TopLeftX, std::min(60 - halfW, win->HScroll()->maximum()));
    EXPECT_EQ(win->TopLeftY, std::min(45 - halfH, win->VScroll()->maximum()));
    // Cells near a corner cannot be centred: the start would be negative here, or past the scroll
    // range for the last cell below, and is held at the nearest end instead.
    win->ShowXY(2, 1);
    EXPECT_EQ(win->TopLeftX, 0);
    EXPECT_EQ(win->TopLeftY, 0);
    win->ShowXY(119, 89);
    EXPECT_EQ(win->TopLeftX, win->HScroll()->maximum());
    EXPECT_EQ(win->TopLeftY, win->VScroll()->maximum());
    // A bar left disabled would go on moving the view without redrawing it, so the call has to
    // leave it enabled.
    EXPECT_TRUE(win->HScroll()->isEnabled());
}

TEST(RulerMarksTest, LabelsAndTicksFollowTheChart) {
    auto texts = [](const RulerMarks& m, int n) {
        QStringList out;
        for (int i = 0; i < n && i < m.labels.size(); ++i)
            out << QStringLiteral("%1@%2").arg(m.labels[i].text).arg(m.labels[i].position);
        return out.join(u' ');
    };
    // The values are, in order: count mode, metric, reversed, stitches per inch, cell length in
    // pixels, first visible cell, cells in the chart and ruler length. In count mode a label
    // stands every 5 cells, so 5 falls at 5 * 10 = 50, and every cell has a tick.
    RulerInput count{true, false, false, 14.0, 10, 0, 120, 400};
    RulerMarks m = computeRulerMarks(count);
    EXPECT_EQ(texts(m, 3), QStringLiteral("5@50 10@100 15@150"));
    EXPECT_EQ(m.ticks.mid(0, 3), (QList<int>{10, 20, 30}));
    // Positions count from the first visible cell: label 5 is now 2 cells in, at 20, and label 10
    // is 7 cells in, at 70.
    count.first = 3;
    EXPECT_EQ(texts(computeRulerMarks(count), 2), QStringLiteral("5@20 10@70"));
    // Reversed, a label tells the cells left to the far edge: 60 - 5 = 55 at pixel 50.
    RulerInput knit{true, false, true, 14.0, 10, 0, 60, 200};
    EXPECT_EQ(texts(computeRulerMarks(knit), 3), QStringLiteral("55@50 50@100 45@150"));
    // Past the chart the reversed count goes on below zero.
    knit.length = 700;
    // 700 pixels hold 70 cells of a 60-cell chart, so the last label is 60 - 70 = -10.
    EXPECT_EQ(computeRulerMarks(knit).labels.last().text, QStringLiteral("-10"));
    // Labels that would run into each other are thinned to round steps.
    RulerInput close{true, false, false, 14.0, 2, 0, 120, 240};
    close.labelRoom = 25; // 5 cells are 10 pixels: every 5th label, 25 cells apart
    EXPECT_EQ(texts(computeRulerMarks(close), 3), QStringLiteral("25@50 50@100 75@150"));
    close.first = 30; // scrolled: still on the round counts
    // Label 50 is 20 cells of 2 pixels from the first visible one, hence 40; thinning keeps
    // multiples of 25 of the chart, not of the view.
    EXPECT_EQ(texts(computeRulerMarks(close), 2), QStringLiteral("50@40 75@90"));
    close.cellLength = 1; // ticks stay 3 pixels apart at least: every 5th cell
    EXPECT_EQ(computeRulerMarks(close).ticks.mid(0, 2), (QList<int>{5, 10}));
    // An inch is 14 cells of 10 pixels, so labels stand 140 apart, with a tick at each half inch.
    RulerInput inches{false, false, true, 14.0, 10, 0, 120, 300};
    m = computeRulerMarks(inches);
    EXPECT_EQ(texts(m, 2), QStringLiteral("1@140 2@280")); // size mode never reverses
    EXPECT_EQ(m.ticks, (QList<int>{70, 140, 210, 280}));
    // A centimetre is 14 / 2.54 = 5.51 cells, about 55 pixels. Its half is cut to 27 whole pixels
    // before it is multiplied, which is why the fourth tick is at 108 and not at 110.
    RulerInput metric{false, true, false, 14.0, 10, 0, 120, 120};
    m = computeRulerMarks(metric);
    EXPECT_EQ(texts(m, 2), QStringLiteral("1@55 2@110"));
    EXPECT_EQ(m.ticks, (QList<int>{27, 54, 81, 108}));
    // A cell length of zero must yield no labels rather than a division by zero or an endless
    // loop.
    RulerInput tiny{true, false, false, 14.0, 0, 0, 10, 50};
    EXPECT_TRUE(computeRulerMarks(tiny).labels.isEmpty());
}

TEST_F(DesignWindowTest, RulersFollowTheViewAndTheirClicksSetGuides) {
    win->setZoom(10);
    win->_RulerCount_Action();
    EXPECT_TRUE(app->bRulerCount);
    RulerInput in = win->hRuler()->input();
    EXPECT_TRUE(in.countMode);
    EXPECT_EQ(in.cellLength, 10);
    EXPECT_EQ(in.length, win->hRuler()->width());
    win->HScroll()->setValue(3);
    EXPECT_EQ(win->hRuler()->input().first, 3);
    // 25 / 10 is column 2 of the view, and the scroll position adds 3. The same click again takes
    // the guide away.
    win->hRuler_MouseDown(25, 4); // column 2 + 3
    EXPECT_TRUE(win->iXGuides[5]);
    win->hRuler_MouseDown(25, 4);
    EXPECT_FALSE(win->iXGuides[5]);
    win->knitfactor = 0.6;
    // Setting the same zoom again makes the window work out the cell height from the new factor:
    // 10 * 0.6 = 6.
    win->setZoom(10);
    ASSERT_EQ(win->squaresizey, 6);
    win->VScroll()->setValue(0);
    EXPECT_EQ(win->vRuler()->input().cellLength, 6);
    // Rows are found with the cell height: 62 / 6 is row 10. The last argument chooses between a
    // guide (false) and the progress marker (true).
    win->vRuler_MouseDown(3, 62, false);
    EXPECT_TRUE(win->iYGuides[10]);
    win->vRuler_MouseDown(3, 62, true);
    EXPECT_EQ(win->ProgressMarker, 10);
    win->_RulerSize_Action();
    EXPECT_EQ(win->vRuler()->input().cellLength, 10); // size mode measures with the cell width
    win->_GuideNone_Action();
    EXPECT_FALSE(win->iYGuides[10]);
    // A grab paints the rulers without trouble.
    EXPECT_FALSE(win->hRuler()->grab().isNull());
}

// The progress marker set from the row ruler frames its row on the canvas: a 6-pixel outline the
// canvas's width, 6 pixels clear of the row above and below, with whole square corners.
TEST_F(DesignWindowTest, ProgressMarkerFramesItsRowWithSquareCorners) {
    win->setZoom(10);
    win->VScroll()->setValue(3);
    QCoreApplication::processEvents();
    win->vRuler_MouseDown(3, 62, true); // 62 pixels down the ruler: row 3 + 6
    ASSERT_EQ(win->ProgressMarker, 9);
    const QImage shown = win->maingrid()->grab().toImage();
    // With the marker on row 9 and the view starting at row 3, the row covers pixels 60 to 69. The
    // frame reaches 6 pixels beyond it on both sides, so top is 54 and bottom is 54 + 10 + 12 - 1
    // = 75.
    const int top = (win->ProgressMarker - win->VScroll()->value()) * win->squaresizey - 6;
    const int bottom = top + win->squaresizey + 12 - 1, right = shown.width() - 1;
    const QRgb frame = 0x0020FF;
    for (const QPoint corner : {QPoint(0, top), QPoint(right, top), QPoint(0, bottom), QPoint(right, bottom)})
        EXPECT_EQ(shown.pixel(corner) & 0xffffff, frame) << corner.x() << "," << corner.y();
    // First and last pixel of each bar, 54 and 59 above the row, 70 and 75 below it. The checks
    // after this loop look one pixel further, where the frame colour must have ended.
    for (const int y : {top, top + 5, bottom - 5, bottom})
        EXPECT_EQ(shown.pixel(right / 2 + 5, y) & 0xffffff, frame) << y;
    EXPECT_NE(shown.pixel(right / 2 + 5, top + 6) & 0xffffff, frame);
    EXPECT_NE(shown.pixel(right / 2 + 5, top - 1) & 0xffffff, frame);
    EXPECT_NE(shown.pixel(right / 2 + 5, bottom + 1) & 0xffffff, frame);
}

// Bottom to Top numbers the columns from the right as well as the rows from the bottom: both rulers
// show the new numbers at once, not the top one only at some later redraw.
TEST_F(DesignWindowTest, BottomToTopRepaintsBothRulersAtOnce) {
    win->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win));
    // Reversed counting shows up only in count mode, since size labels do not reverse.
    win->menuItem(QStringLiteral("RulerCount"))->trigger();
    struct PaintCount : QObject {
        int paints = 0;
        // Returning false lets the paint go on to the ruler, so watching does not change what is
        // painted.
        bool eventFilter(QObject*, QEvent* e) override {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    };
    PaintCount across, down;
    win->hRuler()->installEventFilter(&across);
    win->vRuler()->installEventFilter(&down);
    QTest::qWait(250); // whatever was pending has been painted
    across.paints = down.paints = 0;
    win->menuItem(QStringLiteral("mBottTop"))->trigger();
    ASSERT_TRUE(win->ReverseCount);
    // Repaints arrive through the event loop, so the test polls for up to about 400 ms and stops
    // as soon as both rulers have painted.
    for (int i = 0; i < 40 && (across.paints == 0 || down.paints == 0); ++i)
        QTest::qWait(10);
    EXPECT_GT(down.paints, 0);
    EXPECT_GT(across.paints, 0);
    // The first label stands 5 cells in and, counted from the right, reads 120 - 5 = 115.
    EXPECT_EQ(win->hRuler()->marks().labels.first().text, QString::number(win->ChartWidth - 5));
}

// The rulers' numbers, as the View menu's Row/Column shows them, stay on the chart and readable at
// every zoom: on the knitting sample, counted from its far edges, and on a plain chart wider than
// the window shows at the smallest zoom.
TEST_F(DesignWindowTest, RulerNumbersNeverRunTogetherAndCountOnPastTheChart) {
    app->Event_OpenDocument(
        testDataPath(QStringLiteral("../../resources/support/sample charts/Knitted Heart.chart")));
    DesignWindow* knit = app->charts[size_t(app->iActiveDoc)];
    ASSERT_NE(knit, win);
    ASSERT_NE(knit, nullptr);
    ASSERT_TRUE(knit->bIsKnit);
    knit->Event_Activate();
    QAction* rowColumn = knit->menuItem(QStringLiteral("RulerCount"));
    ASSERT_NE(rowColumn, nullptr);
    rowColumn->trigger();
    ASSERT_TRUE(knit->hRuler()->input().countMode);
    win->Event_Activate();
    // The windows at the form's width, which the test screen is too narrow to give them at first.
    QTest::qWait(30);
    for (DesignWindow* w : {knit, win}) w->resize(DesignWindow::kFormWidth, w->height());
    for (DesignWindow* w : {knit, win}) {
        // The list is built before the loop body changes the zoom, so its first entry is the zoom
        // the window came with.
        for (const int zoom : {w->zoomValue(), 2, 1}) {
            w->setZoom(zoom);
            for (RulerCanvas* ruler : {w->hRuler(), w->vRuler()}) {
                const bool across = ruler == w->hRuler();
                const int side = across ? w->ChartWidth : w->ChartHeight;
                const int cell = across ? w->SquareSize : w->squaresizey;
                // Pixel position of the chart's far edge on the ruler, taking the scrolled-off
                // cells into account.
                const int extent = (side - (across ? w->TopLeftX : w->TopLeftY)) * cell;
                const std::string where = QStringLiteral("%1 zoom %2 %3")
                                              .arg(w->windowTitle())
                                              .arg(zoom)
                                              .arg(across ? "across" : "down")
                                              .toStdString();
                ASSERT_GT(ruler->input().length, extent) << where; // the ruler runs past the chart
                QFont font = ruler->font();
                font.setPixelSize(10);
                const QFontMetrics metrics(font);
                const RulerMarks marks = ruler->marks();
                ASSERT_FALSE(marks.labels.isEmpty()) << where;
                QStringList crowded; // "text@position" of every label on top of its neighbour
                bool pastTheChart = false;
                for (qsizetype i = 0; i < marks.labels.size(); ++i) {
                    const auto& label = marks.labels[i];
                    bool number = true;
                    // An empty label passes the number check and counts as 0; other text that does
                    // not parse clears the flag and fails.
                    const int value = label.text.isEmpty() ? 0 : label.text.toInt(&number);
                    EXPECT_TRUE(number) << where << ": " << label.text.toStdString();
                    if (label.position > extent) {
                        pastTheChart = true;
                        // Past the far edge the count goes on: above the side, or below zero reversed.
                        EXPECT_TRUE(w->bIsKnit ? value <= 0 : value > side) << where << ": " << value;
                    }
                    // The gap has to exceed the wider of the two neighbours, which rules out an
                    // overlap whether labels are aligned left, right or centred on their position.
                    if (i > 0 && label.position - marks.labels[i - 1].position <=
                                     std::max(metrics.horizontalAdvance(label.text),
                                              metrics.horizontalAdvance(marks.labels[i - 1].text)))
                        crowded << QStringLiteral("%1@%2").arg(label.text).arg(label.position);
                }
                EXPECT_TRUE(crowded.isEmpty()) << where << ": " << crowded.join(u' ').toStdString();
                if (zoom == w->zoomValue()) EXPECT_TRUE(pastTheChart) << where;
            }
        }
    }
}

TEST_F(DesignWindowTest, DragSizeReadOut) {
    win->setZoom(12);
    // The arguments are left, right, top and bottom in pixels: 360 / 12 by 480 / 12 cells. With
    // the last one true the diagonal is added: 30 by 40 cells make 50, and 50 / 14 is 3.6 inches
    // or 90.7 mm.
    EXPECT_EQ(win->canvasmdragSize(0, 360, 0, 480, false), QStringLiteral("30 x 40"));
    EXPECT_EQ(win->canvasmdragSize(0, 360, 0, 480, true), QStringLiteral("30 x 40 ..3.6inch"));
    app->bMetric = true;
    EXPECT_EQ(win->canvasmdragSize(0, 360, 0, 480, true), QStringLiteral("30 x 40 ..90.7mm"));
    // A drag of 2 pixels covers no whole cell, and the size must come out as zero too.
    EXPECT_EQ(win->canvasmdragSize(5, 5, 7, 7, true), QStringLiteral("0 x 0 ..0.0mm"));
    win->squaresizey = 9;
    // Height is divided by the cell height, not the width: 90 / 9 is 10, where 12 would give 7.
    EXPECT_EQ(win->canvasmdragSize(0, 120, 0, 90, false), QStringLiteral("10 x 10"));
}

TEST_F(DesignWindowTest, HoverFillsTheColourSampleUntilTheNextPaint) {
    givePalette(3);
    win->currcolor = 2;
    win->setHover(QColor(0x33, 0x66, 0x99));
    iconButton* sample = win->StatusBar()->GetButton(QStringLiteral("st_colSample"));
    EXPECT_EQ(sample->liteIcon().pixelColor(5, 5), QColor(0x33, 0x66, 0x99));
    // The hover colour lasts only until a paint, which puts the current palette entry back in the
    // sample.
    win->Event_Paint();
    EXPECT_EQ(sample->liteIcon().pixelColor(5, 5), win->palRGB[2]);
}

TEST_F(DesignWindowTest, NavigatorSamplesTheChartAndDrawsUnknownLineColoursAsColourOne) {
    win->ChartWidth = 100;
    win->ChartHeight = 100;
    givePalette(6);
    win->palRGB[0] = QColor(250, 250, 250);
    win->SetCul1(0, 0, 2);
    win->SetCul1(99, 0, 3);
    BackStitch line;
    // Past the six palette entries on purpose. Drawing must fall back to colour 1 without writing
    // that into the line, as the check of cul below shows.
    line.cul = 9;
    line.x1 = 10;
    line.y1 = 50;
    line.x2 = 40;
    line.y2 = 50;
    win->colBackStitches.insert(BackstitchLineKey(line), line);
    win->DrawNavigator();
    const QImage pic = win->NavPic()->Backdrop;
    // The 100 by 100 chart fills a picture of 200 by 200, so each cell is 2 by 2 pixels: cell 99
    // ends at pixel 199, and the line at row 50 runs along pixel row 100. Empty cells take entry
    // 0.
    ASSERT_EQ(pic.size(), QSize(200, 200));
    EXPECT_EQ(win->NavPic()->HelpTag, QStringLiteral("100"));
    EXPECT_EQ(pic.pixelColor(0, 0), win->palRGB[2]);
    EXPECT_EQ(pic.pixelColor(1, 1), win->palRGB[2]);
    EXPECT_EQ(pic.pixelColor(199, 0), win->palRGB[3]);
    EXPECT_EQ(pic.pixelColor(100, 150), win->palRGB[0]);
    EXPECT_EQ(pic.pixelColor(40, 100), win->palRGB[1]); // the line, drawn in colour 1
    EXPECT_EQ(win->colBackStitches.find(BackstitchLineKey(line))->cul, 9) << "the chart keeps its value";
    win->ChartWidth = 300;
    win->DrawNavigator();
    EXPECT_EQ(win->NavPic()->HelpTag, QStringLiteral("300"));
}

TEST_F(DesignWindowTest, ThumbnailClickCentresTheClickedCell) {
    win->ChartWidth = 120;
    win->ChartHeight = 120;
    win->Resize_handler(true);
    win->DrawNavigator();
    win->Thumbnailer()->show();
    win->Thumbnailer()->resize(180, 300);
    win->setZoom(6);
    // The picture is 180 pixels wide for 120 cells, 1.5 pixels per cell, so pixel 90 is column 60.
    // As the chart is square, the picture is also 180 high, and y = 180 is the first position
    // below it.
    win->Thumbnailer_MouseDown(90, 45);
    const int halfW = int((double(win->maingrid()->width()) / 6 + 1) / 2);
    EXPECT_EQ(win->TopLeftX, std::clamp(60 - halfW, 0, win->HScroll()->maximum()));
    const int before = win->TopLeftY;
    win->Thumbnailer_MouseDown(90, 180); // below the square picture: nothing
    EXPECT_EQ(win->TopLeftY, before);
}

TEST_F(DesignWindowTest, PaletteListKeepsOneRowPerEntryAndTheActiveRow) {
    givePalette(5);
    struct Case {
        int current, selected;
    };
    // An entry outside the palette, above or below, is replaced by the last one, 5; 0 is a valid
    // choice and stays. The list has 6 rows because row 0 comes on top of the five threads.
    for (const Case& c : {Case{3, 3}, Case{9, 5}, Case{-1, 5}, Case{0, 0}}) {
        win->currcolor = c.current;
        win->bActivating = false;
        win->RefillPalette();
        EXPECT_EQ(win->listPal()->count(), 6);
        EXPECT_EQ(win->listPal()->currentRow(), c.selected) << c.current;
        EXPECT_EQ(win->currcolor, c.selected) << c.current;
    }
    for (int i = 0; i < 3; ++i)
        win->listPal()->addItem(QString());
    // The second argument decides whether the list is rebuilt: without it the three stray rows
    // survive, with it they go.
    win->Redraw(false, false);
    EXPECT_EQ(win->listPal()->count(), 9);
    win->Redraw(false, true);
    EXPECT_EQ(win->listPal()->count(), 6);
    win->palTotalcols = 0;
    win->RefillPalette();
    EXPECT_EQ(win->listPal()->count(), 1);
}

TEST_F(DesignWindowTest, SelectingARowDescribesTheColour) {
    givePalette(4);
    // The leading bar is kept in the palette but must not appear in the caption.
    win->palNumber[2] = QStringLiteral("|310");
    win->palStrands[2] = 3;
    win->RefillPalette();
    win->listPal()->setCurrentRow(2);
    EXPECT_EQ(win->currcolor, 2);
    const QString name = win->StatusBar()->GetButton(QStringLiteral("st_colorname"))->caption();
    EXPECT_TRUE(name.startsWith(QStringLiteral("310:    Thread 2  "))) << name.toStdString();
    EXPECT_EQ(win->StatusBar()->GetButton(QStringLiteral("st_strands"))->caption(),
              QStringLiteral("Strands:  3"));
    win->listPal()->setCurrentRow(0);
    EXPECT_EQ(win->StatusBar()->GetButton(QStringLiteral("st_colorname"))->caption(),
              QStringLiteral("Erase"));
    // While the list is disabled, a change of row does not reach the chart, so currcolor stays at
    // 0.
    win->listPal()->setEnabled(false);
    win->listPal()->setCurrentRow(3);
    EXPECT_EQ(win->currcolor, 0);
    win->listPal()->setEnabled(true);
    // The rows paint: a grab of the list has the swatch of row 1 at its left edge.
    win->listPal()->setCurrentRow(0);
    const QImage list = win->listPal()->grab().toImage();
    const QRect row1 = win->listPal()->visualItemRect(win->listPal()->item(1));
    EXPECT_EQ(list.pixelColor(row1.left() + 2, row1.center().y()), win->palRGB[1]);
}

TEST(DisplayColoursTest, ChannelArithmetic) {
    // Adds 50 and stops at 255 at the top, but has no lower bound: -60 gives -10.
    EXPECT_EQ(DesignWindow::Lighten(210), 255);
    EXPECT_EQ(DesignWindow::Lighten(100), 150);
    EXPECT_EQ(DesignWindow::Lighten(-60), -10);
    // The same shift is applied to each channel, 39 down for -0.5: 128 becomes 89, 64 becomes 25,
    // and 32 stops at 0. A full 1 adds 128. The upper end is 254, so even white with no shift
    // comes back as 0xFE.
    EXPECT_EQ(DesignWindow::darkenby(QColor(0x80, 0x40, 0x20), -0.5), QColor(0x59, 0x19, 0x00));
    EXPECT_EQ(DesignWindow::darkenby(QColor(255, 255, 255), 0.0), QColor(0xFE, 0xFE, 0xFE));
    EXPECT_EQ(DesignWindow::darkenby(QColor(0x80, 0x80, 0x80), 1), QColor(0xFE, 0xFE, 0xFE));
    EXPECT_EQ(DesignWindow::darkenby(QColor(0x80, 0x80, 0x80), -1), QColor(0, 0, 0));
    EXPECT_EQ(DesignWindow::darkenby(QColor(0x10, 0x20, 0x30), 1), QColor(0x90, 0xA0, 0xB0));
}

TEST_F(DesignWindowTest, UnchangedChartClosesAndTheLastOneQuits) {
    QSignalSpy quit(app.get(), &Kestrova::lastChartClosed);
    QPointer<DesignWindow> w(win);
    win->resize(900, 760);
    // Read before closing, since the window is gone by the time the remembered width is compared.
    const int areaWidth = win->area()->width();
    EXPECT_TRUE(win->close());
    flush();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(app->charts[0], nullptr);
    EXPECT_EQ(quit.count(), 1);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(app->lastwidth, areaWidth);
}

TEST_F(DesignWindowTest, ChangedChartAsksAndCancelKeepsIt) {
    QPointer<DesignWindow> w(win);
    win->bchangedsincesave(true);
    // Answers are button positions in the order checked below: 0 is Save, 1 is Don't Save, 2 is
    // Cancel. They have to be queued before close(), which asks at once.
    dialogs.answer(2); // Cancel
    EXPECT_FALSE(win->close());
    flush();
    ASSERT_FALSE(w.isNull());
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(
        QStringLiteral("Untitled\nDo you want to save changes to this document before closing?")));
    EXPECT_EQ(dialogs.shown[0].buttons,
              (QStringList{QStringLiteral("Save"), QStringLiteral("Don’t Save"), QStringLiteral("Cancel")}));
    // A window that stays open after a refused close needs its redraw timer running.
    EXPECT_TRUE(win->redrawtimer()->isActive());
    EXPECT_EQ(app->charts[0], win);
}

TEST_F(DesignWindowTest, SaveThatDoesNotHappenKeepsTheWindow) {
    QPointer<DesignWindow> w(win);
    win->bchangedsincesave(true);
    dialogs.answer(0); // Save
    // The chart has never been saved, so Save leads on to the file dialog. With that one cancelled
    // nothing is written, and close() must refuse and keep the changed mark, or the work would be
    // lost.
    EXPECT_FALSE(win->close());
    flush();
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(win->bchangedsincesave());
    EXPECT_EQ(dialogs.shown.last().kind, QStringLiteral("save")); // the file dialog, cancelled
}

TEST_F(DesignWindowTest, DontSaveClosesAndFreesTheSlot) {
    QSignalSpy quit(app.get(), &Kestrova::lastChartClosed);
    const int second = app->CreateNewDoc(10, 10, 14.0, false, false, false, false, false);
    QPointer<DesignWindow> w(win);
    win->bchangedsincesave(true);
    dialogs.answer(1); // Don't Save
    EXPECT_TRUE(win->close());
    flush();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(app->charts[0], nullptr);
    EXPECT_EQ(quit.count(), 0); // another chart is still open
    // This chart is unchanged and closes without a question. As it is the last one, the signal
    // comes now, exactly once.
    app->charts[second]->close();
    flush();
    EXPECT_EQ(quit.count(), 1);
}

TEST_F(DesignWindowTest, SecondFlashCallStopsAndRestoresTheCanvas) {
    givePalette(2);
    win->SetCul1(0, 0, 1);
    win->currcolor = 1;
    win->HScroll()->setValue(0);
    win->VScroll()->setValue(0);
    win->Redraw(true, false);
    // Taken before the flash starts, to be compared with of2, the picture the flash is drawn on:
    // different while flashing, identical after the second call has stopped it.
    const QImage plain = win->OffScreen.copy();
    win->FlashCurrent();
    EXPECT_TRUE(win->bOKToflash);
    EXPECT_NE(win->of2, plain); // the flash colour is over the cell
    win->FlashCurrent();
    EXPECT_FALSE(win->bOKToflash);
    EXPECT_EQ(win->of2, plain);
}

TEST_F(DesignWindowTest, FlashColoursCycleAcrossWindows) {
    givePalette(2); // every redraw's recount empties cells of entries past the palette
    QImage pic(50, 50, QImage::Format_ARGB32_Premultiplied);
    win->SetCul1(0, 0, 1);
    win->setZoom(10);
    // The position in the colour cycle is static and shared by all windows, so earlier flashes
    // would shift the expected order of black, red, blue, green without this reset.
    DesignWindow::whichcol = 0;
    const QColor expected[] = {QColor(0, 0, 0), QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 255, 0)};
    for (const QColor& c : expected) {
        pic.fill(Qt::white);
        QPainter g(&pic);
        win->renderflasher(g, 1);
        g.end();
        // At zoom 10, pixel 5 lies in the cell of colour 1 and pixel 15 in its empty neighbour,
        // which must stay untouched.
        EXPECT_EQ(pic.pixelColor(5, 5), c);
        EXPECT_EQ(pic.pixelColor(15, 5), QColor(Qt::white));
    }
}

TEST_F(DesignWindowTest, ViewCommandsChangeTheirSettings) {
    win->_mnuHPI_Action(27);
    // The command's number counts half stitches per inch: 27 / 2 is 13.5.
    EXPECT_EQ(win->hpival, 13.5);
    win->setZoom(12);
    win->_Shaper_Action(5);
    // This shape makes cells 1.75 times as high as wide: 12 * 1.75 = 21.
    EXPECT_EQ(win->squaresizey, 21);
    win->setZoom(1);
    win->_Shaper_Action(3);
    EXPECT_EQ(win->squaresizey, 1);
    EXPECT_EQ(win->knitfactor, 1.0);
    win->_mnuViewStyle_Action(3);
    EXPECT_EQ(win->iViewMode, 3);
    win->_mnuViewStyle_Action(7);
    // There is no style 7, so the view mode keeps its last value.
    EXPECT_EQ(win->iViewMode, 3);
    const bool grid = win->bGridVisible;
    win->_mnuGrid_Action();
    EXPECT_NE(win->bGridVisible, grid);
    win->_mBottTop_Action();
    win->_mBottTop_Action();
    EXPECT_FALSE(win->ReverseCount);
    win->_Lines_Action(0);
    EXPECT_EQ(app->bLinesEveryInch, 0);
    win->ProgressMarker = 12;
    win->_mnuProgressMarker_Action();
    EXPECT_EQ(win->ProgressMarker, Chart::kNoProgressMarker);
}

TEST_F(DesignWindowTest, ActivationNormalisesTheThickLineInterval) {
    // An interval of 7 matches none of the menu's choices; activation turns it into 0, which is
    // the item for inches.
    app->bLinesEveryInch = 7;
    win->Event_Activate();
    EXPECT_EQ(app->bLinesEveryInch, 0);
    EXPECT_TRUE(win->menuItem(QStringLiteral("Lines_inch"))->isChecked());
    win->currcolor = 0;
    givePalette(2);
    win->Event_Activate();
    // Activation moves the selection off entry 0 to the first thread once the palette has one.
    EXPECT_EQ(win->currcolor, 1);
    EXPECT_FALSE(win->AutoTimer()->isActive()); // no recovery copy to write: not offered
}

TEST_F(DesignWindowTest, SplitterDragWidensThePanelAndRemembersIt) {
    win->listPal()->resize(166, win->listPal()->height());
    win->splitter_MouseDown(3, 10);
    // The canvas is disabled for the length of the drag and comes back only with the release.
    EXPECT_FALSE(win->maingrid()->isEnabled());
    win->splitter_MouseDrag(53, 10);
    // The width is that at the press plus the pointer's position: 166 + 53 = 219. It does not
    // build on the previous drag step, so after the panel has been pushed to its minimum of 10,
    // returning to 53 gives 219 again.
    EXPECT_EQ(win->listPal()->width(), 219);
    EXPECT_EQ(win->maingrid()->x(), 224);
    win->splitter_MouseDrag(-500, 10);
    EXPECT_EQ(win->listPal()->width(), 10);
    win->splitter_MouseDrag(53, 10);
    win->splitter_MouseUp(53, 10);
    EXPECT_TRUE(win->maingrid()->isEnabled());
    // The release stores the width in the application, and splitter and canvas line up to the
    // right of the panel.
    EXPECT_EQ(app->defpalwidth, 219);
    EXPECT_EQ(win->splitter()->x(), 219);
    EXPECT_EQ(win->maingrid()->x(), 219 + win->splitter()->width() + 1);
}

} // namespace
