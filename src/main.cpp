#include "app/Application.h"
#include "app/CommandRegistry.h"
#include "app/Kestrova.h"
#include "app/MenuBarBuilder.h"
#include "app/ShutdownSignals.h"
#include "app/WebSite.h"
#include "base/Routines.h"

#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    KestrovaApplication qapp(argc, argv);
    // From here a SIGTERM or SIGHUP waits for the event loop instead of ending the program.
    installShutdownSignalHandlers();
    QCoreApplication::setApplicationVersion(QStringLiteral(KESTROVA_VERSION));
    // The menu items whose command is not built yet (the README's list), one a line.
    if (qapp.arguments().value(1) == u"--unbuilt-commands") {
        CommandRegistry commands;
        registerAllCommands(commands);
        const MenuCatalogue tables = MenuCatalogue::load();
        for (const QString& name : MenuBarBuilder(tables, commands).unbuiltCommands())
            std::printf("%s\n", qPrintable(name));
        return 0;
    }
    Kestrova app;
    const ShutdownSignals shutdown(app);
    WebSite::allowProbe();
    app.Event_Open();

    // Closing the last chart window ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&app, &Kestrova::lastChartClosed, &qapp, &QApplication::quit, Qt::QueuedConnection);

    const QStringList files = qapp.arguments().mid(1);
    QTimer::singleShot(0, &app, [&app, files] { app.openStartupDocuments(files); });
    QObject::connect(&qapp, &QApplication::aboutToQuit, &app, &Kestrova::Event_Close);
    // A signal while start-up waited for an answer has ended the program already.
    if (shutdown.hasEnded()) return 0;
    return qapp.exec();
}
