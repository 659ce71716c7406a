/*
 * Shows a chart's palette as rows that can be dragged or sorted, and renumbers the chart to the
 * resulting order on OK. Event_Activate fills the list once from parent_chart and tags each row
 * with its old palette index. That index links the parts: the delegate uses it to find colour,
 * symbol and number parts, and rowOrder reads it back as the new order. The chart stays as it is
 * until btnOK_action, which takes a snapshot and then applies the order. parent_chart must be set
 * before the list can fill.
 */
#include "windows/frmPalOrder.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/PaletteOrder.h"
#include "chart/SimilarColours.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "render/SymbolSheet.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

constexpr int kFormWidth = 710;
constexpr int kFormHeight = 490;
constexpr int kRowHeight = 16;
constexpr double kShares[frmPalOrder::kColumns] = {1.5, 3, 1, 1, 1, 1};

// Leading zeros make the text order of a column equal its number order: 7 becomes "007" and sorts
// before "012", while a plain "7" would sort after "12". digits is the least width, so this holds
// only for values that fit in it.
QString padded(double value, int digits) {
    return QStringLiteral("%1").arg(qint64(std::llround(value)), digits, 10, QLatin1Char('0'));
}

// Paints the number parts, the colour and brightness swatches and the symbol of a row, all
// looked up through the row's old index so that they follow the row wherever it moves.
class PalOrderDelegate : public QStyledItemDelegate {
public:
    explicit PalOrderDelegate(frmPalOrder* window) : QStyledItemDelegate(window), window(window) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const DesignWindow* chart = window->parent_chart;
        // The index is read from column 4 whichever column is being painted. A row without it
        // yields 0 and, like a window without a chart, gets the standard painting.
        const int idx = index.siblingAtColumn(4).data(frmPalOrder::OldIndexRole).toInt();
        if (!chart || idx < 1 || idx > 255) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        const QRect r = option.rect;
        const auto slot = size_t(idx);
        switch (index.column()) {
        case 0: {
            QStyleOptionViewItem o = option;
            initStyleOption(&o, index);
            // The style draws background and selection with the text removed, then the two parts
            // are drawn by hand: the prefix at the left, the number ending 6 pixels before the
            // right edge. The cell's own text still serves for sorting.
            o.text.clear();
            QStyle* style = o.widget ? o.widget->style() : nullptr;
            if (style) style->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
            p->save();
            p->setPen(o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                       : QPalette::Text));
            const QFontMetrics fm(o.font);
            const int baseline = r.top() + r.height() - 3;
            p->drawText(r.left(), baseline, window->localLetters[slot]);
            const QString digits = window->localnumbers[slot];
            p->drawText(r.right() + 1 - fm.horizontalAdvance(digits) - 6, baseline, digits);
            p->restore();
            return;
        }
        case 2:
        case 3: {
            QStyleOptionViewItem o = option;
            initStyleOption(&o, index);
            const QString text = o.text;
            o.text.clear();
            if (QStyle* style = o.widget ? o.widget->style() : nullptr)
                style->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
            // Column 2 shows the entry's colour, column 3 a grey of the same brightness: a value
            // of 0.5 gives int(127.5) = 127 for all three channels. The pen below is chosen from
            // this fill, so pure blue, bright but with green 0, gets white text.
            QColor fill = chart->palRGB[slot];
            if (index.column() == 3) {
                const int v = int(hsvOf(fill).value * 255);
                fill = QColor(v, v, v);
            }
            p->save();
            p->setRenderHint(QPainter::Antialiasing);
            p->setPen(Qt::NoPen);
            p->setBrush(fill);
            p->drawRoundedRect(QRectF(r), 1.5, 1.5);
            // The number stays readable on any swatch.
            p->setPen(hsvOf(fill).value > 0.55 && fill.green() > 100 ? Qt::black : Qt::white);
            p->drawText(r.adjusted(3, 0, -3, 0), int(Qt::AlignLeft | Qt::AlignVCenter), text);
            p->restore();
            return;
        }
        case 4: {
            QStyledItemDelegate::paint(p, option, index);
            const QImage& sheet = window->parent_chart->symbolSheet().BlackSymbols;
            const qint64 symbol = chart->palSymbol[slot];
            // Symbol k fills the 64 pixels from 64 * k on the sheet, so symbol 3 needs a sheet at
            // least 256 pixels wide. A negative number or one past the end draws no picture.
            if (!sheet.isNull() && symbol >= 0 && 64 * symbol + 64 <= sheet.width()) {
                p->save();
                p->setRenderHint(QPainter::SmoothPixmapTransform);
                p->drawImage(QRect(r.left() + 40, r.top(), r.height(), r.height()), sheet,
                             QRect(int(64 * symbol), 0, 64, 64));
                p->restore();
            }
            return;
        }
        default:
            QStyledItemDelegate::paint(p, option, index);
        }
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(kRowHeight);
        return s;
    }

