/*
 * Checks copying a chart area into the clip and pasting the clip as cells, as half-cell marks, as
 * a layer or as a new chart. The fixture gives each test a fresh chart and clip; most tests fill
 * the clip's planes by hand, set its rectangle and paste with an offset that turns clip
 * coordinates into chart coordinates. In the ordinary paste colours go through the clip's alias
 * table, which some tests change to see what lands. The last two tests start from copyToClip and
 * follow the content into a new chart, or out of the old one by eraseArea.
 */
#include "chart/ClipPaste.h"
#include "chart/Chart.h"
#include "chart/ClipCopy.h"
#include "chart/Layers.h"
#include "chart/PictureText.h"

#include <QDomDocument>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ClipPasteTest : public ::testing::Test {
protected:
    // alias starts as the identity, so a clip colour pastes as the chart colour of the same number
    // until a test changes it. The nine palette entries have hues 30 degrees apart, so a picture's
    // pixel can be traced to its entry.
    void SetUp() override {
        chart = std::make_unique<Chart>();
        chart->ChartWidth = 100;
        chart->ChartHeight = 100;
        chart->palTotalcols = 9;
        for (int i = 1; i <= 9; ++i)
            chart->palRGB[std::size_t(i)] = QColor::fromHsv(i * 30, 200, 200);
        clip = std::make_unique<InternalClip>();
        for (int i = 0; i < InternalClip::kSlots; ++i)
            clip->alias[std::size_t(i)] = i;
    }
    // A clip of w x h whole cells of colour c at (left, top).
    void fillClip(int left, int top, int w, int h, int c) {
        // The rectangle includes its last column and row, hence the - 1. Cells of an earlier call
        // are not cleared; they are either overwritten or lie outside the new rectangle.
        clip->selleft = left, clip->seltop = top, clip->selright = left + w - 1,
        clip->selbottom = top + h - 1;
        for (int x = left; x < left + w; ++x)
            for (int y = top; y < top + h; ++y)
                clip->col1_copy[CellIndex(x, y)] = std::uint8_t(c);
    }
    // Turns the anchor x, y into the offset that the paste adds to clip coordinates. Five columns
    // from 30, centred on 10, give 10 - 2 - 30 = -22, so column 30 lands on 8. Colour -1 keeps the
    // clip's colours and 0 erases.
    void paste(int x, int y, int colour, bool atCorner) {
        pasteClipIntoChart(*chart, *clip, x - clipHalfWidth(*clip, atCorner) - clip->selleft,
                           y - clipHalfHeight(*clip, atCorner) - clip->seltop, colour);
    }
    std::unique_ptr<Chart> chart;
    std::unique_ptr<InternalClip> clip;
};

TEST_F(ClipPasteTest, AnchorsCentreOrCorner) {
    fillClip(30, 40, 5, 4, 2);
    paste(10, 10, -1, false);
    EXPECT_EQ(chart->cul1(8, 9), 2);
    EXPECT_EQ(chart->cul1(7, 9), 0);
    EXPECT_EQ(chart->cul1(8, 8), 0);
    EXPECT_EQ(chart->cul1(12, 12), 2);
    EXPECT_EQ(chart->cul1(13, 12), 0);

    chart = std::make_unique<Chart>();
    chart->ChartWidth = chart->ChartHeight = 100;
    // With the corner as anchor the half sizes are 0, so the clip covers columns 10 to 14 and rows
    // 10 to 13.
    paste(10, 10, -1, true);
    EXPECT_EQ(chart->cul1(10, 10), 2);
    EXPECT_EQ(chart->cul1(9, 10), 0);
    EXPECT_EQ(chart->cul1(14, 13), 2);

    // Widths 1 and 2 put their first column on x; the part past the edge is dropped.
    for (auto [w, first] : {std::pair{1, 0}, std::pair{2, 0}, std::pair{4, 1}, std::pair{5, 2}}) {
        fillClip(30, 40, w, 1, 2);
        // The four widths fit (w - 1) / 2 rounded down, so an even width has its extra column to
        // the right of x.
        EXPECT_EQ(clipHalfWidth(*clip, false), first) << w;
    }
    chart->Stitches1.clear();
    fillClip(0, 0, 5, 5, 4);
    // Of the five clip columns only the first fits the chart, at 99; the second would land on
    // column 100.
    paste(99, 0, -1, true);
    EXPECT_EQ(chart->cul1(99, 0), 4);
    EXPECT_EQ(chart->cul1(100, 0), 0);
}

