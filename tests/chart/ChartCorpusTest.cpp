// The chart corpus of tests/data/charts: files as the current and the legacy formats hold them,
// with what the program's own saves never make (sparse palettes, colours no entry defines, palette
// counts below the colours in use or negative). With KESTROVA_WRITE_CHART_CORPUS set to a folder
// the test writes the files there; otherwise it checks that each committed file reads. The files
// are fixtures: a later change of the writer does not make them stale.
#include "AppFixture.h"
#include "ChartSamples.h"
#include "LegacyWriter.h"

#include "chart/ChartFile.h"
#include "chart/ChartXml.h"
#include "chart/LegacyChartFile.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// ---- current format ----

void line(Chart& c, double x1, double y1, double x2, double y2, int colour, int daisy = 0) {
    // The key is taken from the finished line, so the ends must be set before the insert. Tests
    // that look a line up build the same key from its ends.
    BackStitch b;
    b.x1 = x1;
    b.y1 = y1;
    b.x2 = x2;
    b.y2 = y2;
    b.cul = colour;
    b.DaisyType = daisy;
    b.CreateStringVersion();
    c.colBackStitches.insert(BackstitchLineKey(b), b);
}

void knot(Chart& c, double x, double y, int colour, int bead = 0) {
    Knot k;
    k.x1 = x;
    k.y1 = y;
    k.Cul = colour;
    k.bIsBead = bead;
    c.colKnots.insert(GetKnotKey(k), k);
}

// Fills palette slot i, counted from 1; slot 0 is set apart in small(). Slot 3 gets symbol 13.
void entry(Chart& c, int i, QColor colour, const QString& number, const QString& name, QColor alt) {
    const auto s = std::size_t(i);
    c.palRGB[s] = colour;
    c.palrgbalt[s] = alt;
    c.palNumber[s] = number;
    c.palName[s] = name;
    c.palSymbol[s] = 10 + i;
    c.palStrands[s] = 2;
}

// Builds a chart whose entries can be told apart by their values: entry 3 is colour (60, 120,
// 234), number 303, alternative (15, 0, 100). The blue part 255 - 7 * i stays valid up to 36
// entries; the samples use ten at most.
Chart small(int width, int height, int entries) {
    Chart c;
    c.ChartWidth = width;
    c.ChartHeight = height;
    c.ChartTitle = QStringLiteral("Corpus");
    c.palRGB[0] = QColor(250, 245, 230);
    c.palrgbalt[0] = QColor(9, 8, 7);
    for (int i = 1; i <= entries; ++i)
        entry(c, i, QColor(20 * i % 256, 120, 255 - 7 * i), QString::number(300 + i),
              QStringLiteral("Thread %1").arg(i), QColor(5 * i, 0, 100));
    c.palTotalcols = entries;
    return c;
}

// The edit runs on the XML text before chartFileAround wraps it, which is how a sample gets
// content that writeChartXml would not produce from a Chart.
QByteArray currentFile(const Chart& c, const std::function<void(QByteArray&)>& edit = {}) {
    QByteArray xml = writeChartXml(c, {});
    if (edit) edit(xml);
    return chartFileAround(xml);
}

// Drops the palette elements of the given indexes, as a file that never defined them.
void dropEntries(QByteArray& xml, std::initializer_list<int> indexes) {
    // Returns void because ASSERT_TRUE needs that. A missing entry ends only this function, and
    // the caller still wraps what is left of the XML.
    for (const int i : indexes) {
        // The quote right after the number keeps index 1 from matching index 10, and [^>]* keeps
        // the match inside one element.
        const QRegularExpression element(QStringLiteral("<PaletteEntry index=\"%1\"[^>]*/>").arg(i));
        QString text = QString::fromUtf8(xml);
        ASSERT_TRUE(text.contains(element)) << i;
        text.remove(element);
        xml = text.toUtf8();
    }
}

