// Columns inserted into the shipped sample charts: the three cell planes and the chart size as the
// program has always left them (digests), at the left edge, inside, at and past the right edge,
// and pushing columns off the grid.
#include "AppFixture.h"
#include "chart/Chart.h"
#include "chart/ChartFile.h"
#include "chart/StructureEdits.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Hashes the three planes in a fixed order and over the whole grid, so cells beyond the chart's
// width and height count too. A change in the order, the plane size or the cell type would change
// the digests below, even with the edit itself unchanged.
QByteArray planesDigest(const Chart& c) {
    QByteArray b;
    for (const CellPlane* plane : {&c.Stitches1, &c.Stitches2, &c.StitchesDir})
        b.append(reinterpret_cast<const char*>(plane->data()), CellPlane::kSize);
    b.append(QByteArray::number(c.ChartWidth));
    b.append(QByteArray::number(c.ChartHeight));
    return QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex();
}

Chart sample(const QString& name) {
    Chart chart;
    QFile file(QDir(testDataPath(QString()))
                   .filePath(QStringLiteral("../../resources/support/sample charts/") + name));
    // A failed open or load is recorded and the chart is returned as it is; the digests then fail
    // as well.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    EXPECT_TRUE(LoadChartNew(chart, file).ok) << name.toStdString();
    return chart;
}

} // namespace

TEST(InsertColumn, SampleChartsCellsUnchanged) {
    struct Case {
        const char* chart;
        // Digests after inserting at 0 (1), 5 (3), the middle (7), the width (2), the last
        // column (1000) and 998 (4).
        const char* after[6];
    };
    // Each row belongs to one chart, and its digests stand in the order of the inserts listed
    // below. A new position has to be added to both lists and to the loop's count.
    const Case cases[] = {
        {"Cockerel.chart",
         {"2449718488da8ab3c12df28968ffc0b1", "6b66593a3f5e4365b56c8fa9b1771684", "bbc974edb7594439ff0c3366ed2cea35",
          "8364b59968d9131e5091035155432906", "d11893fb6ab83cf6bd45b7e2317b78de", "c80964c033eddd6e77f19ecc4dc8a3d6"}},
        {"House Sampler.chart",
         {"c40f31ce763a8ada9530a1bac38dc4b9", "8bfae46831bda9b7b35f473f7dd6efef", "2c97bbe5a23d54211a3c07dce5db38ff",
          "20b2aa2740faaee98f4f3f70af8662be", "7c835276c953a797a51b520ea8b0ad45", "ce67f38dcda349916c090ae9d56ee3e0"}},
        {"Diamond Coaster.chart",
         {"c6722dd82aed1a922295c89366dcd012", "138bf9bbee2e21b6ca7697f3165d5a9e", "814bbe72978da4a6a7c1552de7f4d460",
          "1519b3992a520c470412dc7014c992e9", "c9870991819f5f5dee72ac7459699ddc", "7c8952126105b168ed9e603666255d4d"}},
        {"Knitted Heart.chart",
         {"bcd11a6a109830a1d768e2d76d5eb0c0", "4334d4344e7adbf37b412ca032cf8540", "f4babc7705672c9fd68ec3d7d38be7c9",
          "20d62026739b2e792f3a4ec9a747c990", "5e06d0583480a5e8c6e0f2c2e77c1686", "4e0ea79f07ba20e69ec48fa1e328cfe3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chart);
        const Chart chart = sample(QString::fromLatin1(c.chart));
        const int w = chart.ChartWidth;
        // Pairs of position and number of columns. They depend on the width: a chart 100 wide gets
        // 7 columns at 50, 2 at 100 and 1000 at 99, while 0, 5 and 998 are fixed.
        const std::pair<int, int> inserts[] = {{0, 1}, {5, 3}, {w / 2, 7}, {w, 2}, {w - 1, 1000}, {998, 4}};
        for (int k = 0; k < 6; ++k) {
            SCOPED_TRACE(k);
            // A fresh copy for each insert, so the digests do not build on one another.
            Chart edited = chart;
            InsertColumn(edited, inserts[k].first, inserts[k].second);
            EXPECT_EQ(planesDigest(edited), QByteArray(c.after[k]));
        }
    }
}
