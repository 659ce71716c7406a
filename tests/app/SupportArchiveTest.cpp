// The support archive: the groups offered, what an unpacking writes and leaves, the progress it
// reports, hostile archives, and the whole flow from the question to the marker.
#include "AppFixture.h"
#include "ZipFixture.h"
#include "app/SupportArchive.h"
#include "base/Strings.h"
#include "platform/FileReplace.h"
#include "windows/frmExtract.h"
#include "windows/progwindow.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>
#include <memory>

namespace {

// Seven entries: a folder, thread files in two spellings, a Mac leftover, a motif, the user's
// favourites and a default palette.
const std::vector<TestZipEntry> kSample = {
    {"threads/", {}},
    {"threads/X.threads", "X archive copy"},
    {"__MACOSX/threads/._X.threads", "mac"},
    {"Y/Z.THREADS", "Z archive copy"},
    {"motifs/a.motif", "motif"},
    {"threads/favorites.threads", "archive favourites"},
    {"threads/DEFAULT.PALETTE", "archive palette"},
};

class SupportArchiveTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        folder = tmp.filePath(QStringLiteral("support"));
        archive = tmp.filePath(QStringLiteral("support2020.zip"));
    }
    QString at(const QString& name) const { return QDir(folder).filePath(name); }
    QString log() const { return readText(QDir(documents()).filePath(QStringLiteral("stitchdebug.txt"))); }
    SupportInstallResult install(const QSet<QString>& exclusions = {}) {
        SupportInstallOptions options;
        options.archive = archive;
        options.folder = folder;
        options.exclusions = exclusions;
        options.progress = [this](int p) { progress << p; };
        options.showingFile = [this](const QString& name) {
            if (!name.isEmpty()) shownNames << name;
        };
        return installSupportArchive(options);
    }
    QString folder, archive;
    QList<int> progress;
    QStringList shownNames;
};

TEST_F(SupportArchiveTest, CatalogueIsTheTenGroupsThenThreadFilesInArchiveOrder) {
    ASSERT_TRUE(writeTestZip(archive, kSample));
    const std::vector<SupportFileGroup> rows = supportFileGroups(archive);
    ASSERT_EQ(rows.size(), 13u);
    const char* const tags[] = {"motifs/", "alphabets/", "specialstitches/", "bsalphabets/", "sample charts/",
                                "templates/", "borders/", "frames/", "walls/", "context/"};
    int emptyDescriptions = 0;
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(rows[i].tag, QString::fromLatin1(tags[i]));
        emptyDescriptions += rows[i].description.isEmpty();
    }
    EXPECT_EQ(rows[0].caption, "Motifs (13Mb)");
    EXPECT_EQ(rows[8].caption, "Wall textures (7Mb)");
    EXPECT_EQ(emptyDescriptions, 6);
    // The folder entry, the Mac leftover and the others give no rows; both spellings do.
    EXPECT_EQ(rows[10].tag, "threads/X.threads");
    EXPECT_EQ(rows[10].caption, "threads/X.threads");
    EXPECT_EQ(rows[10].description, "Thread Definition");
    EXPECT_EQ(rows[11].tag, "Y/Z.THREADS");
    EXPECT_EQ(rows[12].tag, "threads/favorites.threads"); // offered, though never written
    // No archive: the groups alone.
    EXPECT_EQ(supportFileGroups(tmp.filePath(QStringLiteral("missing.zip"))).size(), 10u);
}

