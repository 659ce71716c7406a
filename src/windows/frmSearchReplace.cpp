/*
 * Replaces one or more palette colours of a chart with another one, or passes a chosen colour to
 * the thread chooser. Both lists show the palette in the same order, row r standing for palette
 * index r + 1, and fromIndexes and toIndex turn selections back into indexes. The find fields and
 * the similar button only alter selections; lstFrom_Change then decides which buttons are enabled.
 * OK stores the chart, replaces the colours, marks the chart changed and closes. ch must be set
 * before the lists are filled, or they stay empty.
 */
#include "windows/frmSearchReplace.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/SimilarColours.h"
#include "chart/StitchEdits.h"
#include "controls/Theme.h"
#include "controls/iconButton.h"
#include "design/ColourEditCommands.h"
#include "design/DesignWindow.h"
#include "windows/ChooserCommands.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Width of the swatch in pixels; the spaces at the start of rowText's result keep the number clear
// of it.
constexpr int kSwatch = 16;

// The swatch (with the blend colour's triangle) at the left of a row, and the row's text in white
// when selected, else black (light grey in the dark appearance).
class SwatchRowDelegate : public QStyledItemDelegate {
public:
    SwatchRowDelegate(frmSearchReplace* window, QObject* parent)
        : QStyledItemDelegate(parent), window(window) {}

    // Works in three layers: the style draws the row without its text, the swatch goes over that,
    // and the text comes last in its own colour.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QString text = o.text;
        // With the text left in, the style would draw it as well and it would appear twice.
        o.text.clear();
        if (QStyle* style = o.widget ? o.widget->style() : nullptr)
            style->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
        const QRect r = option.rect;
        const int entry = index.row() + 1;
        p->save();
        // Row 0 is palette entry 1. The upper check keeps the index inside the palette arrays, and
        // without a chart only the text is drawn.
        if (const DesignWindow* chart = window->ch; chart && entry < Chart::kPaletteSlots) {
            p->fillRect(QRect(r.left(), r.top(), kSwatch, r.height()), chart->palRGB[size_t(entry)]);
            if (const auto& blend = chart->palRGBBlend[size_t(entry)]) {
                p->setPen(*blend);
                // Slanted lines fill the upper left corner: k = 3 runs from three pixels below the
                // corner to three pixels right of it, and each further line lies one pixel farther
                // out.
                for (int k = 1; k <= r.height(); ++k)
                    p->drawLine(r.left(), r.top() + k, r.left() + k, r.top());
            }
        }
        const bool selected = o.state & QStyle::State_Selected;
        p->setPen(selected ? QColor(255, 255, 255)
                           : (Theme::isMyDarkMode() ? QColor(224, 224, 224) : QColor(0, 0, 0)));
        p->setFont(o.font);
        p->drawText(r.adjusted(2, 0, 0, 0), int(Qt::AlignLeft | Qt::AlignVCenter), text);
        p->restore();
    }

private:
    frmSearchReplace* window;
};

void styleButton(iconButton* b, const char* name, const QString& caption) {
    b->setObjectName(QString::fromLatin1(name));
    b->setCaption(caption);
    b->setIconSize(-1);
    b->setCaptionPosition(iconButton::CentredText);
    // Without focus on the buttons, a click leaves the keyboard in the list or find field being
    // used.
    b->setFocusPolicy(Qt::NoFocus);
}

QListWidget* paletteList(QWidget* parent, const char* name, QAbstractItemView::SelectionMode mode) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(mode);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QFont f = list->font();
    f.setPointSize(12);
    list->setFont(f);
    return list;
}

} // namespace