TEST_F(ClipPasteTest, ColourZeroErasesTheShapeOnly) {
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y)
            chart->SetFull(x, y, 3);
    // An L of whole cells and one split cell; the rest of the rectangle is empty.
    clip->selleft = 0, clip->seltop = 0, clip->selright = 2, clip->selbottom = 2;
    for (auto [x, y] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}})
        clip->col1_copy[CellIndex(x, y)] = 5;
    // A split cell with only its first half coloured still belongs to the shape.
    clip->col1_copy[CellIndex(2, 0)] = 5;
    clip->hsdir_copy[CellIndex(2, 0)] = 1;
    // With colour 0 the clip's 5 counts only as "not empty". Clip cell 1, 2 is filled and clears
    // chart cell 6, 7, while clip cell 1, 0 is empty and leaves the 3 at 6, 5.
    paste(5, 5, 0, true);
    EXPECT_EQ(chart->cul1(5, 5), 0);
    EXPECT_EQ(chart->cul1(6, 7), 0);
    EXPECT_EQ(chart->cul1(7, 5), 0); // both halves of a split clip cell
    EXPECT_EQ(chart->cul2(7, 5), 0);
    EXPECT_EQ(chart->cul1(6, 5), 3); // empty clip cells keep the chart's
    EXPECT_EQ(chart->cul1(7, 7), 3);
    EXPECT_EQ(chart->cul1(4, 5), 3);
}

TEST_F(ClipPasteTest, SplitCellsAndUnplacedColours) {
    chart->SetFull(20, 20, 3);
    clip->selleft = clip->selright = 0, clip->seltop = clip->selbottom = 0;
    clip->col1_copy[0] = 7;
    clip->hsdir_copy[0] = 1;
    clip->alias[7] = 8;
    // Colour 7 goes through alias and arrives as 8. The chart's whole cell of 3 is replaced
    // altogether: it does not live on in the second half.
    paste(20, 20, -1, true);
    EXPECT_EQ(chart->cul1(20, 20), 8);
    EXPECT_EQ(chart->cul2(20, 20), 0);
    EXPECT_EQ(chart->hsdir(20, 20), 1);

    // A colour the merge left unplaced pastes as empty, in cells, lines and marks alike.
    clip->alias[7] = InternalClip::kUnmapped;
    clip->hsdir_copy[0] = 0;
    BackStitch b;
    b.x1 = 0, b.y1 = 0, b.x2 = 1, b.y2 = 1, b.cul = 7;
    clip->bs_copy.insert(BackstitchLineKey(b), b);
    Knot k;
    k.x1 = 0.5, k.y1 = 0.5, k.Cul = 7;
    clip->knots_copy.insert(KnotDictKey(k), k);
    // The 3 is there to be overwritten. An unplaced colour clears the cell under it, unlike an
    // empty clip cell, which leaves the chart's colour alone.
    chart->SetFull(30, 30, 3);
    paste(30, 30, -1, true);
    EXPECT_EQ(chart->cul1(30, 30), 0);
    EXPECT_TRUE(chart->colBackStitches.isEmpty());
    EXPECT_TRUE(chart->colKnots.isEmpty());
}

