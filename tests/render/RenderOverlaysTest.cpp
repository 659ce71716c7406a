// Comment boxes, alphabet labels, progress marks and the overlay copy.
#include "RenderTestSupport.h"

using namespace rendertest;

namespace {
// Counts the pixels in the area that pass the test, with alpha removed first. QRect's bottom and
// right are inclusive, hence <=. The area must lie inside the image, because QImage::pixel has no
// valid result outside it.
int countWhere(const QImage& img, QRect area, const std::function<bool(QRgb)>& test) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += test(img.pixel(x, y) & 0xffffff);
    return n;
}
// The limit of 100 also accepts softened edges of black text, while the green test logo with its
// 170 does not pass.
bool dark(QRgb c) {
    return qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100;
}
// Position and size are in cells: box(1, 1, 8, 3) at 12 pixels covers x from 12 to 9 * 12 - 1 =
// 107 and y from 12 to 4 * 12 - 1 = 47.
CommentBox box(int left, int top, int width, int height, const QString& words) {
    CommentBox b;
    b.Left = left;
    b.Top = top;
    b.Width = width;
    b.Height = height;
    b.Words = words;
    return b;
}
} // namespace

TEST(RenderComments, BoxFrameAndText) {
    Rig r(30, 20, QSize(360, 240), 12);
    r.cell(2, 2, 1);
    r.chart.mCommentBoxes = {box(1, 1, 8, 3, QStringLiteral("Hello"))};
    r.render();
    // White box with a black frame over the cells at (12, 12) .. (107, 47).
    EXPECT_EQ(r.at(12, 30), 0x000000u);
    EXPECT_EQ(r.at(107, 30), 0x000000u);
    EXPECT_EQ(r.at(50, 12), 0x000000u);
    EXPECT_EQ(r.in(2, 2, 6, 1), 0xFFFFFFu) << "the box covers the stitch";
    EXPECT_GT(countWhere(r.view.OffScreen, QRect(14, 14, 92, 32), dark), 20) << "some text";
    EXPECT_EQ(countWhere(r.view.OffScreen, QRect(14, 14, 10, 32), dark), 0) << "centred, not at the left";
}

