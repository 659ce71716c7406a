// The chart canvas's mouse: press, drag, release, motion, exit, wheel and dropped files.
#include "design/DesignWindow.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/LayerEdits.h"
#include "chart/LayerXml.h"
#include "chart/UndoHistory.h"
#include "controls/QKBar.h"
#include "controls/iconButton.h"
#include "design/DraggableLayer.h"
#include "design/DrawModes.h"
#include "design/ShellCanvases.h"
#include "platform/Dialogs.h"
#include "render/CanvasCoordinates.h"
#include "render/ChartRenderer.h"
#include "render/SelectionOverlays.h"
#include "threads/ColourDistance.h"

#include <QAction>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// Asks for the keyboard's state at the moment of the call, not the state stored with the last
// event, so a key pressed or let go during a gesture counts when the next step asks.
Qt::KeyboardModifiers heldKeys() {
    return QGuiApplication::queryKeyboardModifiers();
}

// Ctrl, Meta or Alt turns a press into an erasing one. Shift stays out, because the tools use it
// for free placement, squares and half-cell pastes.
bool erasingKeys(Qt::KeyboardModifiers keys) {
    return keys & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
}

bool isHalfStitchTool(int mode) {
    return mode >= DrawMode::Half1 && mode <= DrawMode::Half4;
}

// Tools whose erasing press also removes the mirrored copies of point marks.
bool erasesMirroredMarks(int mode) {
    return mode == 0 || mode == 7 || mode == 9 || mode == 11 || mode == 12 || (mode >= 27 && mode <= 36) ||
           mode == 77;
}

// Whether the point (fx, fy) in cell units lies on a mark, by the mark's kind.
bool hitsMark(const Knot& k, double fx, double fy) {
    // The offset runs from the mark's anchor. Kinds 0 and 1 are centred on it, while kinds 2 to 9
    // reach right and down from it. The borders are excluded: with a kind 2 mark at (4, 4), the
    // point (4.3, 4.2) hits and (4, 4.2) does not.
    const double dx = fx - k.x1, dy = fy - k.y1;
    auto inside = [&](double w, double h) { return dx > 0 && dx < w && dy > 0 && dy < h; };
    switch (k.bIsBead) {
    case 0:
        return std::abs(dx) < 0.3 && std::abs(dy) < 0.3;
    case 1:
        return std::abs(dx) < 0.5 && std::abs(dy) < 0.5;
    case 2:
        return inside(0.5, 0.5);
    case 3:
        return inside(0.5, 1);
    case 4:
        return inside(1, 0.5);
    case 5:
        return inside(1, 1);
    case 6:
        return inside(1.5, 1);
    case 7:
        return inside(1, 1.5);
    case 8:
        return inside(1.5, 1.5);
    case 9:
        return inside(2, 2);
    default:
        return false;
    }
}

} // namespace

bool DesignWindow::controlKeyDown() const {
    return heldKeys() & Qt::ControlModifier;
}

// ---- press ----

