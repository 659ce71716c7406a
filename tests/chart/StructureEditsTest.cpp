/*
 * Checks the operations that change a whole chart: finding the used area, moving, shrinking,
 * inserting and removing bands, centring, cropping, resampling, mirroring, despeckling and fitting
 * borders. Each test fills a small chart, runs one operation and compares stitches, lines, knots
 * and boxes with values worked out by hand. Lines and knots are stored under keys made from their
 * coordinates, so whatever moves one must store it again under its new key. linesOf() and
 * marksOf() check that for each entry they read, which makes them tests as well as readers.
 * Progress marks (culMark) are compared separately because they stay where they are while stitches
 * move.
 */
#include "chart/StructureEdits.h"
#include "UndoTestChart.h"
#include "chart/Chart.h"
#include "chart/MarkEdits.h"
#include "chart/NumberFormat.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>

namespace {

Chart chartOf(int width, int height) {
    Chart c;
    c.ChartWidth = width;
    c.ChartHeight = height;
    return c;
}

// Every line and mark stored under the key of its own coordinates, as (x1, y1, x2, y2) and (kind, x, y).
using Line = std::tuple<double, double, double, double>;
using Mark = std::tuple<qint64, double, double>;
// Reading the lines also verifies them: each key must match the line's current ends, and its
// stored text must equal one built afresh. A move that changed coordinates but forgot either step
// fails here. The result is a set, so it says nothing of storage order.
std::set<Line> linesOf(const Chart& c) {
    std::set<Line> out;
    for (const auto& [key, l] : c.colBackStitches) {
        EXPECT_EQ(key, BackstitchLineKey(l));
        // Works on a copy, so rebuilding the text does not alter the chart under test.
        BackStitch fresh = l;
        fresh.CreateStringVersion();
        EXPECT_EQ(l.StringVersion, fresh.StringVersion);
        out.insert({l.x1, l.y1, l.x2, l.y2});
    }
    return out;
}
std::set<Mark> marksOf(const Chart& c) {
    std::set<Mark> out;
    for (const auto& [key, k] : c.colKnots) {
        EXPECT_EQ(key, KnotDictKey(k));
        out.insert({k.bIsBead, k.x1, k.y1});
    }
    return out;
}

// Looks the knot up by key instead of scanning, so a knot that was moved but left under its old
// key is not found. The whole and half positions used here convert to float without loss.
bool hasKnotAt(const Chart& c, qint64 kind, double x, double y) {
    return c.colKnots.contains(GetKnotKey(kind, float(x), float(y)));
}

// Only the row's XML text is filled in. An empty imagetype makes a layer that counts as stitches,
// while IMAGE makes a picture layer, which the used area ignores.
void layer(Chart& c, const QString& imagetype, int left, int top, int w, int h) {
    LayerRow row;
    row.data =
        QStringLiteral("<Layer><Properties left=\"%1\" top=\"%2\" chartwidth=\"%3\" chartheight=\"%4\" "
                       "imagetype=\"%5\"/></Layer>")
            .arg(left)
            .arg(top)
            .arg(w)
            .arg(h)
            .arg(imagetype);
    c.layerRows.push_back(row);
}

void box(Chart& c, int left, int top, int w, int h) {
    CommentBox b;
    b.Left = left;
    b.Top = top;
    b.Width = w;
    b.Height = h;
    c.mCommentBoxes.append(b);
}

// ---- used area ----

TEST(FindUsedArea, TableOfPlacedThings) {
    // Each row places things on a fresh chart and gives the expected area as first column, first
    // row, last column, last row, with both ends included.
    struct Case {
        const char* name;
        int w, h;
        std::function<void(Chart&)> place;
        bool skipMiniKeys;
        UsedArea expected;
    };
    // An unused chart gives (width, height, -1, 0), so the first column lies past the last. A line
    // also claims the cell before its lowest end: x = 5, y 2..4 gives columns 4..5 and rows 1..4,
    // held at 0 on the left edge. A comment box ends at 3 + 10 - 1 = 12, whereas a stitch layer
    // ends at 2 + 10 = 12 without the minus one and is then capped at the chart's size. Some knot
    // kinds are wide: kind 10 at column 10 reaches 21, and kind 14 at 5 reaches 9.
    const Case cases[] = {
        {"empty", 40, 30, [](Chart&) {}, false, {40, 30, -1, 0}},
        {"full stitch", 40, 30, [](Chart& c) { c.SetFull(5, 7, 1); }, false, {5, 7, 5, 7}},
        {"colour 2 only", 40, 30, [](Chart& c) { c.SetCul2(6, 2, 3); }, false, {6, 2, 6, 2}},
        {"backstitch", 40, 30, [](Chart& c) { addLine(c, 5, 2, 5, 4, 1, 0, 0); }, false, {4, 1, 5, 4}},
        {"line on left edge", 40, 30, [](Chart& c) { addLine(c, 0, 2, 3, 2, 1, 0, 0); }, false, {0, 1, 3, 2}},
        {"line end at 0.5", 40, 30, [](Chart& c) { addLine(c, 0.5, 2, 3, 2, 1, 0, 0); }, false, {0, 1, 3, 2}},
        {"french knot", 40, 30, [](Chart& c) { addKnot(c, 0, 3.5, 2.5, 1); }, false, {3, 2, 3, 2}},
        {"mini key", 40, 30, [](Chart& c) { addKnot(c, 10, 10, 20, 1); }, false, {10, 20, 21, 20}},
        {"mini key skipped", 40, 30, [](Chart& c) { addKnot(c, 10, 10, 20, 1); }, true, {40, 30, -1, 0}},
        {"knitting kind 14", 40, 30, [](Chart& c) { addKnot(c, 14, 5, 3, 1); }, false, {5, 3, 9, 3}},
        {"kind 17 and a knot",
         40,
         30,
         [](Chart& c) {
             // The wide mark comes first and reaches column 9; the narrow knot at column 3 must
             // not pull the right end back.
             addKnot(c, 17, 2, 0, 1);
             addKnot(c, 0, 3, 0, 1);
         },
         false,
         {2, 0, 9, 0}},
        {"comment box", 40, 30, [](Chart& c) { box(c, 3, 4, 10, 2); }, false, {3, 4, 12, 5}},
        {"picture layer",
         40,
         30,
         [](Chart& c) { layer(c, QStringLiteral("IMAGE"), 2, 3, 10, 5); },
         false,
         {40, 30, -1, 0}},
        {"stitch layer", 400, 300, [](Chart& c) { layer(c, QString(), 2, 3, 10, 5); }, false, {2, 3, 12, 8}},
        {"layer past the edge",
         20,
         10,
         [](Chart& c) { layer(c, QString(), 15, 5, 30, 30); },
         false,
         {15, 5, 20, 10}},
        {"unreadable layer",
         40,
         30,
         [](Chart& c) {
             // The stitch shows that a layer row which cannot be parsed is passed over without
             // spoiling the rest of the result.
             c.SetFull(1, 1, 1);
             c.layerRows.push_back(LayerRow{QStringLiteral("<not xml"), true, {}, {}, {}, {}, {}});
         },
         false,
         {1, 1, 1, 1}},
        {"stitch just past the design", 50, 30, [](Chart& c) { c.SetFull(50, 3, 1); }, false, {50, 3, 50, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chart chart = chartOf(c.w, c.h);
        c.place(chart);
        EXPECT_EQ(Find_Used_Area(chart, c.skipMiniKeys), c.expected);
    }
}

// ---- re-keying ----

TEST(RekeyMarks, KeepsOrderAndMergesSharedKeysAsARestoreDoes) {
    Chart c = chartOf(20, 20);
    // The colours 1, 2 and 3 tell the lines apart, so the checks below can see which value ended
    // up in which place.
    addLine(c, 1, 1, 2, 1, 1, 0, 1);
    addLine(c, 5, 5, 6, 5, 2, 0, 2);
    addLine(c, 3, 3, 4, 3, 3, 0, 3);
    // Move the third onto the first's ends: one entry, in the first place, with the later value.
    rekeyMarks(
        c,
        [](BackStitch& l) {
            // Keep leaves the entry alone. Only a line reported as Moved is expected to change its
            // key, so a callback that edits coordinates has to say so.
            if (l.cul != 3) return MarkChange::Keep;
            l.x1 = 1, l.y1 = 1, l.x2 = 2, l.y2 = 1;
            return MarkChange::Moved;
        },
        nullptr);
    ASSERT_EQ(c.colBackStitches.size(), 2);
    // Iteration follows storage order. The moved line takes over the first line's place with its
    // own colour 3, and the second line stays second.
    auto it = std::as_const(c.colBackStitches).begin();
    EXPECT_EQ((*it).second.cul, 3);
    EXPECT_EQ((*it).first, BackstitchLineKey(1, 1, 2, 1));
    ++it;
    EXPECT_EQ((*it).second.cul, 2);
    // Called for the key and text checks inside it; the returned set is not needed.
    linesOf(c);
}

// Whole charts are re-keyed at once, so grid and half-cell values take a quick path: it must
// give the general conversion's text exactly.
TEST(RekeyMarks, QuickHalfCellTextsMatchTheGeneralConversion) {
    // The slow, plain conversion used as the reference: one decimal, with a trailing .0 dropped
    // unless zeroTenth is set. So 3 gives 3 or 3.0, and 2.5 gives 2.5 both ways.
    auto general = [](double v, bool zeroTenth) {
        QString t = QString::number(v, 'f', 1);
        // A negative zero prints with a minus sign, which would give the same position two
        // different texts and therefore two different keys.
        if (t == QLatin1String("-0.0")) t = QStringLiteral("0.0");
        if (!zeroTenth && t.endsWith(QLatin1String(".0"))) t.chop(2);
        return t;
    };
    // The large values do not fit in a 32-bit integer but are still exact halves in a double, so
    // they catch a quick path that narrows the number too far.
    std::vector<double> values{-0.0, 1e11 + 0.5, -1e11 - 0.5};
    // Covers -2000 to 2000 in steps of one half.
    for (int i = -4000; i <= 4000; ++i)
        values.push_back(i / 2.0);
    for (double v : values) {
        SCOPED_TRACE(v);
        EXPECT_EQ(NumberFormat::oneDecimal(v), general(v, false));
        EXPECT_EQ(NumberFormat::fixedTenth(v), general(v, true));
    }
}

// ---- move to top left, shrink ----

TEST(MoveTopLeft, MovesStitchesMarksAndBoxesButNotProgressMarksOrLayers) {
    Chart c = chartOf(30, 30);
    // This stitch sets the used area's first column and row, so everything that moves goes 10 left
    // and 5 up: the box from (12, 9) to (2, 4), the knot from (11.5, 6.5) to (1.5, 1.5).
    c.SetFull(10, 5, 4);
    c.SetMarkup(10, 5, 1);
    box(c, 12, 9, 2, 2);
    addLine(c, 12, 7, 15, 7, 1, 0, 0);
    addKnot(c, 0, 11.5, 6.5, 2);
    layer(c, QString(), 20, 20, 2, 2);
    ASSERT_TRUE(MoveTopLeft(c));
    EXPECT_EQ(c.cul1(0, 0), 4);
    EXPECT_EQ(c.cul1(10, 5), 0);
    EXPECT_EQ(c.culMark(10, 5), 1);
    EXPECT_EQ(c.mCommentBoxes[0].Left, 2);
    EXPECT_EQ(c.mCommentBoxes[0].Top, 4);
    EXPECT_EQ(linesOf(c), (std::set<Line>{{2, 2, 5, 2}}));
    EXPECT_EQ(marksOf(c), (std::set<Mark>{{0, 1.5, 1.5}}));
    EXPECT_TRUE(c.layerRows[0].data.contains(QStringLiteral("left=\"20\"")));
    // Moving alone leaves the chart's size as it was; cutting it down is doshrink's work.
    EXPECT_EQ(c.ChartWidth, 30);
}

TEST(MoveTopLeft, EmptyChartChangesNothingAndShrinksToThreeByThree) {
    Chart c = chartOf(20, 20);
    // Nothing placed means nothing to move, which is reported as false. Shrinking still goes ahead
    // and stops at the smallest size, 3 x 3.
    EXPECT_FALSE(MoveTopLeft(c));
    doshrink(c);
    EXPECT_EQ(c.ChartWidth, 3);
    EXPECT_EQ(c.ChartHeight, 3);
}

TEST(Shrink, LoneStitchAndLoneBackstitch) {
    Chart a = chartOf(20, 20);
    // One cell needs only a 1 x 1 chart, so both sides are raised to the minimum of 3.
    a.SetFull(10, 5, 1);
    doshrink(a);
    EXPECT_EQ(a.cul1(0, 0), 1);
    EXPECT_EQ(a.ChartWidth, 3);
    EXPECT_EQ(a.ChartHeight, 3);

    Chart b = chartOf(30, 30);
    addLine(b, 12, 7, 15, 7, 1, 0, 0);
    // The line's used area is columns 11..15 and rows 6..7, one cell wider to the left and top
    // than its ends. That makes 5 x 2, with the height raised to 3, and the line starts at (1, 1)
    // rather than (0, 0).
    doshrink(b);
    EXPECT_EQ(linesOf(b), (std::set<Line>{{1, 1, 4, 1}}));
    EXPECT_EQ(b.ChartWidth, 5);
    EXPECT_EQ(b.ChartHeight, 3);
}

// ---- single rows and columns ----

TEST(AutoShift, ColumnOnLeftAndRowAtTop) {
    Chart c = chartOf(10, 10);
    c.SetFull(0, 0, 2);
    // A split cell has to move with both colours and its diagonal, not just colour 1.
    c.SetCul1(3, 3, 4);
    c.SetCul2(3, 3, 5);
    c.SetHSDir(3, 3, 1);
    addLine(c, 2, 3, 5, 3, 1, 0, 0);
    addKnot(c, 0, 4.5, 4.5, 1);
    AutoShift(c, 1, 0, 1, 0);
    EXPECT_EQ(c.ChartWidth, 11);
    EXPECT_EQ(c.cul1(1, 0), 2);
    EXPECT_EQ(c.cul1(0, 0), 0);
    EXPECT_EQ(std::make_tuple(c.cul1(4, 3), c.cul2(4, 3), c.hsdir(4, 3)), std::make_tuple(4, 5, 1));
    EXPECT_EQ(linesOf(c), (std::set<Line>{{3, 3, 6, 3}}));
    // The second call adds a row to the chart that the first has already widened, so the knot from
    // (4.5, 4.5) has moved once each way and is looked for at (5.5, 5.5).
    AutoShift(c, 0, 1, 0, 1);
    EXPECT_EQ(c.ChartHeight, 11);
    EXPECT_EQ(c.cul1(1, 1), 2);
    EXPECT_EQ(c.cul1(1, 0), 0);
    EXPECT_TRUE(hasKnotAt(c, 0, 5.5, 5.5));

    // At the largest width, 999, the contents still shift but the chart does not grow. The stitch
    // from column 998 ends in column 999, which can be read although it is just past the chart's
    // last column.
    Chart wide = chartOf(999, 10);
    wide.SetFull(998, 0, 1);
    AutoShift(wide, 1, 0, 1, 0);
    EXPECT_EQ(wide.ChartWidth, 999);
    EXPECT_EQ(wide.cul1(999, 0), 1);
}

// ---- bands of columns and rows ----

TEST(InsertColumn, ThreeAtFiveOnTwentyByTen) {
    Chart c = chartOf(20, 10);
    // Each column gets its own colour, x + 1, so a stitch in the wrong column is noticed. The plus
    // one keeps column 0 from being colour 0, which means empty.
    for (int x = 0; x < 20; ++x)
        c.SetFull(x, 1, x + 1);
    c.SetMarkup(7, 3, 1);
    // A knot exactly on the insertion line at 5 moves to 8, while one at 4.5 stays. The line from
    // 4 to 6 crosses the band, so only its far end moves and it stretches to 4..9.
    addKnot(c, 0, 5, 2, 1);
    addKnot(c, 0, 4.5, 2, 1);
    addLine(c, 4, 1, 6, 1, 1, 0, 0);
    box(c, 6, 6, 1, 1);
    InsertColumn(c, 5, 3);
    EXPECT_EQ(c.ChartWidth, 23);
    // The stitch from column 5, colour 6, must now be in column 8, and so on up to the old last
    // column.
    for (int x = 5; x < 20; ++x)
        EXPECT_EQ(c.cul1(x + 3, 1), x + 1) << x;
    for (int x = 5; x < 8; ++x)
        EXPECT_EQ(c.cul1(x, 1), 0);
    EXPECT_TRUE(hasKnotAt(c, 0, 8, 2));
    EXPECT_FALSE(hasKnotAt(c, 0, 5, 2));
    EXPECT_TRUE(hasKnotAt(c, 0, 4.5, 2));
    EXPECT_EQ(linesOf(c), (std::set<Line>{{4, 1, 9, 1}}));
    // Progress marks and comment boxes keep their places, although both lie to the right of the
    // insertion line.
    EXPECT_EQ(c.culMark(7, 3), 1);
    EXPECT_EQ(c.mCommentBoxes[0].Left, 6);
}

TEST(InsertColumn, StopsAtNineHundredNinetyNine) {
    Chart c = chartOf(995, 10);
    c.SetFull(989, 0, 1);
    c.SetFull(990, 0, 2);
    addKnot(c, 0, 994, 1, 1);
    // 995 + 10 would be 1005, so the width stops at 999. Column 989 lands on 999 and is kept.
    // Knots are not held to that limit: 994 becomes 1004.
    InsertColumn(c, 100, 10);
    EXPECT_EQ(c.ChartWidth, 999);
    EXPECT_EQ(c.cul1(999, 0), 1);
    EXPECT_TRUE(hasKnotAt(c, 0, 1004, 1));
}

TEST(InsertRow, TwoAtThree) {
    Chart c = chartOf(10, 10);
    c.SetFull(1, 3, 2);
    addKnot(c, 0, 1, 3, 1);
    // Row 3 itself moves down to 5, leaving the two new rows 3 and 4 empty.
    InsertRow(c, 3, 2);
    EXPECT_EQ(c.ChartHeight, 12);
    EXPECT_EQ(c.cul1(1, 3), 0);
    EXPECT_EQ(c.cul1(1, 4), 0);
    EXPECT_EQ(c.cul1(1, 5), 2);
    EXPECT_TRUE(hasKnotAt(c, 0, 1, 5));
}

TEST(RemoveCols, ThreeToFiveWithThePreferenceOffAndOn) {
    for (const bool resize : {false, true}) {
        SCOPED_TRACE(resize);
        Chart c = chartOf(20, 10);
        for (int x = 0; x < 20; ++x)
            c.SetFull(x, 0, x + 1);
        c.SetMarkup(10, 2, 1);
        for (double x : {3.0, 4.5, 6.0, 7.5})
            addKnot(c, 0, x, 1, 1);
        addLine(c, 4, 1, 5, 1, 1, 0, 0);
        addLine(c, 2, 1, 4, 1, 1, 0, 0);
        addLine(c, 4, 2, 9, 2, 1, 0, 0);
        // The band's ends are given in reverse order and must work the same as 3 to 5.
        RemoveCols(c, 5, 3, resize);
        // Column 6, colour 7, moves to 3, and the columns this frees at the right end must be
        // empty whether or not the chart is made narrower.
        for (int x = 6; x < 20; ++x)
            EXPECT_EQ(c.cul1(x - 3, 0), x + 1) << x;
        for (int x = 17; x <= 20; ++x)
            EXPECT_EQ(c.cul1(x, 0), 0) << x;
        EXPECT_EQ(c.ChartWidth, resize ? 17 : 20);
        // The knots at 6 and 7.5 move to 3 and 4.5, exactly where the two in the removed band
        // were, so two knots remain out of four.
        EXPECT_EQ(marksOf(c), (std::set<Mark>{{0, 3, 1}, {0, 4.5, 1}}));
        EXPECT_EQ(linesOf(c), (std::set<Line>{{2, 1, 4, 1}, {4, 2, 6, 2}}));
        EXPECT_EQ(c.culMark(10, 2), 1);
    }
}

TEST(RemoveCols, LinesLandingOnOneAnotherBecomeOne) {
    Chart c = chartOf(20, 10);
    addLine(c, 3, 0, 3, 4, 1, 0, 0);
    addLine(c, 6, 0, 6, 4, 2, 0, 0);
    // The line at x = 6 moves left by 3 and lands on the one at x = 3. They now share a key, so
    // one entry is left, with the later line's colour 2.
    RemoveCols(c, 3, 5, false);
    ASSERT_EQ(c.colBackStitches.size(), 1);
    EXPECT_EQ(c.colBackStitches.find(BackstitchLineKey(3, 0, 3, 4))->cul, 2);
}

TEST(RemoveCols, EveryColumnLeavesWidthOne) {
    Chart c = chartOf(10, 10);
    // Removing all ten columns would leave a width of 0; the chart keeps one.
    RemoveCols(c, 0, 9, true);
    EXPECT_EQ(c.ChartWidth, 1);
}

TEST(RemoveRows, TwoToThreeWithThePreference) {
    Chart c = chartOf(10, 10);
    c.SetFull(1, 4, 3);
    addKnot(c, 0, 1, 4, 1);
    // The same rules as for columns: row 4 moves up to 2 and the height drops from 10 to 8.
    RemoveRows(c, 2, 3, true);
    EXPECT_EQ(c.ChartHeight, 8);
    EXPECT_EQ(c.cul1(1, 2), 3);
    EXPECT_EQ(marksOf(c), (std::set<Mark>{{0, 1, 2}}));
}

// ---- centring ----

TEST(AutoCent, SpareColumnGoesLeftAndMarksFollow) {
    Chart c = chartOf(10, 10);
    for (int y = 0; y < 10; ++y)
        c.SetFull(0, y, 1);
    c.SetMarkup(0, 0, 1);
    box(c, 0, 0, 1, 1);
    const auto moved = AutoCent(c);
    ASSERT_TRUE(moved);
    // The single used column goes to trunc(10 / 2) = 5, leaving five empty columns on its left and
    // four on its right. The rows are already full, so nothing moves down.
    EXPECT_EQ(*moved, QPoint(5, 0));
    EXPECT_EQ(c.cul1(5, 3), 1);
    EXPECT_EQ(c.cul1(0, 3), 0);
    // The progress mark and the box stay at column 0 even though the stitches under them have
    // moved.
    EXPECT_EQ(c.culMark(0, 0), 1);
    EXPECT_EQ(c.mCommentBoxes[0].Left, 0);
}

TEST(AutoCent, KnotMovesUnderItsNewKey) {
    Chart c = chartOf(20, 12);
    c.SetFull(2, 3, 1);
    c.SetFull(4, 4, 1);
    addKnot(c, 0, 2.5, 3.5, 2);
    const auto moved = AutoCent(c); // used 2..4 x 3..4: newLeft trunc(18/2) = 9, newTop trunc(11/2) = 5
    ASSERT_TRUE(moved);
    // The result is the distance moved, not the new position: 9 - 2 = 7 and 5 - 3 = 2. The knot
    // moves by the same amount, from (2.5, 3.5) to (9.5, 5.5).
    EXPECT_EQ(*moved, QPoint(7, 2));
    EXPECT_TRUE(hasKnotAt(c, 0, 9.5, 5.5));
    EXPECT_EQ(c.cul1(9, 5), 1);
    EXPECT_EQ(c.cul1(11, 6), 1);
    EXPECT_EQ(c.cul1(2, 3), 0);
}

TEST(AutoCent, EmptyCharts) {
    Chart big = chartOf(999, 999);
    EXPECT_FALSE(AutoCent(big));
    Chart small = chartOf(30, 20);
    // An empty chart of ordinary size still returns a value, a move of (0, 0), so having a result
    // does not by itself mean that something moved.
    EXPECT_EQ(AutoCent(small), QPoint(0, 0));
}

// ---- crop ----

TEST(EraseOutside, KeepsEdgeMarksAndBoxCorners) {
    Chart c = chartOf(40, 40);
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; ++y)
            c.SetFull(x, y, 1);
    c.SetMarkup(1, 1, 1);
    addKnot(c, 0, 10, 10, 1);   // on the left and top edge lines
    addKnot(c, 0, 20, 20, 1);   // on the right and bottom outer lines
    addKnot(c, 0, 20.5, 15, 1); // half a cell beyond
    addLine(c, 10, 12, 20, 12, 1, 0, 0);
    // One end is half a cell outside, and for a rectangular selection that is enough to remove the
    // whole line.
    addLine(c, 12, 12, 9.5, 12, 1, 0, 0);
    // A box is judged by its top-left corner alone: this one reaches far past the selection but
    // starts inside it and stays, while the next starts at column 5 and goes.
    box(c, 15, 15, 30, 30);
    box(c, 5, 15, 2, 2);
    // The selection is given in cells, 10..19 with both included, so its outer lines are at 10 and
    // 20. That is why the knot at (20, 20) is still inside.
    MarkArea sel{10, 10, 19, 19, nullptr};
    eraseOutside(c, sel);
    EXPECT_EQ(c.cul1(10, 10), 1);
    EXPECT_EQ(c.cul1(19, 19), 1);
    EXPECT_EQ(c.cul1(9, 10), 0);
    EXPECT_EQ(c.cul1(20, 19), 0);
    EXPECT_EQ(c.culMark(1, 1), 1);
    EXPECT_EQ(marksOf(c), (std::set<Mark>{{0, 10, 10}, {0, 20, 20}}));
    EXPECT_EQ(linesOf(c), (std::set<Line>{{10, 12, 20, 12}}));
    ASSERT_EQ(c.mCommentBoxes.size(), 1);
    EXPECT_EQ(c.mCommentBoxes[0].Left, 15);
}

TEST(EraseOutside, ShapedSelectionKeepsLinesWithOneEndInside) {
    Chart c = chartOf(20, 20);
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y)
            c.SetFull(x, y, 1);
    QImage mask(1000, 1000, QImage::Format_RGB32);
    mask.fill(Qt::white);
    // One mask pixel stands for one cell, and black means selected. The painter is a temporary, so
    // painting has ended by the time the statement is over and the mask can be read.
    QPainter(&mask).fillRect(QRect(5, 5, 3, 3), Qt::black); // cells 5..7
    addKnot(c, 0, 5.5, 5.5, 1);
    addKnot(c, 0, 9.5, 9.5, 1);
    addLine(c, 6, 6, 9, 9, 1, 0, 0);
    // Both ends lie within the selection's box 4..10 but off the black cells, so this line is
    // removed; the one before it has an end at (6, 6), on black, and is kept.
    addLine(c, 9, 4, 9, 9, 1, 0, 0);
    eraseOutside(c, MarkArea{4, 4, 10, 10, &mask});
    EXPECT_EQ(c.cul1(6, 6), 1);
    EXPECT_EQ(c.cul1(9, 9), 0);
    EXPECT_EQ(marksOf(c), (std::set<Mark>{{0, 5.5, 5.5}}));
    EXPECT_EQ(linesOf(c), (std::set<Line>{{6, 6, 9, 9}}));
}

// ---- resampling ----

TEST(Resample, DoubleAndHalf) {
    Chart c = chartOf(50, 40);
    c.SetFull(1, 1, 3);
    // A split cell: after resampling it must be a whole stitch in its colour 1, with colour 2 and
    // the diagonal cleared.
    c.SetCul2(2, 2, 4);
    c.SetHSDir(2, 2, 1);
    c.SetCul1(2, 2, 5);
    addKnot(c, 0, 3.5, 2.5, 1);
    addLine(c, 1, 1, 3, 1, 1, 0, 0);
    resampleChart(c, 100, 80, true, true, true);
    EXPECT_EQ(c.ChartWidth, 100);
    EXPECT_EQ(c.ChartHeight, 80);
    // Doubling turns cell (1, 1) into the four cells 2..3 by 2..3. Knots and line ends are
    // multiplied by the same factor, so 3.5 becomes 7.
    for (int x : {2, 3})
        for (int y : {2, 3})
            EXPECT_EQ(c.cul1(x, y), 3);
    EXPECT_EQ(c.cul1(4, 4), 5);
    EXPECT_EQ(c.cul2(4, 4), 0);
    EXPECT_EQ(c.hsdir(4, 4), 0);
    EXPECT_EQ(marksOf(c), (std::set<Mark>{{0, 7, 5}}));
    EXPECT_EQ(linesOf(c), (std::set<Line>{{2, 2, 6, 2}}));

    Chart h = chartOf(100, 80);
    h.SetFull(6, 4, 2);
    h.SetFull(7, 5, 9);
    addKnot(h, 0, 3.5, 2.5, 1);
    resampleChart(h, 50, 40, true, false, true);
    // Halving reads one old cell for each new one: (3, 2) takes (6, 4), not its neighbour (7, 5)
    // with colour 9.
    EXPECT_EQ(h.cul1(3, 2), 2);
    // 3.5 / 2 = 1.75 and 2.5 / 2 = 1.25; each goes down to the nearest half, giving 1.5 and 1.
    EXPECT_EQ(marksOf(h), (std::set<Mark>{{0, 1.5, 1}}));
    EXPECT_TRUE(h.colBackStitches.isEmpty());
}

TEST(Resample, SameSizeSnapsKnotsButNotLines) {
    Chart c = chartOf(100, 100);
    addKnot(c, 0, 3.3, 2.7, 1);
    addLine(c, 1.3, 1, 2, 1, 1, 0, 0);
    // Even without a change of size, knots go down to the half-cell grid, 3.3 to 3 and 2.7 to 2.5,
    // while line ends keep their exact values.
    resampleChart(c, 100, 100, true, true, true);
    EXPECT_EQ(marksOf(c), (std::set<Mark>{{0, 3, 2.5}}));
    EXPECT_EQ(linesOf(c), (std::set<Line>{{1.3, 1, 2, 1}}));
    // With the first flag off, the knots are removed.
    resampleChart(c, 100, 100, false, true, true);
    EXPECT_TRUE(c.colKnots.isEmpty());
}

// ---- stretch for knitting ----

TEST(StretchForKnitting, RowsRepeatOrDrop) {
    struct Case {
        double across, up;
        int h, newH;
        std::vector<int> firstRows;
    };
    // A new row reads the old row trunc(y * across / up). For 10 and 16 the steps are 0, 0.6, 1.2,
    // 1.9, 2.5, so rows 0 and 1 appear twice and row 2 once. For 16 and 10 they are 0, 1.6, 3.2,
    // 4.8, so row 2 is dropped. In the last case 700 * 1.6 = 1120 is cut to 999, and the ratio
    // stays the same instead of being squeezed to fit.
    const Case cases[] = {{10, 16, 100, 160, {0, 0, 1, 1, 2, 3, 3, 4}},
                          {16, 10, 160, 100, {0, 1, 3, 4, 6, 8, 9, 11}},
                          {10, 16, 700, 999, {0, 0, 1, 1, 2, 3, 3, 4}}};
    for (const Case& k : cases) {
        Chart c = chartOf(5, k.h);
        // The colours repeat after 250 rows and start at 1, so no row holds 0 and looks empty.
        for (int y = 0; y < k.h; ++y)
            c.SetFull(2, y, y % 250 + 1);
        c.SetCul2(3, 0, 7);
        c.SetHSDir(3, 0, 1);
        ASSERT_TRUE(StretchForKnitting(c, k.across, k.up));
        EXPECT_EQ(c.ChartHeight, k.newH);
        for (int y = 0; y < 8; ++y)
            EXPECT_EQ(c.cul1(2, y), k.firstRows[size_t(y)] + 1) << y;
        // A split cell loses its second colour, as in resampling.
        EXPECT_EQ(c.cul2(3, 0), 0);
    }
}

TEST(StretchForKnitting, MarksScaleAndZeroIsRefused) {
    Chart c = chartOf(10, 20);
    addKnot(c, 0, 3, 10, 1);
    addLine(c, 2, 5, 4, 10, 1, 0, 0);
    // A zero on either side is refused before anything changes, as the height check shows.
    EXPECT_FALSE(StretchForKnitting(c, 0, 16));
    EXPECT_FALSE(StretchForKnitting(c, 10, 0));
    EXPECT_EQ(c.ChartHeight, 20);
    ASSERT_TRUE(StretchForKnitting(c, 10, 16));
    // Only heights scale: y = 10 becomes 10 * 1.6 = 16 and the line's 5 becomes 8, while x values
    // stay as they are.
    EXPECT_EQ(marksOf(c), (std::set<Mark>{{0, 3, 16}}));
    EXPECT_EQ(linesOf(c), (std::set<Line>{{2, 8, 4, 16}}));
}

// ---- symmetry ----

TEST(Symmetry, QuadrantMirrorsRightThenDown) {
    Chart c = chartOf(10, 10);
    c.SetFull(1, 1, 3);
    // A split cell: colours change places left-right, stay top-bottom; the diagonal flips each time.
    c.SetCul1(2, 0, 4);
    c.SetCul2(2, 0, 5);
    c.SetHSDir(2, 0, 1);
    c.SetFull(9, 2, 6); // last column: emptied
    c.SetFull(8, 8, 6); // outside the quadrant: replaced
    c.SetMarkup(8, 8, 1);
    addKnot(c, 0, 1.5, 1.5, 1);
    // Lies outside the top-left quadrant, so it is removed rather than mirrored.
    addKnot(c, 0, 7, 7, 1);
    addLine(c, 1, 1, 2, 1, 2, 0, 0);
    addLine(c, 1, 1, 6, 1, 2, 0, 0); // one end outside: removed, not copied
    fourWaySymmetry(c);
    // On this 10 x 10 chart a cell's column x maps to 8 - x and its row y to 9 - y, so (1, 1)
    // gives 7 across and 8 down. The mirror across leaves out the last column, which is why column
    // 9 ends up empty.
    for (auto [x, y] : {std::pair{1, 1}, {7, 1}, {1, 8}, {7, 8}})
        EXPECT_EQ(c.cul1(x, y), 3) << x << "," << y;
    EXPECT_EQ(std::make_tuple(c.cul1(6, 0), c.cul2(6, 0), c.hsdir(6, 0)), std::make_tuple(5, 4, 2));
    EXPECT_EQ(std::make_tuple(c.cul1(6, 9), c.cul2(6, 9), c.hsdir(6, 9)), std::make_tuple(5, 4, 1));
    EXPECT_EQ(c.cul1(9, 2), 0);
    // This cell is replaced by the mirror image of (0, 1), which is empty.
    EXPECT_EQ(c.cul1(8, 8), 0);
    EXPECT_EQ(c.culMark(8, 8), 1);
    // Marks are mirrored as points, not cells: x goes to 9 - x and y to 10 - y, so 1.5 becomes 7.5
    // across and 8.5 down.
    EXPECT_EQ(marksOf(c), (std::set<Mark>{{0, 1.5, 1.5}, {0, 7.5, 1.5}, {0, 1.5, 8.5}, {0, 7.5, 8.5}}));
    EXPECT_EQ(linesOf(c), (std::set<Line>{{1, 1, 2, 1}, {8, 1, 7, 1}, {1, 9, 2, 9}, {8, 9, 7, 9}}));
}

TEST(Symmetry, OneCellWideRemovesEveryMark) {
    Chart c = chartOf(1, 10);
    addKnot(c, 0, 0, 0, 1);
    addLine(c, 0, 0, 0, 1, 1, 0, 0);
    // With a width of 1 the quadrant has no room, so even marks at the chart's corner are removed.
    fourWaySymmetry(c);
    EXPECT_TRUE(c.colKnots.isEmpty());
    EXPECT_TRUE(c.colBackStitches.isEmpty());
}

// ---- despeckle ----

TEST(Despeckle, SpecksTakeTheirLeftNeighbour) {
    struct Case {
        const char* name;
        std::function<void(Chart&)> place;
        std::vector<std::tuple<int, int, int>> expected; // x, y, colour 1
    };
    // A cell that matches none of its four neighbours takes the colour of the one on its left, and
    // an empty neighbour counts as colour 0. One matching neighbour is enough to keep a stitch.
    const Case cases[] = {
        {"lone stitch", [](Chart& c) { c.SetFull(4, 4, 5); }, {{4, 4, 0}}},
        {"hole in an area",
         [](Chart& c) {
             // Fills a 5 x 5 block and then empties its middle, so the speck here is an empty cell
             // that has to be filled.
             for (int x = 2; x < 7; ++x)
                 for (int y = 2; y < 7; ++y)
                     c.SetFull(x, y, 3);
             c.SetFull(4, 4, 0);
         },
         {{4, 4, 3}}},
        {"four different neighbours",
         [](Chart& c) {
             // The left neighbour is part of a column, so it is no speck itself.
             c.SetFull(4, 4, 7);
             for (int y = 3; y <= 5; ++y)
                 c.SetFull(3, y, 2);
             c.SetFull(5, 4, 3);
             c.SetFull(4, 3, 4);
             c.SetFull(4, 5, 5);
         },
         {{4, 4, 2}}},
        {"matches a neighbour",
         [](Chart& c) {
             c.SetFull(4, 4, 7);
             c.SetFull(4, 5, 7);
         },
         {{4, 4, 7}, {4, 5, 7}}},
        {"pair in an empty area",
         [](Chart& c) {
             // The result depends on working through the chart in place: (1, 1) becomes empty
             // first, and (2, 1) then takes that new 0. Reading from an untouched copy would give
             // it 6 instead.
             c.SetFull(1, 1, 6);
             c.SetFull(2, 1, 8);
         },
         {{1, 1, 0}, {2, 1, 0}}},
        {"edge column and row stay",
         [](Chart& c) {
             // The first column and first row are not examined, so lone stitches there survive.
             c.SetFull(0, 4, 5);
             c.SetFull(4, 0, 5);
         },
         {{0, 4, 5}, {4, 0, 5}}},
        {"half stitch becomes whole",
         [](Chart& c) {
             for (int x = 2; x < 7; ++x)
                 for (int y = 2; y < 7; ++y)
                     c.SetFull(x, y, 3);
             // Colours 9 and 3 with a diagonal, in the middle of a block of 3: the cell must come
             // out as a plain whole stitch, which the hsdir check below confirms.
             c.SetCul1(4, 4, 9);
             c.SetCul2(4, 4, 3);
             c.SetHSDir(4, 4, 2);
         },
         {{4, 4, 3}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Chart c = chartOf(20, 10);
        k.place(c);
        // A knot sits over the cell most cases change; it must still be there afterwards.
        addKnot(c, 0, 4.5, 4.5, 1);
        Despeckle(c);
        for (auto [x, y, colour] : k.expected) {
            EXPECT_EQ(c.cul1(x, y), colour) << x << "," << y;
            EXPECT_EQ(c.hsdir(x, y), 0);
        }
        EXPECT_EQ(c.colKnots.size(), 1);
    }
}

// ---- borders ----

Chart borderOf(int w, int h, int l, int r, int t, int b) {
    Chart c = chartOf(w, h);
    c.borderLeft = l;
    c.borderright = r;
    c.bordertop = t;
    c.borderbottom = b;
    return c;
}

TEST(BorderPlan, RepeatArithmeticAndRefusals) {
    // 12 x 10 border with margins 3, 3, 2, 2: repeat 5 wide, 6 high.
    const Chart border = borderOf(12, 10, 3, 3, 2, 2);
    // The repeat starts after the margins, so the right part begins at 3 + 5 = 8 and the bottom
    // part at 2 + 6 = 8. The new size is both margins, the repeats and one more cell: 3 + 3 + 5 +
    // 1 = 12 wide and 2 + 2 + 6 + 1 = 11 high.
    const auto one = planBorder(border, 5, 6, nullptr);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->repeatWidth, 5);
    EXPECT_EQ(one->repeatHeight, 6);
    EXPECT_EQ(one->rightStart, 8);
    EXPECT_EQ(one->bottomStart, 8);
    EXPECT_EQ(one->acrossCount, 1);
    EXPECT_EQ(one->downCount, 1);
    EXPECT_EQ(one->newWidth, 12);
    EXPECT_EQ(one->newHeight, 11);
    // Counts are rounded up so that the design fits: 11 / 5 and 13 / 6 both need three repeats.
    const auto three = planBorder(border, 11, 13, nullptr);
    ASSERT_TRUE(three);
    EXPECT_EQ(three->acrossCount, 3);
    EXPECT_EQ(three->downCount, 3);
    EXPECT_EQ(three->newWidth, 3 + 3 + 15 + 1);

    QString why;
    // Margins of 5 and 5 use up all 10 cells, leaving no repeat to copy. The plan is refused with
    // a reason, and the next check does the same for the height.
    EXPECT_FALSE(planBorder(borderOf(10, 10, 5, 5, 2, 2), 50, 50, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(planBorder(borderOf(10, 10, 2, 2, 5, 5), 50, 50, &why));
    why.clear();
    EXPECT_TRUE(planBorder(border, 990, 50, nullptr)); // 997 wide
    // 995 needs 199 repeats, so the width would be 995 + 7 = 1002, over the limit of 999 that the
    // message has to mention.
    EXPECT_FALSE(planBorder(border, 995, 50, &why));
    EXPECT_TRUE(why.contains(QStringLiteral("999")));
}

TEST(BorderParts, OneRepeatStaysAndLaterPartsMoveWithTheirMarks) {
    // One repeat: nothing moves.
    Chart same = borderOf(12, 11, 3, 3, 2, 2);
    same.SetFull(9, 9, 1);
    moveBorderParts(same, 8, 8);
    EXPECT_EQ(same.cul1(9, 9), 1);

    // Grown to three repeats across and down: the right part moves 10 right, the bottom 12 down.
    Chart c = borderOf(22, 23, 3, 3, 2, 2);
    c.SetFull(9, 0, 4);               // right part, top row
    c.SetFull(0, 9, 5);               // bottom part, left column
    c.SetFull(7, 5, 6);               // left of the right part, above the bottom part: stays
    addKnot(c, 0, 8, 3, 1);           // on rightStart: stays
    addKnot(c, 0, 9.5, 3, 1);         // moves right
    addLine(c, 8, 1, 10, 1, 1, 0, 0); // first end decides: stays
    addLine(c, 1, 6, 1, 9, 1, 0, 0);  // one end in the bottom part: moves down
    // The starts are those of the single border, before it grew. Parts from column 8 move by two
    // repeats of 5, and parts from row 8 by two repeats of 6, so 9 becomes 19 across and 21 down.
    moveBorderParts(c, 8, 8);
    EXPECT_EQ(c.cul1(19, 0), 4);
    EXPECT_EQ(c.cul1(9, 0), 0);
    EXPECT_EQ(c.cul1(0, 21), 5);
    EXPECT_EQ(c.cul1(0, 9), 0);
    EXPECT_EQ(c.cul1(7, 5), 6);
    EXPECT_EQ(marksOf(c), (std::set<Mark>{{0, 8, 3}, {0, 19.5, 3}}));
    EXPECT_EQ(linesOf(c), (std::set<Line>{{8, 1, 10, 1}, {1, 18, 1, 21}}));
}

TEST(ApertureOutline, OvalInsetOnGrey) {
    // With border 5 the oval's box starts at (5, 5). Pixel (6, 6) is inside that box but still
    // grey, which shows that a curve was drawn and not a rectangle.
    const QImage pic = apertureOutline(100, 60, QStringLiteral("Oval"), 5);
    ASSERT_EQ(pic.size(), QSize(100, 60));
    EXPECT_EQ(pic.pixelColor(0, 0), QColor(208, 208, 208));
    EXPECT_EQ(pic.pixelColor(6, 6), QColor(208, 208, 208)); // outside the oval's curve
    EXPECT_EQ(pic.pixelColor(50, 30), QColor(Qt::white));
    // A type with no outline gives a null image, so callers can tell it from a picture.
    EXPECT_TRUE(apertureOutline(100, 60, QStringLiteral("None"), 5).isNull());
}

// Border 10 on 100 x 60: the oval's box is (10, 10, 80, 40); the type is read in any case.
TEST(ApertureOutline, BoxFromTheBorderAndTypeInAnyCase) {
    const QImage oval = apertureOutline(100, 60, QStringLiteral("oVAL"), 10);
    ASSERT_EQ(oval.size(), QSize(100, 60));
    EXPECT_EQ(oval.pixelColor(50, 30), QColor(Qt::white));
    EXPECT_EQ(oval.pixelColor(11, 30), QColor(Qt::white));    // just inside the left end
    EXPECT_EQ(oval.pixelColor(8, 30), QColor(208, 208, 208)); // just outside it
    EXPECT_EQ(oval.pixelColor(50, 8), QColor(208, 208, 208));
    EXPECT_EQ(oval.pixelColor(12, 12), QColor(208, 208, 208)); // the box's corner, outside the curve
    const QImage rect = apertureOutline(100, 60, QStringLiteral("rect"), 10);
    ASSERT_FALSE(rect.isNull());
    // The white area covers pixels 10..89 across and 10..49 down, both ends included; the pixels
    // at 9 and 90 are the first grey ones on either side.
    EXPECT_EQ(rect.pixelColor(10, 10), QColor(Qt::white));
    EXPECT_EQ(rect.pixelColor(89, 49), QColor(Qt::white));
    EXPECT_EQ(rect.pixelColor(9, 10), QColor(208, 208, 208));
    EXPECT_EQ(rect.pixelColor(90, 49), QColor(208, 208, 208));
}

} // namespace
