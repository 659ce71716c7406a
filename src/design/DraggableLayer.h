#pragma once
// The frame laid over the selected layer on the chart canvas: a press on it starts moving the layer
// or, on a picture's corner handle, resizing it; the chart canvas carries the gesture on.
#include <QWidget>

class DesignWindow;

class DraggableLayer : public QWidget {
    Q_OBJECT
public:
    DraggableLayer(DesignWindow& window, QWidget* parent);

    // The chart cell of the frame's top-left corner when the layer drawing last placed it; the
    // release measures the layer's move against it.
    int PositionAtMouseDownx = 0;
    int PositionAtMousedownY = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Hands the event to the chart canvas at the same point.
    void forward(QMouseEvent* event);
    DesignWindow& win;
    bool forwarding = false; // this press went on to the chart canvas
};
