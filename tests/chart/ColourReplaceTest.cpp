/*
 * Checks replacing several colours in one call and finding the colours that resemble a given one.
 * The first replacement tests use a chart where sources and target already meet in split cells.
 * Another holds the multi-source call to the result of repeated single-source calls on a randomly
 * filled chart. The similarity tests cover the choice over a palette and the comparison of two
 * colours on its own.
 */
#include "ColourEditSamples.h"
#include "chart/LayerColourEdits.h"
#include "chart/SimilarColours.h"
#include "chart/StitchEdits.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace colour_samples;

// A and B are the sources and T the target. The fixture already uses T, so a split of A and T can
// fold into a whole stitch.
constexpr int A = 3, B = 5, T = 4;

// Cells, lines and knots of A and B, an A|T split, and a layer holding all three.
Chart abChart() {
    Chart c = fiveColours();
    c.SetCul1(5, 5, A);
    c.SetCul2(5, 5, T);
    c.SetHSDir(5, 5, 1);
    addKnot(c, 2.5, 2.5, B);
    c.layerRows[0].data = layerText(stitch(A, 0, 0) + stitch(A, T, 2) + stitch(B, 1, 1) +
                                    element("BackStitch", B) + element("knot", A));
    return c;
}

QList<qint64> knotColours(const Chart& c) {
    QList<qint64> out;
    for (const auto& [key, k] : c.colKnots)
        out << k.Cul;
    return out;
}

TEST(ColourReplace, TwoColoursToOneWithoutASelection) {
    Chart c = abChart();
    SearchReplace(c, std::vector<int>{A, B}, T, false, designArea(c));
    EXPECT_EQ(c.cul1(0, 0), T);
    EXPECT_EQ(c.cul1(2, 0), T);
    EXPECT_EQ(c.cul1(3, 0), T); // A|B split: both halves T, so whole
    EXPECT_EQ(c.cul2(3, 0), 0);
    EXPECT_EQ(c.hsdir(3, 0), 0);
    EXPECT_EQ(c.cul1(5, 5), T); // A|T split becomes whole T
    EXPECT_EQ(c.cul2(5, 5), 0);
    EXPECT_EQ(c.hsdir(5, 5), 0);
    EXPECT_EQ(c.cul1(8, 8), B); // past the design and the row and column beyond it
    for (const auto& [key, line] : c.colBackStitches)
        EXPECT_EQ(line.cul, T);
    EXPECT_EQ(knotColours(c), QList<qint64>({T, T, T}));
    // The layer follows the same rule as the cells: the split 3/4 folds to 4/0/0, while 5/1
    // becomes 4/1 and stays split.
    EXPECT_EQ(references(c.layerRows[0].data), QStringList({"S4/0/0", "S4/0/0", "S4/1/1", "B4", "k4"}));
    // The palette keeps both sources.
    EXPECT_EQ(c.palTotalcols, 5);
    EXPECT_EQ(c.palName[A], QStringLiteral("T3"));
    EXPECT_EQ(c.palName[B], QStringLiteral("T5"));
}

TEST(ColourReplace, BackstitchOnlyChangesLinesAlone) {
    Chart c = abChart();
    const Chart before = c;
    SearchReplace(c, std::vector<int>{A, B}, T, true, designArea(c));
    EXPECT_TRUE(c.Stitches1 == before.Stitches1);
    EXPECT_TRUE(c.Stitches2 == before.Stitches2);
    EXPECT_TRUE(c.StitchesDir == before.StitchesDir);
    for (const auto& [key, line] : c.colBackStitches)
        EXPECT_EQ(line.cul, T);
    EXPECT_EQ(knotColours(c), knotColours(before));
    EXPECT_EQ(references(c.layerRows[0].data), QStringList({"S3/0/0", "S3/4/2", "S5/1/1", "B4", "k3"}));
}

