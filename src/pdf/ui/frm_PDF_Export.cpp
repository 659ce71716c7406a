/*
 * Runs the dialog in which a chart's PDF book is set up: it builds the panes, shows the stored
 * settings in them, counts pages and, on OK, confirms the choices. The order of construction is
 * fixed: controls, then signal handlers, then Event_Open, whose values therefore pass through
 * those handlers unless a signal blocker or a disabled widget holds them back. Many handlers write
 * straight into the shared PDFSettings; others only mark the page count stale, and opening the
 * thumbnail pane counts again when it is. For a count, a preset or the book, snapshot() reads the
 * controls in one go, and choices() turns that into a PdfDialogChoices. Event_Activate completes
 * the filling at the first show.
 */
#include "pdf/ui/frm_PDF_Export.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/SaveTarget.h"
#include "base/Strings.h"
#include "chart/NumberText.h"
#include "chart/StructureEdits.h"
#include "chart/Usage.h"
#include "controls/ControlPainting.h"
#include "controls/Theme.h"
#include "design/DesignWindow.h"
#include "pdf/PDFSettings.h"
#include "pdf/PdfChartPreparation.h"
#include "pdf/PdfSettingsFile.h"
#include "pdf/ui/PdfDialogPictures.h"
#include "pdf/ui/PdfExportEntry.h"
#include "platform/ColourChooser.h"
#include "platform/Dialogs.h"
#include "platform/FileReplace.h"
#include "platform/PopupMenu.h"
#include "render/Colourways.h"
#include "windows/frmFramedView.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// A canvas drawn by a function of the dialog.
class PaintBox : public QWidget {
public:
    // The function is called anew at each paint with a painter open on this widget and the
    // widget's present size. It may therefore read members of the dialog that are created after
    // the box, as long as they exist by the first paint. Nothing is cached: a handler that changes
    // what is drawn has to call update() on the box.
    PaintBox(QWidget* parent, std::function<void(QPainter&, QSize)> paint) : QWidget(parent), mPaint(std::move(paint)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        // An exception must not leave an event handler, since Qt cannot carry it through its event
        // loop. A failed drawing is logged and the canvas stays as far as it got.
        try {
            mPaint(g, size());
        } catch (const std::exception& e) {
            Routines::LogException(QStringLiteral("frm_PDF_Export paint"), QString::fromUtf8(e.what()));
        }
    }

private:
    std::function<void(QPainter&, QSize)> mPaint;
};

// Removes one occurrence, the first, and returns the text as it came when the part is not in it.
// withoutFirst("a:b:", ":") gives "ab:". Callers that want several marks gone nest the calls.
QString withoutFirst(QString text, const QString& part) {
    const qsizetype at = text.indexOf(part);
    if (at >= 0) text.remove(at, part.size());
    return text;
}

// The parent passed in owns the new widget, as Qt does for child widgets, so the dialog's raw
// pointers need no delete. The object name makes the widget findable with findChild, and it is the
// same as the member's name.
QCheckBox* box(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QCheckBox(caption, parent);
    b->setObjectName(name);
    return b;
}

QLineEdit* field(QWidget* parent, const QString& name, const QString& text = QString()) {
    auto* f = new QLineEdit(text, parent);
    f->setObjectName(name);
    return f;
}

QComboBox* popup(QWidget* parent, const QString& name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    return c;
}

// The hidden vertical header still governs the row heights: createKeyPane sets its row height
// through it.
QTableWidget* table(QWidget* parent, const QString& name) {
    auto* t = new QTableWidget(parent);
    t->setObjectName(name);
    t->verticalHeader()->hide();
    return t;
}

// The key list's cells with a rule down their right edge only: the columns are set apart, the rows
// not, as in the printed key.
class KeyColumnRules : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The normal cell is painted first, so the rule lies on top of its background and is not
    // covered by it. The table's own grid is switched off in createKeyPane; this line takes over
    // its colour by asking the style for the grid-line hint, which comes back as an int holding an
    // RGB value.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(p, option, index);
        const QWidget* view = option.widget;
        const QStyle* style = view ? view->style() : QApplication::style();
        p->save();
        p->setPen(QColor::fromRgba(QRgb(style->styleHint(QStyle::SH_Table_GridLineColor, &option, view))));
        // The right edge of the rectangle is still inside the cell, so the neighbour's background
        // does not paint over the rule.
        p->drawLine(option.rect.topRight(), option.rect.bottomRight());
        p->restore();
    }
};

// The pane list's rows: the pane's picture and name on the list's own grey, the chosen row on a
// darker band, never the style's highlight.
class PdfPaneRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws the whole row itself and does not call the base class, so the style adds neither a
    // highlight nor a focus frame. Anything a row has to show beyond its picture and name must be
    // drawn here.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect cell = option.rect;
        const bool dark = Theme::isMyDarkMode();
        const bool chosen = option.state & QStyle::State_Selected;
        p->save();
        p->fillRect(cell, dark ? Theme::darkcolor() : QColor(240, 240, 240));
        QColor text = dark ? QColor(192, 192, 192) : QColor(Qt::black);
        if (chosen) {
            // In the dark appearance the chosen row differs by its white text alone; the band is
            // painted in the light one.
            if (dark) {
                text = Qt::white;
            } else {
                p->fillRect(cell, QColor(192, 192, 192));
                text = Qt::black;
            }
        }
        // Everything scales with the row height h. At h = 48 the picture is a square of 38.4
        // starting 4.8 in from the left and the top, the name starts at x = 57.6 and its baseline
        // lies at y = 28.8. The 1.2 used here for the name's start is the same factor by which
        // fitRows and Event_Open work out the list's width; change them together.
        const int h = cell.height();
        const QImage icon = index.data(Qt::DecorationRole).value<QImage>();
        if (!icon.isNull())
            p->drawImage(QRectF(cell.left() + 0.1 * h, cell.top() + 0.1 * h, 0.8 * h, 0.8 * h), icon);
        p->setPen(text);
        p->setFont(option.font);
        p->drawText(QPointF(cell.left() + 1.2 * h, cell.top() + 0.6 * h), index.data(Qt::DisplayRole).toString());
        p->restore();
    }
};

// The pane list: its rows share the list's height, so the eight panes fill it at any window size.
class PdfPaneList : public QListWidget {
public:
    using QListWidget::QListWidget;
    // Divides the viewport's height by the number of rows, then widens the list and the window's
    // minimum to match. With 400 pixels and 8 rows each row gets 50; the remainder of an uneven
    // division stays empty at the bottom. It is called on each resize and once by Event_Open after
    // the rows are added.
    void fitRows() {
        if (count() == 0) return; // no rows: the height they would get is kept
        const int h = viewport()->height() / count();
        // With fewer pixels than rows the division gives 0; the rows then keep their last height.
        if (h <= 0) return;
        int widest = 0;
        for (int r = 0; r < count(); ++r) {
            // The hint is set only when it differs, so that a resize which leaves the row height
            // alone does not start another layout of the list.
            if (item(r)->sizeHint().height() != h) item(r)->setSizeHint(QSize(174, h));
            widest = std::max(widest, fontMetrics().horizontalAdvance(item(r)->text()));
        }
        // Taller rows push the names right (they start after the picture): the list widens with
        // them, never below its width at the design size.
        const int wide = std::max(199, int(1.2 * std::max(h, 48)) + widest + 12);
        // Changing the width resizes the list, which runs fitRows again through resizeEvent. The
        // second run finds the width already right and stops there. Example: rows of 80 and a
        // longest name of 120 give 96 + 120 + 12 = 228, and the window's minimum becomes 228 + 522
        // = 750.
        if (width() != wide) setFixedWidth(wide);
        // and the window with the list, so the panes beside it keep their 522
        if (QWidget* w = window(); w != this) w->setMinimumWidth(std::max(721, wide + 522));
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QListWidget::resizeEvent(event);
        fitRows();
    }
};

// A picture that illustrates the box beside it and never changes.
QLabel* pictureWell(QWidget* pane, const QString& name, QSize size, QImage (*draw)(QSize)) {
    // The drawing is made once, at the size the label is then fixed to. As draw is a plain
    // function pointer it cannot reach the dialog; a picture that follows a setting needs a
    // PaintBox or a new pixmap from a handler.
    auto* well = new QLabel(pane);
    well->setObjectName(name);
    well->setFixedSize(size);
    well->setPixmap(QPixmap::fromImage(draw(size)));
    return well;
}

// A caption of the dialog, named so that it can be found as the user sees it.
QLabel* caption(QWidget* pane, const QString& name, const QString& text) {
    auto* l = new QLabel(text, pane);
    l->setObjectName(name);
    l->setMinimumWidth(l->sizeHint().width()); // a crowded pane grows rather than cut it
    return l;
}

// A cell without an item counts as not ticked, so callers may ask before a table is filled.
bool ticked(const QTableWidget* t, int row, int column) {
    const QTableWidgetItem* item = t->item(row, column);
    return item && item->checkState() == Qt::Checked;
}

} // namespace

// A book passed in stays the caller's and has to outlive the dialog. Without one the dialog
// prepares its own from the window's chart and keeps it in ownBook. From then on exportChart is
// not null, which the handlers and Event_Open rely on.
frm_PDF_Export::frm_PDF_Export(DesignWindow& parentWin, QWidget* parent, Chart* book)
    : QDialog(parent), ParentWin(&parentWin), exportChart(book) {
    if (!exportChart) {
        // Whether the copy is cut to the used area is decided here, from the stored setting. The
        // width slider's range and the size shown beside the entire-chart box are taken from this
        // copy.
        ownBook = std::make_unique<Chart>(preparePdfChart(parentWin, settings().bUsedAreaOnly));
        exportChart = ownBook.get();
    }
    setObjectName(QStringLiteral("frm_PDF_Export"));
    setWindowTitle(QStringLiteral("PDF"));
    setMinimumSize(721, 446);
    resize(721, 446);
    setSizeGripEnabled(true);
    // The order matters: connectHandlers needs the widgets, and Event_Open counts on the handlers
    // to carry its values on, for instance to pick the first pane.
    createControls();
    connectHandlers();
    Event_Open();
}

frm_PDF_Export::~frm_PDF_Export() = default;

// The settings belong to the application and are created at the first request. Without an
// application object a single static set is used, shared by whatever dialogs exist. Callers get a
// writable reference to the live settings, so what a handler writes there takes effect at once and
// reject() does not take it back.
PDFSettings& frm_PDF_Export::settings() const {
    Kestrova* app = Routines::theapp;
    if (app && !app->pdfSetts) app->pdfSetts = std::make_unique<PDFSettings>();
    static PDFSettings fallback;
    return app ? *app->pdfSetts : fallback;
}

bool frm_PDF_Export::usesMetric() const {
    return Routines::theapp && Routines::theapp->bMetric;
}

// Marking the count stale also empties the page label, so an outdated number is not left standing;
// clearing the mark leaves the label as it is. The null test allows a call before the layout pane
// has been built. The counting itself waits until showPane(6).
void frm_PDF_Export::setNeedsCalc(bool stale) {
    mbNeedsCalc = stale;
    if (stale && lblPages) lblPages->clear();
}

// ---- controls ----