TEST_F(SupportArchiveTest, UntickedRowsAreLeftOutAndProtectedFilesKept) {
    ASSERT_TRUE(writeTestZip(archive, kSample));
    ASSERT_TRUE(QDir().mkpath(at("threads")));
    writeAll(at("threads/favorites.threads"), "my favourites");
    writeAll(at("threads/DEFAULT.PALETTE"), "my palette");
    ASSERT_TRUE(QDir().mkpath(at("__MACOSX")));
    writeAll(at("__MACOSX/old"), "leftover");

    const SupportInstallResult result = install({"motifs/", "threads/X.threads"});
    EXPECT_TRUE(result.opened);
    EXPECT_EQ(result.written, 1);
    EXPECT_TRUE(QFileInfo(at("motifs")).isDir()) << "a left-out group keeps its folder";
    EXPECT_TRUE(QDir(at("motifs")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(at("threads/X.threads")));
    EXPECT_EQ(readAll(at("Y/Z.THREADS")), "Z archive copy");
    EXPECT_EQ(readAll(at("threads/favorites.threads")), "my favourites");
    EXPECT_EQ(readAll(at("threads/DEFAULT.PALETTE")), "my palette");
    EXPECT_FALSE(QFileInfo::exists(at("__MACOSX")));
    // Truncated shares of the seven entries; never 100.
    EXPECT_EQ(progress, (QList<int>{0, 14, 28, 42, 57, 71, 85}));
    // Only a written entry at a multiple of three names its file.
    EXPECT_EQ(shownNames, QStringList{"Z.THREADS"});
}

TEST_F(SupportArchiveTest, ExclusionRulesByName) {
    ASSERT_TRUE(writeTestZip(archive, {{"Motifs/A.motif", "a"},
                                       {"threads/mythreads", "no dot"},
                                       {"threads/Favorites.Threads", "fav"},
                                       {"motifsextra/b.motif", "b"}}));
    // A group tag matches the start of the name in any case; a thread tag only a ".threads" name.
    install({"motifs/", "threads/mythreads"});
    EXPECT_FALSE(QFileInfo::exists(at("Motifs/A.motif")));
    EXPECT_TRUE(QFileInfo::exists(at("threads/mythreads")));
    EXPECT_FALSE(QFileInfo::exists(at("threads/Favorites.Threads")));
    EXPECT_TRUE(QFileInfo::exists(at("motifsextra/b.motif")));
}

TEST_F(SupportArchiveTest, EntryNamesThatLeaveTheFolder) {
    const struct {
        const char* name;
        bool safe;
    } cases[] = {
        {"motifs/a.motif", true}, {"a/b/", true},        {"a..b/c", true},      {"../evil.txt", false},
        {"/abs/x", false},        {"a/../../x", false},  {"a/..", false},       {"C:/x", false},
        {"c:x", false},           {"a\\b", false},       {"\\\\host\\x", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isSafeEntryName(QString::fromLatin1(c.name)), c.safe) << c.name;
}

TEST_F(SupportArchiveTest, HostileArchiveIsRefusedEntryByEntryAndTheRestInstalled) {
    ASSERT_TRUE(writeTestZip(archive, {{"../evil.txt", "evil"},
                                       {"/abs/x", "abs"},
                                       {"a/../../x", "up"},
                                       {"C:/x", "drive"},
                                       {"big.bin", "tiny", qint64(2) * 1024 * 1024 * 1024},
                                       {"threads/Bad.threads", "damaged", -1, true},
                                       {"good/ok.txt", "fine"}}));
    ASSERT_TRUE(QDir().mkpath(at("threads")));
    writeAll(at("threads/Bad.threads"), "user copy");

    const SupportInstallResult result = install();
    EXPECT_EQ(result.refused, (QStringList{"../evil.txt", "/abs/x", "a/../../x", "C:/x", "big.bin"}));
    EXPECT_EQ(result.failed, QStringList{"threads/Bad.threads"});
    EXPECT_EQ(readAll(at("good/ok.txt")), "fine");
    // A read error is no end of data: the user's copy stays whole, nothing half-written beside it.
    EXPECT_EQ(readAll(at("threads/Bad.threads")), "user copy");
    EXPECT_EQ(QDir(at("threads")).entryList(QDir::Files | QDir::Hidden), QStringList{"Bad.threads"});
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath(QStringLiteral("evil.txt"))));
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath(QStringLiteral("x"))));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/abs/x")));
    EXPECT_FALSE(QFileInfo::exists(at("big.bin")));
    QStringList everything;
    for (QDirIterator it(tmp.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        everything << QDir(tmp.path()).relativeFilePath(it.next());
    for (const QString& file : everything)
        EXPECT_TRUE(file.startsWith(u"support/") || file == u"support2020.zip" || file.startsWith(u"Documents/") ||
                    file.startsWith(u"AppData/"))
            << qPrintable(file);
    for (const char* refused : {"../evil.txt", "/abs/x", "a/../../x", "C:/x", "big.bin"})
        EXPECT_TRUE(log().contains(QString::fromLatin1(refused))) << refused;
}

TEST_F(SupportArchiveTest, AFolderLinkedOutsideIsNotFollowed) {
    const QString outside = tmp.filePath(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::link(outside, at("motifs")));
    ASSERT_TRUE(writeTestZip(archive, {{"motifs/a.motif", "a"}}));
    const SupportInstallResult result = install();
    EXPECT_EQ(result.refused, QStringList{"motifs/a.motif"});
    EXPECT_TRUE(QDir(outside).isEmpty());
}

// Links planted in the support folder: a folder link below the top level, and links under file
// names. Nothing is made or written outside, and each such entry counts as not unpacked.
TEST_F(SupportArchiveTest, PlantedLinksCreateAndWriteNothingOutside) {
    const QString outside = tmp.filePath(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(outside));
    writeAll(QDir(outside).filePath(QStringLiteral("victim.threads")), "victim");
    ASSERT_TRUE(QDir().mkpath(at("motifs")));
    ASSERT_TRUE(QDir().mkpath(at("threads")));
    ASSERT_TRUE(QFile::link(outside, at("motifs/linked")));
    ASSERT_TRUE(QFile::link(QDir(outside).filePath(QStringLiteral("victim.threads")), at("threads/X.threads")));
    ASSERT_TRUE(QFile::link(QDir(outside).filePath(QStringLiteral("made.txt")), at("threads/new.txt")));
    ASSERT_TRUE(writeTestZip(archive, {{"motifs/linked/deep/er/a.motif", "a"},
                                       {"motifs/linked/", {}},
                                       {"threads/X.threads", "archive X"},
                                       {"threads/new.txt", "new"},
                                       {"good/ok.txt", "fine"}}));
    const SupportInstallResult result = install();
    EXPECT_EQ(result.refused, (QStringList{"motifs/linked/deep/er/a.motif", "motifs/linked/", "threads/X.threads",
                                           "threads/new.txt"}));
    EXPECT_FALSE(result.complete());
    EXPECT_EQ(result.notUnpacked(), 4);
    EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"victim.threads"});
    EXPECT_EQ(readAll(QDir(outside).filePath(QStringLiteral("victim.threads"))), "victim");
    EXPECT_EQ(readAll(at("good/ok.txt")), "fine");
}

