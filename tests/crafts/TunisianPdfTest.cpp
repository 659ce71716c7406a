/*
 * Checks the Tunisian crochet PDF output from layout arithmetic up to finished files. The layout
 * tests call the page format, cell pitch and grid functions directly. The file tests build a small
 * chart in memory, write it with writeTunisianPdf into a temporary folder, then load the result
 * with QPdfDocument to read its text, page sizes and metadata and to sample rendered pixels. Pages
 * are rendered at one pixel per point, so layout positions in points serve directly as pixel
 * positions.
 */
#include "crafts/TunisianPdf.h"

#include "chart/Chart.h"

#include <QColor>
#include <QImage>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(TunisianPdfLayout, PageSizes) {
    // The expected width and height are what remains after the margin is taken from both sides: A4
    // with margin 20 gives 595 - 40 = 555 by 842 - 40 = 802. Letter case does not matter, and
    // "Legal" gets the US Letter size.
    struct Case {
        const char* name;
        double margin;
        int format;
        bool landscape;
        double w, h;
    } cases[] = {{"US Letter", 0, 19, false, 612, 792},
                 {"A4", 20, 1, false, 555, 802},
                 {"US Letter Landscape", 10, 19, true, 772, 592},
                 {"a4 landscape", 0, 1, true, 842, 595},
                 {"Legal", 10, 19, false, 592, 772},
                 {"", 0, 19, false, 612, 792}};
    for (const Case& k : cases) {
        const TunisianPageFormat f = tunisianPageFormat(QString::fromUtf8(k.name), k.margin);
        EXPECT_EQ(f.format, k.format) << k.name;
        EXPECT_EQ(f.landscape, k.landscape) << k.name;
        EXPECT_DOUBLE_EQ(f.width, k.w) << k.name;
        EXPECT_DOUBLE_EQ(f.height, k.h) << k.name;
    }
}

TEST(TunisianPdfLayout, PitchAndGrid) {
    // Corners are inclusive, so 0 to 39 is 40 cells, and the longer side fills 100 points: 100 /
    // 40 = 2.5. A single cell gets the full 100.
    EXPECT_DOUBLE_EQ(tunisianCellPitch({0, 0, 39, 19}), 2.5);
    EXPECT_DOUBLE_EQ(tunisianCellPitch({5, 5, 5, 5}), 100.0);
    EXPECT_DOUBLE_EQ(tunisianCellPitch({0, 0, 9, 49}), 2.0);
    // The grid is kept up to 80 cells on the longer side; 0 to 80 is 81 cells and loses it, in
    // either direction.
    EXPECT_TRUE(tunisianPictureGrid({0, 0, 79, 10}));
    EXPECT_FALSE(tunisianPictureGrid({0, 0, 80, 10}));
    EXPECT_FALSE(tunisianPictureGrid({3, 0, 10, 80}));
}

Chart redSquareChart() {
    Chart c;
    c.ChartWidth = 40;
    c.ChartHeight = 20;
    c.palRGB[0] = Qt::white;
    c.palRGB[1] = QColor(200, 0, 0);
    c.palRGB[2] = QColor(0, 0, 200);
    // Entry 0 is not counted, so two colours means indexes 1 and 2.
    c.palTotalcols = 2;
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 20; ++y)
            c.SetFull(x, y, x < 20 ? 1 : 2);
    return c;
}

QString pageText(QPdfDocument& doc, int page) {
    return doc.getAllText(page).text();
}

