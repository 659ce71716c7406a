/*
 * Follows Tunisian crochet instructions through their stages without a window: cells are joined
 * into runs, scans turn an area of the chart into row lines, a wording pass gives the lines their
 * final form, and head, rows and colour key make up one text that is saved. Scan lines have a raw
 * form such as "{c3} x2", which the wording pass closes up to "{c3}x2", so stitchesOf() and
 * diagonals() read scan output and not finished text. The scan tests paint rows, columns or cells
 * in colours that tell their position, then read the order back from the lines.
 */
#include "crafts/TunisianInstructions.h"

#include "chart/Chart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

#include <unistd.h>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Numbers and names are filled far past palTotalcols because colours that encode a position go
// beyond 10: the 4 x 9 diagonal case reaches 1 + 3 + 80 = 84.
Chart chartOf(int w, int h) {
    Chart c;
    c.ChartWidth = w;
    c.ChartHeight = h;
    for (int i = 1; i <= 255; ++i) {
        c.palNumber[size_t(i)] = QString::number(i);
        c.palName[size_t(i)] = QStringLiteral("Thread %1").arg(i);
    }
    c.palTotalcols = 10;
    return c;
}

// Both corners are inclusive, so area(0, 0, 2, 3) covers 3 columns and 4 rows.
UsedArea area(int x1, int y1, int x2, int y2) {
    return {x1, y1, x2, y2};
}

// The palette index of every stitch of a line written with palette numbers, in working order.
std::vector<int> stitchesOf(const QString& line) {
    std::vector<int> out;
    // Needs the raw "{cN} xM" of ident 2 or 3, with the space before the x. "{Background}" does
    // not match, so with ident 2 unstitched cells vanish from the result instead of showing as 0.
    static const QRegularExpression run(QStringLiteral("\\{c(\\d+)\\} x(\\d+)"));
    for (auto it = run.globalMatch(line); it.hasNext();) {
        const auto m = it.next();
        // A run of n gives n entries: "{c1} x2, {c2} x1" becomes 1, 1, 2.
        for (int k = 0; k < m.captured(2).toInt(); ++k)
            out.push_back(m.captured(1).toInt());
    }
    return out;
}

// Method 0 is Remove Rows, 1 is Increase Width and 2 works the chart as drawn. Sequences 0 to 3
// are straight rows, 4 and 5 the diagonals. Ident picks the colour naming: 0 thread number, 1
// thread name, 2 palette index, 3 colour blocks, 4 letters.
TunisianOptions opts(int method, int sequence, int ident, bool topDown = true) {
    TunisianOptions o;
    o.method = method;
    o.sequence = sequence;
    o.ident = ident;
    o.bTopDown = topDown;
    return o;
}

// ---- the run encoder ----

TEST(TunisianRowLine, RunsCountsAndNaming) {
    Chart c = chartOf(10, 10);
    const int colours[] = {3, 3, 7, 7, 7};
    for (int x = 0; x < 5; ++x)
        c.SetFull(x, 0, colours[x]);
    // The encoder marks the colours it meets in the caller's flags, by palette index. The colour
    // key is built from flags of the same type.
    ColourUsedFlags used{};
    TunisianRowLine line(c, 4, used);
    // start() sets the label, add() takes the cells in working order, and finish() closes the last
    // run; its argument asks for the stitch count. Ident 4 names by letter, so colour 3 is C and 7
    // is G. One object serves several lines, because start() begins afresh.
    line.start(QStringLiteral(" (>>) :"));
    for (int x = 0; x < 5; ++x)
        line.add(x, 0);
    EXPECT_EQ(line.finish(true), QStringLiteral(" (>>) : (5 Stitches) {C} x2, {G} x3,END"));
    EXPECT_TRUE(used[3] && used[7]);
    EXPECT_FALSE(used[0] || used[4]);

    // A colour that comes back opens a new run; a line without cells ends "0,END".
    for (int x = 0; x < 5; ++x)
        c.SetFull(x, 1, x == 2 ? 2 : 1);
    line.start(QStringLiteral(" (>>) :"));
    for (int x = 0; x < 5; ++x)
        line.add(x, 1);
    EXPECT_EQ(line.finish(false), QStringLiteral(" (>>) :{A} x2, {B} x1, {A} x2,END"));
    line.start(QStringLiteral(" (<<) :"));
    EXPECT_EQ(line.finish(true), QStringLiteral(" (<<) : (0 Stitches) 0,END"));
}

