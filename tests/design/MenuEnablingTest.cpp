/*
 * Drives the menu rules against a real design window and checks which items come out enabled,
 * ticked or captioned. The fixture opens one chart, and the tests then change fields of the chart
 * or the application before they look at the menu. Decisions are read in two ways: runMenuRules
 * fills a MenuPass that can be asked directly or applied to the items, while Event_EnableMenuItems
 * works on the window and leaves its result on the QActions, where commands marked unbuilt stay
 * disabled. Other tests trigger items, click toolbar buttons and rulers, or bring windows to the
 * front. A derived fixture sends real key presses, which needs the window to be shown and active.
 */
#include "design/MenuEnabling.h"
#include "AppFixture.h"
#include "app/CommandRegistry.h"
#include "app/MenuBarBuilder.h"
#include "app/MenuItemIndex.h"
#include "app/MenuPass.h"
#include "base/Routines.h"
#include "chart/UndoHistory.h"
#include "controls/QKBar.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"
#include "design/ShellCanvases.h"
#include "render/RenderSettings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

namespace {

// Opens one ordinary chart in slot 0 and keeps it in win for the test. Tests that open further
// charts expect slots above 0 for that reason.
class MenuEnablingTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The return value is the slot in app->charts, so the check for 0 is what makes the
        // charts[0] below the chart just made. Later tests pass true as the fifth argument for a
        // knitting chart and as the last one for a symbol design.
        ASSERT_EQ(app->CreateNewDoc(120, 90, 14.0, true, false, false, false, false), 0);
        win = app->charts[0];
        win->Event_Activate();
    }
    void TearDown() override {
        // select() starts this timer and most tests leave it running, so it is stopped while the
        // window still exists, before closeAllCharts.
        win->flshTimer()->stop();
        closeAllCharts();
        AppFixture::TearDown();
    }
    // Makes a selection as the rules see it: the four corner fields plus a running flash timer.
    // Both corners count as selected, so 3 to 7 is five columns and 10 to 11 is two rows. The
    // timer matters as much as the corners, since the rules table stops it to get the state with
    // no selection.
    void select(int x1, int y1, int x2, int y2) {
        win->selectedx = x1;
        win->selectedy = y1;
        win->selectedxx = x2;
        win->selectedyy = y2;
        win->flshTimer()->start();
    }
    // Reads the log back from the documents folder of the fixture, so a test can check the message
    // a failing rule left there.
    QString logText() const {
        return readText(QDir(documents()).filePath(QStringLiteral("stitchdebug.txt")));
    }

    // Borrowed from app->charts. The fixture closes it through closeAllCharts and does not delete
    // it itself.
    DesignWindow* win = nullptr;
};

// What the rules decide for an item, before items whose command is not built yet are switched off.
struct Expect {
    // Looked up as Latin-1 text through MenuPass::find.
    const char* item;
    // -1 stands for an item looked up by name alone; 0 and above pick a member of a control array.
    // 0 is a real member, which is why the tests on it are written as >= 0.
    int index = -1;
    // Left empty, the state is not compared at all, which differs from expecting false. The same
    // holds for checked, and for a null text.
    std::optional<bool> enabled;
    std::optional<bool> checked;
    const char* text = nullptr;
};

// One row of the table: how to change a freshly reset chart, and what the rules must then decide.
struct Case {
    const char* label;
    // Runs after the reset and before the rules, so it needs to set only what differs from a new
    // chart. It gets the application too, because units, the clipboard flag and markup live there
    // and not in the chart.
    std::function<void(DesignWindow&, Kestrova&)> state;
    std::vector<Expect> expect;
};

// Expects only the enabled state; tick and caption stay unchecked. The other three helpers work
// the same way, so one item may appear several times in a case, once for each property of
// interest.
Expect enabledAs(const char* item, bool on, int index = -1) {
    return Expect{item, index, on, std::nullopt, nullptr};
}
Expect checkedAs(const char* item, bool on, int index = -1) {
    return Expect{item, index, std::nullopt, on, nullptr};
}
// Compares the whole caption, so spacing and capitals count: the insert items say "Rows" where the
// delete items say "rows".
Expect captioned(const char* item, const char* text, int index = -1) {
    return Expect{item, index, std::nullopt, std::nullopt, text};
}
// Sets no expectation beyond the lookup itself. The item has to exist, whatever its state is.
Expect present(const char* item, int index = -1) {
    return Expect{item, index, std::nullopt, std::nullopt, nullptr};
}

