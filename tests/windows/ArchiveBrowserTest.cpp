// The chart archive browser: which archives and entries it lists, and copying one out to open it.
#include "AppFixture.h"
#include "ZipFixture.h"
#include "chart/ChartArchive.h"
#include "chart/ChartFile.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "platform/ZipReader.h"
#include "windows/frmArchive.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <minizip/zip.h>

namespace {

// One entry of an archive to be written. Tests that do not look at the date can leave it out.
struct Entry {
    QString name;
    QByteArray bytes;
    QDateTime date = QDateTime(QDate(2024, 5, 3), QTime(14, 22, 10));
};

// Writes the entries in the given order and with their names exactly as passed, so that names with
// "../" or a leading "/" can be made too. A failing ASSERT leaves only this function; the calling
// test goes on.
void writeZip(const QString& path, const std::vector<Entry>& entries) {
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const Entry& e : entries) {
        zip_fileinfo info{};
        info.tmz_date.tm_year = uInt(e.date.date().year());
        // minizip counts months from 0, so May goes in as 4, while the year is given in full.
        info.tmz_date.tm_mon = uInt(e.date.date().month() - 1);
        info.tmz_date.tm_mday = uInt(e.date.date().day());
        info.tmz_date.tm_hour = uInt(e.date.time().hour());
        info.tmz_date.tm_min = uInt(e.date.time().minute());
        info.tmz_date.tm_sec = uInt(e.date.time().second());
        // The last argument asks for zip64 records. They can lengthen the extra field of the local
        // header, so code that looks for an entry's data must read that field's length.
        ASSERT_EQ(zipOpenNewFileInZip64(zip, e.name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                        Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, e.bytes.constData(), unsigned(e.bytes.size())), ZIP_OK);
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
}

// Starts the program with chart folders of its own for each test. folder is the Documents folder,
// which the browser both searches for archives and copies entries into.
class ArchiveBrowser : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
        app->Event_Open();
        folder = app->specialfolderdocuments;
    }
    void TearDown() override {
        // Charts a test has opened are closed before the base class takes the program down.
        closeAllCharts();
        AppFixture::TearDown();
    }
    // Builds a whole chart file in memory. The title is what lets a test tell later which chart
    // was opened.
    QByteArray chartBytes(const char* title) {
        Chart c;
        c.ChartWidth = 12;
        c.ChartHeight = 9;
        c.ChartTitle = QString::fromLatin1(title);
        return buildChartFile(c, false, QStringLiteral("Kestrova"));
    }
    // Collects one column from top to bottom, so that a listing is compared whole, its order
    // included.
    static QStringList column(const QTreeWidget* list, int col) {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(col);
        return out;
    }
    QString folder;
};

