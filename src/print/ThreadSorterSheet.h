#pragma once
// The thread-sorter sheet: labelled boxes, one per palette entry, in columns down each page, each
// with a colour chip, the thread's symbol, its number and its name. Drawn straight on a printer's
// sheets.
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

class Chart;
class QPagedPaintDevice;

// The sheet's measures in device units for a page W x H, box rows u high (half an inch) and n columns.
struct ThreadSorterLayout {
    int u = 0;    // box row height
    int y0 = 0;   // top of the first row
    int gap = 0;  // space left of each column
    int boxW = 0; // box width
    int rows = 0; // boxes per column
    int columns = 0;
    double columnLeft(int c) const { return u / 2.0 + gap + c * double(gap + boxW); }
    int rowTop(int r) const { return y0 + r * u; }
};
ThreadSorterLayout threadSorterLayout(int width, int height, int u, int columns);

// The parts of one box at (x, y), in device units. They keep the proportions of a box at 72 units
// an inch (u = 36: a chip 15 wide, a 14 x 14 symbol, the divider at 17, texts from 19, pens of 1)
// and grow with u, so the box reads the same on a 600 dpi printer as on the screen.
struct ThreadSorterBox {
    QRectF outline;
    double corner = 0; // radius of the outline's corners
    double pen = 1;    // outline pen width
    QRectF chip;       // the thread's colour
    QRectF symbol;     // the symbol tile, scaled into it
    QRectF divider;    // filled
    QPointF numberAt;  // left end of the baseline
    QPointF nameAt;
    double numberSize = 0; // text sizes in device units
    double nameSize = 0;
};
ThreadSorterBox threadSorterBox(int u, int boxW, double x, double y);

// Prints the sheet on device with n columns of boxes (at least 1); returns the sheets printed, 0 for
// an empty palette or a page too short for one row of boxes (logged). windowTitle names the chart
// when it has no title of its own; blackSymbols holds 64 x 64 symbol tiles side by side.
int printThreadSorter(const Chart& chart, QPagedPaintDevice& device, int columns, const QString& windowTitle,
                      const QString& fontname, const QImage& blackSymbols);