// Runs the cases in order on one window. Order matters in one place: the case without a selection
// expects "Insert 1 Rows", the caption the case before it left on the item by selecting row 10 to
// row 10. A case put between those two must not change that caption.
TEST_F(MenuEnablingTest, RulesTable) {
    // The index of a mnuHPI member is twice its count per inch: 14 is member 28, 13.5 is member
    // 27, and 14.2 would be 28.4, so no member is ticked. The metric captions give stitches per 10
    // cm, rounded: 14 / 2.54 * 10 is 55.1 and shows 55, and 5.5 gives 21.7 and shows 22.
    const Case cases[] = {
        {"5 x 2 selection",
         [this](DesignWindow&, Kestrova&) { select(3, 10, 7, 11); },
         {enabledAs("mnuInsertnCols", true), captioned("mnuInsertnCols", "Insert 5 Columns"),
          enabledAs("mnuInsertnRows", true), captioned("mnuInsertnRows", "Insert 2 Rows"),
          enabledAs("mnuDeletenRows", true), captioned("mnuDeletenRows", "Delete 2 rows"),
          enabledAs("mnuDeletenCols", true), captioned("mnuDeletenCols", "Delete 5 columns"),
          enabledAs("EditCut", true), enabledAs("mEditmEditCopy", true),
          enabledAs("EditSaveAreaasMotif", true), enabledAs("mnuPrintSelection", true)}},
        {"selection bounds in either order",
         [this](DesignWindow&, Kestrova&) { select(7, 10, 3, 10); },
         {captioned("mnuInsertnCols", "Insert 5 Columns"), captioned("mnuInsertnRows", "Insert 1 Rows"),
          captioned("mnuDeletenRows", "Delete 1 rows")}},
        {"no selection: the counts of the last selection stay",
         [](DesignWindow&, Kestrova&) {},
         {enabledAs("EditCut", false), enabledAs("mEditmEditCopy", false), enabledAs("mnuInsertnRows", false),
          captioned("mnuInsertnRows", "Insert 1 Rows"), enabledAs("EditPaste", false),
          enabledAs("EditAutoCentre", true), enabledAs("FileSave", true), enabledAs("TheEditMenu", true),
          enabledAs("ToolbarMenu", true), enabledAs("HALF1", true)}},
        {"read-only chart",
         [](DesignWindow& w, Kestrova&) { w.bReadOnly = true; },
         {enabledAs("FileSave", false), enabledAs("FileSaveAs", false), enabledAs("TheEditMenu", false),
          enabledAs("mnuVector", false, 0), enabledAs("mnuOldSave", false), enabledAs("FileClose", true)}},
        {"read-only alphabet sheet keeps Save for its letters",
         [](DesignWindow& w, Kestrova&) {
             // Read-only alone switches off both Save and Save As, as the case before shows.
             // Adding the alphabet flag brings back Save only.
             w.bReadOnly = true;
             w.bAlphabetSize = true;
         },
         {enabledAs("FileSave", true), enabledAs("FileSaveAs", false), enabledAs("EditChangeDesignArea", false)}},
        {"alphabet sheet",
         [](DesignWindow& w, Kestrova&) { w.bAlphabetSize = true; },
         {enabledAs("FileSave", true), enabledAs("EditChangeDesignArea", false)}},
        {"knitting chart",
         [](DesignWindow& w, Kestrova&) { w.bIsKnit = true; },
         {enabledAs("ToolbarMenu", false), enabledAs("HALF1", false), enabledAs("HALFTOP", false),
          enabledAs("AUTOHS", false), enabledAs("mnuBrush4", false), present("Bead3"),
          enabledAs("EditAdjustSizeforKnitting", false), enabledAs("PaletteReOrderthePalette", false)}},
        {"plastic canvas",
         [](DesignWindow& w, Kestrova&) { w.bIsPlastic = true; },
         {enabledAs("ToolbarMenu", false)}},
        {"symbol design with a selection",
         [this](DesignWindow& w, Kestrova&) {
             // The chart's kind and the selection are decided separately: cut and copy follow the
             // selection even here, while saving the area as a motif stays off although something
             // is selected.
             w.bIsSymbol = true;
             select(0, 0, 4, 4);
         },
         {enabledAs("mEditmEditCopy", true), enabledAs("EditCut", true),
          enabledAs("EditSaveAreaasMotif", false), enabledAs("EditEraseBackstitch", false),
          enabledAs("TheFileMenu", false), enabledAs("palmenu", false), enabledAs("ToolbarMenu", true)}},
        {"undo with two snapshots",
         [](DesignWindow& w, Kestrova&) { w.undoHistory().bOkToUndo(true); },
         {enabledAs("EditUndo", true), enabledAs("EditRedo", false)}},
        {"undo with fewer",
         [](DesignWindow& w, Kestrova&) { w.undoHistory().bOkToUndo(false); },
         {enabledAs("EditUndo", false)}},
        {"14 per inch",
         [](DesignWindow& w, Kestrova&) { w.hpival = 14; },
         {enabledAs("mnuHPI", true, 28), checkedAs("mnuHPI", true, 28),
          captioned("mnuHPI", "14 per inch", 28), enabledAs("mnuHPI", true, 36),
          checkedAs("mnuHPI", false, 36), captioned("mnuHPI", "18 per inch", 36),
          checkedAs("mnuHPI", false, 11), captioned("mnuHPI", "5.5 per inch", 11),
          enabledAs("mnuHpiChoice", true)}},
        {"13.5 per inch",
         [](DesignWindow& w, Kestrova&) { w.hpival = 13.5; },
         {checkedAs("mnuHPI", true, 27)}},
        {"14.2 per inch checks none",
         [](DesignWindow& w, Kestrova&) { w.hpival = 14.2; },
         {checkedAs("mnuHPI", false, 28), checkedAs("mnuHPI", false, 27)}},
        {"metric counts",
         [](DesignWindow&, Kestrova& a) { a.bMetric = true; },
         {captioned("mnuHPI", "22 / 10cm", 11), captioned("mnuHPI", "55 / 10cm", 28),
          captioned("mnuHPI", "72 / 10cm", 36), captioned("mnuHPI", "394 / 10cm", 200),
          captioned("BUT6", "6mm"), captioned("Bead12", "2.5mm")}},
        {"inch buttons, millimetre beads",
         [](DesignWindow&, Kestrova& a) { a.bMetric = false; },
         {captioned("BUT6", "1/4in"), captioned("but20", "3/4in"), captioned("Bead10", "10mm")}},
        {"companion export at its limits",
         [](DesignWindow& w, Kestrova&) {
             // All three values sit exactly on their limit, 200 by 200 cells and 40 threads, so
             // this case fails if a comparison is changed from "at most" to "less than".
             w.ChartWidth = 200;
             w.ChartHeight = 200;
             w.palTotalcols = 40;
         },
         {enabledAs("mFileCrossStitchRyx", true)}},
        {"companion export past them",
         [](DesignWindow& w, Kestrova&) {
             // One row too many is enough to switch the export off, with the width still on its
             // limit.
             w.ChartWidth = 200;
             w.ChartHeight = 201;
         },
         {enabledAs("mFileCrossStitchRyx", false)}},
        {"border over 500",
         [](DesignWindow& w, Kestrova&) { w.ChartWidth = 501; },
         {enabledAs("mnuBorder", false)}},
        {"colourway at 255",
         [](DesignWindow& w, Kestrova&) { w.PalColorways[255] = "x"; },
         {enabledAs("mnuColorways", true)}},
        {"colourway at 256",
         [](DesignWindow& w, Kestrova&) { w.PalColorways[256] = "x"; },
         {enabledAs("mnuColorways", false)}},
        {"progress marker",
         [](DesignWindow& w, Kestrova&) { w.ProgressMarker = 1; },
         {enabledAs("mnuProgressMarker", true)}},
        {"progress marker on the first row",
         [](DesignWindow& w, Kestrova&) { w.ProgressMarker = 0; },
         {enabledAs("mnuProgressMarker", true)}},
        {"no progress marker",
         [](DesignWindow& w, Kestrova&) { w.ProgressMarker = Chart::kNoProgressMarker; },
         {enabledAs("mnuProgressMarker", false)}},
        {"palette without an active thread",
         [](DesignWindow& w, Kestrova&) {
             // Separates two conditions: saving the default palette needs only threads in the
             // palette, while flashing the active colour also needs one of them to be current.
             w.palTotalcols = 3;
             // 0 means no active thread; the cases that have one use entries from 1 up.
             w.currcolor = 0;
         },
         {enabledAs("mnuSaveDefPalette", true), enabledAs("PaletteFlashActiveColor", false)}},
        {"palette with an active thread",
         [](DesignWindow& w, Kestrova&) {
             // The current thread's number and name end up in the caption of the edit item, with
             // the bar taken out of the number: "310|A" and "Black" give "310A:    Black".
             w.palTotalcols = 3;
             w.currcolor = 2;
             w.palNumber[2] = "310|A";
             w.palName[2] = "Black";
         },
         {enabledAs("PaletteFlashActiveColor", true), enabledAs("PaletteAddaColor", true),
          captioned("mnuThreadedit", "Edit Current Thread... (310A:    Black)")}},
        {"only the first bar goes from a thread number",
         [](DesignWindow& w, Kestrova&) {
             w.currcolor = 1;
             // Two bars show that the removal stops after the first: "1|2|3" becomes "12|3", not
             // "123".
             w.palNumber[1] = "1|2|3";
             w.palName[1] = "N";
         },
         {captioned("mnuThreadedit", "Edit Current Thread... (12|3:    N)")}},
        {"full palette",
         [](DesignWindow& w, Kestrova&) { w.palTotalcols = 255; },
         {enabledAs("PaletteAddaColor", false)}},
        {"something to paste",
         [](DesignWindow&, Kestrova& a) { a.bSomethingToPaste = true; },
         {enabledAs("EditPaste", true), enabledAs("RotateClipboard", true)}},
        {"layer editor",
         [](DesignWindow& w, Kestrova& a) {
             // The layer editor changes what closing means, so the caption of FileClose changes
             // with it. RotateClipboard only has to exist in this case.
             w.bIsLayerEditor = true;
             a.bSomethingToPaste = false;
         },
         {captioned("FileClose", "Close and update original chart"), present("RotateClipboard")}},
        {"grid, backstitches and markup",
         [](DesignWindow& w, Kestrova& a) {
             // The grid and backstitch ticks mirror their flags, but the markup item names the
             // action it would take: with markup hidden it offers "Show Markup".
             w.bGridVisible = false;
             w.bBacksVisible = true;
             a.bShowMarkup = false;
         },
         {checkedAs("mnuGrid", false), checkedAs("mnuBacks", true),
          captioned("mnuHideMarkup", "Show Markup")}},
        {"guides every 16",
         [](DesignWindow& w, Kestrova&) { w.Guidelines = 16; },
         {checkedAs("Guide16", true), checkedAs("GuideNone", false)}},
        {"odd guide interval",
         [](DesignWindow& w, Kestrova&) { w.Guidelines = 12; },
         {checkedAs("GuideNone", true), checkedAs("Guide9", false)}},
    };
    // Every case starts from the same new chart.
    const Chart fresh = *win;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The cast assigns only the Chart part of the window. What belongs to the window or the
        // application is not restored by it, so the flash timer, undo state and application flags
        // are reset one by one below. A case that changes further state of that sort needs its own
        // reset here.
        static_cast<Chart&>(*win) = fresh;
        win->bIsSymbol = false;
        win->Guidelines = 0;
        // A stopped timer means no selection, so a case has to call select() to get one.
        win->flshTimer()->stop();
        win->undoHistory().bOkToUndo(false);
        // These three belong to the application and would otherwise carry over from one case to
        // the next, for example metric captions into the inch case.
        app->bMetric = false;
        app->bSomethingToPaste = false;
        app->bShowMarkup = true;
        c.state(*win, *app);
        // A new pass for each case, so no decision of an earlier case is read by mistake. Captions
        // already applied to the items do remain.
        MenuPass pass(*win->menuBar());
        runMenuRules(*win, pass);
        for (const Expect& e : c.expect) {
            const QString name = QString::fromLatin1(e.item);
            // The trace names the member as well, for example "mnuHPI(28)", since several
            // expectations of one case may share a name.
            SCOPED_TRACE(e.index >= 0 ? QStringLiteral("%1(%2)").arg(name).arg(e.index).toStdString()
                                      : e.item);
            QAction* a = e.index >= 0 ? pass.find(name, e.index) : pass.find(name);
            // Ends the whole test, not just this expectation, because the lines below use the
            // item. Cases further down the table are then not run.
            ASSERT_NE(a, nullptr);
            if (e.enabled) {
                // Asked of the pass and not of the QAction, because an item whose command is
                // marked unbuilt stays disabled on the bar even when the rules allow it.
                EXPECT_EQ(e.index >= 0 ? pass.enabled(name, e.index) : pass.enabled(name), *e.enabled);
            }
            if (e.checked) {
                // Ticks and captions are read from the item itself, so the pass has to be applied
                // first. It may be applied several times within one case, once for each such
                // expectation.
                pass.apply();
                EXPECT_EQ(a->isChecked(), *e.checked);
            }
            if (e.text) {
                pass.apply();
                EXPECT_EQ(a->text(), QString::fromUtf8(e.text));
            }
        }
    }
    // The guide interval no item shows is put back to none.
    EXPECT_EQ(win->Guidelines, 0);
}

