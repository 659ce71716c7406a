// What a page draws over its cells: cell frames and grid lines, the backstitch layer, the white
// margins, numbers and centre markers, the footer, copyright and title lines and the overlap
// shading.
#include "base/Strings.h"
#include "chart/Chart.h"
#include "render/DesignViewState.h"
#include "render/GridCounting.h"
#include "render/PageFrame.h"
#include "render/PenLine.h"
#include "render/PrintedOverlay.h"
#include "render/RenderSettings.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>
#include <vector>

void drawPagePenLine(QPainter& g, double x1, double y1, double x2, double y2, double penWidth,
                     double penHeight, const QColor& colour) {
    if (!(penWidth > 0 && penHeight > 0)) return;
    if (x1 == x2 || y1 == y2) {
        // The pen's rectangle swept along an upright or level line is one rectangle.
        g.fillRect(QRectF(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + penWidth,
                          std::abs(y2 - y1) + penHeight),
                   colour);
        return;
    }
    drawPenLine(g, QPointF(x1, y1), QPointF(x2, y2), penWidth, penHeight, colour);
}

void setPixelTextSize(QFont& font, const QPainter& g, double pixels) {
    const QPaintDevice* device = g.device();
    const int dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 72;
    font.setPointSizeF(std::max(pixels, 0.5) * 72.0 / dpi);
}

namespace {

// n mod m truncating toward zero; m = 0 leaves n.
int remainder(int n, int m) {
    return m == 0 ? n : n % m;
}

double textWidth(const QPainter& g, const QFont& font, const QString& text) {
    return QFontMetricsF(font, g.device()).horizontalAdvance(text);
}

void drawText(QPainter& g, double x, double y, const QString& text) {
    g.drawText(QPointF(x, y), text);
}

QFont pageFont(const PageFrame& f, double pixels) {
    QFont font(f.src.settings.fontname);
    setPixelTextSize(font, f.g, pixels);
    return font;
}

void fillTriangle(QPainter& g, const QPoint (&points)[3], const QColor& colour) {
    g.setPen(Qt::NoPen);
    g.setBrush(colour);
    g.drawPolygon(points, 3);
}

} // namespace

QString pageFooterText(const QString& title, const QString& prevonleft, bool showPageNo, int pageIndex) {
    if (!showPageNo) return title.trimmed();
    return (prevonleft + QStringLiteral("    ") + Strings::get("mPage") + u' ' +
            QString::number(pageIndex + 1))
        .trimmed();
}

void drawPageGrid(PageFrame& f) {
    const PagePrefs& pr = f.src.prefs;
    if (!pr.chkGrid) return;
    QPainter& g = f.g;
    const Chart& c = f.chart;
    const bool fixed = f.a.fixedPens > 0;
    const double framePen = fixed ? 1 : pr.printthin;
    const double linePen = fixed ? 1 : pr.printthick;
    const double thickPen = fixed ? 2 : pr.printthick;

    if (f.type < 4) {
        // Every cell whose colour has a printed symbol gets its own outline, one pixel larger than
        // the cell, so neighbours share their edges. Outlines of a run of framed cells make one
        // strip per side, drawn as such.
        const int cols = std::max(0, f.nx + 1), rows = std::max(0, f.ny + 1);
        std::vector<char> framed(size_t(cols) * size_t(rows));
        for (int i = 0; i < cols; ++i)
            for (int j = 0; j < rows; ++j) {
                int c1 = 0, c2 = 0, dir = 0;
                const int x = f.x1 + i, y = f.y1 + j;
                if (CellPlane::inside(x, y)) c.GetAllValues(CellIndex(x, y), c1, c2, dir);
                const qint64 s = c.palSymbol[size_t(c1)];
                // Colours without a printed symbol, and the knitting chart's blank, go unframed.
                framed[size_t(i) * size_t(rows) + size_t(j)] = s < 254 && !(c.bIsKnit && s == 19);
            }
        const auto isFramed = [&](int i, int j) { return framed[size_t(i) * size_t(rows) + size_t(j)] != 0; };
        const int pen = int(framePen);
        std::vector<QRect> strips;
        for (int i = 0; i < cols; ++i)
            for (int j = 0; j < rows;) {
                if (!isFramed(i, j)) {
                    ++j;
                    continue;
                }
                int k = j;
                while (k + 1 < rows && isFramed(i, k + 1))
                    ++k;
                const int x = i * f.cell + f.offX, y = j * f.cellH + f.offY + 1;
                const int h = (k - j + 1) * f.cellH + 1;
                strips.emplace_back(x, y, pen, h);
                strips.emplace_back(x + f.cell + 1 - pen, y, pen, h);
                j = k + 1;
            }
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols;) {
                if (!isFramed(i, j)) {
                    ++i;
                    continue;
                }
                int k = i;
                while (k + 1 < cols && isFramed(k + 1, j))
                    ++k;
                const int x = i * f.cell + f.offX, y = j * f.cellH + f.offY + 1;
                const int w = (k - i + 1) * f.cell + 1;
                strips.emplace_back(x, y, w, pen);
                strips.emplace_back(x, y + f.cellH + 1 - pen, w, pen);
                i = k + 1;
            }
        for (const QRect& r : strips)
            if (r.width() > 0 && r.height() > 0) g.fillRect(r, c.ThinGridcolor);
    }

    const QColor red(0xFF, 0, 0);
    const double bottom = f.offY + double(f.ny + 1) * f.cellH;
    const double right = f.offX + double(f.nx + 1) * f.cell;
    const double centreX = std::floor(f.a.centreX), centreY = std::floor(f.a.centreY);
    // A chart numbered from the bottom right has its thick lines counted from there too.
    const bool knit = c.bIsKnit || f.src.PretendKnit;
    const int rightEdge = f.src.ptopleftx + f.a.totalW + 1, bottomEdge = f.src.ptoplefty + f.a.totalH + 1;
    // The centre is an absolute column and row, as every caller gives it.
    for (int i = 0; i <= f.nx + 1; ++i) {
        const double x = f.offX + double(i) * f.cell;
        double pen = linePen;
        if (majorGridLine(f.x1 + i, f.majorEvery, rightEdge, knit) && f.type != 4) {
            pen = thickPen;
            drawPagePenLine(g, x, f.offY, x, bottom, pen, pen, c.ThickGridColor);
        }
        if (double(f.x1 + i) == centreX && pr.bPrintCentres && f.type < 4)
            drawPagePenLine(g, x, f.offY, x, bottom, pen, pen, red);
    }
    for (int j = 0; j <= f.ny + 1; ++j) {
        const double y = f.offY + double(j) * f.cellH;
        double pen = linePen;
        if (majorGridLine(f.y1 + j, f.majorEvery, bottomEdge, knit) && f.type != 4) {
            pen = thickPen;
            drawPagePenLine(g, f.offX, y, right, y, pen, pen, c.ThickGridColor);
        }
        if (double(f.y1 + j) == centreY && pr.bPrintCentres && f.type < 4)
            drawPagePenLine(g, f.offX, y, right, y, pen, pen, red);
    }
}

