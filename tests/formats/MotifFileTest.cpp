/*
 * Exercises the motif format from single tokens up to whole alphabets. Token writers and readers
 * are checked on memory buffers first. Then saveasalphamotif cuts one letter's area out of a chart
 * sheet and LoadMotifAsChart opens the result as a chart of its own. Damaged, short and unknown
 * files show which input is refused, which is read as zeros and what the user is told. The last
 * tests cover how a sheet is divided into 72 letters and how the alphabet's folder and files are
 * named.
 */
#include "AppFixture.h"

#include "chart/Chart.h"
#include "formats/AlphabetFiles.h"
#include "formats/MotifFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

namespace {

// Runs a writer against a buffer in memory and returns the exact bytes, line ends included.
QByteArray written(const std::function<void(QIODevice&)>& write) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    write(out);
    return out.data();
}

// Holds the bytes and an open read buffer over them. The buffer points at the data member, so data
// is declared first: it is then built before the buffer and destroyed after it.
struct Reader {
    explicit Reader(const QByteArray& bytes) : data(bytes) {
        buffer.setBuffer(&data);
        buffer.open(QIODevice::ReadOnly);
    }
    QByteArray data;
    QBuffer buffer;
};

// A file that cannot be opened reads as empty, so callers check the contents and not a status.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE needs it. A failed assertion leaves just this helper, and the
// calling test runs on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A motif file body from tokens, each ended by CR LF.
QByteArray tokens(const QStringList& list) {
    // Tokens go out as Latin-1 without added quotes, so texts must bring their own.
    QByteArray out;
    for (const QString& t : list)
        out += t.toLatin1() + "\r\n";
    return out;
}

} // namespace

TEST(MotifTokens, WrittenBytes) {
    EXPECT_EQ(written([](QIODevice& s) { savestring(s, QString()); }), QByteArray("\"\"\r\n"));
    EXPECT_EQ(written([](QIODevice& s) { savestring(s, QStringLiteral("\u00e9")); }),
              QByteArray("\"\xe9\"\r\n"));
    // One byte is written per character. A character beyond Latin-1 keeps its low byte: U+20AC
    // becomes AC.
    EXPECT_EQ(written([](QIODevice& s) { savestring(s, QStringLiteral("\u20ac")); }),
              QByteArray("\"\xac\"\r\n"));
    EXPECT_EQ(written([](QIODevice& s) { saveinteger(s, -42); }), QByteArray("-42\r\n"));
    EXPECT_EQ(written([](QIODevice& s) { savefloat(s, 0.5); }), QByteArray("0.5\r\n"));
    EXPECT_EQ(written([](QIODevice& s) { savefloat(s, 3.0); }), QByteArray("3\r\n"));
    // Numbers are rounded to two decimals and trailing zeros are dropped. A small negative value
    // must come out as 0, without a minus sign.
    EXPECT_EQ(written([](QIODevice& s) { savefloat(s, 2.346); }), QByteArray("2.35\r\n"));
    EXPECT_EQ(written([](QIODevice& s) { savefloat(s, -0.001); }), QByteArray("0\r\n"));
    EXPECT_EQ(written([](QIODevice& s) { saveboolean(s, true); }), QByteArray("#TRUE#\r\n"));
    EXPECT_EQ(written([](QIODevice& s) { saveboolean(s, false); }), QByteArray("#FALSE#\r\n"));
}

TEST(MotifTokens, ReadBack) {
    // Quotes inside a text do not survive the round trip, and U+20AC returns as the character of
    // its low byte, U+00AC.
    Reader r(written([](QIODevice& s) {
        savestring(s, QStringLiteral("Rose \u00e9 \"red\""));
        savestring(s, QStringLiteral("\u20ac"));
        savestring(s, QString());
    }));
    EXPECT_EQ(readstring(r.buffer), QStringLiteral("Rose \u00e9 red"));
    EXPECT_EQ(readstring(r.buffer), QStringLiteral("\u00ac"));
    EXPECT_EQ(readstring(r.buffer), QString());
    // Past the end: texts read empty, numbers 0.
    EXPECT_EQ(readstring(r.buffer), QString());
    EXPECT_EQ(readnumber(r.buffer), 0.0);

    // A number is read from the start of the token up to the first character that does not fit, so
    // 12abc gives 12. A token with no leading number gives 0.
    const struct {
        const char* token;
        double value;
    } numbers[] = {{".5", 0.5},   {"3.", 3}, {"3", 3},      {"3.5", 3.5}, {"-2.25", -2.25},
                   {"12abc", 12}, {"", 0},   {"#TRUE#", 0}, {"\"x\"", 0}};
    for (const auto& n : numbers) {
        Reader one(QByteArray(n.token) + "\r\n");
        EXPECT_DOUBLE_EQ(readnumber(one.buffer), n.value) << n.token;
    }
}