// A command whose area is not built yet stays disabled whatever the rules say.
TEST_F(MenuEnablingTest, UnbuiltCommandsStayDisabled) {
    // Gives the rules a selection to work with, so the pass does not run on a chart where the
    // selection items are off anyway.
    select(1, 1, 5, 5);
    QAction* crop = win->menuItem(QStringLiteral("mnuCrop"));
    // The "unbuilt" property is what keeps the item off. It is set by hand so the test does not
    // depend on which commands happen to be registered.
    crop->setProperty("unbuilt", true);
    QAction* undo = win->menuItem(QStringLiteral("EditUndo"));
    win->undoHistory().bOkToUndo(true);
    win->Event_EnableMenuItems();
    EXPECT_FALSE(crop->isEnabled());
    // The control: undo was allowed just above and comes out enabled, which shows that the pass
    // ran and did not simply disable everything.
    EXPECT_TRUE(undo->isEnabled());
}

// Enabling the menus is not free of side effects: the pass also trims the chart's title, so "
// Rose \t" is stored as "Rose" afterwards.
TEST_F(MenuEnablingTest, TitleIsTrimmedAndPdfItemIsASeparator) {
    win->ChartTitle = QStringLiteral("  Rose \t");
    win->Event_EnableMenuItems();
    EXPECT_EQ(win->ChartTitle, QStringLiteral("Rose"));
    // A plain line, as the other separators: no greyed "PDF" beside it, and a command of its own,
    // so it is not among the commands not built yet.
    QAction* pdf = win->menuItem(QStringLiteral("mFilePDF"));
    EXPECT_TRUE(pdf->isSeparator());
    EXPECT_TRUE(pdf->text().isEmpty()) << pdf->text().toStdString();
    EXPECT_FALSE(pdf->property("unbuilt").toBool());
    // The two-colour crochet output is a working item, never turned into a separator.
    QAction* twoColour = win->menuItem(QStringLiteral("mnuHestrel"));
    EXPECT_TRUE(twoColour->isVisible());
    EXPECT_TRUE(twoColour->isEnabled());
    EXPECT_EQ(twoColour->text(), QStringLiteral("Hestrel's Output"));
}

