/*
 * Does the arithmetic for printing a chart: paper measures, picture size, how many cells and key
 * lines fit a page, how ranges are cut into pages, and a small map of the pages. The functions
 * keep no changing state and work on each other's results: pageSetupOf supplies the measures for
 * the scale factors and picture size, and the row and key line counts suit the span functions.
 * Those answer an impossible capacity with an empty list, while the refusal functions put the same
 * limits into words.
 */
#include "print/PageLayout.h"

#include "base/Strings.h"

#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

PageSetupInfo pageSetupOf(const QPrinter& printer) {
    PageSetupInfo ps;
    // At least 1, because later functions divide by the resolution.
    const int res = std::max(1, printer.resolution());
    const QRect full = printer.pageLayout().fullRectPixels(res);
    ps.width = full.width();
    ps.height = full.height();
    ps.hres = ps.vres = res;
    return ps;
}

double previewScaleFactor(const PageSetupInfo& ps, double overrideQuality) {
    if (overrideQuality > 0) return overrideQuality;
    return ps.width / ps.hres > 22.0 ? 1.0 : 3.0;
}

double printerScaleFactor(const PageSetupInfo& ps, double overrideQuality) {
    if (overrideQuality > 0) return overrideQuality;
    // From 100 dpi up the factor counts whole 150s within 1 to 3: 300 dpi gives 2, 600 dpi gives
    // 4, cut to 3.
    const double r = ps.hres;
    if (r < 100) return ps.width / r > 22.0 ? 2.0 : 3.0;
    // 100 to 149 dpi would give 0: a picture with no pixels.
    return std::clamp(std::floor(r / 150.0), 1.0, 3.0);
}

// The 0.45 inch comes off the longer side, or the height of a square page. Letter portrait at
// factor 3 gives 8.5 * 432 = 3672 by 10.55 * 432, cut to 4557.
QSize pagePictureSize(const PageSetupInfo& ps, double factor, double heightRes) {
    const bool landscape = ps.height < ps.width;
    const double w = ps.width / ps.hres - (landscape ? 0.45 : 0.0);
    const double h = ps.height / heightRes - (landscape ? 0.0 : 0.45);
    return QSize(int(w * 72 * factor * 2), int(h * 72 * factor * 2));
}

ChartPageLayout chartPageLayout(const ChartPageInputs& in) {
    ChartPageLayout l;
    const int across = 2 * in.margin + in.columns;
    if (across <= 0 || in.scale <= 0) return l;
    const double m = in.margin;
    l.unit = in.width / (across * in.scale);
    // The scale cancels out here: a width of 1080 with 50 columns and margins of 2 gives 1080 / 54
    // = 20 at any scale. It does change unit and the key line height.
    l.cellW = l.unit * in.scale;
    l.cell = int(l.cellW);
    l.cellH = l.unit * in.scale * in.aspect;
    l.leftEdge = l.unit * in.scale * m;
    l.offX = int(l.leftEdge);
    l.offY = int(l.unit * in.scale * (m + (in.title ? 2 : 0)));
    if (l.cellH > 0)
        l.rows = int((in.height - l.unit * in.scale * m) / l.cellH - m - (in.title ? 2.0 : 0.0)) -
                 (in.copyright ? 2 : 0);
    const double line = in.keyFontSize * 1.1 * in.scale;
    if (line > 0) l.keyLines = int((in.height - 2 * l.unit * in.scale * m) / line) - 2 - (in.title ? 3 : 0);
    return l;
}

QList<PageSpan> pageSpans(int first, int last, int per, int overlap) {
    QList<PageSpan> spans;
    // An overlap equal to per would make the step 0 and the loop endless. For cells 0 to 99, per
    // 50 and overlap 5, the spans are {0, 49}, {45, 49} and {90, 9}; the second number is the
    // offset of the last cell, not a count.
    if (per < 1 || overlap < 0 || overlap >= per) return spans;
    // Later pages start overlap cells back, so they need more than overlap cells still to show.
    for (int p = first; spans.isEmpty() ? p <= last : last - p >= overlap; p += per - overlap)
        spans.append({p, std::min(per - 1, last - p)});
    return spans;
}

