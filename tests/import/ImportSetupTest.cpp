/*
 * Pins the sizing, caption and file-reading rules that picture import builds on, with small inputs
 * whose answers can be worked out by hand. The size tests feed tables of pictures through the pure
 * functions and compare whole sizes, so a change of rounding shows at once. The reader tests go
 * through real files in a temporary directory: the helpers lay out palette bytes, write puts them
 * on disk, and the readers return lists whose entries start at index 1.
 */
#include "import/ImportSetup.h"

#include "formats/PaletteFile.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace import;

// Width is settled first and height follows from it, both rounded down. 801x600 goes to 800 wide,
// and 600 * 800 / 801 = 599.25 gives 599. For 996x1000 the height limit allows a width of 995,
// which drops to 992 as a multiple of four, and the height becomes 995.
TEST(ImportSizes, FilePicturesShrinkToAMultipleOfFourAndFitIn999) {
    const struct {
        QSize in, out;
    } cases[] = {
        {{800, 600}, {800, 600}},  {{801, 600}, {800, 599}}, {{1000, 10}, {996, 9}},  {{998, 500}, {996, 498}},
        {{996, 1000}, {992, 995}}, {{6000, 4000}, {996, 664}}, {{4000, 6000}, {664, 996}}, {{8, 1992}, {4, 996}},
    };
    for (const auto& c : cases) {
        const std::optional<QSize> got = fileImportSize(c.in);
        ASSERT_TRUE(got) << c.in.width() << "x" << c.in.height();
        EXPECT_EQ(*got, c.out) << c.in.width() << "x" << c.in.height();
    }
    // Too narrow, or 250 times taller than wide: no usable size rather than an empty picture.
    for (QSize bad : {QSize(3, 100), QSize(8, 2000), QSize(1, 1), QSize(0, 10)})
        EXPECT_FALSE(fileImportSize(bad)) << bad.width() << "x" << bad.height();
}

// No multiple of four here: the longer side becomes at most 999 and the other is rounded down, so
// 2000x500 gives 999 and 500 * 999 / 2000 = 249.75, hence 249. A picture already within 999 keeps
// its size, as 801x600 does.
TEST(ImportSizes, OtherPicturesFitTheirLongerSideTo999) {
    const struct {
        QSize in, out;
    } cases[] = {
        {{801, 600}, {801, 600}},   {{2000, 500}, {999, 249}}, {{500, 2000}, {249, 999}}, {{1000, 1000}, {999, 999}},
        {{6000, 4000}, {999, 666}}, {{1000, 600}, {999, 599}}, {{450, 1200}, {374, 999}}, {{999, 999}, {999, 999}},
    };
    for (const auto& c : cases) {
        const std::optional<QSize> got = fitLongerSide999(c.in);
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, c.out) << c.in.width() << "x" << c.in.height();
    }
    EXPECT_FALSE(fitLongerSide999(QSize(5000, 2))); // over 999:1 would leave a side of 0
}

// The border counts twice in each direction. For 300x600 with a border of 5 the height may be 989,
// so the width is 494 (height 988); 495 would need 990 + 10 = 1000. An empty picture sets no
// proportion, and the full 999 is expected.
TEST(ImportSizes, TheWidestChartKeepsTheHeightAndBorderWithin999) {
    const struct {
        QSize picture;
        int border, width;
    } cases[] = {
        {{400, 996}, 0, 401},  // 401 x 998: a tall picture stops at its height
        {{640, 480}, 0, 999},  // a wide one at its width
        {{640, 480}, 15, 969}, // a border on both sides
        {{300, 600}, 5, 494},  // 494 x 988 and 5 around it
        {{999, 999}, 0, 999},  {{100, 100}, 2, 995}, {{0, 0}, 0, 999},
    };
    for (const auto& c : cases) {
        const int w = largestImportWidth(c.picture, c.border);
        EXPECT_EQ(w, c.width) << c.picture.width() << "x" << c.picture.height() << " border " << c.border;
        // The empty case has no proportions to check, and going on would divide by its width of 0.
        if (c.picture.isEmpty()) continue;
        const int h = int(double(w) * c.picture.height() / c.picture.width());
        EXPECT_LE(h + 2 * c.border, 999);
        // One more column would pass a limit.
        const int taller = int(double(w + 1) * c.picture.height() / c.picture.width());
        EXPECT_TRUE(taller + 2 * c.border > 999 || w + 1 + 2 * c.border > 999);
    }
}

