/*
 * Exercises the thread stock code from skein arithmetic to the stock file on disk. Needs are
 * worked out per palette entry from a chart and its usage, merged into stock rows by thread
 * number, compared with the stock held to suggest an order, and laid out as shopping lines. The
 * rows also go through a caret-separated text file, where reading has to cope with damaged lines
 * and writing has to keep one record per line. The tests share only the small helpers below;
 * charts, rows and temporary folders are built afresh in the tests that use them.
 */
#include "chart/ThreadStock.h"
#include "chart/Usage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A file that cannot be opened gives the same empty result as an empty file, so a comparison with
// expected bytes fails rather than stops the test.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE needs that. A failed open leaves only this helper, and the
// calling test carries on. The file is opened without text mode, so the line endings under test
// reach the disk unchanged, and it is closed on return, before the test reads it.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Palette slots count from 1 while the two literal arrays count from 0, hence the i - 1. The
// missing space in the first number and the bars in the second name are there for the merge test.
Chart threeThreads() {
    Chart c;
    c.palTotalcols = 3;
    const char* numbers[] = {"DMC310", "DMC 321", "DMC 699"};
    const char* names[] = {"Black", "Red|Dark|", "Green"};
    for (int i = 1; i <= 3; ++i) {
        c.palNumber[size_t(i)] = QString::fromLatin1(numbers[i - 1]);
        c.palName[size_t(i)] = QString::fromLatin1(names[i - 1]);
        c.palRGB[size_t(i)] = QColor(i * 60, 10, 20);
        c.palStrands[size_t(i)] = 2;
    }
    return c;
}

TEST(ThreadStockNeed, SkeinsFromStitchesKnotsAndLines) {
    Chart c = threeThreads();
    // Brings slots 4 and 5 into the palette, so that a thread without strands and one with a
    // single strand are worked out too.
    c.palTotalcols = 5;
    c.palStrands[4] = 0;
    c.palStrands[5] = 1;
    ChartUsage u;
    u.dfStitchLength = 2.0;
    u.dfKnotLength = 4.0;
    u.Count_Stitches[1] = 400; // 800 inches
    u.Count_Knots[1] = 10;     // 40
    u.Count_BackstitchInches[1] = 24;
    u.Count_Stitches[3] = 4; // 8 inches, 2 strands: 0.00926, so 0.07 more
    u.Count_Stitches[4] = 500;
    u.Count_BackstitchInches[5] = 34.56; // exactly 0.02 skeins
    const auto need = ThreadStock::needs(c, u);
    // Slot 1 comes to 1728 inches, which is one whole skein, and gets no allowance. Slot 5 at
    // 34.56 / 1728 = 0.02 gets none either, so the 0.07 goes only to needs below some limit above
    // 0.00926 and no higher than 0.02.
    EXPECT_DOUBLE_EQ(need[1], 1.0);  // 864 inches x 2 strands
    EXPECT_DOUBLE_EQ(need[2], 0.07); // unused
    EXPECT_NEAR(need[3], 8.0 * 2 / 1728 + 0.07, 1e-12);
    EXPECT_DOUBLE_EQ(need[4], 0.07); // no strands
    EXPECT_DOUBLE_EQ(need[5], 0.02);
}