TEST_F(SupportArchiveTest, EditedThreadAndPaletteFilesAreKeptAsBak) {
    ASSERT_TRUE(writeTestZip(archive, {{"threads/X.threads", "archive X"},
                                       {"threads/Same.threads", "same"},
                                       {"threads/plastic.palette", "archive palette"}}));
    ASSERT_TRUE(QDir().mkpath(at("threads")));
    writeAll(at("threads/X.threads"), "edited X");
    writeAll(at("threads/X.threads.bak"), "older backup");
    writeAll(at("threads/Same.threads"), "same");
    writeAll(at("threads/plastic.palette"), "edited palette");
    const SupportInstallResult result = install();
    EXPECT_EQ(result.written, 3);
    EXPECT_EQ(readAll(at("threads/X.threads")), "archive X");
    EXPECT_EQ(readAll(at("threads/X.threads.bak")), "edited X");
    EXPECT_EQ(readAll(at("threads/plastic.palette.bak")), "edited palette");
    EXPECT_FALSE(QFileInfo::exists(at("threads/Same.threads.bak")));
}

// The archive the build packs holds every bundled support file, byte for byte.
TEST_F(SupportArchiveTest, BundledArchiveHoldsTheSupportContent) {
    archive = app->supportArchivePath();
    ASSERT_FALSE(archive.isEmpty());
    const SupportInstallResult result = install();
    EXPECT_TRUE(result.refused.isEmpty());
    EXPECT_TRUE(result.failed.isEmpty());
    int compared = 0;
    for (QDirIterator it(QStringLiteral(":/support"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString source = it.next();
        const QString name = source.mid(QStringLiteral(":/support/").size());
        if (name.contains(QLatin1String("README"))) continue;
        EXPECT_EQ(readAll(at(name)), readAll(source)) << qPrintable(name);
        ++compared;
    }
    EXPECT_GT(compared, 100);
    EXPECT_TRUE(QFileInfo(at("context/prefs/prefs.html")).isFile());
}

// The whole flow as the application runs it, with the user's answers scripted.
class ExtractStuffTest : public SupportArchiveTest {
protected:
    void SetUp() override {
        SupportArchiveTest::SetUp();
        ASSERT_TRUE(writeTestZip(archive, kSample));
        app->supportArchive = archive;
        app->folder_support = folder;
        app->unattendedSetUp = false;
    }
    // Unticks the rows whose tags are given, then presses OK (or Escape).
    void chooseLeavingOut(const QStringList& tags, bool pressOk) {
        dialogs.answer(0); // "choose which support files": Yes
        dialogs.act([tags, pressOk](QDialog& d) {
            auto& chooser = dynamic_cast<frmExtract&>(d);
            chooser.Event_Activate();
            chooser.Event_Activate(); // a second activation keeps the rows and the ticks
            EXPECT_EQ(chooser.ListOptions->topLevelItemCount(), 13);
            for (int i = 0; i < chooser.ListOptions->topLevelItemCount(); ++i) {
                QTreeWidgetItem* row = chooser.ListOptions->topLevelItem(i);
                EXPECT_EQ(row->checkState(0), Qt::Checked);
                if (tags.contains(row->data(0, Qt::UserRole).toString())) row->setCheckState(0, Qt::Unchecked);
            }
            if (!pressOk) {
                d.reject();
                return int(QDialog::Rejected);
            }
            chooser.BevelButton1_action();
            return chooser.result();
        });
    }
};

TEST_F(ExtractStuffTest, ChooserExclusionsReachTheUnpacking) {
    chooseLeavingOut({"motifs/", "threads/X.threads"}, true);
    app->ExtractStuff(false);
    EXPECT_TRUE(dialogs.wasShown(Strings::get("lChooseSpecific")));
    EXPECT_FALSE(QFileInfo::exists(at("motifs/a.motif")));
    EXPECT_FALSE(QFileInfo::exists(at("threads/X.threads")));
    EXPECT_TRUE(QFileInfo::exists(at("Y/Z.THREADS")));
    EXPECT_TRUE(app->supportInstalled());
}

// The wait is said in a box before the unpacking; then a small window names the files as they are
// written, "Untitled" until the first.
TEST_F(ExtractStuffTest, UnpackingIsAnnouncedThenShownInItsProgressWindow) {
    dialogs.answer(1); // No: no chooser
    QString firstName;
    QSize size;
    bool shownVisible = false;
    QStringList toldBefore;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<progwindow*>(w)) {
                firstName = progress->filename->text();
                size = progress->size();
                shownVisible = progress->isVisible();
                toldBefore = dialogs.messages();
            }
    });
    app->ExtractStuff(false);
    const QStringList told = {Strings::get("lChooseSpecific"), Strings::get("lUnpacking")};
    EXPECT_EQ(dialogs.messages(), told);
    EXPECT_TRUE(shownVisible);
    EXPECT_EQ(toldBefore, told);
    EXPECT_EQ(size, QSize(388, 86));
    EXPECT_EQ(firstName, QStringLiteral("Untitled"));
    EXPECT_TRUE(app->supportInstalled());
}