bool DesignWindow::maingrid_MouseDown(int x, int y, bool contextual) {
    // True leaves the gesture open for maingrid_MouseDrag and maingrid_MouseUp, and the release
    // then closes the undo step. False means that the press was refused or has already done its
    // whole job.
    try {
        if (!mMaingrid->isEnabled()) return false;
        const QString fillVariant = bFillAsMarkup ? QStringLiteral("Markup") : bsFillmode;
        mpoints.clear();
        lastBrushCell.reset(); // a new stroke joins nothing of the last one
        stitchadded = true;
        dstartx = x;
        dstarty = y;
        const QRect inner(1, 1, mMaingrid->width() - 2, mMaingrid->height() - 2);
        // A press on a layer selects it, the hand tool's too; no tool acts on that press. A press
        // that drags the selected layer is the layer's own.
        if (iDrawMode != DrawMode::LayerDrag && mLayerList->isVisible() && layer_detecthit(x, y)) return false;
        // Both modes leave before an undo step begins: a pan changes no stitches, and
        // releaseLayerDrag takes its own copy. A pan records itself in oldmode so that the release
        // keeps it. A layer drag leaves oldmode alone, so the release puts back the tool held
        // there.
        if (iDrawMode == DrawMode::Pan || iDrawMode == DrawMode::LayerDrag) {
            if (iDrawMode == DrawMode::Pan) oldmode = DrawMode::Pan;
            mMaingrid->update(inner);
            return true;
        }
        bhandledit = false;
        if (bIsSymbol) bvirgin(false);
        // An empty palette offers nothing to draw with, but a paste may still go ahead because it
        // can bring colours along. This test stands before beginStep, so a refused press leaves no
        // step open.
        if (palTotalcols == 0 && iDrawMode != DrawMode::Paste) return false;
        // The press's snapshot: the release (or this press, when it ends the gesture) keeps it only
        // if the chart changed, so a press that changes nothing leaves Undo, Redo and the mark.
        undo->beginStep();
        if (iDrawMode != DrawMode::Fill) bchangedsincesave(true);

        const Qt::KeyboardModifiers keys = heldKeys();
        const bool shift = keys & Qt::ShiftModifier;
        const CanvasGrid grid{SquareSize, squaresizey, TopLeftX, TopLeftY};
        const double xf = grid.cellX(x), yf = grid.cellY(y);
        // Shift frees a backstitch end from snapping on both axes. For a bugle it frees the
        // horizontal position alone, and the vertical one still snaps.
        const bool snapX = !(shift && (iDrawMode == DrawMode::Backstitch || iDrawMode == DrawMode::Bugle));
        const bool snapY = !(shift && iDrawMode == DrawMode::Backstitch);
        const PressStart start =
            pressStart(xf, yf, Routines::bRoundtoHalves, ChartWidth, ChartHeight, snapX, snapY);
        dragstartxf = start.xf;
        dragstartyf = start.yf;
        dragstartx = start.x;
        dragstarty = start.y;
        // The end starts on the start cell, so a press released without a drag hands the release
        // two equal cells and not the end of an earlier gesture.
        dragendx = dragstartx;
        dragendy = dragstarty;
        dragendxf = dragstartx;
        dragendyf = dragstarty;

        // The release also reads this timer: if it is still stopped after a paste, the selection's
        // coordinates are cleared.
        mFlshTimer->stop();
        // This must come before the half-stitch case below changes iDrawMode. Otherwise the
        // release would have no record of the tool and would leave the full stitch selected.
        oldmode = iDrawMode;
        rbut = contextual || erasingKeys(keys);
        if (rbut) {
            // Colour 0 means erase, and the branches below and the release test for it. currcolor
            // stays as it was, so the next ordinary press draws in the chosen colour again.
            drawcolor = 0;
            if (isHalfStitchTool(iDrawMode)) {
                // Erasing with a half-stitch tool empties whole cells; the release gives the tool back.
                iDrawMode = DrawMode::Full;
                Setbuttons();
            }
        } else {
            drawcolor = currcolor;
        }

        Kestrova* app = Routines::theapp;
        // Set once a branch has finished the gesture within the press. The common exit then
        // repaints, closes the undo step and returns false, so nothing is left for the release.
        bool consumed = false;
        const int cx = grid.cellUnderX(x), cy = grid.cellUnderY(y);
        // The tool of this press: a fill or an automatic half stitch that hands back to the tool
        // before it ends the press, and that tool must not act on the same click as well.
        const int m = iDrawMode;
        // The pick leaves the gesture open: the release copies the picked colour into drawcolor
        // and hands back to the earlier tool.
        if (m == DrawMode::Eyedropper) {
            eyedropperPick(x, y, xf, yf);
        } else if (m == DrawMode::Fill) {
            bPasteAsLayer(false);
            auto fill = [&](int colour) {
                if (bFillAsMotif)
                    FloodFill_motif(cx, cy, colour, true);
                else
                    FloodFill(cx, cy, colour, true);
            };
            // Fills and ends the press in either case. The hand-back depends on bFloodStops: when
            // it is off, the fill tool stays selected for the next press. Without an application
            // object the tool is handed back.
            auto fillAndStop = [&] {
                fill(drawcolor);
                consumed = true;
                if (!app || app->bFloodStops) {
                    SetDrawMode(DrawModeBeforePaste);
                    Setbuttons();
                }
            };
            // Filling from an empty cell can spread over the whole background, so the user is
            // asked first, unless the question has been put before.
            if (cul1(cx, cy) > 0 || !app || app->ToldThemAboutFill) {
                fillAndStop();
            } else {
                const QString text =
                    Strings::get("msFillVoid") + QStringLiteral("\n\n") + Strings::get("msFillVoid2");
                const int answer =
                    platform::dialogs().ask(text, {Strings::get("mbYes"), Strings::get("bCancel")}, 0, 1,
                                            platform::MessageIcon::Warning, QString());
                // Set whatever the answer, so declining also stops the question from coming back.
                app->ToldThemAboutFill = true;
                // An agreed motif fill hands the tool back without looking at bFloodStops. It
                // returns from here, past the common exit, so it has to repaint and close the undo
                // step itself.
                if (answer == 0 && bFillAsMotif) {
                    FloodFill_motif(cx, cy, drawcolor, true);
                    SetDrawMode(DrawModeBeforePaste);
                    Setbuttons();
                    mMaingrid->update(inner);
                    undo->endStep();
                    return false;
                }
                if (answer == 0) fillAndStop();
            }
        }
        // An outline needs a colour and a stitched cell. An erasing press or an empty cell leaves
        // consumed unset, and the gesture goes on to the release.
        if (m == DrawMode::AutoOutline && drawcolor != 0 && cul1(dragstartx, dragstarty) > 0) {
            Autooutline(dragstartx, dragstarty, drawcolor);
            consumed = true;
        }
        // Works on stitched cells. Here bpastestops, not bFloodStops, decides whether the earlier
        // tool comes back after one use.
        if (m == DrawMode::AutoHalf && cul1(dragstartx, dragstarty) > 0) {
            AutoHS(dragstartx, dragstarty);
            consumed = true;
            if (!app || app->bpastestops) {
                SetDrawMode(DrawModeBeforePaste);
                Setbuttons();
            }
        }
        // An erasing press with a line tool removes the line at the pressed point. The press is
        // over even if nothing was found there, so no new line can start from it; the chart is
        // redrawn only after a removal.
        if ((m == DrawMode::Backstitch || m == DrawMode::FreeBackstitch || m == DrawMode::ChainStitch ||
             m == DrawMode::Bugle) &&
            drawcolor == 0) {
            if (RemoveBS(dragstartxf, dragstartyf)) Redraw(true, false);
            consumed = true;
        }
        if (erasesMirroredMarks(m) && drawcolor == 0) {
            // Mirroring is about the chart's centre: on a chart 100 cells wide, a mark at 30.5 has
            // its copy at 69.5. With both mirrors on, the diagonally opposite copy goes too. The
            // pressed point itself is not handled here.
            const double W = ChartWidth, H = ChartHeight, px = dragstartxf, py = dragstartyf;
            if (mirrorwanted) removebead(W - px, py, m);
            if (vMirrorwanted) removebead(px, H - py, m);
            if (mirrorwanted && vMirrorwanted) removebead(W - px, H - py, m);
            Redraw(true, false);
            consumed = true;
        }
        // placePointMark reads iDrawMode, not m, so without this test a click that ended a fill
        // could also place a mark with the restored tool. The call stands on the left of the "or"
        // so that it still runs when the mirrored copies have already set consumed.
        if (iDrawMode == m) consumed = placePointMark(x, y) || consumed;
        // These tools act on the pressed cell at once, as if a drag had reached it, so a click
        // without movement leaves its mark. With any fill variant active they do not.
        if (((m >= DrawMode::Quarter && m <= DrawMode::Half4) || m == DrawMode::Markup) && !bFillAsMotif &&
            !bFillAsMarkup && fillVariant.isEmpty())
            canvasmdrag(x, y, false);
        if (!consumed) return true;
        mMaingrid->update(inner);
        undo->endStep();
        return false;
    } catch (const std::exception&) {
        // A failure halfway still closes the undo step, so the next press does not begin inside an
        // open one.
        Routines::WriteLog(QStringLiteral("mousedown"));
        undo->endStep();
        return false;
    }
}

