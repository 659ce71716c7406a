// SIGTERM and SIGHUP close the program as File > Quit does; when nobody can answer, the unsaved
// changes are kept in a recovery copy that the next open offers, and the user's file stays as it was.
#include "app/ShutdownSignals.h"
#include "AppFixture.h"
#include "ChartWindows.h"
#include "ScratchHome.h"
#include "UnwritableFolder.h"
#include "app/Kestrova.h"
#include "app/RecoveryCopies.h"
#include "base/Routines.h"
#include "chart/ChartXml.h"
#include "design/DesignWindow.h"
#include "design/ShellCanvases.h"
#include "platform/FileReplace.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QAbstractButton>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <sys/types.h>

namespace {

// A start of the program over the home's folders; the first one unpacks the support folder
// without the first start's questions.
std::unique_ptr<Kestrova> startOver(const ScratchHome& home) {
    auto app = std::make_unique<Kestrova>(home.documents(), home.appData());
    app->unattendedSetUp = true;
    app->setusup();
    return app;
}

// Waits for a line of the program's trace log ("stitchdebug.txt" in Documents).
bool waitForLogLine(const ScratchHome& home, const QString& line, QProcess& program) {
    const QString log = QDir(home.documents()).filePath(QStringLiteral("stitchdebug.txt"));
    for (QDeadlineTimer deadline(120000); !deadline.hasExpired();) {
        if (QString::fromUtf8(readAll(log)).contains(line)) return true;
        if (program.state() == QProcess::NotRunning) return false;
        QThread::msleep(50);
    }
    return false;
}

void closeQuietly(Kestrova& app) {
    for (DesignWindow* w : app.charts)
        if (w) {
            w->bchangedsincesave(false);
            w->close();
        }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The program started on a chart of an earlier version of itself in the home's Documents, which
// opens changed (saving writes the current format) and with a message about its colours; true
// once the program has read it (its trace log says so).
bool startOnOldChart(QProcess& program, const ScratchHome& home, const QProcessEnvironment& env,
                     const QString& chart) {
    if (!QFile::copy(testDataPath(QStringLiteral("charts/legacy-v100.chart")), chart)) return false;
    // The log is the program's alone.
    Routines::setLogFolders({}, {});
    writeAll(QDir(home.documents()).filePath(QStringLiteral("veskdebug.txt")), "");
    QFile::remove(QDir(home.documents()).filePath(QStringLiteral("stitchdebug.txt")));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(KESTROVA_PROGRAM_PATH), {chart});
    return program.waitForStarted() && waitForLogLine(home, QStringLiteral("onion skin?"), program);
}

struct SignalCase {
    const char* name;
    int signal;
};

class RealProgramOnSignal : public ::testing::TestWithParam<SignalCase> {
protected:
    void TearDown() override {
        Routines::setLogFolders({}, {});
        scriptedDialogs().clear();
    }
};

// The signal comes while the old chart's message waits and nobody is at the screen: the program
// keeps the changes beside the file, ends on its own, and the next open offers them.
TEST_P(RealProgramOnSignal, KeepsTheUnsavedChartBesideItsFileAndTheNextOpenOffersIt) {
    ScratchHome home;
    ASSERT_TRUE(home.dir.isValid());
    startOver(home).reset();
    const QString chart = QDir(home.documents()).filePath(QStringLiteral("Old Roses.chart"));
    QProcess program;
    ASSERT_TRUE(startOnOldChart(program, home, home.environment(), chart));
    const QByteArray original = readAll(testDataPath(QStringLiteral("charts/legacy-v100.chart")));
    ASSERT_EQ(::kill(pid_t(program.processId()), GetParam().signal), 0);
    ASSERT_TRUE(program.waitForFinished(120000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "ended by the signal itself";
    EXPECT_EQ(program.exitCode(), 0);

    EXPECT_EQ(readAll(chart), original);
    const QString copy = RecoveryCopies::besidePath(chart);
    EXPECT_EQ(QFileInfo(copy).fileName(), QStringLiteral(".Old Roses.chart.recovery"));
    ASSERT_TRUE(QFileInfo(copy).isFile())
        << readAll(QDir(home.documents()).filePath(QStringLiteral("stitchdebug.txt")))
               .right(3000)
               .toStdString();
    EXPECT_FALSE(QFileInfo::exists(platform::stagingPath(copy)));

    // The next start: the chart comes back changed, still the user's file, which stays as it was.
    std::unique_ptr<Kestrova> app = startOver(home);
    scriptedDialogs().answer(0);
    app->Event_OpenDocument(chart);
    // The chart's own messages come with the offer.
    ASSERT_GE(scriptedDialogs().shown.size(), 1);
    const ShownDialog offer = *std::find_if(scriptedDialogs().shown.begin(), scriptedDialogs().shown.end(),
                                            [](const ShownDialog& d) { return d.kind == u"ask"; });
    EXPECT_TRUE(offer.text.contains(QStringLiteral("Old Roses.chart")));
    ASSERT_GE(app->iActiveDoc, 0);
    DesignWindow* win = app->charts[app->iActiveDoc];
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->bchangedsincesave());
    EXPECT_EQ(win->windowFilePath(), chart);
    EXPECT_EQ(win->m_originalname, chart);
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_EQ(readAll(chart), original);
    closeQuietly(*app);
}

INSTANTIATE_TEST_SUITE_P(Signals, RealProgramOnSignal,
                         ::testing::Values(SignalCase{"Term", SIGTERM}, SignalCase{"Hangup", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

enum class AtTheLog { LinkToAFile, DanglingLink, Fifo };

struct LogCase {
    const char* name;
    AtTheLog what;
};

class RealProgramWithSomethingAtTheLogsName : public ::testing::TestWithParam<LogCase> {
protected:
    void TearDown() override { Routines::setLogFolders({}, {}); }
};

// Waits until the program's standard error holds the text, gathering it in *err.
bool waitForError(QProcess& program, QByteArray* err, const QByteArray& text) {
    for (QDeadlineTimer deadline(120000); !deadline.hasExpired();) {
        *err += program.readAllStandardError();
        if (err->contains(text)) return true;
        if (program.state() == QProcess::NotRunning) return false;
        program.waitForReadyRead(100);
    }
    return false;
}

// The debug log's name is taken (a link kept by a dotfile tool, a FIFO): the log takes no line, so
// its lines go to the standard error, and two signals still end the program with the unsaved
// chart kept. Nothing is written through the link, and the log's failure waits for nobody.
TEST_P(RealProgramWithSomethingAtTheLogsName, TwoSignalsEndItWithTheChartKept) {
    ScratchHome home;
    ASSERT_TRUE(home.dir.isValid());
    startOver(home).reset();
    Routines::setLogFolders({}, {});
    const QString log = QDir(home.documents()).filePath(QStringLiteral("stitchdebug.txt"));
    const QString target = home.dir.filePath(QStringLiteral("elsewhere/notes.txt"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(target).absolutePath()));
    QFile::remove(log);
    switch (GetParam().what) {
    case AtTheLog::LinkToAFile:
        writeAll(target, "the user's notes");
        ASSERT_TRUE(QFile::link(target, log));
        break;
    case AtTheLog::DanglingLink: ASSERT_TRUE(QFile::link(target, log)); break;
    case AtTheLog::Fifo: ASSERT_EQ(::mkfifo(QFile::encodeName(log).constData(), 0600), 0); break;
    }
    const QString chart = QDir(home.documents()).filePath(QStringLiteral("Old Roses.chart"));
    ASSERT_TRUE(QFile::copy(testDataPath(QStringLiteral("charts/legacy-v100.chart")), chart));
    const QByteArray original = readAll(chart);
    writeAll(QDir(home.documents()).filePath(QStringLiteral("veskdebug.txt")), "");

    QProcess program;
    program.setProcessEnvironment(home.environment());
    program.start(QStringLiteral(KESTROVA_PROGRAM_PATH), {chart});
    ASSERT_TRUE(program.waitForStarted());
    QByteArray err;
    // The chart is read (it opens changed, its colours' message waiting for an answer).
    ASSERT_TRUE(waitForError(program, &err, "onion skin?")) << err.right(3000).toStdString();
    ASSERT_EQ(::kill(pid_t(program.processId()), SIGTERM), 0);
    ASSERT_TRUE(waitForError(program, &err, "Signal 15: the program closes")) << err.right(3000).toStdString();
    ASSERT_EQ(::kill(pid_t(program.processId()), SIGTERM), 0);
    const bool finished = program.waitForFinished(120000);
    err += program.readAllStandardError();
    ASSERT_TRUE(finished) << err.right(3000).toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    EXPECT_EQ(readAll(chart), original);
    EXPECT_TRUE(platform::isOwnRegularFile(RecoveryCopies::besidePath(chart))) << err.right(3000).toStdString();
    struct stat at {};
    ASSERT_EQ(::lstat(QFile::encodeName(log).constData(), &at), 0);
    EXPECT_TRUE(GetParam().what == AtTheLog::Fifo ? S_ISFIFO(at.st_mode) : S_ISLNK(at.st_mode));
    const bool aFileThere = GetParam().what == AtTheLog::LinkToAFile;
    EXPECT_EQ(platform::existsAtPath(target), aFileThere);
    EXPECT_EQ(readAll(target), aFileThere ? QByteArray("the user's notes") : QByteArray());
    // Said once, with the file and what stands at its name.
    const QString said = QString::fromLocal8Bit(err);
    EXPECT_EQ(said.count(QStringLiteral("Error writing to log file")), 1) << err.right(3000).toStdString();
    EXPECT_TRUE(said.contains(u'“' + log + QStringLiteral("”: ") +
                              (GetParam().what == AtTheLog::Fifo ? QStringLiteral("a FIFO")
                                                                 : QStringLiteral("a symbolic link"))))
        << err.right(3000).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Planted, RealProgramWithSomethingAtTheLogsName,
                         ::testing::Values(LogCase{"LinkToAFile", AtTheLog::LinkToAFile},
                                           LogCase{"DanglingLink", AtTheLog::DanglingLink},
                                           LogCase{"Fifo", AtTheLog::Fifo}),
                         [](const auto& info) { return std::string(info.param.name); });

// A copy of the shipped sample, open in a window of the program, with a stitch drawn on it.
class SignalWithUnsavedEdit : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        app->setusup();
        app->bShowThumbs = false;
        // A folder of its own, which a test may make read-only without touching the log.
        ASSERT_TRUE(QDir().mkpath(charts()));
        chart = QDir(charts()).filePath(QStringLiteral("My Cockerel.chart"));
        ASSERT_TRUE(QFile::copy(QDir(app->folder_samples).filePath(QStringLiteral("Cockerel.chart")), chart));
        original = readAll(chart);
        app->Event_OpenDocument(chart);
        ASSERT_GE(app->iActiveDoc, 0);
        win = app->charts[app->iActiveDoc];
        ASSERT_NE(win, nullptr);
        ASSERT_FALSE(win->bchangedsincesave());
        win->setZoom(10);
        win->currcolor = 1;
        // A cell the cockerel leaves empty, then the stitch the user draws there.
        for (int i = 0; i < win->ChartWidth * win->ChartHeight && drawnAt.x() < 0; ++i) {
            const int x = i % win->ChartWidth, y = i / win->ChartWidth;
            if (x >= win->TopLeftX && y >= win->TopLeftY && win->cul1(x, y) == 0) drawnAt = QPoint(x, y);
        }
        ASSERT_GE(drawnAt.x(), 0);
        const QPoint at = cellCentre(*win, drawnAt.x(), drawnAt.y());
        QTest::mousePress(win->maingrid(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(win->maingrid(), Qt::LeftButton, {}, at);
        ASSERT_EQ(win->cul1(drawnAt.x(), drawnAt.y()), 1);
        ASSERT_TRUE(win->bchangedsincesave());
        edited = writeChartXml(*win, {});
    }
    void TearDown() override {
        platform::setDialogs(&scriptedDialogs());
        closeAllCharts();
        AppFixture::TearDown();
    }
    // Sends the signal to this process and runs the event loop until the program ends or, when it
    // goes on, until the events of the signal are done.
    void signalAndRun(int count, bool modalOpen, bool expectEnd) {
        QEventLoop loop;
        ShutdownSignals shutdown(*app, [&] {
            ended = true;
            // What QCoreApplication::exit does to the loops of the program.
            while (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            loop.quit();
        });
        shutdown.setAnswerWait(answerWait);
        const auto send = [count] {
            for (int i = 0; i < count; ++i)
                ::kill(::getpid(), SIGTERM);
        };
        if (modalOpen)
            QTimer::singleShot(0, win, [&] {
                // A window of the program's own, waiting for the user when the signal comes.
                QDialog form(win);
                QTimer::singleShot(0, &form, send);
                form.exec();
                sawModal = true;
            });
        else if (count > 1)
            // The second signal comes while the save question waits.
            QTimer::singleShot(0, win, [&] {
                ::kill(::getpid(), SIGTERM);
                auto* poll = new QTimer(&loop);
                QObject::connect(poll, &QTimer::timeout, poll, [poll] {
                    if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                        poll->stop();
                        ::kill(::getpid(), SIGTERM);
                    }
                });
                poll->start(20);
            });
        else
            QTimer::singleShot(0, win, send);
        if (!expectEnd) QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        loop.exec();
        kept = shutdown.keptCopies();
    }

    QString charts() const { return QDir(documents()).filePath(QStringLiteral("Charts")); }

    int answerWait = ShutdownSignals::kAnswerWaitMs;
    QString chart;
    QByteArray original;
    QByteArray edited;
    QPoint drawnAt{-1, -1};
    DesignWindow* win = nullptr;
    bool ended = false;
    bool sawModal = false;
    QStringList kept;
};

struct UnansweredCase {
    const char* name;
    int signalCount;
    bool modalOpen;
};

class SignalNobodyAnswers : public SignalWithUnsavedEdit,
                            public ::testing::WithParamInterface<UnansweredCase> {};

// The program's own questions on the screen (Qt's dialogs, not the tests' answers): nobody answers
// in time, a second signal insists, or a modal window of the program holds the screen.
TEST_P(SignalNobodyAnswers, KeepsTheEditInACopyBesideTheFileAndEnds) {
    platform::setDialogs(nullptr);
    signalAndRun(GetParam().signalCount, GetParam().modalOpen, true);
    platform::setDialogs(&scriptedDialogs());
    EXPECT_TRUE(ended);
    EXPECT_EQ(sawModal, GetParam().modalOpen);
    const QString copy = RecoveryCopies::besidePath(chart);
    EXPECT_EQ(kept, QStringList{copy}) << kept.join(u'\n').toStdString();
    EXPECT_EQ(readAll(chart), original);
    ASSERT_TRUE(QFileInfo(copy).isFile());
    // Nothing is left to ask about once the edit is kept.
    EXPECT_FALSE(win->bchangedsincesave());
    closeAllCharts();

    // The next open offers the copy: yes brings the edit back as an unsaved change of the file.
    dialogs.answer(0);
    app->Event_OpenDocument(chart);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("ask"));
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("My Cockerel.chart")));
    ASSERT_GE(app->iActiveDoc, 0);
    DesignWindow* reopened = app->charts[app->iActiveDoc];
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->cul1(drawnAt.x(), drawnAt.y()), 1);
    EXPECT_EQ(writeChartXml(*reopened, {}), edited);
    EXPECT_TRUE(reopened->bchangedsincesave());
    EXPECT_EQ(reopened->windowFilePath(), chart);
    EXPECT_EQ(readAll(chart), original);
    EXPECT_FALSE(QFileInfo::exists(copy));
}

INSTANTIATE_TEST_SUITE_P(Ways, SignalNobodyAnswers,
                         ::testing::Values(UnansweredCase{"NoAnswerInTime", 1, false},
                                           UnansweredCase{"SecondSignalWhileAsking", 2, false},
                                           UnansweredCase{"ModalWindowOpen", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

enum class Planted { LinkToAnotherChart, LinkToTheChart, DanglingLink, Fifo, ReadOnlyFolder };

struct PlantedCase {
    const char* name;
    Planted what;
};

class SignalWithSomethingAtTheCopysName : public SignalWithUnsavedEdit,
                                          public ::testing::WithParamInterface<PlantedCase> {};

// Something other than a file of the program's own at the copy's hidden name (a shared folder, an
// archive unpacked beside the chart), or a folder that takes no file: nobody answers, and the edit
// is kept in a regular file of the program's folder that names the chart; no link is written
// through or followed, and the next open of the chart offers nothing planted.
TEST_P(SignalWithSomethingAtTheCopysName, KeepsARegularCopyElsewhereAndOffersNothingPlanted) {
    const QString copy = RecoveryCopies::besidePath(chart);
    const QString other = QDir(charts()).filePath(QStringLiteral("Other.chart"));
    ASSERT_TRUE(QFile::copy(QDir(app->folder_samples).filePath(QStringLiteral("Cockerel.chart")), other));
    const QByteArray otherBytes = readAll(other);
    const QString away = tmp.filePath(QStringLiteral("elsewhere/autostart/planted.desktop"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(away).absolutePath()));
    std::optional<UnwritableFolder> readOnly;
    switch (GetParam().what) {
    case Planted::LinkToAnotherChart: ASSERT_TRUE(QFile::link(other, copy)); break;
    case Planted::LinkToTheChart: ASSERT_TRUE(QFile::link(chart, copy)); break;
    case Planted::DanglingLink: ASSERT_TRUE(QFile::link(away, copy)); break;
    case Planted::Fifo: ASSERT_EQ(::mkfifo(QFile::encodeName(copy).constData(), 0600), 0); break;
    case Planted::ReadOnlyFolder:
        readOnly.emplace(charts());
        if (!readOnly->holds()) GTEST_SKIP() << "no way to make a folder read-only here";
        break;
    }
    platform::setDialogs(nullptr);
    answerWait = 200;
    signalAndRun(1, false, true);
    platform::setDialogs(&scriptedDialogs());
    ASSERT_TRUE(ended);

    EXPECT_EQ(readAll(chart), original);
    EXPECT_EQ(readAll(other), otherBytes);
    EXPECT_FALSE(QFileInfo::exists(away));
    struct stat at {};
    const bool present = ::lstat(QFile::encodeName(copy).constData(), &at) == 0;
    if (GetParam().what == Planted::Fifo) EXPECT_TRUE(present && S_ISFIFO(at.st_mode));
    else if (GetParam().what == Planted::ReadOnlyFolder) EXPECT_FALSE(present);
    else EXPECT_TRUE(present && S_ISLNK(at.st_mode)) << "the planted link is left as it was";
    ASSERT_EQ(kept.size(), 1) << "the edit is kept";
    EXPECT_TRUE(platform::isOwnRegularFile(kept[0])) << kept[0].toStdString();
    EXPECT_EQ(QFileInfo(kept[0]).absolutePath(), RecoveryCopies::folder(*app));
    closeAllCharts();
    readOnly.reset();

    // The chart opens as saved: nothing at the hidden name is offered as its changes.
    dialogs.clear();
    app->Event_OpenDocument(chart);
    for (const ShownDialog& d : dialogs.shown)
        EXPECT_NE(d.kind, QStringLiteral("ask")) << d.text.toStdString();
    ASSERT_GE(app->iActiveDoc, 0);
    EXPECT_FALSE(app->charts[app->iActiveDoc]->bchangedsincesave());
    closeAllCharts();

    // The next start offers the kept copy, naming the file it was kept for.
    dialogs.clear();
    dialogs.answer(0);
    app->openStartupDocuments({});
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_TRUE(dialogs.shown[0].text.contains(u'“' + QDir::toNativeSeparators(chart) + u'”'))
        << dialogs.shown[0].text.toStdString();
    ASSERT_GE(app->iActiveDoc, 0);
    DesignWindow* back = app->charts[app->iActiveDoc];
    EXPECT_EQ(writeChartXml(*back, {}), edited);
    EXPECT_TRUE(back->bchangedsincesave());
    EXPECT_FALSE(QFileInfo::exists(kept[0]));
    EXPECT_TRUE(QDir(RecoveryCopies::folder(*app)).isEmpty()) << "the note of the file goes with the copy";
}

INSTANTIATE_TEST_SUITE_P(Planted, SignalWithSomethingAtTheCopysName,
                         ::testing::Values(PlantedCase{"LinkToAnotherChart", Planted::LinkToAnotherChart},
                                           PlantedCase{"LinkToTheChart", Planted::LinkToTheChart},
                                           PlantedCase{"DanglingLink", Planted::DanglingLink},
                                           PlantedCase{"Fifo", Planted::Fifo},
                                           PlantedCase{"ReadOnlyFolder", Planted::ReadOnlyFolder}),
                         [](const auto& info) { return std::string(info.param.name); });

// "Save" answered for a chart without a file: its Save As waits for the user, who is there, as
// long as they keep typing, not only the question's wait.
TEST_F(SignalWithUnsavedEdit, TheSaveAsAfterSaveWaitsWhileTheUserTypes) {
    closeAllCharts();
    win = openTestChart(*app, 30, 20, 3);
    ASSERT_NE(win, nullptr);
    win->bchangedsincesave(true);
    app->M_deficon = 2;
    const QString target = QDir(charts()).filePath(QStringLiteral("Typed Name.chart"));
    platform::setDialogs(nullptr);
    answerWait = 300;
    QElapsedTimer typing;
    int keys = 0;
    QTimer userAtTheScreen;
    QTimer* user = &userAtTheScreen;
    QObject::connect(user, &QTimer::timeout, user, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            for (QAbstractButton* b : box->buttons())
                if (b->text().remove(u'&') == QStringLiteral("Save")) QTest::mouseClick(b, Qt::LeftButton);
            typing.start();
            return;
        }
        auto* fileDialog = qobject_cast<QFileDialog*>(modal);
        if (!fileDialog || !typing.isValid()) return;
        auto* name = fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) return;
        // Slowly, a key at a time, for three times the wait; then the name and Enter.
        if (typing.elapsed() < 3 * answerWait) {
            QTest::keyClick(name, Qt::Key_A);
            ++keys;
            return;
        }
        user->stop();
        name->clear();
        QTest::keyClicks(name, target);
        QTest::keyClick(name, Qt::Key_Return);
    });
    user->start(60);
    signalAndRun(1, false, true);
    platform::setDialogs(&scriptedDialogs());
    user->stop();
    EXPECT_TRUE(ended);
    EXPECT_GT(keys, 5);
    EXPECT_TRUE(kept.isEmpty()) << kept.join(u'\n').toStdString();
    EXPECT_TRUE(QFileInfo(target).isFile());
}

// The log's failure is said while the user works: the message waits for nobody, and Ctrl+S in the
// chart's window saves the chart while it is up.
TEST_F(SignalWithUnsavedEdit, CtrlSSavesWhileTheLogsMessageIsUp) {
    ASSERT_TRUE(QFile::remove(Routines::debugLogPath()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(Routines::debugLogPath()).constData(), 0600), 0);
    platform::setDialogs(nullptr);
    bool sawModal = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            sawModal = true;
            modal->close();
        }
    });
    watch.start(20);
    win->show();
    win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win));
    for (int i = 0; i < 3; ++i)
        Routines::WriteLog(QStringLiteral("a line the log does not take"));
    const auto shownBoxes = [] {
        QList<QMessageBox*> boxes;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) boxes << box;
        return boxes;
    };
    for (QDeadlineTimer deadline(60000); shownBoxes().isEmpty() && !deadline.hasExpired();)
        QTest::qWait(20);
    const QList<QMessageBox*> boxes = shownBoxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0]->text().contains(Routines::debugLogPath()));

    // The user goes back to the chart (where the desktop gave the message the keys); nothing
    // modal holds the window from them.
    win->activateWindow();
    for (QDeadlineTimer deadline(60000); QApplication::activeWindow() != win && !deadline.hasExpired();)
        QTest::qWait(20);
    ASSERT_EQ(QApplication::activeWindow(), win);
    QTest::keyClick(win, Qt::Key_S, Qt::ControlModifier);
    for (QDeadlineTimer deadline(60000); win->bchangedsincesave() && !deadline.hasExpired();)
        QTest::qWait(20);
    watch.stop();
    platform::setDialogs(&scriptedDialogs());
    EXPECT_FALSE(sawModal);
    EXPECT_FALSE(win->bchangedsincesave());
    EXPECT_NE(readAll(chart), original);
    EXPECT_EQ(shownBoxes().size(), 1) << "the message stays until the user closes it";
    for (QMessageBox* box : shownBoxes())
        box->close();
}

