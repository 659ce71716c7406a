#pragma once
// The colourways sheet: one row per palette entry with four boxes, the main thread and colourways
// 1 to 3, each a swatch and a thread text; the main box shows the symbol too. Drawn straight on a
// printer's sheets, from the colourway tables the view holds (setupcolorways is not run here).
#include <QString>

class Chart;
class DesignViewState;
class QPagedPaintDevice;
struct RenderSettings;

// The sheet's measures in device units for a page W x H at vres dots an inch.
struct ColourwaysSheetLayout {
    int a = 0; // row height, half an inch
    int c = 0; // top of the first row
    int d = 0; // gap between boxes
    int b = 0; // box width
    int rows = 0;
    double boxLeft(int l) const { return a / 2.0 + d + l * (b + d); }
    int rowTop(int r) const { return c + a * r; }
};
ColourwaysSheetLayout colourwaysSheetLayout(int width, int height, int vres);

// The second header line of a printed sheet: the chart's title, else its file name without ".chart".
QString sheetTitle(const Chart& chart, const QString& windowTitle);

// At most this many sheets; entries after them are left out.
inline constexpr int kColourwaysSheetPages = 101;

// Prints the sheet on device, which the command has had the user choose; returns the sheets
// printed. An empty palette prints nothing (the command asks for no printer then).
// windowTitle names the chart when it has no title of its own.
int PrintColorways(const Chart& chart, const DesignViewState& view, const RenderSettings& settings,
                   QPagedPaintDevice& device, const QString& windowTitle);
