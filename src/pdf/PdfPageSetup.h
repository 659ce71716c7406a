#pragma once
// What every new page of the pattern book gets: its size and the document information, and the grid
// of a chart page.
#include <QColor>

#include <vector>

class Dynapdf;
class PDFSettings;

// Sets the size of the open page (and of those appended later) from the page-size code, turns it
// for landscape, and writes the producer, title and author. The paper sizes with a code of their
// own (A3, A4, A5, Letter) go by code; the others by width and height.
void saveasPDF_PageSize(Dynapdf& pdf, int pageFormatCode, const PDFSettings& settings,
                        const QString& producer);

// The grid over (or, shifted by offset, under) a chart page's cells.
struct PdfGridArgs {
    int firstCol = 0, lastCol = 0, firstRow = 0, lastRow = 0;
    double left = 0, top = 0; // page position of the first cell's top left
    double squareSize = 0, squareSizeY = 0;
    // Lines move left and up by this much (half a cell under tent stitches, so that they run
    // through the cell centres); the extents and the frame stay on the cell area.
    double offset = 0;
    int thickLineEvery = 10;    // lines whose chart index is a multiple are thick; 0: index 0 only
    bool fromFarEnd = false;    // counted from the chart's right and bottom edges (numbered from there)
    double thin = 0, thick = 0; // line weights in 64ths of the cell width (0: a hairline)
    QColor thinColour = Qt::black, thickColour = Qt::black;
    bool dashed = false; // thin lines dashed
    bool tent = false;   // tent-stitch page: a frame round the cells
    double colCount = -1; // cell columns on the page; below 0: lastCol - firstCol + 1
    // Centre lines in red at Floor(chart size / 2) + the numbering offset, when centres is set.
    bool centres = false;
    int chartWidth = 0, chartHeight = 0, xoffset = 0, yoffset = 0;
    // Filled with the triangle (x, y of three corners at 1..6) that points at a centre line on the
    // page, for the caller to fill; left alone when the page holds no centre line.
    std::vector<int>* colCentreMark = nullptr;
    std::vector<int>* rowCentreMark = nullptr;
};
void saveasPDFDoPDFGRid(Dynapdf& pdf, const PdfGridArgs& grid);
