/*
 * Asks for the size, stitch count, title, cloth colour, design shape and border of a chart, with a
 * live preview. The sliders hold the current numbers: fields and popups feed them or the ratio,
 * and doValues() carries them on to the labels, the preview and back to the fields. The
 * constructor builds the controls, then sets the starting values and then fills the popups, each
 * step needing the one before. OK writes the results into members and closes the dialog; Cancel
 * just clears bReturn, while Escape and the close button also mark the dialog as discarded.
 */
#include "windows/dlgNewSize.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "controls/MiniScroll.h"
#include "controls/iconButton.h"
#include "controls/zPopupMenu.h"
#include "formats/BorderPreview.h"
#include "platform/ColourChooser.h"
#include "platform/Dialogs.h"
#include "platform/PictureReading.h"
#include "windows/NewSizeValues.h"
#include "windows/PaintedCanvas.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

using NewSize::kShapeOval;
using NewSize::kShapePicture;
using NewSize::kShapeRect;

namespace {

// The size for which all rectangles in buildForm() are laid out; resizeEvent() scales by the ratio
// of the present size to this one.
constexpr int kFormWidth = 761;
constexpr int kFormHeight = 505;
// Where a row of lstBorders keeps the full path of its file, which OK reads back.
constexpr int kFileRole = Qt::UserRole;
// A chosen shape picture is read at most this large.
constexpr qint64 kMaxShapePixels = 40'000'000;
constexpr int kMaxShapeSide = 4000;

const QColor kAmount(144, 144, 255);
const QColor kGreyAmount(192, 192, 192);
// The order is that of segments 0 to 2 of clothcol, whose number is used as the index here.
const QColor kClothColours[3] = {QColor(255, 255, 255), QColor(255, 255, 208), QColor(224, 224, 176)};

QImage clothSwatch(const QColor& c) {
    QImage pic(16, 14, QImage::Format_ARGB32);
    pic.fill(c);
    QPainter g(&pic);
    g.setPen(Qt::black);
    g.setBrush(Qt::NoBrush);
    // An outline drawn with a one-pixel pen reaches one pixel beyond the given width and height,
    // so 15 by 13 frames the whole 16 by 14 picture.
    g.drawRect(0, 0, 15, 13);
    return pic;
}

// The colour-picker segment's icon: a painter's palette.
QImage paletteIcon() {
    QImage pic(18, 16, QImage::Format_ARGB32);
    pic.fill(Qt::transparent);
    QPainter g(&pic);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(90, 70, 40), 1));
    g.setBrush(QColor(235, 210, 160));
    g.drawEllipse(QRectF(1, 1, 16, 14));
    const QColor dots[] = {Qt::red, QColor(0, 160, 0), Qt::blue, QColor(240, 200, 0)};
    const QPointF at[] = {{5, 5}, {9, 4}, {13, 6}, {12, 10}};
    g.setPen(Qt::NoPen);
    // Dot i takes colour i and place i, so both arrays need as many entries as the loop has turns.
    for (int i = 0; i < 4; ++i) {
        g.setBrush(dots[i]);
        g.drawEllipse(at[i], 1.8, 1.8);
    }
    return pic;
}

// The decorative picture of a new chart: a grid with a few stitched crosses.
const QImage& newChartPicture() {
    // Drawn at the first call and kept, so repainting the dialog does not draw it again.
    static const QImage picture = [] {
        QImage pic(256, 256, QImage::Format_ARGB32);
        pic.fill(Qt::transparent);
        QPainter g(&pic);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(QColor(60, 60, 60), 3));
        g.setBrush(QColor(252, 250, 240));
        g.drawRoundedRect(QRectF(16, 16, 224, 224), 10, 10);
        g.setPen(QPen(QColor(200, 200, 200), 1));
        // Thirteen lines each way, 16 pixels apart from 32 to 224, divide the frame into 14 by 14
        // cells.
        for (int i = 1; i < 14; ++i) {
            g.drawLine(16 + i * 16, 20, 16 + i * 16, 236);
            g.drawLine(20, 16 + i * 16, 236, 16 + i * 16);
        }
        g.setPen(QPen(QColor(200, 40, 60), 4, Qt::SolidLine, Qt::RoundCap));
        const QPoint cells[] = {{5, 4}, {6, 5}, {7, 4}, {4, 5}, {8, 5}, {5, 6}, {6, 7}, {7, 6}, {6, 6}};
        for (const QPoint& c : cells) {
            // A cross leaves 3 pixels free on each side of its 16-pixel cell: cell (5, 4) starts
            // at x = 16 + 80 + 3 = 99 and y = 16 + 64 + 3 = 83.
            const QRectF r(16 + c.x() * 16 + 3, 16 + c.y() * 16 + 3, 10, 10);
            g.drawLine(r.topLeft(), r.bottomRight());
            g.drawLine(r.topRight(), r.bottomLeft());
        }
        g.setPen(QPen(QColor(40, 120, 60), 4, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(16 + 6.5 * 16, 16 + 8 * 16), QPointF(16 + 6.5 * 16, 16 + 11 * 16));
        return pic;
    }();
    return picture;
}

