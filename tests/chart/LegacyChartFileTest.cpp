/*
 * Builds legacy chart files in memory and checks what the loader makes of them. A test fills
 * LegacyOptions, legacyFile turns it into bytes for header, marks and palette, and a callback
 * appends the cell data, whose layout depends on the version. The loader then runs on a Chart, and
 * the test compares its fields or, for damaged input, the whole chart with a copy taken earlier.
 * Writers and expected values are tied together, so changing a default or the order of fields
 * shifts offsets and results in several tests.
 */
#include "ChartSamples.h"
#include "LegacyWriter.h"

#include "chart/LegacyChartFile.h"

#include "base/Strings.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Values for one palette record. legacyFile overrides colour, symbol, dash and blend per entry,
// while number, name and info stay the same in the whole palette. The spaces around info are there
// to be trimmed by the loader.
struct LegacyEntry {
    QColor colour{10, 20, 30};
    int symbol = 40;
    int strands = 2;
    int dash = 0;
    QByteArray number = "310";
    QByteArray name = "Black";
    QByteArray info = "  note  ";
    bool blend = false;
};

void writeEntry(LegacyWriter& w, const LegacyEntry& e) {
    const qsizetype start = w.bytes.size();
    w.rgb(e.colour.red(), e.colour.green(), e.colour.blue()).u8(0).i16(e.symbol);
    w.rgb(1, 2, 3).u8(0).i16(e.strands).u8(e.dash).u8(0);
    // The explicit length of 5 keeps the leading NUL and what follows it. The loader has to stop
    // at that NUL: the tests expect 310, not 310junk.
    w.text(e.number + QByteArray("\0junk", 5), 20).text(e.name, 50).text(e.info, 200).u8(0);
    w.u8(e.blend ? 255 : 0).rgb(7, 8, 9);
    w.text({}, 52);
    // 14 bytes of colours and numbers, 270 of text, then 1, 4 and 52 make 341. A record of another
    // length would shift everything written after it.
    EXPECT_EQ(w.bytes.size() - start, 341);
}

// The defaults give a version 200 knitting chart that loads, so a test sets just the values it is
// about. The magic texts used here are 21 characters long, the exact width of their field.
struct LegacyOptions {
    QByteArray magic = "X-Stitch Quelba Chart";
    quint32 version = 200;
    int width = 12;
    int height = 8;
    QByteArray kind = QByteArray(1, char(237)) + "knit"; // knitting chart
    int knitRatio = 50;
    quint32 readOnlyMarker = 0;
    int paletteCount = 3;
};

// Writes header, lines, knots, palette and cells, in that order. With version 200 the header takes
// 4 + 21 + 4 + 512 + 150 + 12 = 703 bytes, and the damaged-file test overwrites the backstitch
// count at that offset, so a change to the header must move that number too.
QByteArray legacyFile(const LegacyOptions& o, const std::function<void(LegacyWriter&)>& cells) {
    LegacyWriter w;
    w.raw("\x01\x02\x03\x04")
        .text(o.magic, 21)
        .u32(o.version)
        .text(QByteArrayLiteral("  Some \0comments  "), 512);
    // Below version 200 these three fields are absent and the file is 150 bytes shorter, which is
    // why a version 100 load is expected to leave the chart's title alone.
    if (o.version >= 200) w.text("My Title ", 50).text(o.kind, 50).text(" (c) Me ", 50);
    w.f32(16.0f).i16(o.width).i16(o.height).rgb(200, 100, 50).u8(o.knitRatio);
    // Backstitches: one line, its reverse in colour 0 (removes it), and one with a colour of 300.
    w.u32(3);
    // Both x values come before both y values: this line runs from (1, 2) to (4, 2), and the next
    // one from (4, 2) to (1, 2).
    w.f32(1).f32(4).f32(2).f32(2).i16(5);
    w.f32(4).f32(1).f32(2).f32(2).i16(0);
    w.f32(0.5f).f32(3.5f).f32(1).f32(1).i16(300);
    // Knots: two at one key (the later wins) and a bead with a colour of -4.
    w.u32(3);
    w.f32(3).f32(1).i16(2).i16(0);
    // Keys hold one decimal, so 3.04 and 3 share Knot3_1 and colour 6 replaces colour 2.
    w.f32(3.04f).f32(1).i16(6).i16(0);
    w.f32(10.5f).f32(7.5f).i16(-4).i16(54);
    w.u32(o.readOnlyMarker).i16(o.paletteCount);
    // Older versions hold 100 entries whatever paletteCount says. Version 300 holds entries 0 to
    // paletteCount, so a count of 3 means 4 records.
    const int entries = o.version < 300 ? 100 : o.paletteCount + 1;
    for (int i = 0; i < entries; ++i) {
        LegacyEntry e;
        e.colour = QColor(i, 2 * i, 255 - i);
        // Entries 1 and 2 sit on either side of the limit when 33 is subtracted: 34 becomes 1, but
        // 33 would become 0 and is expected as 100 instead.
        e.symbol = i == 1 ? 34 : i == 2 ? 33 : 40 + i;
        e.dash = i == 1 ? 1 : i == 2 ? 200 : 0;
        e.blend = i == 2;
        writeEntry(w, e);
    }
    cells(w);
    return w.bytes;
}

