/*
 * Edits one string in a modal window and hands back a string. GetText loads the text and waits in
 * the dialog runner, while the button handlers decide what result holds before they close the
 * window. The children get their places in resizeEvent, not in the constructor.
 */
#include "windows/pInspector_Text.h"

#include "base/Strings.h"
#include "platform/Dialogs.h"

#include <QPushButton>
#include <QResizeEvent>
#include <QTextEdit>

pInspector_Text::pInspector_Text(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("pInspector_Text"));
    setWindowTitle(Strings::get("lEditText"));
    // No close button: the two buttons end the edit.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint);
    setMinimumSize(400, 380);
    setMaximumSize(32000, 32000);
    resize(400, 380);

    mText = new QTextEdit(this);
    mText->setObjectName(QStringLiteral("TextArea1"));
    mText->setTabChangesFocus(true);
    mText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mText->setAcceptRichText(true);
    QPalette p = mText->palette();
    // Base and Text are set together, so a dark application palette cannot put light text on the
    // white area.
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    mText->setPalette(p);

    mOK = new QPushButton(Strings::get("bTextOk"), this);
    mOK->setObjectName(QStringLiteral("pbOK"));
    mOK->setDefault(true);
    mCancel = new QPushButton(Strings::get("bCancel"), this);
    mCancel->setObjectName(QStringLiteral("pbCancel"));
    mCancel->setAutoDefault(false);
    setTabOrder(mText, mOK);
    setTabOrder(mOK, mCancel);
    connect(mOK, &QPushButton::clicked, this, [this] { pbOK_Action(); });
    connect(mCancel, &QPushButton::clicked, this, [this] { pbCancel_Action(); });
}

void pInspector_Text::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int w = width();
    const int h = height();
    // At the starting 400 x 380 the text area ends at y = 330, 12 above the buttons at y = 342.
    mText->setGeometry(20, 15, w - 40, h - 65);
    mOK->setGeometry(w - 100, h - 38, 80, 20);
    mCancel->setGeometry(w - 190, h - 38, 80, 20);
}

QString pInspector_Text::GetText(const QString& text) {
    oldvalue = text;
    // Preset to the input, so a way out that runs neither handler still returns the text
    // unchanged.
    result = text;
    mText->setPlainText(text);
    platform::dialogs().runDialog(*this);
    return result;
}

void pInspector_Text::pbOK_Action() {
    // Pasted formatting is dropped here, as only the plain characters are taken.
    result = mText->toPlainText();
    accept();
}

void pInspector_Text::pbCancel_Action() {
    result = oldvalue;
    reject();
}