// The picture question is answered from the clipboard's last change, not asked of it again.
TEST_F(MenuEnablingTest, ClipboardPictureItemsFollowTheClipboard) {
    QClipboard* clip = QGuiApplication::clipboard();
    // Plain text gives a known start, whatever the clipboard held before the test.
    clip->setText(QStringLiteral("just words"));
    win->Event_EnableMenuItems();
    EXPECT_FALSE(win->menuItem(QStringLiteral("mnuInsertOnionClip"))->isEnabled());
    QImage pic(4, 4, QImage::Format_ARGB32);
    pic.fill(Qt::red);
    clip->setImage(pic);
    // From here the pass is asked and not the items, so the answer is the rules' own and does not
    // depend on whether the two commands are built.
    MenuPass pass(*win->menuBar());
    runMenuRules(*win, pass);
    EXPECT_TRUE(pass.enabled(QStringLiteral("mnuInsertPicClip")));
    EXPECT_TRUE(pass.enabled(QStringLiteral("mnuInsertOnionClip")));
    // The clipboard is shared by the whole process, so the picture is removed before other tests
    // run.
    clip->clear();
}

// The submenu is a list made from the chart's boxes, one member for each box, with the index in
// the menu equal to the index in mCommentBoxes.
TEST_F(MenuEnablingTest, CommentBoxSubmenuFollowsTheBoxes) {
    win->mComments = QStringLiteral("These are the comments of the chart");
    CommentBox first;
    first.Words = QStringLiteral("Stitch the sky & sea last");
    CommentBox second;
    // A placeholder: the caption for this box is taken from the chart's own comments and not from
    // the literal words.
    second.Words = QStringLiteral("<<comments>>");
    win->mCommentBoxes = {first, second, first};
    QAction* head = win->menuItem(QStringLiteral("DelTextBox"));
    // Three passes in a row must still leave three members. A rebuild that only added members
    // would have nine by now.
    for (int pass = 0; pass < 3; ++pass)
        win->Event_EnableMenuItems();
    ASSERT_EQ(head->menu()->actions().size(), 3);
    EXPECT_TRUE(head->isEnabled());
    // The lookup uses "tb" while the item is named "TB", so the match ignores case and the item
    // keeps its own spelling.
    EXPECT_EQ(win->menuItem(QStringLiteral("tb"), 0)->objectName(), QStringLiteral("TB"));
    // Captions are cut to 20 characters and followed by dots: "Stitch the sky & sea" is exactly
    // 20. The ampersand is doubled after the cut, because Qt reads a single one as the mark of a
    // keyboard mnemonic.
    EXPECT_EQ(win->menuItem(QStringLiteral("tb"), 0)->text(), QStringLiteral("Stitch the sky && sea..."));
    EXPECT_EQ(win->menuItem(QStringLiteral("tb"), 1)->text(), QStringLiteral("These are the commen..."));

    // Choosing a member deletes its box; the others move up.
    win->mCommentBoxes[2].Words = QStringLiteral("third");
    // Boxes 0 and 2 started out equal, so the last one was renamed to show which box went: after
    // box 0 is deleted, "third" must have moved from index 2 to index 1.
    win->menuItem(QStringLiteral("tb"), 0)->trigger();
    ASSERT_EQ(win->mCommentBoxes.size(), 2);
    EXPECT_EQ(win->mCommentBoxes[1].Words, QStringLiteral("third"));
    // Deleting a box counts as an edit, so the chart has to be marked as changed.
    EXPECT_TRUE(win->bchangedsincesave());
    // The submenu is compared with the boxes only after another pass; it then has two members and
    // index 2 finds nothing.
    win->Event_EnableMenuItems();
    EXPECT_EQ(head->menu()->actions().size(), 2);
    EXPECT_EQ(win->menuItem(QStringLiteral("tb"), 2), nullptr);

    win->mCommentBoxes.clear();
    win->Event_EnableMenuItems();
    // With no boxes left one member still remains in the submenu, and the disabled head is what
    // keeps it out of reach.
    EXPECT_EQ(head->menu()->actions().size(), 1);
    EXPECT_FALSE(head->isEnabled());
}

