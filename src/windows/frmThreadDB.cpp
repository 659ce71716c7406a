/*
 * Compares the thread a chart needs with the user's stock and lets stock, order and description be
 * edited in a table. On first activation with a chart set, the stock file is read, the chart's
 * needs are merged in and setRows fills the table. From then on the table is the only copy of the
 * data: edits, suggestions and the shopping list work on its items, and rows() gathers them for
 * writing when the dialog ends. Amounts live twice, as text for display and as a number under
 * ValueRole for calculation. Code that writes to items sets mFilling so that cellEdited does not
 * answer.
 */
#include "windows/frmThreadDB.h"

#include "app/ApplicationCommands.h"
#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/SaveTarget.h"
#include "base/Strings.h"
#include "chart/Usage.h"
#include "controls/Theme.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "platform/Dialogs.h"
#include "platform/FileReplace.h"

#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QLocale>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QUrl>

#include <cmath>
#include <exception>
#include <stdexcept>

namespace {

// Tells a missing amount from a zero: an item without ValueRole gives no value, and callers choose
// what that means.
std::optional<double> valueOf(const QTableWidgetItem* item) {
    if (!item) return std::nullopt;
    const QVariant v = item->data(frmThreadDB::ValueRole);
    if (!v.isValid()) return std::nullopt;
    return v.toDouble();
}

// The colour swatch at the right of the number, and the need in red when it passes the stock.
class StockDelegate : public QStyledItemDelegate {
public:
    StockDelegate(frmThreadDB* window, QObject* parent) : QStyledItemDelegate(parent), window(window) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        QColor text = Theme::isMyDarkMode() ? QColor(240, 240, 240) : QColor(0, 0, 0);
        // The need keeps its own colour in a selected row as well, so a shortage still shows in
        // red there.
        if (index.column() == frmThreadDB::Current && window->isShort(index.row()))
            text = QColor(255, 32, 32);
        if (o.state & QStyle::State_Selected && index.column() != frmThreadDB::Current)
            text = o.palette.color(QPalette::HighlightedText);
        o.palette.setColor(QPalette::Text, text);
        // Selected items are drawn with HighlightedText and others with Text, so both roles get
        // the colour. The number column relies on this, because its Selected flag is cleared below
        // after the colour is picked.
        o.palette.setColor(QPalette::HighlightedText, text);
        if (index.column() == frmThreadDB::Number) {
            const QVariant colour = index.data(frmThreadDB::ColourRole);
            // The number column is painted in layers: the style's background with any selection,
            // then the swatch, then the text. Clearing the Selected flag before the last step
            // stops the base class from painting the selection over the swatch.
            if (QStyle* style = o.widget ? o.widget->style() : nullptr)
                style->drawPrimitive(QStyle::PE_PanelItemViewItem, &o, p, o.widget);
            if (colour.isValid())
                p->fillRect(QRect(o.rect.right() + 1 - 10, o.rect.top(), 10, o.rect.height()),
                            colour.value<QColor>());
            o.backgroundBrush = Qt::NoBrush;
            o.state &= ~QStyle::State_Selected;
        }
        QStyledItemDelegate::paint(p, o, index);
    }

private:
    frmThreadDB* window;
};

iconButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QRect& at) {
    auto* b = new iconButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setCaption(caption);
    b->setIconSize(-1);
    b->setCaptionPosition(iconButton::CentredText);
    b->setFocusPolicy(Qt::NoFocus);
    b->setGeometry(at);
    return b;
}

} // namespace

