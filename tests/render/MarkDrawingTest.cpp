// Backstitch lines, knots, beads, buttons and sequins drawn over the chart.
#include "render/MarkDrawing.h"
#include "RenderTestSupport.h"
#include "chart/MarkEdits.h"
#include "render/BackstitchOverlay.h"
#include "render/ClothAndCanvasPictures.h"
#include "render/SymbolSheet.h"
#include "render/SymbolTiles.h"

#include <QPainter>
#include <QRandomGenerator>

using namespace rendertest;

namespace {

// Coordinates are in cells and cul is a palette index. The type picks the shape: 0 is a plain
// line, 1 a daisy loop, 2 a bugle bead, and 3 draws nothing. CreateStringVersion comes last, after
// the fields are filled.
BackStitch line(double x1, double y1, double x2, double y2, qint64 cul, qint64 type = 0,
                qint64 sequence = 0) {
    BackStitch l;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    l.cul = cul;
    l.DaisyType = type;
    l.sequence = sequence;
    l.CreateStringVersion();
    return l;
}

// The key comes from the line's four coordinates, so a test can find or highlight the line later
// with BackstitchLineKey(x1, y1, x2, y2) alone.
void add(Chart& chart, const BackStitch& l) {
    chart.colBackStitches.insert(BackstitchLineKey(l), l);
}

// Despite its name, bIsBead holds a kind number, not a flag: here 0 is a French knot, 1 a bead, 5
// a block and 42 a button.
Knot knot(qint64 kind, double x, double y, qint64 cul) {
    Knot k;
    k.bIsBead = kind;
    k.x1 = x;
    k.y1 = y;
    k.Cul = cul;
    return k;
}

void add(Chart& chart, const Knot& k) {
    chart.colKnots.insert(KnotDictKey(k), k);
}

// Each channel is compared on its own and alpha is ignored. The limit is inclusive: at tolerance
// 40 a red of 40 against 0 passes and 41 fails, whatever the other channels do.
bool near(QRgb a, QRgb b, int tolerance = 40) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

int countNear(const QImage& img, QRect area, QRgb colour, int tolerance = 40) {
    int n = 0;
    // Clipping keeps pixel() inside the image. An area wholly outside becomes empty, its bottom
    // above its top, so the loops do not run and the count is 0.
    area &= img.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += near(img.pixel(x, y), colour, tolerance);
    return n;
}

TEST(DrawButton, DiametersFollowTheFabricCount) {
    // Diameters are in pixels for a cell of 10 at a count of 14, so 35 means three and a half
    // cells. The kinds in the last entry have no button diameter and give 0.
    const std::pair<std::vector<qint64>, int> table[] = {
        {{41, 42, 56}, 35}, {{44, 58}, 44}, {{45, 59}, 52}, {{46}, 70}, {{49}, 110},
        {{53}, 14},         {{54}, 17},     {{55}, 28},     {{60}, 13}, {{43, 57, 52, 65}, 0},
    };
    for (const auto& [kinds, diameter] : table)
        for (qint64 kind : kinds)
            EXPECT_EQ(buttonDiameter(kind, 10, 14), diameter) << "kind " << kind;
    // A cell size or count of zero yields diameter 0 instead of a division by zero or a stray
    // size.
    EXPECT_EQ(buttonDiameter(42, 0, 14), 0);
    EXPECT_EQ(buttonDiameter(42, 10, 0), 0);
}

TEST(DrawButton, CentredOnTheKnotInThePaletteColour) {
    Chart chart;
    chart.hpival = 14;
    chart.palRGB[1] = QColor(kBlue);
    // A knot on a half cell and one on a whole cell put the 35 pixel button at different fractions
    // of a pixel.
    for (double x1 : {3.5, 3.0}) {
        SCOPED_TRACE(x1);
        QImage img(120, 120, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        QPainter g(&img);
        DrawButton(g, chart, 10, 10, 0, 0, knot(42, x1, 5, 1), 0, 0);
        g.end();
        // The centre is x1 * 10 and the radius 17.5, so 35 - 17.5 = 17.5 and 30 - 17.5 = 12.5,
        // both cut to whole pixels. The checks stay two pixels off this edge, so the smoothing of
        // the rim does not matter.
        const int left = int(x1 * 10 - 17.5); // 17 or 12
        const int middle = 50;
        EXPECT_EQ(img.pixel(left - 2, middle) & 0xffffff, 0xFFFFFFu);
        EXPECT_NE(img.pixel(left + 2, middle) & 0xffffff, 0xFFFFFFu);
        EXPECT_TRUE(near(img.pixel(left + 17, middle), kBlue)) << "the face between the holes";
    }
    QImage img(20, 20, QImage::Format_ARGB32_Premultiplied);
    QPainter g(&img);
    // A palette index out of range throws here, unlike in Add_Bead_DrawNow, which logs it, and in
    // the line drawing, which falls back to colour 1.
    EXPECT_THROW(DrawButton(g, chart, 10, 10, 0, 0, knot(42, 1, 1, 300), 0, 0), std::out_of_range);
}

TEST(BackstitchPens, BaseWidthPenSizeAndDash) {
    EXPECT_EQ(backstitchBaseWidth(12, 5), 2);
    EXPECT_EQ(backstitchBaseWidth(12, 0), 2) << "a divisor below 1 is the default 5";
    EXPECT_EQ(backstitchBaseWidth(12, -3), 2);
    // 3 / 5 is below one pixel, but the width never drops to 0 here.
    EXPECT_EQ(backstitchBaseWidth(3, 5), 1);
    // The expected sizes agree with width * (0.5 + strands / 4): two strands keep the width of 8,
    // three give 8 * 1.25 = 10 and six give 8 * 2 = 16.
    EXPECT_EQ(backstitchPenSize(2, 8), 8);
    EXPECT_EQ(backstitchPenSize(3, 8), 10);
    EXPECT_EQ(backstitchPenSize(6, 8), 16);
    EXPECT_EQ(backstitchPenSize(1, 1), 2) << "0.75 is raised to 2";

    // A pattern needs two characters and a gap digit above 0 to count as dashed; "30" has a dash
    // but no gap, so it stays solid.
    for (const char* solid : {"", "30", "x0", "0"})
        EXPECT_FALSE(backstitchDash(QString::fromLatin1(solid), 8)) << solid;
    const auto dash = backstitchDash(QStringLiteral("31"), 8);
    // Stops the test before an empty optional is dereferenced below. For "31" at width 8 the dash
    // is 3 * 8 = 24 and the gap 1.2 * 8 = 9.6.
    ASSERT_TRUE(dash);
    EXPECT_EQ(dash->dash, 24);
    EXPECT_DOUBLE_EQ(dash->gap, 9.6);
    // A character that is no digit counts as 0, yet the pattern is still a dash because its gap
    // digit is 2.
    EXPECT_EQ(backstitchDash(QStringLiteral("a2"), 8)->dash, 0);

    // The absolute value accepts either sign, since an upright line may be measured upwards or
    // downwards.
    EXPECT_DOUBLE_EQ(std::abs(stitchAngle(2, 1, 2, 5)), M_PI / 2) << "upright";
    EXPECT_EQ(stitchAngle(2, 1, 2, 1), 0) << "a line without length lies flat";
}

// A rig with the thread settings the lines read.
struct LineRig : Rig {
    // 20 by 15 cells at 12 pixels fill the 240 by 180 picture exactly, so cell coordinates times
    // 12 give pixels.
    LineRig() : Rig(20, 15, QSize(240, 180), 12) {
        // Two strands make the pen as wide as the base width, which keeps the pixel rows in the
        // tests below easy to work out.
        for (int i = 1; i <= 4; ++i)
            chart.palStrands[size_t(i)] = 2;
        set.bViewCentres = false;
    }
};

TEST(DrawBackStitches, SolidAndDashedLines) {
    LineRig r;
    r.chart.PalDashPat[2] = QStringLiteral("31");
    add(r.chart, line(2, 5, 12, 5, 3));   // solid blue
    add(r.chart, line(2, 10, 12, 10, 2)); // dashed green
    r.render();
    // Base width 2, line offset 2: the pen covers rows 58 and 59 (and 118, 119).
    int blue = 0, green = 0;
    // The lines run from cell 2 to cell 12, about pixels 24 to 144. The scan stops at 140 to stay
    // clear of the far end, which leaves 116 columns.
    for (int x = 24; x < 140; ++x) {
        blue += r.at(x, 58) == kBlue;
        green += r.at(x, 118) == kGreen;
    }
    EXPECT_EQ(blue, 116);
    // At width 2 the pattern "31" is 6 pixels on and 2.4 off, so about 83 of the 116 columns
    // should be green; the bounds leave room for caps and rounding.
    EXPECT_GT(green, 60);
    EXPECT_LT(green, 100) << "gaps between the dashes";
}

TEST(DrawBackStitches, ColourBeyondThePaletteIsColourOneAndTheChartKeepsIt) {
    LineRig r;
    add(r.chart, line(2, 5, 12, 5, 9));
    // The copy proves that the fallback to colour 1 happens only while drawing: the stored line
    // must keep its index 9.
    const Chart before = r.chart;
    r.render();
    EXPECT_EQ(r.at(60, 58), kRed);
    EXPECT_TRUE(r.chart.colBackStitches == before.colBackStitches);
}

TEST(DrawBackStitches, HiddenLinesStillShowTheMarks) {
    LineRig r;
    add(r.chart, line(2, 5, 12, 5, 3));
    add(r.chart, knot(1, 8.5, 8.5, 4));
    r.chart.bBacksVisible = false;
    // The highlight names the hidden line itself, so its red end circles must vanish along with
    // the line.
    r.view.HighlightedBackStitch = BackstitchLineKey(2, 5, 12, 5);
    r.render();
    EXPECT_EQ(countNear(r.view.OffScreen, QRect(0, 40, 240, 30), kBlue), 0);
    EXPECT_EQ(countNear(r.view.OffScreen, QRect(0, 40, 240, 30), 0xFF0000), 0);
    EXPECT_TRUE(near(r.at(102 + 1, 102 + 1), kYellow));
}

TEST(DrawBackStitches, LaterSequenceOnTopSortedAgainAfterAChange) {
    LineRig r;
    add(r.chart, line(6, 1, 6, 10, 3, 0, 5)); // vertical blue, drawn last
    add(r.chart, line(1, 5, 11, 5, 2, 0, 1)); // horizontal green
    r.render();
    // The lines cross at cell (6, 5), pixel (72, 60), which the line offset of 2 moves to (70,
    // 58).
    EXPECT_EQ(r.at(70, 58), kBlue);
    // The sequence changes in place and the number of lines stays 2, so a draw order kept from the
    // first render must not be judged current by the count alone.
    r.chart.colBackStitches.find(BackstitchLineKey(1, 5, 11, 5))->sequence = 9;
    r.render();
    EXPECT_EQ(r.at(70, 58), kGreen);
}

TEST(DrawBackStitches, MarksGatheredAgainAfterAChange) {
    LineRig r;
    add(r.chart, knot(5, 2, 2, 2));
    r.render(true);
    EXPECT_EQ(r.in(2, 2, 6, 6), kGreen);
    // One mark is replaced by another, so the count is 1 before and after. The old block must
    // disappear and the new one show, which fails if the gathered marks are reused.
    r.chart.colKnots.clear();
    add(r.chart, knot(5, 6, 2, 3));
    r.render(true);
    EXPECT_EQ(r.in(2, 2, 6, 6), kCloth);
    EXPECT_EQ(r.in(6, 2, 6, 6), kBlue);
}

TEST(DrawBackStitches, DaisyLoopsAndBugleBeads) {
    LineRig r;
    add(r.chart, line(2, 8, 6, 8, 1, 2));   // bugle across
    add(r.chart, line(12, 2, 12, 6, 3, 1)); // daisy loop upright
    // Its path would cross pixels 168 to 216 at y = 24, the area searched for blue at the end.
    add(r.chart, line(14, 2, 18, 2, 3, 3)); // drawn as nothing
    r.chart.PalDashPat[1] = QStringLiteral("31");
    r.render();
    // Bugle: a bar 0.4 cell high about y = 96, black edge, a light strip above the centre.
    EXPECT_TRUE(near(r.at(48, 97), kRed));
    // The strip area holds 36 * 2 = 72 pixels, so more than 30 light ones means a highlight along
    // the bar and not a stray pixel.
    EXPECT_GT(countNear(r.view.OffScreen, QRect(30, 94, 36, 2), 0xFEFEFE, 60), 30);
    EXPECT_GT(countNear(r.view.OffScreen, QRect(48, 90, 1, 12), 0x000000, 60), 0);
    // The loop stands upright through x = 144 from y = 24 to 72.
    EXPECT_GT(countNear(r.view.OffScreen, QRect(142, 30, 5, 36), kBlue, 60), 60);
    EXPECT_EQ(countNear(r.view.OffScreen, QRect(168, 12, 48, 24), kBlue), 0);
}

TEST(DrawBackStitches, KnotsBeadsBlocksAndHighlights) {
    LineRig r;
    add(r.chart, knot(0, 5.5, 5.5, 4)); // French knot
    add(r.chart, knot(1, 8.5, 5.5, 3)); // bead
    add(r.chart, knot(5, 2, 8, 2));     // "Two" block
    add(r.chart, knot(10, 2, 11, 1));   // mini key with its label
    add(r.chart, knot(5, 12, 8, 0));    // no colour, no block
    add(r.chart, line(2, 2, 4, 2, 3));
    // The highlight is matched by key, so kind and position must equal those of the added knot;
    // 5.5 is exact in float as well as in double.
    r.view.HighlightedKnot = GetKnotKey(0, 5.5f, 5.5f);
    r.view.HighlightedBackStitch = BackstitchLineKey(2, 2, 4, 2);
    r.render();
    EXPECT_TRUE(near(r.at(66, 66), kYellow)) << "the star's centre";
    EXPECT_TRUE(near(r.at(66 - 4, 66), kYellow)) << "a petal across";
    // Bead: 9 pixels across from (97, 61); its hole up and to the left of the centre.
    EXPECT_TRUE(near(r.at(102, 66), kBlue));
    EXPECT_EQ(r.at(100, 64), 0x000000u);
    EXPECT_EQ(r.in(2, 8, 6, 6), kGreen);
    // With no offset across, this samples the left edge of the block's cell, where the outline
    // lies, rather than its middle.
    EXPECT_EQ(r.in(2, 8, 0, 6), kThin) << "outlined in the thin grid colour";
    EXPECT_EQ(r.in(12, 8, 6, 6), kCloth);
    EXPECT_EQ(r.in(3, 11, 6, 6), 0xFFFFFFu) << "label box";
    EXPECT_EQ(r.in(5, 11, 6, 0), 0x000000u) << "label frame";
    // The knot's red square (56, 56, 20, 20) and the circles on the line's ends.
    EXPECT_EQ(r.at(56, 66), 0xFF0000u);
    // Each area is 21 by 21 around one end of the line. The circles are outlines, so a count above
    // 20 out of 441 is enough.
    EXPECT_GT(countNear(r.view.OffScreen, QRect(15, 15, 21, 21), 0xFF0000, 10), 20);
    EXPECT_GT(countNear(r.view.OffScreen, QRect(39, 15, 21, 21), 0xFF0000, 10), 20);
}

TEST(DrawBackStitches, BlocksFollowTheViewStyle) {
    struct Case {
        int style;
        QRgb centre;
        bool outline;
    };
    // Styles 0 and 6 fill with the thread colour, 1 takes the tile from colsymsorig, and 2, 3 and
    // 4 take it from ColSyms. Style 4 has no outline, while 5 leaves the cloth bare inside one.
    const Case cases[] = {{0, kGreen, true},    {1, 0x123456, true}, {2, 0x654321, true}, {3, 0x654321, true},
                          {4, 0x654321, false}, {6, kGreen, true},   {5, kCloth, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        LineRig r;
        r.chart.iViewMode = c.style;
        // The two tile lists are indexed differently: colsymsorig by the palette entry's symbol
        // number, here 7, and ColSyms by the palette index, here 2.
        r.chart.palSymbol[2] = 7;
        r.set.colsymsorig[7] = symbolTile(0x123456);
        r.view.ColSyms[2] = symbolTile(0x654321);
        add(r.chart, knot(9, 4, 4, 2)); // 2 x 2 cells from (48, 48)
        r.render(true);
        EXPECT_EQ(r.at(60, 60), c.centre);
        // Comparing the two truth values checks both ways: the outline must be there when expected
        // and absent when not.
        EXPECT_EQ(r.at(48, 60) == kThin, c.outline);
    }
}

TEST(AddBeadDrawNow, PlainShapesAtOnce) {
    LineRig r;
    // Nothing calls render in this test, so each pixel checked was painted straight into OffScreen
    // by Add_Bead_DrawNow.
    r.view.SquareSize = r.view.squaresizey = 20;
    r.view.OffScreen.fill(Qt::white);
    Add_Bead_DrawNow(r.chart, r.view, knot(0, 3, 4, 1));
    Add_Bead_DrawNow(r.chart, r.view, knot(1, 3.5, 4.5, 3));
    Add_Bead_DrawNow(r.chart, r.view, knot(16, 1, 1, 3)); // waits for the render
    Add_Bead_DrawNow(r.chart, r.view, knot(5, 8, 1, 0));  // no colour
    EXPECT_EQ(r.at(60, 80), kRed) << "6 x 6 from (57, 77)";
    EXPECT_EQ(r.at(56, 80), 0xFFFFFFu);
    EXPECT_EQ(r.at(67, 87), 0x000000u) << "4 x 4 dot from (66, 86)";
    // The bead's centre is (70, 90), and 8 pixels back gives (62, 82). Column 74 lies just past
    // the dot, which covers 66 to 69, so it shows the bead's own colour.
    EXPECT_EQ(r.at(74, 90), kBlue) << "16 x 16 from (62, 82)";
    EXPECT_EQ(r.at(30, 30), 0xFFFFFFu);
    EXPECT_EQ(r.at(170, 30), 0xFFFFFFu);

    r.view.SquareSize = r.view.squaresizey = 25;
    Add_Bead_DrawNow(r.chart, r.view, knot(6, 2, 3, 2));
    // One and a half cells of 25 are 37.5, cut to 37, so the block covers columns 50 to 86 and
    // rows 75 to 99; the checks sit on both sides of its last column and row.
    EXPECT_EQ(r.at(50, 75), kGreen);
    EXPECT_EQ(r.at(86, 99), kGreen) << "37 x 25";
    EXPECT_EQ(r.at(87, 99), 0xFFFFFFu);
    EXPECT_EQ(r.at(86, 100), 0xFFFFFFu);

    // The capture starts just before the bad call, so the count covers only that call. Index 999
    // must be logged once and must not throw.
    LogCapture log;
    Add_Bead_DrawNow(r.chart, r.view, knot(0, 3, 4, 999));
    EXPECT_EQ(log.count(QStringLiteral("Error in add bead")), 1);
}

TEST(PaintPlacedMark, BlocksInTheLookOfTheViewStyle) {
    struct Case {
        int style;
        bool tent;
        QRgb centre;
        QRgb corner;
    };
    // Style 6 leaves cloth here, although the full render fills such a block with the thread
    // colour. In style 4 the tent setting decides whether the corner is cleared to cloth or left
    // as it was.
    const Case cases[] = {
        {0, false, kGreen, kGreen},   {1, false, 0x123456, 0x000000}, {2, false, 0x654321, 0x000000},
        {4, false, 0x654321, kCloth}, {4, true, 0x654321, 0x0000FF},  {6, false, kCloth, kCloth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        LineRig r;
        r.chart.iViewMode = c.style;
        r.view.bAsTentStitch = c.tent;
        r.chart.palSymbol[2] = 7;
        r.set.colsymsorig[7] = symbolTile(0x123456);
        r.view.ColSyms[2] = symbolTile(0x654321);
        // Blue is none of the cloth, thread or tile colours expected, so a corner still blue shows
        // that the mark did not paint there.
        r.view.OffScreen.fill(QColor(0x0000FF));
        paintPlacedMark(r.chart, r.view, r.set, knot(5, 2, 3, 2));
        // Cell (2, 3) starts at pixel (24, 36), which is the corner checked next; the centre is 6
        // pixels further each way.
        EXPECT_EQ(r.at(30, 42), c.centre);
        EXPECT_EQ(r.at(24, 36), c.corner);
    }
}

TEST(PaintPlacedMark, SymbolsOnColourChooseByOverrideOrBrightness) {
    struct Case {
        const char* name;
        QRgb thread;
        QString override;
        QRgb centre;
    };
    // An override wins over brightness. One without ~W or ~B picks neither tile, so the plain
    // thread colour shows at the centre.
    const Case cases[] = {
        {"dark thread: white symbol", 0x202020, {}, 0x654321},
        {"light thread: black symbol", 0xE0E0E0, {}, 0x123456},
        {"override ~W", 0xE0E0E0, QStringLiteral("5~W"), 0x654321},
        {"override ~B", 0x202020, QStringLiteral("5~B"), 0x123456},
        {"override with neither", 0x202020, QStringLiteral("5"), 0x202020},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineRig r;
        r.chart.iViewMode = 3;
        r.chart.palRGB[2] = QColor(c.thread);
        // The number has a space while the override is stored under "310", so the lookup has to
        // drop spaces to find it.
        r.chart.palNumber[2] = QStringLiteral("3 10");
        if (!c.override.isEmpty()) r.set.tilePrefs.dicOverRides.insert(QStringLiteral("310"), c.override);
        r.chart.palSymbol[2] = 7;
        r.set.colsymsorig[7] = symbolTile(0x123456);
        r.view.ColSyms[2] = symbolTile(0x654321);
        paintPlacedMark(r.chart, r.view, r.set, knot(5, 2, 3, 2));
        EXPECT_EQ(r.at(30, 42), c.centre);
    }
}

// Marks everywhere, drawn into a small picture and into a large one from the same corner: the
// small one must be the large one's corner, whatever was left out for being out of sight.
TEST(DrawBackStitches, CullingDrawsWhatDrawingAllWould) {
    auto scatter = [](Chart& chart) {
        // The fixed seed gives both charts the same marks; without it the pictures could not be
        // compared.
        QRandomGenerator random(11);
        chart.PalDashPat[3] = QStringLiteral("21");
        chart.hpival = 18;
        for (int i = 0; i < 600; ++i) {
            const double x = random.bounded(80) / 2.0, y = random.bounded(60) / 2.0;
            // Offsets run from -4 to 4, so lines slant every way, may leave the chart, and can
            // have no length at all.
            const double dx = random.bounded(9) - 4, dy = random.bounded(9) - 4;
            add(chart, line(x, y, x + dx, y + dy, 1 + i % 4, i % 3, i % 7));
        }
        const qint64 kinds[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 15,
                                41, 42, 44, 45, 46, 49, 53, 54, 55, 56, 58, 59, 60};
        for (int i = 0; i < 600; ++i)
            add(chart, knot(kinds[i % std::size(kinds)], random.bounded(80) / 2.0, random.bounded(60) / 2.0,
                            1 + i % 4));
    };
    // At 12 pixels a cell the small picture shows 12.5 by about 9.2 cells. Its right and bottom
    // edges lie inside the large one, so marks crossing those edges are where wrong culling would
    // show.
    Rig small(40, 30, QSize(150, 110), 12);
    Rig large(40, 30, QSize(600, 400), 12);
    for (Rig* r : {&small, &large}) {
        scatter(r->chart);
        // Strands of 2 to 5 give several pen widths, so a line just out of view may still reach in
        // with its thickness.
        for (int i = 1; i <= 4; ++i)
            r->chart.palStrands[size_t(i)] = i + 1;
        // A scrolled corner puts marks to the left of and above the view too, not only beyond its
        // far edges.
        r->view.TopLeftX = 9;
        r->view.TopLeftY = 7;
        // Both charts hold the same marks, so the first key names the same knot in each. The const
        // view keeps this read from asking for a writable iterator.
        r->view.HighlightedKnot = (*std::as_const(r->chart.colKnots).begin()).first;
        r->render(true);
    }
    const QImage corner = large.view.OffScreen.copy(small.view.OffScreen.rect());
    int differing = 0;
    for (int y = 0; y < corner.height(); ++y)
        for (int x = 0; x < corner.width(); ++x)
            differing += corner.pixel(x, y) != small.view.OffScreen.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

// Every kind of line and mark in the block and symbol styles at two zooms, written as pictures to
// look at. Run by hand with --gtest_also_run_disabled_tests and KESTROVA_SCREENS set to a folder.
TEST(RenderScreens, DISABLED_MarksAndLines) {
    const QString folder = qEnvironmentVariable("KESTROVA_SCREENS");
    if (folder.isEmpty()) GTEST_SKIP() << "KESTROVA_SCREENS not set";
    QTemporaryDir support;
    SymbolSheet sheet;
    sheet.folder_support = support.path();
    // The sheet must be made before the loops, which build tiles from it and copy its colsymsorig
    // into the settings.
    sheet.dosymbols(false, false);
    for (int style : {0, 1}) {
        for (int zoom : {12, 24}) {
            Rig r(40, 22, QSize(40 * zoom, 22 * zoom), zoom);
            Chart& c = r.chart;
            c.hpival = 14;
            c.palTotalcols = 4;
            for (int i = 1; i <= 4; ++i) {
                c.palStrands[size_t(i)] = 2 + (i == 2) * 2;
                c.palSymbol[size_t(i)] = i * 5;
                c.palNumber[size_t(i)] = QString::number(310 + i);
            }
            c.PalDashPat[3] = QStringLiteral("31");
            c.iViewMode = style;
            for (int x = 0; x < 40; ++x)
                for (int y = 0; y < 22; ++y)
                    if ((x / 5 + y / 4) % 3 == 0) c.SetFull(x, y, 4);
            add(c, line(1, 1, 9, 1, 2));      // solid, four strands
            add(c, line(1, 2, 9, 2, 3));      // dashed
            add(c, line(1, 3, 9, 6, 1));      // slanted solid
            add(c, line(11, 1, 17, 1, 3, 1)); // daisy loop, not dashed
            add(c, line(11, 3, 15, 6, 2, 1)); // slanted daisy loop
            add(c, line(19, 1, 19, 5, 1, 2)); // upright bugle
            add(c, line(21, 2, 27, 2, 3, 2)); // bugle across
            add(c, line(21, 4, 26, 6, 2, 2)); // slanted bugle
            for (int i = 0; i < 5; ++i)
                add(c, knot(0, 2.5 + i * 1.5, 8.5, 1 + i % 4));
            for (int i = 0; i < 5; ++i)
                add(c, knot(1, 2.5 + i * 1.5, 10.5, 1 + i % 4));
            const qint64 round[] = {41, 42, 44, 45, 46, 49, 53, 54, 55, 56, 58, 59, 60};
            double x = 2;
            for (qint64 kind : round) {
                // A cell size of 1 gives the diameter in cells. Moving x by the radius plus 0.4
                // before and after each button leaves 0.8 of a cell between neighbours, whatever
                // their sizes.
                const double d = buttonDiameter(kind, 1, c.hpival);
                x += d / 2 + 0.4;
                add(c, knot(kind, x, kind < 50 ? 14 : 19, 1 + kind % 4));
                x += d / 2 + 0.4;
                // Kinds below 50 stand in the row at 14 and the rest at 19, so after 49, the last
                // of the first row, x goes back to the left.
                if (kind == 49) x = 2;
            }
            // Three to a row, three cells apart: kind 5 is the fourth, so it starts the second row
            // at (29, 4).
            for (qint64 kind = 2; kind <= 10; ++kind)
                add(c, knot(kind, 29 + ((kind - 2) % 3) * 3, 1 + ((kind - 2) / 3) * 3, 1 + kind % 4));
            add(c, knot(13, 29, 11, 2));
            r.view.HighlightedBackStitch = BackstitchLineKey(1, 3, 9, 6);
            // This is the third bead of the row above, at 2.5 + 2 * 1.5 = 5.5.
            r.view.HighlightedKnot = GetKnotKey(1, 5.5f, 10.5f);
            SymbolTilePrefs prefs;
            SymbolTiles tiles(c, sheet, prefs);
            // Tiles come after the palette's symbols, numbers and colours are set, and are handed
            // to the view before render, which draws with them.
            tiles.create_col_sym(true, style);
            takeCellPictures(r.view, tiles);
            r.set.colsymsorig = sheet.colsymsorig;
            r.render();
            ASSERT_TRUE(r.view.OffScreen.save(QDir(folder).filePath(
                QStringLiteral("marks-%1-%2.png").arg(style ? "symbols" : "blocks").arg(zoom))));
        }
    }
}

} // namespace
