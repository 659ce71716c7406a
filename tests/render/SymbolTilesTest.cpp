// Per-colour cell pictures and the symbol chosen for a new thread.
#include "render/SymbolTiles.h"
#include "base/Routines.h"
#include "chart/Chart.h"
#include "render/SymbolSheet.h"

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SymbolTilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // A sheet whose symbols are a filled 20 x 20 square at the top left of each tile.
        QImage img(SymbolSheet::kWidth, 64, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter g(&img);
        for (int n = 0; n < 256; ++n)
            g.fillRect(64 * n, 0, 20, 20, Qt::black);
        g.end();
        img.save(dir.filePath(QStringLiteral("newsymbols.png")));
        sheet.folder_support = dir.path();
        sheet.userselectedfont.clear();
        sheet.dosymbols(false, false);
        chart.palTotalcols = 3;
        chart.palRGB[0] = QColor(0xF0, 0xE0, 0xD0);
        chart.palRGB[1] = Qt::black;
        chart.palRGB[2] = Qt::white;
        chart.palRGB[3] = QColor(128, 20, 20);
        for (int i = 1; i <= 3; ++i) {
            chart.palSymbol[i] = i;
            chart.palrgbalt[i] = chart.palRGB[i];
            chart.palNumber[i] = QStringLiteral("31%1").arg(i);
        }
    }
    QRgb ink(int j) const { return tiles.ColSyms[j].pixel(5, 5) & 0xFFFFFF; }
    QRgb ground(int j) const { return tiles.ColSyms[j].pixel(40, 40) & 0xFFFFFF; }

    QTemporaryDir dir;
    SymbolSheet sheet;
    Chart chart;
    SymbolTilePrefs prefs;
    SymbolTiles tiles{chart, sheet, prefs};
};

TEST_F(SymbolTilesTest, SymbolsOnColourGetInkByBrightnessAndOverridesWin) {
    tiles.create_col_sym(true, 3);
    EXPECT_EQ(ink(1), SymbolTiles::lightInk() & 0xFFFFFF); // black thread, light ink
    EXPECT_EQ(ground(1), 0x000000u);
    EXPECT_EQ(ink(2), 0x000000u); // white thread, black ink
    EXPECT_EQ(ground(2), 0xFFFFFFu);
    EXPECT_EQ(ink(3), 0x000000u); // largest channel 128 counts as light
    chart.palRGB[3] = QColor(127, 20, 20);
    tiles.create_col_sym(true, 3);
    EXPECT_EQ(ink(3), SymbolTiles::lightInk() & 0xFFFFFF);

    // Overrides are keyed without spaces and beat the brightness rule.
    chart.palNumber[1] = QStringLiteral("3 1 1");
    prefs.dicOverRides.insert(QStringLiteral("311"), QStringLiteral("5~B"));
    prefs.dicOverRides.insert(QStringLiteral("312"), QStringLiteral("7~W"));
    tiles.create_col_sym(true, 3);
    EXPECT_EQ(ink(1), 0x000000u);
    EXPECT_EQ(ink(2), SymbolTiles::lightInk() & 0xFFFFFF);
}

TEST_F(SymbolTilesTest, BlackAndColouredSymbolsKeepATransparentGround) {
    tiles.bHighlightCurrent = true;
    chart.currcolor = 2;
    tiles.create_col_sym(true, 1);
    EXPECT_EQ(qAlpha(tiles.ColSyms[1].pixel(40, 40)), 0);
    EXPECT_EQ(ink(1), 0x000000u);
    EXPECT_GT(qAlpha(tiles.ColSyms[2].pixel(40, 40)), 100); // the red wash of the active colour
    EXPECT_GT(qRed(tiles.ColSyms[2].pixel(40, 40)), 200);

    chart.palRGB[3] = QColor(10, 200, 30);
    tiles.create_col_sym(true, 2);
    EXPECT_EQ(ink(3), QColor(10, 200, 30).rgb() & 0xFFFFFF);
    EXPECT_EQ(qAlpha(tiles.ColSyms[3].pixel(40, 40)), 0);
    // Printing uses the alternate colour unless real colours are asked for.
    chart.palrgbalt[3] = QColor(1, 2, 3);
    tiles.bPrinting = true;
    tiles.create_col_sym(true, 2);
    EXPECT_EQ(ink(3), QColor(1, 2, 3).rgb() & 0xFFFFFF);
}

TEST_F(SymbolTilesTest, StitchedTilesShowTheClothBetweenStitches) {
    tiles.create_col_sym(true, 4);
    const QImage& t = tiles.ColSyms[3];
    const QRgb dark1 = Routines::darken(chart.palRGB[0]).rgb() & 0xFFFFFF;
    EXPECT_EQ(t.pixel(0, 0) & 0xFFFFFF, dark1);
    EXPECT_EQ(t.pixel(63, 63) & 0xFFFFFF, dark1);
    EXPECT_EQ(t.pixel(0, 30) & 0xFFFFFF, chart.palRGB[0].rgb() & 0xFFFFFF); // a cloth gap
    // A white thread is filled with the near-white that symbol recolouring leaves alone.
    EXPECT_EQ(tiles.ColSyms[2].pixel(30, 5) & 0xFFFFFF, 0xFFFEFFu & 0xFFFFFF);

    prefs.bshowaida = false;
    tiles.create_col_sym(true, 4);
    EXPECT_NE(tiles.ColSyms[3].pixel(0, 0) & 0xFFFFFF, dark1);

    // Tent stitches are cut away off the diagonal and mirrored for the other slant.
    tiles.bAsTentStitch = true;
    tiles.create_col_sym(true, 4);
    EXPECT_EQ(qAlpha(tiles.ColSyms[3].pixel(2, 2)), 0);
    EXPECT_EQ(qAlpha(tiles.ColSyms[3].pixel(32, 32)), 255);
    EXPECT_EQ(tiles.ColSymsRev[3].pixel(10, 53), tiles.ColSyms[3].pixel(53, 53));
}

