// The table engine: row heights, parts that fit a height, repeated headings, rows too tall for a
// part, settings for every row, and pictures kept once.
#include "pdf/PdfTable.h"

#include "platform/Dynapdf.h"

#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace {

class PdfTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(pdf.CreateNewPDF(dir.filePath(QStringLiteral("table.pdf"))));
        pdf.SetPageFormat(Dynapdf::pfDIN_A4);
        pdf.Append();
    }
    // A heading and body rows of one short word each, every row default height 10 plus 2 spacing.
    PdfTable table(int bodyRows) {
        PdfTable t(pdf, bodyRows + 1, 2, 300, 10);
        t.SetFontSize(-1, -1, 6);
        t.SetCellSpacing(-1, -1, 0, 0, 0, 2);
        t.SetHeaderRows(1);
        t.SetCellText(t.AddRow(), 0, 0, 2, QStringLiteral("Head"));
        for (int r = 0; r < bodyRows; ++r) t.SetCellText(t.AddRow(), 1, 0, 2, QString::number(r));
        return t;
    }
    QTemporaryDir dir;
    Dynapdf pdf;
};

TEST_F(PdfTableTest, PartsTakeTheRowsThatFitAndRepeatTheHeading) {
    PdfTable t = table(10);
    ASSERT_DOUBLE_EQ(t.rowHeight(1), 12);
    // Heading plus 3 rows = 48; a fourth row would need 60.
    EXPECT_DOUBLE_EQ(t.DrawTable(10, 10, 59), 48);
    EXPECT_EQ(t.rowsDrawnLast(), 4); // the heading counts on the first part only
    EXPECT_TRUE(t.HaveMore());
    EXPECT_DOUBLE_EQ(t.DrawTable(10, 10, 60), 60);
    EXPECT_EQ(t.rowsDrawnLast(), 4);
    EXPECT_DOUBLE_EQ(t.DrawTable(10, 10, 1000), 12 + 3 * 12);
    EXPECT_FALSE(t.HaveMore());
    EXPECT_DOUBLE_EQ(t.DrawTable(10, 10, 1000), 0);
}

TEST_F(PdfTableTest, AHeadingAloneIsStillDrawnOnce) {
    PdfTable t = table(0);
    EXPECT_TRUE(t.HaveMore());
    EXPECT_DOUBLE_EQ(t.DrawTable(0, 0, 100), 12);
    EXPECT_FALSE(t.HaveMore());
}

TEST_F(PdfTableTest, ALongTextGoesOnInTheNextPartsWordByWord) {
    PdfTable t(pdf, 2, 1, 60, 10);
    t.SetFontSize(-1, -1, 10);
    t.SetCellPadding(-1, -1, 4, 2, 1, 1);
    QString words;
    for (int i = 0; i < 200; ++i) words += QStringLiteral("w%1 ").arg(i);
    t.SetCellText(t.AddRow(), 0, 0, 0, words);
    t.SetCellText(t.AddRow(), 0, 0, 0, QStringLiteral("after"));
    ASSERT_GT(t.rowHeight(0), 900);
    // Starting low on a page the row waits for a fresh part...
    EXPECT_DOUBLE_EQ(t.DrawTable(0, 700, 100, false), 0);
    EXPECT_EQ(t.rowsDrawnLast(), 0);
    // ...and then fills part after part, each within its room, without losing a word.
    int parts = 0;
    while (t.HaveMore() && parts < 20) {
        const QString before = t.cell(0, 0).text;
        const double h = t.DrawTable(0, 40, 300);
        ASSERT_GT(h, 0);
        EXPECT_LE(h, 300);
        ++parts;
        if (t.cell(0, 0).text != before) {
            EXPECT_TRUE(before.endsWith(t.cell(0, 0).text));
            EXPECT_TRUE(t.cell(0, 0).text.startsWith(QLatin1Char('w')));
        }
    }
    EXPECT_GE(parts, 4);
    EXPECT_LT(parts, 20);
    // What the last part drew runs to the last word.
    EXPECT_TRUE(t.cell(0, 0).text.trimmed().endsWith(QStringLiteral("w199")));
    EXPECT_FALSE(t.cell(0, 0).text.startsWith(QStringLiteral("w0 ")));
}

