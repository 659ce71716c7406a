/*
 * Checks how the colours of a copied clip are mapped onto a chart's palette, and how a thread list
 * on disk can rewrite them first. The fixture holds one clip, one chart and a folder for lists,
 * which its tests fill through the helpers before calling a matching function. FindThreadMatches
 * goes by thread number, appends to the chart while there is room, falls back to the nearest
 * colour, and reports through clip.alias. FindThreadMatches_Prequel changes the clip's own palette
 * to threads of a list, so it has to run before the numbers are compared. MatchMotifToChart goes
 * by colour, leaves the chart alone and rewrites the clip's cells, lines and knots.
 */
#include "threads/ThreadMatching.h"
#include "AppFixture.h"
#include "base/Routines.h"
#include "chart/Chart.h"
#include "threads/ColourDistance.h"
#include "threads/ThreadsFile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace {

class ThreadMatchingTest : public AppFixture {
protected:
    void SetUp() override {
        // The base class must be set up first, because the folder is made below its tmp directory.
        AppFixture::SetUp();
        threadsFolder = tmp.filePath(QStringLiteral("threads"));
        QDir().mkpath(threadsFolder);
    }

    // Chart entry with a number and colour; returns its index.
    static int addEntry(Chart& c, const QString& number, const QColor& colour) {
        // Raising the count before using it as the index puts the first entry at 1, so palette
        // slot 0 is never filled here.
        const int n = ++c.palTotalcols;
        c.palNumber[std::size_t(n)] = number;
        c.palName[std::size_t(n)] = QStringLiteral("name ") + number;
        c.palRGB[std::size_t(n)] = colour;
        c.palrgbalt[std::size_t(n)] = colour;
        c.palSymbol[std::size_t(n)] = n;
        return n;
    }
    // Clip entry k, used by one cell unless told otherwise.
    void setClip(int k, const QString& number, const QColor& colour, bool used = true) {
        // motifcolors keeps the highest entry set so far, so entries may be set in any order. A
        // cell value above it counts as lying beyond the clip palette.
        clip.motifcolors = std::max(clip.motifcolors, k);
        clip.palNumber[std::size_t(k)] = number;
        clip.palname[std::size_t(k)] = QStringLiteral("clip ") + number;
        clip.palRGB[std::size_t(k)] = colour;
        clip.palrgbalt[std::size_t(k)] = colour;
        clip.palinfo[std::size_t(k)] = QStringLiteral("info");
        clip.palstrands[std::size_t(k)] = 3;
        // The second coordinate is fixed at 7, which gives every entry a cell of its own. Tests of
        // the motif rewrite read the new colour back from that same CellIndex(k, 7).
        if (used) clip.col1_copy[CellIndex(k, 7)] = std::uint8_t(k);
    }
    // A backstitch or knot of that colour at its own place.
    void addLine(qint64 cul) {
        BackStitch line;
        line.cul = cul;
        // The end point moves with the number of lines already stored, so two lines of the same
        // colour still differ in position and neither replaces the other under its key.
        line.x2 = double(clip.bs_copy.size() + 1);
        clip.bs_copy.insert(BackstitchLineKey(line), line);
    }
    void addKnot(qint64 cul) {
        Knot knot;
        knot.Cul = cul;
        knot.x1 = double(clip.knots_copy.size());
        clip.knots_copy.insert(GetKnotKey(knot), knot);
    }
    void writeList(const QString& name, const QByteArray& data) {
        QFile f(QDir(threadsFolder).filePath(name));
        // A failed ASSERT leaves only this helper, not the calling test, which would carry on
        // without the list. The file is closed when f goes out of scope, so the data is on disk
        // before a reader opens it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    QString log() const { return readText(Routines::debugLogPath()); }
    int alias(int k) const { return clip.alias[std::size_t(k)]; }

    QString threadsFolder;
    ClipColours clip;
    Chart chart;
};

const QColor red(255, 0, 0), blue(0, 0, 255), green(0, 128, 0);

// The clip colours differ from those of the entries on purpose, so only the number can produce
// these results. "3 10" equals both entry 1 and entry 3, and the later one is taken.
TEST_F(ThreadMatchingTest, NumbersMatchWithoutBlanksOrCaseAndTheLastEqualEntryWins) {
    addEntry(chart, QStringLiteral("310"), red);
    addEntry(chart, QStringLiteral("Ecru"), red);
    addEntry(chart, QStringLiteral("310"), red);
    setClip(1, QStringLiteral("3 10"), blue);
    setClip(2, QStringLiteral("ecru"), green);
    setClip(3, QStringLiteral(" 310"), green);
    FindThreadMatches(clip, chart, threadsFolder, {});
    EXPECT_EQ(alias(1), 3);
    EXPECT_EQ(alias(2), 2);
    EXPECT_EQ(alias(3), 3);
    EXPECT_EQ(chart.palTotalcols, 3); // nothing appended
}

// Alias values tell three states apart: 0 for a clip colour that nothing uses, kUnmapped for a
// value found in a cell without a clip entry behind it, and otherwise the chart entry. All four
// clip entries carry the number of chart entry 1, so whether they get 1 or 0 depends on use alone.
TEST_F(ThreadMatchingTest, UsedColoursAreMarkedByCellsLinesAndKnotsAlike) {
    addEntry(chart, QStringLiteral("1"), red);
    setClip(1, QStringLiteral("1"), red, false); // nothing uses it
    setClip(2, QStringLiteral("1"), red, false); // a backstitch uses it
    setClip(3, QStringLiteral("1"), red, false); // a knot uses it
    setClip(4, QStringLiteral("1"), red, false); // second plane only
    addLine(2);
    addKnot(3);
    clip.col2_copy[5] = 4;
    clip.col1_copy[6] = 9; // beyond the clip palette
    // Colour numbers a file could hold but no table has room for are ignored.
    addLine(100000);
    addKnot(-4);
    // The alias table has to be cleared at the start of a call, or results of an earlier clip
    // would survive in slots that the present one does not touch.
    clip.alias[256] = 999; // left over from an earlier call
    FindThreadMatches(clip, chart, threadsFolder, {});
    EXPECT_EQ(alias(1), 0);
    EXPECT_EQ(alias(2), 1);
    EXPECT_EQ(alias(3), 1);
    EXPECT_EQ(alias(4), 1);
    EXPECT_EQ(alias(9), ClipColours::kUnmapped);
    EXPECT_EQ(alias(0), ClipColours::kUnmapped); // the clip has empty cells
    EXPECT_EQ(alias(256), 0);
    EXPECT_EQ(chart.palTotalcols, 1);
}

// Clip 1 has a number of blanks only and must not match entry 1, whose number is empty, so it is
// appended as entry 3. Clip 2 becomes entry 4, and clip 3 then finds entry 4 by number, which
// shows that appended entries take part in the matching of later clip colours.
TEST_F(ThreadMatchingTest, UnmatchedColoursAreAppendedWhileThePaletteHasRoom) {
    addEntry(chart, QString(), red); // an entry without a number
    addEntry(chart, QStringLiteral("310"), QColor(0, 0, 0));
    setClip(1, QStringLiteral("   "), green); // blanks only: no number pass
    setClip(2, QStringLiteral("B5200"), QColor(255, 255, 255));
    clip.palstrands[2] = 6;
    setClip(3, QStringLiteral("b 5200"), blue); // same number as the one appended before
    QStringList asked;
    const SymbolForThread symbols = [&](const Chart& c, const QString& number) {
        // Records the palette count at the time of the call. The symbol is asked for before the
        // count goes up, so B5200 sees 3 entries, gets 40 + 3 = 43, and is then stored as entry 4.
        asked << number + u'@' + QString::number(c.palTotalcols);
        return qint64(40 + c.palTotalcols);
    };
    // Slot 4 is filled with leftovers although the palette has only 2 entries. Appending must
    // reset the blend colour and the info text, or the new thread would inherit them.
    chart.palRGBBlend[4] = QColor(1, 2, 3);
    chart.palInfo[4] = QStringLiteral("stale");
    FindThreadMatches(clip, chart, threadsFolder, {}, symbols);
    EXPECT_EQ(alias(1), 3);
    EXPECT_EQ(alias(2), 4);
    EXPECT_EQ(alias(3), 4);
    ASSERT_EQ(chart.palTotalcols, 4);
    EXPECT_EQ(chart.palRGB[4], QColor(255, 255, 255));
    EXPECT_EQ(chart.palrgbalt[4], QColor(255, 255, 255));
    EXPECT_FALSE(chart.palRGBBlend[4].has_value());
    EXPECT_TRUE(chart.palInfo[4].isEmpty());
    EXPECT_EQ(chart.palNumber[4], QStringLiteral("B5200"));
    EXPECT_EQ(chart.palName[4], QStringLiteral("clip B5200"));
    EXPECT_EQ(chart.palStrands[4], 6);
    EXPECT_EQ(chart.palSymbol[4], 43);
    // Two calls for three clip colours: the third matched by number, so no symbol was needed for
    // it.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("   @2"), QStringLiteral("B5200@3")}));
}

// With 254 entries there is room for exactly one more. The first clip colour takes it, and the
// other two, whose numbers are unknown, must settle for the nearest colour. Entry 255 is already a
// candidate for the second.
TEST_F(ThreadMatchingTest, AFullPaletteTakesTheNearestColourAmongItsFirst255Entries) {
    for (int j = 1; j <= 254; ++j)
        addEntry(chart, QStringLiteral("c%1").arg(j), QColor(j, 0, 0));
    setClip(1, QStringLiteral("new"), QColor(0, 0, 250)); // appended as entry 255
    setClip(2, QStringLiteral("x"), QColor(0, 0, 251));   // nearest: the new entry
    setClip(3, QStringLiteral("y"), QColor(100, 0, 1));   // nearest: entry 100
    FindThreadMatches(clip, chart, threadsFolder, {});
    EXPECT_EQ(alias(1), 255);
    EXPECT_EQ(alias(2), 255);
    EXPECT_EQ(alias(3), 100);
    EXPECT_EQ(chart.palTotalcols, 255);

    // Equal scores: the lower index wins. An entry past 255 is never a target, not even by number.
    chart.palRGB[20] = QColor(0, 200, 0);
    // Only palRGB is changed, while palrgbalt keeps the old reds, so the result for clip 4 rests
    // on palRGB.
    chart.palRGB[30] = QColor(0, 200, 0);
    // Entry 256 has the exact colour of clip 4 and the exact number of clip 5, yet neither may get
    // it. Clip 4 goes to entry 20, one step of green away, and clip 5 to entry 255 with (0, 0,
    // 250) against its own (0, 0, 249).
    addEntry(chart, QStringLiteral("past"), QColor(0, 201, 0));
    setClip(4, QStringLiteral("none"), QColor(0, 201, 0));
    setClip(5, QStringLiteral("past"), QColor(0, 0, 249));
    FindThreadMatches(clip, chart, threadsFolder, {});
    EXPECT_EQ(alias(4), 20);
    EXPECT_EQ(alias(5), 255);
    EXPECT_EQ(chart.palTotalcols, 256);
}

// The clip number fits neither the list nor the chart. The list's nearest thread to (240, 10, 10)
// is 666, the clip takes over that number, and only then does it match chart entry 1. The list
// name is given in another case than the file's, so the lookup must ignore case.
TEST_F(ThreadMatchingTest, AListConvertsTheClipFirst) {
    writeList(QStringLiteral("Mine.threads"), "\"310\",\"Black\",0\n\"666\",\"Red\",255\n\"STOP\",\"\",0\n");
    addEntry(chart, QStringLiteral("666"), QColor(250, 0, 0));
    setClip(1, QStringLiteral("nothing like it"), QColor(240, 10, 10));
    FindThreadMatches(clip, chart, threadsFolder, QStringLiteral("mine.THREADS"));
    EXPECT_EQ(clip.palNumber[1], QStringLiteral("666"));
    EXPECT_EQ(alias(1), 1);
}

// One conversion: the list file's bytes, the single clip colour put in, and the thread expected in
// its place.
struct PrequelCase {
    const char* what;
    QByteArray list;
    const char* clipNumber;
    QColor clipColour;
    const char* number; // of the thread chosen
    const char* name;
    QColor colour;
};

TEST_F(ThreadMatchingTest, PrequelTakesTheFirstRowMatchingByNumberOrColourElseTheNearest) {
    // Colours are decimal numbers with red in the low byte: 255 is red, 65280 green and 16711680
    // blue. 321 and 304 share the same red so that the order of rows decides between them.
    const QByteArray list = "\"310\",\"Black\",0\n"
                            "\"B 5200\",\"Snow White\",16777215\n"
                            "\"321\",\"Christmas Red\",255\n"
                            "\"304\",\"Red medium\",255\n"
                            "\"796\",\"Royal Blue\",16711680\n"
                            "\"STOP\",\"\",0\n";
    // Rows are tried in order, and the first that fits by number or by colour ends the search.
    // Number 304 with pure red therefore becomes 321, whose equal colour stands one row earlier. A
    // blank line in a list reads as a thread with empty number and name and black colour, so a
    // clip colour without a number matches it.
    const PrequelCase cases[] = {
        {"number without blanks and case", list, "b5200", QColor(1, 2, 3), "B 5200", "Snow White",
         QColor(255, 255, 255)},
        {"same colour before the own number", list, "304", QColor(255, 0, 0), "321", "Christmas Red", red},
        {"nearest colour", list, "none", QColor(10, 0, 240), "796", "Royal Blue", blue},
        {"nearest, first of equal", list, "none", QColor(250, 0, 0), "321", "Christmas Red", red},
        {"no number takes a blank row before it", "\"1\",\"a\",65280\n\n\"2\",\"b\",255\nSTOP\n", "", red, "",
         "", QColor(0, 0, 0)},
        {"last thread of a list without closing line", "\"1\",\"a\",65280\n\"2\",\"b\",255", "2", blue, "2",
         "b", red},
    };
    for (const PrequelCase& c : cases) {
        SCOPED_TRACE(c.what);
        writeList(QStringLiteral("List.threads"), c.list);
        // The conversion overwrites the clip entry, so each case needs a fresh clip.
        clip = ClipColours();
        setClip(1, QString::fromLatin1(c.clipNumber), c.clipColour);
        FindThreadMatches_Prequel(clip, threadsFolder, QStringLiteral("List.threads"));
        EXPECT_EQ(clip.palNumber[1], QString::fromLatin1(c.number));
        EXPECT_EQ(clip.palname[1], QString::fromLatin1(c.name));
        EXPECT_EQ(clip.palRGB[1], c.colour);
        EXPECT_EQ(clip.palrgbalt[1], c.colour);
        // The info text set by setClip is dropped, as it belonged to the old thread, while the
        // strand count of 3 is kept.
        EXPECT_TRUE(clip.palinfo[1].isEmpty());
        EXPECT_EQ(clip.palstrands[1], 3);
    }
}

// A null logged text means that the log is not checked for that case; message tells whether the
// dialog is expected. The name with ".." leads back to a list that does exist, so it is refused
// for its folder part and not because the file is absent.
TEST_F(ThreadMatchingTest, PrequelFailuresLeaveTheClipAsItWas) {
    QByteArray tooLong;
    for (int i = 0; i < 1001; ++i)
        tooLong += QByteArray::number(i) + ",x,0\n";
    writeList(QStringLiteral("Long.threads"), tooLong + "STOP\n");
    writeList(QStringLiteral("Empty.threads"), "\"STOP\",\"\",0\n");
    writeList(QStringLiteral("Outside.threads"), "\"310\",\"Black\",0\n");
    setClip(1, QStringLiteral("310"), red);
    const ClipColours before = clip;
    const struct {
        const char* name;
        const char* logged;
        bool message;
    } cases[] = {
        {"Missing.threads", "Exception in opening threadsThe thread list Missing.threads is missing.", false},
        {"Long.threads", "Exception in opening threadsThe thread list holds more than 1000 threads.", false},
        {"Empty.threads", nullptr, false},
        {"../threads/Outside.threads", nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Dialogs add up over the cases, so an earlier message must be cleared before the next one
        // is judged.
        dialogs.clear();
        FindThreadMatches_Prequel(clip, threadsFolder, QString::fromLatin1(c.name));
        EXPECT_EQ(clip.palNumber, before.palNumber);
        EXPECT_EQ(clip.palRGB, before.palRGB);
        EXPECT_EQ(clip.palinfo, before.palinfo);
        if (c.logged) {
            EXPECT_TRUE(log().contains(QString::fromLatin1(c.logged))) << log().toStdString();
        }
        EXPECT_EQ(dialogs.wasShown(QStringLiteral("There was a problem opening the threads file.")),
                  c.message);
    }
    // The matching goes on after a failed conversion.
    FindThreadMatches(clip, chart, threadsFolder, QStringLiteral("Missing.threads"));
    // The chart started empty, so the unconverted colour 310 was appended as its first entry.
    EXPECT_EQ(alias(1), 1);
    EXPECT_EQ(chart.palNumber[1], QStringLiteral("310"));
}

// Thread numbers play no part here: clip 1 has the number of entry 1 but the colour of entry 4,
// and goes to 4. Values without a clip entry, such as 7 in a cell or 5000 on a line, become 0,
// unlike in FindThreadMatches, which marks them as kUnmapped.
TEST_F(ThreadMatchingTest, MotifRewriteMapsByNearestColourAndEmptiesUnknownColours) {
    addEntry(chart, QStringLiteral("a"), QColor(0, 0, 0));
    addEntry(chart, QStringLiteral("b"), QColor(200, 0, 0));
    addEntry(chart, QStringLiteral("c"), QColor(200, 0, 0));
    addEntry(chart, QStringLiteral("d"), QColor(0, 0, 200));
    setClip(1, QStringLiteral("a"), QColor(0, 0, 200));  // identical to entry 4
    setClip(2, QStringLiteral("x"), QColor(190, 5, 0));  // nearest, first of equal: 2
    setClip(3, QStringLiteral("y"), QColor(10, 10, 10)); // nearest: 1
    clip.col2_copy[CellIndex(3, 3)] = 2;
    clip.col1_copy[CellIndex(9, 9)] = 7; // beyond the clip palette
    addLine(3);
    addLine(5000);
    addKnot(2);
    const Chart before = chart;
    MatchMotifToChart(clip, chart, 5);
    EXPECT_EQ(clip.col1_copy[CellIndex(1, 7)], 4);
    EXPECT_EQ(clip.col1_copy[CellIndex(2, 7)], 2);
    EXPECT_EQ(clip.col1_copy[CellIndex(3, 7)], 1);
    EXPECT_EQ(clip.col2_copy[CellIndex(3, 3)], 2);
    EXPECT_EQ(clip.col1_copy[CellIndex(9, 9)], 0);
    EXPECT_EQ(clip.col1_copy[0], 0);
    QList<qint64> lines;
    for (const auto& [key, l] : clip.bs_copy)
        lines << l.cul;
    // Colour 3 became entry 1, and 5000 was emptied.
    EXPECT_EQ(lines, (QList<qint64>{1, 0}));
    EXPECT_EQ((*clip.knots_copy.begin()).second.Cul, 2);
    // The third argument is stored in the clip as it was given.
    EXPECT_EQ(clip.ColorsMappedTo, 5);
    EXPECT_EQ(chart.palRGB, before.palRGB);
    EXPECT_EQ(chart.palTotalcols, before.palTotalcols);
}

// With no entries to compare there is no nearest colour, and both clip colours fall back to index
// 1 rather than to 0, which would empty their cells.
TEST_F(ThreadMatchingTest, MotifRewriteOntoAnEmptyPaletteUsesEntryOne) {
    setClip(1, QStringLiteral("a"), red);
    setClip(2, QStringLiteral("b"), blue);
    MatchMotifToChart(clip, chart, 0);
    EXPECT_EQ(clip.col1_copy[CellIndex(1, 7)], 1);
    EXPECT_EQ(clip.col1_copy[CellIndex(2, 7)], 1);
    EXPECT_EQ(clip.ColorsMappedTo, 0);
}

// The result is an index into the list counted from 0, unlike palette entries, and -1 for an empty
// list, so callers must check it before indexing.
TEST(NearestThread, TakesTheFirstOfTheSmallestDistances) {
    const QList<ThreadEntry> list = {{QStringLiteral("1"), {}, QColor(0, 0, 0)},
                                     {QStringLiteral("2"), {}, QColor(100, 0, 0)},
                                     {QStringLiteral("3"), {}, QColor(100, 0, 0)},
                                     {QStringLiteral("4"), {}, QColor(255, 255, 255)}};
    EXPECT_EQ(threads::nearestThread(QColor(90, 0, 0), list), 1);
    EXPECT_EQ(threads::nearestThread(QColor(250, 250, 250), list), 3);
    EXPECT_EQ(threads::nearestThread(QColor(1, 1, 1), list), 0);
    EXPECT_EQ(threads::nearestThread(QColor(1, 1, 1), {}), -1);
}


// The searches over a full palette against the plain loop with both colours' scores taken per
// pair: random colours, equal entries (the first wins), greys, black and white.
TEST_F(ThreadMatchingTest, FullPaletteSearchesPickAsThePlainLoop) {
    // The fixed seed makes every run use the same colours, so a failure can be repeated.
    QRandomGenerator rng(17);
    const auto randomColour = [&] { return QColor(int(rng.bounded(256)), int(rng.bounded(256)), int(rng.bounded(256))); };
    // Every 40th entry copies the one seven places before it, so 40 equals 33 and 80 equals 73.
    // The probes ask for the colours of 33 and 80, which forces ties that must go to 33 and 73.
    for (int j = 1; j <= 255; ++j)
        addEntry(chart, QStringLiteral("p%1").arg(j), j % 40 == 0 ? chart.palRGB[std::size_t(j - 7)] : randomColour());
    chart.palRGB[60] = QColor(0, 0, 0);
    chart.palRGB[61] = QColor(128, 128, 128);
    const QColor probes[] = {QColor(0, 0, 0), QColor(255, 255, 255), QColor(128, 128, 128), QColor(127, 127, 129),
                             chart.palRGB[33], chart.palRGB[80]};
    // No clip number "c..." equals a palette number "p...", and with 255 entries nothing can be
    // appended, so all 200 colours have to go through the colour search.
    for (int k = 1; k <= 200; ++k)
        setClip(k, QStringLiteral("c%1").arg(k), k <= 6 ? probes[k - 1] : randomColour());
    const auto plain = [&](const QColor& colour, auto score) {
        int chosen = 0, best = 9999;
        for (int j = 1; j <= 255; ++j) {
            const int d = score(colour, chart.palRGB[std::size_t(j)]);
            // The strict comparison keeps the first of equal scores, which is the tie rule the
            // searches must follow.
            if (d < best) {
                best = d;
                chosen = j;
            }
        }
        return chosen;
    };
    // A copy is taken before the first call, so the motif rewrite starts from the same untouched
    // clip.
    ClipColours motif = clip;
    FindThreadMatches(clip, chart, threadsFolder, {});
    for (int k = 1; k <= 200; ++k)
        ASSERT_EQ(alias(k), plain(clip.palRGB[std::size_t(k)], [](const QColor& a, const QColor& b) { return threads::doublePrecisionScore(a, b); })) << k;

    // The motif rewrite: an equal colour is taken at once, else the single-precision nearest.
    const auto clipColours = motif.palRGB; // the rewrite gives the clip the chart's palette
    MatchMotifToChart(motif, chart, 1);
    for (int k = 1; k <= 200; ++k) {
        const QColor& colour = clipColours[std::size_t(k)];
        int expected = plain(colour, [](const QColor& a, const QColor& b) { return threads::singlePrecisionScore(a, b); });
        // The first equal colour replaces the plain result only if it stands at a lower index.
        // rgb() compares the 8-bit channels and leaves alpha out.
        for (int j = 1; j <= 255; ++j)
            if (chart.palRGB[std::size_t(j)].rgb() == colour.rgb() && j < expected) {
                expected = j;
                break;
            }
        ASSERT_EQ(motif.col1_copy[CellIndex(k, 7)], expected) << k;
    }
}

// The expected value is computed with QString itself, so the comparison is held to Qt's case
// folding. Only the plain space is removed: a no-break space still makes two numbers differ. "["
// and "{", like "@" and "`", are one bit apart just as upper and lower case letters are, so
// folding by that bit alone would wrongly make them equal.
TEST(ThreadNumbers, SameWithoutBlanksAndCaseAsQStringFoldsThem) {
    const auto plain = [](const QString& a, const QString& b) {
        return QString(a).remove(u' ').compare(QString(b).remove(u' '), Qt::CaseInsensitive) == 0;
    };
    const std::pair<QString, QString> pairs[] = {
        {QStringLiteral("3 10"), QStringLiteral("310")},   {QStringLiteral("ecru"), QStringLiteral("Ecru")},
        {QStringLiteral(" B5200 "), QStringLiteral("b 5200")}, {QStringLiteral("310"), QStringLiteral("3100")},
        {QStringLiteral("310"), QStringLiteral("31")},     {QString(), QString()},
        {QString(), QStringLiteral("   ")},               {QString(), QStringLiteral("0")},
        {QStringLiteral("[a]"), QStringLiteral("{A}")},    {QStringLiteral("@"), QStringLiteral("`")},
        {QStringLiteral("Äpfel"), QStringLiteral("äPFEL")}, {QStringLiteral("Straße"), QStringLiteral("STRASSE")},
        {QStringLiteral("ΣΑ 1"), QStringLiteral("σα1")},   {QStringLiteral("a\u00A0b"), QStringLiteral("ab")},
        {QStringLiteral("x\U0001D400"), QStringLiteral("X\U0001D400")}, {QStringLiteral("É1"), QStringLiteral("é2")},
    };
    for (const auto& [a, b] : pairs) {
        EXPECT_EQ(threads::sameThreadNumber(a, b), plain(a, b)) << qPrintable(a) << " / " << qPrintable(b);
        // The swapped call checks symmetry, which matters for pairs where one text is longer, such
        // as 310 and 3100.
        EXPECT_EQ(threads::sameThreadNumber(b, a), plain(b, a)) << qPrintable(b) << " / " << qPrintable(a);
    }
}

} // namespace
