/*
 * Hands paint events and left-button presses to the functions its owner stored in paint and press;
 * with none set, the event does nothing and other buttons are ignored.
 */
#include "windows/PaintedCanvas.h"

#include <QMouseEvent>
#include <QPainter>

PaintedCanvas::PaintedCanvas(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
}

void PaintedCanvas::setPointing(bool on) {
    setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void PaintedCanvas::paintEvent(QPaintEvent*) {
    if (!paint) return;
    QPainter g(this);
    paint(g);
}

void PaintedCanvas::mousePressEvent(QMouseEvent* event) {
    if (press && event->button() == Qt::LeftButton) press(event->position().toPoint());
}
