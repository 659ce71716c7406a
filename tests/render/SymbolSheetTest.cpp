// Choosing, loading and cutting the symbol sheet; the bundled sheets and the symbol font.
#include "render/SymbolSheet.h"
#include "ScriptedDialogs.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "render/SymbolFont.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>

#include <QRawFont>
#include <QTemporaryDir>
#include <set>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// Counts the pixels that are more opaque than not, since cut symbols are ink on a transparent
// ground. A filled square of side 20 therefore counts 400, and a null image counts 0 because its
// width and height are 0.
int inkPixels(const QImage& tile) {
    int n = 0;
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x)
            n += qAlpha(tile.pixel(x, y)) > 127;
    return n;
}

// A sheet whose every tile is a filled square of `side` pixels, so tests can tell sheets apart.
void writeSheet(const QString& path, int side, int width = SymbolSheet::kWidth) {
    // RGB32 has no transparency, so the white ground of a written sheet has to be turned
    // transparent by the cutting itself.
    QImage img(width, 64, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter g(&img);
    // One square starts at every multiple of 64 below the width: 640 gives tiles 0 to 9, while
    // 16385 also starts a 257th square of which only one pixel column fits.
    for (int n = 0; n * 64 < width; ++n)
        g.fillRect(64 * n, 0, side, side, Qt::black);
    g.end();
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller carries
    // on with its own checks.
    ASSERT_TRUE(img.save(path, "PNG"));
}

// Gives each test an empty support folder of its own and a sheet object that has loaded nothing,
// so files written by one test can't decide which sheet another one gets.
class SymbolSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        sheet.folder_support = dir.path();
        sheet.userselectedfont.clear();
    }
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
    SymbolSheet sheet;
};

TEST_F(SymbolSheetTest, EmptySupportFolderGetsTheStandardSetAndCutsIt) {
    // The first argument asks for the knitting set and the second forces the pictures to be
    // rebuilt even when nothing is flagged.
    sheet.dosymbols(false, false);
    EXPECT_TRUE(QFileInfo::exists(file("newsymbols.png")));
    EXPECT_FALSE(sheet.bUsingCustomSymbols);
    EXPECT_FALSE(sheet.symbolsneedrecreating);
    EXPECT_EQ(sheet.BlackSymbols.size(), QSize(16384, 64));
    // Symbols run from 0 to 253. Tiles 254 and 255 exist on the sheet but stay blank, and entry
    // 256 lies past the sheet's last tile, so it holds no picture at all.
    for (int n : {0, 1, 100, 253})
        EXPECT_GT(inkPixels(sheet.colsymsorig[n]), 100) << n;
    for (int n : {254, 255})
        EXPECT_EQ(inkPixels(sheet.colsymsorig[n]), 0) << n;
    EXPECT_TRUE(sheet.colsymsorig[256].isNull());
    // Black strokes on transparent.
    const QImage one = sheet.colsymsorig[1];
    EXPECT_EQ(qAlpha(one.pixel(0, 0)), 0);
    EXPECT_TRUE(sheet.symbol(-1).isNull());
    EXPECT_TRUE(sheet.symbol(9999).isNull());
}

// The standard sheet the program puts in its support folder: a dangling link or a FIFO planted at
// its name is never written through (nothing appears where the link points, nothing waits on the
// FIFO), and the symbols still come from the bundled set.
TEST_F(SymbolSheetTest, APlantedLinkOrFifoAtTheStandardSheetIsNeverWrittenThrough) {
    QTemporaryDir elsewhere;
    const QString missing = elsewhere.filePath(QStringLiteral("autostart.png"));
    for (const bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "a FIFO" : "a dangling link");
        const QString at = file("newsymbols.png");
        // Removes the link left by the first pass, as mkfifo fails on a name that is taken.
        // Removing a link deletes the link itself, not what it points to.
        QFile::remove(at);
        if (fifo)
            ASSERT_EQ(::mkfifo(QFile::encodeName(at).constData(), 0600), 0);
        else
            ASSERT_TRUE(QFile::link(missing, at));
        // A new object for each pass, because a sheet that has already cut its pictures would keep
        // them and the second pass would prove nothing.
        SymbolSheet fresh;
        fresh.folder_support = dir.path();
        fresh.userselectedfont.clear();
        fresh.dosymbols(false, false);
        EXPECT_FALSE(QFileInfo::exists(missing));
        EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
        EXPECT_GT(inkPixels(fresh.colsymsorig[1]), 100);
    }
}