void frm_PDF_Export::createControls() {
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    ChoicesList = new PdfPaneList(this);
    ChoicesList->setObjectName(QStringLiteral("ChoicesList"));
    ChoicesList->setFixedWidth(199);
    ChoicesList->setFrameShape(QFrame::NoFrame);
    QFont listFont = ChoicesList->font();
    listFont.setPointSize(14);
    ChoicesList->setFont(listFont);
    ChoicesList->setItemDelegate(new PdfPaneRows(ChoicesList));
    PagePanel1 = new QStackedWidget(this);
    PagePanel1->setObjectName(QStringLiteral("PagePanel1"));
    // The order of these calls is the contract between the page list and the stack: showPane uses
    // the list's row as the stack's index. The rows are 0 layout, 1 style, 2 preview, 3 cover, 4
    // key, 5 information, 6 thumbnails, 7 colours. The names in Event_Open follow the same order,
    // and rows 1, 4 and 6 are used as plain numbers elsewhere.
    PagePanel1->addWidget(createLayoutPane());
    PagePanel1->addWidget(createStylePane());
    PagePanel1->addWidget(createPreviewPane());
    PagePanel1->addWidget(createCoverPane());
    PagePanel1->addWidget(createKeyPane());
    PagePanel1->addWidget(createInfoPane());
    PagePanel1->addWidget(createThumbPane());
    PagePanel1->addWidget(createColourPane());
    top->addWidget(ChoicesList);
    top->addWidget(PagePanel1, 1);
    // The page list and the panes reach the window's edges: the key pane's list fills the 522
    // points beside the page list.
    top->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, outer->contentsMargins().bottom());
    outer->addLayout(top, 1);

    auto* bottom = new QHBoxLayout;
    btnSetSave1 = new QPushButton(QStringLiteral("\u2699"), this);
    btnSetSave1->setObjectName(QStringLiteral("btnSetSave1"));
    btnSetSave1->setToolTip(Strings::get("mFileSave") + QStringLiteral(" / ") + Strings::get("mLoad4PDF"));
    brnCancel = new QPushButton(Strings::get("bCancel"), this);
    brnCancel->setObjectName(QStringLiteral("brnCancel"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    for (QPushButton* b : {btnSetSave1, brnCancel, btnOK}) {
        // The buttons do not take the keyboard focus, so a click on one leaves it in the field
        // being edited, and none of them turns into the dialog's automatic default button.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
    }
    brnCancel->setMinimumWidth(100);
    btnOK->setMinimumWidth(100);
    // The outer layout has no side margins, so the button row brings its own.
    bottom->setContentsMargins(9, 0, 9, 0);
    bottom->addWidget(btnSetSave1);
    bottom->addStretch(1);
    bottom->addWidget(brnCancel);
    bottom->addWidget(btnOK);
    outer->addLayout(bottom);
}

QWidget* frm_PDF_Export::createLayoutPane() {
    auto* pane = new QWidget;
    auto* g = new QGridLayout(pane);
    // Draws from previewLayout, which shapechange() fills for the size of this canvas whenever the
    // page size, a margin or the window changes. The four margin bands overlap in the corners;
    // being one opaque colour, they show no seam there.
    miniPreview = new PaintBox(pane, [this](QPainter& p, QSize size) {
        p.fillRect(QRect(QPoint(0, 0), size), QColor(192, 192, 192));
        const QRectF page(previewLayout.page);
        p.fillRect(page, Qt::white);
        const QColor band(192, 192, 240);
        const double l = page.left(), t = page.top(), w = page.width(), h = page.height();
        p.fillRect(QRectF(l, t, previewLayout.marginleft, h), band);
        p.fillRect(QRectF(l, t, w, previewLayout.Margintop), band);
        p.fillRect(QRectF(l + w - previewLayout.Marginright + 1, t, previewLayout.Marginright, h), band);
        p.fillRect(QRectF(l, t + h - previewLayout.marginbottom + 1, w, previewLayout.marginbottom), band);
    });
    miniPreview->setObjectName(QStringLiteral("miniPreview"));
    miniPreview->setFixedSize(100, 100);
    g->addWidget(miniPreview, 0, 0, 4, 1, Qt::AlignTop);
    cmbPage = popup(pane, QStringLiteral("cmbPage"));
    g->addWidget(cmbPage, 0, 1, 1, 4);
    g->addWidget(new QLabel(Strings::get("lMargin"), pane), 1, 1);
    // The three arrays run in step: left, right, top, bottom. The first holds the addresses of the
    // member pointers, so the loop can create each field and store it in its member. The 0.5 put
    // in is replaced when Event_Open shows the stored margins.
    QLineEdit** margins[4] = {&txtlmargin, &txtrmargin, &txttmargin, &txtbmargin};
    const char* marginNames[4] = {"txtlmargin", "txtrmargin", "txttmargin", "txtbmargin"};
    const char* sides[4] = {"lDirectionLeft", "lDirectionRight", "lDirectionTop", "lDirectionBottom"};
    for (int i = 0; i < 4; ++i) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(Strings::get(sides[i]), pane));
        *margins[i] = field(pane, QString::fromLatin1(marginNames[i]), QStringLiteral("0.5"));
        (*margins[i])->setMaxLength(6);
        // Typed: digits, the separator and two decimals, no sign. Three whole digits, so that every
        // margin the dialog writes itself (up to the cap, 200.00) can be edited a key at a time.
        (*margins[i])->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("\\d{0,3}(%1\\d{0,2})?")
                                   .arg(QRegularExpression::escape(QLocale().decimalPoint()))),
            *margins[i]));
        row->addWidget(*margins[i]);
        lblunit[size_t(i)] = new QLabel(QStringLiteral("mm"), pane);
        lblunit[size_t(i)]->setObjectName(QStringLiteral("lblunit%1").arg(i));
        row->addWidget(lblunit[size_t(i)]);
        // Two margins to a line: i = 0 and 1 land in row 2 at columns 1 and 3, i = 2 and 3 in row
        // 3 at the same columns.
        g->addLayout(row, 2 + i / 2, 1 + (i % 2) * 2, 1, 2);
    }
    ImageWell4 = new QLabel(pane);
    ImageWell4->setObjectName(QStringLiteral("ImageWell4"));
    ImageWell4->setFixedSize(100, 70);
    ImageWell4->setPixmap(QPixmap::fromImage(pdfWidthIllustration(ImageWell4->size(), true)));
    g->addWidget(ImageWell4, 4, 0);
    auto* widthCaption = new QLabel(Strings::get("lWidthPage"), pane);
    g->addWidget(widthCaption, 4, 1, 1, 2);
    lblSizeOfSquare = new QLabel(pane);
    lblSizeOfSquare->setObjectName(QStringLiteral("lblSizeOfSquare"));
    g->addWidget(lblSizeOfSquare, 4, 3, 1, 2);
    SizeSlider = new QSlider(Qt::Horizontal, pane);
    SizeSlider->setObjectName(QStringLiteral("SizeSlider"));
    // The upper end is provisional. Event_Open lowers or raises it to the width of the book's
    // chart, and from then on a value set above it is held to that width by the slider.
    SizeSlider->setRange(10, 999);
    SizeSlider->setValue(200);
    g->addWidget(SizeSlider, 5, 1, 1, 2);
    lblWidtha = field(pane, QStringLiteral("lblWidtha"), QStringLiteral("70"));
    // Three characters, so 999 is the largest width the field can hold; the same number is what
    // the entire-chart box writes into it.
    lblWidtha->setMaxLength(3);
    g->addWidget(lblWidtha, 5, 3);
    PreviewIt = new QToolButton(pane);
    PreviewIt->setObjectName(QStringLiteral("PreviewIt"));
    PreviewIt->setIcon(QIcon(QPixmap::fromImage(pdfPageMapIcon(QSize(29, 25)))));
    PreviewIt->setIconSize(QSize(29, 25));
    PreviewIt->setToolTip(Strings::get("mViewThumb"));
    g->addWidget(PreviewIt, 5, 4);
    chkEntire = box(pane, QStringLiteral("chkEntire"), Strings::get("lEntire"));
    g->addWidget(chkEntire, 6, 1, 1, 4);
    chkUsedOnly = box(pane, QStringLiteral("chkUsedOnly"), Strings::get("mOnlyUsedArea"));
    g->addWidget(chkUsedOnly, 7, 1, 1, 4);
    lblPages = new QLabel(pane);
    lblPages->setObjectName(QStringLiteral("lblPages"));
    lblPages->setAlignment(Qt::AlignCenter);
    g->addWidget(lblPages, 8, 0);
    txtOverlap = field(pane, QStringLiteral("txtOverlap"), QStringLiteral("0"));
    // One digit only; the handler brings a digit above 5 down to 5.
    txtOverlap->setMaxLength(1);
    txtOverlap->setPlaceholderText(QStringLiteral("#"));
    g->addWidget(txtOverlap, 8, 1);
    g->addWidget(new QLabel(Strings::get("lOverLap"), pane), 8, 2);
    g->addWidget(new QLabel(Strings::get("lColor"), pane), 8, 3, Qt::AlignRight);
    overColor = new QToolButton(pane);
    overColor->setObjectName(QStringLiteral("overColor"));
    overColor->setMinimumSize(60, 28);
    g->addWidget(overColor, 8, 4);
    g->setRowStretch(9, 1);
    return pane;
}

QWidget* frm_PDF_Export::createStylePane() {
    auto* pane = new QWidget;
    auto* g = new QGridLayout(pane);
    const char* styles[8] = {"msColorBlock",     "msBlackSym", "msColorSym", "msSymOnColor",
                             "msStitchesString", "mTent",      "lErase2",    "msBalloons"};
    for (int i = 0; i < 8; ++i) {
        // The index i has a fixed meaning across the dialog: the same position is used in the
        // array of bWants settings, in the snapshot's options and in the miniature below. The
        // boxes fill the grid column by column: i = 5 stands in row 1 of column 1.
        chkOptions[size_t(i)] = box(pane, QStringLiteral("chkOptions%1").arg(i), Strings::get(styles[i]));
        g->addWidget(chkOptions[size_t(i)], i % 4, i / 4);
    }
    // Miniature of a chart page. Some of the controls it reads are created further down in this
    // function; that works because they are looked up at paint time. Its fixed geometry is four by
    // four cells of 17 pixels starting at 16, so the grid ends at 16 + 4 * 17 = 84.
    miniPreviewMain = new PaintBox(pane, [this](QPainter& p, QSize size) {
        p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        // The symbol's side follows the symbol scale in per cent and is centred in the cell's 16
        // pixels: at 75 the side is 12 and the inset d is 2.
        const int s = int(settings().pdfScale * 16 / 100);
        const int d = int((16 - s) / 2);
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 4; ++b) {
                const QRect cell(16 + 17 * a, 16 + 17 * b, 17, 17);
                // Only one style fits into the miniature. The first ticked one in the order 1, 2,
                // 3, 4 decides; when none of these is ticked, plain colour blocks are drawn,
                // whatever the other boxes say.
                if (chkOptions[1]->isChecked())
                    p.fillRect(QRect(cell.topLeft() + QPoint(d, d), QSize(s, s)), Qt::black);
                else if (chkOptions[2]->isChecked())
                    p.fillRect(QRect(cell.topLeft() + QPoint(d, d), QSize(s, s)), QColor(32, 125, 222));
                else if (chkOptions[3]->isChecked()) {
                    p.fillRect(QRect(cell.topLeft(), QSize(16, 16)), QColor(255, 0, 0));
                    p.fillRect(QRect(cell.topLeft() + QPoint(d, d), QSize(s, s)), Qt::black);
                } else if (chkOptions[4]->isChecked()) {
                    p.setPen(QPen(QColor(32, 125, 222), 3));
                    p.drawLine(cell.topLeft() + QPoint(3, 3), cell.bottomRight() - QPoint(3, 3));
                    p.drawLine(cell.topRight() + QPoint(-3, 3), cell.bottomLeft() + QPoint(3, -3));
                } else
                    p.fillRect(cell, QColor(32, 125, 222));
            }
        if (chkGrid->isChecked()) {
            // Five lines bound four cells, at 16, 33, 50, 67 and 84. The middle one, i = 2, turns
            // red when centre lines are wanted; as it is drawn with the grid, switching the grid
            // off hides it too.
            for (int i = 0; i <= 5 - 1; ++i) {
                const bool centre = i == 2 && chkCentres->isChecked();
                p.setPen(QPen(centre ? QColor(255, 0, 0) : settings().pdfThnColor, 1));
                p.drawLine(16 + 17 * i, 16, 16 + 17 * i, 84);
                p.drawLine(16, 16 + 17 * i, 84, 16 + 17 * i);
            }
            p.setPen(settings().pdfThkColor);
            p.setBrush(Qt::NoBrush);
            p.drawRect(16, 16, 68, 68);
            // A second frame one pixel further out makes the border look heavier, but only when
            // the chosen thick width really is greater than the thin one. Both are compared as
            // numbers read from the combo texts.
            if (cmbThin->currentText().toDouble() < cmbThick->currentText().toDouble()) p.drawRect(15, 15, 70, 70);
        }
        p.setPen(Qt::black);
        QFont f = p.font();
        f.setPixelSize(6);
        p.setFont(f);
        if (chknumbers->isChecked())
            for (int k = 0; k <= 4; ++k) {
                p.drawText(12 + 17 * k, 13, QString::number(k));
                p.drawText(9, 12 + 17 * k, QString::number(k));
            }
        if (chkPages->isChecked()) p.drawText(80, 95, QStringLiteral("page 1"));
        if (chkCopyrite->isChecked()) p.drawText(3, 95, QStringLiteral("\u00A9 2026"));
        f.setPixelSize(8);
        p.setFont(f);
        if (chkTitle->isChecked()) p.drawText(30, 7, QStringLiteral("My Design"));
    });
    miniPreviewMain->setObjectName(QStringLiteral("miniPreviewMain"));
    miniPreviewMain->setFixedSize(100, 100);
    g->addWidget(miniPreviewMain, 0, 2, 4, 1);
    chkGrid = box(pane, QStringLiteral("chkGrid"), Strings::get("mGrid"));
    chkDashed = box(pane, QStringLiteral("chkDashed"), Strings::get("szDash"));
    g->addWidget(chkGrid, 4, 0);
    cmbThick = popup(pane, QStringLiteral("cmbThick"));
    cmbThin = popup(pane, QStringLiteral("cmbThin"));
    // The numbers run against the order on screen: Canvas1 holds the colour of the thin lines and
    // Canvas2 that of the thick ones. paintSwatch also picks its sizes by these two pointers.
    Canvas1 = new QToolButton(pane);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas2 = new QToolButton(pane);
    Canvas2->setObjectName(QStringLiteral("Canvas2"));
    // Each width with its caption and colour; the thin lines' with the dash choice.
    auto* thick = new QHBoxLayout;
    thick->addWidget(caption(pane, QStringLiteral("StaticText4"), Strings::get("cThickLineWidth")));
    thick->addWidget(cmbThick);
    thick->addWidget(Canvas2);
    thick->addStretch(1);
    auto* thin = new QHBoxLayout;
    thin->addWidget(caption(pane, QStringLiteral("StaticText5"), Strings::get("cThinLineWidth")));
    thin->addWidget(cmbThin);
    thin->addWidget(Canvas1);
    thin->addWidget(chkDashed);
    thin->addStretch(1);
    g->addLayout(thick, 5, 0, 1, 3);
    g->addLayout(thin, 6, 0, 1, 3);
    chknumbers = box(pane, QStringLiteral("chknumbers"), Strings::get("mViewRowCol"));
    FromBott = box(pane, QStringLiteral("FromBott"), Strings::get("mFromBott"));
    chkCentres = box(pane, QStringLiteral("chkCentres"), Strings::get("lPrintcentres"));
    chkPages = box(pane, QStringLiteral("chkPages"), Strings::get("mFileprint1"));
    chkTitle = box(pane, QStringLiteral("chkTitle"), Strings::get("ltitle"));
    chkCopyrite = box(pane, QStringLiteral("chkCopyrite"), Strings::get("psCopyright"));
    // The long captions get the width of two columns, so they stand whole.
    g->addWidget(chknumbers, 7, 0);
    g->addWidget(FromBott, 7, 1, 1, 2);
    g->addWidget(chkCentres, 8, 0);
    cmbXOffset = popup(pane, QStringLiteral("cmbXOffset"));
    cmbYOffset = popup(pane, QStringLiteral("cmbYOffset"));
    auto* offsets = new QHBoxLayout;
    offsets->addWidget(caption(pane, QStringLiteral("Label9"), QStringLiteral("Centre Line Offset")));
    offsets->addWidget(caption(pane, QStringLiteral("Label10"), QStringLiteral("X")));
    offsets->addWidget(cmbXOffset);
    offsets->addWidget(caption(pane, QStringLiteral("Label11"), QStringLiteral("Y")));
    offsets->addWidget(cmbYOffset);
    offsets->addStretch(1);
    g->addLayout(offsets, 9, 0, 1, 3);
    g->addWidget(chkPages, 8, 1);
    txtTitle = field(pane, QStringLiteral("txtTitle"));
    txtCopyrite = field(pane, QStringLiteral("txtCopyrite"));
    g->addWidget(chkTitle, 10, 0);
    g->addWidget(txtTitle, 10, 1, 1, 2);
    g->addWidget(chkCopyrite, 11, 0);
    g->addWidget(txtCopyrite, 11, 1, 1, 2);
    auto* ends = new QHBoxLayout;
    auto* endsCaption = caption(pane, QStringLiteral("StaticText52"), Strings::get("tBackStitch"));
    endsCaption->setAlignment(Qt::AlignCenter);
    ends->addWidget(endsCaption);
    for (int i = 0; i < 3; ++i) {
        // Pictures of the ends as the book draws them, so the button chosen is the look printed.
        LineEnds[size_t(i)] = new QPushButton(pane);
        LineEnds[size_t(i)]->setIcon(QIcon(QPixmap::fromImage(pdfLineEndPicture(i, QSize(48, 16)))));
        LineEnds[size_t(i)]->setIconSize(QSize(48, 16));
        LineEnds[size_t(i)]->setObjectName(QStringLiteral("LineEnds%1").arg(i));
        LineEnds[size_t(i)]->setCheckable(true);
        ends->addWidget(LineEnds[size_t(i)]);
    }
    ends->addStretch(1);
    g->addLayout(ends, 12, 0, 1, 3);
    g->setRowStretch(13, 1);
    return pane;
}

