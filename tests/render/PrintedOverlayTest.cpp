// What a printed page draws over its cells: backstitch pens, dashes and order, knots, beads and
// block marks by page style, comment boxes and picture layers.
#include "render/PrintedOverlay.h"
#include "PageTestSupport.h"
#include "chart/BackStitch.h"
#include "chart/Knot.h"
#include "render/MiniKey.h"

#include <stdexcept>

using namespace pagetest;

namespace {

constexpr QRgb kClothPage = 0xF0E0D0;

// The overlay alone, on a cloth-coloured picture, cell (0, 0) at (offX, offY).
struct OverlayRig : PageRig {
    OverlayRig() { chart.palRGB[0] = QColor(kClothPage); }
    const QImage& overlay(int style, int cell, int offX = 20, int offY = 20, QSize size = QSize(300, 300)) {
        page = QImage(size, QImage::Format_ARGB32_Premultiplied);
        page.fill(QColor(kClothPage));
        QPainter g(&page);
        drawbackstitches_onprinter(src, g, 0, 0, offX, offY, cell, style);
        return page;
    }
    void line(double x1, double y1, double x2, double y2, int cul, int sequence = 0, int daisy = 0) {
        BackStitch b;
        b.x1 = x1;
        b.y1 = y1;
        b.x2 = x2;
        b.y2 = y2;
        b.cul = cul;
        b.sequence = sequence;
        b.DaisyType = daisy;
        b.CreateStringVersion();
        chart.colBackStitches.insert(BackstitchLineKey(b), b);
    }
    void mark(qint64 kind, double x, double y, int cul) {
        Knot k;
        k.bIsBead = kind;
        k.x1 = x;
        k.y1 = y;
        k.Cul = cul;
        chart.colKnots.insert(KnotDictKey(k), k);
    }
};

} // namespace

TEST(PrintedOverlay, BackstitchPensFollowStrandsCellAndDivisor) {
    struct Case {
        qint64 strands;
        int cellW, cellH;
        double width, height;
    };
    const Case cases[] = {
        {2, 10, 10, 2, 2}, {1, 10, 10, 2, 2},     // 1.5 is raised to 2
        {6, 10, 10, 4, 4}, {3, 10, 10, 2.5, 2.5}, //
        {2, 10, 20, 2, 4}, {2, 37, 37, 7.4, 7.4}, // tall cells, no rounding of the division
    };
    for (const Case& c : cases) {
        const auto pen = printedBackstitchPen(c.strands, QString(), 0, c.cellW, c.cellH, 5, 1, false);
        EXPECT_DOUBLE_EQ(pen.width, c.width) << c.strands << " " << c.cellW;
        EXPECT_DOUBLE_EQ(pen.height, c.height) << c.strands << " " << c.cellH;
    }
}

TEST(PrintedOverlay, DashPatternsOnlyDashPlainLinesOutsideSolidColourStyles) {
    struct Case {
        QString pattern;
        qint64 strands, daisy;
        int style;
        bool solidInColour;
        std::optional<std::pair<double, double>> dash;
    };
    const std::pair<double, double> d12{12, 4.8};
    const Case cases[] = {
        {QStringLiteral("31"), 6, 0, 1, false, d12},
        {QStringLiteral("05"), 2, 0, 1, false, std::pair<double, double>{0, 12}},
        {QStringLiteral("10"), 6, 0, 1, false, std::nullopt},
        {QStringLiteral("0"), 6, 0, 1, false, std::nullopt},
        {QString(), 6, 0, 1, false, std::nullopt},
        {QStringLiteral("31"), 6, 1, 1, false, std::nullopt},  // daisy stitch
        {QStringLiteral("31"), 6, -1, 1, false, std::nullopt}, // negative kind
        {QStringLiteral("31"), 6, 0, 0, true, std::nullopt},
        {QStringLiteral("31"), 6, 0, 4, true, std::nullopt},
        {QStringLiteral("31"), 6, 0, 5, true, std::nullopt},
        {QStringLiteral("31"), 6, 0, 2, true, d12},
        {QStringLiteral("31"), 6, 0, 3, true, d12},
    };
    for (const Case& c : cases) {
        const auto pen =
            printedBackstitchPen(c.strands, c.pattern, c.daisy, 10, 10, 5, c.style, c.solidInColour);
        SCOPED_TRACE(c.pattern.toStdString() + " style " + std::to_string(c.style));
        ASSERT_EQ(pen.dash.has_value(), c.dash.has_value());
        if (c.dash) {
            EXPECT_DOUBLE_EQ(pen.dash->dash, c.dash->first);
            EXPECT_DOUBLE_EQ(pen.dash->gap, c.dash->second);
        }
    }
}

