/*
 * Exercises the internal clip from selection to placed paste: turns and flips, palette mapping,
 * cut, paste as a new chart, and giving a paste up. The fixture opens a chart with a small known
 * palette, the tests write stitches, lines and marks straight into it, drive the app object, the
 * command registry or the mouse, and read the result back. The clip belongs to the app and not to
 * a window, so it can carry content from one chart to another and keeps its state between the
 * steps of a test. Undo is checked against a copy or XML text taken before the edit.
 */
#include "AppFixture.h"
#include "app/CommandRegistry.h"
#include "base/Routines.h"
#include "chart/CellPlane.h"
#include "chart/Chart.h"
#include "chart/ChartXml.h"
#include "chart/UndoHistory.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"
#include "design/ShellCanvases.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTest>

#include <initializer_list>
#include <memory>
#include <utility>

namespace {

// The helpers pixelOf and click work on win, so a test that opens a second chart edits that one
// through its own pointer.
class ClipboardWindowTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
        win = open(120, 90);
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
    // Entries are numbered from 1 because a cell value of 0 means no stitch. Entry i gets thread
    // number 300 + i and hue i * 60, so entry 2 is thread 302 at hue 120, and no two entries start
    // with the same number or colour.
    DesignWindow* open(int w, int h) {
        const int slot = app->CreateNewDoc(w, h, 14.0, true, false, false, false, false);
        EXPECT_GE(slot, 0);
        DesignWindow* d = app->charts[std::size_t(slot)];
        d->Event_Activate();
        d->palTotalcols = 5;
        for (int i = 1; i <= 5; ++i) {
            d->palRGB[i] = QColor::fromHsv(i * 60, 200, 200);
            d->palrgbalt[i] = d->palRGB[i];
            d->palStrands[i] = 2;
            d->palNumber[i] = QString::number(300 + i);
            d->palName[i] = QStringLiteral("Thread %1").arg(i);
            d->palSymbol[i] = i;
        }
        d->setZoom(6);
        return d;
    }
    // Takes the scroll offset off, then adds half a square so that the point lies well inside the
    // cell and not on its border. With squares of 6 pixels and no scroll, cell 10 gives pixel 63.
    QPoint pixelOf(int x, int y) const {
        return {(x - win->TopLeftX) * win->SquareSize + win->SquareSize / 2,
                (y - win->TopLeftY) * win->squaresizey + win->squaresizey / 2};
    }
    void click(QPoint at) {
        QTest::mousePress(win->maingrid(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(win->maingrid(), Qt::LeftButton, {}, at);
    }
    // Ends are grid corners, not cells: a line along the 20 cells from 10 to 29 ends at 30, and
    // halves are allowed. CreateStringVersion runs once the fields are set and before the insert,
    // so the stored copy carries its result.
    void addLine(DesignWindow& d, double x1, double y1, double x2, double y2, int colour) {
        BackStitch b;
        b.x1 = x1, b.y1 = y1, b.x2 = x2, b.y2 = y2, b.cul = colour;
        b.CreateStringVersion();
        d.colBackStitches.insert(BackstitchLineKey(b), b);
    }
    // The position uses the same corner coordinates as the lines, so (40, 30) is the far corner of
    // a 40 by 30 chart.
    void addMark(DesignWindow& d, qint64 kind, double x, double y, int colour) {
        Knot k;
        k.bIsBead = kind, k.x1 = x, k.y1 = y, k.Cul = colour;
        d.colKnots.insert(KnotDictKey(k), k);
    }
    QString log() const { return readText(Routines::debugLogPath()); }
    DesignWindow* win = nullptr;
};

TEST_F(ClipboardWindowTest, TurnASelectionPlaceItAndUndo) {
    for (int x = 10; x < 30; ++x)
        for (int y = 10; y < 30; ++y)
            win->SetFull(x, y, 1 + (x * 3 + y) % 5);
    // This is the one cell with a second colour and a direction, so the turn has to change its
    // direction value as well as its place.
    win->SetCul2(12, 11, 4);
    win->SetHSDir(12, 11, 1);
    addLine(*win, 10, 10, 30, 10, 2);
    addMark(*win, 0, 15, 15, 3);
    addMark(*win, 3, 11, 10, 1);
    const QByteArray before = writeChartXml(*win, {});

    win->SetDrawMode(DrawMode::Select);
    win->StartSelector(10, 10, 29, 29);
    // With false the turn takes the selection into the clip and starts a paste; with true, as in
    // the tests below, it turns the whole chart in place.
    app->edrot(false);
    EXPECT_EQ(win->iDrawMode, DrawMode::Paste);
    EXPECT_FALSE(win->picPaste.isNull());
    EXPECT_EQ(app->internalClip.selright, 20); // one past the turned cells
    EXPECT_EQ(writeChartXml(*win, {}), before) << "the turn changes no content";

    if (const QByteArray dir = qgetenv("KESTROVA_SHOTS"); !dir.isEmpty()) {
        // The pointer is moved to the target cell before the window is grabbed, so the picture is
        // taken with the paste at that place.
        const QPointF at(pixelOf(60, 50));
        QMouseEvent e(QEvent::MouseMove, at, win->maingrid()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(win->maingrid(), &e);
        win->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("paste-turned.png")));
    }
    // Centred on (60, 50): dx = 60 - 10, dy = 50 - 10; source (10, 10) sits at clip (19, 0).
    click(pixelOf(60, 50));
    EXPECT_NE(win->iDrawMode, DrawMode::Paste);
    // Offset (x, y) in the 20 by 20 selection goes to (19 - y, x) in the clip, then moves by (50,
    // 40). Source (12, 11) has offset (2, 1), goes to (18, 2) and lands on (68, 42).
    EXPECT_EQ(win->cul1(69, 40), 1 + (10 * 3 + 10) % 5);
    EXPECT_EQ(win->cul1(50, 40), 1 + (10 * 3 + 29) % 5); // source (10, 29)
    EXPECT_EQ(win->hsdir(68, 42), 2);                    // source (12, 11): direction 1 turns to 2
    EXPECT_EQ(win->cul2(68, 42), 4);
    // Corner points turn with 20 in place of 19: offset (x, y) goes to (20 - y, x). The line from
    // (10, 10) to (30, 10) becomes (20, 0) to (20, 20) in the clip, and the same move puts it at
    // (70, 40) to (70, 60).
    EXPECT_TRUE(win->colBackStitches.contains(BackstitchLineKey(70, 40, 70, 60)));
    EXPECT_EQ(win->palTotalcols, 5); // the thread numbers matched

    // Snapshots are waited for on both sides of the undo, so that the step is complete before it
    // is taken back and the chart is settled before it is compared.
    win->undoHistory().waitForSnapshots();
    win->_EditUndo_Action();
    win->undoHistory().waitForSnapshots();
    EXPECT_EQ(writeChartXml(*win, {}), before);
}

TEST_F(ClipboardWindowTest, FourDesignTurnsGiveTheChartBack) {
    DesignWindow* d = open(40, 30);
    // Entries 2 and 3 now share thread number 302. If a turn matched colours by number alone,
    // cells of 3 would come back as 2 and the comparison of the cells would fail.
    d->palNumber[3] = d->palNumber[2]; // two entries with one thread
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 30; ++y)
            d->SetFull(x, y, 1 + (x + 2 * y) % 5);
    d->SetCul2(39, 0, 1);
    d->SetHSDir(39, 0, 2);
    addLine(*d, 0, 0, 40, 30, 2);
    // This line and the next mark touch the far corner point (40, 30), where a bound or an offset
    // wrong by one would drop or shift them.
    addLine(*d, 39.5, 29, 40, 30, 3);
    addMark(*d, 0, 40, 30, 3);
    addMark(*d, 6, 10, 5, 2);
    addMark(*d, 10, 3, 4, 1);
    app->ChangeActiveDoc(d->thisinstance);
    // The cast copies only the Chart part, not the window, which leaves the old content to compare
    // with after d has changed.
    const auto cells = std::make_unique<Chart>(static_cast<const Chart&>(*d));

