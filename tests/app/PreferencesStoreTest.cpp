// The preferences store: typed text forms, the file codec and safe saving.
#include "AppFixture.h"
#include "app/Kestrova.h"
#include "base/Preferences.h"
#include "platform/FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cerrno>
#include <limits>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Every test that stores something starts here, because a store that has not been through
// Initialise drops what is set and keeps no defaults.
Preferences freshStore() {
    Preferences p;
    p.Initialise();
    return p;
}

// Reading a missing key is also a write: the default goes into the store as text. The order of the
// steps matters, since each later expectation depends on what an earlier read or set left behind.
TEST(PreferencesStore, KeysIgnoreLetterCaseAndDefaultsAreStored) {
    Preferences p = freshStore();
    EXPECT_EQ(p.GetPrefInt(QStringLiteral("defWidth"), 200), 200);
    EXPECT_EQ(p.value(QStringLiteral("DEFWIDTH")), QStringLiteral("200"));
    // The default 100 is ignored because the first read already stored 200 under another spelling
    // of the same key.
    EXPECT_EQ(p.GetPrefInt(QStringLiteral("DefWidth"), 100), 200);
    p.SetPref(QStringLiteral("DEFwidth"), 50);
    EXPECT_EQ(p.count(), 1);
    EXPECT_EQ(p.keys(), QStringList{QStringLiteral("defWidth")}); // the first spelling is kept
    EXPECT_EQ(p.GetPrefInt(QStringLiteral("defwidth"), 0), 50);
}

TEST(PreferencesStore, TypedTextForms) {
    Preferences p = freshStore();
    // A default-constructed QLocale takes the current default, so this must come before setDefault
    // to have something to restore.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German)); // comma decimals must not leak into the file
    p.SetPref(QStringLiteral("d"), 12.7);
    p.SetPref(QStringLiteral("n"), -0.5);
    // At three decimals this rounds to zero, and the text must then lose its minus sign: 0.000,
    // not -0.000.
    p.SetPref(QStringLiteral("z"), -0.0001);
    p.SetPref(QStringLiteral("i"), qint64(-1));
    p.SetPref(QStringLiteral("b"), false);
    // The alpha of 10 is not stored; only red, green and blue reach the text.
    p.SetPref(QStringLiteral("c"), QColor(255, 0, 0, 10));
    // The default locale is shared by the whole process, so it is put back before anything else
    // runs.
    QLocale::setDefault(before);
    EXPECT_EQ(p.value(QStringLiteral("d")), QStringLiteral("12.700"));
    EXPECT_EQ(p.value(QStringLiteral("n")), QStringLiteral("-0.500"));
    EXPECT_EQ(p.value(QStringLiteral("z")), QStringLiteral("0.000"));
    EXPECT_EQ(p.value(QStringLiteral("i")), QStringLiteral("-1"));
    EXPECT_EQ(p.value(QStringLiteral("b")), QStringLiteral("false"));
    EXPECT_EQ(p.value(QStringLiteral("c")), QStringLiteral("255,0,0"));
    EXPECT_DOUBLE_EQ(p.GetPrefDouble(QStringLiteral("d"), 0), 12.7);
}

TEST(PreferencesStore, NumbersAtTheStartOfATextRoundDown) {
    // The number is read from the start of the text and rounded towards minus infinity, so -2.5
    // gives -3, and "12abc" gives 12. Text that does not begin with a number gives 0, and a
    // leading space counts as such. The largest 64-bit value must come back exactly: as a double
    // it becomes 2^63, which no longer fits, so the whole number cannot be taken by way of a
    // double. Anything outside 64 bits gives the minimum, even the positive 1e20.
    const struct {
        const char* text;
        qint64 whole;
        double number;
    } cases[] = {
        {"3.9", 3, 3.9},
        {"-3.9", -4, -3.9},
        {"-2.5", -3, -2.5},
        {"-3.000", -3, -3},
        {"12abc", 12, 12},
        {"abc", 0, 0},
        {"", 0, 0},
        {"-", 0, 0},
        {" 5", 0, 0},
        {"7.", 7, 7},
        {"9223372036854775807", std::numeric_limits<qint64>::max(), 9223372036854775807.0},
        {"99999999999999999999", std::numeric_limits<qint64>::min(), 1e20},
        {"-9223372036854775808.5", std::numeric_limits<qint64>::min(), -9223372036854775808.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Preferences::leadingFloor(QString::fromLatin1(c.text)), c.whole);
        EXPECT_DOUBLE_EQ(Preferences::leadingNumber(QString::fromLatin1(c.text)), c.number);
    }
}

