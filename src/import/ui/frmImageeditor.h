#pragma once
// The picture adjustment window: the picture above, flips and filters in a row of boxes, then the
// rotation, red, green, blue and contrast sliders. OK hands the adjusted picture back.
#include "import/PictureAdjust.h"

#include <QDialog>
#include <QImage>

#include <vector>

class QCheckBox;
class QSlider;
class QToolButton;
class iconButton;

class frmImageeditor : public QDialog {
    Q_OBJECT
public:
    explicit frmImageeditor(QWidget* parent = nullptr);

    bool bResult = false;
    bool BsettingUp = false;
    QImage original;
    QImage ToDraw;

    iconButton* btnCancel2 = nullptr; // Reset
    iconButton* btnCancel = nullptr;  // Cancel
    iconButton* btnCancel1 = nullptr; // OK
    QCheckBox* chkLRFLIP = nullptr;
    QCheckBox* chkUDFLIP = nullptr;
    QCheckBox* chkSEPIA = nullptr;
    QCheckBox* chkGrey = nullptr;
    QCheckBox* chkSharpen = nullptr;
    QCheckBox* chkBlur = nullptr;
    QToolButton* DisclosureTriangle1 = nullptr; // shown open, disabled
    QSlider* SliderRot = nullptr;
    QSlider* Slider3 = nullptr;
    QSlider* Slider2 = nullptr;
    QSlider* Slider1 = nullptr;
    QSlider* Slidercont = nullptr;

    // The controls' values as the pipeline reads them.
    import::AdjustSettings settings() const;
    // Rebuilds ToDraw from original and repaints the picture band; nothing while resetting.
    void UpdateNowQK();
    void reset();
    void accept() override;

    // The picture beside each box and slider, what it does at a glance: the control and the picture.
    struct ControlPicture {
        QWidget* control;
        QImage picture;
        int drop; // pixels below the control's top
    };
    const std::vector<ControlPicture>& controlPictures() const { return mPictures; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<ControlPicture> mPictures;
};
