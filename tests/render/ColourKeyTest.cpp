/*
 * Checks the colour key at three levels: the strings of its last column, the number of its rows,
 * and the page that renderkey() draws. Pages are examined in two ways. Drawn into an image, they
 * are probed for swatch colours at computed points; drawn on a recording paint device, they yield
 * their texts with positions, which are then matched by baseline. Both start from the same chart
 * of three threads, while each test supplies its own usage counts and settings.
 */
#include "render/ColourKey.h"

#include "base/PreferenceGlobals.h"
#include "base/Strings.h"
#include "chart/Chart.h"
#include "chart/PaletteEdits.h"

#include <QDir>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <vector>

TEST(ColourKeyTexts, LastColumn) {
    KeyPageSettings inches;
    inches.ImperialAsYards = false;
    // A length below one is written without its leading zero. The strand count of 2 changes
    // nothing, as multiplying is not switched on.
    EXPECT_EQ(keyLengthText(0.5, 2, inches), QStringLiteral(".50 in."));
    KeyPageSettings yards;
    EXPECT_EQ(keyLengthText(36 * 12.345, 2, yards), QStringLiteral("12.35 yd."));
    EXPECT_EQ(keyLengthText(36 * 0.011, 2, yards), QStringLiteral(".01 yd."));
    // The text is blank up to and including 0.01 yd; 0.011 above is just enough to show.
    EXPECT_EQ(keyLengthText(36 * 0.01, 2, yards), QString());
    KeyPageSettings metric; // metric wins over yards
    metric.bMetric = true;
    metric.optMultiply = true;
    // 10 inches x 2.54 x 3 strands = 76.20.
    EXPECT_EQ(keyLengthText(10, 3, metric), QStringLiteral("76.20 cm"));

    const QLocale point(QLocale::English, QLocale::UnitedStates);
    const QLocale comma(QLocale::German, QLocale::Germany);
    // 25 inches of 2 strands is far less than a tenth of a skein, yet shows as 0.1. The next case
    // implies about 1889.7 strand-inches to a skein: 1889.7 x 2 gives 2.0.
    EXPECT_EQ(keySkeinText(25, 2, point), QStringLiteral("0.1 skeins"));
    EXPECT_EQ(keySkeinText(1889.7, 2, point), QStringLiteral("2.0 skeins"));
    EXPECT_EQ(keySkeinText(1889.7, 2, comma), QStringLiteral("2,0 skeins"));
    EXPECT_EQ(keySkeinText(0.05, 2, point), QString());
    // Without strands there is no thread to measure, so the text is blank.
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
                // The finished strings are compared, so rounding and decimal sign must both agree.
                // The smallest length here, 0.2, lies above the trace that the key leaves blank;
                // 0.05 below lies under it.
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
    // The first digit is the dash and the second, times 1.2, the gap: "31" gives 3 and 1.2. A lone
    // digit serves for both, so "5" gives 5 and 6. A gap of zero means a solid line and no value,
    // while a dash of zero is still a pattern.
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

// The palette counts from 1, hence colours[i - 1]. Both colour arrays get the same value, so the
// swatch checks hold whichever one is drawn. The tests look rows up by the numbers 301 to 303 and
// the names "Thread 1" to "Thread 3".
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

// The texts a key page draws, each with the point it is drawn at.
struct DrawnText {
    QString text;
    QPointF at;
};

// A paint device that discards shapes and keeps texts, so renderkey() can run on it as on any
// page. Its metrics describe the same page as the image in page(): 1240 x 1754 pixels, which is A4
// at 150 dpi. Font sizes in points depend on the resolution, so changing one metric alone would
// shift the texts.
class TextRecorder : public QPaintDevice {
public:
    QList<DrawnText> texts;

    QPaintEngine* paintEngine() const override { return &engine; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return 1240;
        case PdmHeight: return 1754;
        case PdmWidthMM: return 210;
        case PdmHeightMM: return 297;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        // Qt asks for the pixel ratio a second time as a scaled integer; it has to agree with the
        // plain ratio of 1.
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 150; // the resolutions
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        // Claiming every feature makes QPainter pass its calls straight on instead of emulating
        // some of them by other means.
        explicit Engine(TextRecorder& d) : QPaintEngine(AllFeatures), device(d) {}
        // QPainter does not become active on the device if this returns false.
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawLines(const QLineF*, int) override {}
        void drawRects(const QRectF*, int) override {}
        void drawEllipse(const QRectF&) override {}
        // p is the start of the text on its baseline, which is what lets sameRow() group texts
        // into rows.
        void drawTextItem(const QPointF& p, const QTextItem& item) override { device.texts.append({item.text(), p}); }
        Type type() const override { return User; }

    private:
        TextRecorder& device;
    };
    // Mutable because paintEngine() is const but has to hand out a pointer that can be written
    // through. The engine refers back to this recorder and appends to its texts.
    mutable Engine engine{*this};
};

QList<DrawnText> keyTexts(const Chart& c, ChartUsage& u, const KeyPageSettings& s, int rows) {
    TextRecorder page;
    QPainter g(&page);
    renderkey(g, QSize(page.width(), page.height()), c, u, {}, 1, rows, s);
    g.end();
    return page.texts;
}

// The first exact match, or null. The pointer leads into the list, so it is valid only while that
// list lives unchanged.
const DrawnText* find(const QList<DrawnText>& texts, const QString& text) {
    for (const DrawnText& t : texts)
        if (t.text == text) return &t;
    return nullptr;
}

// The texts drawn on the same baseline as the given one, itself left out.
QStringList sameRow(const QList<DrawnText>& texts, const DrawnText& of) {
    QStringList row;
    // The text itself is recognised by address, not by content, so it must be an element of this
    // very list, as find() returns it; a copy would be reported as its own neighbour. An equal
    // text elsewhere in the row is kept.
    for (const DrawnText& t : texts)
        if (&t != &of && std::abs(t.at.y() - of.at.y()) < 0.5) row.append(t.text);
    return row;
}

} // namespace

