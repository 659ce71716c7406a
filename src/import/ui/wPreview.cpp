/*
 * Shows a picture with a mask over it in a modal dialog. The caller fills newtitle, pic and
 * maskpic before showing; showEvent and paintEvent then read them, and either image may be null.
 * resizeEvent keeps the button and label at the bottom edge.
 */
#include "import/ui/wPreview.h"

#include "base/Strings.h"
#include "controls/iconButton.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

wPreview::wPreview(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("wPreview"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    btnClose = new iconButton(this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setCaption(Strings::get("lDone"));
    btnClose->setGeometry(76, 224, 117, 28);
    connect(btnClose, &iconButton::action, this, &QDialog::accept);
    StaticText1 = new QLabel(this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setFont(QFont(QStringLiteral("Arial"), 10));
    StaticText1->setGeometry(3, 207, 262, 12);
    resize(269, 262);
}

QRectF wPreview::pictureRect() const {
    if (pic.isNull()) return {};
    const double w = pic.width(), h = pic.height();
    // The longer side sets the scale: 300 x 600 gives 200 x 400, and 800 x 400 in a window 400
    // wide gives 400 x 200.
    if (h < w) return {0, 0, double(width()), h * 400.0 / w};
    return {0, 0, w * 400.0 / h, 400.0};
}

void wPreview::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Anchored: the button to the bottom, the label to the bottom and both sides.
    btnClose->move(btnClose->x(), height() - 10 - btnClose->height());
    StaticText1->setGeometry(3, height() - 55, width() - 7, 12);
}

void wPreview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    StaticText1->setText(newtitle);
    // Centred here because resizeEvent changes just the button's height position.
    btnClose->move((width() - btnClose->width()) / 2, btnClose->y());
}

void wPreview::paintEvent(QPaintEvent*) {
    setWindowTitle(newtitle);
    QPainter p(this);
    p.fillRect(QRect(0, 0, 400, 400), Qt::white);
    if (!pic.isNull()) p.drawImage(pictureRect(), pic);
    // Drawn after the picture so that it lies on top.
    if (!maskpic.isNull()) p.drawImage(QRectF(0, 0, 400, 400), maskpic);
}

void wPreview::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // Other keys skip QDialog's own handling, such as Enter pressing a default button.
    event->ignore();
}