const QImage& noPreviewPicture() {
    static const QImage picture(QStringLiteral(":/controls/noprev.png"));
    return picture;
}

// A picture file, or a PDF's first page, read with bounds.
QImage readShapePicture(const QString& path) {
    // The file name's ending decides, not the content. A PDF is bounded by a side length, other
    // pictures by their number of pixels.
    if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return platform::readPdfFirstPage(path, kMaxShapeSide);
    return platform::readPicture(path, kMaxShapePixels);
}

// Rows 63 high; the shapes list draws its thumbnails over the cells.
class BorderRowDelegate : public QStyledItemDelegate {
public:
    BorderRowDelegate(const dlgNewSize& dialog, QObject* parent)
        : QStyledItemDelegate(parent), mDialog(dialog) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // Fixed for all rows, leaving room for the 60-pixel-high icons of the border rows.
        s.setHeight(63);
        return s;
    }

    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(g, option, index);
        // The view uses one painter for all cells, so changes made while drawing the thumbnail
        // must not reach the next cell.
        g->save();
        // The list is flat, so the index's row is also the number of the top-level item.
        mDialog.lstBorders_CellTextPaint(*g, index.row(), option.rect.topLeft());
        g->restore();
    }

private:
    const dlgNewSize& mDialog;
};

QLabel* label(const QString& text, QWidget* parent, const char* name, bool bold = false) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

MiniScroll* slider(QWidget* parent, const char* name, int min, int max, int value) {
    auto* s = new MiniScroll(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->min = min;
    s->max = max;
    s->value = value;
    s->buttonwidth = 18;
    s->AmountColor = kAmount;
    s->UnusedColor = QColor(192, 192, 192);
    s->SliderColor = Qt::white;
    return s;
}

// Three digits match the sliders' upper end of 999. An empty text is allowed so that a number can
// be deleted and typed anew, so the handlers must cope with it.
QLineEdit* digitsField(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(3);
    // The validator checks typing, not setText(), so values written by the program have to be
    // limited beforehand.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), e));
    return e;
}

iconButton* button(const QString& caption, QWidget* parent, const char* name) {
    auto* b = new iconButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setCaption(caption);
    b->setTextSize(12);
    b->HasBorder = true;
    b->CaptionVisible = true;
    b->HasMenu = false;
    b->IsPushed = false;
    b->setIconSize(0);
    b->setPosition(0);
    b->setCaptionPosition(0);
    return b;
}

} // namespace

dlgNewSize::dlgNewSize(const Defaults& defaults, QWidget* parent) : QDialog(parent), mDefaults(defaults) {
    // The controls must exist before Event_Open() writes to the sliders and cloth buttons.
    buildForm();
    Event_Open(defaults);
    // The popups are filled now rather than at the first activation, which the timer may beat.
    fillPopups(defaults.ratioRow);
    // Leaves nothing for Timer1_Action() to do when the timer started in buildForm() fires.
    activated = true;
}

