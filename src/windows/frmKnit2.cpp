#include "windows/frmKnit2.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "design/DesignWindow.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

QSlider* proportionSlider(const char* name, int value) {
    auto* s = new QSlider(Qt::Horizontal);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(1, 100);
    s->setValue(value);
    return s;
}

} // namespace

frmKnit2::frmKnit2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmKnit2"));
    setWindowTitle(QStringLiteral("?? / ??"));
    mHoriz = proportionSlider("scrlHoriz", 20);
    mVert = proportionSlider("scrlVert", 32);
    mHorizLabel = new QLabel;
    mVertLabel = new QLabel;
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Horizontal")), 0, 0);
    grid->addWidget(mHoriz, 0, 1);
    grid->addWidget(mHorizLabel, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Vertical")), 1, 0);
    grid->addWidget(mVert, 1, 1);
    grid->addWidget(mVertLabel, 1, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("PushButton1"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { PushButton1_Action(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    connect(mHoriz, &QSlider::valueChanged, this, [this] { showValues(); });
    connect(mVert, &QSlider::valueChanged, this, [this] { showValues(); });
    showValues();
    resize(360, 120);
}

double frmKnit2::proportion() const {
    return (mHoriz->value() / 2.0) / (mVert->value() / 2.0);
}

void frmKnit2::showValues() {
    const QLocale c = QLocale::c();
    mHorizLabel->setText(c.toString(mHoriz->value() / 2.0, 'f', 1));
    mVertLabel->setText(c.toString(mVert->value() / 2.0, 'f', 1));
}

void frmKnit2::PushButton1_Action() {
    if (Kestrova* app = Routines::theapp)
        if (app->iActiveDoc >= 0 && app->iActiveDoc < Kestrova::kMaxCharts)
            if (DesignWindow* win = app->charts[size_t(app->iActiveDoc)]) win->knitfactor = proportion();
    accept();
}
