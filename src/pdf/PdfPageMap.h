#pragma once
// The page-map page of the pattern book: the chart pages of the first style as small pictures of
// the finished pages, laid out as the pages cover the chart, each with its number.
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

// The pixel size of a map picture: half the page's points, but no more than the map's
// boxes show (a map of a thousand pages has boxes a few points wide).
QSize pdfMapPictureSize(QSizeF page, const PdfPageMapLayout& layout);

// Draws the map on the open page. place(n, box) places the picture of page n (from 0) of the map
// in its box.
void pdfDrawPageMap(DynaPDFGraphics& gfx, const PdfPageMapLayout& layout, int count,
                    const std::function<void(int n, const QRectF& box)>& place);
void pdfDrawPageMap(Dynapdf& pdf, DynaPDFGraphics& gfx, const PdfPageMapLayout& layout,
                    const QList<QImage>& pages);
