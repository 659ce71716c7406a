// The PDF export's per-colour cell pictures in every look, and their use on a page: one stored
// picture however many cells show it.
#include "base/Routines.h"
#include "chart/Chart.h"
#include "platform/Dynapdf.h"
#include "render/SymbolSheet.h"
#include "render/SymbolTiles.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Entry colours used throughout the tests, with the fabric as palette entry 0. They lie far enough
// apart for loose tolerances to tell them apart: yellow and green differ by 200 in the red
// channel, yellow and red by 190 in the green one, so a tolerance of 30 cannot confuse them.
const QColor kFabric(0xF5, 0xF0, 0xE1);
const QColor kRed(200, 30, 30);
const QColor kNavy(20, 20, 60); // the dark one
const QColor kGreen(40, 160, 60);
const QColor kYellow(240, 220, 0); // blended with the green
const QColor kMagenta(255, 0, 255);

// Compares channel by channel with an inclusive tolerance and ignores alpha, so a fully
// transparent pixel can still match; callers that care about coverage test alpha separately. With
// a tolerance of 60, kRed accepts red from 140 up to 255 and green and blue from 0 to 90.
bool near(QRgb a, QColor b, int tolerance = 0) {
    return qAbs(qRed(a) - b.red()) <= tolerance && qAbs(qGreen(a) - b.green()) <= tolerance &&
           qAbs(qBlue(a) - b.blue()) <= tolerance;
}

// Loads the symbol sheet and fills a seven-entry palette whose colours, symbols and numbers are
// all known. The tests then change chart, prefs or tiles, rebuild the pictures and probe single
// pixels or count them. gtest makes a new fixture for each test, so such changes last only until
// the end of the test that made them.
class PdfCellPictures : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can index
        // the sheet without checking again that it loaded.
        ASSERT_TRUE(support.isValid());
        sheet.folder_support = support.path();
        sheet.dosymbols(false, false);
        ASSERT_TRUE(sheet.isLoaded());
        // The last valid index, not a count: entries 0 to 6 make seven pictures, which is why the
        // loops here run to j <= 6.
        chart.palTotalcols = 6;
        const QColor colours[] = {
            kFabric, kRed, kNavy, Qt::white, kGreen, QColor(128, 128, 128), QColor(150, 200, 255)};
        for (int j = 0; j <= 6; ++j) {
            chart.palRGB[j] = colours[j];
            chart.palrgbalt[j] = colours[j];
            // Gives every entry a different symbol, 3, 13, 23 and so on up to 63, so a picture
            // built from the wrong entry's symbol is likely to fail the pixel checks.
            chart.palSymbol[j] = 10 * j + 3;
            chart.palNumber[j] = QStringLiteral("31%1").arg(j);
            tiles.pdf_RGB[j] = colours[j];
        }
        chart.palRGBBlend[4] = kYellow;
        // Entry 1 alone differs between palRGB and pdf_RGB, so its stroke colour reveals which of
        // the two tables a build read.
        tiles.pdf_RGB[1] = kMagenta; // the unadjusted colour of entry 1
        prefs.nDiamondStyle = -1;
        // The dark limit as a fraction of full brightness. Grey 128 in entry 5 sits exactly on it,
        // while no channel of kNavy exceeds 60, well below it.
        prefs.dfIsDark = 128 / 255.0;
    }
    // A point of the symbol's stroke and one of its ground.
    QPoint stroke(int j) const { return find(j, true); }
    QPoint ground(int j) const { return find(j, false); }
    // Scans the original symbol row by row and returns the first pixel that is opaque black, or
    // fully transparent when ink is false. The point is valid in the finished picture too because
    // both use the same 64 by 64 grid. The outer 8 pixels are left out to stay clear of the edges.
    // If nothing matches, the test is marked as failed and (0, 0) is returned, so the caller
    // carries on.
    QPoint find(int j, bool ink) const {
        const QImage& s = sheet.colsymsorig[static_cast<size_t>(chart.palSymbol[j])];
        for (int y = 8; y < 56; ++y)
            for (int x = 8; x < 56; ++x)
                if (ink ? s.pixel(x, y) == qRgb(0, 0, 0) : qAlpha(s.pixel(x, y)) == 0) return {x, y};
        ADD_FAILURE() << "symbol " << chart.palSymbol[j] << " has no " << (ink ? "ink" : "ground");
        return {};
    }
    QRgb at(int j, QPoint p) const { return tiles.ColSyms[j].pixel(p); }
    // Counts pixels that are more than half opaque; a picture without any transparency gives 64 *
    // 64 = 4096.
    int opaque(const QImage& img) const {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += qAlpha(img.pixel(x, y)) > 127;
        return n;
    }
    // Skips fully transparent pixels because near() ignores alpha and would otherwise count colour
    // values that cannot be seen.
    int closeTo(const QImage& img, QColor c, int tolerance) const {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += qAlpha(img.pixel(x, y)) > 0 && near(img.pixel(x, y), c, tolerance);
        return n;
    }

    QTemporaryDir support;
    SymbolSheet sheet;
    Chart chart;
    SymbolTilePrefs prefs;
    // Declared last because members are initialised in declaration order and this one is bound to
    // chart, sheet and prefs.
    SymbolTiles tiles{chart, sheet, prefs};
};