// A ranged read holds the number to its range; a number past 64 bits reads as the end on its side.
TEST(PreferencesStore, RangedIntegersReadAsTheNearestEnd) {
    // The twenty-nines row shows why this is not leadingFloor followed by a clamp: that would give
    // the 64-bit minimum and so 1, where 100 is wanted. Unreadable text counts as 0 before the
    // range is applied, so "garbage" gives 1 in 1 to 100 but 0 in -5 to 5. Rounding down still
    // holds: -3.5 gives -4.
    const struct {
        const char* text;
        qint64 lowest, highest, value;
    } cases[] = {
        {"99999999999999999999", 1, 100, 100},
        {"-99999999999999999999", 1, 100, 1},
        {"9223372036854775807", 0, 255, 255},
        {"-9223372036854775808.5", -10, 10, -10},
        {"-2", 1, 100, 1},
        {"0", 1, 100, 1},
        {"garbage", 1, 100, 1},
        {"garbage", -5, 5, 0},
        {"", 3, 9, 3},
        {"-3.5", -10, 10, -4},
        {"42abc", 0, 99, 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Preferences::leadingFloorWithin(QString::fromLatin1(c.text), c.lowest, c.highest), c.value);
        Preferences p = freshStore();
        p.SetPref(QStringLiteral("k"), QString::fromLatin1(c.text));
        // No row expects 7, so a read that wrongly fell back to the default would show up here.
        EXPECT_EQ(p.GetPrefInt(QStringLiteral("k"), 7, c.lowest, c.highest), c.value);
        EXPECT_EQ(p.value(QStringLiteral("k")), QString::fromLatin1(c.text)); // the stored text stays
    }
    Preferences p = freshStore();
    // With no entry the default is returned and stored, just as in the read without a range.
    EXPECT_EQ(p.GetPrefInt(QStringLiteral("missing"), 20, 1, 100), 20);
    EXPECT_EQ(p.value(QStringLiteral("missing")), QStringLiteral("20"));
}

TEST(PreferencesStore, BooleansAndColoursReadBack) {
    Preferences p = freshStore();
    // Only the word "true", in any letter case, reads as true. Everything else is false, including
    // "1", "yes" and empty text, and does not fall back to the default.
    const struct {
        const char* text;
        bool value;
    } booleans[] = {{"TRUE", true}, {"True", true}, {"true", true},
                    {"yes", false}, {"1", false},   {"", false}};
    for (const auto& b : booleans) {
        p.SetPref(QStringLiteral("flag"), QString::fromLatin1(b.text));
        // The default passed is the opposite of the expected answer, so returning it by mistake
        // fails the check.
        EXPECT_EQ(p.GetPrefBoolean(QStringLiteral("flag"), !b.value), b.value) << b.text;
    }

    const QColor fallback(1, 2, 3);
    // Each of the first three pieces is read as a leading whole number and held to 0 to 255:
    // "300,-5,7.9" becomes 255, 0, 7, and letters become 0. A fourth piece is ignored. Only text
    // without a comma is overwritten by the read.
    const struct {
        const char* stored;
        QColor read;
        const char* storedAfter;
    } colours[] = {
        {"10,20,30,40", QColor(10, 20, 30), "10,20,30,40"},
        {"12,34", fallback, "12,34"}, // too few pieces: default, text kept
        {"red", fallback, "1,2,3"},   // no comma: replaced by the default's form
        {"a,b,c", QColor(0, 0, 0), "a,b,c"},
        {"300,-5,7.9", QColor(255, 0, 7), "300,-5,7.9"},
    };
    for (const auto& c : colours) {
        SCOPED_TRACE(c.stored);
        p.SetPref(QStringLiteral("colour"), QString::fromLatin1(c.stored));
        EXPECT_EQ(p.GetPrefColor(QStringLiteral("colour"), fallback), c.read);
        // This must follow the read, since the read itself may replace the stored text.
        EXPECT_EQ(p.value(QStringLiteral("colour")), QString::fromLatin1(c.storedAfter));
    }
    EXPECT_EQ(p.GetPrefColor(QStringLiteral("missing"), QColor(0x20, 0xFF, 0x20)), QColor(0x20, 0xFF, 0x20));
    EXPECT_EQ(p.value(QStringLiteral("missing")), QStringLiteral("32,255,32"));
}

