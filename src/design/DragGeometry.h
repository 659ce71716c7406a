#pragma once
// The arithmetic of the drag engine, apart from any window: snapping the end of a backstitch or
// bugle, the canvas edges and their auto-scroll, the free-stroke grid and the half-cell corner.
#include <QPointF>
#include <QRect>

// The backstitch or bugle end coordinate v (cells): Shift leaves it, Alt floors it, else it moves
// to the next grid line past the first tenth of a cell, or to the nearest half cell.
double snapToolEnd(double v, bool shift, bool alt, bool roundToHalves);
// The press's snap of a start coordinate (no Alt rule).
double snapToolStart(double v, bool roundToHalves);

// A pointer less than 20 pixels left of the canvas, or right of or below it.
bool atCanvasEdge(int x, int y, int canvasWidth, int canvasHeight);

struct ScrollBarValues {
    int h = 0;
    int hMaximum = 0;
    int v = 0;
    int vMaximum = 0;
};
// One auto-scroll call at an edge: 10 right or down while more than 10 below the maximum, up to
// two steps of 10 left while above 10.
ScrollBarValues autoScrollStep(int x, int y, int canvasWidth, int canvasHeight, ScrollBarValues bars);

// The nearest point of a free stroke's grid (view cells; step 1, or 0.5 with Shift).
QPointF strokeGridPoint(int x, int y, int cellWidth, int cellHeight, bool shift);
// The pointer is within a tenth of a cell of one of that point's grid lines.
bool strokeCaptures(int x, int y, int cellWidth, int cellHeight, QPointF gridPoint);

// Top-left corner, in chart cells, of the half cell under the pointer.
QPointF halfCellCorner(int x, int y, int cellWidth, int cellHeight, int topLeftX, int topLeftY);

// A rectangle given by a corner and signed extents: negative ones reach left of or above it.
QRect signedRect(int x, int y, int width, int height);