TEST_F(ClipPasteTest, HalfCellPaste) {
    clip->selleft = 5, clip->selright = 7, clip->seltop = 2, clip->selbottom = 4;
    for (int x = 5; x <= 7; ++x)
        for (int y = 2; y <= 4; ++y)
            clip->col1_copy[CellIndex(x, y)] = 2;
    // One of the nine cells is split. It pastes as two marks of kind 2, the other eight as one
    // mark of kind 5 each.
    clip->col1_copy[CellIndex(5, 4)] = 3;
    clip->col2_copy[CellIndex(5, 4)] = 4;
    clip->hsdir_copy[CellIndex(5, 4)] = 1;
    BackStitch top, beyond;
    top.x1 = 5, top.y1 = 2, top.x2 = 8, top.y2 = 2, top.cul = 2;
    // This line starts on the rectangle's right edge, x 8, but ends at 9, so it is dropped. The
    // knot at 8, 5 sits on the far corner itself and is kept.
    beyond.x1 = 8, beyond.y1 = 2, beyond.x2 = 9, beyond.y2 = 2, beyond.cul = 2;
    clip->bs_copy.insert(BackstitchLineKey(top), top);
    clip->bs_copy.insert(BackstitchLineKey(beyond), beyond);
    Knot corner;
    corner.x1 = 8, corner.y1 = 5, corner.Cul = 2;
    clip->knots_copy.insert(KnotDictKey(corner), corner);
    // Row 4 is the clip's last row, and a box there is not pasted; the one in row 3 is.
    clip->comments_copy = {CommentBox{1, 6, 4, 1, QStringLiteral("on the last row")},
                           CommentBox{1, 6, 3, 1, QStringLiteral("inside")}};
    // The offsets are 10.5 - 1 - 5 = 4.5 across and 20 - 1 - 2 = 17 down, so clip cell 6, 3 lands
    // at 10.5, 20.
    const double dx = 10.5 - clipHalfWidth(*clip, false) - clip->selleft;
    const double dy = 20 - clipHalfHeight(*clip, false) - clip->seltop;
    pasteClipHalfCells(*chart, *clip, dx, dy, -1);

    // Looks a mark up by kind and place, then compares the colour apart. This works because the
    // key does not depend on the colour.
    auto has = [&](qint64 kind, double x, double y, qint64 colour) {
        Knot k;
        k.bIsBead = kind, k.x1 = x, k.y1 = y;
        const Knot* got = chart->colKnots.find(KnotDictKey(k));
        return got && got->Cul == colour;
    };
    EXPECT_TRUE(has(5, 10.5, 20, 2)); // the centre clip cell (6, 3)
    EXPECT_TRUE(has(5, 11.5, 21, 2));
    EXPECT_TRUE(has(2, 9.5, 21.5, 3)); // split along direction 1: lower left, then upper right
    EXPECT_TRUE(has(2, 10, 21, 4));
    EXPECT_TRUE(has(0, 12.5, 22, 2));
    EXPECT_EQ(chart->colKnots.size(), 8 + 2 + 1);
    EXPECT_TRUE(chart->colBackStitches.contains(BackstitchLineKey(9.5, 19, 12.5, 19)));
    EXPECT_EQ(chart->colBackStitches.size(), 1);
    ASSERT_EQ(chart->mCommentBoxes.size(), 1);
    // The box's left side, 6 + 4.5 = 10.5, comes out as 10.
    EXPECT_EQ(chart->mCommentBoxes[0].Left, 10);
    EXPECT_EQ(chart->mCommentBoxes[0].Top, 20);
    // A half-cell paste adds marks, lines and boxes but writes nothing into the cells.
    EXPECT_TRUE(chart->Stitches1 == CellPlane());
}

