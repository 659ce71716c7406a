#include "threads/PaletteConversion.h"
#include "chart/Chart.h"

#include <gtest/gtest.h>

namespace {

using PaletteConversion::nearestThread;

QList<ThreadEntry> list() {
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
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(nearestThread(k.colour, k.number, list(), k.colourOnly), k.expected);
    }
    EXPECT_EQ(nearestThread(QColor(1, 2, 3), QStringLiteral("x"), {}, true), -1);
}

TEST(PaletteConversion, ConvertAndComments) {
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
    EXPECT_EQ(comments.palInfo[1], QStringLiteral("310"));
    EXPECT_EQ(comments.palInfo[2], QStringLiteral("310")); // the same number first
    EXPECT_EQ(comments.palNumber[1], QStringLiteral("999"));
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
    EXPECT_TRUE(c.palInfo[1].isEmpty());
    EXPECT_FALSE(c.palRGBBlend[1].has_value());
    EXPECT_TRUE(c.PalColorways[1].isEmpty());
    EXPECT_EQ(c.palSymbol[1], 17);
    EXPECT_EQ(c.palNumber[2], QStringLiteral("C4"));
}

TEST(PaletteConversion, AddingToTheUsersOwnList) {
    const QByteArray existing = "\"310\",\"Old black\",5\n310,\"Unquoted\",6\n\n\n\"STOP\",\"\",0\n";
    const QList<ThreadEntry> add{{QStringLiteral("310"), QStringLiteral("Black"), QColor(10, 27, 44)},
                                 {QStringLiteral("7\"7"), QStringLiteral("a,b\nc"), QColor(0, 0, 255)}};
    const QString out = QString::fromUtf8(PaletteConversion::addToThreadList(existing, add));
    EXPECT_EQ(out, QStringLiteral("\"310\",\"Black\",%1\n310,\"Unquoted\",6\n\n\"77\",\"abc\",16711680\n"
                                  "\"STOP\",\"\",0\n")
                       .arg(10 + 27 * 256 + 44 * 65536));
    EXPECT_EQ(QString::fromUtf8(PaletteConversion::addToThreadList({}, {})),
              QStringLiteral("\"STOP\",\"\",0\n"));
}

} // namespace
