/*
 * Draws the layer frame through the window and passes its mouse gestures to the parent canvas. The
 * press asks the window first, and its answer, kept in forwarding, decides whether the moves and
 * release follow.
 */
#include "design/DraggableLayer.h"

#include "design/DesignWindow.h"
#include "design/ShellCanvases.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

DraggableLayer::DraggableLayer(DesignWindow& window, QWidget* parent) : QWidget(parent), win(window) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void DraggableLayer::paintEvent(QPaintEvent*) {
    QPainter g(this);
    win.LayerCanvas_Paint(g);
}

void DraggableLayer::forward(QMouseEvent* event) {
    QWidget* canvas = parentWidget();
    if (!canvas) return;
    // The canvas expects its own coordinates, so the point is shifted by the frame's position
    // within it.
    const QPointF at = mapTo(canvas, event->position().toPoint());
    QMouseEvent copy(event->type(), at, canvas->mapToGlobal(at), event->button(), event->buttons(),
                     event->modifiers());
    QCoreApplication::sendEvent(canvas, &copy);
}

void DraggableLayer::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // True from the window means the press ends here, as for a locked layer.
    forwarding = !win.LayerCanvas_MouseDown(p.x(), p.y());
    if (forwarding) forward(event);
    event->accept();
}

void DraggableLayer::mouseMoveEvent(QMouseEvent* event) {
    if (forwarding && (event->buttons() != Qt::NoButton)) forward(event);
}

void DraggableLayer::mouseReleaseEvent(QMouseEvent* event) {
    // The release must go out before the flag is cleared, or the canvas would not see the drag
    // end.
    if (forwarding) forward(event);
    forwarding = false;
}