// Picks in order of what lies on top: the cell's stitch, then the tracing picture if the cell is
// blank, and last any mark under the pointer, which overrides both.
void DesignWindow::eyedropperPick(int x, int y, double xf, double yf) {
    const int cx = int(std::trunc(xf)), cy = int(std::trunc(yf));
    currcolor = cul1(cx, cy);
    // A cell with a half stitch can hold two colours, and the right half of the cell gives the
    // second. At xf 7.8 the fraction is 0.8, so cul2 is taken if it is set; at 7.3 the first
    // colour stays. The height within the cell plays no part.
    if (hsdir(cx, cy) > 0 && xf - std::floor(xf) > 0.5 && cul2(cx, cy) > 0) currcolor = cul2(cx, cy);
    if (currcolor == 0 && !OnionPic.isNull() && of2.rect().contains(x, y)) {
        // A blank cell over the tracing picture: the palette colour nearest the shown pixel.
        const QColor c = of2.pixelColor(x, y);
        // The three channel differences add up to 765 at most, so the start value of 1000 lets a
        // palette colour win. On a tie the lower index stays, and an empty palette gives 0.
        int best = 1000, bestIndex = 0;
        for (int i = 1; i <= palTotalcols && i < kPaletteSlots; ++i) {
            const QColor& p = palRGB[i];
            // The distance is the sum of the channel differences plus ten times the hue
            // difference, cut to a whole number. Hue thus mostly separates colours whose channels
            // are about equally far away.
            const int d = int(std::abs(c.red() - p.red()) + std::abs(c.green() - p.green()) +
                              std::abs(c.blue() - p.blue()) +
                              10 * std::abs(threads::hueFraction(c) - threads::hueFraction(p)));
            if (d < best) {
                best = d;
                bestIndex = i;
            }
        }
        currcolor = bestIndex;
        drawcolor = bestIndex;
    }
    // The first mark hit in the container's order decides, and its colour replaces whatever the
    // cell or the picture gave.
    for (const auto& [key, knot] : std::as_const(colKnots)) {
        if (!hitsMark(knot, xf, yf)) continue;
        currcolor = int(knot.Cul);
        break;
    }
}

