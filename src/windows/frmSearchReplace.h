#pragma once
// The colour search-and-replace window: the chart's palette twice, "from" colours (several) on the
// left and the "to" colour on the right, each with a find field; "Similar" adds the colours that
// look like the one chosen, "Threads" swaps the chosen entry for any maker's thread, and OK moves
// every use of the "from" colours to the "to" colour. Row r of both lists is palette index r + 1.
#include <QDialog>
#include <QPointer>

#include <vector>

class DesignWindow;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class iconButton;

class frmSearchReplace : public QDialog {
    Q_OBJECT
public:
    static constexpr int kFormWidth = 837;
    static constexpr int kFormHeight = 584;

    explicit frmSearchReplace(QWidget* parent = nullptr);

    QPointer<DesignWindow> ch;
    bool activated = false;

    QGroupBox* GroupBox1() const { return mGroup; }
    QListWidget* lstFrom() const { return mFrom; }
    QListWidget* lstTo() const { return mTo; }
    QLineEdit* txtSearch() const { return mSearchTo; }
    QLineEdit* txtSearch1() const { return mSearchFrom; }
    iconButton* btnAllThreads() const { return mBtnThreads; }
    iconButton* btnSimilar() const { return mBtnSimilar; }
    iconButton* btnOK() const { return mBtnOK; }
    iconButton* btnCancel() const { return mBtnCancel; }
    QCheckBox* chkBackstitch() const { return mChkBackstitch; }

    // The row text of an entry: five spaces (room for the swatch), the number without its first
    // "|", a space and the name.
    static QString rowText(const QString& number, const QString& name);

    // Both lists anew from ch, the first row of each selected.
    void fill_lists();
    void Event_Activate();
    // Palette indexes of the selected "from" rows, in row order; the "to" index (0 for none).
    std::vector<int> fromIndexes() const;
    int toIndex() const;

    void txtSearch1_TextChange(const QString& text);
    void txtSearch_TextChange(const QString& text);
    // Enables Similar with exactly one "from" row, OK with a "from" and a "to" row, Threads with a
    // "from" row.
    void lstFrom_Change();
    void btnSimilar_Action();
    void btnAllThreads_Action();
    // One undo snapshot of the active chart, then every "from" colour to the "to" colour; closes.
    void btnOK_action();
    void btnCancel_Action();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutControls();
    void rememberSize();
    QGroupBox* mGroup = nullptr;
    QLabel* mStaticText1 = nullptr;
    QLabel* mStaticText2 = nullptr;
    QListWidget* mFrom = nullptr;
    QListWidget* mTo = nullptr;
    QLabel* mLabel1 = nullptr;
    QLabel* mLabel2 = nullptr;
    QLineEdit* mSearchTo = nullptr;
    QLineEdit* mSearchFrom = nullptr;
    iconButton* mBtnThreads = nullptr;
    iconButton* mBtnSimilar = nullptr;
    iconButton* mBtnOK = nullptr;
    iconButton* mBtnCancel = nullptr;
    QCheckBox* mChkBackstitch = nullptr;
};
