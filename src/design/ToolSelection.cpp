// Tool selection: the current tool (iDrawMode), the tool dispatcher every button, menu item, key
// and pop-up entry goes through, and the chart keys.
#include "design/ToolSelection.h"

#include "app/CommandRegistry.h"
#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/UndoHistory.h"
#include "controls/DirViewList.h"
#include "controls/QKBar.h"
#include "controls/iconButton.h"
#include "crafts/ui/frmBackLetters.h"
#include "crafts/ui/frmText.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"
#include "design/MenuEnabling.h"
#include "design/ShellCanvases.h"
#include "design/StatusBarCommands.h"
#include "design/ToolbarPictures.h"
#include "platform/Dialogs.h"
#include "render/SymbolSheet.h"
#include "windows/frmQuickNav.h"

#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QTimer>

#include <exception>

namespace ToolSelection {
namespace {

// Case is ignored because the same name is written in different ways, such as "mnuFullstitch" in
// the table and "mnufullstitch" for the button.
bool same(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Names that select a mode with at most a brush and a pressed button; the branches with further
// settings (measure, selection kinds, shapes, fills) are in the dispatcher.
const ModeTool kModeTools[] = {
    {"mnuFullstitch", DrawMode::Full, 0, "mnuFullstitch", false},
    {"X2", DrawMode::Full, 2, "X2", false},
    {"mnuBrush2", DrawMode::Full, 2, "X2", false},
    {"X2r", DrawMode::Full, 3, "X2r", false},
    {"mnuBrush3", DrawMode::Full, 3, "X2r", false},
    {"X3", DrawMode::Full, 4, "X3", false},
    {"mnuBrush4", DrawMode::Full, 4, "X3", false},
    {"X5", DrawMode::Full, 5, "X5", false},
    {"mnuBrush5", DrawMode::Full, 5, "X5", false},
    {"HALF1", DrawMode::Half1, 0, "HALF1", false},
    {"HALF2", DrawMode::Half2, 0, "HALF2", false},
    {"HALF3", DrawMode::Half3, 0, "HALF3", false},
    {"HALF4", DrawMode::Half4, 0, "HALF4", false},
    {"mnuBACKSTITCH", DrawMode::Backstitch, 0, "mnuBACKSTITCH", false},
    {"QUARTER", DrawMode::Quarter, 0, "QUARTER", false},
    {"KNOTS", DrawMode::Knot, 0, "KNOTS", false},
    {"LINES", DrawMode::Line, 0, "LINES", false},
    {"FREEBACKSTITCH", DrawMode::FreeBackstitch, 0, "FREEBACKSTITCH", false},
    {"CHAINSTITCH", DrawMode::ChainStitch, 0, "CHAINSTITCH", false},
    {"BUGLE", DrawMode::Bugle, 0, "BUGLE", false},
    {"DragHand", DrawMode::Pan, 0, "DragHand", false},
    {"Extra", DrawMode::Extra, 0, "Extra", false},
    {"MARKUP", DrawMode::Markup, 0, "MARKUP", false},
    {"AUTOOUT", DrawMode::AutoOutline, 0, "AUTOOUT2", false},
    {"AUTOHS", DrawMode::AutoHalf, 0, "AUTOOUT2", false},
    {"EYEDROPR", DrawMode::Eyedropper, 0, "EYEDROPR", false},
    {"SELECTAREAANY", DrawMode::Lasso, 0, "SELECTAREATOP", false},
    {"BEAD3", DrawMode::Bead3, 0, "BEADY", true},
    {"BEAD5", DrawMode::Bead5, 0, "BEADY", true},
    {"BEAD6", DrawMode::Bead6, 0, "BEADY", true},
    {"BEAD8", DrawMode::Bead8, 0, "BEADY", true},
    {"BEAD10", DrawMode::Bead10, 0, "BEADY", true},
    {"BEAD12", DrawMode::Bead12, 0, "BEADY", true},
    {"SEQUIN", DrawMode::Sequin, 0, "BEADY", true},
    {"mnuSequin", DrawMode::Sequin, 0, "BEADY", true},
    {"But6", DrawMode::Button6, 0, "Buttons", false},
    {"But8", DrawMode::Button8, 0, "Buttons", false},
    {"But10", DrawMode::Button10, 0, "Buttons", false},
    {"But12", DrawMode::Button12, 0, "Buttons", false},
    {"But20", DrawMode::Button20, 0, "Buttons", false},
    // The toolbar shows what the mode's own display picks.
    {"BEAD", DrawMode::Bead, 0, "", false},
    {"HALFTOP", DrawMode::HalfTop, 0, "", false},
    {"HALFLEFT", DrawMode::HalfLeft, 0, "", false},
    {"HALFRIGHT", DrawMode::HalfRight, 0, "", false},
    {"HALF_DL", DrawMode::HalfDL, 0, "", false},
    {"HALF_DR", DrawMode::HalfDR, 0, "", false},
    {"TwobyTwo", DrawMode::Block2x2, 0, "", false},
    {"ThreebyTwo", DrawMode::Block3x2, 0, "", false},
    {"TwobyThree", DrawMode::Block2x3, 0, "", false},
    {"ThreebyThree", DrawMode::Block3x3, 0, "", false},
    {"FourbyFour", DrawMode::Block4x4, 0, "", false},
    {"MiniKey", DrawMode::MiniKey, 0, "", false},
    {"mMiniKey", DrawMode::MiniKey, 0, "", false},
    {"kknit2", DrawMode::Knit2, 0, "", false},
    {"kknit3", DrawMode::Knit2 + 1, 0, "", false},
    {"kknit4", DrawMode::Knit2 + 2, 0, "", false},
    {"kknit5", DrawMode::Knit2 + 3, 0, "", false},
    {"kknit6", DrawMode::Knit2 + 4, 0, "", false},
    {"kknit7", DrawMode::Knit2 + 5, 0, "", false},
    {"kknit8", DrawMode::Knit8, 0, "", false},
};

struct ShapeTool {
    const char* name;
    // Copied to fsFillStyle. The oval preview treats 2 as an outline of lines and fills cells for
    // 0 and 1.
    int fillStyle;
    // Goes to bDrawHollowCirc for the Shape mode and to bDrawHollowRect for Rect, so each of them
    // remembers its own choice.
    bool hollow;
    int shape; // -1: unchanged (rectangles)
    int mode;
};

const ShapeTool kShapeTools[] = {
    {"MNUSOLIDCIRC", 0, false, 0, DrawMode::Shape},  {"mnuHollowOvals", 0, true, 0, DrawMode::Shape},
    {"bsHoll", 2, true, 0, DrawMode::Shape},         {"mnuTRIANG1", 0, false, 1, DrawMode::Shape},
    {"mnuTRIANG2", 0, false, 2, DrawMode::Shape},    {"mnuTRIANG3", 0, false, 3, DrawMode::Shape},
    {"mnuTRIANG4", 0, false, 4, DrawMode::Shape},    {"mnuTRIANG5", 0, false, 5, DrawMode::Shape},
    {"mnuTRIANG6", 0, false, 6, DrawMode::Shape},    {"mnuDIAMOND", 0, false, 7, DrawMode::Shape},
    {"circbeadmenu", 1, false, 0, DrawMode::Shape},  {"circbeadholl", 1, true, 0, DrawMode::Shape},
    {"MNUSOLIDRECT", 0, false, -1, DrawMode::Rect},  {"MNUHOLLOWRECT", 0, true, -1, DrawMode::Rect},
    {"RectBeadSolid", 1, false, -1, DrawMode::Rect}, {"RectBeadHollow", 1, true, -1, DrawMode::Rect},
};

// Read in both directions, by toolOfKey and keyOfTool. Both stop at the first match, so a second
// key for a tool would work but not be reported, and a repeated key would not reach its later
// tool.
const struct {
    const char* key;
    const char* tool;
} kKeys[] = {{"1", "mnuFullstitch"}, {"2", "HALF1"},         {"3", "HALF2"},          {"4", "HALF3"},
             {"5", "HALF4"},         {"6", "mnuBACKSTITCH"}, {"7", "FREEBACKSTITCH"}, {"8", "DragHand"},
             {"9", "KNOTS"},         {"0", "LINES"},         {"T", "FONTTEXT"},       {"F", "FLOODFIL"},
             {"S", "SELECTAREA"}};

// The result points into the constant table, so it stays valid and must not be freed. Null tells
// the dispatcher to try its next branch.
const ShapeTool* shapeTool(const QString& name) {
    for (const ShapeTool& t : kShapeTools)
        if (same(name, t.name)) return &t;
    return nullptr;
}

} // namespace

// Null means the name has no row here, which is normal for tools that need further settings. The
// first match wins, so a name repeated in the table would hide the later row.
const ModeTool* modeTool(const QString& name) {
    for (const ModeTool& t : kModeTools)
        if (same(name, t.name)) return &t;
    return nullptr;
}

// Picks the toolbar button for a mode, and several modes can share one. An empty result makes
// Setbuttons leave the toolbar alone. Pan gives the whole stitch button here, and the dispatcher
// presses DragHand afterwards.
QString buttonOfMode(int mode) {
    switch (mode) {
    case DrawMode::Full:
    case DrawMode::Pan:
        return QStringLiteral("mnufullstitch");
    case DrawMode::Half1:
        return QStringLiteral("Half1");
    case DrawMode::Half2:
        return QStringLiteral("Half2");
    case DrawMode::Half3:
        return QStringLiteral("Half3");
    case DrawMode::Half4:
        return QStringLiteral("Half4");
    case DrawMode::Backstitch:
        return QStringLiteral("mnuBACKSTITCH");
    case DrawMode::HalfTop:
        return QStringLiteral("HARDANGER");
    case DrawMode::Quarter:
        return QStringLiteral("QUARTER");
    case DrawMode::Bead:
        return QStringLiteral("BEADY");
    case DrawMode::Knot:
        return QStringLiteral("KNOTS");
    case DrawMode::Shape:
    case DrawMode::Rect:
        return QStringLiteral("SOLSHAPES");
    case DrawMode::Line:
        return QStringLiteral("LINES");
    case DrawMode::Eyedropper:
        return QStringLiteral("EYEDROPR");
    case DrawMode::PasteInColour:
    case DrawMode::Paste:
        return QStringLiteral("PASTEIT");
    case DrawMode::Select:
    case DrawMode::Lasso:
        return QStringLiteral("SELECTAREATOP");
    case DrawMode::Fill:
        // Must be spelled as in the dispatcher's own press. It is the button's name and differs
        // from the tool name "FLOODFIL".
        return QStringLiteral("FOOLDFIL");
    case DrawMode::FreeBackstitch:
        return QStringLiteral("FREEBACKSTITCH");
    case DrawMode::ChainStitch:
        return QStringLiteral("CHAINSTITCH");
    default:
        return {};
    }
}

QString helpKey() {
    return QString(QChar(0x00C8));
}

// Gives the tool for a key, with letters matching in either case, so "t" and "T" both give
// FONTTEXT. An empty result means the key selects no tool.
QString toolOfKey(const QString& key) {
    for (const auto& k : kKeys)
        if (key.compare(QLatin1String(k.key), Qt::CaseInsensitive) == 0) return QString::fromLatin1(k.tool);
    return {};
}

// The reverse of toolOfKey, empty for a tool without a key.
QString keyOfTool(const QString& toolName) {
    for (const auto& k : kKeys)
        if (same(toolName, k.tool)) return QString::fromLatin1(k.key);
    return {};
}

} // namespace ToolSelection

using ToolSelection::same;

void DesignWindow::SetDrawMode(int mode) {
    // A paste given up (Escape, another tool) takes its "as a layer" with it, so the next plain
    // paste goes into the cells again.
    auto pasting = [](int m) { return m == DrawMode::Paste || m == DrawMode::PasteInColour; };
    if (pasting(iDrawMode) && !pasting(mode)) bPasteAsLayer(false);
    // These modes remember the one they replace, so it has to be read before iDrawMode is
    // overwritten below.
    if (mode == DrawMode::PasteInColour || mode == DrawMode::AutoOutline || mode == DrawMode::Eyedropper ||
        mode == DrawMode::Paste || mode == DrawMode::AutoHalf)
        DrawModeBeforePaste = iDrawMode;
    maingrid()->update();
    // Each change of mode clears the markup and pattern settings of the fill, so a caller that
    // wants them must set them after this call, as the dispatcher does.
    bFillAsMarkup = false;
    bsFillmode.clear();
    // Tests the mode being left, so choosing a selection tool again also drops the selection made
    // with it.
    if (iDrawMode == DrawMode::Select || iDrawMode == DrawMode::Lasso) Kill_Selector();
    iDrawMode = mode;
    change_cursor();
    // Has to follow the assignment, because Setbuttons reads iDrawMode to find its button.
    Setbuttons();
}

void DesignWindow::Setbuttons() {
    const QString button = ToolSelection::buttonOfMode(iDrawMode);
    if (!button.isEmpty()) MainToolbar()->SelectButton(button);
}

namespace {

// Only moves the pressed look of the toolbar. Callers use it after SetDrawMode when the button
// should differ from the one Setbuttons picked.
void press(DesignWindow& win, const char* name) {
    win.MainToolbar()->SelectButton(QString::fromLatin1(name));
}

// Without an application object this does nothing, so callers need no test of their own.
void showContext(DesignWindow& win, const char* page) {
    if (Kestrova* app = Routines::theapp) app->ShowContext(QString::fromLatin1(page), &win);
}

// The fill names: plain, motif, markup, and "FLOODFILL" with a backstitch pattern character.
bool isFillName(const QString& name) {
    if (same(name, "FLOODFIL") || same(name, "FLOODFILLMOTIF") || same(name, "FLOODFILLMARKUP")) return true;
    // "FLOODFILL" has nine letters, so a tenth must be the pattern: "FLOODFILLX" passes,
    // "FLOODFILLA" does not. The plain fill "FLOODFIL" has one L less and is matched above.
    return name.size() == 10 && name.startsWith(QStringLiteral("FLOODFILL"), Qt::CaseInsensitive) &&
           QStringLiteral("\\/X=|+").contains(name.back(), Qt::CaseInsensitive);
}

void erase(DesignWindow& win) {
    // The symbol and the caption are updated in separate try blocks, so a failure in one is logged
    // and the other step and the palette change still run.
    try {
        iconButton* symbol = win.StatusBar()->GetButton(QStringLiteral("st_Symbol"));
        symbol->setLiteIcon(ToolbarPictures::picture(QStringLiteral("eraser")));
        symbol->update();
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("ERASE symbol"), QString::fromUtf8(e.what()));
    }
    try {
        iconButton* name = win.StatusBar()->GetButton(QStringLiteral("St_ColorName"));
        name->setCaption(Strings::get(win.bIsPlastic ? "lErase2" : "lErase"));
        name->update();
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("ERASE caption"), QString::fromUtf8(e.what()));
    }
    // Row 0 (no stitch) makes the eraser the current colour; already on it, the change is run anew.
    if (win.listPal()->currentRow() == 0)
        win.listPal_Change();
    else
        win.listPal()->setCurrentRow(0);
}

