#include "render/ColourKey.h"

#include "base/PreferenceGlobals.h"
#include "chart/Chart.h"
#include "chart/PaletteEdits.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

TEST(ColourKeyTexts, LastColumn) {
    KeyPageSettings inches;
    inches.ImperialAsYards = false;
    EXPECT_EQ(keyLengthText(0.5, 2, inches), QStringLiteral(".50 in."));
    KeyPageSettings yards;
    EXPECT_EQ(keyLengthText(36 * 12.345, 2, yards), QStringLiteral("12.35 yd."));
    EXPECT_EQ(keyLengthText(36 * 0.011, 2, yards), QStringLiteral(".01 yd."));
    EXPECT_EQ(keyLengthText(36 * 0.01, 2, yards), QString());
    KeyPageSettings metric; // metric wins over yards
    metric.bMetric = true;
    metric.optMultiply = true;
    EXPECT_EQ(keyLengthText(10, 3, metric), QStringLiteral("76.20 cm"));

    const QLocale point(QLocale::English, QLocale::UnitedStates);
    const QLocale comma(QLocale::German, QLocale::Germany);
    EXPECT_EQ(keySkeinText(25, 2, point), QStringLiteral("0.1 skeins"));
    EXPECT_EQ(keySkeinText(1889.7, 2, point), QStringLiteral("2.0 skeins"));
    EXPECT_EQ(keySkeinText(1889.7, 2, comma), QStringLiteral("2,0 skeins"));
    EXPECT_EQ(keySkeinText(0.05, 2, point), QString());
    EXPECT_EQ(keySkeinText(100, 0, point), QString());

    EXPECT_EQ(keyCountText(1250, 14, false), QStringLiteral("1250 + 14bs"));
    EXPECT_EQ(keyCountText(1250, 14, true), QStringLiteral("1250"));
    EXPECT_EQ(keyCountText(0, 0, false), QStringLiteral("0"));
}

// The printed key and the histogram show one skein figure for the same thread; only what a
// trace of thread shows differs: the key leaves it blank, the histogram rounds it up to 0.1.
TEST(ColourKeyTexts, SkeinsAgreeWithTheHistogram) {
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German)})
        for (const double inches : {0.2, 50.0, 944.85, 1889.7, 2000.0, 12345.6})
            for (const qint64 strands : {1, 2, 6}) {
                SCOPED_TRACE(QStringLiteral("%1 in. x %2 %3").arg(inches).arg(strands).arg(locale.name()).toStdString());
                EXPECT_EQ(keySkeinText(inches, strands, locale),
                          estimateThread(inches, 0, 0, 1.0, 0, strands, false, false, locale).skeins);
            }
    const QLocale point(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(keySkeinText(0.05, 1, point), QString());
    EXPECT_EQ(estimateThread(0.05, 0, 0, 1.0, 0, 1, false, false, point).skeins, QStringLiteral("0.1 skeins"));
}

TEST(ColourKeyTexts, DashPatterns) {
    struct Case {
        const char* pattern;
        bool dashed;
        double dash;
        double gap;
    };
    const Case cases[] = {{"31", true, 3, 1.2},
                          {"5", true, 5, 6},
                          {"", false, 0, 0},
                          {"20", false, 0, 0},
                          {"02", true, 0, 2.4}};
    for (const Case& k : cases) {
        const auto d = keyDashLengths(QString::fromLatin1(k.pattern));
        ASSERT_EQ(bool(d), k.dashed) << k.pattern;
        if (!d) continue;
        EXPECT_DOUBLE_EQ(d->first, k.dash) << k.pattern;
        EXPECT_DOUBLE_EQ(d->second, k.gap) << k.pattern;
    }
}

namespace {

Chart keyChart() {
    Chart c;
    c.ChartWidth = c.ChartHeight = 20;
    c.hpival = 14;
    c.palTotalcols = 3;
    const QColor colours[] = {QColor(255, 0, 0), QColor(0, 128, 0), QColor(20, 20, 200)};
    for (int i = 1; i <= 3; ++i) {
        const auto s = size_t(i);
        c.palRGB[s] = c.palrgbalt[s] = colours[i - 1];
        c.palNumber[s] = QString::number(300 + i);
        c.palName[s] = QStringLiteral("Thread %1").arg(i);
        c.palStrands[s] = 2;
    }
    c.ChartTitle = QStringLiteral("Key test");
    return c;
}

QImage page(const Chart& c, ChartUsage& u, const KeyPageSettings& s, int firstRow, int rows) {
    QImage img(1240, 1754, QImage::Format_RGB32);
    QPainter g(&img);
    renderkey(g, img.size(), c, u, {}, firstRow, rows, s);
    return img;
}

} // namespace

TEST(ColourKeyPicture, ThreadBeadAndBackstitchRows) {
    Chart c = keyChart();
    ChartUsage u;
    u.Count_Stitches[1] = 100;
    u.Count_Knots[1] = 3;
    u.Count_Knots[3] = 2; // entry 2 is used nowhere: no row
    auto bead = std::make_shared<FoundBead>();
    bead->ColorName = QStringLiteral("Thread 2");
    bead->Count = 4;
    bead->Description = QStringLiteral("3mm Beads");
    bead->RGBColor = QColor(0, 128, 0);
    auto bs = std::make_shared<FoundBS>();
    bs->Pattern = QStringLiteral("31");
    bs->Count = 2;
    bs->RGBColor = QColor(255, 0, 0);
    bs->ThreadNum = QStringLiteral("301");
    u.ExtraKeyItems = {bead, bs};

    Routines::Estimate14 = QStringLiteral("0.708knot0.708");
    KeyPageSettings s;
    s.keyMargin = 40;
    s.titleSpace = true;
    s.lastColumn = 1;
    EXPECT_EQ(keyRowCount(c, u, true), 4);
    EXPECT_EQ(keyRowCount(c, u, false), 2);
    const QImage img = page(c, u, s, 1, 4);
    img.save(QDir::temp().filePath(QStringLiteral("kestrova-colour-key-page.png")));
    // Row 0's swatch in the entry's colour; the backstitch row's swatch in its own colour.
    const double pitch = 18 * 1.15;
    const double keyTop = 40 + 3 * 18;
    const auto swatchAt = [&](int i) {
        return img.pixelColor(int(40 + 34), int(keyTop + (i + 1) * pitch + 4.5 + pitch / 2));
    };
    EXPECT_EQ(swatchAt(0), QColor(255, 0, 0));
    EXPECT_EQ(swatchAt(1), QColor(20, 20, 200));
    EXPECT_EQ(swatchAt(3), QColor(255, 0, 0));

    s.bBSGrey = true;
    const QImage grey = page(c, u, s, 3, 2); // a page of extra rows only
    EXPECT_EQ(grey.pixelColor(int(40 + 34), int(keyTop + 2 * pitch + 4.5 + pitch / 2)), QColor(85, 85, 85));
}

// A knitting chart's key names its threads as any other: number, name and strands, under their
// headings.
TEST(ColourKeyPicture, KnittingChartKeyReadsAsAnyOther) {
    Chart c = keyChart();
    ChartUsage u;
    u.Count_Stitches.fill(1);
    KeyPageSettings s;
    const QImage plain = page(c, u, s, 1, 3);
    c.bIsKnit = true;
    EXPECT_EQ(page(c, u, s, 1, 3), plain);
}
