/*
 * Exercises the application object's start-up, chart slots, recent-file list and document opening
 * against Documents and AppData folders kept in a temporary directory. Event_Open creates the
 * support folders and fills in the members that hold their paths, so tests that use those members
 * call it first; the slot and recent-file tests do without it. Dialog answers are queued before
 * the call that raises the dialog, and the recorded dialogs are read afterwards. The file-kind
 * test needs no application object.
 */
#include "AppFixture.h"
#include "base/FileTypes.h"
#include "base/Routines.h"
#include "base/Strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <sys/stat.h>

namespace {

using KestrovaTest = AppFixture;

TEST_F(KestrovaTest, FirstStartInEmptyHomeCreatesTheSupportFolders) {
    EXPECT_FALSE(app->isSetUp());
    app->Event_Open();
    ASSERT_TRUE(app->isSetUp());
    EXPECT_EQ(app->folder_support, QDir(documents()).filePath(QStringLiteral("kestrova")));
    for (const QString& f : {app->folder_mycharts, app->folder_templates, app->folder_borders, app->folder_alphabets,
                             app->Folder_Threads, app->Folder_Motif, app->folder_RecentClips, app->folder_temp})
        EXPECT_TRUE(QFileInfo(f).isDir()) << f.toStdString();
    EXPECT_EQ(QFileInfo(app->folder_mycharts).fileName(), QStringLiteral("Your Charts Here"));
    // The scratch folder belongs under the application data, away from the folders the user sees
    // in Documents.
    EXPECT_TRUE(app->folder_temp.startsWith(appData()));
    // Nothing outside the two folders.
    QStringList top = QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Sorted so that the comparison does not depend on the order in which the directory lists its
    // entries.
    top.sort();
    EXPECT_EQ(top, (QStringList{QStringLiteral("AppData"), QStringLiteral("Documents")}));
}

TEST_F(KestrovaTest, SetUpRunsOnceAndRemovesScratchThreads) {
    app->Event_Open();
    QFile scratch(QDir(app->Folder_Threads).filePath(QStringLiteral("convert.threads")));
    ASSERT_TRUE(scratch.open(QIODevice::WriteOnly));
    scratch.close();
    app->Event_Open(); // already set up: the scratch file stays
    EXPECT_TRUE(scratch.exists());
    // A second object on the same two folders has not been set up yet, so its Event_Open does the
    // full start, including the removal of convert.threads that the repeated call above skipped.
    Kestrova second(documents(), appData());
    second.Event_Open(); // a new start cleans it
    EXPECT_FALSE(scratch.exists());
}

TEST_F(KestrovaTest, OldPreferencesFileMovesToApplicationData) {
    // Event_Open has not run yet, so the folder for the old file must be made here.
    QDir(documents()).mkpath(QStringLiteral("kestrova"));
    QFile old(QDir(documents()).filePath(QStringLiteral("kestrova/stitchprefsnew")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("DefWidth = 80\r\n");
    old.close();
    app->Event_Open();
    // QFile::exists asks the disk again by name, so this shows that the file was moved and not
    // merely copied.
    EXPECT_FALSE(old.exists());
    // The moved file was read: start-up writes it back whole with the value it held.
    EXPECT_TRUE(readText(QDir(appData()).filePath(QStringLiteral("StitchPrefsNew.txt")))
                    .contains(QStringLiteral("DefWidth = 80\r\n")));
    EXPECT_EQ(app->iDefWidth, 80);
}

// The two searches have different limits: with slots 0 to 3 taken, firstFreeSlot gives 4 while
// NextAvailDoc already gives -1. Both look at the state before slot i is filled in that round.
TEST_F(KestrovaTest, EightSlotsAndActiveSlot) {
    auto* fake = reinterpret_cast<DesignWindow*>(0x1); // slots are only compared, never used here
    EXPECT_EQ(app->iActiveDoc, -1);
    for (int i = 0; i < Kestrova::kMaxCharts; ++i) {
        EXPECT_EQ(app->firstFreeSlot(), i);
        EXPECT_EQ(app->NextAvailDoc(), i < 4 ? i : -1);
        app->charts[i] = fake;
    }
    EXPECT_EQ(app->firstFreeSlot(), -1);

    // The spies are attached after the slots are filled, so they count only the changes made
    // below.
    QSignalSpy active(app.get(), &Kestrova::activeDocChanged);
    QSignalSpy last(app.get(), &Kestrova::lastChartClosed);
    app->ChangeActiveDoc(5);
    EXPECT_EQ(app->iActiveDoc, 5);
    app->ChangeActiveDoc(8); // out of range: ignored
    EXPECT_EQ(app->iActiveDoc, 5);
    // Closing empties the slot, which makes 5 the first free one again, and the active number
    // falls back to the open chart in slot 0.
    app->WindowClosing(5);
    EXPECT_EQ(app->firstFreeSlot(), 5);
    EXPECT_EQ(app->iActiveDoc, 0); // the active chart went: another open chart becomes active
    // Slot 5 is already empty and is closed a second time here; lastChartClosed must still come
    // just once, when the final slot empties. The loop also leaves no fake pointer behind in the
    // slots.
    for (int i = 0; i < Kestrova::kMaxCharts; ++i) app->WindowClosing(i);
    EXPECT_EQ(app->iActiveDoc, -1);
    EXPECT_EQ(last.count(), 1);
    EXPECT_GE(active.count(), 2);
}

TEST(FileTypesTest, DispatchByUpperCasedExtension) {
    using K = FileTypes::DocumentKind;
    // Only what follows the last dot counts, so a.chart.png is a picture, and a bare "chart" has
    // no extension at all. Whatever is not a known document extension falls to Picture.
    const std::pair<const char*, K> cases[] = {
        {"a.chart", K::Chart},        {"A.CHART", K::Chart},        {"x/y.Chart", K::Chart},
        {"m.motif", K::Motif},        {"b.BORDER", K::Border},      {"p.pat", K::PCStitch},
        {"p.PaT", K::PCStitch},       {"DMC.threads", K::Threads},  {"photo.jpg", K::Picture},
        {"noextension", K::Picture},  {"chart", K::Picture},        {"a.chart.png", K::Picture},
    };
    for (const auto& [path, kind] : cases) EXPECT_EQ(FileTypes::kindOf(QString::fromLatin1(path)), kind) << path;
}

// The list is installed under its own file name with the case kept, and its bytes, CRLF line ends
// included, must arrive unchanged.
TEST_F(KestrovaTest, ThreadsDocumentIsInstalledIntoTheThreadsFolder) {
    app->Event_Open();
    const QString source = tmp.filePath(QStringLiteral("Maker.THREADS"));
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1,\"White\",16777215\r\nSTOP\r\n");
    f.close();
    dialogs.answer(0); // the installation asks first
    app->Event_OpenDocument(source);
    EXPECT_EQ(readText(QDir(app->Folder_Threads).filePath(QStringLiteral("Maker.THREADS"))),
              QStringLiteral("1,\"White\",16777215\r\nSTOP\r\n"));
    // Installed again, the list it replaces is kept beside it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Opening with WriteOnly alone empties the file first, so the source now holds just the Black
    // list.
    f.write("1,\"Black\",0\r\nSTOP\r\n");
    f.close();
    dialogs.answer(0);
    app->Event_OpenDocument(source);
    EXPECT_EQ(readText(QDir(app->Folder_Threads).filePath(QStringLiteral("Maker.THREADS"))),
              QStringLiteral("1,\"Black\",0\r\nSTOP\r\n"));
    // The backup name is the whole file name with .bak added, not the extension replaced, and it
    // holds the White list from the first installation.
    EXPECT_EQ(readText(QDir(app->Folder_Threads).filePath(QStringLiteral("Maker.THREADS.bak"))),
              QStringLiteral("1,\"White\",16777215\r\nSTOP\r\n"));
}

// The installed list's name is the program's own in its threads folder: whatever is planted there
// is never written through, and the user is told the list was not installed.
TEST_F(KestrovaTest, AThreadsDocumentIsNeverInstalledThroughWhatIsPlantedAtItsName) {
    app->Event_Open();
    const QString source = tmp.filePath(QStringLiteral("Maker.THREADS"));
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1,\"White\",16777215\r\nSTOP\r\n");
    f.close();
    const QString elsewhere = tmp.filePath(QStringLiteral("elsewhere"));
    const QString other = QDir(elsewhere).filePath(QStringLiteral("notes.txt"));
    // This path is never created by the test, so if it exists later, something wrote through the
    // dangling link.
    const QString missing = QDir(elsewhere).filePath(QStringLiteral("autostart.desktop"));
    const QString target = QDir(app->Folder_Threads).filePath(QStringLiteral("Maker.THREADS"));
    for (const int kind : {0, 1, 2}) { // a link to another file, a dangling link, a FIFO
        SCOPED_TRACE(kind);
        // Each round needs the name free, because neither a link nor a FIFO can be made over an
        // existing entry. Removing a link takes away the link itself, not the file it points to.
        QFile::remove(target);
        QFile::remove(target + QStringLiteral(".bak"));
        QDir(elsewhere).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(elsewhere));
        QFile o(other);
        ASSERT_TRUE(o.open(QIODevice::WriteOnly) && o.write("mine") == 4);
        o.close();
        if (kind == 0) ASSERT_TRUE(QFile::link(other, target));
        if (kind == 1) ASSERT_TRUE(QFile::link(missing, target));
        // Opening a FIFO for writing normally waits for a reader, so an installation that simply
        // opened the name could hang here instead of failing.
        if (kind == 2) ASSERT_EQ(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        // Cleared so that a message from the round before cannot satisfy this round's check.
        dialogs.shown.clear();
        dialogs.answer(0); // the installation asks first
        app->Event_OpenDocument(source);
        EXPECT_FALSE(dialogs.messages().filter(Strings::get("msgThreadListNotCopied")).isEmpty());
        ASSERT_TRUE(o.open(QIODevice::ReadOnly));
        EXPECT_EQ(o.readAll(), QByteArray("mine"));
        EXPECT_FALSE(QFileInfo::exists(missing));
        // One entry, notes.txt, may be left; the System filter also lists broken links and FIFOs,
        // so a stray one would be counted.
        EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(), 1);
    }
}