TEST(PreferencesStore, FileLinesAreParsedOrSkipped) {
    // The separator is an equals sign with one space on each side, so "DefWidth=200" is skipped.
    // Further spaces belong to the key, and a second separator ends the value: "x = 1 = 2" keeps
    // only "1". A plus sign stays a plus, and an unfinished escape such as "%2" is left as it
    // stands. The key and value of a skipped row are not looked at.
    const struct {
        const char* line;
        bool kept;
        const char* key;
        const char* value;
    } cases[] = {
        {"File0 = %2FCharts%2FRose%201.chart", true, "File0", "/Charts/Rose 1.chart"},
        {"x = 1 = 2", true, "x", "1"},
        {"empty = ", true, "empty", ""},
        {"name = caf%C3%A9", true, "name", "caf\xc3\xa9"},
        {"plus = a+b%2", true, "plus", "a+b%2"},
        {" spaced  = v", true, " spaced ", "v"},
        {"DefWidth=200", false, "", ""},
        {"no equals sign", false, "", ""},
        {"", false, "", ""},
        {"bad = %FF%FE", false, "", ""}, // not UTF-8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto pair = Preferences::parseLine(QString::fromUtf8(c.line));
        // An assertion rather than an expectation, because the pair is dereferenced below.
        ASSERT_EQ(pair.has_value(), c.kept);
        if (!c.kept) continue;
        EXPECT_EQ(pair->first, QString::fromUtf8(c.key));
        EXPECT_EQ(pair->second, QString::fromUtf8(c.value));
    }
}

