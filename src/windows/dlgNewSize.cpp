#include "windows/dlgNewSize.h"

#include "base/Strings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpressionValidator>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

dlgNewSize::dlgNewSize(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgNewSize"));
    setWindowTitle(Strings::get("mEditChangeArea"));
    auto* form = new QFormLayout(this);
    auto spin = [&](const char* name, int lo, int hi) {
        auto* s = new QSpinBox(this);
        s->setObjectName(QString::fromLatin1(name));
        s->setRange(lo, hi);
        return s;
    };
    sldWidth = spin("sldWidth", 10, 999);
    sldHeight = spin("sldHeight", 10, 999);
    sldHpi = spin("sldHpi", 4, 50);
    form->addRow(QStringLiteral("Width"), sldWidth);
    form->addRow(QStringLiteral("Height"), sldHeight);
    form->addRow(QStringLiteral("Count"), sldHpi);
    txtTitle = new QLineEdit(this);
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    form->addRow(QStringLiteral("Title"), txtTitle);
    PopupAPSTY = new QComboBox(this);
    PopupAPSTY->setObjectName(QStringLiteral("PopupAPSTY"));
    PopupAPSTY->addItems({Strings::get("tMaskNone"), Strings::get("tMaskOval"), Strings::get("tMaskRect"),
                          Strings::get("lSelIm")});
    form->addRow(PopupAPSTY);
    lblApertureWidth = new QLineEdit(this);
    lblApertureWidth->setObjectName(QStringLiteral("lblApertureWidth"));
    lblApertureWidth->setMaxLength(3);
    lblApertureWidth->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), lblApertureWidth));
    form->addRow(QStringLiteral("Border"), lblApertureWidth);
    DisclosureTriangle1 = new QCheckBox(this);
    DisclosureTriangle1->setObjectName(QStringLiteral("DisclosureTriangle1"));
    StaticText6 = new QLabel(Strings::get("mAddBorder"), this);
    StaticText6->setObjectName(QStringLiteral("StaticText6"));
    form->addRow(DisclosureTriangle1, StaticText6);
    lstBorders = new QListWidget(this);
    lstBorders->setObjectName(QStringLiteral("lstBorders"));
    lstBorders->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(this, &QDialog::finished, this, [this](int r) {
        if (r == QDialog::Accepted)
            okPressed();
        else
            bReturn = false;
    });
}

void dlgNewSize::SetValues(int width, int height, double count, const QString& title) {
    sldWidth->setValue(width);
    sldHeight->setValue(height);
    sldHpi->setValue(int(count));
    wid = sldWidth->value();
    hei = sldHeight->value();
    hpi = sldHpi->value();
    txtTitle->setText(title);
    PopupAPSTY->setCurrentIndex(0);
}

void dlgNewSize::okPressed() {
    wid = std::max(sldWidth->value(), 5);
    hei = std::max(sldHeight->value(), 5);
    hpi = sldHpi->value();
    bWantsborder = DisclosureTriangle1->isChecked();
    bReturn = true;
}
