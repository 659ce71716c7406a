// One small chart in every view style, written as pictures to look at. Run by hand with
// --gtest_also_run_disabled_tests and KESTROVA_SCREENS set to a folder.
#include "RenderTestSupport.h"
#include "render/ClothAndCanvasPictures.h"
#include "render/SymbolSheet.h"
#include "render/SymbolTiles.h"

#include <cmath>

namespace {

// A heart over a band of leaves, half stitches along the heart's edge, a border line.
void drawMotif(Chart& c) {
    c.ChartWidth = 48;
    c.ChartHeight = 34;
    const QColor colours[] = {QColor(0xFFFFFF), QColor(0xC8102E), QColor(0x7A0A1E), QColor(0x3E8E41),
                              QColor(0x1F5E2A), QColor(0xF2C14E), QColor(0x2B59C3), QColor(0x202020)};
    // The loop below runs to 7 inclusive: entry 0 is the ground, whose colour the test later
    // passes to SetClothView, and 1 to 7 are threads.
    c.palTotalcols = 7;
    for (int i = 0; i <= 7; ++i) {
        c.palRGB[size_t(i)] = colours[i];
        c.palrgbalt[size_t(i)] = colours[i];
        c.palSymbol[size_t(i)] = i * 3;
        c.palNumber[size_t(i)] = QString::number(300 + i);
    }
    c.palRGBBlend[6] = QColor(0xF2C14E);
    // Ten cells make one unit of the formula, and v is negated because rows count downwards while
    // the formula's y points up.
    const double cx = 24, cy = 14;
    for (int x = 0; x < 48; ++x)
        for (int y = 0; y < 34; ++y) {
            // Heart: (x^2 + y^2 - 1)^3 - x^2 y^3 <= 0, scaled.
            const double u = (x + 0.5 - cx) / 10.0, v = -(y + 0.5 - cy) / 10.0;
            const double f = std::pow(u * u + v * v - 1, 3) - u * u * v * v * v;
            // Entry 2 fills a disc centred three cells above the middle; its radius is the root of
            // 0.15, about 0.39 units or nearly four cells.
            if (f <= 0) c.SetFull(x, y, (u * u + (v - 0.3) * (v - 0.3)) < 0.15 ? 2 : 1);
            // Blocks of three columns alternate between entries 4 and 3. The entry 5 dots must
            // come afterwards because they overwrite row 28: x = 6 gets 4 here, then 5.
            if (y >= 27 && y <= 29 && (x + y) % 4 != 0) c.SetFull(x, y, (x / 3) % 2 ? 3 : 4);
            if (y == 28 && x % 6 == 0) c.SetFull(x, y, 5);
            if (y == 31 && x > 3 && x < 44) c.SetFull(x, y, x % 2 ? 6 : 7);
        }
    // Half stitches on the heart's lower edge, found on the whole-stitch heart.
    const Chart whole = c;
    // The neighbour tests read the copy, since half stitches written into c could count as heart
    // and spread to further cells. The bounds keep every neighbour on the chart and stop above the
    // leaves.
    for (int x = 1; x < 47; ++x)
        for (int y = 1; y < 26; ++y)
            if (whole.cul1(x, y) == 0 && whole.cul1(x - 1, y) == 1 && whole.cul1(x, y - 1) == 1) {
                // Direction 2 puts colour 1 in the upper left half, against the heart cells to the
                // left and above.
                c.SetCul1(x, y, 1);
                c.SetCul2(x, y, 0);
                c.SetHSDir(x, y, 2);
            } else if (whole.cul1(x, y) == 0 && whole.cul1(x + 1, y) == 1 && whole.cul1(x, y - 1) == 1) {
                // Direction 1 puts colour 2 in the upper right half, so here the lower left half
                // stays empty.
                c.SetCul1(x, y, 0);
                c.SetCul2(x, y, 1);
                c.SetHSDir(x, y, 1);
            }
    c.ThinGridcolor = QColor(0xB0B0B0);
    c.ThickGridColor = QColor(0x404040);
    CommentBox box;
    box.Left = 2;
    box.Top = 1;
    box.Width = 11;
    box.Height = 2;
    box.Words = QStringLiteral("Be mine");
    c.mCommentBoxes = {box};
    for (int x = 14; x < 20; ++x)
        c.SetMarkup(x, 30, 1), c.SetMarkup(x, 31, 1);
    c.bThereIsMarkup = true;
}

} // namespace

TEST(RenderScreens, DISABLED_EveryStyle) {
    const QString folder = qEnvironmentVariable("KESTROVA_SCREENS");
    if (folder.isEmpty()) GTEST_SKIP() << "KESTROVA_SCREENS not set";
    QTemporaryDir support;
    SymbolSheet sheet;
    sheet.folder_support = support.path();
    sheet.dosymbols(false, false);

    const std::pair<int, const char*> styles[] = {{0, "blocks"},         {1, "black-symbols"},
                                                  {2, "colour-symbols"}, {3, "symbols-on-colour"},
                                                  {4, "stitched"},       {6, "plastic-canvas"}};
    for (auto [style, name] : styles) {
        Chart chart;
        drawMotif(chart);
        chart.iViewMode = style;
        chart.bIsPlastic = style == 6;
        DesignViewState view;
        // The chart needs 864 x 612 pixels at 18 a cell; the other 30 leave a strip beyond its
        // right and bottom edges.
        view.makeCanvasPictures(QSize(48 * 18 + 30, 34 * 18 + 30));
        view.SquareSize = view.squaresizey = 18;
        RenderSettings set = RenderSettings::defaults();
        set.nDiamondStyle = -1;
        SetClothView(view, set, chart.palRGB[0]);
        SymbolTilePrefs prefs;
        prefs.nDiamondStyle = -1;
        SymbolTiles tiles(chart, sheet, prefs);
        // Either branch fills the view's cell pictures, so it has to run before the frame is
        // drawn.
        if (style == 6) {
            MakeCanvasBMPS(chart, view);
        } else {
            tiles.create_col_sym(true, style);
            takeCellPictures(view, tiles);
        }
        DrawOffSCreen(chart, view, set);
        // QImage::save creates no folders, so a missing one ends the test at the first style.
        ASSERT_TRUE(view.OffScreen.save(
            QDir(folder).filePath(QStringLiteral("render-%1.png").arg(QLatin1String(name)))));
    }
}