void dlgNewSize::buildForm() {
    setObjectName(QStringLiteral("dlgNewSize"));
    setWindowTitle(Strings::get("wChooseSize"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(true);
    resize(kFormWidth, kFormHeight);
    // The designed size is also the smallest, so the scale factors in resizeEvent() do not fall
    // below 1.
    setMinimumSize(kFormWidth, kFormHeight);
    setMaximumSize(32000, 32000);

    // Places a control and remembers its rectangle for resizeEvent(). A direct child of the form
    // that is set up without it would stay put while the others move.
    auto place = [this](QWidget* w, int x, int y, int width, int height, bool keepSize = false) {
        w->setGeometry(x, y, width, height);
        mPlaced.push_back({w, QRect(x, y, width, height), keepSize});
    };

    GroupBox1 = new QGroupBox(Strings::get("tDimensions"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    place(GroupBox1, 170, 14, 571, 441);

    StaticText1 = label(Strings::get("lStitchin"), this, "StaticText1");
    place(StaticText1, 183, 41, 140, 22);
    StaticText2 = label(Strings::get("lWidth"), this, "StaticText2");
    place(StaticText2, 183, 72, 140, 22);
    StaticText3 = label(Strings::get("lHeight"), this, "StaticText3");
    place(StaticText3, 183, 104, 140, 22);
    lab1 = label(QStringLiteral("14"), this, "lab1", true);
    place(lab1, 330, 41, 80, 22);
    lblWidtha = digitsField(this, "lblWidtha");
    place(lblWidtha, 330, 72, 70, 24);
    lblHeighta = digitsField(this, "lblHeighta");
    place(lblHeighta, 330, 104, 70, 24);
    // Connected before the first values are written, so Event_Open() already runs these handlers.
    connect(lblWidtha, &QLineEdit::textChanged, this, [this] { lblWidtha_TextChange(); });
    connect(lblHeighta, &QLineEdit::textChanged, this, [this] { lblHeighta_TextChange(); });
    // Lets eventFilter() see Enter before the field does.
    lblWidtha->installEventFilter(this);
    lblHeighta->installEventFilter(this);

    sldwidth = slider(this, "sldwidth", 10, 999, 200);
    place(sldwidth, 416, 72, 140, 22);
    sldheight = slider(this, "sldheight", 10, 999, 200);
    place(sldheight, 416, 104, 140, 22);
    sldhpi = slider(this, "sldhpi", 4, 50, 14);
    place(sldhpi, 416, 41, 140, 22);
    connect(sldwidth, &MiniScroll::Changed, this, [this] { sldwidth_Changed(); });
    // While the slider is dragged, the ratio is kept by way of the width field: doValues() writes
    // it, and its handler derives the height.
    connect(sldwidth, &MiniScroll::Changing, this, [this] { doValues(false); });
    connect(sldheight, &MiniScroll::Changed, this, [this] { doValues(false); });
    connect(sldheight, &MiniScroll::Changing, this, [this] { doValues(false); });
    connect(sldhpi, &MiniScroll::Changed, this, [this] { doValues(false); });

    txtTitle = new QLineEdit(this);
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    txtTitle->setMaxLength(70);
    place(txtTitle, 330, 227, 228, 28);
    StaticText4 = label(Strings::get("ltitle"), this, "StaticText4");
    place(StaticText4, 183, 227, 140, 22);
    StaticText7 = label(Strings::get("Shapeform"), this, "StaticText7");
    place(StaticText7, 183, 164, 140, 22);

    lblApertureWidth = digitsField(this, "lblApertureWidth");
    place(lblApertureWidth, 503, 266, 55, 26);
    connect(lblApertureWidth, &QLineEdit::textChanged, this, [this] { lblApertureWidth_TextChange(); });
    StaticText41 = label(Strings::get("lAperture"), this, "StaticText41");
    place(StaticText41, 183, 266, 140, 22);

    labwidth = label(QStringLiteral("Label:"), this, "labwidth", true);
    labwidth->setAlignment(Qt::AlignCenter);
    place(labwidth, 585, 199, 130, 18);
    StaticText5 = label(QStringLiteral("x"), this, "StaticText5", true);
    StaticText5->setAlignment(Qt::AlignCenter);
    place(StaticText5, 613, 215, 74, 18);
    labheight = label(QStringLiteral("Label:"), this, "labheight", true);
    labheight->setAlignment(Qt::AlignCenter);
    place(labheight, 585, 231, 130, 18);

    StaticText31 = label(Strings::get("mViewClothColor"), this, "StaticText31");
    place(StaticText31, 183, 199, 140, 22);
    clothcol = new QWidget(this);
    clothcol->setObjectName(QStringLiteral("clothcol"));
    // The ids given to the group are the segment numbers, which clothcol_Action() receives.
    mClothButtons = new QButtonGroup(clothcol);
    mClothButtons->setExclusive(true);
    for (int i = 0; i < 4; ++i) {
        auto* segment = new QToolButton(clothcol);
        segment->setObjectName(QStringLiteral("clothcol%1").arg(i));
        segment->setCheckable(true);
        segment->setGeometry(i * 46, 0, 46, 24);
        // The first three segments get their swatches in Event_Open().
        if (i == 3) segment->setIcon(QIcon(QPixmap::fromImage(paletteIcon())));
        mClothButtons->addButton(segment, i);
    }
    place(clothcol, 330, 199, 4 * 46, 24);
    // idClicked comes from a click, not from checking a button in code, so setting a segment by
    // program would leave clothcolor alone.
    connect(mClothButtons, &QButtonGroup::idClicked, this, [this](int i) { clothcol_Action(i); });

    lstBorders = new QTreeWidget(this);
    lstBorders->setObjectName(QStringLiteral("lstBorders"));
    lstBorders->setColumnCount(2);
    lstBorders->setHeaderHidden(true);
    lstBorders->setRootIsDecorated(false);
    lstBorders->setSelectionMode(QAbstractItemView::SingleSelection);
    lstBorders->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lstBorders->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstBorders->setDragEnabled(false);
    lstBorders->setIconSize(QSize(92, 60));
    lstBorders->header()->setStretchLastSection(false);
    lstBorders->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lstBorders->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    lstBorders->header()->resizeSection(1, 63);
    lstBorders->setItemDelegate(new BorderRowDelegate(*this, lstBorders));
    place(lstBorders, 330, 313, 391, 122);
    StaticText6 = label(Strings::get("mAddBorder"), this, "StaticText6");
    place(StaticText6, 190, 335, 130, 22);

    popRatio = new zPopupMenu(this);
    popRatio->setObjectName(QStringLiteral("popRatio"));
    place(popRatio, 330, 164, 228, 28);
    popRatio->setListIndex(0); // no rows yet: stays -1, and no handler is attached
    connect(popRatio, &zPopupMenu::Change, this, [this] { popRatio_Change(); });

    DisclosureTriangle1 = new QCheckBox(this);
    DisclosureTriangle1->setObjectName(QStringLiteral("DisclosureTriangle1"));
    place(DisclosureTriangle1, 190, 313, 22, 20);
    connect(DisclosureTriangle1, &QCheckBox::toggled, this, [this] { DisclosureTriangle1_Action(); });

    PopupAPSTY = new zPopupMenu(this);
    PopupAPSTY->setObjectName(QStringLiteral("PopupAPSTY"));
    place(PopupAPSTY, 330, 266, 163, 28);
    PopupAPSTY->setListIndex(0);
    connect(PopupAPSTY, &zPopupMenu::Change, this, [this] { PopupAPSTY_Change(); });

    MaxRect = new QFrame(this);
    MaxRect->setObjectName(QStringLiteral("MaxRect"));
    MaxRect->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    place(MaxRect, 572, 43, 153, 153, true);
    // A child of the sunken frame, so its place counts from the frame's corner. It is not
    // registered for scaling; its size comes from previewSize().
    ActRect = new PaintedCanvas(QStringLiteral("ActRect"), MaxRect);
    ActRect->setGeometry(1, 1, 34, 35);
    ActRect->paint = [this](QPainter& g) { ActRect_Paint(g); };

    chkKeepRatio = new QCheckBox(Strings::get("lKeepRatio"), this);
    chkKeepRatio->setObjectName(QStringLiteral("chkKeepRatio"));
    place(chkKeepRatio, 416, 136, 150, 20);
    connect(chkKeepRatio, &QCheckBox::toggled, this, [this] { chkKeepRatio_Action(); });

    btnOK = button(QStringLiteral("OK"), this, "btnOK");
    place(btnOK, 641, 460, 100, 28);
    connect(btnOK, &iconButton::action, this, [this] { do_what_ok_does(); });
    btnCancel = button(Strings::get("bCancel"), this, "btnCancel");
    place(btnCancel, 529, 460, 100, 28);
    connect(btnCancel, &iconButton::action, this, [this] { btnCancel_Action(); });

    imgNew = new PaintedCanvas(QStringLiteral("imgNew"), this);
    place(imgNew, 10, 29, 148, 148, true);
    imgNew->paint = [](QPainter& g) {
        g.setRenderHint(QPainter::SmoothPixmapTransform);
        // The fixed target matches the canvas because imgNew is placed with keepSize.
        g.drawImage(QRect(0, 0, 148, 148), newChartPicture(), QRect(0, 0, 256, 256));
    };

    optDefaults = new QCheckBox(Strings::get("lAsdefault"), this);
    optDefaults->setObjectName(QStringLiteral("optDefaults"));
    place(optDefaults, 20, 467, 289, 30);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Action(); });
    Timer1->start();

    // The popups' arrows would otherwise be tab stops of their own, where the form has none.
    for (zPopupMenu* popup : {popRatio, PopupAPSTY})
        for (QWidget* child : popup->findChildren<QWidget*>()) child->setFocusPolicy(Qt::NoFocus);
    // Qt chains tab stops pairwise, so each call starts with the control that ended the one
    // before.
    setTabOrder(lblWidtha, lblHeighta);
    setTabOrder(lblHeighta, txtTitle);
    setTabOrder(txtTitle, lblApertureWidth);
    setTabOrder(lblApertureWidth, clothcol);
    setTabOrder(clothcol, lstBorders);
    setTabOrder(lstBorders, DisclosureTriangle1);
    setTabOrder(DisclosureTriangle1, chkKeepRatio);
    setTabOrder(chkKeepRatio, optDefaults);
}

void dlgNewSize::Event_Open(const Defaults& defaults) {
    // Zero for both means that no size has been set; a size already present is kept over the
    // defaults.
    if (wid == 0 && hei == 0) {
        hei = defaults.height;
        wid = defaults.width;
        hpi = int(defaults.hpi);
    }
    setSliderValue(sldhpi, hpi);
    setSliderValue(sldwidth, wid);
    setSliderValue(sldheight, hei);
    doValues(false);
    for (int i = 0; i < 3; ++i) {
        cols[i] = clothSwatch(kClothColours[i]);
        if (auto* b = mClothButtons->button(i)) b->setIcon(QIcon(QPixmap::fromImage(cols[i])));
    }
}

void dlgNewSize::fillPopups(int ratioRow) {
    popRatio->DeleteAllRows();
    for (int row = 0; row < NewSize::kRatioRows; ++row)
        popRatio->List.append(NewSize::ratioRowText(row));
    popRatio->setListIndex(0);
    // Choosing the row runs popRatio_Change(), which sets knitratio and refreshes the preview from
    // the sliders. They must hold their values by then.
    popRatio->setListIndex(ratioRow);
    PopupAPSTY->DeleteAllRows();
    // The rows must keep the order of the kShape constants, since the row number itself is
    // compared with them.
    PopupAPSTY->List << Strings::get("tMaskNone") << Strings::get("tMaskOval") << Strings::get("tMaskRect")
                     << Strings::get("lSelIm");
    PopupAPSTY->setListIndex(0);
}

void dlgNewSize::Timer1_Action() {
    if (!activated) activated = true;
}

void dlgNewSize::Event_Activate() {
    applyPresets();
}

// Runs at every showing and each time the dialog becomes active, so each step here must bear being
// repeated.
void dlgNewSize::applyPresets() {
    if (bKnit) popRatio->setListIndex(NewSize::kKnitRow);
    if (bPlastic) {
        // With bPlastic set the list offers shapes instead of borders, and the ratio popup with
        // its caption is hidden.
        StaticText6->setText(Strings::get("lUseAShape"));
        popRatio->setVisible(false);
        StaticText7->setVisible(false);
    }
}

// Undoes the changes of applyPresets() to the controls but leaves its flags alone. With bPlastic
// still set, the next showing would hide the popup again.
void dlgNewSize::restoreForm() {
    StaticText6->setText(Strings::get("mAddBorder"));
    StaticText6->setVisible(true);
    DisclosureTriangle1->setVisible(true);
    popRatio->setVisible(true);
    StaticText7->setVisible(true);
}

void dlgNewSize::clearBorderChoice() {
    lstBorders->setCurrentItem(nullptr);
    lstBorders->clearSelection();
    // Needs clearing here because OK sets it to true for a chosen border and does not set it back
    // when there is none.
    bWantsborder = false;
    // If the box was ticked, this also runs RefillList(), which reads the folder again.
    DisclosureTriangle1->setChecked(false);
}

void dlgNewSize::centreOver(const QWidget* window) {
    QRect over;
    const bool shown = window && window->isVisible();
    if (shown) over = window->frameGeometry();
    // Without a visible window the dialog is centred in the free area of the primary screen.
    const QScreen* screen = shown ? window->screen() : QApplication::primaryScreen();
    const QRect free = screen ? screen->availableGeometry() : QRect();
    if (!shown) over = free;
    if (!over.isValid()) return;
    // rect() starts at 0, so its centre is the distance from the dialog's corner to its middle.
    QPoint at = over.center() - rect().center();
    // Over a window near the screen's edge the dialog stays on the screen, its title bar in reach.
    if (free.isValid()) {
        // right() is the last pixel inside, hence the + 1: with a free width of 1920 and a dialog
        // 761 wide, x goes up to 1159. The inner max keeps the upper limit from falling below the
        // lower one, which std::clamp does not allow; a dialog wider than the screen then starts
        // at the left edge.
        at.setX(std::clamp(at.x(), free.left(), std::max(free.left(), free.right() + 1 - width())));
        at.setY(std::clamp(at.y(), free.top(), std::max(free.top(), free.bottom() + 1 - height())));
    }
    move(at);
}

// ---- presets and results ----

void dlgNewSize::SetValues(int width, int height, double count, const QString& title) {
    wid = width;
    hei = height;
    // The fraction is cut off, not rounded: 14.5 becomes 14.
    hpi = int(count);
    setSliderValue(sldhpi, hpi);
    setSliderValue(sldwidth, wid);
    setSliderValue(sldheight, hei);
    txtTitle->setText(title);
    // The sliders are set before this call, since doValues() takes all numbers from them.
    doValues(false);
}

void dlgNewSize::do_what_ok_does() {
    try {
        hpi = int(sldhpi->value);
        // setSliderValue() assigns without comparing with the slider's min, so the lower limit for
        // the result is set here.
        wid = std::max(int(sldwidth->value), 5);
        hei = std::max(int(sldheight->value), 5);
        bKnit = popRatio->ListIndex() == NewSize::kKnitRow;
        // storeDefaults is optional; without a handler the ticked box has no effect.
        if (optDefaults->isChecked() && storeDefaults)
            storeDefaults(wid, hei, double(hpi), popRatio->ListIndex());
        bReturn = true;
        // A border counts when the box is ticked and a top-level row is current. A row that was
        // merely looked at before the box was cleared does not.
        if (DisclosureTriangle1->isChecked() && lstBorders->currentItem() &&
            lstBorders->indexOfTopLevelItem(lstBorders->currentItem()) >= 0) {
            const QString file = lstBorders->currentItem()->data(0, kFileRole).toString();
            if (file.isEmpty()) throw std::runtime_error("the border row holds no file");
            bWantsborder = true;
            fBorderfile = file;
        }
        // Only a picture chosen from a file is turned into an outline here; the oval and the
        // rectangle keep the picture made by buildShapePreview().
        if (!a_pic.isNull() && PopupAPSTY->ListIndex() == kShapePicture) {
            const int W = int(sldwidth->value);
            const int H = int(sldheight->value);
            if (auto s = NewSize::previewSize(W, H, knitratio, MaxRect->size())) ActRect->resize(*s);
            // Replaces the picture that was read by its outline in the chart's own size, which is
            // what the caller finds in a_pic.
            a_pic = NewSize::outlineAtChartSize(a_pic, W, H);
            if (a_pic.isNull()) throw std::runtime_error("no outline picture");
        }
        // The texture changes with the choice made, not with a choice looked at and cancelled.
        if (changeCloth) changeCloth(popRatio->ListIndex());
        // Last, because an exception from any step above must leave the dialog open.
        QDialog::done(QDialog::Accepted);
    } catch (const std::exception&) {
        // The dialog stays open for another OK, or for Cancel.
    }
}

// Unlike drop(), this leaves mDiscarded as it is, so Cancel can be told from Escape and the close
// button.
void dlgNewSize::btnCancel_Action() {
    bReturn = false;
    QDialog::done(QDialog::Rejected);
}

void dlgNewSize::drop() {
    mDiscarded = true;
    bReturn = false;
    QDialog::done(QDialog::Rejected);
}

void dlgNewSize::keyPressEvent(QKeyEvent* event) {
    // Caught before QDialog, which would reject the dialog without setting mDiscarded.
    if (event->key() == Qt::Key_Escape) {
        drop();
        return;
    }
    QDialog::keyPressEvent(event);
}

void dlgNewSize::closeEvent(QCloseEvent* event) {
    // The same marks as in drop(), but the closing itself is left to the base class that is
    // already handling the event.
    mDiscarded = true;
    bReturn = false;
    QDialog::closeEvent(event);
}

void dlgNewSize::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Presets set after construction, such as bKnit and bPlastic, reach the controls here.
    applyPresets();
}

void dlgNewSize::changeEvent(QEvent* event) {
    // The event comes both when the window gains and when it loses activation; the
    // isActiveWindow() test below picks the gain.
    QDialog::changeEvent(event);
    // Back from another window (a file dialog of the shape popup) the presets act again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) Event_Activate();
}

void dlgNewSize::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (mPlaced.empty()) return;
    // Every control keeps its place and size in proportion; the pictures keep their size.
    const double sx = double(width()) / kFormWidth;
    const double sy = double(height()) / kFormHeight;
    // Each rectangle is computed from the designed one, so rounding errors do not build up. At a
    // width of 1522 the factor is 2, and a field at x = 330, 70 wide, goes to 660 and becomes 140
    // wide.
    for (const Placed& p : mPlaced) {
        const QRect& r = p.rect;
        const int x = int(std::lround(r.x() * sx));
        const int y = int(std::lround(r.y() * sy));
        // MaxRect and imgNew move but do not grow, as their contents are drawn for a fixed size.
        if (p.keepSize)
            p.widget->move(x, y);
        else
            p.widget->setGeometry(x, y, int(std::lround(r.width() * sx)), int(std::lround(r.height() * sy)));
    }
}

