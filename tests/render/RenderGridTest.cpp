// Grid lines, guide tints and the edge of the drawn area.
#include "RenderTestSupport.h"

using namespace rendertest;

namespace {
// A guide tint over the cloth: full red, with green and blue equal and between 181 and 229. Grid
// lines would fail this, so samples are taken in the middle of a cell.
bool tinted(QRgb c) {
    return qRed(c) == 255 && qGreen(c) < 230 && qGreen(c) > 180 && qGreen(c) == qBlue(c);
}
} // namespace

TEST(RenderGrid, ThinThickAndDashedLines) {
    // 305 pixels hold 25 columns of 12 with 5 left over.
    Rig r(40, 30, QSize(305, 200), 12);
    r.render();
    // Thick before chart column 10 and row 10; solid.
    EXPECT_EQ(r.at(120, 4), kThick);
    EXPECT_EQ(r.at(4, 120), kThick);
    // Thin lines dashed 3 on, 3 off from the top (left) at 12 pixels a cell.
    EXPECT_EQ(r.at(12, 1), kThin);
    EXPECT_EQ(r.at(12, 4), kCloth);
    EXPECT_EQ(r.at(12, 7), kThin);
    EXPECT_EQ(r.at(1, 24), kThin);
    EXPECT_EQ(r.at(4, 24), kCloth);
    // No line at the canvas's own left and top edges.
    EXPECT_EQ(r.at(0, 5), kCloth);
    EXPECT_EQ(r.at(5, 0), kCloth);
}

// The sample lies 4 pixels down the line, inside the first gap of a dashed line, so it shows the
// line colour only when the line is solid.
TEST(RenderGrid, ThinLinesSolidUpToTenPixelsOrWhenAsked) {
    {
        Rig r(40, 30, QSize(305, 200), 10);
        r.render();
        EXPECT_EQ(r.at(10, 4), kThin);
    }
    {
        Rig r(40, 30, QSize(305, 200), 11);
        r.render();
        EXPECT_EQ(r.at(11, 4), kCloth);
        r.set.mThinDash = false;
        r.render();
        EXPECT_EQ(r.at(11, 4), kThin);
    }
}

// A preference of 0 takes the interval from the fabric count, cut to a whole number: 14.9 still
// puts the thick line at column 14 and leaves 15 thin.
TEST(RenderGrid, ThickIntervalFromPreferenceOrFabricCount) {
    struct Case {
        int every;
        double hpival;
        int thickCol, thinCol;
    };
    for (const Case& k :
         {Case{10, 14.0, 20, 14}, Case{0, 14.0, 14, 10}, Case{0, 14.9, 14, 15}, Case{5, 14.0, 15, 14}}) {
        SCOPED_TRACE(k.every);
        Rig r(40, 30, QSize(305, 200), 6);
        r.chart.hpival = k.hpival;
        r.set.bLinesEveryInch = k.every;
        // Column 20 is the centre of 40 columns, and its centre line would cover the thick line
        // expected there.
        r.set.bViewCentres = false;
        r.render();
        EXPECT_EQ(r.at(k.thickCol * 6, 3), kThick);
        EXPECT_EQ(r.at(k.thinCol * 6, 3), kThin);
    }
}

TEST(RenderGrid, ScrolledGridFollowsChartColumns) {
    Rig r(40, 30, QSize(305, 200), 12);
    r.view.TopLeftX = 3;
    r.view.TopLeftY = 4;
    r.render();
    // Thick lines follow chart numbers: column 10 is 10 - 3 = 7 columns into the view, and row 10
    // is 10 - 4 = 6 rows down.
    EXPECT_EQ(r.at(7 * 12, 4), kThick);
    EXPECT_EQ(r.at(4, 6 * 12), kThick);
}