// Places the mark of the current tool and returns true, or returns false if the tool places no
// point marks. On an erasing press drawcolor is 0 and is passed on to Add_Bead like any other
// colour.
bool DesignWindow::placePointMark(int x, int y) {
    const int m = iDrawMode;
    const CanvasGrid grid{SquareSize, squaresizey, TopLeftX, TopLeftY};
    // These modes pass their own number on as the mark's kind and use the snapped press point.
    if (m >= 41 && m <= 65) {
        Add_Bead(dragstartxf, dragstartyf, drawcolor, m, true);
        DrawOffSCreen(false);
        copyIntoOverlay(*this);
        mMaingrid->update();
        return true;
    }
    // Stays -1 for a tool that places no marks, which ends the method below without touching the
    // chart.
    int kind = -1;
    double px = 0, py = 0;
    if (m == DrawMode::Bead || m == 12) {
        kind = m == DrawMode::Bead ? 1 : 0;
        px = dragstartxf;
        py = dragstartyf;
    } else if (m == 31 || (m >= 32 && m <= 38)) {
        // Mode 31 gives kind 10, and modes 32 to 38 give 11 to 17. These marks sit on whole cells,
        // whatever snapping the press used.
        kind = m == 31 ? 10 : m - 21;
        px = grid.wholeCellX(x);
        py = grid.wholeCellY(y);
    } else if ((m >= 27 && m <= 30) || m == 77) {
        // Modes 27 to 30 give kinds 5 to 8, and mode 77 gives 9. Their anchors may fall on half
        // cells.
        kind = m == 77 ? 9 : m - 22;
        px = grid.halfCellX(x);
        py = grid.halfCellY(y);
    }
    if (kind < 0) return false;
    Add_Bead(px, py, drawcolor, kind, true);
    Redraw(true, false);
    return true;
}

// ---- drag ----

void DesignWindow::maingrid_MouseDrag(int x, int y) {
    try {
        // A paste lands once, at the release, so dragging must not draw with it.
        if (!mMaingrid->isEnabled() || iDrawMode == DrawMode::Paste) return;
        if (iDrawMode == DrawMode::LayerDrag && (x != mLastX || y != mLastY)) {
            // The layer frame is a child of the canvas, so the canvas sits at (0, 0) of its parent.
            const int minW = std::max(1, SquareSize), minH = std::max(1, squaresizey);
            // One cell is passed as the smallest width and height, so that a resize cannot shrink
            // the layer to nothing. The two offsets tell where the pointer holds the frame.
            const QRect frame = layerDragGeometry(mLayerCanvas->geometry(), mLayerResizeType, x, y, 0, 0,
                                                  mObjectOffsetX, mObjectOffsetY, minW, minH);
            mLayerCanvas->setGeometry(frame);
            mLastX = x;
            mLastY = y;
            if (!layerPic.isNull() && layerPicFrame != frame.size()) {
                // Faint while its size differs from the picture's; the release stores the new size.
                // Every pixel gets the same alpha, so fading again changes nothing.
                QImage faded = layerPic.convertToFormat(QImage::Format_ARGB32);
                // The pixels are plain ARGB, not premultiplied, so the alpha can be replaced while
                // red, green and blue stay as they are.
                for (int py = 0; py < faded.height(); ++py) {
                    auto* line = reinterpret_cast<QRgb*>(faded.scanLine(py));
                    for (int px = 0; px < faded.width(); ++px)
                        line[px] = qRgba(qRed(line[px]), qGreen(line[px]), qBlue(line[px]), 0x3F);
                }
                layerPic = faded;
            }
            // The overlay is refreshed before the layer is painted, or the picture would leave a
            // trail of its earlier positions.
            copyIntoOverlay(*this);
            QPainter g(&of2);
            g.drawImage(frame.topLeft() + layerPicOffset, layerPic);
            g.end();
            mMaingrid->update();
            return;
        }
        // A pan just records the offset in pixels here. The scroll bars move at the release, in
        // whole cells.
        if (iDrawMode == DrawMode::Pan) {
            dstartoffx = x - dstartx;
            dstartoffy = y - dstarty;
            mMaingrid->update();
            return;
        }
        canvasmdrag(x, y, false);
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("mousedrag"));
    }
}

