#pragma once
// The page-map page of the pattern book: the chart pages of the first style as small pictures of
// the finished pages, laid out as the pages cover the chart, each with its number.
#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

class Dynapdf;
class DynaPDFGraphics;

// Where the map's cells go on a page of that size. pictureSize: the size of the first page
// picture, or empty when there is none (then half the page).
struct PdfPageMapLayout {
    double pw = 0, ph = 0; // one page picture, before scaling
    double scale = 0;
    double left = 0, top = 0;
    int rows = 0, cols = 0;
    QRectF cell(int row, int col) const; // the page picture's box
    QPointF numberAt(int row, int col) const;
};
PdfPageMapLayout pdfPageMapLayout(QSizeF page, QSizeF pictureSize, int colBands, int rowBands,
                                  int mapPageCount);

// Pictures of pages first to first + count - 1 (numbered from 1) of a finished PDF, each at the
// given size; a page that cannot be rendered is left out, so later ones move up.
QList<QImage> pdfRenderPages(const QString& file, int first, int count, QSize size);

// A chart page as the map shows it, drawn from its cells rather than read back from the book: the
// paper, each cell in the colour it shows there (a symbol or stitch picture by its mean colour),
// and the grid. Lengths in points, from the page's top left.
struct PdfMapPage {
    QSizeF page;
    QPointF origin; // the top left of the page's first cell
    double cellW = 0, cellH = 0;
    int firstCol = 0, firstRow = 0, cols = 0, rows = 0;
    bool grid = false;
    int thickEvery = 10; // lines whose chart index is a multiple are thick; 0: index 0 only
    double thin = 0, thick = 0; // line widths
    bool dashed = false;        // thin lines dashed
    QColor thinColour = Qt::black, thickColour = Qt::black;
};
// The page's picture at size pixels; colour(col, row) gives a cell's colour by its chart index.
QImage pdfMapPagePicture(const PdfMapPage& page, QSize size, const std::function<QRgb(int col, int row)>& colour);

// The pixel size of a map picture: a quarter of the page's points, but no more than the map's
// boxes show (a map of a thousand pages has boxes a few points wide).
QSize pdfMapPictureSize(QSizeF page, const PdfPageMapLayout& layout);

// The mean of a picture's pixels, premultiplied, 0 to 1: the colour it shows laid on a paper.
struct PdfMeanColour {
    double r = 0, g = 0, b = 0, a = 0;
    PdfMeanColour over(const PdfMeanColour& under) const {
        return {r + (1 - a) * under.r, g + (1 - a) * under.g, b + (1 - a) * under.b, a + (1 - a) * under.a};
    }
    static PdfMeanColour of(QRgb opaque) { return {qRed(opaque) / 255.0, qGreen(opaque) / 255.0, qBlue(opaque) / 255.0, 1}; }
    QRgb rgb() const; // as laid on black
};
PdfMeanColour pdfMeanColour(const QImage& picture); // a null picture: fully transparent

// Draws the map on the open page. picture(n) gives page n (from 0) of the map at size; one
// picture is held at a time.
void pdfDrawPageMap(Dynapdf& pdf, DynaPDFGraphics& gfx, const PdfPageMapLayout& layout, int count,
                    QSize size, const std::function<QImage(int n, QSize size)>& picture);
void pdfDrawPageMap(Dynapdf& pdf, DynaPDFGraphics& gfx, const PdfPageMapLayout& layout,
                    const QList<QImage>& pages);
