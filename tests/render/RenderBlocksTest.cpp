// Colour-block cells, highlight colours and the display colour of palette entries.
#include "RenderTestSupport.h"

using namespace rendertest;

namespace {
// Sample points well inside each half of a 12-pixel cell.
constexpr int kUpperRight[2] = {9, 2};
constexpr int kLowerLeft[2] = {2, 9};
constexpr int kUpperLeft[2] = {2, 2};
constexpr int kLowerRight[2] = {9, 9};
} // namespace

TEST(RenderBlocks, WholeAndSplitCells) {
    // The four QRgb fields are the colours wanted in the corners. A 0 means the corner is skipped,
    // so black cannot be an expected value in this table.
    struct Case {
        const char* name;
        int c1, c2, dir;
        QRgb upperLeft, upperRight, lowerLeft, lowerRight;
    };
    const Case cases[] = {
        {"empty shows cloth", 0, 0, 0, kCloth, kCloth, kCloth, kCloth},
        {"whole", 1, 0, 0, kRed, kRed, kRed, kRed},
        {"dir 1: colour 1 lower-left, colour 2 upper-right", 1, 2, 1, 0, kGreen, kRed, 0},
        {"dir 2: colour 1 upper-left, colour 2 lower-right", 1, 2, 2, kRed, 0, 0, kGreen},
        {"dir 1 with empty colour 2 shows cloth there", 3, 0, 1, 0, kCloth, kBlue, 0},
        {"dir 2 with only colour 2", 0, 4, 2, kCloth, 0, 0, kYellow},
        {"unknown direction paints colour 1 only", 1, 2, 3, kRed, kRed, kRed, kRed},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Rig r;
        // Palette entry 0 is the cloth colour: an empty cell shows it, and so does the half of a
        // split cell whose colour is 0.
        r.chart.palRGB[0] = QColor(kCloth);
        r.cell(2, 3, k.c1, k.c2, k.dir);
        r.render();
        const std::pair<const int*, QRgb> samples[] = {{kUpperLeft, k.upperLeft},
                                                       {kUpperRight, k.upperRight},
                                                       {kLowerLeft, k.lowerLeft},
                                                       {kLowerRight, k.lowerRight}};
        for (auto [at, want] : samples) {
            if (want == 0) continue; // on the split line's side not checked
            EXPECT_EQ(r.in(2, 3, at[0], at[1]), want) << at[0] << "," << at[1];
        }
    }
}

// In a 12 x 6 cell the diagonal runs from (0, 0) to (12, 6). At x = 10 it lies at y = 5, so (10,
// 1) is above it in colour 2; at x = 2 it lies at y = 1, so (2, 4) is below it in colour 1.
TEST(RenderBlocks, SplitDiagonalFollowsKnittingCells) {
    Rig r;
    r.chart.knitfactor = 0.5; // 12 x 6 cells
    r.cell(1, 1, 1, 2, 1);
    r.render();
    EXPECT_EQ(r.in(1, 1, 10, 1), kGreen);
    EXPECT_EQ(r.in(1, 1, 2, 4), kRed);
}

TEST(RenderBlocks, ScrolledViewShowsTheRightCells) {
    Rig r(40, 30);
    r.cell(10, 7, 4);
    // Chart cell (10, 7) less the first visible cell (8, 5) is view cell (2, 2), where the yellow
    // must appear.
    r.view.TopLeftX = 8;
    r.view.TopLeftY = 5;
    r.render();
    EXPECT_EQ(r.in(2, 2, 6, 6), kYellow);
    EXPECT_EQ(r.in(1, 2, 6, 6), kCloth);
}

TEST(RenderBlocks, BlendLattice) {
    Rig r;
    r.chart.palRGBBlend[1] = QColor(0x101010);
    r.chart.bGridVisible = false;
    r.cell(1, 1, 1);
    r.render();
    EXPECT_EQ(r.in(1, 1, 4, 2), 0x101010u) << "vertical line at offset 4";
    EXPECT_EQ(r.in(1, 1, 2, 8), 0x101010u) << "horizontal line at offset 8";
    // Both points keep clear of offsets 4 and 8, so the fill has to survive between the lattice
    // lines.
    EXPECT_EQ(r.in(1, 1, 2, 2), kRed);
    EXPECT_EQ(r.in(1, 1, 6, 6), kRed);
}

TEST(RenderBlocks, BlendOfSecondColourRunsAlongTheSplit) {
    Rig r;
    r.chart.palRGBBlend[2] = QColor(0x101010);
    r.chart.bGridVisible = false;
    r.cell(1, 1, 1, 2, 1);
    r.render();
    // Line from (4, 0) to (12, 8): parallel to the diagonal in the upper-right half.
    EXPECT_EQ(r.in(1, 1, 6, 2), 0x101010u);
    // On the blend line x - y is 4. Here it is 6, so the plain fill shows.
    EXPECT_EQ(r.in(1, 1, 8, 2), kGreen);
    EXPECT_EQ(r.in(1, 1, 2, 9), kRed);
}

