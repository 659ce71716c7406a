// Tool selection by key, button word and pop-up; the bars by chart kind; the view bar's commands;
// hiding and showing the bars.
#include "AppFixture.h"
#include "app/CommandRegistry.h"
#include "app/MenuBarBuilder.h"
#include "chart/UndoHistory.h"
#include "controls/QKBar.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"
#include "design/ShellCanvases.h"
#include "design/ViewBarCommands.h"
#include "platform/PopupMenu.h"
#include "render/ClothAndCanvasPictures.h"
#include "render/RenderSettings.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

namespace {

// A test sets choose before it sends a command; the chooser overwrites shown and texts each time a
// pop-up opens. The choice stays in force for later pop-ups until the test changes it.
struct PopupScript {
    QStringList shown; // entries of the last pop-up: object names (or captions when unnamed)
    QStringList texts; // their captions
    QString choose;    // entry to choose by object name; empty dismisses
};

class ToolbarsTest : public AppFixture {
protected:
    // The base fixture comes first because chart() needs its app. The chooser is in place before
    // the first chart is made, and that chart is a plain cross stitch one.
    void SetUp() override {
        AppFixture::SetUp();
        // Stands in for the user at each pop-up: it records the entries and returns the one the
        // script names. It captures the fixture, which is why TearDown has to replace it.
        platform::setPopupChooser([this](QMenu& menu, const QPoint&) -> QAction* {
            popup.shown.clear();
            popup.texts.clear();
            QAction* pick = nullptr;
            for (QAction* a : menu.actions()) {
                // Separators are left out, so the entry counts and lists the tests expect cover
                // real choices alone.
                if (a->isSeparator()) continue;
                // Entries without an object name are recorded by caption. The fabric count pop-up
                // is one of these, so its test finds "100 per inch" in shown.
                popup.shown << (a->objectName().isEmpty() ? a->text() : a->objectName());
                popup.texts << a->text();
                // An object name matches in any case, a caption only exactly. With no break, the
                // last match wins. An empty or unmatched choice leaves pick null, which dismisses
                // the pop-up.
                if (!popup.choose.isEmpty() &&
                    (a->objectName().compare(popup.choose, Qt::CaseInsensitive) == 0 ||
                     a->text() == popup.choose))
                    pick = a;
            }
            return pick;
        });
        win = chart(false, false, false);
    }
    // The chooser and the hidden-tool test are set through static or free functions and would
    // outlast this fixture, so both are reset here. The charts are closed while the base fixture
    // is still up.
    void TearDown() override {
        platform::setPopupChooser([](QMenu&, const QPoint&) -> QAction* { return nullptr; });
        QKBar::setHiddenToolTest({});
        closeAllCharts();
        AppFixture::TearDown();
    }
    // Makes a chart of the wanted kind and activates its window. A negative slot records a failure
    // and gives null, so a caller that goes on without checking would dereference null.
    DesignWindow* chart(bool knit, bool plastic, bool symbol) {
        const int slot = app->CreateNewDoc(60, 50, 14.0, true, knit, plastic, false, symbol);
        EXPECT_GE(slot, 0);
        DesignWindow* w = slot >= 0 ? app->charts[slot] : nullptr;
        if (w) w->Event_Activate();
        return w;
    }
    // Lists the action words in the order the bar holds its controls, so comparing lists checks
    // order as well as content. Controls with index 0 are skipped, but spacers such as SP1 have
    // their own index and are listed.
    static QStringList words(const QKBar* bar) {
        QStringList list;
        for (const iconButton* b : bar->controls())
            if (b->index != 0) list << b->ActionWord;
        return list;
    }
    // Returns a list and not a single word, so that comparing it with a one-word list also proves
    // that no second button is pressed.
    static QStringList pushed(const QKBar* bar) {
        QStringList list;
        for (const iconButton* b : bar->controls())
            if (b->index != 0 && b->IsPushed) list << b->ActionWord;
        return list;
    }
    // GetButton's result is used without a null check, then its word is compared with the one
    // asked for. A lookup that comes back with some other button thus gives null, which the
    // hidden-tool test relies on.
    static iconButton* button(const QKBar* bar, const char* word) {
        iconButton* b = bar->GetButton(QString::fromLatin1(word));
        return b->ActionWord.compare(QString::fromLatin1(word), Qt::CaseInsensitive) == 0 ? b : nullptr;
    }
    // The caption setting takes effect when the bars are set up again, so the two steps are kept
    // together. Button pointers fetched earlier should be fetched again afterwards.
    void rebuild(int captions) {
        app->toolbarshortcuts = captions;
        win->SetupBars(false);
    }