TEST_F(PdfCellPictures, SymbolLooks) {
    // Black symbols: the stroke black, the ground transparent.
    tiles.PDF_Create_All_col_symbols(false, false, false, 1, false, true);
    for (int j = 0; j <= 6; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(tiles.ColSyms[j].size(), QSize(64, 64));
        EXPECT_EQ(at(j, stroke(j)), qRgba(0, 0, 0, 255));
        EXPECT_EQ(qAlpha(at(j, ground(j))), 0);
    }
    // Coloured symbols: the stroke takes the cell colour, palRGB or, without argument 6, pdf_RGB.
    tiles.PDF_Create_All_col_symbols(false, false, false, 2, false, true);
    EXPECT_TRUE(near(at(1, stroke(1)), kRed));
    EXPECT_TRUE(near(at(2, stroke(2)), kNavy));
    EXPECT_EQ(qAlpha(at(1, ground(1))), 0);
    tiles.PDF_Create_All_col_symbols(false, false, false, 2, false, false);
    EXPECT_TRUE(near(at(1, stroke(1)), kMagenta));

    // Symbol on colour: a light symbol on the dark colour, black on the light ones, all opaque.
    tiles.PDF_Create_All_col_symbols(false, false, false, 3, false, true);
    // The comparison covers the whole pixel, so the alpha byte is set to 255 to demand an opaque
    // stroke as well as the right colour.
    EXPECT_EQ(at(2, stroke(2)), SymbolTiles::lightInk() | 0xFF000000);
    EXPECT_TRUE(near(at(2, ground(2)), kNavy));
    EXPECT_EQ(at(3, stroke(3)), qRgb(0, 0, 0));
    EXPECT_EQ(at(3, ground(3)), qRgb(255, 255, 255));
    EXPECT_EQ(opaque(tiles.ColSyms[2]), 64 * 64);
    EXPECT_EQ(at(5, stroke(5)), qRgb(0, 0, 0)); // brightness exactly the threshold: still black
    // One step under the limit, 127 against 128, is enough to turn the symbol light.
    chart.palRGB[5] = QColor(127, 127, 127);
    tiles.PDF_Create_All_col_symbols(false, false, false, 3, false, true);
    EXPECT_EQ(at(5, stroke(5)), SymbolTiles::lightInk() | 0xFF000000);
    // Overrides, keyed without spaces: W lights a pale colour's symbol, B darkens a dark one's.
    chart.palNumber[6] = QStringLiteral("31 6");
    prefs.dicOverRides.insert(QStringLiteral("316"), QStringLiteral("5~W"));
    prefs.dicOverRides.insert(QStringLiteral("312"), QStringLiteral("5~B"));
    tiles.PDF_Create_All_col_symbols(false, false, false, 3, false, true);
    EXPECT_EQ(at(6, stroke(6)), SymbolTiles::lightInk() | 0xFF000000);
    EXPECT_EQ(at(2, stroke(2)), qRgb(0, 0, 0));
}