    app->edrot(true);
    EXPECT_EQ(d->ChartWidth, 30);
    EXPECT_EQ(d->ChartHeight, 40);
    // The old height becomes the new width, so (x, y) goes to (29 - y, x): (0, 0) to (29, 0), and
    // (39, 29) to (0, 39).
    EXPECT_EQ(d->cul1(29, 0), cells->cul1(0, 0)); // the top-left cell goes top right
    EXPECT_EQ(d->cul1(0, 39), cells->cul1(39, 29));
    for (int i = 0; i < 3; ++i)
        app->edrot(true);
    EXPECT_EQ(d->ChartWidth, 40);
    EXPECT_EQ(d->ChartHeight, 30);
    EXPECT_TRUE(d->Stitches1 == cells->Stitches1);
    EXPECT_TRUE(d->Stitches2 == cells->Stitches2);
    EXPECT_TRUE(d->StitchesDir == cells->StitchesDir);
    EXPECT_TRUE(d->colBackStitches == cells->colBackStitches);
    EXPECT_TRUE(d->colKnots == cells->colKnots);
    EXPECT_EQ(d->palTotalcols, 5);
    EXPECT_EQ(d->palNumber, cells->palNumber);
    EXPECT_TRUE(d->undoHistory().settings.mAllowUndo);
}

