/*
 * Runs the edits that change a chart's shape: moving, shrinking, centring, cropping, rows and
 * columns, resizing, knitting stretch, symmetry and borders. A menu item reaches its handler
 * through the registry; the handler calls a window method or command here, which takes the undo
 * snapshot and hands the cell work to a chart edit, often one of the same name written with a
 * leading "::". The snapshot has to come before the first change, or Undo could not bring the old
 * chart back. Border building works on a second window and passes cells through the application's
 * internal clip and the windows' selection fields, so it overwrites both.
 */
#include "design/StructureCommands.h"

#include "app/CommandRegistry.h"
#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/MarkEdits.h"
#include "chart/NumberText.h"
#include "chart/StructureEdits.h"
#include "controls/MiniScroll.h"
#include "controls/zPopupMenu.h"
#include "design/DesignWindow.h"
#include "platform/Dialogs.h"
#include "windows/NewSizeValues.h"
#include "windows/dlgNewSize.h"
#include "windows/frmAddBorder.h"
#include "windows/frmKnit.h"
#include "windows/frmResize.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>

namespace {

// Null when a window runs without the application, so callers test the result before they use it.
Kestrova* app() {
    return Routines::theapp;
}

QString what(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

// Moves every unlocked layer with the design.
void moveLayers(DesignWindow& win, int dx, int dy) {
    // The loop has no lock test of its own: each row is passed on to LayerSetPos.
    for (int row = 0; row < int(win.layerRows.size()); ++row)
        win.LayerSetPos(row, dx, dy, 0, 0);
}

} // namespace

// ---- the window forms other areas call ----

void DesignWindow::Find_Used_Area(int& x1, int& y1, int& x2, int& y2, bool skipMiniKeys) {
    // These starting values form an inverted range, which is what the caller gets if the search
    // throws: a chart of 100 x 80 gives 100, 80, -1, 0. The results are copied only after the
    // search has returned, so a failure can't leave a mixture of old and new corners.
    x1 = ChartWidth;
    y1 = ChartHeight;
    x2 = -1;
    y2 = 0;
    try {
        // The leading "::" is needed here and in the methods below: inside a member, the plain
        // name finds the member itself and hides the chart edit.
        const UsedArea a = ::Find_Used_Area(*this, skipMiniKeys);
        x1 = a.x1;
        y1 = a.y1;
        x2 = a.x2;
        y2 = a.y2;
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("Error in find used"));
    }
}

// Pass false for snapshot when the caller has already taken one, so that both changes come back
// with a single Undo. The redraw is skipped when the chart edit returns false.
void DesignWindow::MoveTopLeft(bool snapshot) {
    if (snapshot) CopyToStore();
    if (::MoveTopLeft(*this)) Redraw(false, false);
}

void DesignWindow::doshrink() {
    CopyToStore();
    ::doshrink(*this);
    Redraw(false, false);
}

void DesignWindow::AutoCent(bool redraw) {
    try {
        CopyToStore();
        const std::optional<QPoint> moved = ::AutoCent(*this);
        // An empty result carries no offset, so the layers stay put and nothing is redrawn.
        // Otherwise they move by exactly the offset the cells were given, which keeps them in
        // register with the design.
        if (!moved) return;
        moveLayers(*this, moved->x(), moved->y());
        if (redraw) Redraw(false, false);
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("Error in autocentre"));
    }
}

void DesignWindow::InsertRow(int pos, int n) {
    CopyToStore();
    ::InsertRow(*this, pos, n);
    // The selection's coordinates were set before the rows went in and would now point at other
    // cells.
    Kill_Selector(true);
}

void DesignWindow::InsertColumn(int pos, int n) {
    CopyToStore();
    ::InsertColumn(*this, pos, n);
    Kill_Selector(true);
}

