#pragma once
// The renderer's call into the chart layers. It arrives with its own subsystem; until then it draws
// nothing and says so once in the log.
class Chart;
class QPainter;

// Draws the chart's visible layers for the cell range at the cell size: with onionPass only the
// "ONION" layers (under the cells), else every other kind (over them).
void Layers_DrawAll(Chart& chart, QPainter& g, int visibleCols, int visibleRows, int left, int top,
                    int cellWidth, int cellHeight, bool onionPass);
