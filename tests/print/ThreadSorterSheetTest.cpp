// The thread-sorter sheet: its measures, how many pages a palette takes, and the texts of a box.
#include "chart/Chart.h"
#include "print/ThreadSorterSheet.h"

#include <QPdfDocument>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Fills entries 1 to colours and leaves index 0 alone, since the palette counts from 1. The
// numbers hold a space and the names a bar so that the text test can tell whether the sheet strips
// them.
Chart paletteOf(int colours) {
    Chart chart;
    chart.palTotalcols = colours;
    for (int j = 1; j <= colours; ++j) {
        chart.palNumber[size_t(j)] = QStringLiteral("B %1").arg(j);
        chart.palName[size_t(j)] = QStringLiteral("Rose|Pink");
        chart.palrgbalt[size_t(j)] = QColor(200, 20, 20);
        // Keeps the symbol numbers within 0 to 9, to match the symbol image of ten 64-pixel
        // squares used below.
        chart.palSymbol[size_t(j)] = j % 10;
    }
    return chart;
}

struct Printed {
    int pages = 0;
    int documentPages = 0;
    QString firstPageText;
};

// Prints to a temporary PDF and reads it back. The writer sits in its own block because the PDF is
// complete only once the writer is destroyed; loading it earlier would find an unfinished file.
// pages is what printThreadSorter returned, documentPages what the file really holds, and the
// latter stays 0 when nothing was printed or the file did not load.
Printed print(const Chart& chart, int columns, QPageSize size = QPageSize(QPageSize::A4)) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sorter.pdf"));
    Printed out;
    {
        QPdfWriter writer(path);
        writer.setResolution(300);
        writer.setPageSize(size);
        QImage symbols(64 * 10, 64, QImage::Format_ARGB32);
        symbols.fill(Qt::black);
        out.pages = printThreadSorter(chart, writer, columns, QStringLiteral("Sampler.chart"), QStringLiteral("Arial"),
                                      symbols);
    }
    QPdfDocument doc;
    if (out.pages > 0 && doc.load(path) == QPdfDocument::Error::None) {
        out.documentPages = doc.pageCount();
        out.firstPageText = doc.getAllText(0).text();
    }
    return out;
}

TEST(ThreadSorterSheet, MeasuresOfAPage) {
    // A4 at 300 dpi: 2480 x 3508, rows half an inch high.
    const ThreadSorterLayout l = threadSorterLayout(2480, 3508, 150, 4);
    // 175.4 + 105.24 + 35.08 = 315.72, cut to 315.
    EXPECT_EQ(l.y0, int(3508 / 20.0 + 0.6 * 3508 / 20 + 3508 / 100.0));
    // Four columns leave five gaps, which share 15% of the 2330 usable pixels: 349.5 / 5 = 69.9,
    // cut to 69. The boxes share the other 85%, 495 each.
    EXPECT_EQ(l.gap, int((2480 - 150) * 0.15 / 5));
    EXPECT_EQ(l.boxW, int((2480 - 150) * 0.85 / 4));
    // The cast comes before the division, so whole rows are counted: 3129 / 150 gives 20, and the
    // remainder stays empty.
    EXPECT_EQ(l.rows, int(3508 - ((3508 - 150) / 20.0 + 2 * 0.6 * 3508 / 20)) / 150);
    // Columns narrow as their number rises.
    int lastWidth = 1 << 30;
    for (int n = 2; n <= 5; ++n) {
        const ThreadSorterLayout ln = threadSorterLayout(2480, 3508, 150, n);
        EXPECT_LT(ln.boxW, lastWidth);
        lastWidth = ln.boxW;
    }
}

TEST(ThreadSorterSheet, PagesFollowThePalette) {
    const ThreadSorterLayout l = threadSorterLayout(2480, 3508, 150, 3);
    ASSERT_GT(l.rows, 0);
    // One more entry than this must open a second page. The row height of 150 is half an inch at
    // the 300 dpi that print() sets, so both sides work from the same measures.
    const int perPage = 3 * l.rows;
    struct Case {
        int colours, pages;
    } const cases[] = {{1, 1}, {perPage, 1}, {perPage + 1, 2}, {0, 0}};
    for (const Case& c : cases) {
        const Printed p = print(paletteOf(c.colours), 3);
        EXPECT_EQ(p.pages, c.pages) << c.colours;
        if (c.pages > 0) EXPECT_EQ(p.documentPages, c.pages) << c.colours;
    }
    // A page too short for one row prints nothing instead of a hundred headers.
    EXPECT_EQ(print(paletteOf(3), 3, QPageSize(QSizeF(100, 10), QPageSize::Millimeter)).pages, 0);
}

