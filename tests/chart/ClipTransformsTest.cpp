/*
 * Checks turns, flips and mirrors of stitches by a table of worked examples and by round trips.
 * The table test puts a case's content into a chart; then, as the transform's rule says, it either
 * transforms the selection from the chart into the clip or copies the chart into the clip and
 * transforms it there. Both ways are compared with the case's expected cells, lines, marks and
 * rectangle. The later tests repeat in-place transforms until the clip should be back as it was,
 * and try unlisted kinds of mark, bad rectangles and a mask.
 */
#include "chart/ClipTransforms.h"
#include "chart/Chart.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// A cell with its two colours and split direction. The first colour is the left half, so a
// left-right mirror turns 3, 7 in direction 1 into 7, 3 in direction 2, while an upside-down
// mirror gives 3, 7 in direction 2. A half turn swaps the colours and keeps the direction.
struct Cell {
    int x, y, c1, c2, dir;
};
// Ends are points on the grid lines, so an area with columns 10 to 12 reaches from x 10 to x 13.
// In the quarter turn the line ending at 13 is kept and the one ending at 14 is dropped.
struct Line {
    double x1, y1, x2, y2;
};
// x and y are the upper left corner of the mark's box, so a transform must allow for the box's
// size. Mirrored within columns 10 to 19, x becomes 30 - x - width: kind 9, two wide, goes from 10
// to 18, and kind 2, half a cell wide, from 10 to 19.5. Quarter turns and diagonal flips also
// exchange kinds 3 and 4, since each is the other laid on its side.
struct Mark {
    qint64 kind;
    double x, y;
};

// One worked example: content at source positions, the area, what the clip must hold after.
struct Case {
    const char* name;
    ClipTransform t;
    // Left, top, right and bottom of the source area in cells, the last column and row included.
    int l, t0, r, b;
    std::vector<Cell> cells;
    std::vector<Line> lines;
    std::vector<Mark> marks;
    std::vector<Cell> wantCells;
    std::vector<Line> wantLines; // exactly these lines, in their new direction
    std::vector<Mark> wantMarks; // exactly these marks
    // Turns and diagonal flips put their result at 0, 0. Mirrors keep the rectangle in place and
    // reflect within it: in columns 10 to 19, cell 12 goes to 29 - 12 = 17.
    int wl, wt, wr, wb;          // the clip rectangle after
};

