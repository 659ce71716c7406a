#pragma once
// The stitch-proportion dialog: the knitting tension in half stitches; OK gives the active chart
// the cell proportion stitches across / stitches up.
#include <QDialog>

class MiniScroll;
class QGroupBox;
class QLabel;
class iconButton;

class frmKnit2 : public QDialog {
    Q_OBJECT
public:
    explicit frmKnit2(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* lblHoriz = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* lblVert = nullptr;
    MiniScroll* scrlVert = nullptr; // 4..200 half stitches
    MiniScroll* scrlHoriz = nullptr;
    iconButton* cmdOK = nullptr;
    iconButton* cmdClose = nullptr;

    // Stitches across over stitches up for the sliders' values.
    double proportion() const;

    void cmdOK_Action();
    void cmdClose_Action();
    void scrlHoriz_Changed();
    void scrlVert_Changed();

public slots:
    void accept() override { cmdOK_Action(); }
};