void drawPageNumbers(PageFrame& f) {
    QPainter& g = f.g;
    const Chart& c = f.chart;
    const PagePrefs& pr = f.src.prefs;
    drawbackstitches_onprinter(f.src, g, f.x1, f.y1, f.offX, f.offY, f.cell, f.type, f.block());

    // Whatever reached past the chart block goes.
    const int blockBottom = f.offY + (f.ny + 1) * f.cellH;
    g.fillRect(QRect(0, 0, f.offX, f.H), Qt::white);
    g.fillRect(QRect(0, 0, f.W, f.offY), Qt::white);
    g.fillRect(QRect(0, blockBottom + 2, f.W, f.H - blockBottom), Qt::white);
    g.fillRect(QRect(f.offX + (f.nx + 1) * f.cell + 1, 0, f.W, f.H), Qt::white);

    const QFont font = pageFont(f, f.cellH * 0.66f);
    g.setFont(font);
    g.setPen(Qt::black);
    const bool knit = c.bIsKnit || f.src.PretendKnit;
    const double centreX = std::floor(f.a.centreX), centreY = std::floor(f.a.centreY);
    const int rightEdge = f.src.ptopleftx + f.a.totalW + 1;
    // A knitting chart's columns count from the right: a thick line carries the number of the
    // column to its right, the columns it closes off.
    // A number the centre marker would cover stands clear of it, on the side it stood on.
    const double gap = 0.1 * f.cell;
    for (int i = knit ? 0 : 1; i <= f.nx + 1; ++i) {
        const bool marker = i >= 1 && double(f.x1 + i) == centreX && pr.bPrintCentres;
        const int shift = f.a.centreX - std::trunc(f.a.centreX) > 0.2 ? f.cell / 2 : 0;
        const int left = int(i * f.cell + f.offX - f.cell / 2.0);
        if (pr.printRowNumbers && majorGridLine(f.x1 + i, f.majorEvery, rightEdge, knit)) {
            const int colNo = f.x1 + i - f.src.ptopleftx;
            const int count = gridLineCount(f.x1 + i, rightEdge, knit);
            g.setPen(Qt::black);
            if (!knit) {
                const QString t = QString::number(colNo);
                double x = (i - 0.8) * f.cell + f.offX;
                const double w = textWidth(g, font, t);
                if (marker && x + w > left + shift) x = left + shift - gap - w;
                drawText(g, x, f.offY, t);
            } else if (count > 0 && i <= f.nx) {
                double x = double(i) * f.cell + f.offX;
                if (marker && x < left + f.cell + shift) x = left + f.cell + shift + gap;
                drawText(g, x, f.offY, QString::number(count));
            }
        }
        if (marker) {
            const int top = f.offY - f.cellH;
            const QPoint points[3] = {{left + shift, top},
                                      {left + f.cell + shift, top},
                                      {int(left + f.cell / 2.0 + shift), top + f.cellH}};
            fillTriangle(g, points, Qt::black);
        }
    }
    const double ascent = QFontMetricsF(font, g.device()).ascent();
    for (int i = 1; i <= f.ny + 1; ++i) {
        const int rowNo = f.y1 + i - f.src.ptoplefty;
        const bool marker = double(f.y1 + i) == centreY && pr.bPrintCentres;
        const int shift = f.a.centreY - centreY > 0.2 ? f.cell / 2 : 0;
        const int left = f.offX - f.cell;
        const int top = int(f.offY + i * f.cellH - f.cell / 2.0);
        // The number's right end and baseline: it moves left of a marker that would cover it.
        const auto clear = [&](double x, double w, double y) {
            const bool covered = marker && x + w > left && y > top + shift && y - ascent < top + f.cellH + shift;
            return covered ? left - gap - w : x;
        };
        if (pr.printRowNumbers) {
            g.setPen(Qt::black);
            if (!knit && remainder(f.y1 + i, f.majorEvery) == 0) {
                const QString t = QString::number(rowNo);
                const double w = textWidth(g, font, t), y = f.offY + double(i) * f.cellH;
                drawText(g, clear(f.offX - w, w, y), y, t);
            } else if (knit && remainder(f.a.totalH - rowNo, 2) == 0) {
                const QString t = QString::number(f.a.totalH - rowNo + 2);
                const double y = f.offY + double(i) * f.cellH - 3;
                drawText(g, clear(f.offX - textWidth(g, font, QStringLiteral("AAAA")), textWidth(g, font, t), y), y,
                         t);
            }
        }
        if (marker) {
            const QPoint points[3] = {{left, top + shift},
                                      {left + f.cell, int(top + f.cellH / 2.0) + shift},
                                      {left, top + f.cellH + shift}};
            fillTriangle(g, points, Qt::black);
        }
    }
    g.fillRect(QRect(f.W - f.offX, 0, f.W, f.H), Qt::white);
}