// Ten entries are written and seven removed, so only 1, 3 and 7 stay defined while the count is
// still 10. Cells, lines and knots use both defined and removed colours.
QByteArray sparsePalette() {
    Chart c = small(12, 10, 10);
    c.ChartTitle = QStringLiteral("Sparse");
    c.SetFull(0, 0, 1);
    c.SetFull(1, 0, 3);
    c.SetFull(2, 0, 5); // no entry 5 in the file
    c.SetFull(3, 0, 7);
    c.SetCul1(4, 1, 3);
    c.SetCul2(4, 1, 5);
    c.SetHSDir(4, 1, 1);
    c.SetCul2(5, 1, 9); // a single half stitch in an undefined colour
    c.SetHSDir(5, 1, 2);
    line(c, 0, 0, 3, 2, 5);
    line(c, 1, 1, 4, 4, 7, 1);
    knot(c, 2.5, 3, 9);
    knot(c, 6, 6, 4, 54);
    // The layer has gaps of its own: colour 5 was removed from the palette, and 40 lies beyond its
    // ten entries.
    LayerRow layer;
    layer.data = QStringLiteral("<Layer><Properties left=\"1\" top=\"2\" imagetype=\"\"/>"
                                "<Stitch X=\"0\" Y=\"0\" C=\"5\" C2=\"0\" HSDIR=\"0\"/>"
                                "<Stitch X=\"1\" Y=\"0\" C=\"40\" C2=\"0\" HSDIR=\"0\"/></Layer>");
    layer.id = QStringLiteral("1000");
    c.layerRows = {layer};
    return currentFile(c, [](QByteArray& xml) { dropEntries(xml, {2, 4, 5, 6, 8, 9, 10}); });
}

// The count is 3, but the cells of row 5 go on to 4, just past it, and to 255, the largest value a
// cell can hold. Row 0 cycles through 1, 2, 3, so valid and undefined colours stand in one file.
QByteArray pastCount() {
    Chart c = small(30, 20, 3);
    c.ChartTitle = QStringLiteral("Past the count");
    for (int x = 0; x < 30; ++x)
        c.SetFull(x, 0, 1 + x % 3);
    c.SetFull(0, 5, 4);
    c.SetFull(1, 5, 250);
    c.SetFull(2, 5, 255);
    c.SetCul1(3, 5, 2);
    c.SetCul2(3, 5, 251);
    c.SetHSDir(3, 5, 1);
    line(c, 0, 0, 5, 5, 200);
    line(c, 0, 1, 5, 6, 2);
    knot(c, 4, 4, 100);
    knot(c, 5, 4, 3, 1);
    c.mCommentBoxes = {CommentBox{2, 3, 4, 5, QStringLiteral("A note")}};
    return currentFile(c);
}

// The count of 0 from small() is replaced by -50 after the palette is filled, so the colours 1 to
// 4 used below have no entry within the count.
QByteArray negativeCount() {
    Chart c = small(8, 8, 0);
    c.ChartTitle = QStringLiteral("Negative count");
    c.palTotalcols = -50;
    c.SetFull(0, 0, 1);
    c.SetFull(7, 7, 2);
    knot(c, 3, 3, 3);
    line(c, 1, 1, 2, 2, 4);
    return currentFile(c);
}

// Entry 1 loses its number but keeps its name; entry 3 loses both. The diagonal cells use all four
// entries, so the incomplete ones are really in use.
QByteArray emptyNumbers() {
    Chart c = small(10, 10, 4);
    c.ChartTitle = QStringLiteral("Empty numbers");
    c.palNumber[1].clear();
    c.palNumber[3].clear();
    c.palName[3].clear();
    c.palrgbalt[1] = QColor(1, 200, 3);
    c.palrgbalt[3] = QColor(4, 5, 250);
    c.palRGBBlend[2] = QColor(70, 80, 90);
    c.PalDashPat[4] = QStringLiteral("31");
    c.palInfo[1] = QStringLiteral("no number");
    for (int i = 1; i <= 4; ++i)
        c.SetFull(i, i, i);
    line(c, 0, 0, 9, 9, 3);
    return currentFile(c);
}

QImage icon(QColor colour) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(colour);
    // The painter is a temporary that ends with this statement, so painting is finished before the
    // image is returned.
    QPainter(&image).fillRect(2, 2, 5, 5, Qt::red);
    return image;
}