// The built-in sheet goes back over the symbol sheet, and the symbol being edited is loaded into
// the 64 x 64 cells again: pure black is a stitch of colour 1.
void resetEditedSymbol(DesignWindow& win) {
    SymbolSheet& sheet = win.symbolSheet();
    {
        // The inner block ends the painter before the loop below reads pixels from the same sheet.
        QPainter g(&sheet.BlackSymbols);
        g.drawImage(0, 0, QImage(SymbolSheet::standardSheetResource()));
    }
    // The symbols lie side by side in one row, so the number times the tile size gives the left
    // edge: symbol 3 starts at 3 * 64 = 192.
    const int left = win.bSymbolBeingEdited * SymbolSheet::kTile;
    for (int x = 0; x < SymbolSheet::kTile; ++x)
        for (int y = 0; y < SymbolSheet::kTile; ++y) {
            // A pixel beyond the sheet counts as empty instead of being read. The mask drops the
            // alpha byte, so only red, green and blue decide what is black.
            const bool black = left + x < sheet.BlackSymbols.width() && y < sheet.BlackSymbols.height() &&
                               (sheet.BlackSymbols.pixel(left + x, y) & 0xFFFFFF) == 0;
            // Empty pixels are written as 0 too, which clears whatever was drawn in those cells
            // before.
            win.SetCul1(x, y, black ? 1 : 0);
        }
    // One redraw after the loop covers all 64 x 64 cells.
    win.Redraw(false, false);
}