TEST_F(ExtractStuffTest, EscapeOrNoLeavesNothingOut) {
    chooseLeavingOut({"motifs/", "threads/X.threads"}, false);
    app->ExtractStuff(false);
    EXPECT_TRUE(QFileInfo::exists(at("motifs/a.motif")));
    EXPECT_TRUE(QFileInfo::exists(at("threads/X.threads")));

    QDir(folder).removeRecursively();
    dialogs.clear();
    dialogs.answer(1); // No: no chooser
    app->ExtractStuff(false);
    EXPECT_TRUE(QFileInfo::exists(at("motifs/a.motif")));
    for (const ShownDialog& d : dialogs.shown) EXPECT_NE(d.kind, "dialog");
}

TEST_F(ExtractStuffTest, MissingArchiveIsReportedAndNothingAsked) {
    app->supportArchive = tmp.filePath(QStringLiteral("gone.zip"));
    app->ExtractStuff(true);
    EXPECT_EQ(dialogs.messages(), QStringList{"Failed to find support file."});
    EXPECT_FALSE(app->supportInstalled());
}

// A damaged archive: what can be read is unpacked, but the folder is not marked installed (the
// next start tries again) and the user learns how many files are missing.
TEST_F(ExtractStuffTest, DamagedArchiveLeavesNoMarkerAndSaysHowManyFailed) {
    ASSERT_TRUE(writeTestZip(archive, {{"threads/A.threads", "a", -1, true},
                                       {"threads/B.threads", "b", -1, true},
                                       {"motifs/ok.motif", "fine"}}));
    dialogs.answer(1); // no chooser
    app->ExtractStuff(false);
    EXPECT_FALSE(app->supportInstalled());
    EXPECT_EQ(readAll(at("motifs/ok.motif")), "fine");
    EXPECT_TRUE(dialogs.wasShown(Strings::get("msgSupportIncomplete").arg(2)));

}