frmSearchReplace::frmSearchReplace(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSearchReplace"));
    setWindowTitle(Strings::get("mPalSearch"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setMinimumSize(820, 500);
    setMaximumSize(1600, 1200);
    resize(kFormWidth, kFormHeight);

    mGroup = new QGroupBox(this);
    mGroup->setObjectName(QStringLiteral("GroupBox1"));
    mStaticText1 = new QLabel(Strings::get("lreplaceThis"), mGroup);
    mStaticText1->setObjectName(QStringLiteral("StaticText1"));
    mFrom = paletteList(mGroup, "lstFrom", QAbstractItemView::ExtendedSelection);
    mLabel2 = new QLabel(Strings::get("lFind"), mGroup);
    mLabel2->setObjectName(QStringLiteral("Label2"));
    mSearchFrom = new QLineEdit(mGroup);
    mSearchFrom->setObjectName(QStringLiteral("txtSearch1"));
    mBtnSimilar = new iconButton(mGroup);
    styleButton(mBtnSimilar, "btnSimilar", Strings::get("lSimilar"));
    mBtnSimilar->setEnabled(false);
    mStaticText2 = new QLabel(Strings::get("lWithThis"), mGroup);
    mStaticText2->setObjectName(QStringLiteral("StaticText2"));
    mTo = paletteList(mGroup, "lstTo", QAbstractItemView::SingleSelection);
    mLabel1 = new QLabel(Strings::get("lFind"), mGroup);
    mLabel1->setObjectName(QStringLiteral("Label1"));
    mSearchTo = new QLineEdit(mGroup);
    mSearchTo->setObjectName(QStringLiteral("txtSearch"));
    mBtnThreads = new iconButton(mGroup);
    styleButton(mBtnThreads, "btnAllThreads", Strings::get("wThreads"));
    mChkBackstitch = new QCheckBox(Strings::get("tBackStitch1"), this);
    mChkBackstitch->setObjectName(QStringLiteral("chkBackstitch"));
    mBtnCancel = new iconButton(this);
    styleButton(mBtnCancel, "btnCancel", Strings::get("bCancel"));
    mBtnOK = new iconButton(this);
    styleButton(mBtnOK, "btnOK", Strings::get("bOK"));
    // setItemDelegate does not take ownership, so the list is given as parent and deletes its
    // delegate.
    for (QListWidget* list : {mFrom, mTo})
        list->setItemDelegate(new SwatchRowDelegate(this, list));

    setTabOrder(mFrom, mSearchFrom);
    setTabOrder(mSearchFrom, mTo);
    setTabOrder(mTo, mSearchTo);
    setTabOrder(mSearchTo, mChkBackstitch);

    // Both lists share one handler because the OK button depends on the two selections together.
    connect(mFrom, &QListWidget::itemSelectionChanged, this, [this] { lstFrom_Change(); });
    connect(mTo, &QListWidget::itemSelectionChanged, this, [this] { lstFrom_Change(); });
    connect(mSearchFrom, &QLineEdit::textChanged, this,
            [this](const QString& t) { txtSearch1_TextChange(t); });
    connect(mSearchTo, &QLineEdit::textChanged, this, [this](const QString& t) { txtSearch_TextChange(t); });
    connect(mBtnSimilar, &iconButton::action, this, [this] { btnSimilar_Action(); });
    connect(mBtnThreads, &iconButton::action, this, [this] { btnAllThreads_Action(); });
    connect(mBtnOK, &iconButton::action, this, [this] { btnOK_action(); });
    connect(mBtnCancel, &iconButton::action, this, [this] { btnCancel_Action(); });
    connect(mChkBackstitch, &QCheckBox::clicked, this, [this] { fill_lists(); });
    layoutControls();
    // The lists are still empty here, so this starts with the three action buttons disabled.
    lstFrom_Change();
}

// Places everything by hand from the current size. The 60 is a 20 pixel margin on each side plus a
// 20 pixel gap: at a width of 820 the group is 792 wide, half is 366, and the right list starts at
// 406. That list takes the remaining width, including the odd pixel the division drops.
void frmSearchReplace::layoutControls() {
    const int w = width(), h = height();
    mGroup->setGeometry(14, 10, w - 28, h - 64);
    const int gw = mGroup->width(), gh = mGroup->height();
    const int half = (gw - 60) / 2;
    const int left = 20, right = 40 + half;
    const int listTop = 34, listBottom = gh - 56;
    mStaticText1->setGeometry(left, 10, half, 20);
    mFrom->setGeometry(left, listTop, half, listBottom - listTop);
    mLabel2->setGeometry(left, listBottom + 16, 40, 22);
    mSearchFrom->setGeometry(left + 44, listBottom + 14, half - 44 - 120, 24);
    mBtnSimilar->setGeometry(left + half - 110, listBottom + 12, 110, 28);
    mStaticText2->setGeometry(right, 10, half, 20);
    mTo->setGeometry(right, listTop, gw - right - 20, listBottom - listTop);
    mLabel1->setGeometry(right, listBottom + 16, 40, 22);
    mSearchTo->setGeometry(right + 44, listBottom + 14, gw - right - 20 - 44 - 120, 24);
    mBtnThreads->setGeometry(gw - 20 - 110, listBottom + 12, 110, 28);
    mChkBackstitch->setGeometry(20, h - 44, 240, 28);
    mBtnOK->setGeometry(w - 20 - 110, h - 44, 110, 28);
    mBtnCancel->setGeometry(w - 20 - 110 - 12 - 110, h - 44, 110, 28);
}

void frmSearchReplace::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // No layout object manages the controls, so without this call they would stay put when the
    // window is resized.
    layoutControls();
}

// Removes the first bar only: number "12|3" with name "Red" gives "123 Red" after five leading
// spaces. The find fields search this text, so a number is found without its bar.
QString frmSearchReplace::rowText(const QString& number, const QString& name) {
    QString n = number;
    if (const qsizetype bar = n.indexOf(u'|'); bar >= 0) n.remove(bar, 1);
    return QStringLiteral("     ") + n + u' ' + name;
}

// Rebuilds both lists and puts each selection back on its first row, so an earlier choice is lost.
void frmSearchReplace::fill_lists() {
    mFrom->clear();
    mTo->clear();
    if (const DesignWindow* chart = ch) {
        // The clamp keeps a bad colour count from reading outside the palette. Counting starts at
        // 1, which leaves entry 0 out of both lists.
        const int n = std::clamp(chart->palTotalcols, 0, Chart::kMaxCellColour);
        for (int i = 1; i <= n; ++i) {
            const QString text = rowText(chart->palNumber[size_t(i)], chart->palName[size_t(i)]);
            mFrom->addItem(text);
            mTo->addItem(text);
        }
    }
    if (mFrom->count() > 0) mFrom->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    if (mTo->count() > 0) mTo->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    // Called directly because an empty palette makes no selection and so sends no signal that
    // would disable the buttons.
    lstFrom_Change();
}

// Refills the lists each time, but takes over the remembered size only once, so later calls leave
// the user's resizing alone. A stored width of 0 means no size has been remembered.
void frmSearchReplace::Event_Activate() {
    fill_lists();
    if (activated) return;
    if (const Kestrova* app = Routines::theapp; app && app->frmSearchReplace_w != 0)
        resize(app->frmSearchReplace_w, app->frmSearchReplace_h);
    activated = true;
}

void frmSearchReplace::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!activated) Event_Activate();
}

