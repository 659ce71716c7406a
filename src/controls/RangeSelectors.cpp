#include "controls/RangeSelectors.h"

#include "controls/iconButton.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QImage& handlePicture() {
    static const QImage picture(QStringLiteral(":/controls/Warning-small.png"));
    return picture;
}

const QImage& handlePicture2() {
    static const QImage picture(QStringLiteral(":/controls/Warning-small2.png"));
    return picture;
}

// The drag rule on one axis: outside the handles the handle on that side follows; between them
// the nearer one jumps (the far one at equal distance). The ends of the strip are never reached.
void dragTo(int at, int length, int& nearPos, int& farPos) {
    if (at <= 0 || at >= length) return;
    if (at < nearPos)
        nearPos = at;
    else if (at > farPos)
        farPos = at;
    else if (at - nearPos < farPos - at)
        nearPos = at;
    else
        farPos = at;
}

void fillBackground(QWidget* w, QPainter& g) {
    // The same colour as a button's normal background, asked of a button on no window.
    iconButton probe;
    QColor top, bottom;
    probe.GetBothColors(top, bottom, 0);
    g.fillRect(QRect(0, 0, w->width(), w->height()), top);
}

} // namespace

HorizSelector::HorizSelector(QWidget* parent) : QWidget(parent) {}

void HorizSelector::showEvent(QShowEvent* event) {
    if (!mOpened) {
        mOpened = true;
        RightPos = width();
    }
    QWidget::showEvent(event);
}

void HorizSelector::paintEvent(QPaintEvent*) {
    QPainter g(this);
    fillBackground(this, g);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage& p = handlePicture();
    const double pw = p.width();
    const double h = height();
    g.drawImage(QRectF(LeftPos - pw / 2, 0, pw, h), p);
    g.drawImage(QRectF(RightPos - pw / 2, 0, pw, h), p);
}

void HorizSelector::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void HorizSelector::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() == Qt::NoButton) return;
    dragTo(static_cast<int>(std::floor(event->position().x())), width(), LeftPos, RightPos);
    update();
    emit MouseMoved();
}

VertSelector::VertSelector(QWidget* parent) : QWidget(parent) {}

void VertSelector::showEvent(QShowEvent* event) {
    if (!mOpened) {
        mOpened = true;
        BotPos = height();
    }
    QWidget::showEvent(event);
}

void VertSelector::paintEvent(QPaintEvent*) {
    QPainter g(this);
    fillBackground(this, g);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    // Thickness and offset follow the horizontal handle's picture, so both strips match.
    const double w1 = handlePicture().width();
    const double h1 = handlePicture().height();
    const double w = width();
    g.drawImage(QRectF(0, TopPos - w1 / 2, w, h1), handlePicture2());
    g.drawImage(QRectF(0, BotPos - w1 / 2, w, h1), handlePicture2());
}

void VertSelector::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void VertSelector::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() == Qt::NoButton) return;
    dragTo(static_cast<int>(std::floor(event->position().y())), height(), TopPos, BotPos);
    update();
    emit MouseMoved();
}
