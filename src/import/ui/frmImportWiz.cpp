/*
 * Leads the user through four stacked pages and turns the answers into one chart. m_page is the
 * shared state: the action handlers change it and then call handle_page_change, which works out
 * the enabled buttons and the visible page from it. Choosing a picture ends in setPicture, the
 * step from page 0 to page 1, where shownewsize derives the chart size kept in newwidth and
 * newheight. btnFinish_Action copies the collected values into a local frmImport, runs its import
 * and keeps the resulting chart slot in lastChart. Accepting and rejecting both pass through done,
 * which stores the window size for the next wizard.
 */
#include "import/ui/frmImportWiz.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "controls/MiniScroll.h"
#include "controls/RowPictures.h"
#include "controls/iconButton.h"
#include "controls/zPopupMenu.h"
#include "import/ImportSetup.h"
#include "import/ui/ImportCommands.h"
#include "import/ui/frmImport.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTimer>

#include <exception>

int frmImportWiz::rememberedWidth = 0;
int frmImportWiz::rememberedHeight = 0;

namespace {

class WizardCanvas : public QWidget {
public:
    explicit WizardCanvas(frmImportWiz* owner) : QWidget(owner), mOwner(owner) {
        setObjectName(QStringLiteral("Canvas1"));
        setGeometry(20, 20, 200, 200);
    }

protected:
    // The canvas keeps no picture of its own but asks the wizard for a fresh one at each repaint,
    // so a change of locpic shows once update() has been called on the canvas.
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, mOwner->canvasPicture()); }

private:
    // Not owned: the wizard is this widget's parent and so outlives it.
    frmImportWiz* mOwner;
};

// Palette files stand greyed among the thread lists.
class ThreadRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // The search starts at the second character, so at least one character must stand before
        // the extension: "silk.palette" matches at 4, while a bare ".palette" is left in the
        // normal colour.
        if (option->text.indexOf(QStringLiteral(".palette"), 1, Qt::CaseInsensitive) >= 1) {
            const bool selected = option->state & QStyle::State_Selected;
            const QColor c = selected ? QColor(0xF0, 0xF0, 0xF0) : QColor(0xC0, 0xC0, 0xC0);
            // Styles draw unselected text with Text and selected text with HighlightedText, so
            // both roles are set and the grey holds in either state.
            option->palette.setColor(QPalette::Text, c);
            option->palette.setColor(QPalette::HighlightedText, c);
        }
    }
};

QLabel* pageLabel(QWidget* page, const char* name, const QString& text, bool wrap = true, int points = 11) {
    auto* l = new QLabel(text, page);
    l->setObjectName(QLatin1String(name));
    l->setWordWrap(wrap);
    // With points at 0 the label keeps the font it got from its parent.
    if (points > 0) {
        QFont f = l->font();
        f.setPointSize(points);
        l->setFont(f);
    }
    return l;
}

iconButton* wizardButton(QWidget* parent, const char* name, const QString& caption, bool enabled) {
    auto* b = new iconButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setCaption(caption);
    b->setTextSize(12);
    b->setEnabled(enabled);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

MiniScroll* wizardScroll(QWidget* page, const char* name, qint64 min, qint64 max, qint64 value) {
    auto* s = new MiniScroll(page);
    s->setObjectName(QLatin1String(name));
    // These starting values are set before the constructor connects Changed, so no handler runs
    // for them.
    s->min = min;
    s->max = max;
    s->value = value;
    return s;
}

} // namespace