QByteArray layersAndProperties() {
    Chart c = small(20, 16, 6);
    c.ChartTitle = QStringLiteral("Layers «été»");
    c.mCopyRite = QStringLiteral("© Corpus");
    c.mComments = QStringLiteral("Comments\nover two lines");
    c.hpival = 18;
    c.borderLeft = 2;
    c.bordertop = 3;
    c.ThinGridcolor = QColor(10, 20, 30);
    c.ThickGridColor = QColor(90, 80, 70);
    // Only cells whose x + y is a multiple of 3 are filled, so the colour is 1 or 4: a sum of 6
    // gives 1 + 0, a sum of 9 gives 1 + 3.
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 16; ++y)
            if ((x + y) % 3 == 0) c.SetFull(x, y, 1 + (x + y) % 6);
    c.SetMarkup(0, 0, 1);
    c.bThereIsMarkup = true;
    // The knot in this layer has colour 8, past the chart's six entries.
    LayerRow stitches;
    stitches.data = QStringLiteral("<Layer><Properties left=\"3\" top=\"4\" imagetype=\"\"/>"
                                   "<Stitch X=\"0\" Y=\"0\" C=\"2\" C2=\"6\" HSDIR=\"1\"/>"
                                   "<BackStitch X1=\"0\" Y1=\"0\" X2=\"1\" Y2=\"1\" CUL=\"4\"/>"
                                   "<knot X1=\"1\" Y1=\"1\" CUL=\"8\"/></Layer>");
    stitches.id = QStringLiteral("1000");
    stitches.icon = icon(Qt::blue);
    LayerRow picture;
    picture.data = QStringLiteral("<Layer><Properties left=\"1\" thepicture=\"0\"/></Layer>");
    picture.kind = QStringLiteral("IMAGE");
    picture.icon = icon(Qt::green);
    picture.locked = QStringLiteral("True");
    picture.visible = false;
    picture.id = QStringLiteral("1001");
    c.layerRows = {stitches, picture};
    c.BundledPics = {icon(Qt::yellow)};
    return currentFile(c);
}

// ---- legacy formats ----

struct LegacyChart {
    // Both signatures used here are 21 characters long, the width legacyFile gives the field.
    QByteArray magic = "An Vesk Software File";
    quint32 version = 300;
    QByteArray kind; // first byte: 255 border, 238 alphabet, 237 knitting, 236 plastic canvas
    int width = 20;  // the file's W: columns 0..W are stored
    int height = 20;
    int paletteCount = 4;
    // Not derived from paletteCount, so a builder that changes one has to set the other as well.
    int entriesStored = 5; // version 300: paletteCount + 1; older versions 100
    // lines and lineColours run in parallel, as do knots and knotKinds. legacyFile indexes the
    // second of each pair without a check, so the lengths must match.
    std::vector<std::array<float, 4>> lines; // x1, x2, y1, y2
    std::vector<int> lineColours;
    std::vector<std::array<float, 2>> knots;
    std::vector<std::array<int, 2>> knotKinds; // colour, bead kind
    // Must be set if there are cells to write, since calling an empty std::function throws. It is
    // asked only for cells inside width and height.
    std::function<int(int x, int y)> colour;   // whole cells
    std::function<void(LegacyWriter&)> extraRows; // version 300: split rows, comment boxes
};

// Writes one palette record. The fields come in the same order for each entry, whatever their
// values, because the format has no markers between them. Red wraps at 256: entry 37 gets 259 %
// 256 = 3.
void legacyEntry(LegacyWriter& w, int i, bool emptyNumber) {
    const QColor colour(7 * i % 256, 30 + i, 200 - i);
    w.rgb(colour).u8(0).i16(40 + i);
    w.rgb(QColor(i, 100, 50)).u8(0).i16(2).u8(i == 2 ? 31 : 0).u8(0);
    w.text(emptyNumber ? QByteArray() : QByteArray::number(700 + i), 20)
        .text("Name " + QByteArray::number(i), 50)
        .text(" info ", 200)
        .u8(0);
    // Only entry 3 has this byte set, but the colour after it is written for all entries to keep
    // the layout the same.
    w.u8(i == 3 ? 255 : 0).rgb(QColor(9, 8, 7));
    w.text({}, 52);
}

