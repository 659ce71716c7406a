#include "app/ShutdownSignals.h"

#include "app/Kestrova.h"
#include "app/RecoveryCopies.h"
#include "base/Routines.h"
#include "design/DesignWindow.h"

#include <QApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace {

// [0] is written by the handler, [1] read by the watcher.
int gShutdownSocket[2] = {-1, -1};
struct sigaction gPreviousTerm {};
struct sigaction gPreviousHup {};

extern "C" void shutdownSignalToSocket(int signal) {
    const int saved = errno;
    const char byte = char(signal);
    // Non-blocking: a full socket already holds enough to end the program.
    [[maybe_unused]] const ssize_t n = ::write(gShutdownSocket[0], &byte, 1);
    errno = saved;
}

void setSocketFlags(int fd) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

constexpr int kModalPollMs = 100;

// The display going away ends the program from inside Qt (its platform plug-in says so and calls
// exit()), with no signal and no event: the warning is the last moment the charts can be kept.
ShutdownSignals* gDisplayWatcher = nullptr;
QtMessageHandler gPreviousMessageHandler = nullptr;
bool gKeepingForLostDisplay = false;

void watchForLostDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && gDisplayWatcher && !gKeepingForLostDisplay &&
        message.contains(QLatin1String("connection broke"))) {
        gKeepingForLostDisplay = true;
        gDisplayWatcher->keepBeforeLostDisplay();
        gKeepingForLostDisplay = false;
    }
    if (gPreviousMessageHandler)
        gPreviousMessageHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

void installShutdownSignalHandlers() {
    if (gShutdownSocket[0] >= 0) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gShutdownSocket) != 0) {
        Routines::WriteLog(QStringLiteral("shutdown signals not watched: no socket pair"));
        gShutdownSocket[0] = gShutdownSocket[1] = -1;
        return;
    }
    setSocketFlags(gShutdownSocket[0]);
    setSocketFlags(gShutdownSocket[1]);
    struct sigaction action {};
    action.sa_handler = shutdownSignalToSocket;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, &gPreviousTerm);
    ::sigaction(SIGHUP, &action, &gPreviousHup);
}

void removeShutdownSignalHandlers() {
    if (gShutdownSocket[0] < 0) return;
    ::sigaction(SIGTERM, &gPreviousTerm, nullptr);
    ::sigaction(SIGHUP, &gPreviousHup, nullptr);
    ::close(gShutdownSocket[0]);
    ::close(gShutdownSocket[1]);
    gShutdownSocket[0] = gShutdownSocket[1] = -1;
}

ShutdownSignals::ShutdownSignals(Kestrova& app, std::function<void()> endProgram, QObject* parent)
    : QObject(parent), mApp(app), mEndProgram(std::move(endProgram)) {
    if (!mEndProgram)
        mEndProgram = [] {
            QCoreApplication::exit(0);
            // Before the main loop runs (a question at start-up), the exit above ends only the
            // loops running now; this one ends the main loop once it starts.
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        };
    mDeadline.setSingleShot(true);
    mDeadline.setInterval(kAnswerWaitMs);
    connect(&mDeadline, &QTimer::timeout, this, &ShutdownSignals::keepAndEnd);
    mWaitForModal.setInterval(kModalPollMs);
    connect(&mWaitForModal, &QTimer::timeout, this, &ShutdownSignals::askWhenFree);
    installShutdownSignalHandlers();
    gDisplayWatcher = this;
    gPreviousMessageHandler = qInstallMessageHandler(watchForLostDisplay);
    if (gShutdownSocket[1] >= 0) {
        mNotifier = new QSocketNotifier(gShutdownSocket[1], QSocketNotifier::Read, this);
        connect(mNotifier, &QSocketNotifier::activated, this, &ShutdownSignals::readSignals);
    }
}

