// The application's internal clip: copy, the pastes, and the turns and mirrors through it.
#include "app/Kestrova.h"

#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/ClipCopy.h"
#include "chart/ClipPaste.h"
#include "chart/ClipTransforms.h"
#include "chart/UndoHistory.h"
#include "design/ClipboardCommands.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"
#include "platform/Dialogs.h"
#include "threads/ThreadMatching.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

#include <cmath>
#include <stdexcept>

namespace {

// A slot outside 0 to kMaxCharts - 1 and an empty slot both throw, so callers get a usable
// reference and their catch blocks turn a missing chart into a log line or message.
DesignWindow& chartAt(const Kestrova& app, int slot) {
    if (slot < 0 || slot >= Kestrova::kMaxCharts || !app.charts[std::size_t(slot)])
        throw std::out_of_range("no chart in slot " + std::to_string(slot));
    return *app.charts[std::size_t(slot)];
}

// Per-cell repaints held while a bulk change runs; the caller redraws once.
class RepaintHold {
public:
    // The earlier value is kept instead of assuming false, so an inner hold puts back true and an
    // outer one stays in force until it ends.
    explicit RepaintHold(DesignWindow& w) : win(w), before(w.holdCellRepaints) { w.holdCellRepaints = true; }
    ~RepaintHold() { win.holdCellRepaints = before; }

private:
    DesignWindow& win;
    bool before;
};

// The window's undo switch is off while a turn runs and comes back on every path.
class UndoOff {
public:
    // This keeps a reference into the window's own undo settings, so the window has to outlive the
    // guard. Push any undo copy before creating it, while the switch still has its former value.
    explicit UndoOff(DesignWindow& w) : settings(w.undoHistory().settings), before(settings.mAllowUndo) {
        settings.mAllowUndo = false;
    }
    ~UndoOff() { settings.mAllowUndo = before; }

private:
    UndoHistory::Settings& settings;
    bool before;
};

// Last step of the turns that leave their result in the clip; the whole-chart branch of edrot
// places the clip itself and skips this.
void startPaste(DesignWindow& w) {
    w.DoPaste(true);
    w.SetDrawMode(DrawMode::Paste);
}

} // namespace

// The stored character lies three code points above the one passed: code 65 ('A') is stored as 68
// ('D').
void Kestrova::SetAlt(int i, int code) {
    Strings::setSymsubcourier(i, QString(QChar(code + 3)));
}

// ---- copy ----

void Kestrova::CopyToInternalClip(int slot) {
    try {
        // Records whose colour numbers the clip carries. A later paste into the same slot finds
        // them equal and skips the thread matching.
        internalClip.ColorsMappedTo = slot;
        DesignWindow& w = chartAt(*this, slot);
        copyToClip(internalClip, w, selectionArea(w, true), slot);
        if (QAction* item = w.menuItem(QStringLiteral("EditSaveAreaasMotif"))) item->setEnabled(true);
        // The system clipboard gets a picture of the chart only when bAllowClip is set and the
        // window has a drawn one; the internal clip is filled either way.
        if (bAllowClip && !w.OffScreen.isNull())
            if (QClipboard* board = QGuiApplication::clipboard()) board->setImage(w.OffScreen);
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in copying ") + QString::fromUtf8(e.what()));
    }
}

// ---- pastes ----

namespace {

// Steps shared by the pastes in the clip's colours: the identity map, then the merge of the
// clip palette into the target when the clip's numbers belong to another chart.
void prepareColourMap(Kestrova& app, DesignWindow& w, int slot, int colour, bool honourMotifFill) {
    InternalClip& clip = app.internalClip;
    // Resets what an earlier paste left in the map. Entry 0 is not touched here; PasteintoDocument
    // sets it afterwards.
    for (int i = 1; i <= 255; ++i)
        clip.alias[std::size_t(i)] = i;
    // A clip copied from slot 2 needs no merge in slot 2 but does in slot 3. An explicit colour,
    // anything but -1, rules the merge out, and so does filling as a motif when the caller honours
    // that.
    const bool merge = (!honourMotifFill || !w.bFillAsMotif) && clip.ColorsMappedTo != slot && colour == -1;
    if (!merge) return;
    DesignWindow* win = &w;
    FindThreadMatches(
        clip, w, app.Folder_Threads, app.mMotifThreads,
        [win](const Chart&, const QString& number) { return qint64(win->GetSymbolForThread(number)); });
    app.ChangeActiveDoc(slot);
}

} // namespace

