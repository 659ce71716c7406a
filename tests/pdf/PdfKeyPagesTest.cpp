// The pages after the chart pages: page sizes, the key pages' header and footer, the thread,
// backstitch, bead and notes tables over several pages, colourways and the thread sorter, read back
// from the written file.
#include "pdf/PdfKeyPages.h"

#include "chart/Chart.h"
#include "chart/PaletteEntryEdits.h"
#include "base/Strings.h"
#include "chart/Usage.h"
#include "pdf/DynaPDFGraphics.h"
#include "pdf/PDFSettings.h"
#include "pdf/PdfExport.h"
#include "pdf/PdfPageSetup.h"
#include "pdf/PdfTable.h"
#include "platform/Dynapdf.h"

#include <QPdfDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace {

// Fixture that owns an open document in a temporary directory, plus a chart, usage counts,
// settings and preferences that the tests fill in. A test draws through run, closes the file, and
// reads the result back from disk with QPdfDocument or pdftotext. Checks on return values, table
// cells and images need no closed file.
class PdfKeyPagesTest : public ::testing::Test {
protected:
    // run is given the addresses of the fixture's members, so whatever a test changes later in
    // chart, settings, prefs or use is seen by the next drawing call without setting run up again.
    // The colours and tiles of run are not set here; a test that depends on them sets them itself.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(pdf.CreateNewPDF(out));
        settings.m_PdfPagenos = true;
        run.pdf = &pdf;
        run.chart = &chart;
        run.settings = &settings;
        run.prefs = &prefs;
        run.usage = &use;
        prefs.fontname = QStringLiteral("DejaVu Sans");
    }

    // A new page set up as the pipeline does it.
    void openPage() {
        // The page has to exist before its size is set. Caption, orientation, title and author are
        // taken from settings at this moment, so a test sets them before calling openPage.
        pdf.Append();
        saveasPDF_PageSize(pdf, pdfPageFormatCode(settings.PageSize), settings, prefs.progName);
    }

    // n colours 1..n with stitches, numbers 301.., names, two strands.
    void palette(int n) {
        // Slot 0 is set to white and the colours start at 1. Hues step by 37 degrees, which shares
        // no factor with 360, so the 255 hues of the largest palette here are all different;
        // values stay between 60 and 239. Colour 1, for example, gets hue 37, value 89, number 301
        // and 11 stitches. Stitch counts start above zero, so a test that wants an unstitched
        // colour must clear its count afterwards.
        chart.palTotalcols = n;
        chart.palRGB[0] = Qt::white;
        for (int i = 1; i <= n; ++i) {
            const auto k = size_t(i);
            chart.palRGB[k] = QColor::fromHsv((i * 37) % 360, 120, 60 + (i * 29) % 180);
            chart.palNumber[k] = QString::number(300 + i);
            chart.palName[k] = QStringLiteral("Shade|%1").arg(i);
            chart.palStrands[k] = 2;
            chart.palSymbol[k] = 230 + (i % 26); // letters in Courier: no symbol font needed
            use.Count_Stitches[k] = 10 + i;
        }
    }

    // The key list as the dialog lays it out: swatch, number, name, stitches.
    KeyListModel keyList(int n) const {
        // Numbers, names and counts are copied out of chart and use when this is called, so
        // changes to the palette must come first. In alignments, 2 is centred and 3 is right, as
        // the thread key test checks on columns 1 and 3. The swatch cell is left empty because the
        // key draws it from the chart.
        KeyListModel list;
        list.headings = {QStringLiteral(" "), QStringLiteral("No."), QStringLiteral("Name"), QStringLiteral("Stitches")};
        list.widths = {30, 80, 100, 60};
        list.alignments = {0, 2, 1, 3};
        for (int i = 1; i <= n; ++i)
            list.rows.push_back({QString(), chart.palNumber[size_t(i)], chart.palName[size_t(i)],
                                 QString::number(use.Count_Stitches[size_t(i)])});
        return list;
    }

    // The text of a page as pdftotext reads it.
    QString pageText(QPdfDocument&, int page) {
        // pdftotext opens the file on disk by its path, so the document must have been closed
        // first; the QPdfDocument argument plays no part. Pages are counted from 0 here and from 1
        // by pdftotext, hence page + 1 as both first and last page. The final "-" sends the text
        // to standard output.
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page + 1), QStringLiteral("-l"),
                                             QString::number(page + 1), out, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Page box of the first occurrence of text on the page.
    QRectF where(QPdfDocument& doc, int page, const QString& text) {
        // The position found in the page's text is used as the character index of the selection.
        // Text that is missing gives an empty rectangle, which callers test for with isEmpty
        // before they trust the coordinates.
        const QString all = doc.getAllText(page).text();
        const int at = int(all.indexOf(text));
        if (at < 0) return {};
        return doc.getSelectionAtIndex(page, at, int(text.size())).boundingRectangle();
    }

    // dir must stay ahead of out, whose initialiser calls dir.filePath, since members are
    // initialised in the order they are declared. It also means that pdf is destroyed before the
    // directory that holds its file is removed.
    QTemporaryDir dir;
    QString out = dir.filePath(QStringLiteral("key.pdf"));
    Dynapdf pdf;
    Chart chart;
    ChartUsage use;
    PDFSettings settings;
    PdfExportPrefs prefs;
    PdfKeyContext run;
};

