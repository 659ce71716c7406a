#pragma once
// Chooses a new chart size as a percentage, the same across and down; a new one for each use.
#include <QDialog>

class QCheckBox;
class QLabel;
class QSlider;

class frmResize : public QDialog {
    Q_OBJECT
public:
    // The chart's size now; the percentage range keeps both new sides within 1..999.
    frmResize(int chartWidth, int chartHeight, QWidget* parent = nullptr);

    QSlider* slider1 = nullptr; // percentage
    QCheckBox* ChkKnot = nullptr;
    QCheckBox* chkBS = nullptr;
    QLabel* lblSize = nullptr;

    int newWidth = 0;
    int newHeight = 0;
    bool bResize = false;

private:
    void sliderMoved();
    int chartWidth;
    int chartHeight;
};
