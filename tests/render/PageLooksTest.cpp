// One 40 x 40 chart with every kind of content drawn as a page in all thirteen page styles and
// stitch looks. The pages go to KESTROVA_PAGE_PICTURES when set (to look at), else to a temporary
// folder; each must draw without a failure and differ from every other.
#include "PageTestSupport.h"
#include "render/ClothAndCanvasPictures.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>

#include <cmath>

using namespace pagetest;

namespace {

// Fills the chart with cells first, then half stitches, lines, marks, a comment box and a picture.
// The half stitches are placed by looking at the finished cells, so the heart must be complete
// before them.
void fillChart(Chart& c) {
    c.ChartWidth = c.ChartHeight = 40;
    c.ChartTitle = QStringLiteral("Heart sampler");
    c.mCopyRite = QStringLiteral("(c) Kestrova");
    c.mComments = QStringLiteral("Stitch with two strands over one.");
    const QColor colours[] = {QColor(0xF8F4EC), QColor(0xC8102E), QColor(0x7A0A1E), QColor(0x3E8E41),
                              QColor(0x1F5E2A), QColor(0xF2C14E), QColor(0x2B59C3), QColor(0x202020)};
    c.palTotalcols = 7;
    // Runs from 0 to 7 because entry 0 is the cloth, which palTotalcols does not count.
    for (int i = 0; i <= 7; ++i) {
        const auto k = size_t(i);
        c.palRGB[k] = colours[i];
        c.palrgbalt[k] = colours[i].lighter(110);
        c.palSymbol[k] = i * 3 + 2;
        c.palNumber[k] = QString::number(300 + i);
        c.palStrands[k] = i == 7 ? 3 : 2;
    }
    c.palRGBBlend[6] = QColor(0xF2C14E);
    c.PalDashPat[6] = QStringLiteral("31");
    c.ThinGridcolor = QColor(0xB0B0B0);
    c.ThickGridColor = QColor(0x404040);
    const double cx = 20, cy = 15;
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; ++y) {
            // Turns the cell's middle into heart coordinates, 9 cells to a unit, with v negated
            // because rows grow downwards. Cell (20, 14) gives u = v = 0.056: inside the curve,
            // and 0.063 from the inner circle's test is below 0.15, so it takes colour 2.
            const double u = (x + 0.5 - cx) / 9.0, v = -(y + 0.5 - cy) / 9.0;
            if (std::pow(u * u + v * v - 1, 3) - u * u * v * v * v <= 0)
                c.SetFull(x, y, (u * u + (v - 0.3) * (v - 0.3)) < 0.15 ? 2 : 1);
            // Leaves a gap where x + y divides by 4 and changes colour every three columns: 0 to 2
            // take colour 4, 3 to 5 colour 3.
            if (y >= 28 && y <= 30 && (x + y) % 4 != 0) c.SetFull(x, y, (x / 3) % 2 ? 3 : 4);
            if (y == 32 && x > 3 && x < 36) c.SetFull(x, y, x % 2 ? 6 : 5);
            if (x == 0 || x == 39 || y == 0 || y == 39) c.SetFull(x, y, 7);
        }
    // Half stitches along the heart's lower edge; two-colour split cells in a band.
    const Chart whole = c;
    // Neighbours are read from the copy, because a half stitch just written to the chart would
    // otherwise count as heart and let the edge spread. Starting at 1 and stopping before 39 keeps
    // x - 1, x + 1 and y - 1 inside the chart.
    for (int x = 1; x < 39; ++x)
        for (int y = 1; y < 27; ++y) {
            // Heart to the left and above: direction 2 puts colour 1 in the upper left half,
            // against the heart.
            if (whole.cul1(x, y) == 0 && whole.cul1(x - 1, y) == 1 && whole.cul1(x, y - 1) == 1) {
                c.SetCul1(x, y, 1);
                c.SetHSDir(x, y, 2);
            } else if (whole.cul1(x, y) == 0 && whole.cul1(x + 1, y) == 1 && whole.cul1(x, y - 1) == 1) {
                // The mirrored case: with direction 1 the upper right half belongs to colour 2, so
                // the heart's colour goes there.
                c.SetCul2(x, y, 1);
                c.SetHSDir(x, y, 1);
            }
        }
    // The split direction alternates, 1 in even columns and 2 in odd ones, so both diagonals
    // appear side by side.
    for (int x = 4; x < 36; ++x) {
        c.SetCul1(x, 34, 3);
        c.SetCul2(x, 34, 5);
        c.SetHSDir(x, 34, 1 + x % 2);
    }
    // The sequence is the number of lines already stored, so lines are numbered from 0 in call
    // order. The key is made last, from the completed line.
    auto line = [&](double x1, double y1, double x2, double y2, int cul, int daisy = 0) {
        BackStitch b;
        b.x1 = x1;
        b.y1 = y1;
        b.x2 = x2;
        b.y2 = y2;
        b.cul = cul;
        b.DaisyType = daisy;
        b.sequence = int(c.colBackStitches.size());
        b.CreateStringVersion();
        c.colBackStitches.insert(BackstitchLineKey(b), b);
    };
    // An outline round the leaves, a dashed line, daisy stitches and bugle beads.
    line(2, 28, 38, 28, 7);
    line(38, 28, 38, 31, 7);
    line(38, 31, 2, 31, 7);
    line(2, 31, 2, 28, 7);
    line(4, 36, 36, 36, 6);
    for (int k = 0; k < 4; ++k) {
        line(6 + 2 * k, 24, 7 + 2 * k, 22, 4, 1);
        line(28 + 2 * k, 24, 29 + 2 * k, 22, 5, 2);
    }
    // Despite its name, bIsBead takes a kind number here, not just yes or no.
    auto mark = [&](qint64 kind, double x, double y, int cul) {
        Knot k;
        k.bIsBead = kind;
        k.x1 = x;
        k.y1 = y;
        k.Cul = cul;
        c.colKnots.insert(KnotDictKey(k), k);
    };
    for (int k = 0; k < 5; ++k) {
        mark(0, 5 + 7 * k, 3, 5);     // French knots
        mark(1, 8.5 + 7 * k, 3.5, 6); // beads
        mark(2, 4 + 7 * k, 5, 2);     // quarter stitches
    }
    mark(56, 5, 9, 5);   // a 6 mm bead
    mark(42, 34, 9, 3);  // a 6 mm button
    mark(10, 26, 37, 3); // a mini key
    CommentBox box;
    box.Left = 3;
    box.Top = 37;
    box.Width = 10;
    box.Height = 2;
    box.Words = QStringLiteral("Kestrova");
    c.mCommentBoxes = {box};
    // A small picture layer in the top right corner.
    QImage picture(16, 16, QImage::Format_RGB32);
    // The largest values are 40 + 12 * 15 = 220 and 60 + 8 * 15 = 180, so no channel overflows.
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 16; ++y)
            picture.setPixel(x, y, qRgb(40 + 12 * x, 60 + 8 * y, 200));
    c.BundledPics << picture;
    LayerRow layer;
    layer.kind = QStringLiteral("IMAGE");
    layer.data = QStringLiteral(
        R"(<Layer><Properties chartwidth="4" chartheight="4" left="35" top="13" thepicture="0"/></Layer>)");
    c.layerRows.push_back(layer);
}

} // namespace