private:
    frmPalOrder* window;
};

} // namespace

frmPalOrder::frmPalOrder(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPalOrder"));
    setWindowTitle(Strings::get("wPaletteOrder"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    // Qt holds back the resize event of a hidden window until it is shown, so resizeEvent does not
    // reach layoutControls here, while the controls are still null.
    resize(kFormWidth, kFormHeight);
    setMinimumSize(200, 200);

    mStaticText1 = new QLabel(Strings::get("lPalOrderInfo"), this);
    mStaticText1->setObjectName(QStringLiteral("StaticText1"));
    mList = new QTreeWidget(this);
    mList->setObjectName(QStringLiteral("listPalette"));
    mList->setColumnCount(kColumns);
    mList->setHeaderLabels({Strings::get("lNumber"), Strings::get("lname"), Strings::get("lColor"),
                            Strings::get("lBright"), Strings::get("lOriginal"), Strings::get("lUsage")});
    mList->setRootIsDecorated(false);
    mList->setIndentation(0);
    mList->setUniformRowHeights(true);
    mList->setSelectionMode(QAbstractItemView::SingleSelection);
    mList->setDragDropMode(QAbstractItemView::InternalMove);
    mList->setDefaultDropAction(Qt::MoveAction);
    mList->setDropIndicatorShown(false);
    mList->setItemDelegate(new PalOrderDelegate(this));
    mList->header()->setSectionsClickable(true);
    mList->header()->setSectionResizeMode(QHeaderView::Interactive);
    mList->header()->setStretchLastSection(false);
    mList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mList->header()->setMinimumSectionSize(20);
    // mSortColumn starts at -1, so the first click on a heading sorts upwards, as does a click on
    // a different heading later.
    connect(mList->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        // A second click on the same heading turns the order round.
        const Qt::SortOrder order = column == mSortColumn && mSortOrder == Qt::AscendingOrder
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder;
        sortByColumn(column, order);
    });

    mBtnCancel = new iconButton(this);
    mBtnCancel->setObjectName(QStringLiteral("btnCancel"));
    mBtnCancel->setCaption(Strings::get("bCancel"));
    mBtnOK = new iconButton(this);
    mBtnOK->setObjectName(QStringLiteral("btnOK"));
    mBtnOK->setCaption(Strings::get("bOK"));
    for (iconButton* b : {mBtnCancel, mBtnOK}) {
        b->setIconSize(-1);
        b->setCaptionPosition(iconButton::CentredText);
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(mBtnOK, &iconButton::action, this, [this] { btnOK_action(); });
    connect(mBtnCancel, &iconButton::action, this, [this] { btnCancel_Action(); });
    setTabOrder(mList, mBtnOK);
    setTabOrder(mBtnOK, mBtnCancel);
    layoutControls();
}

void frmPalOrder::layoutControls() {
    const int w = width(), h = height();
    mStaticText1->setGeometry(20, 10, w - 40, 20);
    mList->setGeometry(20, 36, w - 40, h - 36 - 52);
    mBtnOK->setGeometry(w - 20 - 100, h - 40, 100, 28);
    mBtnCancel->setGeometry(w - 20 - 100 - 12 - 100, h - 40, 100, 28);
    // Proportional column widths over the list's width.
    // Room for the frame and a vertical scroll bar, so that the columns never need a horizontal one.
    const int bar = mList->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, mList);
    const int avail = std::max(60, mList->width() - 2 * mList->frameWidth() - bar - 1);
    double total = 0;
    for (double s : kShares)
        total += s;
    // Rounding down keeps the sum within avail. The shares add up to 8.5, so with avail at 640 the
    // columns get 112, 225 and four times 75, which is 637.
    for (int c = 0; c < kColumns; ++c)
        mList->setColumnWidth(c, int(avail * kShares[c] / total));
}

void frmPalOrder::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layoutControls();
}

void frmPalOrder::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Event_Activate();
}

bool frmPalOrder::event(QEvent* event) {
    // Showing and activation both call Event_Activate, in whichever order they come; bdonelistbox
    // lets only the first call that finds a chart fill the list.
    if (event->type() == QEvent::WindowActivate) Event_Activate();
    return QDialog::event(event);
}

