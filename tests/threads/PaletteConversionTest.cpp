/*
 * Checks how a chart's palette is moved to another thread list: the choice of a row, the
 * conversion and comment functions built on it, and the merging of threads into a user's list
 * file. A row is chosen by walking the list in order: a matching number or an exact colour ends
 * the walk, otherwise the lowest score wins and ties go to the earlier row. The last test repeats
 * that walk as a plain loop and holds a whole converted palette against it.
 */
#include "threads/PaletteConversion.h"
#include "chart/Chart.h"
#include "threads/ColourDistance.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

using PaletteConversion::nearestThread;

QList<ThreadEntry> list() {
    // The order matters to the cases below: rows 2 and 3 have the same colour, and rows 0 and 4
    // are equally far from (202, 10, 10), 2 in the red channel with the same hue.
    return {{QStringLiteral("A1"), QStringLiteral("Near red"), QColor(200, 10, 10)},
            {QStringLiteral("310"), QStringLiteral("Black"), QColor(0, 0, 0)},
            {QStringLiteral("B2"), QStringLiteral("Exact"), QColor(120, 130, 140)},
            {QStringLiteral("B3"), QStringLiteral("Exact again"), QColor(120, 130, 140)},
            {QStringLiteral("C4"), QStringLiteral("Red"), QColor(204, 10, 10)}};
}

TEST(PaletteConversion, NearestThread) {
    const struct {
        const char* what;
        QColor colour;
        QString number;
        bool colourOnly;
        int expected;
    } cases[] = {
        {"nearest colour", QColor(204, 10, 10), QStringLiteral("x"), true, 4},
        {"same number wins over colour", QColor(204, 10, 10), QStringLiteral(" 3 10"), false, 1},
        {"colour only ignores the number", QColor(204, 10, 10), QStringLiteral("310"), true, 4},
        {"number in any case", QColor(255, 255, 255), QStringLiteral("c4"), false, 4},
        {"exact colour stops at the first", QColor(120, 130, 140), QStringLiteral("x"), true, 2},
        {"an earlier exact colour beats a later number", QColor(120, 130, 140), QStringLiteral("C4"), false,
         2},
        {"ties keep the earlier row", QColor(202, 10, 10), QStringLiteral("x"), true, 0},
    };
    // The number " 3 10" matches "310" once blanks are dropped, so row 1 ends the walk before the
    // exact colour in row 4. With (120, 130, 140) and "C4", row 2 is exact and ends it before the
    // number in row 4.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(nearestThread(k.colour, k.number, list(), k.colourOnly), k.expected);
    }
    EXPECT_EQ(nearestThread(QColor(1, 2, 3), QStringLiteral("x"), {}, true), -1);
}

TEST(PaletteConversion, ConvertAndComments) {
    // Palette entries count from 1. Entry 1 has a number that is not in the list and a colour
    // close to black; entry 2 has the number of one row and the exact colour of another.
    Chart c;
    c.palTotalcols = 2;
    c.palRGB[1] = QColor(1, 1, 1);
    c.palNumber[1] = QStringLiteral("999");
    c.palInfo[1] = QStringLiteral("old");
    c.palRGBBlend[1] = QColor(5, 5, 5);
    c.PalColorways[1] = QStringLiteral("way");
    c.palSymbol[1] = 17;
    c.palRGB[2] = QColor(204, 10, 10);
    c.palNumber[2] = QStringLiteral("310");

    Chart comments = c;
    PaletteConversion::putNumbersIntoComments(comments, list());
    // No row is numbered 999, so the colour decides: black is 3 away.
    EXPECT_EQ(comments.palInfo[1], QStringLiteral("310"));
    EXPECT_EQ(comments.palInfo[2], QStringLiteral("310")); // the same number first
    EXPECT_EQ(comments.palNumber[1], QStringLiteral("999"));
    // An empty list clears the comments, whereas convertPalette below refuses it and leaves the
    // chart alone.
    PaletteConversion::putNumbersIntoComments(comments, {});
    EXPECT_TRUE(comments.palInfo[1].isEmpty());

    Chart unchanged = c;
    EXPECT_FALSE(PaletteConversion::convertPalette(unchanged, {}, true));
    EXPECT_EQ(unchanged.palNumber[1], QStringLiteral("999"));

    ASSERT_TRUE(PaletteConversion::convertPalette(c, list(), true));
    EXPECT_EQ(c.palNumber[1], QStringLiteral("310"));
    EXPECT_EQ(c.palName[1], QStringLiteral("Black"));
    EXPECT_EQ(c.palRGB[1], QColor(0, 0, 0));
    EXPECT_EQ(c.palrgbalt[1], QColor(0, 0, 0));
    // What described the old thread goes: comment, blend colour and colorway. The symbol stays, as
    // the stitches are still drawn with it.
    EXPECT_TRUE(c.palInfo[1].isEmpty());
    EXPECT_FALSE(c.palRGBBlend[1].has_value());
    EXPECT_TRUE(c.PalColorways[1].isEmpty());
    EXPECT_EQ(c.palSymbol[1], 17);
    // With colour only, the number 310 is ignored and the exact red is taken.
    EXPECT_EQ(c.palNumber[2], QStringLiteral("C4"));
}

