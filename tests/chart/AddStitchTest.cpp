/*
 * Puts stitches on small charts with Add_Stitch and compares the cells and repaints that result. A
 * cell is read as two colours and a direction: direction 0 is a whole cell, 1 and 2 are the two
 * ways of splitting it into triangles. A subclass of Chart stands in for the screen and the
 * keyboard, recording each painted cell and answering for the Control key. The tests go from a
 * single cell through the chart's edges and progress marks to the copies made by the symmetry
 * settings.
 */
#include "chart/Chart.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <utility>

namespace {

// Records the repaints and lets a test hold Control down.
class TracingChart : public Chart {
public:
    TracingChart(int w, int h) {
        ChartWidth = w;
        ChartHeight = h;
    }
    // The set holds each cell once, so a cell painted several times in one call still counts as
    // one.
    void DrawStitch(int x, int y) override { painted.insert({x, y}); }
    bool controlKeyDown() const override { return control; }
    std::set<std::pair<int, int>> painted;
    bool control = false;
};

using Cell = std::tuple<int, int, int>; // c1, c2, dir
// Reads the three values of a cell as one tuple, so that a failed comparison covers both colours
// and the direction together.
Cell cell(const Chart& c, int x, int y) {
    return {c.cul1(x, y), c.cul2(x, y), c.hsdir(x, y)};
}

void setCell(Chart& c, int x, int y, Cell v) {
    c.SetCul1(x, y, std::get<0>(v));
    c.SetCul2(x, y, std::get<1>(v));
    c.SetHSDir(x, y, std::get<2>(v));
}

TEST(AddStitch, EachKindOnASingleCell) {
    struct Case {
        const char* name;
        Cell before;
        int kind, colour;
        Cell after;
    };
    // Kinds 2 and 4 write colour 1, kinds 3 and 5 colour 2; 2 and 3 use direction 1, 4 and 5
    // direction 2. A half stitch on a whole cell leaves the old colour in the other triangle: kind
    // 2 with 9 on {7, 0, 0} gives {9, 7, 1}. Two equal halves are stored as a whole cell.
    const Case cases[] = {
        {"full on empty", {0, 0, 0}, 1, 9, {9, 0, 0}},
        {"full over split", {7, 8, 2}, 1, 9, {9, 0, 0}},
        {"full colour 0 erases", {7, 8, 1}, 1, 0, {0, 0, 0}},
        {"lower-left on empty", {0, 0, 0}, 2, 9, {9, 0, 1}},
        {"lower-left keeps whole colour", {7, 0, 0}, 2, 9, {9, 7, 1}},
        {"upper-right on whole", {7, 0, 0}, 3, 9, {7, 9, 1}},
        {"upper-left over dir-1 split", {7, 8, 1}, 4, 9, {9, 8, 2}},
        {"lower-right on whole", {7, 0, 0}, 5, 9, {7, 9, 2}},
        {"same colour stays whole", {7, 0, 0}, 3, 7, {7, 0, 0}},
        {"half erase leaves other triangle", {7, 0, 0}, 2, 0, {0, 7, 1}},
        {"other kind tidies equal split", {6, 6, 2}, 6, 9, {6, 0, 0}},
        {"other kind leaves a real split", {6, 5, 2}, 40, 9, {6, 5, 2}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        TracingChart c(10, 8);
        setCell(c, 3, 4, k.before);
        // The mark is set beforehand to show that stitching over a cell, or erasing it, leaves its
        // progress mark alone.
        c.SetMarkup(3, 4, 1);
        c.Add_Stitch(3, 4, k.kind, k.colour);
        EXPECT_EQ(cell(c, 3, 4), k.after);
        EXPECT_EQ(c.culMark(3, 4), 1);
        EXPECT_EQ(c.painted, (std::set<std::pair<int, int>>{{3, 4}}));
    }
}

TEST(AddStitch, OutsideTheDesignNothingHappens) {
    TracingChart c(10, 8);
    for (auto [x, y] : {std::pair{10, 0}, {0, 8}, {-1, 0}, {0, -1}, {999, 999}})
        c.Add_Stitch(x, y, 1, 5);
    EXPECT_TRUE(c.painted.empty());
    EXPECT_TRUE(c.Stitches1 == Chart().Stitches1);
    // The last cell of a 10 by 8 chart, to show that the limits stop just past it.
    c.Add_Stitch(9, 7, 1, 5);
    EXPECT_EQ(c.cul1(9, 7), 5);
}

// Kind 72 changes the progress mark, not the colours. The mark is cleared in place of being set
// when Control is held or when currcolor is 0.
TEST(AddStitch, ProgressMark) {
    TracingChart c(10, 8);
    c.mirrorwanted = c.vMirrorwanted = true;
    c.Add_Stitch(2, 3, 72, 0);
    EXPECT_EQ(c.culMark(2, 3), 1);
    EXPECT_TRUE(c.bThereIsMarkup);
    // The opposite cell of (2, 3) is 10 - 1 - 2 = 7 across and 8 - 1 - 3 = 4 down.
    EXPECT_EQ(c.culMark(7, 4), 0) << "copies are not marked";
    EXPECT_EQ(c.painted.size(), 4u) << "but they are repainted";

    c.control = true;
    c.Add_Stitch(2, 3, 72, 0);
    EXPECT_EQ(c.culMark(2, 3), 0);
    c.control = false;
    c.Add_Stitch(2, 3, 72, 0);
    c.currcolor = 0;
    c.Add_Stitch(2, 3, 72, 0);
    EXPECT_EQ(c.culMark(2, 3), 0);
}

// Where the copies land, on an even and an odd chart, with each symmetry setting.
TEST(AddStitch, SymmetryCopyPositions) {
    struct Case {
        const char* name;
        int w, h;
        bool lr, tb, rot;
        int x, y;
        std::set<std::pair<int, int>> written;
    };
    // A mirrored column is w - 1 - x and a mirrored row h - 1 - y. Rotation applies only with both
    // mirrors on, and sends (x, y) to (w - 1 - y, x) and (y, h - 1 - x) as well as the opposite
    // point. From (9, 7) on 10 by 8 those two are (2, 9) and (7, -2), both outside, so only (0, 0)
    // is added.
    const Case cases[] = {
        {"none", 10, 8, false, false, true, 2, 3, {{2, 3}}},
        {"left-right even", 10, 8, true, false, true, 2, 3, {{2, 3}, {7, 3}}},
        {"top-bottom even", 10, 8, false, true, true, 2, 3, {{2, 3}, {2, 4}}},
        {"both even", 10, 8, true, true, false, 2, 3, {{2, 3}, {7, 3}, {2, 4}, {7, 4}}},
        {"rotation even", 10, 8, true, true, true, 2, 3, {{2, 3}, {6, 2}, {3, 5}, {7, 4}}},
        {"rotation skips outside", 10, 8, true, true, true, 9, 7, {{9, 7}, {0, 0}}},
        {"left-right odd", 9, 7, true, false, true, 1, 1, {{1, 1}, {7, 1}}},
        {"both odd", 9, 7, true, true, false, 1, 1, {{1, 1}, {7, 1}, {1, 5}, {7, 5}}},
        {"rotation odd square", 9, 9, true, true, true, 1, 2, {{1, 2}, {6, 1}, {2, 7}, {7, 6}}},
        {"centre odd", 9, 7, true, true, false, 4, 3, {{4, 3}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        TracingChart c(k.w, k.h);
        c.mirrorwanted = k.lr;
        c.vMirrorwanted = k.tb;
        c.bRotatewanted = k.rot;
        c.Add_Stitch(k.x, k.y, 1, 6);
        std::set<std::pair<int, int>> coloured;
        // The scan runs past the edge of each chart, so a copy written outside the design would
        // show up too.
        for (int x = 0; x < 12; ++x)
            for (int y = 0; y < 12; ++y)
                if (c.cul1(x, y) == 6) coloured.insert({x, y});
        EXPECT_EQ(coloured, k.written);
        EXPECT_EQ(c.painted, k.written);
    }
}

// Each copy mirrors the triangle: left-right swaps direction and plane, top-bottom the direction,
// the point copy the plane.
TEST(AddStitch, HalfStitchCopiesMirrorTheTriangle) {
    struct Case {
        int kind;
        Cell at, lr, tb, pt;
    };
    const Case cases[] = {
        {2, {6, 0, 1}, {0, 6, 2}, {6, 0, 2}, {0, 6, 1}},
        {3, {0, 6, 1}, {6, 0, 2}, {0, 6, 2}, {6, 0, 1}},
        {4, {6, 0, 2}, {0, 6, 1}, {6, 0, 1}, {0, 6, 2}},
        {5, {0, 6, 2}, {6, 0, 1}, {0, 6, 1}, {6, 0, 2}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.kind);
        TracingChart c(10, 8);
        c.mirrorwanted = c.vMirrorwanted = true;
        // Rotation is off so that the other three cells hold mirror images and not quarter turns.
        c.bRotatewanted = false;
        c.Add_Stitch(2, 3, k.kind, 6);
        EXPECT_EQ(cell(c, 2, 3), k.at);
        EXPECT_EQ(cell(c, 7, 3), k.lr);
        EXPECT_EQ(cell(c, 2, 4), k.tb);
        EXPECT_EQ(cell(c, 7, 4), k.pt);
    }
}

TEST(AddStitch, CentreColumnHalfStitchBecomesFull) {
    TracingChart c(9, 8);
    c.mirrorwanted = true;
    // Column 4 of 9 is its own mirror, 9 - 1 - 4 = 4, so both triangles land in one cell. Having
    // the same colour, they are kept as a whole cell.
    c.Add_Stitch(4, 2, 2, 5);
    EXPECT_EQ(cell(c, 4, 2), (Cell{5, 0, 0}));
}

// On cells that break the whole-cell invariant, the top-bottom copy of kind 2 and the point copy of
// kind 5 carry colour 1 into colour 2 even when it is 0.
TEST(AddStitch, ForcedCarryOnTopBottomOfKind2) {
    TracingChart c(10, 8);
    c.vMirrorwanted = true;
    // Direction 0 with a second colour does not occur in a proper whole cell. The copy from (2, 3)
    // lands here, as 8 - 1 - 3 = 4; the 0 from colour 1 replaces the 9, and 6 becomes colour 1.
    setCell(c, 2, 4, {0, 9, 0});
    c.Add_Stitch(2, 3, 2, 6);
    EXPECT_EQ(cell(c, 2, 4), (Cell{6, 0, 2}));
}

} // namespace
