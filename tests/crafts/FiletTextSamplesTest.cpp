// The filet texts of the shipped sample charts and of a full 999 x 999 two-colour chart, as the
// program has always written them (digests of their UTF-8 text).
#include "AppFixture.h"
#include "crafts/TwoColourCrochet.h"
#include "chart/Chart.h"
#include "chart/ChartFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The hash is taken over the UTF-8 bytes, so one changed character, space or line break gives a
// different digest. toHex() writes lower-case digits, and the expected values must do the same.
QByteArray digest(const QString& text) {
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex();
}

// Uses EXPECT_TRUE because the ASSERT macros need a function that returns void. After a failed
// open or load the caller still gets a chart, and its digests are compared as well.
Chart sample(const QString& name) {
    Chart chart;
    QFile file(QDir(testDataPath(QString()))
                   .filePath(QStringLiteral("../../resources/support/sample charts/") + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    EXPECT_TRUE(LoadChartNew(chart, file).ok) << name.toStdString();
    return chart;
}

} // namespace

TEST(FiletText, SampleChartsAndAFullChartUnchanged) {
    struct Case {
        const char* chart;
        const char* colourAB;
        const char* csv;
    };
    const Case cases[] = {
        {"Cockerel.chart", "e871bdd15c18097a0fc4c488478836f8", "a232ee2cdbf726383ed7868fa3a79c9e"},
        {"House Sampler.chart", "1cfb17dd4e347a4e5bf90029acb10d47", "a0239360d0b5b1021885c1855251618c"},
        {"Diamond Coaster.chart", "17245ffe9d9aba6e64bd05e6caf10db1", "53fd3bf0abd80e961f53df6f76b359ea"},
        {"Knitted Heart.chart", "0c7552a4d87fdaf66855bcfddd472324", "6108b68c87624a96d2d5b67bc5ac49d4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chart);
        const Chart chart = sample(QString::fromLatin1(c.chart));
        EXPECT_EQ(digest(crafts::filetColourABText(chart)), QByteArray(c.colourAB));
        EXPECT_EQ(digest(crafts::FiletRowCSV(chart)), QByteArray(c.csv));
    }
    // A full chart of short runs.
    Chart full;
    full.ChartWidth = full.ChartHeight = 999;
    full.palTotalcols = 2;
    // Along row 0 the remainders start 0, 7, 3, 10, 6, 2, which gives colours 1, 2, 1, 2, 2, 1. No
    // run in a row or a column is longer than two cells.
    for (int x = 0; x < 999; ++x)
        for (int y = 0; y < 999; ++y)
            full.SetFull(x, y, (x * 7 + y * 3) % 11 < 6 ? 1 : 2);
    EXPECT_EQ(digest(crafts::filetColourABText(full)), QByteArray("ebb7f25b317dc9a445b0e358576694d0"));
    EXPECT_EQ(digest(crafts::FiletRowCSV(full)), QByteArray("7d3094b1b411acbdb85f29a15354d078"));
}
