// The two-colour crochet texts and pictures, read from small charts built cell by cell.
#include "crafts/TwoColourCrochet.h"
#include "chart/BackStitch.h"
#include "chart/Chart.h"
#include "crafts/TwoColourPictures.h"

#include <gtest/gtest.h>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace crafts;

namespace {

// One row of digits per chart row: each digit is a cell's palette index (0 empty).
Chart chartOf(const QStringList& rows, const QString& title = {}) {
    Chart c;
    c.ChartHeight = int(rows.size());
    c.ChartWidth = int(rows.first().size());
    int top = 0;
    for (int y = 0; y < c.ChartHeight; ++y)
        for (int x = 0; x < c.ChartWidth; ++x) {
            const int colour = rows[y][x].digitValue();
            if (colour > 0) c.SetFull(x, y, colour);
            top = std::max(top, colour);
        }
    c.palTotalcols = top;
    c.palRGB[1] = QColor(200, 30, 40);
    c.palRGB[2] = QColor(20, 90, 200);
    c.palRGB[3] = QColor(10, 160, 10);
    c.ChartTitle = title;
    return c;
}

// Rows given as M (the top-left colour, 1) and A (another, 2).
Chart chartOfLetters(const QStringList& rows) {
    QStringList digits;
    for (QString row : rows)
        digits << row.replace(QLatin1Char('M'), QLatin1Char('1')).replace(QLatin1Char('A'), QLatin1Char('2'));
    return chartOf(digits);
}

QStringList crlfLines(const QString& text) {
    QStringList lines = text.split(QStringLiteral("\r\n"));
    EXPECT_TRUE(lines.last().isEmpty()) << "the text ends with CR LF";
    lines.removeLast();
    return lines;
}

const QStringList kHeart = {"111111111", "121222121", "112222211", "121111221",
                            "111222121", "111111111", "111111111"};

const QStringList kSample = {"111111111", "111111111", "121211111", "111111211",
                             "111212111", "111111111", "111111111"};

const QStringList kElevenBySeven = {"MMMMMMMMMMM", "MAMAAMMAMAM", "MMMAMAMMMMM", "MAMMMAAAMAM",
                                    "MMMAMAMMMAM", "MMMMMMMMMMM", "MMMMMMMMMMM"};

// A chart 2 * run + 5 wide and 4 high whose one instruction row (phase 1) lists `run` columns of
// colour 2 between its first and closing stitch.
Chart longRun(int run) {
    const int w = 2 * run + 5;
    QString plain(w, QLatin1Char('1'));
    QString row = plain;
    for (int x = 3; x <= w - 4; x += 2)
        row[x] = QLatin1Char('2');
    return chartOf({plain, row, plain, plain});
}

} // namespace

TEST(FiletText, ColourABBodyOfTheHeart) {
    const QString text = filetColourABText(chartOf(kHeart, QStringLiteral("Heart.chart")));
    const QStringList lines = crlfLines(text);
    ASSERT_EQ(lines.size(), 24);
    for (int i = 0; i < 15; ++i)
        EXPECT_TRUE(lines[i].isEmpty()) << i;
    const QStringList rest = lines.mid(15);
    const QStringList expected = {
        "Heart",
        "",
        "Row 1,Foundation row ,Color A ,5 stitches plus chains",
        "Row 2,Foundation row ,Color B ,4 stitches plus chains",
        "Row 3 (L) ,Front in color B ,DC in front,2 DC front + ch,DC in back",
        "Row 4 (R) ,Rear in color A ,Chain 4,2 DC back + ch,DC front + ch,DC in the last stitch",
        "Row 5 (R) ,Rear in color B ,DC in front,2 DC back + ch,DC in front",
        "Row 6 (L) ,Front in color A ,Chain 4,DC front + ch,DC Back + ch,DC front + ch,DC in the last stitch",
        ""};
    EXPECT_EQ(rest, expected);
    // No bare line feed or carriage return anywhere else.
    EXPECT_EQ(text.count(QLatin1Char('\n')), 24);
    EXPECT_EQ(text.count(QLatin1Char('\r')), 24);
}

TEST(FiletText, MainAccentCsvOfTheSample) {
    const QString text = FiletRowCSV(chartOf(kSample, QStringLiteral("Sample")));
    const QString expected = QStringLiteral(
        "Sample\r\nMC = Main Color\r\nAC = Accent Color\r\n\r\nRow 1,MC Foundation row 5 stitches\r\n"
        "Row 2,AC Foundation row 4 stitches\r\nRow 3 ,FW,AC ,SB,F2,SB\r\nRow 4 ,BW,MC ,SS,B2,F1,SS\r\n"
        "Row 5 ,BW,AC ,SB,B1,F1,SF\r\nRow 6 ,FW,MC ,SS,F3,SS\r\n\r\n");
    EXPECT_EQ(text, expected);
}