void paste(DesignWindow& win) {
    if (Routines::theapp && Routines::theapp->bSomethingToPaste) {
        // The tool first: the preview is built for the paste tool, not for the one it replaces.
        win.SetDrawMode(DrawMode::Paste);
        win.DoPaste(true);
        press(win, "PASTEIT");
        return;
    }
    // With nothing to paste, the user gets a message and goes back to whole stitches, so the
    // window is not left in a paste mode without content.
    platform::showMessage(Strings::get("msNoPaste"));
    win.SetDrawMode(DrawMode::Full);
    press(win, "mnufullstitch");
}

// A tool whose command is not built yet: its buttons, menu items and keys are disabled with the
// command, so nothing of the tool runs, not even the switch back to whole stitches.
bool toolUnbuilt(DesignWindow& win, const QString& toolName) {
    // A tool with no command attached gives an empty name and counts as available, so only tools
    // tied to an unbuilt command are held back.
    const QString command = commandOfTool(toolName);
    return !command.isEmpty() && !commandBuilt(win, command);
}

} // namespace

void DesignWindow::Toolbar_handler_full(const QString& toolName) {
    // Comes before the resets below, so a refused tool leaves the panels, flags and mode as they
    // were.
    if (toolUnbuilt(*this, toolName)) return;
    try {
        showCurrentThread(*this);
        listPal()->show();
        palbutton()->show();
        DirView1()->hide();
        LayerList()->hide();
        LayerCanvas()->hide();
        // The flags of the former tool are cleared for any name that gets this far, even one no
        // branch knows. The branches below then set just what they need, so these resets must stay
        // ahead of them.
        bSelectingAnOval = false;
        bDrawingasMeasure = false;
        paintthick = 1;

        if (const ToolSelection::ModeTool* t = ToolSelection::modeTool(toolName)) {
            // A 0 in the table keeps the brush of 1 set above: "HALF1" paints with 1, "X5" with 5.
            if (t->paintthick > 0) paintthick = t->paintthick;
            // Rows marked pressBefore light their button first, and SetDrawMode leaves it lit
            // because buttonOfMode has no button for those modes. The others press afterwards so
            // that their button wins over the mode's usual one, as DragHand does over whole
            // stitches.
            if (t->pressBefore) press(*this, t->press);
            SetDrawMode(t->mode);
            // Tests the first character, so an empty name in the table means no press here and
            // leaves the toolbar to Setbuttons.
            if (!t->pressBefore && *t->press) press(*this, t->press);
        } else if (same(toolName, "MEASURE")) {
            SetDrawMode(DrawMode::Backstitch);
            // Measuring is the backstitch mode with this flag on. The bands read the flag to draw
            // a solid black line with a length label.
            bDrawingasMeasure = true;
            press(*this, "MEASURE");
        } else if (same(toolName, "SELECTAREA") || same(toolName, "SELECTAREAOVAL")) {
            SetDrawMode(DrawMode::Select);
            // Rectangle and oval share the Select mode and differ only in this flag, which
            // selectionPreview reads to choose the fill.
            bSelectingAnOval = same(toolName, "SELECTAREAOVAL");
            press(*this, "SELECTAREATOP");
        } else if (const auto* s = ToolSelection::shapeTool(toolName)) {
            // The shape settings are stored before the mode changes. No press is needed, since
            // Setbuttons finds "SOLSHAPES" for both Shape and Rect.
            fsFillStyle = s->fillStyle;
            if (s->mode == DrawMode::Shape) {
                bDrawHollowCirc = s->hollow;
                mCurrentShape = s->shape;
            } else {
                // A rectangle leaves mCurrentShape and bDrawHollowCirc alone, so the last oval or
                // polygon choice is kept.
                bDrawHollowRect = s->hollow;
            }
            SetDrawMode(s->mode);
        } else if (isFillName(toolName)) {
            showContext(*this, "fill");
            // Must come before the fill settings, because SetDrawMode clears bFillAsMarkup and
            // bsFillmode. It does not touch bFillAsMotif, so the plain fill switches that off
            // itself.
            SetDrawMode(DrawMode::Fill);
            if (same(toolName, "FLOODFIL"))
                bFillAsMotif = false;
            else if (same(toolName, "FLOODFILLMOTIF"))
                bFillAsMotif = true;
            else if (same(toolName, "FLOODFILLMARKUP"))
                bFillAsMarkup = true;
            else {
                bFillAsMarkup = false;
                // The pattern is the last character in upper case, so "floodfillx" and
                // "FLOODFILLX" both store "X".
                bsFillmode = toolName.right(1).toUpper();
            }
            press(*this, "FOOLDFIL");
        } else if (ToolSelection::runToolPopup(*this, toolName)) {
            // the pop-up applied its choice
        } else if (same(toolName, "ERASE")) {
            // This and the names below are reached only after runToolPopup has declined the name,
            // so a pop-up that accepts one of them takes precedence.
            erase(*this);
        } else if (same(toolName, "DOCROP")) {
            DoCrop2019(true, true);
            kickPalette();
        } else if (same(toolName, "WARN")) {
            // The built-in sheet replaces the edited symbols, so the user is asked first and a no
            // changes nothing.
            if (Routines::ChooseYN(Strings::get("mReset"))) resetEditedSymbol(*this);
        } else if (same(toolName, "FONTTEXT")) {
            openTextTool(*this);
        } else if (same(toolName, "BSTEXT")) {
            openBackLetters(*this);
        } else if (same(toolName, "PASTEIT")) {
            paste(*this);
        } else if (same(toolName, "EDITUNDO2")) {
            // The history is asked first, so an undo with nothing to take back ends in a message
            // instead of running the action.
            if (undoHistory().bOkToUndo())
                _EditUndo_Action();
            else
                platform::showMessage(Strings::get("msgCannotUndo"));
        } else if (same(toolName, "NAVIGATOR")) {
            showQuickNavigator(*this);
        } else if (same(toolName, "SAVE")) {
            FileSaveAsCode(false, false, false); // a read-only chart is refused there
        }
        // Reached by all branches that finish normally, and also when the name matched none of
        // them.
        kickPalette();
    } catch (const std::exception& e) {
        // Errors stop here and do not reach the toolbar or key handler. Steps already taken stay,
        // so the mode may have changed although the tool did not finish.
        Routines::WriteLog(QStringLiteral("Error in toolbarhandler"));
        Routines::LogException(QStringLiteral("Toolbar_handler_full"), QString::fromUtf8(e.what()));
    }
}