// A turn of the whole design ends with the design at the top-left corner; progress marks are no
// cell content and stay on their cells. A knitting chart turns like any other.
TEST_F(ClipboardWindowTest, ADesignTurnEndsAtTheTopLeftAndLeavesProgressMarksWhereTheyWere) {
    const int slot = app->CreateNewDoc(10, 10, 14.0, true, true, false, false, false);
    ASSERT_GE(slot, 0);
    DesignWindow* d = app->charts[std::size_t(slot)];
    d->Event_Activate();
    ASSERT_TRUE(d->bIsKnit);
    // A quarter turn maps these four cells onto one another: (2, 3) to (6, 2) to (7, 6) to (3, 7)
    // and back to (2, 3). Only the move to the corner, two cells left and two up, changes which
    // cells are filled.
    for (const auto& [x, y] : std::initializer_list<std::pair<int, int>>{{2, 3}, {3, 7}, {6, 2}, {7, 6}})
        d->SetFull(x, y, 1);
    d->SetMarkup(2, 3, 1);
    app->ChangeActiveDoc(d->thisinstance);
    const auto before = std::make_unique<Chart>(static_cast<const Chart&>(*d));

    app->edrot(true);
    // (x, y) turns to (9 - y, x); the used columns and rows 2..7 then move to 0..5.
    for (const auto& [x, y] : std::initializer_list<std::pair<int, int>>{{0, 1}, {1, 5}, {4, 0}, {5, 4}})
        EXPECT_EQ(d->cul1(x, y), 1) << x << "," << y;
    EXPECT_EQ(d->cul1(2, 3), 0);
    EXPECT_EQ(d->StitchesMarkup[CellIndex(2, 3)], 1);
    EXPECT_EQ(d->ChartWidth, 10);
    EXPECT_EQ(d->ChartHeight, 10);

    d->undoHistory().waitForSnapshots();
    d->_EditUndo_Action();
    d->undoHistory().waitForSnapshots();
    EXPECT_TRUE(d->Stitches1 == before->Stitches1);
    EXPECT_TRUE(d->StitchesMarkup == before->StitchesMarkup);
}

