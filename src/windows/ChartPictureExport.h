#pragma once
// Pictures of a whole chart for the File menu's picture exports: the stitched view's cell size and
// picture size, and the one-pixel-a-cell thumbnail.
#include <QImage>
#include <QSize>

class Chart;

// Pixels a cell of the stitched view: 32 up to 150 cells a side, 24 up to 500, else 16.
int stitchedViewCell(int chartWidth, int chartHeight);
// The stitched view's size; a knitting chart keeps its cell proportion (squaresizey / squareSize).
QSize stitchedViewSize(int chartWidth, int chartHeight, int squareSize, int squaresizey);

// One pixel a cell in the cell's first colour, on the cloth colour; null when it cannot be made.
QImage chartThumbnail(const Chart& chart);
