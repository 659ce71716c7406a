// The texts of the backstitch and knot lists and their edits of many lines and marks by key.
#include "chart/BackStitch.h"
#include "chart/Chart.h"
#include "chart/Knot.h"
#include "chart/MarkListEdits.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// The text form is built last because it has to reflect the values set above it.
BackStitch line(double x1, double y1, double x2, double y2, qint64 cul = 1, qint64 daisy = 0) {
    BackStitch b;
    b.x1 = x1, b.y1 = y1, b.x2 = x2, b.y2 = y2, b.cul = cul, b.DaisyType = daisy;
    b.CreateStringVersion();
    return b;
}

Knot knot(double x, double y, qint64 cul = 1, qint64 kind = 0) {
    Knot k;
    k.x1 = x, k.y1 = y, k.Cul = cul, k.bIsBead = kind;
    return k;
}

// Six lines from (i, 1) to (i + 1, 2) with colours 1, 2, 3, 1, 2, 3, and six marks at (i + 0.5, 3)
// in colour 2, alternating French knot and bead. The key lists keep insertion order, so index i
// names the same line or mark in all tests, even after it has been deleted.
struct MarkListEdits : ::testing::Test {
    Chart chart;
    QStringList lineKeys, knotKeys;
    void SetUp() override {
        chart.ChartWidth = chart.ChartHeight = 50;
        chart.palTotalcols = 6;
        for (int i = 0; i < 6; ++i) {
            const BackStitch b = line(i, 1, i + 1, 2, 1 + i % 3);
            lineKeys << BackstitchLineKey(b);
            chart.colBackStitches.insert(lineKeys.last(), b);
            const Knot k = knot(i + 0.5, 3.0, 2, i % 2);
            knotKeys << KnotDictKey(k);
            chart.colKnots.insert(knotKeys.last(), k);
        }
    }
};

TEST(MarkListTexts, PositionsKindsInAnyLocale) {
    const QLocale before;
    // German writes a decimal comma, so a text built with the default locale would fail the
    // comparisons below. The first line also shows the length in brackets: 3 across and 4 down
    // give 5.0.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(linePositionText(line(10, 5, 13, 9)), QStringLiteral("10.0,5.0 ->  13.0,9.0   (5.0)"));
    EXPECT_EQ(linePositionText(line(2.5, 2.5, 2.5, 2.5)), QStringLiteral("2.5,2.5 ->  2.5,2.5   (0.0)"));
    EXPECT_EQ(knotPositionText(knot(10.5, 3)), QStringLiteral("10.5,3.0"));
    EXPECT_EQ(knotPositionText(knot(-0.25, 0)), QStringLiteral("-0.3,0.0"));
    // The checks before this are EXPECT, which does not leave the test on failure, so the old
    // locale is put back for later tests.
    QLocale::setDefault(before);

    const struct {
        qint64 kind;
        const char* text;
    } kinds[] = {{0, "B/S"}, {1, "Chain"}, {2, "Bugle"}, {7, ""}};
    for (const auto& k : kinds) EXPECT_EQ(lineKindText(k.kind), QString::fromLatin1(k.text)) << k.kind;
}

// The number is read up to the first character that does not belong to it, so 7.9 gives 7 and text
// without one gives 0. A step down stops at 0 and leaves negative values as they are, and a step
// up stays at the largest 32-bit integer.
TEST(MarkListTexts, TypedPrioritiesAndSteps) {
    const struct {
        const char* text;
        int value, up, down;
    } cases[] = {{"7.9", 7, 8, 6}, {"abc", 0, 1, 0}, {"3", 3, 4, 2}, {"0", 0, 1, 0},
                 {"-2", -2, -1, -2}, {"2.9", 2, 3, 1}, {"", 0, 1, 0}, {"-2.5", -2, -1, -2},
                 {"12abc", 12, 13, 11}, {"99999999999", 2147483647, 2147483647, 2147483646}};
    for (const auto& c : cases) {
        const QString t = QString::fromLatin1(c.text);
        EXPECT_EQ(leadingInteger(t), c.value) << c.text;
        EXPECT_EQ(priorityStep(t, true), c.up) << c.text;
        EXPECT_EQ(priorityStep(t, false), c.down) << c.text;
    }
}

TEST_F(MarkListEdits, LineColoursPastTheIndexRangeAreRepaired) {
    chart.colBackStitches.find(lineKeys[0])->cul = 300;
    // 255 is the highest colour that stays; 300 becomes 1, and the returned count covers just the
    // repaired line.
    chart.colBackStitches.find(lineKeys[1])->cul = 255;
    EXPECT_EQ(repairLineColours(chart), 1);
    const BackStitch* a = chart.colBackStitches.find(lineKeys[0]);
    EXPECT_EQ(a->cul, 1);
    BackStitch back;
    // Reading the text form back shows that the repair rebuilt it along with the number.
    ASSERT_TRUE(BackStitchFromStringVersion(a->StringVersion, back));
    EXPECT_EQ(back.cul, 1);
    EXPECT_EQ(chart.colBackStitches.find(lineKeys[1])->cul, 255);
}