TEST_F(PdfCellPictures, StitchedLookShowsTheClothAndTheBlend) {
    tiles.PDF_Create_All_col_symbols(false, true, false, 0, false, true);
    const QImage& red = tiles.ColSyms[1];
    EXPECT_TRUE(near(red.pixel(30, 1), kFabric)); // a gap between strands
    EXPECT_TRUE(near(red.pixel(0, 30), kFabric)); // the cloth's own marks
    EXPECT_EQ(qAlpha(red.pixel(0, 0)), 0);        // the corners let the page's cloth through
    EXPECT_EQ(qAlpha(red.pixel(32, 32)), 255);
    // The strands are shaded, so the middle of the stitch is only roughly the thread colour, hence
    // the wide tolerance.
    EXPECT_TRUE(near(red.pixel(32, 20), kRed, 60));
    // Entry 1 has no blend colour set, which makes it the control for the yellow count on entry 4
    // below.
    EXPECT_EQ(closeTo(red, kYellow, 30), 0);
    EXPECT_GT(closeTo(tiles.ColSyms[4], kYellow, 30), 200); // the second thread of the blend
    // Full stitches leave the mirrored list empty; the tent look is the one that fills it.
    EXPECT_TRUE(tiles.ColSymsRev[1].isNull());

    // Without the cloth's marks the picture becomes opaque right into the corners, yet the gaps
    // between strands still show the fabric colour.
    prefs.bshowaida = false;
    tiles.PDF_Create_All_col_symbols(false, true, false, 0, false, true);
    EXPECT_EQ(opaque(tiles.ColSyms[1]), 64 * 64);
    EXPECT_TRUE(near(tiles.ColSyms[1].pixel(30, 1), kFabric)); // the gaps stay
    EXPECT_FALSE(near(tiles.ColSyms[1].pixel(0, 30), kFabric));

    // Cells that are not square: the knitting stitch over the colour, nothing more.
    tiles.squaresizey = 16;
    // Switched back on so that the missing cloth below is due to the cell's shape and not to this
    // preference.
    prefs.bshowaida = true;
    tiles.PDF_Create_All_col_symbols(false, true, false, 0, false, true);
    EXPECT_EQ(opaque(tiles.ColSyms[4]), 64 * 64);
    EXPECT_FALSE(near(tiles.ColSyms[1].pixel(30, 1), kFabric, 10));
    EXPECT_EQ(closeTo(tiles.ColSyms[4], kYellow, 30), 0);
}

TEST_F(PdfCellPictures, TentLookHasItsMaskAndItsMirror) {
    tiles.bAsTentStitch = true;
    // Starting from 0 makes the first mask prove that it draws something at all.
    int last = 0;
    for (int mask : {0, 1, 2, 3, 7}) {
        SCOPED_TRACE(mask);
        prefs.mPDFFatTent = mask;
        // Emptied before each build so that a mirror left over from the previous mask cannot
        // satisfy the checks below.
        tiles.ColSymsRev.fill(QImage());
        tiles.PDF_Create_All_col_symbols(false, true, false, 0, false, true);
        const QImage& tile = tiles.ColSyms[2];
        const int n = opaque(tile);
        if (mask <= 3) EXPECT_GT(n, last); // each mask wider than the one before
        if (mask == 7) EXPECT_EQ(n, last); // any other value is the widest
        last = n;
        EXPECT_EQ(qAlpha(tile.pixel(2, 2)), 0);
        EXPECT_EQ(qAlpha(tile.pixel(32, 32)), 255);
        EXPECT_TRUE(near(tile.pixel(32, 32), kNavy, 60));
        for (int j = 0; j <= 6; ++j) {
            const QImage& rev = tiles.ColSymsRev[j];
            ASSERT_EQ(rev.size(), QSize(64, 64)) << j;
            // Column x of the mirror must equal column 63 - x of the picture, so 0 pairs with 63
            // and 31 with 32. The fatal assertion stops at the first wrong pixel instead of
            // reporting thousands.
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x)
                    ASSERT_EQ(rev.pixel(x, y), tiles.ColSyms[j].pixel(63 - x, y))
                        << j << " " << x << "," << y;
        }
    }
}

