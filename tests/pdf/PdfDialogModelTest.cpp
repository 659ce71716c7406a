// The PDF export dialog's rules without its window: page preview geometry, square size, size text,
// the hand-over into the settings, the key list and the per-colour display modes.
#include "chart/StructureEdits.h"
#include "pdf/PDFSettings.h"
#include "pdf/PdfDialogModel.h"

#include <gtest/gtest.h>

namespace {

// Checks the dialog's rules as plain function calls, so no window is needed. The preview,
// thumbnail and size tests compare returned geometry and text with worked values. The hand-over
// tests fill a PdfDialogSnapshot, run setupforPDFGenerate and read the PDFSettings and
// PdfChartHandOver it filled. The key list tests build a model from a PdfKeySource, edit that
// source through cell pointers and build again. The display mode tests apply a run of changes to
// one table, where each step starts from the state the last one left.
struct ShapeCase {
    const char* page;
    QRect expected;
};

TEST(PdfPreviewLayout, PagesFillTheLongSideAndCentreTheShortOne) {
    const ShapeCase cases[] = {
        {"A4", QRect(15, 0, 70, 100)},           {"A4 Landscape", QRect(0, 15, 100, 70)},
        {"Letter", QRect(11, 0, 77, 100)},       {"Letter Landscape", QRect(0, 11, 100, 77)},
        {"A3", QRect(15, 0, 70, 100)},           {"A5", QRect(15, 0, 70, 100)},
        {"A2 Landscape", QRect(0, 15, 100, 70)}, {"A1", QRect(15, 0, 70, 100)},
        {"US Legal", QRect(20, 0, 60, 100)},     {"US Legal Landscape", QRect(0, 20, 100, 60)},
        {"A0", QRect(15, 0, 70, 100)},           {"Tabloid", QRect(18, 0, 64, 100)},
        {"Tabloid Landscape", QRect(0, 18, 100, 64)},
    };
    // The case table finds its row by caption, so the order of the list is free here. A caption
    // that is not in the list gives -1, which shapechange refuses, and the assertion then names
    // the page.
    const QStringList rows = pdfPageSizeRows();
    ASSERT_EQ(rows.size(), 18);
    PDFSettings s;
    for (const ShapeCase& c : cases) {
        PdfPreviewLayout layout;
        ASSERT_TRUE(shapechange(int(rows.indexOf(QString::fromLatin1(c.page))), 100, 100, s, layout)) << c.page;
        EXPECT_EQ(layout.page, c.expected) << c.page;
    }
    // The short side and its offset come from the width even in landscape.
    PdfPreviewLayout wide;
    // 15% and 70% of the 120 wide pane give 18 and 84, while the long side stays at the pane's
    // 100. Swapping the two pane sizes in landscape would break the second rectangle.
    shapechange(0, 120, 100, s, wide);
    EXPECT_EQ(wide.page, QRect(18, 0, 84, 100));
    shapechange(1, 120, 100, s, wide);
    EXPECT_EQ(wide.page, QRect(0, 18, 100, 84));
}

TEST(PdfPreviewLayout, MarginsScaleWithThePagesLongSide) {
    PDFSettings s; // 10, 10, 15, 15 mm
    // Each value is the margin in mm times 100 over the page's long side in mm. For row 0 that is
    // 10 * 100 / 297 = 3.367 at the sides and 15 * 100 / 297 = 5.051 at top and bottom; row 6
    // divides by 210 and gives 4.762.
    struct Case {
        int row;
        double side, topBottom;
    } const cases[] = {{0, 3.367, 5.051}, {8, 3.367, 5.051}, {6, 4.762, 7.143}, {4, 2.381, 3.571},
                       {2, 3.584, 5.376}, {12, 2.809, 4.213}, {15, 0.841, 1.262}};
    for (const Case& c : cases) {
        PdfPreviewLayout l;
        shapechange(c.row, 100, 100, s, l);
        EXPECT_NEAR(l.marginleft, c.side, 0.001) << c.row;
        EXPECT_NEAR(l.Marginright, c.side, 0.001) << c.row;
        EXPECT_NEAR(l.Margintop, c.topBottom, 0.001) << c.row;
        EXPECT_NEAR(l.marginbottom, c.topBottom, 0.001) << c.row;
    }
    // Nothing limits a margin wider than the page.
    s.marginleft_mm = 200;
    PdfPreviewLayout a5;
    shapechange(6, 100, 100, s, a5);
    // 200 * 100 / 210 = 95.238, more than the 70 the page itself is wide in this pane.
    EXPECT_NEAR(a5.marginleft, 95.238, 0.001);
}

TEST(PdfPreviewLayout, NoRowKeepsTheLayout) {
    PDFSettings s;
    PdfPreviewLayout l;
    shapechange(0, 100, 100, s, l);
    const PdfPreviewLayout before = l;
    // Without this change a refused call that still recomputed the layout would give the same
    // numbers and go unnoticed: 50 mm would move the left margin from 3.367 to about 16.8.
    s.marginleft_mm = 50;
    EXPECT_FALSE(shapechange(-1, 100, 100, s, l));
    // The list has 18 rows, so 17 is the last valid index and 18 the first one past it.
    EXPECT_FALSE(shapechange(18, 100, 100, s, l));
    EXPECT_EQ(l.page, before.page);
    EXPECT_EQ(l.marginleft, before.marginleft);
}

TEST(PdfThumbnail, FitsThePaneAndCentresTheShortSide) {
    // The pane is 300 square. 400 by 200 scales by 0.75 to 300 by 150, and the 150 left over is
    // split into 75 above and below.
    EXPECT_EQ(pdfThumbnailRect(400, 200), QRectF(0, 75, 300, 150));
    EXPECT_EQ(pdfThumbnailRect(1200, 800), QRectF(0, 50, 300, 200));
    EXPECT_EQ(pdfThumbnailRect(800, 1200), QRectF(50, 0, 200, 300));
    EXPECT_EQ(pdfThumbnailRect(500, 500), QRectF(0, 0, 300, 300));
    // 333 * 0.3 is 99.9 and is cut to 99, not rounded; the offset keeps its half, (300 - 99) / 2 =
    // 100.5.
    EXPECT_EQ(pdfThumbnailRect(1000, 333), QRectF(0, 100.5, 300, 99));
    EXPECT_TRUE(pdfThumbnailRect(0, 10).isNull());
}

TEST(PdfSquareSize, PrintedSizeOfOneSquare) {
    PDFSettings s; // margins 10 mm left and right, numbers on
    // With numbers on, the width is shared by two squares more than the chart has: on A4 510.307 /
    // 62 = 8.2308 points, and for 999 across 510.307 / 1001 = 0.5098. The label divides by 72
    // points an inch, so 8.2308 reads 0.114.
    struct Case {
        const char* page;
        int across;
        double points;
        const char* label;
    } const cases[] = {
        {"A4", 60, 8.2308, "0.114/inch"},           {"A4 Landscape", 60, 12.2146, "0.170/inch"},
        {"Tabloid", 60, 11.408, "0.158/inch"},      {"A4", 999, 0.5098, "0.007/inch"},
        {"B5", 60, 8.2308, "0.114/inch"},           {"US Legal Landscape", 60, 14.8920, "0.207/inch"},
    };
    for (const Case& c : cases) {
        const double size = updatestitchsize(QString::fromLatin1(c.page), s, c.across);
        EXPECT_NEAR(size, c.points, 0.001) << c.page;
        EXPECT_EQ(squareSizeText(size, 3), QString::fromLatin1(c.label)) << c.page;
    }
    EXPECT_EQ(squareSizeText(36, 2), QStringLiteral("0.50/inch"));
    EXPECT_EQ(squareSizeText(-1, 2), QString());
    // With the numbers off the two extra squares go, and the same width is divided by 60 alone.
    s.numberrows = false;
    EXPECT_NEAR(updatestitchsize(QStringLiteral("A4"), s, 60), 510.307 / 60, 0.001);
}

TEST(PdfSizeText, FinishedSizeAtTheFabricCount) {
    // Both ends of the area count. Rows 0 to 69 are 70, and 70 / 14 gives 5.0 inches; columns 0 to
    // 140 would be 141 but are held to the chart's 140, which gives 10.0.
    UsedArea used;
    used.x1 = 0;
    used.y1 = 0;
    used.x2 = 140;
    used.y2 = 69;
    EXPECT_EQ(GetInfo(used, 140, 70, 14, false), QStringLiteral("10.0 x 5.0 in.  @  14.0 h.p.i"));
    EXPECT_EQ(GetInfo(used, 140, 70, 14, true), QStringLiteral("25.4 x 12.7 cm  @  5.5 p/cm"));
    // A used area wider than the chart is held to the chart.
    used.x2 = 150;
    EXPECT_EQ(GetInfo(used, 140, 70, 14, false), QStringLiteral("10.0 x 5.0 in.  @  14.0 h.p.i"));
    // A part of the chart: 28 x 14 stitches.
    used.x1 = 10;
    used.x2 = 37;
    used.y1 = 5;
    used.y2 = 18;
    EXPECT_EQ(GetInfo(used, 140, 70, 14, false), QStringLiteral("2.0 x 1.0 in.  @  14.0 h.p.i"));
    // A count of zero must not let a division by it reach the text; what the text says instead is
    // left open.
    EXPECT_FALSE(GetInfo(used, 140, 70, 0, false).contains(QStringLiteral("inf")));
}

// Gives all four margins the same text, so a test can read any side of the result. The other
// fields keep the defaults of PdfDialogSnapshot.
PdfDialogSnapshot snapshotWithMargins(const QString& m) {
    PdfDialogSnapshot d;
    d.marginLeft = d.marginRight = d.marginTop = d.marginBottom = m;
    return d;
}

TEST(PdfHandOver, FieldsBecomeSettings) {
    const QLocale c = QLocale::c();
    // Inches are multiplied by 25.4 and metric text is taken as mm. Text that is not a number, or
    // is empty, becomes 0 instead of keeping the old margin.
    struct Margin {
        const char* text;
        bool metric;
        double mm;
    } const margins[] = {{"1", false, 25.4}, {"10", true, 10.0}, {"abc", true, 0.0}, {"", false, 0.0}};
    for (const Margin& m : margins) {
        PDFSettings s;
        PdfChartHandOver chart;
        setupforPDFGenerate(snapshotWithMargins(QString::fromLatin1(m.text)), m.metric, s, chart, {}, c);
        EXPECT_NEAR(s.marginleft_mm, m.mm, 1e-9) << m.text;
        EXPECT_NEAR(s.marginbottom_mm, m.mm, 1e-9) << m.text;
    }
    // Margins follow the user's number format.
    EXPECT_NEAR(pdfMarginMm(QStringLiteral("12,5"), true, QLocale(QLocale::German)), 12.5, 1e-9);

    // "all" in any letter case stands for 999, a fraction is cut off (45.8 gives 45) and empty
    // text gives 0.
    struct Width {
        const char* text;
        int gmaxwid;
    } const widths[] = {{"all", 999}, {"All", 999}, {"ALL", 999}, {"45", 45}, {"45.8", 45}, {"", 0}};
    for (const Width& w : widths)
        EXPECT_EQ(pdfWidthFromText(QString::fromLatin1(w.text)), w.gmaxwid) << w.text;

    PdfDialogSnapshot d = snapshotWithMargins(QStringLiteral("10"));
    d.pageCaption = QStringLiteral("Tabloid Landscape");
    // Emptied captions do not reach the settings as blanks: the checks below expect a standard
    // word for each of the four.
    d.nameText.clear();
    d.commentsText.clear();
    d.estimatesText.clear();
    d.numberText.clear();
    d.jpgText = QStringLiteral("80");
    d.xOffsetText = QStringLiteral("-3");
    d.yOffsetText = QStringLiteral("12");
    d.included.fill(true);
    // The ticks mean include while the settings hold exclude flags, so the sense is turned round.
    // Clearing only index 4 must set bExcludeImages and leave the other flags checked below false.
    d.included[4] = false;
    d.keyWidths = {10, 81, 101, 31};
    d.thinText = QStringLiteral("2");
    d.notes = QStringLiteral("notes");
    PDFSettings s;
    // The snapshot carries four key widths, for keywidth0 to keywidth3. These two marks show that
    // the later columns keep what the settings already had.
    s.keywidth4 = 44;
    s.keywidth8 = 88;
    PdfChartHandOver chart;
    setupforPDFGenerate(d, true, s, chart, {}, c);
    EXPECT_EQ(s.PageSize, QStringLiteral("Tabloid Landscape"));
    EXPECT_TRUE(s.PageLandscape);
    EXPECT_EQ(s.pdfNameName, QStringLiteral("Name:"));
    EXPECT_EQ(s.pdfCommentsName, QStringLiteral("Comments"));
    EXPECT_EQ(s.pdfEstimateName, QStringLiteral("Length"));
    EXPECT_EQ(s.pdfNumberName, QStringLiteral("Number"));
    EXPECT_EQ(s.jpgQuality, 80);
    EXPECT_EQ(chart.xoffset, -3);
    EXPECT_EQ(chart.yoffset, 9); // offsets are held to -9..9
    EXPECT_EQ(chart.pdfNotes, QStringLiteral("notes"));
    EXPECT_TRUE(s.bExcludeImages);
    EXPECT_FALSE(s.bExcludeFull || s.bExcludeHalf || s.bExcludeBS || s.bExcludeSpecials || s.bExcludeBeads ||
                 s.bExcludeBSBugles || s.bExcludeKnots || s.bExcludeComments);
    EXPECT_EQ(s.keywidth0, 16); // the swatch column is at least 16 wide
    EXPECT_EQ(s.keywidth3, 31);
    EXPECT_EQ(s.keywidth4, 44);
    EXPECT_EQ(s.keywidth8, 88);
    EXPECT_TRUE(s.bUseAlt);
    EXPECT_TRUE(s.bCentreLines);
}

TEST(PdfHandOver, LinesTooPaleOrTooThinAreQuestioned) {
    struct Case {
        QColor thin;
        const char* thinText;
        bool answer;
        QStringList asked;
        QColor thinAfter;
        double thnAfter, thkAfter;
    };
    // The questions are compared word for word, so these texts must change together with those
    // setupforPDFGenerate asks.
    const QString pale = QStringLiteral("Note: Thin lines may be too pale to appear if printed. Fix?");
    const QString narrow = QStringLiteral("Note: Grid ines may be too thin to appear if printed. Fix?");
    // The limit for pale lies between 178 and 179, and green alone at 179 is enough. Yes turns the
    // thin line black, or for narrow lines sets the widths to 2 and 5; no leaves everything as
    // entered. When both apply, pale is asked first.
    const Case cases[] = {
        {QColor(179, 179, 179), "1", true, {pale}, QColor(0, 0, 0), 1, 8},
        {QColor(0, 179, 0), "1", false, {pale}, QColor(0, 179, 0), 1, 8},
        {QColor(178, 178, 178), "1", true, {}, QColor(178, 178, 178), 1, 8},
        {QColor(0, 0, 0), "0.5", true, {narrow}, QColor(0, 0, 0), 2, 5},
        {QColor(0, 0, 0), "0.5", false, {narrow}, QColor(0, 0, 0), 0.5, 8},
        {QColor(200, 200, 200), "0.5", false, {pale, narrow}, QColor(200, 200, 200), 0.5, 8},
    };
    for (const Case& c : cases) {
        PDFSettings s;
        s.pdfThnColor = c.thin;
        PdfDialogSnapshot d = snapshotWithMargins(QStringLiteral("10"));
        d.thinText = QString::fromLatin1(c.thinText);
        d.thickText = QStringLiteral("8");
        QStringList asked;
        PdfChartHandOver chart;
        // Records each question before answering, so the list also proves that nothing is asked
        // when the lines are fine.
        setupforPDFGenerate(d, true, s, chart, [&](const QString& q) {
            asked << q;
            return c.answer;
        });
        EXPECT_EQ(asked, c.asked) << c.thin.name().toStdString();
        EXPECT_EQ(s.pdfThnColor, c.thinAfter);
        EXPECT_DOUBLE_EQ(s.thn, c.thnAfter);
        EXPECT_DOUBLE_EQ(s.thk, c.thkAfter);
    }
}

// Gives each stitch cell case one colour: 1 has 12 stitches, 2 has only 3 back stitches, 3 has
// neither. The text lists are indexed by palette number, not by row, so row 0 of the key is index
// 1.
PdfKeySource threeColours() {
    PdfKeySource k;
    k.palTotalcols = 3;
    k.entries = {1, 2, 3};
    const size_t n = 5;
    // Sizes all lists to five slots first; the single-cell assignments further down index into
    // them and would otherwise run past the end.
    for (auto* v : {&k.numbers, &k.names, &k.comments, &k.strands, &k.estimates, &k.skeinEstimates, &k.knots,
                    &k.stitches})
        v->assign(n, QString());
    k.countStitches = {0, 12, 0, 0, 0};
    k.countBackstitch = {0, 0, 3, 0, 0};
    k.numbers = {QString(), QStringLiteral("310"), QStringLiteral("321"), QStringLiteral("666"), QString()};
    k.names = {QString(), QStringLiteral("Black"), QStringLiteral("Red"), QStringLiteral("Bright Red"), QString()};
    k.stitches[1] = QStringLiteral("12");
    k.estimates[1] = QStringLiteral("1.2 m");
    k.skeinEstimates[1] = QStringLiteral("1 skein");
    return k;
}

// Leaves the heading of the estimate column at its default, which the column test expects to show
// as "Length".
PdfKeyListOptions headings() {
    PdfKeyListOptions o;
    o.numberHeading = QStringLiteral("Number");
    o.nameHeading = QStringLiteral("Name:");
    o.commentsHeading = QStringLiteral("Comments");
    o.strandsHeading = QStringLiteral("Strands");
    o.knotsHeading = QStringLiteral("Knots");
    o.stitchDescription = QStringLiteral("Stitches");
    return o;
}

TEST(PdfKeyList, ColumnsFollowTheTickedBoxesInTheirOrder) {
    PdfKeyListOptions all = headings();
    all.knots = true;
    std::vector<PdfKeyColumn> kinds;
    const KeyListModel m = refilllist(all, threeColours(), &kinds);
    EXPECT_EQ(m.headings, (QStringList{QStringLiteral(" "), QStringLiteral("Number"), QStringLiteral("Name:"),
                                       QStringLiteral("Comments"), QStringLiteral("Strands"), QStringLiteral("Length"),
                                       QStringLiteral("Knots"), QStringLiteral("Stitches")}));
    EXPECT_EQ(m.alignments, (std::vector<int>{0, 0, 0, 0, 3, 3, 3, 3}));
    ASSERT_EQ(m.rows.size(), 3u);
    // Stitches, backstitch only, nothing.
    EXPECT_EQ(m.rows[0][7], QStringLiteral("12"));
    EXPECT_EQ(m.rows[1][7], QStringLiteral("b/s only"));
    EXPECT_EQ(m.rows[2][7], QString());
    EXPECT_EQ(m.rows[0][5], QStringLiteral("1.2 m"));

    PdfKeyListOptions few = headings();
    // The values go in by position, so a field added to or moved within PdfKeyListOptions shifts
    // them. The new object is complete before it is assigned, so reading the headings from few
    // here is sound.
    few = PdfKeyListOptions{false, true, false, false, false, true, false, true, few.numberHeading, few.nameHeading,
                            few.commentsHeading, few.strandsHeading, QString(), few.knotsHeading,
                            few.stitchDescription};
    const KeyListModel two = refilllist(few, threeColours(), &kinds);
    EXPECT_EQ(two.headings, (QStringList{QStringLiteral(" "), QStringLiteral("Name:"), QStringLiteral("Knots")}));
    // The list still held the eight kinds of the first call; exactly three now shows that
    // refilllist replaces its content and does not append.
    EXPECT_EQ(kinds, (std::vector<PdfKeyColumn>{PdfKeyColumn::Swatch, PdfKeyColumn::Name, PdfKeyColumn::Knots}));

    // Skeins switch the estimate cells; no palette gives headings only.
    PdfKeyListOptions skeins = headings();
    skeins.skeins = true;
    EXPECT_EQ(refilllist(skeins, threeColours()).rows[0][5], QStringLiteral("1 skein"));
    PdfKeySource none;
    EXPECT_TRUE(refilllist(headings(), none).rows.empty());
}

TEST(PdfKeyList, EditsGoByColumnKindAndSurviveARebuild) {
    PdfKeySource k = threeColours();
    PdfKeyListOptions o = headings();
    // Headings that collide or change do not matter: the kind decides.
    o.commentsHeading = QStringLiteral("STRANDS");
    o.numberHeading = QStringLiteral("Thread");
    std::vector<PdfKeyColumn> kinds;
    refilllist(o, k, &kinds);
    // Looks the column up by kind and gets 3, after swatch, number and name. Searching for the
    // heading "STRANDS" could hit the strands column at 4 instead.
    const int comments = int(std::find(kinds.begin(), kinds.end(), PdfKeyColumn::Comments) - kinds.begin());
    *pdfKeyCell(k, kinds[size_t(comments)], false, 1) = QStringLiteral("spare");
    *pdfKeyCell(k, PdfKeyColumn::Number, false, 0) = QStringLiteral("B5200");
    *pdfKeyCell(k, PdfKeyColumn::Estimate, true, 0) = QStringLiteral("2 skeins");
    // The edits were written through pointers into k, so building again from k must show them; the
    // first model is not involved.
    const KeyListModel m = refilllist(o, k);
    EXPECT_EQ(m.rows[1][size_t(comments)], QStringLiteral("spare"));
    EXPECT_EQ(m.rows[1][4], QString()); // the strands column kept its own text
    EXPECT_EQ(m.rows[0][1], QStringLiteral("B5200"));
    // The skein flag chose which list the edit went to: row 0 is palette index 1, whose skein text
    // changed while its length stayed.
    EXPECT_EQ(k.estimates[1], QStringLiteral("1.2 m"));
    EXPECT_EQ(k.skeinEstimates[1], QStringLiteral("2 skeins"));
    // Null means there is no cell to edit: the swatch column has no text, and with three entries
    // the valid rows are 0 to 2. Callers must test for it before writing.
    EXPECT_EQ(pdfKeyCell(k, PdfKeyColumn::Swatch, false, 0), nullptr);
    EXPECT_EQ(pdfKeyCell(k, PdfKeyColumn::Name, false, 3), nullptr);
    EXPECT_EQ(pdfKeyCell(k, PdfKeyColumn::Name, false, -1), nullptr);
}

TEST(PdfDisplayModes, OneModePerColourAndRowZeroAppliesToAll) {
    // Four colours give five rows, since row 0 stands for all of them. Each row holds one flag for
    // each of the five modes.
    PdfDisplayModeRows rows = pdfDisplayModeRows(4);
    EXPECT_EQ(pdfDisplayModes(rows), (std::vector<int>{0, 0, 0, 0, 0}));
    pdfDisplayModeChanged(rows, 3, 2, true); // Pale
    EXPECT_EQ(rows[3], (std::array<bool, 5>{false, false, true, false, false}));
    pdfDisplayModeChanged(rows, 3, 2, false); // its only mode: back to Normal
    EXPECT_EQ(rows[3], (std::array<bool, 5>{true, false, false, false, false}));
    pdfDisplayModeChanged(rows, 2, 0, false); // Normal cannot be left without a mode
    EXPECT_TRUE(rows[2][0]);
    pdfDisplayModeChanged(rows, 0, 3, true); // Grey for all
    for (const auto& r : rows)
        EXPECT_EQ(r, (std::array<bool, 5>{false, false, false, true, false}));
    pdfDisplayModeChanged(rows, 0, 3, false);
    // Clearing the mode in row 0 resets only that row; the colours keep the Grey (3) it had given
    // them.
    EXPECT_EQ(pdfDisplayModes(rows), (std::vector<int>{0, 3, 3, 3, 3}));
    pdfDisplayModeChanged(rows, 1, 1, true); // Alt for one clears row 0
    EXPECT_EQ(rows[0], (std::array<bool, 5>{}));
    // Row 0 now has no flag set, yet it still reads as 0, the same number as Normal. Only the
    // flags tell the two apart.
    EXPECT_EQ(pdfDisplayModes(rows), (std::vector<int>{0, 1, 3, 3, 3}));
    pdfDisplayModeChanged(rows, 4, 4, true);
    EXPECT_EQ(pdfDisplayModes(rows)[4], int(PdfDialogChoices::White));

    // With no colours row 0 is still there, and a change for all must stay within that single row.
    PdfDisplayModeRows empty = pdfDisplayModeRows(0);
    pdfDisplayModeChanged(empty, 0, 2, true);
    EXPECT_EQ(empty.size(), 1u);
    EXPECT_TRUE(empty[0][2]);
}

} // namespace