frmImportWiz::frmImportWiz(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmImportWiz"));
    setWindowTitle(Strings::get("mFileImageImport"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setMinimumSize(730, 346);
    setMaximumSize(32000, 32000);
    resize(736, 346);
    if (Kestrova* app = Routines::theapp) {
        threadsFolder = app->Folder_Threads;
        exclusions = app->mExclude;
        metric = app->bMetric;
    }

    btnCancel = wizardButton(this, "btnCancel", Strings::get("bCancel"), true);
    btnBack = wizardButton(this, "btnBack", Strings::get("lBack"), false);
    btnNext = wizardButton(this, "btnNext", Strings::get("lNext"), false);
    btnFinish = wizardButton(this, "btnFinish", Strings::get("lDone"), false);
    Canvas1 = new WizardCanvas(this);
    PagePanel1 = new QStackedWidget(this);
    PagePanel1->setObjectName(QStringLiteral("PagePanel1"));
    QWidget* pages[4];
    // The loop variable is a reference so that the array itself is filled. The stack takes
    // ownership of each page, and the order of adding makes the stack index equal to m_page.
    for (QWidget*& page : pages) {
        page = new QWidget;
        PagePanel1->addWidget(page);
    }
    // Page 3: the thread make.
    Label1 = pageLabel(pages[3], "Label1", Strings::get("lManufacturerbox"), false, 0);
    listThreads = new QListWidget(pages[3]);
    listThreads->setObjectName(QStringLiteral("listThreads"));
    listThreads->setSelectionMode(QAbstractItemView::SingleSelection);
    listThreads->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // setItemDelegate does not take ownership, so the list is also given as the delegate's parent
    // and deletes it.
    listThreads->setItemDelegate(new ThreadRowDelegate(listThreads));
    listThreads->setIconSize(QSize(20, 20));
    // Page 0: the picture.
    Label2 = pageLabel(pages[0], "Label2", Strings::get("lWhereIs"), false, 0);
    Label3 = pageLabel(pages[0], "Label3", Strings::get("lSelectImage"));
    // Page 1: the cloth.
    Label4 = pageLabel(pages[1], "Label4", Strings::get("lChartSize"), false, 0);
    lblWotSize2 = pageLabel(pages[1], "lblWotSize2", QStringLiteral("Sizing"));
    lblWotSize3 = pageLabel(pages[1], "lblWotSize3", QStringLiteral("Sizing"));
    lblWotSize31 = pageLabel(pages[1], "lblWotSize31", Strings::get("lSizeProb"));
    lblWotSize31->hide();
    lblWothpi = pageLabel(pages[1], "lblWothpi", QStringLiteral("Sizing"), false, 0);
    lblWothpi->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblWothpi1 = pageLabel(pages[1], "lblWothpi1", Strings::get("lCloth"), false, 0);
    scroll_hpi = wizardScroll(pages[1], "scroll_hpi", 1, 40, 14);
    Scroll_size = wizardScroll(pages[1], "Scroll_size", 10, 999, 10);
    // Page 2: the colours.
    Label5 = pageLabel(pages[2], "Label5", Strings::get("lHowManyColors"), false, 0);
    lblWotSize1 = pageLabel(pages[2], "lblWotSize1", Strings::get("lColorInfo"));
    scroll_Colors = wizardScroll(pages[2], "scroll_Colors", 3, 230, 40);
    // This text must match the starting value of scroll_Colors, because the label is otherwise
    // written just when that scroll reports a change.
    lblColors = pageLabel(pages[2], "lblColors", QStringLiteral("40"), false, 0);
    popPhoto = new zPopupMenu(pages[2]);
    popPhoto->setObjectName(QStringLiteral("popPhoto"));
    popPhoto->BS_ALPHAVERSION = false;
    popPhoto->DeleteAllRows();
    // The order matters: btnFinish_Action reads index 0 as the choice that turns dithering on.
    popPhoto->List = {QStringLiteral("Photo"), QStringLiteral("Clip Art")};
    popPhoto->setListIndex(0);
    BevelButton1 = wizardButton(pages[0], "BevelButton1", Strings::get("lSelIm"), true);
    BevelButton1->setTextSize(0);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(200);

    connect(btnCancel, &iconButton::action, this, [this] { reject(); });
    connect(btnBack, &iconButton::action, this, &frmImportWiz::btnBack_Action);
    connect(btnNext, &iconButton::action, this, &frmImportWiz::btnNext_action);
    connect(btnFinish, &iconButton::action, this, &frmImportWiz::btnFinish_Action);
    connect(BevelButton1, &iconButton::action, this, &frmImportWiz::BevelButton1_action);
    connect(Scroll_size, &MiniScroll::Changed, this, &frmImportWiz::shownewsize);
    connect(scroll_hpi, &MiniScroll::Changed, this, &frmImportWiz::shownewsize);
    connect(scroll_Colors, &MiniScroll::Changed, this,
            [this] { lblColors->setText(QString::number(scroll_Colors->value)); });
    connect(listThreads, &QListWidget::currentRowChanged, this, [this] { handle_page_change(); });
    // Runs once the event loop is going, 200 ms after construction, and replaces the default size
    // with the one the last wizard closed at. Testing the width is enough, since done writes both
    // values together. Activated keeps a later timeout from undoing a size the user has chosen.
    connect(Timer1, &QTimer::timeout, this, [this] {
        if (Activated) return;
        Activated = true;
        if (rememberedWidth > 0) resize(rememberedWidth, rememberedHeight);
    });
    Timer1->start();
    // Comes last because layoutControls uses the controls without checking for null.
    layoutControls();
}

// Places the controls by hand from the window size. At the starting 736 x 346 the page panel
// becomes 469 x 269 at (247, 20), the button row stands at y = 310 with Done at x = 616, and the
// thread list is 211 high. The panel must be placed first, as the page contents are measured from
// its new width and height.
void frmImportWiz::layoutControls() {
    const int W = width(), H = height();
    PagePanel1->setGeometry(247, 20, W - 267, H - 77);
    const int pw = PagePanel1->width();
    const int bottom = H - 36;
    btnCancel->setGeometry(20, bottom, 100, 28);
    btnFinish->setGeometry(W - 120, bottom, 100, 28);
    btnNext->setGeometry(W - 230, bottom, 100, 28);
    btnBack->setGeometry(W - 340, bottom, 100, 28);
    for (QLabel* heading : {Label1, Label2, Label4, Label5}) heading->setGeometry(10, 20, pw - 20, 20);
    Label3->setGeometry(10, 50, pw - 20, 50);
    BevelButton1->setGeometry(10, 110, pw - 20, 28);
    lblWotSize2->setGeometry(10, 48, pw - 20, 36);
    lblWotSize3->setGeometry(10, 86, pw - 20, 36);
    lblWotSize31->setGeometry(10, 124, pw - 20, 36);
    Scroll_size->setGeometry(10, 166, pw - 20, 18);
    lblWothpi1->setGeometry(10, 196, 60, 18);
    scroll_hpi->setGeometry(75, 196, pw - 175, 18);
    lblWothpi->setGeometry(pw - 95, 196, 85, 18);
    lblWotSize1->setGeometry(10, 48, pw - 20, 90);
    scroll_Colors->setGeometry(10, 146, pw - 80, 18);
    lblColors->setGeometry(pw - 60, 146, 50, 18);
    popPhoto->setGeometry(10, 176, 200, 22);
    listThreads->setGeometry(10, 48, pw - 20, PagePanel1->height() - 58);
}

void frmImportWiz::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layoutControls();
}

// Brings the buttons and the visible page into line with m_page, so it has to run after each
// change of that field. Back stays off on page 1, which means an accepted picture is not followed
// by a return to page 0.
void frmImportWiz::handle_page_change() {
    btnBack->setEnabled(m_page > 1);
    // Refreshes the size texts on arrival at page 1, so they are right even if neither scroll has
    // moved since the picture was set.
    if (m_page == 1) shownewsize();
    // On page 0 the way forward is choosing a picture, and page 3 is the last, so Next is off on
    // both.
    btnNext->setEnabled(m_page == 1 || m_page == 2);
    // Done is offered from page 1 on: before a make is chosen the import takes the first list the
    // import window offers.
    btnFinish->setEnabled(m_page > 0 && !locpic.isNull());
    PagePanel1->setCurrentIndex(std::clamp(m_page, 0, 3));
}

// Recomputes the chart size from the picture's proportions and the size scroll, then rewrites the
// texts of page 1. The results stay in newwidth and newheight, and btnFinish_Action passes the
// width on. Without a picture it leaves everything as it was.
void frmImportWiz::shownewsize() {
    if (locpic.isNull()) return;
    const int S = int(Scroll_size->value), C = int(std::max<qint64>(scroll_hpi->value, 1));
    const QSize chart = import::wizardChartSize(locpic.size(), S);
    newwidth = chart.width();
    newheight = chart.height();
    lblWotSize2->setText(Strings::get("lYourChart") + QString::number(newwidth) + QStringLiteral(" x ") +
                         QString::number(newheight) + Strings::get("limpStitches"));
    lblWotSize3->setText(import::wizardClothText(chart, C, metric));
    lblWothpi->setText(QString::number(C) + Strings::get("lHPI"));
    // The warning appears when either side is under 80 stitches: 200 x 79 shows it, 80 x 80 does
    // not.
    lblWotSize31->setVisible(newwidth < 80 || newheight < 80);
}

void frmImportWiz::btnBack_Action() {
    if (m_page <= 1) return;
    --m_page;
    handle_page_change();
}

// Moves one page forward; leaving page 1 also reads the thread folder. There is no upper bound on
// m_page here: the step relies on handle_page_change having enabled Next on pages 1 and 2 alone.
void frmImportWiz::btnNext_action() {
    if (m_page == 1) {
        // Names already in the list are gathered first, so going back and forward again adds just
        // the files that are new and makes no duplicates.
        QStringList names;
        for (int i = 0; i < listThreads->count(); ++i) names.append(listThreads->item(i)->text());
        const QStringList found = QDir(threadsFolder).entryList(QDir::Files | QDir::Hidden, QDir::NoSort);
        for (const QString& name : found) {
            const bool listed = import::isImportListed(name, QStringLiteral(".threads"), exclusions) ||
                                import::isImportListed(name, QStringLiteral(".palette"), exclusions);
            if (listed && !names.contains(name)) {
                names.append(name);
                listThreads->addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(RowPictures::forFile(name))), name));
            }
        }
    }
    // Without a thread list there is nothing to import with, so the wizard closes here instead of
    // showing an empty last page.
    if (listThreads->count() == 0) {
        platform::showMessage(Strings::get("msImportNoThreadFiles"));
        reject();
        return;
    }
    listThreads->sortItems(Qt::AscendingOrder);
    // The page number goes up before the row is set, because a change of row calls
    // handle_page_change, which must already see the new page. The sort comes earlier still, so
    // that row 0 is the first name in order.
    ++m_page;
    listThreads->setCurrentRow(0);
    handle_page_change();
}

