/*
 * These tests pin down the helpers the whole program leans on: its two logs, the yes/no question,
 * the conversion of colours to and from text, folder copying and the table of strings. Those that
 * touch files or dialogs run on the application fixture, where answers are queued beforehand and
 * every dialog shown is recorded. A log that cannot be written is reported through the event loop,
 * so a test has to run the posted events between the failing write and its look at the dialogs.
 * The colour and string tests are plain functions of their input and use no fixture.
 */
#include "AppFixture.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <cstring>
#include <functional>

#include <sys/stat.h>

namespace {

class RoutinesTest : public AppFixture {
protected:
    QString logPath() const { return QDir(documents()).filePath(QStringLiteral("stitchdebug.txt")); }
    QString saveLog() const { return QDir(appData()).filePath(QStringLiteral("Savedfiles.log")); }
};

// The build number and the stamp stand together with no space between them; the single spaces come
// before the date and before the text.
TEST_F(RoutinesTest, LogLineHasBuildStampLongDateAndText) {
    Routines::WriteLog(QStringLiteral("hello there"));
    const QString expected = QString::number(Routines::buildNumber()) + Routines::buildStamp() + u' ' +
                             QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat) +
                             QStringLiteral(" hello there\n");
    EXPECT_EQ(readText(logPath()), expected);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{8}$")).match(Routines::buildStamp()).hasMatch());
}

TEST_F(RoutinesTest, BlankTextsWriteNothing) {
    Routines::WriteLog(QString());
    Routines::WriteLog(QStringLiteral("   \t "));
    EXPECT_FALSE(QFile::exists(logPath()));
}

// The limit is measured in bytes of the file, but what remains is counted in characters of the
// text.
TEST_F(RoutinesTest, LogIsCutToItsLastFiveThousandCharactersPastTenThousandBytes) {
    // Fill to just under the limit: no cut yet.
    const QString chunk(90, u'a');
    while (QFileInfo(logPath()).size() + 200 < 10000) Routines::WriteLog(chunk);
    // The fill stops once the file holds 9800 bytes or more: at 9799 one more line is written, at
    // 9800 none. A fresh QFileInfo is made for each reading because the object caches the size it
    // has seen.
    const qint64 before = QFileInfo(logPath()).size();
    ASSERT_LE(before, 10000);
    Routines::WriteLog(QStringLiteral("marker-line"));
    const qint64 afterMarker = QFileInfo(logPath()).size();
    // The marker line may fit under the limit. Appended to at least 9800 bytes, these 305
    // characters then pass 10000 and force the cut, and being last they lie within the part that
    // is kept.
    if (afterMarker <= 10000) Routines::WriteLog(QString(300, u'b') + QStringLiteral("-last"));
    const QString text = readText(logPath());
    EXPECT_EQ(text.size(), 5000);
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("-last")) || text.contains(QStringLiteral("marker-line")));
}

// The notices of the log come from the event loop.
void runPostedEvents() {
    // No event loop runs inside a test body, so posted events are delivered here by hand, followed
    // by whatever else is pending, such as timers.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The logs' names are the program's own: a link planted there is not written through, and a FIFO
// does not hold the program up. However many lines fail, the user is told once, without waiting
// for an answer, which file and why; the lines go to the standard error instead.
TEST_F(RoutinesTest, ALogThatCannotBeWrittenIsSaidOnceWithTheFileAndTheCause) {
    // Both folders must exist first, since a link or a FIFO cannot be created in a folder that is
    // not there.
    ASSERT_TRUE(QDir().mkpath(documents()));
    ASSERT_TRUE(QDir().mkpath(appData()));
    const QString other = tmp.filePath(QStringLiteral("someone else's.txt"));
    // The folder "elsewhere" is never made, so its presence after the writes would show that the
    // dangling link had been followed.
    const QString missing = tmp.filePath(QStringLiteral("elsewhere/autostart.desktop"));
    writeAll(other, "not a log");
    const struct {
        const char* name;
        std::function<bool(const QString&)> plant;
        QString cause;
    } cases[] = {
        {"a link to a file", [&](const QString& at) { return QFile::link(other, at); },
         QStringLiteral("a symbolic link has that name (it leads to “") + other + QStringLiteral("”)")},
        {"a dangling link", [&](const QString& at) { return QFile::link(missing, at); },
         QStringLiteral("a symbolic link has that name (it leads to “") + missing +
             QStringLiteral("”, which does not exist)")},
        {"a FIFO", [](const QString& at) { return ::mkfifo(QFile::encodeName(at).constData(), 0600) == 0; },
         QStringLiteral("a FIFO (named pipe) has that name")},
        {"a folder", [](const QString& at) { return QDir().mkpath(at); }, QString::fromLocal8Bit(std::strerror(EISDIR))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& log : {logPath(), saveLog()}) {
            // Clears what the previous case planted: the first call unlinks a link or FIFO, the
            // second takes away a folder. With the link gone first, the recursive removal cannot
            // act through it.
            QFile::remove(log);
            QDir(log).removeRecursively();
            ASSERT_TRUE(c.plant(log));
        }
        dialogs.clear();
        // Six writes fail in each case, three to either log, yet one notice is expected. It names
        // the log written first. The next case, with another cause, expects a notice of its own.
        for (int i = 0; i < 3; ++i) {
            EXPECT_NO_THROW(Routines::WriteLog(QStringLiteral("a line")));
            Routines::WriteSaveLog(QStringLiteral("/home/u/a.chart"));
        }
        EXPECT_TRUE(dialogs.shown.isEmpty()) << "nothing is shown from inside the line's caller";
        runPostedEvents();
        EXPECT_EQ(readAll(other), QByteArray("not a log"));
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(missing).absolutePath()));
        ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("notice"));
        EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Error writing to log file\n\n“") + logPath() +
                                             QStringLiteral("”: ") + c.cause + u'.');
    }
}

