/*
 * Builds a frameless window of fixed size with a label above a bar, both reached through public
 * pointers.
 */
#include "windows/progwindow.h"

#include <QLabel>
#include <QProgressBar>

progwindow::progwindow(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("progwindow"));
    setWindowTitle(QStringLiteral("Untitled"));
    setFixedSize(388, 86);
    // Until the caller names the first file written.
    filename = new QLabel(QStringLiteral("Untitled"), this);
    filename->setObjectName(QStringLiteral("filename"));
    filename->setGeometry(20, 20, 348, 20);
    progbar = new QProgressBar(this);
    progbar->setObjectName(QStringLiteral("progbar"));
    progbar->setGeometry(20, 47, 348, 26);
    // The caller has to scale its progress to 0..100, whatever the amount of work.
    progbar->setRange(0, 100);
    progbar->setValue(0);
}
