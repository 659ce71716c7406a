/*
 * Runs a modal window that turns typed words into stitches on a chart. The controls are built
 * first, and the opener then supplies the chart, so work that needs it waits for the first
 * activation or showing. Option handlers lead to UpdateAll, which formats the words box, or
 * straight to DrawImage, which draws the words into p and composes the preview p2 that Canvas1
 * paints. The paste buttons either stamp p on the chart at once or build a motif in the internal
 * clip, and the opener reads result afterwards to finish the paste.
 */
#include "crafts/ui/frmText.h"

#include "app/Kestrova.h"
#include "base/Preferences.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/InternalClip.h"
#include "controls/Theme.h"
#include "controls/iconButton.h"
#include "crafts/TextTool.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"
#include "platform/Dialogs.h"
#include "windows/PaintedCanvas.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>

namespace {

// The window's named pictures, read once and kept for the run.
QImage namedPicture(const QString& name) {
    // A picture that fails to load is cached as a null image too, so it is not tried again;
    // addSegment then falls back to its title text.
    static std::map<QString, QImage> cache;
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, QImage(QStringLiteral(":/crafts/") + name + QStringLiteral(".png"))).first;
    return it->second;
}

// NoFocus keeps the keyboard in the words box or list when a button is clicked, so a nudge does
// not interrupt typing.
iconButton* makeButton(QWidget* parent, const QString& name, const QString& caption, float textSize) {
    auto* b = new iconButton(parent);
    b->setObjectName(name);
    b->setCaption(caption);
    b->setTextSize(textSize);
    b->setPosition(iconButton::Centred);
    b->setCaptionPosition(0);
    b->setTextFont(QStringLiteral("System"));
    b->HasBorder = true;
    b->CaptionVisible = true;
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

iconButton* makeNudge(QWidget* parent, const QString& name, const QString& picture) {
    iconButton* b = makeButton(parent, name, QString(), 0);
    b->setIcon(namedPicture(picture));
    b->setIconSize(iconButton::Icon20);
    return b;
}

// Each font's name drawn in that font.
class FontRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Works in two passes: the style draws the row with its text emptied, which gives the
    // background and selection, and the name is then drawn on top in its own font. The painter is
    // shared by the rows, so its state is saved and restored around the second pass.
    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem row = option;
        initStyleOption(&row, index);
        const QString name = row.text;
        row.text.clear();
        const QWidget* view = option.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &row, g, view);
        g->save();
        QFont font(name);
        font.setPixelSize(18);
        g->setFont(font);
        g->setPen(option.state & QStyle::State_Selected ? option.palette.highlightedText().color()
                                                        : option.palette.text().color());
        // Some fonts have glyphs far taller than their pixel size; the clip stops them from
        // spilling into neighbouring rows.
        g->setClipRect(option.rect);
        // This drawText overload takes the baseline, not the top. In a row 24 high the baseline
        // lies 22 below the top, leaving 2 pixels for descenders before the clip cuts them.
        g->drawText(QPointF(option.rect.left() + 4, option.rect.top() + option.rect.height() - 2), name);
        g->restore();
    }
    // The height is fixed because the list is told its rows are uniform; a height that followed
    // each font would break that promise.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), 24);
    }
};

// The thread list's swatch column: the thread's colour, outlined in the dark appearance.
class SwatchDelegate : public QStyledItemDelegate {
public:
    // The window is kept rather than the chart, because parentwin is set after the controls exist
    // and is cleared when the opener finishes. Each paint reads it afresh.
    SwatchDelegate(frmText* owner) : QStyledItemDelegate(owner), owner(owner) {}
    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        DesignWindow* win = owner->parentwin;
        // Palette entry 0 is not listed, so row 0 shows entry 1 and row 4 shows entry 5.
        const int colour = index.row() + 1;
        if (!win || colour >= DesignWindow::kPaletteSlots) {
            QStyledItemDelegate::paint(g, option, index);
            return;
        }
        g->fillRect(option.rect, win->palRGB[std::size_t(colour)]);
        if (Theme::isMyDarkMode()) {
            g->setPen(QColor(0xC0, 0xC0, 0xC0));
            // drawRect with a thin pen covers one pixel more than the rectangle's width and
            // height, so it is shrunk by one to keep the outline inside the cell.
            g->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
    }

private:
    frmText* owner;
};

} // namespace

// ---- segmented control ----

SegmentedControl::SegmentedControl(bool exclusive, QWidget* parent) : QWidget(parent), mGroup(new QButtonGroup(this)) {
    // An exclusive group keeps one segment down, as alignment needs; a non-exclusive one lets bold
    // and italic toggle separately. idClicked comes from clicks and not from setChecked, so adding
    // a preselected segment reports nothing.
    mGroup->setExclusive(exclusive);
    connect(mGroup, &QButtonGroup::idClicked, this, &SegmentedControl::segmentPressed);
}

