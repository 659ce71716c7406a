#pragma once
// The symbol picker: the symbol sheet as a 16 x 16 grid, the symbols the chart's palette uses
// marked pink and the chosen one blue. The opener stores the result.
#include <QDialog>

class DesignWindow;
class PaintedCanvas;
class QCheckBox;
class QLabel;
class iconButton;

class frmSymbol : public QDialog {
    Q_OBJECT
public:
    explicit frmSymbol(QWidget* parent = nullptr);

    int Original = 0;
    DesignWindow* par = nullptr;
    QString thethread;
    int TheValue = 0;
    bool bRememberThis = false;

    void SetThevalue(DesignWindow* chart, int value);

    PaintedCanvas* Canvas1() const { return mCanvas1; }
    PaintedCanvas* Canvas2() const { return mCanvas2; }
    QCheckBox* chkRemember() const { return mRemember; }
    iconButton* btnOK() const { return mOK; }
    iconButton* btnCancel() const { return mCancel; }
    QLabel* lblsymbol() const { return mLabel; }

    // The symbol (1..255) under a press at (x, y) of a grid w x h; 0 outside it.
    static int symbolAt(double x, double y, double w, double h);

    void Canvas1_MouseDown(int x, int y);
    void btnOK_action();
    void btnCancel_Action();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void done(int result) override;

private:
    void Canvas1_Paint(QPainter& g);
    void Canvas2_Paint(QPainter& g);

    PaintedCanvas* mCanvas1 = nullptr;
    PaintedCanvas* mCanvas2 = nullptr;
    QLabel* mLabel = nullptr;
    QCheckBox* mRemember = nullptr;
    iconButton* mCancel = nullptr;
    iconButton* mOK = nullptr;
};
