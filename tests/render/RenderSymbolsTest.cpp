// Symbol cells: black and colour symbols, symbols on colour.
#include "RenderTestSupport.h"
#include "render/SymbolSheet.h"
#include "render/SymbolTiles.h"

#include <QPainter>

using namespace rendertest;

namespace {
// Symbol tiles: entry i a square of its own ink on a transparent ground.
void symbolTiles(Rig& r) {
    r.view.ColSyms[1] = symbolTile(0x000000);
    r.view.ColSyms[2] = symbolTile(0x0000AA);
    r.view.ColSyms[3] = symbolTile(0xAA0000);
}
// Ink pixels of a colour within a rectangle of OffScreen.
int countInk(const Rig& r, QRect area, QRgb ink) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += r.at(x, y) == ink;
    return n;
}
} // namespace

TEST(RenderSymbols, WholeCellsStampTheirPicture) {
    for (int style : {1, 2}) {
        SCOPED_TRACE(style);
        Rig r(20, 15, QSize(200, 150), 20);
        r.chart.iViewMode = style;
        r.chart.palRGB[0] = QColor(0xF4F0E0);
        symbolTiles(r);
        r.cell(1, 1, 2);
        r.render();
        EXPECT_EQ(r.in(1, 1, 10, 10), 0x0000AAu);
        EXPECT_EQ(r.in(1, 1, 2, 2), style == 1 ? 0xFFFFFFu : 0xF4F0E0u) << "ground";
        EXPECT_EQ(r.in(2, 1, 10, 10), style == 1 ? 0xFFFFFFu : 0xF4F0E0u) << "empty cell";
    }
}

TEST(RenderSymbols, SplitCellsGetHalfStampsInTheirCorners) {
    // 20-pixel cells: innerSize 16, innerHalf 8, inset 1. Stamps are 8 x 8 with the tile's square
    // (a quarter inset) in their middle 4 x 4.
    Rig r(20, 15, QSize(200, 150), 20);
    r.chart.iViewMode = 1;
    symbolTiles(r);
    r.cell(1, 1, 2, 3, 1); // stamps at (1, 9) and (9, 1)
    r.cell(3, 1, 2, 3, 2); // stamps at (1, 1) and (10.4, 10.4)
    r.cell(5, 1, 0, 3, 1); // only colour 2
    r.render();
    EXPECT_EQ(countInk(r, QRect(20 + 1, 20 + 9, 8, 8), 0x0000AA), 16);
    EXPECT_EQ(countInk(r, QRect(20 + 9, 20 + 1, 8, 8), 0xAA0000), 16);
    EXPECT_EQ(countInk(r, QRect(60 + 1, 20 + 1, 8, 8), 0x0000AA), 16);
    EXPECT_EQ(countInk(r, QRect(60 + 10, 20 + 10, 8, 8), 0xAA0000), 16);
    EXPECT_EQ(countInk(r, QRect(100, 20, 20, 20), 0x0000AA), 0);
    EXPECT_EQ(countInk(r, QRect(100, 20, 20, 20), 0xAA0000), 16);
    EXPECT_EQ(r.in(5, 1, 3, 16), 0xFFFFFFu) << "no fill for the empty half";
}

TEST(RenderSymbols, SymbolsOnColour) {
    Rig r(20, 15, QSize(200, 150), 20);
    r.chart.iViewMode = 3;
    // Opaque tiles: the symbol on a ground of the thread colour.
    r.view.ColSyms[1] = symbolTile(0xFFFFFF, int(kRed));
    r.view.ColSyms[2] = symbolTile(0x000000, int(kGreen));
    r.cell(1, 1, 1);
    r.cell(2, 1, 1, 2, 1);
    r.cell(3, 1, 1, 0, 2);
    r.render();
    EXPECT_EQ(r.in(1, 1, 10, 10), 0xFFFFFFu);
    EXPECT_EQ(r.in(1, 1, 3, 3), kRed);
    // Split: colour 1's square, colour 2's triangle, two stamps.
    EXPECT_EQ(r.in(2, 1, 2, 18), kRed) << "lower-left ground";
    EXPECT_EQ(r.in(2, 1, 18, 2), kGreen) << "upper-right triangle";
    EXPECT_EQ(countInk(r, QRect(40 + 1, 20 + 9, 8, 8), 0xFFFFFF), 16);
    EXPECT_EQ(countInk(r, QRect(40 + 9, 20 + 1, 8, 8), 0x000000), 16);
    // Empty colour 2: the triangle in the cloth colour, one stamp.
    EXPECT_EQ(r.in(3, 1, 17, 17), kCloth);
    EXPECT_EQ(r.in(3, 1, 2, 16), kRed);
}

TEST(RenderSymbols, KnittingCellsStretchTheStamps) {
    Rig r(20, 15, QSize(200, 150), 20);
    r.chart.iViewMode = 1;
    r.chart.knitfactor = 0.5; // 20 x 10 cells, half stamps 8 x 4
    symbolTiles(r);
    r.cell(1, 1, 2, 3, 2);
    r.render();
    EXPECT_EQ(countInk(r, QRect(20 + 1, 10 + 1, 8, 4), 0x0000AA), 8);
}

TEST(RenderSymbols, DrawsTheSymbolBuildersPictures) {
    // A sheet whose every symbol is a 32 x 32 square at the top left of its tile.
    QTemporaryDir dir;
    QImage img(SymbolSheet::kWidth, 64, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter g(&img);
        for (int n = 0; n < 256; ++n)
            g.fillRect(64 * n, 0, 32, 32, Qt::black);
    }
    ASSERT_TRUE(img.save(dir.filePath(QStringLiteral("newsymbols.png"))));
    SymbolSheet sheet;
    sheet.folder_support = dir.path();
    sheet.userselectedfont.clear();
    sheet.dosymbols(false, false);

    Rig r(20, 15, QSize(200, 150), 20);
    for (int i = 1; i <= 4; ++i)
        r.chart.palSymbol[size_t(i)] = i;
    r.chart.iViewMode = 1;
    SymbolTilePrefs prefs;
    SymbolTiles tiles(r.chart, sheet, prefs);
    tiles.create_col_sym(false, 0);
    takeCellPictures(r.view, tiles);
    r.cell(1, 1, 3);
    r.render();
    EXPECT_EQ(r.in(1, 1, 4, 4), 0x000000u);
    EXPECT_EQ(r.in(1, 1, 15, 15), 0xFFFFFFu);
}
