/*
 * Checks the paint bucket, its motif variant and the automatic half stitches on small charts
 * written as rows of digits. Each test builds a chart with chartOf, adds lines or split cells,
 * runs one edit and compares the colours or the line keys with expected ones. The fill cases
 * follow the flood on a picture of three pixels a cell, where a cell is filled when its centre
 * pixel is reached. The half stitch tests also make the edit fail midway and expect the cell
 * planes to be unchanged.
 */
#include "chart/FloodFill.h"
#include "chart/AutoHalfStitch.h"
#include "chart/Chart.h"
#include "chart/FillRegion.h"
#include "chart/InternalClip.h"
#include "chart/ShapeEdits.h"

#include <gtest/gtest.h>

#include <QRect>
#include <QSet>
#include <QStringList>

#include <stdexcept>

namespace {

// Rows of digits, one per chart row: the colour 1 of each cell.
Chart chartOf(const QStringList& rows) {
    Chart c;
    c.ChartHeight = int(rows.size());
    // The first row sets the width, so the other rows must be at least as long.
    c.ChartWidth = int(rows.first().size());
    // Covers the digits 1 to 9. The motif test raises it, as its colours go up to 15.
    c.palTotalcols = 9;
    c.bRotatewanted = false;
    for (int y = 0; y < c.ChartHeight; ++y)
        for (int x = 0; x < c.ChartWidth; ++x)
            c.SetFull(x, y, rows[y][x].digitValue());
    return c;
}

QStringList rowsOf(const Chart& c) {
    QStringList rows;
    for (int y = 0; y < c.ChartHeight; ++y) {
        QString row;
        // A colour above 9 takes two characters, so rows compare cell by cell only for colours of
        // one digit.
        for (int x = 0; x < c.ChartWidth; ++x)
            row += QString::number(c.cul1(x, y));
        rows.append(row);
    }
    return rows;
}

void line(Chart& c, double x1, double y1, double x2, double y2) {
    Add_bs(c, x1, y1, x2, y2, 9, 0);
}

// A set, because the order in which the lines were added is of no interest here.
QSet<QString> lineKeys(const Chart& c) {
    QSet<QString> keys;
    for (const auto& [key, l] : c.colBackStitches)
        keys.insert(key);
    return keys;
}

// A closed outline round cells (1..2, 1..2).
void outlineCells1to2(Chart& c) {
    // Coordinates are grid corners, so cells 1 and 2 lie between 1 and 3. The last line ends where
    // the first begins; a gap would let the fill through.
    line(c, 1, 1, 3, 1);
    line(c, 3, 1, 3, 3);
    line(c, 3, 3, 1, 3);
    line(c, 1, 3, 1, 1);
}

struct FillCase {
    const char* name;
    QStringList before;
    // Null when the case has no lines. The lambdas below capture nothing and so convert to this
    // pointer.
    void (*walls)(Chart&);
    int x, y;
    QStringList after;
};

TEST(FloodFill, RegionsAcrossSidesColoursAndWalls) {
    // The diagonals show the pixel rule on cell (1, 1), pixels 3 to 5 each way. The falling one
    // covers (3, 3), (4, 4), (5, 5) and (6, 6): the centre is lost, but (5, 3) and (5, 4) still
    // lead from the cell above to the one on the right. The rising one covers (3, 6), (4, 5), (5,
    // 4) and (6, 3): the centre (4, 4) stays open to above and left, while from the right just the
    // corner pixel (5, 5) can be reached.
    const FillCase cases[] = {
        {"one colour area, corners do not join",
         {"1100", "1010", "0001"},
         nullptr,
         0,
         0,
         {"7700", "7010", "0001"}},
        {"closed backstitch outline stops the fill",
         {"00000", "00000", "00000", "00000"},
         outlineCells1to2,
         2,
         2,
         {"00000", "07700", "07700", "00000"}},
        {"outside of the outline",
         {"00000", "00000", "00000", "00000"},
         outlineCells1to2,
         0,
         0,
         {"77777", "70077", "70077", "77777"}},
        {"a segment along part of an edge is passed at its ends",
         {"000", "000"},
         [](Chart& c) { line(c, 1, 1, 2, 1); },
         1,
         0,
         {"777", "777"}},
        {"falling diagonal covers its cell's centre; its upper-right corner still joins",
         {"010", "011", "000"},
         [](Chart& c) { line(c, 1, 1, 2, 2); },
         1,
         0,
         {"070", "017", "000"}},
        {"rising diagonal: the cell joins above and left",
         {"010", "011", "000"},
         [](Chart& c) { line(c, 1, 2, 2, 1); },
         1,
         0,
         {"070", "071", "000"}},
        {"rising diagonal: not from the right",
         {"010", "011", "000"},
         [](Chart& c) { line(c, 1, 2, 2, 1); },
         2,
         1,
         {"010", "017", "000"}},
        {"seed under a wall fills nothing",
         {"000", "000"},
         [](Chart& c) { line(c, 0, 0, 1, 1); },
         0,
         0,
         {"000", "000"}},
        {"seed outside the design fills nothing", {"000", "000"}, nullptr, 3, 0, {"000", "000"}},
        {"seed on an empty cell fills the empty area to the border",
         {"0100", "0100", "0100"},
         nullptr,
         3,
         1,
         {"0177", "0177", "0177"}},
    };
    for (const FillCase& t : cases) {
        SCOPED_TRACE(t.name);
        Chart c = chartOf(t.before);
        if (t.walls) t.walls(c);
        // Filled is also the outcome when the seed lies outside or under a wall and no cell
        // changes.
        EXPECT_EQ(FloodFill(c, t.x, t.y, 7, FillStyle{}), FillOutcome::Filled);
        EXPECT_EQ(rowsOf(c), t.after);
    }
}

TEST(FloodFill, SplitCellsJoinThroughTheirSecondHalf) {
    Chart c = chartOf({"2200", "0000"});
    c.SetCul1(2, 0, 3); // split, upper-right half of the area's colour
    c.SetCul2(2, 0, 2);
    c.SetHSDir(2, 0, 1);
    c.SetCul2(3, 0, 2); // colour 2 without a direction: no candidate
    c.SetCul1(3, 0, 4);
    // The fill colour is the first half's colour of (2, 0), so that recolouring the second half
    // makes the two agree.
    FloodFill(c, 0, 0, 3, FillStyle{});
    EXPECT_EQ(c.cul1(0, 0), 3);
    EXPECT_EQ(c.cul1(1, 0), 3);
    // Both halves now 3: a whole cell.
    EXPECT_EQ(c.cul1(2, 0), 3);
    EXPECT_EQ(c.cul2(2, 0), 0);
    EXPECT_EQ(c.hsdir(2, 0), 0);
    EXPECT_EQ(c.cul1(3, 0), 4);

    // With a mirror flag the second halves stay.
    Chart m = chartOf({"22000", "00000"});
    m.SetCul1(2, 0, 3);
    m.SetCul2(2, 0, 2);
    m.SetHSDir(2, 0, 1);
    m.mirrorwanted = true;
    FloodFill(m, 0, 0, 5, FillStyle{});
    EXPECT_EQ(m.cul2(2, 0), 2);
    EXPECT_EQ(m.hsdir(2, 0), 1);
    // Column x is copied to 4 - x, so 0 goes to 4 and 1 to 3. The split cell in column 2 is its
    // own mirror image and keeps its first colour 3.
    EXPECT_EQ(rowsOf(m), QStringList({"55355", "00000"})); // the mirror copies of (0, 0) and (1, 0)
}

TEST(FloodFill, SixPatternsMarksAndRefill) {
    struct PatternCase {
        const char* pattern;
        QSet<QString> lines;
    };
    auto key = [](double a, double b, double c, double d) { return BackstitchLineKey(a, b, c, d); };
    // Coordinates are those of cell (1, 1), the whole area in this test. The two-line patterns |
    // and = draw the left or top edge and the middle; the far edge is left to the next cell, so
    // lines stay half a cell apart across an area. An unknown pattern draws nothing.
    const PatternCase cases[] = {
        {"/", {key(1, 2, 2, 1)}},
        {"\\", {key(1, 1, 2, 2)}},
        {"X", {key(1, 1, 2, 2), key(1, 2, 2, 1)}},
        {"|", {key(1, 1, 1, 2), key(1.5, 1, 1.5, 2)}},
        {"=", {key(1, 1, 2, 1), key(1, 1.5, 2, 1.5)}},
        {"+", {key(1.5, 1, 1.5, 2), key(1, 1.5, 2, 1.5)}},
        {"?", {}},
    };
    for (const PatternCase& t : cases) {
        SCOPED_TRACE(t.pattern);
        Chart c = chartOf({"000", "040", "000"});
        FloodFill(c, 1, 1, 6, FillStyle{false, QString::fromLatin1(t.pattern)});
        EXPECT_EQ(lineKeys(c), t.lines);
        for (const auto& [k, l] : c.colBackStitches)
            EXPECT_EQ(l.cul, 6);
        EXPECT_EQ(c.cul1(1, 1), 4); // cells keep their colour
    }

    Chart marks = chartOf({"110", "010"});
    FloodFill(marks, 0, 0, 0, FillStyle{true, {}});
    EXPECT_TRUE(marks.bThereIsMarkup);
    // The fill colour is 0 here, yet the three cells of the area get marks adding up to 3 and keep
    // their colours.
    EXPECT_EQ(marks.culMark(0, 0) + marks.culMark(1, 0) + marks.culMark(1, 1), 3);
    EXPECT_EQ(marks.culMark(2, 0) + marks.culMark(0, 1), 0);
    EXPECT_EQ(rowsOf(marks), QStringList({"110", "010"}));

    // The same colour again changes no colour but makes halves that agree whole.
    Chart same = chartOf({"11"});
    same.SetCul2(1, 0, 1);
    same.SetHSDir(1, 0, 2);
    // Leaving early because the old and new colours are equal would skip the joining of the
    // halves.
    FloodFill(same, 0, 0, 1, FillStyle{});
    EXPECT_EQ(same.hsdir(1, 0), 0);
    EXPECT_EQ(same.cul2(1, 0), 0);
}

// A 5 x 3 motif at clip cells (10..14, 20..22); clip cell (10 + a, 20 + b) has colour 1 + a + 5b.
InternalClip motifClip() {
    InternalClip clip;
    for (int a = 0; a < 5; ++a)
        for (int b = 0; b < 3; ++b)
            clip.col1_copy[CellIndex(10 + a, 20 + b)] = std::uint8_t(1 + a + 5 * b);
    return clip;
}

TEST(MotifFill, TileSetsPhaseFromTheChartOrigin) {
    InternalClip clip = motifClip();
    // One split clip cell and one empty one.
    clip.col2_copy[CellIndex(11, 20)] = 9;
    clip.hsdir_copy[CellIndex(11, 20)] = 2;
    clip.col1_copy[CellIndex(12, 20)] = 0;
    // A knot at the centre of clip cell (10, 20), there to show that knots are not brought along.
    Knot knot;
    knot.x1 = 10.5;
    knot.y1 = 20.5;
    knot.Cul = 3;
    clip.knots_copy.insert(KnotDictKey(knot), knot);
    // Built from two points, a QRect includes both: 5 columns and 3 rows.
    const QRect rect(QPoint(10, 20), QPoint(14, 22));
    Chart c = chartOf({"111111111111", "111111111111", "111111111111", "111111111111", "111111111111",
                       "111111111111", "111111111111"});
    c.palTotalcols = 20;
    ASSERT_EQ(FloodFill_motif(c, 3, 3, clip, rect), FillOutcome::Filled);
    for (int i = 0; i < 12; ++i) {
        for (int j = 0; j < 7; ++j) {
            // The phase depends on the chart's cell and not on the seed (3, 3): cell (0, 0) takes
            // motif cell (2, 1), which has colour 1 + 2 + 5 = 8, and the motif repeats every 5
            // columns and 3 rows.
            const int a = (i + 2) % 5, b = (j + 1) % 3;
            // Motif cell (2, 0) was emptied above, and its copies clear the chart's colour 1
            // instead of leaving it.
            const int expected = (a == 2 && b == 0) ? 0 : 1 + a + 5 * b;
            ASSERT_EQ(c.cul1(i, j), expected) << i << "," << j;
            ASSERT_EQ(c.hsdir(i, j), (a == 1 && b == 0) ? 2 : 0) << i << "," << j;
        }
    }
    EXPECT_EQ(c.cul1(0, 0), 8); // motif cell (2, 1)
    EXPECT_TRUE(c.colKnots.isEmpty());
}

TEST(MotifFill, OnlyLinesStartingInTheAreaArrive) {
    InternalClip clip;
    clip.col1_copy[CellIndex(3, 3)] = 2;
    BackStitch s;
    s.x1 = 3;
    s.y1 = 3;
    s.x2 = 4;
    s.y2 = 4;
    s.cul = 2;
    clip.bs_copy.insert(BackstitchLineKey(s), s);
    Chart c = chartOf({"0050", "0050", "0050", "0050"});
    const QRect rect(QPoint(3, 3), QPoint(3, 3));
    FloodFill_motif(c, 0, 0, clip, rect);
    EXPECT_EQ(rowsOf(c), QStringList({"2250", "2250", "2250", "2250"}));
    QSet<QString> expected;
    // Columns 0 and 1 are the area, cut off by the 5s in column 2. Lines from column 1 end on the
    // corner at 2 and still arrive, as their start decides; none starts in column 2 or 3.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 4; ++j)
            expected.insert(BackstitchLineKey(i, j, i + 1, j + 1));
    EXPECT_EQ(lineKeys(c), expected);

    // An inverted clip rectangle has nothing to tile.
    Chart d = chartOf({"00"});
    // The right edge lies left of the left edge, so the width is 0. The outcome is still Filled.
    EXPECT_EQ(FloodFill_motif(d, 0, 0, clip, QRect(QPoint(3, 3), QPoint(2, 3))), FillOutcome::Filled);
    EXPECT_EQ(rowsOf(d), QStringList({"00"}));
}

TEST(AutoHalfStitch, InnerCornersGetTheAreasColour) {
    // L shape (5, 5), (4, 5), (5, 4) with (4, 4) of another colour.
    Chart l = chartOf({"0000000", "0000000", "0000000", "0000000", "0000030", "0000330", "0000000"});
    l.SetFull(4, 4, 8);
    ASSERT_TRUE(AutoHS(l, 5, 5));
    EXPECT_EQ(l.cul1(4, 4), 8);
    // The half facing the area gets its colour. For (4, 4) that is the lower right half, which
    // direction 2 keeps in the second colour, so the 8 stays in the first.
    EXPECT_EQ(l.cul2(4, 4), 3);
    EXPECT_EQ(l.hsdir(4, 4), 2);

    // Area (4, 4), (4, 5), (5, 5): the empty corner (5, 4) lies upper right of (4, 5).
    Chart r = chartOf({"000000", "000000", "000000", "000000", "000030", "000033", "000000"});
    r.SetCul2(5, 4, 6); // left as it was
    ASSERT_TRUE(AutoHS(r, 4, 5));
    // Here the area lies to the left and below. With direction 1 the lower left half is the first
    // colour, so the 3 goes there and the second colour stays 6.
    EXPECT_EQ(r.cul1(5, 4), 3);
    EXPECT_EQ(r.hsdir(5, 4), 1);
    EXPECT_EQ(r.cul2(5, 4), 6);
    EXPECT_EQ(r.cul1(4, 4), 3);
    EXPECT_EQ(r.hsdir(4, 4), 0);
    EXPECT_EQ(r.hsdir(5, 5), 0);
}

TEST(AutoHalfStitch, AFailureMidwayLeavesTheChartAsItWas) {
    // The L of the test above and (6, 5): a corner is written before the last cell is visited.
    Chart c = chartOf({"0000000", "0000000", "0000000", "0000000", "0000030", "0000333", "0000000"});
    c.palTotalcols = 200; // no colour limit
    c.SetFull(4, 4, 150);
    const Chart before = c;
    int total = 0;
    Chart counted = c;
    // A trial run on a copy counts the callback's calls, so that the real run can fail at the last
    // one, when corners have been written.
    ASSERT_TRUE(AutoHS(counted, 5, 5, [&] { ++total; }));
    int steps = 0;
    // The exception does not reach the test: AutoHS catches it, puts the cells back and returns
    // false.
    EXPECT_FALSE(AutoHS(c, 5, 5, [&] {
        if (++steps == total) throw std::runtime_error("injected");
    }));
    EXPECT_EQ(c.Stitches1, before.Stitches1);
    EXPECT_EQ(c.Stitches2, before.Stitches2);
    EXPECT_EQ(c.StitchesDir, before.StitchesDir);
    // The same edit must still work after the failure and give the same first colours as the
    // undisturbed copy.
    EXPECT_TRUE(AutoHS(c, 5, 5));
    EXPECT_EQ(c.Stitches1, counted.Stitches1);
    EXPECT_EQ(c.cul1(4, 4), 150); // a colour above 120 is a colour like any other
    EXPECT_EQ(c.cul2(4, 4), 3);
    EXPECT_EQ(c.hsdir(4, 4), 2);
}

} // namespace
