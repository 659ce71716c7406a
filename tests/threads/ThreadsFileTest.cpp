/*
 * Pins down the text format of thread lists and the handling of their files. Each line holds
 * number, name and colour, and a STOP line closes the list; parse turns bytes into threads, and
 * read and write do the same with files. The tests feed exact bytes to the reader, write lists and
 * read them back, and look up files by name in temporary folders. Problems with a file or its
 * content surface as ThreadsFileError, whereas a lookup that finds nothing gives an empty path.
 * The last tests hold the lists in the program's resources to the same format and check that they
 * reach the threads folder.
 */
#include "threads/ThreadsFile.h"
#include "AppFixture.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The texts are taken as UTF-8, so names with accents are spelled as bytes in the cases. Black is
// the default because a colour that can't be read also comes out as black.
ThreadEntry thread(const char* number, const char* name, QColor colour = QColor(0, 0, 0)) {
    return ThreadEntry{QString::fromUtf8(number), QString::fromUtf8(name), colour};
}

void writeBytes(const QString& path, const QByteArray& data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

QByteArray readBytes(const QString& path) {
    QFile f(path);
    // A file that can't be opened gives the same empty result as an empty file, so callers compare
    // with content they know.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct ReadCase {
    const char* what;
    QByteArray data;
    QList<ThreadEntry> threads;
    // True if a STOP line was met, false if the data simply ran out.
    bool closed;
};

// Lines are cut at every comma, even inside quotes: "Black, dark" leaves the name Black and puts
// the rest in the colour's place, which isn't a number and so gives 0, black. A colour counts as
// far as its leading digits go, so 12abc is 12, while a quoted 255 is 0. STOP is recognised in any
// case but only without a blank before it, and nothing after it is read.
TEST(ThreadsFile, ReadsByTheLineRules) {
    const QColor black(0, 0, 0), red(255, 0, 0), white(255, 255, 255);
    const ReadCase cases[] = {
        {"plain list",
         "\"310\",\"Black\",0\n\"B5200\",\"Snow White\",16777215\n\"STOP\",\"\",0\n",
         {thread("310", "Black"), thread("B5200", "Snow White", white)},
         true},
        {"colour with red in the low byte",
         "\"1\",\"a\",255\n\"2\",\"b\",65280\n\"3\",\"c\",16711680\n\"STOP\",\"\",0\n",
         {thread("1", "a", red), thread("2", "b", QColor(0, 255, 0)), thread("3", "c", QColor(0, 0, 255))},
         true},
        {"CR LF, CR and LF line ends",
         "\"1\",\"a\",1\r\n\"2\",\"b\",2\r\"3\",\"c\",3\n\"STOP\",\"\",0",
         {thread("1", "a", QColor(1, 0, 0)), thread("2", "b", QColor(2, 0, 0)),
          thread("3", "c", QColor(3, 0, 0))},
         true},
        {"blank line inside",
         "\"1\",\"a\",255\n\n\"2\",\"b\",255\n\"STOP\",\"\",0\n",
         {thread("1", "a", red), thread("", ""), thread("2", "b", red)},
         true},
        {"comma inside a quoted name",
         "\"310\",\"Black, dark\",255\n\"STOP\",\"\",0\n",
         {thread("310", "Black")},
         true},
        {"quotes inside number and name are dropped",
         "\"3\"10\",\"Bl\"\"ack\",255\n\"STOP\",\"\",0\n",
         {thread("310", "Black", red)},
         true},
        {"quoted colour", "\"310\",\"Black\",\"255\"\n\"STOP\",\"\",0\n", {thread("310", "Black")}, true},
        {"non-numeric colours",
         "\"1\",\"a\",red\n\"2\",\"b\",\n\"3\",\"c\"\n\"4\",\"d\",12abc\n\"STOP\",\"\",0\n",
         {thread("1", "a"), thread("2", "b"), thread("3", "c"), thread("4", "d", QColor(12, 0, 0))},
         true},
        {"blanks around the number stay",
         "\" 310 \",\" Black \",0\n\"STOP\",\"\",0\n",
         {thread(" 310 ", " Black ")},
         true},
        {"stop in lower case ends the list",
         "\"1\",\"a\",0\n\"stop\",\"\",0\n\"2\",\"b\",0\n",
         {thread("1", "a")},
         true},
        {"Stop without quotes and with more text",
         "\"1\",\"a\",0\nStop,whatever,99,x\n\"2\",\"b\",0\n",
         {thread("1", "a")},
         true},
        {"a blank before STOP makes it a thread",
         "\" STOP\",\"\",0\n\"STOP\",\"\",0\n",
         {thread(" STOP", "")},
         true},
        {"missing closing line keeps the last thread",
         "\"1\",\"a\",255\n\"2\",\"b\",255",
         {thread("1", "a", red), thread("2", "b", red)},
         false},
        {"missing closing line, last line ended", "\"1\",\"a\",255\n", {thread("1", "a", red)}, false},
        {"empty file", "", {}, false},
        {"only the closing line", "\"STOP\",\"\",0\r\n", {}, true},
        {"UTF-8 names", "\"1\",\"Gr\xc3\xbcn\",0\n\"STOP\",\"\",0\n", {thread("1", "Gr\xc3\xbcn")}, true},
        {"one-byte encoding", "\"1\",\"Gr\xfcn\",0\n\"STOP\",\"\",0\n", {thread("1", "Gr\xc3\xbcn")}, true},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ThreadsFile::Contents got = ThreadsFile::parse(c.data);
        EXPECT_EQ(got.closed, c.closed);
        // Stops this test on a wrong count, since the loop below indexes both lists by the same i.
        ASSERT_EQ(got.threads.size(), c.threads.size());
        for (qsizetype i = 0; i < got.threads.size(); ++i) {
            EXPECT_EQ(got.threads[i].number, c.threads[i].number) << i;
            EXPECT_EQ(got.threads[i].name, c.threads[i].name) << i;
            EXPECT_EQ(got.threads[i].colour, c.threads[i].colour) << i;
        }
    }
}

// The closing line doesn't count towards the limit, so 1000 threads fit with or without it. The
// 1001st makes parse throw instead of returning a shortened list.
TEST(ThreadsFile, ReadersWithFixedPlacesRefuseLongerLists) {
    QByteArray list;
    for (int i = 0; i < 1000; ++i)
        list += QByteArray::number(i) + ",x,0\n";
    EXPECT_EQ(ThreadsFile::parse(list + "STOP\n", 1000).threads.size(), 1000);
    EXPECT_EQ(ThreadsFile::parse(list, 1000).threads.size(), 1000);
    EXPECT_THROW(ThreadsFile::parse(list + "more,x,0\nSTOP\n", 1000), ThreadsFileError);
    EXPECT_EQ(ThreadsFile::parse(list + "more,x,0\nSTOP\n").threads.size(), 1001); // no limit
}

// A line far longer than any thread's is damage, wherever it stands; one at the bound still reads.
TEST(ThreadsFile, AnOverlongLineRefusesTheList) {
    // "310," has 4 bytes and ",0" has 2, so a name of 4096 - 6 = 4090 bytes makes the line exactly
    // 4096 long, not counting its line end.
    const QByteArray atBound = "310," + QByteArray(4096 - 6, 'n') + ",0";
    EXPECT_EQ(ThreadsFile::parse(atBound + "\nSTOP\n").threads.value(0).name.size(), 4096 - 6);
    // One list is a single line of 4097 bytes without a line end; the other has a good thread
    // first and then a line one byte over the bound. Both must be refused as a whole.
    for (const QByteArray& list : {QByteArray(4097, 'A'), "310,Black,0\n" + atBound + "x\r\nSTOP\n"})
        EXPECT_THROW(ThreadsFile::parse(list), ThreadsFileError) << list.size();
}

TEST(ThreadsFile, WriteThenReadGivesTheSameList) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Mine.threads"));
    // These entries come close to the format's limits without crossing them: blanks at the edges,
    // an empty number and name, a number that merely begins with "stop", and STOP as a name, which
    // closes nothing because only the number is looked at.
    const QList<ThreadEntry> threads = {
        thread("310", "Black"),
        thread("B5200", "Snow White", QColor(255, 255, 255)),
        thread(" 3 10 ", "  blanks kept  ", QColor(1, 2, 3)),
        thread("", "", QColor(250, 50, 3)),
        thread("\xc3\x89"
               "cru",
               "Ros\xc3\xa9 | tr\xc3\xa8s", QColor(0, 128, 255)),
        thread("stopper", "STOP", QColor(9, 9, 9)),
    };
    ThreadsFile::write(path, threads);
    const ThreadsFile::Contents back = ThreadsFile::read(path);
    EXPECT_TRUE(back.closed);
    EXPECT_EQ(back.threads, threads);
    // The exact bytes matter as well, since a reader and writer with the same mistake would still
    // agree with each other. White is 255 + 255 * 256 + 255 * 65536 = 16777215.
    EXPECT_TRUE(
        readBytes(path).startsWith("\"310\",\"Black\",0\n\"B5200\",\"Snow White\",16777215\n\" 3 10 \","));
    EXPECT_TRUE(readBytes(path).endsWith("\"STOP\",\"\",0\n"));

    // Writing an empty list replaces the earlier content and still closes the file, so it reads
    // back as a complete list without threads.
    ThreadsFile::write(path, {});
    EXPECT_EQ(readBytes(path), QByteArray("\"STOP\",\"\",0\n"));
}