TEST(PreferencesStore, LinesSplitAtEveryKindOfLineEnd) {
    // A carriage return followed by a line feed is one line end; counted as two, it would put an
    // empty line between "a" and "b".
    EXPECT_EQ(
        splitTextLines(QStringLiteral("a\r\nb\nc\rd")),
        (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    // The final line end closes the blank line and does not start a third one.
    EXPECT_EQ(splitTextLines(QStringLiteral("a\r\n\r\n")), (QStringList{QStringLiteral("a"), QString()}));
    EXPECT_TRUE(splitTextLines(QString()).isEmpty());
}

TEST(PreferencesStore, BeforeInitialiseNothingIsStored) {
    Preferences p;
    p.SetPref(QStringLiteral("a"), 1.5);
    // The default is returned but not stored either, which the count of 0 confirms.
    EXPECT_EQ(p.GetPrefInt(QStringLiteral("a"), 7), 7);
    EXPECT_EQ(p.count(), 0);
}

// Adds the two paths these tests look at: the preferences file in the application data directory
// and the debug log in the documents directory.
class PreferencesFileTest : public AppFixture {
protected:
    QString prefsPath() const { return QDir(appData()).filePath(QStringLiteral("StitchPrefsNew.txt")); }
    QString logText() const {
        return readText(QDir(documents()).filePath(QStringLiteral("stitchdebug.txt")));
    }
};

TEST_F(PreferencesFileTest, FileIsKeyEqualsEncodedValueWithCrLf) {
    Preferences p = freshStore();
    p.SetPref(QStringLiteral("File0"), QStringLiteral("/Charts/Rose 1.chart"));
    p.SetPref(QStringLiteral("HighLiteColor"), QColor(255, 0, 0));
    p.SavePrefs();
    // Values are percent-encoded, down to the slash, space and comma, while the dot stays. One
    // more line end follows the last entry.
    EXPECT_EQ(readText(prefsPath()),
              QStringLiteral("File0 = %2FCharts%2FRose%201.chart\r\nHighLiteColor = 255%2C0%2C0\r\n\r\n"));
}

TEST_F(PreferencesFileTest, AwkwardValuesSurviveSaveAndLoad) {
    Preferences p = freshStore();
    // Holds what could break the line format: the separator, something that looks like an escape,
    // a bare percent sign, a line break, a tab and non-ASCII letters.
    const QString awkward = QStringLiteral("a = b %41 100%\r\nnext line\ttab é ✔");
    p.SetPref(QStringLiteral("awkward"), awkward);
    p.SetPref(QStringLiteral("blank"), QString());
    p.SavePrefs();
    const QString text = readText(prefsPath());
    // The line break inside the value would make this 4 if it were written unencoded.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 3); // two lines and the closing line end
    // One separator for each entry; an unencoded one inside the value would make this 3 and cut
    // the value short on loading.
    EXPECT_EQ(text.count(QStringLiteral(" = ")), 2);

    Preferences back = freshStore();
    ASSERT_TRUE(back.GetPrefs(prefsPath()));
    EXPECT_EQ(back.value(QStringLiteral("awkward")), awkward);
    EXPECT_EQ(back.value(QStringLiteral("blank")), QString());
    EXPECT_EQ(back.count(), 2);
}

TEST_F(PreferencesFileTest, ReadingKeepsOtherEntriesAndTheLaterDuplicateWins) {
    QFile f(prefsPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Mixes all three line ends and leaves the last line unfinished. Colour appears twice in
    // different letter case, and DefWidth lacks the spaces around its equals sign.
    f.write("Colour = blue\r\nDefWidth=5\nCOLOUR = green\rkept = 1");
    f.close();
    Preferences p = freshStore();
    p.SetPref(QStringLiteral("other"), QStringLiteral("stays"));
    ASSERT_TRUE(p.GetPrefs(prefsPath()));
    // Loading merges into the store: "other" from before, plus Colour and "kept" from the file.
    EXPECT_EQ(p.count(), 3);
    EXPECT_EQ(p.value(QStringLiteral("colour")), QStringLiteral("green"));
    EXPECT_EQ(p.value(QStringLiteral("other")), QStringLiteral("stays"));
    EXPECT_EQ(p.value(QStringLiteral("kept")), QStringLiteral("1"));
    EXPECT_FALSE(p.contains(QStringLiteral("DefWidth")));
}

TEST_F(PreferencesFileTest, EmptyStoreAndMissingFile) {
    Preferences p = freshStore();
    p.SavePrefs();
    // Even with no entries the closing line end is written, and the file then loads successfully
    // as zero entries.
    EXPECT_EQ(readText(prefsPath()), QStringLiteral("\r\n"));
    EXPECT_TRUE(p.GetPrefs(prefsPath()));
    EXPECT_EQ(p.count(), 0);

    EXPECT_FALSE(p.GetPrefs(QDir(appData()).filePath(QStringLiteral("nothing.txt"))));
    EXPECT_TRUE(logText().contains(QStringLiteral("Prefs does not exist")));
}

TEST_F(PreferencesFileTest, UninitialisedStoreWritesNothing) {
    Preferences p;
    p.SavePrefs();
    EXPECT_FALSE(QFile::exists(prefsPath()));
    EXPECT_TRUE(logText().contains(QStringLiteral("Unexpected error in writing prefs to ")));
}

// A write that cannot complete leaves the previous file as it was and says so.
TEST_F(PreferencesFileTest, FailedWriteLeavesThePreviousFileIntact) {
    Preferences p = freshStore();
    p.SetPref(QStringLiteral("DefWidth"), 80);
    p.SavePrefs();
    const QString before = readText(prefsPath());
    ASSERT_FALSE(before.isEmpty());

    // The values alone come to 400 times 40, or 16,000 characters, well past the limit set below.
    for (int i = 0; i < 400; ++i)
        p.SetPref(QStringLiteral("key%1").arg(i), QString(40, u'x'));
    // Files may not grow past 4 KiB while the save runs, so the new text cannot be written.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be restored
    // afterwards. A write past the limit also raises SIGXFSZ, which ends the process unless the
    // signal is ignored or handled.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    p.SavePrefs();
    // The limit covers every file the process writes, so it is lifted as soon as the save returns.
    setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_EQ(readText(prefsPath()), before);
    // With the system's reason, which says what to do about it.
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("There was a problem saving the prefs file.\n\n“") + prefsPath() +
                                 QStringLiteral("”: ") + platform::failureText(EFBIG) + u'.'))
        << dialogs.messages().join(u'|').toStdString();
    // The failed save must not leave a partly written file with a similar name beside the real
    // one.
    EXPECT_EQ(QDir(appData()).entryList({QStringLiteral("StitchPrefsNew*")}, QDir::Files).size(), 1);
}

// The preferences file is the program's own name: whatever is planted there is never written
// through, and the user is told the preferences were not saved.
TEST_F(PreferencesFileTest, NeverWrittenThroughWhatIsPlantedAtItsName) {
    const QString elsewhere = QDir(documents()).filePath(QStringLiteral("elsewhere"));
    const QString other = QDir(elsewhere).filePath(QStringLiteral("notes.txt"));
    const QString missing = QDir(elsewhere).filePath(QStringLiteral("autostart.desktop"));
    for (const int kind : {0, 1, 2}) { // a link to another file, a dangling link, a FIFO
        SCOPED_TRACE(kind);
        // Removes the link or FIFO of the previous round itself, not what a link leads to.
        QFile::remove(prefsPath());
        QDir(elsewhere).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(elsewhere));
        writeAll(other, "mine");
        if (kind == 0) ASSERT_TRUE(QFile::link(other, prefsPath()));
        if (kind == 1) ASSERT_TRUE(QFile::link(missing, prefsPath()));
        // Opening a FIFO for writing normally blocks until a reader appears, so a save that opened
        // it would hang here.
        if (kind == 2) ASSERT_EQ(::mkfifo(QFile::encodeName(prefsPath()).constData(), 0600), 0);
        dialogs.shown.clear();
        Preferences p = freshStore();
        p.SetPref(QStringLiteral("DefWidth"), 80);
        p.SavePrefs();
        EXPECT_EQ(readText(other), QStringLiteral("mine"));
        // Writing through the dangling link would have created this file.
        EXPECT_FALSE(QFileInfo::exists(missing));
        // Only notes.txt may be there, so a stray temporary file beside the link's target is
        // caught too.
        EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(), 1);
        // Just the opening sentence is compared, because the reason after it depends on what
        // stands at the name.
        bool told = false;
        for (const QString& m : dialogs.messages())
            told = told || m.startsWith(QStringLiteral("There was a problem saving the prefs file."));
        EXPECT_TRUE(told) << dialogs.messages().join(u'|').toStdString();
    }
}