void DesignWindow::KeyyDown(const QString& key) {
    try {
        // An empty key gives 0 and so matches neither code below, and the first character is not
        // read from an empty string.
        const int c = key.isEmpty() ? 0 : key.at(0).unicode();
        // Code 27 is Escape. SetDrawMode drops the selection only when a selection mode is being
        // left, so Kill_Selector is called as well to cover the other modes.
        if (c == 27) {
            SetDrawMode(DrawMode::Full);
            Kill_Selector();
        }
        if (key == QStringLiteral(" ")) {
            // A repeated space must not set the mode again: SetDrawMode would then remember the
            // eyedropper itself as the mode before it.
            if (iDrawMode == DrawMode::Eyedropper) return;
            SetDrawMode(DrawMode::Eyedropper);
        }
        // Code 8 is Backspace. It offers to delete only while flshTimer runs, and a no leaves both
        // chart and mode alone.
        if (c == 8 && flshTimer()->isActive()) {
            if (Routines::ChooseYN(Strings::get("tdeleteselected"))) {
                DoCut(false);
                SetDrawMode(DrawMode::Full);
            }
        }
        if (key == ToolSelection::helpKey()) {
            if (Kestrova* app = Routines::theapp)
                app->commandRegistry().run(QStringLiteral("Help"), -1, this, app);
            // Help ends here with or without an application object, so it neither selects a tool
            // nor moves the grid.
            return;
        }
        // A key of a tool not built yet does nothing, as its disabled button.
        const QString tool = ToolSelection::toolOfKey(key);
        if (!tool.isEmpty() && !toolUnbuilt(*this, tool)) Toolbar_handler_full(tool);
        // Keys that did not return earlier also come through here, including those that have just
        // selected a tool.
        MoveGridByArrows(key);
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Error in keyy"));
        Routines::LogException(QStringLiteral("KeyyDown"), QString::fromUtf8(e.what()));
    }
}