// An empty caption and the unknown "Zz" both fall back to 595 x 842, the size of upright A4. The
// landscape flag is set to agree with the caption in each case, so the table says nothing about
// the two disagreeing.
TEST_F(PdfKeyPagesTest, PageSizesByCaption) {
    const struct {
        const char* caption;
        bool landscape;
        double w, h;
    } cases[] = {{"Tabloid Landscape", true, 1216, 792}, {"Letter", false, 612, 792}, {"", false, 595, 842},
                 {"Zz", false, 595, 842},                 {"A4 Landscape", true, 842, 595}, {"US Legal", false, 612, 1008},
                 {"A2", false, 1191, 1684}};
    for (const auto& c : cases) {
        settings.PageSize = QString::fromLatin1(c.caption);
        settings.PageLandscape = c.landscape;
        openPage();
        EXPECT_NEAR(pdf.GetPageWidth(), c.w, 1) << c.caption;
        EXPECT_NEAR(pdf.GetPageHeight(), c.h, 1) << c.caption;
    }
    // Title and author reach the document information through the page set-up, so they are set
    // before another page is opened. The producer is the program name handed to the same call.
    settings.m_pdfTitle = QStringLiteral("Roses");
    settings.m_PDFAuthor = QStringLiteral("Ann");
    openPage();
    EXPECT_EQ(pdf.docInfo(Dynapdf::diTitle), QStringLiteral("Roses"));
    EXPECT_EQ(pdf.docInfo(Dynapdf::diAuthor), QStringLiteral("Ann"));
    EXPECT_EQ(pdf.docInfo(Dynapdf::diProducer), prefs.progName);
}

// The expected values add up from a start of 42: a title adds 40 and the size details add 20, so
// both together give 102 and the details alone 62. Text made of blanks counts as absent, and so
// does a line that is not wanted: the last case has a title switched off and blank details, and
// stays at 42.
TEST_F(PdfKeyPagesTest, HeaderLinesMoveTheTableDown) {
    openPage();
    const struct {
        const char* title;
        bool titleWanted, sizeWanted;
        const char* details;
        int y;
    } cases[] = {{"", true, false, "", 42},         {"Roses", true, false, "", 82},
                 {"Roses", true, true, "40 x 50", 102}, {"   ", true, true, "40 x 50", 62},
                 {"Roses", false, true, "  ", 42}};
    for (const auto& c : cases) {
        chart.ChartTitle = QString::fromLatin1(c.title);
        settings.pdfTitleWanted = c.titleWanted;
        settings.pdfSizeWanted = c.sizeWanted;
        settings.pdfSizeDetails = QString::fromLatin1(c.details);
        EXPECT_EQ(KeyPageFurniture(pdf, chart, settings, prefs.fontname, 10, 1), c.y) << c.title << "/" << c.details;
    }
}

