#pragma once
// The tracing-picture window: picks a picture, previews it, and on OK lays it under the cells of
// its chart, made pale and given the chart's proportions when asked.
#include <QDialog>
#include <QImage>
#include <QPointer>

class DesignWindow;
class QCheckBox;
class iconButton;
class PaintedCanvas;

class OnionSkin : public QDialog {
    Q_OBJECT
public:
    explicit OnionSkin(QWidget* parent = nullptr);

    // The chart that receives the picture; set before the window is shown.
    QPointer<DesignWindow> cht;
    // The picture read from the chosen file; null until one was read.
    QImage a_pic;
    // Absolute path of the chosen file; empty after Cancel, Escape or an unreadable file.
    QString OnionPicPath;

    PaintedCanvas* Canvas1() const { return mCanvas; }
    iconButton* BevelButton1() const { return mSelect; }
    QCheckBox* bPale() const { return mPale; }
    QCheckBox* bStretch() const { return mStretch; }
    iconButton* PushButton1() const { return mOK; }
    iconButton* PushButton2() const { return mCancel; }

    // Select Image: asks for a file and reads it.
    void BevelButton1_action();
    // Reads a chosen file; an unreadable one is reported and empties the choice.
    void choose(const QString& path);
    // OK: applies the picture to cht and closes; without a picture the window stays.
    void PushButton1_action();
    void PushButton2_Action();
    // Every way of closing without OK (Cancel, Escape, the close box) returns no path.
    void reject() override;

    // Each channel value v becomes min(v + 80, 255).
    static void makePale(QImage& picture);
    // The picture given the chart's proportions by growing one side (nearest neighbour).
    static QImage stretchToChart(const QImage& picture, int chartWidth, int chartHeight);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void paintPreview(QPainter& g);

    PaintedCanvas* mCanvas = nullptr;
    iconButton* mSelect = nullptr;
    QCheckBox* mPale = nullptr;
    QCheckBox* mStretch = nullptr;
    iconButton* mOK = nullptr;
    iconButton* mCancel = nullptr;
};