TEST(ThreadStockSuggest, ShortfallUpToAWholeSkein) {
    // The shortfall is rounded up: 7.2 - 1.1 = 6.1 gives 7. An excess as small as 0.00005 is
    // dropped first, so 2.00005 orders 2 and not 3. Stock above the need gives 0, not a negative
    // order.
    const struct {
        double need, stock;
        int order;
    } cases[] = {{2.5, 1, 2},     {3.0, 1, 2},  {0.05, 0, 1}, {1, 3, 0},     {2.00005, 0, 2},
                 {0.00005, 0, 0}, {0.07, 0, 1}, {0, 0, 0},    {2.0, 2.0, 0}, {7.2, 1.1, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(ThreadStock::suggestedOrder(c.need, c.stock), c.order) << c.need << " against " << c.stock;
}

TEST(ThreadStockShopping, FixedWidthLines) {
    const QString line =
        ThreadStock::shoppingLine(QStringLiteral("DMC 310"), QStringLiteral("Black"), QStringLiteral("0.5"));
    // The columns are 18 for the number, 25 for the description and 5 for the quantity, which is
    // aligned right.
    EXPECT_EQ(line.size(), 48);
    EXPECT_EQ(line, QStringLiteral("DMC 310           Black                      0.5"));
    EXPECT_TRUE(line.endsWith(QStringLiteral("  0.5")));
    const QString cut = ThreadStock::shoppingLine(QStringLiteral("123456789012345678"),
                                                  QStringLiteral("A description far longer than 25"),
                                                  QStringLiteral("123456"));
    // Number and description lose their end when too long, but the quantity loses its front:
    // 123456 keeps 23456.
    EXPECT_EQ(cut, QStringLiteral("123456789012345678A description far longer 23456"));
    EXPECT_EQ(ThreadStock::shoppingLine(QStringLiteral("A very long thread number"), {}, QStringLiteral("2"))
                  .size(),
              48);
}

TEST(ThreadStockFile, ReadsValidLinesAndSkipsTheRest) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("stocklist.txt"));
    // Three line endings are mixed here: CR LF, LF and a lone CR. The blank line and the
    // three-field line are dropped, and so is "dmc310", because it is the same thread as the first
    // row and the first one wins. That leaves three rows.
    writeFile(path, "DMC 310^2^1^&h00000000^Black\r\n"
                    "\n"
                    "short^1^2\n"
                    "dmc310^9^9^&h00FFFFFF^Second of 310\r"
                    "Anchor 1^1.5^0^&h00FF0000\n"
                    "Anchor 2^x^3abc^nocolour^Two^extra field\n");
    const ThreadStock::FileRead read = ThreadStock::read(path);
    EXPECT_TRUE(read.readable);
    ASSERT_EQ(read.rows.size(), 3);
    EXPECT_EQ(read.rows[0].number, QStringLiteral("DMC 310"));
    EXPECT_EQ(read.rows[0].stock, 2.0);
    EXPECT_EQ(read.rows[0].order, 1.0);
    EXPECT_EQ(read.rows[0].colour, QColor(0, 0, 0));
    EXPECT_EQ(read.rows[0].description, QStringLiteral("Black"));
    EXPECT_EQ(read.rows[1].stock, 1.5);
    EXPECT_TRUE(read.rows[1].description.isEmpty());
    EXPECT_EQ(read.rows[1].colour, QColor(255, 0, 0));
    // Text that is no number reads as 0, while "3abc" keeps its leading 3. Neither costs the row.
    EXPECT_EQ(read.rows[2].stock, 0.0);
    EXPECT_EQ(read.rows[2].order, 3.0);
    EXPECT_FALSE(read.rows[2].colour.has_value());
    EXPECT_EQ(read.rows[2].description, QStringLiteral("Two"));

    // Written back: four-field lines gain an empty description, the sixth field is gone.
    ASSERT_TRUE(ThreadStock::write(path, read.rows));
    // The colour that could not be read is written as an empty field, so the description stays in
    // fifth place.
    EXPECT_EQ(readFile(path), QByteArray("DMC 310^2^1^&h00000000^Black\n"
                                         "Anchor 1^1.5^0^&h00FF0000^\n"
                                         "Anchor 2^0^3^^Two\n"));

    // No file: no rows, and it may be written. A file that cannot be read must not be.
    EXPECT_TRUE(ThreadStock::read(tmp.filePath(QStringLiteral("none.txt"))).readable);
    EXPECT_TRUE(ThreadStock::read(tmp.filePath(QStringLiteral("none.txt"))).rows.isEmpty());
    // A folder of that name exists but cannot be opened as a file, which tells this case apart
    // from a missing file.
    ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("folder.txt")));
    EXPECT_FALSE(ThreadStock::read(tmp.filePath(QStringLiteral("folder.txt"))).readable);
}