// Whether the chart's size follows the removal is the application's ResizeAfterInsertDelete
// setting; without an application it counts as false. A failure is logged and not passed on, so
// the caller can't tell it from success.
void DesignWindow::RemoveRows(int first, int last) {
    try {
        CopyToStore();
        ::RemoveRows(*this, first, last, app() && app()->ResizeAfterInsertDelete);
        Kill_Selector(true);
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("Error in removerows"));
    }
}

void DesignWindow::RemoveCols(int first, int last) {
    try {
        CopyToStore();
        ::RemoveCols(*this, first, last, app() && app()->ResizeAfterInsertDelete);
        Kill_Selector(true);
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in remove cols ") + what(e));
    }
}

// With snapshot false the caller must have taken its own. The selected shape is the rectangle
// unless a mask is set below.
void DesignWindow::DoCrop2019(bool snapshot, bool shrink) {
    if (snapshot) CopyToStore();
    // A null mask means the plain rectangle. For a lasso or an oval it points at the window's own
    // Lassoimage, which therefore has to be built before the pointer is used and left alone until
    // the erase is done.
    MarkArea selection{selectedx, selectedy, selectedxx, selectedyy, nullptr};
    if (mpoints.size() > 2 || bSelectingAnOval) {
        // The oval is tested first, because its flag decides the shape whatever number of points
        // mpoints holds.
        if (bSelectingAnOval)
            ConstructLassoImageOval();
        else
            ConstructLassoImage();
        selection.mask = &Lassoimage;
    }
    ::eraseOutside(*this, selection);
    // The shrink is part of this one edit: its own snapshot would leave Undo halfway.
    if (shrink) ::doshrink(*this);
    flshTimer()->stop();
    // Cleared only after the erase, since the point count chose the mask above. Points left behind
    // would send the next crop down the lasso branch even for a rectangle.
    mpoints.clear();
    Resize_handler(true);
    Redraw(false, false);
}

// ---- commands ----

void AutoShift(DesignWindow& win, int shiftX, int shiftY, int growWidth, int growHeight, bool redrawAfter) {
    // The chart edit of the same name takes five arguments and this command six, so the argument
    // count decides which one is called. Layers move only once the chart edit has returned without
    // an exception.
    try {
        win.CopyToStore();
        ::AutoShift(win, shiftX, shiftY, growWidth, growHeight);
        moveLayers(win, shiftX, shiftY);
        if (redrawAfter) win.Redraw(false, false);
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("Error in shift"));
    }
}

bool _mEditChangeSize_Action(DesignWindow& win) {
    frmResize dialog(win.ChartWidth, win.ChartHeight, &win);
    const NewSize::PercentRange range = NewSize::resizeRange(win.ChartWidth, win.ChartHeight);
    dialog.slider1->min = range.min;
    dialog.slider1->max = range.max;
    // The slider is in percent, so 100 is the present size.
    dialog.slider1->value = 100;
    platform::dialogs().runDialog(dialog);
    if (!dialog.bResize) return true;
    // Taken after the dialog, so a cancel leaves no empty step in Undo.
    win.CopyToStore();
    resampleChart(win, dialog.newWidth, dialog.newHeight, dialog.ChkKnot->isChecked(),
                  dialog.chkBS->isChecked(), true);
    win.Redraw(false, false); // also shows the new size in the status area
    win.bchangedsincesave(true);
    return true;
}

void CreateAperture(DesignWindow& win) {
    const QImage outline =
        apertureOutline(win.ChartWidth, win.ChartHeight, win.ApertureType, win.ApertureBorder);
    if (!outline.isNull()) win.OnionPic = outline;
}

