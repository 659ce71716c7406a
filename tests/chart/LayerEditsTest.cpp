/*
 * Checks how a chart's layers are read, moved, shrunk, merged into the stitch grid, counted, hit
 * by a press and drawn, and how a layer with unusable text is handled when a chart file opens. A
 * layer lives as XML text in LayerRow::data, so most tests build that text, run one edit on the
 * chart and parse the text again to see the result. The edits share no state but the Chart handed
 * to them, while LayerXml::parse hands out shared readings kept by content. The last part holds
 * LayerXml::parse to the result of Qt's stream reader, first on a table of odd markup and then on
 * systematically damaged copies of one sample.
 */
#include "chart/LayerEdits.h"
#include "chart/Chart.h"
#include "chart/ChartFile.h"
#include "chart/LayerXml.h"
#include "chart/Usage.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

namespace {

using LayerXml::StitchElement;

// The chart is 100 by 100 and holds one row, so row index 0 is the layer under test. The text is
// stored as given, without any check, which lets tests pass damaged or empty text.
Chart chartWithRow(const QString& text, bool visible = true, const QString& kind = {}) {
    Chart c;
    c.ChartWidth = c.ChartHeight = 100;
    LayerRow row;
    row.data = text;
    row.visible = visible;
    row.kind = kind;
    row.id = QStringLiteral("1000");
    c.layerRows.push_back(row);
    return c;
}

// Goes through LayerXml::write, so these tests rely on writer and reader agreeing. The brace lists
// fill the fields in order: stitches X, Y, HSDIR, C, C2; backstitches X1, Y1, X2, Y2, DAISY, CUL;
// knots X1, Y1, Bead, CUL. Mark positions are offsets from left and top.
QString stitchLayer(double left, double top, double w, double h, std::vector<StitchElement> stitches = {},
                    std::vector<LayerXml::BackStitchElement> backs = {},
                    std::vector<LayerXml::KnotElement> knots = {}) {
    LayerXml::Document d;
    d.props.left = left;
    d.props.top = top;
    d.props.chartwidth = w;
    d.props.chartheight = h;
    d.props.uid = QStringLiteral("7");
    d.stitches = std::move(stitches);
    d.backstitches = std::move(backs);
    d.knots = std::move(knots);
    return LayerXml::write(d);
}

// The reference points into a reading held by a per-thread static, because parse returns a shared
// pointer that would otherwise end with this call. The next call on the same thread replaces it,
// so read or copy the values before calling again.
const LayerXml::Properties& props(const Chart& c, int row = 0) {
    static thread_local std::shared_ptr<const LayerXml::Parsed> keep;
    keep = LayerXml::parse(c.layerRows[size_t(row)].data);
    return keep->props;
}

} // namespace

TEST(LayerXml, ReadsLeadingNumbersAndWritesPlainDecimals) {
    // The first Properties element counts even though it sits inside another element, and the
    // later one with left 99 is ignored. Text after a number is dropped, and a value with no
    // leading number, empty or "x", reads as 0.
    const auto p = LayerXml::parse(
        QStringLiteral(R"(<Layer><x><Properties left="12.9abc" top="" chartwidth="-3" chartheight="x"/></x>)"
                       R"(<Properties left="99"/><Stitch X="2.9" Y="-1.5" C="4"/></Layer>)"));
    ASSERT_TRUE(p->wellFormed);
    EXPECT_DOUBLE_EQ(p->props.left, 12.9);
    // whole cuts towards zero on both sides: 12.9 gives 12 and -1.5 gives -1, where rounding down
    // would give -2.
    EXPECT_EQ(LayerXml::whole(p->props.left), 12);
    EXPECT_EQ(p->props.top, 0);
    EXPECT_EQ(p->props.chartheight, 0);
    ASSERT_EQ(p->stitches.size(), 1u);
    EXPECT_EQ(LayerXml::whole(p->stitches[0].Y), -1);
    // Large numbers must not switch to exponent form: Qt's default formatting of a double would
    // give "1e+06" here.
    EXPECT_EQ(LayerXml::numberText(1000000), QStringLiteral("1000000"));
    EXPECT_EQ(LayerXml::numberText(-1.5), QStringLiteral("-1.5"));
    EXPECT_EQ(LayerXml::numberText(0.1), QStringLiteral("0.1"));
    // A text that stops inside a tag and an empty text both come back as a reading with wellFormed
    // false, so callers can test the flag without a null check.
    EXPECT_FALSE(LayerXml::parse(QStringLiteral("<Layer><Stitch"))->wellFormed);
    EXPECT_FALSE(LayerXml::parse(QString())->wellFormed);
}

