#include "windows/frmKnit.h"

#include "base/Strings.h"
#include "platform/Dialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSlider>

namespace {
QString halves(int value) {
    return QLocale::c().toString(value / 2.0, 'f', 1);
}
} // namespace

frmKnit::frmKnit(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmKnit"));
    setWindowTitle(Strings::get("mEditAdjustKnit"));
    auto* grid = new QGridLayout(this);
    auto* info = new QLabel(Strings::get("lKnitInfo").trimmed(), this);
    info->setObjectName(QStringLiteral("StaticText1"));
    info->setWordWrap(true);
    grid->addWidget(info, 0, 0, 1, 3);
    auto row = [&](int at, const char* caption, const char* sliderName, const char* labelName, int start,
                   QSlider*& slider, QLabel*& label) {
        grid->addWidget(new QLabel(Strings::get(caption), this), at, 0);
        slider = new QSlider(Qt::Horizontal, this);
        slider->setObjectName(QString::fromLatin1(sliderName));
        slider->setRange(0, 200);
        slider->setValue(start);
        label = new QLabel(halves(start), this);
        label->setObjectName(QString::fromLatin1(labelName));
        connect(slider, &QSlider::valueChanged, label, [label](int v) { label->setText(halves(v)); });
        grid->addWidget(slider, at, 1);
        grid->addWidget(label, at, 2);
    };
    row(1, "lStitchesAcross", "scrlHoriz", "lblHoriz", 20, scrlHoriz, lblHoriz);
    row(2, "lStitchesUp", "scrlVert", "lblVert", 32, scrlVert, lblVert);
    cmdOK = new QPushButton(Strings::get("lStretch"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdClose = new QPushButton(Strings::get("bCancel"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    grid->addWidget(cmdClose, 3, 1);
    grid->addWidget(cmdOK, 3, 2);
    connect(cmdOK, &QPushButton::clicked, this, &frmKnit::cmdOK_Action);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmKnit::cmdOK_Action() {
    // A zero would make the chart infinitely tall or of no height.
    if (scrlHoriz->value() <= 0 || scrlVert->value() <= 0) {
        platform::showMessage(Strings::get("msgKnitGaugeZero"));
        return;
    }
    if (stretch) stretch(scrlHoriz->value() / 2.0, scrlVert->value() / 2.0);
    accept();
}
