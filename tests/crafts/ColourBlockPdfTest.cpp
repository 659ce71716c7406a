/*
 * Tests the colour block pattern: the remarks on where a corner-to-corner piece narrows, the
 * choice of white text on dark blocks, and the finished PDF, read back through QPdfDocument. The
 * PDF tests with stitches fill a chart, find its used area, scan that area into rows, copy rows
 * and used colours into a ColourBlockRun, write the file and search its text. Scan options and run
 * each carry the sequence and the direction, so both must be given the same values.
 */
#include "crafts/ColourBlockPdf.h"

#include "chart/Chart.h"

#include <QPdfDocument>
#include <QPdfSelection>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The remark drawn before each row of a corner-to-corner list, "" for none.
QStringList remarks(const std::vector<int>& counts, int w, int h, int sequence) {
    CrochetWording words;
    words.crochetReduceLeft = QStringLiteral("L");
    words.crochetReduceRight = QStringLiteral("R");
    words.crochetReduceBoth = QStringLiteral("B");
    ColourBlockShaping s;
    QStringList out;
    for (int c : counts) {
        // One shaping object serves the whole list because it carries state from row to row.
        // previous must be updated after the remark: set before it, each row would be compared
        // with itself and no narrowing would show.
        out << s.remark(c, w, h, sequence, words);
        s.previous = c;
    }
    return out;
}

TEST(ColourBlockShaping, RemarksBeforeTheRowsTheyConcern) {
    // The counts are the diagonals of a block one larger each way than the w and h passed: 3 by 3
    // cells here, 5 by 3 or 3 by 5 below. In the square both sides narrow at the fourth row, hence
    // one joint remark.
    EXPECT_EQ(remarks({1, 2, 3, 2, 1}, 2, 2, 4), (QStringList{"", "", "", "B", ""}));
    // The first remark comes where the count stops growing (3 after 3), the second where it starts
    // to fall (2 after 3). Sequence 5, or a block taller than wide, swaps the sides.
    EXPECT_EQ(remarks({1, 2, 3, 3, 3, 2, 1}, 4, 2, 4), (QStringList{"", "", "", "R", "", "L", ""}));
    EXPECT_EQ(remarks({1, 2, 3, 3, 3, 2, 1}, 4, 2, 5), (QStringList{"", "", "", "L", "", "R", ""}));
    EXPECT_EQ(remarks({1, 2, 3, 3, 3, 2, 1}, 2, 4, 4), (QStringList{"", "", "", "L", "", "R", ""}));
}

TEST(ColourBlockShaping, TextColourThreshold) {
    // 178 is the last pure red that gets white text, 179 the first that does not.
    EXPECT_TRUE(colourBlockWhiteText(QColor(178, 0, 0)));
    EXPECT_FALSE(colourBlockWhiteText(QColor(179, 0, 0)));
    EXPECT_FALSE(colourBlockWhiteText(QColor(Qt::white)));
    EXPECT_FALSE(colourBlockWhiteText(QColor(Qt::yellow)));
    EXPECT_TRUE(colourBlockWhiteText(QColor(Qt::black)));
}

Chart blockChart() {
    Chart c;
    c.ChartWidth = c.ChartHeight = 20;
    c.palRGB[0] = Qt::white;
    c.palRGB[12] = QColor(178, 0, 0);
    // The blanks round this number and the name are deliberate input: the key must print them
    // trimmed, as "12 : 310 : Black".
    c.palNumber[12] = QStringLiteral(" 310 ");
    c.palName[12] = QStringLiteral("Black ");
    c.palRGB[3] = QColor(250, 250, 0);
    c.palNumber[3] = QStringLiteral("307");
    c.palName[3] = QStringLiteral("Lemon");
    c.palTotalcols = 12;
    // Fills columns 2 to 5 and rows 4 to 6, the left two columns with colour 12 and the right two
    // with colour 3.
    for (int x = 2; x < 6; ++x)
        for (int y = 4; y < 7; ++y)
            c.SetFull(x, y, x < 4 ? 12 : 3);
    return c;
}

QString allText(QPdfDocument& doc) {
    QString text;
    for (int p = 0; p < doc.pageCount(); ++p)
        text += doc.getAllText(p).text() + QLatin1Char('\n');
    return text;
}

