#pragma once
// Pattern books made as a user makes them: the PDF command of the chart window, the dialog changed
// by the test, OK, the save dialog answered; and their pages looked at as pictures.
#include "ScriptedDialogs.h"
#include "design/DesignWindow.h"
#include "pdf/ui/PdfCommands.h"
#include "pdf/ui/frm_PDF_Export.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QString>

#include <functional>

#include <gtest/gtest.h>

// The book written to path, or "" when none was written.
inline QString bookFromTheMenu(ScriptedDialogs& dialogs, DesignWindow& win, const QString& path,
                               const std::function<void(frm_PDF_Export&)>& act = {}) {
    dialogs.act([&](QDialog& d) {
        auto& frm = static_cast<frm_PDF_Export&>(d);
        frm.show();
        if (act) act(frm);
        frm.btnOK->click();
        return frm.result ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    dialogs.answer(path);
    _mnuVector_Action(win);
    return QFile::exists(path) ? path : QString();
}

// Only the given chart style ticked, and the grid off.
inline void onlyStyleWithoutGrid(frm_PDF_Export& frm, int style) {
    for (QCheckBox* box : frm.chkOptions) box->setChecked(false);
    frm.chkOptions[size_t(style)]->setChecked(true);
    frm.chkGrid->setChecked(false);
}

// Page number (counted from 1) of the book at dpi, drawn by pdftoppm into the scratch folder.
inline QImage bookPage(const QString& book, int number, int dpi, const QString& scratch) {
    const QString stem = QDir(scratch).filePath(QStringLiteral("page"));
    QFile::remove(stem + QStringLiteral(".png"));
    const QString n = QString::number(number);
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), n, QStringLiteral("-l"), n, QStringLiteral("-r"),
                                         QString::number(dpi), QStringLiteral("-singlefile"), QStringLiteral("-png"),
                                         book, stem});
    EXPECT_TRUE(p.waitForFinished(60000));
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}