// The cases turn on the text "strova": with a letter before it the name qualifies, at the very
// start it does not. Letter case is ignored, and anything after ".zip" rules a name out.
TEST(ChartArchiveNames, MarkerAfterTheFirstLetterAndArchiveZipAtTheEnd) {
    const struct {
        const char* name;
        bool qualifies;
    } cases[] = {
        {"Kestrova_202405_archive.zip", true}, {"KESTROVA_202406_ARCHIVE.ZIP", true},
        {"xstrova_archive.zip", true},         {"strova_archive.zip", false},
        {"Kestrova_202405_archive.zip.bak", false}, {"Kestrova_202405.zip", false},
        {"Other_archive.zip", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isChartArchiveName(QString::fromLatin1(c.name), QStringLiteral("Kestrova")), c.qualifies) << c.name;
}

TEST_F(ArchiveBrowser, ListsChartEntriesOfQualifyingArchivesOnly) {
    // Of these three entries only the .txt is left out; the .chart ending counts in any letter
    // case.
    writeZip(QDir(folder).filePath("Kestrova_202405_archive.zip"),
             {{"3700000001Roses.chart", "a"}, {"3700000002notes.txt", "b"}, {"3700000003My.CHART", "c"}});
    writeZip(QDir(folder).filePath("KESTROVA_202406_ARCHIVE.ZIP"),
             {{"3700000009Tulip.chart", "d", QDateTime(QDate(2024, 6, 1), QTime(8, 0, 6))}});
    writeZip(QDir(folder).filePath("strova_archive.zip"), {{"1Never.chart", "e"}});
    // The name qualifies but the content is no zip: it adds no rows and does not keep the other
    // archives from being listed.
    writeAll(QDir(folder).filePath("Kestrova_202407_archive.zip"), "not a zip at all");

    frmArchive w(folder);
    EXPECT_EQ(w.size(), QSize(806, 452));
    EXPECT_EQ(column(w.lstOldFiles(), 0),
              (QStringList{"3700000001Roses.chart", "3700000003My.CHART", "3700000009Tulip.chart"}));
    EXPECT_EQ(column(w.lstOldFiles(), 1),
              (QStringList{"2024-05-03 14:22:10", "2024-05-03 14:22:10", "2024-06-01 08:00:06"}));
    EXPECT_FALSE(w.btnOpen()->isEnabled());
    w.lstOldFiles()->setCurrentItem(w.lstOldFiles()->topLevelItem(2));
    EXPECT_TRUE(w.btnOpen()->isEnabled());
    // Clearing the selection leaves the button enabled, so btnOpen_Action has to cope with no
    // selection by itself.
    w.lstOldFiles()->clearSelection();
    EXPECT_TRUE(w.btnOpen()->isEnabled());
    w.btnOpen_Action(); // nothing selected: nothing happens
    EXPECT_EQ(w.result(), 0);
}

TEST_F(ArchiveBrowser, OpenCopiesTheEntryOutWholeAndOpensIt) {
    const QByteArray rose = chartBytes("Archived rose");
    // Larger than one read of the copy, and not compressible.
    QByteArray noise(2'500'000, Qt::Uninitialized);
    for (char& c : noise)
        c = char(QRandomGenerator::global()->bounded(256));
    writeZip(QDir(folder).filePath("Kestrova_202405_archive.zip"),
             {{"3700000001Rose.chart", rose}, {"3700000002Big.chart", noise}});
    {
        frmArchive w(folder);
        w.lstOldFiles()->setCurrentItem(w.lstOldFiles()->topLevelItem(1));
        w.btnOpen_Action();
        // This entry is noise and no chart, so only the copied bytes are checked, by hash to keep
        // a failure's message short.
        EXPECT_EQ(QCryptographicHash::hash(readAll(QDir(folder).filePath("3700000002Big.chart")),
                                           QCryptographicHash::Sha256),
                  QCryptographicHash::hash(noise, QCryptographicHash::Sha256));
    }
    // Whatever charts and messages the noise left behind are cleared before the real chart is
    // opened.
    closeAllCharts();
    dialogs.clear();
    frmArchive w(folder);
    w.lstOldFiles()->setCurrentItem(w.lstOldFiles()->topLevelItem(0));
    w.btnOpen_Action();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    const QString copy = QDir(folder).filePath("3700000001Rose.chart");
    EXPECT_EQ(readAll(copy), rose);
    DesignWindow* opened = nullptr;
    // A slot in charts can be null, so each one is tested before its title is read.
    for (DesignWindow* c : app->charts)
        if (c && c->ChartTitle == u"Archived rose") opened = c;
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->windowTitle().contains(QStringLiteral("3700000001Rose")));
    EXPECT_TRUE(app->recentfiles.contains(copy));
}

TEST_F(ArchiveBrowser, NamesThatLeaveTheFolderAndFailedCopiesAreRefused) {
    const QString outside = QDir(folder).filePath("../x.chart");
    writeZip(QDir(folder).filePath("Kestrova_202405_archive.zip"),
             {{"../x.chart", "evil"}, {"/tmp/abs.chart", "evil"}, {"3700000001Busy.chart", "x"}});
    QDir(folder).mkdir("3700000001Busy.chart"); // a folder of the entry's name
    frmArchive w(folder);
    ASSERT_EQ(w.lstOldFiles()->topLevelItemCount(), 3);
    // The entries fail for different reasons: one climbs out with "../", one is an absolute path,
    // and one fits the folder but finds its name taken by a folder. Each gives exactly one
    // message, with the entry's name in it.
    for (int row = 0; row < 3; ++row) {
        dialogs.clear();
        w.lstOldFiles()->setCurrentItem(w.lstOldFiles()->topLevelItem(row));
        w.btnOpen_Action();
        EXPECT_EQ(dialogs.messages(),
                  QStringList(QStringLiteral("Error retrieving file ") + w.lstOldFiles()->topLevelItem(row)->text(0)));
        EXPECT_EQ(w.result(), 0) << "the browser stays open";
    }
    EXPECT_FALSE(QFileInfo::exists(outside));
    // A file of this name may be there for other reasons, so only one that holds the entry's bytes
    // counts as a failure.
    EXPECT_FALSE(QFileInfo::exists("/tmp/abs.chart") && readAll("/tmp/abs.chart") == "evil");
}