TEST(FiletText, TitlesKeepOrDropTheirChartSuffix) {
    const Chart rose = chartOf({"111", "111", "111"}, QStringLiteral("Rose.CHART"));
    EXPECT_EQ(crlfLines(filetColourABText(rose)).at(15), QStringLiteral("Rose"));
    // The CSV's first line is the title as it stands.
    EXPECT_EQ(crlfLines(FiletRowCSV(rose)).at(0), QStringLiteral("Rose.CHART"));
    EXPECT_EQ(titleWithoutChartSuffix(QStringLiteral("a.chart.chart")), QStringLiteral("a.chart"));
    EXPECT_EQ(titleWithoutChartSuffix(QString()), QString());
}

TEST(FiletText, LongRunsSplitIntoNinetyNinesFromTheLeft) {
    struct Case {
        int run;
        const char* words;
        const char* codes;
    };
    const Case cases[] = {
        {99, ",99 DC front + ch", ",F99"},
        {100, ",99 DC front + ch,DC front + ch", ",F99,F1"},
        {124, ",99 DC front + ch,25 DC front + ch", ",F99,F25"},
        {200, ",99 DC front + ch,99 DC front + ch,2 DC front + ch", ",F99,F99,F2"},
    };
    for (const Case& c : cases) {
        const Chart chart = longRun(c.run);
        const QStringList words = crlfLines(filetColourABText(chart));
        EXPECT_EQ(words.at(19), QStringLiteral("Row 3 (L) ,Front in color B ,DC in back") +
                                    QLatin1String(c.words) + QStringLiteral(",DC in back"))
            << c.run;
        const QStringList codes = crlfLines(FiletRowCSV(chart));
        EXPECT_EQ(codes.at(6),
                  QStringLiteral("Row 3 ,FW,AC ,SB") + QLatin1String(c.codes) + QStringLiteral(",SB"))
            << c.run;
    }
}

TEST(FiletText, BackRunsAndSingleBackStitches) {
    // Phase 2 (row 4) lists columns 2, 4, ..., W - 3: A cells are back stitches there.
    const Chart chart =
        chartOf({"1111111111111", "1111211111111", "1111111111111", "1111111111111", "1111111111111"});
    const QStringList words = crlfLines(filetColourABText(chart));
    EXPECT_EQ(words.at(20),
              QStringLiteral("Row 4 (R) ,Rear in color A ,Chain 4,DC Back + ch,DC front + ch,3 DC back + ch,"
                             "DC in the last stitch"));
    EXPECT_EQ(crlfLines(FiletRowCSV(chart)).at(7), QStringLiteral("Row 4 ,BW,MC ,SS,B1,F1,B3,SS"));
}

TEST(FiletText, SmallestCharts) {
    // Height 3: no instruction rows.
    const QStringList low = crlfLines(FiletRowCSV(chartOf({"12121", "11111", "11111"})));
    EXPECT_EQ(low,
              QStringList({"", "MC = Main Color", "AC = Accent Color", "",
                           "Row 1,MC Foundation row 3 stitches", "Row 2,AC Foundation row 2 stitches", ""}));
    EXPECT_EQ(crlfLines(filetColourABText(chartOf({"111", "111", "111"}))).size(), 20);

    // Width 3: colour B rows name column 1 twice, colour A rows no column.
    const Chart narrow = chartOf({"111", "121", "111", "111", "111", "111", "111"});
    const QStringList words = crlfLines(filetColourABText(narrow));
    EXPECT_EQ(words.at(17), QStringLiteral("Row 1,Foundation row ,Color A ,2 stitches plus chains"));
    EXPECT_EQ(words.at(18), QStringLiteral("Row 2,Foundation row ,Color B ,1 stitches plus chains"));
    EXPECT_EQ(words.at(19), QStringLiteral("Row 3 (L) ,Front in color B ,DC in back,DC in back"));
    EXPECT_EQ(words.at(20), QStringLiteral("Row 4 (R) ,Rear in color A ,Chain 4,DC in the last stitch"));
    // Row 6 reads chart row 1, where column 1 is colour B.
    const QStringList codes = crlfLines(FiletRowCSV(narrow));
    EXPECT_EQ(codes.at(8), QStringLiteral("Row 5 ,BW,AC ,SF,SF"));
    EXPECT_EQ(codes.at(9), QStringLiteral("Row 6 ,FW,MC ,SS,SS"));

    // Width 5: colour B rows have no tokens, colour A rows one.
    const QStringList five = crlfLines(FiletRowCSV(chartOf({"11111", "11211", "12121", "11111", "11111"})));
    EXPECT_EQ(five.at(6), QStringLiteral("Row 3 ,FW,AC ,SF,SF"));
    EXPECT_EQ(five.at(7), QStringLiteral("Row 4 ,BW,MC ,SS,F1,SS"));
}

