#pragma once
// The internal clip drawn as the paste preview shows it: its cells, split halves, lines and marks in
// the clip palette's colours, flat, one cell to a block of pixels, its first column and row at the
// painter's origin.
#include "chart/InternalClip.h"

class Chart;
class QPainter;

// Draws the clip with cells cellWidth x cellHeight (0: square). Only the columns and rows the
// painter's device reaches are visited, so a large clip costs what the picture shows. Sequins,
// buttons and sized beads are drawn by the mark painter in buttonChart's palette and fabric count,
// and skipped without one. Pure white threads are drawn a shade darker so that they stay visible on
// a preview whose white is transparent. A failure is logged and leaves what was drawn.
// firstColumn and firstRow (from the clip's left and top) land on the origin instead, for a
// picture of a window into a large clip.
void rendermotif(QPainter& g, const InternalClip& clip, int cellWidth, int cellHeight,
                 const Chart* buttonChart = nullptr, int firstColumn = 0, int firstRow = 0);
// The clip's lines, then its marks, relative to the cell rectangle left..right x top..bottom; a line
// or mark with an end beyond right + 1 or bottom + 1 is left out whole.
void renderbs(QPainter& g, const InternalClip& clip, int left, int top, int right, int bottom, int cellWidth,
              int cellHeight, const Chart* buttonChart = nullptr);
