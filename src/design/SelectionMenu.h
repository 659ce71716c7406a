#pragma once
// The pop-up of commands on a finished selection: built from the window's kind and the selection,
// shown at the pointer, and the chosen command carried out on the selection.
#include <QString>

#include <memory>
#include <optional>

class DesignWindow;
class QAction;
class QMenu;

// The commands of the menu. Each entry carries its command, so a choice is never recognised by its
// caption (two captions may coincide in a translation).
enum class SelectionCommand {
    Copy,
    Cut,
    Erase,
    Move,
    Crop,
    EraseBackground,
    Magnify,
    InsertColumns,
    InsertRows,
    DeleteRows,
    DeleteColumns,
    FlipLeftRight,
    FlipUpsideDown,
    Rotate90,
    Rotate180,
    Rotate270,
    FlipBackslash,
    FlipSlash,
    EraseBackstitches,
    EraseKnots,
    PrintSelection,
    SaveMotif,
    SaveSpeciality,
    PromoteToLayer,
    InsertOnion,
    InsertPicture,
    ShowComments,
    AddText,
    AddCopyright,
    ShowLogo
};

// The operations the commands reach, one method each; windowCalls gives the window's own, tests
// record the calls.
class SelectionMenuCalls {
public:
    virtual ~SelectionMenuCalls() = default;
    virtual void DoCut(bool eraseOnly) = 0;
    virtual void DoPaste(bool flag) = 0;
    virtual void SetDrawMode(int mode) = 0;
    virtual void DoCrop2019(bool snapshot, bool shrink) = 0;
    virtual void CopyToInternalClip(int slot) = 0;
    virtual void PasteintoDocument(int slot, int x, int y, int colour, bool atCorner) = 0;
    virtual void addViewport(int left, int top, int width, int height) = 0;
    virtual void fliplr() = 0;
    virtual void flipud() = 0;
    virtual void edrot(bool wholeChart) = 0;
    virtual void rot180() = 0;
    virtual void rot270() = 0;
    virtual void rot45left() = 0;
    virtual void rot45right() = 0;
    virtual void EraseKnotsAndOutline(int kind) = 0;
    virtual void StartPrintJob(bool selection, bool pdfOnly, bool usedOnly) = 0;
    virtual void editaddtext_handler(int kind) = 0;
    virtual void InsertRow(int pos, int n) = 0;
    virtual void InsertColumn(int pos, int n) = 0;
    virtual void RemoveRows(int first, int last) = 0;
    virtual void RemoveCols(int first, int last) = 0;
    virtual void saveasmotif(bool speciality, bool flag, const QString& name) = 0;
    virtual void Layer_InsertPicture(const QString& kind) = 0;
};
std::unique_ptr<SelectionMenuCalls> windowCalls(DesignWindow& win);

// Whether the window holds a selection the commands can act on: a rectangle that is neither empty
// nor inverted and, with the lasso tool, an outline of at least three points.
bool hasSelectionToActOn(const DesignWindow& win);
// The menu for the window's selection: one entry "Option" whose submenu lists the commands.
std::unique_ptr<QMenu> buildSelectionMenu(DesignWindow& win);
// The command an entry of that menu carries; none for separators and other entries.
std::optional<SelectionCommand> selectionCommandOf(const QAction* action);
// Carries a command out on the window's selection; control: Control was held when it was chosen,
// so a flip or turn moves the area instead of copying it.
void runSelectionCommand(DesignWindow& win, SelectionCommand command, bool control,
                         SelectionMenuCalls& calls);
// Shows the menu at the pointer and carries out the choice; nothing without a selection to act on.
void showSelectionMenu(DesignWindow& win, SelectionMenuCalls& calls);