TEST_F(ClipPasteTest, OwnColourNumbersKeepTheOtherHalf) {
    chart->SetFull(10, 10, 1);
    chart->SetFull(11, 10, 2);
    clip->selleft = clip->seltop = 0, clip->selright = 1, clip->selbottom = 0;
    clip->col1_copy[CellIndex(0, 0)] = 2;
    clip->hsdir_copy[CellIndex(0, 0)] = 2;
    clip->col1_copy[CellIndex(1, 0)] = 2;
    clip->hsdir_copy[CellIndex(1, 0)] = 1;
    // Here the half that the clip leaves empty takes the chart's old colour: cell 10, 10 keeps its
    // 1 as second colour. In cell 11, 10 the chart already has the pasted colour 2, and the second
    // half comes out as 0.
    pasteClipNoMatches(*chart, *clip, 10, 10);
    EXPECT_EQ(chart->cul1(10, 10), 2);
    EXPECT_EQ(chart->cul2(10, 10), 1);
    EXPECT_EQ(chart->hsdir(10, 10), 2);
    EXPECT_EQ(chart->cul1(11, 10), 2);
    EXPECT_EQ(chart->cul2(11, 10), 0);
    EXPECT_EQ(chart->hsdir(11, 10), 1);
}

TEST_F(ClipPasteTest, LayerDocumentAndRow) {
    fillClip(10, 0, 5, 1, 2);
    // An empty cell writes no stitch, so five columns give four Stitch elements.
    clip->col1_copy[CellIndex(12, 0)] = 0;
    clip->alias[2] = 6;
    BackStitch b;
    b.x1 = 12.5, b.y1 = 0, b.x2 = 13, b.y2 = 1, b.cul = 2, b.DaisyType = 1;
    clip->bs_copy.insert(BackstitchLineKey(b), b);
    Knot k;
    k.x1 = 30, k.y1 = 0, k.bIsBead = 55, k.Cul = 2; // outside the rectangle: kept
    clip->knots_copy.insert(KnotDictKey(k), k);
    chart->layerRows.push_back(LayerRow{});
    // The new row gets the number after this one, 42, which is also the uid in its document.
    chart->layerRows.back().id = QStringLiteral("41");

    // The returned text carries the thumbnail, while the data stored in the row does not. The new
    // row goes in front of the existing one.
    const QString text = pasteClipAsLayer(*chart, *clip, 50, 60, false, -1);
    ASSERT_EQ(chart->layerRows.size(), 2u);
    const LayerRow& row = chart->layerRows.front();
    EXPECT_EQ(row.id, QStringLiteral("42"));
    EXPECT_TRUE(row.visible);
    EXPECT_TRUE(row.kind.isEmpty());
    // Three pixels to a cell: 5 by 1 cells make 15 by 3.
    EXPECT_EQ(row.icon.size(), QSize(15, 3));
    EXPECT_FALSE(row.data.contains(QStringLiteral("Thumbnail")));

    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(text));
    const QDomElement props = doc.documentElement().firstChildElement(QStringLiteral("Properties"));
    EXPECT_EQ(props.attribute(QStringLiteral("chartwidth")), QStringLiteral("4"));
    EXPECT_EQ(props.attribute(QStringLiteral("left")), QStringLiteral("50"));
    EXPECT_EQ(props.attribute(QStringLiteral("top")), QStringLiteral("60"));
    EXPECT_EQ(props.attribute(QStringLiteral("uid")), QStringLiteral("42"));
    const QDomNodeList stitches = doc.elementsByTagName(QStringLiteral("Stitch"));
    ASSERT_EQ(stitches.size(), 4);
    // Places count from the centre column, 12. Columns 10 and 14 become -2 and 2, the line's 12.5
    // becomes 0.5 and the knot's 30 becomes 18.
    EXPECT_EQ(stitches.at(0).toElement().attribute(QStringLiteral("X")), QStringLiteral("-2"));
    EXPECT_EQ(stitches.at(3).toElement().attribute(QStringLiteral("X")), QStringLiteral("2"));
    EXPECT_EQ(stitches.at(0).toElement().attribute(QStringLiteral("C")), QStringLiteral("6"));
    EXPECT_EQ(stitches.at(0).toElement().attribute(QStringLiteral("C2")), QStringLiteral("0"));
    const QDomElement line = doc.elementsByTagName(QStringLiteral("BackStitch")).at(0).toElement();
    EXPECT_EQ(line.attribute(QStringLiteral("X1")).toDouble(), 0.5);
    EXPECT_EQ(line.attribute(QStringLiteral("DAISY")), QStringLiteral("1"));
    EXPECT_EQ(line.attribute(QStringLiteral("CUL")), QStringLiteral("6"));
    const QDomElement knot = doc.elementsByTagName(QStringLiteral("knot")).at(0).toElement();
    EXPECT_EQ(knot.attribute(QStringLiteral("X1")).toDouble(), 18.0);
    EXPECT_EQ(knot.attribute(QStringLiteral("Bead")), QStringLiteral("55"));
    const QImage thumb = StringToPicture(doc.documentElement()
                                             .firstChildElement(QStringLiteral("Thumbnail"))
                                             .attribute(QStringLiteral("picture")));
    EXPECT_EQ(thumb.size(), QSize(15, 3));
    // Pixel 1, 1 is the middle of the first cell, drawn in entry 6 because alias sends clip colour
    // 2 there.
    EXPECT_EQ(thumb.pixel(1, 1), chart->palRGB[6].rgb());
    // The cells are not touched.
    EXPECT_TRUE(chart->Stitches1 == CellPlane());
}