TEST_F(PdfCellPictures, StitchLooks) {
    // The highlight colour that looks 0 and 1 paint at fixed points. The checks capture it by
    // reference, which is fine because they run before this function returns.
    const QColor spot(0xE0, 0xE0, 0xE0);
    const struct {
        int look;
        std::function<void(const QImage& red)> check;
    } cases[] = {
        {0, [&](const QImage& t) { EXPECT_TRUE(near(t.pixel(18, 18), spot)); }},
        {1,
         [&](const QImage& t) {
             EXPECT_TRUE(near(t.pixel(18, 18), spot));
             EXPECT_TRUE(near(t.pixel(23, 14), spot));
         }},
        {2, [&](const QImage& t) { EXPECT_FALSE(near(t.pixel(18, 18), spot)); }},
        {3,
         [&](const QImage& t) {
             EXPECT_TRUE(near(t.pixel(0, 0), kFabric));
             EXPECT_TRUE(near(t.pixel(31, 6), kRed));
         }},
        {4,
         [&](const QImage& t) {
             EXPECT_TRUE(near(t.pixel(0, 0), kFabric));
             EXPECT_TRUE(near(t.pixel(50, 32), kRed));
             // The bead's highlight is derived from the thread colour, unlike the fixed grey spot
             // of looks 0 and 1.
             EXPECT_TRUE(near(t.pixel(26, 26), Routines::lighten(kRed)));
         }},
        {5,
         [&](const QImage& t) {
             // Look 5 is one past the named looks and must show neither the grey spot nor a fabric
             // corner.
             EXPECT_FALSE(near(t.pixel(18, 18), spot));
             EXPECT_FALSE(near(t.pixel(0, 0), kFabric));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.look);
        prefs.nDiamondStyle = c.look;
        tiles.PDF_Create_All_col_symbols(false, false, true, 7, false, true);
        // Even looks whose corners show the fabric paint it into the picture instead of leaving it
        // transparent.
        for (int j = 0; j <= 6; ++j)
            EXPECT_EQ(opaque(tiles.ColSyms[j]), 64 * 64) << j;
        c.check(tiles.ColSyms[1]);
    }
}

TEST_F(PdfCellPictures, OnlyTheEntriesOfThePaletteAndAFailureKeepsWhatWasBuilt) {
    // With a last index of 0, entry 0 is still built and nothing after it. Later entries therefore
    // stay null, which lets the second half tell what its own build produced.
    chart.palTotalcols = 0;
    tiles.PDF_Create_All_col_symbols(false, false, false, 3, false, true);
    EXPECT_FALSE(tiles.ColSyms[0].isNull());
    EXPECT_TRUE(tiles.ColSyms[1].isNull());

    chart.palTotalcols = 6;
    chart.palSymbol[3] = 300; // no picture
    QFile log(Routines::debugLogPath());
    // The log may already hold text from earlier runs, so its length is noted and only what is
    // appended after this point is searched.
    const qint64 before = log.exists() ? log.size() : 0;
    tiles.PDF_Create_All_col_symbols(false, false, false, 3, false, true);
    // The build goes in index order and stops at the first failure: entry 2 is kept, entry 3 has
    // no picture and entry 4 is not reached.
    EXPECT_FALSE(tiles.ColSyms[2].isNull());
    EXPECT_TRUE(tiles.ColSyms[3].isNull());
    EXPECT_TRUE(tiles.ColSyms[4].isNull());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    log.seek(before);
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Error in symbols")));
}

// Every look of the six colours on one sheet over a checkerboard, so transparency shows.
TEST_F(PdfCellPictures, ContactSheet) {
    struct Look {
        QString name;
        // Run just before the look is drawn, because all looks write to the same picture lists and
        // the next build replaces them.
        std::function<void()> build;
        bool mirrored = false;
    };
    std::vector<Look> looks = {
        {QStringLiteral("symbols"),
         [&] { tiles.PDF_Create_All_col_symbols(false, false, false, 1, false, true); }},
        {QStringLiteral("colour symbols"),
         [&] { tiles.PDF_Create_All_col_symbols(false, false, false, 2, false, true); }},
        {QStringLiteral("symbol on colour"),
         [&] { tiles.PDF_Create_All_col_symbols(false, false, false, 3, false, true); }},
        {QStringLiteral("stitched"),
         [&] { tiles.PDF_Create_All_col_symbols(false, true, false, 0, false, true); }},
    };
    for (int mask = 0; mask <= 3; ++mask)
        looks.push_back({QStringLiteral("tent mask %1").arg(mask),
                         [this, mask] {
                             tiles.bAsTentStitch = true;
                             prefs.mPDFFatTent = mask;
                             tiles.PDF_Create_All_col_symbols(false, true, false, 0, false, true);
                             // Put back so that the looks built afterwards are not affected by the
                             // tent setting.
                             tiles.bAsTentStitch = false;
                         },
                         true});
    const char* names[] = {"diamonds", "balloons", "pixel", "fused beads", "round beads"};
    for (int look = 0; look <= 4; ++look)
        looks.push_back({QString::fromLatin1(names[look]), [this, look] {
                             prefs.nDiamondStyle = look;
                             tiles.PDF_Create_All_col_symbols(false, false, true, 7, false, false);
                             prefs.nDiamondStyle = -1;
                         }});
    int rows = 0;
    for (const Look& l : looks)
        rows += l.mirrored ? 2 : 1;
    // A cell is the 64 pixel picture plus a margin of 2 on each side. Seven columns and the label
    // make the sheet 130 + 7 * 68 = 606 pixels wide.
    const int cell = 68, label = 130;
    QImage sheetImage(label + 7 * cell, rows * cell, QImage::Format_RGB32);
    sheetImage.fill(Qt::white);
    QPainter g(&sheetImage);
    for (int y = 0; y < sheetImage.height(); y += 8)
        for (int x = label; x < sheetImage.width(); x += 8)
            if ((x / 8 + y / 8) % 2) g.fillRect(x, y, 8, 8, QColor(200, 200, 200));
    int row = 0;
    for (const Look& l : looks) {
        l.build();
        for (int pass = 0; pass < (l.mirrored ? 2 : 1); ++pass) {
            g.setPen(Qt::black);
            g.drawText(QRect(4, row * cell, label - 8, cell), Qt::AlignVCenter,
                       l.name + (pass ? QStringLiteral(" (mirror)") : QString()));
            for (int j = 0; j <= 6; ++j) {
                const QImage& tile = pass ? tiles.ColSymsRev[j] : tiles.ColSyms[j];
                ASSERT_EQ(tile.size(), QSize(64, 64)) << l.name.toStdString() << " " << j;
                // Holds for the fully opaque looks too: the pictures keep an alpha channel whether
                // or not they use it.
                ASSERT_TRUE(tile.hasAlphaChannel());
                g.drawImage(label + j * cell + 2, row * cell + 2, tile);
            }
            ++row;
        }
    }
    // The painter has to let go of the image before it is saved.
    g.end();
    // Saving is optional; without the variable the test still checks the size and format of every
    // picture.
    if (const QString folder = qEnvironmentVariable("KESTROVA_SCREENS"); !folder.isEmpty())
        ASSERT_TRUE(sheetImage.save(QDir(folder).filePath(QStringLiteral("pdf-cell-pictures.png"))));
}

// pdfimages' list of the images drawn on the pages of a file: one row per placement.
QStringList imageRows(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file});
    p.waitForFinished(60000);
    QStringList rows = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // If the tool printed nothing, this gives an empty list, and the caller's count of placements
    // then fails.
    return rows.mid(2); // the heading and its rule
}

