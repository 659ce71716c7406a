/*
 * Builds a menu bar that has no chart window behind it, turns one File item into a separator, and
 * shows a centred hint. Closing the window emits the application's lastChartClosed signal if no
 * chart is open.
 */
#include "app/NoChartWindow.h"

#include "app/Kestrova.h"
#include "app/MenuBarBuilder.h"
#include "base/Routines.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>

NoChartWindow::NoChartWindow(Kestrova& app, QWidget* parent) : QMainWindow(parent), mApp(app) {
    setObjectName(QStringLiteral("NoChartWindow"));
    setWindowTitle(Routines::gProgName());
    MenuBarBuilder(app.menuCatalogue(), app.commandRegistry()).build(*menuBar(), nullptr);
    // A line, as in a chart window's File menu.
    if (QAction* pdf = findMenuItem(*menuBar(), QStringLiteral("mFilePDF"))) {
        pdf->setText(QString());
        pdf->setSeparator(true);
    }
    auto* hint =
        new QLabel(QStringLiteral("No chart is open. File > New starts one; File > Open reads one."), this);
    hint->setAlignment(Qt::AlignCenter);
    hint->setMargin(40);
    setCentralWidget(hint);
    resize(640, 240);
}

void NoChartWindow::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    // With a chart still open, closing this window emits nothing.
    if (mApp.openChartCount() == 0) emit mApp.lastChartClosed();
}