// A rule that fails is logged and the rules after it still run.
TEST_F(MenuEnablingTest, FailingRuleIsLoggedAndThePassGoesOn) {
    // Removing the item makes the separator rule fail with "no menu item mFilePDF", without
    // changing the rules themselves.
    delete win->menuItem(QStringLiteral("mFilePDF"));
    // The guide interval and the read-only flag give two other rules something visible to do: tick
    // Guide25 and switch off Save. Both results prove that the pass did not stop at the failure.
    win->Guidelines = 25;
    win->bReadOnly = true;
    win->Event_EnableMenuItems();
    EXPECT_TRUE(win->menuItem(QStringLiteral("Guide25"))->isChecked());
    EXPECT_FALSE(win->menuItem(QStringLiteral("FileSave"))->isEnabled());
    EXPECT_TRUE(
        logText().contains(QStringLiteral("Error in menu enabling (pdf separator) no menu item mFilePDF")));
}

// Items are found by name in any case, members of a control array by their index.
TEST_F(MenuEnablingTest, ItemAccessByNameAndIndex) {
    // Upper and mixed case find the same array, and "style" and "Style" are one array to the
    // lookup although items carry both spellings.
    EXPECT_NE(win->menuItem(QStringLiteral("SHAPER"), 2), nullptr);
    EXPECT_NE(win->menuItem(QStringLiteral("style"), 0), nullptr);
    EXPECT_NE(win->menuItem(QStringLiteral("Style"), 17), nullptr);
    // Arrays may have gaps: member 3 is absent although 0 and 17 exist. The lookup then returns
    // null, so a caller looping over indices has to test each result.
    EXPECT_EQ(win->menuItem(QStringLiteral("style"), 3), nullptr);
    EXPECT_EQ(win->menuItem(QStringLiteral("mnuHPI"), 3), nullptr);
    EXPECT_EQ(win->menuItem(QStringLiteral("mnuThreadSorter"), 6), nullptr);
    EXPECT_EQ(win->menuItem(QStringLiteral("noSuchItem")), nullptr);
    // The table follows items added and removed while the program runs.
    QMenu* view = win->menuItem(QStringLiteral("mnuView"))->menu();
    QAction* extra = view->addAction(QStringLiteral("extra"));
    // The name is given after the item joined the menu, so the table has to notice a later rename
    // and not only the addition.
    extra->setObjectName(QStringLiteral("laterItem"));
    EXPECT_EQ(win->menuItem(QStringLiteral("LATERITEM")), extra);
    // Deleting the action must also drop it from the table; otherwise the next lookup would return
    // a dangling pointer.
    delete extra;
    EXPECT_EQ(win->menuItem(QStringLiteral("laterItem")), nullptr);
}

// An item both the window and the application answer runs the window's command; with no window
// the application's.
TEST_F(MenuEnablingTest, WindowCommandFirstThenApplication) {
    CommandRegistry& registry = app->commandRegistry();
    // The registered functions below hold this list by reference, so they may run only while this
    // test body is active.
    QStringList ran;
    registry.add(QStringLiteral("FilePrinterSetup"),
                 [&ran](DesignWindow&) { ran << QStringLiteral("window"); });
    registry.addApp(QStringLiteral("FilePrinterSetup"),
                    [&ran](Kestrova&) { ran << QStringLiteral("application"); });
    // An indexed command receives the member number, which lets one function serve the whole
    // array.
    registry.addIndexed(QStringLiteral("Style"), [&ran](DesignWindow&, int i) { ran << QString::number(i); });
    // The bar was built before these commands were registered.
    for (const char* name : {"FilePrinterSetup", "Style"})
        for (QAction* a : MenuItemIndex::of(*win->menuBar()).items(QString::fromLatin1(name)))
            a->setProperty("unbuilt", QVariant());

    // Run after the unbuilt marks are cleared, so that the items become enabled and can be
    // triggered.
    win->Event_EnableMenuItems();
    win->menuItem(QStringLiteral("FilePrinterSetup"))->trigger();
    EXPECT_EQ(ran, QStringList{QStringLiteral("window")});
    ran.clear();
    // A null window is the state with no chart open, and -1 says that the item has no index. The
    // name is given in lower case on purpose, since the registry ignores case as the menu lookup
    // does.
    EXPECT_TRUE(registry.run(QStringLiteral("fileprintersetup"), -1, nullptr, app.get()));
    EXPECT_EQ(ran, QStringList{QStringLiteral("application")});
    ran.clear();
    // Members named "style" and "Style" reach the one command with their own index.
    win->menuItem(QStringLiteral("style"), 10)->trigger();
    win->menuItem(QStringLiteral("Style"), 0)->trigger();
    EXPECT_EQ(ran, (QStringList{QStringLiteral("10"), QStringLiteral("0")}));
}

