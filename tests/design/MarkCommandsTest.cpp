/*
 * Tests the commands that add, recolour and erase beads, knots and backstitches on a chart, plus
 * the choice of the bugle tool from its menu item. The fixture opens a fresh 40 by 30 chart for
 * each test. Tests then fill the window's colKnots and colBackStitches, directly or through
 * Add_Bead, set the selection or current colour, and run a command on the window. Results are read
 * from those containers, the OffScreen pixels, the changed flag and the undo history.
 */
#include "design/MarkCommands.h"
#include "AppFixture.h"
#include "app/CommandRegistry.h"
#include "chart/UndoHistory.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"

namespace {

class MarkCommands : public AppFixture {
protected:
    // Borrowed from app->charts, so it must not be used once closeAllCharts has run in TearDown.
    DesignWindow* win = nullptr;

    void SetUp() override {
        AppFixture::SetUp();
        app->Event_Open();
        const int slot = app->CreateNewDoc(40, 30, 14.0, false, false, false, false, false);
        ASSERT_GE(slot, 0);
        win = app->charts[slot];
        ASSERT_FALSE(win->OffScreen.isNull());
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }

    // Inserts straight into the container instead of running a drawing command. The default type
    // of 0 gives a plain line; other values let a test mix kinds.
    void addLine(double x1, double y1, double x2, double y2, qint64 cul, qint64 type = 0) {
        BackStitch line;
        line.x1 = x1;
        line.y1 = y1;
        line.x2 = x2;
        line.y2 = y2;
        line.cul = cul;
        line.DaisyType = type;
        line.CreateStringVersion();
        win->colBackStitches.insert(BackstitchLineKey(line), line);
    }
};

TEST_F(MarkCommands, AddBeadStoresAndPaintsTheMarkAndItsCopies) {
    // With the origin at 0 and 12-pixel squares, cell (4, 5) starts at pixel (48, 60) and its
    // middle is (54, 66). The checks below read one pixel beyond the middle.
    win->TopLeftX = win->TopLeftY = 0;
    win->SquareSize = win->squaresizey = 12;
    // On a chart 40 wide, mirroring puts the copy of x = 4.5 at 40 - 4.5 = 35.5, hence two stored
    // marks from one call.
    win->mirrorwanted = true;
    win->vMirrorwanted = false;
    win->makeCanvasPictures(QSize(600, 400));
    win->palRGB[2] = QColor(0x2040C0);
    win->Add_Bead(4.5, 5.5, 2, 1, false);
    EXPECT_EQ(win->colKnots.size(), 2);
    const QRgb colour = win->palRGB[2].rgb() & 0xffffff;
    // The copy at (35.5, 5.5) is painted whatever drawNow says; the mark itself only when asked.
    EXPECT_EQ(win->OffScreen.pixel(35 * 12 + 6 + 1, 5 * 12 + 6 + 1) & 0xffffff, colour);
    EXPECT_EQ(win->OffScreen.pixel(4 * 12 + 6 + 1, 5 * 12 + 6 + 1) & 0xffffff, 0xFFFFFFu);
    win->Add_Bead(4.5, 5.5, 2, 1, true);
    EXPECT_EQ(win->OffScreen.pixel(4 * 12 + 6 + 1, 5 * 12 + 6 + 1) & 0xffffff, colour);
    // Colour 0 removes the mark, and the mirrored copy goes with it.
    win->Add_Bead(4.5, 5.5, 0, 1, true);
    EXPECT_TRUE(win->colKnots.isEmpty());
}

TEST_F(MarkCommands, RecolourAllThenUndoRestoresEveryLine) {
    addLine(1, 1, 3, 2, 1);
    addLine(4, 4, 9, 4, 2, 1);
    addLine(5, 5, 5, 9, 3, 2);
    // The copy holds the differing colours 1, 2 and 3, so the comparison after undo also proves
    // that each line regained its own.
    const auto before = win->colBackStitches;
    win->currcolor = 4;
    win->bchangedsincesave(false);
    _mPaltChangeAllBackstitch_Action(*win);
    EXPECT_TRUE(win->bchangedsincesave());
    for (const auto& [key, line] : std::as_const(win->colBackStitches))
        EXPECT_EQ(line.cul, 4) << key.toStdString();
    win->undoHistory().waitForSnapshots();
    win->_EditUndo_Action();
    EXPECT_TRUE(win->colBackStitches == before);

    // No active colour: nothing to recolour, still marked changed.
    win->currcolor = 0;
    win->bchangedsincesave(false);
    _mPaltChangeAllBackstitch_Action(*win);
    EXPECT_TRUE(win->colBackStitches == before);
    EXPECT_TRUE(win->bchangedsincesave());
}

TEST_F(MarkCommands, EraseInTheSelectionIsUndoable) {
    // The selection 3 to 5 includes the whole of cell 5, so its far edge is at 6. The knots at 3.0
    // and 6.0 go, and 6.5 stays.
    for (double x : {3.0, 6.0, 6.5}) {
        Knot k;
        k.x1 = x;
        k.y1 = 4;
        k.Cul = 1;
        win->colKnots.insert(KnotDictKey(k), k);
    }
    addLine(3, 3, 5, 5, 1); // inside
    addLine(5, 4, 8, 4, 1); // crosses the border
    win->selectedx = 3;
    win->selectedxx = 5;
    win->selectedy = 3;
    win->selectedyy = 5;
    const auto knots = win->colKnots;
    const auto lines = win->colBackStitches;

    win->bchangedsincesave(false);
    _EditEraseFrenchKnotsBeadsFromThisArea_Action(*win);
    EXPECT_TRUE(win->bchangedsincesave());
    ASSERT_EQ(win->colKnots.size(), 1);
    EXPECT_EQ((*std::as_const(win->colKnots).begin()).second.x1, 6.5);
    EXPECT_TRUE(win->colBackStitches == lines);

    _EditEraseBackstitch_Action(*win);
    EXPECT_EQ(win->colBackStitches.size(), 1);
    EXPECT_TRUE(win->colBackStitches.contains(BackstitchLineKey(5, 4, 8, 4)));

    // Undo runs newest first: this step brings back the backstitch, the next one the knots.
    win->undoHistory().waitForSnapshots();
    win->_EditUndo_Action();
    EXPECT_TRUE(win->colBackStitches == lines);
    win->undoHistory().waitForSnapshots();
    win->_EditUndo_Action();
    EXPECT_TRUE(win->colKnots == knots);
}

TEST_F(MarkCommands, OvalSelectionErasesOnlyInsideTheOval) {
    // Both knots lie in the selected rectangle, so only the oval test can spare the one at (0, 0).
    for (double x : {0.0, 5.5}) {
        Knot k;
        k.x1 = x;
        k.y1 = x;
        k.Cul = 1;
        win->colKnots.insert(KnotDictKey(k), k);
    }
    win->selectedx = win->selectedy = 0;
    win->selectedxx = win->selectedyy = 10;
    win->bSelectingAnOval = true;
    win->EraseKnotsAndOutline(1);
    ASSERT_EQ(win->colKnots.size(), 1);
    EXPECT_EQ((*std::as_const(win->colKnots).begin()).second.x1, 0.0) << "the corner lies outside the oval";
}

TEST_F(MarkCommands, BugleMenuSelectsTheToolAndClearsTheMeasureFlag) {
    // Both values start out different from the expected ones, so a command that did nothing would
    // fail.
    win->iDrawMode = DrawMode::Select;
    win->bDrawingasMeasure = true;
    _mnu12mmBugle_Action(*win);
    EXPECT_EQ(win->iDrawMode, DrawMode::Bugle);
    EXPECT_FALSE(win->bDrawingasMeasure);
}

TEST_F(MarkCommands, RegisteredByItemName) {
    CommandRegistry registry;
    registerAllCommands(registry);
    // The registry names lack the leading underscore and the _Action ending of the functions.
    for (const char* name : {"EditEraseBackstitch", "EditEraseFrenchKnotsBeadsFromThisArea",
                             "mPaltChangeAllBackstitch", "mnu12mmBugle"})
        EXPECT_NE(registry.windowCommand(QString::fromLatin1(name)), nullptr) << name;
    addLine(1, 1, 2, 2, 1);
    win->currcolor = 3;
    (*registry.windowCommand(QStringLiteral("mPaltChangeAllBackstitch")))(*win);
    EXPECT_EQ((*std::as_const(win->colBackStitches).begin()).second.cul, 3);
}

} // namespace
