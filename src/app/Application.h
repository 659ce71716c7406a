#pragma once
// The QApplication of the program: no exception escapes an event handler; each one reaches
// Kestrova::Event_UnhandledException and the program keeps running.
#include <QApplication>

class KestrovaApplication : public QApplication {
    Q_OBJECT
public:
    KestrovaApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
    // A quit from anywhere (the desktop's session end, QApplication::quit) first closes every
    // chart window, hidden ones too, each asking about unsaved changes; one kept open stops it.
    bool event(QEvent* e) override;

    // Sets the names that QStandardPaths builds the program's folders from.
    static void setIdentity();
    // What the process needs before it writes anything: a write past the file-size limit (ulimit -f)
    // fails with EFBIG, which every writer reports, instead of ending the program with SIGXFSZ.
    static void prepareProcess();
};

// Class name of the exception in flight and a few frames of the stack, for the log.
QString describeCurrentException(QString* message);