bool dlgNewSize::eventFilter(QObject* watched, QEvent* event) {
    // Key presses of the two size fields are decided here: true ends the event, and false lets the
    // field handle the key as usual.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == lblWidtha) return lblWidtha_KeyDown(key);
        if (watched == lblHeighta) return lblHeighta_KeyDown(key);
    }
    return QDialog::eventFilter(watched, event);
}

// ---- size, count and ratio ----

void dlgNewSize::setSliderValue(MiniScroll* slider, int value) {
    // Assigns and repaints without refreshing labels, fields or preview, so callers go on to
    // doValues() when those must follow.
    slider->value = value;
    slider->update();
}

void dlgNewSize::writeField(QLineEdit* field, int value) {
    const QString text = QString::number(value);
    // Stops the fields and doValues() from calling each other without end: a text that is already
    // right is not written, and so its handler does not run.
    if (field->text() == text) return;
    field->setText(text); // runs the field's own handler
    field->setCursorPosition(int(text.size()));
}

// Refreshes everything that depends on width, height, count or knitratio, with the sliders as the
// source. Call it after changing one of these.
void dlgNewSize::doValues(bool fromField) {
    const int W = int(sldwidth->value);
    const int H = int(sldheight->value);
    const int F = int(sldhpi->value);
    lab1->setText(NewSize::hpiText(F));
    // Resized only when the size differs; without a usable size the canvas keeps the one it has.
    if (auto s = NewSize::previewSize(W, H, knitratio, MaxRect->size()); s && *s != ActRect->size())
        ActRect->resize(*s);
    labwidth->setText(NewSize::widthText(W, F));
    labheight->setText(NewSize::heightText(H, F, knitratio));
    // A field being typed in must not be rewritten: the "1" on the way to "150" would otherwise be
    // replaced under the cursor.
    if (fromField) return;
    writeField(lblWidtha, int(sldwidth->value));
    // Measured after the width's write, which may have derived a new height.
    writeField(lblHeighta, int(sldheight->value));
}