// Asks for a file and turns it into the working picture. locpic is replaced in setPicture alone,
// at the very end, so a cancelled dialog or a refused file leaves the wizard on its present page
// with its present picture.
void frmImportWiz::BevelButton1_action() {
    try {
        const QString filter = Strings::get("lImportPictures") +
                               QStringLiteral(" (*.png *.jpg *.gif *.tiff *.jpeg *.bmp *.pdf)");
        const QString path = platform::dialogs().openFile(QString(), QString(), filter);
        if (Routines::bDebug) Routines::WriteLog(QStringLiteral("After Select dialog"));
        if (path.isEmpty()) return;
        const QFileInfo info(path);
        // QFileInfo reports a size of 0 for a file that does not exist as well, so that case gets
        // the same message.
        if (info.size() <= 0) {
            platform::showMessage(Strings::get("msImportEmptyFile"));
            return;
        }
        QString why;
        const QImage picture = import::readImportPicture(path, &why);
        // Recognised by the opening words of the reason, so this text must stay the same as the
        // one readImportPicture gives. Other failures go on to the general message below.
        if (picture.isNull() && why.startsWith(QLatin1String("the picture is too large"))) {
            import::tellNotImported(info.fileName(), why);
            return;
        }
        const QImage working = import::workingPicture(picture, import::PictureSource::Other);
        if (working.isNull()) {
            platform::showMessage(Strings::get("msImportUnableOpen") + info.fileName() +
                                  Strings::get("msImportNoPictureIn"));
            return;
        }
        setPicture(working);
    } catch (const std::exception&) {
        platform::showMessage(Strings::get("msImportButtonError"));
    }
}