TEST_F(MarkListEdits, LinesDeletedRecolouredAndReorderedByKey) {
    // An unknown key in the middle does not stop the rest: both known lines are deleted and the
    // unknown key is returned.
    const QStringList missing = deleteLines(chart, {lineKeys[5], QStringLiteral("BS1.0|1.0|9.0|9.0"), lineKeys[1]});
    EXPECT_EQ(missing, QStringList{QStringLiteral("BS1.0|1.0|9.0|9.0")});
    EXPECT_EQ(chart.colBackStitches.size(), 4);
    EXPECT_FALSE(chart.colBackStitches.contains(lineKeys[5]));

    EXPECT_TRUE(recolourLines(chart, {lineKeys[0], lineKeys[2]}, 5).isEmpty());
    for (int i : {0, 2}) {
        const BackStitch* b = chart.colBackStitches.find(lineKeys[i]);
        EXPECT_EQ(b->cul, 5);
        BackStitch back;
        ASSERT_TRUE(BackStitchFromStringVersion(b->StringVersion, back));
        EXPECT_EQ(back.cul, 5);
    }
    EXPECT_EQ(chart.colBackStitches.find(lineKeys[3])->cul, 1);

    EXPECT_TRUE(setLinePriority(chart, lineKeys[3], -2));
    EXPECT_EQ(chart.colBackStitches.find(lineKeys[3])->sequence, -2);
    // The priority is the last field of the text form, and negative values are accepted.
    EXPECT_TRUE(chart.colBackStitches.find(lineKeys[3])->StringVersion.endsWith(QStringLiteral("|-2")));
    EXPECT_FALSE(setLinePriority(chart, lineKeys[5], 4));
}

TEST_F(MarkListEdits, KnotsDeletedAndRecolouredByKey) {
    EXPECT_EQ(deleteKnots(chart, {knotKeys[0], knotKeys[4], QStringLiteral("Knot9.5_9.5")}),
              QStringList{QStringLiteral("Knot9.5_9.5")});
    EXPECT_EQ(chart.colKnots.size(), 4);
    EXPECT_TRUE(recolourKnots(chart, {knotKeys[1]}, 5).isEmpty());
    EXPECT_EQ(chart.colKnots.find(knotKeys[1])->Cul, 5);
    EXPECT_EQ(chart.colKnots.find(knotKeys[2])->Cul, 2);
}

TEST_F(MarkListEdits, NudgesMoveByQuarterCellsWithoutBoundsOrOverwriting) {
    QString key = knotKeys[2]; // a French knot at 2.5, 3
    // Changing x1 leaves the mark under a key for its old position, so it is taken out and
    // inserted again under a new one.
    chart.colKnots.find(key)->x1 = 3;
    const Knot start = *chart.colKnots.find(key);
    chart.colKnots.remove(key);
    key = KnotDictKey(start);
    chart.colKnots.insert(key, start);
    // key is both input and output, so each step starts from the mark's new key. The path crosses
    // the bead at (3.5, 3), which does not block a French knot. Four steps of 0.25 must give
    // exactly 4.0, so the position must not be rounded the way the key is.
    for (int i = 0; i < 4; ++i) ASSERT_EQ(nudgeKnot(chart, key, 0.25, 0, &key), NudgeResult::Moved);
    const Knot* moved = chart.colKnots.find(key);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->x1, 4.0);
    EXPECT_EQ(moved->Cul, 2);
    EXPECT_EQ(moved->bIsBead, 0);
    // Moved last, so the mark is the last entry.
    QString last;
    for (const auto& [k, value] : chart.colKnots) last = k;
    EXPECT_EQ(last, key);

    // Past the chart's left edge: no bound.
    const Knot edge = knot(0, 10, 3, 0);
    chart.colKnots.insert(KnotDictKey(edge), edge);
    QString edgeKey;
    EXPECT_EQ(nudgeKnot(chart, KnotDictKey(edge), -0.25, 0, &edgeKey), NudgeResult::Moved);
    EXPECT_EQ(chart.colKnots.find(edgeKey)->x1, -0.25);

    // Onto another French knot: refused, both stay; a bead at the same place does not block.
    const Knot a = knot(20, 20, 1, 0), b = knot(20.25, 20, 3, 0), bead = knot(20, 20.25, 4, 1);
    for (const Knot& k : {a, b, bead}) chart.colKnots.insert(KnotDictKey(k), k);
    const qsizetype count = chart.colKnots.size();
    // The refused move leaves a in place under its old key, which is why the next nudge can use
    // that key again.
    EXPECT_EQ(nudgeKnot(chart, KnotDictKey(a), 0.25, 0), NudgeResult::Occupied);
    EXPECT_EQ(chart.colKnots.size(), count);
    EXPECT_EQ(chart.colKnots.find(KnotDictKey(b))->Cul, 3);
    EXPECT_EQ(nudgeKnot(chart, KnotDictKey(a), 0, 0.25), NudgeResult::Moved);
    EXPECT_EQ(chart.colKnots.size(), count);

    EXPECT_EQ(nudgeKnot(chart, QStringLiteral("Knot99.0_99.0"), 0, -0.25), NudgeResult::NotFound);
}

} // namespace