// ---- release ----

void DesignWindow::maingrid_MouseUp(int x, int y) {
    Kestrova* app = Routines::theapp;
    try {
        rbut = false;
        const bool selecting = iDrawMode == DrawMode::Select || iDrawMode == DrawMode::Lasso;
        if (selecting)
            if (QAction* a = menuItem(QStringLiteral("EditSaveAreaasMotif"))) a->setEnabled(false);
        // The full-stitch tool marks its start cell here unless the drag has already dealt with
        // it, so a plain click still sets a stitch, or clears one when drawcolor is 0.
        if (iDrawMode == DrawMode::Full && !bhandledit) Add_Stitch(dragstartx, dragstarty, 1, drawcolor);
        const CellRect r = iDrawMode == DrawMode::Lasso ? lassoBounds(mpoints)
                                                        : releaseRect(dragstartx, dragstarty, dragendx,
                                                                      dragendy, ChartWidth, ChartHeight);
        const Qt::KeyboardModifiers keys = heldKeys();
        const bool shift = keys & Qt::ShiftModifier;
        const CanvasGrid grid{SquareSize, squaresizey, TopLeftX, TopLeftY};
        bool selected = false;
        switch (iDrawMode) {
        case DrawMode::Pan:
            mHScroll->setEnabled(false);
            mVScroll->setEnabled(false);
            // The whole-number division drops part cells: 45 pixels to the right with 20-pixel
            // cells scroll back by 2, and a drag shorter than a cell scrolls by nothing. The
            // offsets are cleared before the redraw, since the bars now carry the move.
            mHScroll->setValue(mHScroll->value() - dstartoffx / std::max(1, SquareSize));
            mVScroll->setValue(mVScroll->value() - dstartoffy / std::max(1, squaresizey));
            mHScroll->setEnabled(true);
            mVScroll->setEnabled(true);
            dstartoffx = 0;
            dstartoffy = 0;
            Redraw(true, false);
            break;
        case DrawMode::Rect:
            // Shift makes a square by taking the height from the width: columns 3 to 8 with the
            // top at row 2 give row 7 as the bottom.
            Add_Rect(r.left, r.top, r.right, shift ? r.top + (r.right - r.left) : r.bottom, drawcolor, 0);
            Redraw(false, false);
            break;
        case DrawMode::Shape: {
            // The cell range is inclusive, hence the 1. Shapes other than 0 use this width both
            // ways and start at the pressed cell; shape 0 fills the dragged rectangle, or a square
            // with Shift.
            const int w = r.right - r.left + 1;
            if (mCurrentShape != 0)
                DrawShape(w, w, dragstartx, dragstarty, drawcolor, 1, mCurrentShape);
            else
                DrawShape(w, shift ? w : r.bottom - r.top + 1, r.left, r.top, drawcolor,
                          bDrawHollowCirc ? 1 : 0, 0);
            Redraw(false, false);
            break;
        }
        case DrawMode::Select:
        case DrawMode::Lasso:
            // A click without movement, or a lasso too short to enclose anything, selects nothing:
            // the selection commands would otherwise act on a rectangle outside the chart.
            if (!r.isEmpty() && (iDrawMode != DrawMode::Lasso || mpoints.size() >= 3)) {
                StartSelector(r.left, r.top, r.right, r.bottom);
                selected = true;
            }
            break;
        case DrawMode::Line:
            // The line takes the dragged ends, not the rectangle, which would no longer tell which
            // diagonal was drawn.
            Add_Line(dragstartx, dragstarty, dragendx, dragendy, drawcolor);
            Redraw(false, false);
            break;
        case DrawMode::Backstitch:
        case DrawMode::Bugle:
            // Colour 0 was dealt with at the press, where the line under the pointer is removed,
            // so nothing may be added here.
            if (drawcolor > 0) {
                Add_bs(dragstartxf, dragstartyf, dragendxf, dragendyf, currcolor,
                       iDrawMode == DrawMode::Bugle ? 2 : 0);
                Redraw(false, false);
            }
            break;
        case DrawMode::Paste: {
            // A paste can add colours to the palette. Comparing the count afterwards saves
            // rebuilding the cell pictures and the palette when none came in.
            const int before = palTotalcols;
            if (app) {
                if (shift)
                    app->PasteintoDocumentOffset(thisinstance, grid.halfCellX(x), grid.halfCellY(y), -1,
                                                 false);
                else
                    app->PasteintoDocument(thisinstance, x / std::max(1, SquareSize) + TopLeftX,
                                           y / std::max(1, squaresizey) + TopLeftY, -1, false);
            }
            bPasteAsLayer(false);
            SetDrawMode(DrawModeBeforePaste == DrawMode::Select || DrawModeBeforePaste == DrawMode::Lasso
                            ? DrawMode::Full
                            : DrawModeBeforePaste);
            if (palTotalcols != before) {
                rebuildCellPictures();
                RefillPalette();
            }
            break;
        }
        case DrawMode::PasteInColour:
            if (app) {
                if (shift) {
                    app->PasteintoDocumentOffset(thisinstance, grid.halfCellX(x), grid.halfCellY(y), -1,
                                                 false);
                } else {
                    const int cx = x / std::max(1, SquareSize) + TopLeftX;
                    const int cy = y / std::max(1, squaresizey) + TopLeftY;
                    // Here the keys held at the release decide: an erasing key passes colour 0,
                    // otherwise the current colour goes in. The Shift path passes -1, as the
                    // ordinary paste does.
                    app->PasteintoDocument(thisinstance, cx, cy, erasingKeys(keys) ? 0 : currcolor, false);
                }
            }
            Redraw(false, false);
            break;
        case DrawMode::LayerDrag:
            releaseLayerDrag();
            break;
        default:
            break;
        }
        // The press hid the selection and the copy is placed: the rectangle it came from stays
        // unselected, so a later picture or key must not land in it unseen.
        if ((oldmode == DrawMode::Paste || oldmode == DrawMode::PasteInColour) && !mFlshTimer->isActive())
            selectedx = selectedy = selectedxx = selectedyy = 0;
        // Gives back the half-stitch tool that an erasing press swapped for the full stitch, and
        // the tool in use before a layer drag.
        if (oldmode != iDrawMode) {
            iDrawMode = oldmode;
            Setbuttons();
        }
        // With bpastestops set, one paste ends the tool. Without it, a mode that is still Paste
        // stays for the next press.
        if (app && app->bpastestops && iDrawMode == DrawMode::Paste) {
            SetDrawMode(DrawModeBeforePaste);
            Setbuttons();
        }
        if (iDrawMode == DrawMode::Select || iDrawMode == DrawMode::Lasso) {
            const int sx = (dragstartx - TopLeftX) * SquareSize, sy = (dragstarty - TopLeftY) * squaresizey;
            const int ex = (dragendx - TopLeftX) * SquareSize, ey = (dragendy - TopLeftY) * squaresizey;
            const int w = ex - sx, h = ey - sy;
            if (app && w >= 1 && h >= 1) app->CopiedArea = OffScreen.copy(sx, sy, w, h);
            if (selected && selectionShown()) doselectmenu();
        }
        // The press set drawcolor before the pick changed currcolor, so the two are brought
        // together here before the earlier tool returns.
        if (iDrawMode == DrawMode::Eyedropper) {
            drawcolor = currcolor;
            SetDrawMode(DrawModeBeforePaste);
            Setbuttons();
            kickPalette();
        }
        mStSize->setCaption(QStringLiteral("%1 x %2").arg(ChartWidth).arg(ChartHeight));
        mStSize->update();
        if (mThumbnailer->isVisible()) {
            DrawNavigator();
            mThumbnailer->update();
        }
        lastjx = 0;
        lastjy = 0;
        if (stitchadded) mMaingrid->update();
        bRecentChange = true;
        mRedrawtimer->start();
    } catch (const std::exception&) {
        mRedrawtimer->start();
        Routines::WriteLog(QStringLiteral("error in mouseup"));
    }
    // Outside the try block, so the step is closed after a failure too.
    undo->endStep();
}