// An archive whose listing cannot be read installs nothing, and the user is told the archive is
// damaged, not that some of its files are.
TEST_F(ExtractStuffTest, AnArchiveThatListsNothingIsReportedUnreadable) {
    // An end record that points at a listing of three entries past the end of the file.
    QByteArray pointsNowhere = "PK\x05\x06" + QByteArray(4, '\0');
    pointsNowhere += QByteArray("\x03\x00\x03\x00", 4);        // three entries
    pointsNowhere += QByteArray("\x2e\x00\x00\x00", 4);        // a listing of 46 bytes
    pointsNowhere += QByteArray("\x00\x10\x00\x00", 4);        // at offset 4096
    pointsNowhere += QByteArray(2, '\0');
    // A listing where the end record says, holding no entry's record.
    QByteArray garbled = QByteArray(46, 'x') + "PK\x05\x06" + QByteArray(4, '\0');
    garbled += QByteArray("\x01\x00\x01\x00", 4);              // one entry
    garbled += QByteArray("\x2e\x00\x00\x00", 4);              // a listing of 46 bytes
    garbled += QByteArray(4, '\0');                              // at the start
    garbled += QByteArray(2, '\0');
    QByteArray cutListing = readAll(archive);
    cutListing.remove(cutListing.lastIndexOf("PK\x01\x02"), 20); // the listing's last entry torn
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty listing", "PK\x05\x06" + QByteArray(18, '\0')},
        {"listing out of the file", pointsNowhere},
        {"garbled listing", garbled},
        {"torn listing", cutListing},
        {"no archive at all", "these are not the support files"},
    };
    const QString unreadable = Strings::get("msgSupportArchiveUnreadable").arg(archive);
    for (const auto& c : cases) {
        writeAll(archive, c.bytes);
        dialogs.clear();
        dialogs.answer(1); // no chooser
        app->ExtractStuff(false);
        EXPECT_FALSE(app->supportInstalled()) << c.name;
        EXPECT_TRUE(dialogs.wasShown(unreadable)) << c.name << ": " << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(dialogs.messages().filter(QStringLiteral("could not be unpacked")).isEmpty()) << c.name;
    }
    EXPECT_TRUE(unreadable.contains(archive));
}