TEST(PrintedOverlay, DashedLineInGreyLeavesItsGaps) {
    OverlayRig rig;
    rig.chart.palRGB[1] = QColor(200, 100, 30);
    rig.chart.palStrands[1] = 6;
    rig.chart.PalDashPat[1] = QStringLiteral("31");
    rig.src.prefs.bBSGrey = true;
    rig.line(0, 1, 10, 1, 1);
    rig.overlay(1, 10);
    // Pen 4 x 4 centred on row line 1 (y 30), from x 18: dashes of 12, gaps of 4.8.
    const QRgb grey = qRgb(110, 110, 110) & 0xFFFFFF;
    EXPECT_EQ(rig.at(18 + 6, 29), grey);
    EXPECT_EQ(rig.at(18 + 14, 29), kClothPage);
    EXPECT_EQ(rig.at(18 + 22, 29), grey);
    EXPECT_EQ(rig.at(18 + 6, 33), kClothPage); // four rows: 28 to 31

    // Without grey the thread colour, and solid in the blocks style when told so.
    rig.src.prefs.bBSGrey = false;
    rig.src.prefs.DashLinesbecomeSolid = true;
    rig.overlay(0, 10);
    EXPECT_EQ(rig.at(18 + 14, 29), qRgb(200, 100, 30) & 0xFFFFFF);
}

TEST(PrintedOverlay, BSOrderComparesSequences) {
    OverlayRig rig;
    rig.line(0, 0, 1, 0, 1, 3);
    rig.line(0, 1, 1, 1, 1, 5);
    rig.line(0, 2, 1, 2, 1, 3);
    QStringList keys;
    for (const auto& [key, line] : rig.chart.colBackStitches)
        keys << key;
    ASSERT_EQ(keys.size(), 3);
    EXPECT_EQ(BSOrder(rig.chart, keys[0], keys[1]), -1);
    EXPECT_EQ(BSOrder(rig.chart, keys[1], keys[0]), 1);
    EXPECT_EQ(BSOrder(rig.chart, keys[0], keys[2]), 0);
    EXPECT_EQ(BSOrder(rig.chart, keys[0], QStringLiteral("no such line")), 0);
}

TEST(PrintedOverlay, LaterLinesLieOverEarlierOnesAndColoursBeyondThePaletteAreSkipped) {
    OverlayRig rig;
    rig.line(0, 2, 4, 2, 2, 9); // green, stitched last, listed first
    rig.line(2, 0, 2, 4, 1, 1); // red
    rig.line(0, 5, 4, 5, 4);    // the last palette entry
    rig.line(0, 7, 4, 7, 5);    // beyond it
    rig.overlay(1, 10);
    EXPECT_EQ(rig.at(40, 40), kGreen);
    EXPECT_EQ(rig.at(40, 30), kRed);
    EXPECT_EQ(rig.at(40, 70), kYellow);
    EXPECT_EQ(rig.at(40, 90), kClothPage);

    // A colour no palette has ends the overlay.
    rig.line(0, 8, 4, 8, -1);
    EXPECT_THROW(rig.overlay(1, 10), std::out_of_range);
}

TEST(PrintedOverlay, BlockMarksByPageStyle) {
    struct Case {
        int style;
        QRgb ground, symbol;
        bool outlined;
    };
    // ColSyms: a blue square on nothing; the black symbols: a black square on nothing.
    const Case cases[] = {
        {0, kRed, kRed, true},
        {1, kClothPage, 0x000000, true},
        {2, kClothPage, kBlue, true},
        {3, kRed, 0x000000, true},
        {4, kClothPage, kBlue, false},
        {5, kClothPage, kBlue, true},
        {7, kClothPage, kClothPage, true},
    };
    for (const Case& c : cases) {
        OverlayRig rig;
        rig.tiles.ColSyms[1] = symbolTile(kBlue);
        rig.mark(5, 1, 1, 1); // a whole cell at (20, 20)
        rig.overlay(c.style, 20, 0, 0);
        SCOPED_TRACE(c.style);
        EXPECT_EQ(rig.at(22, 22), c.ground);
        EXPECT_EQ(rig.at(30, 30), c.symbol);
        EXPECT_EQ(rig.at(20, 30), c.outlined ? kThin : c.ground);
    }
    // A dark colour in symbols on colour shows its cell picture.
    OverlayRig rig;
    rig.chart.palRGB[3] = QColor(0x202040);
    rig.tiles.ColSyms[3] = symbolTile(0xF0F0F0);
    rig.mark(5, 1, 1, 3);
    rig.overlay(3, 20, 0, 0);
    EXPECT_EQ(rig.at(30, 30), 0xF0F0F0u);
}

