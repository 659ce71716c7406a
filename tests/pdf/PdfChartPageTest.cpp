// What a chart page gets over its cells: the rules for mark sizes, dashes, which page shows a point
// mark, row and column numbers, thread labels and the page map's layout.
#include "pdf/PdfChartPage.h"
#include "pdf/PdfPageMap.h"

#include "platform/Dynapdf.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(PdfMarkRules, BlockMarkSizesByKind) {
    const double s = 10, t = 12;
    const struct {
        qint64 kind;
        double w, h;
    } cases[] = {
        {2, 5, 6},   {3, 5, 12},  {4, 10, 6},  {5, 10, 12}, {6, 15, 12}, {7, 10, 18},
        {8, 15, 18}, {9, 20, 24}, {10, 10, 12}, {11, 20, 12}, {14, 50, 12}, {17, 80, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto size = pdfBlockMarkSize(c.kind, s, t);
        ASSERT_TRUE(size.has_value());
        EXPECT_DOUBLE_EQ(size->width(), c.w);
        EXPECT_DOUBLE_EQ(size->height(), c.h);
    }
    for (qint64 kind : {0, 1, 18, 41, 53})
        EXPECT_FALSE(pdfBlockMarkSize(kind, s, t).has_value()) << kind;
}

TEST(PdfMarkRules, DiscDiametersAreFractionsOfAnInch) {
    const double inch = 140; // 10 points a cell on 14-count fabric
    const struct {
        qint64 kind;
        double d;
    } cases[] = {
        {41, 35},  {42, 35},   {44, 140 * 8 / 25.4}, {45, 52.5}, {46, 70},  {49, 140 * 20 / 25.4},
        {53, 14},  {54, 140 / 8.1}, {55, 28},        {56, 35},   {58, 140 * 8 / 25.4},
        {59, 52.5}, {60, 140 * 2.5 / 25.4},
        {47, 0},   {65, 0}, // in the range without a size: no extent
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto d = pdfDiscDiameter(c.kind, inch);
        ASSERT_TRUE(d.has_value());
        EXPECT_NEAR(*d, c.d, 1e-9);
    }
    EXPECT_FALSE(pdfDiscDiameter(40, inch).has_value());
    EXPECT_FALSE(pdfDiscDiameter(66, inch).has_value());
    EXPECT_FALSE(pdfDiscDiameter(0, inch).has_value());
}

TEST(PdfMarkRules, DashTextsAreInPoints) {
    EXPECT_EQ(pdfDashText(QStringLiteral("31"), 2), QStringLiteral("6 2 "));
    EXPECT_EQ(pdfDashText(QStringLiteral("31"), 2.2), QStringLiteral("7 3 ")); // after a light line's edge
    EXPECT_EQ(pdfDashText(QStringLiteral("4"), 1), QStringLiteral("4 5 "));   // one digit is both
    EXPECT_EQ(pdfDashText(QString(), 2), QString());
    EXPECT_EQ(pdfDashLengths(QStringLiteral("6 2 ")), (QList<double>{6, 2}));
}