TEST(ColourKeyPicture, ThreadBeadAndBackstitchRows) {
    Chart c = keyChart();
    ChartUsage u;
    u.Count_Stitches[1] = 100;
    u.Count_Knots[1] = 3;
    u.Count_Knots[3] = 2; // entry 2 is used nowhere: its row all the same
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

    // This is global, so the value stays in place for tests that run later.
    Routines::Estimate14 = QStringLiteral("0.708knot0.708");
    KeyPageSettings s;
    s.keyMargin = 40;
    s.titleSpace = true;
    s.lastColumn = 1;
    // Three palette entries, used or not, plus the bead and the backstitch; without extra items
    // only the three remain.
    EXPECT_EQ(keyRowCount(c, u, true), 5);
    EXPECT_EQ(keyRowCount(c, u, false), 3);
    const QImage img = page(c, u, s, 1, 5);
    img.save(QDir::temp().filePath(QStringLiteral("kestrova-colour-key-page.png")));
    // Row 0's swatch in the entry's colour; the backstitch row's swatch in its own colour.
    const double pitch = 18 * 1.15;
    // The margin of 40 and three lines of 18 for the title: 94.
    const double keyTop = 40 + 3 * 18;
    // Row 0 lies one pitch below the top, after the headings. With a pitch of 20.7 its middle is
    // at 94 + 20.7 + 4.5 + 10.35 = 129.55, so pixel 129 is read.
    const auto swatchAt = [&](int i) {
        return img.pixelColor(int(40 + 34), int(keyTop + (i + 1) * pitch + 4.5 + pitch / 2));
    };
    EXPECT_EQ(swatchAt(0), QColor(255, 0, 0));
    EXPECT_EQ(swatchAt(1), QColor(0, 128, 0));
    EXPECT_EQ(swatchAt(2), QColor(20, 20, 200));
    // Row 3 is the bead and row 4 the backstitch, which shares its red with thread 301.
    EXPECT_EQ(swatchAt(4), QColor(255, 0, 0));

    s.bBSGrey = true;
    // First rows count from 1, so the page starts with the bead, row 4 of 5, and the backstitch
    // comes second; hence the 2 * pitch below.
    const QImage grey = page(c, u, s, 4, 2); // a page of extra rows only
    EXPECT_EQ(grey.pixelColor(int(40 + 34), int(keyTop + 2 * pitch + 4.5 + pitch / 2)), QColor(85, 85, 85));
}