// The reader cuts at commas, drops quotes and ends a line at CR or LF, so such texts would come
// back changed. The bad entry follows a good one, so the refusal must come before the old file is
// touched, even when part of the list was fine.
TEST(ThreadsFile, TextsTheFormatCannotCarryAreRefusedAndTheOldFileStays) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Mine.threads"));
    ThreadsFile::write(path, {thread("1", "a")});
    const QByteArray before = readBytes(path);
    for (const ThreadEntry& bad :
         {thread("310", "Black, dark"), thread("3,10", "Black"), thread("310", "Bl\"ack"),
          thread("310", "Black\ndark"), thread("31\r0", "Black")}) {
        EXPECT_THROW(ThreadsFile::write(path, {thread("2", "b"), bad}), ThreadsFileError)
            << bad.number.toStdString() << bad.name.toStdString();
        EXPECT_EQ(readBytes(path), before);
    }
}

TEST(ThreadsFile, FailuresToReadOrWriteSaySo) {
    QTemporaryDir dir;
    EXPECT_THROW(ThreadsFile::read(dir.filePath(QStringLiteral("none.threads"))), ThreadsFileError);
    // Writing doesn't create missing folders; it throws, so the folder has to exist beforehand.
    EXPECT_THROW(ThreadsFile::write(dir.filePath(QStringLiteral("no/such/folder/x.threads")), {}),
                 ThreadsFileError);
}