// The tools that work over the whole palette are not chosen from the menu with 149 threads.
TEST_F(MenuEnablingTest, PaletteGuardedToolItems) {
    // 148 is the largest palette with which the outline tool can still be chosen.
    win->palTotalcols = 148;
    win->Event_EnableMenuItems();
    win->menuItem(QStringLiteral("AUTOOUT"))->trigger();
    EXPECT_EQ(win->iDrawMode, DrawMode::AutoOutline);
    // Puts the drawing mode back to Full, so that a refused tool can be recognised: the mode
    // simply does not change.
    win->menuItem(QStringLiteral("mnuFULLSTITCH"))->trigger();
    win->palTotalcols = 149;
    // No enabling pass runs between setting 149 threads and these triggers, so the refusal has to
    // happen when the command is chosen and cannot rely on the item being greyed.
    win->menuItem(QStringLiteral("AUTOOUT"))->trigger();
    win->menuItem(QStringLiteral("FLOODFIL"))->trigger();
    EXPECT_EQ(win->iDrawMode, DrawMode::Full);
    // The hollow bead circle is not under this limit and still works with 149 threads. It sets
    // three things together: shape mode, the fill style and the hollow flag.
    win->menuItem(QStringLiteral("CircBeadHoll"))->trigger();
    EXPECT_EQ(win->iDrawMode, DrawMode::Shape);
    EXPECT_EQ(win->fsFillStyle, 1);
    EXPECT_TRUE(win->bDrawHollowCirc);
}

// A cloth member's own picture becomes the cloth every chart draws on.
TEST_F(MenuEnablingTest, ClothStyleMembersChooseTheirPicture) {
    // The pass decides whether the cloth items are enabled, and the trigger below needs an enabled
    // one.
    win->Event_EnableMenuItems();
    QAction* ninth = win->menuItem(QStringLiteral("style"), 10);
    ASSERT_NE(ninth, nullptr);
    ASSERT_TRUE(ninth->isEnabled());
    ninth->trigger();
    // The chart remembers the member's index, so 10 here is the same number that was used for the
    // lookup.
    EXPECT_EQ(win->UserSelectedCloth, 10);
    const QImage expected = win->menuCatalogue().picture(ninth->property("iconName").toString());
    // Two null pictures would compare equal, so without this check a missing picture would let the
    // comparison pass.
    ASSERT_FALSE(expected.isNull());
    // Both sides are converted to one format first, because QImage comparison would otherwise also
    // depend on how each picture happens to be stored.
    EXPECT_EQ(app->renderSettings().centralclothpic.convertToFormat(QImage::Format_RGB32),
              expected.convertToFormat(QImage::Format_RGB32));
}

// The View menu's style items tick the one style the window shows, chosen by the menu or the view bar.
TEST_F(MenuEnablingTest, ViewStyleItemsTickTheStyleShown) {
    // Runs a pass and collects the indices of all ticked members. Comparing the whole list shows
    // both that the right one is ticked and that no second tick was left behind.
    auto ticked = [this] {
        win->Event_EnableMenuItems();
        QList<int> on;
        for (int i = 0; i < 5; ++i)
            if (win->menuItem(QStringLiteral("mnuViewStyle"), i)->isChecked()) on.append(i);
        return on;
    };
    EXPECT_EQ(ticked(), (QList<int>{0})) << "a new chart shows colour blocks";
    // Goes to style 1 and back, so that style 0 is tested as a choice and not only as the starting
    // state.
    win->menuItem(QStringLiteral("mnuViewStyle"), 1)->trigger();
    win->menuItem(QStringLiteral("mnuViewStyle"), 0)->trigger();
    ASSERT_EQ(win->iViewMode, 0);
    EXPECT_EQ(ticked(), (QList<int>{0}));
    iconButton* stitches = win->LowerToolbar()->GetButton(QStringLiteral("Stitches"));
    ASSERT_EQ(stitches->ActionWord, QStringLiteral("Stitches"));
    // Changes the style from the view bar and not from the menu, so the menu has to take its tick
    // from iViewMode and not from the item last triggered.
    QTest::mouseClick(stitches, Qt::LeftButton);
    ASSERT_EQ(win->iViewMode, 4);
    EXPECT_EQ(ticked(), (QList<int>{4}));
}

// The grid shape items tick the one proportion the chart's cells have.
TEST_F(MenuEnablingTest, GridShapeItemsTickTheProportionShown) {
    // Works as in the view style test, but tolerates a missing member, since an index without an
    // item gives null.
    auto ticked = [this] {
        win->Event_EnableMenuItems();
        QList<int> on;
        for (int i = 0; i <= 6; ++i)
            if (QAction* a = win->menuItem(QStringLiteral("Shaper"), i); a && a->isChecked()) on.append(i);
        return on;
    };
    EXPECT_EQ(ticked(), (QList<int>{0})) << "a new chart has square cells";
    // The order jumps about and returns to 0, so each choice has to clear the tick of a different
    // earlier shape.
    for (const int shape : {3, 0, 5, 2}) {
        SCOPED_TRACE(shape);
        win->menuItem(QStringLiteral("Shaper"), shape)->trigger();
        EXPECT_EQ(ticked(), (QList<int>{shape}));
    }
}