// Segments are laid left to right, with mWidth as the next free x: three of width 34 land at 0, 34
// and 68 and the control ends 102 wide. Give the control its height before adding segments, since
// each one copies it and uses 24 if it is still 0.
QToolButton* SegmentedControl::addSegment(const QString& title, const QImage& icon, int width, bool selected) {
    auto* b = new QToolButton(this);
    b->setCheckable(true);
    b->setChecked(selected);
    if (!icon.isNull()) {
        b->setIcon(QIcon(QPixmap::fromImage(icon)));
        b->setIconSize(QSize(20, 20));
    } else {
        b->setText(title);
    }
    b->setGeometry(mWidth, 0, width, height() > 0 ? height() : 24);
    b->setFocusPolicy(Qt::NoFocus);
    // The count is taken before the button joins the group, so ids run 0, 1, 2 in order of adding.
    // Callers rely on these positions for their meaning, so adding segments in another order
    // changes what they select.
    mGroup->addButton(b, int(mGroup->buttons().size()));
    mWidth += width;
    resize(mWidth, height() > 0 ? height() : 24);
    return b;
}

// An index with no button gives null, which isSelected treats as not selected.
QToolButton* SegmentedControl::segment(int index) const {
    return qobject_cast<QToolButton*>(mGroup->button(index));
}

bool SegmentedControl::isSelected(int index) const {
    const QToolButton* b = segment(index);
    return b && b->isChecked();
}

// Returns the lowest checked position, or -1 when none is down. In a non-exclusive group that
// hides further checked segments, so bold and italic are asked for with isSelected instead.
int SegmentedControl::selectedIndex() const {
    for (int i = 0; i < int(mGroup->buttons().size()); ++i)
        if (isSelected(i)) return i;
    return -1;
}

// ---- the window ----

frmText::frmText(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmText"));
    // The order matters: Event_Open fills lists that CreateControls makes. There is no chart yet,
    // so anything that needs its size or palette is left to Event_Activate.
    Layout();
    CreateControls();
    Event_Open();
}

frmText::~frmText() = default;