ShutdownSignals::~ShutdownSignals() {
    if (gDisplayWatcher == this) {
        qInstallMessageHandler(gPreviousMessageHandler);
        gDisplayWatcher = nullptr;
    }
    delete mNotifier;
    removeShutdownSignalHandlers();
}

void ShutdownSignals::readSignals() {
    char bytes[16];
    int received = 0;
    ssize_t n = 0;
    while ((n = ::read(gShutdownSocket[1], bytes, sizeof bytes)) > 0)
        for (ssize_t i = 0; i < n; ++i) {
            Routines::WriteLog(QStringLiteral("Signal %1: the program closes").arg(int(bytes[i])));
            ++received;
        }
    for (int i = 0; i < received && mStage != Stage::Ended; ++i) {
        if (mStage == Stage::Running)
            begin();
        else
            // A second signal does not wait for answers.
            keepAndEnd();
    }
}

bool ShutdownSignals::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (mStage == Stage::Asking && mDeadline.isActive() &&
        (type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::Wheel))
        mDeadline.start();
    return QObject::eventFilter(watched, event);
}

void ShutdownSignals::begin() {
    mStage = Stage::Asking;
    qApp->installEventFilter(this);
    mDeadline.start();
    askWhenFree();
    if (mStage == Stage::Asking && !mWaitForModal.isActive() && QApplication::activeModalWidget())
        mWaitForModal.start();
}

void ShutdownSignals::askWhenFree() {
    // Windows are not closed under a modal window of their own: it waits for an answer from the
    // window that opened it. Until it is closed, only the deadline ends the program.
    if (mStage != Stage::Asking || QApplication::activeModalWidget()) return;
    mWaitForModal.stop();
    // From the event loop, not from inside the signal's notification.
    QTimer::singleShot(0, this, &ShutdownSignals::closeAsking);
}

void ShutdownSignals::closeAsking() {
    if (mStage != Stage::Asking) return;
    // File > Quit's round of the windows, each question given the whole wait.
    std::vector<QPointer<DesignWindow>> windows;
    for (DesignWindow* win : mApp.charts)
        if (win) windows.emplace_back(win);
    bool closed = true;
    for (const QPointer<DesignWindow>& win : windows) {
        if (!win) continue;
        mDeadline.start();
        closed = win->close();
        // The deadline or a second signal ended the program while the question waited.
        if (mStage != Stage::Asking) return;
        if (!closed) break;
    }
    if (closed && mApp.openChartCount() == 0) {
        end();
        return;
    }
    // The user kept a chart open: the program goes on, and the next signal asks again.
    Routines::WriteLog(QStringLiteral("Closing on a signal was cancelled by the user"));
    mDeadline.stop();
    qApp->removeEventFilter(this);
    mStage = Stage::Running;
}

void ShutdownSignals::keepAndEnd() {
    if (mStage == Stage::Ended) return;
    mDeadline.stop();
    mWaitForModal.stop();
    mKept = RecoveryCopies::keepChangedCharts(mApp);
    // The windows go once every loop has unwound, the questions in them answered as cancelled.
    for (DesignWindow* win : mApp.charts)
        if (win) win->deleteLater();
    end();
}

void ShutdownSignals::keepBeforeLostDisplay() {
    if (mStage == Stage::Ended) return;
    Routines::WriteLog(QStringLiteral("The display is gone: the program ends"));
    mKept = RecoveryCopies::keepChangedCharts(mApp);
    mStage = Stage::Ended;
}

void ShutdownSignals::end() {
    mStage = Stage::Ended;
    qApp->removeEventFilter(this);
    mDeadline.stop();
    mWaitForModal.stop();
    // Whatever still holds the program up, a further signal ends it as it always did.
    if (mNotifier) {
        // This may run inside the notifier's own signal.
        mNotifier->setEnabled(false);
        mNotifier->deleteLater();
        mNotifier = nullptr;
    }
    removeShutdownSignalHandlers();
    emit ended();
    mEndProgram();
}