void dlgNewSize::lblWidtha_TextChange() {
    try {
        const int n = NewSize::typedSize(lblWidtha->text());
        setSliderValue(sldwidth, n);
        // Positive while the ratio is kept, -1 otherwise.
        if (m_multiplier > 0) {
            // The height field holds three digits: the derived height is limited before it is shown.
            const int h = std::clamp(NewSize::ratioHeight(n, m_multiplier), 10, 999);
            setSliderValue(sldheight, h);
            // Runs lblHeighta_TextChange(), which sets the height slider once more to the same
            // number.
            writeField(lblHeighta, h);
        }
        // true because the change came from the field. The height, when derived, has been written
        // just above.
        doValues(true);
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in textchange ") + QString::fromUtf8(e.what()));
    }
}

void dlgNewSize::lblHeighta_TextChange() {
    try {
        // The width is not derived in return: chkKeepRatio_Action() disables this field while the
        // ratio is kept, so the width alone leads.
        setSliderValue(sldheight, NewSize::typedSize(lblHeighta->text()));
        doValues(true);
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in textchange ") + QString::fromUtf8(e.what()));
    }
}

bool dlgNewSize::lblWidtha_KeyDown(int key) {
    // Other keys go on to the field, so typing and moving the cursor work as usual.
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    setSliderValue(sldwidth, NewSize::committedSize(lblWidtha->text()));
    doValues(true);
    // Enter is used up here and gets no further than committing the number.
    return true;
}