TEST_F(ClipPasteTest, CopyThenNewChartPutsTheRectangleAtTheCorner) {
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 20; ++y)
            chart->SetFull(x, y, 1 + (x + y) % 5);
    chart->SetCul2(12, 6, 9);
    chart->SetHSDir(12, 6, 2);
    chart->palStrands[3] = 4;
    chart->palRGBBlend[3] = QColor(Qt::blue);
    BackStitch edge, outside;
    // The area's last column is 19, so x 20 is its right border, and a line along it counts as
    // inside. The other line reaches x 21 and is left behind.
    edge.x1 = 20, edge.y1 = 5, edge.x2 = 20, edge.y2 = 10, edge.cul = 2;
    outside.x1 = 10, outside.y1 = 5, outside.x2 = 21, outside.y2 = 5, outside.cul = 2;
    chart->colBackStitches.insert(BackstitchLineKey(edge), edge);
    chart->colBackStitches.insert(BackstitchLineKey(outside), outside);
    Knot half;
    half.x1 = 10.5, half.y1 = 5.5, half.Cul = 1;
    chart->colKnots.insert(KnotDictKey(half), half);
    chart->mCommentBoxes.append(CommentBox{2, 80, 80, 2, QStringLiteral("far away")});

    // The last argument ends up in ColorsMappedTo.
    copyToClip(*clip, *chart, MarkArea{10, 5, 19, 9, nullptr}, 3);
    EXPECT_EQ(clip->ColorsMappedTo, 3);
    EXPECT_TRUE(clip->bSomethingToPaste);
    EXPECT_TRUE(clip->col1_copy == chart->Stitches1); // whole planes
    EXPECT_EQ(clip->bs_copy.size(), 1);
    EXPECT_EQ(clip->comments_copy.size(), 1); // boxes go whatever their place

    auto fresh = std::make_unique<Chart>();
    fresh->ChartWidth = clip->width();
    fresh->ChartHeight = clip->height();
    copyClipPalette(*fresh, *clip);
    // Moves everything by -10, -5: cell 12, 6 becomes 2, 1 and the line at x 20 goes to x 10. The
    // box at 80, 80 falls outside the 10 by 5 chart and is dropped here, not during the copy.
    placeClipAtOrigin(*fresh, *clip);
    EXPECT_EQ(fresh->ChartWidth, 10);
    EXPECT_EQ(fresh->ChartHeight, 5);
    EXPECT_EQ(fresh->cul1(0, 0), chart->cul1(10, 5));
    EXPECT_EQ(fresh->cul1(9, 4), chart->cul1(19, 9));
    EXPECT_EQ(fresh->cul2(2, 1), 9);
    EXPECT_EQ(fresh->hsdir(2, 1), 2);
    EXPECT_EQ(fresh->palTotalcols, 9);
    EXPECT_EQ(fresh->palStrands[3], 4);
    EXPECT_EQ(fresh->palRGBBlend[3], QColor(Qt::blue));
    EXPECT_TRUE(fresh->colBackStitches.contains(BackstitchLineKey(10, 0, 10, 5)));
    Knot moved = half;
    moved.x1 = 0.5, moved.y1 = 0.5;
    EXPECT_TRUE(fresh->colKnots.contains(KnotDictKey(moved)));
    EXPECT_TRUE(fresh->mCommentBoxes.isEmpty());
}

