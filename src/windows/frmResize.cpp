#include "windows/frmResize.h"

#include "base/Strings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

frmResize::frmResize(int chartWidth, int chartHeight, QWidget* parent)
    : QDialog(parent), chartWidth(std::max(chartWidth, 1)), chartHeight(std::max(chartHeight, 1)) {
    setObjectName(QStringLiteral("frmResize"));
    setWindowTitle(Strings::get("ChangeSize"));
    auto* layout = new QVBoxLayout(this);
    auto* warning = new QLabel(Strings::get("resizewarning"), this);
    warning->setWordWrap(true);
    layout->addWidget(warning);
    slider1 = new QSlider(Qt::Horizontal, this);
    slider1->setObjectName(QStringLiteral("slider1"));
    // Both new sides must stay within 1..999: the planes hold 1000 x 1000 cells and the edits
    // visit the column and row just past the design.
    const int w = this->chartWidth;
    const int h = this->chartHeight;
    const int lowest = std::max({10 * 100 / w, (100 + w - 1) / w, (100 + h - 1) / h});
    const int highest = std::min(999 * 100 / w, 999 * 100 / h);
    slider1->setRange(std::min(lowest, highest), highest);
    slider1->setValue(std::clamp(100, slider1->minimum(), slider1->maximum()));
    layout->addWidget(slider1);
    lblSize = new QLabel(this);
    lblSize->setObjectName(QStringLiteral("lblSize"));
    layout->addWidget(lblSize);
    ChkKnot = new QCheckBox(Strings::get("resizewarning1"), this);
    ChkKnot->setObjectName(QStringLiteral("ChkKnot"));
    chkBS = new QCheckBox(Strings::get("resizewarning2"), this);
    chkBS->setObjectName(QStringLiteral("chkBS"));
    layout->addWidget(ChkKnot);
    layout->addWidget(chkBS);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(this, &QDialog::finished, this, [this](int r) { bResize = r == QDialog::Accepted; });
    connect(slider1, &QSlider::valueChanged, this, &frmResize::sliderMoved);
    sliderMoved();
}

void frmResize::sliderMoved() {
    const int p = slider1->value();
    newWidth = std::clamp(int(double(chartWidth) * p / 100), 1, 999);
    newHeight = std::clamp(int(double(chartHeight) * p / 100), 1, 999);
    lblSize->setText(QStringLiteral("%1%  %2 x %3  ->  %4 x %5")
                         .arg(p)
                         .arg(chartWidth)
                         .arg(chartHeight)
                         .arg(newWidth)
                         .arg(newHeight));
}