QWidget* frm_PDF_Export::createPreviewPane() {
    auto* pane = new QWidget;
    auto* g = new QGridLayout(pane);
    auto* previewCaption = caption(pane, QStringLiteral("StaticText3"), Strings::get("lPreview2"));
    QFont captionFont = previewCaption->font();
    captionFont.setPointSize(12);
    previewCaption->setFont(captionFont);
    g->addWidget(previewCaption, 0, 0, 1, 2);
    cmbPreview = popup(pane, QStringLiteral("cmbPreview"));
    g->addWidget(cmbPreview, 1, 0);
    // Row 6 of cmbPreview is the framed view; the same number is used in its handler, in
    // GetAFramedView and in btnOK_action. A new row in front of it would have to change all of
    // them.
    miniPreviewMain1 = new PaintBox(pane, [this](QPainter& p, QSize size) {
        const QRect all(QPoint(0, 0), size);
        const QImage& picture = settings().previewpicture;
        // The framed view once made; before that a hint of it; for the other styles the preview page.
        if (cmbPreview->currentIndex() == 6)
            p.drawImage(all, picture.isNull() ? pdfFramedViewHint(size) : picture);
        else
            p.drawImage(all, pdfPreviewIllustration(size));
    });
    miniPreviewMain1->setObjectName(QStringLiteral("miniPreviewMain1"));
    miniPreviewMain1->setFixedSize(150, 150);
    g->addWidget(miniPreviewMain1, 2, 0);
    btnGenerateFramed = new QPushButton(Strings::get("FramedView"), pane);
    btnGenerateFramed->setObjectName(QStringLiteral("btnGenerateFramed"));
    g->addWidget(btnGenerateFramed, 1, 1);
    chkPrintMap = box(pane, QStringLiteral("chkPrintMap"), Strings::get("lAddPageMap"));
    chkColorways = box(pane, QStringLiteral("chkColorways"), Strings::get("mColorways"));
    imgColorways = new QLabel(pane);
    imgColorways->setObjectName(QStringLiteral("imgColorways"));
    imgColorways->setFixedSize(60, 20);
    imgColorways->setPixmap(QPixmap::fromImage(pdfColourwaysIllustration(imgColorways->size())));
    // The page map page's picture over its box.
    g->addWidget(pictureWell(pane, QStringLiteral("ImageWell3"), QSize(100, 136), pdfPageMapIcon), 3, 0);
    g->addWidget(chkPrintMap, 4, 0);
    g->addWidget(chkColorways, 5, 0);
    g->addWidget(imgColorways, 5, 1);
    g->setRowStretch(6, 1);
    return pane;
}

QWidget* frm_PDF_Export::createCoverPane() {
    auto* pane = new QWidget;
    auto* g = new QGridLayout(pane);
    chkCover = box(pane, QStringLiteral("chkCover"), Strings::get("lCoverPage"));
    strCoverFile = field(pane, QStringLiteral("strCoverFile"));
    // Read-only: a path comes in through the file chooser, the stored settings or a preset, not by
    // typing, so the handlers see whole paths and no half-typed ones.
    strCoverFile->setReadOnly(true);
    btnGetCoverPage = new QPushButton(QStringLiteral("..."), pane);
    btnGetCoverPage->setObjectName(QStringLiteral("btnGetCoverPage"));
    chkCoverFooter = box(pane, QStringLiteral("chkCoverFooter"), Strings::get("lFooterPage"));
    strCoverFileFooter = field(pane, QStringLiteral("strCoverFileFooter"));
    strCoverFileFooter->setReadOnly(true);
    btnGetFooterPage = new QPushButton(QStringLiteral("..."), pane);
    btnGetFooterPage->setObjectName(QStringLiteral("btnGetFooterPage"));
    g->addWidget(pictureWell(pane, QStringLiteral("ImageWell2"), QSize(96, 72), pdfCoverIllustration), 0, 0);
    g->addWidget(chkCover, 1, 0);
    g->addWidget(strCoverFile, 2, 0);
    g->addWidget(btnGetCoverPage, 2, 1);
    g->addWidget(chkCoverFooter, 3, 0);
    g->addWidget(strCoverFileFooter, 4, 0);
    g->addWidget(btnGetFooterPage, 4, 1);
    chkSorter = box(pane, QStringLiteral("chkSorter"), Strings::get("tThreadSorter"));
    auto* sorter = new QGridLayout;
    sorter->addWidget(pictureWell(pane, QStringLiteral("ImageWell8"), QSize(100, 117), pdfSorterIllustration), 0, 0, 2,
                      1);
    sorter->addWidget(chkSorter, 0, 1);
    ctrlCols = new QButtonGroup(pane);
    ctrlCols->setObjectName(QStringLiteral("ctrlCols"));
    auto* segments = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        // The group's ids run from 0 to 3 and stand for 2 to 5 columns: the caption is id + 2, and
        // the handler stores the same sum. Event_Activate goes the other way and subtracts 2.
        auto* b = new QToolButton(pane);
        b->setText(QString::number(i + 2));
        b->setCheckable(true);
        b->setObjectName(QStringLiteral("ctrlCols%1").arg(i));
        ctrlCols->addButton(b, i);
        segments->addWidget(b);
    }
    ctrlCols->setExclusive(true);
    segments->addWidget(caption(pane, QStringLiteral("Label8"), Strings::get("lColumns")));
    segments->addStretch(1);
    sorter->addLayout(segments, 1, 1);
    sorter->setColumnStretch(1, 1);
    g->addLayout(sorter, 5, 0, 1, 2);
    g->setRowStretch(6, 1);
    return pane;
}

QWidget* frm_PDF_Export::createKeyPane() {
    auto* pane = new QWidget;
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    auto* g = new QGridLayout;
    g->setContentsMargins(9, 9, 9, 0);
    column->addLayout(g, 1);
    chkKey = box(pane, QStringLiteral("chkKey"), Strings::get("lPrintKey1"));
    chkKeyPerPage = box(pane, QStringLiteral("chkKeyPerPage"), Strings::get("mEveryPage"));
    ImageWell6 = new QLabel(pane);
    ImageWell6->setObjectName(QStringLiteral("ImageWell6"));
    ImageWell6->setFixedSize(80, 56);
    ImageWell6->setPixmap(QPixmap::fromImage(pdfKeyIllustration(ImageWell6->size(), false)));
    g->addWidget(chkKey, 0, 0);
    g->addWidget(chkKeyPerPage, 0, 1);
    g->addWidget(ImageWell6, 0, 2);
    // This box and the four like it have no caption of their own: the field beside each holds the
    // column's heading, which the user may change.
    chkThreadnumber = box(pane, QStringLiteral("chkThreadnumber"), QString());
    txtNumber = field(pane, QStringLiteral("txtNumber"));
    chkName = box(pane, QStringLiteral("chkName"), QString());
    txtName = field(pane, QStringLiteral("txtName"));
    chkComments = box(pane, QStringLiteral("chkComments"), QString());
    txtComments = field(pane, QStringLiteral("txtComments"));
    chkEstimate = box(pane, QStringLiteral("chkEstimate"), QString());
    txtEstimates = field(pane, QStringLiteral("txtEstimates"));
    chkStitches = box(pane, QStringLiteral("chkStitches"), QString());
    txtWhatIsAStitch = field(pane, QStringLiteral("txtWhatIsAStitch"));
    // An emptied heading field shows the heading the book then takes.
    txtNumber->setPlaceholderText(Strings::get("lNumber"));
    txtName->setPlaceholderText(Strings::get("lname"));
    txtComments->setPlaceholderText(Strings::get("lComments"));
    txtEstimates->setPlaceholderText(Strings::get("msEstLength"));
    // Each pair becomes one line of the grid, in rows 1 to 5. The captioned boxes further down use
    // the same rows in column 2, so another pair here would reach the row of the size line.
    const std::pair<QCheckBox*, QLineEdit*> headed[] = {{chkThreadnumber, txtNumber}, {chkName, txtName},
                                                        {chkComments, txtComments}, {chkEstimate, txtEstimates},
                                                        {chkStitches, txtWhatIsAStitch}};
    int row = 1;
    for (const auto& [b, f] : headed) {
        g->addWidget(b, row, 0);
        g->addWidget(f, row, 1);
        ++row;
    }
    chkStrands = box(pane, QStringLiteral("chkStrands"), Strings::get("lStrands"));
    chkKnots = box(pane, QStringLiteral("chkKnots"), Strings::get("tFK1"));
    chkBeads = box(pane, QStringLiteral("chkBeads"), Strings::get("tBeads"));
    chkBacksKey = box(pane, QStringLiteral("chkBacksKey"), Strings::get("bskey"));
    chkSkeins = box(pane, QStringLiteral("chkSkeins"), Strings::get("lPdfSkeins"));
    chkPDFSize = box(pane, QStringLiteral("chkPDFSize"), Strings::get("tSubtitle"));
    txtSizeDetails = field(pane, QStringLiteral("txtSizeDetails"));
    txtSizeDetails->setMaxLength(50);
    for (QLineEdit* heading : {txtNumber, txtName, txtComments, txtEstimates, txtWhatIsAStitch})
        heading->setMaxLength(20);
    g->addWidget(chkStrands, 1, 2);
    g->addWidget(chkKnots, 2, 2);
    g->addWidget(chkBeads, 3, 2);
    g->addWidget(chkBacksKey, 4, 2);
    g->addWidget(chkSkeins, 5, 2);
    g->addWidget(chkPDFSize, 6, 0);
    g->addWidget(txtSizeDetails, 6, 1);
    cmbFontSize = popup(pane, QStringLiteral("cmbFontSize"));
    for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22})
        cmbFontSize->addItem(QString::number(size));
    cmbFontSize->setCurrentIndex(4); // 12, kept when the stored size is none of these
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(caption(pane, QStringLiteral("Label5"), Strings::get("lSize")));
    fontRow->addWidget(cmbFontSize);
    fontRow->addStretch(1);
    g->addLayout(fontRow, 6, 2);
    keyHint = caption(pane, QStringLiteral("Label6"), Strings::get("CanResize"));
    keyHint->setAlignment(Qt::AlignCenter);
    g->addWidget(keyHint, 7, 0, 1, 3);
    // The key list at the size, font and row height the printed key is planned in: a dozen rows,
    // one line each, and its columns at the widths the book scales to the page.
    KeyPreviewList = table(pane, QStringLiteral("KeyPreviewList"));
    // The list starts disabled and is enabled at the first visit to the key pane or by OK.
    // btnOK_action takes the disabled state as the sign that the pane was not opened and refills
    // the list then.
    KeyPreviewList->setEnabled(false);
    KeyPreviewList->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                    QAbstractItemView::EditKeyPressed);
    KeyPreviewList->setFixedSize(522, 141);
    KeyPreviewList->setFont(ControlPainting::font(QStringLiteral("Arial"), 8));
    KeyPreviewList->horizontalHeader()->setFont(KeyPreviewList->font());
    // The minimum goes down first, so that a row height of 10 lies within what the header allows.
    KeyPreviewList->verticalHeader()->setMinimumSectionSize(1);
    KeyPreviewList->verticalHeader()->setDefaultSectionSize(10);
    KeyPreviewList->setWordWrap(false);
    // A scroll bar that is always present keeps the room for the columns the same however many
    // rows the key has.
    KeyPreviewList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    KeyPreviewList->setSelectionMode(QAbstractItemView::SingleSelection);
    KeyPreviewList->setShowGrid(false);
    KeyPreviewList->setItemDelegate(new KeyColumnRules(KeyPreviewList));
    // The signal comes for widths set by code as well as for those the user drags, so each
    // setColumnWidth that changes a width also refits the headings.
    connect(KeyPreviewList->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { fitKeyHeadings(); });
    column->addWidget(KeyPreviewList);
    return pane;
}

// A heading wider than its column is written smaller until it fits, so a narrow column still
// shows its whole heading.
void frm_PDF_Export::fitKeyHeadings() {
    // Each heading starts again from the header's own font, not from the size it had last, so a
    // heading that was shrunk grows back when its column is widened. The room is the column less
    // the margins on both sides and 2 pixels: a column of 40 with a margin of 4 leaves 30.
    QHeaderView* header = KeyPreviewList->horizontalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QFont base = header->font();
    for (int c = 0; c < KeyPreviewList->columnCount(); ++c) {
        QTableWidgetItem* h = KeyPreviewList->horizontalHeaderItem(c);
        if (!h) continue;
        const int room = KeyPreviewList->columnWidth(c) - 2 * margin - 2;
        QFont f = base;
        // QFontInfo is asked because a font set in points reports no pixel size of its own.
        int pixels = QFontInfo(base).pixelSize();
        // Shrinking stops at 4 pixels even if the heading is still too wide, which also ends the
        // loop for a column with no room at all.
        while (pixels > 4 && QFontMetrics(f).horizontalAdvance(h->text()) > room) {
            --pixels;
            f.setPixelSize(pixels);
        }
        h->setFont(f);
    }
}