TEST(RenderGrid, CentreAndBorderLines) {
    Rig r(40, 30, QSize(400, 400), 10);
    r.chart.bIsborder = true;
    r.chart.borderLeft = r.chart.borderright = 5;
    r.chart.bordertop = r.chart.borderbottom = 5;
    r.render();
    EXPECT_EQ(r.at(200, 3), 0xE60000u) << "centre column 20";
    EXPECT_EQ(r.at(3, 150), 0xE60000u) << "centre row 15";
    // Border lines two pixels wide left of columns 5 and 34, above rows 5 and 25.
    for (int x : {50, 51, 340, 341})
        EXPECT_EQ(r.at(x, 3), 0x0000DCu) << x;
    for (int y : {50, 51, 250, 251})
        EXPECT_EQ(r.at(3, y), 0x0000DCu) << y;
    EXPECT_EQ(r.at(52, 3), kCloth);
    // Column 20 is also a multiple of 10, so the thick line reappears once the centre line is off.
    r.set.bViewCentres = false;
    r.render();
    EXPECT_EQ(r.at(200, 3), kThick);
}

TEST(RenderGrid, GuideTints) {
    Rig r(40, 30, QSize(500, 400), 10);
    r.view.iXGuides[3] = true;
    r.view.iYGuides[7] = true;
    r.render();
    EXPECT_TRUE(tinted(r.at(35, 5)));
    EXPECT_TRUE(tinted(r.at(5, 75)));
    EXPECT_EQ(r.at(45, 5), kCloth);

    r.view.iXGuides[3] = r.view.iYGuides[7] = false;
    // Rows are divided in the same way: 30 / 3 = 10, which tints row 20 as well.
    r.view.Guidelines = 9; // 40 / 3 = 13: columns 13, 26 and 39 tinted
    r.render();
    for (int col : {13, 26, 39})
        EXPECT_TRUE(tinted(r.at(col * 10 + 5, 5))) << col;
    EXPECT_EQ(r.at(14 * 10 + 5, 5), kCloth);
    EXPECT_TRUE(tinted(r.at(5, 20 * 10 + 5))) << "row 20 of 30";
}

TEST(RenderGrid, NoGridWhenHiddenOrTiny) {
    for (auto [cell, visible] : {std::pair{12, false}, std::pair{2, true}}) {
        Rig r(40, 30, QSize(305, 200), cell);
        r.chart.bGridVisible = visible;
        // A guide is set to show that tints disappear together with the grid.
        r.view.iXGuides[1] = true;
        r.render();
        EXPECT_EQ(r.at(cell, 1), kCloth);
        EXPECT_EQ(r.at(cell * 10, 1), kCloth);
        EXPECT_EQ(r.at(cell + 1, 1), kCloth) << "no tint";
        // The edge is still closed.
        const int right = std::min(r.view.OffScreen.width() / cell, 40) * cell - 1;
        EXPECT_EQ(r.at(right, 1), 0x464646u);
    }
}

// Whole columns end at x = 300, so the bar covers 299 to 301 and grey hides the rest of the red
// cell.
TEST(RenderGrid, PartlyVisibleColumnHiddenUnderTheEdge) {
    Rig r(40, 30, QSize(305, 200), 12);
    r.cell(25, 2, 1); // column 25 shows only 5 pixels at x 300..304
    r.render();
    EXPECT_EQ(r.at(303, 30), 0xC0C0C0u);
    EXPECT_EQ(r.at(299, 30), 0x464646u);
    EXPECT_EQ(r.at(301, 30), 0x464646u);
    EXPECT_EQ(r.at(298, 30), kCloth);
}

// The spacing matches a sixth of the width and a twelfth of the height in whole cells: 37 / 6 = 6
// and 24 / 12 = 2. Column 5 therefore stays an ordinary thin line.
TEST(RenderGrid, AlphabetSheetLines) {
    Rig r(37, 24, QSize(500, 400), 10);
    r.chart.bAlphabetSize = true;
    r.set.bViewCentres = false;
    r.render();
    EXPECT_EQ(r.at(60, 9), 0x0000FFu) << "every 6th column";
    EXPECT_EQ(r.at(9, 20), 0x0000FFu) << "every 2nd row";
    EXPECT_EQ(r.at(50, 3), kThin);
}