// A layer let go: its frame's move since the drawing placed it and its size in cells go into the layer.
void DesignWindow::releaseLayerDrag() {
    // The press of a layer drag left before beginStep, so the state to undo to is stored here,
    // before the layer changes.
    undo->PushACopy(false);
    const double ratio = ImageRatio;
    // Only a resize keeps the picture's proportions; a move keeps the size. The frame is half a cell
    // larger than the picture each way, so the proportion is taken over the cells.
    if (ratio > 0 && !mLayerResizeType.isEmpty() && Routines::theapp &&
        Routines::theapp->bLayerRetainAspect) {
        const int sx = std::max(1, SquareSize), sy = std::max(1, squaresizey);
        // The height leads and the width follows, with ImageRatio as height over width. With
        // 10-pixel cells and a ratio of 0.5, a frame 85 pixels high holds 8 cells; the width
        // becomes 16 cells and the frame 165 pixels.
        const double cellsHigh = std::max(0.0, double(mLayerCanvas->height()) / sy - 0.5);
        const double cellsWide = cellsHigh * sy / sx / ratio;
        mLayerCanvas->resize(int(std::trunc((cellsWide + 0.5) * sx)), mLayerCanvas->height());
    }
    const QRect frame = mLayerCanvas->geometry();
    const DraggableLayer* placed = layerFrame();
    // The frame's place in chart cells minus its place when the drawing put it there is the move,
    // not a position. At 120 pixels with 10-pixel cells and TopLeftX 5 the frame is at cell 17; if
    // it was placed at 14, the move is 3.
    const int left = int(std::trunc(double(frame.left()) / std::max(1, SquareSize) + TopLeftX)) -
                     placed->PositionAtMouseDownx;
    const int top = int(std::trunc(double(frame.top()) / std::max(1, squaresizey) + TopLeftY)) -
                    placed->PositionAtMousedownY;
    // The whole-number division also drops the frame's extra half cell: 165 pixels at 10 per cell
    // give 16.
    const int width = frame.width() / std::max(1, SquareSize),
              height = frame.height() / std::max(1, squaresizey);
    int dx = left, dy = top;
    const int row = layerListIndex();
    if (!mLayerResizeType.isEmpty() && width != 0 && height != 0 && row >= 0 && row < int(layerRows.size())) {
        // The drawing centres the picture on "left" and "top": a new size moves that centre by the
        // change of half the size, so that the picture starts where its frame was let go.
        const auto parsed = LayerXml::parse(layerRows[size_t(row)].data);
        if (parsed->wellFormed && parsed->props.found) {
            const LayerBox was = layerBox(parsed->props);
            // Halves downwards for negative numbers as well: 5 gives 2 and -5 gives -3. A width
            // going from 10 to 15 therefore moves the centre by 7 - 5 = 2 cells. If the layer's
            // data cannot be read, the plain move is used.
            const auto half = [](int n) { return n >= 0 ? n / 2 : -((-n + 1) / 2); };
            dx += half(width) - half(was.width);
            dy += half(height) - half(was.height);
        }
    }
    LayerSetPos(row, dx, dy, width, height);
}