TEST(PrintedOverlay, BlockSizesAndTheMiniKeyLabel) {
    OverlayRig rig;
    rig.chart.palNumber[1] = QStringLiteral(" 310|5");
    rig.mark(2, 1, 1, 2);  // quarter: 10 x 10
    rig.mark(17, 1, 4, 2); // eight cells wide
    rig.mark(10, 1, 7, 1); // mini key: block and a label box ten blocks wide
    rig.mark(5, 1, 10, 0); // no colour: nothing
    rig.overlay(0, 20, 0, 0, QSize(300, 260));
    EXPECT_EQ(rig.at(25, 25), kGreen);
    EXPECT_EQ(rig.at(32, 25), kClothPage);
    EXPECT_EQ(rig.at(175, 90), kGreen);
    EXPECT_EQ(rig.at(182, 90), kClothPage);
    EXPECT_EQ(rig.at(30, 150), kRed);
    EXPECT_EQ(rig.at(239, 150), 0x000000u); // the label box's right edge
    EXPECT_EQ(rig.at(230, 145), 0xFFFFFFu);
    EXPECT_EQ(rig.at(30, 210), kClothPage);

    EXPECT_EQ(miniKeyLabel(QStringLiteral("310|")), QStringLiteral("310"));
    EXPECT_EQ(miniKeyLabel(QStringLiteral(" 310|5")), QStringLiteral("3105"));
    EXPECT_EQ(miniKeyLabel(QStringLiteral("a|b|c ")), QStringLiteral("ab|c"));
}

TEST(PrintedOverlay, BeadsKeepTheirWidthAndHangFromTheGridPoint) {
    OverlayRig rig;
    rig.mark(1, 2.5, 2.5, 3);
    rig.mark(0, 7, 2, 4);
    rig.overlay(1, 20, 100, 100);
    // s = 16 from (142, 142); the hole is 4 x 4 from (146, 146).
    EXPECT_EQ(rig.at(148, 148), 0x000000u);
    EXPECT_EQ(rig.at(152, 153), kBlue);
    EXPECT_EQ(rig.at(140, 150), kClothPage);
    EXPECT_EQ(rig.at(240, 140), kYellow); // the French knot's middle

    // Taller cells make the bead taller, its top still 8 above the grid point.
    rig.view.SquareSize = 10;
    rig.view.squaresizey = 15;
    rig.overlay(1, 20, 100, 100);
    EXPECT_EQ(rig.at(150, 188), kBlue);
    EXPECT_EQ(rig.at(150, 165), kClothPage);
}

TEST(PrintedOverlay, MarksFarFromThePageAreLeftOut) {
    OverlayRig rig;
    rig.mark(0, 900, 900, -5); // a broken colour, far away: never read
    EXPECT_NO_THROW(rig.overlay(1, 10));
    rig.mark(0, 3, 3, -5);
    EXPECT_THROW(rig.overlay(1, 10), std::out_of_range);
}

TEST(PrintedOverlay, CommentBoxKinds) {
    struct Case {
        const char* words;
        CommentBoxKind kind;
    };
    const Case cases[] = {
        {"<<logo>>", CommentBoxKind::Logo},
        {"<<LOGO>>", CommentBoxKind::Logo},
        {"<<logo>> ", CommentBoxKind::Plain},
        {"see <<Comments>> and <<copyright>>", CommentBoxKind::Comments},
        {"by <<COPYRIGHT>> me", CommentBoxKind::Copyright},
        {"", CommentBoxKind::Plain},
    };
    for (const Case& c : cases)
        EXPECT_EQ(commentBoxKind(QString::fromLatin1(c.words)), c.kind) << c.words;
}

TEST(PrintedOverlay, CommentBoxesAreWhiteWithAnOutlineAndLogosFillTheirBox) {
    OverlayRig rig;
    CommentBox text;
    text.Left = 1;
    text.Top = 1;
    text.Width = 6;
    text.Height = 2;
    text.Words = QStringLiteral("Hi");
    CommentBox logo = text;
    logo.Top = 5;
    logo.Words = QStringLiteral("<<Logo>>");
    rig.chart.mCommentBoxes = {text, logo};
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(QColor(kGreen));
    rig.set.mLogopic = picture;
    rig.overlay(1, 10, 0, 0, QSize(200, 200));
    EXPECT_EQ(rig.at(10, 15), 0x000000u); // the outline
    EXPECT_EQ(rig.at(69, 15), 0x000000u);
    EXPECT_EQ(rig.at(65, 12), 0xFFFFFFu);
    EXPECT_EQ(rig.at(10, 50), kGreen); // the logo, stretched over the box
    EXPECT_EQ(rig.at(69, 69), kGreen);
    EXPECT_EQ(rig.at(70, 70), kClothPage);
}

