// The selection on the chart canvas (rectangle, oval, lasso), its masks and marching ants, and
// the canvas cursor of each tool.
#include "design/DesignWindow.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "controls/CustomCursors.h"
#include "design/DrawModes.h"
#include "design/ShellCanvases.h"
#include "render/SelectionOverlays.h"

#include <QTimer>

#include <exception>

// The step last drawn, 0 to 2. It is static, so a window that becomes active carries on from where
// the previous one stopped.
int DesignWindow::selectorPhase = 0;

// The corners are stored exactly as passed, neither ordered nor limited here. Starting the timer
// is what makes the selection count as shown; the outline itself waits for the first timeout.
void DesignWindow::StartSelector(int x1, int y1, int x2, int y2) {
    selectedx = x1;
    selectedy = y1;
    selectedxx = x2;
    selectedyy = y2;
    mFlshTimer->start();
}

// With stop false, the application's keepselector setting lets the timer run on, so the selection
// survives the redraw. The corner fields keep their values either way.
void DesignWindow::Kill_Selector(bool stop) {
    if (stop || !Routines::theapp || !Routines::theapp->keepselector) mFlshTimer->stop();
    Redraw(false, false);
}

// The running timer is the only sign of a live selection here, since the corners still hold the
// old rectangle after a kill.
bool DesignWindow::selectionShown() const {
    return mFlshTimer->isActive();
}

void DesignWindow::flshTimer_Action() {
    // Only the active chart window animates; one phase serves every window.
    if (const Kestrova* app = Routines::theapp; app && app->iActiveDoc != thisinstance) return;
    selectorPhase = (selectorPhase + 1) % 3;
    // The outline goes into of2 itself, so the update that follows is needed to bring it to the
    // screen.
    DrawSelector(selectorPhase);
    mMaingrid->update();
}

void DesignWindow::DrawSelector(int phase) {
    try {
        drawSelectionOutline(of2, CellRect{selectedx, selectedy, selectedxx, selectedyy},
                             CanvasGrid{SquareSize, squaresizey, TopLeftX, TopLeftY}, phase,
                             bSelectingAnOval);
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("Error in draw selector"));
    }
}

void DesignWindow::ConstructLassoImage() {
    try {
        // If building the mask throws, the assignment never happens and the earlier mask stays in
        // place.
        Lassoimage = SelectionMask::lasso(mpoints);
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("ConstructLassoImage"), QString::fromUtf8(e.what()));
    }
}

void DesignWindow::ConstructLassoImageOval() {
    try {
        // This overwrites the same image as the lasso mask. selectionArea calls it last, so the
        // oval wins when both apply.
        Lassoimage = SelectionMask::oval(selectedx, selectedy, selectedxx, selectedyy);
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("ConstructLassoImageOval"), QString::fromUtf8(e.what()));
    }
}

// Answers from whichever mask was built last, so rebuild the mask after the outline or rectangle
// changes and before asking.
bool DesignWindow::IsInLassoImage(int x, int y) const {
    return SelectionMask::contains(Lassoimage, x, y);
}

void DesignWindow::change_cursor() {
    using namespace CustomCursors;
    try {
        const Kestrova* app = Routines::theapp;
        // Without an application object the tool cursors are still used; only an explicit
        // UseCursors of false forces the arrow.
        if (app && !app->UseCursors) {
            mMaingrid->setCursor(Qt::ArrowCursor);
            return;
        }
        const int m = iDrawMode;
        // Tools without a branch below, such as the paste tools, keep this arrow.
        QCursor cursor(Qt::ArrowCursor);
        if (m == DrawMode::Pan)
            cursor = QCursor(Qt::OpenHandCursor);
        else if (m == DrawMode::Backstitch || m == DrawMode::Line)
            cursor = ccLines();
        else if (m == DrawMode::Shape)
            cursor = mCurrentShape == 0 ? ccOval() : QCursor(Qt::ArrowCursor);
        else if (m == DrawMode::Rect)
            cursor = ccRect();
        else if (m == DrawMode::Bead)
            cursor = ccOval();
        else if (m >= 54 && m <= 60)
            cursor = ccBead();
        else if (m == DrawMode::Select)
            cursor = ccSelector();
        else if (m == DrawMode::Half1)
            cursor = ccHalfBL();
        else if (m == DrawMode::Half4)
            cursor = ccHalfBR();
        else if (m == DrawMode::Half3)
            cursor = ccHalfTL();
        else if (m == DrawMode::Half2)
            cursor = ccHalfTR();
        else if (m == DrawMode::Eyedropper)
            cursor = ccDropper();
        else if (m == DrawMode::Fill)
            cursor = ccBucket();
        else if (m == DrawMode::AutoOutline || m == DrawMode::AutoHalf)
            cursor = ccMagicWand();
        else if (m == DrawMode::Full) {
            if (paintthick > 1) cursor = ccBrush();
            // Tested after the brush so that it overrides it: with paintthick 3, colour 1 and
            // bIsPlastic set, the knife shows.
            if (currcolor == 1 && bIsPlastic) cursor = ccKnife();
        }
        mMaingrid->setCursor(cursor);
    } catch (const std::exception&) {
        // A cursor sheet that cannot be read leaves the plain pointer; nothing to tell the user.
        mMaingrid->setCursor(Qt::ArrowCursor);
    }
}
