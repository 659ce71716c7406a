#include "app/Application.h"
#include "app/Kestrova.h"
#include "app/Routines.h"

#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv) {
    KestrovaApplication qapp(argc, argv);
    Kestrova app;
    app.Event_Open();

    QMainWindow window;
    window.setWindowTitle(Routines::gProgName());
    window.resize(1024, 700);
    window.show();

    const QStringList files = qapp.arguments().mid(1);
    QTimer::singleShot(0, &app, [&app, files] {
        for (const QString& file : files) app.Event_OpenDocument(file);
    });
    QObject::connect(&qapp, &QApplication::aboutToQuit, &app, &Kestrova::Event_Close);
    return qapp.exec();
}
