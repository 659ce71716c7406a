#include "print/ThreadSorterSheet.h"

#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/Chart.h"
#include "print/ColourwaysSheet.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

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
    if (u > 0) l.rows = int(H - ((H - u) / 20.0 + 2 * ts)) / u;
    return l;
}

int printThreadSorter(const Chart& chart, QPagedPaintDevice& device, int columns, const QString& windowTitle,
                      const QString& fontname, const QImage& blackSymbols) {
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
        if (pages > 0) device.newPage();
        ++pages;
        g.setPen(Qt::black);
        double size = H / 20.0;
        g.setFont(font(size));
        g.drawText(QPointF((W - int(QFontMetricsF(g.font()).horizontalAdvance(heading))) / 2.0, H / 20.0), heading);
        size *= 0.6;
        g.setFont(font(size));
        g.drawText(QPointF((W - int(QFontMetricsF(g.font()).horizontalAdvance(title))) / 2.0, H / 20.0 + size), title);
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < l.rows; ++r, ++p) {
                const double x = l.columnLeft(c);
                const double y = l.rowTop(r);
                g.setBrush(Qt::NoBrush);
                g.setPen(QPen(Qt::black, 1));
                g.drawRoundedRect(QRectF(x, y, l.boxW, u - 1), 1.5, 1.5);
                if (p > last) continue;
                const auto i = size_t(p);
                g.fillRect(QRectF(x + 1, y + 1, 15, (u - 3) / 2.0), chart.palrgbalt[i]);
                const qint64 symbol = chart.palSymbol[i];
                if (symbol >= 0 && (symbol + 1) * 64 <= blackSymbols.width())
                    g.drawImage(QRectF(x + 1, y + u / 2.0, 14, 14), blackSymbols, QRectF(64.0 * symbol, 0, 64, 64));
                g.drawRect(QRectF(x + 17, y + 1, 1, u - 3));
                QString number = chart.palNumber[i];
                number.remove(u' ');
                QString name = chart.palName[i];
                name.remove(u'|');
                g.setFont(font(u / 4.0));
                g.drawText(QPointF(x + 19, y + 1 + u / 3.0), number);
                g.setFont(font(u / 6.0));
                g.drawText(QPointF(x + 19, y + 1 + 0.8 * u), name);
            }
    }
    g.end();
    return pages;
}
