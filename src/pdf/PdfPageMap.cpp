/*
 * Works out a grid of thumbnails for a map page, renders pages of a finished PDF to images and
 * draws them into the grid. The layout comes first and the other steps read it: it can be made
 * without a picture, so pdfMapPictureSize can derive a pixel size from it before pdfRenderPages
 * makes the images. Drawing walks the same layout cell by cell and leaves placing each picture to
 * a callback; the overload for a list of images supplies one that inserts them.
 */
#include "pdf/PdfPageMap.h"

#include "pdf/DynaPDFGraphics.h"
#include "platform/Dynapdf.h"

#include <QPainter>
#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>

#include <algorithm>
#include <cmath>

// Each slot is pw by ph times scale, and the picture takes the middle 90 percent: a slot 150 wide
// holds a picture of 135 that starts 7.5 in, which leaves a gap between neighbours.
QRectF PdfPageMapLayout::cell(int row, int col) const {
    return QRectF(left + pw * 0.05 * scale + pw * scale * col, top + ph * 0.05 * scale + ph * scale * row,
                  pw * scale * 0.9, ph * scale * 0.9);
}

QPointF PdfPageMapLayout::numberAt(int row, int col) const {
    return QPointF(left + pw * 0.15 * scale + pw * scale * col, top + ph * 0.85 * scale + ph * scale * row);
}

PdfPageMapLayout pdfPageMapLayout(QSizeF page, QSizeF pictureSize, int colBands, int rowBands,
                                  int mapPageCount) {
    PdfPageMapLayout l;
    double totalW = 0, totalH = 0;
    if (!pictureSize.isEmpty()) {
        l.pw = pictureSize.width();
        l.ph = pictureSize.height();
        totalW = l.pw * colBands;
        totalH = l.ph * rowBands;
    } else {
        l.pw = page.width() / 2;
        l.ph = page.height() / 2;
        totalW = std::trunc(page.width() * colBands / 2);
        totalH = std::trunc(page.height() * rowBands / 2);
    }
    const double availW = std::trunc(page.width() * 0.9), availH = std::trunc(page.height() * 0.8);
    const double rW = totalW > 0 ? availW / totalW : 0, rH = totalH > 0 ? availH / totalH : 0;
    // The smaller ratio wins so that both directions fit. A 600 x 800 page with 4 x 3 bands and no
    // picture gives 540 / 1200 = 0.45 and 640 / 1200 = 0.53, so scale is 0.45 and left is 30.
    l.scale = rW > rH ? rH : rW;
    l.left = std::trunc((page.width() - totalW * l.scale) / 2);
    l.top = std::trunc(availH * 0.14);
    l.cols = colBands;
    // Whole rows only: 12 pages in 4 bands make 3 rows.
    l.rows = colBands > 0 ? mapPageCount / colBands : mapPageCount;
    return l;
}

QList<QImage> pdfRenderPages(const QString& file, int first, int count, QSize size) {
    QList<QImage> pictures;
    QPdfDocument doc;
    if (doc.load(file) != QPdfDocument::Error::None) return pictures;
    // Smoothing is lost at this size anyway and costs most of the time.
    QPdfDocumentRenderOptions options;
    options.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::ImageAliased |
                           QPdfDocumentRenderOptions::RenderFlag::PathAliased);
    for (int i = first; i < first + count; ++i) {
        if (i < 1 || i > doc.pageCount()) continue;
        const QImage drawn = doc.render(i - 1, size, options);
        if (drawn.isNull()) continue;
        // The renderer leaves the paper transparent.
        QImage paper(drawn.size(), QImage::Format_RGB32);
        paper.fill(Qt::white);
        // The painter is a temporary, so painting has ended before the image goes into the list.
        QPainter(&paper).drawImage(0, 0, drawn);
        pictures.append(paper);
    }
    return pictures;
}

QSize pdfMapPictureSize(QSizeF page, const PdfPageMapLayout& layout) {
    const QSize half(int(page.width() / 2), int(page.height() / 2));
    if (half.isEmpty()) return half;
    // Four pixels a point of the box: sharper than any printer shows a thumbnail.
    const double box = layout.pw * layout.scale * 0.9 * 4;
    // Never enlarges past half the page. On a 600 x 800 page, slots 13.5 wide give a box of 48.6,
    // f = 0.162 and a picture of 49 x 65; rounding up with a minimum of 1 keeps both sides above
    // 0.
    const double f = std::min(1.0, box / half.width());
    return QSize(std::max(1, int(std::ceil(half.width() * f))), std::max(1, int(std::ceil(half.height() * f))));
}

void pdfDrawPageMap(DynaPDFGraphics& gfx, const PdfPageMapLayout& layout, int count,
                    const std::function<void(int, const QRectF&)>& place) {
    gfx.TextSize(layout.ph * layout.scale * 0.2 + 0.05);
    int n = 0;
    for (int r = 0; r < layout.rows; ++r) {
        for (int c = 0; c < layout.cols; ++c, ++n) {
            if (n >= count) continue;
            const QRectF box = layout.cell(r, c);
            // Shadow, paper, picture, frame and number go down in this order, each over the last.
            gfx.ForeColor(QColor(0xC0, 0xC0, 0xC0));
            gfx.FillRect(box.x() + 3, box.y() + 3, box.width(), box.height());
            gfx.ForeColor(Qt::white);
            gfx.FillRect(box.x(), box.y(), box.width(), box.height());
            place(n, box);
            gfx.ForeColor(QColor(0, 0, 0xD0));
            gfx.DrawRect(box.x(), box.y(), box.width(), box.height());
            gfx.ForeColor(QColor(0xF0, 0, 0));
            const QPointF at = layout.numberAt(r, c);
            gfx.DrawString(QString::number(n + 1), at.x(), at.y());
        }
    }
}

void pdfDrawPageMap(Dynapdf& pdf, DynaPDFGraphics& gfx, const PdfPageMapLayout& layout,
                    const QList<QImage>& pages) {
    pdfDrawPageMap(gfx, layout, int(pages.size()), [&pdf, &pages](int n, const QRectF& box) {
        pdf.InsertPicture(pages[n], box.x(), box.y(), box.width(), box.height());
    });
}