// Only the layer branch returns text. An ordinary paste and a failure both give an empty string,
// so the result does not tell them apart.
QString Kestrova::PasteintoDocument(int slot, int x, int y, int colour, bool atCorner) {
    try {
        DesignWindow& w = chartAt(*this, slot);
        w.bvirgin(false);
        w.bchangedsincesave(true);
        prepareColourMap(*this, w, slot, colour, true);
        InternalClip& clip = internalClip;
        const int halfW = clipHalfWidth(clip, atCorner), halfH = clipHalfHeight(clip, atCorner);
        // Set after the matching, so entry 0 maps to itself whatever the steps before left there.
        clip.alias[0] = 0;
        if (w.bPasteAsLayer() && !w.bFillAsMotif && !w.bIsLayerEditor) {
            const QString text = pasteClipAsLayer(w, clip, x, y, atCorner, colour);
            w.layerRowsChanged();
            w.layers_switchview();
            return text;
        }
        {
            // The inner block ends the hold before Redraw, which then runs with the window's
            // former setting.
            RepaintHold hold(w);
            // Clip cells keep the columns and rows they were copied from, hence the subtraction of
            // selleft and seltop. With x = 20, halfW = 3 and selleft = 10 the shift is 7, so clip
            // column 10 lands in column 17.
            pasteClipIntoChart(w, clip, x - halfW - clip.selleft, y - halfH - clip.seltop, colour);
        }
        w.Redraw(false, false);
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("PasteintoDocument"), QString::fromUtf8(e.what()));
    }
    return {};
}

void Kestrova::PasteintoDocumentOffset(int slot, double x, double y, int colour, bool atCorner) {
    // A whole column is an ordinary paste; the block copy would land on top of it a second time.
    if (x - std::floor(x) < 0.1) {
        PasteintoDocument(slot, int(std::floor(x)), int(std::floor(y)), colour, atCorner);
        return;
    }
    DesignWindow& w = chartAt(*this, slot);
    // False here means a clip from another chart is merged even while the window fills as a motif.
    prepareColourMap(*this, w, slot, colour, false);
    InternalClip& clip = internalClip;
    const double dx = x - clipHalfWidth(clip, atCorner) - clip.selleft;
    const double dy = y - clipHalfHeight(clip, atCorner) - clip.seltop;
    {
        RepaintHold hold(w);
        pasteClipHalfCells(w, clip, dx, dy, colour);
    }
    w.Redraw(false, false);
}

// The colour argument is ignored and ColorsMappedTo is not consulted: the identity map, entry 0
// included, keeps the clip's numbers as they are. Unlike PasteintoDocument, this does not call
// Redraw.
void Kestrova::PasteintoDocumentNoMatches(int slot, int x, int y, int, bool atCorner) {
    try {
        DesignWindow& w = chartAt(*this, slot);
        w.bvirgin(false);
        w.bchangedsincesave(true);
        InternalClip& clip = internalClip;
        for (int i = 0; i <= 255; ++i)
            clip.alias[std::size_t(i)] = i;
        RepaintHold hold(w);
        pasteClipNoMatches(w, clip, x - clipHalfWidth(clip, atCorner) - clip.selleft,
                           y - clipHalfHeight(clip, atCorner) - clip.seltop);
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("PasteintoDocumentNoMatches"), QString::fromUtf8(e.what()));
    }
}

void Kestrova::PasteAsNew() {
    try {
        // The clip's numbers follow no chart from here on, even when no window can be opened.
        internalClip.ColorsMappedTo = InternalClip::kNoChart;
        if (!canOpenAnotherChart(true)) throw std::runtime_error("no free chart window");
        std::array<bool, kMaxCharts> taken{};
        // Taken before CreateNewDoc, since afterwards a filled slot alone would not show whether
        // its chart is new.
        for (int i = 0; i < kMaxCharts; ++i)
            taken[std::size_t(i)] = charts[std::size_t(i)] != nullptr;
        // Created hidden and shown only once palette and cells are in, so the blank chart never
        // appears.
        const int slot = CreateNewDoc(internalClip.width(), internalClip.height(), 14.0, false, false, false,
                                      false, false);
        // Only a chart this call made may receive the clip.
        if (slot < 0 || slot >= kMaxCharts || taken[std::size_t(slot)] || !charts[std::size_t(slot)])
            throw std::runtime_error("no new chart window");
        DesignWindow& c = *charts[std::size_t(slot)];
        copyClipPalette(c, internalClip);
        placeClipAtOrigin(c, internalClip);
        c.show();
        c.Redraw(false, false);
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in pasteasnew ") + QString::fromUtf8(e.what()));
    }
}

// ---- turns and mirrors of a selection ----

