#include "windows/frmKnit.h"

#include "base/Strings.h"
#include "controls/MiniScroll.h"
#include "controls/iconButton.h"
#include "platform/Dialogs.h"
#include "windows/KnitTension.h"
#include "windows/NewSizeValues.h"

#include <QKeyEvent>
#include <QLabel>

namespace {

QLabel* valueLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(QStringLiteral("0"), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    return l;
}

} // namespace

frmKnit::frmKnit(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmKnit"));
    setWindowTitle(Strings::get("wKnit"));
    setModal(true);
    setFixedSize(295, 343);

    cmdOK = KnitTension::button(Strings::get("lStretch"), this, "cmdOK", 0);
    cmdOK->setGeometry(172, 295, 108, 28);
    connect(cmdOK, &iconButton::action, this, &frmKnit::cmdOK_Action);
    StaticText1 = new QLabel(Strings::get("lKnitInfo").trimmed(), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setWordWrap(true);
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticText1->setGeometry(20, 20, 260, 133);
    cmdClose = KnitTension::button(Strings::get("bCancel"), this, "cmdClose", 0);
    cmdClose->setGeometry(20, 295, 108, 28);
    connect(cmdClose, &iconButton::action, this, &frmKnit::cmdClose_Action);
    lblVert = valueLabel(this, "lblVert");
    lblVert->setGeometry(202, 254, 49, 20);
    scrlVert = KnitTension::slider(this, "scrlVert", 0);
    scrlVert->setGeometry(30, 254, 160, 22);
    connect(scrlVert, &MiniScroll::Changed, this, &frmKnit::scrlVert_Changed);
    lblHoriz = valueLabel(this, "lblHoriz");
    lblHoriz->setGeometry(207, 186, 48, 19);
    StaticText4 = new QLabel(Strings::get("lStitchesUp"), this);
    StaticText4->setObjectName(QStringLiteral("StaticText4"));
    StaticText4->setGeometry(36, 213, 219, 20);
    scrlHoriz = KnitTension::slider(this, "scrlHoriz", 0);
    scrlHoriz->setGeometry(35, 183, 159, 22);
    connect(scrlHoriz, &MiniScroll::Changed, this, &frmKnit::scrlHoriz_Changed);
    StaticText2 = new QLabel(Strings::get("lStitchesAcross"), this);
    StaticText2->setObjectName(QStringLiteral("StaticText2"));
    StaticText2->setGeometry(35, 165, 220, 20);

    // Opening: 10 across and 16 up, shown plainly until the first change.
    scrlHoriz->value = 20;
    lblHoriz->setText(QStringLiteral("10"));
    scrlVert->value = 32;
    lblVert->setText(QStringLiteral("16"));
}

void frmKnit::scrlHoriz_Changed() {
    lblHoriz->setText(NewSize::tensionText(int(scrlHoriz->value)));
}

void frmKnit::scrlVert_Changed() {
    lblVert->setText(NewSize::tensionText(int(scrlVert->value)));
}

void frmKnit::cmdOK_Action() {
    // A zero would make the chart infinitely tall or of no height.
    if (scrlHoriz->value <= 0 || scrlVert->value <= 0) {
        platform::showMessage(Strings::get("msgKnitGaugeZero"));
        return;
    }
    if (stretch) stretch(scrlHoriz->value / 2.0, scrlVert->value / 2.0);
    QDialog::done(QDialog::Accepted);
}

void frmKnit::cmdClose_Action() {
    QDialog::done(QDialog::Rejected);
}

void frmKnit::keyPressEvent(QKeyEvent* event) {
    // Every key counts as handled here; Escape closes as Cancel does.
    if (event->key() == Qt::Key_Escape) cmdClose_Action();
    event->accept();
}
