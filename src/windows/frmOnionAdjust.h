#pragma once
// Lines the tracing picture up with the grid: four sliders shift, scale and turn it, and the chart
// is redrawn as they move. There is no Cancel: what the sliders set stays.
#include <QDialog>
#include <QPointer>

class DesignWindow;
class QLabel;
class QSlider;
class iconButton;

class frmOnionAdjust : public QDialog {
    Q_OBJECT
public:
    explicit frmOnionAdjust(QWidget* parent = nullptr);

    // The chart being adjusted; set before the window is shown, released when it closes.
    QPointer<DesignWindow> parentwin;

    QSlider* sldScale() const { return mScale; }
    QSlider* sldNudge() const { return mNudge; }
    QSlider* sldnudgevert() const { return mNudgeVert; }
    QSlider* sldnudgevrot() const { return mRot; }
    iconButton* btnClose() const { return mClose; }

    // Loads the scale and the two nudges from the chart without writing back or redrawing.
    void Event_Activate();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void changed(QSlider* slider, double& field, double value);

    QSlider* mScale = nullptr;
    QSlider* mNudge = nullptr;
    QSlider* mNudgeVert = nullptr;
    QSlider* mRot = nullptr;
    iconButton* mClose = nullptr;
};