void Kestrova::edrot(bool wholeChart) {
    try {
        internalClip.ColorsMappedTo = InternalClip::kNoChart;
        DesignWindow& w = chartAt(*this, iActiveDoc);
        // Must come before UndoOff, so the state before the turn is pushed with the undo switch as
        // the user left it.
        w.undoHistory().PushACopy(false);
        UndoOff undoOff(w);
        if (!wholeChart) {
            transformSelectionIntoClip(internalClip, w, selectionArea(w), ClipTransform::Rotate90);
            startPaste(w);
            return;
        }
        // The chart's own area turns and comes back at the corner with its own colour numbers, so
        // a design as wide as the chart loses nothing and entries sharing a thread stay apart.
        const int width = w.ChartWidth, height = w.ChartHeight;
        // The area's corners are inclusive: a chart 100 wide and 60 high is marked 0 to 99 by 0 to
        // 59, and once turned the clip's selright is 59 and its selbottom 99.
        transformSelectionIntoClip(internalClip, w, MarkArea{0, 0, width - 1, height - 1, nullptr},
                                   ClipTransform::Rotate90);
        internalClip.selright = height - 1;
        internalClip.selbottom = width - 1;
        // The turned copies are in the clip by now. Left in place, the old knots and stitches
        // would stay at their unturned positions beside them.
        w.colKnots.clear();
        w.colBackStitches.clear();
        w.Stitches1.clear();
        w.Stitches2.clear();
        w.StitchesDir.clear();
        // The sides swap before the clip is placed, so a 100 by 60 chart is already 60 by 100 when
        // the turned cells arrive.
        w.ChartWidth = height;
        w.ChartHeight = width;
        placeClipAtOrigin(w, internalClip);
        w.MoveTopLeft(false);
        // Set again so that Redraw sees the swapped size whatever MoveTopLeft did to these fields.
        w.ChartWidth = height;
        w.ChartHeight = width;
        w.Redraw(false, false);
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in edrot ") + QString::fromUtf8(e.what()));
    }
}

namespace {

enum class Failure { Log, Box };

// The text serves two ends: with Box it is the message shown to the user and the log title, with
// Log it is the prefix of the log line.
void turnSelection(Kestrova& app, ClipTransform t, Failure failure, const QString& text) {
    try {
        app.internalClip.ColorsMappedTo = InternalClip::kNoChart;
        DesignWindow& w = chartAt(app, app.iActiveDoc);
        transformSelectionIntoClip(app.internalClip, w, selectionArea(w), t);
        startPaste(w);
    } catch (const std::exception& e) {
        if (failure == Failure::Box) {
            Routines::LogException(text, QString::fromUtf8(e.what()));
            platform::showMessage(text);
        } else {
            Routines::WriteLog(text + QString::fromUtf8(e.what()));
        }
    }
}

// Works on what the clip already holds and ignores the selection, so repeated calls add up.
void turnClip(Kestrova& app, ClipTransform t, const QString& name) {
    try {
        app.internalClip.ColorsMappedTo = InternalClip::kNoChart;
        // Fetched before the transform, so with no active chart the clip's cells stay as they
        // were.
        DesignWindow& w = chartAt(app, app.iActiveDoc);
        // Optional, so that the guard can start inside the if and still last through startPaste; a
        // plain local would end at the inner brace.
        std::optional<UndoOff> undoOff;
        if (t == ClipTransform::ClipRotate90) {
            w.undoHistory().PushACopy(false);
            undoOff.emplace(w);
        }
        transformClipInPlace(app.internalClip, t);
        startPaste(w);
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in ") + name + u' ' + QString::fromUtf8(e.what()));
    }
}

} // namespace

void Kestrova::rot180() {
    turnSelection(*this, ClipTransform::Rotate180, Failure::Box, Strings::get("msgRot180Failed"));
}

void Kestrova::rot270() {
    turnSelection(*this, ClipTransform::Rotate270, Failure::Box, Strings::get("msgRot270Failed"));
}

// The name speaks of 45 degrees, but the transform handed on is FlipFalling; rot45right hands on
// FlipRising.
void Kestrova::rot45left() {
    turnSelection(*this, ClipTransform::FlipFalling, Failure::Box, Strings::get("msgRot45LeftFailed"));
}

void Kestrova::rot45right() {
    turnSelection(*this, ClipTransform::FlipRising, Failure::Box, Strings::get("msgRot45RightFailed"));
}

void Kestrova::fliplr() {
    turnSelection(*this, ClipTransform::MirrorLR, Failure::Log, QStringLiteral("Exception in fliplr "));
}

void Kestrova::flipud() {
    turnSelection(*this, ClipTransform::MirrorUD, Failure::Log, QStringLiteral("Exception in flipud "));
}

// ---- turns and mirrors of the clip ----

void Kestrova::edrot_inmem(bool) {
    // The flag is unused. The log line starts just like the one from Kestrova::edrot, so the two
    // cannot be told apart there.
    turnClip(*this, ClipTransform::ClipRotate90, QStringLiteral("edrot"));
}

void Kestrova::fliplr_inmem() {
    turnClip(*this, ClipTransform::ClipMirrorLR, QStringLiteral("fliplr"));
}

void Kestrova::flipud_inmem() {
    turnClip(*this, ClipTransform::ClipMirrorUD, QStringLiteral("flipud"));
}