TEST(PdfMarkRules, PointMarksOnTheLineBetweenPagesShowOnTheFirst) {
    PdfPageFrame page;
    page.firstCol = 50;
    page.firstRow = 20;
    page.colsPerPage = 50;
    page.rowsPerPage = 40;
    const struct {
        double x, y;
        bool shown;
    } cases[] = {
        {49, 30, true},    // one cell before the first column
        {48.9, 30, false}, // further left
        {99.5, 30, true},  // the centre of the last column
        {100, 30, true},   // on the far grid line
        {100.5, 30, false},
        {60, 19, true},
        {60, 60, true},
        {60, 60.5, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pdfPointMarkOnPage(c.x, c.y, page), c.shown) << c.x << "," << c.y;
}

TEST(PdfPageNumbers, ColumnsAndRowsForwardAndReversed) {
    const auto texts = [](const std::vector<PdfPageNumber>& numbers) {
        QStringList out;
        for (const PdfPageNumber& n : numbers)
            out << QStringLiteral("%1:%2").arg(n.index).arg(n.text);
        return out.join(QLatin1Char(' '));
    };
    EXPECT_EQ(texts(pdfColumnNumbers(0, 60, 100, false)), "9:010 19:020 29:030 39:040 49:050 59:060");
    EXPECT_EQ(texts(pdfColumnNumbers(55, 20, 100, false)), "4:060 14:070");
    // Reversed: the columns counted from the right edge, each number over the column it counts,
    // just right of the thick line before it.
    EXPECT_EQ(texts(pdfColumnNumbers(0, 60, 100, true)), "0:100 10:090 20:080 30:070 40:060 50:050");
    EXPECT_EQ(texts(pdfColumnNumbers(0, 31, 31, true)), "1:030 11:020 21:010");
    EXPECT_EQ(texts(pdfColumnNumbers(25, 6, 31, true)), "");
    EXPECT_EQ(texts(pdfColumnNumbers(15, 16, 31, true)), "6:010");
    EXPECT_EQ(texts(pdfColumnNumbers(990, 20, 2000, false)), "9:1000 19:1010");
    EXPECT_EQ(texts(pdfRowNumbers(0, 25, 100, false)), "9:010 19:020");
    // Reversed rows: every second row counted from the bottom, so 10, 20, ... are among them;
    // never the page's first or last row.
    const std::vector<PdfPageNumber> back = pdfRowNumbers(0, 50, 50, true);
    ASSERT_EQ(back.size(), 24u);
    EXPECT_EQ(back.front().index, 2);
    EXPECT_EQ(back.front().text, "048");
    EXPECT_EQ(back.back().index, 48);
    EXPECT_EQ(back.back().text, "002");
    EXPECT_EQ(texts(pdfRowNumbers(0, 25, 25, true)).split(' ').filter("020").size(), 1);
}

TEST(PdfPageNumbers, ThreadLabels) {
    EXPECT_EQ(pdfThreadLabel(QStringLiteral("310"), QStringLiteral("Black")), "310");
    EXPECT_EQ(pdfThreadLabel(QStringLiteral("DMC   310"), QString()), "DMC 310");
    EXPECT_EQ(pdfThreadLabel(QStringLiteral("   "), QStringLiteral("Very  dark blue grey")), "Very dark");
    EXPECT_EQ(pdfThreadLabel(QString(), QStringLiteral("Ecru")), "Ecru");
}

TEST(PdfPageMapLayout, CellsFollowThePages) {
    const QSizeF a4(595, 842);
    // One page: one cell, centred across.
    const PdfPageMapLayout one = pdfPageMapLayout(a4, QSizeF(297, 421), 1, 1, 1);
    EXPECT_EQ(one.rows, 1);
    EXPECT_EQ(one.cols, 1);
    const QRectF cell = one.cell(0, 0);
    EXPECT_NEAR(cell.center().x(), 595 / 2.0, 1.0);
    EXPECT_NEAR(cell.width(), 297 * one.scale * 0.9, 1e-9);
    // Three across, two down: six cells, the second row below the first.
    const PdfPageMapLayout six = pdfPageMapLayout(a4, QSizeF(297, 421), 3, 2, 6);
    EXPECT_EQ(six.rows, 2);
    EXPECT_LE(six.cell(0, 2).right(), 595 * 0.95 + 1);
    EXPECT_NEAR(six.cell(1, 0).top() - six.cell(0, 0).top(), 421 * six.scale, 1e-9);
    EXPECT_GT(six.numberAt(1, 2).x(), six.numberAt(1, 1).x());
    // No picture: cells of half a page.
    const PdfPageMapLayout none = pdfPageMapLayout(a4, QSizeF(), 1, 1, 0);
    EXPECT_EQ(none.rows, 0);
    EXPECT_DOUBLE_EQ(none.pw, 297.5);
}

TEST(PdfKnots, PictureIsRecolouredButItsFirstRowAndColumnKept) {
    const QImage knot = pdfKnotPicture(QColor(200, 0, 0));
    ASSERT_FALSE(knot.isNull());
    int red = 0, black = 0;
    for (int y = 0; y < knot.height(); ++y)
        for (int x = 0; x < knot.width(); ++x) {
            const QColor c(knot.pixel(x, y));
            red += c == QColor(200, 0, 0);
            black += qMax(c.red(), qMax(c.green(), c.blue())) < 26;
        }
    EXPECT_GT(red, 50);
    EXPECT_EQ(black, 0);
    EXPECT_EQ(QColor(knot.pixel(0, 0)), QColor(Qt::white));
}

} // namespace
