#pragma once
// How a pixel of the chart canvas maps to cells, how presses snap, the rectangle a release works on
// and the canvas read-outs. Every canvas tool goes through these, so they live in one place.
#include "chart/Point.h"

#include <QList>
#include <QRect>
#include <QString>

// What the mapping needs of the view.
struct CanvasGrid {
    int squareSize = 12;  // pixels per cell across
    int squareSizeY = 12; // pixels per cell down
    int topLeftX = 0;     // first visible column
    int topLeftY = 0;     // first visible row

    // Cell units of a pixel: whole numbers lie on grid lines.
    double cellX(int x) const { return double(x) / squareSize + topLeftX; }
    double cellY(int y) const { return double(y) / squareSizeY + topLeftY; }
    // The cell under a pixel, truncated toward zero.
    int cellUnderX(int x) const;
    int cellUnderY(int y) const;
    // Whole-cell and half-cell positions of point marks: floor of the pixel over the cell size.
    int wholeCellX(int x) const;
    int wholeCellY(int y) const;
    double halfCellX(int x) const;
    double halfCellY(int y) const;
};

// Snaps a position in cell units: to the nearest half (exact halves go up) when halves is set,
// else to the next grid line at or above v unless v lies less than 0.1 beyond the line below.
double snapPosition(double v, bool halves);

// Where a press starts: snapped cell units and their integer parts, limited to the chart at the
// high end only.
struct PressStart {
    double xf = 0;
    double yf = 0;
    int x = 0;
    int y = 0;
};
// snapX / snapY false keep that axis unsnapped (backstitch and bugle tools with Shift).
PressStart pressStart(double xf, double yf, bool halves, int chartWidth, int chartHeight, bool snapX = true,
                      bool snapY = true);

// An inclusive cell rectangle; empty when right < left or bottom < top.
struct CellRect {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    bool isEmpty() const { return right < left || bottom < top; }
    bool operator==(const CellRect&) const = default;
};
// The cells a drag from start to end covers: the end is exclusive and the far side is cut to the
// chart, so a drag that does not move gives an empty rectangle.
CellRect releaseRect(int startX, int startY, int endX, int endY, int chartWidth, int chartHeight);
// Bounding box of a lasso outline; 999, 999, 0, 0 (empty) for no points.
CellRect lassoBounds(const QList<point>& points);

// The cells of a straight stroke from cell `from` to cell `to`, one per step along the longer axis,
// `from` left out and `to` last: what a brush crossed between two pointer samples. Empty when the
// two are the same cell.
QList<QPoint> cellsBetween(QPoint from, QPoint to);

// The hovered-cell read-out, "12 x 7" for column 11, row 6; empty outside the columns 0..chartWidth
// or above and left of the chart.
QString hoverReadout(int cx, int cy, int chartWidth);
// The drag-size read-out for a drag of w by h cells; with measure, the length of the diagonal at
// hpi cells per inch, in inches or millimetres.
QString dragSizeReadout(double w, double h, bool measure, double hpi, bool metric);

// One step of the scroll bars while the pointer rests in the canvas's edge band (paste modes).
struct EdgeScroll {
    bool inBand = false;
    int h = 0; // new scroll bar values
    int v = 0;
};
EdgeScroll edgeScroll(int x, int y, int width, int height, int h, int hMax, int v, int vMax);

// Where the paste preview's top-left pixel goes for a pointer at (x, y): the pointer's cell (half
// cell with halves), less half the clip (clipWidth, clipHeight in cells) so it sits centred.
QPoint pastePreviewOrigin(int x, int y, const CanvasGrid& grid, bool halves, int clipWidth, int clipHeight);

// A picture layer being moved or resized by one of its corners ("TL", "TR", "BL", "BR", or empty to
// move). x, y: the pointer on the chart canvas; gx, gy: the chart canvas's place in the layer
// frame's parent; offsetX, offsetY: the grab point, as the layer press stored it. The frame never
// gets smaller than minWidth x minHeight pixels.
QRect layerDragGeometry(const QRect& frame, const QString& handle, int x, int y, int gx, int gy, int offsetX,
                        int offsetY, int minWidth, int minHeight);
