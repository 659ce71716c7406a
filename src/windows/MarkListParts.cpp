/*
 * Provides the table model, cell painting, palette lookups, undo bracket and dialog frame that the
 * concrete list windows build on. A window needs parentwin set before it is shown, because the
 * first showing then calls the subclass's filllist. Ticks are stored in the model directly, but
 * typed text is only announced by a signal, and a change of selection reaches the subclass through
 * Listbox1_Change. Closing clears the highlight and drops parentwin, so a new showing needs it set
 * again.
 */
#include "windows/MarkListParts.h"

#include "base/Routines.h"
#include "chart/UndoHistory.h"
#include "design/DesignWindow.h"

#include <QItemSelectionModel>
#include <QPainter>
#include <QTableView>

#include <algorithm>

// More than two headings turn on the tick boxes in column 0; the palette list passes two and has
// none. An editableColumn of -1 makes no column editable.
MarkListModel::MarkListModel(QStringList headings, int editableColumn, QObject* parent)
    : QAbstractTableModel(parent), mHeadings(std::move(headings)), mEditable(editableColumn) {}

// The begin and end calls tell the views to drop what they know of the old rows. Code that writes
// to the public rows directly must call updateRow itself, or the change is not shown.
void MarkListModel::reset(std::vector<MarkListRow> newRows) {
    beginResetModel();
    rows = std::move(newRows);
    endResetModel();
}

// The row must lie in 0..rowCount() - 1. The erase has to stay between the two calls, so that
// views and selections move along with the rows.
void MarkListModel::removeRowAt(int row) {
    beginRemoveRows({}, row, row);
    rows.erase(rows.begin() + row);
    endRemoveRows();
}

void MarkListModel::updateRow(int row) {
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// Only the invisible root has children, so a valid parent reports none; that is what makes this a
// flat table.
int MarkListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows.size());
}

int MarkListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(mHeadings.size());
}

QVariant MarkListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows.size())) return {};
    const MarkListRow& r = rows[size_t(index.row())];
    const int c = index.column();
    if (role == Qt::CheckStateRole && c == 0 && !mHeadings.isEmpty() && mHeadings.size() > 2)
        return r.ticked ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::UserRole) return r.key;
    // Without a colour this falls through to the empty QVariant at the end, which the delegate
    // takes as a blank swatch.
    if (role == Qt::UserRole + 1 && r.colour) return *r.colour;
    // value() gives an empty string for a column beyond the texts, so a row may carry fewer texts
    // than there are headings.
    if (role == Qt::DisplayRole || role == Qt::EditRole) return r.texts.value(c);
    return {};
}

bool MarkListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= int(rows.size())) return false;
    MarkListRow& r = rows[size_t(index.row())];
    if (role == Qt::CheckStateRole && index.column() == 0) {
        r.ticked = value.toInt() == Qt::Checked;
        emit dataChanged(index, index);
        return true;
    }
    // Only an edit of the editable column is the user's; the window writes the result back.
    if (role == Qt::EditRole && index.column() == mEditable) {
        emit edited(index.row(), value.toString());
        return true;
    }
    return false;
}

Qt::ItemFlags MarkListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0 && mHeadings.size() > 2) f |= Qt::ItemIsUserCheckable;
    if (index.column() == mEditable) f |= Qt::ItemIsEditable;
    return f;
}

QVariant MarkListModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole) return mHeadings.value(section);
    return {};
}

MarkListDelegate::MarkListDelegate(QObject* parent, int swatchColumn, bool highlightRows)
    : QStyledItemDelegate(parent), mSwatch(swatchColumn), mHighlight(highlightRows) {}

// The swatch column is settled first, then the highlight, then the cells drawn by drawCell; the
// rest goes to the standard painting.
void MarkListDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (index.column() == mSwatch) {
        const QVariant c = index.data(Qt::UserRole + 1);
        // A colour the palette does not hold shows a blank cell.
        p->fillRect(option.rect, c.isValid() ? c.value<QColor>() : option.palette.base().color());
        return;
    }
    // The option is const, so the selected state is taken off a copy.
    QStyleOptionViewItem plain(option);
    if (!mHighlight) {
        // The table has already laid the row's selection colour under the cell.
        p->fillRect(option.rect, option.palette.base());
        plain.state &= ~QStyle::State_Selected;
    }
    // Both must be set: the default drawnColumn of -1 matches no column, and an empty drawCell
    // cannot be called.
    if (index.column() == drawnColumn && drawCell) {
        p->fillRect(option.rect, option.palette.base());
        // The clip keeps drawCell inside its cell, and restore undoes it together with any pen or
        // brush change before the next cell is painted.
        p->save();
        p->setClipRect(option.rect);
        drawCell(*p, option.rect, index.row(), index.column());
        p->restore();
        return;
    }
    QStyledItemDelegate::paint(p, plain, index);
}