TEST(TunisianRowLine, ColourNamingByMode) {
    Chart c = chartOf(4, 4);
    // These spaces show how names are tidied: the ends are trimmed and pairs of spaces become one
    // in a single pass. Two spaces shrink to one, but the three in "Three   spaces" leave two.
    c.palNumber[5] = QStringLiteral("310  A ");
    c.palName[5] = QStringLiteral(" Very  Dark Red ");
    c.palName[6] = QStringLiteral("Three   spaces");
    c.SetFull(0, 0, 5);
    c.SetFull(1, 0, 6);
    // Split cell: only its first colour counts.
    c.SetCul1(2, 0, 4);
    c.SetCul2(2, 0, 9);
    struct Case {
        int ident;
        QString expected;
    } cases[] = {
        // Empty cells are named, never "{}"; the colour-block mode keeps the number its PDF reads.
        {0, QStringLiteral(" (>>) :{310 A} x1, {6} x1, {4} x1, {Background} x1,END")},
        {1, QStringLiteral(" (>>) :{Very Dark Red} x1, {Three  spaces} x1, {Thread 4} x1, {Background} x1,END")},
        {2, QStringLiteral(" (>>) :{c5} x1, {c6} x1, {c4} x1, {Background} x1,END")},
        {3, QStringLiteral(" (>>) :{c5} x1, {c6} x1, {c4} x1, {c0} x1,END")},
        {4, QStringLiteral(" (>>) :{E} x1, {F} x1, {D} x1, {Background} x1,END")},
    };
    for (const Case& k : cases) {
        ColourUsedFlags used{};
        TunisianRowLine line(c, k.ident, used);
        line.start(QStringLiteral(" (>>) :"));
        for (int x = 0; x < 4; ++x)
            line.add(x, 0);
        EXPECT_EQ(line.finish(false), k.expected) << k.ident;
        EXPECT_TRUE(used[0]) << "empty cells are met too";
        EXPECT_FALSE(used[9]) << "a split cell's second colour is not read";
    }
}

TEST(TunisianRowLine, Letters) {
    // Letters are found by an index that starts at 1. Index 0 and 68, just outside the 67 letters,
    // give an empty string.
    EXPECT_EQ(ColourLetters.size(), 67);
    EXPECT_EQ(colourLetter(1), QStringLiteral("A"));
    EXPECT_EQ(colourLetter(26), QStringLiteral("\u00a3"));
    EXPECT_EQ(colourLetter(31), QStringLiteral("*"));
    EXPECT_EQ(colourLetter(32), QStringLiteral("0"));
    EXPECT_EQ(colourLetter(65), QStringLiteral("\u00a7"));
    EXPECT_EQ(colourLetter(0), QString());
    EXPECT_EQ(colourLetter(68), QString());
    for (const char* absent : {"I", "i", "o", "x"})
        EXPECT_FALSE(ColourLetters.contains(QLatin1String(absent)));
}

// ---- straight scans ----

TEST(TunisianScans, RemoveRowsReadsFiveRowsOfSeven) {
    // h is the offset of the last row, so the area has h + 1 rows. The expected lists have int(5 *
    // h / 7) + 1 lines, and line i reads row int(7 * i / 5): h 7 gives 6 lines from rows 0, 1, 2,
    // 4, 5 and 7. For h 1 the count is 0 + 1, so only the first of the two rows is read.
    struct Case {
        int h;
        std::vector<int> rows;
    } cases[] = {{13, {0, 1, 2, 4, 5, 7, 8, 9, 11, 12}},
                 {6, {0, 1, 2, 4, 5}},
                 {7, {0, 1, 2, 4, 5, 7}},
                 {1, {0}},
                 {0, {0}}};
    for (const Case& k : cases) {
        Chart c = chartOf(20, 20);
        const int x1 = 3, y1 = 2;
        // Each row has a colour of its own, so a line's first stitch less 1 is the row it was read
        // from. The area starts at (3, 2) so that a scan counting from the chart's corner would
        // fail.
        for (int y = y1; y <= y1 + k.h; ++y)
            for (int x = x1; x <= x1 + 2; ++x)
                c.SetFull(x, y, y - y1 + 1);
        TunisianOptions o = opts(0, 0, 2);
        const TunisianRows r = scanTunisianRows(c, area(x1, y1, x1 + 2, y1 + k.h), o);
        std::vector<int> read;
        for (const QString& line : r.TunisianRowLines) {
            EXPECT_TRUE(line.startsWith(QStringLiteral(" (>>) : (3 Stitches) "))) << line.toStdString();
            read.push_back(stitchesOf(line).front() - 1);
        }
        EXPECT_EQ(read, k.rows) << "h " << k.h;
    }
}

