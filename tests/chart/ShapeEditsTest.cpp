/*
 * Checks the drawing tools by running each on a small chart held in memory and comparing the
 * cells, backstitches or marks that result with sets worked out by hand. Stitches are read back
 * from the chart through stitched() and cellsOf(), and block() builds the expected rectangles.
 * Beads and quarter marks are not written to the chart's cells: they go to a PlaceMark callback,
 * which Marks supplies and records. Each test builds its own charts, but within a test later calls
 * often work on what earlier ones drew, so their order matters.
 */
#include "chart/ShapeEdits.h"
#include "chart/Chart.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace {

using Cell = std::tuple<int, int, int>; // colour 1, colour 2, split
using CellMap = std::map<std::pair<int, int>, Cell>;

// The mirror flags keep their defaults here; tests that expect one backstitch per Add_bs call
// depend on those being off.
Chart makeChart(int w, int h) {
    Chart c;
    c.ChartWidth = w;
    c.ChartHeight = h;
    c.bRotatewanted = false;
    return c;
}

// Every cell that is not empty.
CellMap stitched(const Chart& c) {
    // A cell counts as soon as one of its three values is non-zero, so a half stitch such as (0,
    // 3, 2) is included. The scan stops at the chart's width and height, so a write beyond them
    // would not show up in the map.
    CellMap cells;
    for (int x = 0; x < c.ChartWidth; ++x)
        for (int y = 0; y < c.ChartHeight; ++y)
            if (c.cul1(x, y) || c.cul2(x, y) || c.hsdir(x, y))
                cells[{x, y}] = {c.cul1(x, y), c.cul2(x, y), c.hsdir(x, y)};
    return cells;
}

// Drops the colours and keeps the positions, for tests where only the outline of the result
// matters.
std::set<std::pair<int, int>> cellsOf(const CellMap& m) {
    std::set<std::pair<int, int>> s;
    for (const auto& [k, v] : m)
        s.insert(k);
    return s;
}

// Both corners are included: block(10, 10, 11, 11) is four cells and block(10, 10, 10, 10) is one.
std::set<std::pair<int, int>> block(int x1, int y1, int x2, int y2) {
    std::set<std::pair<int, int>> s;
    for (int x = x1; x <= x2; ++x)
        for (int y = y1; y <= y2; ++y)
            s.insert({x, y});
    return s;
}

// Marks as the window's Add_Bead would keep them: by kind and position, colour 0 removes.
struct Marks {
    // The key holds exact doubles. That works because the positions used are whole or half cells,
    // which a double stores exactly, so an erase finds the entry a placement made.
    std::map<std::tuple<int, double, double>, int> placed;
    // The callback captures this, so the Marks object must stay alive and in place for as long as
    // the returned function may be called.
    PlaceMark placer() {
        return [this](double x, double y, int colour, int kind) {
            if (colour == 0)
                placed.erase({kind, x, y});
            else
                placed[{kind, x, y}] = colour;
        };
    }
};

TEST(Brush, SizesOneToFiveOnAnEmptyChart) {
    struct Case {
        int thickness;
        std::set<std::pair<int, int>> cells;
    };
    // Size 2 grows right and down from the cell, to 10..11, while 3 and 5 are centred on it. Size
    // 4 covers the same 9..11 block as 3 but with whole corners, and a size outside 1 to 5, here
    // 9, falls back to a single cell.
    const std::vector<Case> cases = {
        {1, block(10, 10, 10, 10)}, {2, block(10, 10, 11, 11)}, {3, block(9, 9, 11, 11)},
        {4, block(9, 9, 11, 11)},   {5, block(8, 8, 12, 12)},   {9, block(10, 10, 10, 10)},
    };
    for (const Case& k : cases) {
        Chart c = makeChart(30, 30);
        const QRect box = stampBrush(c, 10, 10, Chart::kFull, 3, k.thickness);
        const CellMap m = stitched(c);
        EXPECT_EQ(cellsOf(m), k.cells) << "size " << k.thickness;
        // The set is sorted by x and then y, so for a solid block its first entry is the top-left
        // cell and its last the bottom-right. For size 5 that is (8, 8) and (12, 12), giving a box
        // 12 - 8 + 1 = 5 wide.
        EXPECT_EQ(box, QRect(k.cells.begin()->first, k.cells.begin()->second,
                             k.cells.rbegin()->first - k.cells.begin()->first + 1,
                             k.cells.rbegin()->second - k.cells.begin()->second + 1))
            << "size " << k.thickness;
        // Size 3 is left out because its four corners are half stitches; the next test checks
        // their contents.
        if (k.thickness != 3) {
            for (const auto& [at, v] : m)
                EXPECT_EQ(v, Cell(3, 0, 0)) << "size " << k.thickness;
        }
    }
}

