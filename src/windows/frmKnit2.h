#pragma once
// The stitch-proportion dialog: a stitch's width and height on two sliders, in half units; OK
// gives the active chart that proportion.
#include <QDialog>

class QLabel;
class QSlider;

class frmKnit2 : public QDialog {
    Q_OBJECT
public:
    explicit frmKnit2(QWidget* parent = nullptr);

    QSlider* scrlHoriz() const { return mHoriz; }
    QSlider* scrlVert() const { return mVert; }
    // Height over width of a cell for the sliders' values: (horizontal / 2) / (vertical / 2).
    double proportion() const;

    void PushButton1_Action();

private:
    void showValues();

    QSlider* mHoriz = nullptr;
    QSlider* mVert = nullptr;
    QLabel* mHorizLabel = nullptr;
    QLabel* mVertLabel = nullptr;
};