TEST(TunisianScans, IncreaseWidthReadsSevenStitchesForFive) {
    // w is the offset of the last column. A line has int(7 * w / 5) + 1 stitches, and stitch i
    // reads column int(5 * i / 7): w 4 gives 6 stitches from columns 0, 0, 1, 2, 2 and 3, and
    // column 4 is not reached.
    struct Case {
        int w;
        std::vector<int> columns;
    } cases[] = {{9, {0, 0, 1, 2, 2, 3, 4, 5, 5, 6, 7, 7, 8}},
                 {4, {0, 0, 1, 2, 2, 3}},
                 {5, {0, 0, 1, 2, 2, 3, 4, 5}},
                 {1, {0, 0}},
                 {0, {0}}};
    for (const Case& k : cases) {
        Chart c = chartOf(30, 5);
        const int x1 = 4;
        for (int x = x1; x <= x1 + k.w; ++x)
            c.SetFull(x, 1, x - x1 + 1);
        for (int seq : {0, 1}) {
            TunisianOptions o = opts(1, seq, 2);
            const TunisianRows r = scanTunisianRows(c, area(x1, 1, x1 + k.w, 1), o);
            ASSERT_EQ(r.TunisianRowLines.size(), 1);
            std::vector<int> cols;
            for (int v : stitchesOf(r.TunisianRowLines[0]))
                cols.push_back(v - 1);
            // Sequence 1 works from right to left over the same choice of columns, so the reversed
            // list has to match the same expectation.
            if (seq == 1) std::reverse(cols.begin(), cols.end());
            EXPECT_EQ(cols, k.columns) << "w " << k.w << " sequence " << seq;
            // The count is of stitches worked, repeats included: 13 for the ten columns of w 9.
            EXPECT_TRUE(
                r.TunisianRowLines[0].contains(QStringLiteral("(%1 Stitches)").arg(k.columns.size())));
        }
    }
}

// Labels and the chart row of every listed line, for each method, sequence and row order.
TEST(TunisianScans, DirectionsAndListingOrder) {
    Chart c = chartOf(10, 10);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x)
            c.SetFull(x, y, y + 1);
    // With Increase Width, sequence 3 ties the direction to the chart row: row 0 runs right, so
    // the bottom-up list opens with row 3 running left. Worked as drawn, the same sequence bottom
    // up opens with row 3 running right. With bobbles the lines all keep one direction, because
    // each is later written as a pair whose second row goes back the other way.
    struct Case {
        int method, sequence;
        bool topDown, bobble;
        QString labels; // one letter a line: R for " (>>) :", L for " (<<) :"
        std::vector<int> rows;
    } cases[] = {
        // Remove Rows over 4 chart rows reads rows 0, 1, 2 (int(5 * 3 / 7) = 2).
        {0, 3, false, false, "RLR", {2, 1, 0}},     {0, 3, true, false, "RLR", {0, 1, 2}},
        {0, 2, true, false, "RRR", {0, 1, 2}},      {0, 1, true, false, "LLL", {0, 1, 2}},
        {1, 3, false, false, "LRLR", {3, 2, 1, 0}}, {1, 2, true, false, "RRRR", {0, 1, 2, 3}},
        {2, 0, true, false, "RRRR", {0, 1, 2, 3}},  {2, 1, false, false, "LLLL", {3, 2, 1, 0}},
        {2, 2, true, false, "LRLR", {0, 1, 2, 3}},  {2, 3, false, false, "RLRL", {3, 2, 1, 0}},
        {2, 2, true, true, "LLLL", {0, 1, 2, 3}},   {2, 3, true, true, "RRRR", {0, 1, 2, 3}},
    };
    for (const Case& k : cases) {
        TunisianOptions o = opts(k.method, k.sequence, 2, k.topDown);
        o.bAsBobble = k.bobble;
        const TunisianRows r = scanTunisianRows(c, area(0, 0, 2, 3), o);
        QString labels;
        std::vector<int> rows;
        for (const QString& line : r.TunisianRowLines) {
            labels += line.startsWith(QStringLiteral(" (>>) :")) ? u'R' : u'L';
            rows.push_back(stitchesOf(line).front() - 1);
            EXPECT_EQ(line.contains(QStringLiteral("Stitches")), k.method != 2) << line.toStdString();
        }
        EXPECT_EQ(labels, k.labels) << k.method << "/" << k.sequence << "/" << k.topDown;
        EXPECT_EQ(rows, k.rows) << k.method << "/" << k.sequence << "/" << k.topDown;
    }
    // Blocks carry no stitch count in the straight scans.
    TunisianOptions blocks = opts(0, 0, 3);
    EXPECT_FALSE(scanTunisianRows(c, area(0, 0, 2, 3), blocks)
                     .TunisianRowLines[0]
                     .contains(QStringLiteral("Stitches")));
}