TEST_F(ClipboardWindowTest, PasteIntoAFullishPaletteAddsOneEntry) {
    // Leaves room for one more entry, since 255 is the highest number a std::uint8_t can hold.
    win->palTotalcols = 254;
    for (int i = 1; i <= 254; ++i) {
        win->palRGB[i] = QColor(i, 255 - i, (i * 7) % 256);
        win->palNumber[i] = QStringLiteral("N%1").arg(i);
    }
    InternalClip& clip = app->internalClip;
    // The bounds are inclusive, so 0 to 2 is three cells, one for each clip colour.
    clip.selleft = 0, clip.seltop = 0, clip.selright = 2, clip.selbottom = 0;
    clip.motifcolors = 3;
    for (int c = 1; c <= 3; ++c) {
        clip.palNumber[c] = QStringLiteral("Z%1").arg(c);
        clip.palRGB[c] = QColor(10 * c, 20, 30);
        clip.col1_copy[CellIndex(c - 1, 0)] = std::uint8_t(c);
    }
    // With no chart recorded here, the numbers 1 to 3 are the clip's own and must be mapped to the
    // chart's palette by the paste.
    clip.ColorsMappedTo = InternalClip::kNoChart;
    clip.bSomethingToPaste = true;
    app->PasteintoDocument(win->thisinstance, 5, 5, -1, true);
    EXPECT_EQ(win->palTotalcols, 255);
    EXPECT_EQ(win->palNumber[255], QStringLiteral("Z1"));
    EXPECT_EQ(win->cul1(5, 5), 255);
    // Z1 has taken the last entry, so Z2 and Z3 must fall back on entries that exist. The test
    // leaves open which ones, but 0 would mean that the stitches were lost.
    for (int x : {6, 7}) {
        EXPECT_GE(win->cul1(x, 5), 1);
        EXPECT_LE(win->cul1(x, 5), 255);
    }
    EXPECT_FALSE(win->bvirgin());
    EXPECT_TRUE(win->bchangedsincesave());
}

TEST_F(ClipboardWindowTest, ClipTransformsStartThePasteAndRefuseABadRectangle) {
    for (int x = 0; x < 4; ++x)
        win->SetFull(x, 0, 2);
    win->StartSelector(0, 0, 3, 0);
    win->SetDrawMode(DrawMode::Backstitch);
    app->CopyToInternalClip(win->thisinstance);
    EXPECT_EQ(app->internalClip.ColorsMappedTo, win->thisinstance);
    // The four by one clip becomes one by four, with inclusive bounds 0 and 3. The turn also
    // starts the paste from the backstitch tool and drops the clip's link to the chart.
    app->edrot_inmem(false);
    EXPECT_EQ(win->iDrawMode, DrawMode::Paste);
    EXPECT_EQ(app->internalClip.selright, 0);
    EXPECT_EQ(app->internalClip.selbottom, 3);
    EXPECT_EQ(app->internalClip.ColorsMappedTo, InternalClip::kNoChart);
    EXPECT_TRUE(win->undoHistory().settings.mAllowUndo);

    // The log is removed first, so that the message found below can come only from this flip.
    QFile::remove(Routines::debugLogPath());
    app->internalClip.selleft = 5; // right of selright
    app->fliplr_inmem();
    EXPECT_TRUE(log().contains(QStringLiteral("Exception in fliplr ")));
    // A refused flip leaves the clip as it was, with the bad bound and the colour of the turned
    // cells still in place.
    EXPECT_EQ(app->internalClip.selleft, 5);
    EXPECT_EQ(app->internalClip.cul1(0, 1), 2);

    // The menu's left-right flip makes the paste the tool to return to, so the copy can be placed
    // again; the upside-down flip returns to the tool before.
    win->SetDrawMode(DrawMode::Full);
    win->SetDrawMode(DrawMode::Select);
    win->StartSelector(0, 0, 3, 0);
    app->commandRegistry().run(QStringLiteral("EditFlipLR"), -1, win, app.get());
    EXPECT_EQ(win->iDrawMode, DrawMode::Paste);
    EXPECT_EQ(win->DrawModeBeforePaste, DrawMode::Paste);
    win->SetDrawMode(DrawMode::Select);
    win->StartSelector(0, 0, 3, 0);
    app->commandRegistry().run(QStringLiteral("EditFlipUpsideDown"), -1, win, app.get());
    EXPECT_EQ(win->iDrawMode, DrawMode::Paste);
    EXPECT_EQ(win->DrawModeBeforePaste, DrawMode::Select);
}