TEST_F(PdfCellPictures, AFullPageOfOneColourHoldsOnePicture) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty()) GTEST_SKIP() << "no pdfimages";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* name;
        bool tent;
        int style;
        // Whether the picture has transparent parts and so needs a mask in the file: the tent
        // stitch does, the symbol on colour does not.
        bool mask;
    } cases[] = {{"on-colour.pdf", false, 3, false}, {"tent.pdf", true, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tiles.bAsTentStitch = c.tent;
        tiles.PDF_Create_All_col_symbols(false, c.tent, false, c.style, false, true);
        Dynapdf pdf;
        std::vector<int> codes;
        // The comma expression records the code and then returns 0 to the library; any recorded
        // code fails the test later.
        pdf.Event_Error = [&](int code, const QString&, int) { return codes.push_back(code), 0; };
        const QString out = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(pdf.CreateNewPDF(out));
        pdf.SetPageWidth(520);
        pdf.SetPageHeight(520);
        ASSERT_TRUE(pdf.Append());
        // A hundred cells of 5 units start at 10 and end at 510, which leaves a margin of 10 on
        // the 520 unit page.
        for (int row = 0; row < 100; ++row)
            for (int col = 0; col < 100; ++col)
                pdf.InsertPicture(tiles.ColSyms[2], 10 + 5 * col, 10 + 5 * row, 5, 5);
        // The file must be finished before pdfimages can read it.
        ASSERT_TRUE(pdf.CloseFile());
        EXPECT_TRUE(codes.empty());
        const QStringList rows = imageRows(out);
        QSet<QString> objects;
        int images = 0, masks = 0;
        for (const QString& r : rows) {
            const QStringList f = r.simplified().split(u' ');
            // Guards the column accesses below: 2 is the type, 8 the encoding and 10 the object
            // number.
            ASSERT_GE(f.size(), 12) << r.toStdString();
            EXPECT_NE(f[8], QStringLiteral("jpeg")) << r.toStdString(); // sharp pictures
            if (f[2] == QStringLiteral("image")) {
                ++images;
                objects.insert(f[10]);
            }
            if (f[2] == QStringLiteral("smask") || f[2] == QStringLiteral("mask")) ++masks;
        }
        EXPECT_EQ(images, 100 * 100);
        // Ten thousand placements that share one object number mean the picture data was stored
        // once.
        EXPECT_EQ(objects.size(), 1);
        EXPECT_EQ(masks > 0, c.mask);
    }
}

} // namespace
