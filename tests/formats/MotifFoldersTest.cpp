/*
 * Covers motifs as files in folders and as contents of the paste clip. The MotifFolders functions
 * pair a motif with its thumbnail, delete the two together, and count, trim and clear the recent
 * clips by file name and age. LoadMotifIntoClip then reads a motif into an InternalClip, either in
 * its own colours or in one given colour. It is stricter than loading as a chart: a short file or
 * an unknown header is refused, and the clip must then stay as it was.
 */
#include "AppFixture.h"

#include "chart/InternalClip.h"
#include "formats/MotifFile.h"
#include "formats/MotifFolders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class MotifFoldersTest : public AppFixture {
protected:
    QString path(const QString& name) const { return tmp.filePath(name); }
    // Creates the folders above the file too. The default content is no motif, which suits the
    // tests that go by names alone.
    void make(const QString& name, const QByteArray& bytes = "x") {
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        writeAll(path(name), bytes);
    }
    bool exists(const QString& name) const { return QFileInfo::exists(path(name)); }
    // Moves the modification time back by the given minutes. The file must be open for
    // setFileTime, and ReadWrite opens it without cutting its contents.
    void age(const QString& name, int minutes) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutes),
                                  QFileDevice::FileModificationTime));
    }
};

// A 3 x 2 motif: cells (0, 0) colour 1 and (2, 1) colour 2 with colour 1 as its second, one knot and
// one line, two palette entries.
const QStringList kMotif =
    QStringList{QStringLiteral("\"Stitch Motif V2\"")} +
    QStringLiteral(
        R"(3 2 2 0 0 1 0 0 2 1 2 1 3 1 1.5 0.5 2 11 1 0 0 3 2 1 2 "Red" "321" 255 #FALSE# "Blue" "820" )"
        R"(16711680 #FALSE#)")
        .split(u' ');

TEST_F(MotifFoldersTest, TheThumbnailLiesBesideTheMotifWhateverTheFoldersAreCalled) {
    // Just the ending of the file name is replaced, in any case of letters. The folder called
    // x.motif and the inner dot of b.c must stay.
    EXPECT_EQ(MotifFolders::thumbnailPath(QStringLiteral("/a/x.motif/rose.motif")),
              QStringLiteral("/a/x.motif/rose.png"));
    EXPECT_EQ(MotifFolders::thumbnailPath(QStringLiteral("/a/ROSE.MOTIF")), QStringLiteral("/a/ROSE.png"));
    EXPECT_EQ(MotifFolders::thumbnailPath(QStringLiteral("/a/b.c.motif")), QStringLiteral("/a/b.c.png"));
    // A path that does not end in .motif has no thumbnail, and the empty result tells the caller
    // so.
    EXPECT_TRUE(MotifFolders::thumbnailPath(QStringLiteral("/a/x.motif/rose.chart")).isEmpty());
    EXPECT_TRUE(MotifFolders::thumbnailPath(QStringLiteral("/a/rosemotif")).isEmpty());
}

TEST_F(MotifFoldersTest, DeletingAMotifTakesItsThumbnailAndNothingElse) {
    make(QStringLiteral("x.motif/rose.motif"));
    make(QStringLiteral("x.motif/rose.png"));
    make(QStringLiteral("x.motif/tulip.png"));
    make(QStringLiteral("x.png/rose.motif")); // where replacing the first ".motif" of the path points
    EXPECT_TRUE(MotifFolders::deleteMotif(path(QStringLiteral("x.motif/rose.motif"))));
    EXPECT_FALSE(exists(QStringLiteral("x.motif/rose.motif")));
    EXPECT_FALSE(exists(QStringLiteral("x.motif/rose.png")));
    EXPECT_TRUE(exists(QStringLiteral("x.motif/tulip.png")));
    EXPECT_TRUE(exists(QStringLiteral("x.png/rose.motif")));

    // Without a thumbnail, or with a folder in its place, only the motif goes.
    make(QStringLiteral("m/daisy.motif"));
    // A folder with the very name the thumbnail would have; deleting the motif must leave it in
    // place.
    QDir().mkpath(path(QStringLiteral("m/lily.png")));
    make(QStringLiteral("m/lily.motif"));
    EXPECT_TRUE(MotifFolders::deleteMotif(path(QStringLiteral("m/daisy.motif"))));
    EXPECT_TRUE(MotifFolders::deleteMotif(path(QStringLiteral("m/lily.motif"))));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("m/lily.png"))).isDir());
    // A file that is no motif keeps the picture of the same name.
    make(QStringLiteral("m/rose.chart"));
    make(QStringLiteral("m/rose.png"));
    // Deleting works for other files as well, but the thumbnail rule applies to motifs alone.
    EXPECT_TRUE(MotifFolders::deleteMotif(path(QStringLiteral("m/rose.chart"))));
    EXPECT_TRUE(exists(QStringLiteral("m/rose.png")));
    // A folder is not deleted.
    EXPECT_FALSE(MotifFolders::deleteMotif(path(QStringLiteral("x.motif"))));
}