// A program's own message box waits for nobody: it stays up beside the windows without taking
// the keys from them.
TEST_F(RoutinesTest, TheLogsNoticeIsNotModal) {
    ASSERT_TRUE(QDir().mkpath(documents()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(logPath()).constData(), 0600), 0);
    platform::setDialogs(nullptr);
    // A box that waits for an answer is answered, and counted.
    int modal = 0;
    // A modal box would spin its own event loop inside the call and hang the test. The timer still
    // fires in that loop, closes the box and leaves a count that fails the check below.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, &answer, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            ++modal;
            box->close();
        }
    });
    answer.start(20);
    // A message box is a window even when it has a parent, so it is found among the top-level
    // widgets.
    const auto shownBoxes = [] {
        QList<QMessageBox*> boxes;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) boxes << box;
        return boxes;
    };
    // Before the first window (at start), the message waits for it: it would go under it.
    Routines::WriteLog(QStringLiteral("a line"));
    runPostedEvents();
    EXPECT_TRUE(shownBoxes().isEmpty());
    // Said over the window the user works in.
    QWidget window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    Routines::WriteLog(QStringLiteral("another line"));
    runPostedEvents();
    answer.stop();
    platform::setDialogs(&scriptedDialogs());
    EXPECT_EQ(modal, 0);
    // Two lines failed, one before the window and one after, but a single box is up.
    const QList<QMessageBox*> boxes = shownBoxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0]->parentWidget(), &window);
    EXPECT_TRUE(boxes[0]->text().contains(logPath()));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(boxes[0]->isModal());
    boxes[0]->close();
}