TEST(FiletText, EmptyTopLeftCellMakesEmptyCellsTheFirstColour) {
    const QStringList codes = crlfLines(FiletRowCSV(chartOf({"01110", "00000", "01010", "00000", "00000"})));
    // Row 3 reads chart row 2: columns 3 and 1 are stitched, so both are the second colour.
    EXPECT_EQ(codes.at(6), QStringLiteral("Row 3 ,FW,AC ,SF,SF"));
    // Row 4 reads chart row 1, all empty: a first-colour cell at the back.
    EXPECT_EQ(codes.at(7), QStringLiteral("Row 4 ,BW,MC ,SS,B1,SS"));
}

TEST(TwoColourPreparation, CropsAndRefuses) {
    struct Case {
        const char* name;
        QStringList rows;
        bool strip;
        bool thirdColourInALine;
        TwoColourCheck expected;
    };
    const Case cases[] = {
        {"two colours, odd width",
         {"1212100", "2121200", "1212100", "0000000"},
         true,
         false,
         TwoColourCheck::Ready},
        {"even width", {"121200", "212100", "121200", "000000"}, true, false, TwoColourCheck::EvenWidth},
        {"even width, no colour test", {"1232", "2121", "1212"}, false, false, TwoColourCheck::EvenWidth},
        {"three colours in cells", {"12312", "21212", "12121"}, true, false, TwoColourCheck::TooManyColours},
        {"three colours, RTF", {"12312", "21212", "12121"}, false, false, TwoColourCheck::Ready},
        {"third colour only in a line",
         {"12121", "21212", "12121"},
         true,
         true,
         TwoColourCheck::TooManyColours},
    };
    for (const Case& c : cases) {
        Chart chart = chartOf(c.rows);
        chart.palTotalcols = 3;
        if (c.thirdColourInALine) {
            BackStitch bs;
            bs.x1 = 0, bs.y1 = 0, bs.x2 = 2, bs.y2 = 2, bs.cul = 3;
            bs.CreateStringVersion();
            chart.colBackStitches.insert(BackstitchLineKey(bs), bs);
        }
        EXPECT_EQ(prepareTwoColour(chart, c.strip), c.expected) << c.name;
    }
    // A design away from the corner ends at (0, 0), cropped to its used area.
    Chart moved = chartOf({"0000000", "0012121", "0021212", "0012121", "0000000"});
    ASSERT_EQ(prepareTwoColour(moved, true), TwoColourCheck::Ready);
    EXPECT_EQ(moved.ChartWidth % 2, 1);
    EXPECT_EQ(moved.cul1(0, 0), 1);
    EXPECT_EQ(moved.cul1(1, 0), 2);
}

TEST(TwoColourRtf, WorkedExampleLinesAndDocument) {
    const Chart chart = chartOfLetters(kElevenBySeven);
    const QStringList lines = twoColourLines(chart, 1);
    EXPECT_EQ(lines,
              QStringList({"Row 1 AC (FOW)", "IS-F, B, Fx2, IS-B (5) TYW",
                           "Row 2 MC (BOW) : move AC to the front", "SS, Bx2, F, B, SS (6)", "Row 3 AC (BOW)",
                           "IS-F, Bx2, F, IS-F (5) TYW", "Row 4 MC (FOW)", "SS, Fx2, B, F, SS (6)"}));
    EXPECT_EQ(twoColourRtf(lines), QStringLiteral("{\\rtf1\\ansi\\deff0\\line \\b Row 1 AC (FOW)\\line \\b0 "
                                                  "IS-F, B, Fx2, IS-B (5) TYW\\line \\line \\b "
                                                  "Row 2 MC (BOW) : move AC to the front\\line \\b0 SS, Bx2, "
                                                  "F, B, SS (6)\\line \\line \\b Row 3 AC "
                                                  "(BOW)\\line \\b0 IS-F, Bx2, F, IS-F (5) TYW\\line \\line "
                                                  "\\b Row 4 MC (FOW)\\line \\b0 SS, Fx2, B, "
                                                  "F, SS (6)\\line \\line \\b \\line \\b0 }"));
}

