#include "chart/AutoOutline.h"
#include "chart/BackStitch.h"
#include "chart/Chart.h"
#include "chart/ShapeEdits.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace {

using Seg = std::tuple<int, int, int, int>;

// A chart of w x h cells all of colour `background`.
Chart filledChart(int w, int h, int background) {
    Chart c;
    c.ChartWidth = w;
    c.ChartHeight = h;
    c.palTotalcols = 4;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            c.SetFull(x, y, background);
    return c;
}

void split(Chart& c, int x, int y, int colour1, int colour2, int dir) {
    c.SetCul1(x, y, colour1);
    c.SetCul2(x, y, colour2);
    c.SetHSDir(x, y, dir);
}

std::vector<Seg> segs(const std::vector<OutlineSegment>& s) {
    std::vector<Seg> out;
    for (const OutlineSegment& o : s)
        out.emplace_back(o.x1, o.y1, o.x2, o.y2);
    return out;
}

// The sides of a whole-cell area, found the plain way: a breadth-first walk, then every side whose
// neighbour has another colour (no top side in row 0).
std::set<Seg> referenceOutline(const Chart& c, int x0, int y0) {
    const int d = c.cul1(x0, y0);
    std::set<std::pair<int, int>> seen{{x0, y0}};
    std::deque<std::pair<int, int>> todo{{x0, y0}};
    std::set<Seg> sides;
    while (!todo.empty()) {
        const auto [x, y] = todo.front();
        todo.pop_front();
        const std::pair<int, int> next[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& [nx, ny] : next)
            if (nx >= 0 && ny >= 0 && nx < c.ChartWidth && ny < c.ChartHeight && c.cul1(nx, ny) == d &&
                seen.insert({nx, ny}).second)
                todo.emplace_back(nx, ny);
        if (y >= 1 && c.cul1(x, y - 1) != d) sides.insert({x, y, x + 1, y});
        if (c.cul1(x - 1, y) != d) sides.insert({x, y, x, y + 1});
        if (c.cul1(x, y + 1) != d) sides.insert({x, y + 1, x + 1, y + 1});
        if (c.cul1(x + 1, y) != d) sides.insert({x + 1, y, x + 1, y + 1});
    }
    return sides;
}

TEST(AutoOutline, SingleCellGetsItsFourSidesInOrderAsBackstitches) {
    Chart c = filledChart(20, 20, 2);
    c.SetFull(5, 5, 1);
    const std::vector<Seg> expected = {{5, 5, 6, 5}, {5, 5, 5, 6}, {5, 6, 6, 6}, {6, 5, 6, 6}};
    EXPECT_EQ(segs(outlineSegments(c, 5, 5, 3)), expected);

    const CellPlane before = c.Stitches1;
    EXPECT_EQ(Autooutline(c, 5, 5, 3, 4), 4);
    EXPECT_EQ(c.Stitches1, before);
    std::vector<Seg> stored;
    for (const auto& [key, line] : std::as_const(c.colBackStitches)) {
        EXPECT_EQ(line.cul, 4);
        EXPECT_EQ(key, BackstitchLineKey(line));
        stored.emplace_back(int(line.x1), int(line.y1), int(line.x2), int(line.y2));
    }
    EXPECT_EQ(stored, expected);

    // An area is never outlined in its own colour, and an empty cell has no area.
    EXPECT_TRUE(outlineSegments(c, 5, 5, 1).empty());
    c.SetFull(7, 7, 0);
    EXPECT_TRUE(outlineSegments(c, 7, 7, 3).empty());
    EXPECT_TRUE(outlineSegments(c, 25, 5, 3).empty());
}