// Writes the parts in file order: header, lines, knots, palette, then cells. The version decides
// which header texts are present and which of two cell layouts follows.
QByteArray legacyFile(const LegacyChart& o) {
    LegacyWriter w;
    w.raw("\x01\x02\x03\x04").text(o.magic, 21).u32(o.version).text("Legacy comments", 512);
    if (o.version >= 200) w.text("Legacy title", 50).text(o.kind, 50).text("(c) Legacy", 50);
    w.f32(14.0f).i16(o.width).i16(o.height).rgb(QColor(200, 100, 50)).u8(100);
    w.u32(quint32(o.lines.size()));
    for (std::size_t n = 0; n < o.lines.size(); ++n) {
        for (const float v : o.lines[n])
            w.f32(v);
        w.i16(o.lineColours[n]);
    }
    w.u32(quint32(o.knots.size()));
    for (std::size_t n = 0; n < o.knots.size(); ++n)
        w.f32(o.knots[n][0]).f32(o.knots[n][1]).i16(o.knotKinds[n][0]).i16(o.knotKinds[n][1]);
    w.u32(0).i16(o.paletteCount);
    // Starts at record 0, so a version 300 file with a count of 4 holds five records, 0 to 4.
    // Record 2 gets the empty thread number.
    for (int i = 0; i < o.entriesStored; ++i)
        legacyEntry(w, i, i == 2);
    if (o.version < 300) {
        w.u32(0);
        // Older versions store whole columns of 1000 cells with three bytes each, whatever the
        // height. A width of 9 gives 10 columns, so 10 * 1000 * 3 = 30000 bytes.
        for (int x = 0; x <= o.width; ++x)
            for (int y = 0; y < 1000; ++y) {
                const bool inside = x < o.width && y < o.height;
                w.u8(inside ? o.colour(x, y) : 0).u8(0).u8(0);
            }
        return w.bytes;
    }
    // Version 300 stores rows instead: the row number, the record kind 1 for whole cells, then one
    // byte per column. The extra column at x == width is always 0.
    for (int y = 0; y < o.height; ++y) {
        w.i16(y).i16(1);
        for (int x = 0; x <= o.width; ++x)
            w.u8(x < o.width ? o.colour(x, y) : 0);
    }
    if (o.extraRows) o.extraRows(w);
    return w.bytes;
}

// Adds two lines and two knots to the given chart. As the order is x1, x2, y1, y2, the first line
// runs from (1, 1) to (4, 3). Colours 9 and 11 are above the palette count of all the samples that
// use them.
LegacyChart withMarks(LegacyChart o) {
    o.lines = {{1, 4, 1, 3}, {0.5f, 2.5f, 2, 2}};
    o.lineColours = {2, 9};
    o.knots = {{3, 3}, {5.5f, 1}};
    o.knotKinds = {{1, 0}, {11, 54}};
    return o;
}

QByteArray version100() {
    LegacyChart o = withMarks({});
    o.magic = "X-Stitch Quelba Chart";
    o.version = 100;
    o.width = 9;
    o.height = 9;
    o.paletteCount = 4;
    o.entriesStored = 100;
    // Colour 6 has an entry past the count; 120 has none at all.
    o.colour = [](int x, int y) { return x == 8 ? 6 : y == 8 ? 120 : 1 + (x + y) % 4; };
    return legacyFile(o);
}

// The product makes row 0 and column 0 empty and the other cells 0 to 5, so the cells stay within
// the count of 5; only the marks go past it.
QByteArray version200Knitting() {
    LegacyChart o = withMarks({});
    o.magic = "X-Stitch Quelba Chart";
    o.version = 200;
    o.kind = QByteArray(1, char(237)) + "knit";
    o.width = 12;
    o.height = 8;
    o.paletteCount = 5;
    o.entriesStored = 100;
    o.colour = [](int x, int y) { return (x * y) % 6; };
    return legacyFile(o);
}

QByteArray version300Border() {
    LegacyChart o = withMarks({});
    o.kind = QByteArray(1, char(255)) + QByteArray(1, 0);
    // Each width is followed by a zero byte. QByteArray(1, 0) gives the length explicitly, as a
    // string literal would end at the zero.
    for (const int width : {3, 3, 3, 3}) // left, right, top, bottom
        o.kind += char(width) + QByteArray(1, 0);
    o.width = 40;
    o.height = 40;
    o.paletteCount = 6;
    o.entriesStored = 7;
    // The border ring is in colour 7, which the file leaves undefined.
    o.colour = [](int x, int y) {
        const bool ring = x < 3 || y < 3 || x >= 37 || y >= 37;
        return ring ? 7 : x == 20 && y < 25 ? 1 + y % 6 : 0;
    };
    // Replaces the colours set by withMarks, so this has to come after it. One line and one knot
    // now share the undefined colour 7 with the ring.
    o.lineColours = {7, 9};
    o.knotKinds = {{7, 0}, {12, 54}};
    return legacyFile(o);
}

