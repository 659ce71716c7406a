/*
 * Prints a chart's palette as pages of rows, four boxes to a row. The measures are worked out once
 * from the device's size and dpi; then each page gets its two header lines and its rows, while one
 * entry counter runs on from page to page. Box 0 reads the chart and the others the view's
 * colourway tables, so those must be filled before the call. Failures are logged, and the caller
 * sees only the page count.
 */
#include "print/ColourwaysSheet.h"

#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/Chart.h"
#include "chart/ChartNames.h"
#include "render/DesignViewState.h"
#include "render/RenderSettings.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <exception>

// Of the width less one row height, 15% goes to five gaps and 85% to four boxes. A 4800 x 6600
// page at 600 dpi gives a = 300, c = 471, d = 135, b = 956 and 6135 / 300 = 20 rows, the last
// ending at 6471.
ColourwaysSheetLayout colourwaysSheetLayout(int W, int H, int vres) {
    ColourwaysSheetLayout l;
    l.a = vres / 2;
    l.c = int(H / 100.0 + l.a / 4.0 + H / 20.0);
    l.d = int((W - l.a) * 0.15 / 5);
    l.b = int((W - l.a) * 0.85 / 4);
    if (l.a > 0) l.rows = int(H - 2 * l.a / 4.0 - (H - l.a) / 20.0) / l.a;
    return l;
}

namespace {

QFont sheetFont(const RenderSettings& settings, double pixels) {
    QFont f(settings.fontname);
    f.setPixelSize(std::max(1, int(pixels)));
    return f;
}

} // namespace

QString sheetTitle(const Chart& chart, const QString& windowTitle) {
    const QString own = chart.ChartTitle.trimmed();
    if (!own.isEmpty()) return own;
    QString name = GetFilenameOnly(windowTitle);
    // Only the first match is cut and what follows it stays: "rose.CHART*" becomes "rose*".
    const qsizetype ext = name.indexOf(QStringLiteral(".chart"), 0, Qt::CaseInsensitive);
    if (ext >= 0) name.remove(ext, 6);
    return name;
}

int PrintColorways(const Chart& chart, const DesignViewState& view, const RenderSettings& settings,
                   QPagedPaintDevice& device, const QString& windowTitle) {
    // Entries count from 1, so slot 0 is not printed; the cap keeps j below kPaletteSlots.
    const int last = std::min(chart.palTotalcols, Chart::kPaletteSlots - 1);
    if (last < 1) return 0;
    int pages = 0;
    try {
        QPainter g;
        if (!g.begin(&device)) {
            Routines::WriteLog(QStringLiteral("Colourways sheet: the printer could not be opened"));
            return 0;
        }
        const int W = device.width();
        const int H = device.height();
        const ColourwaysSheetLayout l = colourwaysSheetLayout(W, H, device.logicalDpiY());
        // With no rows j would never advance, and the loop below would put out header-only pages
        // up to the limit.
        if (l.rows < 1) {
            Routines::WriteLog(QStringLiteral("Colourways sheet: the page holds no row"));
            return 0;
        }
        const QString heading = Strings::get("mColorways");
        const QString title = sheetTitle(chart, windowTitle);
        const double swatchW = l.b / 5.0;
        const double half = (l.a - 3) / 2.0;
        int j = 1;
        while (pages < kColourwaysSheetPages) {
            // The painter starts on a first page of its own, so a new one is asked for only
            // between pages.
            if (pages > 0) device.newPage();
            ++pages;
            g.setPen(Qt::black);
            g.setFont(sheetFont(settings, H / 25.0));
            const int headingW = int(QFontMetricsF(g.font()).horizontalAdvance(heading));
            g.drawText(QPointF((W - headingW) / 2.0, H / 25.0), heading);
            g.setFont(sheetFont(settings, l.a / 4.0));
            const double titleW = QFontMetricsF(g.font()).horizontalAdvance(title);
            g.drawText(QPointF((W - titleW) / 2.0, l.a / 4.0 + H / 20.0), title);
            g.setPen(QPen(Qt::black, 1));
            for (int r = 0; r < l.rows; ++r, ++j) {
                const double top = l.rowTop(r);
                const auto js = std::size_t(j);
                for (int box = 0; box < 4; ++box) {
                    const double left = l.boxLeft(box);
                    g.setBrush(Qt::NoBrush);
                    g.setPen(QPen(Qt::black, 1));
                    g.drawRoundedRect(QRectF(left, top, l.b, l.a - 1), 1.5, 1.5);
                    // Past the last entry the frames are still drawn, so the final page keeps its
                    // full grid of empty boxes.
                    if (j > last) continue;
                    const QColor swatch =
                        box == 0 ? chart.palRGB[js] : view.palRGBcolorway[std::size_t(box)][js];
                    g.fillRect(QRectF(left + 1, top + 1, swatchW, half), swatch);
                    if (box == 0) {
                        const qint64 symbol = chart.palSymbol[js];
                        // A symbol number outside the picture list leaves the box with its swatch
                        // and number only.
                        if (symbol >= 0 && symbol < qint64(settings.colsymsorig.size())) {
                            const QImage& pic = settings.colsymsorig[std::size_t(symbol)];
                            if (!pic.isNull())
                                g.drawImage(QRectF(left + (swatchW - half) / 2, top + l.a / 2.0, half, half),
                                            pic, QRectF(pic.rect()));
                        }
                    }
                    g.drawRect(QRectF(left + swatchW + 2, top + 1, 1, l.a - 3));
                    QString number =
                        box == 0 ? chart.palNumber[js] : view.palNumColorway[std::size_t(box)][js];
                    number.remove(u' ');
                    g.setFont(sheetFont(settings, l.a / 4.0));
                    g.drawText(QPointF(left + swatchW + 4, top + 1 + l.a / 3.0), number);
                }
            }
            // j already points at the next entry here: 20 entries on 20-row pages stop at j = 21
            // without a blank second page.
            if (j > last) break;
        }
        g.end();
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in PrintColorways ") + QString::fromUtf8(e.what()));
    }
    return pages;
}