void frmText::Layout() {
    setWindowTitle(Strings::get("wEnterText"));
    // The controls are placed at absolute coordinates with no layout manager, so the window must
    // keep this size.
    setFixedSize(kWidth, kHeight);
    setWindowFlags((windowFlags() | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) &
                   ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    setModal(true);
}

void frmText::CreateControls() {
    // Has the same rectangle as the words box and is made before it, so it lies underneath. It
    // shows only where the box has been narrowed to fit a small chart.
    auto* drawarea = new PaintedCanvas(QStringLiteral("Drawarea"), this);
    drawarea->setGeometry(20, 22, 330, 156);
    drawarea->paint = [this](QPainter& g) { Drawarea_Paint(g); };
    mDrawarea = drawarea;

    // The three paste buttons share a name and are told apart by slots 1 to 3. The slot number is
    // also the code stored in result, so renumbering them means changing the switch in
    // openTextTool.
    mPushButton1[1] = makeButton(this, QStringLiteral("PushButton1"), Strings::get("mEditPaste3"), 12);
    mPushButton1[1]->setGeometry(727, 533, 154, 28);
    mPushButton2 = makeButton(this, QStringLiteral("PushButton2"), Strings::get("bCancel"), 12);
    mPushButton2->setGeometry(20, 533, 100, 28);

    mPopfonts = new QListWidget(this);
    mPopfonts->setObjectName(QStringLiteral("popfonts"));
    mPopfonts->setGeometry(20, 401, 330, 113);
    mPopfonts->setItemDelegate(new FontRowDelegate(mPopfonts));
    mPopfonts->setSelectionMode(QAbstractItemView::SingleSelection);
    mPopfonts->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mPopfonts->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mPopfonts->setUniformItemSizes(true);
    QFont listFont = mPopfonts->font();
    listFont.setPixelSize(14);
    mPopfonts->setFont(listFont);

    mChkPetit = new QCheckBox(QStringLiteral("Petit Point"), this);
    mChkPetit->setObjectName(QStringLiteral("chkPetit"));
    mChkPetit->setGeometry(262, 255, 128, 20);

    auto* canvas1 = new PaintedCanvas(QStringLiteral("Canvas1"), this);
    canvas1->setGeometry(412, 22, 431, 454);
    canvas1->paint = [this](QPainter& g) { Canvas1_Paint(g); };
    mCanvas1 = canvas1;

    mSize = new QSlider(Qt::Horizontal, this);
    mSize->setObjectName(QStringLiteral("size"));
    mSize->setGeometry(505, 496, 338, 30);
    mSize->setRange(1, 7);
    mSize->setValue(5);
    mSize->setSingleStep(1);
    mSize->setPageStep(1);
    mSize->setTracking(true);
    mSize->setTickPosition(QSlider::NoTicks);

    mTxtSize = new QLineEdit(this);
    mTxtSize->setObjectName(QStringLiteral("txtSize"));
    mTxtSize->setGeometry(107, 255, 39, 22);
    // Two characters at most, so a typed size goes no higher than 99.
    mTxtSize->setMaxLength(2);
    mTxtSize->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; }"));

    mLabel1 = new QLabel(Strings::get("lSize"), this);
    mLabel1->setObjectName(QStringLiteral("Label1"));
    mLabel1->setGeometry(20, 256, 75, 20);

    // Turning the text is not offered: the slider and its two canvases stay hidden.
    mSldRotateAngle = new QSlider(Qt::Horizontal, this);
    mSldRotateAngle->setObjectName(QStringLiteral("sldRotateAngle"));
    mSldRotateAngle->setGeometry(178, 528, 89, 30);
    mSldRotateAngle->setRange(0, 719);
    mSldRotateAngle->setSingleStep(120);
    mSldRotateAngle->setPageStep(120);
    mSldRotateAngle->hide();
    mCanvas2 = new QWidget(this);
    mCanvas2->setObjectName(QStringLiteral("Canvas2"));
    mCanvas2->setGeometry(313, 532, 25, 23);
    mCanvas2->hide();
    mCanvas3 = new QWidget(this);
    mCanvas3->setObjectName(QStringLiteral("Canvas3"));
    mCanvas3->setGeometry(279, 532, 22, 22);
    mCanvas3->hide();

    mAlign = new SegmentedControl(true, this);
    mAlign->setObjectName(QStringLiteral("Align"));
    // The width starts at 0 because addSegment grows it; the height of 24 is the one the segments
    // copy.
    mAlign->setGeometry(18, 219, 0, 24);
    mAlign->addSegment(QString(), namedPicture(QStringLiteral("alignleft")), 34, true);
    mAlign->addSegment(QString(), namedPicture(QStringLiteral("aligncentre")), 34, false);
    mAlign->addSegment(QString(), namedPicture(QStringLiteral("alignright")), 34, false);

    mSegStyle = new SegmentedControl(false, this);
    mSegStyle->setObjectName(QStringLiteral("segStyle"));
    mSegStyle->setGeometry(132, 219, 0, 24);
    // Position 0 is bold and position 1 italic, and both UpdateAll and DrawImage read them by
    // these numbers.
    mSegStyle->addSegment(QStringLiteral("B"), QImage(), 30, false);
    mSegStyle->addSegment(QStringLiteral("I"), QImage(), 30, false);
    QFont bold = mSegStyle->segment(0)->font();
    bold.setBold(true);
    mSegStyle->segment(0)->setFont(bold);
    QFont italic = mSegStyle->segment(1)->font();
    italic.setItalic(true);
    mSegStyle->segment(1)->setFont(italic);

    mPushButton1[2] = makeButton(this, QStringLiteral("PushButton1"), Strings::get("lLayersPaste"), 0);
    mPushButton1[2]->setGeometry(452, 533, 159, 28);

    mNudgedown1 = makeNudge(this, QStringLiteral("nudgedown1"), QStringLiteral("layerdown"));
    mNudgedown1->setGeometry(315, 219, 32, 24);
    mNudgeleft1 = makeNudge(this, QStringLiteral("nudgeleft1"), QStringLiteral("layerleft"));
    mNudgeleft1->setGeometry(211, 219, 32, 24);
    mNudgeright1 = makeNudge(this, QStringLiteral("nudgeright1"), QStringLiteral("layerright"));
    mNudgeright1->setGeometry(245, 219, 32, 24);
    mNudgeup1 = makeNudge(this, QStringLiteral("nudgeup1"), QStringLiteral("layerup"));
    mNudgeup1->setGeometry(280, 219, 32, 24);

    // The scroll bars report when the thumb is let go: each report recomposes the preview.
    mDisplayoffsety = new QScrollBar(Qt::Vertical, this);
    mDisplayoffsety->setObjectName(QStringLiteral("displayoffsety"));
    mDisplayoffsety->setGeometry(845, 20, 18, 456);
    mDisplayoffsetx = new QScrollBar(Qt::Horizontal, this);
    mDisplayoffsetx->setObjectName(QStringLiteral("displayoffsetx"));
    mDisplayoffsetx->setGeometry(412, 481, 431, 15);
    for (QScrollBar* bar : {mDisplayoffsety, mDisplayoffsetx}) {
        // The upper limit is provisional; Event_Activate replaces it with one worked out from the
        // chart's width and height.
        bar->setRange(0, 990);
        bar->setSingleStep(1);
        bar->setPageStep(20);
        bar->setTracking(false);
    }

    mLabel2 = new QLabel(QStringLiteral("Zoom"), this);
    mLabel2->setObjectName(QStringLiteral("Label2"));
    mLabel2->setGeometry(412, 501, 95, 20);

    mPushButton1[3] = makeButton(this, QStringLiteral("PushButton1"), Strings::get("mEditPaste2"), 12);
    mPushButton1[3]->setGeometry(623, 533, 92, 28);

    mPopthreads = new QTableWidget(0, 2, this);
    mPopthreads->setObjectName(QStringLiteral("popthreads"));
    mPopthreads->setGeometry(20, 287, 330, 101);
    mPopthreads->horizontalHeader()->hide();
    mPopthreads->verticalHeader()->hide();
    mPopthreads->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    mPopthreads->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    mPopthreads->setColumnWidth(0, 40);
    mPopthreads->verticalHeader()->setDefaultSectionSize(24);
    mPopthreads->setShowGrid(false);
    mPopthreads->setSelectionBehavior(QAbstractItemView::SelectRows);
    mPopthreads->setSelectionMode(QAbstractItemView::SingleSelection);
    mPopthreads->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mPopthreads->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mPopthreads->setItemDelegateForColumn(0, new SwatchDelegate(this));
    mPopthreads->setFont(listFont);

    mTxtTheWords = new QTextEdit(this);
    mTxtTheWords->setObjectName(QStringLiteral("txtTheWords"));
    mTxtTheWords->setGeometry(20, 22, 330, 156);
    mTxtTheWords->setFrameShape(QFrame::NoFrame);
    mTxtTheWords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mTxtTheWords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mTxtTheWords->setTabChangesFocus(false);
    // Pasted text arrives without its own formatting, so the box shows just the look chosen in
    // this window.
    mTxtTheWords->setAcceptRichText(false);
    mTxtTheWords->setStyleSheet(QStringLiteral("QTextEdit { background: white; color: black; }"));
    QFont words = mTxtTheWords->font();
    words.setPointSize(12);
    mTxtTheWords->document()->setDefaultFont(words);
    mTxtTheWords->setPlainText(QStringLiteral("ABC"));

    mLabel3 = new QLabel(QStringLiteral("(Press <enter> to force a new line)"), this);
    mLabel3->setObjectName(QStringLiteral("Label3"));
    mLabel3->setGeometry(20, 179, 329, 20);
    mLabel3->setTextFormat(Qt::PlainText);
    mLabel3->setAlignment(Qt::AlignCenter);
    QFont note = mLabel3->font();
    note.setItalic(true);
    mLabel3->setFont(note);

    for (int i = 1; i <= 3; ++i) mPushButton1[i]->index = i;
    setTabOrder(mTxtTheWords, mTxtSize);
    setTabOrder(mTxtSize, mChkPetit);
    setTabOrder(mChkPetit, mPopthreads);
    setTabOrder(mPopthreads, mPopfonts);
    setTabOrder(mPopfonts, mDisplayoffsetx);
    setTabOrder(mDisplayoffsetx, mDisplayoffsety);
    setTabOrder(mDisplayoffsety, mSize);

    // Events are bound last, so building the form runs no handler.
    for (int i = 1; i <= 3; ++i)
        connect(mPushButton1[i], &iconButton::action, this, [this, i] { PushButton1_action(i); });
    connect(mPushButton2, &iconButton::action, this, &frmText::PushButton2_action);
    connect(mPopfonts, &QListWidget::itemSelectionChanged, this, &frmText::popfonts_Change);
    // The filter sees key presses before the list does, which lets eventFilter replace the list's
    // own letter search.
    mPopfonts->installEventFilter(this);
    connect(mChkPetit, &QCheckBox::clicked, this, &frmText::chkPetit_Action);
    connect(mSize, &QSlider::valueChanged, this, &frmText::size_ValueChanged);
    connect(mTxtSize, &QLineEdit::textChanged, this, &frmText::txtSize_TextChange);
    connect(mAlign, &SegmentedControl::segmentPressed, this, &frmText::Align_Action);
    connect(mSegStyle, &SegmentedControl::segmentPressed, this, &frmText::segStyle_Action);
    connect(mNudgedown1, &iconButton::action, this, &frmText::nudgedown1_action);
    connect(mNudgeleft1, &iconButton::action, this, &frmText::nudgeleft1_action);
    connect(mNudgeright1, &iconButton::action, this, &frmText::nudgeright1_action);
    connect(mNudgeup1, &iconButton::action, this, &frmText::nudgeup1_action);
    connect(mDisplayoffsety, &QScrollBar::valueChanged, this, &frmText::displayoffsety_ValueChanged);
    connect(mDisplayoffsetx, &QScrollBar::valueChanged, this, &frmText::displayoffsetx_ValueChanged);
    connect(mPopthreads, &QTableWidget::itemSelectionChanged, this, &frmText::popthreads_Change);
    connect(mTxtTheWords, &QTextEdit::textChanged, this, &frmText::txtTheWords_TextChange);
}