QString DesignWindow::MainToolbar_ButtonPressed(const QString& actionWord, int) {
    try {
        // A disabled button (the spacer) never reaches the dispatcher.
        iconButton* b = MainToolbar()->GetButton(actionWord);
        // The disabled state counts only when the button returned really carries the requested
        // word; otherwise the press goes on to the dispatcher.
        if (b->ActionWord.compare(actionWord, Qt::CaseInsensitive) == 0 && !b->isEnabled()) return {};
        // Stopped before the tool runs, and with the timer off Backspace in KeyyDown no longer
        // offers to delete.
        flshTimer()->stop();
        showContext(*this, "toolbar");
        QListWidget* selector = Listbox1();
        const int row = selector->currentRow();
        // Rows 0, 4 and 5 stay as they are; from other rows the list goes back to row 0 and the
        // palette is shown. An empty list has current row -1, which passes the row tests, so the
        // count is needed too.
        if (row != 0 && row != 4 && row != 5 && selector->count() > 0) {
            DirView1()->hide();
            listPal()->show();
            palbutton()->show();
            Thumbnailer()->hide();
            // The list is disabled just while its row changes. It ends up enabled whatever its
            // state was before.
            selector->setEnabled(false);
            selector->setCurrentRow(0);
            selector->setEnabled(true);
        }
        Toolbar_handler_full(actionWord);
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("MainToolbar_ButtonPressed"), QString::fromUtf8(e.what()));
    }
    // The result is empty on each path, whether the tool ran, was disabled or failed.
    return {};
}