TEST(TunisianScans, EmptyAreaGivesNoStraightRows) {
    Chart c = chartOf(40, 30);
    // An unstitched chart is reported with x2 below x1. The straight scans have to take that as
    // nothing to read and return no lines.
    const UsedArea empty = Find_Used_Area(c, false);
    ASSERT_LT(empty.x2, empty.x1);
    for (int method : {0, 1, 2})
        for (bool topDown : {false, true}) {
            TunisianOptions o = opts(method, 0, 0, topDown);
            EXPECT_TRUE(scanTunisianRows(c, empty, o).TunisianRowLines.isEmpty()) << method << topDown;
        }
}

// ---- corner-to-corner ----

// The cells of every entry, in feeding order, found through the palette: cell (x, y) has colour
// 1 + x + 10 * y.
std::vector<std::vector<std::pair<int, int>>> diagonals(const TunisianRows& r) {
    std::vector<std::vector<std::pair<int, int>>> out;
    for (const QString& line : r.TunisianRowLines) {
        std::vector<std::pair<int, int>> cells;
        // x is a remainder of 10, so this holds for x up to 9: colour 13 gives (12 % 10, 12 / 10)
        // = (2, 1).
        for (int v : stitchesOf(line))
            cells.push_back({(v - 1) % 10, (v - 1) / 10});
        out.push_back(cells);
    }
    return out;
}

TEST(TunisianScans, CornerToCornerWalk) {
    Chart c = chartOf(10, 10);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            c.SetFull(x, y, 1 + x + 10 * y);
    using Cells = std::vector<std::pair<int, int>>;
    // Sequence 4 goes from the lower right corner to the upper left and turns at each diagonal:
    // (2, 0) down to (1, 1), then (0, 1) up to (1, 0). A 3 x 2 area has 3 + 2 - 1 = 4 diagonals;
    // an empty entry 0 leads in, and an empty last entry makes the number even.
    TunisianOptions four = opts(2, 4, 2);
    const TunisianRows r4 = scanTunisianRows(c, area(0, 0, 2, 1), four);
    EXPECT_EQ(diagonals(r4),
              (std::vector<Cells>{{}, {{2, 1}}, {{2, 0}, {1, 1}}, {{0, 1}, {1, 0}}, {{0, 0}}, {}}));
    ASSERT_EQ(r4.TunisianRowLines.size(), 6);
    EXPECT_EQ(r4.TunisianRowLines[0], QStringLiteral(" (<<) : (0 Stitches) 0,END"));
    EXPECT_EQ(r4.TunisianRowLines[5], QStringLiteral(" (>>) : (0 Stitches) 0,END"));
    EXPECT_TRUE(r4.TunisianRowLines[1].startsWith(QStringLiteral(" (>>) : (1 Stitches) {c13} x1")));
    EXPECT_TRUE(r4.TunisianRowLines[2].startsWith(QStringLiteral(" (<<) : (2 Stitches) ")));

    // Sequence 5 goes from the lower left corner to the upper right with mirrored labels: entry 1
    // is (<<) where sequence 4 has (>>).
    TunisianOptions five = opts(2, 5, 3);
    const TunisianRows r5 = scanTunisianRows(c, area(0, 0, 2, 1), five);
    EXPECT_EQ(diagonals(r5),
              (std::vector<Cells>{{}, {{0, 1}}, {{0, 0}, {1, 1}}, {{2, 1}, {1, 0}}, {{2, 0}}, {}}));
    EXPECT_TRUE(r5.TunisianRowLines[1].startsWith(QStringLiteral(" (<<) : (1 Stitches) ")))
        << "blocks keep the count on diagonals";
    EXPECT_EQ(r5.TunisianRowLines[5], QStringLiteral(" (<<) : (0 Stitches) 0,END"));
}

TEST(TunisianScans, CornerToCornerFeedsEveryCellOnce) {
    // The entries are the empty first one plus w + h - 1 diagonals, rounded up to an even number:
    // 7 x 4 gives 1 + 10 = 11 and so 12, while 2 x 2 gives 1 + 3 = 4 and needs no filling.
    struct Case {
        int w, h;
        int entries;
    } cases[] = {{1, 1, 2}, {2, 1, 4}, {2, 2, 4}, {7, 4, 12}, {4, 9, 14}};
    for (const Case& k : cases)
        for (int seq : {4, 5}) {
            Chart c = chartOf(12, 12);
            for (int y = 0; y < k.h; ++y)
                for (int x = 0; x < k.w; ++x)
                    c.SetFull(x + 1, y + 1, 1 + x + 10 * y);
            TunisianOptions o = opts(2, seq, 2);
            const TunisianRows r = scanTunisianRows(c, area(1, 1, k.w, k.h), o);
            const auto d = diagonals(r);
            EXPECT_EQ(int(d.size()), k.entries) << k.w << "x" << k.h;
            std::set<std::pair<int, int>> seen;
            size_t total = 0;
            for (size_t i = 1; i < d.size(); ++i) {
                // Beyond entry 0, only the last entry may be empty, and only when w + h - 1 is
                // even.
                if (i + 1 < d.size() || (k.w + k.h - 1) % 2 == 1) EXPECT_FALSE(d[i].empty()) << i;
                total += d[i].size();
                seen.insert(d[i].begin(), d[i].end());
            }
            // The two checks work together: a cell fed twice raises the total, and a cell left out
            // makes the set too small.
            EXPECT_EQ(total, size_t(k.w * k.h));
            EXPECT_EQ(seen.size(), size_t(k.w * k.h));
        }
    // Nothing on the chart: the two empty entries.
    Chart blank = chartOf(30, 20);
    TunisianOptions o = opts(2, 4, 0);
    EXPECT_EQ(scanTunisianRows(blank, Find_Used_Area(blank, false), o).TunisianRowLines,
              (QStringList{QStringLiteral(" (<<) : (0 Stitches) 0,END"),
                           QStringLiteral(" (>>) : (0 Stitches) 0,END")}));
}