// The table is built on the first call and lives until the program ends, so a test may hold a
// reference to one of its rows.
const std::vector<Case>& cases() {
    // In the first case, rows 20 to 21 from column 10, a cell's new x is 21 - y and its new y is x
    // - 10: cell 12, 20 lands on 1, 2. For points the bottom edge, 22, replaces 21, so the line
    // from 10, 20 to 13, 20 becomes 2, 0 to 2, 3. A box may end up at a negative place: in the
    // half turn kind 9 goes from 13, 20 to -2, 0.
    static const std::vector<Case> all = {
        {"quarter turn",
         ClipTransform::Rotate90,
         10,
         20,
         12,
         21,
         {{10, 20, 1, 0, 0},
          {12, 20, 2, 0, 0},
          {10, 21, 3, 0, 0},
          {12, 21, 4, 0, 0},
          {11, 20, 4, 7, 1},
          {11, 21, 4, 7, 2}},
         {{10, 20, 13, 20}, {10, 20, 14, 20}},
         {{0, 13, 22}, {3, 11, 20}, {4, 11, 20}, {0, 14, 22}},
         {{1, 0, 1, 0, 0},
          {1, 2, 2, 0, 0},
          {0, 0, 3, 0, 0},
          {0, 2, 4, 0, 0},
          {1, 1, 4, 7, 2},
          {0, 1, 7, 4, 1}},
         {{2, 0, 2, 3}},
         {{0, 0, 3}, {4, 1, 1}, {3, 1.5, 1}},
         0,
         0,
         2,
         3},
        {"half turn",
         ClipTransform::Rotate180,
         10,
         20,
         12,
         21,
         {{10, 20, 1, 0, 0}, {12, 21, 2, 0, 0}, {11, 20, 3, 9, 1}},
         {{10, 20, 13, 22}},
         {{0, 10, 20}, {5, 12, 21}, {9, 13, 20}},
         {{2, 1, 1, 0, 0}, {0, 0, 2, 0, 0}, {1, 1, 9, 3, 1}},
         {{3, 2, 0, 0}},
         {{0, 3, 2}, {5, 0, 0}, {9, -2, 0}},
         0,
         0,
         2,
         1},
        {"three-quarter turn",
         ClipTransform::Rotate270,
         10,
         5,
         12,
         6,
         {{12, 5, 1, 0, 0}, {10, 5, 2, 0, 0}, {10, 6, 3, 0, 0}, {11, 5, 4, 7, 1}, {11, 6, 4, 7, 2}},
         {{10, 5, 13, 5}},
         {{0, 13, 7}, {2, 12, 5}, {3, 12, 5}},
         {{0, 0, 1, 0, 0}, {0, 2, 2, 0, 0}, {1, 2, 3, 0, 0}, {0, 1, 7, 4, 2}, {1, 1, 4, 7, 1}},
         {{0, 3, 0, 0}},
         {{0, 2, 0}, {2, 0, 0.5}, {4, 0, 0.5}},
         0,
         0,
         1,
         2},
        {"flip about the falling diagonal",
         ClipTransform::FlipFalling,
         10,
         20,
         12,
         21,
         {{10, 20, 1, 0, 0}, {10, 21, 2, 0, 0}, {12, 20, 3, 0, 0}, {12, 21, 4, 5, 1}, {11, 20, 4, 5, 2}},
         {{10, 20, 11, 20}},
         {{0, 10, 20}, {3, 11, 20}},
         {{0, 0, 1, 0, 0}, {1, 0, 2, 0, 0}, {0, 2, 3, 0, 0}, {1, 2, 5, 4, 1}, {0, 1, 4, 5, 2}},
         {{0, 0, 0, 1}},
         {{0, 0, 0}, {4, 0, 1}},
         0,
         0,
         1,
         2},
        {"flip about the rising diagonal",
         ClipTransform::FlipRising,
         10,
         20,
         12,
         21,
         {{12, 21, 1, 0, 0}, {12, 20, 2, 0, 0}, {10, 21, 3, 0, 0}, {10, 20, 4, 5, 1}, {11, 20, 4, 5, 2}},
         {{10, 20, 11, 20}},
         {{0, 10, 20}, {3, 11, 20}},
         {{0, 0, 1, 0, 0}, {1, 0, 2, 0, 0}, {0, 2, 3, 0, 0}, {1, 2, 4, 5, 1}, {1, 1, 5, 4, 2}},
         {{2, 3, 2, 2}},
         {{0, 2, 3}, {4, 1, 1.5}},
         0,
         0,
         1,
         2},
        {"left-right mirror",
         ClipTransform::MirrorLR,
         10,
         5,
         19,
         8,
         {{10, 5, 1, 0, 0}, {12, 6, 3, 7, 1}},
         {{10, 5, 15.5, 6}},
         {{0, 12.5, 5}, {9, 10, 5}, {2, 10, 6}, {4, 10, 7}},
         {{19, 5, 1, 0, 0}, {17, 6, 7, 3, 2}},
         {{20, 5, 14.5, 6}},
         {{0, 17.5, 5}, {9, 18, 5}, {2, 19.5, 6}, {4, 19, 7}},
         10,
         5,
         19,
         8},
        {"upside-down mirror",
         ClipTransform::MirrorUD,
         10,
         5,
         19,
         8,
         {{10, 5, 1, 0, 0}, {12, 6, 3, 7, 1}},
         {{10, 5, 12, 6}},
         {{4, 11, 5}, {3, 12, 5}},
         {{10, 8, 1, 0, 0}, {12, 7, 3, 7, 2}},
         {{10, 9, 12, 8}},
         {{4, 11, 8.5}, {3, 12, 8}},
         10,
         5,
         19,
         8},
        {"quarter turn of the clip",
         ClipTransform::ClipRotate90,
         10,
         5,
         19,
         9,
         {{10, 5, 1, 0, 0},
          {19, 5, 2, 0, 0},
          {19, 9, 3, 0, 0},
          {10, 9, 4, 0, 0},
          {12, 6, 5, 6, 1},
          {13, 7, 7, 8, 2},
          {30, 30, 9, 0, 0}},
         {{10, 5, 20, 10}, {10, 5, 21, 5}, {15.5, 6, 16, 6}},
         {{0, 12.5, 7.5},
          {3, 12, 6},
          {4, 11, 8},
          {2, 10, 5},
          {9, 10, 5},
          {6, 10, 5},
          {7, 10, 5},
          {55, 14, 6},
          {0, 25, 6}},
         {{4, 0, 1, 0, 0},
          {4, 9, 2, 0, 0},
          {0, 9, 3, 0, 0},
          {0, 0, 4, 0, 0},
          {3, 2, 5, 6, 2},
          {2, 3, 8, 7, 1},
          {30, 30, 0, 0, 0}},
         {{5, 0, 0, 10}, {4, 5.5, 4, 6}},
         {{0, 2.5, 2.5}, {4, 3, 2}, {3, 1.5, 1}, {2, 4.5, 0}, {9, 3, 0}, {7, 4, 0}, {6, 3.5, 0}, {55, 4, 4}},
         0,
         0,
         4,
         9},
        {"left-right mirror of the clip",
         ClipTransform::ClipMirrorLR,
         10,
         5,
         19,
         8,
         {{10, 5, 1, 0, 0}, {12, 6, 3, 7, 1}, {25, 5, 9, 0, 0}},
         {{10, 5, 15.5, 6}},
         {{0, 12.5, 5}, {9, 10, 5}},
         {{19, 5, 1, 0, 0}, {17, 6, 7, 3, 2}, {25, 5, 0, 0, 0}},
         {{20, 5, 14.5, 6}},
         {{0, 17.5, 5}, {9, 18, 5}},
         10,
         5,
         19,
         8},
        {"upside-down mirror of the clip",
         ClipTransform::ClipMirrorUD,
         10,
         5,
         19,
         8,
         {{10, 5, 1, 0, 0}, {12, 6, 3, 7, 1}},
         {{10, 5, 12, 6}},
         {{4, 11, 5}, {3, 12, 5}},
         {{10, 8, 1, 0, 0}, {12, 7, 3, 7, 2}},
         {{10, 9, 12, 8}},
         {{4, 11, 8.5}, {3, 12, 8}},
         10,
         5,
         19,
         8},
    };
    return all;
}