// Splits at the first space after dropping the first bar: "X |310" gives "X" and "310", while
// "Ecru" has no space and goes whole into letters. Both outputs keep the order and size of the
// input.
void frmPalOrder::splitNumbers(const std::vector<QString>& numbers, std::vector<QString>& letters,
                               std::vector<QString>& digits) {
    letters.assign(numbers.size(), QString());
    digits.assign(numbers.size(), QString());
    qsizetype widest = 0;
    for (size_t k = 0; k < numbers.size(); ++k) {
        QString t = numbers[k];
        if (const qsizetype bar = t.indexOf(u'|'); bar >= 0) t.remove(bar, 1);
        t = t.trimmed();
        const qsizetype space = t.indexOf(u' ');
        if (space >= 0) {
            letters[k] = t.left(space);
            digits[k] = t.mid(space).trimmed();
            widest = std::max(widest, digits[k].size());
        } else {
            letters[k] = t;
        }
    }
    // Padding to one more than the widest number lines the digits up: 310 gets one leading space
    // and 7 gets three, so within one prefix 7 sorts before 310 as text. With no number parts at
    // all, each becomes a single space.
    for (QString& d : digits)
        d = (QString(widest + 1, u' ') + d).right(widest + 1);
}

void frmPalOrder::Event_Activate() {
    // The flag is set only once a chart is there, so an activation without one leaves the fill for
    // a later try. A second fill would add all the rows again.
    if (bdonelistbox || !parent_chart) return;
    bdonelistbox = true;
    const DesignWindow& chart = *parent_chart;
    // Cells hold indexes up to 255; entries past that are not listed.
    const int n = std::clamp(chart.palTotalcols, 0, 255);
    std::vector<QString> numbers;
    for (int k = 1; k <= n; ++k)
        numbers.push_back(chart.palNumber[size_t(k)]);
    std::vector<QString> letters, digits;
    splitNumbers(numbers, letters, digits);
    for (int i = 1; i <= n; ++i) {
        const auto s = size_t(i);
        localLetters[s] = letters[s - 1];
        localnumbers[s] = digits[s - 1];
        const Hsv hsv = hsvOf(chart.palRGB[s]);
        auto* item = new QTreeWidgetItem(QStringList{QStringLiteral("  ") + localLetters[s] + localnumbers[s],
                                                     chart.palName[s], padded(hsv.hue * 1000, 3),
                                                     padded(hsv.value * 255, 3), padded(i, 3),
                                                     padded(double(chart.palUsed[s]), 6)});
        item->setData(4, OldIndexRole, i);
        // Without ItemIsDropEnabled a row cannot be dropped onto another and become its child; it
        // can only land between rows. rowOrder reads top-level rows only and would lose a child.
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
        mList->addTopLevelItem(item);
    }
    if (mList->topLevelItemCount() > 0) mList->setCurrentItem(mList->topLevelItem(0));
}

// Position r in the result is new palette entry r + 1. With three entries and the last dragged to
// the top, the result is {3, 1, 2}.
std::vector<int> frmPalOrder::rowOrder() const {
    std::vector<int> order;
    for (int r = 0; r < mList->topLevelItemCount(); ++r)
        order.push_back(mList->topLevelItem(r)->data(4, OldIndexRole).toInt());
    return order;
}

void frmPalOrder::moveRow(int from, int to) {
    const int count = mList->topLevelItemCount();
    if (from < 0 || from >= count || to < 0 || to >= count) return;
    // The target position counts after the row is taken out: moving 0 to 2 in A B C D gives B C A
    // D. Once taken, the item no longer belongs to the list, so it must be put back.
    QTreeWidgetItem* item = mList->takeTopLevelItem(from);
    mList->insertTopLevelItem(to, item);
    mList->setCurrentItem(item);
}

void frmPalOrder::sortByColumn(int column, Qt::SortOrder order) {
    if (column < 0 || column >= kColumns) return;
    mSortColumn = column;
    mSortOrder = order;
    // One sort now; the rows stay free to be dragged afterwards.
    mList->sortItems(column, order);
}

void frmPalOrder::btnOK_action() {
    DesignWindow* chart = parent_chart;
    if (!chart) {
        reject();
        return;
    }
    chart->CopyToStore();
    const std::vector<int> order = rowOrder();
    try {
        // One table describes the move for both steps, which keeps palRGBLighter in line with the
        // entries reorderPalette moves. An exception is logged and leaves the window open.
        const PaletteRemap table = paletteRemap(order);
        reorderPalette(*chart, order);
        moveEntries(chart->palRGBLighter, table, int(order.size()));
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("frmPalOrder.btnOK_action"), QString::fromUtf8(e.what()));
        return;
    }
    // The clip's colour numbers no longer name this chart's entries.
    if (Kestrova* app = Routines::theapp) app->internalClip.ColorsMappedTo = InternalClip::kNoChart;
    chart->bchangedsincesave(true);
    chart->layerRowsChanged();
    accept();
}

void frmPalOrder::btnCancel_Action() {
    reject();
}

// QDialog's own handler is not called, so Enter cannot press a default button.
void frmPalOrder::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // Every other key that reaches the window is taken and does nothing.
    event->accept();
}