TEST_F(PdfKeyPagesTest, FooterStandsOnTheBottomMarginAndALongTitleShrinks) {
    settings.PageSize = QStringLiteral("US Legal");
    settings.mPdfCopyrite = true;
    chart.mCopyRite = QStringLiteral("Copyright Ann");
    chart.ChartTitle = QString(60, QLatin1Char('W'));
    openPage();
    KeyPageFurniture(pdf, chart, settings, prefs.fontname, 0, 7);
    // A zero font size is the key's 12.
    EXPECT_DOUBLE_EQ(pdf.fontSize(), 12);
    ASSERT_TRUE(pdf.CloseFile());
    QPdfDocument doc;
    ASSERT_EQ(doc.load(out), QPdfDocument::Error::None);
    // These rectangles are in points with y growing downwards from the top of the page, so a top
    // near 978 on a page 1008 high is close to the bottom edge.
    const QRectF copyright = where(doc, 0, QStringLiteral("Copyright Ann"));
    const QRectF label = where(doc, 0, QStringLiteral("Page 7"));
    const QRectF title = where(doc, 0, QStringLiteral("WWWW"));
    ASSERT_FALSE(copyright.isEmpty());
    ASSERT_FALSE(label.isEmpty());
    EXPECT_NEAR(copyright.left(), 28.35, 1.5);
    EXPECT_NEAR(copyright.top(), 978.48, 4);
    EXPECT_NEAR(label.top(), copyright.top(), 1);
    EXPECT_NEAR(label.right(), 612 - 28.35, 1.5);
    // The whole title within 0.9 of the width, centred on the page.
    const QRectF whole = where(doc, 0, chart.ChartTitle);
    ASSERT_FALSE(title.isEmpty());
    EXPECT_LE(whole.width(), 0.9 * 612 + 1);
    EXPECT_NEAR(whole.center().x(), 306, 2);
}

// Widths are scaled and then cut to whole points: 538 / 400 is 1.345, so 30 gives 40.35 and
// becomes 40, 80 gives 107.6 and becomes 107, and 100 gives 134.5 and becomes 134. The result has
// one slot more than there are headings, which is why an empty list still returns a single 0.
TEST_F(PdfKeyPagesTest, ColumnsAreTheListsWidthsScaledToTheTable) {
    KeyListModel list;
    list.headings = {" ", "Number", "Name", "Strands", "Hidden"};
    list.widths = {30, 80, 100, 30, 0};
    list.listWidth = 400;
    // 538 / 400: a column of width 0 stays hidden, the slot after the last is 0.
    EXPECT_EQ(keyColumnWidths(list, 538), (std::vector<int>{40, 107, 134, 40, 0, 0}));
    // Columns widened past the control still end inside the table.
    list.widths = {30, 300, 300, 100, 0};
    // The widths now add up to 730 in a control of 400. The factor 1.345 would make them about 981
    // points, far past 538, so a different scale is needed; columns that were equally wide must
    // still come out equal.
    const std::vector<int> wide = keyColumnWidths(list, 538);
    EXPECT_LE(wide[0] + wide[1] + wide[2] + wide[3], 538);
    EXPECT_EQ(wide[1], wide[2]);
    // Widths the text of the list does not reach, and no list at all.
    list.widths = {30, 80};
    // Headings without a width of their own count as width 0, while the two widths given keep the
    // same scale as before.
    EXPECT_EQ(keyColumnWidths(list, 538), (std::vector<int>{40, 107, 0, 0, 0, 0}));
    EXPECT_EQ(keyColumnWidths(KeyListModel{}, 538), (std::vector<int>{0}));
}

TEST_F(PdfKeyPagesTest, AmountsAndNotesPlacing) {
    // The first argument chooses the kind of amount: true works from the 288 inches and 2 strands
    // and prints two decimals, false works from the 12.4 and 2 at the end and prints a whole
    // number. The full key test gives colour 1 the same inches and strands and looks for the same
    // 0.33 on the page.
    EXPECT_EQ(backstitchAmount(true, 288, 2, 0, 0), QStringLiteral("0.33"));
    EXPECT_EQ(backstitchAmount(false, 288, 2, 12.4, 2), QStringLiteral("14"));
    // avail 500: a last part of 200 leaves 360, past 350; one of 190 leaves exactly 350.
    EXPECT_TRUE(notesStartNewPage(200 + 160, 500));
    // The limit is 0.7 of the available height and must be exceeded, not just reached. 0.7 x 500
    // rounds to exactly 350 in doubles, so 350 stays on the page, whereas 0.7 x 700 comes out just
    // below 490 and the next check goes the other way.
    EXPECT_FALSE(notesStartNewPage(190 + 160, 500));
    // 0.7 x 700 is a little under 490 in doubles.
    EXPECT_TRUE(notesStartNewPage(490, 700));
}