TEST_F(KestrovaTest, MissingDocumentGivesAMessage) {
    app->Event_OpenDocument(tmp.filePath(QStringLiteral("gone.chart")));
    // Asserted, not just expected, because the next line reads the first entry.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("gone.chart")));
}

TEST_F(KestrovaTest, RecentFilesKeepTenNewestFirstWithoutDuplicates) {
    EXPECT_EQ(app->recentfiles.size(), 11);
    EXPECT_EQ(app->recentfiles[0], QStringLiteral("<none>"));
    // Twelve additions go into a list that keeps ten: entry k ends up holding file 11 - k, so
    // entry 9 is file 2, and files 0 and 1 have dropped out.
    for (int i = 0; i < 12; ++i) app->AddRecentFile(QStringLiteral("/c/%1.chart").arg(i));
    EXPECT_EQ(app->recentfiles[0], QStringLiteral("/c/11.chart"));
    EXPECT_EQ(app->recentfiles[9], QStringLiteral("/c/2.chart"));
    // File 5 stands at entry 6 by now. Adding it again does not move it to the front, so file 11
    // stays first.
    app->AddRecentFile(QStringLiteral("/C/5.CHART")); // already listed, case aside
    EXPECT_EQ(app->recentfiles[0], QStringLiteral("/c/11.chart"));
}

} // namespace