// The logo appears only when its marker is the whole text, in either case of letters. The other
// two markers work anywhere in the text. Every case has a logo picture set, so the text cases also
// show that it is not drawn.
TEST(RenderComments, MarkersChooseTheContent) {
    struct Case {
        const char* name;
        QString words;
        bool logo, text;
    };
    const Case cases[] = {
        {"logo marker in capitals", QStringLiteral("<<LOGO>>"), true, false},
        {"logo marker with more text is text", QStringLiteral("<<logo>> 2024"), false, true},
        {"comments", QStringLiteral("see <<comments>> here"), false, true},
        {"copyright", QStringLiteral("(c) <<copyright>>"), false, true},
        {"empty words", QString(), false, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Rig r(30, 20, QSize(360, 240), 12);
        r.set.mLogopic = solidTile(0x00AA00);
        r.chart.mComments = QStringLiteral("Stitched on 14 count aida with two strands.");
        r.chart.mCopyRite = QStringLiteral("Copyright Anna");
        r.chart.mCommentBoxes = {box(1, 1, 10, 4, k.words)};
        r.render();
        // Two pixels inside the box on each side, so the black frame does not count as text.
        const QRect inside(14, 14, 116, 44);
        EXPECT_EQ(countWhere(r.view.OffScreen, inside, [](QRgb c) { return c == 0x00AA00; }) > 1000, k.logo);
        EXPECT_EQ(countWhere(r.view.OffScreen, inside, dark) > 10, k.text);
    }
}

// Comparing whole canvases avoids any dependence on fonts: a box holding the marker must look the
// same as one holding the text itself, so the x and y around the marker disappear too.
TEST(RenderComments, CopyrightAndCommentsTexts) {
    // The box shows the chart's text, not the marker.
    Rig a(30, 20, QSize(360, 240), 12), b(30, 20, QSize(360, 240), 12);
    a.chart.mCopyRite = QStringLiteral("Copyright Anna");
    a.chart.mCommentBoxes = {box(1, 1, 10, 2, QStringLiteral("x <<copyright>> y"))};
    b.chart.mCommentBoxes = {box(1, 1, 10, 2, QStringLiteral("Copyright Anna"))};
    a.render();
    b.render();
    EXPECT_EQ(a.view.OffScreen, b.view.OffScreen);
}

// No logo picture is set, so a blue sign must fill the box's corner instead.
TEST(RenderComments, NoLogoDrawsTheNoteSign) {
    Rig r(30, 20, QSize(360, 240), 12);
    r.chart.mCommentBoxes = {box(1, 1, 10, 4, QStringLiteral("<<logo>>"))};
    r.render();
    EXPECT_GT(countWhere(r.view.OffScreen, QRect(12, 12, 32, 32),
                         [](QRgb c) { return qBlue(c) > 150 && qRed(c) < 100; }),
              100);
}

TEST(RenderAlphabet, LabelsInTheBoxCorners) {
    Rig r(61, 48, QSize(800, 600), 12); // boxes of 10 x 4 cells
    r.chart.bAlphabetSize = true;
    r.render();
    // The red centre lines would pass this test as well, so the areas stay away from column 30 and
    // row 24, at x = 360 and y = 288.
    auto redAt = [&](QRect area) {
        return countWhere(r.view.OffScreen, area, [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 60; });
    };
    EXPECT_GT(redAt(QRect(0, 0, 14, 13)), 5) << "A";
    // Six boxes fit across, so box (1, 1) is number 1 * 6 + 1 = 7 counting from A as 0, which is
    // H. It starts at (10 * 12, 4 * 12) = (120, 48).
    EXPECT_GT(redAt(QRect(120, 48, 14, 13)), 5) << "box (1, 1): H";
    EXPECT_EQ(redAt(QRect(20, 20, 90, 20)), 0);

    r.chart.bAlphabetSize = false;
    r.render();
    EXPECT_EQ(redAt(QRect(0, 0, 14, 13)), 0);
}

TEST(RenderMarks, MarkedCellsGetTheCheckTile) {
    Rig r(20, 15, QSize(240, 180), 20);
    r.cell(2, 2, 1);
    r.chart.SetMarkup(2, 2, 1);
    r.chart.SetMarkup(3, 2, 2); // not drawn
    r.chart.bThereIsMarkup = true;
    r.set.Markup2 = solidTile(0x20FF20).copy(0, 0, 20, 20);
    r.render();
    // m = 2: the tile at (col * 20 + 2 + 2, row * 20 + 1 + 2), 15 x 15.
    EXPECT_EQ(r.at(40 + 4, 40 + 3), 0x20FF20u);
    EXPECT_EQ(r.at(40 + 18, 40 + 17), 0x20FF20u);
    EXPECT_EQ(r.at(40 + 3, 40 + 3), kRed);
    EXPECT_EQ(r.at(40 + 19, 40 + 18), kRed);
    EXPECT_EQ(r.in(3, 2, 10, 10), kCloth);
    // The render's own copy in of2 is made before the marks.
    EXPECT_EQ(r.overlayAt(40 + 10, 40 + 10), kRed);

    r.set.bShowMarkup = false;
    r.render();
    EXPECT_EQ(r.at(40 + 10, 40 + 10), kRed);
}

TEST(RenderMarks, SmallCellsAndHighlightMode) {
    Rig r(20, 15, QSize(240, 180), 8);
    r.chart.SetMarkup(2, 2, 1);
    r.chart.bThereIsMarkup = true;
    r.set.Markup2 = solidTile(0x20FF20).copy(0, 0, 20, 20);
    r.render();
    // Cells of 8 or less: the whole cell size, two right and one down.
    EXPECT_EQ(r.at(16 + 2, 16 + 1), 0x20FF20u);
    // The tile is as large as the cell but shifted, so its last pixels fall into the next column
    // and row.
    EXPECT_EQ(r.at(16 + 9, 16 + 8), 0x20FF20u);
    EXPECT_EQ(r.at(16 + 1, 16 + 1), kCloth);

    // Highlight mode: a mark on the active colour uses its own tile in the inset rectangle.
    Rig h(20, 15, QSize(240, 180), 20);
    h.chart.currcolor = 2;
    h.view.bHighlightCurrent = true;
    CreateLighter(h.chart, h.view);
    // The active colour 2 is the second colour of this split cell, so the choice of tile has to
    // look at both colours and not just the first.
    h.cell(2, 2, 1, 2, 1);
    h.chart.SetMarkup(2, 2, 1);
    h.cell(4, 2, 3);
    h.chart.SetMarkup(4, 2, 1);
    h.chart.bThereIsMarkup = true;
    h.set.markupcolor = QColor(0x0000FF);
    h.set.Markup2 = solidTile(0x20FF20).copy(0, 0, 20, 20);
    h.render();
    EXPECT_EQ(h.at(40 + 4, 40 + 3), 0x0000FFu) << "active colour's tile, markup colour ground";
    EXPECT_EQ(h.at(80 + 4, 40 + 3), 0x20FF20u) << "other marks keep the usual tile";
}
