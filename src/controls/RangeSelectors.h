#pragma once
// Two-handle range selectors along one axis (the crop of picture import): HorizSelector marks a
// left and a right edge, VertSelector a top and a bottom edge. Each drag moves the handle the
// rule picks (never both, never crossing) and raises MouseMoved.
#include <QWidget>

class HorizSelector : public QWidget {
    Q_OBJECT
public:
    explicit HorizSelector(QWidget* parent = nullptr);

    int LeftPos = 0;
    // The control's width when it first opens; not followed on later resizes.
    int RightPos = 0;

signals:
    void MouseMoved();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool mOpened = false;
};

class VertSelector : public QWidget {
    Q_OBJECT
public:
    explicit VertSelector(QWidget* parent = nullptr);

    int TopPos = 0;
    // The control's height when it first opens; not followed on later resizes.
    int BotPos = 0;

signals:
    void MouseMoved();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool mOpened = false;
};