// The cut corners of size 3 take the triangle facing the centre; the outer one keeps the old colour.
TEST(Brush, SizeThreeCornersAreHalfStitchesOverAnotherColour) {
    Chart c = makeChart(30, 30);
    // The filled square 8..12 is one cell wider on every side than the brush's 9..11, so both the
    // kept half of each corner and the untouched surroundings can be checked.
    for (int x = 8; x <= 12; ++x)
        for (int y = 8; y <= 12; ++y)
            c.SetFull(x, y, 7);
    stampBrush(c, 10, 10, Chart::kFull, 3, 3);
    const CellMap m = stitched(c);
    // With split 2, colour 1 is the upper-left triangle and colour 2 the lower-right; with split
    // 1, colour 1 is the lower-left and colour 2 the upper-right. The new colour 3 therefore sits
    // in colour 2 on the left corners and in colour 1 on the right ones.
    EXPECT_EQ(m.at({9, 9}), Cell(7, 3, 2));   // top-left: lower-right triangle
    EXPECT_EQ(m.at({11, 9}), Cell(3, 7, 1));  // top-right: lower-left triangle
    EXPECT_EQ(m.at({9, 11}), Cell(7, 3, 1));  // bottom-left: upper-right triangle
    EXPECT_EQ(m.at({11, 11}), Cell(3, 7, 2)); // bottom-right: upper-left triangle
    for (std::pair<int, int> at :
         std::initializer_list<std::pair<int, int>>{{10, 9}, {9, 10}, {10, 10}, {11, 10}, {10, 11}})
        EXPECT_EQ(m.at(at), Cell(3, 0, 0));
    EXPECT_EQ(m.at({8, 8}), Cell(7, 0, 0));

    // Erasing with the same brush clears the edge cells and only the inner triangle of each corner.
    stampBrush(c, 10, 10, Chart::kFull, 0, 3);
    const CellMap e = stitched(c);
    EXPECT_EQ(e.count({10, 10}), 0u);
    EXPECT_EQ(e.count({10, 9}), 0u);
    // The split value must survive although one half is now empty; without it nothing would say
    // which triangle the remaining 7 fills.
    EXPECT_EQ(e.at({9, 9}), Cell(7, 0, 2));
    EXPECT_EQ(e.at({11, 11}), Cell(0, 7, 2));
}

TEST(Brush, EdgesOfTheChartAndOtherTools) {
    Chart c = makeChart(20, 15);
    stampBrush(c, 19, 5, Chart::kFull, 2, 2); // last column: only the block's left column
    EXPECT_EQ(cellsOf(stitched(c)), block(19, 5, 19, 6));

    Chart corner = makeChart(20, 15);
    // Size 5 around (0, 0) would span -2..2 both ways; the part at 0..2 is what fits.
    stampBrush(corner, 0, 0, Chart::kFull, 2, 5);
    EXPECT_EQ(cellsOf(stitched(corner)), block(0, 0, 2, 2));

    Chart line = makeChart(20, 15);
    // The brush's centre, column 20, is itself outside a chart 20 wide. Size 4 spans columns
    // 19..21, so column 19 is still stitched, and the returned box must not claim the cell that
    // was not drawn.
    EXPECT_FALSE(stampBrush(line, 20, 3, Chart::kFull, 2, 4).contains(QRect(20, 3, 1, 1)));
    EXPECT_EQ(cellsOf(stitched(line)), block(19, 2, 19, 4));

    // Half stitches write one cell whatever the brush size; other tool numbers write nothing.
    Chart half = makeChart(20, 15);
    stampBrush(half, 5, 5, Chart::kLowerLeft, 4, 5);
    EXPECT_EQ(stitched(half), (CellMap{{{5, 5}, Cell(4, 0, 1)}}));
    Chart bead = makeChart(20, 15);
    stampBrush(bead, 5, 5, 11, 4, 5);
    EXPECT_TRUE(stitched(bead).empty());
}

