/*
 * Lets the user set a knitting tension with two sliders and stores the resulting cell proportion
 * in the active chart. The constructor builds the controls and gives sliders and labels matching
 * start values. Moving a slider refreshes the number beside it, nothing more; the proportion is
 * worked out from both sliders at the moment OK is pressed. Cancel closes the dialog without
 * touching a chart. The sliders count half stitches, so a stored 20 is shown as 10.
 */
#include "windows/frmKnit2.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "controls/MiniScroll.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "windows/KnitTension.h"
#include "windows/NewSizeValues.h"

#include <QGroupBox>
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

frmKnit2::frmKnit2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmKnit2"));
    setWindowTitle(QString());
    setModal(true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setMinimumSize(64, 64);
    resize(300, 206);

    GroupBox1 = new QGroupBox(Strings::get("lTension"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(20, 14, 260, 132);
    // The group's children are placed in window coordinates, as the form gives them.
    auto inGroup = [this](QWidget* w, int x, int y, int width, int height) {
        // The parent comes first because setParent moves a widget to the corner of its new parent,
        // which would undo a position set earlier.
        w->setParent(GroupBox1);
        // Subtracts the group box's own corner, 20 and 14: StaticText1 at 36, 44 in the window
        // lands at 16, 30 in the group. Moving the box means changing these two numbers as well.
        w->setGeometry(x - 20, y - 14, width, height);
    };
    StaticText1 = new QLabel(Strings::get("lStitchesAcross"));
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    inGroup(StaticText1, 36, 44, 220, 20);
    lblHoriz = valueLabel(nullptr, "lblHoriz");
    inGroup(lblHoriz, 208, 65, 48, 19);
    StaticText2 = new QLabel(Strings::get("lStitchesUp"));
    StaticText2->setObjectName(QStringLiteral("StaticText2"));
    inGroup(StaticText2, 37, 92, 219, 20);
    lblVert = valueLabel(nullptr, "lblVert");
    inGroup(lblVert, 208, 113, 49, 20);
    // Created without a parent; inGroup then hands the slider to GroupBox1, which owns it from
    // there on.
    scrlVert = KnitTension::slider(nullptr, "scrlVert", 4);
    inGroup(scrlVert, 36, 113, 160, 22);
    connect(scrlVert, &MiniScroll::Changed, this, &frmKnit2::scrlVert_Changed);
    scrlHoriz = KnitTension::slider(nullptr, "scrlHoriz", 4);
    scrlHoriz->AmountColor = QColor(102, 255, 102);
    inGroup(scrlHoriz, 37, 62, 159, 22);
    connect(scrlHoriz, &MiniScroll::Changed, this, &frmKnit2::scrlHoriz_Changed);

    cmdOK = KnitTension::button(QStringLiteral("OK"), this, "cmdOK", 1);
    cmdOK->setGeometry(172, 158, 108, 28);
    connect(cmdOK, &iconButton::action, this, &frmKnit2::cmdOK_Action);
    cmdClose = KnitTension::button(Strings::get("bCancel"), this, "cmdClose", 1);
    cmdClose->setGeometry(20, 158, 108, 28);
    connect(cmdClose, &iconButton::action, this, &frmKnit2::cmdClose_Action);

    // Sliders and labels are set in pairs so they agree at the first showing: 20 half stitches
    // read 10, and 32 read 16.
    scrlHoriz->value = 20;
    lblHoriz->setText(QStringLiteral("10"));
    scrlVert->value = 32;
    lblVert->setText(QStringLiteral("16"));
}

// Works on the raw half-stitch values, since halving both would leave the ratio unchanged. The
// start values 20 and 32 stand for 10 across and 16 up, a proportion of 0.625.
double frmKnit2::proportion() const {
    return NewSize::knitFactor(int(scrlHoriz->value), int(scrlVert->value));
}

void frmKnit2::scrlHoriz_Changed() {
    lblHoriz->setText(NewSize::tensionText(int(scrlHoriz->value)));
}

void frmKnit2::scrlVert_Changed() {
    lblVert->setText(NewSize::tensionText(int(scrlVert->value)));
}

void frmKnit2::cmdOK_Action() {
    // With no application object, an active index outside the chart slots or an empty slot,
    // nothing is stored and the dialog still closes as accepted.
    if (Kestrova* app = Routines::theapp)
        if (app->iActiveDoc >= 0 && app->iActiveDoc < Kestrova::kMaxCharts)
            if (DesignWindow* win = app->charts[size_t(app->iActiveDoc)]) win->knitfactor = proportion();
    // Calls done() rather than accept(), because this class's accept() leads back to cmdOK_Action
    // and would recurse without end.
    QDialog::done(QDialog::Accepted);
}

void frmKnit2::cmdClose_Action() {
    QDialog::done(QDialog::Rejected);
}
