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

namespace {

// The preview picture of the clip at the window's cell size. While the tool pastes in the active
// colour every clip colour shows as that colour; the clip keeps its own for later pastes.
void buildPastePicture(DesignWindow& w, InternalClip& clip) {
    const int S = std::max(1, w.SquareSize), Sy = std::max(1, w.squaresizey);
    const int width = clip.selright - clip.selleft;
    const int height = clip.selbottom - clip.seltop;
    // The preview is centred on the pointer, which stays in the view: no more of the clip than
    // the view holds on either side of its centre can show, however large the clip is.
    const int viewColumns = w.maingrid()->width() / S + 2;
    const int viewRows = w.maingrid()->height() / Sy + 2;
    const int firstColumn = std::max(0, width / 2 - viewColumns);
    const int firstRow = std::max(0, height / 2 - viewRows);
    QImage picture(std::min(width + 10 - firstColumn, 2 * viewColumns) * S,
                   std::min(height + 10 - firstRow, 2 * viewRows) * Sy, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) throw std::runtime_error("paste image too large");
    picture.fill(Qt::transparent);
    const bool inColour = w.iDrawMode == DrawMode::PasteInColour;
    const auto own = clip.palRGB;
    if (inColour) {
        const QColor active = w.palRGB[size_t(std::clamp(w.currcolor, 0, DesignWindow::kPaletteSlots - 1))];
        std::fill(clip.palRGB.begin() + 1, clip.palRGB.end(), active);
    }
    try {
        QPainter g(&picture);
        rendermotif(g, clip, w.SquareSize, w.squaresizey, &w, firstColumn, firstRow);
    } catch (...) {
        clip.palRGB = own;
        throw;
    }
    clip.palRGB = own;
    picture.setOffset(QPoint(firstColumn * S, firstRow * Sy));
    w.picPaste = std::move(picture);
}

} // namespace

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
        InternalClip& clip = app->internalClip;
        const int w = clip.selright - clip.selleft;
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
        buildPastePicture(*this, clip);
        Setbuttons();
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("DoPaste"), QString::fromUtf8(e.what()));
        platform::showMessage(Strings::get("msgNoPasteImage"));
    }
}

void rebuildPastePreview(DesignWindow& w) {
    try {
        Kestrova* app = Routines::theapp;
        if (!app || !app->bSomethingToPaste) return;
        w.picPaste = QImage();
        buildPastePicture(w, app->internalClip);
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
    if (Routines::theapp && Routines::theapp->bSomethingToPaste) {
        w.SetDrawMode(DrawMode::PasteInColour);
        // The preview shows what the click pastes: the clip in the active colour.
        rebuildPastePreview(w);
    }
}

void _SelectAll_Action(DesignWindow& w) {
    w.Find_Used_Area(w.selectedx, w.selectedy, w.selectedxx, w.selectedyy, false);
    w.StartSelector(w.selectedx, w.selectedy, w.selectedxx, w.selectedyy);
}

// The clip's own transforms report a failure only in the log, as each catches its own.
void keepPastingAfterFlip(Kestrova& app) {
    if (app.iActiveDoc < 0 || app.iActiveDoc >= int(app.charts.size())) return;
    DesignWindow* w = app.charts[size_t(app.iActiveDoc)];
    // Only when the flip started its paste: a failed flip leaves the tool alone.
    if (w && w->iDrawMode == DrawMode::Paste) w->SetDrawMode(DrawMode::Paste);
}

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
    // The left-right flip keeps the paste tool after each placement, so the mirrored copy can be
    // placed again and again; the upside-down flip returns to the earlier tool.
    addApp("EditFlipLR", [](Kestrova& app) {
        app.fliplr();
        keepPastingAfterFlip(app);
    });
    addApp("EditFlipUpsideDown", [](Kestrova& app) { app.flipud(); });
}