TEST(PrintedOverlay, VisiblePictureLayersOnlyAndABrokenRowDoesNotStopTheOthers) {
    auto row = [](const QString& kind, int picture, bool visible = true) {
        LayerRow r;
        r.kind = kind;
        r.visible = visible;
        r.data =
            QStringLiteral(
                R"(<Layer><Properties chartwidth="5" chartheight="5" left="%1" top="3" thepicture="%2"/></Layer>)")
                .arg(3 + 6 * picture)
                .arg(picture);
        return r;
    };
    OverlayRig rig;
    for (QRgb colour : {kRed, kGreen, kBlue, kYellow}) {
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(QColor(colour));
        rig.chart.BundledPics << picture;
    }
    LayerRow broken = row(QStringLiteral("IMAGE"), 0);
    broken.data.replace(QStringLiteral("thepicture=\"0\""), QStringLiteral("thepicture=\"9\""));
    rig.chart.layerRows = {row(QStringLiteral("IMAGE"), 0), row(QStringLiteral("IMAGE"), 1, false),
                           row(QStringLiteral("ONION"), 2), row(QStringLiteral("image"), 3), broken};
    rig.overlay(1, 10, 0, 0, QSize(400, 100));
    // Five columns centred on column 3: columns 1 to 5.
    EXPECT_EQ(rig.at(10, 10), kRed);
    EXPECT_EQ(rig.at(59, 59), kRed);
    EXPECT_EQ(rig.at(9, 30), kClothPage);
    EXPECT_EQ(rig.at(60, 30), kClothPage);
    EXPECT_EQ(rig.at(100, 30), kClothPage); // hidden
    EXPECT_EQ(rig.at(160, 30), kClothPage); // tracing picture
    EXPECT_EQ(rig.at(220, 30), kYellow);

    // A row that is not XML at all ends the page.
    LayerRow notXml;
    notXml.data = QStringLiteral("<Layer><Properties");
    rig.chart.layerRows.push_back(notXml);
    EXPECT_THROW(rig.overlay(1, 10, 0, 0, QSize(400, 100)), std::runtime_error);
}

TEST(PrintedOverlay, BoxTextsShrinkToFitTheirBox) {
    auto inkOutside = [](const QImage& page, const QRect& box) {
        int ink = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (!box.contains(x, y) && qGray(page.pixel(x, y)) < 100) ++ink;
        return ink;
    };
    auto inkInside = [](const QImage& page, const QRect& box) {
        int ink = 0;
        for (int y = box.top() + 1; y < box.bottom(); ++y)
            for (int x = box.left() + 1; x < box.right(); ++x)
                // Small antialiased text is grey more than black, the more so in wide faces.
                if (qGray(page.pixel(x, y)) < 192) ++ink;
        return ink;
    };
    struct Case {
        const char* words;
        qint64 height;
    };
    // A plain text, the chart's copyright, and its comments wrapped over the rows the box has.
    const Case cases[] = {{"A rather long line of words", 2}, {"by <<copyright>>", 2}, {"<<comments>>", 5}};
    for (const Case& c : cases) {
        OverlayRig rig;
        rig.chart.mCopyRite = QStringLiteral("(c) 2026 The Needlework Company");
        rig.chart.mComments = QStringLiteral("Stitch with two strands over one thread; backstitch with one "
                                             "strand; knots last.");
        CommentBox box;
        box.Left = 4;
        box.Top = 4;
        box.Width = 10;
        box.Height = c.height;
        box.Words = QString::fromLatin1(c.words);
        rig.chart.mCommentBoxes = {box};
        rig.overlay(1, 10, 0, 0, QSize(200, 200));
        const QRect r(40, 40, 100, int(10 * c.height));
        SCOPED_TRACE(c.words);
        // Comments start 4 pixels in and wrap at the box's width, so may reach 4 pixels past it.
        const bool comments = c.height == 5;
        EXPECT_EQ(inkOutside(rig.page, r.adjusted(0, 0, comments ? 4 : 0, 0)), 0);
        EXPECT_GT(inkInside(rig.page, r), 20);
    }
}