TEST(PaletteConversion, AddingToTheUsersOwnList) {
    const QByteArray existing = "\"310\",\"Old black\",5\n310,\"Unquoted\",6\n\n\n\"STOP\",\"\",0\n";
    const QList<ThreadEntry> add{{QStringLiteral("310"), QStringLiteral("Black"), QColor(10, 27, 44)},
                                 {QStringLiteral("7\"7"), QStringLiteral("a,b\nc"), QColor(0, 0, 255)}};
    const QString out = QString::fromUtf8(PaletteConversion::addToThreadList(existing, add));
    // The quoted "310" row is replaced in place, while the unquoted one is left as it is. The new
    // row goes in ahead of STOP, where two blank lines become one, and loses the quotes, commas
    // and line breaks that would split it. Colours are written as r + 256 * g + 65536 * b, so pure
    // blue is 255 * 65536 = 16711680.
    EXPECT_EQ(out, QStringLiteral("\"310\",\"Black\",%1\n310,\"Unquoted\",6\n\n\"77\",\"abc\",16711680\n"
                                  "\"STOP\",\"\",0\n")
                       .arg(10 + 27 * 256 + 44 * 65536));
    // Even an empty list ends with its STOP row.
    EXPECT_EQ(QString::fromUtf8(PaletteConversion::addToThreadList({}, {})),
              QStringLiteral("\"STOP\",\"\",0\n"));
}


// A whole palette against a long list, as the plain loop over the rows picks with both colours'
// scores taken per pair: equal rows, numbers that match with other blanks and case, greys.
TEST(PaletteConversion, AWholePaletteConvertsAsThePlainLoop) {
    QRandomGenerator rng(31);
    const auto randomColour = [&] { return QColor(int(rng.bounded(256)), int(rng.bounded(256)), int(rng.bounded(256))); };
    QList<ThreadEntry> rows;
    // Every 45th row repeats the colour of the row nine before it (44 that of 35, 89 that of 80),
    // so ties between equal rows do occur.
    for (int r = 0; r < 454; ++r)
        rows.append({QStringLiteral("N %1").arg(r), QStringLiteral("row %1").arg(r), r % 45 == 44 ? rows[r - 9].colour : randomColour()});
    rows[7].colour = QColor(128, 128, 128);
    Chart chart;
    chart.palTotalcols = 255;
    for (int i = 1; i <= 255; ++i) {
        chart.palRGB[std::size_t(i)] = i == 1 ? QColor(128, 128, 128) : i == 2 ? QColor(0, 0, 0) : i == 3 ? rows[88].colour : randomColour();
        // Every fifth entry has a number such as "n12", which matches the row "N 12" only when
        // blanks and case are ignored.
        chart.palNumber[std::size_t(i)] = i % 5 == 0 ? QStringLiteral("n%1").arg(rng.bounded(454)) : QStringLiteral("x");
    }
    const auto plain = [&](const QColor& colour, const QString& number, bool colourOnly) {
        // 9999 is above any score, so the first row is taken at once and the result is a valid row
        // for a list that is not empty.
        int chosen = -1, best = 9999;
        for (int j = 0; j < rows.size(); ++j) {
            const int score = threads::singlePrecisionScore(rows[j].colour, colour);
            if (score < best) {
                best = score;
                chosen = j;
            }
            // A matching number wins even over an earlier row with a better score.
            if (!colourOnly && QString(rows[j].number).remove(u' ').compare(QString(number).remove(u' '), Qt::CaseInsensitive) == 0)
                return j;
            if (rows[j].colour.rgb() == colour.rgb()) return j;
        }
        return chosen;
    };
    for (const bool colourOnly : {true, false}) {
        SCOPED_TRACE(colourOnly);
        // Converted on a copy, because the expected rows are worked out from the colours and
        // numbers as they were before.
        Chart converted = chart;
        ASSERT_TRUE(PaletteConversion::convertPalette(converted, rows, colourOnly));
        for (int i = 1; i <= 255; ++i) {
            const int j = plain(chart.palRGB[std::size_t(i)], chart.palNumber[std::size_t(i)], colourOnly);
            // Names are compared because they differ from row to row, while equal colours would
            // hide a pick of the wrong twin.
            ASSERT_EQ(converted.palName[std::size_t(i)], rows[j].name) << i;
        }
    }
}

} // namespace
