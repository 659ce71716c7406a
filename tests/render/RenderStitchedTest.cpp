// The stitched look, its split cells, and the plastic-canvas view with its tiles.
#include "RenderTestSupport.h"
#include "render/ClothAndCanvasPictures.h"

using namespace rendertest;

namespace {
// Differs from kCloth, the rig's palette entry 0, so a match proves that the cloth picture was
// drawn and not a plain fill.
constexpr QRgb kClothTile = 0xEEDDCC;

// 24-pixel cells: overlap 2, inset 1. Plain stitches; each entry's picture a solid colour.
struct StitchedRig : Rig {
    StitchedRig() : Rig(20, 15, QSize(250, 200), 24) {
        chart.iViewMode = 4;
        set.nDiamondStyle = -1;
        // Cut to 48 x 48, the size SetClothView produces.
        view.picCloth = solidTile(kClothTile).copy(0, 0, 48, 48);
        view.ColSyms[1] = solidTile(kRed);
        view.ColSyms[2] = solidTile(kGreen);
        view.ColSyms[3] = solidTile(kBlue);
        // Only entry 3 has a reversed picture of another colour, so yellow in a frame shows that
        // ColSymsRev was used.
        view.ColSymsRev[3] = solidTile(kYellow);
    }
};

// Copies a square out of the frame, so that QImage's comparison checks all its pixels at once and
// a later render cannot change it.
QImage block(const Rig& r, int x, int y, int side) {
    return r.view.OffScreen.copy(x, y, side, side);
}
} // namespace

// Cell (2, 1) starts at x = 48. With an overlap of 2 and an inset of 1 its picture runs from 47 to
// 72, one pixel into each neighbour, and 46 is cloth again.
TEST(RenderStitched, ClothAndWholeStitchesWithOverlap) {
    StitchedRig r;
    r.cell(2, 1, 1);
    r.render();
    EXPECT_EQ(r.in(0, 0, 12, 12), kClothTile);
    EXPECT_EQ(r.in(2, 1, 12, 12), kRed);
    EXPECT_EQ(r.in(2, 1, -1, 5), kRed) << "one pixel into the left neighbour";
    EXPECT_EQ(r.in(2, 1, 24, 5), kRed) << "one pixel into the right neighbour";
    EXPECT_EQ(r.in(2, 1, -2, 5), kClothTile);
    EXPECT_EQ(r.at(24, 10), kClothTile) << "no grid in the stitched look";
}

// With nDiamondStyle 2 in place of -1 the overlap is gone: the cell's own first column is red and
// the pixel to its left is cloth.
TEST(RenderStitched, PictureLooksFillExactlyTheCell) {
    StitchedRig r;
    r.set.nDiamondStyle = 2;
    r.cell(2, 1, 1);
    r.render();
    EXPECT_EQ(r.in(2, 1, 0, 5), kRed);
    EXPECT_EQ(r.in(2, 1, -1, 5), kClothTile);
}

// Direction 1 puts colour 1 in the lower left and colour 2 in the upper right; direction 2 puts
// them in the upper left and lower right. The sample points keep well off the diagonal, where the
// one-pixel shift could decide the colour.
TEST(RenderStitched, SplitCellsMaskedHalves) {
    StitchedRig r;
    r.cell(1, 1, 1, 2, 1);
    r.cell(3, 1, 1, 2, 2);
    r.cell(5, 1, 0, 2, 1);
    r.render();
    // Drawn one pixel up and left of the cell.
    EXPECT_EQ(r.in(1, 1, 3, 18), kRed);
    EXPECT_EQ(r.in(1, 1, 18, 3), kGreen);
    EXPECT_EQ(r.in(3, 1, 3, 3), kRed);
    EXPECT_EQ(r.in(3, 1, 18, 18), kGreen);
    EXPECT_EQ(r.in(5, 1, 3, 18), kClothTile) << "an empty half shows the cloth";
    EXPECT_EQ(r.in(5, 1, 18, 3), kGreen);
}

// The halves sit in the same corners as in ordinary split cells, but here a corner between them is
// sampled too and must show cloth.
TEST(RenderStitched, TentStitchHalvesInTheCorners) {
    StitchedRig r;
    r.view.bAsTentStitch = true; // tentSize 14, tentOffset 9
    r.cell(1, 1, 1, 2, 1);
    r.cell(3, 1, 1, 2, 2);
    r.render();
    EXPECT_EQ(r.in(1, 1, 2, 20), kRed);
    EXPECT_EQ(r.in(1, 1, 20, 2), kGreen);
    EXPECT_EQ(r.in(1, 1, 2, 2), kClothTile);
    EXPECT_EQ(r.in(3, 1, 2, 2), kRed);
    EXPECT_EQ(r.in(3, 1, 20, 20), kGreen);
    EXPECT_EQ(r.in(3, 1, 20, 2), kClothTile);
}