TEST(RenderBlocks, PlasticCanvasEntryOneShowsWood) {
    Rig r;
    r.chart.bIsPlastic = true;
    r.chart.palRGBBlend[1] = QColor(0x101010);
    r.set.woodpic = solidTile(0x8B5A2B);
    r.chart.bGridVisible = false;
    r.cell(1, 1, 1);
    // Colour 1 is entry 2 and colour 2 is entry 1, so with direction 1 the upper-right half
    // belongs to entry 1. Wood replaces that entry only in a whole cell.
    r.cell(2, 1, 2, 1, 1);
    r.render();
    // Offset 4 is where the lattice would run on an ordinary chart, so this pixel also shows that
    // wood suppresses it.
    EXPECT_EQ(r.in(1, 1, 4, 4), 0x8B5A2Bu) << "wood, no lattice";
    EXPECT_EQ(r.in(2, 1, 9, 2), kRed) << "a triangle of entry 1 is a plain fill";
}

TEST(RenderBlocks, HighlightModeColours) {
    Rig r;
    r.chart.currcolor = 2;
    r.view.bHighlightCurrent = true;
    r.chart.palRGBBlend[1] = QColor(0x101010);
    r.chart.bGridVisible = false;
    // This must follow the highlight flag and currcolor: with the flag off CreateLighter leaves
    // the table alone, and currcolor decides which entry counts as active.
    CreateLighter(r.chart, r.view);
    r.cell(1, 1, 1);
    r.cell(2, 1, 2);
    r.render();
    // 0xCC / 255 is 0.8, so the grey is 0.8 * 125 + 120 = 220.
    const int grey = int(0xCC / 255.0 * 125 + 120);
    EXPECT_EQ(r.in(1, 1, 2, 2), qRgb(grey, grey, grey) & 0xffffff);
    EXPECT_EQ(r.in(1, 1, 4, 2), 0x101010u) << "lattice keeps the raw blend colour";
    // The active entry is drawn in the highlight colour from the settings, not in the 0xD00000
    // that CreateLighter stores for it.
    EXPECT_EQ(r.in(2, 1, 6, 6), 0xFF0000u);
}

TEST(DisplayColours, CreateLighterTable) {
    Chart c;
    DesignViewState v;
    c.palTotalcols = 5;
    c.currcolor = 5;
    c.palRGB[1] = QColor(Qt::black);
    c.palRGB[2] = QColor(0xFFFFFF);
    c.palRGB[3] = QColor(0xFF0000);
    c.palRGB[4] = QColor(0x402080);
    c.palRGB[5] = QColor(0x123456);
    c.palRGB[6] = QColor(0x123456);
    v.palRGBLighter[6] = QColor(0x010203);

    CreateLighter(c, v);
    EXPECT_EQ(v.palRGBLighter[0], QColor(0, 0, 0)) << "highlight off changes nothing";

    v.bHighlightCurrent = true;
    CreateLighter(c, v);
    EXPECT_EQ(v.palRGBLighter[0], QColor(0xFFFFFF));
    // Greys run from 120 for black to 245 for white and follow the largest component: pure red
    // gives 245 like white, and 0x402080 gives 128 / 255 * 125 + 120 = 182.7, cut to 182.
    EXPECT_EQ(v.palRGBLighter[1], QColor(0x787878));
    EXPECT_EQ(v.palRGBLighter[2], QColor(0xF5F5F5));
    EXPECT_EQ(v.palRGBLighter[3], QColor(0xF5F5F5));
    EXPECT_EQ(v.palRGBLighter[4], QColor(182, 182, 182));
    EXPECT_EQ(v.palRGBLighter[5], QColor(0xD00000));
    EXPECT_EQ(v.palRGBLighter[6], QColor(0x010203)) << "beyond palTotalcols";
}

TEST(DisplayColours, PalRGBMethodOrder) {
    Chart c;
    DesignViewState v;
    RenderSettings s;
    c.palRGB[3] = QColor(0x123456);
    c.currcolor = 3;
    v.palRGBcolorway[2][3] = QColor(0x654321);
    v.palRGBLighter[3] = QColor(0x999999);
    EXPECT_EQ(palRGBMethod(c, v, s, 3), QColor(0x123456));
    v.CurrentColorway = 2;
    EXPECT_EQ(palRGBMethod(c, v, s, 3), QColor(0x654321));
    // The colourway stays selected from here on, so the last two checks show that highlighting
    // takes precedence over it, both for the active entry and for the others.
    v.bHighlightCurrent = true;
    EXPECT_EQ(palRGBMethod(c, v, s, 3), s.HighlightColor);
    c.currcolor = 1;
    EXPECT_EQ(palRGBMethod(c, v, s, 3), QColor(0x999999));
}
