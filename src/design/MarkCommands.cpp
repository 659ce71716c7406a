// Placing point marks from the window and the commands that erase or recolour marks and lines.
#include "design/MarkCommands.h"

#include "app/CommandRegistry.h"
#include "base/Routines.h"
#include "chart/MarkEdits.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"
#include "render/BackstitchOverlay.h"

#include <QPainter>
#include <QPolygon>

#include <exception>
#include <stdexcept>

namespace {

// Runs one command and logs a std::exception under the given name instead of letting it reach the
// registry's caller. Whatever the command changed before it threw stays changed.
void runCommand(const char* name, DesignWindow& win, void (*command)(DesignWindow&)) {
    try {
        command(win);
    } catch (const std::exception& e) {
        Routines::LogException(QString::fromLatin1(name), QString::fromUtf8(e.what()));
    }
}

} // namespace

void DesignWindow::Add_Bead(double x, double y, int colour, int kind, bool drawNow) {
    try {
        // A window without its picture changes nothing, so what is stored is always what shows.
        if (OffScreen.isNull()) throw std::runtime_error("no off-screen picture");
        // The leading :: is needed because this member has the same name as the free function and
        // would hide it.
        const std::vector<Knot> copies = ::Add_Bead(*this, x, y, colour, kind);
        for (const Knot& copy : copies)
            Add_Bead_DrawNow(*this, *this, copy);
        // The returned copies are drawn even when drawNow is false; colour 0 or a false drawNow
        // skips only the painting of the mark itself at x, y.
        if (colour == 0 || !drawNow) return;
        Knot mark;
        mark.x1 = x;
        mark.y1 = y;
        mark.Cul = colour;
        mark.bIsBead = kind;
        paintPlacedMark(*this, *this, settings(), mark);
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("Error in add bead"));
    }
}

// Kind 0 erases backstitches and kind 1 point marks; any other value returns before anything is
// touched. The area is the selection's two corners, passed on unsorted, and a lasso or oval
// selection adds a mask.
void DesignWindow::EraseKnotsAndOutline(int kind) {
    if (kind != 0 && kind != 1) return;
    try {
        MarkArea area{selectedx, selectedy, selectedxx, selectedyy, nullptr};
        // The mask is a pointer to the window's own Lassoimage, so that image has to be rebuilt
        // for the current shape before the erasure reads it. A plain rectangle leaves the mask
        // null.
        if (iDrawMode == DrawMode::Lasso) ConstructLassoImage();
        if (bSelectingAnOval) ConstructLassoImageOval();
        if (iDrawMode == DrawMode::Lasso || bSelectingAnOval) area.mask = &Lassoimage;
        // Must come before the erasure, or the stored copy would already lack the erased marks.
        CopyToStore();
        ::eraseknots(*this, kind == 0 ? EraseWhat::Backstitches : EraseWhat::PointMarks, area);
        Redraw(false, false);
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("eraseknots"), QString::fromUtf8(e.what()));
    }
}

void _EditEraseBackstitch_Action(DesignWindow& win) {
    win.EraseKnotsAndOutline(0);
    win.bchangedsincesave(true);
}

void _EditEraseFrenchKnotsBeadsFromThisArea_Action(DesignWindow& win) {
    win.EraseKnotsAndOutline(1);
    win.bchangedsincesave(true);
}

void _mPaltChangeAllBackstitch_Action(DesignWindow& win) {
    // With colour 0 or below, nothing is recoloured and no undo copy is taken.
    if (win.currcolor > 0) {
        win.CopyToStore(); // so that the recolouring can be undone
        changeAllBackstitch(win, win.currcolor);
        win.Redraw(false, false);
    }
    win.bchangedsincesave(true);
}

void _mnu12mmBugle_Action(DesignWindow& win) {
    // A measure flag left over from the measuring line would make every bugle stroke store nothing.
    win.bDrawingasMeasure = false;
    win.SetDrawMode(DrawMode::Bugle);
}

void registerMarkCommands(CommandRegistry& registry) {
    // The name given to add is the key the command is registered under, while the one given to
    // runCommand only labels log entries; nothing ties the two, so a rename has to change both.
    // The menu enabling rules also look up both erase commands by these names.
    registry.add(QStringLiteral("EditEraseBackstitch"),
                 [](DesignWindow& w) { runCommand("EditEraseBackstitch", w, _EditEraseBackstitch_Action); });
    registry.add(QStringLiteral("EditEraseFrenchKnotsBeadsFromThisArea"), [](DesignWindow& w) {
        runCommand("EditEraseFrenchKnotsBeadsFromThisArea", w, _EditEraseFrenchKnotsBeadsFromThisArea_Action);
    });
    registry.add(QStringLiteral("mPaltChangeAllBackstitch"), [](DesignWindow& w) {
        runCommand("mPaltChangeAllBackstitch", w, _mPaltChangeAllBackstitch_Action);
    });
    registry.add(QStringLiteral("mnu12mmBugle"),
                 [](DesignWindow& w) { runCommand("mnu12mmBugle", w, _mnu12mmBugle_Action); });
}
