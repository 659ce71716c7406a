/*
 * Checks the text tool from the typed size to the finished stitches: the number rules, the picture
 * the text is drawn into, the preview composed from it, and the two ways its ink leaves the
 * picture, stamped into a chart or built into a paste motif. The picture is what these steps
 * share, with one pixel to a cell, or to half a cell for petit point. Preview, stamp and motif
 * tests paint their pictures pixel by pixel, so installed fonts matter just to the two tests that
 * call DrawTextPicture.
 */
#include "crafts/TextTool.h"

#include "chart/Chart.h"
#include "chart/InternalClip.h"

#include <QFontDatabase>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

using namespace TextTool;

namespace {

QImage blank(int w, int h) {
    QImage p(w, h, QImage::Format_RGB32);
    p.fill(Qt::white);
    return p;
}

// Entry 0 is the ground shown where no stitch lies. Entries 1 to 3 are clearly different colours,
// so a pixel tells which entry was drawn, and palTotalcols counts them without entry 0.
std::unique_ptr<Chart> chartOf(int w, int h) {
    auto chart = std::make_unique<Chart>();
    chart->ChartWidth = w;
    chart->ChartHeight = h;
    chart->palTotalcols = 3;
    chart->palRGB[0] = QColor(Qt::white);
    chart->palRGB[1] = QColor(200, 0, 0);
    chart->palRGB[2] = QColor(0, 150, 0);
    chart->palRGB[3] = QColor(0, 0, 180);
    return chart;
}

// Rows of the picture that hold black ink, per line band.
int lowestInkRow(const QImage& p, int fromRow, int toRow) {
    // Stays -1 when the band holds no ink. toRow is exclusive and cut to the picture's height, and
    // anything short of full blue counts, so a faint grey edge would be found as well.
    int lowest = -1;
    for (int y = fromRow; y < std::min(toRow, p.height()); ++y)
        for (int x = 0; x < p.width(); ++x)
            if (qBlue(p.pixel(x, y)) < 255) lowest = y;
    return lowest;
}

TEST(TextToolNumbers, SizeFieldRules) {
    // The three answers fall back differently for the same field. Rendering adds 1 with a floor of
    // 5, so "3" gives 5 and "12" gives 13. The text area takes 6 for entries below 3 or without a
    // number and stops at 90, so "95" gives 90 but still renders at 96. The kept letter size turns
    // "5" into 10 yet leaves "7." at 7.
    const struct {
        const char* text;
        int rule;     // the size the text area takes
        int rendered; // the size the picture renders at
        int letter;   // the letter size kept after a text motif
    } cases[] = {
        {"", 6, 5, 10},  {"0", 6, 5, 10},  {"2", 6, 5, 10},  {"-5", 6, 5, 10}, {"3", 3, 5, 10},
        {"4", 4, 5, 10}, {"5", 5, 6, 10},  {"7.", 7, 8, 7},  {"12", 12, 13, 12}, {"95", 90, 96, 95},
        {"99", 90, 100, 99}, {"ab", 6, 5, 10},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(sizeRule(text), c.rule) << c.text;
        EXPECT_EQ(renderedSize(text), c.rendered) << c.text;
        EXPECT_EQ(letterSizePreference(text), c.letter) << c.text;
    }
}

TEST(TextToolNumbers, ChartWidthSetsNudgesTextAreaAndPictures) {
    // Nudges stop at width - 10 on both sides, and the scroll maximum is the same number with a
    // floor of 5: width 100 gives 90, width 10 gives 0 and 5. The area is as wide as the chart up
    // to 330 and is centred on x 185, so width 200 starts at 185 - 100 = 85 and width 400 at 185 -
    // 165 = 20.
    const struct {
        int width;
        int lowest, highest; // the offsets the nudges reach
        int scrollMax;
        int areaWidth, areaLeft;
        QSize picture;
    } cases[] = {
        {10, 0, 0, 5, 10, 180, {10, 156}},
        {100, -90, 90, 90, 100, 135, {100, 156}},
        {200, -190, 190, 190, 200, 85, {200, 156}},
        {400, -390, 390, 390, 330, 20, {330, 156}},
    };
    for (const auto& c : cases) {
        int offset = 0;
        // A thousand steps outrun the longest way, 780 steps from -390 to 390 at width 400, so
        // each loop ends at the limit and not short of it.
        for (int i = 0; i < 1000; ++i) offset = nudged(offset, -1, c.width);
        EXPECT_EQ(offset, c.lowest) << c.width;
        for (int i = 0; i < 1000; ++i) offset = nudged(offset, +1, c.width);
        EXPECT_EQ(offset, c.highest) << c.width;
        EXPECT_EQ(scrollMaximum(c.width), c.scrollMax) << c.width;
        const TextAreaFit fit = fitTextArea(kTextAreaWidth, c.width);
        EXPECT_EQ(fit.width, c.areaWidth) << c.width;
        EXPECT_EQ(fit.left, c.areaLeft) << c.width;
        const QSize picture = textPictureSize(c.width, fit.width, kTextAreaHeight);
        EXPECT_EQ(picture, c.picture) << c.width;
        EXPECT_EQ(picture * kPreviewCell, c.picture * 10) << c.width;
    }
    EXPECT_EQ(textPictureSize(200, 200, 156) * kPreviewCell, QSize(2000, 1560));
}

TEST(TextToolNumbers, PreviewZoomAndScroll) {
    // Zoom 1 shows the picture at 0.13, so 1560 rows become 202.8; zoom 5 is one to one and zoom 7
    // is 1.5. At zoom 7, 20 scroll steps move the target 140 to the left, 7 for each step.
    EXPECT_EQ(previewTarget(QSize(1000, 1560), 1, 0, 0), QRectF(0, 0, 130, 202.8));
    EXPECT_EQ(previewTarget(QSize(2000, 1560), 5, 0, 0), QRectF(0, 0, 2000, 1560));
    const QRectF seven = previewTarget(QSize(2000, 1560), 7, 20, 0);
    EXPECT_DOUBLE_EQ(seven.left(), -140);
    EXPECT_DOUBLE_EQ(seven.width(), 3000);
    EXPECT_DOUBLE_EQ(zoomScale(9), 9);
    // What the canvas shows is always inside the region composed for it.
    for (int v = 1; v <= 7; ++v)
        for (int dx : {0, 37, 300}) {
            const QSize p2(3300, 1560);
            const QRectF target = previewTarget(p2, v, dx, 0);
            const double s = zoomScale(v);
            // The view's left edge is mapped back into the picture by undoing the scroll and the
            // scale, then cut to the picture. A scroll past the picture's end leaves an empty
            // rectangle, for which contains() is false, hence the second condition below.
            const QRectF shownOfP2 = QRectF(-target.left() / s, 0, 431 / s, 454 / s) & QRectF(QPointF(0, 0), QSizeF(p2));
            const QRect region = visiblePreviewRegion(p2, QSize(431, 454), v, dx, 0);
            EXPECT_TRUE(QRectF(region).contains(shownOfP2) || shownOfP2.isEmpty()) << v << " " << dx;
        }
}

TEST(TextToolPicture, LinesAreOneRenderedSizeApartAndBlackOnWhite) {
    ASSERT_FALSE(QFontDatabase::families().isEmpty());
    QImage p = blank(200, 156);
    TextLook look;
    look.family = QFontDatabase::families().first();
    look.sizeText = QStringLiteral("9"); // renders at 10
    // The line ends are mixed because "\r\n" has to count as one break. Were it two, a fourth line
    // would put ink below row 30 and fail the check of rows 31 to 155.
    DrawTextPicture(p, QStringLiteral("HHH\r\nHHH\nHHH"), look);
    for (int l = 0; l < 3; ++l) {
        const int baseline = 10 * (l + 1);
        // The band runs from the previous baseline through this one. H has no descender, so its
        // lowest ink must lie on the baseline or at most two rows above it.
        const int lowest = lowestInkRow(p, baseline - 10, baseline + 1);
        EXPECT_GE(lowest, baseline - 2) << l;
        EXPECT_LE(lowest, baseline) << l;
    }
    EXPECT_EQ(lowestInkRow(p, 31, 156), -1);
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            const QRgb c = p.pixel(x, y) & 0xFFFFFF;
            ASSERT_TRUE(c == 0 || c == 0xFFFFFF) << x << "," << y; // no anti-aliasing
        }
}