// The two beads differ in their description alone, so it is the description that selects the
// shape. The width for the page comes back through w, separate from the pixel size: both images
// are 48 x 48, yet the round bead is 11.988 points wide at size 12 and the bugle 30.
TEST_F(PdfKeyPagesTest, BeadPicturesByKind) {
    FoundBead round{QStringLiteral("Red"), 40, QStringLiteral("Seed beads 11/0"), QColor(200, 0, 0), QStringLiteral("02013")};
    FoundBead bugle = round;
    bugle.Description = QStringLiteral("BUGLE BEADS 3mm");
    double w = 0;
    const QImage r = beadKeyPicture(round, 12, w);
    EXPECT_EQ(r.size(), QSize(48, 48));
    EXPECT_DOUBLE_EQ(w, 0.999 * 12);
    EXPECT_EQ(qAlpha(r.pixel(0, 0)), 0); // round: transparent corners
    const QImage b = beadKeyPicture(bugle, 12, w);
    EXPECT_DOUBLE_EQ(w, 30);
    EXPECT_EQ(b.size(), QSize(48, 48));
    EXPECT_EQ(b.pixelColor(10, 1), QColor(150, 0, 0));  // the darkened edge of the tube
    EXPECT_EQ(b.pixelColor(10, 12), QColor(200, 0, 0)); // its body
    EXPECT_EQ(b.pixelColor(0, 1), QColor(Qt::white));   // the ends beside the tube
}