TEST(Rectangle, FilledHollowBeadsAndErasing) {
    Chart c = makeChart(30, 30);
    Add_Rect(c, 10, 10, 14, 14, 2, false, 0, {});
    EXPECT_EQ(cellsOf(stitched(c)), block(10, 10, 14, 14));

    Chart hollow = makeChart(30, 30);
    // The hollow frame of a 5 by 3 rectangle is 15 - 3 = 12 cells: only columns 3..5 of the middle
    // row stay empty.
    Add_Rect(hollow, 2, 3, 6, 5, 2, true, 2, {}); // fill style 2 is full stitches here
    std::set<std::pair<int, int>> frame = block(2, 3, 6, 5);
    frame.erase({3, 4});
    frame.erase({4, 4});
    frame.erase({5, 4});
    EXPECT_EQ(cellsOf(stitched(hollow)), frame);

    Chart beads = makeChart(30, 30);
    Marks marks;
    // Fill style 1 sends beads to the callback instead of stitching cells, so the chart must stay
    // empty while Marks fills up.
    Add_Rect(beads, 2, 3, 6, 5, 4, true, 1, marks.placer());
    EXPECT_TRUE(stitched(beads).empty());
    std::set<std::pair<int, int>> beadCells;
    for (const auto& [key, colour] : marks.placed) {
        EXPECT_EQ(std::get<0>(key), 1);
        EXPECT_EQ(colour, 4);
        // A bead sits in the middle of its cell, for example at x = 2.5, so cutting off the
        // fraction gives back the cell's column and row.
        beadCells.insert({int(std::get<1>(key)), int(std::get<2>(key))});
        EXPECT_DOUBLE_EQ(std::get<1>(key) - int(std::get<1>(key)), 0.5);
    }
    EXPECT_EQ(beadCells, frame);
    // Erasing runs over the solid rectangle although the beads form a frame; a request for an
    // inner position without a bead finds nothing to erase in the map.
    Add_Rect(beads, 2, 3, 6, 5, 0, false, 1, marks.placer());
    EXPECT_TRUE(marks.placed.empty());

    // Colour 0 empties the cells; a square below the last row is cut at the chart's edge.
    Add_Rect(c, 12, 12, 13, 40, 0, false, 0, {});
    EXPECT_EQ(cellsOf(stitched(c)).size(), 25u - 6u);
}

TEST(Line, BothEndsAndEitherDirection) {
    Chart a = makeChart(30, 30);
    ASSERT_TRUE(Add_Line(a, 2, 3, 9, 6, 5));
    Chart b = makeChart(30, 30);
    ASSERT_TRUE(Add_Line(b, 9, 6, 2, 3, 5));
    const auto cells = cellsOf(stitched(a));
    EXPECT_TRUE(cells.count({2, 3}));
    EXPECT_TRUE(cells.count({9, 6}));
    // Rounding must not depend on which end is drawn first, or a line drawn backwards would miss
    // cells of the same line drawn forwards.
    EXPECT_EQ(cells, cellsOf(stitched(b)));
    // One cell per column: no gaps, no doubling.
    std::set<int> columns;
    for (auto [x, y] : cells)
        columns.insert(x);
    // Columns 2..9 are 8. Eight different columns among eight cells means exactly one cell in
    // each.
    EXPECT_EQ(columns.size(), 8u);
    EXPECT_EQ(cells.size(), 8u);

    Chart edge = makeChart(10, 10);
    // The far end, column 15, lies outside a chart 10 wide; the line still succeeds and is cut
    // after column 9.
    ASSERT_TRUE(Add_Line(edge, 5, 5, 15, 5, 1));
    EXPECT_EQ(cellsOf(stitched(edge)), block(5, 5, 9, 5));
}