// An entry the chart does not use is counted "0"; its length and skeins are left empty.
TEST(ColourKeyPicture, AnUnusedEntryHasItsRow) {
    Chart c = keyChart();
    ChartUsage u;
    u.Count_Stitches[1] = 100;
    u.Count_Stitches[3] = 7; // entry 2 is used nowhere
    Routines::Estimate14 = QStringLiteral("0.708knot0.708");
    KeyPageSettings s;
    s.ExtraKeyItems = false;
    ASSERT_EQ(keyRowCount(c, u, false), 3);
    struct Case {
        int lastColumn;
        QStringList row; // what stands beside the thread number in the unused entry's row
    };
    // The name and the 2 strands stand in every variant. Only with last column 0, the count, does
    // a third text follow; the length and the skeins draw nothing.
    const Case cases[] = {{0, {"Thread 2", "2", "0"}}, {1, {"Thread 2", "2"}}, {2, {"Thread 2", "2"}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.lastColumn);
        s.lastColumn = k.lastColumn;
        const QList<DrawnText> texts = keyTexts(c, u, s, 3);
        const DrawnText* number = find(texts, QStringLiteral("302"));
        ASSERT_NE(number, nullptr);
        QStringList row = sameRow(texts, *number);
        row.sort();
        QStringList want = k.row;
        // Both lists are sorted because the order of drawing within a row does not matter here.
        want.sort();
        EXPECT_EQ(row, want);
        // The rows keep palette order: the used entries either side have their texts.
        const DrawnText* first = find(texts, QStringLiteral("301"));
        const DrawnText* last = find(texts, QStringLiteral("303"));
        ASSERT_TRUE(first && last);
        EXPECT_LT(first->at.y(), number->at.y());
        EXPECT_LT(number->at.y(), last->at.y());
        // Shows that the blank above comes from the entry being unused and not from the column:
        // with 7 stitches, thread 303 has a text in all three variants.
        EXPECT_EQ(sameRow(texts, *last).size(), 3); // name, strands and its own last column
    }
}

// A knitting chart's key has no number or strands, headings or texts; the thread number stands in
// the description column, where other charts have the name.
TEST(ColourKeyPicture, KnittingChartKeyShowsTheNumberAsItsDescription) {
    for (const bool knit : {false, true}) {
        SCOPED_TRACE(knit ? "knitting chart" : "cross stitch chart");
        Chart c = keyChart();
        c.bIsKnit = knit;
        c.palNumber[2] = QStringLiteral("|302"); // shown without its bar
        ChartUsage u;
        // Gives each entry the same count, so each row ends in "1".
        u.Count_Stitches.fill(1);
        const QList<DrawnText> texts = keyTexts(c, u, KeyPageSettings(), 3);
        EXPECT_EQ(find(texts, Strings::get("lNumber")) != nullptr, !knit);
        EXPECT_EQ(find(texts, Strings::get("msStrands")) != nullptr, !knit);
        const DrawnText* description = find(texts, Strings::get("ldescription"));
        ASSERT_NE(description, nullptr);
        for (int i = 1; i <= 3; ++i) {
            SCOPED_TRACE(i);
            const DrawnText* number = find(texts, QString::number(300 + i));
            ASSERT_NE(number, nullptr);
            // True exactly for the knitting chart, where the number starts at the heading's own x;
            // otherwise it stands in a column of its own.
            EXPECT_EQ(number->at.x() == description->at.x(), knit);
            QStringList row = sameRow(texts, *number);
            // Empty texts may be drawn as well; they are dropped so that only visible ones are
            // compared.
            row.removeAll(QString());
            row.sort();
            // The count; a cross stitch chart's name and strands too.
            const QStringList want = knit ? QStringList{"1"} : QStringList{"1", "2", "Thread " + QString::number(i)};
            EXPECT_EQ(row, want);
        }
    }
}