// Slot 0 is not used, and an index outside 1 to 3 gives null.
iconButton* frmText::PushButton1(int index) const {
    return index >= 1 && index <= 3 ? mPushButton1[index] : nullptr;
}

// ---- opening and activation ----

void frmText::fillFonts() {
    // Clearing and refilling would otherwise run popfonts_Change, which could store a favourite
    // font nobody picked.
    QSignalBlocker quiet(mPopfonts);
    mPopfonts->clear();
    QStringList families = QFontDatabase::families();
    if (families.size() >= 2)
        std::sort(families.begin(), families.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    mPopfonts->addItems(families);
}

void frmText::Event_Open() {
    fillFonts();
    // Without an application object the favourite is empty, so no favourite is applied, and the
    // size falls back to 10.
    Kestrova* app = Routines::theapp;
    const QString favourite = app ? app->mFavFont : QString();
    // Each match is selected in turn, so with two the later one stays; each runs the change.
    if (mPopfonts->count() > 1)
        for (int row = 0; row < mPopfonts->count(); ++row)
            if (mPopfonts->item(row)->text().compare(favourite, Qt::CaseInsensitive) == 0)
                mPopfonts->setCurrentRow(row);
    // The handlers are already bound, so this runs txtSize_TextChange. The text picture p does not
    // exist yet, so DrawImage notes the words and returns without drawing.
    mTxtSize->setText(QString::number(app ? app->mLetterSize : 10));
    result = 0;
    if (!favourite.isEmpty()) {
        QFont f = mTxtTheWords->document()->defaultFont();
        f.setFamily(favourite);
        mTxtTheWords->document()->setDefaultFont(f);
    }
}

// Needs parentwin set and the list disabled by the caller, so that selectRow does not run the
// change handler's work. The count stops at kPaletteSlots - 1 because entry 0 is skipped: entry i
// goes in row i - 1.
void frmText::fillThreads() {
    DesignWindow* win = parentwin;
    const int count = std::clamp(win->palTotalcols, 0, DesignWindow::kPaletteSlots - 1);
    mPopthreads->setRowCount(count);
    for (int i = 1; i <= count; ++i) {
        mPopthreads->setItem(i - 1, 0, new QTableWidgetItem());
        mPopthreads->setItem(i - 1, 1, new QTableWidgetItem(win->palNumber[std::size_t(i)] + QStringLiteral(" ") +
                                                           win->palName[std::size_t(i)]));
    }
    const int current = win->currcolor;
    // A current colour of 3 selects row 2. One outside the list selects nothing, but selectedcolor
    // still records it.
    if (current >= 1 && current <= count) mPopthreads->selectRow(current - 1);
    selectedcolor = current;
}

// Runs at each activation, so the costly parts are guarded: the threads are filled only while the
// list is empty and the pictures are made only while null. Coming back from another window
// therefore keeps the chosen thread.
void frmText::Event_Activate() {
    try {
        if (pic_backdrop.isNull()) make_pic_backdrop();
        DesignWindow* win = parentwin;
        if (!win) return;
        // The list's own change handler ignores the selection made while it is filled.
        mPopthreads->setEnabled(false);
        if (mPopthreads->rowCount() == 0) fillThreads();
        mPopthreads->setEnabled(true);
        mDisplayoffsetx->setMaximum(TextTool::scrollMaximum(win->ChartWidth));
        mDisplayoffsety->setMaximum(TextTool::scrollMaximum(win->ChartHeight));
        const TextTool::TextAreaFit fit = TextTool::fitTextArea(mTxtTheWords->width(), win->ChartWidth);
        mTxtTheWords->setGeometry(fit.left, mTxtTheWords->y(), fit.width, mTxtTheWords->height());
        // The picture's size depends on the words box, so this must come after the box has been
        // fitted to the chart. A new QImage holds undefined pixels, hence the white fill.
        if (p.isNull()) {
            const QSize size = TextTool::textPictureSize(win->ChartWidth, mTxtTheWords->width(), mTxtTheWords->height());
            p = QImage(size, QImage::Format_RGB32);
            p.fill(Qt::white);
            p2 = QImage(size * TextTool::kPreviewCell, QImage::Format_RGB32);
            p2.fill(Qt::white);
        }
        update();
        UpdateAll();
    } catch (const std::exception&) {
        // Activation keeps what it has done; the window stays usable.
    }
}

// The base class handles the activation first, then the window is set up. Setting mActivated tells
// showEvent that the work is done.
bool frmText::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        const bool handled = QDialog::event(e);
        mActivated = true;
        Event_Activate();
        return handled;
    }
    return QDialog::event(e);
}