// A progress marker put on any row from the side ruler, the first row too, can be hidden again.
TEST_F(MenuEnablingTest, AProgressMarkerOnTheFirstRowCanBeHidden) {
    // The ruler has to be on screen and laid out before it can take a mouse click.
    win->show();
    // One click in the first row and one in the fourth, each a pixel below the top of its row.
    // With cells 10 pixels high, y is 1 and 31, and dividing by 10 gives rows 0 and 3.
    for (const int y : {1, 3 * win->squaresizey + 1}) {
        SCOPED_TRACE(y);
        QTest::mouseClick(win->vRuler(), Qt::RightButton, {}, QPoint(3, y));
        // Row 0 is a valid marker position. "No marker" is the separate value kNoProgressMarker,
        // so a test for zero would be wrong.
        ASSERT_EQ(win->ProgressMarker, y / win->squaresizey);
        win->Event_EnableMenuItems();
        QAction* hide = win->menuItem(QStringLiteral("mnuProgressMarker"));
        ASSERT_TRUE(hide->isEnabled());
        hide->trigger();
        EXPECT_EQ(win->ProgressMarker, Chart::kNoProgressMarker);
        // Hiding the marker does not have to grey the item at once; the pass does that.
        win->Event_EnableMenuItems();
        EXPECT_FALSE(hide->isEnabled());
    }
}

// The marks every window shows alike are the application's and come back when a window activates.
TEST_F(MenuEnablingTest, SharedMarksFollowTheApplication) {
    ASSERT_EQ(app->CreateNewDoc(30, 30, 14.0, true, false, false, false, false), 1);
    // The second window is the witness: the marks are changed through win and must appear here.
    DesignWindow* other = app->charts[1];
    win->menuItem(QStringLiteral("RulerCount"))->trigger();
    win->menuItem(QStringLiteral("Lines_5"))->trigger();
    EXPECT_TRUE(app->bRulerCount);
    setOnionSkinMark(*win, true);
    // Activation is the moment when the shared marks are copied to a window's items, so the checks
    // on this window come after it.
    other->Event_Activate();
    EXPECT_TRUE(other->menuItem(QStringLiteral("RulerCount"))->isChecked());
    // The two ruler marks exclude each other, as do the two line spacings, so the partner has to
    // be clear as well.
    EXPECT_FALSE(other->menuItem(QStringLiteral("RulerSize"))->isChecked());
    EXPECT_TRUE(other->menuItem(QStringLiteral("Lines_5"))->isChecked());
    EXPECT_FALSE(other->menuItem(QStringLiteral("Lines_10"))->isChecked());
    EXPECT_TRUE(other->menuItem(QStringLiteral("mViewOnionSkin"))->isChecked());
    // Cancelling from the other window works in the opposite direction: win shows the cleared mark
    // once it is activated again.
    other->menuItem(QStringLiteral("OnionSkincancel"))->trigger();
    win->Event_Activate();
    EXPECT_FALSE(win->menuItem(QStringLiteral("mViewOnionSkin"))->isChecked());
}