// One pass over a table leaves the chart as one call per source does, whatever the sources,
// the target among them, the area and the flag.
TEST(ColourReplace, OnePassEqualsOneCallPerSource) {
    // The fixed seed gives the same chart on each run of a build, so a failure can be repeated.
    std::mt19937 random(7);
    Chart base;
    base.ChartWidth = base.ChartHeight = 40;
    base.bRotatewanted = false;
    base.palTotalcols = 8;
    // The design is 40 wide but columns and rows 0 to 41 are filled, so the one extra column and
    // row take part, and so do cells past them.
    for (int x = 0; x < 42; ++x)
        for (int y = 0; y < 42; ++y) {
            base.SetCul1(x, y, int(random() % 9));
            if (random() % 3 == 0) {
                base.SetCul2(x, y, int(random() % 9));
                base.SetHSDir(x, y, 1 + int(random() % 2));
            }
        }
    for (int i = 0; i < 60; ++i) {
        const double x = random() % 40, y = random() % 40;
        addLine(base, x, y, x + 1, y + (random() % 2), 1 + int(random() % 8));
        addKnot(base, x + 0.5, y + 0.5, 1 + int(random() % 8));
    }
    QString body;
    for (int i = 0; i < 30; ++i)
        body += stitch(int(random() % 9), int(random() % 9), int(random() % 3));
    // Knot 300 is past the eight palette entries and must come out alike both ways, as must the
    // row that does not parse.
    body += element("BackStitch", 2) + element("knot", 6) + element("knot", 300);
    base.layerRows = {rowOf(layerText(body)), rowOf(QStringLiteral("<broken"))};

    const struct {
        std::vector<int> from;
        int to;
        bool lines;
        CellArea area;
    } cases[] = {
        {{2, 6}, 4, false, designArea(base)},
        {{1, 4, 7, 8}, 4, false, designArea(base)}, // the target among the sources
        {{3, 5}, 1, false, CellArea{5, 5, 20, 12}}, // a selection
        {{2, 3, 6}, 7, true, designArea(base)},
        {{0, 2}, 5, false, designArea(base)},
    };
    for (const auto& c : cases) {
        // Both charts start as copies of one base, so a difference can come only from the way the
        // edit was made.
        Chart onePass = base, perSource = base;
        SearchReplace(onePass, c.from, c.to, c.lines, c.area);
        for (const int f : c.from)
            SearchReplace(perSource, f, c.to, c.lines, c.area);
        EXPECT_TRUE(onePass.Stitches1 == perSource.Stitches1);
        EXPECT_TRUE(onePass.Stitches2 == perSource.Stitches2);
        EXPECT_TRUE(onePass.StitchesDir == perSource.StitchesDir);
        EXPECT_EQ(onePass.colBackStitches, perSource.colBackStitches);
        EXPECT_EQ(onePass.colKnots, perSource.colKnots);
        EXPECT_EQ(onePass.layerRows, perSource.layerRows);
    }
}

TEST(SimilarColours, DarkReferenceTakesEveryDarkColour) {
    Chart c;
    // Values 0.05, 0.2, 0.29, 0.302 and 0.6, of different hues.
    const QColor colours[] = {QColor(13, 0, 0), QColor(0, 51, 20), QColor(10, 10, 74), QColor(77, 77, 0),
                              QColor(0, 153, 0)};
    c.palTotalcols = 5;
    for (int i = 0; i < 5; ++i)
        c.palRGB[size_t(i + 1)] = colours[i];
    // For a dark reference hue plays no part and value decides. The cut lies between 74/255 =
    // 0.290, taken, and 77/255 = 0.302, left out. The reference itself is in the result.
    EXPECT_EQ(similarColours(c, 2), std::vector<int>({1, 2, 3}));
    // Entries count from 1, so 0 and 6 fall outside a palette of five and give an empty list.
    EXPECT_TRUE(similarColours(c, 0).empty());
    EXPECT_TRUE(similarColours(c, 6).empty());
}

TEST(SimilarColours, LightReferenceByHueValueAndSaturationStrictly) {
    // Each rejected case moves one component by 0.11 and keeps the other two equal, so a single
    // component out of range is enough. Moves of 0.05 in all three pass.
    const Hsv ref{0.50, 0.60, 0.70};
    const struct {
        Hsv c;
        bool like;
    } cases[] = {
        {{0.55, 0.65, 0.75}, true},  {{0.61, 0.60, 0.70}, false}, {{0.50, 0.71, 0.70}, false},
        {{0.50, 0.60, 0.59}, false}, {{0.39, 0.60, 0.70}, false}, {{0.45, 0.55, 0.65}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(looksLike(ref, c.c), c.like) << c.c.hue << ' ' << c.c.saturation << ' ' << c.c.value;

    // Red at hue 0.01 and red at 0.98 lie at the two ends: no wrap.
    const Hsv low = hsvOf(QColor(255, 15, 0)), high = hsvOf(QColor(255, 0, 31));
    EXPECT_NEAR(low.hue, 0.01, 0.001);
    EXPECT_NEAR(high.hue, 0.98, 0.001);
    EXPECT_FALSE(looksLike(low, high));

    // Greys have hue 0, black saturation 0.
    EXPECT_EQ(hsvOf(QColor(128, 128, 128)).hue, 0.0);
    EXPECT_EQ(hsvOf(QColor(0, 0, 0)).saturation, 0.0);
    EXPECT_NEAR(hsvOf(QColor(0, 255, 255)).hue, 0.5, 1e-9);
    // Saturation is the channel spread over the largest channel: (204 - 51) / 204 = 0.75.
    EXPECT_NEAR(hsvOf(QColor(51, 102, 204)).saturation, 0.75, 1e-9);
}

} // namespace
