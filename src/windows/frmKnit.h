#pragma once
// The knitting-tension dialog: stitches across and up a measured square, in half stitches;
// "Stretch" stretches the chart so that the knitted piece keeps the design's shape.
#include <QDialog>

#include <functional>

class MiniScroll;
class QLabel;
class iconButton;

class frmKnit : public QDialog {
    Q_OBJECT
public:
    explicit frmKnit(QWidget* parent = nullptr);

    iconButton* cmdOK = nullptr;
    QLabel* StaticText1 = nullptr;
    iconButton* cmdClose = nullptr;
    QLabel* lblVert = nullptr;
    MiniScroll* scrlVert = nullptr; // 0..200 half stitches
    QLabel* lblHoriz = nullptr;
    QLabel* StaticText4 = nullptr;
    MiniScroll* scrlHoriz = nullptr;
    QLabel* StaticText2 = nullptr;

    // What "Stretch" runs with (across, up); the dialog closes after it.
    std::function<void(double, double)> stretch;

    void cmdOK_Action();
    void cmdClose_Action();
    void scrlHoriz_Changed();
    void scrlVert_Changed();

public slots:
    void accept() override { cmdOK_Action(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
