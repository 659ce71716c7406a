#pragma once
// A plain canvas of the editor windows: its owner paints it and handles its presses.
#include <QWidget>

#include <functional>

class QPainter;

class PaintedCanvas : public QWidget {
    Q_OBJECT
public:
    PaintedCanvas(const QString& name, QWidget* parent);

    std::function<void(QPainter&)> paint;
    std::function<void(QPoint)> press;
    // A pointing-finger cursor over the canvas while it has a press handler.
    void setPointing(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