TEST(AutoOutline, ChartEdgesAreOutlinedExceptTheTopOfRowZero) {
    // The whole chart is the area: its left, right and bottom edges, no top edge.
    Chart c = filledChart(3, 2, 1);
    const std::set<Seg> expected = {{0, 0, 0, 1}, {0, 1, 0, 2}, {3, 0, 3, 1}, {3, 1, 3, 2},
                                    {0, 2, 1, 2}, {1, 2, 2, 2}, {2, 2, 3, 2}};
    const std::vector<Seg> got = segs(outlineSegments(c, 1, 1, 0));
    EXPECT_EQ(std::set<Seg>(got.begin(), got.end()), expected);
    EXPECT_EQ(got.size(), expected.size());

    // In row 1 under a row 0 of another colour the top sides are drawn.
    Chart d = filledChart(3, 3, 1);
    for (int x = 0; x < 3; ++x)
        d.SetFull(x, 0, 2);
    const std::vector<Seg> below = segs(outlineSegments(d, 0, 2, 0));
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(std::count(below.begin(), below.end(), Seg{x, 1, x + 1, 1}), 1) << x;
}

TEST(AutoOutline, SplitCellsAndSplitNeighbours) {
    struct Case {
        const char* what;
        std::vector<std::tuple<int, int, int, int, int>> cells; // x, y, colour 1, colour 2, direction
        std::vector<Seg> expected;
    };
    const Case cases[] = {
        {"own cell split 1: no top, no right, its diagonal",
         {{5, 5, 1, 2, 1}},
         {{5, 5, 5, 6}, {5, 6, 6, 6}, {5, 5, 6, 6}}},
        {"own cell split 2: no bottom, no right, its diagonal",
         {{5, 5, 1, 2, 2}},
         {{5, 5, 6, 5}, {5, 5, 5, 6}, {5, 6, 6, 5}}},
        {"left neighbour split 1 with the colour above right, other colour above it",
         {{5, 5, 1, 0, 0}, {4, 5, 2, 1, 1}},
         {{5, 5, 6, 5}, {4, 5, 5, 5}, {4, 5, 5, 6}, {5, 6, 6, 6}, {6, 5, 6, 6}}},
        {"the same with the area's colour above it: no top side for the neighbour",
         {{5, 5, 1, 0, 0}, {4, 5, 2, 1, 1}, {4, 4, 1, 0, 0}},
         {{5, 5, 6, 5}, {4, 5, 5, 6}, {5, 6, 6, 6}, {6, 5, 6, 6}}},
        {"left neighbour split 2 with the colour below right",
         {{5, 5, 1, 0, 0}, {4, 5, 2, 1, 2}},
         {{5, 5, 6, 5}, {4, 6, 5, 6}, {4, 6, 5, 5}, {5, 6, 6, 6}, {6, 5, 6, 6}}},
        {"cell above split 2 with the colour below right",
         {{5, 5, 1, 0, 0}, {5, 4, 2, 1, 2}},
         {{5, 5, 6, 4}, {6, 5, 6, 4}, {5, 5, 5, 6}, {5, 6, 6, 6}, {6, 5, 6, 6}}},
        {"cell below split 1 with the colour above right",
         {{5, 5, 1, 0, 0}, {5, 6, 2, 1, 1}},
         {{5, 5, 6, 5}, {5, 5, 5, 6}, {5, 6, 6, 7}, {6, 6, 6, 7}, {6, 5, 6, 6}}},
    };
    for (const Case& k : cases) {
        Chart c = filledChart(20, 20, 2);
        for (const auto& [x, y, c1, c2, dir] : k.cells)
            split(c, x, y, c1, c2, dir);
        EXPECT_EQ(segs(outlineSegments(c, 5, 5, 3)), k.expected) << k.what;
    }
}

TEST(AutoOutline, LargeSolidAreaIsOutlinedByItsFourSidesAlone) {
    // Far more cells than a fixed seed stack holds.
    Chart c = filledChart(400, 400, 2);
    for (int x = 100; x < 300; ++x)
        for (int y = 100; y < 300; ++y)
            c.SetFull(x, y, 1);
    const std::vector<Seg> got = segs(outlineSegments(c, 217, 151, 3));
    std::set<Seg> expected;
    for (int i = 100; i < 300; ++i) {
        expected.insert({i, 100, i + 1, 100});
        expected.insert({i, 300, i + 1, 300});
        expected.insert({100, i, 100, i + 1});
        expected.insert({300, i, 300, i + 1});
    }
    EXPECT_EQ(got.size(), 800u);
    EXPECT_EQ(std::set<Seg>(got.begin(), got.end()), expected);
}