TEST(ThreadsFile, FilesAreFoundWithoutRegardToCase) {
    QTemporaryDir dir;
    // The extension counts in any case. A text file, a name that is nothing but the extension, and
    // a folder called sub.threads must all stay out of the list.
    for (const char* name : {"DMC.threads", "anchor.THREADS", "notes.txt", ".threads", "Madeira.Threads"})
        writeBytes(dir.filePath(QString::fromLatin1(name)), "\"STOP\",\"\",0\n");
    QDir(dir.path()).mkdir(QStringLiteral("sub.threads"));
    // Names come without their extension and sorted without regard to case; by character code DMC
    // would stand before anchor.
    EXPECT_EQ(ThreadsFile::listNames(dir.path()),
              (QStringList{QStringLiteral("anchor"), QStringLiteral("DMC"), QStringLiteral("Madeira")}));
    EXPECT_EQ(ThreadsFile::findFile(dir.path(), QStringLiteral("DMC.threads")),
              dir.filePath(QStringLiteral("DMC.threads")));
    // The path returned has the spelling on disk, not the one asked for, so it can be opened on
    // file systems that tell case apart.
    EXPECT_EQ(ThreadsFile::findFile(dir.path(), QStringLiteral("dmc.Threads")),
              dir.filePath(QStringLiteral("DMC.threads")));
    EXPECT_EQ(ThreadsFile::findFile(dir.path(), QStringLiteral("Anchor.threads")),
              dir.filePath(QStringLiteral("anchor.THREADS")));
    // The extension is part of the name to look up, so a bare DMC as given by listNames finds
    // nothing.
    EXPECT_TRUE(ThreadsFile::findFile(dir.path(), QStringLiteral("DMC")).isEmpty());
    EXPECT_TRUE(ThreadsFile::findFile(dir.path(), QStringLiteral("sub.threads")).isEmpty());
    EXPECT_TRUE(ThreadsFile::findFile(dir.path(), QString()).isEmpty());
    // A name from a setting never reaches outside the folder.
    QDir(dir.path()).mkdir(QStringLiteral("inner"));
    const QString inner = dir.filePath(QStringLiteral("inner"));
    // The file does exist one level up, so the empty result comes from the folder part of the
    // name. The absolute path on the next line is refused in the same way, even though it points
    // into the searched folder.
    EXPECT_TRUE(ThreadsFile::findFile(inner, QStringLiteral("../DMC.threads")).isEmpty());
    EXPECT_TRUE(ThreadsFile::findFile(dir.path(), dir.filePath(QStringLiteral("DMC.threads"))).isEmpty());
    EXPECT_EQ(ThreadsFile::listName(QStringLiteral("_My Threads.threads")), QStringLiteral("_My Threads"));
}