// The last field of a palette entry is either a boolean word or a blend colour. Both words mean
// that there is no blend; any other token, even an empty one, is taken as a colour.
TEST(MotifTokens, BlendFieldAndColours) {
    const struct {
        const char* token;
        bool hasBlend;
        QColor colour;
    } cases[] = {{"#TRUE#", false, QColor()},
                 {"#FALSE#", false, QColor()},
                 {"255", true, QColor(255, 0, 0)},
                 {"65280", true, QColor(0, 255, 0)},
                 {"16711680", true, QColor(0, 0, 255)},
                 {"", true, QColor(0, 0, 0)},
                 // Beyond 64 bits: no colour bytes, black.
                 {"23333333333333333333333333333", true, QColor(0, 0, 0)},
                 {"-9223372036854775809", true, QColor(0, 0, 0)}};
    for (const auto& c : cases) {
        Reader one(QByteArray(c.token) + "\r\n");
        QColor colour;
        EXPECT_EQ(readboolean(one.buffer, colour), c.hasBlend) << c.token;
        // Without a blend the colour is not part of the result, so it is left unchecked.
        if (c.hasBlend) {
            EXPECT_EQ(colour, c.colour) << c.token;
        }
    }
    Reader empty(QByteArray{});
    QColor colour;
    // Unlike the text and number readers, this one throws at the end of the data. A file that
    // stops just before a blend field is thus refused and not filled up with zeros.
    EXPECT_THROW(readboolean(empty.buffer, colour), std::runtime_error);
    // Red is the lowest byte and blue the highest: 1 + 512 + 196608 = 197121.
    EXPECT_EQ(packMotifColour(QColor(1, 2, 3)), 1 + 2 * 256 + 3 * 65536);
}

TEST(MotifTokens, LineEnds) {
    // CR alone: the byte after each CR is skipped, so later tokens lose their first character.
    Reader crOnly(QByteArray("12\r34\r56\r"));
    EXPECT_EQ(readnumber(crOnly.buffer), 12);
    // Reading 12 stops at its CR and also swallows the 3, which leaves 4 as the next token.
    EXPECT_EQ(readnumber(crOnly.buffer), 4);
    // LF alone: nothing ends a token before the end of the file.
    Reader lfOnly(QByteArray("12\n34\n"));
    // The whole content is one token here. Its number ends at the first LF, and the next read is
    // already past the end.
    EXPECT_EQ(readnumber(lfOnly.buffer), 12);
    EXPECT_EQ(readnumber(lfOnly.buffer), 0);
    // No line end after the last token: it still ends with the file's last byte.
    Reader unended(QByteArray("12\r\n345"));
    EXPECT_EQ(readnumber(unended.buffer), 12);
    EXPECT_EQ(readnumber(unended.buffer), 345);
    Reader unendedText(QByteArray("\"Rose\"\r\n\"Red\""));
    EXPECT_EQ(readstring(unendedText.buffer), QStringLiteral("Rose"));
    EXPECT_EQ(readstring(unendedText.buffer), QStringLiteral("Red"));
    // A text without its opening quote keeps its first character.
    Reader bare(QByteArray("Rose\r\n"));
    EXPECT_EQ(readstring(bare.buffer), QStringLiteral("Rose"));
}

class MotifFileTest : public AppFixture {
protected:
    QString path(const QString& name) const { return tmp.filePath(name); }

    // A sheet of 61 x 120 cells holds letters of 10 x 10, six across and twelve down, with one
    // spare column. Every used palette entry has its own name, number and colour, and a blend that
    // saving is expected to drop.
    Chart sheet() {
        Chart c;
        c.ChartWidth = 61;
        c.ChartHeight = 120;
        c.palTotalcols = 40;
        for (int i = 1; i <= 40; ++i) {
            c.palName[i] = QStringLiteral("Name %1").arg(i);
            c.palNumber[i] = QString::number(300 + i);
            c.palRGB[i] = QColor(i, 2 * i, 3 * i);
            c.palRGBBlend[i] = QColor(9, 9, 9);
        }
        return c;
    }
};

