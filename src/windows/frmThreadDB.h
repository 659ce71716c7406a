#pragma once
// The thread stock window: the chart's threads against the user's stock file, with the skeins in
// stock, the chart's need and the skeins to order; "Suggest" fills the orders from the shortfall,
// "Shopping List" writes the threads to buy, and closing writes the stock file back.
#include "chart/ThreadStock.h"

#include <QDialog>
#include <QPointer>

class DesignWindow;
class QTableWidget;
class QTableWidgetItem;
class iconButton;

class frmThreadDB : public QDialog {
    Q_OBJECT
public:
    // Amounts (stock, need, order) as numbers; the colour of column 0.
    static constexpr int ValueRole = Qt::UserRole;
    static constexpr int ColourRole = Qt::UserRole + 1;
    enum Column { Number = 0, Description = 1, Stock = 2, Current = 3, Order = 4 };

    explicit frmThreadDB(QWidget* parent = nullptr);

    QPointer<DesignWindow> chtParent;
    bool bInitialised = false;
    // The stock file this window reads and writes (the support folder's when left empty).
    QString stockFile;

    QTableWidget* ListThreadDB() const { return mList; }
    iconButton* btnShoppingList() const { return mBtnShopping; }
    iconButton* btnSuggest() const { return mBtnSuggest; }
    iconButton* btnClose() const { return mBtnClose; }

    // The first activation lists the stock file's threads and the chart's with their need.
    void Event_Activate();
    // The rows as the list holds them now.
    QList<StockRow> rows() const;
    void setRows(const QList<StockRow>& rows);
    // A click in the description, stock or order column edits that cell.
    void ListThreadDB_CellClick(int row, int column);
    void btnSuggest_Action();
    void btnShoppingList_action();
    void btnClose_Action();
    // Whether the need of a row is shown red: more than its stock.
    bool isShort(int row) const;

    // An amount as the list shows it, in the user's locale, to the thousandth.
    static QString shownNumber(double value);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void cellEdited(QTableWidgetItem* item);
    void writeStockFile();
    QString stockPath() const;
    QTableWidget* mList = nullptr;
    iconButton* mBtnShopping = nullptr;
    iconButton* mBtnSuggest = nullptr;
    iconButton* mBtnClose = nullptr;
    // The stock file could not be read: it is then never written over.
    bool mFileUnreadable = false;
    bool mWritten = false;
    bool mFilling = false;
};
