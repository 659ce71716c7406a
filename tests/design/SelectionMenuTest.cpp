/*
 * Checks which entries the menu over a selected chart area offers, in what order, and which
 * commands the choices lead to. Two routes are used: a choice made through a Recorder leaves the
 * calls as text and the chart untouched, while a choice made after a mouse drag on the canvas runs
 * the window's own commands and the chart itself is inspected. On both routes the popup is
 * answered by a chooser the fixture installs, which picks the entry whose caption stands in
 * choice, or dismisses the menu when choice is empty. So choice and control have to be set before
 * the menu opens, and TearDown has to replace the chooser because it points at the fixture.
 */
#include "design/SelectionMenu.h"
#include "ChartWindows.h"
#include "app/CommandRegistry.h"
#include "app/Kestrova.h"
#include "base/Routines.h"
#include "chart/Chart.h"
#include "chart/ChartXml.h"
#include "chart/LayerXml.h"
#include "chart/UndoHistory.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"
#include "design/ShellCanvases.h"
#include "platform/PopupMenu.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>

#include <functional>

namespace {

// Spells flags as words, so that a recorded call can be compared as plain text, such as
// "DoPaste(true)".
QString b(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Records what the commands reach, with the state the window is in at that moment.
class Recorder : public SelectionMenuCalls {
public:
    // Holds the window by reference, so a recorder must not outlive it; the state noted with a
    // call is read when the call comes, not here.
    explicit Recorder(DesignWindow& win) : win(win) {}
    QStringList calls;

    void DoCut(bool eraseOnly) override {
        // The tool is part of the record because the menu may switch it around the cut: after a
        // transform under the lasso, the erase has to run in lasso mode even though the window
        // ends in paste mode.
        add(QStringLiteral("DoCut(%1) in %2").arg(b(eraseOnly)).arg(win.iDrawMode));
    }
    void DoPaste(bool flag) override { add(QStringLiteral("DoPaste(%1)").arg(b(flag))); }
    void SetDrawMode(int mode) override { add(QStringLiteral("SetDrawMode(%1)").arg(mode)); }
    void DoCrop2019(bool snapshot, bool shrink) override {
        add(QStringLiteral("DoCrop2019(%1,%2)").arg(b(snapshot)).arg(b(shrink)));
    }
    void CopyToInternalClip(int slot) override { add(QStringLiteral("CopyToInternalClip(%1)").arg(slot)); }
    void PasteintoDocument(int slot, int x, int y, int colour, bool atCorner) override {
        // The paste-as-layer flag is noted here because promotion sets it just for the paste and
        // then puts it back; once the menu has returned, the flag no longer shows what the paste
        // saw.
        add(QStringLiteral("PasteintoDocument(%1,%2,%3,%4,%5) as layer %6")
                .arg(slot)
                .arg(x)
                .arg(y)
                .arg(colour)
                .arg(b(atCorner))
                .arg(b(win.bPasteAsLayer())));
    }
    void addViewport(int left, int top, int width, int height) override {
        add(QStringLiteral("addViewport(%1,%2,%3,%4)").arg(left).arg(top).arg(width).arg(height));
    }
    void fliplr() override { add(QStringLiteral("fliplr")); }
    void flipud() override { add(QStringLiteral("flipud")); }
    void edrot(bool wholeChart) override { add(QStringLiteral("edrot(%1)").arg(b(wholeChart))); }
    void rot180() override { add(QStringLiteral("rot180")); }
    void rot270() override { add(QStringLiteral("rot270")); }
    void rot45left() override { add(QStringLiteral("rot45left")); }
    void rot45right() override { add(QStringLiteral("rot45right")); }
    void EraseKnotsAndOutline(int kind) override {
        add(QStringLiteral("EraseKnotsAndOutline(%1)").arg(kind));
    }
    void StartPrintJob(bool selection, bool pdfOnly, bool usedOnly) override {
        add(QStringLiteral("StartPrintJob(%1,%2,%3)").arg(b(selection)).arg(b(pdfOnly)).arg(b(usedOnly)));
    }
    void editaddtext_handler(int kind) override { add(QStringLiteral("editaddtext_handler(%1)").arg(kind)); }
    void InsertRow(int pos, int n) override { add(QStringLiteral("InsertRow(%1,%2)").arg(pos).arg(n)); }
    void InsertColumn(int pos, int n) override { add(QStringLiteral("InsertColumn(%1,%2)").arg(pos).arg(n)); }
    void RemoveRows(int first, int last) override {
        add(QStringLiteral("RemoveRows(%1,%2)").arg(first).arg(last));
    }
    void RemoveCols(int first, int last) override {
        add(QStringLiteral("RemoveCols(%1,%2)").arg(first).arg(last));
    }
    void saveasmotif(bool speciality, bool flag, const QString& name) override {
        // A recent clip is named by the time of the copy.
        static const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d{6}\\.motif$"));
        // A name such as "2001-02-03 040506.motif" is recorded as "<time>.motif", so expectations
        // do not depend on the clock. Other names pass unchanged, the empty one included, which
        // keeps a save that asks for its name apart from a recent clip.
        const QString shown = stamp.match(name).hasMatch() ? QStringLiteral("<time>.motif") : name;
        add(QStringLiteral("saveasmotif(%1,%2,'%3')").arg(b(speciality)).arg(b(flag)).arg(shown));
    }
    void Layer_InsertPicture(const QString& kind) override {
        add(QStringLiteral("Layer_InsertPicture(%1)").arg(kind));
    }

private:
    void add(const QString& call) { calls << call; }
    DesignWindow& win;
};

// The commands of the "Option" submenu as captions, "-" for a separator.
QStringList captions(QMenu& root) {
    // Walks the submenu in its own order, so comparing the result checks the order of the entries
    // and the place of the separators as well as the captions.
    QStringList out;
    EXPECT_EQ(root.actions().size(), 1);
    QMenu* options = root.actions().value(0)->menu();
    // With no submenu the list stays empty, and the caller's comparison reports the failure
    // instead of the loop running on null.
    if (!options) return out;
    EXPECT_EQ(root.actions().value(0)->text(), QStringLiteral("Option"));
    for (const QAction* a : options->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// Finds an entry by its exact caption, with any "&" in it: "&Copy" is found, "Copy" is not. Null
// means the menu has no such entry, which some tests expect.
QAction* entry(QMenu& root, const QString& caption) {
    QMenu* options = root.actions().value(0)->menu();
    for (QAction* a : options ? options->actions() : QList<QAction*>{})
        if (a->text() == caption) return a;
    return nullptr;
}

// The expected menu is kept in runs of entries that appear or disappear together, each in menu
// order; the test of the window kinds joins the runs it expects.
const QStringList kHead = {QStringLiteral("&Copy"), QStringLiteral("Cut"), QStringLiteral("Erase"),
                           QStringLiteral("Move")};
const QStringList kFlips = {QStringLiteral("Flip This Area Left /Right"),
                            QStringLiteral("Flip This area Upside Down")};
const QStringList kTurns = {QStringLiteral("Rotate This Area 90 Degrees"),
                            QStringLiteral("Rotate This Area 180 Degrees"),
                            QStringLiteral("Rotate This Area 270 Degrees"),
                            QStringLiteral("Flip around \\ axis"), QStringLiteral("Flip around / axis")};
// The separators belong to this run: a symbol design has neither the two erase entries nor the
// lines around them, and in a layer editor the closing separator is the last thing in the menu.
const QStringList kErases = {QStringLiteral("-"), QStringLiteral("Erase BackStitch From This Area"),
                             QStringLiteral("Erase French Knots / Beads From This Area"),
                             QStringLiteral("-")};
const QStringList kOutputs = {QStringLiteral("Print Current Selection..."),
                              QStringLiteral("Save Selected Area as a Motif..."),
                              QStringLiteral("Save Selected Area as Speciality Stitch"),
                              QStringLiteral("Promote selection to Layer"),
                              QStringLiteral("Insert a picture behind grid"),
                              QStringLiteral("Insert a picture")};
// Expected in a chart window for a selection of nine or ten columns, and absent at eight.
const QStringList kComments = {QStringLiteral("Show Chart Comments in this area"),
                               QStringLiteral("Add a Text Box Here"), QStringLiteral("Add Copyright Here"),
                               QStringLiteral("Show Logo in this area")};

// Gives the tests a chart window with the popup under their control. Tests that must not alter the
// chart set the rectangle with select() and go through choose(); tests of real effects set choice
// and then call dragSelect(), whose mouse release opens the menu.
class SelectionMenuTest : public ChartWindowTest {
protected:
    void SetUp() override {
        ChartWindowTest::SetUp();
        // A fatal failure in the base set-up returns from that function alone, so without this
        // test the lines below would go on with a window that may not be there.
        if (HasFatalFailure()) return;
        win->iDrawMode = DrawMode::Select;
        // Stands in for the popup, which would otherwise wait for a user. The lambda keeps a
        // pointer to the fixture, so it must not stay installed after the test.
        platform::setPopupChooser([this](QMenu& menu, const QPoint&) -> QAction* {
            ++shownMenus;
            QAction* chosen = choice.isEmpty() ? nullptr : entry(menu, choice);
            // A caption that is not in the menu fails the test here; returning null for it without
            // a word would look like a menu the user dismissed.
            EXPECT_TRUE(choice.isEmpty() || chosen) << choice.toStdString();
            // Control goes down while the menu is open, once an entry is chosen, so it is held
            // when the menu code acts on the choice. A dismissed menu leaves the key alone.
            if (chosen && control) QTest::keyPress(canvas, Qt::Key_Control, Qt::ControlModifier);
            return chosen;
        });
        QFile::remove(Routines::debugLogPath());
    }
    void TearDown() override {
        // A test that drives the menu without choose() can end with control still set and the key
        // down; releasing it here keeps it from reaching the next test.
        if (control) QTest::keyRelease(canvas, Qt::Key_Control, Qt::NoModifier);
        // The chooser of SetUp points at this fixture, so one that dismisses any menu takes its
        // place before the base class takes the window down.
        platform::setPopupChooser([](QMenu&, const QPoint&) -> QAction* { return nullptr; });
        ChartWindowTest::TearDown();
    }
    // Writes the selection rectangle straight into the window, without a mouse event and so
    // without opening a menu. Both corners belong to the area: select(3, 10, 7, 11) is five
    // columns by two rows.
    void select(int x1, int y1, int x2, int y2) {
        win->selectedx = x1;
        win->selectedy = y1;
        win->selectedxx = x2;
        win->selectedyy = y2;
    }
    // Chooses the caption (with Control held when asked) through the recorder; the calls made.
    QStringList choose(const QString& caption, bool withControl = false) {
        choice = caption;
        control = withControl;
        // The keyboard's state is shared by all tests: start from no key held.
        QTest::keyRelease(canvas, Qt::Key_Control, Qt::NoModifier);
        // A new recorder for each choice, so the calls returned belong to that choice alone.
        Recorder recorder(*win);
        showSelectionMenu(*win, recorder);
        if (control) QTest::keyRelease(canvas, Qt::Key_Control, Qt::NoModifier);
        // Cleared so that TearDown does not release the key a second time and a later drag in the
        // same test runs without Control.
        control = false;
        return recorder.calls;
    }
    // A selection drag from cell (x1, y1) to the cell before (x2, y2), as the drag engine leaves it.
    void dragSelect(int x1, int y1, int x2, int y2) {
        QTest::mousePress(canvas, Qt::LeftButton, {}, cell(x1, y1));
        // No mouse move is sent between press and release, so the end of the drag is set by hand.
        // It lies one past the area: dragSelect(3, 10, 8, 12) marks columns 3 to 7 and rows 10 to
        // 11, and equal start and end mark nothing.
        win->dragendx = x2;
        win->dragendy = y2;
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, cell(x2, y2));
    }
    // The chart written out as XML, so one comparison shows whether an undo brought back all that
    // the writer stores.
    QByteArray chartText() const { return writeChartXml(*win, {}); }

    // The caption the chooser looks for; empty dismisses the menu.
    QString choice;
    // Whether the chooser presses Control with the choice. While it is true, TearDown also
    // releases the key.
    bool control = false;
    // Counts the menus opened in this test, dismissed ones included; it starts at zero because
    // each test gets its own fixture.
    int shownMenus = 0;
};

// Against a chart window, a layer editor lacks cropping, the row and column entries, the turns,
// the outputs and the comment entries. A symbol design lacks the erases, outputs and comments, and
// a symbol in a layer editor lacks both sets.
TEST_F(SelectionMenuTest, ItemsFollowTheWindowKindAndTheSelectionWidth) {
    struct Case {
        const char* what;
        bool layerEditor;
        bool symbol;
        // The last selected column, itself part of the area. The area starts at column 10, so 19
        // gives ten columns, 18 nine and 17 eight.
        int right;
        QStringList expected;
    };
    // The captions carry the size of the selection: columns 10 to 19 make 10 and rows 5 to 6 make
    // 2.
    const QStringList structure = {QStringLiteral("Magnify"), QStringLiteral("Insert 10 Columns"),
                                   QStringLiteral("Insert 2 Rows"), QStringLiteral("Delete 2 rows"),
                                   QStringLiteral("Delete 10 columns")};
    const QStringList chartHead =
        kHead + QStringList{QStringLiteral("Crop To This Area"), QStringLiteral("Erase Background"),
                            QStringLiteral("-")};
    const QStringList nine = {QStringLiteral("Magnify"), QStringLiteral("Insert 9 Columns"),
                              QStringLiteral("Insert 2 Rows"), QStringLiteral("Delete 2 rows"),
                              QStringLiteral("Delete 9 columns")};
    const QStringList eight = {QStringLiteral("Magnify"), QStringLiteral("Insert 8 Columns"),
                               QStringLiteral("Insert 2 Rows"), QStringLiteral("Delete 2 rows"),
                               QStringLiteral("Delete 8 columns")};
    const Case cases[] = {
        {"chart window", false, false, 19,
         chartHead + structure + kFlips + kTurns + kErases + kOutputs + kComments},
        {"nine columns", false, false, 18,
         chartHead + nine + kFlips + kTurns + kErases + kOutputs + kComments},
        {"eight columns", false, false, 17, chartHead + eight + kFlips + kTurns + kErases + kOutputs},
        {"layer editor", true, false, 19, kHead + QStringList{QStringLiteral("-")} + kFlips + kErases},
        {"symbol design", false, true, 19, chartHead + structure + kFlips + kTurns},
        {"symbol in a layer editor", true, true, 19, kHead + QStringList{QStringLiteral("-")} + kFlips},
    };
    for (const Case& c : cases) {
        win->bIsLayerEditor = c.layerEditor;
        win->bIsSymbol = c.symbol;
        select(10, 5, c.right, 6);
        // The menu is built anew for each case, after the flags and the rectangle are set, since
        // its entries are settled when it is built.
        const std::unique_ptr<QMenu> menu = buildSelectionMenu(*win);
        EXPECT_EQ(captions(*menu), c.expected) << c.what;
    }

    // Four keys, shown beside their captions.
    win->bIsLayerEditor = win->bIsSymbol = false;
    // Both flags are off again and columns 10 to 19 are still selected from the last case, so this
    // is the full chart menu; neither of the special kinds would have the print and motif entries
    // looked up below.
    const std::unique_ptr<QMenu> menu = buildSelectionMenu(*win);
    // "Erase" stands for the entries without a key: its empty text makes an empty key sequence,
    // equal to the shortcut of an action that was given none.
    const std::pair<const char*, const char*> keys[] = {{"&Copy", "C"},
                                                        {"Cut", "X"},
                                                        {"Print Current Selection...", "P"},
                                                        {"Save Selected Area as a Motif...", "S"},
                                                        {"Erase", ""}};
    for (const auto& [caption, key] : keys) {
        const QAction* a = entry(*menu, QString::fromLatin1(caption));
        // Stops the test here, because the next line reads through the pointer.
        ASSERT_NE(a, nullptr) << caption;
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(key))) << caption;
    }
}

TEST_F(SelectionMenuTest, CountsComeFromTheSelectionRectangle) {
    // Columns 3 to 7 and rows 10 to 11.
    select(3, 10, 7, 11);
    const std::unique_ptr<QMenu> menu = buildSelectionMenu(*win);
    for (const char* caption : {"Insert 5 Columns", "Insert 2 Rows", "Delete 2 rows", "Delete 5 columns"})
        EXPECT_NE(entry(*menu, QString::fromLatin1(caption)), nullptr) << caption;
    // Five columns are too few for the comment entries.
    EXPECT_EQ(entry(*menu, kComments[0]), nullptr);
    // Deleting takes the first and the last column, 3 and 7, while inserting takes a position and
    // a count, 10 and 2. Mixing up the two forms would change a different part of the chart.
    EXPECT_EQ(choose(QStringLiteral("Delete 5 columns")), QStringList{QStringLiteral("RemoveCols(3,7)")});
    EXPECT_EQ(choose(QStringLiteral("Insert 2 Rows")), QStringList{QStringLiteral("InsertRow(10,2)")});
    // The view gets the differences between the corners, 7 - 3 = 4 and 11 - 10 = 1, not the counts
    // of 5 and 2 that the captions show.
    EXPECT_EQ(choose(QStringLiteral("Magnify")), QStringList{QStringLiteral("addViewport(3,10,4,1)")});
}

TEST_F(SelectionMenuTest, EachChoiceReachesItsCommand) {
    struct Case {
        QString caption;
        bool control;
        QStringList expected;
    };
    // The call that Control adds after a flip or turn: an erase of the original area, so that the
    // transform moves the area instead of copying it.
    const QString cutErase = QStringLiteral("DoCut(true) in %1").arg(DrawMode::Select);
    // Copy, Cut and Promote keep what they took as a recent clip.
    const QString recentClip = QStringLiteral("saveasmotif(false,false,'<time>.motif')");
    // For the area 10 to 19 by 5 to 6, promotion pastes at 14,5, the middle rounded down: 29 / 2 =
    // 14 and 11 / 2 = 5. The expected lists also fix the order of calls: the cut comes before the
    // paste that uses it, and a transform before the erase of its source.
    const Case cases[] = {
        {QStringLiteral("&Copy"), false, {"CopyToInternalClip(0)", recentClip}},
        {QStringLiteral("Cut"), false, {QStringLiteral("DoCut(false) in %1").arg(DrawMode::Select), recentClip}},
        {QStringLiteral("Erase"), false, {cutErase}},
        {QStringLiteral("Move"),
         false,
         {QStringLiteral("DoCut(false) in %1").arg(DrawMode::Select), "DoPaste(true)", "SetDrawMode(22)"}},
        {QStringLiteral("Crop To This Area"), false, {"DoCrop2019(true,true)"}},
        {QStringLiteral("Erase Background"), false, {"DoCrop2019(true,false)"}},
        {QStringLiteral("Magnify"), false, {"addViewport(10,5,9,1)"}},
        {QStringLiteral("Insert 10 Columns"), false, {"InsertColumn(10,10)"}},
        {QStringLiteral("Insert 2 Rows"), false, {"InsertRow(5,2)"}},
        {QStringLiteral("Delete 2 rows"), false, {"RemoveRows(5,6)"}},
        {QStringLiteral("Delete 10 columns"), false, {"RemoveCols(10,19)"}},
        // The flip enters the paste tool itself: no second switch that would make paste the tool to
        // return to.
        {QStringLiteral("Flip This Area Left /Right"), false, {"fliplr"}},
        {QStringLiteral("Flip This Area Left /Right"), true, {"fliplr", cutErase}},
        {QStringLiteral("Flip This area Upside Down"), false, {"flipud"}},
        {QStringLiteral("Flip This area Upside Down"), true, {"flipud", cutErase}},
        {QStringLiteral("Rotate This Area 90 Degrees"), false, {"edrot(false)"}},
        {QStringLiteral("Rotate This Area 90 Degrees"), true, {"edrot(false)", cutErase}},
        {QStringLiteral("Rotate This Area 180 Degrees"), true, {"rot180", cutErase}},
        {QStringLiteral("Rotate This Area 270 Degrees"), true, {"rot270", cutErase}},
        {QStringLiteral("Flip around \\ axis"), true, {"rot45left", cutErase}},
        {QStringLiteral("Flip around / axis"), false, {"rot45right"}},
        {QStringLiteral("Erase BackStitch From This Area"), false, {"EraseKnotsAndOutline(0)"}},
        {QStringLiteral("Erase French Knots / Beads From This Area"), false, {"EraseKnotsAndOutline(1)"}},
        {QStringLiteral("Print Current Selection..."), false, {"StartPrintJob(true,false,false)"}},
        {QStringLiteral("Save Selected Area as a Motif..."), false, {"saveasmotif(false,false,'')"}},
        {QStringLiteral("Save Selected Area as Speciality Stitch"), false, {"saveasmotif(true,false,'')"}},
        {QStringLiteral("Promote selection to Layer"),
         false,
         {QStringLiteral("DoCut(false) in %1").arg(DrawMode::Select), recentClip, "DoPaste(false)",
          "PasteintoDocument(0,14,5,-1,false) as layer true"}},
        {QStringLiteral("Insert a picture behind grid"), false, {"Layer_InsertPicture(ONION)"}},
        {QStringLiteral("Insert a picture"), false, {"Layer_InsertPicture(IMAGE)"}},
        {QStringLiteral("Show Chart Comments in this area"), false, {"editaddtext_handler(1)"}},
        {QStringLiteral("Add a Text Box Here"), false, {"editaddtext_handler(0)"}},
        {QStringLiteral("Add Copyright Here"), false, {"editaddtext_handler(2)"}},
        {QStringLiteral("Show Logo in this area"), false, {"editaddtext_handler(3)"}},
        // Control without a flip or turn changes nothing; dismissing calls nothing.
        {QStringLiteral("Erase"), true, {cutErase}},
        {QString(), true, {}},
    };
    for (const Case& c : cases) {
        // Area, tool and flag are set again for each case, so what one choice leaves behind cannot
        // change the calls of the next.
        select(10, 5, 19, 6);
        win->iDrawMode = DrawMode::Select;
        win->bPasteAsLayer(false);
        EXPECT_EQ(choose(c.caption, c.control), c.expected)
            << c.caption.toStdString() << " control " << c.control;
        EXPECT_FALSE(win->mbPasteAsLayer) << c.caption.toStdString();
    }
    // Promotion gives the paste-as-layer flag back as it was.
    win->bPasteAsLayer(true);
    // The loop above could only show the flag returning to false. Starting from true catches a
    // promotion that clears the flag instead of restoring it.
    choose(QStringLiteral("Promote selection to Layer"));
    EXPECT_TRUE(win->mbPasteAsLayer);
}

TEST_F(SelectionMenuTest, ControlEraseAfterATransformKeepsToTheLasso) {
    select(10, 5, 19, 6);
    win->iDrawMode = DrawMode::Lasso;
    // The outline has four points because a lasso of fewer than three opens no menu.
    win->mpoints = {{10, 5}, {19, 5}, {19, 6}, {10, 6}};
    // The transform switches to the paste tool; the erase still runs under the lasso tool.
    class Turning : public Recorder {
    public:
        using Recorder::Recorder;
        // Its own pointer, because the window reference in Recorder is private to that class.
        DesignWindow* w = nullptr;
        void edrot(bool wholeChart) override {
            // Records first and switches the tool after, as a transform that enters the paste tool
            // would leave things for the erase that follows.
            Recorder::edrot(wholeChart);
            w->iDrawMode = DrawMode::Paste;
        }
    } recorder(*win);
    recorder.w = win;
    // choose() would make a plain Recorder, so choice and control are set by hand here. control
    // stays true to the end, and TearDown lets the key go.
    choice = QStringLiteral("Rotate This Area 90 Degrees");
    control = true;
    showSelectionMenu(*win, recorder);
    EXPECT_EQ(recorder.calls,
              (QStringList{"edrot(false)", QStringLiteral("DoCut(true) in %1").arg(DrawMode::Lasso)}));
    // The lasso tool comes back for the erase alone; afterwards the window is again in the tool
    // the transform chose, ready to paste.
    EXPECT_EQ(win->iDrawMode, DrawMode::Paste);
}

TEST_F(SelectionMenuTest, NoMenuWithoutASelectionToActOn) {
    // A click without a drag on the canvas selects nothing and asks nothing.
    dragSelect(8, 8, 8, 8);
    EXPECT_FALSE(win->selectionShown());
    EXPECT_EQ(shownMenus, 0);
    // A real drag asks once.
    dragSelect(2, 3, 6, 5);
    // choice is empty, so the chooser dismisses the menu, and the selection is still shown
    // afterwards.
    EXPECT_TRUE(win->selectionShown());
    EXPECT_EQ(shownMenus, 1);

    // Called directly: an inverted or empty rectangle, or a lasso under three points, opens nothing.
    Recorder recorder(*win);
    // Columns 7 to 6 are inverted, while the rows are in order.
    select(7, 3, 6, 5);
    showSelectionMenu(*win, recorder);
    // Now the columns are in order and rows 5 to 4 are inverted. This goes through the window's
    // own call, so both ways to the menu are seen to refuse.
    select(2, 5, 6, 4);
    win->doselectmenu();
    win->iDrawMode = DrawMode::Lasso;
    select(2, 3, 6, 5);
    // The rectangle is a good one, so the two-point outline is the sole reason for no menu.
    win->mpoints = {{2, 3}, {6, 5}};
    win->doselectmenu();
    EXPECT_EQ(shownMenus, 1);
    // The third point is enough: with nothing else changed the menu opens, and the count goes from
    // 1 to 2.
    win->mpoints << point{2, 5};
    win->doselectmenu();
    EXPECT_EQ(shownMenus, 2);
}

TEST_F(SelectionMenuTest, ChoicesOnTheCanvasReachTheWindowsCommands) {
    // Columns 2 to 12 and rows 3 to 4, with a backstitch inside and one outside.
    win->Add_bs(3, 3, 4, 4, 1, 0);
    win->Add_bs(20, 20, 21, 21, 1, 0);
    // Set before the drag, because the menu opens during the mouse release at the drag's end.
    choice = QStringLiteral("Erase BackStitch From This Area");
    dragSelect(2, 3, 13, 5);
    EXPECT_EQ(shownMenus, 1);
    // One of the two lines is left: the choice took the backstitch in the area and did not clear
    // the whole chart.
    EXPECT_EQ(win->colBackStitches.size(), 1);

    choice = QStringLiteral("Show Logo in this area");
    win->SetDrawMode(DrawMode::Select);
    dragSelect(2, 3, 13, 5);
    // Stops the test if the box is missing, since the checks below read the first one.
    ASSERT_EQ(win->mCommentBoxes.size(), 1);
    EXPECT_EQ(win->mCommentBoxes[0].Words, QStringLiteral("<<logo>>"));
    EXPECT_EQ(win->mCommentBoxes[0].Left, 2);
    // Columns 2 to 12 make 13 - 2 = 11, which is also wide enough for the logo entry to be
    // offered.
    EXPECT_EQ(win->mCommentBoxes[0].Width, 11);
}

// Columns 3 to 7 go: what was right of them moves back five; the chart keeps its width unless the
// preference asks for a resize, and one Undo gives back the chart either way.
TEST_F(SelectionMenuTest, DeletingColumnsUndoesToTheSameChart) {
    // One stitch in each of the first 15 columns, each on a row near the diagonal and in one of
    // four colours, so a shift by a wrong number of columns shows up.
    for (int x = 0; x < 15; ++x)
        win->Add_Stitch(x, x % 12, Chart::kFull, 1 + x % 4);
    // The last column of a chart 120 wide, to show what happens at the far edge.
    win->Add_Stitch(119, 0, Chart::kFull, 2);
    // The line runs from 1 to 9, across the columns that go, so Undo also has to bring back a line
    // the deletion affects.
    win->Add_bs(1, 1, 9, 2, 2, 0);
    const QByteArray before = chartText();
    // The second pass works on the chart the first Undo gave back, and both are compared with the
    // same text.
    for (const bool resize : {false, true}) {
        SCOPED_TRACE(resize ? "resize" : "keep width");
        app->ResizeAfterInsertDelete = resize;
        choice = QStringLiteral("Delete 5 columns");
        dragSelect(3, 10, 8, 12);
        EXPECT_EQ(win->ChartWidth, resize ? 115 : 120);
        // Old column 8 had its stitch on row 8 in colour 1 + 8 % 4 = 1; after five columns go, it
        // stands in column 3.
        EXPECT_EQ(win->cul1(3, 8), 1 + 8 % 4);
        // The stitch from the edge moves from 119 to 114, which is still inside the chart when it
        // shrinks to 115 columns.
        EXPECT_EQ(win->cul1(114, 0), 2);
        EXPECT_EQ(win->cul1(119, 0), 0);
        // The history's snapshots are waited for, so that Undo does not run ahead of the state it
        // has to return to.
        win->undoHistory().waitForSnapshots();
        win->_EditUndo_Action();
        EXPECT_EQ(chartText(), before);
    }
}

TEST_F(SelectionMenuTest, TurningWithControlMovesTheArea) {
    // Columns 2 to 5, rows 3 to 4: seven cells of colour 1 and one of colour 3.
    for (int x = 2; x <= 5; ++x)
        for (int y = 3; y <= 4; ++y)
            win->Add_Stitch(x, y, Chart::kFull, x == 2 && y == 3 ? 3 : 1);
    choice = QStringLiteral("Rotate This Area 90 Degrees");
    control = true;
    dragSelect(2, 3, 6, 5);
    // The chooser pressed Control and nothing has released it since; it has to be up before the
    // click below, which is meant as a plain one.
    QTest::keyRelease(canvas, Qt::Key_Control, Qt::NoModifier);
    control = false;
    // The source cells are empty before anything is pasted, so the turned stitches now exist only
    // in what the paste tool holds.
    for (int x = 2; x <= 5; ++x)
        for (int y = 3; y <= 4; ++y)
            EXPECT_EQ(win->cul1(x, y), 0) << x << "," << y;
    EXPECT_EQ(win->iDrawMode, DrawMode::Paste);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, cell(30, 30));
    // The turned copy: two columns by four rows around the click.
    int left = 999, right = -1, top = 999, bottom = -1, ones = 0, threes = 0;
    // Searches the whole chart, 120 by 90, for the box around the stitches and counts the two
    // colours, so stray cells left anywhere would widen the box.
    for (int x = 0; x < 120; ++x)
        for (int y = 0; y < 90; ++y)
            if (const int c = win->cul1(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                ones += c == 1;
                threes += c == 3;
            }
    // Four columns by two rows turn into two columns by four rows.
    EXPECT_EQ(right - left + 1, 2);
    EXPECT_EQ(bottom - top + 1, 4);
    // Seven and one make the eight cells of the source, so none was lost or doubled by the turn.
    EXPECT_EQ(ones, 7);
    EXPECT_EQ(threes, 1);
    // The click has to lie in the box or one cell past its right or bottom edge: for a copy two
    // columns wide, both 29 to 30 and 28 to 29 are accepted.
    EXPECT_TRUE(left <= 30 && 30 <= right + 1 && top <= 30 && 30 <= bottom + 1);
}

// A paste ends the shown selection; the rectangle it leaves behind must not take the next
// picture, which would land where the user sees nothing selected.
TEST_F(SelectionMenuTest, APasteLeavesNoHiddenRectangleForTheKey) {
    // Four stitches in colours 1 to 4, which give the copy something to take.
    for (int x = 2; x <= 5; ++x)
        win->Add_Stitch(x, 3, Chart::kFull, x - 1);
    win->Redraw(false, true);
    auto run = [&](const char* name) {
        app->commandRegistry().run(QString::fromLatin1(name), -1, win, app.get());
    };
    // Reads the frame of the layer in row 0 anew at each call, since the commands add rows. The
    // properties are returned by value and so outlive the parsed layer.
    auto frame = [&] { return LayerXml::parse(win->layerRows.at(0).data)->props; };
    for (const char* command : {"mnuMiniLayer", "mnuInsertPicClip"}) {
        SCOPED_TRACE(command);
        win->MainToolbar_ButtonPressed(QStringLiteral("SELECTAREA"), 0);
        // choice is empty, so the menu this drag opens is dismissed and the selection stays for
        // the copy.
        dragSelect(2, 3, 6, 5);
        ASSERT_TRUE(win->selectionShown());
        run("mEditmEditCopy");
        run("EditPaste");
        QTest::mouseClick(canvas, Qt::LeftButton, {}, cell(30, 30));
        ASSERT_FALSE(win->selectionShown());
        // Counted anew for each command, because the layers of the first are still there when the
        // second runs.
        const size_t before = win->layerRows.size();
        run(command);
        ASSERT_EQ(win->layerRows.size(), before + 1);
        const LayerXml::Properties afterPaste = frame();
        // The same picture with nothing selected.
        run(command);
        ASSERT_EQ(win->layerRows.size(), before + 2);
        const LayerXml::Properties unselected = frame();
        // Place and size are compared with the second picture rather than with fixed numbers, so
        // the test does not depend on where a picture goes by default.
        EXPECT_EQ(afterPaste.left, unselected.left);
        EXPECT_EQ(afterPaste.top, unselected.top);
        EXPECT_EQ(afterPaste.chartwidth, unselected.chartwidth);
        EXPECT_EQ(afterPaste.chartheight, unselected.chartheight);
    }
}

} // namespace