TEST(Backstitch, ReplacesEitherDirectionAndErases) {
    Chart c = makeChart(20, 20);
    Add_bs(c, 2, 3, 5, 3, 4, 0);
    // Same ends in reverse order: the stored entry is replaced, so one line remains with the
    // second call's colour and type.
    Add_bs(c, 5, 3, 2, 3, 6, 1);
    ASSERT_EQ(c.colBackStitches.size(), 1);
    const BackStitch* line = c.colBackStitches.find(BackstitchLineKey(5, 3, 2, 3));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->cul, 6);
    EXPECT_EQ(line->DaisyType, 1);
    EXPECT_FALSE(line->StringVersion.isEmpty());
    // Colour 0 removes the line, and it is found although it was last stored starting from its
    // other end.
    Add_bs(c, 2, 3, 5, 3, 0, 0);
    EXPECT_TRUE(c.colBackStitches.isEmpty());
}

TEST(Backstitch, SymmetryImages) {
    struct Case {
        bool h, v, rotate;
        std::set<QString> keys;
    };
    const QString line = BackstitchLineKey(2, 3, 5, 3);
    // On a 20 x 20 chart a mirrored coordinate is 20 minus the original: x 2 and 5 become 18 and
    // 15, y 3 becomes 17. With both mirrors and rotation on, the two single mirrors give way to
    // quarter turns: (x, y) goes to (20 - y, x), so (2, 3)-(5, 3) becomes (17, 2)-(17, 5), and to
    // (y, 20 - x), giving (3, 18)-(3, 15). The half turn (18, 17)-(15, 17) appears either way.
    const std::vector<Case> cases = {
        {false, false, true, {line}}, // rotation alone adds nothing
        {true, false, false, {line, BackstitchLineKey(18, 3, 15, 3)}},
        {true, false, true, {line, BackstitchLineKey(18, 3, 15, 3)}}, // no turn with one mirror flag
        {false, true, false, {line, BackstitchLineKey(2, 17, 5, 17)}},
        {true,
         true,
         false,
         {line, BackstitchLineKey(18, 3, 15, 3), BackstitchLineKey(2, 17, 5, 17),
          BackstitchLineKey(18, 17, 15, 17)}},
        {true,
         true,
         true,
         {line, BackstitchLineKey(17, 2, 17, 5), BackstitchLineKey(3, 18, 3, 15),
          BackstitchLineKey(18, 17, 15, 17)}},
    };
    for (const Case& k : cases) {
        Chart c = makeChart(20, 20);
        c.mirrorwanted = k.h;
        c.vMirrorwanted = k.v;
        c.bRotatewanted = k.rotate;
        Add_bs(c, 2, 3, 5, 3, 4, 0);
        std::set<QString> keys;
        for (const auto& [key, stitch] : c.colBackStitches)
            keys.insert(key);
        EXPECT_EQ(keys, k.keys) << k.h << k.v << k.rotate;
        Add_bs(c, 5, 3, 2, 3, 0, 0); // erasing takes the images too
        EXPECT_TRUE(c.colBackStitches.isEmpty());
    }
}

// Triangles and the diamond commit exactly the black cells their preview paints.
TEST(Shapes, PolygonsCommitTheCellsOfTheirPreview) {
    for (int shape = 1; shape <= 7; ++shape) {
        QImage pic(999, 999, QImage::Format_ARGB32_Premultiplied);
        ASSERT_TRUE(fillShapePicture(pic, shape, 3, 2, 11, 9));
        const QList<QPoint> preview = blackCells(pic, {3, 2}, {11, 9});
        // Guards against a hollow pass: with an empty preview, the comparison below would succeed
        // for a shape that draws nothing at all.
        ASSERT_GT(preview.size(), 20) << "shape " << shape;
        const QList<QPoint> corners = shapeVertices(shape, 3, 2, 11, 9);
        for (const QPoint& v : corners)
            EXPECT_TRUE(preview.contains(v)) << "shape " << shape << " corner " << v.x() << "," << v.y();

        Chart c = makeChart(40, 40);
        // The picture is in view positions while the chart is in cells, so the scroll offset is
        // added on commit: view position (3, 2) is chart cell (8, 3).
        ShapeSource source{&pic, {3, 2}, {11, 9}, {5, 1}}; // view scrolled to (5, 1)
        DrawShape(c, 9, 9, 8, 3, 6, 1, shape, 0, source, {});
        std::set<std::pair<int, int>> expected;
        for (const QPoint& p : preview)
            expected.insert({p.x() + 5, p.y() + 1});
        EXPECT_EQ(cellsOf(stitched(c)), expected) << "shape " << shape;
    }
    // Dragged up or to the left: nothing.
    QImage pic(999, 999, QImage::Format_ARGB32_Premultiplied);
    fillShapePicture(pic, 1, 11, 9, 3, 2);
    EXPECT_TRUE(blackCells(pic, {11, 9}, {3, 2}).isEmpty());
    // Shape numbers end at 7; 8 is refused through the return value.
    EXPECT_FALSE(fillShapePicture(pic, 8, 0, 0, 4, 4));
}