// Cell data for versions below 300: a u32, then 1000 rows of three bytes (first colour, second
// colour, direction) for each column from 0 to width, whatever the chart's height. Width 12 gives
// 4 + 13 * 3000 = 39004 bytes.
void cellBlock(LegacyWriter& w, int width) {
    w.u32(0);
    for (int x = 0; x <= width; ++x)
        for (int y = 0; y < 1000; ++y) {
            if (x == 2 && y == 3)
                w.u8(4).u8(5).u8(1);
            else if (x == 3 && y == 3)
                w.u8(6).u8(9).u8(0); // whole cell with a stray second colour
            else
                w.u8(x == 1000 ? 7 : 0).u8(0).u8(0);
        }
}

TEST(LegacyChartFile, Version200KnittingChart) {
    const QByteArray file = legacyFile({}, [](LegacyWriter& w) { cellBlock(w, 12); });
    Chart c;
    const LegacyLoadResult r = LoadLegacyChart(c, file, 20);
    ASSERT_EQ(r.outcome, LegacyLoadResult::Read) << r.message.toStdString();
    EXPECT_EQ(c.mComments, QStringLiteral("Some comments"));
    EXPECT_EQ(c.ChartTitle, QStringLiteral("My Title "));
    EXPECT_EQ(c.footer3, QStringLiteral(" (c) Me "));
    EXPECT_EQ(c.mCopyRite, QStringLiteral("(c) Me"));
    EXPECT_TRUE(c.bIsKnit);
    EXPECT_FALSE(c.bReadOnly);
    EXPECT_DOUBLE_EQ(c.hpival, 16);
    EXPECT_EQ(c.ChartWidth, 12);
    EXPECT_EQ(c.ChartHeight, 8);
    EXPECT_EQ(c.ThinGridcolor, QColor(200, 100, 50));
    EXPECT_DOUBLE_EQ(c.knitfactor, 0.5);
    EXPECT_EQ(r.squaresizey, 10);

    ASSERT_EQ(c.colBackStitches.size(), 1);
    // The colour 0 line removed its reverse, so the line written with colour 300 is the one left,
    // and that colour is expected as 1.
    const BackStitch* line = c.colBackStitches.find(BackstitchLineKey(0.5, 1, 3.5, 1));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->cul, 1);
    EXPECT_EQ(line->DaisyType, 0);
    ASSERT_EQ(c.colKnots.size(), 2);
    EXPECT_EQ(c.colKnots.find(QStringLiteral("Knot3_1"))->Cul, 6);
    EXPECT_EQ(c.colKnots.find(QStringLiteral("bd3m10.5_7.5"))->Cul, 1);

    EXPECT_EQ(c.palTotalcols, 3);
    EXPECT_EQ(c.palRGB[2], QColor(2, 4, 253));
    EXPECT_EQ(c.palSymbol[1], 1) << "34 - 33";
    EXPECT_EQ(c.palSymbol[2], 100) << "33 - 33 is out of range";
    EXPECT_EQ(c.palSymbol[99], 40 + 99 - 33);
    EXPECT_EQ(c.PalDashPat[1], QStringLiteral("01"));
    EXPECT_EQ(c.PalDashPat[2], QStringLiteral("200"));
    EXPECT_TRUE(c.PalDashPat[3].isEmpty());
    EXPECT_EQ(c.palNumber[1], QStringLiteral("Black")) << "knitting charts keep the name as number";
    EXPECT_TRUE(c.palName[1].isEmpty());
    EXPECT_EQ(c.palInfo[1], QStringLiteral("note"));
    EXPECT_EQ(c.palRGBBlend[2], QColor(7, 8, 9));
    EXPECT_FALSE(c.palRGBBlend[1].has_value());

    EXPECT_EQ(c.cul1(2, 3), 4);
    EXPECT_EQ(c.cul2(2, 3), 5);
    EXPECT_EQ(c.hsdir(2, 3), 1);
    EXPECT_EQ(c.cul1(3, 3), 6);
    EXPECT_EQ(c.cul2(3, 3), 0);
}