// The view mode is still 4, so this is the stitched look of a plastic chart. A whole cell of entry
// 1 takes the wood picture, while a split half of the same entry keeps its own.
TEST(RenderStitched, PlasticChartWoodAndReversedEntries) {
    StitchedRig r;
    r.chart.bIsPlastic = true;
    r.set.woodpic = solidTile(0x8B5A2B);
    r.chart.palNumber[3] = QStringLiteral("|7");
    r.cell(1, 1, 1);
    r.cell(2, 1, 3);
    r.cell(3, 1, 1, 2, 2);
    r.render();
    EXPECT_EQ(r.in(1, 1, 12, 12), 0x8B5A2Bu);
    EXPECT_EQ(r.in(2, 1, 12, 12), kYellow) << "thread number with | takes the reversed picture";
    EXPECT_EQ(r.in(3, 1, 3, 3), kRed) << "split half of entry 1 over the wood";
}

// Ten columns end at x = 240, so column 10 has only 10 of its 24 pixels on the canvas. Its red
// stitch would show at 245 if the edge were not drawn over it.
TEST(RenderStitched, ClosingEdgeHidesThePartColumn) {
    StitchedRig r; // 250 / 24: 10 whole columns
    r.cell(10, 1, 1);
    r.render();
    EXPECT_EQ(r.at(245, 30), 0xC0C0C0u);
    EXPECT_EQ(r.at(239, 30), 0x464646u);
    EXPECT_EQ(r.at(237, 30), kClothTile);
}

// At normal size the 48-pixel tile shrinks to one 24-pixel cell, so its dark columns 46 and 47
// land on x = 23. With bBigCloth it keeps its size, and 23 is plain while 47 is dark.
TEST(RenderStitched, BigClothTilesSpanTwoCells) {
    StitchedRig r;
    QImage cloth(48, 48, QImage::Format_ARGB32);
    cloth.fill(QColor(kClothTile));
    for (int y = 0; y < 48; ++y) // a dark right edge per tile
        cloth.setPixel(46, y, 0xff000000), cloth.setPixel(47, y, 0xff000000);
    r.view.picCloth = cloth;
    r.render();
    EXPECT_EQ(r.at(23, 10), 0x000000u);
    r.set.bBigCloth = true;
    r.render();
    EXPECT_EQ(r.at(23, 10), kClothTile);
    EXPECT_EQ(r.at(47, 10), 0x000000u);
}

// Tiles are made for entries 0 to palTotalcols inclusive, and entry 4 stays null. Edges are the
// thread colour less 50 a channel, stopping at zero: 30A050 becomes 006E1E. The hole is the white
// of entry 0 darkened alike, 255 - 50 = 205, or CD.
TEST(CanvasPictures, TilesByTheTable) {
    Chart c;
    DesignViewState v;
    c.palTotalcols = 3;
    c.palRGB[0] = QColor(0xFFFFFF);
    c.palRGB[2] = QColor(0x30A050);
    MakeCanvasBMPS(c, v);
    for (int i = 0; i <= 3; ++i) {
        EXPECT_EQ(v.ColSyms[size_t(i)].size(), QSize(64, 64)) << i;
        EXPECT_EQ(v.ColSymsRev[size_t(i)].size(), QSize(64, 64)) << i;
    }
    EXPECT_TRUE(v.ColSyms[4].isNull());
    const QImage& t = v.ColSyms[2];
    EXPECT_EQ(t.pixel(30, 5) & 0xffffff, 0x30A050u) << "vertical bar face";
    EXPECT_EQ(t.pixel(5, 30) & 0xffffff, 0x30A050u) << "horizontal bar face";
    EXPECT_EQ(t.pixel(5, 5) & 0xffffff, 0xCDCDCDu) << "hole";
    EXPECT_EQ(t.pixel(15, 30) & 0xffffff, 0x006E1Eu) << "vertical edge over the horizontal bar";
    // Turned a quarter: along the middle column the other bar's edge now crosses it.
    const QImage& rev = v.ColSymsRev[2];
    // Searches all of column 30, since only the presence of an edge matters and not its row.
    auto edgeAt = [](const QImage& img) {
        for (int y = 0; y < 64; ++y)
            if ((img.pixel(30, y) & 0xffffff) == 0x006E1Eu) return true;
        return false;
    };
    EXPECT_FALSE(edgeAt(t));
    EXPECT_TRUE(edgeAt(rev));
}