void frmImportWiz::setPicture(const QImage& picture) {
    locpic = picture;
    // Must come before handle_page_change, which on page 1 computes the chart size from this
    // value. locpic is set earlier still, since without it shownewsize returns at once and Done
    // stays off.
    Scroll_size->value = 200;
    m_page = 1;
    handle_page_change();
    update();
    Canvas1->update();
}

QImage frmImportWiz::canvasPicture() const {
    QImage out(200, 200, QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (locpic.isNull()) {
        // No picture yet: a plain placeholder.
        p.fillRect(2, 2, 196, 196, QColor(235, 235, 235));
        p.setPen(QColor(150, 150, 150));
        p.drawText(QRect(2, 2, 196, 196), Qt::AlignCenter, Strings::get("lSelIm"));
    } else {
        // Kept as doubles so that the divisions below do not truncate.
        const double W = locpic.width(), H = locpic.height();
        // The longer side becomes 200 and the other follows in proportion, from the top left
        // corner: 400 x 300 gives 200 x 150, 300 x 400 gives 150 x 200, and a square fills the
        // canvas. Smaller pictures are enlarged the same way.
        const QRectF target = H < W ? QRectF(0, 0, 200, H * 200 / W) : QRectF(0, 0, W * 200 / H, 200);
        p.drawImage(target, locpic);
    }
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    // An outline one pixel wide covers one pixel more than the size given, so 199 reaches the last
    // row and column of the 200 x 200 image. It is drawn last to lie over the picture.
    p.drawRect(0, 0, 199, 199);
    return out;
}

// Runs the import through a frmImport that is kept hidden and lives on the stack for the length of
// this call.
void frmImportWiz::btnFinish_Action() {
    if (!btnFinish->isEnabled() || locpic.isNull()) return;
    // With the button off, the check above turns away a second action while this one is still
    // running.
    btnFinish->setEnabled(false);
    frmImport window;
    window.hide();
    // The folder, exclusions and units are handed over before display_palettes, after which the
    // palette list is read.
    window.threadsFolder = threadsFolder;
    window.exclusions = exclusions;
    window.metric = metric;
    window.pic = locpic;
    window.sliwidth->setEnabled(false);
    window.sliwidth->value = newwidth;
    window.sliwidth->setEnabled(true);
    window.slihpi->setValue(int(scroll_hpi->value));
    window.popBorder->setListIndex(0);
    window.display_palettes();
    if (window.lstPalettes->count() == 0) {
        // Done before Next has looked at the folder: an empty folder is told as Next tells it.
        platform::showMessage(Strings::get("msImportNoThreadFiles"));
        reject();
        return;
    }
    window.scrmaxcol->value = scroll_Colors->value;
    window.chkDither->setChecked(popPhoto->ListIndex() == 0);
    const QListWidgetItem* chosen = listThreads->currentItem();
    // The name is empty when Done is pressed on page 1 before Next has filled the list.
    const QString name = chosen ? chosen->text() : QString();
    // Lists are matched by name, because a row number here need not mean the same file in the
    // other window. If nothing matches, the row that window already had stays current.
    for (int i = 0; i < window.lstPalettes->count(); ++i)
        if (window.lstPalettes->item(i)->text() == name) window.lstPalettes->setCurrentRow(i);
    window.do_what_ok_does(false, false);
    // Copied out while the local window still exists.
    lastChart = window.lastChart;
    accept();
}

void frmImportWiz::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = PagePanel1->geometry();
    p.setPen(palette().color(QPalette::WindowText));
    // Drawn just outside the panel, because child widgets paint over their parent: a panel at
    // (247, 20) of 469 x 269 gets a frame from (246, 19) to (716, 289).
    p.drawRect(r.left() - 1, r.top() - 1, r.width() + 1, r.height() + 1);
}

void frmImportWiz::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) reject();
    // Accepting other keys without calling QDialog keeps its own handling away, such as Enter
    // pressing a default button.
    event->accept();
}

// accept, reject and the title bar's close button all arrive here, so the size is remembered
// however the wizard ends.
void frmImportWiz::done(int result) {
    rememberedWidth = width();
    rememberedHeight = height();
    QDialog::done(result);
}
