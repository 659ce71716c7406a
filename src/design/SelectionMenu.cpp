/*
 * Builds the pop-up menu for the selected area of the chart and carries out the entry chosen from
 * it. doselectmenu wraps the window in a SelectionMenuCalls object and hands both to
 * showSelectionMenu, which checks the selection, builds the menu and waits for the choice. An
 * entry carries its SelectionCommand as a number in the action's data; selectionCommandOf turns it
 * back, and runSelectionCommand maps it to calls on the interface. The selection's corners and the
 * draw mode are read from the window itself, so the window and the calls object must belong
 * together.
 */
#include "design/SelectionMenu.h"

#include "app/ContextHelp.h"
#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "design/CommentBoxes.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"
#include "design/MenuEnabling.h"
#include "design/MotifSaving.h"
#include "platform/PopupMenu.h"

#include <QAction>
#include <QCursor>
#include <QDateTime>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>

#include <cmath>
#include <cstdlib>

namespace {

// Forwards the interface to the window or, for the clipboard and the transforms, to the
// application object. It holds a plain reference, so the window must outlive it. Without an
// application object those calls log a line and do nothing.
class WindowCalls : public SelectionMenuCalls {
public:
    explicit WindowCalls(DesignWindow& win) : win(win) {}
    void DoCut(bool eraseOnly) override { win.DoCut(eraseOnly); }
    void DoPaste(bool flag) override { win.DoPaste(flag); }
    void SetDrawMode(int mode) override { win.SetDrawMode(mode); }
    void DoCrop2019(bool snapshot, bool shrink) override { win.DoCrop2019(snapshot, shrink); }
    void CopyToInternalClip(int slot) override {
        if (Kestrova* a = app("CopyToInternalClip")) a->CopyToInternalClip(slot);
    }
    void PasteintoDocument(int slot, int x, int y, int colour, bool atCorner) override {
        if (Kestrova* a = app("PasteintoDocument")) a->PasteintoDocument(slot, x, y, colour, atCorner);
    }
    void addViewport(int left, int top, int width, int height) override {
        win.addViewport(left, top, width, height);
    }
    void fliplr() override {
        if (Kestrova* a = app("fliplr")) a->fliplr();
    }
    void flipud() override {
        if (Kestrova* a = app("flipud")) a->flipud();
    }
    void edrot(bool wholeChart) override {
        if (Kestrova* a = app("edrot")) a->edrot(wholeChart);
    }
    void rot180() override {
        if (Kestrova* a = app("rot180")) a->rot180();
    }
    void rot270() override {
        if (Kestrova* a = app("rot270")) a->rot270();
    }
    void rot45left() override {
        if (Kestrova* a = app("rot45left")) a->rot45left();
    }
    void rot45right() override {
        if (Kestrova* a = app("rot45right")) a->rot45right();
    }
    void EraseKnotsAndOutline(int kind) override { win.EraseKnotsAndOutline(kind); }
    void StartPrintJob(bool selection, bool pdfOnly, bool usedOnly) override {
        win.StartPrintJob(selection, pdfOnly, usedOnly);
    }
    // The leading :: is needed: inside the class the bare name finds this method, which hides the
    // free function.
    void editaddtext_handler(int kind) override { ::editaddtext_handler(win, kind); }
    void InsertRow(int pos, int n) override { win.InsertRow(pos, n); }
    void InsertColumn(int pos, int n) override { win.InsertColumn(pos, n); }
    void RemoveRows(int first, int last) override { win.RemoveRows(first, last); }
    void RemoveCols(int first, int last) override { win.RemoveCols(first, last); }
    void saveasmotif(bool speciality, bool flag, const QString& name) override {
        win.saveasmotif(speciality, flag, name);
    }
    void Layer_InsertPicture(const QString& kind) override { win.Layer_InsertPicture(kind); }

private:
    // The clipboard and the transforms live in the application object.
    static Kestrova* app(const char* name) {
        if (!Routines::theapp)
            Routines::WriteLog(QString::fromLatin1(name) + QStringLiteral(" needs the application object"));
        return Routines::theapp;
    }
    DesignWindow& win;
};

// A caption with its first "XXX" replaced by a count.
QString counted(const char* key, int n) {
    QString text = Strings::get(key);
    // A text without the mark is returned as it stands.
    if (const int at = text.indexOf(QLatin1String("XXX")); at >= 0) text.replace(at, 3, QString::number(n));
    return text;
}

// Both end columns belong to the selection, hence the + 1: from 4 to 9 is 6 columns. The absolute
// value gives the same count when the corners are reversed.
int columnCount(const DesignWindow& win) {
    return std::abs(win.selectedxx - win.selectedx) + 1;
}

int rowCount(const DesignWindow& win) {
    return std::abs(win.selectedyy - win.selectedy) + 1;
}

// The caption the window's menu bar gives an Insert-menu item, or its catalogue text without one.
QString menuBarCaption(const DesignWindow& win, const char* item, const char* key) {
    if (const QAction* a = win.menuItem(QString::fromLatin1(item)); a && !a->text().isEmpty())
        return a->text();
    return Strings::get(key);
}

// Sets a window value for the length of a scope, whatever the scope ends with.
template <typename T> class Temporarily {
public:
    // saved is initialised from place before the body overwrites it, so it holds the old value.
    // The destructor puts that back even when the scope is left by an exception.
    Temporarily(T& place, T value) : place(place), saved(place) { place = value; }
    ~Temporarily() { place = saved; }
    // A copy would write the saved value back a second time, at the end of its own life.
    Temporarily(const Temporarily&) = delete;
    Temporarily& operator=(const Temporarily&) = delete;

private:
    T& place;
    T saved;
};

// The menu-bar commands whose work an entry does: while one is not built, its entry is disabled
// as its menu item is.
const char* barCommandOf(SelectionCommand command) {
    // Null means that the entry follows no menu-bar command and stays enabled.
    switch (command) {
    case SelectionCommand::Magnify:
        return "mnuViewport";
    case SelectionCommand::PrintSelection:
        return "mnuPrintSelection";
    case SelectionCommand::SaveMotif:
        return "EditSaveAreaasMotif";
    case SelectionCommand::SaveSpeciality:
        return "mnuSaveSpecial";
    default:
        return nullptr;
    }
}

} // namespace

