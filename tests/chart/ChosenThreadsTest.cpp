/*
 * Checks how chosen threads get into a chart's palette: written as new entries, blended into an
 * entry or stored as a colourway. Each test sets a few palette fields on a fresh chart, makes the
 * calls and compares the fields, so the expected strings also fix the stored text formats. An
 * entry or colourway out of range gets false back.
 */
#include "chart/ChosenThreads.h"
#include "chart/Chart.h"

#include <gtest/gtest.h>

namespace {

TEST(ChosenThreads, WritingStopsAtTheLastEntryAndFollowsTheCount) {
    Chart chart;
    chart.palTotalcols = 253;
    chart.PalColorways[254] = "old";
    QList<ChosenThread> threads;
    for (int i = 0; i < 4; ++i)
        threads.append({QString::number(i), "n", QColor(i, 0, 0)});
    int calls = 0;
    // Four threads are offered from entry 254 on, but two fit, in 254 and 255, so the count goes
    // from 253 to 255. The callback's 41 and 42 become their symbols.
    const int written = ChosenThreads::writeEntries(
        chart, 254, threads, 3,
        [&](const Chart& c, const QString& number) {
            ++calls;
            EXPECT_EQ(c.palNumber[std::size_t(c.palTotalcols)], number) << "number and count are in first";
            return qint64(40 + calls);
        },
        true);
    EXPECT_EQ(written, 2);
    EXPECT_EQ(chart.palTotalcols, 255);
    EXPECT_EQ(chart.palNumber[255], "1");
    EXPECT_EQ(chart.palSymbol[255], 42);
    EXPECT_EQ(chart.palStrands[254], 3);
    EXPECT_TRUE(chart.PalColorways[254].isEmpty());
    EXPECT_TRUE(chart.palNumber[256].isEmpty());
}

TEST(ChosenThreads, BlendingMarksTheNumberOnceAndCutsTheName) {
    Chart chart;
    chart.palNumber[4] = "310";
    chart.palRGB[4] = QColor(1, 1, 1);
    ChosenThreads::blendIntoEntry(chart, 4, {"550", "Violet", QColor(90, 0, 90)});
    EXPECT_EQ(chart.palNumber[4], "310 [+]");
    EXPECT_EQ(chart.palName[4], "310 [+] 550");
    ChosenThreads::blendIntoEntry(chart, 4, {"3865", "White", QColor(250, 250, 250)});
    EXPECT_EQ(chart.palNumber[4], "310 [+]");
    EXPECT_EQ(chart.palName[4], "310 [+] 3865");
    EXPECT_EQ(*chart.palRGBBlend[4], QColor(250, 250, 250));
    EXPECT_EQ(chart.palRGB[4], QColor(1, 1, 1));

    // 118 nines, " [+]" and " 12" make 125 characters before the cut; the number keeps its full
    // 122.
    chart.palNumber[5] = QString(118, u'9');
    ChosenThreads::blendIntoEntry(chart, 5, {"12", "", QColor()});
    EXPECT_EQ(chart.palName[5].size(), ChosenThreads::kBlendNameLength);
    EXPECT_EQ(chart.palNumber[5], QString(118, u'9') + " [+]");

    EXPECT_FALSE(ChosenThreads::blendIntoEntry(chart, 0, {"1", "", QColor()}));
    EXPECT_FALSE(ChosenThreads::replaceEntry(chart, 256, {"1", "", QColor()}));
}

TEST(ChosenThreads, ColourwaysKeepFourFields) {
    const QChar s(0x00A7);
    Chart chart;
    chart.palNumber[2] = "310";
    chart.palRGB[2] = QColor(0x12, 0x34, 0x56);
    // An empty colourway text first gets the entry's own colour and number as field 0, then blanks
    // up to field 3.
    ChosenThreads::setColourway(chart, 2, 3, {"", "", QColor(255, 0, 0)});
    EXPECT_EQ(chart.PalColorways[2], QStringLiteral("&h00123456310") + s + s + s + "&h00FF0000");
    chart.PalColorways[2] = QStringList{"a", "b", "c", "d", "e", "f"}.join(s);
    // Field 0 keeps its "a", while "e" and "f", past the fourth field, are dropped.
    ChosenThreads::setColourway(chart, 2, 1, {"9", "", QColor(0, 0, 1)});
    EXPECT_EQ(chart.PalColorways[2], QStringList({"a", "&h000000019", "c", "d"}).join(s));
    EXPECT_FALSE(ChosenThreads::setColourway(chart, 2, 4, {"9", "", QColor()}));
}

} // namespace