TEST(Shapes, OvalsSolidHollowAndBeads) {
    // ovalCells works relative to its own box, here columns 0..8 and rows 0..6, so (4, 3) is the
    // centre: filled in the solid oval, empty in the ring.
    const QList<QPoint> solid = ovalCells(9, 7, false);
    const QList<QPoint> ring = ovalCells(9, 7, true);
    ASSERT_FALSE(ring.isEmpty());
    EXPECT_LT(ring.size(), solid.size());
    for (const QPoint& p : ring)
        EXPECT_TRUE(solid.contains(p));
    EXPECT_TRUE(solid.contains(QPoint(4, 3)));
    EXPECT_FALSE(ring.contains(QPoint(4, 3)));
    // The ring reaches every side of the box.
    int minX = 99, maxX = -1, minY = 99, maxY = -1;
    for (const QPoint& p : ring) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    // A QRect built from two points includes both, so (0, 0) to (8, 6) is 9 wide and 7 high.
    EXPECT_EQ(QRect(QPoint(minX, minY), QPoint(maxX, maxY)), QRect(0, 0, 9, 7));

    for (int hollow : {0, 1}) {
        Chart c = makeChart(40, 40);
        // Shape 0 is the oval, and its box starts at (10, 12), hence the offset added to each
        // expected cell. The same loop then repeats the drawing as beads, which must land in the
        // same cells.
        DrawShape(c, 9, 7, 10, 12, 3, hollow, 0, 0, {}, {});
        std::set<std::pair<int, int>> expected;
        for (const QPoint& p : hollow ? ring : solid)
            expected.insert({p.x() + 10, p.y() + 12});
        EXPECT_EQ(cellsOf(stitched(c)), expected);

        Chart b = makeChart(40, 40);
        Marks marks;
        DrawShape(b, 9, 7, 10, 12, 3, hollow, 0, 1, {}, marks.placer());
        EXPECT_TRUE(stitched(b).empty());
        std::set<std::pair<int, int>> beadCells;
        for (const auto& [key, colour] : marks.placed)
            beadCells.insert({int(std::get<1>(key)), int(std::get<2>(key))});
        EXPECT_EQ(beadCells, expected);
    }
    Chart none = makeChart(40, 40);
    // A width of 0 and a hollow value other than 0 or 1 both draw nothing.
    DrawShape(none, 0, 5, 1, 1, 3, 0, 0, 0, {}, {});
    DrawShape(none, 5, 5, 1, 1, 3, 2, 0, 0, {}, {}); // a hollow value without an oval
    EXPECT_TRUE(stitched(none).empty());
}