bool editchangedesignarea_code(DesignWindow& win) {
    bool applied = false;
    try {
        // The application's one dialog; without the application (a bare window) one of its own.
        std::unique_ptr<dlgNewSize> own;
        if (!app()) own = std::make_unique<dlgNewSize>();
        dlgNewSize& dialog = app() ? app()->newSizeDialog() : *own;
        // The application's dialog is shared between calls, so choices left from the last use are
        // reset before the window's own values go in.
        dialog.bKnit = false;
        dialog.bPlastic = false;
        dialog.a_pic = QImage();
        dialog.clearBorderChoice();
        dialog.SetValues(win.ChartWidth, win.ChartHeight, win.hpival, win.ChartTitle);
        dialog.DisclosureTriangle1->setVisible(false);
        dialog.StaticText6->setVisible(false);
        dialog.centreOver(&win);
        platform::dialogs().runDialog(dialog);
        if (!dialog.bReturn) return false;
        // Set before the edits begin: if one of them throws, the function still answers true and
        // the menu handler marks the chart as changed, which it may already be.
        applied = true;

        // One snapshot before anything changes, so that one Undo brings back size, title and cloth.
        win.CopyToStore();
        if (dialog.colchanged) win.palRGB[0] = dialog.clothcolor;
        win.ChartTitle = dialog.txtTitle->text();
        const bool resample = Routines::ChooseYN(Strings::get("lResizeToFit"));
        // Both sides are held between 1 and kMaxChartSide, so an entry of 0 becomes 1.
        const int newHeight = std::clamp(dialog.hei, 1, Chart::kMaxChartSide);
        const int newWidth = std::clamp(dialog.wid, 1, Chart::kMaxChartSide);
        // The list index chooses the outline: 1 is the oval, 2 the rectangle, 3 the picture in
        // a_pic; 0 sets none.
        const int mask = dialog.PopupAPSTY->ListIndex();
        if (!dialog.a_pic.isNull() && mask == 3) win.OnionPic = dialog.a_pic;
        win.hpival = dialog.hpi;
        if (!resample) {
            // The selection must take the old size before the two chart fields are overwritten.
            // Going from 100 x 80 to 120 x 90, it spans 0 to 100 and 0 to 80 when Resize_handler
            // runs.
            win.selectedx = 0;
            win.selectedy = 0;
            win.selectedxx = win.ChartWidth;
            win.selectedyy = win.ChartHeight;
            win.ChartHeight = newHeight;
            win.ChartWidth = newWidth;
            win.Resize_handler(false);
        } else {
            resampleChart(win, newWidth, newHeight, true, true, false);
            win.Redraw(false, false);
        }
        const QString inset = dialog.lblApertureWidth->text();
        const double border = NumberText::leadingNumber(inset);
        if (mask > 0 && !inset.isEmpty() && border > 0) {
            // The fraction is cut off, not rounded: 2.7 becomes 2 cells.
            win.ApertureBorder = int(border);
            if (mask == 1) win.ApertureType = QStringLiteral("Oval");
            if (mask == 2) win.ApertureType = QStringLiteral("Rect");
            if (mask == 3 && !dialog.a_pic.isNull()) win.OnionPic = dialog.a_pic;
            CreateAperture(win);
        }
        win.Redraw(false, false);
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("Error in change size"));
    }
    return applied;
}

// The cast to Chart& selects the chart edit. Without it the call would match this function exactly
// and recurse without end.
bool StretchForKnitting(DesignWindow& win, double across, double up) {
    // Written as a negated "greater than" so that NaN is refused too; a test for "less than or
    // equal to 0" would let it through.
    if (!(across > 0) || !(up > 0)) return false;
    // Its own snapshot: Undo must not also take back the edit before it.
    win.CopyToStore();
    ::StretchForKnitting(static_cast<Chart&>(win), across, up);
    win.Redraw(true, true);
    return true;
}

