#pragma once
// The options window of the crochet instructions: method, row order, colour naming, bobbles and
// page on one page; the title, notes, wording swaps, margin and font size on the other. It keeps
// its choices in its results and in the application's crochet preferences.
#include <QDialog>

class DesignWindow;
class Kestrova;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class QTableWidget;
class QTextEdit;

class FRMTUNISIAN : public QDialog {
public:
    FRMTUNISIAN(Kestrova* app, DesignWindow* parent);

    bool Cancelled = false;
    qint64 ident = 0;
    qint64 method = 0;
    qint64 sequence = 0;
    bool bTopDown = false;
    bool ToText = false;
    bool bForPrinting = false;
    bool bAsBobble = false;
    bool bDunnit = false;
    QString TheTitle;
    DesignWindow* parentwin = nullptr;

    // Fills the controls from the preferences, once; showing the window runs it too.
    void Event_Activate();
    // Copies the wording swaps, the bobble order and the three texts into the preferences.
    void GetSwaps();

    void cmdCancel_Action();
    void cmdOK_action();
    void cmdOK1_action();
    void GenPreview_action();
    void reject() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cmbMethod_Change();
    void cmbseq_Change();
    void cmbIdent_Change();
    void cmbTopDown_Change();
    void chkBobble_Action();
    void pagesize_Change();
    void chkExplode_Action();
    void lstSwaps_CellClick(int row, int column);
    void Event_Close();
    // Slots never let an exception into the event loop: it is logged and the window goes on.
    template <typename F> void guarded(const char* name, F&& work);

    Kestrova* app;
    QTabWidget* TabPanel1 = nullptr;
    QComboBox* cmbMethod = nullptr;
    QComboBox* cmbseq = nullptr;
    QComboBox* cmbIdent = nullptr;
    QComboBox* cmbTopDown = nullptr;
    QComboBox* pagesize = nullptr;
    QWidget* cnvMethod = nullptr;
    QWidget* cnvOrder = nullptr;
    QWidget* cnvID = nullptr;
    QCheckBox* chkBobble = nullptr;
    QLineEdit* txtTitle = nullptr;
    QTextEdit* txtNotes = nullptr;
    QLineEdit* txtBefore = nullptr;
    QLineEdit* txtAfter = nullptr;
    QTableWidget* lstSwaps = nullptr;
    QCheckBox* chkSCFirst = nullptr;
    QCheckBox* chkExplode = nullptr;
    QSlider* sldMargin = nullptr;
    QSlider* sldCrochetFSize = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* GenPreview = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdOK1 = nullptr;
    bool closed = false;
};