TEST_F(PdfTableTest, ARowThatCannotBeSplitIsCutOffSoThePagesMoveOn) {
    PdfTable t(pdf, 2, 2, 200, 10);
    QImage tall(10, 10, QImage::Format_RGB32);
    tall.fill(Qt::red);
    const int big = t.AddRow();
    t.SetCellText(big, 0, 0, 0, QStringLiteral("beside a tall picture"));
    t.SetCellImage(big, 1, true, 2, 2, 10, 500, tall);
    t.SetCellText(t.AddRow(), 0, 0, 0, QStringLiteral("after"));
    EXPECT_DOUBLE_EQ(t.DrawTable(0, 40, 300), 300);
    EXPECT_EQ(t.rowsDrawnLast(), 1);
    EXPECT_TRUE(t.HaveMore());
    EXPECT_GT(t.DrawTable(0, 40, 300), 0);
    EXPECT_FALSE(t.HaveMore());
}

TEST_F(PdfTableTest, NoRoomBelowTheHeadingDrawsNothing) {
    PdfTable t = table(3);
    EXPECT_DOUBLE_EQ(t.DrawTable(0, 0, 12), 0);
    EXPECT_EQ(t.rowsDrawnLast(), 0);
    EXPECT_DOUBLE_EQ(t.DrawTable(0, 0, 0), 0);
    EXPECT_TRUE(t.HaveMore());
}

TEST_F(PdfTableTest, SettingsForEveryRowReachRowsAddedLater) {
    PdfTable t(pdf, 3, 3, 300, 12);
    const int before = t.AddRow();
    t.SetFont(-1, -1, QStringLiteral("Times"), 0);
    t.SetFont(-1, 0, QStringLiteral("Courier"), 0x500);
    t.SetBackColor(before, -1, Qt::red);
    const int after = t.AddRow();
    EXPECT_EQ(t.cell(before, 0).family, QStringLiteral("Courier"));
    EXPECT_EQ(t.cell(after, 0).family, QStringLiteral("Courier"));
    EXPECT_EQ(t.cell(after, 2).family, QStringLiteral("Times"));
    EXPECT_EQ(t.cell(before, 2).back, QColor(Qt::red));
    EXPECT_FALSE(t.cell(after, 2).back.has_value());
    EXPECT_THROW(t.cell(5, 0), std::out_of_range);
    // Widths: as set, the others as created.
    t.SetColWidth(1, 50);
    EXPECT_DOUBLE_EQ(t.colWidth(0), 100);
    EXPECT_DOUBLE_EQ(t.colWidth(1), 50);
}

TEST_F(PdfTableTest, TallerContentMakesTallerRows) {
    PdfTable t(pdf, 3, 2, 200, 10);
    t.SetCellPadding(-1, -1, 4, 2, 1, 1);
    const int plain = t.AddRow();
    const int picture = t.AddRow();
    const int wrapped = t.AddRow();
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::blue);
    t.SetCellImage(picture, 1, true, 2, 2, 8, 30, img);
    t.SetCellText(wrapped, 0, 0, 2, QStringLiteral("many words that cannot stay on one line of a narrow column"));
    EXPECT_DOUBLE_EQ(t.rowHeight(plain), 10);
    EXPECT_DOUBLE_EQ(t.rowHeight(picture), 33);
    EXPECT_GT(t.rowHeight(wrapped), 25);
}

TEST_F(PdfTableTest, EqualPicturesAreKeptOnce) {
    PdfTable t(pdf, 2, 1, 100, 12);
    auto swatch = [] {
        QImage img(16, 16, QImage::Format_RGB32);
        img.fill(QColor(10, 20, 30));
        return img;
    };
    const int a = t.AddRow(), b = t.AddRow();
    t.SetCellImage(a, 0, true, 2, 2, 10, 10, swatch());
    t.SetCellImage(b, 0, true, 2, 2, 10, 10, swatch());
    ASSERT_TRUE(t.cell(a, 0).picture && t.cell(b, 0).picture);
    EXPECT_EQ(t.cell(a, 0).picture->image.cacheKey(), t.cell(b, 0).picture->image.cacheKey());
}

