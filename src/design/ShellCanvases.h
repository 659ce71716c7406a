#pragma once
// The owner-drawn parts of the design window's shell: the chart canvas, the two rulers, the
// side-panel splitter and thumbnail, the navigator picture's holder, the palette button strip and
// the container that keeps every control in place. Each forwards its events to the window.
#include <QImage>
#include <QList>
#include <QString>
#include <QStyledItemDelegate>
#include <QWidget>

class DesignWindow;

// The area under the menu bar in which the controls sit at fixed places.
class ShellArea : public QWidget {
    Q_OBJECT
public:
    explicit ShellArea(DesignWindow* window);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    DesignWindow* win;
    // The size the controls were last placed for; resize events of a hidden widget come late and
    // merged, so the controls move by the difference to this.
    QSize placedFor;
};

// The chart canvas: shows the overlay picture and the progress marker.
class ChartCanvas : public QWidget {
    Q_OBJECT
public:
    explicit ChartCanvas(DesignWindow* window, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Mouse, wheel and drops, forwarded to the window (CanvasInput.cpp).
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    DesignWindow* win;
    // The button of the press the window took; its release ends the gesture.
    Qt::MouseButton pressedButton = Qt::NoButton;
};

// Where a ruler puts its numbers and ticks, in pixels along the ruler.
struct RulerMarks {
    struct Label {
        int position; // pixel along the ruler where the number's line falls
        QString text;
    };
    QList<Label> labels;
    QList<int> ticks;
};

// What a ruler paint reads from the window.
struct RulerInput {
    bool countMode = false; // numbers cells; else inches or centimetres
    bool metric = false;
    bool reversed = false; // count mode numbers from the far edge (knitting or ReverseCount)
    double hpival = 14.0;
    int cellLength = 12; // pixels per cell along the ruler
    int first = 0;       // first visible column or row
    int chartSide = 0;   // ChartWidth or ChartHeight
    int length = 0;      // ruler length in pixels
    int labelRoom = 0;    // pixels a label takes along the ruler
};

// Every label and tick a ruler of that length shows; they stay fixed to the chart while it scrolls
// and go on past its far edge. Labels closer than their room are thinned to every 2nd, 5th, 10th,
// 20th ... one, and ticks closer than 3 pixels likewise.
RulerMarks computeRulerMarks(const RulerInput& in);

class RulerCanvas : public QWidget {
    Q_OBJECT
public:
    RulerCanvas(DesignWindow* window, Qt::Orientation orientation, QWidget* parent);
    Qt::Orientation orientation() const { return along; }
    // The ruler's paint input from the window's current view.
    RulerInput input() const;
    // What the ruler shows now: its input with the room its labels take in its own font.
    RulerMarks marks() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    DesignWindow* win;
    Qt::Orientation along;
};

class SplitterCanvas : public QWidget {
    Q_OBJECT
public:
    SplitterCanvas(DesignWindow* window, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    DesignWindow* win;
    bool dragging = false;
};

class ThumbnailCanvas : public QWidget {
    Q_OBJECT
public:
    ThumbnailCanvas(DesignWindow* window, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    DesignWindow* win;
};

// Carries the navigator picture (its backdrop) and the chart's longer side (its help tag).
class NavigatorCanvas : public QWidget {
    Q_OBJECT
public:
    explicit NavigatorCanvas(QWidget* parent);
    QImage Backdrop;
    QString HelpTag;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The strip under the palette list for adding threads; its buttons arrive with the palette panel.
// A symbol design has no strip: it stays hidden whatever shows the palette list again.
class PaletteButtonCanvas : public QWidget {
    Q_OBJECT
public:
    explicit PaletteButtonCanvas(QWidget* parent);
    void setVisible(bool visible) override;

protected:
    // The strip's handlers live with the palette commands (PaletteListMenu.cpp).
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    DesignWindow* owner() const;
};

// Paints one palette row: swatch, symbol, number, name, use count, alternate colour, warnings.
class PaletteRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit PaletteRowDelegate(DesignWindow* window);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Row height for a text size in points.
    static int rowHeight(int textSize);

private:
    DesignWindow* win;
    QImage eraser; // row 0: no colour
    QImage warn;   // a symbol another entry also has
};