// Puts in all the content of the case, also what lies outside the area, so the transform has
// something to leave out. Lines get colour 2 and marks colour 3, the values the test looks for
// afterwards.
void fillChart(Chart& chart, const Case& c) {
    chart.ChartWidth = chart.ChartHeight = 100;
    for (const Cell& cell : c.cells) {
        chart.SetCul1(cell.x, cell.y, cell.c1);
        chart.SetCul2(cell.x, cell.y, cell.c2);
        chart.SetHSDir(cell.x, cell.y, cell.dir);
    }
    for (const Line& l : c.lines) {
        BackStitch b;
        b.x1 = l.x1, b.y1 = l.y1, b.x2 = l.x2, b.y2 = l.y2, b.cul = 2;
        chart.colBackStitches.insert(BackstitchLineKey(b), b);
    }
    for (const Mark& m : c.marks) {
        Knot k;
        k.bIsBead = m.kind, k.x1 = m.x, k.y1 = m.y, k.Cul = 3;
        chart.colKnots.insert(KnotDictKey(k), k);
    }
}

// Takes over whole planes and lists rather than just the rectangle. The clip therefore starts with
// content beyond it, such as cell 25, 5 of colour 9, which must be 0 after the in-place mirror.
void fillClip(InternalClip& clip, const Chart& chart, const Case& c) {
    clip.col1_copy = chart.Stitches1;
    clip.col2_copy = chart.Stitches2;
    clip.hsdir_copy = chart.StitchesDir;
    clip.bs_copy = chart.colBackStitches;
    clip.knots_copy = chart.colKnots;
    clip.selleft = c.l, clip.seltop = c.t0, clip.selright = c.r, clip.selbottom = c.b;
}