TEST(TextToolPicture, AlignmentAndWidestLine) {
    TextLook look;
    look.family = QFontDatabase::families().value(0);
    look.sizeText = QStringLiteral("20");
    auto inkColumns = [](const QImage& p) {
        // Without ink the pair stays {width, -1}, which the empty-text check at the end relies on.
        int first = p.width(), last = -1;
        for (int x = 0; x < p.width(); ++x)
            for (int y = 0; y < p.height(); ++y)
                if (qBlue(p.pixel(x, y)) < 255) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return std::pair{first, last};
    };
    QImage left = blank(200, 156), right = blank(200, 156), centre = blank(200, 156);
    const int widest = DrawTextPicture(left, QStringLiteral("II\nIIII"), look);
    EXPECT_GT(widest, 0);
    look.align = Align::Right;
    DrawTextPicture(right, QStringLiteral("II\nIIII"), look);
    look.align = Align::Centre;
    DrawTextPicture(centre, QStringLiteral("II\nIIII"), look);
    const auto [l0, l1] = inkColumns(left);
    const auto [r0, r1] = inkColumns(right);
    const auto [c0, c1] = inkColumns(centre);
    EXPECT_LT(l0, 10);
    EXPECT_GT(r1, 190);
    EXPECT_NEAR((c0 + c1) / 2.0, 100, 6);
    EXPECT_LT(widest, 200);

    // An empty text draws nothing.
    QImage empty = blank(50, 50);
    // Starting from black shows that the call clears the picture itself: otherwise the last ink
    // column would be 49 and not -1.
    empty.fill(Qt::black);
    DrawTextPicture(empty, QString(), look);
    EXPECT_EQ(inkColumns(empty).second, -1);
}