std::unique_ptr<SelectionMenuCalls> windowCalls(DesignWindow& win) {
    return std::make_unique<WindowCalls>(win);
}

// The corners must be in order, which showSelectionMenu relies on for the commands taking first
// and last positions. Equal corners pass, as a selection of one cell. A lasso also needs three
// points, the fewest that enclose an area.
bool hasSelectionToActOn(const DesignWindow& win) {
    if (win.selectedxx < win.selectedx || win.selectedyy < win.selectedy) return false;
    return win.iDrawMode != DrawMode::Lasso || win.mpoints.size() >= 3;
}

std::unique_ptr<QMenu> buildSelectionMenu(DesignWindow& win) {
    // The window is the Qt parent, but the unique_ptr deletes the menu first, and a deleted child
    // takes itself off its parent's list, so it is not deleted twice.
    auto root = std::make_unique<QMenu>(&win);
    QMenu* options = root->addMenu(Strings::get("woptions"));
    using C = SelectionCommand;
    auto item = [&](C command, const QString& caption, const char* key = nullptr) {
        QAction* a = options->addAction(caption);
        // The number is the only link from entry to command: no handler is connected to the
        // action, and showSelectionMenu reads the number after the menu has closed.
        a->setData(int(command));
        if (key) a->setShortcut(QKeySequence(QString::fromLatin1(key)));
        if (const char* bar = barCommandOf(command)) a->setEnabled(commandBuilt(win, QString::fromLatin1(bar)));
    };
    const bool layerEditor = win.bIsLayerEditor;
    const int columns = columnCount(win), rows = rowCount(win);

    item(C::Copy, Strings::get("mEditCopy"), "C");
    item(C::Cut, Strings::get("mEditCut"), "X");
    item(C::Erase, Strings::get("lErase"));
    item(C::Move, Strings::get("cMove"));
    if (!layerEditor) {
        item(C::Crop, Strings::get("mEditCrop"));
        item(C::EraseBackground, Strings::get("mEditEraseBackGround"));
    }
    options->addSeparator();
    if (!layerEditor) {
        item(C::Magnify, Strings::get("lMagnify"));
        item(C::InsertColumns, counted("msInsertCol", columns));
        item(C::InsertRows, counted("msInsertRow", rows));
        item(C::DeleteRows, counted("lDeleteRows", rows));
        item(C::DeleteColumns, counted("lDeleteCols", columns));
    }
    item(C::FlipLeftRight, Strings::get("mEditFlipLR"));
    item(C::FlipUpsideDown, Strings::get("mEditFlipUpsideDown"));
    if (!layerEditor) {
        item(C::Rotate90, Strings::get("mEditRotate"));
        item(C::Rotate180, Strings::get("mEditRotate180"));
        item(C::Rotate270, Strings::get("mEditRotate270"));
        item(C::FlipBackslash, Strings::get("flip45l"));
        item(C::FlipSlash, Strings::get("flip45r"));
    }
    // A symbol's menu ends here, with the flips and, outside the layer editor, the turns.
    if (win.bIsSymbol) return root;

    options->addSeparator();
    item(C::EraseBackstitches, Strings::get("mEditEraseBackStitch"));
    item(C::EraseKnots, Strings::get("mEditEraseFK"));
    options->addSeparator();
    if (layerEditor) return root;

    item(C::PrintSelection, Strings::get("mFilePrintSelection"), "P");
    item(C::SaveMotif, Strings::get("mEditSaveMotif"), "S");
    item(C::SaveSpeciality, Strings::get("mEditSaveMotif2"));
    item(C::PromoteToLayer, Strings::get("mEditPromoteToLayer"));
    item(C::InsertOnion, menuBarCaption(win, "mnuInsertOnion", "InsertOnion"));
    item(C::InsertPicture, menuBarCaption(win, "mnuInsertPicture", "InsertPic"));
    // Comment boxes need room: nine columns or more, on the signed width.
    if (win.selectedxx - win.selectedx + 1 > 8) {
        item(C::ShowComments, Strings::get("cShowComments"));
        item(C::AddText, Strings::get("cAddText"));
        item(C::AddCopyright, Strings::get("cAddCopy"));
        item(C::ShowLogo, Strings::get("cShowLogo"));
    }
    return root;
}