TEST_F(ClipPasteTest, LassoCopyAndEraseKeepToTheMask) {
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            chart->SetFull(x, y, 2);
    BackStitch oneEnd, noEnd;
    // oneEnd starts in the black part of the mask, and that is enough for it to be copied or
    // erased; noEnd has both ends in the white.
    oneEnd.x1 = 1, oneEnd.y1 = 1, oneEnd.x2 = 4, oneEnd.y2 = 4, oneEnd.cul = 1;
    noEnd.x1 = 3, noEnd.y1 = 3, noEnd.x2 = 4, noEnd.y2 = 3, noEnd.cul = 1;
    chart->colBackStitches.insert(BackstitchLineKey(oneEnd), oneEnd);
    chart->colBackStitches.insert(BackstitchLineKey(noEnd), noEnd);
    Knot in, out;
    in.x1 = 1.5, in.y1 = 1.5, in.Cul = 1;
    out.x1 = 3.5, out.y1 = 3.5, out.Cul = 1;
    chart->colKnots.insert(KnotDictKey(in), in);
    chart->colKnots.insert(KnotDictKey(out), out);
    chart->mCommentBoxes = {CommentBox{1, 1, 1, 1, QStringLiteral("in")},
                            CommentBox{1, 3, 3, 1, QStringLiteral("out")}};
    // Black pixels are the marked cells, here columns and rows 0 to 2. The area only points to the
    // image, so mask must outlive each use of area.
    QImage mask(1000, 1000, QImage::Format_RGB32);
    mask.fill(Qt::white);
    for (int x = 0; x <= 2; ++x)
        for (int y = 0; y <= 2; ++y)
            mask.setPixel(x, y, qRgb(0, 0, 0));
    const MarkArea area{0, 0, 4, 4, &mask};

    // Inside the rectangle the mask decides, so cell 3, 3 arrives empty; outside it the plane is
    // copied as it is. With a mask the boxes are picked by place too, whereas the unmasked copy
    // takes them wherever they are.
    copyToClip(*clip, *chart, area, 0);
    EXPECT_EQ(clip->cul1(1, 1), 2);
    EXPECT_EQ(clip->cul1(3, 3), 0);
    EXPECT_EQ(clip->cul1(6, 6), 2); // outside the rectangle, untouched
    EXPECT_EQ(clip->bs_copy.size(), 1);
    EXPECT_EQ(clip->knots_copy.size(), 1);
    ASSERT_EQ(clip->comments_copy.size(), 1);
    EXPECT_EQ(clip->comments_copy[0].Words, QStringLiteral("in"));

    // Within the rectangle the erase picks as the copy did: the line, knot and box that were
    // copied leave the chart, and those left out stay.
    eraseArea(*chart, area);
    EXPECT_EQ(chart->cul1(1, 1), 0);
    EXPECT_EQ(chart->cul1(3, 3), 2);
    EXPECT_EQ(chart->colBackStitches.size(), 1);
    EXPECT_EQ(chart->colKnots.size(), 1);
    ASSERT_EQ(chart->mCommentBoxes.size(), 1);
    EXPECT_EQ(chart->mCommentBoxes[0].Words, QStringLiteral("out"));
}

} // namespace
