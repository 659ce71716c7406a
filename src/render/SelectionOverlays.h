#pragma once
// Pictures of the canvas's selection and paste tools: the selection masks (one pixel per cell,
// black inside), the marching-ants outline and the paste preview, drawn into the shown picture
// without rendering the chart again.
#include "chart/Point.h"
#include "render/CanvasCoordinates.h"

#include <QImage>
#include <QList>

namespace SelectionMask {
inline constexpr int kSide = 1000;
// A cell is inside when the red of its pixel is below this.
inline constexpr int kInsideBelow = 30;

// The mask of a lasso outline: the figure through points 1, 2, 3, ... up to the last even index
// before the final point, closed; the cells it covers or crosses are inside. Fewer than five
// points give an empty (all white) mask.
QImage lasso(const QList<point>& points);
// The mask of the oval inscribed in the cells left..right, top..bottom (inclusive); a cell is
// inside when its centre is. Corners the wrong way round give an empty mask.
QImage oval(int left, int top, int right, int bottom);
// Whether a cell is inside; a null mask or a cell off the mask is outside.
bool contains(const QImage& mask, int x, int y);
} // namespace SelectionMask

// Draws the dashed outline of the selected cells (corners in either order) into the shown
// picture: white bands with black dashes of 3 pixels every 5, shifted by phase (0..2); with oval,
// also the inscribed ellipse in white.
void drawSelectionOutline(QImage& target, const CellRect& selection, const CanvasGrid& grid, int phase,
                          bool oval);

// The paste preview of one pointer position: target becomes offScreen with the clip picture at
// origin (moved by the picture's offset(), set when it holds only a window into a large clip) and,
// with centreLines, two green lines through the middle of the previewed block.
struct PastePreview {
    QPoint origin;      // top-left of the clip picture, from pastePreviewOrigin
    QPoint pointerCell; // top-left pixel of the pointer's (half) cell
    int clipWidth = 1;  // clip size in cells
    int clipHeight = 1;
    bool centreLines = false;
    int chartWidth = 0; // the lines run over the chart's width and height
    int chartHeight = 0;
};
void composePastePreview(QImage& target, const QImage& offScreen, const QImage& clip, const PastePreview& p,
                         const CanvasGrid& grid);