QWidget* frm_PDF_Export::createInfoPane() {
    auto* pane = new QWidget;
    auto* g = new QGridLayout(pane);
    g->addWidget(new QLabel(Strings::get("tAuthor"), pane), 0, 0);
    txtpdfAuthor = field(pane, QStringLiteral("txtpdfAuthor"));
    g->addWidget(txtpdfAuthor, 0, 1);
    JpgCompress = popup(pane, QStringLiteral("JpgCompress"));
    for (int q : {100, 90, 80, 70, 60, 50})
        JpgCompress->addItem(QString::number(q));
    g->addWidget(new QLabel(Strings::get("lPdfJpegQuality"), pane), 1, 0);
    auto* quality = new QHBoxLayout;
    quality->addWidget(JpgCompress);
    quality->addWidget(caption(pane, QStringLiteral("Label4"), QStringLiteral("Compression")));
    quality->addStretch(1);
    g->addLayout(quality, 1, 1);
    txtNotes = new QPlainTextEdit(pane);
    txtNotes->setObjectName(QStringLiteral("txtNotes"));
    g->addWidget(caption(pane, QStringLiteral("Label7"), QStringLiteral("Notes")), 2, 0, Qt::AlignTop);
    g->addWidget(txtNotes, 2, 1);
    lstStitchExcludes = table(pane, QStringLiteral("lstStitchExcludes"));
    lstStitchExcludes->setColumnCount(2);
    lstStitchExcludes->setRowCount(kPdfIncludeRows);
    lstStitchExcludes->horizontalHeader()->hide();
    // The row number is the index under which snapshot() stores the tick in its included array, so
    // the order of these names is part of the meaning and must match whatever reads that array.
    // The array's length comes from kPdfIncludeRows; a missing name would leave a row with an
    // empty caption.
    const QString kinds[kPdfIncludeRows] = {Strings::get("tFullStitch") + QStringLiteral(" / ") + Strings::get("msBalloons"),
                                            Strings::get("tHalfStitch"),
                                            Strings::get("tBackStitch"),
                                            Strings::get("Special"),
                                            QStringLiteral("Images"),
                                            Strings::get("tBeads"),
                                            QStringLiteral("Bugles"),
                                            Strings::get("tFK1"),
                                            Strings::get("lComments")};
    for (int r = 0; r < kPdfIncludeRows; ++r) {
        lstStitchExcludes->setItem(r, 0, new QTableWidgetItem(kinds[r]));
        auto* item = new QTableWidgetItem;
        // The flags leave out editing: the cell can be ticked but not typed into. Rows start
        // ticked, that is, included.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        lstStitchExcludes->setItem(r, 1, item);
    }
    lstStitchExcludes->setColumnWidth(0, 200);
    // The table and its caption stay hidden until the first activation shows them.
    lstStitchExcludes->setVisible(false);
    lblInclude = caption(pane, QStringLiteral("lblInclude"), Strings::get("tOmit"));
    lblInclude->setVisible(false);
    g->addWidget(lblInclude, 3, 0, Qt::AlignTop);
    g->addWidget(lstStitchExcludes, 3, 1);
    return pane;
}

QWidget* frm_PDF_Export::createThumbPane() {
    auto* pane = new QWidget;
    auto* v = new QVBoxLayout(pane);
    // Reads the picture from the temporary folder at each paint. CalcPages deletes that file
    // before a count and asks for a repaint after it, so a count that makes no picture leaves the
    // canvas empty instead of showing the previous one. No file, or one that cannot be decoded,
    // draws nothing.
    PreviewCanvas1 = new PaintBox(pane, [](QPainter& p, QSize) {
        Kestrova* app = Routines::theapp;
        if (!app) return;
        const QString path = QDir(app->folder_temp).filePath(QStringLiteral("Thumb.PNG"));
        if (!QFileInfo::exists(path)) return;
        QImageReader reader(path);
        const QImage image = reader.read();
        if (image.isNull()) return;
        p.drawImage(pdfThumbnailRect(image.width(), image.height()), image);
    });
    PreviewCanvas1->setObjectName(QStringLiteral("PreviewCanvas1"));
    PreviewCanvas1->setFixedSize(300, 300);
    v->addWidget(PreviewCanvas1, 0, Qt::AlignCenter);
    return pane;
}

QWidget* frm_PDF_Export::createColourPane() {
    auto* pane = new QWidget;
    auto* v = new QVBoxLayout(pane);
    lstDisplaymode = table(pane, QStringLiteral("lstDisplaymode"));
    // Column 0 is the label; columns 1 to 5 are the display modes 0 to 4, hence the column - 1 and
    // c - 1 wherever cells and displayModes meet.
    lstDisplaymode->setColumnCount(6);
    lstDisplaymode->setHorizontalHeaderLabels({QStringLiteral(" "), QStringLiteral("Normal"), QStringLiteral("Alt"),
                                               QStringLiteral("Pale"), QStringLiteral("Grey"), QStringLiteral("White")});
    lstDisplaymode->setColumnWidth(0, 150);
    for (int c = 1; c < 6; ++c)
        lstDisplaymode->setColumnWidth(c, 56);
    v->addWidget(lstDisplaymode);
    return pane;
}

void frm_PDF_Export::paintSwatch(QToolButton* swatch, const QColor& colour) {
    // The grid-line swatches are framed and carry the colour picture, so they show as buttons and a
    // near-white colour still shows; the overlap swatch is the colour alone.
    const bool framed = swatch == Canvas1 || swatch == Canvas2;
    const QSize size = swatch == Canvas1 ? QSize(65, 28) : swatch == Canvas2 ? QSize(64, 26) : QSize(60, 28);
    // The pixmap is made in device pixels and then told its ratio, so the painting below can go on
    // in logical units and stay sharp. At a ratio of 2 a swatch of 60 x 28 has 120 x 56 real
    // pixels.
    const qreal ratio = swatch->devicePixelRatioF();
    QPixmap pix(size * ratio);
    pix.setDevicePixelRatio(ratio);
    pix.fill(colour);
    if (framed) {
        QPainter g(&pix);
        const int w = size.width(), h = size.height();
        g.setPen(QColor(0x40, 0x40, 0x40));
        g.drawRect(0, 0, w - 1, h - 1);
        g.setRenderHint(QPainter::SmoothPixmapTransform);
        // The picture is a square at the right end, inside the frame. For Canvas1, 65 x 28, it
        // starts at x = 38 and y = 3 and is 24 on a side.
        g.drawImage(QRect(w - h + 1, 3, h - 4, h - 4), QImage(QStringLiteral(":/toolbar/a_color.png")));
    }
    // The picture is the whole swatch: no bevel of the button's own around it.
    swatch->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
    swatch->setFixedSize(size);
    swatch->setIcon(QIcon(pix));
    swatch->setIconSize(size);
}

// ---- handlers ----

void frm_PDF_Export::connectHandlers() {
    // Moving through the list is the usual way into showPane. When showPane itself has to move the
    // list's row it blocks this signal, so the two do not call each other in a circle.
    connect(ChoicesList, &QListWidget::currentRowChanged, this, [this](int row) { showPane(row); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_action(); });
    connect(brnCancel, &QPushButton::clicked, this, [this] { brnCancel_action(); });
    connect(btnSetSave1, &QPushButton::clicked, this, [this] { btnSetSave1_action(); });

    // page layout
    connect(cmbPage, &QComboBox::currentIndexChanged, this, [this] { shapechange(); });
    // One handler serves the four margins; each connection names the field and the setting it
    // belongs to, so a mix-up here would store a margin on the wrong side without any error.
    connect(txtlmargin, &QLineEdit::textChanged, this, [this] { marginChanged(txtlmargin, &PDFSettings::marginleft_mm); });
    connect(txtrmargin, &QLineEdit::textChanged, this, [this] { marginChanged(txtrmargin, &PDFSettings::marginright_mm); });
    connect(txttmargin, &QLineEdit::textChanged, this, [this] { marginChanged(txttmargin, &PDFSettings::margintop_mm); });
    connect(txtbmargin, &QLineEdit::textChanged, this, [this] { marginChanged(txtbmargin, &PDFSettings::marginbottom_mm); });
    connect(lblWidtha, &QLineEdit::textChanged, this, [this] { widthTyped(); });
    // A drag moves the field along; a click on the groove, a key or the end of a drag settles the
    // width, as a release does.
    connect(SizeSlider, &QSlider::valueChanged, this, [this](int value) {
        if (!SizeSlider->isSliderDown()) {
            sliderSettled();
            return;
        }
        const int width = exportChart->ChartWidth;
        // With the field's signal blocked, widthTyped does not run for each step of the drag. The
        // square size follows the drag, while the page count is marked stale only once the slider
        // settles.
        QSignalBlocker quiet(lblWidtha);
        lblWidtha->setText(QString::number(value < width ? value : width));
        updatestitchsize();
    });
    connect(SizeSlider, &QSlider::sliderReleased, this, [this] { sliderSettled(); });
    connect(chkEntire, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            // Both partners are quiet, since each would otherwise rewrite the other. The slider
            // holds 999 to its own maximum, the chart's width, while the field shows 999 as it is.
            QSignalBlocker quietSlider(SizeSlider);
            QSignalBlocker quietField(lblWidtha);
            SizeSlider->setValue(999);
            lblWidtha->setText(QStringLiteral("999"));
        }
        update();
    });
    connect(chkUsedOnly, &QCheckBox::toggled, this, [this] { setNeedsCalc(true); });
    connect(txtOverlap, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Only 0 to 5 is stored. For an 8, n becomes 5 and the field is rewritten, which runs this
        // handler once more inside the call; that inner run stores 5, and the outer one then
        // stores the same value.
        int n = int(NumberText::leadingIntegerIn(text.trimmed(), 0, 9));
        if (n > 5) {
            n = 5;
            txtOverlap->setText(QStringLiteral("5"));
        }
        settings().pdfOverlap = n;
        setNeedsCalc(true);
    });
    connect(overColor, &QToolButton::clicked, this, [this] {
        chooseColour(&PDFSettings::pdfOverlapColor, overColor, false);
    });
    // Selecting the row is enough: showPane(6) counts the pages first if anything has changed
    // since the last count.
    connect(PreviewIt, &QToolButton::clicked, this, [this] { ChoicesList->setCurrentRow(6); });

    // styles, grid, numbering
    for (int i = 0; i < 8; ++i)
        connect(chkOptions[size_t(i)], &QCheckBox::toggled, this, [this, i](bool on) {
            if (Kestrova* app = Routines::theapp) app->chkGrid = chkGrid->isChecked();
            miniPreviewMain->update();
            // The order of the pointers must be that of chkOptions, since i picks both the box and
            // the setting it is stored in.
            bool* wants[8] = {&settings().bWants0_blocks,   &settings().bWants1_symbols, &settings().bWants2_colsymbols,
                              &settings().bWants3_symoncolor, &settings().bWants4_stitches, &settings().bWants5_tent,
                              &settings().bWants6_canvas,   &settings().bWants7_diamonds};
            *wants[i] = on;
            setNeedsCalc(true);
        });
    connect(chkGrid, &QCheckBox::toggled, this, [this](bool on) {
        if (Kestrova* app = Routines::theapp) app->chkGrid = on;
        miniPreviewMain->update();
    });
    for (QCheckBox* b : {chkCentres, FromBott})
        connect(b, &QCheckBox::toggled, this, [this] { miniPreviewMain->update(); });
    for (QCheckBox* b : {chknumbers, chkPages})
        connect(b, &QCheckBox::toggled, this, [this] {
            miniPreviewMain->update();
            setNeedsCalc(true);
        });
    connect(chkTitle, &QCheckBox::toggled, this, [this](bool on) {
        settings().pdfTitleWanted = on;
        miniPreviewMain->update();
        setNeedsCalc(true);
    });
    connect(chkCopyrite, &QCheckBox::toggled, this, [this](bool on) {
        settings().mPdfCopyrite = on;
        miniPreviewMain->update();
        setNeedsCalc(true);
    });
    for (QComboBox* c : {cmbThick, cmbThin})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { miniPreviewMain->update(); });
    for (QComboBox* c : {cmbXOffset, cmbYOffset})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { setNeedsCalc(true); });
    connect(Canvas1, &QToolButton::clicked, this, [this] { chooseColour(&PDFSettings::pdfThnColor, Canvas1, true); });
    connect(Canvas2, &QToolButton::clicked, this, [this] { chooseColour(&PDFSettings::pdfThkColor, Canvas2, true); });
    // The title and copyright are the chart's own, saved with it: an edit is a change of the chart.
    const auto keepInChart = [this](QString Chart::*field) {
        // Makes a handler for one text member of the chart. It writes into the window's chart, not
        // into the book's copy, with each keystroke. Such an edit therefore stays when the dialog
        // is cancelled.
        return [this, field](const QString& text) {
            // The comparison matters at opening: Event_Open puts the chart's own text into the
            // field, and without this test that alone would mark the chart as changed.
            if (ParentWin->*field == text) return;
            ParentWin->*field = text;
            ParentWin->bchangedsincesave(true);
        };
    };
    connect(txtTitle, &QLineEdit::textChanged, this, keepInChart(&Chart::ChartTitle));
    // The count goes stale when the edit ends, by Enter or by leaving the field, and not with each
    // key.
    connect(txtTitle, &QLineEdit::editingFinished, this, [this] { setNeedsCalc(true); });
    connect(txtCopyrite, &QLineEdit::textChanged, this, keepInChart(&Chart::mCopyRite));
    connect(txtCopyrite, &QLineEdit::editingFinished, this, [this] { setNeedsCalc(true); });
    for (int i = 0; i < 3; ++i)
        connect(LineEnds[size_t(i)], &QPushButton::clicked, this, [this, i] {
            for (int j = 0; j < 3; ++j)
                LineEnds[size_t(j)]->setChecked(j == i);
            if (Kestrova* app = Routines::theapp) app->BLines = i;
        });

    // preview, cover, sorter
    connect(cmbPreview, &QComboBox::currentIndexChanged, this, [this](int row) {
        // Being disabled serves as the mark that the rows are just being filled. Event_Activate
        // switches the combo off around its filling, so restoring the stored row opens no window
        // and leaves the count alone.
        if (!cmbPreview->isEnabled()) return;
        // Asked before the framed-view window opens, so the pane shows the chosen style behind it.
        miniPreviewMain->update();
        miniPreviewMain1->update();
        if (row == 6) {
            GetAFramedView();
            miniPreviewMain->update();
            miniPreviewMain1->update();
        }
        setNeedsCalc(true);
    });
    connect(btnGenerateFramed, &QPushButton::clicked, this, [this] {
        GetAFramedView();
        setNeedsCalc(true);
    });
    connect(chkPrintMap, &QCheckBox::toggled, this, [this](bool on) {
        settings().bPageMap = on;
        // The question belongs to the user's own tick. Event_Open and applySnapshot disable the
        // box while they set it, so a stored or loaded choice is taken over without asking. A yes
        // ticks the page numbers, whose own handler then repaints the miniature.
        if (chkPrintMap->isEnabled() && on && !chkPages->isChecked() && Routines::ChooseYN(Strings::get("lAddPageNos")))
            chkPages->setChecked(true);
        setNeedsCalc(true);
    });
    connect(chkColorways, &QCheckBox::toggled, this, [this](bool on) { settings().bColorways = on; });
    connect(chkCover, &QCheckBox::toggled, this, [this](bool on) {
        settings().PdfCover = on;
        setNeedsCalc(true);
    });
    connect(chkCoverFooter, &QCheckBox::toggled, this, [this](bool on) {
        settings().PdfCoverFooter = on;
        setNeedsCalc(true);
    });
    for (QLineEdit* f : {strCoverFile, strCoverFileFooter})
        connect(f, &QLineEdit::textChanged, this, [this] { setNeedsCalc(true); });
    connect(btnGetCoverPage, &QPushButton::clicked, this, [this] { chooseCoverFile(false); });
    connect(btnGetFooterPage, &QPushButton::clicked, this, [this] { chooseCoverFile(true); });
    connect(chkSorter, &QCheckBox::toggled, this, [this](bool on) {
        setNeedsCalc(true);
        settings().chkSorter = on;
    });
    connect(ctrlCols, &QButtonGroup::idClicked, this, [this](int id) { settings().sortcols = id + 2; });

    // key
    connect(chkKey, &QCheckBox::toggled, this, [this] { UpdateKeyControls(); });
    connect(chkKeyPerPage, &QCheckBox::toggled, this, [this] {
        UpdateKeyControls();
        setNeedsCalc(true);
    });
    for (QCheckBox* b : {chkThreadnumber, chkName, chkComments, chkStrands, chkEstimate, chkKnots, chkStitches,
                         chkBeads, chkSkeins})
        connect(b, &QCheckBox::toggled, this, [this] { refilllist(); });
    for (QLineEdit* f : {txtNumber, txtName, txtComments})
        connect(f, &QLineEdit::textChanged, this, [this] { refilllist(); });
    // An emptied field is not stored: the last heading that had text stays in the settings, while
    // the list is refilled from the field as it is.
    connect(txtEstimates, &QLineEdit::textChanged, this, [this](const QString& text) {
        refilllist();
        if (text.isEmpty()) return;
        // The old heading is read before it is overwritten, because renameKeyHeading finds the
        // column by the text it has been showing.
        const QString previous = settings().pdfEstimateName;
        settings().pdfEstimateName = text;
        renameKeyHeading(previous, text);
    });
    connect(txtWhatIsAStitch, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty()) return;
        Kestrova* app = Routines::theapp;
        // Without an application object lastStitchDescription stands in for the shared
        // description. It is kept up to date in both cases, and refilllist reads the two in the
        // same way.
        const QString previous = app ? app->StitchDescription : lastStitchDescription;
        if (app) app->StitchDescription = text;
        lastStitchDescription = text;
        renameKeyHeading(previous, text);
    });
    connect(chkPDFSize, &QCheckBox::toggled, this, [this](bool on) {
        settings().pdfSizeWanted = on;
        setNeedsCalc(true);
    });
    connect(txtSizeDetails, &QLineEdit::textChanged, this, [this](const QString& text) { settings().pdfSizeDetails = text; });
    // This signal also comes for each cell refilllist puts in; keyCellEdited tells the two apart
    // by fillingKey.
    connect(KeyPreviewList, &QTableWidget::cellChanged, this, [this](int row, int column) { keyCellEdited(row, column); });
    // One click on a text cell starts its edit; the swatch column is not editable.
    connect(KeyPreviewList, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column <= 0) return;
        if (QTableWidgetItem* item = KeyPreviewList->item(row, column); item && (item->flags() & Qt::ItemIsEditable))
            KeyPreviewList->editItem(item);
    });

    // document information, colour choice
    connect(txtNotes, &QPlainTextEdit::textChanged, this, [this] {
        // The same sign as for the preview combo: Event_Open disables the field while it fills it,
        // so notes taken over from the settings are not written into the chart just by opening the
        // dialog.
        if (!txtNotes->isEnabled()) return;
        // Typed notes are the chart's, like its title: kept with it even when the dialog is cancelled.
        const QString text = txtNotes->toPlainText();
        if (ParentWin->pdfNotes != text) {
            ParentWin->pdfNotes = text;
            ParentWin->bchangedsincesave(true);
        }
        settings().strnotes = text;
    });
    connect(lstDisplaymode, &QTableWidget::cellChanged, this,
            [this](int row, int column) { displayModeCellChanged(row, column); });
}

