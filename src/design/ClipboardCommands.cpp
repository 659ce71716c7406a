#include "design/ClipboardCommands.h"

#include "app/CommandRegistry.h"
#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/ClipCopy.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"
#include "design/MotifSaving.h"
#include "design/ShellCanvases.h"
#include "platform/Dialogs.h"
#include "render/ClipPicture.h"

#include <QAction>
#include <QPainter>
#include <QTimer>

#include <algorithm>

MarkArea selectionArea(DesignWindow& win, bool forCopy) {
    MarkArea area{win.selectedx, win.selectedy, win.selectedxx, win.selectedyy, nullptr};
    const bool lasso = win.iDrawMode == DrawMode::Lasso;
    if (!lasso && !win.bSelectingAnOval) return area;
    if (forCopy) {
        if (!win.bSelectingAnOval && win.mpoints.size() < 3) return area;
        if (win.mpoints.size() >= 3) win.ConstructLassoImage();
    } else if (lasso) {
        win.ConstructLassoImage();
    }
    if (win.bSelectingAnOval) win.ConstructLassoImageOval();
    area.mask = &win.Lassoimage;
    return area;
}

void DesignWindow::DoCut(bool eraseOnly) {
    try {
        CopyToStore();
        if (!eraseOnly)
            if (Kestrova* app = Routines::theapp) app->CopyToInternalClip(thisinstance);
        const MarkArea area = selectionArea(*this);
        const bool held = holdCellRepaints;
        holdCellRepaints = true;
        try {
            eraseArea(*this, area);
        } catch (...) {
            holdCellRepaints = held;
            throw;
        }
        holdCellRepaints = held;
        Redraw(false, false);
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("DoCut"), QString::fromUtf8(e.what()));
    }
}

void DesignWindow::DoPaste(bool) {
    try {
        squaresizey = int(SquareSize * knitfactor);
        if (squaresizey < 1) {
            Routines::WriteLog(QStringLiteral("newfile has strange knitratio in dopaste"));
            squaresizey = SquareSize;
        }
        Kestrova* app = Routines::theapp;
        if (!app || !app->bSomethingToPaste) {
            Setbuttons();
            return;
        }
        picPaste = QImage();
        const InternalClip& clip = app->internalClip;
        const int w = clip.selright - clip.selleft;
        const int h = clip.selbottom - clip.seltop;
        if (app->bZoomWhenPaste) {
            const int s0 = SquareSize;
            auto shown = [this] { return int(double(maingrid()->width()) / std::max(1, SquareSize) + 1); };
            while (shown() < w && SquareSize > 6) {
                --SquareSize;
                squaresizey = int(SquareSize * knitfactor);
            }
            if (squaresizey < 1) {
                Routines::WriteLog(QStringLiteral("newfile has strange knitratio in dopaste2"));
                squaresizey = SquareSize;
            }
            // The zoom goes to the size that fits, so the preview below matches what the chart shows.
            if (SquareSize != s0) setZoom(SquareSize);
        }
        // The preview is centred on the pointer, which stays in the view: no more of the clip than
        // the view holds on either side of its centre can show, however large the clip is.
        const int viewColumns = maingrid()->width() / std::max(1, SquareSize) + 2;
        const int viewRows = maingrid()->height() / std::max(1, squaresizey) + 2;
        const int firstColumn = std::max(0, w / 2 - viewColumns);
        const int firstRow = std::max(0, h / 2 - viewRows);
        QImage picture(std::min(w + 10 - firstColumn, 2 * viewColumns) * SquareSize,
                       std::min(h + 10 - firstRow, 2 * viewRows) * squaresizey, QImage::Format_ARGB32_Premultiplied);
        if (picture.isNull()) throw std::runtime_error("paste image too large");
        picture.fill(Qt::transparent);
        {
            QPainter g(&picture);
            rendermotif(g, clip, SquareSize, squaresizey, this, firstColumn, firstRow);
        }
        picture.setOffset(QPoint(firstColumn * SquareSize, firstRow * squaresizey));
        picPaste = std::move(picture);
        Setbuttons();
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("DoPaste"), QString::fromUtf8(e.what()));
        platform::showMessage(Strings::get("msgNoPasteImage"));
    }
}

namespace {

void _mEditmEditCopy_Action(DesignWindow& w) {
    if (Kestrova* app = Routines::theapp) {
        app->CopyToInternalClip(w.thisinstance);
        saveRecentClip(w);
    }
}

void _EditCut_Action(DesignWindow& w) {
    w.DoCut(false);
    w.bchangedsincesave(true);
}

void _mEditPasteincurrentcolor_Action(DesignWindow& w) {
    w.Toolbar_handler_full(QStringLiteral("PASTEIT"));
    if (Routines::theapp && Routines::theapp->bSomethingToPaste) w.SetDrawMode(DrawMode::PasteInColour);
}

void _SelectAll_Action(DesignWindow& w) {
    w.Find_Used_Area(w.selectedx, w.selectedy, w.selectedxx, w.selectedyy, false);
    w.StartSelector(w.selectedx, w.selectedy, w.selectedxx, w.selectedyy);
}

// The clip's own transforms report a failure only in the log, as each catches its own.
template <void (Kestrova::*method)()> void onApp(DesignWindow&) {
    if (Kestrova* app = Routines::theapp) (app->*method)();
}

} // namespace

void registerClipboardCommands(CommandRegistry& r) {
    using W = DesignWindow;
    auto add = [&r](const char* name, void (*command)(W&)) { r.add(QString::fromLatin1(name), command); };
    auto addApp = [&r](const char* name, void (*command)(Kestrova&)) {
        r.addApp(QString::fromLatin1(name), command);
    };

    add("mEditmEditCopy", _mEditmEditCopy_Action);
    add("EditCut", _EditCut_Action);
    add("mEditlerase", [](W& w) { w.DoCut(true); });
    add("EditPaste", [](W& w) { w.Toolbar_handler_full(QStringLiteral("PASTEIT")); });
    add("PASTEIT", [](W& w) { w.Toolbar_handler_full(QStringLiteral("PASTEIT")); });
    add("mEditPasteincurrentcolor", _mEditPasteincurrentcolor_Action);
    add("EditPasteasnewchart", onApp<&Kestrova::PasteAsNew>);
    add("SelectAll", _SelectAll_Action);
    add("RotateClipboard", [](W&) {
        if (Kestrova* app = Routines::theapp) app->edrot_inmem(false);
    });
    add("FlipFlipClipboardLeftRight", onApp<&Kestrova::fliplr_inmem>);
    add("FlipFlipclipboardUpsideDown", onApp<&Kestrova::flipud_inmem>);
    add("mnuRotateAll", [](W& w) {
        if (Kestrova* app = Routines::theapp) app->edrot(true);
        w.bchangedsincesave(true);
    });

    addApp("EditRotate", [](Kestrova& app) { app.edrot(false); });
    addApp("mnuRotate180", [](Kestrova& app) { app.rot180(); });
    addApp("mnuRotate270", [](Kestrova& app) { app.rot270(); });
    addApp("rot45L", [](Kestrova& app) { app.rot45left(); });
    addApp("rot45R", [](Kestrova& app) { app.rot45right(); });
    // The walk itself starts the paste: a second switch to the paste tool would make it the tool
    // to return to, and the paste would never end.
    addApp("EditFlipLR", [](Kestrova& app) { app.fliplr(); });
    addApp("EditFlipUpsideDown", [](Kestrova& app) { app.flipud(); });
}