// Each row: files present, preferences, knitting; the square size of the sheet that must win.
TEST_F(SymbolSheetTest, TheRightSheetWinsInOrder) {
    // The first five flags say which files exist and whether the old sets are preferred. A
    // pickedWidth of 0 means the picked file is named but never written, and expectSide identifies
    // the winner by the size of its squares.
    struct Case {
        const char* label;
        bool mine, old, older, knit;
        bool useOld;
        const char* picked;
        int pickedWidth;
        bool isKnit;
        int expectSide;
        bool expectCustom;
    };
    // Sides: newsymbols 10, mysymbols 20, oldsymbols 30, symbols 40, knitsymbols 50, picked 60.
    const Case cases[] = {
        {"my own set", true, false, false, false, false, "", 0, false, 20, true},
        {"old sets asked for", true, true, true, false, true, "", 0, false, 30, true},
        {"only the older old set", false, false, true, false, true, "", 0, false, 40, true},
        {"old sets asked for, none there", true, false, false, false, true, "", 0, false, 20, true},
        {"picked set of full width", true, true, false, false, true, "picked.png", 16384, false, 60, true},
        {"picked standard set in other case", true, false, false, false, false, "NewSymbols.png", 16384,
         false, 60, false},
        {"picked set one pixel narrow", true, false, false, false, false, "picked.png", 16383, false, 20,
         true},
        {"picked set one pixel wide", false, false, false, false, false, "picked.png", 16385, false, 10,
         false},
        {"picked set missing", false, false, false, false, false, "gone.png", 0, false, 10, false},
        {"knitting", true, true, false, true, true, "picked.png", 16384, true, 50, true},
        {"knitting without its set", true, false, false, false, false, "", 0, true, 20, true},
    };
    // Each row gets its own folder and sheet object, so neither files nor cut pictures carry over
    // from the row before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir d;
        SymbolSheet s;
        s.folder_support = d.path();
        auto at = [&](const char* n) { return d.filePath(QString::fromLatin1(n)); };
        writeSheet(at("newsymbols.png"), 10);
        if (c.mine) writeSheet(at("mysymbols.png"), 20);
        if (c.old) writeSheet(at("oldsymbols.png"), 30);
        if (c.older) writeSheet(at("symbols.png"), 40);
        if (c.knit) writeSheet(at("knitsymbols.png"), 50);
        // Written last on purpose of the case-changed row: where the file system ignores case,
        // NewSymbols.png replaces newsymbols.png, and side 60 is still the right answer.
        if (c.pickedWidth > 0) writeSheet(at(c.picked), 60, c.pickedWidth);
        s.UseOldSymbols = c.useOld;
        s.userselectedfont = QString::fromLatin1(c.picked);
        s.dosymbols(c.isKnit, false);
        EXPECT_EQ(s.bUsingCustomSymbols, c.expectCustom);
        const QImage tile = s.colsymsorig[3];
        // The area tells the sheets apart: a picked file 16383 wide is passed over for
        // mysymbols.png, so 20 x 20 = 400 pixels are expected, not 60 x 60 = 3600.
        EXPECT_EQ(inkPixels(tile), c.expectSide * c.expectSide);
        EXPECT_EQ(s.BlackSymbols.size(), QSize(16384, 64));
    }
}

