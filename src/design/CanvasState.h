#pragma once
// What a press on the chart canvas starts and the drag and release read: the press and drag
// positions, the drawing colour, the tool options the release commits with, and the selection.
// The design window derives from it, so `win.dragstartx` reads as on any chart window.
#include "chart/Point.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

struct CanvasState {
    // ---- press and drag ----
    int dstartx = 0; // press position in canvas pixels
    int dstarty = 0;
    double dragstartxf = 0; // press position in snapped cell units
    double dragstartyf = 0;
    int dragstartx = 0; // their integer parts, limited to the chart
    int dragstarty = 0;
    int dragendx = 0;
    int dragendy = 0;
    double dragendxf = 0;
    double dragendyf = 0;
    int drawcolor = 1;       // palette index the press draws with; 0 erases
    bool rbut = false;       // an erasing press (secondary button or Ctrl/Meta/Alt)
    int oldmode = 1;         // the tool of the press, restored by the release
    bool bhandledit = false; // the brush path wrote the press's cell itself
    double lastjx = 0;       // last point of a free backstitch or chain stroke; 0 = none yet
    double lastjy = 0;
    int mLastX = 0;
    int mLastY = 0;

    // ---- tool options ----
    bool bDrawHollowRect = false;
    bool bDrawHollowCirc = false;
    int fsFillStyle = 0;   // 0 full stitches, 1 beads, 2 backstitch outline
    int mCurrentShape = 0; // 0 oval or circle, 1 to 6 the triangles, 7 the diamond
    bool bDrawingasMeasure = false;
    QString bsFillmode; // empty = plain fill
    bool bFillAsMarkup = false;
    bool bFillAsMotif = false;
    int DrawModeBeforePaste = 1;

    // ---- selection ----
    int selectedx = 0; // inclusive cell rectangle
    int selectedy = 0;
    int selectedxx = 0;
    int selectedyy = 0;
    bool bSelectingAnOval = false;
    QImage Lassoimage; // one pixel per cell; inside when red < 30

    // ---- picture layer being placed ----
    QImage layerPic;
    int mObjectOffsetX = 0;
    int mObjectOffsetY = 0;
    QString mLayerResizeType;

    // ---- paste preview ----
    QImage picPaste;

    // ---- canvas input ----
    int paintthick = 1; // brush size of the full-stitch tool, 1 to 5
    QString hovercolor; // thread text last shown for the hovered cell
    int wheelRestX = 0; // wheel angle not yet turned into a whole step (eighths of a degree)
    int wheelRestY = 0;
    // ---- chart layers ----
    QPoint layerPicOffset; // where layerPic lies in the layer frame
    QSize layerPicFrame;   // the frame's size when layerPic was cut
    // ---- drawing tools ----
    int dragcurx = 0; // end corner (pixels) of the last preview set-up, kept between drags
    int dragcury = 0;
    int lastbsx = 0; // pointer (pixels) at which the backstitch or bugle band last wiped of2
    int lastbsy = 0;
    int lassoLastX = 0; // pointer (pixels) of the previous lasso call
    int lassoLastY = 0;
    std::optional<QPoint> lastBrushCell; // cell of the stroke's previous brush stamp; none at a press
    bool overlayHasPreview = false; // of2 shows a tool preview that OffScreen does not hold
    bool holdCellRepaints = false;  // a commit the release redraws after: no repaint per cell
    // While the window lays itself out, the canvas is drawn once, when the last hold ends.
    int canvasDrawHolds = 0;
    bool canvasDrawAsked = false;
    bool canvasDrawAskedNow = false; // one of the held redraws wanted an immediate repaint
    QImage ImportedX2;              // double-size picture of an import that kept extra detail
    // The keys the tools read as held (Shift, Alt); unset reads the keyboard.
    std::optional<Qt::KeyboardModifiers> toolKeysHeld;

    // ---- structure edits ----
    int ApertureBorder = 0; // inset in cells of the design-area outline
};