TEST_F(MotifFoldersTest, TrimmingKeepsTheNewestClipsAndOnlyDeletesClips) {
    const QString folder = path(QStringLiteral("RecentClips"));
    QDir().mkpath(folder);
    // Clip 0 is 100 minutes old and clip 44 is 56, so a lower number means an older clip.
    for (int i = 0; i < 45; ++i) {
        const QString name = QStringLiteral("RecentClips/clip%1").arg(i, 2, 10, QLatin1Char('0'));
        make(name + QStringLiteral(".motif"));
        make(name + QStringLiteral(".png"));
        age(name + QStringLiteral(".motif"), 100 - i); // clip44 is the newest
    }
    make(QStringLiteral("RecentClips/notes.txt"));
    // Older than each of the clips, so it would be the first to go if trimming looked at age
    // alone.
    age(QStringLiteral("RecentClips/notes.txt"), 1000);
    QDir().mkpath(path(QStringLiteral("RecentClips/old")));
    // Thumbnails are not counted: 45 clips, though 90 files belong to them.
    EXPECT_EQ(MotifFolders::clipCount(folder), 45);

    // The result is the number of clips removed, 45 - 40 = 5, again without their thumbnails.
    EXPECT_EQ(MotifFolders::trimClips(folder, 40), 5);
    EXPECT_EQ(MotifFolders::clipCount(folder), 40);
    // The five oldest are clips 0 to 4, and their pictures must go with them.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(exists(QStringLiteral("RecentClips/clip%1.motif").arg(i, 2, 10, QLatin1Char('0')))) << i;
        EXPECT_FALSE(exists(QStringLiteral("RecentClips/clip%1.png").arg(i, 2, 10, QLatin1Char('0')))) << i;
    }
    EXPECT_TRUE(exists(QStringLiteral("RecentClips/clip05.motif")));
    EXPECT_TRUE(exists(QStringLiteral("RecentClips/clip05.png")));
    EXPECT_TRUE(exists(QStringLiteral("RecentClips/notes.txt")));
    EXPECT_TRUE(exists(QStringLiteral("RecentClips/old")));
    // Trimming a folder already at the limit removes nothing.
    EXPECT_EQ(MotifFolders::trimClips(folder, 40), 0);

    EXPECT_EQ(MotifFolders::clearClips(folder), 40);
    EXPECT_EQ(MotifFolders::clipCount(folder), 0);
    // The listing also shows that the thumbnails went with the cleared clips.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{"notes.txt", "old"}));
    // A folder that does not exist holds no clips.
    EXPECT_EQ(MotifFolders::clipCount(path(QStringLiteral("none"))), 0);
    EXPECT_EQ(MotifFolders::trimClips(path(QStringLiteral("none")), 40), 0);
    // An empty path must count as no folder, not as the current one.
    EXPECT_EQ(MotifFolders::clipCount(QString()), 0);
}