TEST_F(ArchiveBrowser, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
    writeZip(QDir(folder).filePath("Kestrova_202405_archive.zip"), {{"3700000001Rose.chart", chartBytes("new")}});
    const QString copy = QDir(folder).filePath("3700000001Rose.chart");
    writeAll(copy, "mine");
    frmArchive w(folder);
    w.lstOldFiles()->setCurrentItem(w.lstOldFiles()->topLevelItem(0));
    // The answer is queued first, because the question comes up inside the action below.
    dialogs.answers.enqueue(1); // No
    w.btnOpen_Action();
    EXPECT_EQ(readAll(copy), QByteArray("mine"));
    EXPECT_EQ(w.result(), 0);
    // The question, and no failure message after it.
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().value(0).contains(QStringLiteral("3700000001Rose.chart")));
}

// A link planted under the entry's name in Documents: after the replace question the copy takes
// the name itself; the file the link pointed at is not written.
TEST_F(ArchiveBrowser, ALinkUnderTheEntryNameIsReplacedNotWrittenThrough) {
    writeZip(QDir(folder).filePath("Kestrova_202405_archive.zip"), {{"3700000001Rose.chart", chartBytes("new")}});
    QTemporaryDir elsewhere;
    const QString victim = QDir(elsewhere.path()).filePath("victim.txt");
    writeAll(victim, "victim");
    const QString copy = QDir(folder).filePath("3700000001Rose.chart");
    ASSERT_TRUE(QFile::link(victim, copy));
    ArchivedChart row{QStringLiteral("3700000001Rose.chart"), {}, QDir(folder).filePath("Kestrova_202405_archive.zip")};
    QString why;
    // Called directly rather than through the browser, with a callback that agrees to the
    // replacement. Success returns the path of the copy.
    EXPECT_EQ(extractArchivedChart(row, folder, 1 << 20, [](const QString&) { return true; }, &why), copy);
    EXPECT_EQ(readAll(victim), QByteArray("victim"));
    // Reading through a link would show the right bytes as well, so this check is what proves that
    // the name now holds a file of its own.
    EXPECT_FALSE(QFileInfo(copy).isSymLink());
    EXPECT_EQ(readAll(copy), chartBytes("new"));
}

// Entries are opened where the listing found them, also when two share a name; a position that
// no longer names the entry is refused.
TEST_F(ArchiveBrowser, ZipReaderOpensListedEntriesByPosition) {
    const QString path = QDir(folder).filePath("t.zip");
    writeZip(path, {{"a.chart", "first"}, {"b.chart", "second"}, {"a.chart", "third"}});
    platform::ZipReader zip(path);
    const std::vector<platform::ZipEntry> entries = zip.entries();
    ASSERT_EQ(entries.size(), 3u);
    QStringList read;
    // The entries are opened from last to first. A reader that went by name would give the same
    // text for both a.chart entries, and one that simply moved on would give them in the wrong
    // order.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        ASSERT_TRUE(zip.openEntry(*it));
        bool ok = false;
        // 100 bytes are more than any of the three entries holds, so one read takes it whole.
        read << QString::fromLatin1(zip.read(100, &ok));
        EXPECT_TRUE(ok);
        zip.closeEntry();
    }
    EXPECT_EQ(read, (QStringList{"third", "second", "first"}));
    // Keeps the position of the first entry but carries the name found at the second, so position
    // and name disagree.
    platform::ZipEntry moved = entries[0];
    moved.name = QStringLiteral("b.chart");
    EXPECT_FALSE(zip.openEntry(moved));
    // The same archive from memory lists the same.
    platform::ZipReader inMemory(readAll(path));
    EXPECT_EQ(inMemory.entries().size(), 3u);
}

