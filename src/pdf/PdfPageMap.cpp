#include "pdf/PdfPageMap.h"

#include "pdf/DynaPDFGraphics.h"
#include "platform/Dynapdf.h"

#include <QPainter>
#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>

#include <algorithm>
#include <cmath>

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
    l.scale = rW > rH ? rH : rW;
    l.left = std::trunc((page.width() - totalW * l.scale) / 2);
    l.top = std::trunc(availH * 0.14);
    l.cols = colBands;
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
        QPainter(&paper).drawImage(0, 0, drawn);
        pictures.append(paper);
    }
    return pictures;
}

QImage pdfMapPagePicture(const PdfMapPage& page, QSize size, const std::function<QRgb(int, int)>& colour) {
    QImage out(size, QImage::Format_RGB32);
    if (out.isNull()) return out;
    out.fill(Qt::white);
    if (page.page.isEmpty() || page.cols < 1 || page.rows < 1) return out;
    const double kx = size.width() / page.page.width(), ky = size.height() / page.page.height();
    // One pixel a cell, then scaled onto the cells' area: averaged where cells are smaller than a
    // pixel, sharp-edged where they are larger, as the page's own picture shows them.
    QImage cells(page.cols, page.rows, QImage::Format_RGB32);
    for (int r = 0; r < page.rows; ++r) {
        auto* line = reinterpret_cast<QRgb*>(cells.scanLine(r));
        for (int c = 0; c < page.cols; ++c)
            line[c] = colour(page.firstCol + c, page.firstRow + r);
    }
    const QRectF area(page.origin.x() * kx, page.origin.y() * ky, page.cols * page.cellW * kx,
                      page.rows * page.cellH * ky);
    const QRect target(int(std::lround(area.left())), int(std::lround(area.top())),
                       std::max(1, int(std::lround(area.width()))), std::max(1, int(std::lround(area.height()))));
    const bool shrinks = target.width() < page.cols || target.height() < page.rows;
    QPainter p(&out);
    p.drawImage(target.topLeft(), cells.scaled(target.size(), Qt::IgnoreAspectRatio,
                                               shrinks ? Qt::SmoothTransformation : Qt::FastTransformation));
    if (!page.grid) return out;
    p.setRenderHint(QPainter::Antialiasing, true);
    // A line thinner than a pixel is drawn a pixel wide and as faint as it is thin: a hairline
    // grid leaves the cells' colours as they are, a heavy one shows. Dashes cover half the length.
    const auto line = [&](int index, QPointF from, QPointF to) {
        const bool thick = page.thickEvery == 0 ? index == 0 : index % page.thickEvery == 0;
        const double width = (thick ? page.thick : page.thin) * kx;
        double cover = std::min(1.0, width);
        if (!thick && page.dashed) cover /= 2;
        if (cover < 0.02) return;
        p.setOpacity(cover);
        p.setPen(QPen(thick ? page.thickColour : page.thinColour, std::max(1.0, width), Qt::SolidLine, Qt::FlatCap));
        p.drawLine(from, to);
    };
    for (int i = 0; i <= page.cols; ++i) {
        const double x = area.left() + i * page.cellW * kx;
        line(page.firstCol + i, QPointF(x, area.top()), QPointF(x, area.bottom()));
    }
    for (int j = 0; j <= page.rows; ++j) {
        const double y = area.top() + j * page.cellH * ky;
        line(page.firstRow + j, QPointF(area.left(), y), QPointF(area.right(), y));
    }
    return out;
}

QSize pdfMapPictureSize(QSizeF page, const PdfPageMapLayout& layout) {
    const QSize quarter(int(page.width() / 4), int(page.height() / 4));
    if (quarter.isEmpty()) return quarter;
    // Four pixels a point of the box: sharper than any printer shows a thumbnail.
    const double box = layout.pw * layout.scale * 0.9 * 4;
    const double f = std::min(1.0, box / quarter.width());
    return QSize(std::max(1, int(std::ceil(quarter.width() * f))), std::max(1, int(std::ceil(quarter.height() * f))));
}

QRgb PdfMeanColour::rgb() const {
    const auto channel = [](double v) { return std::clamp(int(std::lround(v * 255)), 0, 255); };
    return qRgb(channel(r), channel(g), channel(b));
}

PdfMeanColour pdfMeanColour(const QImage& picture) {
    PdfMeanColour m;
    if (picture.isNull()) return m;
    const QImage premul = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    quint64 r = 0, g = 0, b = 0, a = 0;
    for (int y = 0; y < premul.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(premul.constScanLine(y));
        for (int x = 0; x < premul.width(); ++x) {
            r += quint64(qRed(line[x]));
            g += quint64(qGreen(line[x]));
            b += quint64(qBlue(line[x]));
            a += quint64(qAlpha(line[x]));
        }
    }
    const double n = double(premul.width()) * premul.height() * 255.0;
    return {double(r) / n, double(g) / n, double(b) / n, double(a) / n};
}

void pdfDrawPageMap(Dynapdf& pdf, DynaPDFGraphics& gfx, const PdfPageMapLayout& layout, int count,
                    QSize size, const std::function<QImage(int, QSize)>& picture) {
    gfx.TextSize(layout.ph * layout.scale * 0.2 + 0.05);
    int n = 0;
    for (int r = 0; r < layout.rows; ++r) {
        for (int c = 0; c < layout.cols; ++c, ++n) {
            if (n >= count) continue;
            const QRectF box = layout.cell(r, c);
            gfx.ForeColor(QColor(0xC0, 0xC0, 0xC0));
            gfx.FillRect(box.x() + 3, box.y() + 3, box.width(), box.height());
            gfx.ForeColor(Qt::white);
            gfx.FillRect(box.x(), box.y(), box.width(), box.height());
            pdf.InsertPicture(picture(n, size), box.x(), box.y(), box.width(), box.height());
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
    pdfDrawPageMap(pdf, gfx, layout, int(pages.size()), QSize(),
                   [&pages](int n, QSize) { return pages[n]; });
}