TEST_F(MotifFileTest, LetterRoundTripsThroughOpenAsChart) {
    Chart c = sheet();
    // Letter 8: columns 10..19, rows 10..19.
    c.SetFull(10, 10, 3);
    // The opposite corner of the letter, with two colours and a direction, so that both the far
    // limits and all the fields of a cell are checked.
    c.SetCul1(19, 19, 4);
    c.SetCul2(19, 19, 5);
    c.SetHSDir(19, 19, 2);
    c.SetFull(20, 10, 7); // the next letter's
    Knot k;
    k.x1 = 12.5;
    k.y1 = 11;
    k.Cul = 2;
    // The kind of mark is part of the knot's key, so lookups after loading must pass 11 again.
    k.bIsBead = 11;
    c.colKnots.insert(GetKnotKey(k), k);
    Knot lastColumn = k;
    lastColumn.x1 = 19.5; // middle of the letter's last column
    lastColumn.y1 = 19.5; // and of its last row
    c.colKnots.insert(GetKnotKey(lastColumn), lastColumn);
    Knot outside = k;
    // Column 20 is the first one past the letter, so this knot must not be saved.
    outside.x1 = 20;
    c.colKnots.insert(GetKnotKey(outside), outside);
    BackStitch b;
    b.x1 = 10;
    b.y1 = 10;
    b.x2 = 20;
    b.y2 = 20; // along the letter's right and bottom edges
    b.cul = 6;
    b.CreateStringVersion();
    c.colBackStitches.insert(BackstitchLineKey(b), b);
    BackStitch far = b;
    // One step past the edge. The line starts inside the letter but is left out whole, not
    // clipped.
    far.x2 = 21;
    c.colBackStitches.insert(BackstitchLineKey(far), far);

    const QString file = path(QStringLiteral("08.motif"));
    // The limits are left, right, top and bottom, all inclusive: 19 - 10 + 1 = 10 columns.
    saveasalphamotif(c, 10, 19, 10, 19, file);
    const QByteArray bytes = readFile(file);
    // The third number counts cell records. All 100 cells of the area are written, empty ones too.
    ASSERT_TRUE(bytes.startsWith("\"Stitch Motif V2\"\r\n10\r\n10\r\n100\r\n"));
    EXPECT_TRUE(dialogs.shown.isEmpty());

    Chart opened;
    const MotifLoadResult r = LoadMotifAsChart(opened, file);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(opened.ChartWidth, 10);
    EXPECT_EQ(opened.ChartHeight, 10);
    // Positions are stored relative to the letter's corner, so (10, 10) becomes (0, 0) and (19,
    // 19) becomes (9, 9).
    EXPECT_EQ(opened.cul1(0, 0), 3);
    EXPECT_EQ(opened.cul1(9, 9), 4);
    EXPECT_EQ(opened.cul2(9, 9), 5);
    EXPECT_EQ(opened.hsdir(9, 9), 2);
    EXPECT_EQ(opened.cul1(10, 0), 0);
    ASSERT_EQ(opened.colKnots.size(), 2);
    // The knot at 12.5, 11 moves by the corner (10, 10) to 2.5, 1.
    const Knot* moved = opened.colKnots.find(GetKnotKey(11, 2.5f, 1.0f));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->Cul, 2);
    EXPECT_NE(opened.colKnots.find(GetKnotKey(11, 9.5f, 9.5f)), nullptr);
    ASSERT_EQ(opened.colBackStitches.size(), 1);
    // Line ends lie on grid corners and not in cells, so 10 is a valid end in a chart 10 cells
    // wide.
    const BackStitch* line = opened.colBackStitches.find(BackstitchLineKey(0, 0, 10, 10));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->cul, 6);
    EXPECT_EQ(line->DaisyType, 0);
    // The whole palette goes with every letter, without blends.
    EXPECT_EQ(opened.palTotalcols, 40);
    EXPECT_EQ(opened.palName[40], QStringLiteral("Name 40"));
    EXPECT_EQ(opened.palNumber[1], QStringLiteral("301"));
    EXPECT_EQ(opened.palRGB[3], QColor(3, 6, 9));
    EXPECT_EQ(opened.palrgbalt[3], QColor(3, 6, 9));
    EXPECT_FALSE(opened.palRGBBlend[3].has_value());
    // Strands and symbols are not in the file; the loader supplies them, and entry 5 gets symbol
    // 6.
    EXPECT_EQ(opened.palStrands[5], 2);
    EXPECT_EQ(opened.palSymbol[5], 6);
    EXPECT_EQ(opened.palRGB[0], QColor(250, 250, 250));
}