TEST_F(ArchiveBrowser, ZipReaderStreamsAndReportsDamage) {
    const QString path = QDir(folder).filePath("t.zip");
    writeZip(path, {{"a.chart", QByteArray(1000, 'a')}});
    platform::ZipReader zip(path);
    ASSERT_TRUE(zip.isOpen());
    ASSERT_TRUE(zip.openEntry("a.chart"));
    QByteArray all;
    bool ok = true;
    // An empty block ends the loop; ok then tells the end of the entry from a failed read.
    for (QByteArray b = zip.read(300, &ok); !b.isEmpty(); b = zip.read(300, &ok))
        all += b;
    EXPECT_TRUE(ok);
    EXPECT_EQ(all, QByteArray(1000, 'a'));
    // Entry names are matched in their exact letter case, unlike the .chart ending in the
    // browser's listing.
    EXPECT_FALSE(zip.openEntry("A.CHART"));
    // A flipped byte in the stored data fails the read or the check at the end.
    QByteArray bytes = readAll(path);
    // Numbers in a zip header have their low byte first. Going through uchar keeps a byte above
    // 127 from turning negative.
    const auto le16 = [&bytes](qsizetype at) { return int(uchar(bytes[at])) | int(uchar(bytes[at + 1])) << 8; };
    // A local header has 30 fixed bytes, then the name, whose length stands at offset 26, then the
    // extra field, whose length stands at 28. For a.chart that makes 30 + 7 plus the extra field.
    const qsizetype data = 30 + le16(26) + le16(28); // past the first local header
    // XOR with a value other than 0 is sure to change the byte, here the second one of the
    // compressed data.
    bytes[data + 1] = char(bytes[data + 1] ^ 0x5A);
    writeAll(path, bytes);
    platform::ZipReader damaged(path);
    ASSERT_TRUE(damaged.openEntry("a.chart"));
    bool good = true;
    // The bytes do not matter, so the body is empty. The loop stops at the first failed read, so a
    // later one cannot overwrite good.
    for (QByteArray b = damaged.read(300, &good); good && !b.isEmpty(); b = damaged.read(300, &good)) {
    }
    EXPECT_FALSE(good);
}

// Blocks are sized from what an entry's header claims; whatever it claims, reading in large blocks
// gives the same bytes as reading in small ones.
TEST_F(ArchiveBrowser, ZipReaderReadsTheSameWhateverAnEntryClaimsToHold) {
    const QByteArray bytes = QByteArray(5000, 'x') + "end";
    const struct Case {
        const char* what;
        // The size written into the header; -1 keeps the true one, 5003 bytes.
        qint64 claimed;
    } cases[] = {{"true size", -1}, {"claims nothing", 0}, {"claims less", 100}, {"claims more", 1 << 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = QDir(folder).filePath("claims.zip");
        ASSERT_TRUE(writeTestZip(path, {{QStringLiteral("a.chart"), bytes, c.claimed}}));
        // Returns the bytes together with the last ok, so two block sizes also have to agree on
        // whether reading failed.
        const auto readAllOf = [&](qint64 block) {
            platform::ZipReader zip(path);
            EXPECT_TRUE(zip.openEntry(QStringLiteral("a.chart")));
            QByteArray all;
            bool ok = true;
            for (QByteArray b = zip.read(block, &ok); ok && !b.isEmpty(); b = zip.read(block, &ok))
                all += b;
            return std::pair{all, ok};
        };
        // Blocks of 7 take hundreds of reads for 5003 bytes, while 1 << 20 asks for more than the
        // whole entry at once.
        const auto small = readAllOf(7);
        EXPECT_EQ(readAllOf(1 << 20), small);
        // Only the true size has to give all the bytes and success. For a false claim it is enough
        // that both block sizes end alike.
        if (c.claimed < 0) {
            EXPECT_EQ(small, std::pair(bytes, true));
        }
    }
}

} // namespace
