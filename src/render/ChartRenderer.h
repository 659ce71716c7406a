#pragma once
// Drawing a chart window's visible cells: the full render into OffScreen (and its copy into of2),
// the single-cell repaint after an edit, and the display colours of the palette.
class Chart;
class DesignViewState;
class QColor;
struct RenderSettings;

// Renders the visible part of the chart into view.OffScreen in the chart's view style: cells, grid,
// comment boxes, letter labels, upper layers and backstitches, then copies it into view.of2 and adds
// the progress marks to OffScreen. overlaysOnly skips the cells and grid. Normalises the cell size
// first; a render asked for while one runs returns at once. Failures are logged, never thrown.
void DrawOffSCreen(Chart& chart, DesignViewState& view, const RenderSettings& settings,
                   bool overlaysOnly = false);

// OffScreen into of2, pixel for pixel: the canvas shows the picture as rendered, marks included.
void copyIntoOverlay(DesignViewState& view);

// Repaints cell (x, y) into OffScreen right after an edit, copies that part into of2 and tells
// view.canvasChanged which canvas rectangle changed. Failures are logged, never thrown.
void DrawStitch(Chart& chart, DesignViewState& view, const RenderSettings& settings, int x, int y);

// The colour palette entry i is shown in: the highlight colours in highlight mode, else the shown
// colourway's colour, else the thread colour.
QColor palRGBMethod(const Chart& chart, const DesignViewState& view, const RenderSettings& settings, int i);

// Fills view.palRGBLighter for highlight mode: greys by brightness, the active entry &hD00000.
// Does nothing when highlight mode is off.
void CreateLighter(const Chart& chart, DesignViewState& view);