TEST(TextToolPreview, GroundBackdropInkAndGrid) {
    auto chart = chartOf(20, 15);
    chart->SetFull(1, 1, 2);
    const QImage backdrop = make_pic_backdrop(*chart);
    ASSERT_EQ(backdrop.size(), QSize(20, 15));
    EXPECT_EQ(backdrop.pixel(1, 1), chart->palRGB[2].rgb());
    EXPECT_EQ(backdrop.pixel(0, 0), chart->palRGB[0].rgb()); // no stitch: entry 0

    const QSize size = textPictureSize(20, 20, 156);
    QImage p = blank(size.width(), size.height());
    p.setPixel(3, 2, qRgb(0, 0, 0));
    QImage p2(size * 10, QImage::Format_RGB32);
    PreviewLayout layout;
    layout.palrgb = QColor(0, 0, 180);
    layout.chartWidth = 20;
    layout.chartHeight = 15;
    ComposePreview(p2, p, backdrop, layout);
    ASSERT_EQ(p2.size(), QSize(200, 1560));

    const QRgb grey = qRgb(192, 192, 192), black = qRgb(0, 0, 0);
    auto at = [&](int x, int y) { return p2.pixel(x, y) & 0xFFFFFF; };
    // x 55 and y 55 lie in the middle of a cell, clear of the crossing lines. A line falls every
    // 10 pixels, one cell, and each tenth line is black: y 0 and 100 are black, while 150, the
    // chart's lower edge, is grey.
    for (int y = 0; y <= 150; y += 10) EXPECT_EQ(at(55, y), y % 100 == 0 ? black & 0xFFFFFF : grey & 0xFFFFFF) << y;
    for (int x = 0; x <= 190; x += 10) EXPECT_EQ(at(x, 55), x % 100 == 0 ? black & 0xFFFFFF : grey & 0xFFFFFF) << x;
    EXPECT_EQ(at(55, 160), 0xFFFFFFu); // below the chart: ground only
    EXPECT_EQ(at(15, 15), chart->palRGB[2].rgb() & 0xFFFFFF); // the backdrop's stitch, 10 x 10
    EXPECT_EQ(at(35, 25), layout.palrgb.rgb() & 0xFFFFFF);    // ink pixel (3, 2)
    EXPECT_EQ(at(35, 30), grey & 0xFFFFFF);                    // the grid lies over the ink

    // A light thread gets the tinted ground; exactly 0.8 does not.
    EXPECT_EQ(previewGround(QColor(Qt::white)), QColor(224, 224, 240));
    // 204 / 255 is exactly 0.8, so the limit itself still belongs to the white ground.
    EXPECT_EQ(previewGround(QColor(204, 204, 204)), QColor(Qt::white));
    EXPECT_EQ(previewGround(QColor(Qt::black)), QColor(Qt::white));

    // Petit point: the pixel in column 0 starts half a cell left of the offset's column.
    layout.petit = true;
    layout.offsetx = 2;
    layout.offsety = 2;
    QImage q = blank(size.width(), size.height());
    q.setPixel(0, 0, qRgb(0, 0, 0));
    ComposePreview(p2, q, backdrop, layout);
    // With offset 2 the pixel starts at (2 - 0.5) * 10 = 15. Without the half-cell shift it would
    // start at 20, missing 16 and covering 22.
    EXPECT_EQ(at(16, 16), layout.palrgb.rgb() & 0xFFFFFF);
    EXPECT_NE(at(22, 22), layout.palrgb.rgb() & 0xFFFFFF);

    // Only the asked region is drawn.
    p2.fill(Qt::red);
    ComposePreview(p2, p, backdrop, layout, QRect(0, 0, 50, 50));
    EXPECT_EQ(p2.pixel(60, 60), QColor(Qt::red).rgb());
    EXPECT_NE(p2.pixel(45, 45), QColor(Qt::red).rgb());
}