void drawPageFooter(PageFrame& f) {
    QPainter& g = f.g;
    const Chart& c = f.chart;
    const PagePrefs& pr = f.src.prefs;
    const bool titled = pr.printtitle && !c.ChartTitle.isEmpty();
    const int extra = titled ? 2 * f.cell : 0;
    QFont font = pageFont(f, f.cellH);
    g.setFont(font);
    g.setPen(Qt::black);
    const double baseline = f.H - f.offY + extra;
    const QString footer =
        f.a.showFooter ? pageFooterText(f.a.title, f.src.prevonleft, pr.bShowPageNo, f.a.pageIndex) : QString();
    if (f.a.showFooter) drawText(g, f.offX, baseline, footer);
    // A footer that already is the copyright text (pages without numbers) is not written twice.
    if (pr.mPdfCopyrite && !c.mCopyRite.trimmed().isEmpty() && footer != c.mCopyRite.trimmed()) {
        const double x = f.W - f.offX - textWidth(g, font, c.mCopyRite) + 2 * f.cell;
        // A copyright too long to stand beside the footer goes on the line below it, its right end
        // where it was, rather than over the footer's words.
        const double footerEnd = footer.isEmpty() ? -1e9 : f.offX + textWidth(g, font, footer) + f.cell;
        drawText(g, x, x < footerEnd ? baseline + 1.25 * f.cellH : baseline, c.mCopyRite);
    }
    if (titled) {
        const QString t = c.ChartTitle.trimmed();
        // Shrunk a pixel at a time until it fits 95 % of the page, but never below 8.
        int size = 2 * f.cellH;
        QFont big = pageFont(f, size);
        while (size > 8 && textWidth(g, big, t) > f.W * 0.95) {
            --size;
            setPixelTextSize(big, g, size);
        }
        g.setFont(big);
        drawText(g, (f.W - textWidth(g, big, t)) / 2, f.offY - f.cellH - f.cellH * 0.3, t);
        g.setFont(font);
    }
    // About 80 % of a light grey over the repeated rows and columns.
    const QColor shade(0xF2, 0xF2, 0xF2, 204);
    const int p = pr.pdfOverlap;
    if (f.a.colOverlap)
        g.fillRect(QRectF(f.offX, f.offY, double(f.cell) * p, double(f.ny + 1) * f.cellH), shade);
    if (f.a.rowOverlap) {
        if (!f.a.colOverlap)
            g.fillRect(QRectF(f.offX, f.offY, double(f.cell) * (f.nx + 1), double(p) * f.cellH), shade);
        else
            g.fillRect(QRectF(f.offX + double(f.cell) * p, f.offY,
                              double(f.cell) * (f.nx + 1) - double(f.cell) * p, double(p) * f.cellH),
                       shade);
    }
}
