/*
 * Checks how a chart stores its cells: a cell is reached by position or by a single index, x *
 * 1000 + y, in planes of 1000 by 1000. Reads outside the planes answer 0, writes there are
 * dropped, and a value that does not fit a byte leaves the cell as it was. Further tests fix the
 * starting values of a new chart, the rules of its state flags, and that a copy has its own cells,
 * knots and names. Each test builds its own charts, so their order does not matter.
 */
#include "chart/Chart.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ChartCells, NewChartDefaults) {
    Chart c;
    EXPECT_EQ(c.palRGB[0], QColor(255, 255, 255));
    EXPECT_EQ(c.currcolor, 1);
    EXPECT_EQ(c.palTotalcols, 0);
    EXPECT_EQ(c.ProgressMarker, -3000);
    EXPECT_DOUBLE_EQ(c.hpival, 14.0);
    EXPECT_TRUE(c.bRotatewanted);
    EXPECT_FALSE(c.palRGBBlend[257].has_value());
    EXPECT_FALSE(c.bchangedsincesave());
}

TEST(ChartCells, ReadsByPositionAndIndexAgree) {
    Chart c;
    c.SetCul1(0, 0, 3);
    // The far corner of the plane: 999 * 1000 + 999 = 999999, the last valid index.
    c.SetCul1(999, 999, 7);
    c.SetCul1(5, 0, 9);
    EXPECT_EQ(c.cul1(0), 3);
    EXPECT_EQ(c.cul1(0, 0), 3);
    EXPECT_EQ(c.cul1(999999), 7);
    EXPECT_EQ(c.cul1(CellIndex(5, 0)), 9);
    EXPECT_EQ(CellIndex(5, 0), 5000);
}

// Coordinates and indices outside the planes: reads give 0, writes change nothing anywhere.
TEST(ChartCells, OutsideThePlanesIsRefused) {
    Chart c;
    c.SetCul1(4, 999, 8); // the cell that (5, -1) would alias
    struct Case {
        int x, y;
    };
    // A check of the index alone would let some of these through: (3, 1500) gives 3 * 1000 + 1500
    // = 4500, which is the valid cell (4, 500). Both coordinates need a check of their own.
    const Case outside[] = {{5, -1}, {-1, 5}, {1000, 0}, {0, 1000}, {-1, -1}, {1000, 1000}, {3, 1500}};
    for (const auto& p : outside) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(c.cul1(p.x, p.y), 0);
        EXPECT_EQ(c.cul2(p.x, p.y), 0);
        EXPECT_EQ(c.hsdir(p.x, p.y), 0);
        EXPECT_EQ(c.culMark(p.x, p.y), 0);
        c.SetCul1(p.x, p.y, 5);
        c.SetCul2(p.x, p.y, 5);
        c.SetHSDir(p.x, p.y, 1);
        c.SetMarkup(p.x, p.y, 1);
        c.SetFull(p.x, p.y, 6);
        c.MakeFull(p.x, p.y, 6);
    }
    for (int index : {-1, 1000000, -1000, 2000000}) {
        EXPECT_EQ(c.cul1(index), 0);
        EXPECT_EQ(c.cul2(index), 0);
        EXPECT_EQ(c.hsdir(index), 0);
        EXPECT_EQ(c.CulMark(index), 0);
        c.SetCul1(index, 5);
        // GetAllValues does not touch its outputs for a bad index, so -7 must survive; a caller
        // has to set them beforehand.
        int c1 = -7, c2 = -7, dir = -7;
        c.GetAllValues(index, c1, c2, dir);
        EXPECT_EQ(c1, -7);
        EXPECT_EQ(c2, -7);
        EXPECT_EQ(dir, -7);
    }
    // Only the one cell set at the start holds anything.
    Chart fresh;
    fresh.SetCul1(4, 999, 8);
    EXPECT_TRUE(c.Stitches1 == fresh.Stitches1);
    EXPECT_TRUE(c.Stitches2 == fresh.Stitches2);
    EXPECT_TRUE(c.StitchesDir == fresh.StitchesDir);
    EXPECT_TRUE(c.StitchesMarkup == fresh.StitchesMarkup);
}

TEST(ChartCells, ValuesOutsideAByteAreNotWritten) {
    Chart c;
    c.SetCul1(1, 1, 4);
    // Cut down to a byte, 256 would be stored as 0, -1 as 255 and 300 as 44; the 4 has to stay.
    c.SetCul1(1, 1, 256);
    c.SetCul1(1, 1, -1);
    c.SetFull(1, 1, 300);
    EXPECT_EQ(c.cul1(1, 1), 4);
}

// Split cells in both diagonal directions, and SetFull over them.
TEST(ChartCells, SplitCellsAndSetFull) {
    struct Case {
        int dir, c1, c2;
    };
    for (const Case k : {Case{1, 7, 8}, Case{2, 9, 3}, Case{1, 0, 5}, Case{2, 6, 0}}) {
        Chart c;
        c.SetCul1(10, 20, k.c1);
        c.SetCul2(10, 20, k.c2);
        c.SetHSDir(10, 20, k.dir);
        c.SetMarkup(10, 20, 1);
        int c1 = -1, c2 = -1, dir = -1;
        c.GetAllValues(CellIndex(10, 20), c1, c2, dir);
        EXPECT_EQ(c1, k.c1);
        EXPECT_EQ(c2, k.c2);
        EXPECT_EQ(dir, k.dir);
        EXPECT_EQ(c.hsdir(CellIndex(10, 20)), k.dir);
        EXPECT_EQ(c.cul2(CellIndex(10, 20)), k.c2);

        c.SetFull(10, 20, 0);
        EXPECT_EQ(c.cul1(10, 20), 0);
        EXPECT_EQ(c.cul2(10, 20), 0);
        EXPECT_EQ(c.hsdir(10, 20), 0);
        EXPECT_EQ(c.culMark(10, 20), 1) << "the mark is kept";
    }
    Chart c;
    c.MakeFull(3, 3, 9);
    int c1 = -1, c2 = -1, dir = -1;
    c.GetAllValues(CellIndex(3, 3), c1, c2, dir);
    EXPECT_EQ(c1, 9);
    EXPECT_EQ(c2, 0);
    EXPECT_EQ(dir, 0);
}

TEST(ChartCells, StateFlags) {
    Chart c;
    c.bchangedsincesave(false);
    // Calling the setter raises bRecentChange even when the value passed is false.
    EXPECT_TRUE(c.bRecentChange);
    EXPECT_FALSE(c.bchangedsincesave());
    c.bchangedsincesave(true);
    EXPECT_TRUE(c.bchangedsincesave());

    c.bPasteAsLayer(true);
    EXPECT_TRUE(c.bPasteAsLayer());
    // In the layer editor the getter answers false, although true was set just before.
    c.bIsLayerEditor = true;
    EXPECT_FALSE(c.bPasteAsLayer());
}

// Undo snapshots and outputs copy the chart: the copy must not share anything.
TEST(ChartCells, CopiesAreIndependent) {
    Chart a;
    a.SetFull(1, 2, 3);
    Knot k;
    k.x1 = 1;
    a.colKnots.insert(GetKnotKey(k), k);
    a.palName[4] = QStringLiteral("Red");
    Chart b = a;
    b.SetFull(1, 2, 9);
    b.colKnots.clear();
    b.palName[4] = QStringLiteral("Blue");
    EXPECT_EQ(a.cul1(1, 2), 3);
    EXPECT_EQ(a.colKnots.size(), 1);
    EXPECT_EQ(a.palName[4], QStringLiteral("Red"));
}

} // namespace