QString overlapRefusal(int overlap, int columns, int rows) {
    if (overlap >= 0 && overlap < std::min(columns, rows)) return {};
    return QStringLiteral("Print refused: an overlap of %1 does not fit pages of %2 columns and %3 rows")
        .arg(overlap)
        .arg(columns)
        .arg(rows);
}

QString keyLinesRefusal(int keyLines) {
    // keyPageSpans moves on by keyLines - 1, so a single line would never advance.
    if (keyLines >= 2) return {};
    return QStringLiteral("Print refused: a key page holds %1 key lines, fewer than 2").arg(keyLines);
}

QString prevOnLeftLabel(bool firstOfRow, int pagesMade) {
    return firstOfRow ? QStringLiteral(" ") : QStringLiteral("< %1 ").arg(pagesMade);
}

double printedStitchInches(const PageSetupInfo& ps, int pictureWidth, double cellW) {
    if (pictureWidth <= 0 || ps.hres <= 0) return 0;
    // Device dots per picture pixel times the cell's width: 2550 dots at 300 dpi, a 1275-pixel
    // picture and a cell of 15 give 2 * 0.05 = 0.1 inch.
    return (ps.width / pictureWidth) * (cellW / ps.hres);
}

QString stitchSizeText(double s, bool metric) {
    QString prefix;
    if (s >= 0.1 && s <= 0.105)
        prefix = QStringLiteral("(1/10)= ");
    else if (s >= 0.07 && s <= 0.072)
        prefix = QStringLiteral("(1/14)= ");
    const QString each = Strings::get("lEach");
    if (metric) return prefix + QString::number(25.4 * s, 'f', 2) + QStringLiteral("mm ") + each;
    return prefix + QString::number(s, 'f', 3) + QStringLiteral("in ") + each;
}

QList<KeyPageSpan> keyPageSpans(int items, int keyLines) {
    QList<KeyPageSpan> pages;
    if (keyLines < 2) return pages;
    // A page with a successor leaves one line unused; the last may fill all. With 10 lines, 19
    // items give {1, 9} and {10, 10}, and no items still give one page, {1, 0}.
    for (int f = 1;; f += keyLines - 1) {
        const int left = std::max(items - f + 1, 0);
        if (left <= keyLines) {
            pages.append({f, left});
            return pages;
        }
        pages.append({f, keyLines - 1});
    }
}

PageMapLayout pageMapLayout(int w0, int h0, int nx, int ny, int gw, int gh) {
    PageMapLayout l;
    const double wm = double(w0 * nx);
    const double hm = double(h0 * ny);
    const int roomX = int(0.8 * gw);
    const int roomY = int(0.9 * gh);
    // Without room, shrinking by 1% steps could never make a map of positive size fit.
    if ((wm > 0 && roomX <= 0) || (hm > 0 && roomY <= 0)) {
        l.zoom = 0;
    } else {
        while (wm * l.zoom > roomX || hm * l.zoom > roomY)
            l.zoom *= 0.99;
    }
    l.gapX = int(w0 * l.zoom * 0.1);
    l.thumbW = int(w0 * l.zoom * 0.9);
    l.gapY = int(h0 * l.zoom * 0.1);
    l.thumbH = int(h0 * l.zoom * 0.9);
    l.left = int((gw - wm * l.zoom) / 2.0);
    return l;
}

bool isPageFileName(const QString& name) {
    static const QRegularExpression page(QStringLiteral("^page[0-9]+\\.png$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return page.match(name).hasMatch();
}

QString pageFileName(int pageNumber) {
    // Two digits are a minimum: 7 gives Page07.png and 123 gives Page123.png, both matched by
    // isPageFileName.
    return QStringLiteral("Page%1.png").arg(pageNumber, 2, 10, QLatin1Char('0'));
}

bool printableRange(int x1, int y1, int x2, int y2) {
    // Equal or reversed corners fail, so a range needs a difference of at least 1 both ways.
    return x2 - x1 >= 1 && y2 - y1 >= 1;
}