// 255 colours, backstitches, beads and notes: every page numbered on from the first, each with its
// header and footer, then the colourways page after the last key page.
TEST_F(PdfKeyPagesTest, AFullKeyOverSeveralPagesThenColourways) {
    palette(255);
    settings.PageSize = QStringLiteral("A2");
    settings.pdfSizeWanted = true;
    settings.pdfSizeDetails = QStringLiteral("40 x 50 stitches");
    settings.mPdfCopyrite = true;
    settings.m_pdfTitle = QStringLiteral("Roses");
    settings.m_PDFAuthor = QStringLiteral("Ann");
    chart.ChartTitle = QStringLiteral("Roses");
    chart.mCopyRite = QStringLiteral("Copyright Ann");
    chart.pdfNotes = QStringLiteral("Start in the middle.");
    // Colour 1 is renumbered from 301 to 310, so the search for numbers further down starts at
    // colour 2. Strands and number together make up the "310 (2 str)" expected in the backstitch
    // table.
    chart.palStrands[1] = 2;
    chart.palNumber[1] = QStringLiteral("310");
    use.Count_Backstitch[1] = 12;
    use.Count_BackstitchInches[1] = 288;
    chart.PalDashPat[1] = QStringLiteral("21");
    use.Count_Backstitch[2] = 4;
    chart.PalDashPat[2] = QStringLiteral("A0");
    // Colour 3 loses its stitches and gets beads instead, which makes it a bead-only entry; its
    // number must still appear in the key.
    use.Count_Stitches[3] = 0;
    use.count_beads[3] = 40;
    auto bead = std::make_shared<FoundBead>(
        FoundBead{QStringLiteral("Gold"), 40, QStringLiteral("BUGLE BEADS 3mm"), QColor(220, 180, 0), QStringLiteral("B1")});
    use.dBeadList2.insert(QStringLiteral("B1"), bead);
    // The number of separators ahead of an entry is the colourway it belongs to: one here means
    // colourway 1, three in the column test mean colourway 3. The colour text comes first and the
    // name follows it directly.
    chart.PalColorways[5] = QStringLiteral("%1%2Rose 5").arg(kColourwaySeparator).arg(colourwayColourText(Qt::red));
    settings.bColorways = true;
    // With no symbol pictures available, usingTTF has to be true so that the symbols are written
    // as text. With both missing the key stops early, as AMissingCellPictureStopsTheKeyAndSaysSo
    // shows.
    run.tiles = nullptr;
    run.usingTTF = true;
    settings.gstyle = 1;

    // The first key page is number 4 instead of 1, so a page label that ignored the starting
    // number would be noticed.
    const int n = 4;
    openPage();
    const PdfKeyResult key = saveasPDF_DrawListBox(run, keyList(255), 0, 0, 1000, 8, n);
    EXPECT_TRUE(key.complete);
    ASSERT_GE(key.pagesAdded, 2); // at least the backstitch and bead tables' pages
    EXPECT_EQ(pdf.GetPageCount(), 1 + key.pagesAdded);
    // The key leaves its last page open, and the colourways, like the key, start on a page the
    // caller has opened. Their first page number skips the key's own pages: with 2 pages added the
    // key takes 4, 5 and 6, and the colourways begin at 7.
    pdf.EndPage();
    openPage();
    const PdfKeyResult ways = saveasPDF_DrawColorways(run, 8, n + key.pagesAdded + 1);
    EXPECT_TRUE(ways.complete);
    EXPECT_GE(ways.pagesAdded, 1); // 255 palette rows
    ASSERT_TRUE(pdf.CloseFile());

    QPdfDocument doc;
    ASSERT_EQ(doc.load(out), QPdfDocument::Error::None);
    // Both pagesAdded values leave out the page the caller opened, so the two parts contribute one
    // more page each.
    ASSERT_EQ(doc.pageCount(), key.pagesAdded + 2 + ways.pagesAdded);
    EXPECT_EQ(doc.metaData(QPdfDocument::MetaDataField::Title).toString(), QStringLiteral("Roses"));
    EXPECT_EQ(doc.metaData(QPdfDocument::MetaDataField::Author).toString(), QStringLiteral("Ann"));
    QString keyText;
    int threadKeyPages = 0;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QString text = pageText(doc, p);
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1").arg(n + p))) << p;
        EXPECT_TRUE(text.contains(QStringLiteral("Copyright Ann"))) << p;
        EXPECT_TRUE(text.contains(QStringLiteral("Roses"))) << p;
        // The first colourways page names itself in place of the size details.
        const bool firstWays = p == key.pagesAdded + 1;
        // The size details are missing from the first colourways page and return on the pages that
        // continue it.
        EXPECT_EQ(text.contains(QStringLiteral("40 x 50 stitches")), !firstWays) << p;
        EXPECT_EQ(text.contains(QStringLiteral("Colorways")), firstWays) << p;
        if (p <= key.pagesAdded) keyText += text;
        // The thread key's heading repeats on each of its pages.
        threadKeyPages += text.contains(QStringLiteral("Stitches")) ? 1 : 0;
    }
    // The search is case-sensitive, so the "40 x 50 stitches" in the page header is not mistaken
    // for the column heading "Stitches".
    EXPECT_GE(threadKeyPages, 2);
    EXPECT_TRUE(keyText.contains(QStringLiteral("B/S - Color")));
    EXPECT_TRUE(keyText.contains(QStringLiteral("Skeins")));
    EXPECT_TRUE(keyText.contains(QStringLiteral("310 (2 str)")));
    EXPECT_TRUE(keyText.contains(QStringLiteral("0.33")));
    EXPECT_TRUE(keyText.contains(QStringLiteral("40 x BUGLE BEADS 3mm")));
    EXPECT_TRUE(keyText.contains(QStringLiteral("Start in the middle.")));
    // Splitting into whole words makes each colour number stand on its own; a plain substring
    // search could find it inside some longer text.
    const QStringList words = keyText.split(QRegularExpression(QStringLiteral("\\s+")));
    const std::set<QString> seen(words.begin(), words.end());
    for (int i = 2; i <= 255; ++i) EXPECT_TRUE(seen.count(QString::number(300 + i))) << i;
    EXPECT_TRUE(pageText(doc, key.pagesAdded + 1).contains(QStringLiteral("Rose 5")));
}