// Blocks start 2 pixels in and are 20 wide, which keeps them inside a 24-pixel cell. One step
// across changes the tile; two across, or one across and one down, bring it back.
TEST(RenderCanvas, WovenCheckerboardAndSplitCells) {
    Rig r(20, 15, QSize(250, 200), 24);
    r.chart.iViewMode = 6;
    r.chart.palRGB[0] = QColor(0xFFFFFF);
    MakeCanvasBMPS(r.chart, r.view);
    r.cell(4, 2, 1, 2, 1);
    r.render();
    // Cells alternate between the two tiles by their position in the view.
    EXPECT_EQ(block(r, 24 * 1 + 2, 2, 20), block(r, 24 * 3 + 2, 2, 20));
    EXPECT_NE(block(r, 24 * 1 + 2, 2, 20), block(r, 24 * 2 + 2, 2, 20));
    EXPECT_EQ(block(r, 24 * 1 + 2, 2, 20), block(r, 24 * 2 + 2, 24 + 2, 20));
    // A split cell is not drawn: the white ground shows.
    EXPECT_EQ(r.in(4, 2, 12, 12), 0xFFFFFFu);

    // Scrolling one column swaps the tiles.
    const QImage column1 = block(r, 24 + 2, 2, 20);
    // Chart column 1 now stands in view column 0 and must differ from its earlier picture: the
    // tile follows the place in the view, not the chart cell.
    r.view.TopLeftX = 1;
    r.render();
    EXPECT_EQ(block(r, 2, 2, 20), block(r, 24 * 2 + 2, 2, 20));
    EXPECT_NE(block(r, 2, 2, 20), column1);
}

// The cloth colour weighs 197 of 255 and the texture 58: white cloth on black texture gives C5,
// black cloth on white texture gives 3A, and white on white stays FF.
TEST(ClothPictures, ClothTileMixesTheTexture) {
    DesignViewState v;
    RenderSettings s;
    QImage texture(48, 48, QImage::Format_ARGB32);
    texture.fill(Qt::black);
    texture.setPixel(1, 0, 0xffffffff);
    s.centralclothpic = texture;
    SetClothView(v, s, QColor(0xFFFFFF));
    ASSERT_EQ(v.picCloth.size(), QSize(48, 48));
    EXPECT_EQ(v.picCloth.pixel(0, 0) & 0xffffff, 0xC5C5C5u);
    EXPECT_EQ(v.picCloth.pixel(1, 0) & 0xffffff, 0xFFFFFFu);
    // The upper half of Qt's cache key identifies the pixel buffer and the lower half counts
    // changes to it, so the shift ignores repainting but notices a new image.
    const qint64 key = v.picCloth.cacheKey() >> 32;
    SetClothView(v, s, QColor(Qt::black));
    EXPECT_EQ(v.picCloth.cacheKey() >> 32, key) << "repainted in place";
    EXPECT_EQ(v.picCloth.pixel(1, 0) & 0xffffff, 0x3A3A3Au);

    // SetClothView writes the cloth it falls back on into the settings passed to it, so they must
    // be modifiable.
    RenderSettings fresh;
    SetClothView(v, fresh, QColor(0x808080));
    EXPECT_FALSE(fresh.centralclothpic.isNull()) << "the built-in cloth when none is set";
}

// The result is square whatever the source's shape. A 100 x 300 source yields pure black or white,
// so no pixels were blended; a 400 x 400 one must give a grey where the colours meet.
TEST(ClothPictures, ScalePictureSmoothsOnlyLargePictures) {
    QImage small(100, 300, QImage::Format_ARGB32);
    small.fill(Qt::white);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 50; ++x)
            small.setPixel(x, y, 0xff000000);
    const QImage s = ScalePicture(small, 48);
    ASSERT_EQ(s.size(), QSize(48, 48));
    for (int x = 0; x < 48; ++x) {
        const int v = qRed(s.pixel(x, 10));
        EXPECT_TRUE(v == 0 || v == 255) << x;
    }
    // Scaled by 8, dest pixel 24 samples between source columns 195 (black) and 196 (white).
    QImage big(400, 400, QImage::Format_ARGB32);
    big.fill(Qt::white);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 196; ++x)
            big.setPixel(x, y, 0xff000000);
    // Pixel 24 has its centre at 24.5 x 8 = 196, the border between the two columns. The wide
    // limits accept any clear mixture without fixing the exact filter.
    const int mid = qRed(ScalePicture(big, 50).pixel(24, 10));
    EXPECT_GT(mid, 40);
    EXPECT_LT(mid, 215);
}
