/*
 * Lets the user choose a new chart size with a percentage slider and leaves the result in
 * newWidth, newHeight and bResize. Slider movement, showing and activation lead to updateControls,
 * which derives the texts and both sizes from the slider's value. The OK and Cancel handlers set
 * bResize and end the dialog through QDialog::done; accept and reject are routed to the same two
 * handlers, so keyboard and button give the same result.
 */
#include "windows/frmResize.h"

#include "base/Strings.h"
#include "controls/MiniScroll.h"
#include "controls/iconButton.h"
#include "windows/NewSizeValues.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

iconButton* button(const QString& caption, QWidget* parent, const char* name) {
    auto* b = new iconButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setCaption(caption);
    b->setTextSize(12);
    b->HasBorder = true;
    b->setIconSize(0);
    b->setPosition(0);
    b->setCaptionPosition(0);
    return b;
}

QLineEdit* sizeField(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignCenter);
    return e;
}

} // namespace

frmResize::frmResize(int chartWidth, int chartHeight, QWidget* parent)
    : QDialog(parent), chartWidth(chartWidth), chartHeight(chartHeight) {
    setObjectName(QStringLiteral("frmResize"));
    setWindowTitle(QStringLiteral("-"));
    setModal(true);
    setFixedWidth(438);
    resize(438, 274);
    // Until updateControls first runs, the result is the unchanged size.
    newWidth = chartWidth;
    newHeight = chartHeight;

    Label3 = new QLabel(QStringLiteral("-->"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setGeometry(145, 31, 22, 20);
    lblPercentage = new QLabel(QStringLiteral("100%"), this);
    lblPercentage->setObjectName(QStringLiteral("lblPercentage"));
    lblPercentage->setAlignment(Qt::AlignCenter);
    lblPercentage->setGeometry(180, 31, 48, 20);
    lblOldSize = sizeField(this, "lblOldSize");
    lblOldSize->setGeometry(13, 30, 120, 22);
    lblNewSize = sizeField(this, "lblNewSize");
    lblNewSize->setGeometry(298, 30, 120, 22);

    slider1 = new MiniScroll(this);
    slider1->setObjectName(QStringLiteral("slider1"));
    slider1->setGeometry(13, 72, 405, 23);
    slider1->buttonwidth = 18;
    slider1->AmountColor = QColor(144, 144, 255);
    slider1->UnusedColor = QColor(192, 192, 192);
    slider1->SliderColor = QColor(255, 255, 255);
    connect(slider1, &MiniScroll::Changing, this, &frmResize::updateControls);
    connect(slider1, &MiniScroll::Changed, this, &frmResize::updateControls);

    cmdClose = button(Strings::get("bCancel"), this, "cmdClose");
    cmdClose->setGeometry(20, 226, 108, 28);
    connect(cmdClose, &iconButton::action, this, &frmResize::cmdClose_Action);
    cmdOK = button(QStringLiteral("OK"), this, "cmdOK");
    cmdOK->setGeometry(310, 226, 108, 28);
    connect(cmdOK, &iconButton::action, this, &frmResize::cmdOK_Action);

    // The two boxes take no part in computing the size; their states can be read through the
    // public members.
    ChkKnot = new QCheckBox(Strings::get("resizewarning1"), this);
    ChkKnot->setObjectName(QStringLiteral("ChkKnot"));
    ChkKnot->setGeometry(145, 148, 240, 20);
    chkBS = new QCheckBox(Strings::get("resizewarning2"), this);
    chkBS->setObjectName(QStringLiteral("chkBS"));
    chkBS->setGeometry(145, 180, 259, 20);
    Label1 = new QLabel(Strings::get("resizewarning"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setGeometry(52, 99, 333, 49);
}

void frmResize::updateControls() {
    // The conversion drops any fraction, so the text and both sides use the same whole percentage.
    const int p = int(slider1->value);
    lblPercentage->setText(QString::number(p) + QLatin1Char('%'));
    lblOldSize->setText(QStringLiteral("%1 x %2").arg(chartWidth).arg(chartHeight));
    newWidth = NewSize::resizedSide(chartWidth, p);
    newHeight = NewSize::resizedSide(chartHeight, p);
    lblNewSize->setText(QStringLiteral("%1 x %2").arg(newWidth).arg(newHeight));
    update();
}

void frmResize::cmdOK_Action() {
    // The texts may not have followed a value set from outside the slider's own events.
    updateControls();
    bResize = true;
    // QDialog::done is called directly because accept() is overridden to call this method and
    // would recurse without end.
    QDialog::done(QDialog::Accepted);
}

// Escape arrives here too, through reject(). The new size keeps the last slider position, so a
// caller must check bResize or the dialog's result before using it.
void frmResize::cmdClose_Action() {
    bResize = false;
    QDialog::done(QDialog::Rejected);
}

// The slider gets its range and value after construction, so the texts can first be filled
// correctly here.
void frmResize::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    updateControls();
}

// ActivationChange is sent both when the window gains and when it loses activation; the
// isActiveWindow test lets only the gain refresh the texts.
void frmResize::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) updateControls();
}
