// The drag engine of the chart canvas: each pointer position of a press or drag is mapped to a
// cell and handed to the current tool, which writes stitches under it or draws its preview.
#include "design/DesignWindow.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "chart/ShapeEdits.h"
#include "controls/iconButton.h"
#include "design/DragGeometry.h"
#include "design/DrawModes.h"
#include "design/ShellCanvases.h"
#include "design/ToolPreviews.h"
#include "render/CanvasCoordinates.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

bool isPreviewTool(int mode) {
    switch (mode) {
    case 0:
    case 6:
    case 7:
    case 9:
    case 10:
    case 14:
    case 15:
    case 16:
    case 21:
    case 24:
    case 25:
    case 40:
    case 73:
    case 74:
    case 75:
    case 77:
    case 80:
        return true;
    default:
        return mode >= 27 && mode <= 38;
    }
}

// Lasso: one point per screen cell the pointer enters.
void captureLassoPoint(DesignWindow& w, int x, int y, int S, int Sy) {
    if (w.lassoLastX / S != x / S || w.lassoLastY / Sy != y / Sy) {
        point p;
        p.x = x / S + w.TopLeftX;
        p.y = y / Sy + w.TopLeftY;
        w.mpoints.append(p);
    }
    w.lassoLastX = x;
    w.lassoLastY = y;
}

// The brush from the stroke's previous cell to this one: a quick drag moves several cells between
// two pointer samples, and each cell on the way gets the brush as a slow drag would give it. Cells
// past the chart are skipped by the stamp, so a stroke that leaves the chart still reaches its edge.
QRect strokeBrush(DesignWindow& w, QPoint cell) {
    QList<QPoint> way = w.lastBrushCell ? cellsBetween(*w.lastBrushCell, cell) : QList<QPoint>();
    if (way.isEmpty()) way.append(cell);
    QRect changed;
    for (const QPoint& c : std::as_const(way))
        changed |= stampBrush(w, c.x(), c.y(), w.iDrawMode, w.drawcolor, w.paintthick);
    w.lastBrushCell = cell;
    return changed;
}

void autoScroll(DesignWindow& w, int x, int y) {
    QScrollBar* h = w.HScroll();
    QScrollBar* v = w.VScroll();
    const ScrollBarValues now{h->value(), h->maximum(), v->value(), v->maximum()};
    const ScrollBarValues next = autoScrollStep(x, y, w.maingrid()->width(), w.maingrid()->height(), now);
    if (next.h != now.h) h->setValue(next.h);
    if (next.v != now.v) v->setValue(next.v);
}

} // namespace

Qt::KeyboardModifiers heldToolKeys(const DesignWindow& w) {
    if (w.toolKeysHeld) return *w.toolKeysHeld;
    return QGuiApplication::queryKeyboardModifiers();
}

void DesignWindow::canvasmdrag(int x, int y, bool first) {
    ChartCanvas* canvas = maingrid();
    if (!canvas || !canvas->isEnabled() || y < 0) return;
    if (first) drawcolor = 0;
    const int S = std::max(1, SquareSize);
    const int Sy = std::max(1, squaresizey);
    bool keepOverlay = false;
    if (iDrawMode == DrawMode::Lasso) {
        captureLassoPoint(*this, x, y, S, Sy);
        keepOverlay = true;
    }

    QRect changedCells; // chart cells the brush wrote
    const bool scrollAtEdges = Routines::theapp ? Routines::theapp->bScrollAtEdges : true;
    if (scrollAtEdges && atCanvasEdge(x, y, canvas->width(), canvas->height())) {
        autoScroll(*this, x, y);
    } else {
        dragendx = TopLeftX + int(double(x) / S);
        dragendy = TopLeftY + int(double(y) / Sy);
        const bool brush = !isPreviewTool(iDrawMode) && iDrawMode != DrawMode::Eyedropper &&
                           iDrawMode != DrawMode::Paste && iDrawMode != DrawMode::LayerDrag;
        const bool pastChart = dragendx > ChartWidth || dragendy > ChartHeight;
        if (pastChart && !brush) return;
        if (!pastChart) {
            dragendxf = std::min(double(x) / S + TopLeftX, double(ChartWidth));
            dragendyf = std::min(double(y) / Sy + TopLeftY, double(ChartHeight));
        }

        if (isPreviewTool(iDrawMode)) {
            runPreviewTool(*this, x, y);
            keepOverlay = true;
        } else if (brush) {
            changedCells = strokeBrush(*this, QPoint(dragendx, dragendy));
            bhandledit = true;
        }
    }

    // Exit: the brush's cells reached of2 with their own repaint, so only a preview left there
    // needs the whole chart copied back.
    if (!keepOverlay && overlayHasPreview) {
        QPainter g(&of2);
        g.drawImage(0, 0, OffScreen);
        overlayHasPreview = false;
        changedCells = QRect();
    }
    if (changedCells.isValid() && !overlayHasPreview && !mirrorwanted && !vMirrorwanted) {
        // Each stitch may overlap its neighbours by a few pixels (see the single-cell repaint).
        const QRect pixels((changedCells.x() - TopLeftX) * S - 2, (changedCells.y() - TopLeftY) * Sy - 2,
                           changedCells.width() * S + 5, changedCells.height() * Sy + 5);
        canvas->update(pixels & QRect(1, 1, canvas->width() - 2, canvas->height() - 2));
        return;
    }
    canvas->update(1, 1, canvas->width() - 2, canvas->height() - 2);
}