TEST(LegacyChartFile, Version100AndKindBlocks) {
    LegacyOptions v100;
    v100.version = 100;
    v100.magic = "An Vesk Software File";
    v100.readOnlyMarker = 255;
    // A stored ratio of 0 has to load as a factor of 1, while 50 loads as 0.5.
    v100.knitRatio = 0;
    Chart c;
    c.ChartTitle = QStringLiteral("kept");
    LegacyLoadResult r = LoadLegacyChart(c, legacyFile(v100, [](LegacyWriter& w) { cellBlock(w, 12); }), 20);
    ASSERT_EQ(r.outcome, LegacyLoadResult::Read);
    EXPECT_TRUE(c.bReadOnly);
    EXPECT_EQ(c.ChartTitle, QStringLiteral("kept"));
    EXPECT_EQ(c.palSymbol[1], 34) << "no symbol shift for this magic";
    EXPECT_EQ(c.palName[1], QStringLiteral("Black"));
    EXPECT_DOUBLE_EQ(c.knitfactor, 1);
    EXPECT_EQ(c.cul1(2, 3), 4);

    struct Case {
        QByteArray kind;
        bool border, readOnly, plastic, alphabet;
    };
    // For a border chart the kind field holds numbers instead of text: 255 in byte 0, then left,
    // right, top and bottom as 16-bit values from byte 2 on.
    QByteArray border(50, '\0');
    border[0] = char(255);
    qToLittleEndian<qint16>(3, border.data() + 2);
    qToLittleEndian<qint16>(4, border.data() + 4);
    qToLittleEndian<qint16>(5, border.data() + 6);
    // Past the last row, so it is expected back as 999.
    qToLittleEndian<qint16>(6000, border.data() + 8);
    const Case cases[] = {
        {border, true, false, false, false},
        {"Read Only 1234567", false, true, false, false},
        {"Read Only", false, false, false, false},
        {QByteArray(1, char(236)), false, false, true, false},
        {QByteArray(1, char(238)), false, false, false, true},
    };
    // The words Read Only do not set the flag by themselves; the case with digits after them does.
    // A new Chart per case keeps one kind's flag from reaching the next.
    for (const auto& k : cases) {
        LegacyOptions o;
        o.kind = k.kind;
        Chart chart;
        ASSERT_EQ(
            LoadLegacyChart(chart, legacyFile(o, [](LegacyWriter& w) { cellBlock(w, 12); }), 20).outcome,
            LegacyLoadResult::Read);
        EXPECT_EQ(chart.bIsborder, k.border);
        EXPECT_EQ(chart.bReadOnly, k.readOnly);
        EXPECT_EQ(chart.bIsPlastic, k.plastic);
        EXPECT_EQ(chart.bAlphabetSize, k.alphabet);
        if (k.border) {
            EXPECT_EQ(chart.borderLeft, 3);
            EXPECT_EQ(chart.borderright, 4);
            EXPECT_EQ(chart.bordertop, 5);
            EXPECT_EQ(chart.borderbottom, 999);
        }
    }
}