// ---- motion and exit ----

void DesignWindow::maingrid_MouseMove(int x, int y) {
    if (!mMaingrid->isEnabled()) return;
    const CanvasGrid grid{SquareSize, squaresizey, TopLeftX, TopLeftY};
    const int cx = grid.cellUnderX(x), cy = grid.cellUnderY(y);
    Kestrova* app = Routines::theapp;
    try {
        const bool pasting = iDrawMode == DrawMode::Paste || iDrawMode == DrawMode::PasteInColour;
        // The preview is drawn just in the active chart; the other windows take the readout path
        // below.
        if (pasting && app && app->iActiveDoc == thisinstance) {
            const EdgeScroll edge =
                edgeScroll(x, y, mMaingrid->width(), mMaingrid->height(), mHScroll->value(),
                           mHScroll->maximum(), mVScroll->value(), mVScroll->maximum());
            // Near the edge the chart scrolls and the preview is not composed here. A bar is set
            // only if its value changes, so resting at the end of the range causes no redraws.
            if (app->bScrollAtEdges && edge.inBand) {
                // Each change scrolls and redraws through the scroll bars' own handling.
                if (edge.h != mHScroll->value()) mHScroll->setValue(edge.h);
                if (edge.v != mVScroll->value()) mVScroll->setValue(edge.v);
            } else {
                // Shift selects half-cell steps, matching the offset paste that the release makes
                // with the same key.
                const bool halves = heldKeys() & Qt::ShiftModifier;
                PastePreview p;
                // The selection's bounds are inclusive: columns 4 to 9 are 6 cells wide.
                p.clipWidth = app->selright - app->selleft + 1;
                p.clipHeight = app->selbottom - app->seltop + 1;
                p.origin = pastePreviewOrigin(x, y, grid, halves, p.clipWidth, p.clipHeight);
                // The same calculation with a clip of one cell gives the cell under the pointer.
                p.pointerCell = pastePreviewOrigin(x, y, grid, halves, 1, 1);
                p.centreLines = app->bPasteLines && iDrawMode == DrawMode::Paste;
                p.chartWidth = ChartWidth;
                p.chartHeight = ChartHeight;
                composePastePreview(of2, OffScreen, picPaste, p, grid);
                mMaingrid->update();
            }
        } else if (iDrawMode == DrawMode::Eyedropper || iDrawMode == DrawMode::Markup) {
            // The clamp keeps the index within the palette arrays whatever the cell returns.
            const int c = std::clamp(cul1(cx, cy), 0, kPaletteSlots - 1);
            const QString text = palNumber[c] + QStringLiteral(":    ") + palName[c];
            // Compared first, so moving within one colour does not set the hover colour again at
            // each motion.
            if (text != hovercolor) {
                hovercolor = text;
                setHover(palRGB[c]);
            }
            QString number = palNumber[c];
            // The status bar shows the number without its first bar character; hovercolor keeps
            // the full text for the comparison above.
            if (const qsizetype bar = number.indexOf(u'|'); bar >= 0) number.remove(bar, 1);
            if (iconButton* item = mStatusBar->GetButton(QStringLiteral("ST_colorname"))) {
                item->setCaption(number + QStringLiteral(":    ") + palName[c]);
                item->update();
            }
        }
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("mousemove"));
        return;
    }
    const QString readout = hoverReadout(cx, cy, ChartWidth);
    mStSize->setCaption(readout);
    if (readout.isEmpty()) return;
    mStSize->update();
    mRedrawtimer->start();
}

