/*
 * Asks for one line of at most 80 characters. askCommentWords puts the suggestion in the field,
 * runs the dialog and reads the field afterwards, while the dialog object still exists.
 */
#include "windows/frmComments.h"

#include "base/Strings.h"
#include "controls/iconButton.h"
#include "platform/Dialogs.h"

#include <QKeyEvent>
#include <QLineEdit>

frmComments::frmComments(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmComments"));
    setWindowTitle(QStringLiteral("Untitled"));
    setFixedSize(498, 110);
    mWords = new QLineEdit(this);
    mWords->setObjectName(QStringLiteral("thewords"));
    mWords->setGeometry(20, 14, 458, 39);
    mWords->setMaxLength(80);
    mDone = new iconButton(this);
    mDone->setObjectName(QStringLiteral("PushButton1"));
    mDone->setCaption(Strings::get("lDone"));
    mDone->setIconSize(-1);
    mDone->setGeometry(199, 68, 100, 28);
    // The button takes no focus, so clicking it leaves the caret in the field.
    mDone->setFocusPolicy(Qt::NoFocus);
    connect(mDone, &iconButton::action, this, [this] { PushButton1_Action(); });
    mWords->setFocus();
}

void frmComments::PushButton1_Action() {
    accept();
}

// Every key that reaches the dialog stops here: Return presses nothing, Escape gives no words.
void frmComments::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) reject();
    event->accept();
}

std::optional<QString> askCommentWords(QWidget* parent, const QString& suggestion) {
    frmComments dialog(parent);
    dialog.thewords()->setText(suggestion);
    // Done on an emptied field returns an empty string, while any other way out returns nullopt,
    // so the caller can tell the two apart.
    if (platform::dialogs().runDialog(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.thewords()->text();
}