bool dlgNewSize::lblHeighta_KeyDown(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    setSliderValue(sldheight, NewSize::committedSize(lblHeighta->text()));
    doValues(true);
    return true;
}

void dlgNewSize::sldwidth_Changed() {
    if (m_multiplier > 0) {
        // The limits are those of the height slider. A derived height of 1400 becomes 999, but
        // m_multiplier stays as it was, so a smaller width returns to the exact ratio.
        const int h = std::clamp(NewSize::ratioHeight(int(sldwidth->value), m_multiplier), 10, 999);
        setSliderValue(sldheight, h);
        writeField(lblHeighta, h);
    }
    doValues(false);
}

void dlgNewSize::chkKeepRatio_Action() {
    const bool on = chkKeepRatio->isChecked();
    // The ratio is fixed at the moment of ticking: 200 by 100 gives 2.0 for all later widths. A
    // height of 0 counts as no ratio, which also avoids the division.
    m_multiplier = on && sldheight->value != 0 ? double(sldwidth->value) / double(sldheight->value) : -1.0;
    // The height follows the width while the ratio is kept, so its field and slider are closed to
    // input and the slider turns grey.
    lblHeighta->setEnabled(!on);
    sldheight->setEnabled(!on);
    sldheight->AmountColor = on ? kGreyAmount : kAmount;
    sldheight->update();
}