// Refreshing the overlay wipes a paste preview left under the pointer, and the cell readout gives
// way to the chart's size.
void DesignWindow::maingrid_MouseExit() {
    copyIntoOverlay(*this);
    mMaingrid->update();
    mStSize->setCaption(QStringLiteral("%1 x %2").arg(ChartWidth).arg(ChartHeight));
    mStSize->update();
}

// ---- wheel and drop ----

bool DesignWindow::maingrid_MouseWheel(int, int, int deltaX, int deltaY) {
    // True marks the wheel event as handled, even when wheel scrolling is switched off or nothing
    // moved. False is returned for a disabled canvas or after a failure.
    try {
        if (!mMaingrid->isEnabled()) return false;
        Kestrova* app = Routines::theapp;
        if (app && !app->allowscrollwheelevents) return true;
        if (deltaX + deltaY == 0) return true;
        if (heldKeys() & Qt::ControlModifier) {
            mSlidezoom->setEnabled(true);
            // The wheel's distance is reduced to its sign, so one event moves the zoom slider by
            // one step however far the wheel turned. A deltaY of 120 gives 1, or -1 to the slider
            // when reversed.
            const int s = (deltaY > 0) - (deltaY < 0);
            const bool reverse = !app || app->scrollwheelreversezoom;
            mSlidezoom->setValue(mSlidezoom->value() + (reverse ? -s : s));
            ChangeZoom();
            return true;
        }
        // With the reverse setting on, or without an application object, the deltas are added to
        // the bars; otherwise they are subtracted. The scroll bars themselves keep the values
        // within their range.
        const int sign = (!app || app->scrollwheelreverse) ? 1 : -1;
        mHScroll->setValue(mHScroll->value() + sign * deltaX);
        mVScroll->setValue(mVScroll->value() + sign * deltaY);
        return true;
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("mousewheel"));
        return false;
    }
}

void DesignWindow::maingrid_DropObject(const QMimeData* item) {
    try {
        if (!item || !item->hasUrls()) return;
        const QList<QUrl> urls = item->urls();
        // Of several dropped files the first alone is opened, and if it is not a local file the
        // drop is ignored.
        if (urls.isEmpty() || !urls.first().isLocalFile()) return;
        const QString path = urls.first().toLocalFile();
        Kestrova* app = Routines::theapp;
        if (!app || path.isEmpty()) return;
        // Opened once the drop has ended, so that a question it asks does not hold the drag source.
        QTimer::singleShot(0, app, [app, path] { app->Event_OpenDocument(path); });
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("maingrid_DropObject"), QString::fromUtf8(e.what()));
    }
}