TEST(LegacyChartFile, Version300RecordStream) {
    LegacyOptions o;
    o.version = 300;
    o.width = 40;
    o.kind = "plain";
    const QByteArray file = legacyFile(o, [](LegacyWriter& w) {
        // One record: row number, kind, then one byte for each column from 0 to 40, 45 bytes in
        // all. Kinds 1, 2 and 3 carry first colour, second colour and direction. The loop must
        // match o.width, or the loader would look for the next record in the wrong place.
        auto row = [&](int r, int kind, int value) {
            w.i16(r).i16(kind);
            for (int x = 0; x <= 40; ++x)
                w.u8(x == 5 ? value : 0);
        };
        row(2, 1, 9);
        row(2, 2, 8);
        row(2, 3, 2);
        row(4, 1, 7);
        row(4, 2, 6);    // a second colour with no direction: dropped
        row(1500, 1, 3); // outside the planes: read, not stored
        row(3, 50, 3);   // unknown kind: read and ignored
        // Kind 99 has a layout of its own: four numbers and 25 bytes of text. The last number, 4,
        // is expected as the first member of the CommentBox, and the text loses its NUL and outer
        // spaces.
        w.i16(0).i16(99).u16(1).u16(2).u16(30).u16(4).text(QByteArrayLiteral(" Hello\0 box "), 25);
    });
    Chart c;
    ASSERT_EQ(LoadLegacyChart(c, file, 20).outcome, LegacyLoadResult::Read);
    EXPECT_EQ(c.palSymbol[2], 33) << "version 300 keeps its symbols";
    EXPECT_EQ(c.palNumber[1], QStringLiteral("310"));
    EXPECT_EQ(c.cul1(5, 2), 9);
    EXPECT_EQ(c.cul2(5, 2), 8);
    EXPECT_EQ(c.hsdir(5, 2), 2);
    EXPECT_EQ(c.cul1(5, 4), 7);
    EXPECT_EQ(c.cul2(5, 4), 0);
    EXPECT_EQ(c.cul1(5, 3), 0);
    ASSERT_EQ(c.mCommentBoxes.size(), 1);
    EXPECT_EQ(c.mCommentBoxes[0], (CommentBox{4, 1, 2, 30, QStringLiteral("Hello box")}));
}