// Works in two passes: one repeat unit is copied across, then a full-width band is copied down.
// ChartWidth and ChartHeight must already hold the grown size, because both strips are measured
// with them.
void DoBorder(DesignWindow& win, int repeatWidth, int rightStart, int repeatHeight, int bottomStart,
              int acrossCount, int downCount) {
    win.CopyToStore();
    win.TopLeftX = 0;
    win.TopLeftY = 0;
    moveBorderParts(win, rightStart, bottomStart);
    Kestrova* a = app();
    win.selectedx = win.borderLeft;
    win.selectedxx = win.borderLeft + repeatWidth;
    win.selectedy = 0;
    win.selectedyy = win.ChartHeight;
    if (a) {
        a->CopyToInternalClip(win.thisinstance);
        // Starts at 1 because the original unit already fills the first place. With borderLeft 10,
        // repeatWidth 20 and acrossCount 4, the copies land at 30, 50 and 70.
        for (int j = 1; j < acrossCount; ++j)
            a->PasteintoDocument(win.thisinstance, repeatWidth * j + win.borderLeft, 0, -1, true);
    }
    win.selectedx = 0;
    win.selectedxx = win.ChartWidth;
    win.selectedy = win.bordertop;
    win.selectedyy = win.bordertop + repeatHeight;
    if (a) {
        // This second copy has to follow the pastes above, so that the band already contains the
        // repeated columns. With bordertop 10, repeatHeight 15 and downCount 3, it is pasted at 25
        // and 40.
        a->CopyToInternalClip(win.thisinstance);
        for (int k = 1; k < downCount; ++k)
            a->PasteintoDocument(win.thisinstance, 0, repeatHeight * k + win.bordertop, -1, true);
    }
}

int newBorderedChart(Kestrova& a, const QString& borderFile, int width, int height, QString* why) {
    const int slot = a.CreateNewDoc(100, 100, 14, false, false, false, false, false);
    if (slot < 0) return -1;
    DesignWindow* border = a.charts[size_t(slot)];
    // Drops the half-built window on a failure. The change mark is cleared first, since closing a
    // changed chart asks about saving it.
    auto discard = [&] {
        border->bchangedsincesave(false);
        border->close();
        return -1;
    };
    if (!a.LoadDoc(borderFile, slot, Strings::get("lUntitled") + QStringLiteral(".CHART"), false, false))
        return discard();
    // The margins come from a file: refuse any that leave no repeat or would not fit the grid.
    const std::optional<BorderPlan> plan = planBorder(*border, width, height, why);
    if (!plan) return discard();
    border->bIsborder = false;
    // The size is set before DoBorder, which relies on it for its strips.
    border->ChartWidth = plan->newWidth;
    border->ChartHeight = plan->newHeight;
    border->hpival = 14;
    DoBorder(*border, plan->repeatWidth, plan->rightStart, plan->repeatHeight, plan->bottomStart,
             plan->acrossCount, plan->downCount);
    // A new design, in no file yet: not the border file it was read from, so Save asks for a name
    // and closing asks before the design is lost.
    border->m_originalname.clear();
    border->bSavedAlready = false;
    border->setWindowFilePath(QString());
    border->setWindowTitle(Strings::get("lUntitled"));
    border->bvirgin(false);
    border->bchangedsincesave(true);
    border->setwinmenu();
    return slot;
}