// The file exists and so is chosen, but it can't be decoded. The rebuild flag must stay set, so
// that a later call still cuts the pictures once a readable sheet is there.
TEST_F(SymbolSheetTest, ABrokenSheetIsReportedAndFlagsStay) {
    QFile f(file("mysymbols.png"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    sheet.dosymbols(false, false);
    EXPECT_TRUE(scriptedDialogs().wasShown(QStringLiteral("trouble reading symbols")));
    EXPECT_TRUE(sheet.symbolsneedrecreating);
    EXPECT_FALSE(sheet.isLoaded());
}

// Loading the sheet and cutting the pictures are separate steps: the second call brings in the new
// sheet but leaves the pictures, as the first call cleared the flag.
TEST_F(SymbolSheetTest, PicturesAreRebuiltOnlyWhenFlaggedOrForced) {
    writeSheet(file("newsymbols.png"), 10);
    sheet.dosymbols(false, false);
    writeSheet(file("mysymbols.png"), 20);
    sheet.dosymbols(false, false);
    EXPECT_EQ(inkPixels(sheet.colsymsorig[5]), 100); // the sheet changed, the pictures did not
    // Pixel (335, 15) is 15 pixels into tile 5: inside a square of side 20 but outside one of side
    // 10, so ink here shows that the new sheet was loaded.
    EXPECT_EQ(qAlpha(sheet.BlackSymbols.pixel(64 * 5 + 15, 15)), 255);
    sheet.dosymbols(false, true);
    EXPECT_EQ(inkPixels(sheet.colsymsorig[5]), 400);
}

TEST_F(SymbolSheetTest, ASmallerSheetLeavesTheRestBlank) {
    // 640 pixels hold ten tiles, 0 to 9, so tile 9 is the last with ink and tile 10 the first that
    // must come out blank.
    writeSheet(file("mysymbols.png"), 20, 640);
    sheet.dosymbols(false, false);
    EXPECT_EQ(inkPixels(sheet.colsymsorig[9]), 400);
    EXPECT_EQ(inkPixels(sheet.colsymsorig[10]), 0);
}

// ---- the bundled assets ----

QImage bundledSheet(const char* name) {
    // A resource that can't be loaded gives a null image, which the size checks or pixel
    // comparisons then turn into a failure. In grey, ink is the low values.
    QImage img(QString::fromLatin1(name));
    return img.convertToFormat(QImage::Format_Grayscale8);
}

QImage tileOf(const QImage& sheet, int n) {
    return sheet.copy(64 * n, 0, 64, 64);
}

// Ink coverage of a tile drawn at 10 x 10.
std::vector<double> at10(const QImage& tile) {
    // Smooth scaling averages the source pixels, so a cell half covered by ink gives about 0.5
    // instead of falling to black or white.
    const QImage small = tile.scaled(10, 10, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    std::vector<double> v;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            v.push_back((255 - qGray(small.pixel(x, y))) / 255.0);
    return v;
}

// Sums the differences cell by cell, so one cell going from blank to full ink adds 1.0. Both lists
// must be equally long, as only the first one's length is checked.
double distance(const std::vector<double>& a, const std::vector<double>& b) {
    double d = 0;
    for (size_t i = 0; i < a.size(); ++i)
        d += std::abs(a[i] - b[i]);
    return d;
}

TEST(BundledSymbols, SheetsHaveTheLayoutAndNoTwoSymbolsAlike) {
    for (const char* name : {":/symbols/newsymbols.png", ":/support/oldsymbols.png", ":/support/symbols.png",
                             ":/support/knitsymbols.png"}) {
        SCOPED_TRACE(name);
        const QImage sheet = bundledSheet(name);
        // Stops here on a wrong size, since the tile positions below are meaningful only on a
        // sheet of 256 tiles.
        ASSERT_EQ(sheet.size(), QSize(16384, 64));
        std::vector<std::vector<double>> looks;
        for (int n = 0; n < 256; ++n) {
            int ink = 0;
            const QImage t = tileOf(sheet, n);
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x)
                    ink += qGray(t.pixel(x, y)) < 128;
            // The two blank tiles are left out of the comparison; they look identical and would
            // fail it with a distance of 0.
            if (n >= 254) {
                EXPECT_EQ(ink, 0) << n;
                continue;
            }
            EXPECT_GT(ink, 100) << n;
            looks.push_back(at10(t));
        }
        // At 10 pixels two symbols differ by at least five whole pixels' worth of ink.
        for (size_t a = 0; a < looks.size(); ++a)
            for (size_t b = a + 1; b < looks.size(); ++b)
                EXPECT_GE(distance(looks[a], looks[b]), 5.0) << a << " and " << b;
    }
}

TEST(BundledSymbols, DefaultMappingIsDistinctAndKeepsItsFixedEntries) {
    const auto codes = SymbolFont::defaultSymbolMapping();
    EXPECT_EQ(codes[0], 5);
    EXPECT_EQ(codes[1], 68);
    EXPECT_EQ(codes[2], 7);
    EXPECT_EQ(codes[4], 246);
    EXPECT_EQ(codes[63], 266);
    EXPECT_EQ(codes[168], 257);
    EXPECT_EQ(codes[254], 259);
    // A set drops repeats, so its size equals the number of codes only when no two symbols share a
    // character.
    std::set<int> seen(codes.begin(), codes.end());
    EXPECT_EQ(seen.size(), codes.size());
    const QString text = SymbolFont::defaultSymbolMappingText();
    EXPECT_EQ(text.count(u'\n'), 255);
    EXPECT_TRUE(text.startsWith(QStringLiteral("0,5\n1,68\n2,7\n")));
    // Must come before the lookup, which reads the mapping in use. Entry 1 holds code 68, the
    // letter D.
    SymbolFont::applyDefaultSymbolMapping();
    EXPECT_EQ(Strings::symsubcourier(1), QStringLiteral("D"));
}

// The font draws each symbol as the standard sheet shows it.
TEST(BundledSymbols, FontGlyphsMatchTheStandardSheet) {
    // At 64 pixels the font has the scale of a 64-pixel tile, so outlines and tiles can be
    // compared without resizing.
    QRawFont font(SymbolSheet::symbolFontResource(), 64);
    ASSERT_TRUE(font.isValid());
    EXPECT_EQ(font.familyName(), QStringLiteral("Vesksoftware"));
    const QImage sheet = bundledSheet(":/symbols/newsymbols.png");
    const auto codes = SymbolFont::defaultSymbolMapping();
    for (int n = 0; n < SymbolSheet::kUsable; ++n) {
        const QChar ch(static_cast<char16_t>(codes[static_cast<size_t>(n)]));
        ASSERT_TRUE(font.supportsCharacter(ch)) << n;
        const auto glyphs = font.glyphIndexesForString(QString(ch));
        // Guards the glyphs[0] below, and makes sure that one character gives exactly one glyph.
        ASSERT_EQ(glyphs.size(), 1);
        // Baseline at row 52 of the tile, as the sheet is drawn.
        QPainterPath path = font.pathForGlyph(glyphs[0]).translated(0, 52);
        path.setFillRule(Qt::WindingFill); // TrueType outlines fill by non-zero winding
        QImage drawn(64, 64, QImage::Format_Grayscale8);
        drawn.fill(255);
        QPainter g(&drawn);
        g.setRenderHint(QPainter::Antialiasing); // as the sheets were drawn, then cut at half grey
        g.fillPath(path, Qt::black);
        g.end();
        const QImage tile = tileOf(sheet, n);
        // Rasterisers round thin strokes differently: the best of the small shifts counts, and a
        // different glyph scores far lower.
        double best = 0;
        // Scores nine shifts by shared ink over combined ink: 300 shared pixels out of 400 inked
        // in either picture give 0.75. Two empty pictures count as a full match, which also avoids
        // dividing by zero.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                int both = 0, either = 0;
                // The outermost pixels are skipped so that a shift of one stays within 0 to 63.
                for (int y = 1; y < 63; ++y)
                    for (int x = 1; x < 63; ++x) {
                        const bool a = qGray(drawn.pixel(x + dx, y + dy)) < 128,
                                   b = qGray(tile.pixel(x, y)) < 128;
                        both += a && b;
                        either += a || b;
                    }
                best = std::max(best, either ? double(both) / either : 1.0);
            }
        EXPECT_GT(best, 0.65) << "symbol " << n;
    }
}

TEST(BundledSymbols, AddFontInstallsTheFamilyOnce) {
    EXPECT_TRUE(SymbolFont::activate());
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Vesksoftware")));
    // A second activation has to succeed without registering the family again, which the count of
    // 1 confirms.
    EXPECT_TRUE(SymbolFont::activate());
    EXPECT_EQ(QFontDatabase::families().count(QStringLiteral("Vesksoftware")), 1);
    // A missing file makes no font call and still succeeds.
    EXPECT_TRUE(SymbolFont::activate(QStringLiteral("/nonexistent/vesksoftware.ttf")));
    SymbolFont::deactivate();
}

} // namespace

