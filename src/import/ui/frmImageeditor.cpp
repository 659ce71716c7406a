/*
 * Lets the user adjust a picture with sliders and tick boxes and see the result at once. A change
 * makes UpdateNowQK gather settings() and recompute ToDraw from the untouched original, so
 * adjustments replace one another instead of piling up; paintEvent then shows ToDraw scaled to the
 * space above the boxes. Only accept writes the result back to original and sets bResult, while
 * cancelling just hides the dialog. The controls have no effect until original is filled.
 */
#include "import/ui/frmImageeditor.h"

#include "base/Strings.h"
#include "controls/iconButton.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPainter>
#include <QSlider>
#include <QToolButton>

namespace {

// The start value is set before the constructor connects valueChanged, so building the dialog
// starts no recalculation. With tracking on, the signal comes during a drag and not just on
// release.
QSlider* slider(QWidget* parent, const char* name, int top, int max, int value) {
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(QLatin1String(name));
    s->setGeometry(75, top, 584, 16);
    s->setRange(0, max);
    s->setValue(value);
    s->setPageStep(20);
    s->setSingleStep(1);
    s->setTracking(true);
    return s;
}

// The boxes carry no caption, as paintEvent draws their labels. Their shared top of 361 also
// bounds the picture area, which is measured from chkLRFLIP.
QCheckBox* box(QWidget* parent, const char* name, int left) {
    auto* c = new QCheckBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(left, 361, 19, 21);
    return c;
}

iconButton* button(QWidget* parent, const char* name, int left, const QString& caption) {
    auto* b = new iconButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(left, 546, 100, 28);
    b->setCaption(caption);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

frmImageeditor::frmImageeditor(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmImageeditor"));
    setModal(true);
    setFixedSize(700, 591);
    btnCancel2 = button(this, "btnCancel2", 20, Strings::get("Reset"));
    btnCancel = button(this, "btnCancel", 467, Strings::get("bCancel"));
    btnCancel1 = button(this, "btnCancel1", 580, QStringLiteral("OK"));
    chkLRFLIP = box(this, "chkLRFLIP", 132);
    chkUDFLIP = box(this, "chkUDFLIP", 233);
    chkSEPIA = box(this, "chkSEPIA", 335);
    chkGrey = box(this, "chkGrey", 436);
    chkSharpen = box(this, "chkSharpen", 538);
    chkBlur = box(this, "chkBlur", 640);
    // An open disclosure triangle that stays greyed: there is nothing more to unfold.
    DisclosureTriangle1 = new QToolButton(this);
    DisclosureTriangle1->setObjectName(QStringLiteral("DisclosureTriangle1"));
    DisclosureTriangle1->setGeometry(569, 362, 24, 20);
    DisclosureTriangle1->setArrowType(Qt::DownArrow);
    DisclosureTriangle1->setAutoRaise(true);
    DisclosureTriangle1->setFocusPolicy(Qt::NoFocus);
    DisclosureTriangle1->setEnabled(false);
    // These start values are the ones reset() restores along with the plain original: 180 for
    // rotation, 255 of 510 for the colours, 80 of 160 for contrast. Change both places together.
    SliderRot = slider(this, "SliderRot", 401, 359, 180);
    Slider3 = slider(this, "Slider3", 427, 510, 255);
    Slider2 = slider(this, "Slider2", 453, 510, 255);
    Slider1 = slider(this, "Slider1", 479, 510, 255);
    Slidercont = slider(this, "Slidercont", 505, 160, 80);
    for (QSlider* s : {SliderRot, Slider3, Slider2, Slider1, Slidercont})
        connect(s, &QSlider::valueChanged, this, [this] { UpdateNowQK(); });
    for (QCheckBox* c : {chkLRFLIP, chkUDFLIP, chkSEPIA, chkGrey, chkSharpen, chkBlur})
        connect(c, &QCheckBox::toggled, this, [this] { UpdateNowQK(); });
    connect(btnCancel2, &iconButton::action, this, &frmImageeditor::reset);
    connect(btnCancel, &iconButton::action, this, [this] { hide(); });
    connect(btnCancel1, &iconButton::action, this, &frmImageeditor::accept);
    // Each control is labelled by a picture 40 to its left; the tip names it in words too.
    const struct {
        QWidget* control;
        const char* picture;
        int drop;
        const char* tip;
    } labels[] = {
        {chkSEPIA, "Sepia", 2, "Sepia"},
        {chkGrey, "greysc", 2, "Grey scale"},
        {chkUDFLIP, "Upside", 2, "Flip upside down"},
        {chkLRFLIP, "fliplr", 2, "Flip left to right"},
        {chkBlur, "blur", 2, "Blur"},
        {chkSharpen, "sharpen", 2, "Sharpen"},
        {Slidercont, "contadj", 2, "Contrast"},
        {Slider1, "blueadj", 0, "Blue"},
        {Slider3, "redadj", 0, "Red"},
        {Slider2, "greenadj", 0, "Green"},
        {SliderRot, "rotate", 0, "Rotation"},
    };
    for (const auto& l : labels) {
        const QString tip = QString::fromLatin1(l.tip);
        l.control->setToolTip(tip);
        l.control->setAccessibleName(tip);
        QImage picture(QStringLiteral(":/import/") + QLatin1String(l.picture) + QStringLiteral(".png"));
        mPictures.push_back(
            {l.control, picture.convertToFormat(QImage::Format_ARGB32_Premultiplied), l.drop});
    }
    // Each call places its second widget after its first, so the pairs must run along the chain in
    // this order. The buttons take no focus and are left out.
    setTabOrder(SliderRot, chkUDFLIP);
    setTabOrder(chkUDFLIP, chkSEPIA);
    setTabOrder(chkSEPIA, chkSharpen);
    setTabOrder(chkSharpen, chkBlur);
    setTabOrder(chkBlur, chkLRFLIP);
    setTabOrder(chkLRFLIP, Slider3);
    setTabOrder(Slider3, Slider2);
    setTabOrder(Slider2, Slider1);
    setTabOrder(Slider1, Slidercont);
    setTabOrder(Slidercont, chkGrey);
}

import::AdjustSettings frmImageeditor::settings() const {
    import::AdjustSettings s;
    s.Slidercont = Slidercont->value();
    s.chkSEPIA = chkSEPIA->isChecked();
    s.chkGrey = chkGrey->isChecked();
    s.chkSharpen = chkSharpen->isChecked();
    s.chkBlur = chkBlur->isChecked();
    s.Slider3 = Slider3->value();
    s.Slider2 = Slider2->value();
    s.Slider1 = Slider1->value();
    s.chkUDFLIP = chkUDFLIP->isChecked();
    s.chkLRFLIP = chkLRFLIP->isChecked();
    s.SliderRot = SliderRot->value();
    return s;
}

void frmImageeditor::UpdateNowQK() {
    if (original.isNull() || BsettingUp) return;
    ToDraw = import::UpdateNowQK(original, settings());
    // Repaints just the picture area: with the boxes at 361 that is the top 357 pixels, enough for
    // the picture and its shadow, which end at 348.
    update(0, 0, width(), chkLRFLIP->y() - 4);
}

// Moving a control emits its signal, so without the flag up to eleven recalculations would run.
// ToDraw is then taken straight from original, which after an earlier accept() holds the accepted
// picture.
void frmImageeditor::reset() {
    BsettingUp = true;
    for (QCheckBox* c : {chkLRFLIP, chkUDFLIP, chkSEPIA, chkSharpen, chkBlur, chkGrey}) c->setChecked(false);
    for (QSlider* s : {Slider1, Slider2, Slider3}) s->setValue(255);
    Slidercont->setValue(80);
    SliderRot->setValue(180);
    BsettingUp = false;
    ToDraw = original.convertToFormat(QImage::Format_ARGB32);
    update();
}

// Hides without calling QDialog::accept, so the dialog's result code isn't set to Accepted;
// bResult marks the OK instead.
void frmImageeditor::accept() {
    // OK may come before a change or a paint has filled ToDraw; the plain original is then
    // accepted.
    if (ToDraw.isNull()) ToDraw = original.convertToFormat(QImage::Format_ARGB32);
    original = ToDraw.copy();
    bResult = true;
    hide();
}

void frmImageeditor::paintEvent(QPaintEvent*) {
    if (ToDraw.isNull()) {
        if (original.isNull()) return;
        ToDraw = original.convertToFormat(QImage::Format_ARGB32);
    }
    QPainter p(this);
    // Scaled by height alone: 361 - 20 leaves 341 pixels, so a 1000 x 682 picture gets factor 0.5,
    // is drawn 500 x 341 and starts at x = (700 - 500) / 2 = 100.
    const double s = double(chkLRFLIP->y() - 20) / double(ToDraw.height());
    const double w = ToDraw.width() * s, h = ToDraw.height() * s;
    const int x = int((width() - w) / 2);
    p.drawImage(QRectF(x, 5, w, h), ToDraw);
    const QColor shadow(192, 192, 192);
    p.fillRect(QRectF(x + 1, 5 + h, w + 1, 2), shadow);
    p.fillRect(QRectF(x + w, 7, 2, h), shadow);
    for (const ControlPicture& c : mPictures)
        if (!c.picture.isNull()) p.drawImage(c.control->x() - 40, c.control->y() + c.drop, c.picture);
}

// Doesn't call QDialog's handler, so Enter triggers no default button. Escape closes without
// accept(), leaving original as it was.
void frmImageeditor::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    event->ignore();
}