// The span of cells a read reports holds every cell it wrote: column blocks and row records.
TEST(LegacyChartFile, ReadsReportTheSpanOfTheCellsTheyWrote) {
    LegacyOptions records;
    records.version = 300;
    records.width = 40;
    records.kind = "plain";
    const auto rows = [](LegacyWriter& w) {
        // Row 4 comes before row 2, so the span must be built from the lowest and highest cell,
        // not from the first and last record. Row 1500 is not stored and must not widen it.
        for (const int r : {4, 2, 1500}) {
            w.i16(r).i16(1);
            for (int x = 0; x <= 40; ++x)
                w.u8(x == 40 || x == 0 ? 9 : 0);
        }
    };
    const struct {
        const char* name;
        QByteArray file;
        int first, last;
    } cases[] = {
        {"column blocks", legacyFile({}, [](LegacyWriter& w) { cellBlock(w, 12); }), 0, CellIndex(12, 999)},
        {"row records", legacyFile(records, rows), CellIndex(0, 2), CellIndex(40, 4)},
        {"no cells", legacyFile(records, [](LegacyWriter&) {}), CellPlane::kSize, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Chart chart;
        const LegacyLoadResult r = readLegacyChart(chart, c.file, 20);
        ASSERT_EQ(r.outcome, LegacyLoadResult::Read);
        // When no cell was written, first is CellPlane::kSize and last is -1, an empty span
        // because first lies after last.
        EXPECT_EQ(std::pair(r.cellsWritten.first, r.cellsWritten.last), std::pair(c.first, c.last));
        EXPECT_TRUE(cellsLieWithin(chart, r.cellsWritten));
    }
}

TEST(LegacyChartFile, UnrecognisedAndDamagedFilesLeaveTheChartUntouched) {
    LegacyOptions badVersion;
    badVersion.version = 150;
    LegacyOptions badMagic;
    badMagic.magic = "Some Other Chart File";
    LegacyOptions hugePalette;
    hugePalette.version = 300;
    hugePalette.paletteCount = 400;
    const QByteArray good = legacyFile({}, [](LegacyWriter& w) { cellBlock(w, 12); });
    QByteArray hugeCounts = good;
    // data() detaches this copy, so good keeps its real count for the other cases. At 18 bytes a
    // line, this many lines cannot fit in the file.
    qToLittleEndian<quint32>(0xFFFFFFFF, hugeCounts.data() + 703); // backstitch count
    LegacyOptions wide;
    wide.width = 30000; // needs far more cell data than the file holds

    struct Case {
        const char* name;
        QByteArray file;
        LegacyLoadResult::Outcome outcome;
    };
    const auto noCells = [](LegacyWriter&) {};
    const Case cases[] = {
        {"version 150", legacyFile(badVersion, noCells), LegacyLoadResult::Unrecognised},
        {"other magic", legacyFile(badMagic, noCells), LegacyLoadResult::Unrecognised},
        {"three bytes", QByteArray("abc"), LegacyLoadResult::Unrecognised},
        {"empty", QByteArray(), LegacyLoadResult::Unrecognised},
        {"truncated in the palette", good.left(2000), LegacyLoadResult::Failed},
        {"truncated in the cells", good.left(good.size() - 10), LegacyLoadResult::Failed},
        {"huge backstitch count", hugeCounts, LegacyLoadResult::Failed},
        {"palette past 257", legacyFile(hugePalette, noCells), LegacyLoadResult::Failed},
        {"width beyond the data", legacyFile(wide, [](LegacyWriter& w) { cellBlock(w, 12); }),
         LegacyLoadResult::Failed},
        {"stream ends inside a record",
         legacyFile(
             [] {
                 // The default width of 12 calls for 13 bytes in a row record, and the callback
                 // below writes one.
                 LegacyOptions o;
                 o.version = 300;
                 return o;
             }(),
             [](LegacyWriter& w) { w.i16(1).i16(1).u8(3); }),
         LegacyLoadResult::Failed},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Chart chart = richChart();
        // Taken before the load, so data stored ahead of the failure shows up as a difference.
        const Chart before = chart;
        const LegacyLoadResult r = LoadLegacyChart(chart, k.file, 20, QStringLiteral("/x/Old.chart"));
        EXPECT_EQ(r.outcome, k.outcome);
        if (k.outcome == LegacyLoadResult::Unrecognised)
            EXPECT_EQ(r.message, Strings::get("msBadFile"));
        else
            EXPECT_EQ(r.message,
                      QStringLiteral("An unexpected error occurred while reading from /x/Old.chart"));
        expectSameChart(before, chart);
    }
}

TEST(LegacyChartFile, WideChartKeepsPlanesAndClampsSize) {
    LegacyOptions o;
    o.width = 1200;
    o.height = 1300;
    Chart c;
    // The block has 1201 columns to match the width in the header, about 3.6 MB, although the
    // chart's own size is clamped to 999.
    ASSERT_EQ(LoadLegacyChart(c, legacyFile(o, [](LegacyWriter& w) { cellBlock(w, 1200); }), 20).outcome,
              LegacyLoadResult::Read);
    EXPECT_EQ(c.ChartWidth, 999);
    EXPECT_EQ(c.ChartHeight, 999);
    EXPECT_EQ(c.cul1(999, 0), 0) << "column 1000 and beyond are dropped, not wrapped";
    EXPECT_EQ(c.cul1(2, 3), 4);
}

} // namespace