// The parameter is an index into cases().
class ClipTransformsTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ClipTransformsTest, WorkedExample) {
    const Case& c = cases()[GetParam()];
    SCOPED_TRACE(c.name);
    auto chart = std::make_unique<Chart>();
    fillChart(*chart, c);
    chart->palTotalcols = 9;
    chart->palNumber[4] = QStringLiteral("310");
    chart->palStrands[4] = 3;
    chart->palRGBBlend[4] = QColor(Qt::red);
    auto clip = std::make_unique<InternalClip>();
    // The box and the mapping stand for what an earlier copy left behind. The box must survive an
    // in-place transform but go when the clip is filled from a chart; the mapping must be reset
    // either way.
    clip->comments_copy.append(CommentBox{1, 11, 20, 1, QStringLiteral("earlier")});
    clip->ColorsMappedTo = 2;
    if (clipTransformRule(c.t).inPlace) {
        fillClip(*clip, *chart, c);
        transformClipInPlace(*clip, c.t);
        // The clip's own palette and boxes stay.
        EXPECT_EQ(clip->comments_copy.size(), 1);
        EXPECT_TRUE(clip->palNumber[4].isEmpty());
    } else {
        transformSelectionIntoClip(*clip, *chart, MarkArea{c.l, c.t0, c.r, c.b, nullptr}, c.t);
        // The chart's palette with its strands and blends; no boxes of an earlier copy.
        EXPECT_EQ(clip->motifcolors, 9);
        EXPECT_EQ(clip->palNumber[4], QStringLiteral("310"));
        EXPECT_EQ(clip->palstrands[4], 3);
        EXPECT_EQ(clip->palRGBBlend[4], QColor(Qt::red));
        EXPECT_TRUE(clip->comments_copy.isEmpty());
    }
    EXPECT_EQ(clip->ColorsMappedTo, InternalClip::kNoChart);
    EXPECT_TRUE(clip->bSomethingToPaste);
    EXPECT_EQ(clip->selleft, c.wl);
    EXPECT_EQ(clip->seltop, c.wt);
    EXPECT_EQ(clip->selright, c.wr);
    EXPECT_EQ(clip->selbottom, c.wb);
    for (const Cell& want : c.wantCells) {
        SCOPED_TRACE(testing::Message() << "cell " << want.x << "," << want.y);
        // No case expects -1, so a value that GetAll left unset would show as a failure.
        int c1 = -1, c2 = -1, dir = -1;
        clip->GetAll(want.x, want.y, c1, c2, dir);
        EXPECT_EQ(c1, want.c1);
        EXPECT_EQ(c2, want.c2);
        EXPECT_EQ(dir, want.dir);
    }
    // The size together with a lookup of each wanted line rules out extra lines; the marks below
    // are checked in the same way.
    EXPECT_EQ(clip->bs_copy.size(), qsizetype(c.wantLines.size()));
    for (const Line& want : c.wantLines) {
        const BackStitch* b = clip->bs_copy.find(BackstitchLineKey(want.x1, want.y1, want.x2, want.y2));
        ASSERT_NE(b, nullptr) << "line " << want.x1 << "," << want.y1 << " " << want.x2 << "," << want.y2;
        EXPECT_EQ(b->cul, 2);
        // fillChart does not set a StringVersion, yet the moved lines must have one.
        EXPECT_FALSE(b->StringVersion.isEmpty());
    }
    EXPECT_EQ(clip->knots_copy.size(), qsizetype(c.wantMarks.size()));
    for (const Mark& want : c.wantMarks) {
        Knot k;
        k.bIsBead = want.kind, k.x1 = want.x, k.y1 = want.y;
        const Knot* got = clip->knots_copy.find(KnotDictKey(k));
        ASSERT_NE(got, nullptr) << "mark " << want.kind << " at " << want.x << "," << want.y;
        EXPECT_EQ(got->Cul, 3);
    }
}

// The range stops before 10 and so gives 0 to 9, one index for each row of the table. A row added
// to cases() runs only if this end is raised too, and an end beyond the table would read past the
// vector.
INSTANTIATE_TEST_SUITE_P(TenTransforms, ClipTransformsTest, ::testing::Range<std::size_t>(0, 10));

