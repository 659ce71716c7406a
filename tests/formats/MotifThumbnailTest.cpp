/*
 * Checks how a motif is drawn as a small square picture and how that picture is kept as a PNG
 * beside the motif file. The first tests build a MotifBody in memory and read single pixels from
 * drawMotifThumbnail. The fixture tests go through prevmotif, which returns the stored PNG unless
 * the motif is newer, and otherwise draws and saves one. In the caching test the order of calls
 * matters, since each call meets the PNG left by the step before.
 */
#include "AppFixture.h"

#include "formats/MotifFile.h"
#include "formats/MotifThumbnail.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

MotifBody motif(int w, int h) {
    MotifBody m;
    m.headerRecognised = true;
    m.width = w;
    m.height = h;
    m.palette.push_back({QStringLiteral("a"), QStringLiteral("1"), QColor(200, 0, 0), {}});
    m.palette.push_back({QStringLiteral("w"), QStringLiteral("2"), QColor(255, 255, 255), {}});
    return m;
}

// Each row pairs a knot kind, the value a Knot carries in bIsBead, with its diameter at fabric
// count 14. Kinds 0, 44 and 53 have no mark and must give 0.
TEST(MotifThumbnail, MarkDiametersFollowTheFabricCount) {
    const struct {
        qint64 kind;
        int d;
    } cases[] = {{41, 10}, {42, 10}, {45, 15}, {46, 21}, {49, 33}, {54, 5},
                 {55, 8},  {56, 10}, {58, 13}, {59, 15}, {60, 4},  {0, 0}, {44, 0}, {53, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(thumbnailMarkDiameter(c.kind, 14), c.d) << c.kind;
}

TEST(MotifThumbnail, TheMotifFitsTheTopLeftOfTheSquare) {
    MotifBody m = motif(20, 10);
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 10; ++y)
            m.cells.push_back({qint16(x), qint16(y), 1, 0, 0});
    m.cells.push_back({0, 0, 2, 1, 1}); // a later record wins; a split cell shows its first colour
    // The longer side sets the scale: 48 / 20 columns is 2.4 pixels a cell, so the 10 rows end at
    // 24. Row 23 is still in the last cell row (23 / 2.4 = 9.58), row 24 is outside.
    const QImage t = drawMotifThumbnail(m, 48, 14, false, Qt::black);
    ASSERT_EQ(t.size(), QSize(48, 48));
    EXPECT_EQ(t.pixelColor(40, 20), QColor(200, 0, 0));
    EXPECT_EQ(t.pixelColor(40, 23), QColor(200, 0, 0));
    EXPECT_EQ(t.pixelColor(40, 24), QColor(Qt::white)); // 48 x 24
    // The exact shade matters: pure white is the area outside the motif, (254, 255, 254) a white
    // thread and (254, 254, 255) an empty cell.
    EXPECT_EQ(t.pixelColor(0, 0), QColor(254, 255, 254)); // white thread lifted

    MotifBody tall = motif(10, 20); // empty cells show as the empty colour, 24 x 48
    const QImage u = drawMotifThumbnail(tall, 48, 14, false, Qt::black);
    EXPECT_EQ(u.pixelColor(10, 40), QColor(254, 254, 255));
    EXPECT_EQ(u.pixelColor(30, 40), QColor(Qt::white));
}

TEST(MotifThumbnail, MonoUsesOneColourAndBlackForNearWhite) {
    MotifBody m = motif(4, 4);
    // Four cells over 40 pixels make 10 pixels a cell, so this cell covers pixels 10 to 19 and the
    // bead at (2, 2) is centred on pixel (20, 20). The mono colour replaces the palette's red for
    // both.
    m.cells.push_back({1, 1, 1, 0, 0});
    Knot bead;
    bead.bIsBead = 46;
    bead.Cul = 1;
    bead.x1 = 2;
    bead.y1 = 2;
    m.knots.push_back(bead);
    const struct {
        QColor mono;
        QColor shown;
    } cases[] = {{QColor(240, 240, 240), QColor(Qt::black)}, {QColor(229, 229, 229), QColor(229, 229, 229)}};
    for (const auto& c : cases) {
        const QImage t = drawMotifThumbnail(m, 40, 14, true, c.mono);
        EXPECT_EQ(t.pixelColor(15, 15), c.shown);
        EXPECT_EQ(t.pixelColor(20, 20), c.shown); // the 12 mm button's circle, 21 wide
        EXPECT_EQ(t.pixelColor(2, 2), QColor(Qt::white));
    }
}

class MotifThumbnailFiles : public AppFixture {
protected:
    QString path(const QString& name) const { return tmp.filePath(name); }
};

TEST_F(MotifThumbnailFiles, CachedBesideTheMotifAndRemadeWhenItIsNewer) {
    // The folder name has a dot of its own, so a suffix swapped at the wrong dot would put the
    // picture at Old.png.
    QDir().mkpath(path(QStringLiteral("Old.motifs")));
    const QString file = path(QStringLiteral("Old.motifs/Rose.motif"));
    const QString png = path(QStringLiteral("Old.motifs/Rose.png"));
    // In order: header, width 2, height 2, one cell record (x 0, y 0, colour 1, no second colour,
    // direction 0), no knots, no backstitches, then one palette entry of name, number, packed
    // colour and #TRUE# for no blend.
    writeAll(file, tokenLines({"\"Stitch Motif V2\"", "2", "2", "1", "0", "0", "1", "0", "0", "0", "0", "1",
                               "\"a\"", "\"1\"", "255", "#TRUE#"}));
    const QImage first = prevmotif(file, 48, 14, false, Qt::black);
    ASSERT_EQ(first.size(), QSize(48, 48));
    ASSERT_TRUE(QFileInfo(png).isFile());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Old.png"))));

    // A cached picture is returned as it is, whatever its size.
    QImage marker(5, 5, QImage::Format_RGB32);
    // A 5 x 5 picture cannot come from drawing at 48, so the size alone tells whether the cache
    // was used.
    marker.fill(Qt::green);
    ASSERT_TRUE(marker.save(png));
    EXPECT_EQ(prevmotif(file, 48, 14, false, Qt::black).size(), QSize(5, 5));

    // An older one is drawn again and replaced.
    {
        QFile f(png);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(prevmotif(file, 48, 14, false, Qt::black).size(), QSize(48, 48));
    EXPECT_EQ(QImage(png).size(), QSize(48, 48));

    EXPECT_TRUE(prevmotif(path(QStringLiteral("missing.motif")), 48, 14, false, Qt::black).isNull());
}

TEST_F(MotifThumbnailFiles, ADamagedMotifSaysSoAndSavesNothing) {
    const QString file = path(QStringLiteral("bad.motif"));
    writeAll(file, tokenLines({"\"Stitch Motif V2\"", "2", "2", "1", "1000", "0", "1", "0", "0"}));
    const QImage t = prevmotif(file, 32, 14, false, Qt::black);
    EXPECT_EQ(t.size(), QSize(32, 32));
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("An unexpected error occured while creating image")));
    // A saved error picture would count as a fresh cache, and the next call would return it
    // without the message.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("bad.png"))));
    // A foreign header is no damage: a white square, saved.
    const QString foreign = path(QStringLiteral("foreign.motif"));
    writeAll(foreign, tokenLines({"\"Other\"", "0"}));
    EXPECT_EQ(prevmotif(foreign, 32, 14, false, Qt::black).pixelColor(5, 5), QColor(Qt::white));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("foreign.png"))));
}

} // namespace