TEST(TwoColourRtf, EdgeCases) {
    // Height 3: nothing described, only the closing empty heading.
    EXPECT_TRUE(twoColourLines(chartOf({"12121", "11111", "11111"}), 1).isEmpty());
    EXPECT_EQ(twoColourRtf({}), QStringLiteral("{\\rtf1\\ansi\\deff0\\line \\b \\line \\b0 }"));

    // Width 5: an AC row has no runs, an MC row one cell.
    const QStringList five = twoColourLines(chartOfLetters({"MMMMM", "MMAMM", "MAMAM", "MMMMM", "MMMMM"}), 1);
    EXPECT_EQ(five, QStringList({"Row 1 AC (FOW)", "IS-F, IS-F (2) TYW", "Row 2 MC (BOW)", "SS, F, SS (3)"}));

    // Runs of 11 and 21 keep their counts; a cell of another colour, or an empty one, is AC.
    const QString wide(47, QLatin1Char('1'));
    QString kind2 = wide;
    for (int x = 2; x <= 42; x += 2)
        kind2[x] = QLatin1Char('3');
    kind2[44] = QLatin1Char('0');
    QString kind3 = wide;
    for (int x = 3; x <= 23; x += 2)
        kind3[x] = QLatin1Char('2');
    const QStringList lines = twoColourLines(chartOf({wide, kind3, kind2, wide, wide, wide}), 1);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[3], QStringLiteral("SS, Fx21, F, SS (24)"));
    EXPECT_EQ(lines[5], QStringLiteral("IS-F, Bx11, Fx10, IS-F (23) TYW"));
    // The MC row below the last gets a move note; the last described row (y = 1) none.
    EXPECT_EQ(lines[2], QStringLiteral("Row 2 MC (BOW) : move AC to the front"));
    EXPECT_EQ(lines[4], QStringLiteral("Row 3 AC (BOW)"));

    // Empty top-left cell: empty cells are MC.
    const QStringList empty = twoColourLines(chartOf({"00000", "00000", "01010", "00000", "00000"}), 0);
    EXPECT_EQ(empty.at(1), QStringLiteral("IS-F, IS-F (2) TYW"));
}

TEST(TwoColourPictures, FrontAndBackOfTheWorkedExample) {
    const Chart chart = chartOfLetters(kElevenBySeven);
    const QImage front = twoColourFront(chart, 1);
    const QImage back = twoColourBack(chart, 1);
    ASSERT_EQ(front.size(), QSize(220, 140));
    ASSERT_EQ(back.size(), QSize(220, 140));
    const QStringList frontCells = {"MMMMMMMMMMM", "M.M..MM.M.M", "MMM.M.MMMMM", "M.MMM...M.M",
                                    "MMM.M.MMM.M", "MMMMMMMMMMM", "MMMMMMMMMMM"};
    const QStringList backCells = {"BBBBBBBBBBB", "B....BB...B", "B.B.BBBBB.B", "B...B..B..B",
                                   "BBB.BBBBB.B", "BB.B.B.B.BB", "BBBBBBBBBBB"};
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 11; ++x) {
            const QPoint centre(20 * x + 10, 20 * y + 10);
            EXPECT_EQ(front.pixelColor(centre),
                      frontCells[y][x] == u'M' ? chart.palRGB[1] : QColor(255, 255, 254))
                << x << "," << y;
            EXPECT_EQ(back.pixelColor(centre),
                      backCells[y][x] == u'B' ? QColor(0, 0, 255) : QColor(192, 192, 255))
                << x << "," << y;
        }
    // Grid lines at the left and top of every cell, none along the right and bottom edges; the
    // back is mirrored, so its lines sit at the right of each cell.
    EXPECT_EQ(front.pixelColor(20, 5), QColor(Qt::black));
    EXPECT_EQ(front.pixelColor(5, 20), QColor(Qt::black));
    EXPECT_NE(front.pixelColor(219, 130), QColor(Qt::black));
    EXPECT_NE(front.pixelColor(110, 139), QColor(Qt::black));
    EXPECT_EQ(back.pixelColor(219, 50), QColor(Qt::black));
    EXPECT_NE(back.pixelColor(0, 50), QColor(Qt::black));
}

TEST(TwoColourPictures, BackToggleRunsOnAcrossColumns) {
    // H - 2 = 1 (odd): the toggle differs from one column to the next.
    const Chart all = chartOf({"11111", "11111", "11111"});
    const QImage back = twoColourBack(all, 1).mirrored(true, false);
    auto filled = [&](int x, int y) {
        return back.pixelColor(20 * x + 10, 20 * y + 10) == QColor(0, 0, 255);
    };
    EXPECT_TRUE(filled(1, 1));
    EXPECT_FALSE(filled(2, 1));
    EXPECT_TRUE(filled(3, 1));
    // Too large for the pictures: refused before allocating.
    Chart huge = chartOf({"1"});
    huge.ChartWidth = 900;
    huge.ChartHeight = 10;
    EXPECT_FALSE(twoColourPicturesFit(huge));
    EXPECT_TRUE(twoColourFront(huge, 1).isNull());
    huge.ChartWidth = 819;
    EXPECT_TRUE(twoColourPicturesFit(huge));
}