TEST(ColourBlockPdfFile, RowsKeyAndPages) {
    const Chart chart = blockChart();
    struct Case {
        int sequence;
        bool topDown;
        const char* pageSize;
        const char* heading;
        // Page size in points, 1/72 inch, with the width first: landscape A4 is wider than it is
        // high.
        QSizeF page;
    } cases[] = {{0, true, "A4 Landscape", "Top to Bottom", {842, 595}},
                 {4, false, "US Letter", "(C2C) Bottom to Top", {612, 792}}};
    for (const Case& k : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("blocks.pdf"));
        TunisianOptions o;
        o.method = 2;
        o.sequence = k.sequence;
        o.ident = 3;
        o.bTopDown = k.topDown;
        ColourBlockRun run;
        run.TheTitle = QStringLiteral("Tulips");
        run.documentTitle = QStringLiteral("Tulips.chart");
        run.sequence = k.sequence;
        run.bTopDown = k.topDown;
        run.area = Find_Used_Area(chart, false);
        TunisianRows rows = scanTunisianRows(chart, run.area, o);
        run.TunisianRowLines = rows.TunisianRowLines;
        run.used = rows.used;
        TunisianPdfSettings s;
        s.pageSize = QString::fromLatin1(k.pageSize);
        s.margin = 10;
        CrochetWording words;
        words.crochetNotes = QStringLiteral("Block the finished piece.");
        QString error;
        ASSERT_TRUE(writeColourBlockPdf(chart, path, run, s, 9, words, &error)) << error.toStdString();
        QPdfDocument doc;
        ASSERT_EQ(doc.load(path), QPdfDocument::Error::None);
        EXPECT_EQ(doc.pagePointSize(0), k.page);
        const QString text = allText(doc);
        EXPECT_TRUE(text.contains(QStringLiteral("Tulips"))) << k.sequence;
        EXPECT_TRUE(text.contains(QString::fromLatin1(k.heading))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Row 1 (>>)"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("12 : 310 : Black"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("3 : 307 : Lemon")));
        // The zero must follow white space or start the text. A plain search for "0 : " would hit
        // the thread number in "12 : 310 : Black".
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("(^|\\s)0 : "))))
            << "the empty cell is never in the key";
        EXPECT_TRUE(text.contains(QStringLiteral("Block the finished piece.")));
        if (k.sequence == 4) {
            // Four columns, three rows: six diagonals, reducing named once each side.
            EXPECT_TRUE(text.contains(QStringLiteral("Row 6 ")));
            EXPECT_FALSE(text.contains(QStringLiteral("Row 7 ")));
            // Only the notes were set in words, so these texts are the defaults of CrochetWording.
            // With four columns and three rows the sides narrow at different rows, so each gets
            // its own remark.
            EXPECT_TRUE(text.contains(QStringLiteral("Reduce from the right")));
            EXPECT_TRUE(text.contains(QStringLiteral("Reduce from the left")));
        } else {
            EXPECT_TRUE(text.contains(QStringLiteral("Row 3 ")));
            EXPECT_FALSE(text.contains(QStringLiteral("Reduce")));
        }
    }
}

TEST(ColourBlockPdfFile, LongRowsWrapAndBreakPages) {
    Chart c;
    c.ChartWidth = 300;
    c.ChartHeight = 60;
    for (int i = 0; i <= 4; ++i)
        c.palRGB[size_t(i)] = QColor::fromHsv(i * 60, 200, 200);
    // Neighbouring cells always differ in colour, so no two join into one block and each row has
    // 300 blocks to wrap.
    for (int x = 0; x < 300; ++x)
        for (int y = 0; y < 60; ++y)
            c.SetFull(x, y, 1 + (x + y) % 4);
    TunisianOptions o;
    o.method = 2;
    o.ident = 3;
    ColourBlockRun run;
    run.area = Find_Used_Area(c, false);
    const TunisianRows rows = scanTunisianRows(c, run.area, o);
    run.TunisianRowLines = rows.TunisianRowLines;
    run.used = rows.used;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.pdf"));
    // The error pointer may be null, as here, when the caller wants no message.
    ASSERT_TRUE(writeColourBlockPdf(c, path, run, TunisianPdfSettings{}, 9, CrochetWording{}, nullptr));
    QPdfDocument doc;
    ASSERT_EQ(doc.load(path), QPdfDocument::Error::None);
    EXPECT_GT(doc.pageCount(), 5);
    // The text of cell-filled pages comes out a glyph a line: compare without white space.
    QString text = allText(doc);
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(text.contains(QStringLiteral("Row60(>>)")));
    EXPECT_FALSE(text.contains(QStringLiteral("Row61")));
    // A row that changes pages draws its label again on the new page.
    EXPECT_GT(text.count(QStringLiteral("Row")), 60);
}

TEST(ColourBlockPdfFile, EmptyChartGivesTheFrameAlone) {
    Chart c;
    c.ChartWidth = c.ChartHeight = 30;
    ColourBlockRun run;
    run.area = Find_Used_Area(c, false);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.pdf"));
    // A chart without stitches is no failure: the writer returns true and leaves a file that
    // loads, with a single page.
    ASSERT_TRUE(writeColourBlockPdf(c, path, run, TunisianPdfSettings{}, 9, CrochetWording{}, nullptr));
    QPdfDocument doc;
    ASSERT_EQ(doc.load(path), QPdfDocument::Error::None);
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_FALSE(allText(doc).contains(QStringLiteral("Row")));
}

} // namespace