TEST_F(MotifFoldersTest, AMotifLoadsIntoTheClipReadyToPaste) {
    make(QStringLiteral("m.motif"), tokenLines(kMotif));
    InternalClip clip;
    // Leftovers of an earlier clip: a chart number, a blend far beyond the motif's two entries,
    // and a comment box. The first two must be reset by the load and the third must survive.
    clip.ColorsMappedTo = 3;
    clip.palRGBBlend[200] = QColor(1, 1, 1);
    clip.comments_copy.append(CommentBox{});
    ASSERT_TRUE(LoadMotifIntoClip(clip, path(QStringLiteral("m.motif"))).ok);
    // Right and bottom are the width and height themselves.
    EXPECT_EQ(clip.selright, 3);
    EXPECT_EQ(clip.selbottom, 2);
    EXPECT_EQ(clip.col1_copy[CellIndex(0, 0)], 1);
    EXPECT_EQ(clip.col1_copy[CellIndex(2, 1)], 2);
    // The second record is 2 1 2 1 3: column 2, row 1, colour 2, second colour 1, direction 3.
    EXPECT_EQ(clip.col2_copy[CellIndex(2, 1)], 1);
    EXPECT_EQ(clip.knots_copy.size(), 1);
    EXPECT_EQ(clip.bs_copy.size(), 1);
    EXPECT_EQ(clip.motifcolors, 2);
    EXPECT_EQ(clip.palRGB[1], QColor(255, 0, 0));
    EXPECT_EQ(clip.palNumber[2], QStringLiteral("820"));
    EXPECT_EQ(clip.palname[1], QStringLiteral("Red"));
    // Entries beyond the motif's own palette are cleared as well.
    EXPECT_FALSE(clip.palRGBBlend[200].has_value());
    EXPECT_EQ(clip.comments_copy.size(), 1); // comment boxes are not the motif's
    EXPECT_TRUE(clip.bSomethingToPaste);
    EXPECT_EQ(clip.ColorsMappedTo, InternalClip::kNoChart); // not matched to any chart yet
}

TEST_F(MotifFoldersTest, AOneColourLoadTakesTheCurrentColour) {
    make(QStringLiteral("m.motif"), tokenLines(kMotif));
    InternalClip clip;
    // The colour that replaces the motif's own. Passing a pointer to it switches LoadMotifIntoClip
    // to one-colour loading.
    MotifOneColour current;
    current.currcolor = 7;
    current.rgb = QColor(1, 2, 3);
    current.number = QStringLiteral("310");
    current.name = QStringLiteral("Black");
    current.info = QStringLiteral("note");
    ASSERT_TRUE(LoadMotifIntoClip(clip, path(QStringLiteral("m.motif")), &current).ok);
    EXPECT_EQ(clip.motifcolors, 1);
    EXPECT_EQ(clip.col1_copy[CellIndex(0, 0)], 7);
    EXPECT_EQ(clip.col1_copy[CellIndex(2, 1)], 7);
    EXPECT_EQ(clip.col2_copy[CellIndex(2, 1)], 1); // the number 1, not the current colour
    // An empty cell stays empty and is not filled with the current colour.
    EXPECT_EQ(clip.col1_copy[CellIndex(1, 0)], 0);
    for (const auto& [key, k] : std::as_const(clip.knots_copy))
        EXPECT_EQ(k.Cul, 7);
    for (const auto& [key, b] : std::as_const(clip.bs_copy))
        EXPECT_EQ(b.cul, 7);
    // The colour count is 1, yet both entries read from the file are overwritten, and neither
    // keeps a blend.
    for (int e : {1, 2}) {
        EXPECT_EQ(clip.palRGB[e], QColor(1, 2, 3));
        EXPECT_EQ(clip.palNumber[e], QStringLiteral("310"));
        EXPECT_EQ(clip.palinfo[e], QStringLiteral("note"));
        EXPECT_FALSE(clip.palRGBBlend[e].has_value());
    }
}

TEST_F(MotifFoldersTest, TheCasesOfTheFormatLoadAsWritten) {
    // A 12 x 8 motif with one record (3, 4, 2, 0, 0) and colours 1..2; both headers alike.
    for (const char* header : {"\"Quelba Motif V1\"", "\"Stitch Motif V2\""}) {
        make(QStringLiteral("r.motif"),
             tokenLines({header, "12", "8", "1", "3", "4", "2", "0", "0", "2", "0", "0", "1", "0", "0", "0", "1", "1",
                         "2", "0", "0", "1", "1", "1", "0", "0", "1", "1", "2", "2", "\"A\"", "\"1\"", "255",
                         "#TRUE#", "\"B\"", "\"2\"", "0", "#FALSE#"}));
        InternalClip clip;
        ASSERT_TRUE(LoadMotifIntoClip(clip, path(QStringLiteral("r.motif"))).ok) << header;
        EXPECT_EQ(clip.selright, 12);
        EXPECT_EQ(clip.selbottom, 8);
        // The index is column * 1000 + row, so column 3, row 4 is 3004.
        EXPECT_EQ(clip.col1_copy[3004], 2);
        EXPECT_EQ(clip.col2_copy[3004], 0);
        EXPECT_EQ(clip.hsdir_copy[3004], 0);
        // Two lines with the same ends leave the later; two kinds of mark at one place stay apart.
        ASSERT_EQ(clip.bs_copy.size(), 1);
        EXPECT_EQ((*clip.bs_copy.begin()).second.cul, 2);
        EXPECT_EQ(clip.knots_copy.size(), 2);
    }
}

