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
    void make(const QString& name, const QByteArray& bytes = "x") {
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        writeAll(path(name), bytes);
    }
    bool exists(const QString& name) const { return QFileInfo::exists(path(name)); }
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
    EXPECT_EQ(MotifFolders::thumbnailPath(QStringLiteral("/a/x.motif/rose.motif")),
              QStringLiteral("/a/x.motif/rose.png"));
    EXPECT_EQ(MotifFolders::thumbnailPath(QStringLiteral("/a/ROSE.MOTIF")), QStringLiteral("/a/ROSE.png"));
    EXPECT_EQ(MotifFolders::thumbnailPath(QStringLiteral("/a/b.c.motif")), QStringLiteral("/a/b.c.png"));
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
    QDir().mkpath(path(QStringLiteral("m/lily.png")));
    make(QStringLiteral("m/lily.motif"));
    EXPECT_TRUE(MotifFolders::deleteMotif(path(QStringLiteral("m/daisy.motif"))));
    EXPECT_TRUE(MotifFolders::deleteMotif(path(QStringLiteral("m/lily.motif"))));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("m/lily.png"))).isDir());
    // A file that is no motif keeps the picture of the same name.
    make(QStringLiteral("m/rose.chart"));
    make(QStringLiteral("m/rose.png"));
    EXPECT_TRUE(MotifFolders::deleteMotif(path(QStringLiteral("m/rose.chart"))));
    EXPECT_TRUE(exists(QStringLiteral("m/rose.png")));
    // A folder is not deleted.
    EXPECT_FALSE(MotifFolders::deleteMotif(path(QStringLiteral("x.motif"))));
}

TEST_F(MotifFoldersTest, TrimmingKeepsTheNewestClipsAndOnlyDeletesClips) {
    const QString folder = path(QStringLiteral("RecentClips"));
    QDir().mkpath(folder);
    for (int i = 0; i < 45; ++i) {
        const QString name = QStringLiteral("RecentClips/clip%1").arg(i, 2, 10, QLatin1Char('0'));
        make(name + QStringLiteral(".motif"));
        make(name + QStringLiteral(".png"));
        age(name + QStringLiteral(".motif"), 100 - i); // clip44 is the newest
    }
    make(QStringLiteral("RecentClips/notes.txt"));
    age(QStringLiteral("RecentClips/notes.txt"), 1000);
    QDir().mkpath(path(QStringLiteral("RecentClips/old")));
    EXPECT_EQ(MotifFolders::clipCount(folder), 45);

    EXPECT_EQ(MotifFolders::trimClips(folder, 40), 5);
    EXPECT_EQ(MotifFolders::clipCount(folder), 40);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(exists(QStringLiteral("RecentClips/clip%1.motif").arg(i, 2, 10, QLatin1Char('0')))) << i;
        EXPECT_FALSE(exists(QStringLiteral("RecentClips/clip%1.png").arg(i, 2, 10, QLatin1Char('0')))) << i;
    }
    EXPECT_TRUE(exists(QStringLiteral("RecentClips/clip05.motif")));
    EXPECT_TRUE(exists(QStringLiteral("RecentClips/clip05.png")));
    EXPECT_TRUE(exists(QStringLiteral("RecentClips/notes.txt")));
    EXPECT_TRUE(exists(QStringLiteral("RecentClips/old")));
    EXPECT_EQ(MotifFolders::trimClips(folder, 40), 0);

    EXPECT_EQ(MotifFolders::clearClips(folder), 40);
    EXPECT_EQ(MotifFolders::clipCount(folder), 0);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{"notes.txt", "old"}));
    // A folder that does not exist holds no clips.
    EXPECT_EQ(MotifFolders::clipCount(path(QStringLiteral("none"))), 0);
    EXPECT_EQ(MotifFolders::trimClips(path(QStringLiteral("none")), 40), 0);
    EXPECT_EQ(MotifFolders::clipCount(QString()), 0);
}

TEST_F(MotifFoldersTest, AMotifLoadsIntoTheClipReadyToPaste) {
    make(QStringLiteral("m.motif"), tokenLines(kMotif));
    InternalClip clip;
    clip.ColorsMappedTo = 3;
    int w = 0, h = 0;
    ASSERT_TRUE(LoadMotifIntoClip(clip, path(QStringLiteral("m.motif")), w, h).ok);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(clip.col1_copy[CellIndex(0, 0)], 1);
    EXPECT_EQ(clip.col1_copy[CellIndex(2, 1)], 2);
    EXPECT_EQ(clip.col2_copy[CellIndex(2, 1)], 1);
    EXPECT_EQ(clip.knots_copy.size(), 1);
    EXPECT_EQ(clip.bs_copy.size(), 1);
    EXPECT_EQ(clip.motifcolors, 2);
    EXPECT_EQ(clip.palRGB[1], QColor(255, 0, 0));
    EXPECT_EQ(clip.palNumber[2], QStringLiteral("820"));
    EXPECT_EQ(clip.palname[1], QStringLiteral("Red"));
    EXPECT_EQ(clip.ColorsMappedTo, InternalClip::kNoChart); // not matched to any chart yet

    ClipInOneColour(clip, QColor(1, 2, 3), QStringLiteral("310"), QStringLiteral("Black"));
    EXPECT_EQ(clip.motifcolors, 1);
    EXPECT_EQ(clip.col1_copy[CellIndex(2, 1)], 1);
    EXPECT_EQ(clip.col2_copy[CellIndex(2, 1)], 1);
    EXPECT_EQ(clip.col1_copy[CellIndex(1, 0)], 0);
    for (const auto& [key, k] : std::as_const(clip.knots_copy))
        EXPECT_EQ(k.Cul, 1);
    for (const auto& [key, b] : std::as_const(clip.bs_copy))
        EXPECT_EQ(b.cul, 1);
    EXPECT_EQ(clip.palRGB[1], QColor(1, 2, 3));
    EXPECT_EQ(clip.palNumber[1], QStringLiteral("310"));
}

TEST_F(MotifFoldersTest, AFileThatIsNoMotifLeavesTheClipAsItWas) {
    InternalClip clip;
    clip.col1_copy[CellIndex(5, 5)] = 9;
    clip.motifcolors = 4;
    int w = 7, h = 7;
    make(QStringLiteral("bad.motif"), tokenLines({"\"Stitch Motif V3\"", "0"}));
    EXPECT_FALSE(LoadMotifIntoClip(clip, path(QStringLiteral("bad.motif")), w, h).ok);
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Unrecognised File Format.")));
    make(QStringLiteral("cut.motif"), tokenLines({"\"Stitch Motif V2\"", "0", "0"}));
    EXPECT_FALSE(LoadMotifIntoClip(clip, path(QStringLiteral("cut.motif")), w, h).ok);
    EXPECT_FALSE(LoadMotifIntoClip(clip, path(QStringLiteral("missing.motif")), w, h).ok);
    EXPECT_EQ(clip.col1_copy[CellIndex(5, 5)], 9);
    EXPECT_EQ(clip.motifcolors, 4);
    EXPECT_EQ(w, 7);
}

} // namespace
