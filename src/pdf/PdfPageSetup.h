#pragma once
// What every new page of the pattern book gets: its size and the document information, and the grid
// of a chart page. Plain forms: thin lines between cells, thick ones every few cells.
#include <QColor>

class Dynapdf;
class PDFSettings;

// Sets the size of the open page (and of those appended later) from the page-size code, turns it
// for landscape, and writes the producer, title and author.
void saveasPDF_PageSize(Dynapdf& pdf, int pageFormatCode, const PDFSettings& settings,
                        const QString& producer);

// The grid over (or, shifted by offset, under) a chart page's cells.
struct PdfGridArgs {
    int firstCol = 0, lastCol = 0, firstRow = 0, lastRow = 0;
    double left = 0, top = 0; // page position of the first cell's top left
    double squareSize = 0, squareSizeY = 0;
    double offset = 0;          // shift right and down: half a cell under tent stitches
    int thickLineEvery = 10;    // chart columns and rows between thick lines, counted from 0
    double thin = 0, thick = 0; // line widths; 0 picks a width from the cell size
    QColor thinColour = Qt::black, thickColour = Qt::black;
};
void saveasPDFDoPDFGRid(Dynapdf& pdf, const PdfGridArgs& grid);