TEST(TextToolStamp, FullStitchesStayInsideTheChart) {
    auto chart = chartOf(20, 10);
    QImage p = blank(30, 12);
    for (int y = 0; y < 12; ++y) p.setPixel(0, y, qRgb(0, 0, 0)); // column 0
    for (int x = 0; x < 30; ++x) p.setPixel(x, 5, qRgb(0, 0, 0)); // a row running past the edge
    // The stamp takes blue below 250 as ink, so these two pixels lie on either side of the limit.
    p.setPixel(4, 8, qRgb(0, 0, 249)); // ink
    p.setPixel(6, 8, qRgb(0, 0, 250)); // not ink
    const int written = StampText(*chart, p, 0, 0, 2, false);
    EXPECT_EQ(chart->cul1(0, 0), 2);  // column 0 and row 0 are written
    EXPECT_EQ(chart->cul1(0, 9), 2);
    EXPECT_EQ(chart->cul1(0, 10), 0); // row 10 lies below the chart
    EXPECT_EQ(chart->cul1(19, 5), 2);
    EXPECT_EQ(chart->cul1(20, 5), 0); // past the right edge nothing is written
    EXPECT_EQ(chart->cul1(4, 8), 2);
    EXPECT_EQ(chart->cul1(6, 8), 0);
    // Column 0 gives rows 0 to 9, row 5 adds columns 1 to 19 because (0, 5) is already counted,
    // and the pixel of blue 249 adds one. Pixels that fall off the chart are not counted.
    EXPECT_EQ(written, 10 + 19 + 1);

    // Shifted left, the picture's first columns fall off the chart.
    auto shifted = chartOf(20, 10);
    StampText(*shifted, p, -3, 2, 1, false);
    EXPECT_EQ(shifted->cul1(0, 7), 1);  // pixel (3, 5)
    EXPECT_EQ(shifted->cul1(1, 10 - 1), 0);
}

