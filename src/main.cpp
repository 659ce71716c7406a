#include "app/Application.h"
#include "app/Kestrova.h"
#include "base/Routines.h"

#include <QTimer>

int main(int argc, char** argv) {
    KestrovaApplication qapp(argc, argv);
    Kestrova app;
    app.Event_Open();

    // Closing the last chart window ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&app, &Kestrova::lastChartClosed, &qapp, &QApplication::quit, Qt::QueuedConnection);

    const QStringList files = qapp.arguments().mid(1);
    QTimer::singleShot(0, &app, [&app, files] { app.openStartupDocuments(files); });
    QObject::connect(&qapp, &QApplication::aboutToQuit, &app, &Kestrova::Event_Close);
    return qapp.exec();
}