TEST(TunisianPdfFile, PictureTextAndPages) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Rose.pdf"));
    QString body = QStringLiteral("My title\r\n\r\n") + QStringLiteral(" \r\n").repeated(13) +
                   QStringLiteral("Starting at the bottom, working towards the top\r\n\r\n");
    // Long rows wrap; together they need several pages.
    for (int i = 1; i <= 120; ++i)
        body += QStringLiteral("Row %1 (>>) :").arg(i) + QStringLiteral(" {310}x2,").repeated(30) +
                QStringLiteral("END\r\n\r\n");
    TunisianPdfSettings s;
    s.pageSize = QStringLiteral("US Letter Landscape");
    s.margin = 20;
    s.producer = QStringLiteral("Kestrova");
    s.author = QStringLiteral("Ann");
    QString error;
    ASSERT_TRUE(
        writeTunisianPdf(redSquareChart(), path, QStringLiteral("Rose.chart"), body, false, s, &error))
        << error.toStdString();

    QPdfDocument doc;
    ASSERT_EQ(doc.load(path), QPdfDocument::Error::None);
    ASSERT_GT(doc.pageCount(), 2);
    EXPECT_EQ(doc.metaData(QPdfDocument::MetaDataField::Title).toString(), QStringLiteral("Rose.chart"));
    EXPECT_EQ(doc.metaData(QPdfDocument::MetaDataField::Author).toString(), QStringLiteral("Ann"));
    for (int p = 0; p < doc.pageCount(); ++p) {
        // The margin narrows only the layout area; the page itself keeps the full landscape size.
        EXPECT_DOUBLE_EQ(doc.pagePointSize(p).width(), 792) << p;
        EXPECT_DOUBLE_EQ(doc.pagePointSize(p).height(), 612) << p;
    }
    EXPECT_TRUE(pageText(doc, 0).contains(QStringLiteral("My title")));
    // The trailing space keeps "Row 10" or "Row 100" from matching.
    EXPECT_TRUE(pageText(doc, 0).contains(QStringLiteral("Row 1 ")));
    EXPECT_TRUE(pageText(doc, doc.pageCount() - 1).contains(QStringLiteral("Row 120 ")));
    // Every row is written once, none lost at a page break.
    QString all;
    for (int p = 0; p < doc.pageCount(); ++p)
        all += pageText(doc, p);
    // END closes each row and occurs nowhere else in the body, so a lost or repeated row changes
    // the count.
    EXPECT_EQ(all.count(QStringLiteral("END")), 120);

    // The picture: 40 x 20 cells at 2.5 points from (m + 0.1, m + 1.7F + 4), red then blue.
    const QImage page = doc.render(0, QSize(792, 612));
    // With margin 20 the picture starts at y = 20 + 15.3 + 4 = 39.3. It is 100 points wide and 50
    // high, so x offsets 20 and 80 fall in the red and blue halves.
    const double x0 = 20.1, y0 = 20 + 1.7 * 9 + 4;
    EXPECT_EQ(QColor(page.pixel(int(x0 + 20), int(y0 + 20))).red(), 200);
    EXPECT_EQ(QColor(page.pixel(int(x0 + 80), int(y0 + 20))).blue(), 200);
    // Below the cells, inside the frame, nothing is painted (the rendering's background shows).
    EXPECT_EQ(QColor::fromRgba(page.pixel(int(x0 + 50), int(y0 + 75))).alpha(), 0);
}

TEST(TunisianPdfFile, HalvedSquaresOnlyWithBothSwitches) {
    QTemporaryDir dir;
    Chart c;
    c.ChartWidth = c.ChartHeight = 10;
    c.palRGB[0] = Qt::white;
    c.palRGB[1] = QColor(0, 150, 0);
    // The only filled cell is scaled up to the whole 100 point square, so offsets 25 and 75 land
    // in its opposite corners.
    c.SetFull(4, 4, 1);
    struct Case {
        bool bobble, exploded, halved;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const Case& k : cases) {
        TunisianPdfSettings s;
        s.explodedBobble = k.exploded;
        // Each pass overwrites the same file; doc is local to the loop body, so the previous
        // document is closed by then.
        const QString path = dir.filePath(QStringLiteral("one.pdf"));
        ASSERT_TRUE(writeTunisianPdf(c, path, QString(), QString(), k.bobble, s, nullptr));
        QPdfDocument doc;
        ASSERT_EQ(doc.load(path), QPdfDocument::Error::None);
        EXPECT_EQ(doc.pageCount(), 1);
        const QImage page = doc.render(0, QSize(612, 792));
        const double x0 = 0.1, y0 = 1.7 * 9 + 4;
        EXPECT_EQ(QColor(page.pixel(int(x0 + 25), int(y0 + 25))).green(), 150);
        // The lower right corner is green only when the square is not halved.
        EXPECT_EQ(QColor(page.pixel(int(x0 + 75), int(y0 + 75))).green() == 150, !k.halved)
            << k.bobble << k.exploded;
    }
}

TEST(TunisianPdfFile, UnwritableTargetFails) {
    QTemporaryDir dir;
    QString error;
    // The parent folders do not exist, so the writer has to return false and fill in the error
    // text rather than create them.
    EXPECT_FALSE(writeTunisianPdf(redSquareChart(), dir.filePath(QStringLiteral("no/such/folder.pdf")),
                                  QString(), QStringLiteral("x"), false, TunisianPdfSettings{}, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