TEST_F(MotifFileTest, EmptyLetterLeavesNoFile) {
    Chart c = sheet();
    const QString file = path(QStringLiteral("01.motif"));
    // A file left by an earlier save must go, or the alphabet would keep a letter that the sheet
    // no longer has. The sheet's palette alone does not make a letter worth saving.
    writeFile(file, "old letter");
    saveasalphamotif(c, 0, 9, 0, 9, file);
    EXPECT_FALSE(QFile::exists(file));
    // Areas zero columns wide hold nothing either.
    saveasalphamotif(c, 0, -1, 0, 9, file);
    EXPECT_FALSE(QFile::exists(file));
    // An empty path is reported to the user in place of a write.
    saveasalphamotif(c, 0, 9, 0, 9, QString());
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("error saving letter")));
}

TEST_F(MotifFileTest, WriteFailureIsReportedWithThePathAndTheCause) {
    Chart c = sheet();
    c.SetFull(0, 0, 1);
    // A plain file stands where a folder is needed, so opening the target fails with ENOTDIR,
    // whose system text must end the message.
    writeFile(path(QStringLiteral("afile")), "x");
    const QString file = path(QStringLiteral("afile/01.motif"));
    saveasalphamotif(c, 0, 9, 0, 9, file);
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("An unexpected error occurred while writing to ") + file + u'\n' +
                                 QString::fromLocal8Bit(std::strerror(ENOTDIR))))
        << dialogs.messages().join(u'|').toStdString();
}

TEST_F(MotifFileTest, BothHeadersReadAlike) {
    // Two cells in a 2 x 1 motif, colour 1 at (0, 0) and colour 2 at (1, 0), then no knots, no
    // lines and one palette entry with a green blend.
    const QStringList body = {"2", "1", "2", "0", "0", "1", "0",       "0",       "1",   "0",
                              "2", "0", "0", "0", "0", "1", "\"Red\"", "\"321\"", "255", "65280"};
    Chart v1, v2;
    writeFile(path(QStringLiteral("a.motif")), tokens(QStringList{"\"Quelba Motif V1\""} + body));
    writeFile(path(QStringLiteral("b.motif")), tokens(QStringList{"\"Stitch Motif V2\""} + body));
    ASSERT_TRUE(LoadMotifAsChart(v1, path(QStringLiteral("a.motif"))).ok);
    ASSERT_TRUE(LoadMotifAsChart(v2, path(QStringLiteral("b.motif"))).ok);
    EXPECT_EQ(v1.Stitches1, v2.Stitches1);
    EXPECT_EQ(v1.ChartWidth, 2);
    EXPECT_EQ(v1.cul1(1, 0), 2);
    EXPECT_EQ(v1.palRGB[1], QColor(255, 0, 0));
    EXPECT_EQ(v1.palRGBBlend[1], std::optional<QColor>(QColor(0, 255, 0)));
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(MotifFileTest, UnknownHeaderReadsOnlyThePalette) {
    Chart c;
    c.ChartWidth = 100;
    c.ChartHeight = 100;
    writeFile(path(QStringLiteral("v3.motif")),
              tokens({"\"Stitch Motif V3\"", "2", "\"Blue\"", "\"1\"", "16711680", "#FALSE#", "\"Red\"",
                      "\"2\"", "255", "#TRUE#"}));
    const MotifLoadResult r = LoadMotifAsChart(c, path(QStringLiteral("v3.motif")));
    // The load still succeeds. A caller that must tell this case apart has to look at
    // headerRecognised.
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.headerRecognised);
    EXPECT_EQ(dialogs.messages(), (QStringList{"Unrecognised File Format.", "Stitch Motif V3"}));
    // No size was read, so the chart keeps its own.
    EXPECT_EQ(c.ChartWidth, 100);
    EXPECT_EQ(c.palTotalcols, 2);
    EXPECT_EQ(c.palRGB[1], QColor(0, 0, 255));
}

