/*
 * Checks the small key image that lists a chart's palette. Charts are built by withEntries, drawn
 * by CreateInsertableMiniKey and judged by size and single pixels. The probes rest on a fixed
 * layout: rows 40 pixels high, and columns as wide as the widest entry number plus 42.
 */
#include "render/MiniKey.h"

#include "chart/Chart.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace {

// n entries, each stitched once in row 0 unless not stitched.
Chart withEntries(int n, bool stitched = true) {
    // Palette entries count from 1 and chart columns from 0, so entry i is stitched in column i -
    // 1. The width of 300 holds the largest case, 240 entries.
    Chart c;
    c.ChartWidth = 300;
    c.ChartHeight = 3;
    c.palTotalcols = n;
    for (int i = 1; i <= n; ++i) {
        const auto s = size_t(i);
        c.palNumber[s] = QString::number(100 + i);
        // Odd entries are dark and even ones light; the style 3 checks depend on this.
        c.palRGB[s] = i % 2 ? QColor(10, 10, 10) : QColor(240, 240, 100);
        c.palSymbol[s] = i % 200;
        if (stitched) c.Add_Stitch(i - 1, 0, Chart::kFull, i);
    }
    return c;
}

} // namespace

TEST(MiniKey, GridAndSize) {
    struct Case {
        int entries;
        int columns;
        int rows;
    };
    // The counts sit on both sides of each change of column number: 6 and 7, 10 and 11, 18 and 19.
    // Rows are rounded up, so 7 entries in 2 columns need 4 rows.
    const Case cases[] = {{1, 1, 1},  {6, 1, 6},  {7, 2, 4},  {10, 2, 5},
                          {11, 3, 4}, {18, 3, 6}, {19, 4, 5}, {240, 4, 60}};
    QFont font;
    font.setPixelSize(32);
    for (const Case& k : cases) {
        EXPECT_EQ(miniKeyGrid(k.entries), std::make_pair(k.columns, k.rows)) << k.entries;
        const Chart c = withEntries(k.entries);
        // The font here must measure like the key's own, or the expected width is wrong.
        int b = 0;
        for (int i = 1; i <= k.entries; ++i)
            b = std::max(b, int(QFontMetricsF(font).horizontalAdvance(c.palNumber[size_t(i)])));
        const QImage key = CreateInsertableMiniKey(c, 0, nullptr, QImage(), 0.5);
        EXPECT_EQ(key.size(), QSize(k.columns * (b + 42) + 4, k.rows * 40)) << k.entries;
    }
    EXPECT_TRUE(CreateInsertableMiniKey(withEntries(0), 0, nullptr, QImage(), 0.5).isNull());
}

TEST(MiniKey, CellsByViewStyle) {
    const Chart c = withEntries(7);
    // Entry 5 stands first in the second column; entry 8's slot stays empty.
    const QImage blocks = CreateInsertableMiniKey(c, 0, nullptr, QImage(), 0.5);
    // The width is 2 * (b + 42) + 4, so half of it less 2 is b + 42, the left edge of the second
    // column.
    const int second = blocks.width() / 2 - 2;
    // 40 * 2 - 21 is 59, about the middle of the second row (40 to 79).
    EXPECT_EQ(blocks.pixelColor(17, 40 * 2 - 21), c.palRGB[2]);
    EXPECT_EQ(blocks.pixelColor(second + 17, 40 * 1 - 21), c.palRGB[5]);
    EXPECT_EQ(blocks.pixelColor(second + 17, 40 * 4 - 21), QColor(Qt::white));

    // Style 3: a dark entry shows its cell picture, a light one the black symbol tile.
    std::array<QImage, 258> tiles;
    for (auto& t : tiles) {
        t = QImage(64, 64, QImage::Format_ARGB32);
        t.fill(QColor(0, 0, 255));
    }
    QImage sheet(64 * 256, 64, QImage::Format_ARGB32);
    sheet.fill(QColor(255, 0, 0));
    const QImage mixed = CreateInsertableMiniKey(c, 3, &tiles, sheet, 0.5);
    mixed.save(QDir::temp().filePath(QStringLiteral("kestrova-mini-key-style3.png")));
    CreateInsertableMiniKey(c, 0, &tiles, sheet, 0.5)
        .save(QDir::temp().filePath(QStringLiteral("kestrova-mini-key-style0.png")));
    // Blue can only come from the tiles and red only from the sheet, so the colour tells which
    // source was drawn.
    EXPECT_EQ(mixed.pixelColor(17, 40 * 1 - 21), QColor(0, 0, 255));
    EXPECT_EQ(mixed.pixelColor(17, 40 * 2 - 21), QColor(255, 0, 0));
    // Plastic canvas: numbers only.
    const QImage plastic = CreateInsertableMiniKey(c, 6, &tiles, sheet, 0.5);
    EXPECT_EQ(plastic.pixelColor(17, 40 * 1 - 21), QColor(Qt::white));
}

TEST(MiniKey, ListsEveryPaletteEntryUsedOrNot) {
    // 24 entries, only entry 3 stitched: the key still shows all 24, four columns of six.
    Chart c = withEntries(24, false);
    c.Add_Stitch(2, 1, Chart::kFull, 3);
    const QImage key = CreateInsertableMiniKey(c, 0, nullptr, QImage(), 0.5);
    EXPECT_EQ(key.height(), 6 * 40);
    for (int e = 1; e <= 6; ++e) EXPECT_EQ(key.pixelColor(17, 40 * e - 21), c.palRGB[size_t(e)]) << e;
    // An empty palette: no key.
    EXPECT_TRUE(CreateInsertableMiniKey(withEntries(0, false), 0, nullptr, QImage(), 0.5).isNull());
}