bool makeBorderedChart(frmAddBorder& dialog) {
    Kestrova* a = app();
    DesignWindow* original = dialog.originalchart;
    if (!a || !original) return false;
    QString why;
    const int slot =
        newBorderedChart(*a, dialog.selectedfile, original->ChartWidth, original->ChartHeight, &why);
    if (slot < 0) {
        // Only planBorder is given why, so it stays empty when no slot was free or the file did
        // not load, and no message is shown here.
        if (!why.isEmpty()) platform::showMessage(why);
        return false;
    }
    DesignWindow* border = a->charts[size_t(slot)];
    border->footer3 = original->footer3;
    border->mComments = original->mComments;
    border->mCopyRite = original->mCopyRite;

    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    original->Find_Used_Area(x1, y1, x2, y2, false);
    // The used area becomes the original's selection, which is what the copy to the internal clip
    // then takes.
    original->selectedx = x1;
    original->selectedy = y1;
    original->selectedxx = x2;
    original->selectedyy = y2;
    a->CopyToInternalClip(original->thisinstance);
    a->selleft = x1;
    a->seltop = y1;
    a->selright = x2;
    a->selbottom = y2;
    a->PasteintoDocument(slot, int((border->ChartWidth - x1) / 2.0 - (x2 - x1) / 2.0),
                         int((border->ChartHeight - y1) / 2.0 - (y2 - y1) / 2.0), -1, true);
    // The design's title goes with it; the window stays untitled, as the chart has no file yet.
    border->ChartTitle = original->ChartTitle;
    // The clip was only the carrier for this transfer. With the flag off, the fill pop-up does not
    // offer the motif fill.
    a->bSomethingToPaste = false;
    border->bchangedsincesave(true);
    border->setwinmenu();
    border->Resize_handler(false);
    border->show();
    return true;
}

// ---- menu handlers ----

namespace {

void _EditMoveToTopLeft_Action(DesignWindow& win) {
    win.MoveTopLeft(true);
    win.bchangedsincesave(true);
}

void _mnuShrink_Action(DesignWindow& win) {
    win.doshrink();
    win.bchangedsincesave(true);
}

void _EditAutoCentre_Action(DesignWindow& win) {
    win.AutoCent(true);
    win.bchangedsincesave(true);
}

// The commands on the selection's columns and rows act only while a selection is shown.
bool needSelection(DesignWindow& win, const char* name) {
    if (win.selectionShown()) return true;
    Routines::WriteLog(QString::fromLatin1(name) + QStringLiteral(": no selection"));
    return false;
}

void _mnuInsertnCols_Action(DesignWindow& win) {
    if (!needSelection(win, "mnuInsertnCols")) return;
    // Both ends count, hence the 1: a selection from 3 to 7 inserts 5 columns, and abs gives the
    // same count when the ends are reversed.
    win.InsertColumn(win.selectedx, std::abs(win.selectedxx - win.selectedx) + 1);
    win.bchangedsincesave(true);
}

void _mnuInsertnRows_Action(DesignWindow& win) {
    if (!needSelection(win, "mnuInsertnRows")) return;
    win.InsertRow(win.selectedy, std::abs(win.selectedyy - win.selectedy) + 1);
    win.bchangedsincesave(true);
}

void _mnuDeletenCols_Action(DesignWindow& win) {
    if (!needSelection(win, "mnuDeletenCols")) return;
    // Removal takes the two ends of the selection, where insertion takes a start and a count.
    win.RemoveCols(win.selectedx, win.selectedxx);
    win.bchangedsincesave(true);
}

void _mnuDeletenRows_Action(DesignWindow& win) {
    if (!needSelection(win, "mnuDeletenRows")) return;
    win.RemoveRows(win.selectedy, win.selectedyy);
    win.bchangedsincesave(true);
}

void _mnuEditEraseBackGround_Action(DesignWindow& win) {
    win.DoCrop2019(true, false);
    win.bchangedsincesave(true);
}

void _mnuDespeckle_Action(DesignWindow& win) {
    win.CopyToStore();
    Despeckle(win);
    win.Redraw(false, false);
    win.bchangedsincesave(true);
}

void _mnySymettry_Action(DesignWindow& win) {
    win.CopyToStore();
    win.TopLeftX = 0;
    win.TopLeftY = 0;
    win.selectedx = 0;
    // The selection becomes the top-left quarter. Integer division leaves out the middle column of
    // an odd width: 101 gives 0 to 50.
    win.selectedxx = win.ChartWidth / 2;
    win.selectedy = 0;
    win.selectedyy = win.ChartHeight / 2;
    fourWaySymmetry(win);
    win.Redraw(true, true);
    win.bchangedsincesave(true);
}

// A cancelled dialog leaves the chart as it was, its change mark included.
void _EditChangeDesignArea_Action(DesignWindow& win) {
    if (editchangedesignarea_code(win)) win.bchangedsincesave(true);
}

void _EditAdjustSizeforKnitting_Action(DesignWindow& win) {
    frmKnit dialog(&win);
    bool stretched = false;
    dialog.stretch = [&win, &stretched](double across, double up) {
        // The call stands left of the || so that it runs at each apply; the other way round,
        // nothing would be stretched after the first success. Each successful apply takes its own
        // snapshot, so two applies need two Undos.
        stretched = StretchForKnitting(win, across, up) || stretched;
    };
    platform::dialogs().runDialog(dialog);
    if (stretched) win.bchangedsincesave(true);
}

void _mnuBorder_Action(DesignWindow& win) {
    // The bordered design is a new chart: with four open, say so before the borders are offered.
    if (app() && !app()->canOpenAnotherChart(true)) return;
    frmAddBorder dialog(app() ? app()->folder_borders : QString(), &win);
    dialog.originalchart = &win;
    dialog.makeBorder = makeBorderedChart;
    // The chart the border went round keeps its name: the bordered copy is the new, untitled one.
    platform::dialogs().runDialog(dialog);
}

} // namespace