struct AnsweredCase {
    const char* name;
    int button; // of the save question: 0 Save, 1 Don't Save, 2 Cancel
    bool ends;
    bool fileSaved;
};

class SignalAnswered : public SignalWithUnsavedEdit, public ::testing::WithParamInterface<AnsweredCase> {};

// Someone at the screen answers the question as at File > Quit; no copy is made.
TEST_P(SignalAnswered, ClosesAsQuitDoes) {
    app->M_deficon = 2;
    dialogs.answer(GetParam().button);
    signalAndRun(1, false, GetParam().ends);
    EXPECT_EQ(ended, GetParam().ends);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("Do you want to save changes")));
    EXPECT_TRUE(kept.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(RecoveryCopies::besidePath(chart)));
    EXPECT_FALSE(QDir(RecoveryCopies::folder(*app)).exists());
    if (GetParam().fileSaved) {
        EXPECT_NE(readAll(chart), original);
    } else {
        EXPECT_EQ(readAll(chart), original);
    }
    EXPECT_EQ(app->openChartCount(), GetParam().ends ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, SignalAnswered,
                         ::testing::Values(AnsweredCase{"Save", 0, true, true},
                                           AnsweredCase{"DontSave", 1, true, false},
                                           AnsweredCase{"Cancel", 2, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A display server of its own for the program, on a display number it picks; empty when there is
// no Xvfb on this machine.
struct OwnDisplay {
    QProcess server;
    QString name;
    OwnDisplay() {
        server.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                      QStringLiteral("0"), QStringLiteral("1280x900x24"), QStringLiteral("-nolisten"),
                      QStringLiteral("tcp")});
        if (!server.waitForStarted(120000)) return;
        // The number comes once the server takes connections, which a loaded machine makes late;
        // it ends with a new line.
        QByteArray out;
        for (QDeadlineTimer deadline(120000); !out.endsWith('\n') && !deadline.hasExpired();) {
            if (server.state() == QProcess::NotRunning) return;
            server.waitForReadyRead(200);
            out += server.readAllStandardOutput();
        }
        if (out.endsWith('\n')) name = u':' + QString::fromLatin1(out.trimmed());
    }
    ~OwnDisplay() {
        if (server.state() != QProcess::NotRunning) {
            server.kill();
            server.waitForFinished(10000);
        }
    }
};

// The display goes away under the program (the session's X server ends first): Qt ends the
// program at once, and the changes are kept beside the file all the same.
TEST(RealProgramLosesDisplay, KeepsTheUnsavedChartBesideItsFile) {
    OwnDisplay display;
    if (display.name.isEmpty()) GTEST_SKIP() << "no Xvfb to run the program on";
    ScratchHome home;
    ASSERT_TRUE(home.dir.isValid());
    startOver(home).reset();
    const QString chart = QDir(home.documents()).filePath(QStringLiteral("Old Roses.chart"));
    QProcessEnvironment env = home.environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), display.name);
    QProcess program;
    const QString log = QDir(home.documents()).filePath(QStringLiteral("stitchdebug.txt"));
    const auto logTail = [&] { return QString::fromUtf8(readAll(log)).right(3000).toStdString(); };
    ASSERT_TRUE(startOnOldChart(program, home, env, chart)) << logTail();
    const QByteArray original = readAll(testDataPath(QStringLiteral("charts/legacy-v100.chart")));
    display.server.terminate();
    ASSERT_TRUE(display.server.waitForFinished(120000));
    ASSERT_TRUE(program.waitForFinished(120000)) << "still running with the display gone\n" << logTail();

    EXPECT_EQ(readAll(chart), original);
    EXPECT_TRUE(QFileInfo(RecoveryCopies::besidePath(chart)).isFile())
        << "ended with status " << int(program.exitStatus()) << ", code " << program.exitCode() << "\n"
        << logTail();
}

