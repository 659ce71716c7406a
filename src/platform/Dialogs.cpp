#include "platform/Dialogs.h"

#include "platform/DesktopOpener.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

#include <memory>

namespace platform {

namespace {
QtDialogs& qtDialogs() {
    static QtDialogs instance;
    return instance;
}
DialogSeam* installed = nullptr;

QMessageBox::Icon toQt(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

DialogSeam& dialogs() {
    return installed ? *installed : qtDialogs();
}
void setDialogs(DialogSeam* seam) {
    installed = seam;
}

int DialogSeam::runDialog(QDialog& dialog) {
    return dialog.exec();
}

void DialogSeam::notice(const QString& text, MessageIcon icon, const QString& title) {
    message(text, icon, title);
}

bool DialogSeam::openUrl(const QUrl& url) {
    return openWithDesktop(url);
}

void showMessage(const QString& text, MessageIcon icon, const QString& title) {
    dialogs().message(text, icon, title);
}

void showNotice(const QString& text, MessageIcon icon, const QString& title) {
    dialogs().notice(text, icon, title);
}

int QtDialogs::ask(const QString& message, const QStringList& buttons, int defaultButton, int cancelButton,
                   MessageIcon icon, const QString& title) {
    QMessageBox box(toQt(icon), title, message, QMessageBox::NoButton, QApplication::activeWindow());
    QList<QPushButton*> pushButtons;
    for (int i = 0; i < buttons.size(); ++i) {
        auto role = i == cancelButton ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
        pushButtons.append(box.addButton(buttons[i], role));
    }
    if (defaultButton >= 0 && defaultButton < pushButtons.size())
        box.setDefaultButton(pushButtons[defaultButton]);
    if (cancelButton >= 0 && cancelButton < pushButtons.size())
        box.setEscapeButton(pushButtons[cancelButton]);
    box.exec();
    int index = pushButtons.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    return index >= 0 ? index : cancelButton;
}

void QtDialogs::message(const QString& text, MessageIcon icon, const QString& title) {
    QMessageBox box(toQt(icon), title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

namespace {

// The window a notice stays above: the one the user works in, else the window without an owner
// that holds the screen (the start window). Nullptr while there is none, or only a question, which
// goes as soon as it is answered and would take the notice with it.
QWidget* noticeOwner() {
    QWidget* w = QApplication::activeWindow();
    while (w && w->windowType() == Qt::Dialog && w->parentWidget())
        w = w->parentWidget()->window();
    return qobject_cast<QMessageBox*>(w) ? nullptr : w;
}

void showNoticeBox(QMessageBox* box) {
    if (QWidget* owner = noticeOwner()) {
        box->setParent(owner, box->windowFlags());
        box->setWindowModality(Qt::NonModal);
        box->show();
        return;
    }
    // Before the first window it would go under it: shown once the user has one.
    auto wait = std::make_shared<QMetaObject::Connection>();
    *wait = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, box, [box, wait] {
        if (!noticeOwner()) return;
        QObject::disconnect(*wait);
        showNoticeBox(box);
    });
}

} // namespace

void QtDialogs::notice(const QString& text, MessageIcon icon, const QString& title) {
    // Without widgets (a program without a window) there is nothing to show it in.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    auto* box = new QMessageBox(toQt(icon), title, text, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    // The keys stay with the window the user works in.
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    showNoticeBox(box);
}

QString QtDialogs::askText(const QString& title, const QString& prompt, const QString& initial, bool* ok) {
    bool accepted = false;
    QString text = QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal,
                                         initial, &accepted);
    if (ok) *ok = accepted;
    return accepted ? text : QString();
}

QString QtDialogs::openFile(const QString& caption, const QString& dir, const QString& filter) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, dir, filter);
}

QStringList QtDialogs::openFiles(const QString& caption, const QString& dir, const QString& filter) {
    return QFileDialog::getOpenFileNames(QApplication::activeWindow(), caption, dir, filter);
}

QString QtDialogs::saveFile(const QString& caption, const QString& initialPath, const QString& filter) {
    // The program asks about replacing once it knows the file it will write, extension added.
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, initialPath, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString QtDialogs::chooseFolder(const QString& caption, const QString& dir) {
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, dir);
}

} // namespace platform