TEST(AutoOutline, RaggedAreasAreFoundWhole) {
    // Random cells of the area's colour form a ragged, holed area: every side of it is outlined once.
    for (const quint32 seed : {1u, 2u, 3u}) {
        QRandomGenerator random(seed);
        Chart c = filledChart(300, 200, 2);
        for (int x = 0; x < 300; ++x)
            for (int y = 0; y < 200; ++y)
                if (random.bounded(100) < 62) c.SetFull(x, y, 1);
        c.SetFull(150, 100, 1);
        const std::vector<Seg> got = segs(outlineSegments(c, 150, 100, 3));
        const std::set<Seg> expected = referenceOutline(c, 150, 100);
        EXPECT_GT(expected.size(), 2000u) << seed;
        EXPECT_EQ(got.size(), expected.size()) << seed;
        EXPECT_EQ(std::set<Seg>(got.begin(), got.end()), expected) << seed;
    }
}

TEST(AutoOutline, PalettesAboveOneHundredTwentyColoursAreOutlinedAndLeftAsTheyWere) {
    Chart c = filledChart(30, 30, 120);
    c.palTotalcols = 121;
    for (int x = 3; x < 9; ++x)
        for (int y = 4; y < 7; ++y)
            c.SetFull(x, y, 121);
    split(c, 9, 5, 121, 120, 1);
    const Chart before = c;
    // Six tops, three lefts, seven bottoms, two rights and the split cell's diagonal.
    EXPECT_EQ(Autooutline(c, 3, 4, 1, 1), 19);
    EXPECT_EQ(c.Stitches1, before.Stitches1);
    EXPECT_EQ(c.Stitches2, before.Stitches2);
    EXPECT_EQ(c.StitchesDir, before.StitchesDir);
    EXPECT_TRUE(c.colBackStitches.contains(BackstitchLineKey(9, 5, 10, 6)));
}

// A segment that cannot be placed part-way leaves every line as it was, order and replaced colours
// included, with the mirror copies undone too; the error reaches the caller.
TEST(AutoOutline, FailurePartWayLeavesTheLinesAsTheyWere) {
    Chart c = filledChart(20, 20, 2);
    for (int x = 4; x < 8; ++x)
        for (int y = 4; y < 7; ++y)
            c.SetFull(x, y, 1);
    c.mirrorwanted = true;
    // Lines already there, one of them on the outline in another colour.
    for (const auto& [x1, y1, x2, y2, colour] : std::vector<std::tuple<int, int, int, int, int>>{
             {0, 0, 1, 1, 3}, {4, 4, 5, 4, 2}, {10, 10, 11, 10, 3}}) {
        BackStitch line;
        line.x1 = x1;
        line.y1 = y1;
        line.x2 = x2;
        line.y2 = y2;
        line.cul = colour;
        line.CreateStringVersion();
        c.colBackStitches.insert(BackstitchLineKey(line), line);
    }
    const OrderedDict<BackStitch> before = c.colBackStitches;
    const std::size_t total = outlineSegments(c, 5, 5, 3).size();
    ASSERT_EQ(total, 14u);
    for (const std::size_t failAt : {std::size_t(0), std::size_t(1), total / 2, total - 1}) {
        std::size_t placed = 0;
        const OutlinePlacer failing = [&](Chart& chart, const OutlineSegment& s, int colour) {
            if (placed++ == failAt) throw std::runtime_error("no room for another line");
            placeLine(chart, s.x1, s.y1, s.x2, s.y2, colour, 0);
        };
        EXPECT_THROW(Autooutline(c, 5, 5, 3, 4, failing), std::runtime_error) << failAt;
        EXPECT_TRUE(c.colBackStitches == before) << failAt;
        EXPECT_EQ(c.colBackStitches.find(BackstitchLineKey(4, 4, 5, 4))->cul, 2) << failAt;
    }
    // Without a failure the outline and its mirror image go in.
    EXPECT_EQ(Autooutline(c, 5, 5, 3, 4), int(total));
    EXPECT_EQ(c.colBackStitches.size(), 2 * qsizetype(total) + 2);
}

} // namespace