// Each case gives a move in cells, a new size, the expected return value and the position and size
// read back from the text.
TEST(LayerSetPos, Cases) {
    struct Case {
        const char* name;
        QString text;
        int dx, dy, w, h;
        bool changed;
        double left, top, width, height;
    };
    // In the first case 10 + 3 gives 13 and 20 - 2 gives 18. A size is taken only when width and
    // height are both nonzero, so 5 by 0 leaves 4 by 6 alone. The position is cut to whole cells
    // even by a zero move, 12.9 becoming 12, and the call still returns true.
    const QString base = stitchLayer(10, 20, 4, 6);
    const Case cases[] = {
        {"shift keeps size", base, 3, -2, 0, 0, true, 13, 18, 4, 6},
        {"width alone is ignored", base, 0, 0, 5, 0, true, 10, 20, 4, 6},
        {"both sizes set", base, 1, 1, 9, 8, true, 11, 21, 9, 8},
        {"fraction dropped", stitchLayer(12.9, 3, 1, 1), 0, 0, 0, 0, true, 12, 3, 1, 1},
        {"locked stays", QStringLiteral(R"(<Layer><Properties left="5" top="5" locked="true"/></Layer>)"), 3,
         3, 0, 0, false, 5, 5, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Chart c = chartWithRow(k.text);
        // False goes with an untouched layer, as in the locked case; the values below are checked
        // for both outcomes.
        EXPECT_EQ(LayerSetPos(c, 0, k.dx, k.dy, k.w, k.h), k.changed);
        const auto& p = props(c);
        EXPECT_EQ(p.left, k.left);
        EXPECT_EQ(p.top, k.top);
        EXPECT_EQ(p.chartwidth, k.width);
        EXPECT_EQ(p.chartheight, k.height);
    }
    // Text that can't be read must stay exactly as it was, and a row index below zero or past the
    // end is answered with false rather than an access outside layerRows.
    Chart bad = chartWithRow(QStringLiteral("not xml"));
    EXPECT_FALSE(LayerSetPos(bad, 0, 1, 1, 0, 0));
    EXPECT_EQ(bad.layerRows[0].data, QStringLiteral("not xml"));
    EXPECT_FALSE(LayerSetPos(bad, -1, 1, 1, 0, 0));
    EXPECT_FALSE(LayerSetPos(bad, 5, 1, 1, 0, 0));
}

TEST(LayerGeometry, HitEdgesFrameAndPicture) {
    // The view starts at cell 0, 0 and draws each cell 10 pixels wide and high, so the pixel
    // values below are cells times ten.
    const LayerView v{0, 0, 10, 10};
    struct Hit {
        int x;
        bool hit;
    };
    // The position is the layer's centre: 4 cells around cell 10 start at 10 - 4 / 2 = 8, pixel
    // 80. The frame is 45 pixels wide, and both of its edges count as hits, so 80 and 125 are in
    // while 79 and 126 are out.
    Chart c = chartWithRow(stitchLayer(10, 10, 4, 4));
    for (const Hit h : {Hit{80, true}, Hit{125, true}, Hit{79, false}, Hit{126, false}})
        EXPECT_EQ(layerHitRow(c, h.x, 100, v, -1) == 0, h.hit) << h.x;
    // The selected row is never chosen.
    EXPECT_EQ(layerHitRow(c, 100, 100, v, 0), -1);
    // Five cells around cell 1 begin at column 1 - 2 = -1, left of the view. The part that is
    // still visible must answer a press at the corner pixel.
    Chart small = chartWithRow(stitchLayer(1, 1, 5, 5));
    EXPECT_EQ(layerHitRow(small, 0, 0, LayerView{0, 0, 3, 3}, -1), 0);

    // Two layers under the press: the higher numbered row wins.
    c.layerRows.push_back(c.layerRows[0]);
    c.layerRows.push_back(c.layerRows[0]);
    EXPECT_EQ(layerHitRow(c, 100, 100, v, -1), 2);

    // Half the size is a whole-number division, so 3 cells start at 10 - 1 = 9, pixel 90. The
    // frame is half a cell larger than the picture; for an odd size that half cell goes to the
    // left, 90 - 5 = 85, and for an even size to the right, so the left edges coincide at 80.
    const LayerBox three{10, 0, 3, 3}, four{10, 0, 4, 4};
    EXPECT_EQ(layerPictureRect(three, v).left(), 90);
    EXPECT_EQ(layerPictureRect(three, v).width(), 30);
    EXPECT_EQ(layerFrameRect(three, v).left(), 85);
    EXPECT_EQ(layerFrameRect(three, v).width(), 35);
    EXPECT_EQ(layerPictureRect(four, v).left(), 80);
    EXPECT_EQ(layerFrameRect(four, v).left(), 80);
    EXPECT_EQ(layerFrameRect(four, v).width(), 45);
    // For 5 cells the picture starts at 10 - 2 = 8, pixel 80. The odd size moves the frame to 75,
    // and its width is 5 * 10 + 5 = 55.
    const QRect five = layerFrameRect(LayerBox{10, 0, 5, 5}, v);
    EXPECT_EQ(five.left(), 75);
    EXPECT_EQ(five.width(), 55);
    // The division cuts towards zero: 75 / 10 gives 7, and -15 / 10 gives -1 rather than -2.
    EXPECT_EQ(layerFrameCell(five, v).x(), 7);
    EXPECT_EQ(layerFrameCell(QRect(-15, 0, 5, 5), v).x(), -1);
    // A negative size is drawn as 60 x 60.
    LayerXml::Properties neg;
    // One negative side is enough to replace both: the height of 5 is dropped along with the width
    // of -1.
    neg.chartwidth = -1;
    neg.chartheight = 5;
    EXPECT_EQ(layerBox(neg).width, 60);
    EXPECT_EQ(layerBox(neg).height, 60);
}

TEST(LayerMerge, RowAndTextModes) {
    Chart c =
        chartWithRow(stitchLayer(10, 20, 4, 4, {{-2, 3, 0, 5, 0}}, {{0.5, 0, 1.5, 1, 0, 3}}, {{1, 1, 5, 2}}));
    // An empty text argument means the row's own text is merged. The stitch offset -2, 3 from
    // position 10, 20 lands on cell 8, 23.
    EXPECT_TRUE(Layer_Merge(c, 0, QString()));
    EXPECT_EQ(c.cul1(8, 23), 5);
    ASSERT_EQ(c.colBackStitches.size(), 1);
    // Backstitches and knots keep their fractions when moved: 10 + 0.5 gives 10.5 and 20 + 1 gives
    // 21. The collections hold key and value pairs, hence second.
    EXPECT_EQ((*c.colBackStitches.begin()).second.x1, 10.5);
    EXPECT_EQ((*c.colBackStitches.begin()).second.y2, 21.0);
    ASSERT_EQ(c.colKnots.size(), 1);
    EXPECT_EQ((*c.colKnots.begin()).second.x1, 11);

    // Text mode: the position point goes to (chartwidth / 2, chartheight / 2).
    Chart t;
    // This chart has no rows at all, so the row index is not used once a text is given. The text's
    // own position of 50, 50 is ignored too: 11 / 2 = 5 and 8 / 2 = 4, and the stitch at -5, -4
    // lands on 0, 0.
    EXPECT_TRUE(Layer_Merge(t, 0, stitchLayer(50, 50, 11, 8, {{-5, -4, 0, 7, 0}})));
    EXPECT_EQ(t.cul1(0, 0), 7);

    // A stitch onto a split cell keeps the chart's second half; equal halves become whole.
    Chart s = chartWithRow(stitchLayer(0, 0, 1, 1, {{5, 5, 0, 3, 0}, {6, 6, 1, 0, 4}}));
    // Cell 5, 5 is split between colours 5 and 7 before the merge. The layer's stitch has no
    // second colour, so only the first half changes, to 3, and the direction stays 2.
    s.SetCul1(5, 5, 5);
    s.SetCul2(5, 5, 7);
    s.SetHSDir(5, 5, 2);
    // Cell 6, 6 starts whole in colour 4, and the layer brings a split stitch with nothing in its
    // first half and 4 in its second. Both halves would then be 4, so second colour and direction
    // are reset to 0.
    s.SetCul1(6, 6, 4);
    Layer_Merge(s, 0, QString());
    EXPECT_EQ(s.cul1(5, 5), 3);
    EXPECT_EQ(s.cul2(5, 5), 7);
    EXPECT_EQ(s.hsdir(5, 5), 2);
    EXPECT_EQ(s.cul1(6, 6), 4);
    EXPECT_EQ(s.cul2(6, 6), 0);
    EXPECT_EQ(s.hsdir(6, 6), 0);

    // Hidden rows and empty texts merge nothing; off-plane cells are skipped.
    Chart hidden = chartWithRow(stitchLayer(0, 0, 1, 1, {{1, 1, 0, 3, 0}}), false);
    EXPECT_FALSE(Layer_Merge(hidden, 0, QString()));
    EXPECT_EQ(hidden.cul1(1, 1), 0);
    // From left 998 the offsets give columns -2, 999 and 1000, and only 999 is stored. The chart
    // is just 100 wide, which shows that the merge is bounded by the grid's own size and not by
    // ChartWidth.
    Chart edge =
        chartWithRow(stitchLayer(998, 0, 4, 1, {{-1000, 0, 0, 2, 0}, {1, 0, 0, 2, 0}, {2, 0, 0, 2, 0}}));
    Layer_Merge(edge, 0, QString());
    EXPECT_EQ(edge.cul1(999, 0), 2);

    // A colour past the palette ends the merge; what came before stays.
    Chart damaged =
        chartWithRow(stitchLayer(0, 0, 1, 1, {{1, 1, 0, 3, 0}, {2, 2, 0, 9999, 0}, {3, 3, 0, 3, 0}}));
    // The result is still true after the early end, and the stitch at 3, 3 is left out although
    // its own colour is valid.
    EXPECT_TRUE(Layer_Merge(damaged, 0, QString()));
    EXPECT_EQ(damaged.cul1(1, 1), 3);
    EXPECT_EQ(damaged.cul1(2, 2), 0);
    EXPECT_EQ(damaged.cul1(3, 3), 0);
}

// The chart gets one stitch layer without a kind, then an IMAGE and an ONION layer without marks,
// so rows 0, 1 and 2 show the three outcomes for the kind.
TEST(LayerMerge, AllForPrintClearsKindsButImage) {
    Chart c = chartWithRow(stitchLayer(5, 5, 1, 1, {{0, 0, 0, 2, 0}}));
    for (const char* kind : {"IMAGE", "ONION"}) {
        LayerRow r;
        r.data = QStringLiteral(R"(<Layer><Properties left="1" top="1"/></Layer>)");
        r.kind = QString::fromLatin1(kind);
        c.layerRows.push_back(r);
    }
    // Copies are taken before the call because merging for print may change the grid and the
    // kinds, but not the layer text the copy is compared with.
    const auto texts = std::vector{c.layerRows[0].data, c.layerRows[1].data};
    Layers_MergeAllForPrint(c);
    EXPECT_EQ(c.cul1(5, 5), 2);
    EXPECT_EQ(c.layerRows[0].kind, QString());
    EXPECT_EQ(c.layerRows[1].kind, QStringLiteral("IMAGE"));
    EXPECT_EQ(c.layerRows[2].kind, QString());
    EXPECT_EQ(c.layerRows[0].data, texts[0]);
    // With no rows there is nothing to merge, and the call only has to return.
    Chart empty;
    Layers_MergeAllForPrint(empty);
}

TEST(LayerShrink, HalfAndOthers) {
    // The data puts several rules into one layer: a split stitch, two stitches on the same cell,
    // fractional marks, and beads 54 and 42 next to a knot with bead 0.
    Chart c = chartWithRow(
        stitchLayer(10, 10, 20, 11, {{7, -3, 2, 4, 6}, {4, 2, 0, 3, 0}, {4, 2, 0, 8, 0}, {6, 0, 0, 1, 0}},
                    {{1, 0, 3, 2.5, 0, 2}}, {{4.5, -2, 0, 1}, {1, 1, 54, 1}, {1, 1, 42, 1}}));
    ASSERT_TRUE(Layer_SizeToHalf(c, 0, 50));
    const auto p = LayerXml::parse(c.layerRows[0].data);
    // Sizes are cut to whole cells, 11 / 2 giving 5. The position is not scaled, so the layer
    // shrinks around its centre.
    EXPECT_EQ(p->props.chartwidth, 10);
    EXPECT_EQ(p->props.chartheight, 5);
    EXPECT_EQ(p->props.left, 10);
    ASSERT_EQ(p->stitches.size(), 3u);
    // Stitch offsets are scaled without rounding, 7 giving 3.5. A split stitch becomes a whole one
    // in its first colour: C stays 4 while C2 and HSDIR go to 0.
    EXPECT_EQ(p->stitches[0].X, 3.5);
    EXPECT_EQ(p->stitches[0].Y, -1.5);
    EXPECT_EQ(p->stitches[0].C, 4);
    EXPECT_EQ(p->stitches[0].C2, 0);
    EXPECT_EQ(p->stitches[0].HSDIR, 0);
    EXPECT_EQ(p->stitches[1].C, 8); // the later of the two at (4, 2)
    EXPECT_EQ(p->stitches[1].X, 2);
    EXPECT_EQ(p->stitches[2].X, 3);
    ASSERT_EQ(p->backstitches.size(), 1u);
    EXPECT_EQ(p->backstitches[0].X1, 0.5);
    EXPECT_EQ(p->backstitches[0].Y2, 1.25);
    // Only the knot with bead 0 is left; those with 54 and 42 are removed. Its offset is halved
    // like the others, 4.5 to 2.25 and -2 to -1.
    ASSERT_EQ(p->knots.size(), 1u);
    EXPECT_EQ(p->knots[0].X1, 2.25);
    EXPECT_EQ(p->knots[0].Y1, -1);

    // Other percentages cut the same way: 90 percent of 11 is 9.9 and gives 9, and 10 percent is
    // 1.1 and gives 1.
    for (const auto& [percent, w, h] : {std::tuple{90, 18, 9}, std::tuple{10, 2, 1}}) {
        Chart s = chartWithRow(stitchLayer(0, 0, 20, 11));
        Layer_SizeToHalf(s, 0, percent);
        EXPECT_EQ(props(s).chartwidth, w);
        EXPECT_EQ(props(s).chartheight, h);
    }
    // A mark outside a "KnotsAndBeads" stays, with colour 0.
    Chart loose = chartWithRow(
        QStringLiteral(R"(<Layer><Properties chartwidth="2"/><knot Bead="42" CUL="5"/></Layer>)"));
    Layer_SizeToHalf(loose, 0, 50);
    const auto lp = LayerXml::parse(loose.layerRows[0].data);
    // Bead 42 was removed from the layer above, so here it is the place in the text and not the
    // bead value that keeps the mark.
    ASSERT_EQ(lp->knots.size(), 1u);
    EXPECT_EQ(lp->knots[0].CUL, 0);
    Chart empty = chartWithRow(QString());
    EXPECT_FALSE(Layer_SizeToHalf(empty, 0, 50));
}

TEST(PictureLayers, KeptPictureSizesAndBlue) {
    struct Case {
        QSize in, out;
    };
    // Neither side may pass 2000, and the width is brought up to a multiple of 4. For 1000 by 3000
    // the scaled width is 666.7, which ends as 668; 2001 by 1000 scales to 2000 by 999.5, and the
    // height is cut to 999. A width of 1 ends as 4, never 0.
    for (const Case k :
         {Case{{2000, 2000}, {2000, 2000}}, Case{{2001, 1000}, {2000, 999}}, Case{{1000, 3000}, {668, 2000}},
          Case{{1001, 500}, {1004, 500}}, Case{{1, 3000}, {4, 2000}}}) {
        QImage in(k.in, QImage::Format_RGB32);
        in.fill(Qt::gray);
        EXPECT_EQ(keptLayerPicture(in).size(), k.out) << k.in.width() << "x" << k.in.height();
    }
    // Four pixels by one already meets both size rules, so the pixels are compared without any
    // scaling in between. Blue 253 is raised to 255 next to low red and green, while the nearly
    // white pixel keeps its 254.
    QImage px(4, 1, QImage::Format_RGB32);
    px.setPixel(0, 0, qRgb(10, 20, 253));
    px.setPixel(1, 0, qRgb(253, 253, 254));
    const QImage kept = keptLayerPicture(px);
    EXPECT_EQ(QColor(kept.pixel(0, 0)), QColor(10, 20, 255));
    EXPECT_EQ(QColor(kept.pixel(1, 0)), QColor(253, 253, 254));
}

TEST(PictureLayers, RectanglesAndRow) {
    struct Case {
        QSize picture;
        LayerCells selection;
        LayerCells out;
    };
    // LayerCells holds left, top, right and bottom. Without a selection the rectangle starts 30
    // cells in from the given 100, 50; the shorter side is 20 cells and the longer follows the
    // picture, so 300 by 100 gives 60 by 20. A selection of no width, 1 to 1, counts as none.
    const Case cases[] = {
        {{100, 100}, {}, {130, 80, 150, 100}},
        {{300, 100}, {}, {130, 80, 190, 100}},
        {{100, 300}, {}, {130, 80, 150, 140}},
        {{100, 100}, {1, 5, 1, 9}, {130, 80, 150, 100}},
        {{100, 100}, {10, 10, 30, 20}, {10, 10, 30, 20}},
    };
    for (const Case& k : cases) {
        // The pixels are left unset because only the picture's size enters the result.
        QImage p(k.picture, QImage::Format_RGB32);
        EXPECT_EQ(pictureLayerCells(p, k.selection, 100, 50), k.out);
    }
    Chart c;
    QImage pic(40, 20, QImage::Format_RGB32);
    pic.fill(Qt::red);
    // Each insertion adds its picture to the end of BundledPics but puts its row at the front of
    // layerRows. After both calls row 0 is the ONION layer with picture index 1, and row 1 the
    // IMAGE layer.
    insertPictureLayer(c, pic, QStringLiteral("IMAGE"), LayerCells{10, 10, 30, 20});
    insertPictureLayer(c, pic, QStringLiteral("ONION"), LayerCells{10, 10, 31, 21});
    ASSERT_EQ(c.layerRows.size(), 2u);
    ASSERT_EQ(c.BundledPics.size(), 2);
    const auto second = LayerXml::parse(c.layerRows[0].data);
    EXPECT_EQ(second->props.thepicture, 1);
    EXPECT_EQ(c.layerRows[0].kind, QStringLiteral("ONION"));
    EXPECT_EQ(c.layerRows[0].icon.size(), QSize(32, 32));
    EXPECT_FALSE(second->thumbnail.isEmpty());
    const auto first = LayerXml::parse(c.layerRows[1].data);
    // The rectangle's centre is the position point: the picture covers the rectangle itself.
    EXPECT_EQ(first->props.left, 20);
    // The rectangle 10, 10 to 30, 20 has its centre at 10 + 20 / 2 = 20 and 10 + 10 / 2 = 15.
    // Drawn at one pixel per cell, the layer must cover that same rectangle again.
    EXPECT_EQ(first->props.top, 15);
    EXPECT_EQ(first->props.chartwidth, 20);
    EXPECT_EQ(layerPictureRect(layerBox(first->props), LayerView{0, 0, 1, 1}), QRect(10, 10, 20, 10));
    EXPECT_NE(c.layerRows[0].id, c.layerRows[1].id);
    // A new uid is one more than the highest row id, so it can't repeat an id that a present row
    // holds.
    EXPECT_EQ(newLayerUid(c).toInt(), std::max(c.layerRows[0].id.toInt(), c.layerRows[1].id.toInt()) + 1);
}

namespace {

// A layer whose root holds `depth` elements nested one in another (the root included), the innermost
// a stitch of colour 3.
QString nestedLayer(int depth) {
    QString text = QStringLiteral("<Layer><Properties left=\"5\" top=\"5\"/>");
    // Seven characters for each level are one "<a>" and its "</a>".
    text.reserve(depth * 7 + 64);
    // The root and the stitch are two of the levels, so depth - 2 wrappers are written: a depth of
    // 5 gives three "<a>".
    for (int i = 1; i < depth - 1; ++i)
        text += QStringLiteral("<a>");
    text += QStringLiteral("<Stitch X=\"1\" Y=\"1\" C=\"3\"/>");
    for (int i = 1; i < depth - 1; ++i)
        text += QStringLiteral("</a>");
    return text + QStringLiteral("</Layer>");
}

} // namespace

TEST(LayerXml, RefusesTextsNestedTooDeeply) {
    // kMaxDepth itself is still allowed, so the limit is inclusive and the innermost element is
    // read as usual.
    const auto deepest = LayerXml::parse(nestedLayer(LayerXml::kMaxDepth));
    EXPECT_TRUE(deepest->wellFormed);
    EXPECT_FALSE(deepest->tooDeep);
    EXPECT_EQ(deepest->stitches.size(), 1u);
    EXPECT_TRUE(deepest->props.found);

    // One level past the limit and a depth far beyond it must end in the same refusal. wellFormed
    // is false as well, so code that looks only at that flag also rejects the text.
    for (const int depth : {LayerXml::kMaxDepth + 1, 100'000}) {
        const auto p = LayerXml::parse(nestedLayer(depth));
        EXPECT_TRUE(p->tooDeep) << depth;
        EXPECT_FALSE(p->wellFormed) << depth;
        // A refused text shows nothing of what came before the depth was passed.
        EXPECT_FALSE(p->props.found) << depth;
        EXPECT_TRUE(p->stitches.empty()) << depth;
        // rewrite has no flag to return, so it throws for a text it can't read, and callers must
        // be ready for std::runtime_error.
        EXPECT_THROW(LayerXml::rewrite(nestedLayer(depth), [](const auto&, auto&) { return true; }),
                     std::runtime_error)
            << depth;
    }
    const QString kept = LayerXml::rewrite(nestedLayer(LayerXml::kMaxDepth), [](const auto&, auto&) { return true; });
    EXPECT_EQ(LayerXml::parse(kept)->stitches.size(), 1u);
}

TEST(LayerUsage, CountsPastABadIndexAndReadsEachTextOnce) {
    // The second stitch's "C" is outside the counters; everything else in the row still counts.
    Chart c = chartWithRow(stitchLayer(0, 0, 4, 4, {{0, 0, 0, 2, 0}, {1, 0, 0, 999, 4}, {2, 0, 0, -1, 5}},
                                       {{0, 0, 1, 1, 0, 7}, {0, 0, 1, 2, 0, 300}, {1, 1, 2, 2, 0, 8}},
                                       {{0, 0, 0, 9}, {1, 1, 0, 1e12}, {2, 2, 0, 10}}));
    c.layerRows.push_back(c.layerRows[0]);
    c.layerRows[1].data = QStringLiteral("<Layer><Stitch C=\"6\" C2=\"6\"/></Layer>");
    ChartUsage u;
    // Colours of stitches and knots go to palUsed, those of backstitches to PalUsedBacks. C and C2
    // are checked one by one, so 999 and -1 are skipped while the 4 and 5 beside them count. The
    // single use of colour 0 is the first stitch's C2.
    Layers_AddUsage(c, u);
    EXPECT_EQ(u.palUsed[2], 1);
    EXPECT_EQ(u.palUsed[4], 1);
    EXPECT_EQ(u.palUsed[5], 1);
    EXPECT_EQ(u.palUsed[0], 1);
    EXPECT_EQ(u.palUsed[6], 2);
    EXPECT_EQ(u.PalUsedBacks[7], 1);
    EXPECT_EQ(u.PalUsedBacks[8], 1);
    EXPECT_EQ(u.palUsed[9], 1);
    EXPECT_EQ(u.palUsed[10], 1);

    // A recount adds the same again, and a changed text counts as it now reads.
    Layers_AddUsage(c, u);
    // Counts are added to what the ChartUsage already holds, 2 + 2 = 4 here, so a fresh total
    // needs a fresh object.
    EXPECT_EQ(u.palUsed[6], 4);
    EXPECT_EQ(u.PalUsedBacks[7], 2);
    c.layerRows[1].data = QStringLiteral("<Layer><Stitch C=\"6\" C2=\"3\"/><knot CUL=\"3\"/></Layer>");
    ChartUsage changed;
    Layers_AddUsage(c, changed);
    EXPECT_EQ(changed.palUsed[6], 1);
    // One use comes from the stitch's C2 and one from the knot.
    EXPECT_EQ(changed.palUsed[3], 2);
    EXPECT_EQ(changed.palUsed[2], 1);

    // Texts are kept by their content: an equal text in a buffer of its own (as an undo restore
    // makes) finds the form read already.
    const QString& text = c.layerRows[0].data;
    EXPECT_EQ(LayerXml::parse(text).get(), LayerXml::parse(QString(text.constData(), text.size())).get());
}

// Numbers a hostile file may hold, in every place a layer keeps a position or size: everything that
// reads the layer stays within the chart's reach and does no overflowing arithmetic.
TEST(LayerXml, HostileNumbersAreHeldToTheChartsReach) {
    // The values lie at and just past the limits of int, beyond 64 bits, close to the largest
    // double, and at a modest size.
    const char* const numbers[] = {"2147483647",  "-2147483648", "2147483648", "-2147483649",
                                   "99999999999999999999", "-1e308", "1e308", "1.5e9", "4001"};
    for (const char* n : numbers) {
        // With opposite signs a position and an offset could cancel and put a stitch back on the
        // chart. The bounds differ to prevent this: 1e308 with -1e308 is held to kReach and -2 *
        // kReach, whose sum is still -kReach.
        for (const bool negateOffsets : {false, true}) {
            const QString v = QString::fromLatin1(n);
            QString o = v;
            if (negateOffsets) o = o.startsWith(u'-') ? o.mid(1) : u'-' + o;
            const QString text =
                QStringLiteral("<Layer><Properties left=\"%1\" top=\"%1\" chartwidth=\"%1\" chartheight=\"%1\"/>"
                               "<Stitches><Stitch X=\"%2\" Y=\"%2\" C=\"1\"/><Stitch X=\"1\" Y=\"1\" C=\"2\"/>"
                               "</Stitches><Backstitches><BackStitch X1=\"%2\" Y1=\"%2\" X2=\"1\" Y2=\"1\" CUL=\"1\"/>"
                               "</Backstitches><KnotsAndBeads><knot X1=\"%2\" Y1=\"%2\" CUL=\"1\" Bead=\"0\"/>"
                               "</KnotsAndBeads></Layer>")
                    .arg(v, o);
            SCOPED_TRACE(text.toStdString());
            const auto p = LayerXml::parse(text);
            ASSERT_TRUE(p->wellFormed);
            for (const double d : {p->props.left, p->props.top, p->props.chartwidth, p->props.chartheight})
                EXPECT_LE(std::abs(d), LayerXml::kReach);
            for (const double d : {p->stitches[0].X, p->backstitches[0].X1, p->knots[0].Y1})
                EXPECT_LE(std::abs(d), 2 * LayerXml::kReach);

            const LayerBox box = layerBox(p->props);
            for (const int size : {1, 12, 400}) {
                // The returned rectangles are not checked; the calls only have to get through
                // their arithmetic for each cell size.
                const LayerView view{999, 999, size, size};
                layerPictureRect(box, view);
                layerFrameRect(box, view);
            }
            // A box made by hand, not through the reader, is still drawn without overflow.
            const QRect far = layerPictureRect(LayerBox{INT_MAX, INT_MIN, INT_MAX, INT_MIN}, LayerView{-5, 5, 400, 400});
            // The limited box must stay far out on its own side, right and above. A wrapped
            // product would turn up near the view or on the opposite side.
            EXPECT_GT(far.left(), 1 << 20);
            EXPECT_LT(far.top(), -(1 << 20));

            Chart c = chartWithRow(text);
            c.ChartWidth = c.ChartHeight = 999;
            layerHitRow(c, 5, 5, LayerView{}, -1);
            // Text with extreme numbers is still well formed, so it can be edited like any other
            // layer, and the steps after this one work on the rewritten text.
            EXPECT_TRUE(LayerSetPos(c, 0, 7, -7, 3, 3));
            Layer_Merge(c, 0, QString());
            // The same text is merged once more in text mode, where a row index of -1 is no
            // obstacle.
            Layer_Merge(c, -1, text);
            Layer_SizeToHalf(c, 0, 50);
            ChartUsage u;
            Layers_AddUsage(c, u);
            // A stitch held at its bound lands off the chart, so nothing but the sane stitch merged.
            for (int x = 0; x < 1000; x += 37)
                for (int y = 0; y < 1000; y += 41)
                    EXPECT_NE(c.cul1(x, y), 1) << x << ',' << y;
        }
    }
}

TEST(LayerOpening, ALayerNestedTooDeeplyIsLeftOutWithAMessage) {
    Chart saved;
    saved.ChartWidth = saved.ChartHeight = 50;
    saved.palTotalcols = 3;
    saved.SetFull(4, 6, 2);
    // Cell 49, 49 is the last one of a 50 by 50 chart, so losing an edge row or column would show.
    saved.SetFull(49, 49, 3);
    const QString first = stitchLayer(10, 10, 2, 2, {{0, 0, 0, 1, 0}});
    const QString last = stitchLayer(20, 20, 2, 2, {{1, 1, 0, 2, 0}});
    for (const QString& text : {first, nestedLayer(100'000), last}) {
        LayerRow row;
        row.data = text;
        row.id = QString::number(1000 + saved.layerRows.size());
        saved.layerRows.push_back(row);
    }
    // The hidden flag is on the row after the one that gets left out. It moves from index 2 to
    // index 1 on opening and must stay with its text.
    saved.layerRows[2].visible = false;

    Chart opened;
    // Opening succeeds in spite of the bad layer: the loss is reported in warnings, not through
    // ok, and the grid and size are checked below to show that the rest arrived.
    const ChartLoadResult r = LoadChartNew(opened, buildChartFile(saved, false, QStringLiteral("test")));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_EQ(r.warnings.size(), 1);
    // The message counts layers from one, so index 1 is "Layer 2".
    EXPECT_TRUE(r.warnings[0].startsWith(QStringLiteral("Layer 2 "))) << r.warnings[0].toStdString();
    EXPECT_TRUE(r.warnings[0].contains(QString::number(LayerXml::kMaxDepth)));
    ASSERT_EQ(opened.layerRows.size(), 2u);
    EXPECT_EQ(opened.layerRows[0].data, first);
    EXPECT_EQ(opened.layerRows[1].data, last);
    EXPECT_FALSE(opened.layerRows[1].visible);
    EXPECT_EQ(opened.cul1(4, 6), 2);
    EXPECT_EQ(opened.cul1(49, 49), 3);
    EXPECT_EQ(opened.ChartWidth, 50);
}

// A layer text reads the same whether the quick scan of plain markup takes it or Qt's XML reader
// does: every odd or damaged text must come out exactly as Qt's reader gives it.
namespace layer_xml_read {


using LayerXml::Parsed;

// Turns a reading into one string, so a single comparison covers the fields and a failure prints
// both sides. std::to_string writes six decimals, so smaller differences do not show here.
std::string describe(const Parsed& p) {
    std::string s = "wellFormed=" + std::to_string(p.wellFormed) + " tooDeep=" + std::to_string(p.tooDeep) +
                    " props=" + std::to_string(p.props.found) + "," + std::to_string(p.props.chartwidth) + "," +
                    std::to_string(p.props.chartheight) + "," + std::to_string(p.props.left) + "," +
                    std::to_string(p.props.top) + "," + std::to_string(p.props.thepicture) + "," +
                    p.props.locked.toStdString() + " thumbnail=" + p.thumbnail.toStdString();
    for (const auto& e : p.stitches)
        s += " S" + std::to_string(e.X) + "," + std::to_string(e.Y) + "," + std::to_string(e.HSDIR) + "," +
             std::to_string(e.C) + "," + std::to_string(e.C2);
    for (const auto& e : p.backstitches)
        s += " B" + std::to_string(e.X1) + "," + std::to_string(e.Y1) + "," + std::to_string(e.X2) + "," +
             std::to_string(e.Y2) + "," + std::to_string(e.DAISY) + "," + std::to_string(e.CUL);
    for (const auto& e : p.knots)
        s += " K" + std::to_string(e.X1) + "," + std::to_string(e.Y1) + "," + std::to_string(e.Bead) + "," +
             std::to_string(e.CUL);
    return s;
}

// parse may choose either way of reading, while parseWithStreamReader always uses Qt's reader and
// so serves as the reference.
void expectSameAsQtReader(const QString& text) {
    EXPECT_EQ(describe(*LayerXml::parse(text)), describe(LayerXml::parseWithStreamReader(text)))
        << text.toStdString();
}

// Holds every kind of mark, a fraction, negative values and a thumbnail. It is the plain case of
// the table below and the text that gets damaged character by character.
const QString kLayer = QStringLiteral(
    "<Layer><Properties chartwidth=\"9\" chartheight=\"4.5\" left=\"12\" top=\"-3\" locked=\"L\"/>"
    "<Stitches><Stitch X=\"1\" Y=\"-2\" HSDIR=\"0\" C=\"3\" C2=\"0\"/><Stitch X=\"2.5\" Y=\"1\" HSDIR=\"1\" C=\"4\" "
    "C2=\"5\"/></Stitches><Backstitches><BackStitch X1=\"0\" X2=\"1\" Y1=\"0\" Y2=\"1\" DAISY=\"0\" CUL=\"2\"/>"
    "</Backstitches><KnotsAndBeads><knot X1=\"0.5\" Y1=\"1\" Bead=\"0\" CUL=\"3\"/></KnotsAndBeads>"
    "<Thumbnail picture=\"iVBO\"/></Layer>");

TEST(LayerXmlRead, OddMarkupReadsAsQtsReaderReadsIt) {
    // 63 wrappers and the stitch inside make 64 levels, the deepest text accepted; one more root
    // around it makes 65.
    QString deep64, deep65;
    for (int i = 0; i < 63; ++i)
        deep64 += QStringLiteral("<a>");
    deep64 += QStringLiteral("<Stitch X=\"1\"/>");
    for (int i = 0; i < 63; ++i)
        deep64 += QStringLiteral("</a>");
    deep65 = QStringLiteral("<r>") + deep64 + QStringLiteral("</r>");
    const struct {
        QString text;
        bool wellFormed;
    } cases[] = {
        {kLayer, true},
        {QStringLiteral("\n <Layer >\r\n\t<Stitch\tX = '7' Y=\"8\" C='2'\n/>\n</Layer >\n"), true},
        {QStringLiteral("<Layer><Stitch X=\"1\" X=\"2\"/></Layer>"), false},        // attribute twice
        {QStringLiteral("<Layer><Stitch X=\"1\"Y=\"2\"/></Layer>"), false},          // no space between
        {QStringLiteral("<Layer><Stitch X=\"1\"/></Layer><Layer/>"), false},         // a second root
        {QStringLiteral("<Layer><Stitch X=\"1\"/></Layers>"), false},                // end tag of another
        {QStringLiteral("<Layer><Stitch X=\"1\"/>"), false},                         // unclosed
        {QStringLiteral("<Layer><Stitch X=\"1</Layer>"), false},                     // unclosed value
        {QStringLiteral("<Layer><Stitch X=\"&#51;\" Y=\"&amp;\"/></Layer>"), true},  // references
        {QStringLiteral("<Layer><Stitch X=\"&bad;\"/></Layer>"), false},
        {QStringLiteral("<Layer><Stitch X=\"\t5\" Y=\"1\n\"/></Layer>"), true},      // normalised
        {QStringLiteral("<?xml version=\"1.0\"?><Layer><Stitch X=\"3\"/></Layer>"), true},
        {QStringLiteral("<!-- c --><Layer><!-- <Stitch X=\"3\"/> --><knot X1=\"1\"/></Layer>"), true},
        {QStringLiteral("<Layer><![CDATA[<Stitch X=\"3\"/>]]></Layer>"), true},
        {QStringLiteral("<Layer>text<Stitch X=\"3\"/></Layer>"), true},
        {QStringLiteral("<Layer xmlns:p=\"u\"><Stitch p:X=\"3\" Y=\"1\"/><knot p:X1=\"2\"/></Layer>"), true},
        {QStringLiteral("<Layer><Stitch p:X=\"3\"/></Layer>"), false},               // undeclared prefix
        {QStringLiteral("<Layer><Properties locked=\"\u00e9\u20ac\"/></Layer>"), true},
        {QStringLiteral("<Layer><Stitch X=\"1\" Y=\"\u0001\"/></Layer>"), false},    // not an XML character
        {QStringLiteral("<Layer><\u00e9l X=\"1\"/><Stitch X=\"1\"/></Layer>"), true},
        {QStringLiteral("<Layer><Stitch X=\"1\" / ></Layer>"), false},
        {QStringLiteral("<Layer><Stitch X=\"1>\" Y='\"'/></Layer>"), true},
        {QStringLiteral("<Layer></Layer>"), true},
        {QStringLiteral("  "), false},
        {QString(), false},
        {deep64, true},
        {deep65, false},
    };
    // Agreement alone would also pass if both readers made the same mistake, so the expected
    // wellFormed is checked separately.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        expectSameAsQtReader(c.text);
        EXPECT_EQ(LayerXml::parse(c.text)->wellFormed, c.wellFormed);
    }
    const auto layer = LayerXml::parse(kLayer);
    ASSERT_EQ(layer->stitches.size(), 2u);
    EXPECT_EQ(layer->stitches[1].X, 2.5);
    EXPECT_EQ(layer->stitches[1].C2, 5);
    EXPECT_EQ(layer->props.locked, QStringLiteral("L"));
    EXPECT_EQ(layer->thumbnail, QStringLiteral("iVBO"));
    // Shows that the 65 levels were refused for their depth and not for damaged markup.
    EXPECT_TRUE(LayerXml::parse(deep65)->tooDeep);
}

// Every one-character damage of a layer text, wherever it falls.
TEST(LayerXmlRead, DamagedTextsReadAsQtsReaderReadsThem) {
    // The edits are the characters that carry meaning in markup, a letter, white space and one
    // character beyond ASCII. The empty one deletes when replacing.
    const QString edits[] = {QString(),          QStringLiteral(" "), QStringLiteral("<"), QStringLiteral(">"),
                             QStringLiteral("/"), QStringLiteral("\""), QStringLiteral("'"), QStringLiteral("="),
                             QStringLiteral("&"), QStringLiteral("x"), QStringLiteral("\n"), QStringLiteral(":"),
                             QStringLiteral("\u00e9")};
    // The loop runs one past the last character so that text is also added at the very end; there
    // is nothing to replace at that place, hence the size check.
    for (qsizetype at = 0; at <= kLayer.size(); ++at)
        for (const QString& edit : edits) {
            QString replaced = kLayer;
            if (at < kLayer.size()) replaced.replace(at, 1, edit);
            expectSameAsQtReader(replaced);
            // Inserting an empty string would test the unchanged text again, so "-" takes its
            // place.
            expectSameAsQtReader(QString(kLayer).insert(at, edit.isEmpty() ? QStringLiteral("-") : edit));
        }
}

} // namespace layer_xml_read
