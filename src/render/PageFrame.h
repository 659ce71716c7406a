#pragma once
// What the stages of one page render share: the source, the call's arguments after the style
// re-mapping, the figures worked out once at entry, and the cell pictures scaled for this call.
#include "render/PageRenderer.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRectF>

#include <array>

// Scaled copies of 64 x 64 cell pictures (and other pictures) at the sizes one page draws them:
// each is scaled once per call, then copied, so a page of thousands of cells scales a few dozen.
class PagePictures {
public:
    // Draws the top-left 64 x 64 of pic (the whole picture with whole = true) stretched into dest,
    // its edges rounded to whole pixels. A null picture draws nothing.
    void draw(QPainter& g, const QImage& pic, const QRectF& dest, bool whole = false);
    // Draws an already prepared picture whose look depends on key, made by make at its size once.
    template <typename Make> void drawMade(QPainter& g, quint64 key, const QRectF& dest, Make make);

    static QRect snap(const QRectF& r);

private:
    QHash<QPair<qint64, quint64>, QImage> scaled;
    QHash<QPair<quint64, quint64>, QImage> made;
};

struct PageFrame {
    PageFrame(PageSource& s, QPainter& painter, const PageRenderArgs& args);

    PageSource& src;
    Chart& chart;
    QPainter& g;
    const PageRenderArgs& a;
    int type = 0; // the style code after the entry re-mapping
    int x1 = 0, y1 = 0, nx = 0, ny = 0;
    int cell = 1;
    int offX = 0, offY = 0;
    int cellH = 1;
    double aspect = 1.0;
    int symArea = 0;
    int symSize = 0;
    int majorEvery = 0;
    int look = -1; // the stitch look: -1 plain, 0 diamonds ... 4 round beads
    int W = 0, H = 0;
    // Fill colour of each palette index: thread or alternate colour; the cloth always its own.
    std::array<QColor, 258> fill;
    PagePictures pictures;

    // The page rectangle of the chart block, its grid lines included.
    QRectF block() const;
};

// The colour stage of blocks (0) and symbols on colour (3): background, cells, split halves.
void drawColourStage(PageFrame& f);
// The column pass with the cell pass of each column: symbol, stitched, bead and canvas looks.
void drawColumnPass(PageFrame& f);
// Cell frames and grid lines.
void drawPageGrid(PageFrame& f);
// Backstitch layer, white margins, row and column numbers, centre markers, right strip.
void drawPageNumbers(PageFrame& f);
// Footer, copyright line, title, overlap shading.
void drawPageFooter(PageFrame& f);

// The footer line of a page: the caller's text, or with page numbers the left neighbour's mark and
// the page's own number (1-based); blanks at the ends trimmed.
QString pageFooterText(const QString& title, const QString& prevonleft, bool showPageNo, int pageIndex);
// A line with a pen of width x height hanging right and down from its points.
void drawPagePenLine(QPainter& g, double x1, double y1, double x2, double y2, double penWidth,
                     double penHeight, const QColor& colour);
// Sets the font's size in pixels of the device g draws on (fractions kept).
void setPixelTextSize(QFont& font, const QPainter& g, double pixels);

template <typename Make>
void PagePictures::drawMade(QPainter& g, quint64 key, const QRectF& dest, Make make) {
    const QRect r = snap(dest);
    if (r.width() <= 0 || r.height() <= 0) return;
    const auto k = qMakePair(key, (quint64(quint32(r.width())) << 32) | quint32(r.height()));
    auto it = made.constFind(k);
    if (it == made.constEnd()) it = made.insert(k, make(r.size()));
    g.drawImage(r.topLeft(), *it);
}
