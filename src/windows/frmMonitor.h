#pragma once
// The viewport: a second window onto a chart with its own cell size, scroll position and view
// style. It follows the chart's edits within a second, and stitches can be painted into the chart
// from it with the chart window's tool and colour.
#include "render/RenderSettings.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class CommandRegistry;
class DesignWindow;
class QKBar;
class QScrollBar;
class QSlider;
class QTimer;
class SymbolTiles;

class frmMonitor : public QWidget {
    Q_OBJECT
public:
    // A window of its own, closed with the chart window it shows.
    explicit frmMonitor(DesignWindow& parent);
    ~frmMonitor() override;

    QPointer<DesignWindow> MyParent;
    // The area to show, set before the first activation; xWid <= 0 means no area.
    int xPos = 0;
    int YPos = 0;
    int xWid = 0;
    int yHigh = 0;
    int iViewstyle = 0;
    bool mDrawing = false;
    bool bDunnit = false;

    int CurrentSize() const { return mCurrentSize; }
    // Stores the cell size (kept within the slider's 4..50) and recomputes the scroll maxima, as a
    // resize does, so that the chart's last column and row can be scrolled into view.
    void setCurrentSize(int v);

    QWidget* Canvas1() const { return mCanvas1; }
    QWidget* Canvas2() const { return mCanvas2; }
    QTimer* Timer1() const { return mTimer; }
    QKBar* LowerToolbar() const { return mBar; }
    QSlider* sliZoom() const { return mZoom; }
    QScrollBar* hscroll() const { return mH; }
    QScrollBar* vscroll() const { return mV; }

    // The first one adds the toolbar buttons and applies the area or the chart window's zoom.
    void Event_Activate();
    void Timer1_Action();
    void LowerToolbar_ButtonPressed(const QString& actionWord, int index);
    void sliZoom_ValueChanged();

    // The chart cell under a window point; none outside the window or the chart's top-left.
    std::optional<QPoint> cellAt(QPoint windowPoint) const;
    // Draws the visible cells as a paint does (for the window and for tests and benchmarks).
    void render(QPainter& g);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int rowHeight() const;
    void updateScrollRanges();
    bool paintCell(QPoint windowPoint, bool controlDown);

    int mCurrentSize = 10;
    QWidget* mCanvas1 = nullptr;
    QWidget* mCanvas2 = nullptr;
    QTimer* mTimer = nullptr;
    QKBar* mBar = nullptr;
    QSlider* mZoom = nullptr;
    QScrollBar* mH = nullptr;
    QScrollBar* mV = nullptr;
    // Cell pictures of the viewport's own style; rebuilt when the style or the chart changes.
    RenderSettings mSettings;
    std::unique_ptr<SymbolTiles> mTiles;
    int mTilesStyle = -1;
};

// Opens a viewport on win, replacing the one it has; an area when left and top are 0 or more.
frmMonitor* openViewport(DesignWindow& win, int left, int top, int width, int height);

// The View menu's "Viewport" (a viewport on the whole chart at the chart window's zoom) and its
// backstitch and knot lists.
void registerViewportCommands(CommandRegistry& registry);