void forChosenRows(QTableView& list, MarkListModel& model, const std::function<void(int row)>& act,
                   bool dropSelection) {
    const QModelIndexList picked = list.selectionModel() ? list.selectionModel()->selectedRows() : QModelIndexList();
    const int selected = picked.isEmpty() ? -1 : picked.first().row();
    // The rows are gathered before the first act, which may change ticks or the selection. With
    // rows 1 and 3 ticked and 3 selected, chosen is 3, 1, and removing 3 leaves row 1 in place.
    // The row count is tested again before each act in case an earlier one removed more than its
    // own row.
    std::vector<int> chosen;
    for (int row = model.rowCount() - 1; row >= 0; --row)
        if (model.rows[size_t(row)].ticked || row == selected) chosen.push_back(row);
    // The selected row is already in chosen, so clearing loses nothing; in a MarkListWindow it
    // also runs Listbox1_Change with no row picked.
    if (dropSelection && list.selectionModel()) list.selectionModel()->clear();
    // From the last row up, so the rows still to come keep their places when one is removed.
    for (int row : chosen)
        if (row < model.rowCount()) act(row);
}

// The range is tested on the 64-bit value, before it is narrowed for indexing. Slot 0 is accepted
// here although the palette list starts at 1.
std::optional<QColor> paletteColour(const DesignWindow& win, qint64 index) {
    if (index < 0 || index >= Chart::kPaletteSlots) return std::nullopt;
    return win.palRGB[size_t(index)];
}

QString paletteNumber(const DesignWindow& win, qint64 index) {
    if (index < 0 || index >= Chart::kPaletteSlots) return {};
    return win.palNumber[size_t(index)];
}

void fillPaletteList(QTableView& list, MarkListModel& model, const DesignWindow& win, int lastIndex) {
    std::vector<MarkListRow> rows;
    // The lowest of the three limits wins: 12 colours with a lastIndex of 10 give ten rows. Slot 0
    // is left out, so row 0 shows entry 1, and pickedPaletteIndex adds the 1 back.
    const int last = std::min({win.palTotalcols, Chart::kPaletteSlots - 1, lastIndex});
    for (int i = 1; i <= last; ++i)
        rows.push_back({false, QString(), paletteColour(win, i), {QString(), paletteNumber(win, i)}});
    model.reset(std::move(rows));
    list.clearSelection();
}

// Keeps only a reference, so the design window must outlive the step.
ListEditStep::ListEditStep(DesignWindow& w) : win(w) {
    win.undoHistory().beginStep();
}

ListEditStep::~ListEditStep() {
    // A destructor must not let an exception out, as that would end the program; a failure is
    // logged instead.
    try {
        if (win.undoHistory().endStep()) win.bchangedsincesave(true);
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in list edit ") + QString::fromUtf8(e.what()));
    }
}

std::optional<int> pickedPaletteIndex(const QTableView& list) {
    const QModelIndexList picked = list.selectionModel() ? list.selectionModel()->selectedRows() : QModelIndexList();
    if (picked.isEmpty()) return std::nullopt;
    return picked.first().row() + 1;
}

#include "base/Strings.h"
#include "controls/iconButton.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace {

// The rule between the list's buttons and OK and Close: white, with a grey edge all round.
class RuleLine : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.setBrush(Qt::NoBrush);
        // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so
        // without the shrink its right and bottom edges would fall outside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