// Runs at each change of a margin field: reads the text in the user's unit, stores millimetres and
// refreshes the page picture. Values out of range are corrected by rewriting the field, which
// calls this handler again with text that passes; the rewritten text is no longer negative or
// above the cap, so it ends there.
void frm_PDF_Export::marginChanged(QLineEdit* field, double PDFSettings::*margin) {
    double mm = pdfMarginMm(field->text(), usesMetric());
    // A negative margin (from a preset) shows as the none it reads as.
    if (QLocale().toDouble(field->text().trimmed()) < 0) {
        settings().*margin = 0;
        field->setText(QLocale().toString(0.0, 'f', 2));
        return; // the rewrite ran this handler again
    }
    // In metric, 250 becomes 200 and the field shows it with two decimals. In inches the same cap
    // is shown as 200 / 25.4, that is 7.87.
    if (mm > 200) {
        mm = 200;
        settings().*margin = mm;
        field->setText(QLocale().toString(usesMetric() ? mm : mm / 25.4, 'f', 2));
        return; // the rewrite ran this handler again
    }
    // Stored first, since shapechange() reads the margins back from the settings.
    settings().*margin = mm;
    shapechange();
}

// Settles the width after a release, a click, a key or a value set by code with signals on. Below
// the chart's width the number itself goes into the field; at or above it 999 does, and the
// picture changes to that of the whole width.
void frm_PDF_Export::sliderSettled() {
    const int value = SizeSlider->value();
    if (value < exportChart->ChartWidth) {
        lblWidtha->setText(QString::number(value));
        ImageWell4->setPixmap(QPixmap::fromImage(pdfWidthIllustration(ImageWell4->size(), false)));
    } else {
        lblWidtha->setText(QStringLiteral("999"));
        ImageWell4->setPixmap(QPixmap::fromImage(pdfWidthIllustration(ImageWell4->size(), true)));
    }
    // Needed here although the field has a handler of its own: the text just written equals the
    // slider's value in the usual case, and widthTyped returns at once when the two agree.
    setNeedsCalc(true);
    updatestitchsize();
}

// Takes a typed width over to the slider. The early return for equal values stops the two from
// answering each other. A number under the slider's minimum leaves both alone, so a 5 can be typed
// on to 50; one above the maximum is replaced by the slider's present value. With a chart 300 wide
// and the slider at 300, a 999 in the field is rewritten to 300.
void frm_PDF_Export::widthTyped() {
    const int typed = int(NumberText::leadingIntegerIn(lblWidtha->text().trimmed(), 0, 99999));
    if (typed == SizeSlider->value()) return;
    if (typed >= SizeSlider->minimum() && typed <= SizeSlider->maximum()) {
        // Without the blocker the slider would count as settled and write into the field while the
        // user is still typing there.
        QSignalBlocker quiet(SizeSlider);
        SizeSlider->setValue(typed);
    }
    if (SizeSlider->value() < typed && lblWidtha->text().compare(Strings::get("szAll"), Qt::CaseInsensitive) != 0) {
        QSignalBlocker quiet(lblWidtha);
        lblWidtha->setText(QString::number(SizeSlider->value()));
    }
    // Another width: another square size and another page count.
    updatestitchsize();
    setNeedsCalc(true);
}

// The colour is named by a member pointer, so one method serves the three swatches. A cancelled
// chooser changes nothing. The swatch must be a QToolButton, as the cast is unchecked; the callers
// pass overColor, Canvas1 and Canvas2.
void frm_PDF_Export::chooseColour(QColor PDFSettings::*colour, QWidget* swatch, bool stale) {
    const std::optional<QColor> chosen = platform::chooseColour(settings().*colour, QString());
    if (!chosen) return;
    settings().*colour = *chosen;
    paintSwatch(static_cast<QToolButton*>(swatch), *chosen);
    if (colour == &PDFSettings::pdfThnColor) miniPreviewMain->update();
    if (stale) setNeedsCalc(true);
}

// Stores the chosen file as an absolute path in the settings and in the field; the field's change
// marks the count stale. The box that asks for the page is left as it is and is not ticked by
// choosing a file.
void frm_PDF_Export::chooseCoverFile(bool footer) {
    Kestrova* app = Routines::theapp;
    const QString path = platform::dialogs().openFile(
        QString(), app ? app->specialfolderdocuments : QString(),
        QStringLiteral("Images and PDF (*.pdf *.png *.jpg *.jpeg *.bmp *.gif *.tif *.tiff)"));
    // A cancelled dialog and a path that pdfCoverPathAllowed turns down are treated alike: the
    // file chosen before stays in place and no message appears.
    if (path.isEmpty() || !pdfCoverPathAllowed(QFileInfo(path).absoluteFilePath())) return;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (footer) {
        settings().pdfcoverDocumentFooter = absolute;
        strCoverFileFooter->setText(absolute);
    } else {
        settings().pdfcoverDocument = absolute;
        strCoverFile->setText(absolute);
    }
}

// Changes a heading in place, without rebuilding the list, so cells and column widths stay. The
// column is found by its present text, ignoring case. An empty old name is refused, because it
// would match each column that has no heading.
void frm_PDF_Export::renameKeyHeading(const QString& previous, const QString& now) {
    if (previous.isEmpty()) return;
    for (int c = 0; c < KeyPreviewList->columnCount(); ++c) {
        QTableWidgetItem* h = KeyPreviewList->horizontalHeaderItem(c);
        if (h && h->text().compare(previous, Qt::CaseInsensitive) == 0) h->setText(now);
    }
    fitKeyHeadings();
}

void frm_PDF_Export::UpdateKeyControls() {
    ImageWell6->setPixmap(QPixmap::fromImage(pdfKeyIllustration(ImageWell6->size(), chkKeyPerPage->isChecked())));
}

// Takes a user's edit into keySource. refilllist rebuilds the cells from there, so an edit that
// went only into the table would be lost at the next tick of a box.
void frm_PDF_Export::keyCellEdited(int row, int column) {
    // Three cases are left out: cells refilllist is writing itself, the colour swatch in column 0,
    // and a column for which no kind is known, which would read past the end of keyKinds.
    if (fillingKey || column <= 0 || column >= int(keyKinds.size())) return;
    QTableWidgetItem* item = KeyPreviewList->item(row, column);
    if (!item) return;
    // A null pointer means that this cell has no text of its own to keep; the edit then stays in
    // the table until the next refill.
    if (QString* cell = pdfKeyCell(keySource, keyKinds[size_t(column)], chkSkeins->isChecked(), row))
        *cell = item->text();
}