// The table is built for three chart styles and its cells are examined directly, without closing
// or reading the file. Each row stands for one situation: 1 is a plain colour that needs white
// text, 2 a blend with a symbol from the symbol font, 3 a colour with beads only, and 4 a colour
// without stitches or beads.
TEST_F(PdfKeyPagesTest, ThreadKeyCellsFollowTheListAndTheChartStyle) {
    palette(4);
    // A valid second colour is what makes entry 2 a blend, which the blocks style shows as a
    // hatched picture.
    chart.palRGBBlend[2] = QColor(Qt::white);
    use.Count_Stitches[3] = 0; // beads only
    use.count_beads[3] = 12;
    use.Count_Stitches[4] = 0; // nothing at all in cells
    chart.palSymbol[1] = 216;  // Courier "1"
    chart.palSymbol[2] = 65;   // the symbol font
    // The braces clear the flags of the other colours, so in style 3 colour 1 gets white text and
    // colour 2 black.
    PdfColours colours{};
    colours.needsWhite[1] = true;
    run.colours = &colours;
    // "System" is replaced by Times in the heading while the body cells keep the name, so this
    // setting tells the two paths apart.
    prefs.fontname = QStringLiteral("System");
    openPage();
    const KeyListModel list = keyList(4);
    const struct {
        int style;
        bool ttf, colourKey;
    } cases[] = {{0, false, false}, {2, true, true}, {3, true, false}};
    for (const auto& c : cases) {
        settings.gstyle = c.style;
        settings.bColorKey = c.colourKey;
        run.usingTTF = c.ttf;
        const auto t = saveasPDF_ThreadKeyTable(run, list, 1000, 0);
        // One heading row and four colours. The font size of 0 passed above becomes 12, which the
        // size and bead width checks below rely on.
        ASSERT_EQ(t->rowCount(), 5);
        SCOPED_TRACE(c.style);
        // Heading bold in the page font, body cells in the font as named; column 1 centred,
        // column 3 right as the list's second row has them.
        EXPECT_EQ(t->cell(0, 1).family, QStringLiteral("Times"));
        // The style value carries the font weight in the bits from 20 upwards, so 700 << 20 is
        // bold with no other flag set.
        EXPECT_EQ(t->cell(0, 1).style, 700 << 20);
        EXPECT_EQ(t->cell(1, 1).family, QStringLiteral("System"));
        EXPECT_EQ(t->cell(1, 1).hAlign, PdfTable::hCentre);
        EXPECT_EQ(t->cell(1, 3).hAlign, PdfTable::hRight);
        EXPECT_DOUBLE_EQ(t->cell(1, 1).size, 12);
        // The bead-only colour shows a bead whatever the style.
        ASSERT_TRUE(t->cell(3, 0).picture);
        EXPECT_DOUBLE_EQ(t->cell(3, 0).picture->w, 0.999 * 12);
        EXPECT_EQ(t->cell(3, 0).picture->image.size(), QSize(48, 48));
        EXPECT_FALSE(t->cell(4, 0).hasText && !t->cell(4, 0).text.isEmpty());
        if (c.style == 0) {
            // Blocks: every colour as background, the blend hatched over the width of column 0.
            EXPECT_EQ(t->cell(1, 0).back, chart.palRGB[1]);
            EXPECT_EQ(t->cell(4, 0).back, chart.palRGB[4]);
            ASSERT_TRUE(t->cell(2, 0).picture);
            EXPECT_DOUBLE_EQ(t->cell(2, 0).picture->w, t->colWidth(0));
            EXPECT_FALSE(t->cell(1, 0).picture);
        } else {
            EXPECT_EQ(t->cell(1, 0).text, QStringLiteral("1"));
            EXPECT_EQ(t->cell(1, 0).family, QStringLiteral("Courier"));
            // A code from the symbol font is expected as its Courier substitute, so the test asks
            // the same function for the text instead of fixing a letter here.
            EXPECT_EQ(t->cell(2, 0).text, Strings::symsubcourier(65));
            EXPECT_FALSE(t->cell(2, 0).picture); // no hatch outside the blocks style
        }
        if (c.style == 2) EXPECT_FALSE(t->cell(1, 0).back.has_value()); // coloured symbols: no colour
        if (c.style == 3) {
            EXPECT_EQ(t->cell(1, 0).back, chart.palRGB[1]);
            EXPECT_EQ(t->cell(1, 0).textColour, QColor(Qt::white));
            EXPECT_EQ(t->cell(2, 0).textColour, QColor(Qt::black));
        }
    }
    // A single row: everything left, whatever the list says.
    const auto one = saveasPDF_ThreadKeyTable(run, keyList(1), 1000, 10);
    EXPECT_EQ(one->cell(1, 1).hAlign, PdfTable::hLeft);
    EXPECT_EQ(one->cell(1, 3).hAlign, PdfTable::hLeft);
}

