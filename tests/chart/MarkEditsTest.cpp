/*
 * Checks the edits that place, mirror, erase and recolour marks directly on a Chart. Most tests
 * build a small chart, run one edit and compare what is left in colKnots or colBackStitches. Both
 * collections are looked up by a text key made from the mark's own data, so an edit that changes
 * position or kind must store the mark under the matching key. Mirrored copies start from the
 * reflected or turned anchor and are then shifted by the mark's size, because the anchor of a
 * block is its top left corner.
 */
#include "chart/MarkEdits.h"
#include "chart/Chart.h"

#include <QImage>

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace {

// (kind, x, y, colour) of every stored mark, and each stored under its own key.
using Mark = std::tuple<qint64, double, double, qint64>;
// Returning a set makes comparisons independent of storage order. Positions are compared exactly,
// so 3.01 and 3.04 differ here even though they share a key.
std::set<Mark> marksOf(const Chart& chart) {
    std::set<Mark> out;
    for (const auto& [key, knot] : chart.colKnots) {
        EXPECT_EQ(key, KnotDictKey(knot));
        out.insert({knot.bIsBead, knot.x1, knot.y1, knot.Cul});
    }
    return out;
}

// h asks for a left-right copy and v for a top-bottom copy. rotate turns the copies instead of
// reflecting them, but has an effect just when h and v are both set.
Chart chartOf(int width, int height, bool h, bool v, bool rotate) {
    Chart chart;
    chart.ChartWidth = width;
    chart.ChartHeight = height;
    chart.mirrorwanted = h;
    chart.vMirrorwanted = v;
    chart.bRotatewanted = rotate;
    return chart;
}

TEST(AddBead, SymmetryGivesTheDocumentedPositions) {
    struct Case {
        const char* name;
        bool h, v, rotate;
        double x, y;
        std::set<Mark> expected;
    };
    // Marks are listed as kind, x, y, colour. On this 40 by 30 chart a left-right copy of x = 4
    // lands at 40 - 4 = 36, and a top-bottom copy of y = 5 at 30 - 5 = 25. On the axis 40 - 20 is
    // 20 again, so original and copy share one key and one mark remains.
    const Case cases[] = {
        {"none", false, false, true, 3, 5, {{0, 3, 5, 2}}},
        {"left-right", true, false, false, 4, 5, {{0, 4, 5, 2}, {0, 36, 5, 2}}},
        {"top-bottom", false, true, false, 4, 5, {{0, 4, 5, 2}, {0, 4, 25, 2}}},
        {"four-way", true, true, false, 3, 5, {{0, 3, 5, 2}, {0, 37, 5, 2}, {0, 3, 25, 2}, {0, 37, 25, 2}}},
        // (x, y), (W - y, x), (y, H - x), (W - x, H - y)
        {"rotated", true, true, true, 3, 5, {{0, 3, 5, 2}, {0, 35, 3, 2}, {0, 5, 27, 2}, {0, 37, 25, 2}}},
        // Mirror flag alone with rotation asked: rotation needs both mirrors.
        {"rotate without both", true, false, true, 4, 5, {{0, 4, 5, 2}, {0, 36, 5, 2}}},
        {"on the axis", true, false, false, 20, 5, {{0, 20, 5, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chart chart = chartOf(40, 30, c.h, c.v, c.rotate);
        Add_Bead(chart, c.x, c.y, 2, 0);
        EXPECT_EQ(marksOf(chart), c.expected);
    }
}

TEST(AddBead, ReplacesNeverTogglesAndKeysToOneDecimal) {
    Chart chart = chartOf(40, 30, false, false, false);
    Add_Bead(chart, 3.01, 4, 1, 0);
    Add_Bead(chart, 3.04, 4, 3, 0); // same key text: the same place
    Add_Bead(chart, 3.04, 4, 3, 0); // again: still there
    Add_Bead(chart, 3.04, 4, 2, 1); // a bead beside the knot
    // The later position, 3.04, replaces 3.01 along with the colour. The bead survives beside the
    // knot because the kind is part of the key.
    EXPECT_EQ(marksOf(chart), (std::set<Mark>{{0, 3.04, 4, 3}, {1, 3.04, 4, 2}}));
}

TEST(AddBead, ColourZeroRemovesOnlyThatKindAndItsCopies) {
    Chart chart = chartOf(40, 30, true, true, false);
    Add_Bead(chart, 3, 5, 2, 0);
    Add_Bead(chart, 3, 5, 4, 1);
    Add_Bead(chart, 10, 10, 4, 0);
    // Three marks with four-way symmetry.
    ASSERT_EQ(chart.colKnots.size(), 12);
    const std::vector<Knot> painted = Add_Bead(chart, 3, 5, 0, 0);
    EXPECT_TRUE(painted.empty());
    std::set<Mark> left = marksOf(chart);
    EXPECT_EQ(left.size(), 8u);
    // The removed knots stood at x = 3 and 37. What may remain is the four beads and the four
    // knots at x = 10 and 30.
    for (const Mark& m : left)
        EXPECT_TRUE(std::get<0>(m) == 1 || std::get<1>(m) == 10 || std::get<1>(m) == 30);
}

TEST(AddBead, ReturnsTheCopiesToPaint) {
    Chart chart = chartOf(40, 30, true, false, false);
    // The returned list leaves out the mark the caller placed and holds just its copies, here one
    // at 40 - 10.5 = 29.5.
    const std::vector<Knot> copies = Add_Bead(chart, 10.5, 3, 2, 0);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].x1, 29.5);
    EXPECT_EQ(copies[0].Cul, 2);
}

// A rotated copy that becomes its partner kind is stored, and erased, under its final kind's key.
TEST(AddBead, RotatedCopiesKeepTheirFinalKind) {
    Chart chart = chartOf(40, 40, true, true, true);
    // Kind 4 is one cell wide and half a cell high, and a quarter turn makes it kind 3. The copy
    // at (40 - 2, 5) = (38, 5) then moves left by its new width of 0.5 to 37.5.
    Add_Bead(chart, 5, 2, 1, 4);
    EXPECT_EQ(marksOf(chart),
              (std::set<Mark>{{4, 5, 2, 1}, {3, 37.5, 5, 1}, {3, 2, 34, 1}, {4, 34, 37.5, 1}}));
    EXPECT_TRUE(chart.colKnots.contains(QStringLiteral("VRT37.5_5")));
    // Erasing has to turn the copies the same way before it builds their keys. With the key of
    // kind 4, the two turned copies would stay behind.
    Add_Bead(chart, 5, 2, 0, 4);
    EXPECT_TRUE(chart.colKnots.isEmpty());
}

TEST(AdjustforMirror, MovesCopiesOntoTheMirrorImage) {
    struct Case {
        const char* name;
        qint64 kind;
        bool rotate;
        double x, y;
        bool h, v;
        Mark expected; // kind, x, y (colour unused)
    };
    // The input is the reflected or turned anchor before any shift. With rotate set, h alone means
    // a quarter turn clockwise, v alone one anticlockwise, and both a half turn. Example: ThreeTwo
    // is 1.5 by 1, so the four-way case goes from (30, 5) to (28.5, 4), while its quarter turn
    // becomes kind 7, one cell wide, and goes to (29, 5).
    const Case cases[] = {
        {"HOR quarter turn clockwise", 4, true, 38, 5, true, false, {3, 37.5, 5, 0}},
        {"HOR quarter turn anticlockwise", 4, true, 2, 35, false, true, {3, 2, 34, 0}},
        {"HOR half turn", 4, true, 35, 38, true, true, {4, 34, 37.5, 0}},
        {"HOR left-right", 4, false, 35, 2, true, false, {4, 34, 2, 0}},
        {"ThreeTwo quarter turn", 6, true, 30, 5, true, false, {7, 29, 5, 0}},
        {"ThreeTwo four-way", 6, false, 30, 5, true, true, {6, 28.5, 4, 0}},
        {"Two", 5, false, 40, 30, true, true, {5, 39, 29, 0}},
        {"knitting mark turned stays across", 16, true, 30, 5, true, false, {16, 23, 5, 0}},
        // Quarter marks and the mini key are shifted like the other blocks.
        {"Qtr", 2, false, 35, 2, true, false, {2, 34.5, 2, 0}},
        {"minikey", 10, false, 35, 38, true, true, {10, 34, 37, 0}},
        {"French knot is a point", 0, true, 29.5, 3, true, false, {0, 29.5, 3, 0}},
        {"button is a point", 42, false, 29.5, 3, true, true, {42, 29.5, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both mirrors stay on in the chart because rotation needs them; h and v of the case say
        // which copy is being adjusted.
        Chart chart = chartOf(40, 40, true, true, c.rotate);
        Knot knot;
        knot.bIsBead = c.kind;
        knot.x1 = c.x;
        knot.y1 = c.y;
        AdjustforMirror(chart, knot, c.h, c.v);
        EXPECT_EQ(Mark(knot.bIsBead, knot.x1, knot.y1, 0), c.expected);
    }
}

// Stores the mark directly, so no symmetry copies are added and the counts stay predictable.
void addKnot(Chart& chart, qint64 kind, double x, double y) {
    Knot k;
    k.bIsBead = kind;
    k.x1 = x;
    k.y1 = y;
    k.Cul = 1;
    chart.colKnots.insert(KnotDictKey(k), k);
}

void addLine(Chart& chart, double x1, double y1, double x2, double y2) {
    BackStitch line;
    line.x1 = x1;
    line.y1 = y1;
    line.x2 = x2;
    line.y2 = y2;
    line.cul = 1;
    line.CreateStringVersion();
    chart.colBackStitches.insert(BackstitchLineKey(line), line);
}

TEST(EraseKnots, PointMarksByTheirAnchorInTheArea) {
    Chart chart;
    for (double x : {2.5, 3.0, 5.5, 6.0, 6.5})
        addKnot(chart, 0, x, 4);
    addKnot(chart, 42, 4, 6);  // bottom border line
    addKnot(chart, 6, 4.5, 5); // a ThreeTwo reaching beyond the area
    addKnot(chart, 6, 1.5, 3); // one covering the first column from outside
    addKnot(chart, 1, 4, 6.5); // below
    addLine(chart, 3, 3, 4, 4);
    // Columns and rows 3 to 5, both included, so the area spans 3.0 to 6.0. Marks on the border
    // line at 6.0 go, while those at 2.5 and 6.5 stay.
    const MarkArea area{3, 3, 5, 5, nullptr};
    EXPECT_EQ(eraseknots(chart, EraseWhat::PointMarks, area), 5);
    std::set<std::pair<double, double>> left;
    for (const auto& [key, knot] : chart.colKnots)
        left.insert({knot.x1, knot.y1});
    EXPECT_EQ(left, (std::set<std::pair<double, double>>{{2.5, 4}, {6.5, 4}, {1.5, 3}, {4, 6.5}}));
    EXPECT_EQ(chart.colBackStitches.size(), 1);
}

TEST(EraseKnots, LinesOnlyWhenBothEndsAreInside) {
    Chart chart;
    addLine(chart, 2, 3, 5, 6); // corner to corner of columns 2..4, rows 3..5
    addLine(chart, 3, 4, 6, 4); // crosses the right border
    addLine(chart, 1, 4, 3, 4); // crosses the left border
    addKnot(chart, 0, 3, 4);
    // Columns 2 to 4 and rows 3 to 5 reach from x = 2 to 5 and y = 3 to 6. Ends on that border
    // count as inside, so the corner to corner line is erased.
    EXPECT_EQ(eraseknots(chart, EraseWhat::Backstitches, MarkArea{2, 3, 4, 5, nullptr}), 1);
    EXPECT_FALSE(chart.colBackStitches.contains(BackstitchLineKey(2, 3, 5, 6)));
    EXPECT_EQ(chart.colBackStitches.size(), 2);
    EXPECT_EQ(chart.colKnots.size(), 1);
}

TEST(EraseKnots, MaskDecidesByTheCellOfTheAnchorOrFirstEnd) {
    QImage mask(1000, 1000, QImage::Format_RGB32);
    mask.fill(Qt::white);
    mask.setPixel(3, 4, qRgb(0, 0, 0));
    mask.setPixel(4, 4, qRgb(29, 255, 255)); // red below 30 counts as inside
    Chart chart;
    addKnot(chart, 0, 3, 4);
    addKnot(chart, 1, 3.5, 4.5); // same cell
    addKnot(chart, 0, 5, 4);     // in the rectangle, outside the mask
    // Drops to cell 4 rather than rounding to 5, so the mask pixel at (4, 4) decides and this knot
    // is erased.
    addKnot(chart, 0, 4.9, 4);
    addLine(chart, 3, 4, 5, 5); // first end in the mask
    // Line keys depend on direction, so both lines are stored. This one starts in cell (5, 5),
    // which is white in the mask, and survives.
    addLine(chart, 5, 5, 3, 4); // the same line the other way
    const MarkArea area{2, 3, 5, 5, &mask};
    EXPECT_EQ(eraseknots(chart, EraseWhat::PointMarks, area), 3);
    EXPECT_EQ(chart.colKnots.size(), 1);
    EXPECT_EQ(eraseknots(chart, EraseWhat::Backstitches, area), 1);
    EXPECT_TRUE(chart.colBackStitches.contains(BackstitchLineKey(5, 5, 3, 4)));
    EXPECT_FALSE(IsInLassoImage(nullptr, 3, 4));
    EXPECT_FALSE(IsInLassoImage(&mask, -1, 4));
}

TEST(ChangeAllBackstitch, RecoloursEveryKindOfLine) {
    Chart chart;
    addLine(chart, 1, 1, 2, 2);
    addLine(chart, 3, 1, 4, 2);
    chart.colBackStitches.find(BackstitchLineKey(3, 1, 4, 2))->DaisyType = 2;
    // Colour 0 is no colour for a line here: the call must change nothing.
    changeAllBackstitch(chart, 0);
    for (const auto& [key, line] : chart.colBackStitches)
        EXPECT_EQ(line.cul, 1);
    changeAllBackstitch(chart, 7);
    for (const auto& [key, line] : chart.colBackStitches) {
        EXPECT_EQ(line.cul, 7);
        // The fifth field of the text form is the colour, so the text has to be rebuilt with each
        // recolouring. The key holds no colour and stays valid.
        EXPECT_EQ(line.StringVersion.section(u'|', 4, 4), QStringLiteral("7"));
        EXPECT_EQ(key, BackstitchLineKey(line));
    }
}

} // namespace