// Gives nothing for a dismissed menu (null), for an action without data, and for a number outside
// Copy to ShowLogo. The check treats these two as the ends of the enumeration, so a command placed
// beyond either would be dropped here without a word.
std::optional<SelectionCommand> selectionCommandOf(const QAction* action) {
    if (!action || !action->data().isValid()) return std::nullopt;
    bool ok = false;
    const int value = action->data().toInt(&ok);
    if (!ok || value < int(SelectionCommand::Copy) || value > int(SelectionCommand::ShowLogo))
        return std::nullopt;
    return SelectionCommand(value);
}

void runSelectionCommand(DesignWindow& win, SelectionCommand command, bool control,
                         SelectionMenuCalls& calls) {
    // Read before any call is made, because the transforms change the draw mode.
    const int selectionTool = win.iDrawMode;
    // With Control a flip or turn moves the area: the transform left it in place and switched to
    // the paste tool, so the erase runs under the selection tool to keep to a lasso's outline.
    auto eraseIfMoving = [&] {
        if (!control) return;
        // The guard ends with the lambda and restores the tool the transform had chosen, so the
        // commands go on in the paste tool after the erase.
        Temporarily<int> tool(win.iDrawMode, selectionTool);
        calls.DoCut(true);
    };
    using C = SelectionCommand;
    switch (command) {
    case C::Cut:
        calls.DoCut(false);
        calls.saveasmotif(false, false, recentClipName(QDateTime::currentDateTime()));
        break;
    case C::Erase:
        calls.DoCut(true);
        break;
    case C::Crop:
        calls.DoCrop2019(true, true);
        break;
    case C::EraseBackground:
        calls.DoCrop2019(true, false);
        break;
    case C::Copy:
        calls.CopyToInternalClip(win.thisinstance);
        calls.saveasmotif(false, false, recentClipName(QDateTime::currentDateTime()));
        break;
    case C::Magnify:
        // The viewport takes spans, one less than the counts.
        calls.addViewport(win.selectedx, win.selectedy, std::abs(win.selectedxx - win.selectedx),
                          std::abs(win.selectedyy - win.selectedy));
        break;
    case C::FlipLeftRight:
        // The flip enters the paste tool; switching to it again makes paste the tool to return to,
        // so the mirrored copy can be placed more than once.
        calls.fliplr();
        eraseIfMoving();
        // This tests the mode eraseIfMoving has restored, so it must come after it. If the flip
        // did not enter the paste tool, for instance without an application object, the tool is
        // left alone.
        if (win.iDrawMode == DrawMode::Paste) calls.SetDrawMode(DrawMode::Paste);
        break;
    case C::PromoteToLayer: {
        calls.DoCut(false);
        calls.saveasmotif(false, false, recentClipName(QDateTime::currentDateTime()));
        calls.DoPaste(false);
        // Set only after DoPaste, so that it covers PasteintoDocument alone; the end of this block
        // restores the old value.
        Temporarily<bool> asLayer(win.mbPasteAsLayer, true);
        // The middle of the selection, with a half dropped towards zero: 4 and 9 give 6.5 and so
        // 6. The point is a centre, which is why atCorner is false below.
        const int cx = int(std::trunc((win.selectedxx + win.selectedx) / 2.0));
        const int cy = int(std::trunc((win.selectedyy + win.selectedy) / 2.0));
        calls.PasteintoDocument(win.thisinstance, cx, cy, -1, false);
        break;
    }
    case C::FlipUpsideDown:
        calls.flipud();
        eraseIfMoving();
        break;
    case C::Rotate90:
        calls.edrot(false);
        eraseIfMoving();
        break;
    case C::Rotate180:
        calls.rot180();
        eraseIfMoving();
        break;
    case C::Move:
        // The area has to be cut before the paste starts, as the paste places what the cut took
        // up.
        calls.DoCut(false);
        calls.DoPaste(true);
        calls.SetDrawMode(DrawMode::Paste);
        break;
    case C::Rotate270:
        calls.rot270();
        eraseIfMoving();
        break;
    case C::EraseBackstitches:
        // The argument picks what is erased: 0 for backstitches, 1 for knots.
        calls.EraseKnotsAndOutline(0);
        break;
    case C::EraseKnots:
        calls.EraseKnotsAndOutline(1);
        break;
    case C::SaveMotif:
        calls.saveasmotif(false, false, QString());
        break;
    case C::SaveSpeciality:
        calls.saveasmotif(true, false, QString());
        break;
    case C::AddText:
        calls.editaddtext_handler(0);
        break;
    case C::ShowComments:
        calls.editaddtext_handler(1);
        break;
    case C::AddCopyright:
        calls.editaddtext_handler(2);
        break;
    case C::ShowLogo:
        calls.editaddtext_handler(3);
        break;
    case C::PrintSelection:
        calls.StartPrintJob(true, false, false);
        break;
    case C::FlipBackslash:
        calls.rot45left();
        eraseIfMoving();
        break;
    case C::FlipSlash:
        calls.rot45right();
        eraseIfMoving();
        break;
    case C::InsertRows:
        // Inserting takes a start and a count, so rows 5 to 7 give InsertRow(5, 3). Deleting takes
        // the first and last row instead, and the same selection gives RemoveRows(5, 7).
        calls.InsertRow(win.selectedy, rowCount(win));
        break;
    case C::InsertColumns:
        calls.InsertColumn(win.selectedx, columnCount(win));
        break;
    case C::DeleteRows:
        calls.RemoveRows(win.selectedy, win.selectedyy);
        break;
    case C::DeleteColumns:
        calls.RemoveCols(win.selectedx, win.selectedxx);
        break;
    case C::InsertOnion:
        calls.Layer_InsertPicture(QStringLiteral("ONION"));
        break;
    case C::InsertPicture:
        calls.Layer_InsertPicture(QStringLiteral("IMAGE"));
        break;
    }
}

void showSelectionMenu(DesignWindow& win, SelectionMenuCalls& calls) {
    // Checked before the help and the menu appear, so without a usable selection nothing is shown.
    if (!hasSelectionToActOn(win)) return;
    ContextHelp::show("copy", &win);
    const std::unique_ptr<QMenu> menu = buildSelectionMenu(win);
    // The choice is run from the returned action alone, so it runs once whether or not the pop-up
    // has already triggered that action.
    const std::optional<SelectionCommand> command =
        selectionCommandOf(platform::popUp(*menu, QCursor::pos()));
    if (!command) return;
    // The keyboard as the choice is made.
    const bool control = QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
    runSelectionCommand(win, *command, control, calls);
}

void DesignWindow::doselectmenu() {
    // The temporary calls object lives until this whole statement ends, which covers the open menu
    // and the command run from it.
    showSelectionMenu(*this, *windowCalls(*this));
}