// A preferences file kept as a link (a dotfile tool's): the program saves its preferences more
// than once as it starts, and says once a start that it cannot, naming the file and what stands at
// its name; the link's target is never written.
TEST_F(PreferencesFileTest, ALinkAtItsNameIsSaidOnceAStart) {
    const QString target = tmp.filePath(QStringLiteral("dotfiles/StitchPrefsNew.txt"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(target).absolutePath()));
    ASSERT_TRUE(QDir().mkpath(appData()));
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "a dangling link" : "a link to a file");
        QFile::remove(target);
        QFile::remove(prefsPath());
        if (!dangling) writeAll(target, "DefWidth = 80\r\n\r\n");
        ASSERT_TRUE(QFile::link(target, prefsPath()));
        // A new application object stands for a new start, so the message is due again in the
        // second round.
        app = std::make_unique<Kestrova>(documents(), appData());
        app->unattendedSetUp = true;
        // Leaves only the messages of this start to be counted.
        dialogs.clear();
        app->Event_Open();
        app->openStartupDocuments({});
        app->Event_Close();
        const QStringList said = dialogs.messages().filter(QStringLiteral("prefs"));
        // Stops the test unless there is exactly one message, since the next line indexes the
        // list.
        ASSERT_EQ(said.size(), 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(said[0], QStringLiteral("There was a problem saving the prefs file.\n\n“") + prefsPath() +
                               QStringLiteral("”: a symbolic link has that name (it leads to “") + target +
                               (dangling ? QStringLiteral("”, which does not exist).") : QStringLiteral("”).")));
        EXPECT_TRUE(dialogs.messages().filter(QStringLiteral("Catalina")).isEmpty());
        // The link must still be a link: replacing it with a regular file would spare the target
        // but lose the user's arrangement.
        EXPECT_TRUE(QFileInfo(prefsPath()).isSymLink());
        EXPECT_EQ(platform::existsAtPath(target), !dangling);
        EXPECT_EQ(readAll(target), dangling ? QByteArray() : QByteArray("DefWidth = 80\r\n\r\n"));
        closeAllCharts();
    }
}

} // namespace
