#pragma once
// Chooses a new chart size as a percentage, the same across and down; a new one for each use.
// The caller sets the slider's range and value (resizeRange) and reads the results after OK.
#include <QDialog>

class MiniScroll;
class QCheckBox;
class QLabel;
class QLineEdit;
class iconButton;

class frmResize : public QDialog {
    Q_OBJECT
public:
    // The chart's size now.
    frmResize(int chartWidth, int chartHeight, QWidget* parent = nullptr);

    QLabel* Label3 = nullptr;
    QLabel* lblPercentage = nullptr;
    QLineEdit* lblOldSize = nullptr;
    QLineEdit* lblNewSize = nullptr;
    MiniScroll* slider1 = nullptr; // percentage
    iconButton* cmdClose = nullptr;
    iconButton* cmdOK = nullptr;
    QCheckBox* ChkKnot = nullptr;
    QCheckBox* chkBS = nullptr;
    QLabel* Label1 = nullptr;

    int newWidth = 0;
    int newHeight = 0;
    bool bResize = false;

    // The texts and the new size from the slider's percentage.
    void updateControls();
    void cmdOK_Action();
    void cmdClose_Action();

public slots:
    void accept() override { cmdOK_Action(); }
    void reject() override { cmdClose_Action(); }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int chartWidth;
    int chartHeight;
};