TEST_F(PdfKeyPagesTest, LongNotesRunOverPagesWithoutLosingALine) {
    palette(2);
    run.usingTTF = true;
    for (int i = 0; i < 150; ++i) chart.pdfNotes += QStringLiteral("Note line %1\n").arg(i);
    openPage();
    const PdfKeyResult r = saveasPDF_DrawListBox(run, keyList(2), 0, 0, 1000, 10, 3);
    EXPECT_TRUE(r.complete);
    EXPECT_GE(r.pagesAdded, 2);
    ASSERT_TRUE(pdf.CloseFile());
    QPdfDocument doc;
    ASSERT_EQ(doc.load(out), QPdfDocument::Error::None);
    QString all;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QString text = pageText(doc, p);
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1").arg(3 + p))) << p;
        all += text;
    }
    for (int i = 0; i < 150; ++i) EXPECT_TRUE(all.contains(QStringLiteral("Note line %1\n").arg(i))) << i;
}

// A missing document has to be reported through complete. The key list has no rows, so nothing but
// the null pointer is in play.
TEST_F(PdfKeyPagesTest, WithoutADocumentTheKeyReportsIncomplete) {
    run.pdf = nullptr;
    EXPECT_FALSE(saveasPDF_DrawListBox(run, keyList(0), 0, 0, 1000, 10, 1).complete);
}

// Failure must show in the result: complete is false and no further page has been started by the
// time the key gives up.
TEST_F(PdfKeyPagesTest, AMissingCellPictureStopsTheKeyAndSaysSo) {
    palette(3);
    settings.gstyle = 1;
    run.usingTTF = false;
    run.tiles = nullptr; // symbol pictures wanted, none made
    openPage();
    const PdfKeyResult r = saveasPDF_DrawListBox(run, keyList(3), 0, 0, 1000, 10, 1);
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.pagesAdded, 0);
}

TEST_F(PdfKeyPagesTest, ColourwaysPackTheirColumns) {
    palette(4);
    // Three separators put the entry in colourway 3 and leave 1 and 2 empty. arg replaces every %1
    // at once, so a single call supplies all three.
    chart.PalColorways[2] = QStringLiteral("%1%1%1%2Way 3").arg(kColourwaySeparator).arg(colourwayColourText(Qt::blue));
    run.usingTTF = true;
    openPage();
    const PdfKeyResult r = saveasPDF_DrawColorways(run, 10, 1);
    EXPECT_TRUE(r.complete);
    ASSERT_TRUE(pdf.CloseFile());
    QPdfDocument doc;
    ASSERT_EQ(doc.load(out), QPdfDocument::Error::None);
    // Two columns of W / 2: colourway 3's numbers start in the right half.
    const double W = int(595 - 2 * 28.3464566929);
    const QRectF way = where(doc, 0, QStringLiteral("Way 3"));
    ASSERT_FALSE(way.isEmpty());
    EXPECT_GT(way.left(), 28.35 + W / 2);
    EXPECT_LT(way.left(), 28.35 + W / 2 + 60);
}

