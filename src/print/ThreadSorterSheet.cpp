/*
 * Lays out and prints a sheet of boxes for the chart's palette. threadSorterLayout fixes the grid
 * for the page once, threadSorterBox then places the parts of each box, and printThreadSorter
 * walks the palette through that grid until it runs out. A single painter serves the whole run,
 * with newPage called between sheets. Sizes derive from the device's height, width and dpi, so
 * nothing here assumes a resolution.
 */
#include "print/ThreadSorterSheet.h"

#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/Chart.h"
#include "print/ColourwaysSheet.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

// Boxes share 85% of the width left after u, and n + 1 gaps share 15%. With W = 636, u = 36 and n
// = 3, the gap is 22 and a box is 170 wide, so columns start at 40 and 232.
ThreadSorterLayout threadSorterLayout(int W, int H, int u, int n) {
    ThreadSorterLayout l;
    l.u = u;
    l.columns = n;
    const double ts = 0.6 * H / 20.0;
    l.y0 = int(H / 20.0 + ts + H / 100.0);
    if (n >= 1) {
        l.gap = int((W - u) * 0.15 / (n + 1));
        l.boxW = int((W - u) * 0.85 / n);
    }
    // Whole rows only: H = 800 and u = 36 leave 713 units, hence 19 rows, which start at 72 and
    // end at 756. When u is 0 the division is skipped and rows stays 0, which the printing
    // function refuses.
    if (u > 0) l.rows = int(H - ((H - u) / 20.0 + 2 * ts)) / u;
    return l;
}

// At 600 dpi u is 300 and k about 8.33, so the chip is 125 units wide. The outline is one k
// shorter than the row, which keeps neighbouring boxes apart.
ThreadSorterBox threadSorterBox(int u, int boxW, double x, double y) {
    // One unit of the box as drawn at 72 dpi, where u is 36.
    const double k = u / 36.0;
    ThreadSorterBox b;
    b.outline = QRectF(x, y, boxW, u - k);
    b.corner = 1.5 * k;
    b.pen = std::max(1.0, k);
    b.chip = QRectF(x + k, y + k, 15 * k, (u - 3 * k) / 2.0);
    b.symbol = QRectF(x + k, y + u / 2.0, 14 * k, 14 * k);
    b.divider = QRectF(x + 17 * k, y + k, std::max(1.0, k), u - 3 * k);
    b.numberAt = QPointF(x + 19 * k, y + k + u / 3.0);
    b.nameAt = QPointF(x + 19 * k, y + k + 0.8 * u);
    b.numberSize = u / 4.0;
    b.nameSize = u / 6.0;
    return b;
}

int printThreadSorter(const Chart& chart, QPagedPaintDevice& device, int columns, const QString& windowTitle,
                      const QString& fontname, const QImage& blackSymbols) {
    // Printing starts at palette index 1, so index 0 gets no box. The limit also keeps p inside
    // the palette arrays if the stored total is too high.
    const int last = std::min(chart.palTotalcols, Chart::kPaletteSlots - 2);
    if (last < 1 || columns < 1) return 0;
    QPainter g;
    if (!g.begin(&device)) {
        Routines::WriteLog(QStringLiteral("Thread sorter: the printer could not be opened"));
        return 0;
    }
    const int W = device.width();
    const int H = device.height();
    const ThreadSorterLayout l = threadSorterLayout(W, H, device.logicalDpiY() / 2, columns);
    // A page without room for a row would repeat its header forever.
    if (l.rows < 1) {
        Routines::WriteLog(QStringLiteral("Thread sorter: the page holds no row of boxes"));
        return 0;
    }
    const auto font = [&fontname](double pixels) {
        QFont f(fontname);
        f.setPixelSize(std::max(1, int(pixels)));
        return f;
    };
    const QString heading = Strings::get("tThreadSorter");
    const QString title = sheetTitle(chart, windowTitle);
    const int u = l.u;
    int p = 1;
    int pages = 0;
    while (p <= last) {
        // The painter's begin already opened the first sheet; asking for a new page there would
        // leave a blank one in front.
        if (pages > 0) device.newPage();
        ++pages;
        g.setPen(Qt::black);
        double size = H / 20.0;
        g.setFont(font(size));
        g.drawText(QPointF((W - int(QFontMetricsF(g.font()).horizontalAdvance(heading))) / 2.0, H / 20.0), heading);
        size *= 0.6;
        g.setFont(font(size));
        g.drawText(QPointF((W - int(QFontMetricsF(g.font()).horizontalAdvance(title))) / 2.0, H / 20.0 + size), title);
        // p runs down a column before moving to the next. With 2 columns of 19 rows, 40 entries
        // put 1 to 38 on the first sheet and 39 and 40 on the second.
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < l.rows; ++r, ++p) {
                const ThreadSorterBox b = threadSorterBox(u, l.boxW, l.columnLeft(c), l.rowTop(r));
                g.setBrush(Qt::NoBrush);
                g.setPen(QPen(Qt::black, b.pen));
                g.drawRoundedRect(b.outline, b.corner, b.corner);
                // Past the last entry the outlines are still drawn, so the final sheet is filled
                // up with empty boxes.
                if (p > last) continue;
                const auto i = size_t(p);
                g.fillRect(b.chip, chart.palrgbalt[i]);
                const qint64 symbol = chart.palSymbol[i];
                // Tile 3 needs a strip at least 256 pixels wide. A negative index, a strip too
                // short or a null picture leaves the box without a symbol.
                if (symbol >= 0 && (symbol + 1) * 64 <= blackSymbols.width())
                    g.drawImage(b.symbol, blackSymbols, QRectF(64.0 * symbol, 0, 64, 64));
                g.fillRect(b.divider, Qt::black);
                QString number = chart.palNumber[i];
                number.remove(u' ');
                QString name = chart.palName[i];
                name.remove(u'|');
                g.setFont(font(b.numberSize));
                g.drawText(b.numberAt, number);
                g.setFont(font(b.nameSize));
                g.drawText(b.nameAt, name);
            }
    }
    g.end();
    return pages;
}