TEST(ThreadsFile, ShippedListsAreWholeAndClosed) {
    const struct {
        const char* file;
        qsizetype threads;
        const char* someNumber;
    } lists[] = {
        {"DMC.threads", 489, "310"}, {"Anchor.threads", 445, "403"}, {"Madeira.threads", 369, "403"}};
    for (const auto& list : lists) {
        SCOPED_TRACE(list.file);
        const auto got =
            ThreadsFile::read(QStringLiteral(":/support/threads/") + QString::fromLatin1(list.file), 999);
        EXPECT_TRUE(got.closed);
        EXPECT_EQ(got.threads.size(), list.threads);
        QSet<QString> numbers;
        for (const ThreadEntry& t : got.threads) {
            EXPECT_FALSE(t.number.isEmpty());
            EXPECT_FALSE(t.name.isEmpty());
            EXPECT_EQ(t.number, t.number.trimmed());
            // Upper case makes numbers that differ only in case collide in the set. Since matching
            // ignores case, such a pair could not be told apart.
            numbers.insert(t.number.toUpper());
        }
        EXPECT_EQ(numbers.size(), got.threads.size()); // numbers unique
        EXPECT_TRUE(numbers.contains(QString::fromLatin1(list.someNumber)));
    }
}

using ShippedThreadsTest = AppFixture;

TEST_F(ShippedThreadsTest, MakerListsReachTheThreadsFolderAtFirstStart) {
    // The folder is examined only after Event_Open has run, as the lists are expected to be there
    // from then on.
    app->Event_Open();
    EXPECT_EQ(ThreadsFile::listNames(app->Folder_Threads),
              (QStringList{QStringLiteral("Anchor"), QStringLiteral("DMC"), QStringLiteral("Madeira")}));
    const QString dmc = ThreadsFile::findFile(app->Folder_Threads, QString::fromLatin1(ThreadsFile::kDMC));
    // An empty path means not found, so the test stops here instead of trying to read it.
    ASSERT_FALSE(dmc.isEmpty());
    EXPECT_EQ(ThreadsFile::read(dmc).threads.size(), 489);
}

} // namespace