// ---- head, rows, bobble rows, key ----

TEST(TunisianText, Head) {
    CrochetWording w;
    TunisianOptions o;
    o.bTopDown = true;
    EXPECT_EQ(tunisianHead(o, w),
              QStringLiteral("\r\n\r\nStarting at the top, working towards the bottom\r\n\r\n"));

    // Without ToText the head begins with the title and a block of lines that hold one space each.
    // The block shrinks as the font grows: 22 - 8 = 14 lines at size 8 and 22 - 13 = 9 at size 13,
    // while size 14 still gets 9.
    o.ToText = false;
    o.TheTitle = QStringLiteral("Sunset");
    o.bTopDown = false;
    for (auto [size, lines] : {std::pair{8, 14}, {9, 13}, {10, 12}, {13, 9}, {14, 9}}) {
        w.CrochetFSize = size;
        const QString head = tunisianHead(o, w);
        EXPECT_EQ(head, QStringLiteral("Sunset\r\n\r\n") + QStringLiteral(" \r\n").repeated(lines) +
                            QStringLiteral("Starting at the bottom, working towards the top\r\n\r\n"))
            << size;
    }

    TunisianOptions t;
    // The notes come out with "\r\n" throughout, whichever line end they were typed with, while
    // the text before the rows keeps its bare "\n".
    w.crochetNotes = QStringLiteral("one\ntwo\rthree\r\nfour");
    w.crochetBefore = QStringLiteral("Hook\n5 mm");
    EXPECT_EQ(tunisianHead(t, w),
              QStringLiteral("\r\n\r\nStarting at the bottom, working towards the top\r\n\r\n"
                             "\r\none\r\ntwo\r\nthree\r\nfour\r\n\r\n"
                             "\r\nHook\n5 mm\r\n\r\n"));
}

TEST(TunisianText, WordingPass) {
    CrochetWording w;
    EXPECT_EQ(wordRowLine(QStringLiteral(" (>>) : (5 Stitches) {C} x2, {G} x3,END"), w),
              QStringLiteral(" (>>) : (5 Stitches) {C}x2, {G}x3,END"));
    CrochetWording custom;
    // The steps feed each other: the heading is replaced by "R:" first, and the colon step then
    // changes that too, which gives "R= =". The X of "Xmas" survives because a brace and not a
    // space stands before it.
    custom.CrochetComma = QStringLiteral(";");
    custom.CrochetHeadingRight = QStringLiteral("R:");
    custom.CrochetColon = QStringLiteral("=");
    custom.CrochetTimes = QStringLiteral(" times ");
    // The row end's comma meets the comma step, the heading's colon the colon step; " x" is found
    // in any case, inside a thread name too.
    EXPECT_EQ(wordRowLine(QStringLiteral(" (>>) :{Xmas Xtra} x2, {b} X3,end"), custom),
              QStringLiteral(" R= ={Xmas times tra} times 2; {b} times 3;END"));
    CrochetWording none;
    // An empty heading takes out just the "(<<)"; the spaces on both sides stay, so two stand
    // before the colon.
    none.CrochetHeadingLeft.clear();
    EXPECT_EQ(wordRowLine(QStringLiteral(" (<<) :{a} x1,END"), none), QStringLiteral("  :{a}x1,END"));
}