iconButton* listButton(QWidget* parent, const char* name, const QString& caption, QRect where) {
    auto* b = new iconButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setCaption(caption);
    b->setIconSize(-1);
    b->setTextSize(0); // the system's own size, as the lists and the label beside them
    b->setGeometry(where);
    // A click leaves the keyboard focus where it was, for example in the list.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QTableView* table(QWidget* parent, const char* name, QAbstractItemModel* model, QRect where, bool heading) {
    auto* t = new QTableView(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setModel(model);
    t->setGeometry(where);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    // forChosenRows and pickedPaletteIndex read only the first selected row, so they rely on there
    // being at most one.
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setVisible(heading);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The last column takes whatever width the fixed ones leave.
    t->horizontalHeader()->setStretchLastSection(true);
    t->setShowGrid(false);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return t;
}

} // namespace

MarkListWindow::MarkListWindow(const QString& title, QSize size, QRect ruleAt, QStringList headings,
                               int editableColumn, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size);
    // Positions on the right are measured from W. At W = 600 the list spans 20 to 399 and the
    // palette 411 to 580, a gap of 12 and a margin of 20.
    const int W = size.width();
    mRows = new MarkListModel(std::move(headings), editableColumn, this);
    mPalRows = new MarkListModel({QString(), QString()}, -1, this);
    mList = table(this, "Listbox1", mRows, QRect(20, 20, W - 221, 358), true);
    mOK = listButton(this, "btnOK1", QStringLiteral("&OK"), QRect(W - 164, 452, 144, 28));
    mClose = listButton(this, "btnCancel1", Strings::get("mFileClose"), QRect(20, 452, 144, 28));
    mDelete = listButton(this, "btnCancel2", Strings::get("tDelete"), QRect(20, 390, 144, 28));
    mPal = table(this, "lstPal", mPalRows, QRect(W - 189, 20, 169, 358), false);
    mPal->setColumnWidth(0, 50);
    mPal->setItemDelegate(new MarkListDelegate(mPal, 0, true));
    mColour = listButton(this, "btnColor", Strings::get("bReplace"), QRect(W - 189, 390, 169, 28));
    auto* rule = new RuleLine(this);
    rule->setObjectName(QStringLiteral("Rectangle1"));
    rule->setGeometry(ruleAt);
    mDelegate = new MarkListDelegate(mList, 1, true);
    mList->setItemDelegate(mDelegate);
    mList->setColumnWidth(0, 50);
    mList->setColumnWidth(1, 50);
    mList->setColumnWidth(2, 100);
    connect(mOK, &iconButton::action, this, &QDialog::accept);
    connect(mClose, &iconButton::action, this, &QDialog::reject);
    connect(mDelete, &iconButton::action, this, [this] { btnCancel2_action(); });
    connect(mColour, &iconButton::action, this, [this] { btnColor_action(); });
    // The selection model exists because table() has already set the model. Setting another model
    // on the list later would replace it and leave this connection behind.
    connect(mList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { Listbox1_Change(); });
}

void MarkListWindow::Event_Activate() {
    if (bFilled || !parentwin) return;
    // Set before the fill, so an activation during filllist does not start a second one. Without a
    // parentwin it stays false, and a later showing can still fill the lists.
    bFilled = true;
    filllist();
}

void MarkListWindow::showEvent(QShowEvent* e) {
    Event_Activate();
    QDialog::showEvent(e);
}

// Keys other than Escape do not reach QDialog's own handling, so Enter does not press a default
// button.
void MarkListWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    e->ignore();
}

// OK, Close, Escape and the title bar's close button all end here, so the highlight is cleared
// whichever way the window closes. The QPointer is null if the chart window has already gone, and
// a failure is logged so that the dialog still closes.
void MarkListWindow::done(int result) {
    // The chart is not redrawn: the marks go at its next redraw.
    try {
        if (parentwin) clearHighlight();
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in list close ") + QString::fromUtf8(e.what()));
    }
    parentwin = nullptr;
    QDialog::done(result);
}

// A row outside the list, such as -1 for none, gives an empty key.
QString MarkListWindow::keyOf(int row) const {
    return row >= 0 && row < int(mRows->rows.size()) ? mRows->rows[size_t(row)].key : QString();
}

// A changed selection fires selectionChanged and so runs Listbox1_Change; selecting the row that
// is already selected does not.
void MarkListWindow::selectRow(int row) {
    mList->selectionModel()->select(mRows->index(row, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    mList->setCurrentIndex(mRows->index(row, 0));
}