bool frmSearchReplace::event(QEvent* event) {
    // Every later activation lists the palette afresh, as it may have changed meanwhile.
    if (event->type() == QEvent::WindowActivate && activated) fill_lists();
    return QDialog::event(event);
}

// Returns palette indexes in rising order, so front() is the lowest chosen one whatever the order
// of clicking.
std::vector<int> frmSearchReplace::fromIndexes() const {
    std::vector<int> out;
    for (int r = 0; r < mFrom->count(); ++r)
        if (mFrom->item(r)->isSelected()) out.push_back(r + 1);
    return out;
}

// Returns 0 when nothing is selected, which cannot be mistaken for a row because listed colours
// start at 1.
int frmSearchReplace::toIndex() const {
    const QList<QListWidgetItem*> chosen = mTo->selectedItems();
    return chosen.isEmpty() ? 0 : mTo->row(chosen.first()) + 1;
}

void frmSearchReplace::txtSearch1_TextChange(const QString& text) {
    // An empty find selects nothing new: the user is still typing or has cleared the field.
    if (text.isEmpty()) return;
    // Without the blocker, every row that changes would run lstFrom_Change. One call after the
    // loop replaces them.
    const QSignalBlocker block(mFrom);
    // Rows that do not match are deselected, so the find replaces the earlier choice and may
    // select several colours. If nothing matches, the selection ends up empty and OK is disabled.
    for (int r = 0; r < mFrom->count(); ++r)
        mFrom->item(r)->setSelected(mFrom->item(r)->text().contains(text, Qt::CaseInsensitive));
    lstFrom_Change();
    mFrom->viewport()->update();
}