// A clip at the origin with content of every kind, for the round trips.
std::unique_ptr<InternalClip> sampleClip() {
    auto clip = std::make_unique<InternalClip>();
    // Seven by four cells at 0, 0. The place matters: a quarter turn puts its result at that
    // corner, so only a clip that starts there can come back unchanged.
    clip->selleft = 0, clip->seltop = 0, clip->selright = 6, clip->selbottom = 3;
    int n = 1;
    for (int x = 0; x <= 6; ++x)
        for (int y = 0; y <= 3; ++y) {
            const int i = CellIndex(x, y);
            // First colours run from 1 to 7, so no cell is empty, and a second colour is set only
            // where the direction is 1 or 2. Cell 0, 0 gets 2 alone; cell 0, 1 gets 3, direction 1
            // and, as n is 3 by then, second colour 3 % 5 + 1 = 4.
            clip->col1_copy[i] = std::uint8_t(n++ % 7 + 1);
            clip->hsdir_copy[i] = std::uint8_t((x + y) % 3);
            if (clip->hsdir_copy[i]) clip->col2_copy[i] = std::uint8_t(n % 5 + 1);
        }
    // The first line runs from corner to corner and the last along the right edge at x 7, one past
    // the last column. A transform that took the edge for outside would lose both.
    const Line lines[] = {{0, 0, 7, 4}, {2.5, 1, 3, 3.5}, {7, 0, 7, 4}};
    for (const Line& l : lines) {
        BackStitch b;
        b.x1 = l.x1, b.y1 = l.y1, b.x2 = l.x2, b.y2 = l.y2, b.cul = 1;
        // Lines have a StringVersion after a transform, so the samples are given one from the
        // start.
        b.CreateStringVersion();
        clip->bs_copy.insert(BackstitchLineKey(b), b);
    }
    for (qint64 kind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 41, 55}) {
        Knot k;
        // The kinds are spread over half-cell places: kind 0 at x 1, kinds 1 and 41 at 1.5, kind 2
        // at 2, kinds 3 and 55 at 2.5.
        k.bIsBead = kind, k.x1 = 1 + double(kind % 4) / 2, k.y1 = 1, k.Cul = 2;
        clip->knots_copy.insert(KnotDictKey(k), k);
    }
    return clip;
}

// Compares rectangle, cells, lines and marks, but not palettes or comment boxes. Equal sizes, with
// each key of a found in b, mean that both hold the same keys. A failed ASSERT leaves only this
// function; the calling test goes on.
void expectSameContent(const InternalClip& a, const InternalClip& b) {
    EXPECT_EQ(a.selleft, b.selleft);
    EXPECT_EQ(a.seltop, b.seltop);
    EXPECT_EQ(a.selright, b.selright);
    EXPECT_EQ(a.selbottom, b.selbottom);
    EXPECT_TRUE(a.col1_copy == b.col1_copy);
    EXPECT_TRUE(a.col2_copy == b.col2_copy);
    EXPECT_TRUE(a.hsdir_copy == b.hsdir_copy);
    EXPECT_EQ(a.bs_copy.size(), b.bs_copy.size());
    for (const auto& [key, line] : a.bs_copy) {
        const BackStitch* other = b.bs_copy.find(key);
        ASSERT_NE(other, nullptr) << key.toStdString();
        EXPECT_EQ(*other, line);
    }
    EXPECT_EQ(a.knots_copy.size(), b.knots_copy.size());
    for (const auto& [key, mark] : a.knots_copy) {
        const Knot* other = b.knots_copy.find(key);
        ASSERT_NE(other, nullptr) << key.toStdString();
        EXPECT_EQ(*other, mark);
    }
}

TEST(ClipRoundTrips, FourQuarterTurnsAndTwoMirrorsGiveTheClipBack) {
    const auto original = sampleClip();
    // One quarter turn makes the 7 by 4 rectangle 4 by 7, two restore its size, and only four
    // bring the content back as well.
    for (auto [t, times] :
         {std::pair{ClipTransform::ClipRotate90, 4}, std::pair{ClipTransform::ClipMirrorLR, 2},
          std::pair{ClipTransform::ClipMirrorUD, 2}}) {
        auto clip = sampleClip();
        for (int i = 0; i < times; ++i)
            transformClipInPlace(*clip, t);
        expectSameContent(*clip, *original);
    }
}