// Rebuilds the key list from the boxes, the heading fields and keySource. The free function of the
// same name works out headings, rows and alignments and fills keyKinds, which keyCellEdited and
// choices() later use to tell what a column holds. The table is then emptied and filled from that
// model. It runs at each change of a key option and each visit to the key pane.
void frm_PDF_Export::refilllist() {
    PdfKeyListOptions o;
    o.number = chkThreadnumber->isChecked();
    o.name = chkName->isChecked();
    o.comments = chkComments->isChecked();
    o.strands = chkStrands->isChecked();
    o.estimate = chkEstimate->isChecked();
    o.knots = chkKnots->isChecked();
    o.stitches = chkStitches->isChecked();
    o.skeins = chkSkeins->isChecked();
    o.numberHeading = txtNumber->text();
    o.nameHeading = txtName->text();
    o.commentsHeading = txtComments->text();
    // Strands and knots have no heading field, so the caption of the box serves as the heading.
    o.strandsHeading = chkStrands->text();
    o.estimatesText = txtEstimates->text();
    o.knotsHeading = chkKnots->text();
    o.stitchDescription = Routines::theapp ? Routines::theapp->StitchDescription : lastStitchDescription;
    const KeyListModel m = ::refilllist(o, keySource, &keyKinds);
    // The widths are noted before the table is emptied and put back afterwards by position, not by
    // kind. Example: with five columns before and four now, the first four take the old widths; a
    // column that is added keeps the table's default.
    std::vector<int> widths;
    for (int c = 0; c < KeyPreviewList->columnCount(); ++c)
        widths.push_back(KeyPreviewList->columnWidth(c));
    // From here to the end the cellChanged signals are the filling's own and must not be taken for
    // edits.
    fillingKey = true;
    KeyPreviewList->clear();
    KeyPreviewList->setColumnCount(int(m.headings.size()));
    KeyPreviewList->setRowCount(int(m.rows.size()));
    KeyPreviewList->setHorizontalHeaderLabels(m.headings);
    keyEntries = m.entries;
    const Chart& book = *exportChart;
    for (int r = 0; r < int(m.rows.size()); ++r) {
        // The row number is not the palette index: entryOf gives the entry that the row shows.
        const size_t index = size_t(m.entryOf(r));
        auto* swatch = new QTableWidgetItem;
        swatch->setFlags(Qt::ItemIsEnabled);
        // A swatch is coloured only for an entry with stitches. The two bounds tests matter
        // because an entry can lie beyond the counted list or beyond the palette's slots, where
        // there is no colour to read.
        const qint64 st = index < keySource.countStitches.size() ? keySource.countStitches[index] : 0;
        if (st != 0 && index < size_t(Chart::kPaletteSlots))
            swatch->setBackground(settings().bUseAlt ? book.palrgbalt[index] : book.palRGB[index]);
        KeyPreviewList->setItem(r, 0, swatch);
        for (int c = 1; c < int(m.headings.size()); ++c) {
            auto* item = new QTableWidgetItem(m.rows[size_t(r)][c]);
            // 3 is the model's code for right alignment; choices() writes the same code when it
            // hands the list on.
            if (m.alignments[size_t(c)] == 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            KeyPreviewList->setItem(r, c, item);
        }
    }
    for (int c = 0; c < int(widths.size()) && c < KeyPreviewList->columnCount(); ++c)
        KeyPreviewList->setColumnWidth(c, widths[size_t(c)]);
    KeyPreviewList->setSortingEnabled(false);
    // Called outright, since a width that is set to what it already was sends no signal and the
    // headings are new.
    fitKeyHeadings();
    fillingKey = false;
}

// One tick can alter other cells. The rule lies in pdfDisplayModeChanged, which works on
// displayModes; the table is then brought in line with the result. A tick in column 3 reaches it
// as mode 2.
void frm_PDF_Export::displayModeCellChanged(int row, int column) {
    if (!lstDisplaymode->isEnabled() || column < 1 || column > 5) return;
    pdfDisplayModeChanged(displayModes, row, column - 1, ticked(lstDisplaymode, row, column));
    syncDisplayModeCells();
}

// Writes displayModes into the check boxes. The table is disabled meanwhile, because each changed
// tick sends cellChanged and displayModeCellChanged would otherwise treat it as the user's.
// displayModes is the master copy; the cells only show it.
void frm_PDF_Export::syncDisplayModeCells() {
    lstDisplaymode->setEnabled(false);
    // Bounded by both sides, as the rows of the model and of the table are set at different
    // moments.
    for (int r = 0; r < int(displayModes.size()) && r < lstDisplaymode->rowCount(); ++r)
        for (int c = 1; c < 6; ++c)
            if (QTableWidgetItem* item = lstDisplaymode->item(r, c))
                item->setCheckState(displayModes[size_t(r)][size_t(c - 1)] ? Qt::Checked : Qt::Unchecked);
    lstDisplaymode->setEnabled(true);
}

// ---- window events ----

void frm_PDF_Export::Event_Open() {
    // Shows the stored settings and the chart's own texts in the controls. The handlers are
    // already connected, so a value set here without a blocker is stored back and marks the count
    // stale, as a click would. That is harmless for a value that comes back the same and is
    // blocked where it would not, as with the margins.
    PDFSettings& s = settings();
    DesignWindow& w = *ParentWin;
    Kestrova* app = Routines::theapp;

    ChoicesList->clear();
    // The caption is built from two strings, the second of them stripped of its first "1", ":" and
    // "=".
    const QString preview = Strings::get("lPreviewverb") +
                            withoutFirst(withoutFirst(withoutFirst(Strings::get("OnePage"), QStringLiteral("1")),
                                                      QStringLiteral(":")),
                                         QStringLiteral("="));
    // Same order as the panes in the stack, and pdfPaneIcon draws the picture by the same row
    // number.
    const QStringList rows = {Strings::get("lSize2"),
                              withoutFirst(Strings::get("lStyle"), QStringLiteral(":")),
                              preview,
                              Strings::get("lCoverPage"),
                              withoutFirst(Strings::get("lPrintKey1"), QStringLiteral(":")),
                              Strings::get("mMetadata"),
                              Strings::get("mViewThumb"),
                              Strings::get("lColorSwap")};
    for (int r = 0; r < int(rows.size()); ++r) {
        auto* item = new QListWidgetItem(rows[r]);
        // 48 is only the starting height; fitRows shares out the list's real height.
        item->setSizeHint(QSize(174, 48));
        item->setData(Qt::DecorationRole, pdfPaneIcon(r, QSize(128, 128)));
        ChoicesList->addItem(item);
    }
    static_cast<PdfPaneList*>(ChoicesList)->fitRows();
    // Wide enough for the longest name after its picture, in whatever font the machine has.
    int widest = 0;
    for (const QString& r : rows)
        widest = std::max(widest, ChoicesList->fontMetrics().horizontalAdvance(r));
    // With a longest name of 160 this gives 57 + 160 + 12 = 229, and the window becomes at least
    // 751 wide. Up to a name of 130 the 199 holds.
    ChoicesList->setFixedWidth(std::max(199, int(1.2 * 48) + widest + 12));
    // A wider page list widens the window, so the panes beside it keep their 522.
    const int wide = std::max(721, ChoicesList->maximumWidth() + 522);
    setMinimumWidth(wide);
    if (width() < wide) resize(wide, height());

    // page layout: the stored millimetres are shown, never rewritten by the showing
    const QString unit = usesMetric() ? QStringLiteral(" mm.") : QStringLiteral(" in.");
    for (QLabel* l : lblunit)
        l->setText(unit);
    const auto showMargin = [this](QLineEdit* f, double mm) {
        // Showing rounds to two decimals, and the handler would store what it reads: 10 mm appear
        // as 0.39 inches, which is 9.906 mm. Each opening could then shift a margin a little.
        QSignalBlocker quiet(f);
        f->setText(QLocale().toString(usesMetric() ? mm : mm / 25.4, 'f', 2));
    };
    showMargin(txtlmargin, s.marginleft_mm);
    showMargin(txtrmargin, s.marginright_mm);
    showMargin(txttmargin, s.margintop_mm);
    showMargin(txtbmargin, s.marginbottom_mm);
    {
        QSignalBlocker quietField(lblWidtha);
        QSignalBlocker quietSlider(SizeSlider);
        // Field and slider can differ here: with 999 stored and a chart 300 wide, the field shows
        // 999 while the slider is held to 300.
        lblWidtha->setText(QString::number(s.gmaxwid));
        lblWidtha->setToolTip(lblWidtha->text());
        // The book's chart: with only the used area exported, that is the cut one.
        SizeSlider->setMaximum(std::max(exportChart->ChartWidth, SizeSlider->minimum()));
        SizeSlider->setValue(s.gmaxwid);
    }
    chkUsedOnly->setChecked(s.bUsedAreaOnly);
    chkGrid->setChecked(s.bGrid);
    chkDashed->setChecked(s.bdashed);
    txtCopyrite->setText(w.mCopyRite);
    txtTitle->setText(w.ChartTitle);
    for (QPushButton* b : LineEnds)
        b->setChecked(false);
    // A knitting chart is numbered from the bottom whatever the setting says: the box shows so and
    // cannot be cleared, and the setting stays the user's for other charts.
    const bool knitted = w.bIsKnit || w.knitfactor != 1.0;
    // The property keeps the user's real choice while the box shows the forced one; snapshot()
    // reads it whenever the box is disabled.
    FromBott->setProperty("setting", s.FromBott);
    FromBott->setChecked(s.FromBott || knitted);
    FromBott->setEnabled(!knitted);
    chkCentres->setChecked(s.bCentreLines);
    chknumbers->setChecked(s.numberrows);
    chkPages->setChecked(s.m_PdfPagenos);
    chkCopyrite->setChecked(s.mPdfCopyrite);
    chkTitle->setChecked(s.pdfTitleWanted);

    setupcolorways(w, w);
    if (w.colorway1used || w.colorway2used || w.colorway3used) {
        chkColorways->setChecked(s.bColorways);
        chkColorways->setVisible(true);
        imgColorways->setVisible(true);
    } else {
        // A chart without used colourways also switches the setting off, so a choice made for
        // another chart does not reach a book that has none to show.
        s.bColorways = false;
        chkColorways->setVisible(false);
        imgColorways->setVisible(false);
        chkColorways->setChecked(false);
    }
    // Disabled for the moment, so the stored tick does not bring up the question about page
    // numbers.
    chkPrintMap->setEnabled(false);
    chkPrintMap->setChecked(s.bPageMap);
    chkPrintMap->setEnabled(true);

    strCoverFile->setText(s.pdfcoverDocument);
    // A stored wish for a cover counts only together with a file; otherwise the box opens
    // unticked.
    chkCover->setChecked(s.PdfCover && !s.pdfcoverDocument.isEmpty());
    strCoverFileFooter->setText(s.pdfcoverDocumentFooter);
    chkCoverFooter->setChecked(s.PdfCoverFooter && !s.pdfcoverDocumentFooter.isEmpty());
    chkSorter->setChecked(s.chkSorter);

    // key
    {
        // The key list is built once, after its options are in place.
        QSignalBlocker quiet[] = {QSignalBlocker(chkThreadnumber), QSignalBlocker(chkName), QSignalBlocker(chkComments),
                                  QSignalBlocker(chkStrands),      QSignalBlocker(chkEstimate), QSignalBlocker(chkKnots),
                                  QSignalBlocker(chkStitches),     QSignalBlocker(chkBeads), QSignalBlocker(chkSkeins),
                                  QSignalBlocker(txtComments),     QSignalBlocker(txtName), QSignalBlocker(txtNumber),
                                  QSignalBlocker(txtEstimates)};
        chkSkeins->setChecked(s.bUseSkeins);
        txtComments->setText(s.pdfCommentsName);
        txtName->setText(s.pdfNameName);
        txtNumber->setText(s.pdfNumberName);
        txtEstimates->setText(s.pdfEstimateName);
        chkBeads->setChecked(s.bcolBeads);
        chkComments->setChecked(s.bcolcomments);
        chkEstimate->setChecked(s.bColEstimate);
        chkKnots->setChecked(s.bColknots);
        chkName->setChecked(s.bcolname);
        chkThreadnumber->setChecked(s.bcolnumber);
        chkStitches->setChecked(s.bstitches);
        chkStrands->setChecked(s.bstrands);
        // When none of these five columns is wanted, number, name and stitches are ticked. Strands
        // and knots do not count in the test, so a key of those two alone gets the three as well.
        if (!s.bcolcomments && !s.bColEstimate && !s.bcolname && !s.bcolnumber && !s.bstitches) {
            chkThreadnumber->setChecked(true);
            chkName->setChecked(true);
            chkStitches->setChecked(true);
        }
    }
    chkPDFSize->setChecked(s.pdfSizeWanted);
    chkKey->setChecked(s.bkey);
    // A key on each page is offered up to 40 palette entries. Above that the box is hidden and
    // unticked, and applySnapshot keeps to the same limit.
    chkKeyPerPage->setVisible(w.palTotalcols <= 40);
    chkKeyPerPage->setChecked(s.bKeyPerPage && w.palTotalcols <= 40);
    chkBacksKey->setChecked(s.BackStitchKey);
    // With no back stitch colours there is nothing for that key to list, so the box is cleared
    // whatever is stored.
    if (w.colBackStitches.isEmpty()) chkBacksKey->setChecked(false);
    lastEstimateName = s.pdfEstimateName;
    if (app) lastStitchDescription = app->StitchDescription;

    // Counted on a copy of the book's chart, layers merged: a count may add an entry for a colour
    // past the palette.
    Chart counted(*exportChart);
    ChartUsage usage;
    // The usage is counted over the full width and height of the copy. SetLengthPerStitches builds
    // on that result, so it has to come second.
    Get_usage(counted, usage, 0, 0, counted.ChartWidth, counted.ChartHeight, false, 0);
    SetLengthPerStitches(counted, usage);
    // The colours come from the book's chart, while the length and skein estimates come from the
    // window.
    keySource = pdfKeySource(*exportChart, usage, std::vector<QString>(w.pdf_Estimates.begin(), w.pdf_Estimates.end()),
                             std::vector<QString>(w.pdf_SkeinEstimates.begin(), w.pdf_SkeinEstimates.end()),
                             usesMetric());
    refilllist();
    // Only after the first fill, since a width can be set only for a column that exists. From here
    // on refilllist carries the widths along.
    for (int c = 0; c < kPdfKeyColumnsKept && c < KeyPreviewList->columnCount(); ++c)
        KeyPreviewList->setColumnWidth(c, pdfKeyWidth(s, c));
    // Worked out anew at each opening; the field's handler puts the result into the settings in
    // place of the stored text.
    txtSizeDetails->setText(GetInfo());

    txtpdfAuthor->setText(s.m_PDFAuthor);
    // The first row, 100, stands when the stored quality is none of those offered.
    JpgCompress->setCurrentIndex(0);
    const int jpg = JpgCompress->findText(QString::number(s.jpgQuality));
    if (jpg >= 0) JpgCompress->setCurrentIndex(jpg);
    txtNotes->setEnabled(false);
    // The chart's own notes come first; those in the settings are used when the chart has none.
    txtNotes->setPlainText(w.pdfNotes.isEmpty() ? s.strnotes : w.pdfNotes);
    txtNotes->setEnabled(true);

    // Goes through the list's handler to showPane(0).
    ChoicesList->setCurrentRow(0);
}

void frm_PDF_Export::Event_Activate() {
    // Runs at the first show and again whenever the window becomes active. The line ends and the
    // name for a stitch are shared with the rest of the application, so they are read again each
    // time; the large block below is done once.
    Kestrova* app = Routines::theapp;
    PDFSettings& s = settings();
    // The key list's hint stands out from either appearance.
    QPalette hint = keyHint->palette();
    hint.setColor(QPalette::WindowText, Theme::isMyDarkMode() ? QColor(247, 247, 247) : QColor(32, 32, 224));
    keyHint->setPalette(hint);
    if (app) {
        // The value picks one of three buttons; outside 0 to 2 none would be pressed. The
        // correction is written back to the application and logged.
        if (app->BLines < 0 || app->BLines > 2) {
            Routines::WriteLog(QStringLiteral("PDF line ends %1 held to 0..2").arg(app->BLines));
            app->BLines = std::clamp(app->BLines, 0, 2);
        }
        for (int i = 0; i < 3; ++i)
            LineEnds[size_t(i)]->setChecked(i == app->BLines);
        // The text is only shown here, so the handler that renames the key's heading must not run.
        QSignalBlocker quiet(txtWhatIsAStitch);
        txtWhatIsAStitch->setText(app->StitchDescription);
    }
    if (!ACtivated) {
        // The book writes its symbols in the bundled font, so it must be installed first.
        if (app) app->AddFont();
        // Set once and not reset. changeEvent looks at it too, so an activation before the first
        // show does nothing.
        ACtivated = true;
        const bool wants[8] = {s.bWants0_blocks,   s.bWants1_symbols, s.bWants2_colsymbols, s.bWants3_symoncolor,
                               s.bWants4_stitches, s.bWants5_tent,    s.bWants6_canvas,     s.bWants7_diamonds};
        for (int i = 0; i < 8; ++i)
            chkOptions[size_t(i)]->setChecked(wants[i]);
        // The book needs at least one style to start from. The tick goes through the handler, so
        // it is stored as well.
        if (std::none_of(std::begin(wants), std::end(wants), [](bool b) { return b; })) chkOptions[1]->setChecked(true);

        const QStringList small = {QStringLiteral("0.1"), QStringLiteral("0.2"), QStringLiteral("0.5"),
                                   QStringLiteral("0.7")};
        cmbThick->clear();
        cmbThin->clear();
        cmbThick->addItems(small);
        cmbThin->addItems(small);
        for (int i = 1; i <= 14; ++i)
            cmbThick->addItem(QString::number(i));
        for (int i = 1; i <= 10; ++i)
            cmbThin->addItem(QString::number(i));
        const auto pick = [](QComboBox* c, double v, int fallback) {
            int found = -1;
            for (int i = 0; i < c->count(); ++i)
                if (std::abs(c->itemText(i).toDouble() - v) < 0.01) found = i;
            c->setCurrentIndex(found >= 0 ? found : fallback);
        };
        pick(cmbThick, s.thk, 3);
        pick(cmbThin, s.thn, 4);

        cmbXOffset->clear();
        cmbYOffset->clear();
        for (int i = -9; i <= 9; ++i) {
            cmbXOffset->addItem(QString::number(i));
            cmbYOffset->addItem(QString::number(i));
        }
        // The rows hold -9 to 9, so the row is the value plus 9: an offset of -2 stands in row 7.
        // The clamp keeps an offset from outside that range on a row that exists.
        cmbXOffset->setCurrentIndex(std::clamp(ParentWin->xoffset, -9, 9) + 9);
        cmbYOffset->setCurrentIndex(std::clamp(ParentWin->yoffset, -9, 9) + 9);

        cmbPage->clear();
        cmbPage->addItems(pdfPageSizeRows());
        // The first size is chosen to begin with, so a stored name that is not in the list still
        // leaves a valid page. The search below compares the whole name without regard to case.
        cmbPage->setCurrentIndex(0);
        const int page = cmbPage->findText(s.PageSize, Qt::MatchFixedString);
        if (page >= 0) cmbPage->setCurrentIndex(page);

        // The field's handler holds a stored overlap above 5 to 5.
        txtOverlap->setText(QString::number(std::clamp(s.pdfOverlap, 0, 9)));
        chkEntire->setText(Strings::get("lEntire") + QStringLiteral(" (") + QString::number(exportChart->ChartWidth) +
                           QStringLiteral(" x ") + QString::number(exportChart->ChartHeight) + QStringLiteral(")"));

        chkSorter->setChecked(s.chkSorter);
        // button() gives null for an id that does not exist, and the result is used without a test
        // below; the value must therefore lie in 2 to 5 by then.
        if (s.sortcols < 2 || s.sortcols > 5) {
            Routines::WriteLog(QStringLiteral("PDF sorter columns %1 held to 2..5").arg(s.sortcols));
            s.sortcols = std::clamp(s.sortcols, 2, 5);
        }
        ctrlCols->button(s.sortcols - 2)->setChecked(true);

        // The sign for the combo's handler that the rows are being filled, not chosen.
        cmbPreview->setEnabled(false);
        cmbPreview->clear();
        cmbPreview->addItems({Routines::msNone(), Strings::get("msColorBlock") + QStringLiteral(" / ") + Strings::get("mGrid"),
                              Strings::get("msStitchesString"), Strings::get("msStitchesWithout"), Strings::get("Tent"),
                              Strings::get("msColorBlock"), Strings::get("FramedView"), Strings::get("msBalloons")});
        // A stored framed view is not restored: the list opens on its first row instead. Other
        // styles are held to the rows there are.
        cmbPreview->setCurrentIndex(s.thumbstyle == 6 ? 0 : std::clamp(s.thumbstyle, 0, 7));
        cmbPreview->setEnabled(true);

        const int font = cmbFontSize->findText(QString::number(s.GridSize));
        // The key's font size is stored under the name GridSize. A size not in the list leaves 12,
        // set when the combo was made.
        if (font >= 0) cmbFontSize->setCurrentIndex(font);

        lstStitchExcludes->setVisible(true);
        lblInclude->setVisible(true);

        // Disabled while the cells are made, since setItem sends cellChanged; syncDisplayModeCells
        // enables the table again at its end.
        lstDisplaymode->setEnabled(false);
        displayModes = pdfDisplayModeRows(ParentWin->palTotalcols);
        lstDisplaymode->setRowCount(int(displayModes.size()));
        for (int r = 0; r < int(displayModes.size()); ++r) {
            // Row 0 stands for the whole palette; from row 1 on the row is the palette entry's
            // index.
            auto* label = new QTableWidgetItem(r == 0 ? Strings::get("szAll") : ParentWin->palNumber[size_t(r)]);
            label->setFlags(Qt::ItemIsEnabled);
            lstDisplaymode->setItem(r, 0, label);
            for (int c = 1; c < 6; ++c) {
                auto* item = new QTableWidgetItem;
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
                lstDisplaymode->setItem(r, c, item);
            }
        }
        syncDisplayModeCells();
        paintSwatch(overColor, s.pdfOverlapColor);
        paintSwatch(Canvas1, s.pdfThnColor);
        paintSwatch(Canvas2, s.pdfThkColor);
    }
    cmbPage->update();
}

void frm_PDF_Export::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Event_Activate();
}