TEST_F(SymbolTilesTest, BlendOverlayAndLooks) {
    chart.palRGBBlend[3] = QColor(0, 0, 0);
    tiles.create_col_sym(true, 4);
    int blended = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            blended += (tiles.ColSyms[3].pixel(x, y) & 0xFFFFFF) == 0;
    EXPECT_GT(blended, 100);

    prefs.nDiamondStyle = 4; // round beads: the cloth shows in the corners
    tiles.create_col_sym(true, 1);
    EXPECT_EQ(tiles.ColSyms[3].pixel(0, 0) & 0xFFFFFF, chart.palRGB[0].rgb() & 0xFFFFFF);
    prefs.nDiamondStyle = 7; // no such look: a plain square
    tiles.create_col_sym(true, 4);
    EXPECT_EQ(tiles.ColSyms[3].pixel(0, 0) & 0xFFFFFF, chart.palRGB[3].rgb() & 0xFFFFFF);
}

TEST_F(SymbolTilesTest, SymbolNumbersFromFilesAreBoundsChecked) {
    chart.palSymbol[2] = 9999;
    chart.palSymbol[3] = -5;
    chart.palTotalcols = 100000;
    tiles.create_col_sym(true, 3);
    EXPECT_EQ(ink(1), SymbolTiles::lightInk() & 0xFFFFFF);
    EXPECT_EQ(ink(2), 0xFFFFFFu); // no symbol, just the colour
    EXPECT_FALSE(tiles.ColSyms[257].isNull());
}

TEST_F(SymbolTilesTest, PlasticCanvasHasTurnedTilesAndFallsBackToThePlainOne) {
    EXPECT_TRUE(tiles.revTile(3).isNull());
    tiles.create_col_sym(true, 4);
    // No turned tile yet: the plain one stands in.
    EXPECT_EQ(tiles.revTile(3), tiles.ColSyms[3]);
    tiles.create_col_sym(true, 6);
    EXPECT_EQ(tiles.ColSyms[3].pixel(20, 5) & 0xFFFFFF, chart.palRGB[3].rgb() & 0xFFFFFF);
    EXPECT_EQ(tiles.revTile(3).pixel(5, 20), tiles.ColSyms[3].pixel(20, 58));
    EXPECT_TRUE(tiles.revTile(300).isNull());
}

TEST_F(SymbolTilesTest, TheSymbolThreadSwapsFinishedTilesIn) {
    chart.iViewMode = 3;
    tiles.startSymbolThread();
    tiles.startSymbolThread(); // queued, never fails the caller
    tiles.waitForSymbolThread();
    EXPECT_EQ(ink(1), SymbolTiles::lightInk() & 0xFFFFFF);
    EXPECT_EQ(ground(3), chart.palRGB[3].rgb() & 0xFFFFFF);
}

// ---- symbol for a new thread ----

TEST_F(SymbolTilesTest, GetSymbolForThreadFollowsOverrideFavouritesLowestFree) {
    prefs.FaveSymbols.fill(-1);
    prefs.FaveSymbols[0] = 2;
    prefs.FaveSymbols[1] = 40;
    prefs.dicOverRides.insert(QStringLiteral("999"), QStringLiteral("50~W"));
    prefs.dicOverRides.insert(QStringLiteral("888"), QStringLiteral("3~"));
    prefs.dicOverRides.insert(QStringLiteral("777"), QStringLiteral("abc~"));
    struct Case {
        const char* thread;
        int expect;
    };
    // Palette uses symbols 1, 2 and 3.
    const Case cases[] = {
        {"9 9 9", 50}, // free override, spaces removed
        {"888", 40},   // used override, then the first free favourite
        {"777", 0},    // override without a number gives 0
        {"123", 40},   // no override: favourites
    };
    for (const Case& c : cases)
        EXPECT_EQ(tiles.GetSymbolForThread(QString::fromLatin1(c.thread)), c.expect) << c.thread;
    prefs.FaveSymbols[1] = 1;
    EXPECT_EQ(tiles.GetSymbolForThread(QStringLiteral("123")), 4); // lowest free
    chart.palTotalcols = 255;
    for (int i = 1; i <= 255; ++i)
        chart.palSymbol[i] = i;
    EXPECT_EQ(tiles.GetSymbolForThread(QStringLiteral("123")), 1); // all used
}

TEST_F(SymbolTilesTest, AssignSymbolsGoesInPaletteOrder) {
    prefs.FaveSymbols.fill(-1);
    prefs.FaveSymbols[0] = 7;
    prefs.FaveSymbols[1] = 7;
    prefs.FaveSymbols[2] = 9;
    prefs.dicOverRides.insert(QStringLiteral("312"), QStringLiteral("7~"));
    tiles.AssignSymbols();
    EXPECT_EQ(chart.palSymbol[1], 7);
    EXPECT_EQ(chart.palSymbol[2], 9); // its override was taken by entry 1
    EXPECT_EQ(chart.palSymbol[3], 1); // favourite -1 ends the favourites; lowest free
}

} // namespace
