#include "chart/UndoRecords.h"

#include <gtest/gtest.h>

#include <vector>

// Coordinates far longer than the exact form allows fall back to the general reading instead of
// overflowing on the way: each is read as its leading number.
TEST(UndoRecords, OverlongCoordinatesReadAsTheirLeadingNumber) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12345678901234567890123", 12345678901234567890123.0},
        {"-99999999999999999999.5", -99999999999999999999.5},
        {"1234567890", 1234567890.0}, // one digit past the exact form
        {"123456789.5", 123456789.5}, // the longest exact form
        {"00000000000000000000000000001", 1.0},
    };
    for (const auto& k : cases) {
        const QString x = QString::fromLatin1(k.text);
        UndoRecords::RecordReader reader;
        reader.addLines(x + QStringLiteral("|1|2|3|4|0|0"));
        reader.addKnots(x + QStringLiteral("|") + x + QStringLiteral("|5|0"));
        OrderedDict<BackStitch> lines;
        OrderedDict<Knot> knots;
        reader.finish(lines, knots);
        ASSERT_EQ(lines.size(), 1) << k.text;
        ASSERT_EQ(knots.size(), 1) << k.text;
        for (const auto& [key, line] : lines) {
            EXPECT_EQ(line.x1, k.value) << k.text;
            EXPECT_EQ(line.y1, 1.0) << k.text;
        }
        for (const auto& [key, knot] : knots) {
            EXPECT_EQ(knot.x1, k.value) << k.text;
            EXPECT_EQ(knot.Cul, 5) << k.text;
        }
    }
}