TEST(ThreadSorterSheet, BoxTextsAndHeader) {
    const Printed p = print(paletteOf(2), 2);
    ASSERT_EQ(p.documentPages, 1);
    EXPECT_TRUE(p.firstPageText.contains(QStringLiteral("Thread Sorter")));
    EXPECT_TRUE(p.firstPageText.contains(QStringLiteral("Sampler"))) << p.firstPageText.toStdString();
    // The title is the file name without its extension.
    EXPECT_FALSE(p.firstPageText.contains(QStringLiteral("Sampler.chart")));
    // The palette holds "B 1" and "Rose|Pink"; the space and the bar are dropped in the box.
    EXPECT_TRUE(p.firstPageText.contains(QStringLiteral("B1")));
    EXPECT_TRUE(p.firstPageText.contains(QStringLiteral("RosePink")));
    EXPECT_FALSE(p.firstPageText.contains(QStringLiteral("|")));
}

// The first run of pixels near colour on a page rendered at 144 dpi: its size in inches.
QSizeF firstPatch(const QImage& page, QColor colour) {
    // The three channel differences are added up and must stay below 60, so a slightly shaded
    // pixel still counts.
    auto near = [&](int x, int y) {
        const QColor c = page.pixelColor(x, y);
        return std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                   std::abs(c.blue() - colour.blue()) <
               60;
    };
    // Row by row, so the first hit is the leftmost pixel of the patch's top row. Width is then
    // measured along that row and height down that column only, which suits upright rectangles.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (near(x, y)) {
                int w = 0, h = 0;
                while (x + w < page.width() && near(x + w, y))
                    ++w;
                while (y + h < page.height() && near(x, y + h))
                    ++h;
                return {w / 144.0, h / 144.0};
            }
    // A default QSizeF is -1 by -1, so a missing patch fails the size checks.
    return {};
}

QImage printedPage(const Chart& chart, int dpi) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sorter.pdf"));
    {
        QPdfWriter writer(path);
        writer.setResolution(dpi);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QImage symbols(64 * 10, 64, QImage::Format_ARGB32);
        // Blue symbols cannot be mistaken for the red chips of paletteOf().
        symbols.fill(QColor(0, 0, 255));
        if (printThreadSorter(chart, writer, 3, QStringLiteral("Sampler.chart"), QStringLiteral("Arial"),
                              symbols) < 1)
            return {};
    }
    QPdfDocument doc;
    if (doc.load(path) != QPdfDocument::Error::None) return {};
    // A point is 1/72 inch, so doubling gives the 144 dpi that firstPatch() divides by.
    const QSizeF points = doc.pagePointSize(0);
    return doc.render(0, QSize(int(points.width() * 2), int(points.height() * 2)));
}

} // namespace

// A box is the same size on paper whatever the printer's resolution: a fine printer gets a
// readable chip and symbol, not slivers of them.
TEST(ThreadSorterSheet, ChipAndSymbolKeepTheirSizeOnPaper) {
    const Chart chart = paletteOf(2);
    // In inches, taken from a 72 dpi page. At 144 dpi the chip is 30 x 33 pixels, and the
    // tolerance of 0.02 inch is just under 3 pixels.
    const QSizeF chip72(15 / 72.0, 16.5 / 72.0), symbol72(14 / 72.0, 14 / 72.0);
    for (const int dpi : {72, 300, 600}) {
        const QImage page = printedPage(chart, dpi);
        ASSERT_FALSE(page.isNull()) << dpi;
        const QSizeF chip = firstPatch(page, QColor(200, 20, 20));
        const QSizeF symbol = firstPatch(page, QColor(0, 0, 255));
        EXPECT_NEAR(chip.width(), chip72.width(), 0.02) << dpi;
        EXPECT_NEAR(chip.height(), chip72.height(), 0.02) << dpi;
        EXPECT_NEAR(symbol.width(), symbol72.width(), 0.02) << dpi;
        EXPECT_NEAR(symbol.height(), symbol72.height(), 0.02) << dpi;
    }
    // The parts scale with the row: at 600 dpi (rows 300 high) the text starts past the divider.
    const ThreadSorterBox b = threadSorterBox(300, 800, 10, 20);
    EXPECT_GT(b.numberAt.x(), b.divider.right());
    EXPECT_GT(b.divider.left(), b.chip.right());
    // 15/72 inch at 600 dpi is 125 pixels.
    EXPECT_NEAR(b.chip.width(), 125, 0.01);
    EXPECT_LT(b.symbol.bottom(), 20 + 300);
}