// The first activation is left to showEvent; ACtivated tells whether that has happened. Losing the
// activation also sends this event, hence the test for the active window.
void frm_PDF_Export::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && ACtivated) Event_Activate();
}

void frm_PDF_Export::keyPressEvent(QKeyEvent* event) {
    // close() leads to reject(), as QDialog does for a visible dialog, so Escape ends as Cancel
    // does. The base class is not called, so Enter does not press a button by default.
    if (event->key() == Qt::Key_Escape) close();
    event->accept(); // keys that reach the window get no default handling
}

void frm_PDF_Export::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The constructor sets the size before the controls are made, so there may be no combo yet.
    if (cmbPage) shapechange();
}

void frm_PDF_Export::reject() {
    // Cancel, Escape and the close box: nothing is handed over.
    result = false;
    QDialog::reject();
}

// Shows one pane and does what that pane needs beforehand. It is reached from the page list and
// directly from btnOK_action when a style has to be chosen.
void frm_PDF_Export::showPane(int row) {
    // The only place that starts a count: it is done when the thumbnails are looked at and
    // something has changed since. The mark is cleared afterwards, so coming back without a change
    // shows the same result again.
    if (row == 6 && bNeedsCalc()) {
        CalcPages();
        setNeedsCalc(false);
    }
    lblSizeOfSquare->setText(lastsquaresize > 0 ? squareSizeText(lastsquaresize, 2) : QStringLiteral("Size tbc"));
    if (row == 4 && !KeyPreviewList->isEnabled()) KeyPreviewList->setEnabled(true);
    // Refilled at each visit, so the list reflects what was changed in the meantime.
    if (row == 4) refilllist();
    if (row >= 0 && row < PagePanel1->count()) PagePanel1->setCurrentIndex(row);
    // After a direct call the list still stands on its old row. It is moved quietly, as its signal
    // would call this method again.
    if (ChoicesList->currentRow() != row) {
        QSignalBlocker quiet(ChoicesList);
        ChoicesList->setCurrentRow(row);
    }
}

// ---- methods ----

void frm_PDF_Export::shapechange() {
    ::shapechange(cmbPage->currentIndex(), miniPreview->width(), miniPreview->height(), settings(), previewLayout);
    // previewLayout has just been worked out for this canvas, so the miniature has to be drawn
    // again. The square size depends on the page and its margins too, and the number of pages with
    // it.
    miniPreview->update();
    updatestitchsize();
    setNeedsCalc(true);
}

void frm_PDF_Export::updatestitchsize() {
    // The result is kept for showPane and CalcPages, which write it again without working it out.
    // showPane treats a value that is not above 0 as not known yet.
    lastsquaresize = ::updatestitchsize(cmbPage->currentText(), settings(), SizeSlider->value());
    lblSizeOfSquare->setText(squareSizeText(lastsquaresize, 3));
}

// Text on the size of the design: the used area is searched for in the window's chart and passed
// on with the chart's full size and its count. It changes nothing, so it can be called at any
// time.
QString frm_PDF_Export::GetInfo() const {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ParentWin->Find_Used_Area(x1, y1, x2, y2, false);
    UsedArea used;
    used.x1 = x1;
    used.y1 = y1;
    used.x2 = x2;
    used.y2 = y2;
    return ::GetInfo(used, ParentWin->ChartWidth, ParentWin->ChartHeight, ParentWin->hpival, usesMetric());
}

// Copies the controls as they stand, texts unparsed. Margins and width are therefore in the user's
// unit, and whoever takes the snapshot has to be told which one, which is why usesMetric() goes
// along with it. The colour modes and the contents of the key list are not in it; choices() adds
// them.
PdfDialogSnapshot frm_PDF_Export::snapshot() const {
    PdfDialogSnapshot d;
    d.pageRow = cmbPage->currentIndex();
    d.pageCaption = cmbPage->currentText();
    d.marginLeft = txtlmargin->text();
    d.marginRight = txtrmargin->text();
    d.marginTop = txttmargin->text();
    d.marginBottom = txtbmargin->text();
    d.widthText = lblWidtha->text();
    d.usedOnly = chkUsedOnly->isChecked();
    for (size_t i = 0; i < 8; ++i)
        d.options[i] = chkOptions[i]->isChecked();
    d.grid = chkGrid->isChecked();
    d.dashed = chkDashed->isChecked();
    d.thickRow = cmbThick->currentIndex();
    d.thinRow = cmbThin->currentIndex();
    d.thickText = cmbThick->currentText();
    d.thinText = cmbThin->currentText();
    // For a knitting chart the box shows a forced tick; the user's own choice then comes from the
    // property, so that neither the settings nor a preset takes over the forced one.
    d.fromBott = FromBott->isEnabled() ? FromBott->isChecked() : FromBott->property("setting").toBool();
    d.centres = chkCentres->isChecked();
    d.numbers = chknumbers->isChecked();
    d.pages = chkPages->isChecked();
    d.copyrite = chkCopyrite->isChecked();
    d.title = chkTitle->isChecked();
    d.xOffsetText = cmbXOffset->currentText();
    d.yOffsetText = cmbYOffset->currentText();
    d.colorways = chkColorways->isChecked();
    d.printMap = chkPrintMap->isChecked();
    d.previewRow = cmbPreview->currentIndex();
    d.cover = chkCover->isChecked();
    d.coverFile = strCoverFile->text();
    d.coverFooter = chkCoverFooter->isChecked();
    d.coverFileFooter = strCoverFileFooter->text();
    d.sorter = chkSorter->isChecked();
    d.skeins = chkSkeins->isChecked();
    d.commentsText = txtComments->text();
    d.nameText = txtName->text();
    d.numberText = txtNumber->text();
    d.estimatesText = txtEstimates->text();
    d.sizeWanted = chkPDFSize->isChecked();
    d.sizeDetails = txtSizeDetails->text();
    d.key = chkKey->isChecked();
    d.beads = chkBeads->isChecked();
    d.comments = chkComments->isChecked();
    d.estimate = chkEstimate->isChecked();
    d.knots = chkKnots->isChecked();
    d.name = chkName->isChecked();
    d.number = chkThreadnumber->isChecked();
    d.stitches = chkStitches->isChecked();
    d.strands = chkStrands->isChecked();
    d.keyPerPage = chkKeyPerPage->isChecked();
    d.backsKey = chkBacksKey->isChecked();
    // The widths follow the columns shown at the moment, in order, without saying which column
    // each belongs to.
    for (int c = 0; c < KeyPreviewList->columnCount(); ++c)
        d.keyWidths.push_back(KeyPreviewList->columnWidth(c));
    d.author = txtpdfAuthor->text();
    d.jpgText = JpgCompress->currentText();
    d.notes = txtNotes->toPlainText();
    for (int r = 0; r < kPdfIncludeRows; ++r)
        d.included[size_t(r)] = ticked(lstStitchExcludes, r, 1);
    return d;
}

// Puts a snapshot into the controls, from a preset once it has been read. Apart from the key
// options the handlers are live, so each value is checked, stored and shown as if it had been
// entered, and the count goes stale.
void frm_PDF_Export::applySnapshot(const PdfDialogSnapshot& d) {
    // Key options first and quietly: the list is rebuilt once at the end.
    {
        QSignalBlocker quiet[] = {QSignalBlocker(chkThreadnumber), QSignalBlocker(chkName), QSignalBlocker(chkComments),
                                  QSignalBlocker(chkStrands),      QSignalBlocker(chkEstimate), QSignalBlocker(chkKnots),
                                  QSignalBlocker(chkStitches),     QSignalBlocker(chkBeads), QSignalBlocker(chkSkeins),
                                  QSignalBlocker(txtComments),     QSignalBlocker(txtEstimates)};
        chkSkeins->setChecked(d.skeins);
        txtComments->setText(d.commentsText);
        txtEstimates->setText(d.estimatesText);
        chkBeads->setChecked(d.beads);
        chkComments->setChecked(d.comments);
        chkEstimate->setChecked(d.estimate);
        chkKnots->setChecked(d.knots);
        chkName->setChecked(d.name);
        chkThreadnumber->setChecked(d.number);
        chkStitches->setChecked(d.stitches);
        chkStrands->setChecked(d.strands);
    }
    chkKey->setChecked(d.key);
    chkSorter->setChecked(d.sorter);
    chkPrintMap->setEnabled(false);
    chkPrintMap->setChecked(d.printMap);
    chkPrintMap->setEnabled(true);
    chkColorways->setChecked(d.colorways && chkColorways->isVisible());
    chkKeyPerPage->setChecked(d.keyPerPage && ParentWin->palTotalcols <= 40);
    chkBacksKey->setChecked(d.backsKey);
    // Row numbers come from a file and are taken only when the combo has that row; otherwise its
    // present choice stays.
    if (d.pageRow >= 0 && d.pageRow < cmbPage->count()) cmbPage->setCurrentIndex(d.pageRow);
    txtlmargin->setText(d.marginLeft);
    txtrmargin->setText(d.marginRight);
    txttmargin->setText(d.marginTop);
    txtbmargin->setText(d.marginBottom);
    txtSizeDetails->setText(d.sizeDetails);
    FromBott->setProperty("setting", d.fromBott);
    // The choice is kept in the property, while a disabled box, that of a knitting chart, stays
    // ticked.
    FromBott->setChecked(d.fromBott || !FromBott->isEnabled());
    strCoverFile->setText(d.coverFile);
    chkCover->setChecked(d.cover);
    strCoverFileFooter->setText(d.coverFileFooter);
    chkCoverFooter->setChecked(d.coverFooter);
    // The combo's handler is active here, so a change to row 6 opens the framed view during the
    // loading.
    if (d.previewRow >= 0 && d.previewRow < cmbPreview->count()) cmbPreview->setCurrentIndex(d.previewRow);
    chkCentres->setChecked(d.centres);
    chkGrid->setChecked(d.grid);
    chkDashed->setChecked(d.dashed);
    chknumbers->setChecked(d.numbers);
    chkPages->setChecked(d.pages);
    chkCopyrite->setChecked(d.copyrite);
    chkTitle->setChecked(d.title);
    chkPDFSize->setChecked(d.sizeWanted);
    for (size_t i = 0; i < 8; ++i)
        chkOptions[i]->setChecked(d.options[i]);
    // Goes through widthTyped, which moves the slider and holds the number to the width of this
    // chart.
    lblWidtha->setText(d.widthText);
    chkUsedOnly->setChecked(d.usedOnly);
    if (d.thickRow >= 0 && d.thickRow < cmbThick->count()) cmbThick->setCurrentIndex(d.thickRow);
    if (d.thinRow >= 0 && d.thinRow < cmbThin->count()) cmbThin->setCurrentIndex(d.thinRow);
    txtpdfAuthor->setText(d.author);
    refilllist();
    KeyPreviewList->setColumnCount(int(d.keyWidths.size()));
    // Set after refilllist, which puts back the widths that stood before it and would undo these.
    for (int c = 0; c < int(d.keyWidths.size()); ++c)
        KeyPreviewList->setColumnWidth(c, d.keyWidths[size_t(c)]);
}