TEST_F(RoutinesTest, TraceSwitchFileTurnsDebugOn) {
    EXPECT_FALSE(Routines::bDebug);
    // The file is left empty: its presence alone turns tracing on, and it is looked for during
    // Event_Open, so it has to exist before that call.
    QFile f(QDir(documents()).filePath(QStringLiteral("veskdebug.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    app->Event_Open();
    EXPECT_TRUE(Routines::bDebug);
    EXPECT_TRUE(readText(logPath()).contains(QStringLiteral(" Open1\n")));
}

TEST_F(RoutinesTest, NoTraceWithoutSwitchFile) {
    app->Event_Open();
    EXPECT_FALSE(Routines::bDebug);
    EXPECT_FALSE(readText(logPath()).contains(QStringLiteral(" Open1\n")));
}

// One line results from three calls: a blank text and a path through a REDO folder are skipped.
// Unlike the other log, the line carries no build number or stamp.
TEST_F(RoutinesTest, SaveLogLineAndSkippedTexts) {
    Routines::WriteSaveLog(QStringLiteral("/home/u/a.chart"));
    Routines::WriteSaveLog(QStringLiteral("  "));
    Routines::WriteSaveLog(QStringLiteral("/tmp/REDO/x.chart"));
    EXPECT_EQ(readText(saveLog()), QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat) +
                                       QStringLiteral(" /home/u/a.chart\n"));
}

TEST_F(RoutinesTest, ChooseYNUsesYesNoButtons) {
    // An answer is the index of the button pressed, so 0 is Yes and 1 is No.
    dialogs.answer(0);
    EXPECT_TRUE(Routines::ChooseYN(QStringLiteral("Sure?")));
    dialogs.answer(1);
    EXPECT_FALSE(Routines::ChooseYN(QStringLiteral("Sure?")));
    EXPECT_FALSE(Routines::ChooseYN(QStringLiteral("Dismissed?"))); // no answer: cancel
    ASSERT_EQ(dialogs.shown.size(), 3);
    EXPECT_EQ(dialogs.shown[0].buttons, (QStringList{QStringLiteral("Yes"), QStringLiteral("No")}));
}

// The number is red + 256 × green + 65536 × blue. 1193046 is 0x123456, hence red 0x56, green 0x34
// and blue 0x12. Leading blanks and trailing words are ignored, and a text without a number gives
// black.
TEST(RoutinesColours, GetRGBPutsRedInTheLowByte) {
    struct Case { const char* text; int r, g, b; };
    const Case cases[] = {
        {"255", 255, 0, 0},         {"65280", 0, 255, 0},    {"16711680", 0, 0, 255},
        {"1193046", 0x56, 0x34, 0x12}, {"  42 trailing", 42, 0, 0}, {"abc", 0, 0, 0},
        {"", 0, 0, 0},
    };
    for (const auto& c : cases) {
        QColor col = Routines::GetRGB(QString::fromLatin1(c.text));
        EXPECT_EQ(col, QColor(c.r, c.g, c.b)) << c.text;
    }
    EXPECT_EQ(Routines::RGBText(QColor(0x56, 0x34, 0x12)), QStringLiteral("1193046"));
}

// Darkening takes 50 from each channel and stops at 0, so 10 becomes 0 and 60 becomes 10.
// Lightening adds 20, but only up to a result of 235: 215 becomes 235, while 216 goes straight to
// 254.
TEST(RoutinesColours, DarkenAndLightenClamp) {
    EXPECT_EQ(Routines::darken(QColor(10, 60, 255)), QColor(0, 10, 205));
    EXPECT_EQ(Routines::lighten(QColor(0, 215, 216)), QColor(20, 235, 254));
}

// The destination ends as a copy of the source, not a merge with it: a file found only in the old
// destination is gone afterwards. A missing source throws.
TEST_F(RoutinesTest, CopyfolderReplacesDestinationTree) {
    QDir root(tmp.path());
    root.mkpath(QStringLiteral("src/sub"));
    QFile a(root.filePath(QStringLiteral("src/a.txt")));
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    a.write("A");
    a.close();
    QFile b(root.filePath(QStringLiteral("src/sub/b.txt")));
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.write("B");
    b.close();
    root.mkpath(QStringLiteral("dst"));
    QFile stale(root.filePath(QStringLiteral("dst/stale.txt")));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    Routines::Copyfolder(root.filePath(QStringLiteral("src")), root.filePath(QStringLiteral("dst")));
    EXPECT_EQ(readText(root.filePath(QStringLiteral("dst/a.txt"))), QStringLiteral("A"));
    EXPECT_EQ(readText(root.filePath(QStringLiteral("dst/sub/b.txt"))), QStringLiteral("B"));
    EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("dst/stale.txt"))));
    EXPECT_THROW(Routines::Copyfolder(root.filePath(QStringLiteral("missing")), root.filePath(QStringLiteral("x"))),
                 std::runtime_error);
}

TEST(StringsLookup, ProgramWideTextsAndTranslationFallback) {
    EXPECT_EQ(Routines::gProgName(), QStringLiteral("Kestrova"));
    EXPECT_EQ(Routines::SeeHelp(), QStringLiteral("Please use the Help menu to read the manual and other "
                                                  "information.  Would you like to open the PDF manual now?"));
    EXPECT_EQ(Strings::get("mbYes"), QStringLiteral("Yes"));
}

TEST(StringsLookup, TableEscapesSurviveParsing) {
    // A doubled backslash here is one in the data, so \r in the first row is an escape that
    // becomes a carriage return, while the real one ending the second row is dropped with its line
    // break. Blanks around a value are kept. The comment, the empty line and the line without a
    // tab yield no row.
    auto rows = Strings::parseTable(QByteArray("# comment\nA.x\t a \\r\nA.y\tback\\\\slash\\tq\r\n\nbad line\n"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].second, QStringLiteral(" a \r"));
    EXPECT_EQ(rows[1].second, QStringLiteral("back\\slash\tq"));
}

// 255 is the last valid index; reading at 256 and writing at -1 both throw instead of reaching
// outside the table.
TEST(StringsLookup, SymbolTextsAreBoundsChecked) {
    EXPECT_EQ(Strings::symsubcourier(255), QString());
    EXPECT_THROW(Strings::symsubcourier(256), std::out_of_range);
    EXPECT_THROW(Strings::setSymsubcourier(-1, QStringLiteral("a")), std::out_of_range);
}

} // namespace
