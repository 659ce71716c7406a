// Alternative colours as a chart is read: a palette whose alternatives are all black (never chosen)
// gets its thread colours as alternatives; chosen alternatives are kept as the file holds them.
#include "AppFixture.h"
#include "chart/Chart.h"
#include "chart/ChartFile.h"
#include "chart/ChartOpening.h"
#include "chart/PaletteEdits.h"

#include <QDir>

#include <gtest/gtest.h>

#include <array>

namespace {

Chart threeThreads() {
    Chart c;
    c.ChartWidth = c.ChartHeight = 10;
    c.palTotalcols = 3;
    const QColor colours[] = {QColor(200, 30, 40), QColor(30, 160, 60), QColor(250, 250, 250)};
    for (int i = 1; i <= 3; ++i) {
        c.palRGB[size_t(i)] = colours[i - 1];
        c.palNumber[size_t(i)] = QString::number(300 + i);
    }
    c.Add_Stitch(1, 1, Chart::kFull, 1);
    return c;
}

} // namespace

TEST(AlternativeColours, AllBlackBecomeTheThreadColoursOnReading) {
    struct Case {
        const char* name;
        std::array<QColor, 3> alternatives; // entries 1..3 as written
        bool repaired;
    };
    const Case cases[] = {
        {"all black", {QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0)}, true},
        {"one chosen", {QColor(0, 0, 0), QColor(10, 20, 30), QColor(0, 0, 0)}, false},
        {"all chosen", {QColor(90, 0, 0), QColor(0, 90, 0), QColor(0, 0, 90)}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Chart written = threeThreads();
        for (int i = 1; i <= 3; ++i)
            written.palrgbalt[size_t(i)] = k.alternatives[size_t(i - 1)];
        Chart read;
        ASSERT_TRUE(LoadChartNew(read, buildChartFile(written, false, QStringLiteral("test"))).ok);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(read.palrgbalt[size_t(i)].rgb(),
                      (k.repaired ? written.palRGB[size_t(i)] : k.alternatives[size_t(i - 1)]).rgb())
                << "entry " << i;
        // The threads themselves are never touched.
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(read.palRGB[size_t(i)], written.palRGB[size_t(i)]);
    }
    // The repair says whether it changed anything; an empty palette has nothing to repair.
    Chart empty;
    empty.palTotalcols = 0;
    EXPECT_FALSE(fillBlackAlternativeColours(empty));
}

TEST(AlternativeColours, ShippedSamplesReadWithColouredAlternatives) {
    const QDir samples(testDataPath(QStringLiteral("../../resources/support/sample charts")));
    for (const char* name : {"Cockerel", "Diamond Coaster", "House Sampler", "Knitted Heart"}) {
        SCOPED_TRACE(name);
        const ChartFileBytes bytes = readChartFileBytes(samples.filePath(QString::fromLatin1(name) + ".chart"));
        ASSERT_TRUE(bytes.message.isEmpty() && bytes.failure.isEmpty());
        Chart chart;
        ASSERT_TRUE(LoadChartNew(chart, bytes.bytes).ok);
        // No sample prints as a black block: some entry's alternative is a colour.
        bool coloured = false;
        for (int i = 1; i <= chart.palTotalcols; ++i)
            coloured = coloured || chart.palrgbalt[size_t(i)].rgb() != QColor(Qt::black).rgb();
        EXPECT_TRUE(coloured);
    }
}