void dlgNewSize::popRatio_Change() {
    // Set before doValues(), which uses knitratio for both the preview's proportions and the
    // height label.
    knitratio = NewSize::stitchRatio(popRatio->ListIndex());
    doValues(false);
}

void dlgNewSize::clothcol_Action(int segment) {
    // Segments 0 to 2 carry fixed colours; segment 3 opens the chooser, and without a choice there
    // clothcolor stays.
    if (segment >= 0 && segment < 3) clothcolor = kClothColours[segment];
    if (segment == 3)
        if (auto c = platform::chooseColour(clothcolor, Strings::get("mViewClothColor"))) clothcolor = *c;
    colchanged = true;
    ActRect->update();
}

// ---- design-area shape ----

void dlgNewSize::buildShapePreview() {
    const int b = int(NewSize::committedSize(lblApertureWidth->text()));
    // The first argument is true for the oval, and anything else is taken as the rectangle, so
    // callers make sure that the row is one of the two. A negative number from the field is raised
    // to 0.
    a_pic =
        NewSize::aperturePreview(PopupAPSTY->ListIndex() == kShapeOval, std::max(b, 0), int(sldwidth->value));
}

void dlgNewSize::PopupAPSTY_Change() {
    try {
        const int row = PopupAPSTY->ListIndex();
        if (row == NewSize::kShapeNone) {
            lblApertureWidth->setVisible(false);
            // When the field held text, this runs lblApertureWidth_TextChange() as well, which
            // also clears a_pic for this row.
            lblApertureWidth->setText(QString());
            a_pic = QImage();
        } else if (row == kShapeOval || row == kShapeRect) {
            a_pic = QImage();
            lblApertureWidth->setVisible(true);
            // Filling an empty field builds the preview through the field's handler. The direct
            // call below is needed for a field that already held a number, where no handler runs.
            if (lblApertureWidth->text().isEmpty()) lblApertureWidth->setText(QStringLiteral("10"));
            buildShapePreview();
        } else if (row == kShapePicture) {
            lblApertureWidth->setVisible(false);
            lblApertureWidth->setText(QString()); // clears a_pic when the field held text
            const QString file = platform::dialogs().openFile(
                Strings::get("lSelIm"), QString(),
                QStringLiteral("Pictures (*.png *.jpg *.gif *.tiff *.jpeg *.bmp *.pdf)"));
            // An empty name leaves a_pic as it stands: an earlier picture stays unless clearing
            // the field above has removed it.
            if (!file.isEmpty()) {
                if (QFileInfo(file).isFile()) a_pic = readShapePicture(file);
                if (!a_pic.isNull())
                    update();
                else
                    platform::showMessage(Strings::get("msgNotAPicture"));
            }
        }
        GroupBox1->update();
        ActRect->update();
    } catch (const std::exception& e) {
        // An exception here drops the whole dialog, while one in do_what_ok_does() keeps it open.
        Routines::WriteLog(QStringLiteral("Exception in opening pic ") + QString::fromUtf8(e.what()));
        drop();
    }
}