TEST(TunisianText, WrittenRows) {
    CrochetWording w;
    TunisianOptions o;
    QString text;
    const QStringList lines = {QStringLiteral(" (>>) : (5 Stitches) {C} x2, {G} x3,END"),
                               QStringLiteral(" (<<) : (1 Stitches) {A} x1,END"),
                               QStringLiteral(" (>>) : (0 Stitches) 0,END"),
                               QStringLiteral(" (<<) :{B} x4,END")};
    // The line of 0 stitches is not written but still uses up its number, so Row 4 follows Row 2.
    appendTunisianRows(text, lines, o, w);
    EXPECT_EQ(text, QStringLiteral("Row 1 (>>) : (5 Stitches) {C}x2, {G}x3,END\r\n\r\n"
                                   "Row 2 (<<) : (1 Stitches) {A}x1,END\r\n\r\n"
                                   "Row 4 (<<) :{B}x4,END\r\n\r\n"));

    // Corner to corner: entry 0 is left out, a trailing empty diagonal is written.
    o.sequence = 4;
    w.CrochetRows = QStringLiteral("Rnd");
    text.clear();
    appendTunisianRows(text, {lines[2], lines[1], lines[2]}, o, w);
    EXPECT_EQ(
        text,
        QStringLiteral("Rnd 1 (<<) : (1 Stitches) {A}x1,END\r\n\r\nRnd 2 (>>) : (0 Stitches) 0,END\r\n\r\n"));
}

TEST(TunisianText, BobbleSplitAndRows) {
    CrochetWording w; // plain row first, headings "(<<)" and "(>>)"
    // The plain row doubles the counts, 4 to 8 and 3 to 6. The bobble row keeps them but reverses
    // the runs and takes the opposite heading, since it is worked on the way back.
    const BobbleSplit ltr = SplitBobbleLine(QStringLiteral(" (>>) :{310} x4, {666} x3,END"), w);
    EXPECT_EQ(ltr.label, QStringLiteral(" (>>) :"));
    EXPECT_EQ(ltr.plain, QStringLiteral(" (>>) :{310} x8, {666} x6,END"));
    EXPECT_EQ(ltr.bobble, QStringLiteral(" (<<) :{666} x3,{310} x4,END"));
    // For a line to the left, label and bobble heading come out short, without the closing bracket
    // and colon. WriteBobbleRows() puts them back, as Row 4 below shows with "(>>) :".
    const BobbleSplit rtl = SplitBobbleLine(QStringLiteral(" (<<) :{310} x4, {666} x3,END"), w);
    EXPECT_EQ(rtl.label, QStringLiteral(" (<<"));
    EXPECT_EQ(rtl.plain, QStringLiteral(" (<<) :{310} x8, {666} x6,END"));
    EXPECT_EQ(rtl.bobble, QStringLiteral(" (>> {666} x3,{310} x4,END"));
    // Text after a count's digits is lost in the plain row; a part without "x" is dropped.
    const BobbleSplit odd = SplitBobbleLine(QStringLiteral(" (>>) :{a} x0, {b} x2z,,END"), w);
    EXPECT_EQ(odd.plain, QStringLiteral(" (>>) :{a} x0, {b} x4,END"));
    EXPECT_EQ(odd.bobble, QStringLiteral(" (<<) :{b} x2z,{a} x0,END"));

    QString text;
    // The third argument is the line's index from 0. Each line makes two rows, 2 * index + 1 and 2
    // * index + 2, so index 2 becomes Row 5 and Row 6.
    WriteBobbleRows(text, QStringLiteral(" (>>) :{310} x4, {666} x3,END"), 0, w);
    WriteBobbleRows(text, QStringLiteral(" (<<) :{310} x4, {666} x3,END"), 1, w);
    WriteBobbleRows(text, QStringLiteral(" (>>) :{310} x12,END"), 2, w);
    EXPECT_EQ(text, QStringLiteral("Row 1 (>>) :{310}x8, {666}x6,END\r\n\r\n"
                                   "Row 2 (<<) :{666 SC + Bobble}x3,{310 SC + Bobble}x4,END\r\n\r\n"
                                   "Row 3 (<<) :{310}x8, {666}x6,END\r\n\r\n"
                                   "Row 4 (>>) : {666 SC + Bobble}x3,{310 SC + Bobble}x4,END\r\n\r\n"
                                   "Row 5 (>>) :{310}x24,END\r\n\r\n"
                                   "Row 6 (<<) :{310 SC + Bobble}x12,END\r\n\r\n"));

    // Bobble row first: its label is completed too.
    w.bobbleSCFirst = false;
    text.clear();
    WriteBobbleRows(text, QStringLiteral(" (>>) :{310} x4, {666} x3,END"), 0, w);
    WriteBobbleRows(text, QStringLiteral(" (<<) :{310} x4, {666} x3,END"), 1, w);
    EXPECT_EQ(text, QStringLiteral("Row 1 (<<) :{666 SC + Bobble}x3,{310 SC + Bobble}x4,END\r\n\r\n"
                                   "Row 2 (>>) :{310}x8, {666}x6,END\r\n\r\n"
                                   "Row 3 (>>) : {666 SC + Bobble}x3,{310 SC + Bobble}x4,END\r\n\r\n"
                                   "Row 4 (<<) :{310}x8, {666}x6,END\r\n\r\n"));
}