void frmSearchReplace::txtSearch_TextChange(const QString& text) {
    if (text.isEmpty()) return;
    // Only one target can be chosen, so the first match wins and is scrolled into view. With no
    // match the old target stays. No blocker is needed, as the single selection change updates the
    // buttons through its signal.
    for (int r = 0; r < mTo->count(); ++r) {
        if (!mTo->item(r)->text().contains(text, Qt::CaseInsensitive)) continue;
        mTo->setCurrentRow(r, QItemSelectionModel::ClearAndSelect);
        mTo->scrollToItem(mTo->item(r));
        return;
    }
}

void frmSearchReplace::lstFrom_Change() {
    const size_t from = fromIndexes().size();
    // The search for similar colours starts from exactly one colour; with three rows chosen this
    // button is off while OK and the thread button may be on.
    mBtnSimilar->setEnabled(from == 1);
    // A replacement or a thread swap needs both ends: index 0 would empty cells or rewrite the cloth.
    mBtnOK->setEnabled(from >= 1 && toIndex() >= 1);
    mBtnThreads->setEnabled(from >= 1);
    for (iconButton* b : {mBtnSimilar, mBtnOK, mBtnThreads})
        b->update();
}

void frmSearchReplace::btnSimilar_Action() {
    mBtnSimilar->setEnabled(false);
    const std::vector<int> chosen = fromIndexes();
    if (chosen.size() != 1 || !ch) return;
    {
        const QSignalBlocker block(mFrom);
        // Adds to the selection and keeps the starting colour. Palette index i sits in row i - 1,
        // and colours beyond the listed rows are skipped.
        for (const int i : similarColours(*ch, chosen.front()))
            if (i - 1 < mFrom->count()) mFrom->item(i - 1)->setSelected(true);
    }
    // Decides the similar button anew: it comes back if the starting colour is still alone, and
    // stays off if others joined it.
    lstFrom_Change();
    mFrom->viewport()->update();
}

void frmSearchReplace::btnAllThreads_Action() {
    const std::vector<int> chosen = fromIndexes();
    if (chosen.empty() || !ch) return;
    // Only the lowest chosen index is passed on, even when several rows are selected.
    openSmallThreadChooser(*ch, 2, chosen.front());
    rememberSize();
    accept();
}

void frmSearchReplace::btnOK_action() {
    const std::vector<int> from = fromIndexes();
    const int to = toIndex();
    if (from.empty() || to < 1) return;
    // The active chart is preferred, and ch serves when there is none.
    DesignWindow* chart = activeChart();
    if (!chart) chart = ch;
    if (!chart) return;
    // Must come before SearchReplace, so that what is stored is the chart before the replacement.
    chart->CopyToStore();
    SearchReplace(*chart, from, to, mChkBackstitch->isChecked(), colourEditArea(*chart));
    chart->bchangedsincesave(true);
    chart->layerRowsChanged();
    if (Kestrova* app = Routines::theapp; app && app->iActiveDoc >= 0) app->ChangeActiveDoc(app->iActiveDoc);
    rememberSize();
    accept();
}

void frmSearchReplace::btnCancel_Action() {
    // Hidden, not closed: the size is not remembered.
    reject();
}

// The size is kept in the application object, from which Event_Activate reads it.
void frmSearchReplace::rememberSize() {
    if (Kestrova* app = Routines::theapp) {
        app->frmSearchReplace_w = width();
        app->frmSearchReplace_h = height();
    }
}

// The close box comes through here and so keeps the size, unlike Escape and the Cancel button,
// which go straight to reject().
void frmSearchReplace::closeEvent(QCloseEvent* event) {
    rememberSize();
    QDialog::closeEvent(event);
}

void frmSearchReplace::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // Keys the focused control did not use end here and never reach QDialog, so Enter in a find
    // field cannot press a default button.
    event->accept();
}