void registerStructureCommands(CommandRegistry& registry) {
    registry.add(QStringLiteral("EditMoveToTopLeft"), _EditMoveToTopLeft_Action);
    registry.add(QStringLiteral("mnuShrink"), _mnuShrink_Action);
    registry.add(QStringLiteral("EditAutoCentre"), _EditAutoCentre_Action);
    // The single rows and columns at the edges; a chart at 999 still moves its design.
    const struct {
        const char* item;
        int shiftX, shiftY, growWidth, growHeight;
    } edges[] = {{"InsertOnlyRow1", 0, 1, 0, 1},
                 {"InsertOnlyRowatBottom", 0, 0, 0, 1},
                 {"InsertOnlyColumnonleft", 1, 0, 1, 0},
                 {"InsertOnlyColumnonright", 0, 0, 1, 0}};
    // The shift decides which edge gains the line: "InsertOnlyRow1" moves the design down 1 and
    // grows the height by 1, leaving the new row on top, while "InsertOnlyRowatBottom" only grows.
    for (const auto& e : edges) {
        // The entry is captured by value, because the table is gone when this function returns and
        // the handler runs later.
        registry.add(QString::fromLatin1(e.item), [e](DesignWindow& win) {
            AutoShift(win, e.shiftX, e.shiftY, e.growWidth, e.growHeight, true);
            win.bchangedsincesave(true);
        });
    }
    registry.add(QStringLiteral("mnuInsertnCols"), _mnuInsertnCols_Action);
    registry.add(QStringLiteral("mnuInsertnRows"), _mnuInsertnRows_Action);
    registry.add(QStringLiteral("mnuDeletenCols"), _mnuDeletenCols_Action);
    registry.add(QStringLiteral("mnuDeletenRows"), _mnuDeletenRows_Action);
    registry.add(QStringLiteral("mnuEditEraseBackGround"), _mnuEditEraseBackGround_Action);
    registry.add(QStringLiteral("mnuDespeckle"), _mnuDespeckle_Action);
    registry.add(QStringLiteral("mnySymettry"), _mnySymettry_Action);
    // The lambda drops the result, which is true even after a cancel; the command sets the change
    // mark itself.
    registry.add(QStringLiteral("mEditChangeSize"), [](DesignWindow& w) { _mEditChangeSize_Action(w); });
    registry.add(QStringLiteral("EditChangeDesignArea"), _EditChangeDesignArea_Action);
    registry.add(QStringLiteral("EditAdjustSizeforKnitting"), _EditAdjustSizeforKnitting_Action);
    registry.add(QStringLiteral("mnuBorder"), _mnuBorder_Action);
}