QByteArray version300Alphabet() {
    LegacyChart o = withMarks({});
    o.kind = QByteArray(1, char(238)) + "alphabet";
    o.width = 15;
    o.height = 6;
    o.paletteCount = 3;
    o.entriesStored = 4;
    o.colour = [](int x, int y) { return (x + y) % 2 ? 1 : x % 5 == 0 ? 3 : 0; };
    // Split rows and a comment box record.
    o.extraRows = [](LegacyWriter& w) {
        // Row 2 gets two more records after its whole cells: kind 2 gives cells 1 and 3 the
        // colours 2 and 5, and kind 3 gives both a 1. Colour 5 is past the count of 3. The bound
        // 15 repeats o.width, which the lambda does not capture.
        w.i16(2).i16(2);
        for (int x = 0; x <= 15; ++x)
            w.u8(x == 1 ? 2 : x == 3 ? 5 : 0);
        w.i16(2).i16(3);
        for (int x = 0; x <= 15; ++x)
            w.u8(x == 1 || x == 3 ? 1 : 0);
        w.i16(0).i16(99);
        w.raw(QByteArray::fromHex("0100020003000400")).text("box", 0);
    };
    return legacyFile(o);
}

QByteArray version300Plastic() {
    LegacyChart o = withMarks({});
    o.kind = QByteArray(1, char(236)) + "canvas";
    o.width = 10;
    o.height = 10;
    o.paletteCount = 3;
    o.entriesStored = 4;
    // The two diagonals never meet, since x == y and x + y == 9 have no whole-number solution
    // together. No cell is left empty.
    o.colour = [](int x, int y) { return x == y ? 2 : x + y == 9 ? 3 : 1; };
    return legacyFile(o);
}

QByteArray version300NegativeCount() {
    LegacyChart o = withMarks({});
    o.width = 6;
    o.height = 6;
    // Follows the version 300 rule of count + 1 records: -1 + 1 = 0, so the cells come straight
    // after the count and colours 1 to 3 have no entry.
    o.paletteCount = -1;
    o.entriesStored = 0;
    o.colour = [](int x, int y) { return x == y ? 1 + x % 3 : 0; };
    return legacyFile(o);
}

// Holds a function rather than the bytes, so a sample is built only when the corpus is being
// written.
struct CorpusFile {
    const char* name;
    QByteArray (*make)();
};

// The names are also the names of the committed files; a new or renamed row needs its file written
// again.
const CorpusFile kCorpus[] = {
    {"sparse-palette.chart", sparsePalette},
    {"colours-past-count.chart", pastCount},
    {"negative-count.chart", negativeCount},
    {"empty-thread-numbers.chart", emptyNumbers},
    {"layers-and-properties.border", layersAndProperties},
    {"legacy-v100.chart", version100},
    {"legacy-v200-knitting.chart", version200Knitting},
    {"legacy-v300-border.chart", version300Border},
    {"legacy-v300-alphabet.chart", version300Alphabet},
    {"legacy-v300-plastic.chart", version300Plastic},
    {"legacy-v300-negative-count.chart", version300NegativeCount},
};

TEST(ChartCorpus, EveryFileIsCommittedAndReads) {
    const QString target = qEnvironmentVariable("KESTROVA_WRITE_CHART_CORPUS");
    for (const CorpusFile& file : kCorpus) {
        SCOPED_TRACE(file.name);
        if (!target.isEmpty()) {
            // In writing mode nothing is read back or checked; the loop goes on to the next file.
            QDir().mkpath(target);
            writeAll(QDir(target).filePath(QString::fromLatin1(file.name)), file.make());
            continue;
        }
        const QByteArray bytes = readAll(testDataPath(QStringLiteral("charts/") + QString::fromLatin1(file.name)));
        // A missing or empty file ends the whole test here, while a file that fails to load is
        // reported and the rest are still tried.
        ASSERT_FALSE(bytes.isEmpty()) << "run with KESTROVA_WRITE_CHART_CORPUS=tests/data/charts to write it";
        Chart read;
        // The loader is chosen by the content, because current and legacy samples share the .chart
        // ending.
        if (isCurrentChartFormat(bytes)) {
            const ChartLoadResult r = LoadChartNew(read, bytes);
            EXPECT_TRUE(r.ok) << r.message.toStdString();
        } else {
            const LegacyLoadResult r = LoadLegacyChart(read, bytes, 10);
            EXPECT_EQ(r.outcome, LegacyLoadResult::Read) << r.message.toStdString();
        }
    }
}

} // namespace