void dlgNewSize::lblApertureWidth_TextChange() {
    const int row = PopupAPSTY->ListIndex();
    // The range test needs the oval and rectangle rows to be neighbours, with the oval first.
    if (row < kShapeOval || row > kShapeRect)
        a_pic = QImage();
    else
        buildShapePreview();
    GroupBox1->update();
    ActRect->update();
}

QRect dlgNewSize::previewPictureRect() const {
    if (a_pic.isNull()) return {};
    const double cw = ActRect->width();
    const double ch = ActRect->height();
    const double rw = a_pic.width() / cw;
    const double rh = a_pic.height() / ch;
    // Fits the picture into the canvas with its proportions kept, starting at the top left. On a
    // canvas of 100 by 50, a picture of 400 by 100 has the ratios 4 and 2 and is drawn 100 by 25;
    // one of 200 by 200 has 2 and 4 and is drawn 50 by 50.
    if (rw > rh) return QRect(0, 0, int(cw), int(ch * rh / rw));
    return QRect(0, 0, int(cw * rw / rh), int(ch));
}

void dlgNewSize::ActRect_Paint(QPainter& g) {
    // The cloth is painted over the whole canvas first, so it shows wherever the picture does not
    // reach.
    g.fillRect(ActRect->rect(), clothcolor);
    if (a_pic.isNull()) return;
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(previewPictureRect(), a_pic);
}

// ---- border chooser ----

void dlgNewSize::DisclosureTriangle1_Action() {
    // Runs for ticking and unticking alike. Refilling drops the current row, so a border has to be
    // picked after the box was ticked.
    RefillList();
}

void dlgNewSize::RefillList() {
    // Emptied before anything can fail, so rows of another folder do not remain.
    lstBorders->clear();
    try {
        const QString folder = bPlastic ? mDefaults.shapesFolder : mDefaults.bordersFolder;
        // An empty path would make QDir list the current directory.
        if (folder.isEmpty()) return;
        const QFileInfoList items = QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot,
                                                               QDir::Name | QDir::IgnoreCase);
        const QColor ground = palette().color(QPalette::Dark);
        for (const QFileInfo& item : items) {
            const QString name = item.fileName();
            if (bPlastic) {
                if (!name.toUpper().endsWith(QLatin1String(".PNG"))) continue;
                // The item adds itself to the list given as its parent, which then owns it. It
                // gets no text or icon, as the delegate draws the shape through
                // lstBorders_CellTextPaint().
                auto* row = new QTreeWidgetItem(lstBorders);
                row->setData(0, kFileRole, item.absoluteFilePath());
            } else {
                if (!name.endsWith(QLatin1String(".border"), Qt::CaseInsensitive)) continue;
                auto* row = new QTreeWidgetItem(lstBorders);
                // 7 is the length of ".border": "Rose.border" has 11 characters, and the first 4
                // remain.
                row->setText(0, name.left(name.size() - 7));
                row->setData(0, kFileRole, item.absoluteFilePath());
                const QString file = item.absoluteFilePath();
                const QImage preview = Routines::theapp ? Routines::theapp->prevborder(file)
                                                        : borderPreview(file, ground, noPreviewPicture());
                row->setIcon(0, QIcon(QPixmap::fromImage(preview)));
                row->setTextAlignment(0, Qt::AlignCenter);
            }
        }
    } catch (const std::exception& e) {
        // Rows added before the failure stay in the list and can be chosen.
        Routines::WriteLog(QStringLiteral("Exception in refilllist 2 ") + QString::fromUtf8(e.what()));
    }
}

void dlgNewSize::lstBorders_CellTextPaint(QPainter& g, int row, QPoint at) const {
    // Border rows show their preview as an icon, so just the shape rows are drawn here.
    if (!bPlastic) return;
    const QTreeWidgetItem* item = lstBorders->topLevelItem(row);
    if (!item) return;
    const QString file = item->data(0, kFileRole).toString();
    if (file.isEmpty()) return;
    // Read at every paint, bounded; a shape that cannot be read shows nothing.
    const QImage picture = platform::readPicture(file, kMaxShapePixels);
    // Pictures up to 10 pixels wide are left out along with those that could not be read.
    if (picture.isNull() || picture.width() <= 10) return;
    QImage thumb(64, 64, QImage::Format_ARGB32);
    thumb.fill(Qt::transparent);
    {
        // The inner block ends this painter before the thumbnail is drawn to the cell.
        QPainter t(&thumb);
        t.setRenderHint(QPainter::SmoothPixmapTransform);
        // The picture is stretched to the full square, so a shape that is not square looks
        // distorted in the list; the file is not affected.
        t.drawImage(QRect(0, 0, 64, 64), picture);
    }
    g.drawImage(at, thumb);
}
