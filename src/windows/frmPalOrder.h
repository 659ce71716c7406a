#pragma once
// The palette order window: one row per palette entry (number, name, hue, brightness, old place
// with the symbol, usage), moved by drag and drop or sorted by a heading; OK renumbers the chart
// to the rows' order.
#include <QDialog>
#include <QPointer>
#include <QString>

#include <array>
#include <vector>

class DesignWindow;
class QLabel;
class QTreeWidget;
class iconButton;

class frmPalOrder : public QDialog {
    Q_OBJECT
public:
    // Column 4 holds the entry's old palette index as this item data (and as "000" text).
    static constexpr int OldIndexRole = Qt::UserRole;
    static constexpr int kColumns = 6;

    explicit frmPalOrder(QWidget* parent = nullptr);

    QPointer<DesignWindow> parent_chart;
    bool bdonelistbox = false;
    // Number parts of each entry's thread number, by old index: the prefix and the number part
    // right-aligned to a common width.
    std::array<QString, 256> localLetters;
    std::array<QString, 256> localnumbers;

    QTreeWidget* listPalette() const { return mList; }
    iconButton* btnOK() const { return mBtnOK; }
    iconButton* btnCancel() const { return mBtnCancel; }
    QLabel* StaticText1() const { return mStaticText1; }

    // Fills the list from parent_chart on the first activation only.
    void Event_Activate();
    // The old indexes in the rows' present order.
    std::vector<int> rowOrder() const;
    // Moves the row at position from to position to (both from 0), as a drag does.
    void moveRow(int from, int to);
    // Sorts every row by the text of a column, as a click on its heading does.
    void sortByColumn(int column, Qt::SortOrder order = Qt::AscendingOrder);
    // Takes an undo snapshot, renumbers the chart to the rows' order and closes.
    void btnOK_action();
    void btnCancel_Action();

    // The column-0 parts of thread numbers, with the width of the widest number part.
    static void splitNumbers(const std::vector<QString>& numbers, std::vector<QString>& letters,
                             std::vector<QString>& digits);

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutControls();
    QTreeWidget* mList = nullptr;
    iconButton* mBtnOK = nullptr;
    iconButton* mBtnCancel = nullptr;
    QLabel* mStaticText1 = nullptr;
    int mSortColumn = -1;
    Qt::SortOrder mSortOrder = Qt::AscendingOrder;
};