// Escape ends a paste begun from the Edit menu: the next click draws with the tool it gives,
// a whole stitch in the active colour, and places no copy.
TEST_F(ClipboardWindowTest, EscapeEndsThePaste) {
    for (const char* command : {"EditPaste", "mEditPasteincurrentcolor"}) {
        SCOPED_TRACE(command);
        // Redraws the corner on each pass with a 3 by 3 block of colour 2, which also clears the
        // stitch the first pass leaves at (30, 30).
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 40; ++y)
                win->SetFull(x, y, x >= 10 && x < 13 && y >= 10 && y < 13 ? 2 : 0);
        win->SetDrawMode(DrawMode::Select);
        win->StartSelector(10, 10, 12, 12);
        app->commandRegistry().run(QStringLiteral("mEditmEditCopy"), -1, win, app.get());
        win->currcolor = 4;
        app->commandRegistry().run(QString::fromLatin1(command), -1, win, app.get());
        ASSERT_TRUE(win->iDrawMode == DrawMode::Paste || win->iDrawMode == DrawMode::PasteInColour);
        win->maingrid()->setFocus();
        QTest::keyClick(win->maingrid(), Qt::Key_Escape);
        click(pixelOf(30, 30));
        EXPECT_EQ(win->iDrawMode, DrawMode::Full);
        // A 3 by 3 copy centred on (30, 30) would cover 29 to 31, so its corners tell a paste from
        // a single stitch. The centre alone could not, because a paste in the current colour would
        // put 4 there too.
        EXPECT_EQ(win->cul1(29, 29), 0) << "a copy was pasted";
        EXPECT_EQ(win->cul1(31, 31), 0) << "a copy was pasted";
        EXPECT_EQ(win->cul1(30, 30), 4);
    }
}

TEST_F(ClipboardWindowTest, CutThenPasteAsNewChart) {
    for (int x = 20; x < 30; ++x)
        for (int y = 20; y < 25; ++y)
            win->SetFull(x, y, 3);
    // The mark sits on the selection's lower-right corner point, one past its last cell (29, 24),
    // and the cut must take it along.
    addMark(*win, 0, 30, 25, 2);
    // Differs from the 2 strands that open gives, so the check on the new chart shows that the
    // count travelled with the clip.
    win->palStrands[3] = 6;
    const QByteArray before = writeChartXml(*win, {});
    win->StartSelector(20, 20, 29, 24);
    win->DoCut(false);
    EXPECT_EQ(win->cul1(25, 22), 0);
    EXPECT_TRUE(win->colKnots.isEmpty());
    EXPECT_TRUE(app->bSomethingToPaste);

    app->PasteAsNew();
    // The fixture's chart holds slot 0, so the new one is in slot 1. It is as large as the cut
    // area, 10 by 5, and source cell (20, 20) becomes its (0, 0).
    DesignWindow* fresh = app->charts[1];
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->ChartWidth, 10);
    EXPECT_EQ(fresh->ChartHeight, 5);
    EXPECT_EQ(fresh->cul1(0, 0), 3);
    EXPECT_EQ(fresh->palStrands[3], 6);
    EXPECT_EQ(fresh->colKnots.size(), 1);
    EXPECT_EQ(app->internalClip.ColorsMappedTo, InternalClip::kNoChart);

    win->undoHistory().waitForSnapshots();
    win->_EditUndo_Action();
    win->undoHistory().waitForSnapshots();
    EXPECT_EQ(writeChartXml(*win, {}), before);
}

} // namespace