// The user is shown the whole first line of a file that is no motif, however its lines end.
TEST_F(MotifFileTest, AnUnknownFileIsQuotedWhole) {
    // Tokens end at CR, so in the lf case one token holds both lines and the message must stop at
    // the LF. The quoted case must be shown without its quotes.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"bare", "not a motif at all"},
        {"crlf", "not a motif at all\r\n"},
        {"lf", "not a motif at all\nsecond line\n"},
        {"quoted", "\"not a motif at all\""},
    };
    for (const auto& c : cases) {
        dialogs.clear();
        const QString file = path(QString::fromLatin1(c.name) + QStringLiteral(".motif"));
        writeFile(file, c.bytes);
        Chart chart;
        LoadMotifAsChart(chart, file);
        EXPECT_EQ(dialogs.messages(), (QStringList{"Unrecognised File Format.", "not a motif at all"})) << c.name;
    }
}

TEST_F(MotifFileTest, DamagedFilesChangeNothing) {
    // All 258 entries are really present, so it is the palette count that gets the file refused
    // and not an early end.
    const QByteArray tooManyColours = [] {
        QStringList t{"\"Stitch Motif V2\"", "1", "1", "0", "0", "0", "258"};
        for (int i = 0; i < 258; ++i)
            t << "\"n\""
              << "\"1\""
              << "0"
              << "#FALSE#";
        return tokens(t);
    }();
    // Each file breaks one limit: too many colours, a cell at column 1000 or -1, colour 300, a
    // width of 5000, a count of 99999999999, or an end just before the blend field.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"palette", tooManyColours},
        {"outside",
         tokens({"\"Stitch Motif V2\"", "1", "1", "1", "1000", "0", "1", "0", "0", "0", "0", "0"})},
        {"negative", tokens({"\"Stitch Motif V2\"", "1", "1", "1", "-1", "0", "1", "0", "0", "0", "0", "0"})},
        {"colour", tokens({"\"Stitch Motif V2\"", "1", "1", "1", "0", "0", "300", "0", "0", "0", "0", "0"})},
        {"size", tokens({"\"Stitch Motif V2\"", "5000", "1", "0", "0", "0", "0"})},
        {"hugecount", tokens({"\"Stitch Motif V2\"", "1", "1", "99999999999"})},
        {"endsinpalette",
         tokens({"\"Stitch Motif V2\"", "1", "1", "0", "0", "0", "1", "\"n\"", "\"1\"", "0"})},
    };
    for (const auto& c : cases) {
        dialogs.clear();
        const QString file = path(QString::fromLatin1(c.name) + QStringLiteral(".motif"));
        writeFile(file, c.bytes);
        Chart chart;
        chart.ChartWidth = 100;
        chart.palTotalcols = 3;
        // A full copy taken before the load. A refused file must not leave part of its contents in
        // the chart.
        const Chart before = chart;
        EXPECT_FALSE(LoadMotifAsChart(chart, file).ok) << c.name;
        EXPECT_EQ(dialogs.messages(),
                  QStringList{QStringLiteral("An unexpected error occurred while reading from ") + file})
            << c.name;
        EXPECT_EQ(chart.ChartWidth, 100) << c.name;
        EXPECT_EQ(chart.palTotalcols, 3) << c.name;
        EXPECT_EQ(chart.Stitches1, before.Stitches1) << c.name;
    }
    dialogs.clear();
    Chart chart;
    EXPECT_FALSE(LoadMotifAsChart(chart, path(QStringLiteral("missing.motif"))).ok);
    // A missing file is reported here, whereas LoadMotifIntoClip passes over it without a message.
    EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST_F(MotifFileTest, ShortFileReadsAsZeros) {
    Chart c;
    c.SetFull(0, 0, 9);
    // The two promised cell records are missing. Each reads as five zeros, which sets colour 0 at
    // (0, 0).
    writeFile(path(QStringLiteral("short.motif")), tokens({"\"Stitch Motif V2\"", "3", "4", "2"}));
    const MotifLoadResult r = LoadMotifAsChart(c, path(QStringLiteral("short.motif")));
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(c.ChartWidth, 3);
    EXPECT_EQ(c.cul1(0, 0), 0); // records past the end empty cell (0, 0)
    // The palette count also lies past the end and reads as 0.
    EXPECT_EQ(c.palTotalcols, 0);

    // Past the end every further record reads as zeros: a million of them give the chart that one
    // does (cell (0, 0) emptied, one zero knot or line beside those read).
    const struct {
        // Each body ends inside its first record, whose missing fields read as 0: the cell is (1,
        // 2) in colour 5, the knot lies at (1, 0), the line runs from (2, 1) to (0, 0). The zero
        // knots or lines that follow share one key, so two remain.
        QStringList body;
        // The loader does not wipe the chart's cells first. With no cell records in the file, the
        // 9 set at (0, 0) stays.
        int cell12, cell00;
        qsizetype knots, lines;
    } cut[] = {
        {{"1000000", "1", "2", "5"}, 5, 0, 0, 0},
        {{"0", "1000000", "1"}, 0, 9, 2, 0},
        {{"0", "0", "1000000", "2", "1"}, 0, 9, 0, 2},
    };
    for (const auto& k : cut) {
        Chart chart;
        chart.SetFull(0, 0, 9);
        writeFile(path(QStringLiteral("cut.motif")),
                  tokens(QStringList{"\"Stitch Motif V2\"", "3", "4"} + k.body));
        const QString name = k.body.join(u' ');
        ASSERT_TRUE(LoadMotifAsChart(chart, path(QStringLiteral("cut.motif"))).ok) << name.toStdString();
        EXPECT_EQ(chart.cul1(1, 2), k.cell12) << name.toStdString();
        EXPECT_EQ(chart.cul1(0, 0), k.cell00) << name.toStdString();
        EXPECT_EQ(chart.colKnots.size(), k.knots) << name.toStdString();
        EXPECT_EQ(chart.colBackStitches.size(), k.lines) << name.toStdString();
    }
}