TEST(ClipRoundTrips, UnlistedKindsMoveWithTheirBoxAndStayApart) {
    auto clip = sampleClip();
    clip->knots_copy.clear();
    for (double x : {1.0, 2.0}) {
        Knot k;
        k.bIsBead = 30, k.x1 = x, k.y1 = 2, k.Cul = 4;
        clip->knots_copy.insert(KnotDictKey(k), k);
    }
    Knot key;
    key.bIsBead = 10, key.x1 = 0, key.y1 = 0, key.Cul = 4;
    clip->knots_copy.insert(KnotDictKey(key), key);
    // With columns 0 to 6 the new x is 7 - x - width. The marks at 1 and 2 have no width here and
    // go to 6 and 5; the key goes from 0 to -5, outside the rectangle, and must still be kept.
    transformClipInPlace(*clip, ClipTransform::ClipMirrorLR);
    // Both kind-30 marks survive (no pile at x 0), mirrored as points; the mini key as 12 wide.
    Knot a, b, m;
    a.bIsBead = 30, a.x1 = 6, a.y1 = 2;
    b.bIsBead = 30, b.x1 = 5, b.y1 = 2;
    m.bIsBead = 10, m.x1 = 7 - 12, m.y1 = 0;
    EXPECT_TRUE(clip->knots_copy.contains(KnotDictKey(a)));
    EXPECT_TRUE(clip->knots_copy.contains(KnotDictKey(b)));
    EXPECT_TRUE(clip->knots_copy.contains(KnotDictKey(m)));
}

TEST(ClipRoundTrips, InvertedOrOutsideRectanglesLeaveTheClipAlone) {
    // In turn: the right side before the left, the bottom above the top, a negative left side, and
    // a right side at column 1000.
    for (auto rect : {std::array{5, 0, 4, 3}, std::array{0, 3, 6, 2}, std::array{-1, 0, 6, 3},
                      std::array{0, 0, 1000, 3}}) {
        auto clip = sampleClip();
        clip->selleft = rect[0], clip->seltop = rect[1], clip->selright = rect[2], clip->selbottom = rect[3];
        clip->ColorsMappedTo = 1;
        // Taken after the bad rectangle is set, so that the rectangle is compared too. The three
        // transforms run on the same clip, and each must throw before it has changed anything.
        const auto before = std::make_unique<InternalClip>(*clip);
        for (ClipTransform t :
             {ClipTransform::ClipRotate90, ClipTransform::ClipMirrorLR, ClipTransform::ClipMirrorUD})
            EXPECT_THROW(transformClipInPlace(*clip, t), std::invalid_argument);
        expectSameContent(*clip, *before);
        EXPECT_EQ(clip->ColorsMappedTo, 1);
    }
}

TEST(ClipSelectionTransforms, MaskDecidesCellsAndLinesAtTheSource) {
    auto chart = std::make_unique<Chart>();
    chart->ChartWidth = chart->ChartHeight = 50;
    for (int x = 10; x <= 12; ++x)
        for (int y = 20; y <= 21; ++y)
            chart->SetCul1(x, y, 1);
    BackStitch in, out;
    in.x1 = 9, in.y1 = 20, in.x2 = 10, in.y2 = 20, in.cul = 1; // first end outside the area
    out.x1 = 12, out.y1 = 21, out.x2 = 13, out.y2 = 22, out.cul = 1;
    chart->colBackStitches.insert(BackstitchLineKey(in), in);
    chart->colBackStitches.insert(BackstitchLineKey(out), out);
    QImage mask(1000, 1000, QImage::Format_RGB32);
    mask.fill(Qt::white);
    mask.setPixel(10, 20, qRgb(0, 0, 0)); // only the top-left cell
    auto clip = std::make_unique<InternalClip>();
    // In columns 9 to 12 the new x is 21 - x, so the one marked cell, 10, 20, lands on 11, 20. If
    // the mask were read at the target instead, the colour would turn up at 10, 20.
    transformSelectionIntoClip(*clip, *chart, MarkArea{9, 20, 12, 21, &mask}, ClipTransform::MirrorLR);
    EXPECT_EQ(clip->cul1(10, 20), 0); // from (11, 20), outside the mask
    EXPECT_EQ(clip->cul1(11, 20), 1); // mirror of 10 in columns 9..12
    EXPECT_EQ(clip->cul1(10, 21), 0);
    EXPECT_EQ(clip->bs_copy.size(), 1); // one end in the mask is enough; none is not
}

} // namespace
