#pragma once
// Work on a chart's layer rows without a window: their rectangles on the canvas, moving and
// resizing, finding the layer under a press, merging into the cells, shrinking, new picture layers.
// Nothing here takes an undo snapshot or redraws; the window forms do.
#include <QImage>
#include <QRect>
#include <QString>

class Chart;

namespace LayerXml {
struct Properties;
}

// The view numbers the layer geometry needs.
struct LayerView {
    int topLeftX = 0;
    int topLeftY = 0;
    int squareSize = 12;
    int squareSizeY = 12;
};

// The layer's size with the drawing's rule: a negative width or height makes both 60.
struct LayerBox {
    int left = 0, top = 0, width = 0, height = 0;
};
LayerBox layerBox(const LayerXml::Properties& p);

// The drag frame over a layer in canvas pixels: from half the size left of and above its position
// point, half a cell larger than the layer. Also the rectangle a press hits.
QRect layerFrameRect(const LayerBox& box, const LayerView& v);
// The chart cell of the frame's top-left corner, cut toward zero.
QPoint layerFrameCell(const QRect& frame, const LayerView& v);
// Where a picture layer's picture is stretched: from the position point less half the size rounded
// down, exactly the layer's size.
QRect layerPictureRect(const LayerBox& box, const LayerView& v);

// Adds the shifts to "left" and "top" (their whole parts) and, when both are not 0, sets the size.
// A layer whose "locked" is "true" stays. True when the row's text changed; a bad row or text logs
// "error in move layer" and changes nothing.
bool LayerSetPos(Chart& chart, int row, int dx, int dy, int newWidth, int newHeight);

// The row under canvas pixel (x, y), leaving out the selected row; among several the highest
// numbered. -1 when none. Rows that do not parse are passed over.
int layerHitRow(const Chart& chart, int x, int y, const LayerView& v, int selectedRow);

// Writes a stitch layer into the chart: row mode (text empty) takes the row's text, skips a hidden
// row and centres on "left"/"top"; text mode takes text as a visible layer whose position point goes
// to cell (chartwidth / 2, chartheight / 2). Cells outside the planes are skipped. True when the
// chart was written (the caller redraws).
bool Layer_Merge(Chart& chart, int row, const QString& text);
// Merges every row from the last up, then clears the kind of every row that is not "IMAGE". The
// caller took a snapshot and undoes afterwards.
void Layers_MergeAllForPrint(Chart& chart);

// Shrinks a stitch layer to percent of its size about its position point. True when the row's text
// changed; a bad text logs "error in resize layer" and changes nothing.
bool Layer_SizeToHalf(Chart& chart, int row, int percent);

// A uid no row of the chart has: one more than the largest numeric uid, at least 1000.
QString newLayerUid(const Chart& chart);

// ---- picture layers ----
// The picture a picture layer keeps: at most 2000 pixels on its longer side, a width that is a
// multiple of 4, 32 bits, no blue value 253 (it becomes 255). Null for a null picture.
QImage keptLayerPicture(const QImage& picture);
// A layer rectangle in cells; its size is right - left by bottom - top.
struct LayerCells {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const LayerCells&) const = default;
};
// The rectangle for a picture: the selection unless its left and right columns are both below 2,
// else 30 cells right of and below the first visible cell, 20 cells on the shorter side and the
// picture's proportion on the longer.
LayerCells pictureLayerCells(const QImage& picture, const LayerCells& selection, int topLeftX, int topLeftY);
// The rectangle for the colour key picture: inside the part of the chart in view (the whole chart
// when none of it is), 2 cells in from its top-left corner where there is room, at 20 cells on the
// shorter side or smaller so that all of it fits, in the picture's proportion. `visible` holds the
// cells in view, right and bottom excluded.
LayerCells keyLayerCells(const QImage& key, int chartWidth, int chartHeight, const LayerCells& visible);
// Adds the kept form of the picture to the store and a row at the top: kind "IMAGE" or "ONION", the
// rectangle's centre as its position point, a 32 x 32 thumbnail of the picture as given.
void insertPictureLayer(Chart& chart, const QImage& picture, const QString& kind, const LayerCells& cells);