// A column too narrow for a word is widened rather than the word broken: into the width the
// table leaves unused, else from a column with width to spare; with no width anywhere its
// heading is set smaller. Columns that fit keep their width.
TEST_F(PdfTableTest, ColumnsWidenToTheirWidestWord) {
    const auto wordWidth = [&](const QString& word, double size) {
        pdf.SetFont(QStringLiteral("Helvetica"), 0, size);
        return pdf.GetTextWidth(word);
    };
    const double pad = 4 + 1;
    const double stitches = std::ceil(wordWidth(QStringLiteral("Stitches"), 10) + pad);
    ASSERT_GT(stitches, 30);
    struct Case {
        const char* what;
        double table;
        std::vector<double> widths;
        std::vector<double> after; // 0: the widest word's width
    };
    const Case cases[] = {
        {"unused width", 300, {30, 100, 40}, {0, 100, 40}},
        {"a column to spare", 170, {30, 100, 40}, {0, 100 - (stitches - 30), 40}}, // the most to spare gives
        {"hidden column", 300, {30, 0, 40}, {0, 0, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PdfTable t(pdf, 2, 3, c.table, 10);
        t.SetFontSize(-1, -1, 10);
        t.SetCellPadding(-1, -1, 4, 2, 1, 1);
        for (int col = 0; col < 3; ++col) t.SetColWidth(col, c.widths[size_t(col)]);
        t.SetHeaderRows(1);
        const int head = t.AddRow();
        t.SetCellText(head, 0, 0, 2, QStringLiteral("Stitches"));
        t.SetCellText(head, 2, 0, 2, QStringLiteral("No."));
        const int row = t.AddRow();
        for (int col = 0; col < 3; ++col) t.SetCellText(row, col, 2, 2, QStringLiteral("12"));
        const double before = t.rowHeight(head);
        t.FitColumnsToWords();
        for (int col = 0; col < 3; ++col) {
            const double want = c.after[size_t(col)] > 0 || c.widths[size_t(col)] == 0 ? c.after[size_t(col)] : stitches;
            EXPECT_NEAR(t.colWidth(col), want, 0.01) << "column " << col;
        }
        EXPECT_DOUBLE_EQ(t.cell(head, 0).size, 10);
        EXPECT_LT(t.rowHeight(head), before) << "the heading stands on one line";
    }
    // No width to give: the heading word shrinks to its column, the body's figures keep theirs.
    PdfTable t(pdf, 2, 2, 60, 10);
    t.SetFontSize(-1, -1, 10);
    t.SetCellPadding(-1, -1, 4, 2, 1, 1);
    t.SetColWidth(0, 30);
    t.SetColWidth(1, 30);
    t.SetHeaderRows(1);
    const int head = t.AddRow();
    t.SetCellText(head, 0, 0, 2, QStringLiteral("Stitches"));
    const int row = t.AddRow();
    t.SetCellText(row, 0, 2, 2, QStringLiteral("390"));
    t.SetCellText(row, 1, 2, 2, QStringLiteral("1234"));
    ASSERT_GT(std::ceil(wordWidth(QStringLiteral("1234"), 10) + pad) + stitches, 60);
    t.FitColumnsToWords();
    EXPECT_DOUBLE_EQ(t.colWidth(0), 30);
    EXPECT_DOUBLE_EQ(t.colWidth(1), 30);
    const double size = t.cell(head, 0).size;
    EXPECT_LT(size, 10);
    EXPECT_LE(wordWidth(QStringLiteral("Stitches"), size) + pad, 30);
    EXPECT_DOUBLE_EQ(t.cell(row, 0).size, 10);

    // A figure and its unit wrap only when the table has no width left to keep them on one line.
    const double whole = std::ceil(wordWidth(QStringLiteral("7.73 yd."), 10) + pad);
    for (const double table : {200.0, 2 * 30.0}) {
        SCOPED_TRACE(table);
        PdfTable lengths(pdf, 1, 2, table, 10);
        lengths.SetFontSize(-1, -1, 10);
        lengths.SetCellPadding(-1, -1, 4, 2, 1, 1);
        lengths.SetColWidth(0, 30);
        lengths.SetColWidth(1, 30);
        lengths.SetCellText(lengths.AddRow(), 0, 2, 2, QStringLiteral("7.73 yd."));
        lengths.FitColumnsToWords();
        EXPECT_DOUBLE_EQ(lengths.colWidth(0), table > 60 ? whole : 30);
        EXPECT_DOUBLE_EQ(lengths.colWidth(1), 30);
    }
}

} // namespace