TEST(ThreadStockFile, SeparatorsTypedIntoFieldsAddNoRecord) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("stocklist.txt"));
    StockRow row;
    row.number = QStringLiteral("DMC^310");
    // With its separators kept, the text after the line break would form a four-field line and be
    // read back as a thread called "next".
    row.description = QStringLiteral("Bl^ack\r\nnext^1^2^&h00000000");
    row.stock = 1.25;
    row.colour = QColor(1, 2, 3);
    ASSERT_TRUE(ThreadStock::write(path, {row}));
    const ThreadStock::FileRead read = ThreadStock::read(path);
    ASSERT_EQ(read.rows.size(), 1);
    EXPECT_EQ(read.rows[0].number, QStringLiteral("DMC310"));
    EXPECT_EQ(read.rows[0].description, QStringLiteral("Blacknext12&h00000000"));
    EXPECT_EQ(read.rows[0].stock, 1.25);
    // The order was never set on the row, and it comes back as zero.
    EXPECT_EQ(read.rows[0].order, 0.0);
    EXPECT_EQ(read.rows[0].colour, QColor(1, 2, 3));
}

TEST(ThreadStockMerge, ChartThreadsJoinTheStockRows) {
    Chart c = threeThreads();
    // Indexed like the palette, so slot 0 stays unused; the braces zero the slots that are not
    // set.
    std::array<double, Chart::kPaletteSlots> need{};
    need[1] = 1.0;
    need[2] = 0.07;
    need[3] = 2.345;

    // No stock file: one row per entry, need as it is, name without its first "|".
    QList<StockRow> rows;
    ThreadStock::mergeChart(rows, c, need);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1].number, QStringLiteral("DMC 321"));
    EXPECT_EQ(rows[1].description, QStringLiteral("RedDark|"));
    EXPECT_EQ(rows[1].colour, c.palRGB[2]);
    EXPECT_EQ(rows[1].need, 0.07);
    EXPECT_FALSE(rows[1].needRounded);
    EXPECT_FALSE(rows[1].stock.has_value());

    // A stock row of the same thread in other spacing and case takes the need, shown rounded.
    StockRow stocked;
    stocked.number = QStringLiteral("dmc 3 10");
    stocked.stock = 2;
    stocked.order = 1;
    StockRow unused;
    unused.number = QStringLiteral("Anchor 403");
    rows = {stocked, unused};
    // Two entries differing only in spacing share one row, which shows the second one's need.
    c.palTotalcols = 4;
    c.palNumber[4] = QStringLiteral("DMC  699");
    need[4] = 0.5;
    ThreadStock::mergeChart(rows, c, need);
    // The two stock rows keep their places. DMC 310 joins the first, DMC 321 and DMC 699 are
    // appended, and the double-spaced 699 finds the row just added.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].number, QStringLiteral("dmc 3 10"));
    EXPECT_EQ(rows[0].need, 1.0);
    EXPECT_TRUE(rows[0].needRounded);
    EXPECT_EQ(rows[0].stock, 2.0);
    EXPECT_FALSE(rows[1].need.has_value());
    EXPECT_EQ(rows[3].number, QStringLiteral("DMC 699"));
    EXPECT_EQ(rows[3].need, 0.5);
    // This row came from the chart, not from stock, yet it is marked as rounded: the mark follows
    // from an entry meeting a row already in the list, even one added by the same merge.
    EXPECT_TRUE(rows[3].needRounded);
}

TEST(ThreadStockFile, NumbersAndColoursInTheirFileForms) {
    EXPECT_EQ(ThreadStock::generalNumber(2), QStringLiteral("2"));
    EXPECT_EQ(ThreadStock::generalNumber(1.5), QStringLiteral("1.5"));
    EXPECT_EQ(ThreadStock::generalNumber(0.07), QStringLiteral("0.07"));
    // Eight digits must come out in full; Qt's default of six significant digits would give an
    // exponent form.
    EXPECT_EQ(ThreadStock::generalNumber(12345678), QStringLiteral("12345678"));
    EXPECT_EQ(ThreadStock::colourText(QColor(255, 32, 32)), QStringLiteral("&h00FF2020"));
    // Hex digits are written in upper case but read in either case.
    EXPECT_EQ(ThreadStock::colourFromText(QStringLiteral("&h00ff2020")), QColor(255, 32, 32));
    EXPECT_FALSE(ThreadStock::colourFromText(QStringLiteral("red")).has_value());
    EXPECT_TRUE(ThreadStock::sameThread(QStringLiteral("DMC 310"), QStringLiteral("dmc310 ")));
    // Spaces and letter case are ignored in a match, but a bar still makes a different thread.
    EXPECT_FALSE(ThreadStock::sameThread(QStringLiteral("|DMC 310"), QStringLiteral("DMC 310")));
}

} // namespace