// One closed turn of 40 chords, also at the chart's left and top edges.
TEST(Shapes, BackstitchOvalIsOneClosedTurn) {
    Chart c = makeChart(40, 40);
    DrawShape(c, 10, 6, 0, 0, 5, 1, 0, 2, {}, {});
    // Lines are stored by key, so a count of 40 also shows that no two chords share a key and that
    // none touching the left or top edge was dropped.
    EXPECT_EQ(c.colBackStitches.size(), 40);
    const QList<QPointF> points = ovalOutlinePoints(10, 6, 0, 0);
    // Forty chords need 41 points, the last one repeating the first to close the turn.
    ASSERT_EQ(points.size(), 41);
    EXPECT_EQ(points.first(), points.last());
    EXPECT_NEAR(points[20].x(), 0.0, 1e-9); // the leftmost point lies on the edge line
    for (const auto& [key, line] : c.colBackStitches) {
        EXPECT_EQ(line.cul, 5);
        EXPECT_EQ(line.DaisyType, 0);
    }
    Chart blank = makeChart(40, 40);
    // Colour 0 stores no lines on an empty chart rather than forty lines without a colour.
    DrawShape(blank, 10, 6, 0, 0, 0, 1, 0, 2, {}, {});
    EXPECT_TRUE(blank.colBackStitches.isEmpty());
}

TEST(Detail, FourQuartersFromTheDoubleSizePicture) {
    Chart c = makeChart(4, 3);
    c.palTotalcols = 3;
    c.palRGB[1] = QColor(200, 0, 0);
    c.palRGB[2] = QColor(0, 0, 200);
    c.palRGB[3] = QColor(0, 0, 200); // same colour as 2: the lower slot wins
    for (int s = 4; s <= 255; ++s)
        c.palRGB[std::size_t(s)] = QColor(255, 255, 255);
    // The picture has two pixels per cell each way, 8 x 6 for a 4 x 3 chart, so cell (1, 1) is
    // pixels 2..3 in both directions.
    QImage pic(8, 6, QImage::Format_RGB32);
    pic.fill(QColor(190, 10, 10));
    pic.setPixelColor(3, 2, QColor(10, 10, 190)); // top-right quarter of cell (1, 1)
    // A lower score is a closer match. Pixel (190, 10, 10) scores 10 + 10 + 10 = 30 against slot 1
    // and 190 + 10 + 190 = 390 against slot 2, so it takes slot 1.
    auto score = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    // A whole stitch is there first, to show that the cell is emptied when its quarters are
    // placed.
    c.SetFull(1, 1, 9);
    Marks marks;
    AddDetail(c, pic, 1, 1, score, marks.placer());
    EXPECT_EQ(c.cul1(1, 1), 0);
    // Quarter marks have kind 2 and are placed at the quarter's top-left corner, so the blue pixel
    // (3, 2) becomes (1.5, 1.0). It takes slot 2, not the identical slot 3.
    const std::map<std::tuple<int, double, double>, int> expected = {
        {{2, 1.0, 1.0}, 1}, {{2, 1.0, 1.5}, 1}, {{2, 1.5, 1.0}, 2}, {{2, 1.5, 1.5}, 1}};
    EXPECT_EQ(marks.placed, expected);

    // Split cells, cells outside the chart and charts without the picture are left alone.
    Marks more;
    c.SetCul1(2, 1, 4);
    c.SetHSDir(2, 1, 1);
    AddDetail(c, pic, 2, 1, score, more.placer());
    // Column 4 and row 3 are the first ones past a 4 x 3 chart, and -1 is just before it.
    AddDetail(c, pic, 4, 1, score, more.placer());
    AddDetail(c, pic, -1, 0, score, more.placer());
    AddDetail(c, pic, 0, 3, score, more.placer());
    AddDetail(c, QImage(), 0, 0, score, more.placer());
    EXPECT_TRUE(more.placed.empty());
    EXPECT_EQ(c.hsdir(2, 1), 1);

    // Slots past the palette count are no threads of the chart: white pixels take the nearest entry.
    QImage white(8, 6, QImage::Format_RGB32);
    white.fill(QColor(255, 255, 255));
    Marks past;
    AddDetail(c, white, 0, 0, score, past.placer());
    ASSERT_EQ(past.placed.size(), 4u);
    // The white slots from 4 on would score a perfect 0, so a colour of at most 3 shows that the
    // search stops at palTotalcols.
    for (const auto& [where, colour] : past.placed)
        EXPECT_LE(colour, 3);
    // With no palette entries there is nothing to match, so no mark is placed.
    c.palTotalcols = 0;
    Marks none;
    AddDetail(c, white, 1, 0, score, none.placer());
    EXPECT_TRUE(none.placed.empty());
}

} // namespace