TEST(TextToolStamp, PetitPointMarksAtHalfCells) {
    auto chart = chartOf(20, 20);
    QImage p = blank(10, 10);
    p.setPixel(0, 0, qRgb(0, 0, 0));
    p.setPixel(2, 6, qRgb(0, 0, 0));
    // A mark is placed at offset + pixel / 2 - 0.5: pixel (2, 6) with offset (3, 4) gives 3 + 1 -
    // 0.5 = 3.5 and 4 + 3 - 0.5 = 6.5.
    EXPECT_EQ(StampText(*chart, p, 3, 4, 3, true), 2);
    ASSERT_EQ(chart->colKnots.size(), 2);
    QList<QPointF> at;
    for (const auto& [key, mark] : chart->colKnots) {
        EXPECT_EQ(mark.bIsBead, 2);
        EXPECT_EQ(mark.Cul, 3);
        at.append(QPointF(mark.x1, mark.y1));
    }
    EXPECT_TRUE(at.contains(QPointF(2.5, 3.5)));
    EXPECT_TRUE(at.contains(QPointF(3.5, 6.5)));

    // Stamped again over the same places: replaced, not doubled.
    StampText(*chart, p, 3, 4, 1, true);
    EXPECT_EQ(chart->colKnots.size(), 2);

    // Marks left of the chart are not stored.
    auto left = chartOf(20, 20);
    QImage row = blank(10, 2);
    for (int x = 0; x < 10; ++x) row.setPixel(x, 1, qRgb(0, 0, 0));
    // x is pixel / 2 - 3.5 here, so pixels 0 to 6 land below zero.
    StampText(*left, row, -3, 2, 1, true);
    for (const auto& [key, mark] : left->colKnots) EXPECT_GE(mark.x1, 0) << key.toStdString();
    EXPECT_EQ(left->colKnots.size(), 3); // pixels 7..9: x 0, 0.5, 1
}

TEST(TextToolMotif, InkRectangleAndCells) {
    InternalClip clip;
    // A back stitch left from an earlier copy: building a motif must replace the whole clip, not
    // just its cells.
    clip.bs_copy.insert(QStringLiteral("old"), BackStitch());
    QImage p = blank(330, 156);
    for (int x = 5; x <= 40; ++x)
        for (int y = 3; y <= 20; ++y)
            if ((x + y) % 3 == 0 || x == 5 || x == 40 || y == 3 || y == 20) p.setPixel(x, y, qRgb(0, 0, 0));
    ASSERT_TRUE(BuildTextMotif(clip, p, 4, false, 9));
    EXPECT_EQ(clip.selleft, 5);
    EXPECT_EQ(clip.selright, 40);
    EXPECT_EQ(clip.seltop, 3);
    EXPECT_EQ(clip.selbottom, 20);
    EXPECT_EQ(clip.cul1(5, 3), 4);
    EXPECT_EQ(clip.cul1(4, 3), 0);
    EXPECT_EQ(clip.motifcolors, 9);
    EXPECT_TRUE(clip.bs_copy.isEmpty());
    EXPECT_TRUE(clip.bSomethingToPaste);

    // Ink only past column 300: the left edge is still found.
    QImage far = blank(330, 156);
    far.setPixel(310, 150, qRgb(0, 0, 0));
    ASSERT_TRUE(BuildTextMotif(clip, far, 1, false, 9));
    EXPECT_EQ(clip.selleft, 310);
    EXPECT_EQ(clip.seltop, 150);
    EXPECT_EQ(clip.cul1(5, 3), 0); // the earlier motif is gone

    // No ink: nothing armed.
    EXPECT_FALSE(BuildTextMotif(clip, blank(330, 156), 1, false, 9));
    // The clip was armed by the motif before, so the flag is false only if the failed build
    // cleared it.
    EXPECT_FALSE(clip.bSomethingToPaste);
}

TEST(TextToolMotif, PetitPointMarks) {
    InternalClip clip;
    QImage p = blank(20, 4);
    for (int x = 0; x <= 9; ++x) p.setPixel(x, 0, qRgb(0, 0, 0));
    ASSERT_TRUE(BuildTextMotif(clip, p, 2, true, 5));
    QList<double> xs;
    for (const auto& [key, mark] : clip.knots_copy) {
        EXPECT_EQ(mark.bIsBead, 2);
        EXPECT_EQ(mark.y1, -0.5);
        xs.append(mark.x1);
    }
    // The marks come in the container's order, so they are sorted by position first. Halves are
    // exact in binary, which lets the lists be compared without a tolerance.
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (QList<double>{-0.5, 0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4}));
    // The marks reach from -0.5 to 4, yet the selection is kept in whole cells and starts at 0.
    EXPECT_EQ(clip.selleft, 0);
    EXPECT_EQ(clip.selright, 4);
    EXPECT_EQ(clip.cul1(0, 0), 0); // the planes stay empty
}

} // namespace
