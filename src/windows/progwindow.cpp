#include "windows/progwindow.h"

#include "base/Routines.h"
#include "base/Strings.h"

#include <QLabel>
#include <QProgressBar>

progwindow::progwindow(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("progwindow"));
    setWindowTitle(Routines::gProgName());
    setFixedSize(388, 112);
    // What is happening, above the file being written: the wait needs no OK of its own.
    message = new QLabel(Strings::get("lUnpacking"), this);
    message->setObjectName(QStringLiteral("message"));
    message->setGeometry(20, 14, 348, 20);
    filename = new QLabel(QString(), this);
    filename->setObjectName(QStringLiteral("filename"));
    filename->setGeometry(20, 42, 348, 20);
    progbar = new QProgressBar(this);
    progbar->setObjectName(QStringLiteral("progbar"));
    progbar->setGeometry(20, 72, 348, 26);
    progbar->setRange(0, 100);
    progbar->setValue(0);
}