TEST(TunisianText, SkippedLineKeepsBobbleNumbers) {
    CrochetWording w;
    TunisianOptions o;
    o.bAsBobble = true;
    QString text;
    appendTunisianRows(text,
                       {QStringLiteral(" (>>) :{1} x1,END"), QStringLiteral(" (>>) : (0 Stitches) 0,END"),
                        QStringLiteral(" (>>) :{2} x1,END")},
                       o, w);
    QStringList numbers;
    static const QRegularExpression row(QStringLiteral("Row (\\d+)"));
    for (auto it = row.globalMatch(text); it.hasNext();)
        numbers << it.next().captured(1);
    // The skipped middle line takes its pair of numbers, 3 and 4, with it.
    EXPECT_EQ(numbers, (QStringList{"1", "2", "5", "6"}));
}

TEST(TunisianText, ClosingTextAndKey) {
    Chart c = chartOf(4, 4);
    c.palNumber[3] = QStringLiteral(" 310 ");
    c.palName[3] = QStringLiteral("Black");
    c.palNumber[12] = QStringLiteral("Anchor  403");
    c.palName[12] = QStringLiteral("Dark  grey ");
    c.palNumber[26] = QStringLiteral("    5");
    c.palName[26] = QStringLiteral("\u0422\u0451\u043c\u043d\u044b\u0439");
    ColourUsedFlags used{};
    // Index 0, the unstitched cells, is marked as met yet gets no line in the key. The others are
    // listed by rising palette index.
    used[0] = used[26] = used[12] = used[3] = true;
    CrochetWording w;
    // Idents 2 and 4 put short signs in the rows and need the key to explain them; 0 and 1 already
    // print the number or the name there. In the key the double space in "Anchor  403" is closed
    // up, while the name "Dark  grey " is just trimmed.
    struct Case {
        int ident;
        QString key;
    } cases[] = {
        {2, QStringLiteral("C3 = 310 : Black\r\nC12 = Anchor 403 : Dark  grey\r\nC26 = 5 : "
                           "\u0422\u0451\u043c\u043d\u044b\u0439\r\n")},
        {4, QStringLiteral("C = 310 : Black\r\nM = Anchor 403 : Dark  grey\r\n\u00a3 = 5 : "
                           "\u0422\u0451\u043c\u043d\u044b\u0439\r\n")},
        {0, QString()},
        {1, QString()},
    };
    for (const Case& k : cases) {
        QString text = QStringLiteral("Row 1\r\n\r\n");
        AppendColourKey(text, c, used, k.ident, w);
        EXPECT_EQ(text, QStringLiteral("Row 1\r\n\r\n") + k.key) << k.ident;
    }
    w.crochetAfter = QStringLiteral("Fasten off. ");
    QString text;
    // Without used colours the closing text stands alone, with its trailing space kept.
    AppendColourKey(text, c, ColourUsedFlags{}, 2, w);
    EXPECT_EQ(text, QStringLiteral("\r\nFasten off. \r\n\r\n"));
}

TEST(TunisianText, WholeTextOfAChart) {
    Chart c = chartOf(10, 10);
    c.palNumber[1] = QStringLiteral("310");
    c.palName[1] = QStringLiteral("Black");
    c.SetFull(2, 3, 1);
    c.SetFull(3, 3, 1);
    c.SetFull(4, 3, 2);
    // The stitches at (2, 3) to (4, 3) make an area of 3 by 1. Rows are numbered from the top of
    // that area, so chart row 3 is written as Row 1.
    TunisianOptions o = opts(2, 0, 2, true);
    const QString text = TunisianPatternText(c, Find_Used_Area(c, false), o, CrochetWording{});
    EXPECT_EQ(text, QStringLiteral("\r\n\r\nStarting at the top, working towards the bottom\r\n\r\n"
                                   "The chart is 10 × 10 cells; these instructions work 3 stitches across and 1 rows. "
                                   "Only the stitched part of the chart is worked: the empty rows and columns around "
                                   "the design are left out.\r\n\r\n"
                                   "Row 1 (>>) :{c1}x2, {c2}x1,END\r\n\r\n"
                                   "C1 = 310 : Black\r\nC2 = 2 : Thread 2\r\n"));
}