// Carries the controls over into the settings, with questions to the user where the free function
// of the same name has some. The offsets and notes come back apart, in the hand-over, because they
// belong to a chart. confirmed is true on OK; a count leaves it false.
void frm_PDF_Export::setupforPDFGenerate(bool confirmed) {
    // The first column holds the colour swatch. A width under 16 is raised before the snapshot
    // reads it, so 10 becomes 16 in the settings too.
    if (KeyPreviewList->columnCount() > 0 && KeyPreviewList->columnWidth(0) < 16) KeyPreviewList->setColumnWidth(0, 16);
    PdfChartHandOver chart;
    ::setupforPDFGenerate(snapshot(), usesMetric(), settings(), chart, [](const QString& q) { return Routines::ChooseYN(q); });
    // The numbering offsets and notes belong to the book; a count never touches the user's chart,
    // OK keeps them with it for the next time.
    Chart& book = *exportChart;
    // The book's chart gets these values in either case, as a count has to place its pages with
    // the same offsets.
    book.xoffset = chart.xoffset;
    book.yoffset = chart.yoffset;
    book.pdfNotes = chart.pdfNotes;
    if (confirmed) {
        // Kept with the chart when it is saved: a change must be asked about on closing.
        if (ParentWin->xoffset != chart.xoffset || ParentWin->yoffset != chart.yoffset ||
            ParentWin->pdfNotes != chart.pdfNotes)
            ParentWin->bchangedsincesave(true);
        ParentWin->xoffset = chart.xoffset;
        ParentWin->yoffset = chart.yoffset;
        ParentWin->pdfNotes = chart.pdfNotes;
    }
    // Done after a count as well as after OK.
    if (Kestrova* app = Routines::theapp) app->SaveDefaults();
}

// Works on a copy of the settings, so asking for the choices changes none of the stored ones. The
// part also known without a dialog comes from that copy; the rest is read from the controls below.
PdfDialogChoices frm_PDF_Export::choices() const {
    // The controls as they stand, handed over to a copy of the settings: the book reads its choices
    // from the settings the same way whether a dialog was shown or not.
    PDFSettings handed = settings();
    // The chart's part is thrown away here, and the null in place of the question function means
    // that nothing can be asked.
    PdfChartHandOver unused;
    ::setupforPDFGenerate(snapshot(), usesMetric(), handed, unused, nullptr);
    PdfDialogChoices c = pdfChoicesFromSettings(handed);
    // What only the dialog holds: colour modes, the key list as shown and its font size.
    c.displayModes = pdfDisplayModes(displayModes);
    KeyListModel& m = c.keyList;
    m.entries = keyEntries;
    // The book keeps the proportions of the list's control; a key pane never shown has not been
    // laid out yet, so it is laid out now at the size the pane stack gives every pane.
    if (QWidget* pane = KeyPreviewList->parentWidget(); pane && !pane->isVisible() && pane->layout()) {
        // A layout works only when it is activated; for a pane that was not shown that has not
        // happened, and the width read below would not be the real one.
        pane->resize(PagePanel1->size());
        pane->layout()->activate();
    }
    // The column widths below only mean something in proportion to this one, so both are read from
    // the same control.
    m.listWidth = KeyPreviewList->width();
    for (int col = 0; col < KeyPreviewList->columnCount(); ++col) {
        // Taken from the table and not from the fields, so the headings are those the user sees,
        // renamed ones included.
        const QTableWidgetItem* h = KeyPreviewList->horizontalHeaderItem(col);
        m.headings << (h ? h->text() : QString());
        m.widths.push_back(KeyPreviewList->columnWidth(col));
        // Relies on the order of the enum: kinds from Strands on are set to the right (3), those
        // before it and a column of unknown kind to the left (0). A new kind has to be put on the
        // proper side of Strands.
        m.alignments.push_back(col < int(keyKinds.size()) && keyKinds[size_t(col)] >= PdfKeyColumn::Strands ? 3 : 0);
    }
    for (int r = 0; r < KeyPreviewList->rowCount(); ++r) {
        QStringList row;
        for (int col = 0; col < KeyPreviewList->columnCount(); ++col) {
            // The texts include the user's edits. The swatch cells have none and give an empty
            // string, which keeps each row as long as the headings.
            const QTableWidgetItem* item = KeyPreviewList->item(r, col);
            row << (item ? item->text() : QString());
        }
        m.rows.push_back(row);
    }
    // Numbers and names come from keySource, where keyCellEdited has put the edits, so they are
    // right even when their columns are not shown.
    c.keyNumbers = keySource.numbers;
    c.keyNames = keySource.names;
    c.keyFontSize = NumberText::leadingNumber(cmbFontSize->currentText());
    // A text that gives no usable size falls back to 10.
    if (c.keyFontSize <= 0) c.keyFontSize = 10;
    return c;
}

// Counts the pages by running the export in its counting mode and shows the number. The path is:
// labels to working, controls into the settings, saveasPDF with countOnly, settings and labels
// back. It runs on the user interface's thread and returns when the count is done.
void frm_PDF_Export::CalcPages() {
    // processEvents below can deliver a click that leads here again; the inner call is turned away
    // while the first is at work.
    if (counting) return;
    counting = true;
    // Whatever way the count ends, its labels are put back and a later count can run.
    struct Restore {
        frm_PDF_Export* f;
        ~Restore() {
            f->counting = false;
            f->lblPages->setStyleSheet(QString());
            // Only a label that still shows the working text is put back, so a result or the
            // dashes written further down survive the end of the method.
            if (f->lblPages->text() == QStringLiteral("..working..")) f->lblPages->clear();
            if (QListWidgetItem* t = f->ChoicesList->item(6); t && t->text() == QStringLiteral("Working..."))
                t->setText(Strings::get("mViewThumb"));
        }
    } restore{this};
    lblPages->setStyleSheet(QStringLiteral("color: rgb(255,0,0)"));
    lblPages->setText(QStringLiteral("..working.."));
    QListWidgetItem* thumbs = ChoicesList->item(6);
    if (thumbs) thumbs->setText(QStringLiteral("Working..."));
    // Lets the labels be painted before the count begins; otherwise the change would show only
    // afterwards.
    QApplication::processEvents();
    if (KeyPreviewList->columnCount() > 0 && KeyPreviewList->columnWidth(0) < 16) KeyPreviewList->setColumnWidth(0, 16);
    // The old picture goes first, so the thumbnail pane cannot show it after a count that makes
    // none.
    if (Kestrova* app = Routines::theapp) QFile::remove(QDir(app->folder_temp).filePath(QStringLiteral("Thumb.PNG")));
    const bool whole = lblWidtha->text().compare(Strings::get("szAll"), Qt::CaseInsensitive) == 0;
    // Widths under 26 are not counted: a 20 leaves the page label empty and puts dashes in the
    // page list. The text that means the whole chart is let through before the number is looked
    // at.
    if (!whole && NumberText::leadingNumber(lblWidtha->text()) < 26) {
        lblPages->clear();
        if (thumbs) thumbs->setText(QStringLiteral("- - -"));
        return;
    }
    try {
        // Comes before the setting is altered below, so the stored defaults receive the user's own
        // choice about the map page.
        setupforPDFGenerate();
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("CalcPages"), QString::fromUtf8(e.what()));
        return;
    }
    // The map page is counted only when it is wanted.
    const bool mapWanted = chkPrintMap->isChecked();
    // The map page is always made for the count and taken off again when it is not wanted: 13
    // pages counted then show as 12. A result of 0 means cancelled or failed and is left at 0.
    settings().bPageMap = true;
    int pages = 0;
    try {
        pages = saveasPDF(*ParentWin, this, true);
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("CalcPages"), QString::fromUtf8(e.what()));
        // Caught here, so that the line which puts the map setting back is reached after a failure
        // too.
        pages = 0;
    }
    settings().bPageMap = mapWanted;
    if (!mapWanted && pages > 0) --pages;
    lblPages->setStyleSheet(QString());
    lblPages->setText(pages > 0 ? QString::number(pages) + QLatin1Char(' ') + Strings::get("mPage") + QStringLiteral("/s")
                                : QString());
    if (thumbs) thumbs->setText(Strings::get("mViewThumb"));
    lblSizeOfSquare->setText(squareSizeText(lastsquaresize, 2));
    PreviewCanvas1->update();
}

// Opens the framed view and then sets the combo by what is stored: the framed row if there is a
// picture, otherwise the first row. A picture made earlier counts as well, even if this visit made
// no new one.
void frm_PDF_Export::GetAFramedView() {
    // The framed view in its PDF mode: "Use" stores its picture as the preview.
    showFramedViewForPdf(*ParentWin, settings());
    // Without the blocker, selecting row 6 would run the combo's handler, which opens the framed
    // view again.
    QSignalBlocker quiet(cmbPreview);
    if (!settings().previewpicture.isNull()) {
        cmbPreview->setCurrentIndex(6);
        settings().thumbstyle = 6;
    } else {
        cmbPreview->setCurrentIndex(0);
    }
    miniPreviewMain1->update();
}

// Checks the choices, completes what is missing, hands everything to the settings and closes as
// accepted. The step number is carried along only for the message, so a failure can be placed; a
// new stage should move it on. result is true from the start and is taken back on each way out
// that does not confirm.
void frm_PDF_Export::btnOK_action() {
    QString step = QStringLiteral("1");
    try {
        result = true;
        const bool any = std::any_of(chkOptions.begin(), chkOptions.end(), [](QCheckBox* b) { return b->isChecked(); });
        step = QStringLiteral("2");
        // The question is asked only when no style is ticked. A no brings the user back to the
        // style pane, with the dialog still open.
        if (!any && !Routines::ChooseYN(Strings::get("msgPdfNoStyle"))) {
            result = false;
            showPane(1);
            return;
        }
        // A ticked cover without a file of its own makes no cover page: the user is told why.
        const QString cover = strCoverFile->text().trimmed();
        // Only a notice: the export goes on after it, with the box left ticked. An empty field and
        // a file that is gone have messages of their own, the second one naming the path.
        if (chkCover->isChecked() && (cover.isEmpty() || !QFileInfo(cover).isFile()))
            platform::showMessage(cover.isEmpty() ? Strings::get("msgPdfNoCoverFile")
                                                  : Strings::get("msgPdfCoverFileGone").arg(QDir::toNativeSeparators(cover)),
                                  platform::MessageIcon::Information);
        step = QStringLiteral("3");
        // The key pane has not been visited in this session, so the list is filled now from the
        // current options.
        if (!KeyPreviewList->isEnabled()) {
            KeyPreviewList->setEnabled(true);
            refilllist();
        }
        step = QStringLiteral("4");
        // The framed view was chosen but no picture of it exists. The user gets another chance to
        // make one; if there still is none, the preview goes back to the first row.
        if (settings().previewpicture.isNull() && cmbPreview->currentIndex() == 6) {
            step = QStringLiteral("5");
            GetAFramedView();
            step = QStringLiteral("6");
            if (settings().previewpicture.isNull()) cmbPreview->setCurrentIndex(0);
        }
        step = QStringLiteral("7");
        // With true the offsets and notes also go into the window's chart, which is marked as
        // changed if they differ from what it had.
        setupforPDFGenerate(true);
        step = QStringLiteral("8");
        hide();
        done(QDialog::Accepted);
    } catch (const std::exception& e) {
        // A failed step leaves the dialog open and nothing confirmed.
        result = false;
        const QString text = Strings::get("msgPdfExportError") + step;
        Routines::WriteLog(text + QStringLiteral(": ") + QString::fromUtf8(e.what()));
        platform::showMessage(text);
    }
}

// Leads to reject(), which sets result to false, as QDialog does when a visible dialog is closed.
void frm_PDF_Export::brnCancel_action() {
    close();
}

void frm_PDF_Export::btnSetSave1_action() {
    const QString save = Strings::get("mFileSave");
    const QString load = Strings::get("mLoad4PDF");
    QMenu menu(this);
    menu.addAction(save);
    menu.addAction(load);
    // Null when the menu is dismissed. The choice is told by the text of the action, so the two
    // captions have to differ.
    QAction* picked = platform::popUp(menu, QCursor::pos());
    if (!picked) return;
    const QString chosen = picked->text();
    Kestrova* app = Routines::theapp;
    const QString folder = app ? app->specialfolderdocuments : QString();
    const QString filter = QStringLiteral("PDFX files (PDF Settings) (*.PDFX *.pdfx)");
    if (chosen.compare(save, Qt::CaseInsensitive) == 0) {
        const QString path =
            chooseSaveTarget(QStringLiteral("Select a PDFX file"),
                             QDir(folder).filePath(QStringLiteral("pdfsettings1.PDFX")), filter);
        if (path.isEmpty()) return;
        // Asks nothing itself: the path comes straight from the save dialog.
        savePreset(path, false);
    } else if (chosen.compare(load, Qt::CaseInsensitive) == 0) {
        const QString path = platform::dialogs().openFile(QStringLiteral("Select a PDFX file"), folder, filter);
        if (!path.isEmpty()) loadPreset(path);
    }
}

// Writes the controls as they stand to a preset file. Returns false when the user declines to
// replace a file or when writing fails; only the failure is logged and shown. The content is made
// in full before the file is touched.
bool frm_PDF_Export::savePreset(const QString& path, bool askToReplace) {
    if (askToReplace && QFileInfo::exists(path) && !Routines::ChooseYN(Strings::get("msgPdfPresetReplace")))
        return false;
    // The unit goes along, as the snapshot holds the margins as typed.
    const QByteArray bytes = writePdfSettings(snapshot(), usesMetric());
    QString why;
    if (!platform::replaceFileContent(path, bytes, &why)) {
        Routines::WriteLog(QStringLiteral("PDF preset not saved: ") + path + QStringLiteral(": ") + why);
        platform::showMessage(Strings::get("msgPdfPresetNotSaved") + u'\n' + why, platform::MessageIcon::Warning);
        return false;
    }
    return true;
}

// Reads a preset and applies it only if that succeeded, so a file that cannot be used leaves the
// dialog as it was. Returns true when the values were applied.
bool frm_PDF_Export::loadPreset(const QString& path) {
    QFile file(path);
    QByteArray bytes;
    // The size is tested before the content is read, so a very large file is turned away without
    // being loaded into memory.
    bool readable = file.open(QIODevice::ReadOnly) && file.size() <= kMaxPdfSettingsBytes;
    if (readable) bytes = file.readAll();
    // Starts from the present state: whatever the reader does not set keeps the value the dialog
    // shows now.
    PdfDialogSnapshot d = snapshot();
    // The number of rows in each combo goes to the reader, as the preset holds rows, not texts,
    // for them.
    const PdfPresetRows rows{cmbPage->count(), cmbPreview->count(), cmbThick->count(), cmbThin->count()};
    const PdfSettingsStatus status = readable ? readPdfSettings(bytes, d, usesMetric(), rows) : PdfSettingsStatus::Unreadable;
    if (status == PdfSettingsStatus::Unreadable) {
        platform::showMessage(Strings::get("psErrorAccessing"));
        return false;
    }
    // A file of another kind is passed over without a message, unlike one that cannot be read.
    if (status == PdfSettingsStatus::WrongRoot) return false;
    applySnapshot(d);
    return true;
}