TEST_F(ExtractStuffTest, ReinstallKeepsChartsAndEditedThreads) {
    app->ExtractStuff(false);
    writeAll(at("threads/X.threads"), "my edited list");
    ASSERT_TRUE(QDir().mkpath(at("Your Charts Here")));
    writeAll(at("Your Charts Here/Mine.chart"), "my chart");
    dialogs.clear();
    app->reinstallSupportFiles();
    EXPECT_EQ(readAll(at("threads/X.threads")), "X archive copy");
    EXPECT_EQ(readAll(at("threads/X.threads.bak")), "my edited list");
    EXPECT_EQ(readAll(at("Your Charts Here/Mine.chart")), "my chart");
}

// A new user: the first start unpacks after asking, the next start asks nothing.
TEST_F(SupportArchiveTest, FirstStartUnpacksOnceFromTheBundledArchive) {
    app->unattendedSetUp = false;
    app->Event_Open();
    EXPECT_TRUE(dialogs.wasShown(Strings::get("lChooseSpecific")));
    EXPECT_TRUE(app->supportInstalled());
    EXPECT_TRUE(QFileInfo(QDir(app->folder_support).filePath(QStringLiteral("threads/DMC.threads"))).isFile());

    app.reset();
    dialogs.clear();
    app = std::make_unique<Kestrova>(documents(), appData());
    app->Event_Open();
    EXPECT_FALSE(dialogs.wasShown(Strings::get("lChooseSpecific")));
    EXPECT_FALSE(dialogs.wasShown(Strings::get("lUnpacking")));
}

// A link at the name of the mark of unpacked support files (dangling, or leading to a file of
// someone else's) made every start unpack them again without a word. The start that finds it
// unpacks, puts the program's own mark in the link's place without writing through it, and says
// so once; the next start unpacks nothing.
TEST_F(SupportArchiveTest, ALinkAtTheMarksNameIsReplacedOnceAndSaid) {
    ASSERT_TRUE(writeTestZip(archive, kSample));
    const auto start = [this](bool asked) {
        app.reset();
        dialogs.clear();
        app = std::make_unique<Kestrova>(documents(), appData());
        app->supportArchive = archive;
        app->unattendedSetUp = !asked;
        if (asked) dialogs.answer(1); // no chooser
        app->Event_Open();
    };
    const auto notices = [this] {
        QStringList out;
        for (const ShownDialog& d : dialogs.shown)
            if (d.kind == u"notice") out << d.text;
        return out;
    };
    start(false);
    ASSERT_TRUE(app->supportInstalled());
    const QString mark = QDir(app->folder_support).filePath(QStringLiteral(".support-installed"));
    const QString target = tmp.filePath(QStringLiteral("elsewhere/mark"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(target).absolutePath()));
    for (const bool dangling : {true, false}) {
        SCOPED_TRACE(dangling ? "a dangling link" : "a link to a file");
        ASSERT_TRUE(QFile::remove(mark));
        QFile::remove(target);
        if (!dangling) writeAll(target, "theirs");
        ASSERT_TRUE(QFile::link(target, mark));
        const QString stood = platform::whatStandsAt(mark);
        ASSERT_TRUE(stood.contains(target)) << stood.toStdString();

        start(true);
        EXPECT_TRUE(dialogs.wasShown(Strings::get("lUnpacking")));
        EXPECT_EQ(notices(), QStringList{Strings::get("msgSupportMarkLinkReplaced").arg(mark, stood)});
        EXPECT_TRUE(platform::isOwnRegularFile(mark));
        EXPECT_EQ(platform::existsAtPath(target), !dangling);
        EXPECT_EQ(readAll(target), dangling ? QByteArray() : QByteArray("theirs"));

        start(true);
        EXPECT_FALSE(dialogs.wasShown(Strings::get("lUnpacking")));
        EXPECT_TRUE(notices().isEmpty()) << notices().join(u'|').toStdString();
    }
}

} // namespace