// A piece smaller than its chart says why: the stitched part only, and the rows or columns that
// "Remove Rows" and "Increase Width" take away or add.
TEST(TunisianText, SizeNoteSaysWhyThePieceIsNotTheChart) {
    Chart c = chartOf(60, 40);
    // A 45 x 29 design inside the 60 x 40 chart.
    for (int y = 5; y < 34; ++y)
        for (int x = 7; x < 52; ++x)
            c.SetFull(x, y, 1 + (x + y) % 3);
    // The sizes follow the scans: 29 rows become int(5 * 28 / 7) + 1 = 21, and 45 columns become
    // int(7 * 44 / 5) + 1 = 62. The diagonals of sequence 4 leave the cells as drawn, so their
    // note gives the size of the design itself.
    const struct {
        int method;
        int sequence;
        const char* size; // empty: no note
        const char* reason;
    } cases[] = {
        {0, 0, "45 stitches across and 21 rows", "\"Remove Rows\""},
        {1, 0, "62 stitches across and 29 rows", "\"Increase Width\""},
        {2, 3, "45 stitches across and 29 rows", nullptr},
        {2, 4, "45 stitches across and 29 rows", nullptr},
    };
    for (const auto& k : cases) {
        TunisianOptions o = opts(k.method, k.sequence, 2);
        const QString text = TunisianPatternText(c, Find_Used_Area(c, false), o, CrochetWording{});
        EXPECT_TRUE(text.contains(QStringLiteral("The chart is 60 × 40 cells; these instructions work ") +
                                  QString::fromUtf8(k.size)))
            << k.method << " " << text.left(400).toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Only the stitched part of the chart is worked"))) << k.method;
        if (k.reason) EXPECT_TRUE(text.contains(QString::fromUtf8(k.reason))) << k.method;
    }
    // The rows the note counts are the rows written.
    TunisianOptions removeRows = opts(0, 0, 2);
    const QString text = TunisianPatternText(c, Find_Used_Area(c, false), removeRows, CrochetWording{});
    // The line break in front ties the match to a written row, and the missing Row 22 shows that
    // 21 is the last.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nRow 21 ")));
    EXPECT_FALSE(text.contains(QStringLiteral("\r\nRow 22 ")));

    // A design that fills its chart, worked as drawn: nothing to explain.
    Chart full = chartOf(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            full.SetFull(x, y, 1);
    TunisianOptions asDrawn = opts(2, 0, 2);
    EXPECT_TRUE(tunisianSizeNote(full, Find_Used_Area(full, false), asDrawn, 3).isEmpty());
}

// ---- file names and the text file ----

TEST(TunisianFiles, SuggestedNames) {
    // One ".chart" is removed, in upper or lower case and from the middle as well as the end, so
    // "A.chart.chart" keeps the other. An empty title takes the fallback name.
    struct Case {
        const char* title;
        const char* ext;
        const char* name;
    } cases[] = {{"Rose.chart", ".txt", "Rose.txt"},           {"Rose", ".txt", "Rose.txt"},
                 {"Rose.CHART", ".pdf", "Rose.pdf"},           {"A.chart.chart", ".pdf", "A.chart.pdf"},
                 {"Rose.chart copy", ".pdf", "Rose copy.pdf"}, {"", ".txt", "Untitled.txt"}};
    for (const Case& k : cases)
        EXPECT_EQ(instructionFileName(QString::fromUtf8(k.title), QString::fromUtf8(k.ext),
                                      QStringLiteral("Untitled")),
                  QString::fromUtf8(k.name));
}

TEST(TunisianFiles, TextFileWrittenWholeOrNotAtAll) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Rose.txt"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The old file is far longer than the new text, so any of its bytes left over at the end would
    // show.
    old.write(QByteArray(5000, 'o'));
    old.close();
    const QString text = QStringLiteral("Row 1 {\u00a3}x2,END\r\n\r\n");
    QString error;
    ASSERT_TRUE(SaveInstructionText(path, text, &error)) << error.toStdString();
    QFile back(path);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    // The text is stored as UTF-8 with its line ends untouched and one "\n" added.
    EXPECT_EQ(back.readAll(), text.toUtf8() + '\n');
    back.close();

    // A target that cannot be replaced (a folder) fails and stays as it was.
    const QString folder = dir.filePath(QStringLiteral("folder.txt"));
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_FALSE(SaveInstructionText(folder, text, &error));
    EXPECT_TRUE(QFileInfo(folder).isDir());

    // Skipping ends the test here, so the checks that hold for root as well have to stand above
    // it.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    // Rose.txt itself stays writable and just its folder does not. The expected failure means that
    // saving has to create a file in the folder instead of overwriting the old one in place, and
    // this is what keeps the old text whole.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(SaveInstructionText(path, QStringLiteral("new"), &error));
    EXPECT_FALSE(error.isEmpty());
    // Restored before the next assertion could leave the test, because QTemporaryDir needs write
    // access to the folder to remove what is in it.
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), text.toUtf8() + '\n');
}

} // namespace