TEST_F(PdfKeyPagesTest, TheOverviewShowsTheChartInTheColourwayAsked) {
    palette(2);
    // The left two columns are colour 1 and the right two colour 2. The chart is twice as wide as
    // it is high while the picture is square, so a stitch covers 50 pixels across and 100 down: x
    // = 40 falls in the first column and x = 160 in the last.
    chart.ChartWidth = 4, chart.ChartHeight = 2;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y) chart.SetFull(x, y, x < 2 ? 1 : 2);
    chart.PalColorways[1] = QStringLiteral("%1%2Red").arg(kColourwaySeparator).arg(colourwayColourText(Qt::red));
    ColourwayColours colours{};
    ColourwayNumbers numbers{};
    std::array<bool, kColourwayRows> used{};
    // The tables must be filled before an overview is drawn from them. Row 0 holds the chart's own
    // colours; colourway 1 redefines colour 1, and colour 2 falls back to its original.
    setupColourwayTables(chart, colours, numbers, used);
    const QImage main = colourwayOverview(chart, colours, 0);
    const QImage way = colourwayOverview(chart, colours, 1);
    ASSERT_EQ(way.size(), QSize(200, 200));
    EXPECT_EQ(main.pixel(40, 100), chart.palRGB[1].rgb());
    EXPECT_EQ(way.pixel(40, 100), QColor(Qt::red).rgb());
    EXPECT_EQ(way.pixel(160, 100), chart.palRGB[2].rgb());
    EXPECT_EQ(way.pixel(160, 5), chart.palRGB[2].rgb()); // the whole height, scaled
    EXPECT_EQ(chart.palRGB[1].rgb(), colours[0][1].rgb()); // the chart itself keeps its colours
}

// The column count is held between 2 and 5, so -3, 0 and 1 give 2, and 9 gives 5. For four columns
// on 842 x 595 the sizes are cut to whole points: cards of 751.62 / 4 = 187, gaps of 84.2 / 5 =
// 16, and a top of 17.85 + 29.75 + 20 = 67. The gap is shared out over one more than the number of
// columns.
TEST_F(PdfKeyPagesTest, SorterLayoutKeepsItsColumnsInRange) {
    for (int asked : {-3, 0, 1}) EXPECT_EQ(sorterLayout(842, 595, 28, 28, asked).columns, 2);
    EXPECT_EQ(sorterLayout(842, 595, 28, 28, 4).columns, 4);
    EXPECT_EQ(sorterLayout(842, 595, 28, 28, 9).columns, 5);
    const SorterLayout l = sorterLayout(842, 595, 28.35, 28.35, 4);
    EXPECT_EQ(l.cardWidth, int((842 * 0.96 - 56.7) / 4));
    EXPECT_EQ(l.gap, int(84.2 / 5));
    EXPECT_EQ(l.top, int(595 / 20.0 * 0.6 + 595 / 20.0 + 20));
}

TEST_F(PdfKeyPagesTest, SorterPagesTakeTheBooksPaperAndEndWithTheLastColour) {
    settings.PageSize = QStringLiteral("Tabloid Landscape");
    settings.PageLandscape = true;
    settings.sortcols = 0;
    chart.ChartTitle = QStringLiteral("Roses");
    DynaPDFGraphics gfx(pdf, 0, 0);
    saveasPDF_PageSize(pdf, 14, settings, prefs.progName);
    // The layout is worked out here from the same paper, margins and column setting as the
    // sorter's, so the number of colours needed to spill onto a second page follows the layout
    // instead of being fixed.
    const SorterLayout l = sorterLayout(1216, 792, 28.35, 28.35, 0);
    // One page and one more card: the second page holds a single card and the empty outlines.
    palette(l.columns * l.rows + 1);
    const PdfKeyResult r = SaveAsPDFSorter(gfx, run, 14, 1);
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.pagesAdded, 2);
    // The sorter ends its own last page, so the file can be closed straight away.
    EXPECT_FALSE(pdf.pageOpen());
    ASSERT_TRUE(pdf.CloseFile());
    QPdfDocument doc;
    ASSERT_EQ(doc.load(out), QPdfDocument::Error::None);
    // One page stands ahead of the sorter's two, which is why the loop below starts at index 1.
    ASSERT_EQ(doc.pageCount(), 3);
    for (int p = 1; p <= 2; ++p) {
        EXPECT_NEAR(doc.pagePointSize(p).width(), 1216, 1);
        EXPECT_NEAR(doc.pagePointSize(p).height(), 792, 1);
        EXPECT_TRUE(pageText(doc, p).contains(QStringLiteral("Thread Sorter")));
        EXPECT_TRUE(pageText(doc, p).contains(QStringLiteral("Roses")));
    }
    EXPECT_TRUE(pageText(doc, 2).contains(QString::number(300 + l.columns * l.rows + 1)));
    // The name was stored as "Shade|n"; the bar does not appear in the printed text.
    EXPECT_TRUE(pageText(doc, 2).contains(QStringLiteral("Shade%1").arg(l.columns * l.rows + 1)));
}

} // namespace
