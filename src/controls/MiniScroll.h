#pragma once
// The program's small horizontal slider for an integer value between min and max, with a step
// button at each end. Changing is raised while the value is being changed, Changed at every
// mouse release. Setting the fields directly raises nothing and does not repaint.
#include <QColor>
#include <QWidget>

#include <optional>

class MiniScroll : public QWidget {
    Q_OBJECT
public:
    explicit MiniScroll(QWidget* parent = nullptr);

    qint64 buttonwidth = 18;
    qint64 max = 0;
    qint64 min = 0;
    double percent = 0.0;
    qint64 value = 0;
    QColor AmountColor{0x90, 0x90, 0xFF};
    QColor UnusedColor{0xC0, 0xC0, 0xC0};
    QColor SliderColor{0xFF, 0xFF, 0xFF};

    // percent = (value - min) / (max - min); 0 while the range is empty.
    void calcperc();
    void drawleft(QPainter& g);
    void drawright(QPainter& g);
    // Vertical gradient, top line c2, bottom line c1.
    static void DrawGradient(QPainter& g, int x, int y, int w, int h, const QColor& c1, const QColor& c2);

    // The value a drag to x gives, or nothing when x lies outside the track.
    std::optional<qint64> valueAt(int x) const;

signals:
    void Changing();
    void Changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