namespace {
// Run by hand with --gtest_also_run_disabled_tests and KESTROVA_SCREENS set to a folder: every
// symbol of the standard set at 10 and at 20 pixels, as the chart draws them.
TEST(BundledSymbols, DISABLED_Screenshot) {
    const QString folder = qEnvironmentVariable("KESTROVA_SCREENS");
    if (folder.isEmpty()) GTEST_SKIP();
    QTemporaryDir d;
    SymbolSheet sheet;
    sheet.folder_support = d.path();
    sheet.dosymbols(false, false);
    const int cols = 32, rows = 8;
    // Comes to 1108 x 344 pixels: eight rows of 14 for the small symbols, eight of 24 for the
    // large ones, and the margins.
    QImage shot(cols * 34 + 20, rows * 14 + rows * 24 + 40, QImage::Format_RGB32);
    shot.fill(Qt::white);
    QPainter g(&shot);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int n = 0; n < SymbolSheet::kUsable; ++n) {
        // Symbol 33 falls in column 1, row 1: its small picture is drawn at (44, 24) and its large
        // one at (44, 166), below the whole small block.
        const int c = n % cols, r = n / cols;
        g.drawImage(QRect(10 + c * 34, 10 + r * 14, 10, 10), sheet.colsymsorig[n]);
        g.drawImage(QRect(10 + c * 34, 30 + rows * 14 + r * 24, 20, 20), sheet.colsymsorig[n]);
    }
    g.end();
    EXPECT_TRUE(shot.save(folder + QStringLiteral("/symbols-10px-20px.png")));
}
} // namespace