    PopupScript popup;
    DesignWindow* win = nullptr;
};

// Each key and toolbar word gives its tool, its brush and the pressed button.
TEST_F(ToolbarsTest, ToolKeysAndWordsSelectTheirToolAndButton) {
    // The key flag picks the route: the keyboard handler or the tool bar's button handler. The
    // pressed field is the action word of the button that must end up down, in the button's own
    // spelling.
    struct Case {
        const char* input;
        bool key;
        int mode;
        const char* pressed;
        int thick;
    };
    // The digit in a name is not the brush size: "x3" gives a brush of 4, while "mnuBrush3" gives
    // 3 and presses X2r. Options with no button of their own press the one whose pop-up holds
    // them, so "SELECTAREAANY" presses SELECTAREATOP and "But20" presses BUTTONS.
    const Case cases[] = {
        {"1", true, DrawMode::Full, "mnufullstitch", 1},
        {"2", true, DrawMode::Half1, "Half1", 1},
        {"3", true, DrawMode::Half2, "Half2", 1},
        {"4", true, DrawMode::Half3, "Half3", 1},
        {"5", true, DrawMode::Half4, "Half4", 1},
        {"6", true, DrawMode::Backstitch, "mnuBACKSTITCH", 1},
        {"7", true, DrawMode::FreeBackstitch, "FREEBACKSTITCH", 1},
        {"8", true, DrawMode::Pan, "DragHand", 1},
        {"9", true, DrawMode::Knot, "KNOTS", 1},
        {"0", true, DrawMode::Line, "LINES", 1},
        {"f", true, DrawMode::Fill, "FOOLDFIL", 1},
        {"S", true, DrawMode::Select, "SELECTAREATOP", 1},
        {" ", true, DrawMode::Eyedropper, "EYEDROPR", 1},
        {"mnuFullstitch", false, DrawMode::Full, "mnufullstitch", 1},
        {"X2", false, DrawMode::Full, "X2", 2},
        {"mnuBrush3", false, DrawMode::Full, "X2r", 3},
        {"x3", false, DrawMode::Full, "X3", 4},
        {"X5", false, DrawMode::Full, "X5", 5},
        {"half2", false, DrawMode::Half2, "Half2", 1},
        {"QUARTER", false, DrawMode::Quarter, "QUARTER", 1},
        {"MEASURE", false, DrawMode::Backstitch, "MEASURE", 1},
        {"CHAINSTITCH", false, DrawMode::ChainStitch, "CHAINSTITCH", 1},
        {"BUGLE", false, DrawMode::Bugle, "BUGLE", 1},
        {"SELECTAREAANY", false, DrawMode::Lasso, "SELECTAREATOP", 1},
        {"bead3", false, DrawMode::Bead3, "BEADY", 1},
        {"SEQUIN", false, DrawMode::Sequin, "BEADY", 1},
        {"But20", false, DrawMode::Button20, "BUTTONS", 1},
        {"mnuHollowOvals", false, DrawMode::Shape, "SOLSHAPES", 1},
        {"RectBeadHollow", false, DrawMode::Rect, "SOLSHAPES", 1},
        {"AUTOHS", false, DrawMode::AutoHalf, "AUTOOUT2", 1},
        {"HALFTOP", false, DrawMode::HalfTop, "HARDANGER", 1},
        {"FLOODFILL|", false, DrawMode::Fill, "FOOLDFIL", 1},
        {"MARKUP", false, DrawMode::Markup, "MARKUP", 1},
    };
    for (const Case& c : cases) {
        // Each case starts from the full stitch, so a result can't be left over from the case
        // before. It also matters for the blank key, which does nothing when the eyedropper is
        // already selected.
        win->SetDrawMode(DrawMode::Full);
        if (c.key)
            win->KeyyDown(QString::fromLatin1(c.input));
        else
            win->MainToolbar_ButtonPressed(QString::fromLatin1(c.input), 1);
        EXPECT_EQ(win->iDrawMode, c.mode) << c.input;
        EXPECT_EQ(win->paintthick, c.thick) << c.input;
        EXPECT_EQ(pushed(win->MainToolbar()), QStringList{QString::fromLatin1(c.pressed)}) << c.input;
    }
    // Settings that ride on the names.
    win->Toolbar_handler_full(QStringLiteral("MEASURE"));
    // Measuring shares the backstitch mode number, so this flag is what tells the two apart.
    EXPECT_TRUE(win->bDrawingasMeasure);
    win->Toolbar_handler_full(QStringLiteral("RectBeadHollow"));
    EXPECT_TRUE(win->bDrawHollowRect);
    EXPECT_EQ(win->fsFillStyle, 1);
    win->Toolbar_handler_full(QStringLiteral("FLOODFILLMOTIF"));
    // The order is the point here: the motif fill turns the switch on, and the backstitch fill
    // after it may change the fill mode but not the switch.
    win->Toolbar_handler_full(QStringLiteral("FLOODFILL/"));
    EXPECT_EQ(win->bsFillmode, QStringLiteral("/"));
    EXPECT_TRUE(win->bFillAsMotif) << "a backstitch fill keeps the motif switch";
    win->Toolbar_handler_full(QStringLiteral("SELECTAREAOVAL"));
    EXPECT_TRUE(win->bSelectingAnOval);
    // The oval and the plain selection share one mode, so going back to the plain one has to clear
    // the flag.
    win->Toolbar_handler_full(QStringLiteral("SELECTAREA"));
    EXPECT_FALSE(win->bSelectingAnOval);
}

// A tool button's tooltip says what it does and names the chart key that selects it, and that key
// does select it; each half-stitch button says which half of the cell it lays.
TEST_F(ToolbarsTest, ToolTipsNameTheChartKeyAndTheHalfEachHalfStitchLays) {
    QKBar* bar = win->MainToolbar();
    // Sends a mouse move straight to the button and then reads the tooltip from the bar, which is
    // where the text is put. sendEvent returns after the event is handled, so no waiting is
    // needed. A missing button yields a text that fails the checks on the tip's wording.
    const auto hover = [&](const char* word) {
        iconButton* b = button(bar, word);
        if (!b) return QStringLiteral("no button");
        QMouseEvent e(QEvent::MouseMove, QPointF(2, 2), b->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(b, &e);
        return bar->toolTip();
    };
    const struct {
        const char* word;
        const char* key;
        const char* says;
    } cases[] = {
        {"mnufullstitch", "1", "This adds a single stitch. Right button to erase"},
        {"Half1", "2", "half stitch in the lower left half of the cell."},
        {"Half2", "3", "half stitch in the upper right half of the cell."},
        {"Half3", "4", "half stitch in the upper left half of the cell."},
        {"Half4", "5", "half stitch in the lower right half of the cell."},
        {"mnuBACKSTITCH", "6", "This adds backstitch."},
        {"FREEBACKSTITCH", "7", "This adds running stitch."},
        {"DragHand", "8", "Drag the chart around"},
        {"KNOTS", "9", "French Knot"},
        {"LINES", "0", "This adds a line of full stitches."},
        {"FOOLDFIL", "F", "Flood fill an area"},
        {"SELECTAREATOP", "S", "Select an area"},
        {"EYEDROPR", "Space", "Find a color"},
    };
    for (const auto& c : cases) {
        const QString tip = hover(c.word);
        EXPECT_TRUE(tip.contains(QString::fromLatin1(c.says))) << c.word << ": " << tip.toStdString();
        // The key must be the last line of the tip, after the description. The blank key is
        // spelled "Space" here and turned back into a blank before it is sent.
        EXPECT_TRUE(tip.endsWith(QStringLiteral("\nKey: ") + QString::fromLatin1(c.key)))
            << c.word << ": " << tip.toStdString();
        // The quarter stitch is not in the table, so its button has to give way in every case. A
        // key that did nothing would leave QUARTER pressed and fail.
        win->SetDrawMode(DrawMode::Quarter);
        win->KeyyDown(std::string(c.key) == "Space" ? QStringLiteral(" ") : QString::fromLatin1(c.key));
        EXPECT_EQ(pushed(bar), QStringList{QString::fromLatin1(c.word)}) << c.key;
    }
    // These tools have no chart key in the table above, so their tips must not promise one.
    for (const char* word : {"X2", "X5", "QUARTER", "BUGLE", "MEASURE", "PASTEIT"})
        EXPECT_FALSE(hover(word).contains(QStringLiteral("Key:"))) << word;
}

TEST_F(ToolbarsTest, ModesWithoutAButtonKeepThePressedOneAndUnknownNamesChangeNoTool) {
    win->Toolbar_handler_full(QStringLiteral("KNOTS"));
    // This name sets mode 35, for which the bar has no button, so the press stays on KNOTS
    // although the mode has moved on.
    win->Toolbar_handler_full(QStringLiteral("kknit5"));
    EXPECT_EQ(win->iDrawMode, 35);
    EXPECT_EQ(pushed(win->MainToolbar()), QStringList{QStringLiteral("KNOTS")});
    win->Toolbar_handler_full(QStringLiteral("X5"));
    // The name is not trimmed before it is looked up. The mode stays at full stitch and X5 stays
    // pressed, yet the brush drops from 5 to 1 because it is reset before the name is matched.
    win->Toolbar_handler_full(QStringLiteral("half2 ")); // a trailing blank is another name
    EXPECT_EQ(win->iDrawMode, DrawMode::Full);
    EXPECT_EQ(win->paintthick, 1) << "every call starts from a one-cell brush";
    EXPECT_EQ(pushed(win->MainToolbar()), QStringList{QStringLiteral("X5")});
}

TEST_F(ToolbarsTest, OneShotToolsRememberTheModeTheyLeave) {
    win->Toolbar_handler_full(QStringLiteral("KNOTS"));
    // Entering the eyedropper by key stores the mode being left, here the knot, in
    // DrawModeBeforePaste.
    win->KeyyDown(QStringLiteral(" "));
    EXPECT_EQ(win->iDrawMode, DrawMode::Eyedropper);
    EXPECT_EQ(win->DrawModeBeforePaste, DrawMode::Knot);
    // If this second press recorded anything, the stored mode would become the eyedropper and the
    // knot would be lost.
    win->KeyyDown(QStringLiteral(" ")); // already the eyedropper: nothing at all
    EXPECT_EQ(win->DrawModeBeforePaste, DrawMode::Knot);
    // A direct SetDrawMode has no such guard: it records the current mode even when that is the
    // mode being set, so the knot is overwritten.
    win->SetDrawMode(DrawMode::Eyedropper);
    EXPECT_EQ(win->DrawModeBeforePaste, DrawMode::Eyedropper);
    win->Toolbar_handler_full(QStringLiteral("FLOODFIL"));
    EXPECT_EQ(win->DrawModeBeforePaste, DrawMode::Eyedropper) << "the fill does not record";
    // Character 27 is Escape. It goes to the full stitch and not to the remembered mode, which is
    // still the eyedropper at this point.
    win->KeyyDown(QString(QChar(27)));
    EXPECT_EQ(win->iDrawMode, DrawMode::Full);
}

TEST_F(ToolbarsTest, PasteUndoAndEraseCommands) {
    win->Toolbar_handler_full(QStringLiteral("KNOTS"));
    // With nothing to paste, the command shows a message and falls back to the full stitch, so the
    // knot tool selected before is not kept.
    win->MainToolbar_ButtonPressed(QStringLiteral("PASTEIT"), 1);
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Nothing to paste")));
    EXPECT_EQ(win->iDrawMode, DrawMode::Full);
    EXPECT_EQ(pushed(win->MainToolbar()), QStringList{QStringLiteral("mnufullstitch")});
    // Undo is switched off by hand so that the command has to refuse with its message.
    win->undoHistory().bOkToUndo(false);
    win->MainToolbar_ButtonPressed(QStringLiteral("EDITUNDO2"), 1);
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Unable to undo at this time")));
    // Palette entries count from 1, so three colours fill slots 1 to 3, the first being (40, 60,
    // 90) and the third (120, 60, 90). The list widget is refilled afterwards because the arrays
    // were written directly.
    win->palTotalcols = 3;
    for (int i = 1; i <= 3; ++i)
        win->palRGB[i] = QColor(40 * i, 60, 90);
    win->RefillPalette();
    win->listPal()->setCurrentRow(2);
    // A brush of 5 is set first, so the 1 checked below has to come from the erase command.
    win->Toolbar_handler_full(QStringLiteral("X5"));
    win->Toolbar_handler_full(QStringLiteral("ERASE"));
    EXPECT_EQ(win->paintthick, 1);
    // Colour 0 stands for erasing, and the status bar then shows "Erase" in place of a colour
    // name.
    EXPECT_EQ(win->currcolor, 0);
    EXPECT_EQ(win->StatusBar()->GetButton(QStringLiteral("ST_colorname"))->caption(),
              QStringLiteral("Erase"));
    // Erase presses no button of its own, so X5 stays down although the brush is back to one cell.
    EXPECT_EQ(pushed(win->MainToolbar()), QStringList{QStringLiteral("X5")});
}

TEST_F(ToolbarsTest, OptionPopupsOfferTheirEntriesAndApplyTheChosenOne) {
    // The choice is set before the button is pressed, because the pop-up opens and is answered
    // inside that call.
    popup.choose = QStringLiteral("Bead12");
    win->MainToolbar_ButtonPressed(QStringLiteral("BEADY"), 1);
    EXPECT_EQ(popup.texts, (QStringList{"2mm", "2.5mm", "3mm", "5mm", "6mm", "8mm", "10mm"}));
    EXPECT_EQ(win->iDrawMode, DrawMode::Bead12);
    EXPECT_EQ(pushed(win->MainToolbar()), QStringList{QStringLiteral("BEADY")});

    // With metric sizes off, the button pop-up lists its five sizes in inches. Sequin follows them
    // as a sixth entry.
    app->bMetric = false;
    popup.choose = QStringLiteral("mnuSequin");
    win->MainToolbar_ButtonPressed(QStringLiteral("BUTTONS"), 1);
    EXPECT_EQ(popup.texts, (QStringList{"1/4in", "5/16in", "3/8in", "1/2in", "3/4in", "Sequin"}));
    EXPECT_EQ(win->iDrawMode, DrawMode::Sequin);
    // The pressed button follows the pop-up the choice came from. Here the sequin leaves BUTTONS
    // down, while the word "SEQUIN" sent directly presses BEADY.
    EXPECT_EQ(pushed(win->MainToolbar()), QStringList{QStringLiteral("BUTTONS")});

    popup.choose = QStringLiteral("FLOODFILLX");
    win->MainToolbar_ButtonPressed(QStringLiteral("FOOLDFIL"), 1);
    EXPECT_EQ(popup.shown, (QStringList{"FLOODFIL", "FLOODFILL\\", "FLOODFILL/", "FLOODFILLX",
                                        "FLOODFILL=", "FLOODFILL|", "FLOODFILL+", "FLOODFILLMARKUP"}));
    // In the source text each backslash is doubled, so the caption really ends in two backslashes
    // while the object name checked above ends in one.
    EXPECT_EQ(popup.texts[1], QStringLiteral("Fill with backstitch \\\\"));
    EXPECT_EQ(win->iDrawMode, DrawMode::Fill);
    // The fill mode is the end of the entry's name: "FLOODFILLX" leaves "X".
    EXPECT_EQ(win->bsFillmode, QStringLiteral("X"));

    popup.choose = QStringLiteral("kknit2");
    win->MainToolbar_ButtonPressed(QStringLiteral("HARDANGER"), 1);
    EXPECT_EQ(win->iDrawMode, DrawMode::Knit2);

    popup.choose = QStringLiteral("mnuTRIANG3");
    win->MainToolbar_ButtonPressed(QStringLiteral("SOLSHAPES"), 1);
    EXPECT_EQ(win->iDrawMode, DrawMode::Shape);
    // All solid shapes share one mode, so the shape number, 3 for this triangle entry, says which
    // one is drawn.
    EXPECT_EQ(win->mCurrentShape, 3);

    popup.choose = QStringLiteral("AUTOOUT");
    win->MainToolbar_ButtonPressed(QStringLiteral("AUTOOUT2"), 1);
    EXPECT_EQ(win->iDrawMode, DrawMode::AutoOutline);
    EXPECT_EQ(pushed(win->MainToolbar()), QStringList{QStringLiteral("AUTOOUT2")});

    popup.choose = QStringLiteral("SELECTAREAOVAL");
    win->MainToolbar_ButtonPressed(QStringLiteral("SELECTAREATOP"), 1);
    EXPECT_EQ(win->iDrawMode, DrawMode::Select);
    EXPECT_TRUE(win->bSelectingAnOval);
}

TEST_F(ToolbarsTest, DismissedPopupsLeaveTheirDocumentedState) {
    // An empty choice makes the chooser return null, as if the user had clicked beside the menu.
    popup.choose.clear();
    win->Toolbar_handler_full(QStringLiteral("KNOTS"));
    win->MainToolbar_ButtonPressed(QStringLiteral("BEADY"), 1);
    // Dismissing the bead pop-up leaves the knot in place, since there is no bead size to fall
    // back on.
    EXPECT_EQ(win->iDrawMode, DrawMode::Knot);
    win->MainToolbar_ButtonPressed(QStringLiteral("SELECTAREATOP"), 1);
    // Selection and fill differ from the beads: the button already selects the plain tool, and the
    // pop-up would merely refine it. A dismissal therefore ends in the plain selection, and then
    // in the plain fill.
    EXPECT_EQ(win->iDrawMode, DrawMode::Select);
    EXPECT_FALSE(win->bSelectingAnOval);
    win->MainToolbar_ButtonPressed(QStringLiteral("FOOLDFIL"), 1);
    EXPECT_EQ(win->iDrawMode, DrawMode::Fill);
    EXPECT_FALSE(win->bFillAsMotif);
    win->Toolbar_handler_full(QStringLiteral("LINES"));
    win->MainToolbar_ButtonPressed(QStringLiteral("SOLSHAPES"), 1);
    EXPECT_EQ(win->iDrawMode, DrawMode::Line);
    // Here mode and button part ways: the mode is still the line, but the shapes button that was
    // clicked stays pressed.
    EXPECT_EQ(pushed(win->MainToolbar()), QStringList{QStringLiteral("SOLSHAPES")});
}

TEST_F(ToolbarsTest, MainToolbarFollowsTheChartKind) {
    // The order counts as well as the words. The cross stitch bar is the fullest of the stitch
    // charts, and the lists below show what each other kind leaves out.
    const QStringList cross{"mnufullstitch",
                            "X2",
                            "X2r",
                            "X3",
                            "X5",
                            "SP1",
                            "Half3",
                            "Half2",
                            "Half1",
                            "Half4",
                            "HARDANGER",
                            "QUARTER",
                            "BEADY",
                            "KNOTS",
                            "BUTTONS",
                            "mnuBACKSTITCH",
                            "FREEBACKSTITCH",
                            "CHAINSTITCH",
                            "BUGLE",
                            "SOLSHAPES",
                            "LINES",
                            "FONTTEXT",
                            "BSTEXT",
                            "FOOLDFIL",
                            "SELECTAREATOP",
                            "AUTOOUT2",
                            "DragHand",
                            "MEASURE",
                            "EYEDROPR",
                            "PASTEIT",
                            "EDITUNDO2",
                            "MARKUP"};
    EXPECT_EQ(words(win->MainToolbar()), cross);
    // Knitting drops the half and quarter stitches, knots, both text tools, the automatic outline
    // and the eyedropper, but keeps the larger brushes and HARDANGER.
    DesignWindow* knit = chart(true, false, false);
    EXPECT_EQ(words(knit->MainToolbar()), (QStringList{"mnufullstitch",
                                                       "X2",
                                                       "X2r",
                                                       "X3",
                                                       "X5",
                                                       "SP1",
                                                       "HARDANGER",
                                                       "BEADY",
                                                       "BUTTONS",
                                                       "mnuBACKSTITCH",
                                                       "FREEBACKSTITCH",
                                                       "CHAINSTITCH",
                                                       "BUGLE",
                                                       "SOLSHAPES",
                                                       "LINES",
                                                       "FOOLDFIL",
                                                       "SELECTAREATOP",
                                                       "DragHand",
                                                       "MEASURE",
                                                       "PASTEIT",
                                                       "EDITUNDO2",
                                                       "MARKUP"}));
    // Plastic canvas keeps one brush size and has no HARDANGER button, but unlike knitting it has
    // the text tools and the eyedropper.
    DesignWindow* plastic = chart(false, true, false);
    EXPECT_EQ(words(plastic->MainToolbar()),
              (QStringList{"mnufullstitch",  "SP1",         "BEADY",    "BUTTONS",       "mnuBACKSTITCH",
                           "FREEBACKSTITCH", "CHAINSTITCH", "BUGLE",    "SOLSHAPES",     "LINES",
                           "FONTTEXT",       "BSTEXT",      "FOOLDFIL", "SELECTAREATOP", "DragHand",
                           "MEASURE",        "EYEDROPR",    "PASTEIT",  "EDITUNDO2",     "MARKUP"}));
    // The symbol editor has a short bar without spacer or eyedropper. WARN, its reset button,
    // appears in no other list.
    DesignWindow* symbol = chart(false, false, true);
    EXPECT_EQ(words(symbol->MainToolbar()),
              (QStringList{"mnufullstitch", "X2", "X3", "X5", "SOLSHAPES", "LINES", "FONTTEXT", "FOOLDFIL",
                           "SELECTAREATOP", "PASTEIT", "EDITUNDO2", "WARN"}));
    // No gaps: each button starts where the one before ended, the half-stitch squares aside.
    const QList<iconButton*>& all = win->MainToolbar()->controls();
    // Starting at 2 leaves the first control out of every comparison. A pair counts only if both
    // buttons sit at the top and are as high as the bar, which excludes the smaller half-stitch
    // squares stacked in it.
    for (int i = 2; i < all.size(); ++i)
        if (all[i]->height() == all[i - 1]->height() && all[i]->y() == 0 && all[i - 1]->y() == 0 &&
            all[i]->height() == win->MainToolbar()->height())
            EXPECT_EQ(all[i]->x(), all[i - 1]->x() + all[i - 1]->width()) << all[i]->ActionWord.toStdString();
}

TEST_F(ToolbarsTest, CaptionSettingSizesAndCaptionsTheMainToolbar) {
    struct Case {
        int setting;
        // The bar's height, followed by the expected widths of four buttons, all in pixels.
        int height, full, beady, buttons, half;
        const char* fullCaption;
        const char* knots;
        const char* fonttext;
        const char* bstext;
    };
    // Captions make the bar 8 pixels higher, full-size buttons 6 wider (30 to 36, 42 to 48) and
    // the half-stitch squares 4 wider. Setting 1 shows short names, setting 2 the chart key in
    // brackets, and a tool without a key, such as BSTEXT, then gets an empty caption.
    for (const Case& c : {Case{0, 32, 30, 42, 40, 16, "", "", "", ""},
                          Case{1, 40, 36, 48, 46, 20, "Full", "Knots", "Letters", "Alpha"},
                          Case{2, 40, 36, 48, 46, 20, "[1]", "[9]", "[T]", ""}}) {
        rebuild(c.setting);
        QKBar* bar = win->MainToolbar();
        EXPECT_EQ(bar->height(), c.height);
        EXPECT_EQ(button(bar, "mnufullstitch")->width(), c.full);
        EXPECT_EQ(button(bar, "BEADY")->width(), c.beady);
        EXPECT_EQ(button(bar, "BUTTONS")->width(), c.buttons);
        EXPECT_EQ(button(bar, "Half1")->width(), c.half);
        EXPECT_EQ(button(bar, "mnufullstitch")->caption(), QString::fromLatin1(c.fullCaption));
        EXPECT_EQ(button(bar, "KNOTS")->caption(), QString::fromLatin1(c.knots));
        EXPECT_EQ(button(bar, "FONTTEXT")->caption(), QString::fromLatin1(c.fonttext));
        EXPECT_EQ(button(bar, "BSTEXT")->caption(), QString::fromLatin1(c.bstext));
        // This text is part of the button itself, so it must show even with setting 0, where the
        // other captions checked here are empty.
        EXPECT_EQ(button(bar, "X2r")->caption(), QStringLiteral("2x2.5")) << "a fixed caption";
        EXPECT_TRUE(button(bar, "BEADY")->HasMenu);
        // The bars below move with the tool bar's height.
        EXPECT_EQ(win->LowerToolbar()->y(), c.height);
        // The palette list starts below both bars, so its top is the sum of their heights.
        EXPECT_EQ(win->listPal()->y(), c.height + win->LowerToolbar()->height());
    }
    // Twice in a row gives the same bar.
    const QStringList once = words(win->MainToolbar());
    // SetupBars must replace the old buttons. If it added to them, the word list would come out
    // longer the second time.
    win->SetupBars(false);
    EXPECT_EQ(words(win->MainToolbar()), once);
}

TEST_F(ToolbarsTest, HiddenToolsLeaveNoGapAndTheSpacerNeverDispatches) {
    rebuild(0);
    // The position is copied as a number, since the buttons may be replaced when the bars are set
    // up again.
    const int x2r = button(win->MainToolbar(), "X2r")->x();
    // The test function is asked about each action word when the bar is built, so hiding X2 shows
    // after the next SetupBars.
    QKBar::setHiddenToolTest(
        [](const QString& w) { return w.compare(QStringLiteral("X2"), Qt::CaseInsensitive) == 0; });
    win->SetupBars(false);
    EXPECT_EQ(button(win->MainToolbar(), "X2"), nullptr);
    // Without captions X2 is 30 pixels wide, so its right-hand neighbour moves left by exactly
    // that much.
    EXPECT_EQ(button(win->MainToolbar(), "X2r")->x(), x2r - 30);
    iconButton* spacer = button(win->MainToolbar(), "SP1");
    ASSERT_NE(spacer, nullptr);
    // Being disabled stops mouse clicks, but the direct call below goes past that, so the handler
    // has to ignore the spacer as well.
    EXPECT_FALSE(spacer->isEnabled());
    // The brush of 5 serves as a probe: any name that reaches the dispatcher, even an unknown one,
    // sets the brush back to 1.
    win->Toolbar_handler_full(QStringLiteral("X5"));
    win->MainToolbar_ButtonPressed(QStringLiteral("SP1"), spacer->index);
    EXPECT_EQ(win->paintthick, 5) << "the spacer reached the dispatcher";
}

TEST_F(ToolbarsTest, ViewBarAndStatusBarFollowTheChartKind) {
    // Only the cross stitch chart offers the diamond, bead and canvas views and the colourways.
    EXPECT_EQ(words(win->LowerToolbar()),
              (QStringList{"Colo blocks",  "BlackSymbols", "ColorSymbols", "SymbolsColor", "Stitches",
                           "TentStitches", "Diamonds",     "Balloons",     "PixelHobby",   "Perler",
                           "RoundBeads",   "Canvas",       "Sp",           "Colorways",    "Navigator",
                           "Cloth Type",   "Cloth Colour", "HPI",          "Grid",         "Sp2",
                           "minus",        "zoom",         "plus"}));
    EXPECT_FALSE(button(win->LowerToolbar(), "Sp2")->isEnabled());
    EXPECT_EQ(button(win->LowerToolbar(), "Balloons")->Information, QStringLiteral("Diamond View"));
    // Knitting keeps the block, symbol and stitch views along with the cloth and count commands.
    DesignWindow* knit = chart(true, false, false);
    EXPECT_EQ(
        words(knit->LowerToolbar()),
        (QStringList{"Colo blocks", "BlackSymbols", "ColorSymbols", "SymbolsColor", "Stitches", "Navigator",
                     "Cloth Type", "Cloth Colour", "HPI", "Grid", "Sp2", "minus", "zoom", "plus"}));
    // Plastic canvas has two views and no cloth, count or grid commands. The symbol editor below
    // is left with the zoom controls alone.
    DesignWindow* plastic = chart(false, true, false);
    EXPECT_EQ(words(plastic->LowerToolbar()),
              (QStringList{"Colo blocks", "TentStitches", "Navigator", "Sp2", "minus", "zoom", "plus"}));
    DesignWindow* symbol = chart(false, false, true);
    EXPECT_EQ(words(symbol->LowerToolbar()), (QStringList{"minus", "zoom", "plus"}));

    // Each status bar control is written as word@left edge, so one comparison checks both order
    // and position. The control after a spacer starts 6 pixels further on, as in sp@30 followed by
    // st_Symbol@36.
    QStringList lefts;
    for (const iconButton* b : win->StatusBar()->controls())
        if (b->index != 0) lefts << b->ActionWord + QStringLiteral("@") + QString::number(b->x());
    EXPECT_EQ(lefts, (QStringList{"st_colSample@0", "sp@30", "st_Symbol@36", "sp2@86", "st_Strands@92",
                                  "sp5@192", "chkMirror@198", "sp6@348", "St_ColorName@354", "sp3@814"}));
    // The flag is read when the bars are set up. A layer editor has two status controls, five side
    // rows in place of the usual six, and no colourways.
    win->bIsLayerEditor = true;
    win->SetupBars(false);
    EXPECT_EQ(words(win->StatusBar()), (QStringList{"st_colSample", "sp"}));
    EXPECT_EQ(win->Listbox1()->count(), 5);
    EXPECT_FALSE(words(win->LowerToolbar()).contains(QStringLiteral("Colorways")));
}

TEST_F(ToolbarsTest, ZoomCommandsStayWithinOneToSixty) {
    // Both ends are tested by stepping outwards from the limit, where the size has to stay put.
    win->setZoom(60);
    win->doKiller2(QStringLiteral("plus"));
    EXPECT_EQ(win->SquareSize, 60);
    win->setZoom(1);
    win->doKiller2(QStringLiteral("minus"));
    EXPECT_EQ(win->SquareSize, 1);
    EXPECT_EQ(win->LowerToolbar()->GetButton(QStringLiteral("zoom"))->caption(), QStringLiteral("0%"));
    // Through the buttons themselves.
    QTest::mouseClick(button(win->LowerToolbar(), "plus"), Qt::LeftButton);
    // The click starts from size 1, so a single step gives 2. This checks the path from the button
    // to the command as well as the command itself.
    EXPECT_EQ(win->SquareSize, 2);
    struct Case {
        const char* entry;
        int level;
        const char* caption;
    };
    // The caption is (level - 1) * 5 percent: level 21 gives 100% and 57 gives 280%. The 300%
    // entry would need level 61, so it stops at 60 and the caption reads 295%.
    for (const Case& c : {Case{"100%", 21, "100%"}, Case{"0%", 1, "0%"}, Case{"300%", 60, "295%"},
                          Case{"280%", 57, "280%"}}) {
        popup.choose = QString::fromLatin1(c.entry);
        win->doKiller2(QStringLiteral("zoom"));
        EXPECT_EQ(win->SquareSize, c.level) << c.entry;
        EXPECT_EQ(win->LowerToolbar()->GetButton(QStringLiteral("zoom"))->caption(),
                  QString::fromLatin1(c.caption));
    }
    // The list still holds the last opening of the pop-up, which offered 24 levels.
    EXPECT_EQ(popup.shown.size(), 24);
    for (const auto& [text, level] : zoomMenuEntries())
        EXPECT_TRUE(level >= 1 && level <= 60) << text.toStdString();
}

TEST_F(ToolbarsTest, ViewStyleButtonsSwitchStyles) {
    // The look is the diamond style, with -1 for none. It is needed beside the mode because
    // stitches, tent stitches, diamonds and balloons all share mode 4.
    struct Case {
        const char* name;
        int mode;
        int look;
        bool tent;
        const char* pressed;
    };
    // The order makes each view clear what the one before it set: the tent stitch has to drop the
    // balloons' look, and the diamonds have to drop the tent flag.
    for (const Case& c :
         {Case{"BlackSymbols", 1, -1, false, "BlackSymbols"},
          Case{"SymbolsColor", 3, -1, false, "SymbolsColor"}, Case{"Balloons", 4, 1, false, "Balloons"},
          Case{"TentStitches", 4, -1, true, "TentStitches"}, Case{"Diamonds", 4, 0, false, "Diamonds"},
          Case{"Stitches", 4, -1, false, "Stitches"}, Case{"Colo Blocks", 0, -1, false, "Colo blocks"}}) {
        QTest::mouseClick(button(win->LowerToolbar(), c.name), Qt::LeftButton);
        EXPECT_EQ(win->iViewMode, c.mode) << c.name;
        EXPECT_EQ(app->nDiamondStyle, c.look) << c.name;
        // The style is kept by the app and again in its render settings, and the two have to agree
        // after every switch.
        EXPECT_EQ(app->renderSettings().nDiamondStyle, c.look) << c.name;
        EXPECT_EQ(win->bAsTentStitch, c.tent) << c.name;
        EXPECT_EQ(pushed(win->LowerToolbar()), QStringList{QString::fromLatin1(c.pressed)}) << c.name;
    }
    win->doKiller2(QStringLiteral("Perler"));
    win->doKiller2(QStringLiteral("Canvas"));
    // Going through two bead and canvas views in a row leaves mode 6 together with look 3.
    EXPECT_EQ(win->iViewMode, 6);
    EXPECT_EQ(app->nDiamondStyle, 3);
    win->doKiller2(QStringLiteral("TentStitches"));
    // An unknown view name is not ignored: it falls back to mode 4 and turns the tent stitch off.
    win->doKiller2(QStringLiteral("no such view"));
    EXPECT_FALSE(win->bAsTentStitch);
    EXPECT_EQ(win->iViewMode, 4);
}

TEST_F(ToolbarsTest, FabricCountsAndColourways) {
    struct Case {
        int index;
        const char* metric;
        const char* inches;
    };
    // The index counts in half stitches per inch, so 11 reads 5.5 and 160 reads 80 per inch.
    for (const Case& c : {Case{2, "5 / 10cm", "1 per inch"}, Case{11, "22 / 10cm", "5.5 per inch"},
                          Case{28, "55 / 10cm", "14 per inch"}, Case{36, "72 / 10cm", "18 per inch"},
                          Case{80, "158 / 10cm", "40 per inch"}, Case{160, "316 / 10cm", "80 per inch"},
                          Case{20, "40 / 10cm", "10 per inch"}, Case{200, "394 / 10cm", "100 per inch"}}) {
        EXPECT_EQ(fabricCountText(c.index, true), QString::fromLatin1(c.metric)) << c.index;
        EXPECT_EQ(fabricCountText(c.index, false), QString::fromLatin1(c.inches)) << c.index;
    }
    app->bMetric = false;
    // The entries have no object names, so the choice is made by caption, and it fits only while
    // the pop-up lists inches.
    popup.choose = QStringLiteral("13.5 per inch");
    win->doKiller2(QStringLiteral("HPI"));
    EXPECT_EQ(popup.shown.size(), 31);
    EXPECT_EQ(popup.shown.last(), QStringLiteral("100 per inch"));
    // 13.5 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(win->hpival, 13.5);

    popup.choose = QStringLiteral("Colorway2");
    win->doKiller2(QStringLiteral("Colorways"));
    EXPECT_EQ(win->CurrentColorway, 2);
    EXPECT_EQ(button(win->LowerToolbar(), "Colorways")->caption(), QStringLiteral("ColorWay 2"));
    // The field is set directly, without a command, so the status bar text changes only when the
    // bars are set up again.
    win->mirrorwanted = true;
    win->SetupBars(false);
    EXPECT_EQ(button(win->LowerToolbar(), "Colorways")->caption(), QStringLiteral("ColorWay 2"))
        << "a rebuild shows the chart's colourway";
    EXPECT_EQ(button(win->StatusBar(), "chkMirror")->caption(), QStringLiteral("Mirror : horizontal"));

    // The grid pop-up runs the View menu's own commands.
    const bool grid = win->bGridVisible;
    // The state was read beforehand and the check asks for a change, so the test holds whichever
    // way the grid starts.
    popup.choose = QStringLiteral("mnuGrid");
    win->doKiller2(QStringLiteral("Grid"));
    EXPECT_NE(win->bGridVisible, grid);
}

TEST_F(ToolbarsTest, HidingAndShowingTheBarsLaysTheWindowOutAsBefore) {
    // These widgets are placed relative to the bars and the palette, so their rectangles show
    // whether the whole layout came back.
    QWidget* parts[] = {win->maingrid(), win->listPal(),      win->hRuler(),
                        win->HScroll(),  win->LowerToolbar(), win->Listbox1()};
    // The rectangles are copied as values before anything is hidden.
    QList<QRect> before;
    for (QWidget* w : parts)
        before << w->geometry();
    const int preferred = app->defpalwidth;
    win->ShowToolbars(false, true);
    EXPECT_TRUE(win->MainToolbar()->isHidden());
    EXPECT_TRUE(win->LowerToolbar()->isHidden());
    // The palette list is folded to a width of 0, and the button that goes with it is disabled,
    // while the zoom slider stays usable.
    EXPECT_EQ(win->listPal()->width(), 0);
    EXPECT_FALSE(win->palbutton()->isEnabled());
    EXPECT_TRUE(win->slidezoom()->isEnabled());
    win->ShowToolbars(true, true);
    EXPECT_FALSE(win->MainToolbar()->isHidden());
    EXPECT_EQ(win->listPal()->width(), preferred) << "the preferred width, not a fixed one";
    // The folded width of 0 must not be stored as the preferred width, or showing the bars again
    // would bring back an empty palette.
    EXPECT_EQ(app->defpalwidth, preferred);
    for (int i = 0; i < int(std::size(parts)); ++i)
        EXPECT_EQ(parts[i]->geometry(), before[i]) << parts[i]->objectName().toStdString();
    EXPECT_TRUE(win->slidezoom()->isEnabled());
    EXPECT_TRUE(win->HScroll()->isEnabled());
}

TEST_F(ToolbarsTest, SideSelectorAndSymbolEditorStartState) {
    QStringList rows;
    for (int i = 0; i < win->Listbox1()->count(); ++i)
        rows << win->Listbox1()->item(i)->text();
    // The row numbers matter elsewhere: row 1, Motifs, carries a check box that acts as a setting,
    // and row 0 is the one selected at the start.
    EXPECT_EQ(rows, (QStringList{"Palette", "Motifs", "Alpha", "Special", "Clipboards", "Layers"}));
    EXPECT_EQ(win->Listbox1()->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(win->Listbox1()->currentRow(), 0);

    DesignWindow* symbol = chart(false, false, true);
    // A symbol chart has a single colour in palette slot 1, so its cells hold either 1 for ink or
    // 0 for empty.
    EXPECT_EQ(symbol->palTotalcols, 1);
    EXPECT_EQ(symbol->palNumber[1], QStringLiteral("1"));
    EXPECT_EQ(symbol->bSymbolBeingEdited, 1);
    EXPECT_FALSE(symbol->Listbox1()->isEnabled());
    // The symbol being edited survives a rebuild of the bars.
    symbol->SetCul1(3, 3, symbol->cul1(CellIndex(3, 3)) == 1 ? 0 : 1);
    // The cell was just flipped to the opposite of what it held, so a rebuild that reloaded the
    // symbol would undo the change and be noticed.
    const int edited = symbol->cul1(CellIndex(3, 3));
    symbol->SetupBars(false);
    EXPECT_EQ(symbol->cul1(CellIndex(3, 3)), edited);
    // The reset button, answered yes, loads the built-in symbol again.
    const QImage builtIn(QStringLiteral(":/symbols/newsymbols.png"));
    // The answer is given ahead of time, because the button asks its question before the call
    // returns.
    dialogs.answer(0);
    symbol->MainToolbar_ButtonPressed(QStringLiteral("WARN"), 1);
    // Nine cells are compared with the picture, each read 64 pixels further right. The mask drops
    // the alpha byte, so a black pixel must give 1 and any other colour 0. Cell (3, 3), changed
    // above, is among them.
    for (int x : {3, 20, 32})
        for (int y : {3, 32, 40})
            EXPECT_EQ(symbol->cul1(CellIndex(x, y)), (builtIn.pixel(64 + x, y) & 0xFFFFFF) == 0 ? 1 : 0)
                << x << "," << y;
}

} // namespace

namespace {

TEST_F(ToolbarsTest, ToolMenuItemsSendTheirToolNames) {
    CommandRegistry registry;
    registerAllCommands(registry);
    struct Case {
        const char* item;
        int mode;
        int thick;
    };
    for (const Case& c : {Case{"mnuBrush4", DrawMode::Full, 4}, Case{"mToolbarSelectAny", DrawMode::Lasso, 1},
                          Case{"mMiniKey", DrawMode::MiniKey, 1}, Case{"ThreebyThree", DrawMode::Block3x3, 1},
                          Case{"mnuSequin", DrawMode::Sequin, 1}}) {
        // The lookup gives null for an unknown item name, so the assertion has to stop the test
        // before the pointer is called.
        const CommandRegistry::WindowCommand* command = registry.windowCommand(QString::fromLatin1(c.item));
        ASSERT_NE(command, nullptr) << c.item;
        (*command)(*win);
        EXPECT_EQ(win->iDrawMode, c.mode) << c.item;
        EXPECT_EQ(win->paintthick, c.thick) << c.item;
    }
    // The Motifs row's check box is the repeated-paste switch.
    win->Listbox1()->item(1)->setCheckState(Qt::Checked);
    // The flag says that pasting stops after one copy, so it is the reverse of the check box:
    // ticked means false.
    EXPECT_FALSE(app->bpastestops);
}

// The cloth texture is one for all windows: the stitched views put back the window's own cloth,
// and tent stitches show the plastic canvas.
TEST_F(ToolbarsTest, StitchedViewsShowThisWindowsClothAndTentStitchesThePlasticCanvas) {
    // The second window is the active one from here on, so the later clicks in the first one have
    // to work without activating it again.
    DesignWindow* other = chart(false, false, false);
    ASSERT_NE(other, nullptr);
    auto press = [](DesignWindow* w, const char* name) {
        QTest::mouseClick(button(w->LowerToolbar(), name), Qt::LeftButton);
    };
    // Triggers the cloth entry at this position of the Style menu. A failed assertion leaves just
    // this helper, and the test itself runs on.
    auto chooseCloth = [](DesignWindow* w, int index) {
        QAction* item = w->menuItem(QStringLiteral("Style"), index);
        ASSERT_NE(item, nullptr) << index;
        item->trigger();
    };
    chooseCloth(win, 2);
    press(win, "Stitches");
    // The copy keeps the first window's cloth for the comparisons below, even when picCloth is
    // replaced later.
    const QImage own = win->picCloth;
    chooseCloth(other, 5);
    press(other, "Stitches");
    // If the two cloths looked alike, the comparison after the next click would prove nothing, so
    // the test stops here.
    ASSERT_NE(other->picCloth, own);

    // The other window drew its cloth last, so this click has to load cloth 2 again and not take
    // over what is there.
    press(win, "Stitches");
    EXPECT_EQ(win->UserSelectedCloth, 2);
    EXPECT_EQ(win->picCloth, own);

    press(win, "TentStitches");
    EXPECT_TRUE(win->bAsTentStitch);
    EXPECT_EQ(app->centralclothpic, opaqueCloth(win->menuCatalogue().picture(QStringLiteral("aid_plastic"))));
    // The tent stitch view changes the window's picture but not its chosen cloth, which is how the
    // click below can bring the same cloth back.
    EXPECT_NE(win->picCloth, own);
    press(win, "Stitches");
    EXPECT_EQ(win->picCloth, own);
}

} // namespace