TEST(AlphabetLayout, Areas) {
    const AlphabetLayout l = alphabetLayout(61, 120);
    EXPECT_EQ(l.W, 10);
    EXPECT_EQ(l.H, 10);
    // Letters run along the rows, six to a row: 7 is the first of the second row, and 72 is at
    // index 71 = 11 * 6 + 5, so left is 50 and top is 110.
    const LetterArea seven = letterArea(l, 7);
    EXPECT_EQ(seven.left, 0);
    EXPECT_EQ(seven.right, 9);
    EXPECT_EQ(seven.top, 10);
    EXPECT_EQ(seven.bottom, 19);
    const LetterArea last = letterArea(l, 72);
    EXPECT_EQ(last.left, 50);
    EXPECT_EQ(last.right, 59);
    EXPECT_EQ(last.top, 110);
    EXPECT_EQ(last.bottom, 119);
    // One column is kept spare, so a width of 60 gives 9 and not 10.
    EXPECT_EQ(alphabetLayout(60, 120).W, 9);
    EXPECT_EQ(alphabetLayout(0, 0).W, 0);
    // Numbers are padded to two digits, so that file names sort in letter order.
    EXPECT_EQ(letterFileName(7), QStringLiteral("07.motif"));
    EXPECT_EQ(letterFileName(72), QStringLiteral("72.motif"));
}

TEST(AlphabetNames, NameAndFolder) {
    EXPECT_EQ(alphabetName(QStringLiteral("Fancy.chart")), QStringLiteral("Fancy"));
    // Of three endings two are taken off, the one in capitals among them, and one stays.
    EXPECT_EQ(alphabetName(QStringLiteral("Fancy.CHART.chart.chart")), QStringLiteral("Fancy.chart"));
    EXPECT_EQ(alphabetName(QStringLiteral("Plain")), QStringLiteral("Plain"));

    const QString parent = QStringLiteral("/data/alphabets");
    EXPECT_EQ(alphabetFolder(parent, QStringLiteral("Fancy")), QStringLiteral("/data/alphabets/Fancy"));
    // A blank name, a dot name or one with a slash or backslash gives an empty path, which keeps
    // these names from leading to the parent itself or outside it.
    for (const char* bad : {"", " ", ".", "..", "a/b", "..\\x", "../x"})
        EXPECT_TRUE(alphabetFolder(parent, QString::fromLatin1(bad)).isEmpty()) << bad;
    // Without a parent there is no folder either, rather than a path relative to the working
    // folder.
    EXPECT_TRUE(alphabetFolder(QString(), QStringLiteral("Fancy")).isEmpty());
}

TEST_F(MotifFileTest, SheetWritesOnlyLettersWithSomething) {
    Chart c = sheet();
    c.SetFull(0, 0, 1);    // letter 1
    c.SetFull(55, 115, 2); // letter 72
    c.SetFull(60, 0, 3);   // the spare last column: no letter
    const QString folder = path(QStringLiteral("Fancy"));
    QDir().mkpath(folder);
    saveAlphabetLetters(c, folder);
    // Column 60 lies right of the last letter column, 59, so its stitch makes no file, and neither
    // do the empty letters.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"01.motif", "72.motif"}));
}
