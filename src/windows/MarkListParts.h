#pragma once
// The parts the backstitch and knot list windows share: a table of rows with a tick box, a colour
// swatch and texts, each row tagged with its dictionary key; the palette list beside it; the chosen
// rows of a command.
#include <QAbstractTableModel>
#include <QColor>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>
#include <vector>

class QAbstractItemView;
class QTableView;
class DesignWindow;

struct MarkListRow {
    bool ticked = false;
    QString key; // the line's or mark's dictionary key
    std::optional<QColor> colour; // none for a colour the palette does not hold
    QStringList texts; // per column; columns 0 and 1 are empty
};

class MarkListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    MarkListModel(QStringList headings, int editableColumn, QObject* parent);

    std::vector<MarkListRow> rows;
    void reset(std::vector<MarkListRow> newRows);
    void removeRowAt(int row);
    // Changes a row's cells without reporting an edit.
    void updateRow(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

signals:
    // The user finished typing into the editable column.
    void edited(int row, const QString& text);

private:
    QStringList mHeadings;
    int mEditable;
};

// Paints colour swatches from Qt::UserRole + 1 and, through `drawCell`, cells of its own; the cells
// it paints show no selection highlight.
class MarkListDelegate : public QStyledItemDelegate {
public:
    MarkListDelegate(QObject* parent, int swatchColumn, bool highlightRows);
    std::function<void(QPainter&, const QRect&, int row, int column)> drawCell; // for other columns
    int drawnColumn = -1;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int mSwatch;
    bool mHighlight;
};

// Rows a command acts on: the ticked ones and the one selected when the command starts, each once,
// from the last to the first. `act` gets each row and may remove it. With dropSelection the list
// is left with no row selected before the first row is acted on: a removed row's selection would
// otherwise pass to its neighbour, which the user never chose.
void forChosenRows(QTableView& list, MarkListModel& model, const std::function<void(int row)>& act,
                   bool dropSelection = false);

// The thread number and colour of a palette index; none outside the palette slots.
std::optional<QColor> paletteColour(const DesignWindow& win, qint64 index);
QString paletteNumber(const DesignWindow& win, qint64 index);

// The palette list: a swatch and the thread number of each entry 1..min(palTotalcols, last).
void fillPaletteList(QTableView& list, MarkListModel& model, const DesignWindow& win, int last);
// The palette index of the picked palette row; none when no row is picked.
std::optional<int> pickedPaletteIndex(const QTableView& list);

// One command of a list window as one undo step, from construction to destruction: a command that
// changed the chart leaves a snapshot for Undo, ends Redo and marks the chart changed, so closing
// asks before the edit is lost; one that changed nothing leaves all three as they were.
class ListEditStep {
public:
    explicit ListEditStep(DesignWindow& win);
    ~ListEditStep();
    ListEditStep(const ListEditStep&) = delete;
    ListEditStep& operator=(const ListEditStep&) = delete;

private:
    DesignWindow& win;
};

#include <QDialog>
#include <QPointer>

class iconButton;

// The frame both list windows share: the list, the palette list, OK, Close, Delete and Replace.
// The first showing fills the lists; closing clears the chart's highlight and releases it.
class MarkListWindow : public QDialog {
    Q_OBJECT
public:
    QPointer<DesignWindow> parentwin;
    bool bFilled = false;

    QTableView* Listbox1() const { return mList; }
    QTableView* lstPal() const { return mPal; }
    MarkListModel* rows() const { return mRows; }
    MarkListModel* paletteRows() const { return mPalRows; }
    iconButton* btnOK1() const { return mOK; }
    iconButton* btnCancel1() const { return mClose; }
    iconButton* btnCancel2() const { return mDelete; }
    iconButton* btnColor() const { return mColour; }

    // First activation: fills both lists once.
    void Event_Activate();
    virtual void filllist() = 0;
    virtual void btnCancel2_action() = 0;
    virtual void btnColor_action() = 0;
    // The picked row: marks it on the chart and scrolls the chart to it.
    virtual void Listbox1_Change() = 0;

protected:
    // `rule`: where the white, grey-edged rule above the OK and Close buttons goes.
    MarkListWindow(const QString& title, QSize size, QRect rule, QStringList headings, int editableColumn,
                   QWidget* parent);
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;
    virtual void clearHighlight() = 0;
    // The list's key of a row.
    QString keyOf(int row) const;
    // Selects a row as a user's pick does.
    void selectRow(int row);

    QTableView* mList = nullptr;
    QTableView* mPal = nullptr;
    MarkListModel* mRows = nullptr;
    MarkListModel* mPalRows = nullptr;
    MarkListDelegate* mDelegate = nullptr;
    iconButton* mOK = nullptr;
    iconButton* mClose = nullptr;
    iconButton* mDelete = nullptr;
    iconButton* mColour = nullptr;
};
