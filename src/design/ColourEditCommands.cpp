// The paint buckets, point erasers, automatic half stitch and palette colour removal of the
// design window; the work is done over the chart in chart/.
#include "design/ColourEditCommands.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/AutoHalfStitch.h"
#include "chart/FloodFill.h"
#include "chart/InternalClip.h"
#include "design/DesignWindow.h"
#include "design/ShellCanvases.h"
#include "platform/Dialogs.h"
#include "threads/ThreadMatching.h"

#include <QRect>

#include <algorithm>

CellArea colourEditArea(const DesignWindow& win) {
    if (win.selectionShown()) return {win.selectedx, win.selectedy, win.selectedxx, win.selectedyy};
    return designArea(win);
}

namespace {
void afterFill(DesignWindow& win, FillOutcome outcome, bool redraw) {
    if (outcome == FillOutcome::NoPicture) {
        platform::showMessage(Strings::get("msgNoPaintBucket"));
        return;
    }
    if (outcome == FillOutcome::Filled && redraw) win.Redraw(true, true);
}
} // namespace

void DesignWindow::FloodFill(int x, int y, int colour, bool redraw) {
    const FillOutcome outcome = ::FloodFill(*this, x, y, colour, FillStyle{bFillAsMarkup, bsFillmode});
    // The press marks every other tool's edit changed but leaves the fill's to the fill; unmarked,
    // closing would drop it without a question.
    if (outcome != FillOutcome::NoPicture) {
        bvirgin(false);
        bchangedsincesave(true);
    }
    afterFill(*this, outcome, redraw);
}

void DesignWindow::FloodFill_motif(int x, int y, int, bool redraw) {
    Kestrova* app = Routines::theapp;
    if (!app || !app->bSomethingToPaste) return;
    // What the paste of the clip far outside the chart left behind: the chart marked changed.
    bvirgin(false);
    bchangedsincesave(true);
    MatchMotifToChart(app->internalClip, *this, thisinstance);
    const QRect rect(QPoint(app->selleft, app->seltop), QPoint(app->selright, app->selbottom));
    afterFill(*this, ::FloodFill_motif(*this, x, y, app->internalClip, rect), redraw);
}

bool DesignWindow::RemoveBS(double x, double y) {
    return ::RemoveBS(*this, x, y);
}

bool DesignWindow::removebead(double x, double y, int mode) {
    const bool removed = ::removebead(*this, x, y, mode);
    Redraw(true, false);
    return removed;
}

void DesignWindow::AutoHS(int x, int y) {
    if (maingrid()) maingrid()->setEnabled(false);
    ::AutoHS(*this, x, y);
    if (maingrid() && !bReadOnly) maingrid()->setEnabled(true);
    Redraw(false, false);
}

bool DesignWindow::Between(double a, double b, double c) {
    return ::Between(a, b, c);
}

void removeColourFromWindow(DesignWindow& win, int index, bool removeEntry) {
    const int count = std::clamp(win.palTotalcols, 0, DesignWindow::kPaletteSlots - 1);
    if (index < 1 || index > count) return;
    win.CopyToStore();
    RemoveColor(win, index, removeEntry, colourEditArea(win));
    if (removeEntry) {
        for (int j = count; j <= Chart::kMaxCellColour; ++j)
            win.palUsed[size_t(j)] = win.PalUsedBacks[size_t(j)] = 0;
        win.create_col_sym(false, 0);
    }
    win.layerRowsChanged();
    win.RefillPalette();
    win.Redraw(true, true);
}

void removeUnusedFromWindow(DesignWindow& win) {
    win.CopyToStore();
    removeunused(win, win);
    win.layerRowsChanged();
    win.create_col_sym(false, 0);
    if (Kestrova* app = Routines::theapp; app && win.thisinstance >= 0)
        app->ChangeActiveDoc(win.thisinstance);
    win.bActivating = false;
    win.RefillPalette();
    win.kickPalette();
    win.Redraw(true, true);
}
