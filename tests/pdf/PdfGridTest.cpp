// The grid of a chart page, looked at in the rendered file: thick lines at chart multiples, the red
// centre lines and their marks, dashes, and the tent-stitch frame.
#include "pdf/PdfPageSetup.h"

#include "platform/Dynapdf.h"

#include <QPdfDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QColor kThick(0, 0, 255), kThin(0, 160, 0), kRed(200, 0, 0);

class PdfGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(pdf.CreateNewPDF(out));
        pdf.SetPageWidth(600);
        pdf.SetPageHeight(600);
        pdf.Append();
        // 20-point cells, thick lines 4 points wide, thin 1.
        g.squareSize = g.squareSizeY = 20;
        g.left = 50;
        g.top = 60;
        g.thick = 12.8;
        g.thin = 3.2;
        g.thickColour = kThick;
        g.thinColour = kThin;
        g.thickLineEvery = 10;
    }
    // The page at 2 pixels a point.
    QImage page() {
        if (!image.isNull()) return image;
        EXPECT_TRUE(pdf.CloseFile());
        QPdfDocument doc;
        EXPECT_EQ(doc.load(out), QPdfDocument::Error::None);
        image = doc.render(0, QSize(1200, 1200)).convertToFormat(QImage::Format_RGB32);
        return image;
    }
    static bool near(const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
               std::abs(a.blue() - b.blue()) < 40;
    }
    QColor at(int x, int y) { return page().pixelColor(2 * x, 2 * y); }

    QTemporaryDir dir;
    QString out = dir.filePath(QStringLiteral("grid.pdf"));
    Dynapdf pdf;
    PdfGridArgs g;
    QImage image;
};

TEST_F(PdfGridTest, ThickLinesFallOnChartMultiplesWhereverThePageStarts) {
    g.firstCol = 5, g.lastCol = 24, g.firstRow = 0, g.lastRow = 9;
    saveasPDFDoPDFGRid(pdf, g);
    const int mid = 60 + 5 * 20 + 10;
    // Column 10 is page line 5, column 20 page line 15; column 5 (the page's edge) is thin.
    EXPECT_TRUE(near(at(50 + 5 * 20 + 1, mid), kThick));
    EXPECT_TRUE(near(at(50 + 15 * 20 + 1, mid), kThick));
    EXPECT_TRUE(near(at(50, mid), kThin));
    EXPECT_TRUE(near(at(50 + 6 * 20, mid), kThin));
    EXPECT_FALSE(near(at(50 + 6 * 20 + 2, mid), kThin)); // thin is 1 point wide
    // Rows 0 and 10: thick top and bottom edge.
    EXPECT_TRUE(near(at(55, 60), kThick));
    EXPECT_TRUE(near(at(55, 60 + 10 * 20), kThick));
}

TEST_F(PdfGridTest, AnIntervalOfZeroLeavesOnlyLineZeroThick) {
    g.firstCol = 0, g.lastCol = 11, g.firstRow = 0, g.lastRow = 3;
    g.thickLineEvery = 0;
    saveasPDFDoPDFGRid(pdf, g);
    EXPECT_TRUE(near(at(51, 110), kThick));
    EXPECT_TRUE(near(at(50 + 10 * 20, 110), kThin));
}

TEST_F(PdfGridTest, CentreLinesAreRedAndMarked) {
    const struct {
        int width, height, xoffset;
        int redCol;   // chart column of the red line
        int markTip;  // x of the mark's tip
    } cases[] = {{100, 100, 0, 50, 50 + 5 * 20}, {101, 100, 0, 50, 50 + 5 * 20 + 10}, {100, 100, 2, 52, 50 + 7 * 20}};
    for (const auto& c : cases) {
        std::vector<int> colMark, rowMark{9};
        PdfGridArgs a = g;
        a.firstCol = 45, a.lastCol = 64, a.firstRow = 0, a.lastRow = 9; // no centre row on this page
        a.centres = true;
        a.chartWidth = c.width, a.chartHeight = c.height, a.xoffset = c.xoffset;
        a.colCentreMark = &colMark;
        a.rowCentreMark = &rowMark;
        Dynapdf doc;
        ASSERT_TRUE(doc.CreateNewPDF(dir.filePath(QStringLiteral("c.pdf"))));
        doc.Append();
        saveasPDFDoPDFGRid(doc, a);
        ASSERT_EQ(colMark.size(), 7u) << c.width;
        EXPECT_EQ(colMark[5], c.markTip) << c.width;
        EXPECT_EQ(colMark[6], 60) << c.width;
        EXPECT_EQ(colMark[2], 40) << c.width;
        EXPECT_EQ(rowMark, std::vector<int>{9}) << c.width; // untouched
    }
    g.firstCol = 45, g.lastCol = 64, g.firstRow = 45, g.lastRow = 54;
    g.centres = true;
    g.chartWidth = g.chartHeight = 100;
    saveasPDFDoPDFGRid(pdf, g);
    EXPECT_TRUE(near(at(50 + 5 * 20, 110), kRed));
    EXPECT_TRUE(near(at(200, 60 + 5 * 20), kRed));
    EXPECT_TRUE(near(at(50 + 6 * 20, 110), kThin));
}

TEST_F(PdfGridTest, TentLinesRunThroughTheCellsInsideAFrame) {
    g.firstCol = 1, g.lastCol = 4, g.firstRow = 1, g.lastRow = 3;
    g.offset = 10;
    g.tent = true;
    g.thickColour = kThin; // so that only the frame is black
    saveasPDFDoPDFGRid(pdf, g);
    // The frame encloses the 4 x 3 cells exactly.
    for (const QPoint p : {QPoint(50, 90), QPoint(50 + 80, 90), QPoint(90, 60), QPoint(90, 60 + 60)})
        EXPECT_TRUE(near(at(p.x(), p.y()), Qt::black)) << p.x() << "," << p.y();
    // The lines stand at the cell centres, half a cell left of and above the boundaries.
    EXPECT_TRUE(near(at(50 + 10, 100), kThin));
    EXPECT_TRUE(near(at(50 + 30, 100), kThin));
    EXPECT_TRUE(near(at(70, 60 + 10), kThin));
    EXPECT_FALSE(near(at(50 + 20, 100), kThin));
}

TEST_F(PdfGridTest, ThinLinesDashedOnlyWhenAsked) {
    g.firstCol = 1, g.lastCol = 3, g.firstRow = 1, g.lastRow = 8;
    g.dashed = true;
    saveasPDFDoPDFGRid(pdf, g);
    // Half-point dashes and gaps, one pixel each, along the thin line of column 2.
    int on = 0, off = 0;
    for (int py = 2 * 80; py < 2 * 200; ++py) (near(page().pixelColor(2 * 70, py), kThin) ? on : off)++;
    EXPECT_GT(on, 10);
    EXPECT_GT(off, 10);
}

} // namespace
