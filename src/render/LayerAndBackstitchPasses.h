#pragma once
// The renderer's calls into the chart layers and the backstitch and knot drawing. Both arrive with
// their own subsystems; until then they draw nothing and say so once in the log.
class Chart;
class DesignViewState;
class QPainter;

// Draws the chart's visible layers for the cell range at the cell size: with onionPass only the
// "ONION" layers (under the cells), else every other kind (over them).
void Layers_DrawAll(Chart& chart, QPainter& g, int visibleCols, int visibleRows, int left, int top,
                    int cellWidth, int cellHeight, bool onionPass);
// Draws the visible backstitches, knots and beads into view.OffScreen.
void DrawBackStitches(Chart& chart, DesignViewState& view);