// The thumbnail is the program's own name beside the user's motif: whatever is planted at it (or
// at a name the write might use on the way) is never written through, the thumbnail is still
// drawn, and a refused cache is logged.
TEST_F(MotifThumbnailFiles, APlantedLinkOrFifoAtTheCachesNameIsNeverWrittenThrough) {
    const QString elsewhere = path(QStringLiteral("elsewhere"));
    const QString other = QDir(elsewhere).filePath(QStringLiteral("notes.txt"));
    const QString missing = QDir(elsewhere).filePath(QStringLiteral("autostart.png"));
    const QString motifs = path(QStringLiteral("Shared.motifs"));
    const QString file = QDir(motifs).filePath(QStringLiteral("Rose.motif"));
    const QString png = QDir(motifs).filePath(QStringLiteral("Rose.png"));
    const struct {
        const char* what;
        QString at;
        int kind; // 0 a link to another file, 1 a dangling link, 2 a FIFO
    } cases[] = {
        {"a dangling link at the thumbnail", png, 1},
        {"a FIFO at the thumbnail", png, 2},
        {"a link to another file at the old part name", png + QStringLiteral(".part"), 0},
        {"a dangling link at the old part name", png + QStringLiteral(".part"), 1},
        {"a FIFO at the old part name", png + QStringLiteral(".part"), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(motifs).removeRecursively();
        QDir(elsewhere).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(motifs) && QDir().mkpath(elsewhere));
        writeAll(file, tokenLines({"\"Stitch Motif V2\"", "2", "2", "1", "0", "0", "1", "0", "0", "0", "0", "1",
                                   "\"a\"", "\"1\"", "255", "#TRUE#"}));
        writeAll(other, "mine");
        const QByteArray at = QFile::encodeName(c.at);
        if (c.kind == 0) ASSERT_TRUE(QFile::link(other, c.at));
        if (c.kind == 1) ASSERT_TRUE(QFile::link(missing, c.at));
        if (c.kind == 2) ASSERT_EQ(::mkfifo(at.constData(), 0600), 0);
        // The FIFO is made after the motif, so by date alone it would pass for a fresh cache, and
        // opening it with nobody at the other end could block the test.
        EXPECT_EQ(prevmotif(file, 48, 14, false, Qt::black).size(), QSize(48, 48));
        QFile kept(other);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("mine"));
        EXPECT_FALSE(QFileInfo::exists(missing));
        // System makes the listing include dangling links and FIFOs, so a count of 1 means
        // notes.txt and nothing else.
        EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(), 1);
        // Either a real thumbnail took the name, or what was planted there is still as it was.
        struct stat info {};
        // lstat describes the link itself, where stat would follow it and fail on a dangling one.
        ASSERT_EQ(::lstat(QFile::encodeName(png).constData(), &info) == 0, true);
        if (c.at == png) {
            EXPECT_EQ(c.kind == 2 ? S_ISFIFO(info.st_mode) : S_ISLNK(info.st_mode), true);
        } else {
            // Something sitting at the part name must not keep a regular, readable PNG from being
            // saved under the real name.
            EXPECT_TRUE(S_ISREG(info.st_mode));
            EXPECT_FALSE(QImage(png).isNull());
        }
    }
}