frmThreadDB::frmThreadDB(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmThreadDB"));
    setWindowTitle(Strings::get("lCheckStock"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(600, 472);

    mList = new QTableWidget(0, 5, this);
    mList->setObjectName(QStringLiteral("ListThreadDB"));
    mList->setGeometry(20, 20, 560, 391);
    // Labels go by position while cells are set by column constant, so the two orders must agree.
    mList->setHorizontalHeaderLabels({Strings::get("lNumber"), Strings::get("ldescription"),
                                      Strings::get("lStock"), Strings::get("lCurrent"),
                                      Strings::get("lPurchase")});
    mList->verticalHeader()->hide();
    mList->setSelectionMode(QAbstractItemView::SingleSelection);
    mList->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Editing starts only through ListThreadDB_CellClick, which calls editItem itself.
    mList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mList->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // This leaves 542 pixels: 108 for the number, 65 for each of the three amounts and the
    // remaining 239 for the description. Giving the description the remainder absorbs the
    // rounding, so the columns fill the width exactly.
    const int inner = 560 - 2 - 16; // frame and room for the scroll bar
    const int narrow = inner * 12 / 100;
    mList->setColumnWidth(Number, inner * 20 / 100);
    mList->setColumnWidth(Stock, narrow);
    mList->setColumnWidth(Current, narrow);
    mList->setColumnWidth(Order, narrow);
    mList->setColumnWidth(Description, inner - inner * 20 / 100 - 3 * narrow);
    // The view does not own its delegate; the parent argument is what gets it deleted.
    mList->setItemDelegate(new StockDelegate(this, mList));

    mBtnShopping =
        makeButton(this, "btnShoppingList", Strings::get("lPrintShopping"), QRect(20, 426, 189, 28));
    mBtnSuggest = makeButton(this, "btnSuggest", Strings::get("lSuggest"), QRect(221, 426, 158, 28));
    mBtnClose = makeButton(this, "btnClose", Strings::get("lDone"), QRect(391, 426, 189, 28));

    connect(mList, &QTableWidget::cellClicked, this, [this](int r, int c) { ListThreadDB_CellClick(r, c); });
    // The signal also fires when code changes an item, which is why the methods that write to
    // items raise mFilling first.
    connect(mList, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { cellEdited(item); });
    connect(mBtnSuggest, &iconButton::action, this, [this] { btnSuggest_Action(); });
    connect(mBtnShopping, &iconButton::action, this, [this] { btnShoppingList_action(); });
    connect(mBtnClose, &iconButton::action, this, [this] { btnClose_Action(); });
}

QString frmThreadDB::shownNumber(double value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Thousandths of a skein are as fine as anyone buys; the value itself keeps every decimal.
    return locale.toString(std::round(value * 1000) / 1000, 'g', 15);
}

QString frmThreadDB::stockPath() const {
    // A path set by the caller wins over the support folder. An empty result means there is no
    // file to read or write.
    if (!stockFile.isEmpty()) return stockFile;
    const Kestrova* app = Routines::theapp;
    return app ? QDir(app->folder_support).filePath(QString::fromLatin1(ThreadStock::kFileName)) : QString();
}

void frmThreadDB::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Event_Activate();
}

bool frmThreadDB::event(QEvent* event) {
    // Activation is tried as well as showing, so a chart set after the first showing still gets
    // its table.
    if (event->type() == QEvent::WindowActivate) Event_Activate();
    return QDialog::event(event);
}

void frmThreadDB::Event_Activate() {
    // Runs its body once. Later activations must not refill the table, or the user's unsaved edits
    // would be lost.
    if (bInitialised || !chtParent) return;
    DesignWindow& chart = *chtParent;
    // Usage is counted over the whole chart before needs is asked for amounts from that same
    // chart.
    chart.Get_usage(0, 0, chart.ChartWidth, chart.ChartHeight, true);
    const auto need = ThreadStock::needs(chart, chart);
    const QString path = stockPath();
    ThreadStock::FileRead file = path.isEmpty() ? ThreadStock::FileRead{} : ThreadStock::read(path);
    if (!file.readable) {
        // The window still opens with the chart's threads, but the flag keeps writeStockFile from
        // replacing a file whose contents were never loaded.
        mFileUnreadable = true;
        Routines::WriteLog(QStringLiteral("The stock file could not be read; it will not be written: ") +
                           path);
    }
    ThreadStock::mergeChart(file.rows, chart, need);
    setRows(file.rows);
    // Set only once the table is filled, because writeStockFile takes it as proof that the rows
    // are worth saving.
    bInitialised = true;
}

void frmThreadDB::setRows(const QList<StockRow>& rows) {
    mFilling = true;
    // Dropping to zero rows first deletes the old items, so no stale data roles survive a refill.
    mList->setRowCount(0);
    mList->setRowCount(int(rows.size()));
    const QLocale locale;
    for (int r = 0; r < rows.size(); ++r) {
        const StockRow& row = rows[r];
        auto* number = new QTableWidgetItem(row.number);
        if (row.colour) number->setData(ColourRole, *row.colour);
        auto* description = new QTableWidgetItem(row.description);
        // A missing amount becomes an empty cell without ValueRole. Otherwise the role holds the
        // full value whatever the text shows: a rounded need of 1.26 reads 1.3 but still counts as
        // 1.26.
        const auto amount = [&](const std::optional<double>& v, bool rounded) {
            auto* item = new QTableWidgetItem(!v ? QString()
                                                 : (rounded ? locale.toString(*v, 'f', 1) : shownNumber(*v)));
            if (v) item->setData(ValueRole, *v);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            return item;
        };
        auto* stock = amount(row.stock, false);
        auto* need = amount(row.need, row.needRounded);
        auto* order = amount(row.order, false);
        for (QTableWidgetItem* fixed : {number, need})
            fixed->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        // Without the editable flag editItem would not open an editor on these cells.
        for (QTableWidgetItem* editable : {description, stock, order})
            editable->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
        mList->setItem(r, Number, number);
        mList->setItem(r, Description, description);
        mList->setItem(r, Stock, stock);
        mList->setItem(r, Current, need);
        mList->setItem(r, Order, order);
    }
    mFilling = false;
}

QList<StockRow> frmThreadDB::rows() const {
    QList<StockRow> out;
    for (int r = 0; r < mList->rowCount(); ++r) {
        StockRow row;
        const QTableWidgetItem* number = mList->item(r, Number);
        row.number = number ? number->text() : QString();
        if (number && number->data(ColourRole).isValid())
            row.colour = number->data(ColourRole).value<QColor>();
        if (const QTableWidgetItem* d = mList->item(r, Description)) row.description = d->text();
        // Amounts come from ValueRole and not from the text, so rounding for display never reaches
        // the stock file.
        row.stock = valueOf(mList->item(r, Stock));
        row.need = valueOf(mList->item(r, Current));
        row.order = valueOf(mList->item(r, Order));
        out.append(row);
    }
    return out;
}

void frmThreadDB::ListThreadDB_CellClick(int row, int column) {
    // A click on the number or the need only selects the row.
    if (column != Description && column != Stock && column != Order) return;
    if (QTableWidgetItem* item = mList->item(row, column)) mList->editItem(item);
}

void frmThreadDB::cellEdited(QTableWidgetItem* item) {
    if (mFilling || !item) return;
    const int column = item->column();
    if (column != Stock && column != Order && column != Description) return;
    // What would split the line or the record goes before anything reads the text.
    const QString typed = item->text();
    const QString clean = ThreadStock::fieldText(typed);
    // setText and setData below would fire itemChanged and bring this method in again.
    mFilling = true;
    if (clean != typed) item->setText(clean);
    if (column != Description) {
        bool ok = false;
        const double v = QLocale().toDouble(clean.trimmed(), &ok);
        // Text that is no number in the user's locale, an emptied cell included, is stored as 0.
        // The typed text stays visible, so "abc" as an order remains on screen but counts as
        // nothing to buy.
        item->setData(ValueRole, ok ? v : 0.0);
    }
    mFilling = false;
    // A new stock figure can turn the need in another column red or back, so the whole view is
    // repainted and not just the edited cell.
    mList->viewport()->update();
}

bool frmThreadDB::isShort(int row) const {
    // Missing amounts count as zero: a need of 2 with no stock is short, while a need equal to the
    // stock is not. Full values are compared, so 1.26 against 1.25 is short even if both look
    // alike on screen.
    return valueOf(mList->item(row, Current)).value_or(0) > valueOf(mList->item(row, Stock)).value_or(0);
}

void frmThreadDB::btnSuggest_Action() {
    // Every row's order is replaced, including those typed by hand. With cellEdited held off, the
    // text and the number must both be set here.
    mFilling = true;
    for (int r = 0; r < mList->rowCount(); ++r) {
        const int order = ThreadStock::suggestedOrder(valueOf(mList->item(r, Current)).value_or(0),
                                                      valueOf(mList->item(r, Stock)).value_or(0));
        if (QTableWidgetItem* item = mList->item(r, Order)) {
            item->setText(QString::number(order));
            item->setData(ValueRole, double(order));
        }
    }
    mFilling = false;
    mList->viewport()->update();
}

void frmThreadDB::btnShoppingList_action() {
    try {
        const Kestrova* app = Routines::theapp;
        const QString folder = app ? app->specialfolderdocuments : QDir::homePath();
        const QString suggested =
            QDir(folder).filePath(Strings::get("lPrintShopping") + QStringLiteral(".txt"));
        const QString path =
            chooseSaveTarget(Strings::get("lPrintShopping"), QDir::toNativeSeparators(suggested),
                             Strings::get("lTextFiles"), QStringLiteral(".txt"));
        // No target was chosen, so nothing is written.
        if (path.isEmpty()) return;
        QString text;
        for (int r = 0; r < mList->rowCount(); ++r) {
            // Rows without an order are left out, as are zero and negative ones. Written as a
            // negated test, it also skips a value that is not a number.
            if (!(valueOf(mList->item(r, Order)).value_or(0) > 0)) continue;
            // The list takes the text as shown on screen, while the test above uses the stored
            // number.
            const auto cell = [&](int c) {
                const QTableWidgetItem* item = mList->item(r, c);
                return item ? item->text() : QString();
            };
            text += ThreadStock::shoppingLine(cell(Number), cell(Description), cell(Order)) + u'\n';
        }
        QString why;
        // A failed write is both logged and shown to the user, and the return keeps the file from
        // being opened afterwards.
        if (!platform::replaceFileContent(path, text.toUtf8(), &why)) {
            Routines::WriteLog(QStringLiteral("Shopping list not written: ") + path + QStringLiteral(": ") + why);
            platform::showMessage(Strings::get("msgWriteErrorIn") + QDir::toNativeSeparators(path) + u'\n' + why,
                                  platform::MessageIcon::Warning);
            return;
        }
        HelpPages::openLocal(path);
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in shoplist ") + QString::fromUtf8(e.what()));
    }
}

void frmThreadDB::btnClose_Action() {
    accept();
}

void frmThreadDB::writeStockFile() {
    // Nothing is written twice, before the table was filled, or over a file that could not be
    // read.
    if (mWritten || !bInitialised || mFileUnreadable) return;
    // Set before the attempt, so a failed write is logged and not tried again.
    mWritten = true;
    const QString path = stockPath();
    if (path.isEmpty()) return;
    QString error;
    // The rows come from the whole table, so threads merged in from the chart are saved along with
    // those already in stock.
    if (!ThreadStock::write(path, rows(), &error))
        Routines::WriteLog(QStringLiteral("Exception in save shoplist ") + error);
}

void frmThreadDB::done(int result) {
    // Done, the close box and Escape all end here.
    writeStockFile();
    QDialog::done(result);
}