// If activation does arrive after this, Event_Activate simply runs again; its guards keep the
// lists and pictures already made.
void frmText::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Without a window manager the window may never be activated; it is set up all the same.
    if (!mActivated) {
        mActivated = true;
        Event_Activate();
    }
}

// ---- drawing ----

QString frmText::selectedFont() const {
    // An item can be current without being selected, and that counts as no font. Callers must
    // expect an empty string.
    const QListWidgetItem* item = mPopfonts->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

// On failure the backdrop stays null, and the next DrawImage or activation tries again.
void frmText::make_pic_backdrop() {
    try {
        if (DesignWindow* win = parentwin) pic_backdrop = TextTool::make_pic_backdrop(*win);
    } catch (const std::exception&) {
    }
}

// Redraws from the controls' present state in two stages: the words into p, one look for the whole
// text, then p over the backdrop into p2. It changes no text formatting, so it can be called when
// only the view has changed.
void frmText::DrawImage() {
    try {
        if (pic_backdrop.isNull()) make_pic_backdrop();
        // Taken before the early return because PushButton1_action tests DisplayText, which has to
        // be current even when there is no picture to draw on.
        DisplayText = mTxtTheWords->toPlainText();
        if (p.isNull()) return;
        // The signal is blocked so that this fallback neither re-enters through popfonts_Change
        // nor becomes the favourite font.
        if (mPopfonts->currentRow() < 0 && mPopfonts->count() > 0) {
            QSignalBlocker quiet(mPopfonts);
            mPopfonts->setCurrentRow(0);
        }
        TextTool::TextLook look;
        look.family = selectedFont();
        look.bold = mSegStyle->isSelected(0);
        look.italic = mSegStyle->isSelected(1);
        // No segment down gives -1, which is raised to 0, the left segment.
        look.align = TextTool::Align(std::max(0, mAlign->selectedIndex()));
        look.sizeText = mTxtSize->text();
        _maxwidth = TextTool::DrawTextPicture(p, DisplayText, look);

        TextTool::PreviewLayout layout;
        layout.palrgb = palrgb;
        layout.offsetx = offsetx;
        layout.offsety = offsety;
        layout.petit = mChkPetit->isChecked();
        if (DesignWindow* win = parentwin) {
            layout.chartWidth = win->ChartWidth;
            layout.chartHeight = win->ChartHeight;
        }
        // Only what the preview canvas shows is composed: the whole can be 3300 x 1560.
        const QRect region = TextTool::visiblePreviewRegion(p2.size(), mCanvas1->size(), mSize->value(),
                                                            displayoffset_x, displayoffset_y);
        // Parts of p2 outside the region can still hold an older picture. Anything that changes
        // the zoom or scroll offsets must therefore come through here before the canvas is
        // painted.
        TextTool::ComposePreview(p2, p, pic_backdrop, layout, region);
        mCanvas1->update();
    } catch (const std::exception&) {
    }
}

// The change is made on an empty format and merged, so properties it does not set keep their
// values in the text. Applying a format also emits textChanged, so callers block the words box's
// signals first. Both ends must lie within the document.
void frmText::applyCharFormat(int from, int to, const std::function<void(QTextCharFormat&)>& change) {
    QTextCursor cursor(mTxtTheWords->document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    change(format);
    cursor.mergeCharFormat(format);
    // Text typed later takes the same look.
    QTextCharFormat typing = mTxtTheWords->currentCharFormat();
    change(typing);
    mTxtTheWords->setCurrentCharFormat(typing);
}

// Brings the words box into line with the controls, then redraws. Its own changes can fire
// handlers that call it again, and mUpdating turns those nested calls away at once.
void frmText::UpdateAll() {
    if (mUpdating) return;
    mUpdating = true;
    try {
        QSignalBlocker quiet(mTxtTheWords);
        // The box is only ever narrowed here: on a chart 200 wide, a box of 330 becomes 200. A
        // width of at least 1 is kept.
        if (DesignWindow* win = parentwin; win && win->ChartWidth < mTxtTheWords->width())
            mTxtTheWords->resize(std::max(win->ChartWidth, 1), mTxtTheWords->height());
        // Gives the preview something to draw. Typing goes to DrawImage alone, so a box being
        // cleared by hand stays empty until an option changes.
        if (mTxtTheWords->toPlainText().isEmpty()) mTxtTheWords->setPlainText(QStringLiteral("?"));
        // A first font chosen here becomes the favourite through the list's change handler.
        if (mPopfonts->currentRow() < 0 && mPopfonts->count() > 0) mPopfonts->setCurrentRow(0);
        const QString family = selectedFont();
        const bool bold = mSegStyle->isSelected(0), italic = mSegStyle->isSelected(1);
        // A size that comes out as 0, negative or above 1000 is not applied below, and the text
        // keeps the size it had.
        const double points = std::trunc(Preferences::leadingNumber(mTxtSize->text()));
        // characterCount includes the closing paragraph mark: "ABC" counts 4, and the last
        // position a cursor can take is 3.
        const int end = int(mTxtTheWords->document()->characterCount()) - 1;
        applyCharFormat(0, std::max(end, 0), [&](QTextCharFormat& f) {
            if (!family.isEmpty()) f.setFontFamilies({family});
            f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
            f.setFontItalic(italic);
            if (points > 0 && points <= 1000) f.setFontPointSize(points);
        });
        const int align = mAlign->selectedIndex();
        // Position 1 is centre and 2 is right; everything else, including -1 for no segment, is
        // left.
        const Qt::Alignment alignment = align == 1 ? Qt::AlignHCenter : align == 2 ? Qt::AlignRight : Qt::AlignLeft;
        QTextCursor all(mTxtTheWords->document());
        all.select(QTextCursor::Document);
        QTextBlockFormat block;
        block.setAlignment(alignment);
        all.mergeBlockFormat(block);
    } catch (const std::exception&) {
    }
    // Placed after the catch so that an exception cannot leave the guard set and block later
    // updates. The signal blocker has already ended with the try block.
    mUpdating = false;
    DrawImage();
    update();
}

// Must come before SetText, which cuts the text to the limit set here. The Petit Point box is
// hidden but still read when drawing and pasting, so it keeps its unchecked state.
void frmText::MakeSymbol() {
    mMaxCharacters = 1;
    mChkPetit->hide();
    mTxtSize->setText(QStringLiteral("90"));
}

// A limit of 0 means no limit; with a limit of 1, "ABC" becomes "A". Empty text is replaced before
// the cut, so the box does not start empty. The second argument is not used.
void frmText::SetText(const QString& text, int) {
    QString shown = text.isEmpty() ? QStringLiteral("?") : text;
    if (mMaxCharacters > 0) shown = shown.left(mMaxCharacters);
    mTxtTheWords->setPlainText(shown);
    // The clip's colours no longer belong to any chart.
    if (Kestrova* app = Routines::theapp) app->internalClip.ColorsMappedTo = InternalClip::kNoChart;
}

// ---- option handlers ----

void frmText::txtTheWords_TextChange() {
    // Cuts from the limit to the end, whichever character was typed last: with a limit of 1,
    // typing B after "A" leaves "A", but typing it before leaves "B". Signals are blocked so the
    // removal does not call this handler again.
    if (mMaxCharacters > 0 && mTxtTheWords->toPlainText().size() > mMaxCharacters) {
        QSignalBlocker quiet(mTxtTheWords);
        QTextCursor cursor(mTxtTheWords->document());
        cursor.setPosition(mMaxCharacters);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        mTxtTheWords->moveCursor(QTextCursor::End);
    }
    if (!mUpdating) DrawImage();
}

void frmText::txtSize_TextChange() {
    // sizeRule turns whatever is in the field into a number that can be applied, so a half-typed
    // size still gives a usable font.
    const int n = TextTool::sizeRule(mTxtSize->text());
    {
        QSignalBlocker quiet(mTxtTheWords);
        // At most the first 2000 positions are resized on a keystroke; UpdateAll formats the whole
        // text. For "ABC" the end is the smaller of 2000 and 3.
        const int end = std::min(2000, int(mTxtTheWords->document()->characterCount()) - 1);
        applyCharFormat(0, std::max(end, 0), [n](QTextCharFormat& f) { f.setFontPointSize(n); });
    }
    DrawImage();
}

// Zoom leaves the text alone, so the formatting pass is skipped. The preview must still be
// recomposed, because another zoom shows another part of it.
void frmText::size_ValueChanged() {
    DrawImage();
}

// The pressed position is ignored; UpdateAll reads the control itself, so the segments are the one
// record of the choice.
void frmText::Align_Action(int) {
    UpdateAll();
}

void frmText::segStyle_Action(int) {
    UpdateAll();
}

void frmText::chkPetit_Action() {
    UpdateAll();
}

// The four nudges move the text by one step, with the chart's size passed to nudged. The offsets
// move the preview and the stamp of button 1, but are not passed to the clip motif. Without a
// chart the offset stays as it is.
void frmText::nudgeleft1_action() {
    if (DesignWindow* win = parentwin) offsetx = TextTool::nudged(offsetx, -1, win->ChartWidth);
    UpdateAll();
}

void frmText::nudgeright1_action() {
    if (DesignWindow* win = parentwin) offsetx = TextTool::nudged(offsetx, +1, win->ChartWidth);
    UpdateAll();
}

void frmText::nudgeup1_action() {
    if (DesignWindow* win = parentwin) offsety = TextTool::nudged(offsety, -1, win->ChartHeight);
    UpdateAll();
}

void frmText::nudgedown1_action() {
    if (DesignWindow* win = parentwin) offsety = TextTool::nudged(offsety, +1, win->ChartHeight);
    UpdateAll();
}

void frmText::displayoffsetx_ValueChanged() {
    // DrawImage and Canvas1_Paint both read this copy of the scroll position, so it has to be
    // updated before the redraw.
    displayoffset_x = mDisplayoffsetx->value();
    UpdateAll();
}

void frmText::displayoffsety_ValueChanged() {
    displayoffset_y = mDisplayoffsety->value();
    UpdateAll();
}

// ---- font and thread lists ----

void frmText::popfonts_Change() {
    // When UpdateAll itself picks the first font, this nested call returns at its guard, but the
    // lines after it still run, and that is how the font becomes the favourite.
    UpdateAll();
    DrawImage();
    const QString font = selectedFont();
    // An empty selection must not wipe the stored favourite.
    if (Kestrova* app = Routines::theapp; app && !font.isEmpty()) app->mFavFont = font;
}

// Jumps to the first font starting with the key, ignoring case; pressing the same letter again
// stays on that font. It returns false whether or not a match was found.
bool frmText::popfonts_KeyDown(const QString& key) {
    if (key.isEmpty() || !key.at(0).isPrint()) return false;
    for (int row = 0; row < mPopfonts->count(); ++row)
        if (mPopfonts->item(row)->text().startsWith(key.at(0), Qt::CaseInsensitive)) {
            mPopfonts->setCurrentRow(row);
            break;
        }
    return false;
}

void frmText::popthreads_Change() {
    // The list is disabled while Event_Activate fills it, and that state is the signal to ignore
    // the selection made then.
    if (!mPopthreads->isEnabled()) return;
    DesignWindow* win = parentwin;
    const QList<QTableWidgetItem*> chosen = mPopthreads->selectedItems();
    if (!win || chosen.isEmpty()) return;
    // Whole rows are selected, so any chosen cell gives the row: row 0 is palette entry 1.
    selectedcolor = chosen.first()->row() + 1;
    if (selectedcolor < DesignWindow::kPaletteSlots) palrgb = win->palRGB[std::size_t(selectedcolor)];
    UpdateAll();
    DrawImage();
}

bool frmText::eventFilter(QObject* watched, QEvent* e) {
    // Type-ahead in the font list; the list still handles the key itself.
    if (watched == mPopfonts && e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() != Qt::Key_Escape) popfonts_KeyDown(key->text());
        // Letters and digits stop here, so the list's own search cannot move the selection a
        // second time. Arrows, Escape and punctuation go on to the list.
        if (!key->text().isEmpty() && key->text().at(0).isLetterOrNumber()) return true;
    }
    return QDialog::eventFilter(watched, e);
}

// ---- the buttons ----

void frmText::PushButton1_action(int index) {
    try {
        if (DisplayText.trimmed().isEmpty()) return;
        DesignWindow* win = parentwin;
        if (!win) return;
        const QString text = mTxtTheWords->toPlainText();
        DisplayText = text;
        // Kept in the chart so that the next opening starts with these words.
        win->m_lastText = text;
        const QList<QTableWidgetItem*> chosen = mPopthreads->selectedItems();
        const int row = chosen.isEmpty() ? -1 : chosen.first()->row();
        // No selected thread gives row -1, and -1 + 1 is 0, which becomes entry 1; row 4 gives
        // entry 5.
        win->currcolor = row + 1 == 0 ? 1 : row + 1;
        selectedcolor = win->currcolor;
        const bool petit = mChkPetit->isChecked();

        if (index == 1) {
            // This throw is caught at the end of the method, where it is logged, and the window
            // stays open.
            if (p.isNull()) throw std::runtime_error("no text picture");
            // One snapshot first: a single Undo takes the whole text back.
            win->CopyToStore();
            TextTool::StampText(*win, p, offsetx, offsety, selectedcolor, petit);
            win->bchangedsincesave(true);
            win->Redraw(true, false);
            // The stitches are already in the chart, so the opener has nothing to paste for this
            // code.
            result = 1;
            accept();
            return;
        }

        Kestrova* app = Routines::theapp;
        if (!app) throw std::runtime_error("no application");
        if (p.isNull()) {
            app->internalClip.bSomethingToPaste = false;
            platform::showMessage(Strings::get("msgNoTextMotifMemory"));
            result = index;
            return;
        }
        // A motif with nothing in it is reported and the window stays open, so the words or size
        // can be changed.
        if (!TextTool::BuildTextMotif(app->internalClip, p, selectedcolor, petit, win->palTotalcols)) {
            platform::showMessage(Strings::get("msgTextMotifEmpty"));
            return;
        }
        // The letter size is remembered only for the two clip pastes; button 1 has returned before
        // this line.
        app->mLetterSize = TextTool::letterSizePreference(mTxtSize->text());
        result = index;
        accept();
    } catch (const std::exception& e) {
        // The exception is logged and stopped here, since Qt does not support exceptions passing
        // out of a slot.
        Routines::WriteLog(QStringLiteral("textpaste"));
        Routines::LogException(QStringLiteral("PushButton1_action"), QString::fromUtf8(e.what()));
    }
}

void frmText::PushButton2_action() {
    result = 0;
    reject();
}

// Character 27 is Escape. The result is true for every key, handled or not.
bool frmText::Event_KeyDown(const QString& key) {
    if (!key.isEmpty() && key.at(0).unicode() == 27) reject();
    return true;
}

// QDialog's own handler is not called, so Enter does not press a default button. Escape is passed
// as character 27 explicitly, so it does not depend on the event's text.
void frmText::keyPressEvent(QKeyEvent* e) {
    Event_KeyDown(e->key() == Qt::Key_Escape ? QString(QChar(27)) : e->text());
    e->accept();
}

// ---- painting ----

void frmText::Canvas1_Paint(QPainter& g) {
    if (p2.isNull()) return;
    g.fillRect(mCanvas1->rect(), QColor(0xFE, 0xFE, 0xFE));
    // Smoothing is off so that the scaled stitch cells keep hard edges instead of blurring
    // together.
    g.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Uses the same zoom and scroll offsets that DrawImage used to choose the region; if the two
    // differed, parts not composed would come into view.
    g.drawImage(TextTool::previewTarget(p2.size(), mSize->value(), displayoffset_x, displayoffset_y), p2);
}

void frmText::Drawarea_Paint(QPainter& g) {
    // At full width the words box covers this area, so there is nothing to paint.
    if (mTxtTheWords->width() < mDrawarea->width()) g.fillRect(mDrawarea->rect(), QColor(0xC0, 0xC0, 0xC0));
}

// ---- the opener ----

void openTextTool(DesignWindow& win) {
    // The dialog needs its chart before it is shown, and MakeSymbol has to precede SetText so that
    // a symbol's text is cut to one character.
    win.SetDrawMode(DrawMode::Full);
    frmText dialog(&win);
    dialog.parentwin = &win;
    if (win.bIsSymbol) dialog.MakeSymbol();
    dialog.SetText(win.m_lastText, win.thisinstance);
    // The current colour is clamped to the table because it is used as an index three times below.
    const int current = std::clamp(win.currcolor, 0, DesignWindow::kPaletteSlots - 1);
    dialog.palname = win.palName[std::size_t(current)];
    dialog.palnum = win.palNumber[std::size_t(current)];
    // Takes out the first bar only: "3|10" becomes "310".
    const qsizetype bar = dialog.palnum.indexOf(u'|');
    if (bar >= 0) dialog.palnum.remove(bar, 1);
    // The selection made while the thread list is filled is ignored by its handler, so the first
    // preview takes its colour from here.
    dialog.palrgb = win.palRGB[std::size_t(current)];
    platform::dialogs().runDialog(dialog);

    // Counted just before the paste, so the check after the switch reacts to colours that the
    // paste itself adds.
    const int before = win.palTotalcols;
    // Codes 2 and 3 mean the words wait in the internal clip and are pasted here, 2 as a layer.
    // Code 1 has already been stamped and 0 was cancelled, so both just return to full stitches.
    switch (dialog.result) {
    case 2:
        win.bPasteAsLayer(true);
        win.SetDrawMode(DrawMode::PasteInColour);
        win.DoPaste(true);
        break;
    case 3:
        win.DoPaste(true);
        win.SetDrawMode(DrawMode::PasteInColour);
        break;
    default:
        win.SetDrawMode(DrawMode::Full);
        break;
    }
    // The palette display is refilled only when the number of colours has changed.
    if (win.palTotalcols != before) {
        win.settingsChanged();
        win.RefillPalette();
    }
    // The dialog lives until the end of this function; clearing the pointer makes its handlers and
    // swatch painter take their no-chart paths.
    dialog.parentwin = nullptr;
}