// The menu titles are on the bar before any menu opens: a window that comes to the front shows at
// once which of its menus its kind of chart greys, without a menu having to be pressed first.
TEST_F(MenuEnablingTest, TitlesFollowTheChartWhenItsWindowComesToTheFront) {
    const struct {
        const char* label;
        // Returns the slot of the new chart. It is a function so that the chart is opened inside
        // the loop, under the trace of its own case.
        std::function<int()> open;
        std::vector<const char*> greyed;
        std::vector<const char*> shown;
    } cases[] = {
        {"knitting chart",
         [this] { return app->CreateNewDoc(30, 30, 14.0, true, true, false, false, false); },
         {"ToolbarMenu"},
         {"TheFileMenu", "TheEditMenu", "mnuView", "palmenu"}},
        {"symbol design",
         [this] { return app->CreateNewDoc(64, 64, 14.0, true, false, false, false, true); },
         {"TheFileMenu", "mnuView", "palmenu"},
         {"TheEditMenu", "ToolbarMenu"}},
        {"read-only chart",
         [this] {
             // CreateNewDoc is not asked for a read-only chart here; the flag is set afterwards,
             // before the window is shown, so the greyed title has to come from activation.
             const int slot = app->CreateNewDoc(30, 30, 14.0, true, false, false, false, false);
             if (slot >= 0) app->charts[size_t(slot)]->bReadOnly = true;
             return slot;
         },
         {"TheEditMenu"},
         {"TheFileMenu", "ToolbarMenu"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const int slot = c.open();
        // Slot 0 is taken by the fixture's chart, so this rejects both a failed creation and a
        // mix-up with win.
        ASSERT_GT(slot, 0);
        DesignWindow* other = app->charts[size_t(slot)];
        other->show();
        other->activateWindow();
        // Waits for real activation by the window system, because the titles are expected to
        // change from that alone. This test makes no call to Event_EnableMenuItems.
        ASSERT_TRUE(QTest::qWaitForWindowActive(other));
        QCoreApplication::processEvents();
        for (const char* name : c.greyed)
            EXPECT_FALSE(other->menuItem(QString::fromLatin1(name))->isEnabled()) << name;
        for (const char* name : c.shown)
            EXPECT_TRUE(other->menuItem(QString::fromLatin1(name))->isEnabled()) << name;
        // Removes the read-only state and the changed flag before closing, so that the window
        // closes as an unchanged, ordinary chart.
        other->bReadOnly = false;
        other->bchangedsincesave(false);
        other->close();
        QCoreApplication::processEvents();
    }
}

// A new window's titles show its kind of chart as soon as it is made, before it is in front.
TEST_F(MenuEnablingTest, ANewWindowsTitlesShowItsKindOnceMade) {
    // The fourth argument is false here, unlike in the other tests, and nothing activates the
    // window or runs a pass. The titles must therefore already be right when CreateNewDoc returns.
    const int symbol = app->CreateNewDoc(64, 64, 14.0, false, false, false, false, true);
    ASSERT_GT(symbol, 0);
    DesignWindow* design = app->charts[size_t(symbol)];
    EXPECT_FALSE(design->menuItem(QStringLiteral("TheFileMenu"))->isEnabled());
    EXPECT_FALSE(design->menuItem(QStringLiteral("palmenu"))->isEnabled());
    const int knitting = app->CreateNewDoc(30, 30, 14.0, false, true, false, false, false);
    ASSERT_GT(knitting, 0);
    EXPECT_FALSE(app->charts[size_t(knitting)]->menuItem(QStringLiteral("ToolbarMenu"))->isEnabled());
    EXPECT_TRUE(app->charts[size_t(knitting)]->menuItem(QStringLiteral("TheFileMenu"))->isEnabled());
}

// A chart read from a read-only file greys its Edit menu title as soon as it is open, before any
// menu is pressed and whether or not its window comes to the front again after the notice.
TEST_F(MenuEnablingTest, AReadOnlyFileGreysItsEditMenuOnceRead) {
    useChartFolders();
    const QString path = QDir(documents()).filePath(QStringLiteral("Locked.chart"));
    win->SetFull(2, 2, 1);
    // Written by the program itself, with the flags that make the file open read-only; the check
    // on bReadOnly below confirms it.
    ASSERT_TRUE(win->SaveChart(path, false, false, true, false));
    // Drops what the dialog recorder collected so far, so that only opening the file adds to it.
    dialogs.clear();
    app->Event_OpenDocument(path);
    DesignWindow* opened = nullptr;
    // Finds the new chart as the one that is not win. Slots may be null, hence the test before the
    // comparison.
    for (DesignWindow* w : app->charts)
        if (w && w != win) opened = w;
    ASSERT_NE(opened, nullptr);
    ASSERT_TRUE(opened->bReadOnly);
    EXPECT_FALSE(opened->menuItem(QStringLiteral("TheEditMenu"))->isEnabled());
    EXPECT_TRUE(opened->menuItem(QStringLiteral("TheFileMenu"))->isEnabled());
    EXPECT_FALSE(opened->menuItem(QStringLiteral("FileSave"))->isEnabled());
}

// Adds a shown and active window to the fixture, since Qt delivers shortcuts only to items of the
// active window. Tests here watch key presses and leave the commands themselves out.
class MenuShortcutTest : public MenuEnablingTest {
protected:
    void SetUp() override {
        MenuEnablingTest::SetUp();
        win->show();
        win->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(win));
    }
    // The items with a shortcut, their commands unhooked so that only the shortcut is watched.
    QList<QAction*> shortcutItems() {
        // Has a side effect besides the list: it cuts the connections from triggered to the menu
        // bar, so keys no longer run commands such as closing or printing. A signal spy attached
        // to the item still hears it, as it is a different receiver.
        QList<QAction*> out;
        for (QAction* a : MenuItemIndex::of(*win->menuBar()).all())
            if (!a->shortcut().isEmpty()) {
                QObject::disconnect(a, &QAction::triggered, win->menuBar(), nullptr);
                out << a;
            }
        return out;
    }
    static void send(QWidget* to, const QKeySequence& seq) {
        // Only the first key combination is sent, so this suits shortcuts of a single step. The
        // sequence must not be empty.
        const QKeyCombination k = seq[0];
        QTest::keyClick(to, k.key(), k.keyboardModifiers());
    }
};

// Each shortcut of the bar reaches its item when the rules enable it and nothing otherwise; the
// rules run before the shortcut is matched, so an item left enabled from an earlier state does not
// fire.
TEST_F(MenuShortcutTest, EveryShortcutRunsItsCommandOrNothing) {
    const QList<QAction*> items = shortcutItems();
    // Guards against a lookup that finds few or no items, which would let the loop pass without
    // testing anything.
    ASSERT_GT(items.size(), 30);
    int ran = 0;
    for (QAction* a : items) {
        SCOPED_TRACE(a->objectName().toStdString() + " " + a->shortcut().toString().toStdString());
        a->setEnabled(true); // stale: the rules decide again when the key comes
        QSignalSpy fired(a, &QAction::triggered);
        send(win->maingrid(), a->shortcut());
        // Read after the key was sent, so it is the state the rules have just decided and not the
        // forced one from above.
        const bool enabled = a->isEnabled();
        EXPECT_EQ(fired.count(), enabled ? 1 : 0);
        ran += int(fired.count());
    }
    // Without this, rules that disabled everything would satisfy the loop, because zero signals
    // would be right for each item.
    EXPECT_GT(ran, 10);
    // Without a selection, copy and cut are among those that do nothing.
    EXPECT_FALSE(win->menuItem(QStringLiteral("EditCut"))->isEnabled());
    EXPECT_FALSE(win->menuItem(QStringLiteral("mEditmEditCopy"))->isEnabled());
}

TEST_F(MenuShortcutTest, ShortcutFollowsTheStateOfTheMoment) {
    // Called only to unhook the commands, so the returned list is ignored. Otherwise the key would
    // really cut from the chart.
    shortcutItems();
    QAction* cut = win->menuItem(QStringLiteral("EditCut"));
    QSignalSpy fired(cut, &QAction::triggered);
    send(win->maingrid(), cut->shortcut());
    EXPECT_EQ(fired.count(), 0);
    // Only the selection changes between the two key presses. No pass is run by hand, so the
    // second key has to bring the rules up to date itself.
    select(2, 2, 6, 6);
    send(win->maingrid(), cut->shortcut());
    EXPECT_EQ(fired.count(), cut->isEnabled() ? 1 : 0);
    // Keeps the line above from passing for the wrong reason: a cut item that stays disabled is
    // accepted only when it is marked unbuilt.
    EXPECT_TRUE(cut->property("unbuilt").toBool() || fired.count() == 1);
}

} // namespace