enum class Offered { Open, Discard, Later };

struct OfferCase {
    const char* name;
    bool withFile; // the chart was read from a file, or is new
    Offered answer;
};

class RecoveryOffer : public AppFixture, public ::testing::WithParamInterface<OfferCase> {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        app->setusup();
        app->bShowThumbs = false;
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
};

// What a chart kept by an unanswered shutdown becomes at the next open (a chart with a file) or
// the next start (a new chart): Open brings it back changed, Discard removes the copy, and
// dismissing the question leaves it for next time.
TEST_P(RecoveryOffer, AtTheNextOpen) {
    const OfferCase c = GetParam();
    const QString chart = QDir(documents()).filePath(QStringLiteral("My Cockerel.chart"));
    DesignWindow* win = nullptr;
    if (c.withFile) {
        ASSERT_TRUE(QFile::copy(QDir(app->folder_samples).filePath(QStringLiteral("Cockerel.chart")), chart));
        app->Event_OpenDocument(chart);
        win = app->charts[app->iActiveDoc];
    } else {
        win = openTestChart(*app, 30, 20, 3);
    }
    ASSERT_NE(win, nullptr);
    const QByteArray original = readAll(chart);
    win->currcolor = 2;
    win->setZoom(10);
    const QPoint at = cellCentre(*win, win->TopLeftX, win->TopLeftY);
    QTest::mousePress(win->maingrid(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(win->maingrid(), Qt::LeftButton, {}, at);
    ASSERT_EQ(win->cul1(win->TopLeftX, win->TopLeftY), 2);
    ASSERT_TRUE(win->bchangedsincesave());
    const QByteArray edited = writeChartXml(*win, {});

    const QStringList kept = RecoveryCopies::keepChangedCharts(*app);
    ASSERT_EQ(kept.size(), 1);
    const QString copy = kept[0];
    EXPECT_EQ(QFileInfo(copy).absolutePath(),
              c.withFile ? QFileInfo(chart).absolutePath() : RecoveryCopies::folder(*app));
    closeAllCharts();
    ASSERT_EQ(app->openChartCount(), 0);

    if (c.answer != Offered::Later) dialogs.answer(c.answer == Offered::Open ? 0 : 1);
    if (c.withFile)
        app->Event_OpenDocument(chart);
    else
        app->openStartupDocuments({});
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("ask"));
    EXPECT_EQ(dialogs.shown[0].buttons,
              (QStringList{QStringLiteral("Open Kept Changes"), QStringLiteral("Discard Them"),
                           QStringLiteral("Ask Next Time")}));
    EXPECT_EQ(QFileInfo::exists(copy), c.answer == Offered::Later);
    EXPECT_EQ(readAll(chart), original);
    if (c.answer != Offered::Open) {
        if (c.withFile) {
            EXPECT_FALSE(app->charts[app->iActiveDoc]->bchangedsincesave());
        }
        return;
    }
    ASSERT_GE(app->iActiveDoc, 0);
    DesignWindow* back = app->charts[app->iActiveDoc];
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(app->openChartCount(), 1);
    EXPECT_TRUE(back->bchangedsincesave());
    EXPECT_EQ(writeChartXml(*back, {}), edited);
    EXPECT_EQ(back->windowFilePath(), c.withFile ? chart : QString());
    // A chart without a file still asks for one at its first save.
    EXPECT_EQ(back->bSavedAlready, c.withFile);
}

INSTANTIATE_TEST_SUITE_P(Answers, RecoveryOffer,
                         ::testing::Values(OfferCase{"FileOpen", true, Offered::Open},
                                           OfferCase{"FileDiscard", true, Offered::Discard},
                                           OfferCase{"FileLater", true, Offered::Later},
                                           OfferCase{"NewChartOpen", false, Offered::Open},
                                           OfferCase{"NewChartDiscard", false, Offered::Discard},
                                           OfferCase{"NewChartLater", false, Offered::Later}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