TEST(ImportSizes, TransparentPartsComeOutWhite) {
    QImage picture(40, 20, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    // The painter is a temporary, so painting has ended by the semicolon, before the picture is
    // read.
    QPainter(&picture).fillRect(0, 0, 20, 20, Qt::red);
    const QImage out = whiteBackedPicture(picture, QSize(20, 10));
    EXPECT_EQ(out.format(), QImage::Format_RGB32);
    // After halving, the red part ends at x = 10; both samples keep well away from that seam,
    // where smooth scaling could mix the colours.
    EXPECT_EQ(out.pixel(2, 5), qRgb(255, 0, 0));
    EXPECT_EQ(out.pixel(17, 5), qRgb(255, 255, 255));
}

// The thumbnail's longer side is always 255, even for a smaller picture: 100x50 grows to 255x127.
// The wizard fits the longer side to the given stitch count in the same way. Cloth size is
// stitches over count: 200 / 14 = 14.3 inches, times 2.54 is 36.3 cm, and 14 per inch is 5.5 per
// cm.
TEST(ImportSizes, ThumbnailAndWizardSizes) {
    EXPECT_EQ(thumbnailBox({640, 480}), QSize(255, 191));
    EXPECT_EQ(thumbnailBox({1000, 10}), QSize(255, 2));
    EXPECT_EQ(thumbnailBox({10, 1000}), QSize(2, 255));
    EXPECT_EQ(thumbnailBox({300, 300}), QSize(255, 255));
    EXPECT_EQ(thumbnailBox({100, 50}), QSize(255, 127));

    EXPECT_EQ(wizardChartSize({800, 600}, 200), QSize(200, 150));
    EXPECT_EQ(wizardChartSize({500, 500}, 200), QSize(200, 200));
    EXPECT_EQ(wizardChartSize({300, 500}, 200), QSize(120, 200));
    EXPECT_EQ(wizardChartSize({900, 270}, 200), QSize(200, 60));
    const QString inches = wizardClothText({200, 150}, 14, false);
    EXPECT_TRUE(inches.contains(QStringLiteral("14.3 x 10.7"))) << inches.toStdString();
    EXPECT_TRUE(inches.contains(QStringLiteral(" 14 "))) << inches.toStdString();
    const QString cm = wizardClothText({200, 150}, 14, true);
    EXPECT_TRUE(cm.contains(QStringLiteral("36.3 x 27.2 cm @ 5.5"))) << cm.toStdString();
}

TEST(ImportChoicesText, CaptionsGiveTheirNumbers) {
    EXPECT_EQ(fabricCountOf(QStringLiteral("13.5/in 1.88mm")), 13);
    EXPECT_EQ(fabricCountOf(QStringLiteral("100/in")), 100);
    EXPECT_EQ(fabricCountOf(QString()), 0);
    EXPECT_EQ(colourLimitOf(QStringLiteral("n/a")), 230);
    EXPECT_EQ(colourLimitOf(QStringLiteral("N/A")), 230);
    EXPECT_EQ(colourLimitOf(QStringLiteral("25")), 25);
    // The border comes off once here, 999 - 15 = 984, unlike largestImportWidth, which takes it
    // off both sides.
    EXPECT_EQ(widthLimitFor(QStringLiteral("15")), 984);
    EXPECT_EQ(widthLimitFor(QStringLiteral("0")), 999);
    const QStringList counts = fabricCountCaptions();
    ASSERT_EQ(counts.size(), 30);
    EXPECT_EQ(counts[fabricRowFor(14)], QStringLiteral("14/in 1.81mm"));
    EXPECT_EQ(counts[fabricRowFor(13.5)], QStringLiteral("13.5/in 1.88mm"));
    // A count with no row of its own falls to a lower one, so 30 lands on 29; 0.5 has nothing
    // below it and gives -1, which must not be used as an index.
    EXPECT_EQ(counts[fabricRowFor(30)], QStringLiteral("29/in"));
    EXPECT_EQ(fabricRowFor(0.5), -1);
    EXPECT_EQ(startingWidth({998, 10}), 998);
    // 998 is kept as it is, while a picture 999 wide starts at 200 instead.
    EXPECT_EQ(startingWidth({999, 10}), 200);
}

// The files are empty, since only names matter. Extensions match in any case and order ignores
// case too; names beginning with a dot and the .bak copy stay out. The exclusion text is a list of
// whole names split by ||, also matched without regard to case.
TEST(ImportPaletteList, ThreadListsFirstThenPalettesWholeNamesExcluded) {
    QTemporaryDir dir;
    for (const char* name : {"Beta.threads", "Alpha.threads", "Delta.palette", "Gamma.palette", "x.Threads",
                             "y.PaLeTtE", "._Alpha.threads", ".threads", "Alpha.threads.bak", "eta.threads",
                             "old.palette.threads"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(importPaletteFiles(dir.path(), QString()),
              (QStringList{"Alpha.threads", "Beta.threads", "eta.threads", "old.palette.threads", "x.Threads",
                           "Delta.palette", "Gamma.palette", "y.PaLeTtE"}));
    // Excluding Beta.threads leaves eta.threads listed.
    EXPECT_EQ(importPaletteFiles(dir.path(), QStringLiteral("beta.threads||Gamma.palette||")),
              (QStringList{"Alpha.threads", "eta.threads", "old.palette.threads", "x.Threads", "Delta.palette",
                           "y.PaLeTtE"}));
    // A name with .palette in its middle is read as a palette even though the listing puts it
    // among the thread lists.
    EXPECT_TRUE(readsAsPalette(QStringLiteral("old.palette.threads")));
    EXPECT_FALSE(readsAsPalette(QStringLiteral("DMC.threads")));
}

// Builds one 125-byte record: symbol at 0, red, green and blue at 2 to 4, number from 55, name
// from 75, spaces elsewhere. Each replace swaps as many bytes as it inserts, so the record keeps
// its length; a number over 20 bytes would run into the name.
QByteArray paletteRecord(int symbol, QRgb colour, const QByteArray& number, const QByteArray& name) {
    QByteArray r(125, ' ');
    r[0] = char(symbol);
    r[1] = char(2);
    r[2] = char(qRed(colour));
    r[3] = char(qGreen(colour));
    r[4] = char(qBlue(colour));
    r.replace(55, number.size(), number);
    r.replace(75, name.size(), name);
    return r;
}

// The count goes in front as four bytes, highest first, so 5 is 00 00 00 05. It is passed apart
// from the records so that a test can make the header claim more than the file holds.
QByteArray paletteFile(const QList<QByteArray>& records, quint32 count) {
    QByteArray data;
    data.append(char(count >> 24)).append(char(count >> 16)).append(char(count >> 8)).append(char(count));
    for (const QByteArray& r : records) data.append(r);
    return data;
}

// Returns void because ASSERT_TRUE needs it; a failed open leaves only this function, and the
// calling test goes on. Closing happens when f goes out of scope, so the data is on disk on
// return.
void write(const QString& path, const QByteArray& data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

TEST(ImportReaders, PaletteSymbolsTextsAndTickedRows) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("five.palette"));
    const QList<QByteArray> records = {
        paletteRecord(0, qRgb(1, 2, 3), "310", "Black"),       paletteRecord(32, qRgb(255, 0, 0), "321", "  Red"),
        paletteRecord(33, qRgb(0, 255, 0), "699", "Green"),    paletteRecord(40, qRgb(0, 0, 255), "820", "Blue"),
        paletteRecord(50, qRgb(255, 255, 255), "B5200", "White"),
    };
    write(path, paletteFile(records, 5));
    ImportThreadList list = readImportPalette(path);
    ASSERT_EQ(list.paltotalcols, 5);
    // Stored symbols from 33 up come back less 33, so 40 gives 7 and 50 gives 17; 0 and 32 come
    // back unchanged.
    const qint64 symbols[] = {0, 32, 0, 7, 17};
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(list.PalSymbol[std::size_t(i)], symbols[i - 1]) << i;
    EXPECT_EQ(list.palNumber[1], QStringLiteral("310")); // space padding dropped
    EXPECT_EQ(list.palName[2], QStringLiteral("Red"));   // leading spaces too
    EXPECT_EQ(list.PalRGB[1], 0x010203u);                // red high, as the calculator reads it

    // Rows 2 and 4 unticked: entries 1, 3 and 5 close up; the all row is never read.
    keepTicked(list, {false, true, false, true, false, true});
    EXPECT_EQ(list.paltotalcols, 3);
    EXPECT_EQ(list.palNumber[1], QStringLiteral("310"));
    EXPECT_EQ(list.palNumber[2], QStringLiteral("699"));
    EXPECT_EQ(list.palNumber[3], QStringLiteral("B5200"));
    EXPECT_EQ(list.PalRGB[3], 0xFFFFFFu);
    EXPECT_TRUE(list.palNumber[4].isEmpty());
    EXPECT_EQ(list.PalRGB.size(), std::size_t(ImportThreads::kSlots + 1)); // still safe to index

    // A count beyond what a palette holds is refused before anything is kept.
    write(path, paletteFile(records, 1200));
    EXPECT_ANY_THROW(readImportPalette(path));
    EXPECT_ANY_THROW(readImportPalette(dir.filePath(QStringLiteral("missing.palette"))));
}

TEST(ImportReaders, ThreadListsStopAndSkipExcludedNumbers) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.threads"));
    // Colours in a thread list are decimal with red in the low byte, so 255 is red and is expected
    // back as 0xFF0000. The stop row ends the list, which leaves 820 unread and four threads.
    write(path, "\"310\",\"Black\",0\r\n\"B 5200\",\"Snow\",16777215\r\n\"321\",\"Red\",255\r\n"
                "\"699\",\"Green\",65280\r\n\"stop\",\"\",0\r\n\"820\",\"Blue\",16711680\r\n");
    ImportThreadList all = readImportThreads(path, std::nullopt);
    ASSERT_EQ(all.paltotalcols, 4);
    EXPECT_EQ(all.palNumber[2], QStringLiteral("B 5200"));
    EXPECT_EQ(all.PalRGB[3], 0xFF0000u);
    EXPECT_EQ(all.PalRGB[4], 0x00FF00u);
    EXPECT_EQ(all.PalSymbol[1], 0);

    QMap<QString, QString> excluded;
    // The excluded number has no space while the file says "B 5200"; they must still match.
    excluded.insert(QStringLiteral("B5200"), QString());
    const ImportThreadList kept = readImportThreads(path, excluded);
    ASSERT_EQ(kept.paltotalcols, 3);
    EXPECT_EQ(kept.palNumber[2], QStringLiteral("321")); // the next thread takes the place
    EXPECT_ANY_THROW(readImportThreads(dir.filePath(QStringLiteral("none.threads")), std::nullopt));
}

} // namespace