TEST(PageLooks, FortyByFortyChartInEveryPageStyle) {
    QTemporaryDir temp;
    // A folder given by the variable must already exist, since saving an image does not create it.
    // The temporary one is removed with its pages when the test ends.
    const QString folder = qEnvironmentVariableIsEmpty("KESTROVA_PAGE_PICTURES")
                               ? temp.path()
                               : qEnvironmentVariable("KESTROVA_PAGE_PICTURES");
    QTemporaryDir support;
    PageRig rig;
    rig.tiles.loadSymbols = nullptr;
    rig.sheet.folder_support = support.path();
    rig.sheet.dosymbols(false, false);
    // Must follow dosymbols, so that the settings receive the sheet it prepared.
    rig.set.colsymsorig = rig.sheet.colsymsorig;
    fillChart(rig.chart);
    // Comes after fillChart because it takes the cloth colour from palette entry 0.
    SetClothView(rig.view, rig.set, rig.chart.palRGB[0]);
    rig.src.prefs.chkGrid = true;
    rig.src.prefs.bPrintCentres = true;
    rig.src.prefs.printRowNumbers = true;
    rig.src.prefs.bShowPageNo = true;
    rig.src.prefs.printtitle = true;
    rig.src.prefs.mPdfCopyrite = true;
    rig.src.prefs.printthin = 1;
    rig.src.prefs.printthick = 2;
    rig.src.prevonleft = QStringLiteral(" ");

    struct Look {
        int code, stitchLook;
        const char* name;
    };
    // A stitchLook of -1 means no special look. Code 4 is repeated for each look, and the name
    // becomes part of the picture's file name, so it must be unique.
    const Look looks[] = {
        {0, -1, "0-blocks"},
        {1, -1, "1-symbols"},
        {2, -1, "2-colour-symbols"},
        {3, -1, "3-symbols-on-colour"},
        {4, -1, "4-stitches-plain"},
        {4, 0, "4-stitches-diamonds"},
        {4, 1, "4-stitches-balloons"},
        {4, 2, "4-stitches-pixel"},
        {4, 3, "4-stitches-perler"},
        {4, 4, "4-stitches-round-beads"},
        {5, -1, "5-tent"},
        {6, -1, "6-canvas"},
        {7, -1, "7-dyed-canvas"},
    };
    const int cell = 20, offX = 3 * cell, offY = 4 * cell;
    const QSize size(2 * offX + 40 * cell, 2 * offY + 40 * cell);
    QList<QImage> pages;
    for (const Look& look : looks) {
        // One rig serves every page, so each setting that depends on the look is set again on each
        // pass; the look is held in two places that must agree.
        rig.set.nDiamondStyle = rig.set.tilePrefs.nDiamondStyle = look.stitchLook;
        rig.tiles.bAsTentStitch = look.code == kPageTent;
        rig.tiles.bPrinting = true;
        rig.src.bWithSymbolsinTheMiddle = look.stitchLook == 4;
        // The dyed canvas page makes its own tiles while drawing. Tent stitches use the tiles of
        // the stitched style.
        if (look.code != kPageDyedCanvas)
            rig.tiles.create_col_sym(true, look.code == kPageTent ? kPageStitched : look.code);
        // The last column and row are inclusive, so 0 to 39 covers all 40 cells.
        PageRenderArgs a = pageArgs(look.code, 0, 0, 39, 39, cell, offX, offY);
        a.centreX = a.centreY = 20;
        a.title = rig.chart.mCopyRite;
        a.showFooter = true;
        a.totalW = a.totalH = 39;
        rig.draw(a, size, 0xFFFFFF);
        SCOPED_TRACE(look.name);
        EXPECT_TRUE(rig.errors.isEmpty());
        ASSERT_TRUE(rig.page.save(
            QDir(folder).filePath(QStringLiteral("page-%1.png").arg(QLatin1String(look.name)))));
        // Samples only the chart area, not the margins. A step of 7 shares no factor with the 20
        // pixel cell, so the samples fall on every position within a cell.
        QSet<QRgb> colours;
        for (int y = offY; y < offY + 40 * cell; y += 7)
            for (int x = offX; x < offX + 40 * cell; x += 7)
                colours.insert(rig.page.pixel(x, y));
        EXPECT_GT(colours.size(), 6);
        // The page joins the list only after this loop, so it is never compared with itself.
        for (const QImage& other : pages)
            EXPECT_NE(rig.page, other);
        pages << rig.page;
    }
}
