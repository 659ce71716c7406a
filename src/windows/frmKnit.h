#pragma once
// The knitting-tension dialog: stitches across and up a measured square, in half stitches.
#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QSlider;

class frmKnit : public QDialog {
    Q_OBJECT
public:
    explicit frmKnit(QWidget* parent = nullptr);

    QSlider* scrlHoriz = nullptr; // 0..200 half stitches
    QSlider* scrlVert = nullptr;
    QLabel* lblHoriz = nullptr;
    QLabel* lblVert = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdClose = nullptr;

    // What "Stretch" runs with (across, up); the dialog closes after it.
    std::function<void(double, double)> stretch;

private:
    void cmdOK_Action();
};
