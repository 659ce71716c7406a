#pragma once
// SIGTERM and SIGHUP (a session ending, a shutdown, a task manager's End) close the program as
// File > Quit does, each changed chart asking whether to save. When nobody can answer (no answer in
// time, a window of the program's own already waiting modally, a second signal, or the display is
// gone), every changed chart is kept as a recovery copy and the program ends.
#include <QObject>
#include <QTimer>

#include <functional>

class Kestrova;
class QSocketNotifier;

// Routes SIGTERM and SIGHUP into the event loop through a socket pair: the handler only writes a
// byte. Call once, as early as possible; a signal that arrives before the watcher exists waits in
// the socket.
void installShutdownSignalHandlers();
// Puts the default actions back and closes the socket pair.
void removeShutdownSignalHandlers();

class ShutdownSignals : public QObject {
    Q_OBJECT
public:
    // How long each save question waits for an answer before the changes are kept as copies. Each
    // key or click of the user's starts the wait again: someone is there (typing a name in the Save
    // As that follows "Save", say), and is not cut short.
    static constexpr int kAnswerWaitMs = 8000;

    // endProgram ends the event loops once every chart is closed or kept; by default
    // QCoreApplication::exit.
    explicit ShutdownSignals(Kestrova& app, std::function<void()> endProgram = {}, QObject* parent = nullptr);
    ~ShutdownSignals() override;

    // The recovery copies written when the program could not ask.
    const QStringList& keptCopies() const { return mKept; }
    // Every chart was closed or kept: a signal during start-up, before the main loop, ended it.
    bool hasEnded() const { return mStage == Stage::Ended; }

    // The display is gone and Qt is about to end the program: every changed chart is kept.
    void keepBeforeLostDisplay();

    // The wait for each answer, kAnswerWaitMs unless changed.
    void setAnswerWait(int ms) { mDeadline.setInterval(ms); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The program is ending: every chart was closed or kept.
    void ended();

private:
    enum class Stage { Running, Asking, Ended };
    void readSignals();
    void begin();
    void askWhenFree();
    void closeAsking();
    void keepAndEnd();
    void end();

    Kestrova& mApp;
    std::function<void()> mEndProgram;
    QSocketNotifier* mNotifier = nullptr;
    QTimer mDeadline;
    QTimer mWaitForModal;
    Stage mStage = Stage::Running;
    QStringList mKept;
};
