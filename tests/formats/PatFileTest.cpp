#include "formats/PatFile.h"
#include "PatFixtures.h"
#include "chart/Chart.h"

#include <gtest/gtest.h>

using namespace patfixture;

namespace {

constexpr int kZoom = 20;

PatLoadResult load(Chart& c, const QByteArray& data) {
    return PatFile::load(c, data, kZoom, kZoom);
}

// Rows 5 x columns 4 of colour 5 (code 4), row 4 empty; stitch types on row 0 and the cell (3, 4).
QByteArray v4Sample(bool withStitches = true) {
    Bytes b = v4Head(5, 4, 1,
                     {{1, QColor(0, 0, 0), 310, "  Black  "},
                      {2, QColor(255, 255, 255), 0, "White"},
                      {5, QColor(1, 2, 3), 666, QByteArray("Red\0xx", 6)}});
    for (int y = 0; y < 4; ++y)
        b.u8(4).u8(4);
    b.u8(3).u8(255).u8(1).u8(0); // row 4: three empty cells, then colour 1 at (3, 4)
    if (!withStitches) return b.bytes();
    b.u8(1).u8(2).u8(1).u8(1).u8(1).u8(3).u8(1).u8(4); // row 0: types 2, 1, 3, 4
    for (int y = 1; y < 4; ++y)
        b.u8(4).u8(0);
    b.u8(3).u8(0).u8(1).u8(5); // type 5 at (3, 4)
    b.i16(0).i16(1).i16(2).i16(3).i16(19); // one backstitch of code 19
    b.i16(1).i16(2).i16(1).u8(5).u8(0); // split colour code 5 at (2, 1)
    return b.bytes();
}

TEST(PatFileV4, ReadsPaletteCellsStitchesAndLines) {
    Chart c;
    const PatLoadResult r = load(c, v4Sample());
    ASSERT_EQ(r.outcome, PatLoadResult::Read);
    EXPECT_EQ(r.version, 4);
    EXPECT_EQ(c.ChartWidth, 4);
    EXPECT_EQ(c.ChartHeight, 5);
    EXPECT_EQ(c.mComments, QStringLiteral("Notes"));
    EXPECT_EQ(c.palNumber[1], QStringLiteral("DMC 310"));
    EXPECT_EQ(c.palName[1], QStringLiteral("Black"));
    EXPECT_EQ(c.palName[5], QStringLiteral("Red"));
    EXPECT_EQ(c.palNumber[3], QStringLiteral("DMC 0"));
    EXPECT_EQ(c.palRGB[2], QColor(254, 254, 254));
    EXPECT_EQ(c.palrgbalt[2], QColor(254, 254, 254));
    EXPECT_EQ(c.palRGB[0], QColor(250, 250, 190));
    EXPECT_EQ(c.palSymbol[7], 7);
    // Highest named entry 5, raised to 20 by the backstitch of code 19, then 6 by no split (5 != 20).
    EXPECT_EQ(c.palTotalcols, 20);
    // Type 2 on colour 5: direction 1, colour moved to the second plane.
    EXPECT_EQ(c.hsdir(0, 0), 1);
    EXPECT_EQ(c.cul1(0, 0), 0);
    EXPECT_EQ(c.cul2(0, 0), 5);
    EXPECT_EQ(c.hsdir(1, 0), 2); // type 1
    EXPECT_EQ(c.cul1(1, 0), 5);
    EXPECT_EQ(c.hsdir(2, 0), 1); // type 3
    EXPECT_EQ(c.cul1(2, 0), 5);
    EXPECT_EQ(c.hsdir(3, 0), 2); // type 4
    EXPECT_EQ(c.cul2(3, 0), 5);
    EXPECT_EQ(c.cul1(0, 4), 0); // code 255 stays empty
    // Type 5 at (3, 4) empties the cell into a line of its colour.
    EXPECT_EQ(c.cul1(3, 4), 0);
    ASSERT_TRUE(c.colBackStitches.contains(QStringLiteral("BS3.0|4.0|4.0|5.0")));
    EXPECT_EQ(c.colBackStitches.find(QStringLiteral("BS3.0|4.0|4.0|5.0"))->cul, 1);
    ASSERT_TRUE(c.colBackStitches.contains(QStringLiteral("BS0.0|1.0|2.0|3.0")));
    EXPECT_EQ(c.colBackStitches.find(QStringLiteral("BS0.0|1.0|2.0|3.0"))->cul, 20);
    EXPECT_EQ(c.cul1(2, 1), 6); // the split colour on a whole cell replaces colour 1
}

TEST(PatFileV4, FileEndingAfterColoursHasNoStitchesAndWideChartsAreCut) {
    Chart c;
    ASSERT_EQ(load(c, v4Sample(false)).outcome, PatLoadResult::Read);
    EXPECT_EQ(c.hsdir(0, 0), 0);
    EXPECT_EQ(c.cul1(0, 0), 5);
    EXPECT_EQ(c.cul1(3, 4), 1);
    EXPECT_TRUE(c.colBackStitches.isEmpty());
    EXPECT_EQ(c.palTotalcols, 5);

    Bytes wide = v4Head(40, 1200, 0, {{1, QColor(0, 0, 0), 310, "Black"}});
    for (int y = 0; y < 40; ++y)
        for (int run = 0; run < 5; ++run)
            wide.u8(240).u8(0);
    Chart w;
    const PatLoadResult r = load(w, wide.bytes());
    ASSERT_EQ(r.outcome, PatLoadResult::Read);
    EXPECT_EQ(r.columns, 1200);
    EXPECT_EQ(w.ChartWidth, 999);
    EXPECT_EQ(w.ChartHeight, 40);
    EXPECT_EQ(w.cul1(998, 39), 1);
    EXPECT_EQ(w.cul1(999, 39), 0); // nothing past the chart
}

TEST(PatFileLater, ReadsEachVersion) {
    for (int version : {5, 6, 7}) {
        SCOPED_TRACE(version);
        LaterPattern p = samplePattern(version);
        p.versionText = QByteArray("pcstitch ") + QByteArray::number(version) + " pattern file";
        p.flags = 8;
        p.countY = 18;
        Chart c;
        c.palRGB[0] = QColor(1, 1, 1);
        const PatLoadResult r = load(c, laterFile(p));
        ASSERT_EQ(r.outcome, PatLoadResult::Read);
        EXPECT_EQ(r.version, version);
        EXPECT_TRUE(c.bReadOnly);
        EXPECT_EQ(c.hpival, 14.0);
        EXPECT_DOUBLE_EQ(c.knitfactor, 14.0 / 18.0);
        EXPECT_EQ(r.squaresizey, 15);
        EXPECT_EQ(c.palRGB[0], version == 7 ? QColor(10, 20, 30) : QColor(1, 1, 1));
        EXPECT_EQ(c.mComments, QStringLiteral("Pre: My notes"));
        EXPECT_EQ(c.mCopyRite, QStringLiteral("(c) me"));
        EXPECT_EQ(c.palTotalcols, 2);
        EXPECT_EQ(c.palNumber[1], QStringLiteral("310"));
        EXPECT_EQ(c.palName[2], QStringLiteral("Snow White"));
        EXPECT_EQ(c.palrgbalt[2], QColor(200, 200, 200));
        EXPECT_EQ(c.palStrands[2], version == 7 ? 2 : 1);
        // Rows 3: the run of 4 fills column 0 and row 0 of column 1; the run of 2 wraps to column 2.
        EXPECT_EQ(c.cul1(0, 2), 1);
        EXPECT_EQ(c.cul1(1, 0), 1);
        EXPECT_EQ(c.cul1(1, 2), 0);
        EXPECT_EQ(c.cul1(2, 1), 2);
        EXPECT_EQ(c.cul1(2, 0), 0);
        // Partial stitch code 3 with value 2 at 1-based (2, 2), then a line of code 6 in that colour.
        EXPECT_EQ(c.hsdir(1, 1), 1);
        EXPECT_EQ(c.cul1(1, 1), 2);
        ASSERT_TRUE(c.colBackStitches.contains(QStringLiteral("BS1.0|1.0|2.0|2.0")));
        // Point codes 1 and 9 in cell (1, 1): the line (0, 0)-(1, 1).
        ASSERT_TRUE(c.colBackStitches.contains(QStringLiteral("BS0.0|0.0|1.0|1.0")));
        EXPECT_EQ(c.colBackStitches.find(QStringLiteral("BS0.0|0.0|1.0|1.0"))->cul, 2);
        // Knot at half cells (3, 3) is (0.5, 0.5); type 5 is a bead only in version 7.
        const Knot* knot = c.colKnots.find(GetKnotKey(0, 0.5f, 0.5f));
        ASSERT_NE(knot, nullptr);
        EXPECT_EQ(knot->x1, 0.5);
        EXPECT_EQ(knot->Cul, 1);
        EXPECT_EQ(c.colKnots.contains(GetKnotKey(1, 1.0f, 1.0f)), version == 7);
        EXPECT_EQ(c.ChartWidth, 3);
        EXPECT_EQ(c.ChartHeight, 3);
    }
}

TEST(PatFileLater, ProportionsAndFlags) {
    struct Case {
        int x, y;
        std::uint32_t flags;
        int sizeY;
        double knit;
        bool readOnly;
    };
    for (const Case& k : {Case{14, 14, 4, kZoom, 1.0, true}, Case{14, 0, 16, kZoom, 1.0, false},
                          Case{0, 18, 1, kZoom, 1.0, false}, Case{28, 14, 2, 40, 2.0, false}}) {
        LaterPattern p = samplePattern(6);
        p.countX = k.x;
        p.countY = k.y;
        p.flags = k.flags;
        Chart c;
        const PatLoadResult r = load(c, laterFile(p));
        ASSERT_EQ(r.outcome, PatLoadResult::Read);
        EXPECT_EQ(r.squaresizey, k.sizeY) << k.x << " " << k.y;
        EXPECT_DOUBLE_EQ(c.knitfactor, k.knit);
        EXPECT_EQ(c.bReadOnly, k.readOnly);
    }
}

TEST(PatFile, UnknownVersionIsUnrecognised) {
    for (const QByteArray& text : {QByteArray("PCStitch 8 Pattern File"), QByteArray("PCStitch 5", 10)}) {
        LaterPattern p = samplePattern(5);
        p.versionText = text;
        Chart c;
        EXPECT_EQ(load(c, laterFile(p)).outcome, PatLoadResult::Unrecognised);
        EXPECT_EQ(c.palTotalcols, 0);
    }
    // A file that does not begin with the maker's name is no pattern of any version.
    LaterPattern p = samplePattern(5);
    p.versionText = QByteArray("\0PCStitch 5 Pattern Fil", 23);
    Chart c;
    const PatLoadResult r = load(c, laterFile(p));
    EXPECT_EQ(r.outcome, PatLoadResult::Failed);
    EXPECT_EQ(r.failure, PatLoadResult::NotAPattern);
    EXPECT_EQ(c.palTotalcols, 0);
}

// Damaged and hostile files end as a read failure and leave the chart as it was.
TEST(PatFile, DamagedFilesFailAndChangeNothing) {
    const auto later = [](auto change) {
        LaterPattern p = samplePattern(7);
        change(p);
        return laterFile(p);
    };
    QByteArray hugeCount = laterFile(samplePattern(7));
    {
        // The partial-stitch count of the sample, set to 2^31.
        LaterPattern p = samplePattern(7);
        p.partials.clear();
        p.knots.clear();
        p.lines.clear();
        hugeCount = laterFile(p);
        hugeCount[hugeCount.size() - 12 + 3] = char(0x80);
    }
    Bytes overlong = v4Head(2, 3, 0, {});
    overlong.u8(2).u8(0).u8(2).u8(0).u8(3).u8(0).u8(3).u8(0);
    Bytes v4BadColour = v4Head(1, 1, 1, {});
    v4BadColour.u8(1).u8(0).u8(1).u8(0).i16(0).i16(0).i16(1).i16(1).i16(30000).i16(0);
    const QList<QByteArray> files = {
        hugeCount,
        later([](LaterPattern& p) { p.rows = -1; }),
        later([](LaterPattern& p) { p.rows = 0; }),
        later([](LaterPattern& p) { p.preamble = "no marker here"; }),
        later([](LaterPattern& p) { p.threads = QList<V7Thread>(300, V7Thread{"1", "x", QColor(1, 1, 1)}); }),
        later([](LaterPattern& p) { // the cells stop short
            p.runs = {{8, 1}};
            p.partials.clear();
            p.knots.clear();
            p.lines.clear();
        }),
        v4Head(-1, 3, 0, {}).bytes(),
        overlong.bytes(),
        v4BadColour.bytes(),
        QByteArray(),
        QByteArray("\x04", 1),
    };
    for (int i = 0; i < files.size(); ++i) {
        Chart c;
        c.palTotalcols = 7;
        EXPECT_EQ(load(c, files[i]).outcome, PatLoadResult::Failed) << "file " << i;
        EXPECT_EQ(c.palTotalcols, 7);
        EXPECT_EQ(c.cul1(0, 0), 0);
    }
    // Through a recycled staging chart, as a batch of reads goes: a failure changes nothing, and a
    // read after it gives the chart a fresh read gives.
    Chart staging;
    Chart fresh;
    ASSERT_EQ(load(fresh, laterFile(samplePattern(7))).outcome, PatLoadResult::Read);
    for (const QByteArray& file : files) {
        Chart c;
        c.palTotalcols = 7;
        EXPECT_EQ(PatFile::load(c, file, kZoom, kZoom, staging).outcome, PatLoadResult::Failed);
        EXPECT_EQ(c.palTotalcols, 7);
        EXPECT_EQ(c.cul1(0, 0), 0);
        Chart read;
        ASSERT_EQ(PatFile::load(read, laterFile(samplePattern(7)), kZoom, kZoom, staging).outcome,
                  PatLoadResult::Read);
        EXPECT_EQ(read.Stitches1, fresh.Stitches1);
        EXPECT_EQ(read.palTotalcols, fresh.palTotalcols);
        EXPECT_EQ(read.palNumber, fresh.palNumber);
    }
}

TEST(PatFile, EveryTruncationFails) {
    for (const QByteArray& whole : {laterFile(samplePattern(5)), laterFile(samplePattern(6)),
                                    laterFile(samplePattern(7)), v4Sample()}) {
        Chart full;
        ASSERT_EQ(load(full, whole).outcome, PatLoadResult::Read);
        // Every cut inside the counted parts at the end, a sample of those before.
        for (qsizetype n = 24; n < whole.size(); n += n < whole.size() - 160 ? 13 : 1) {
            // A version-4 file may end right after its colour runs.
            if (whole[0] == 4 && n == v4Sample(false).size()) continue;
            Chart c;
            ASSERT_EQ(load(c, whole.left(n)).outcome, PatLoadResult::Failed) << n << " of " << whole.size();
        }
    }
}

} // namespace