TEST_F(MotifFoldersTest, AFileThatIsNoMotifLeavesTheClipAsItWas) {
    const QString head = QStringLiteral("\"Stitch Motif V2\"");
    // Counts beyond the data, row 1200, colour 300, colours above the palette count and a palette
    // of 256 entries are all refused. In linecolour the line uses colour 4 while the palette has
    // no entries.
    const struct {
        const char* name;
        QStringList tokens;
        // An unknown header has a message of its own; the other cases share the general read error
        // with the path.
        bool unrecognised;
    } cases[] = {
        {"foreign", {"\"Stitch Motif V3\"", "0"}, true},
        {"cut", {head, "1", "1", "2", "0", "0", "1", "0", "0"}, false},
        {"cutpalette", {head, "1", "1", "0", "0", "0", "2", "\"a\"", "\"1\"", "0", "#TRUE#"}, false},
        {"hugecount", {head, "1", "1", "1000000000", "0", "0", "1", "0", "0"}, false},
        {"manyrecords", {head, "1", "1", "900000", "0", "0", "1", "0", "0"}, false},
        {"column", {head, "1", "1", "1", "0", "1200", "1", "0", "0", "0", "0", "1", "\"a\"", "\"1\"", "0", "#TRUE#"}, false},
        {"colour300", {head, "1", "1", "1", "0", "0", "300", "0", "0", "0", "0", "1", "\"a\"", "\"1\"", "0", "#TRUE#"}, false},
        {"nopalette", {head, "1", "1", "1", "0", "0", "3", "0", "0", "0", "0", "2", "\"a\"", "\"1\"", "0", "#TRUE#", "\"b\"", "\"2\"", "0", "#TRUE#"}, false},
        {"linecolour", {head, "1", "1", "0", "0", "1", "0", "0", "1", "1", "4", "0"}, false},
        {"toomanycolours", {head, "1", "1", "0", "0", "0", "256"}, false},
    };
    for (const auto& c : cases) {
        dialogs.clear();
        InternalClip clip;
        // Marks in the cells, the colour count, the selection and the paste flag show whether a
        // refused file changed any of them.
        clip.col1_copy[CellIndex(5, 5)] = 9;
        clip.motifcolors = 4;
        clip.selright = 7;
        clip.bSomethingToPaste = false;
        const QString file = path(QString::fromLatin1(c.name) + QStringLiteral(".motif"));
        make(QString::fromLatin1(c.name) + QStringLiteral(".motif"), tokenLines(c.tokens));
        // The cut case has one of its two promised records. LoadMotifAsChart would read the
        // missing one as zeros, but here the load fails.
        EXPECT_FALSE(LoadMotifIntoClip(clip, file).ok) << c.name;
        EXPECT_EQ(clip.col1_copy[CellIndex(5, 5)], 9) << c.name;
        EXPECT_EQ(clip.motifcolors, 4) << c.name;
        EXPECT_EQ(clip.selright, 7) << c.name;
        EXPECT_FALSE(clip.bSomethingToPaste) << c.name;
        const QString message = c.unrecognised ? QStringLiteral("Unrecognised File Format.")
                                               : QStringLiteral("An unexpected error occurred while reading from ") + file;
        EXPECT_TRUE(dialogs.wasShown(message)) << c.name;
    }
    InternalClip clip;
    clip.motifcolors = 4;
    dialogs.clear();
    EXPECT_FALSE(LoadMotifIntoClip(clip, path(QStringLiteral("missing.motif"))).ok);
    EXPECT_TRUE(dialogs.shown.isEmpty()); // a missing file is passed over quietly
    EXPECT_EQ(clip.motifcolors, 4);
}

} // namespace
