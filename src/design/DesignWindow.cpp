/*
 * Builds a chart window, lays it out, and runs its life from set-up to closing. The constructor
 * creates the controls at fixed design positions, connects their signals and runs dosetup, which
 * fills the chart state with defaults; firstShowSetup then finishes bars and sizes once the window
 * is shown. Each activation makes this chart the application's current one and brings the menus
 * into line with the shared preferences. Closing passes through myCancelClose, where true means
 * the window stays, and then Event_Close, which stores the size and gives up the chart slot.
 * Failures in most handlers are caught and logged, so flags such as bActivating are reset in the
 * catch blocks too.
 */
#include "design/DesignWindow.h"

#include "app/CommandRegistry.h"
#include "app/MenuBarBuilder.h"

#include "chart/UndoHistory.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "controls/DirViewList.h"
#include "controls/QKBar.h"
#include "controls/Theme.h"
#include "controls/iconButton.h"
#include "design/ChartCanvasPaint.h"
#include "design/DraggableLayer.h"
#include "design/MenuEnabling.h"
#include "design/PaletteCommands.h"
#include "design/PaletteListMenu.h"
#include "design/PaletteListPointer.h"
#include "design/ShellCanvases.h"
#include "design/SidePanel.h"
#include "design/ToolSelection.h"
#include "design/contLayers.h"
#include "platform/Dialogs.h"
#include "render/ChartRenderer.h"
#include "render/RenderSettings.h"
#include "render/SymbolSheet.h"
#include "render/SymbolTiles.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <exception>

namespace {

// Edges a control keeps its distance to when the window is resized.
enum Anchor { L = 1, T = 2, R = 4, B = 8 };

// The anchors are kept as a dynamic property on the widget itself; areaResized reads them back
// from there, so a control placed without one would stay where it is on a resize.
void place(QWidget* w, const char* name, int left, int top, int width, int height, int anchors,
           bool visible) {
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(left, top, width, height);
    w->setProperty("anchors", anchors);
    if (!visible) w->hide();
}

QImage zoomPicture(bool dark) {
    // A magnifier drawn here: the form only needs a picture of that role.
    QImage pic(20, 20, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before anything is drawn on it.
    pic.fill(Qt::transparent);
    QPainter g(&pic);
    g.setRenderHint(QPainter::Antialiasing);
    // QColor built from a plain RGB number is opaque, so the missing alpha digits do not make the
    // pen transparent.
    QPen pen(dark ? QColor(0xF7F7F7) : QColor(0x303030), 2);
    g.setPen(pen);
    g.drawEllipse(QRectF(2.5, 2.5, 10, 10));
    g.drawLine(QPointF(11.5, 11.5), QPointF(17.5, 17.5));
    return pic;
}

// The read-only notice comes over the chart window once that is on screen: shown from the show
// event it would stand alone on the desktop. A desktop may map the window a little after the show,
// so the notice waits for the exposure, a second at most.
void tellReadOnly(QPointer<DesignWindow> win, int triesLeft) {
    // The QPointer turns null when the window is deleted, so a retry that comes after closing ends
    // here.
    if (!win || !win->isVisible()) return; // closed before it was seen
    const QWindow* handle = win->windowHandle();
    if ((!handle || !handle->isExposed()) && triesLeft > 0) {
        QTimer::singleShot(20, win, [win, triesLeft] { tellReadOnly(win, triesLeft - 1); });
        return;
    }
    platform::showMessage(Strings::get("lReadOnlyFile"), platform::MessageIcon::Information,
                          Routines::gProgName());
}

// A screen shorter or narrower than the window would leave its foot (the status bar and the
// horizontal scroll bar) or its right edge out of reach, with no way to make the window smaller:
// the window is fitted into the screen's free area, its least size lowered as far as needed.
void fitIntoScreen(QMainWindow& win, QWidget& area) {
    // A maximised or full-screen window is left alone, as its size belongs to the window manager.
    const QScreen* screen = win.screen();
    if (!screen || win.isMaximized() || win.isFullScreen()) return;
    const QRect room = screen->availableGeometry();
    QRect frame = win.frameGeometry();
    if (room.contains(frame)) return;
    // What the frame has beyond the area: title bar, borders and the menu bar. Sizes are worked
    // out for the area and this is taken off the screen's room first.
    const int chromeW = frame.width() - area.width();
    const int chromeH = frame.height() - area.height();
    constexpr int kLeastWidth = 400;
    constexpr int kLeastHeight = 420; // below this the side panel's lists run into each other
    // The area only ever shrinks here, and not below the least size. With an area 750 high, 30 of
    // chrome and 700 of room, the height becomes min(750, max(420, 670)) = 670 and the window
    // loses 80.
    const int areaW = std::min(area.width(), std::max(kLeastWidth, room.width() - chromeW));
    const int areaH = std::min(area.height(), std::max(kLeastHeight, room.height() - chromeH));
    // The least size has to come down before the resize, or the window would be held at the old
    // minimum.
    area.setMinimumSize(std::min(area.minimumWidth(), areaW), std::min(area.minimumHeight(), areaH));
    if (QLayout* layout = win.layout()) layout->activate(); // the window's least size follows at once
    win.resize(win.width() - (area.width() - areaW), win.height() - (area.height() - areaH));
    frame = win.frameGeometry();
    // QRect::right() is left + width - 1, hence the + 1: with room up to 1919 and a frame 1000
    // wide, the left edge goes to 920 and the frame ends at 1919. The max keeps the top left
    // corner in reach when the frame is still larger than the room.
    QPoint at = frame.topLeft();
    if (frame.right() > room.right()) at.setX(std::max(room.left(), room.right() - frame.width() + 1));
    if (frame.bottom() > room.bottom()) at.setY(std::max(room.top(), room.bottom() - frame.height() + 1));
    if (at != frame.topLeft()) win.move(at);
}

// The window manager's frame is known only once the window is on screen, so the fit is made again
// then, a second at most after the show.
void fitWhenExposed(QPointer<DesignWindow> win, QWidget* area, int triesLeft) {
    // The raw area pointer is a child of the window, so it may be used only after this check has
    // shown the window to be alive.
    if (!win || !win->isVisible()) return;
    const QWindow* handle = win->windowHandle();
    if ((!handle || !handle->isExposed()) && triesLeft > 0) {
        // The window is also the timer's context object, so a pending retry is dropped when the
        // window is destroyed. Fifty tries of 20 ms make up the second.
        QTimer::singleShot(20, win, [win, area, triesLeft] { fitWhenExposed(win, area, triesLeft - 1); });
        return;
    }
    fitIntoScreen(*win, *area);
}

} // namespace

// Static, so one value is shared by all design windows.
int DesignWindow::whichcol = 0;

// The order matters. dosetup, reached through Event_Open, uses the undo object, the canvas, the
// zoom bar and the palette list, so all of these must exist first, and bindEvents needs the
// controls it connects. The window deletes itself when a close is accepted, so its owner must not
// keep a plain pointer past that.
DesignWindow::DesignWindow(QWidget* parent, Kind kind) : QMainWindow(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    bIsLayerEditor = kind == Kind::LayerEditor;
    createUndo();
    createControls();
    createMenus();
    bindEvents();
    Constructor();
    Event_Open();
}

DesignWindow::~DesignWindow() = default;

QWidget* DesignWindow::area() const {
    return mArea;
}

void DesignWindow::Constructor() {
    iDrawMode = 1;
}

// Creates the child controls at the coordinates of the design form. Siblings created later lie
// above earlier ones, so the order also decides what covers what where rectangles overlap.
void DesignWindow::createControls() {
    mArea = new ShellArea(this);
    // The coordinates below are meant for an area of this size; later sizes are reached by adding
    // differences in areaResized.
    mArea->resize(kFormWidth, kFormHeight);
    mArea->setMinimumSize(600, kFormHeight);
    setCentralWidget(mArea);
    QWidget* a = mArea;

    mLayersPanel = new contLayers(*this, a);
    mLayerList = mLayersPanel;
    place(mLayerList, "LayerList", 0, 76, 124, 285, L | B, false);
    mStatusBar = new QKBar(a);
    place(mStatusBar, "StatusBar", 0, 674, 803, 27, L | R | B, true);
    mStatusBar->Horizontal = true;
    mStatusBar->setShowCaptions(true);
    mStatusBar->TextSize = 0;
    mStatusBar->IconSize = 1;
    mSplitter = new SplitterCanvas(this, a);
    place(mSplitter, "splitter", 65, 78, 8, 576, L | T | B, true);
    mThumbnailer = new ThumbnailCanvas(this, a);
    place(mThumbnailer, "Thumbnailer", 0, 76, 53, 446, L | T | B, false);
    mHScroll = new QScrollBar(Qt::Horizontal, a);
    place(mHScroll, "HScroll", 70, 657, 952, 16, L | R | B, true);
    mhRuler = new RulerCanvas(this, Qt::Horizontal, a);
    place(mhRuler, "hRuler", 65, 78, 952, 15, L | T | R, true);
    mMaingrid = new ChartCanvas(this, a);
    place(mMaingrid, "maingrid", 299, 92, 629, 562, L | T | R | B, true);
    mLayerCanvas = new DraggableLayer(*this, mMaingrid);
    place(mLayerCanvas, "LayerCanvas", 269, -134, 10, 10, L | T, true);
    mLayerCanvas->setProperty("anchors", 0); // moves with the canvas, not the window
    mvRuler = new RulerCanvas(this, Qt::Vertical, a);
    place(mvRuler, "vRuler", 993, 92, 15, 562, T | R | B, true);
    mNavPic = new NavigatorCanvas(a);
    place(mNavPic, "NavPic", 299, 713, 200, 200, L | B, true);
    mListPal = new QListWidget(a);
    place(mListPal, "listPal", 0, 76, 53, 478, L | T | B, true);
    mListPal->setItemDelegate(new PaletteRowDelegate(this));
    mListPal->setSelectionMode(QAbstractItemView::SingleSelection);
    mListPal->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mListPal->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mListPal->setFocusPolicy(Qt::NoFocus);
    mListPal->setUniformItemSizes(true);
    mListPal->setFont(QFont(QStringLiteral("Arial"), 13));
    mListbox1 = new SelectorList(*this, a);
    place(mListbox1, "Listbox1", 0, 554, 58, 120, L | B, true);
    mListbox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mListbox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mPalbutton = new PaletteButtonCanvas(a);
    place(mPalbutton, "palbutton", 0, 532, 64, 22, L | B, true);
    mDirView1 = new DirViewList(a);
    place(mDirView1, "DirView1", 0, 96, 30, 386, L | T | B, false);

    // The timers are children of the window and go with it. Only the redraw timer is started
    // during construction, at the end of bindEvents; the resize timer is single shot, so one start
    // gives one layout pass.
    mAutoTimer = new QTimer(this);
    mAutoTimer->setObjectName(QStringLiteral("AutoTimer"));
    mAutoTimer->setInterval(480000);
    mFlshTimer = new QTimer(this);
    mFlshTimer->setObjectName(QStringLiteral("flshTimer"));
    mFlshTimer->setInterval(300);
    mResizetimer = new QTimer(this);
    mResizetimer->setObjectName(QStringLiteral("resizetimer"));
    mResizetimer->setInterval(20);
    mResizetimer->setSingleShot(true);
    mRedrawtimer = new QTimer(this);
    mRedrawtimer->setObjectName(QStringLiteral("redrawtimer"));
    mRedrawtimer->setInterval(100);

    mSlidezoom = new QScrollBar(Qt::Horizontal, a);
    place(mSlidezoom, "slidezoom", 815, 723, 80, 23, R | B, false);
    mSlidezoom->setRange(kMinZoom, kMaxZoom);
    mSlidezoom->setValue(12);
    mSlidezoom->setSingleStep(1);
    mSlidezoom->setPageStep(5);
    // Without tracking, valueChanged comes when the slider is let go and not for each step of a
    // drag, which spares a redraw of the chart at every zoom in between.
    mSlidezoom->setTracking(false);

    mMainToolbar = new QKBar(a);
    place(mMainToolbar, "MainToolbar", 0, 0, 1025, 39, L | T | R, true);
    mMainToolbar->Horizontal = false;
    mMainToolbar->setShowCaptions(true);
    mMainToolbar->TextSize = 9;
    mMainToolbar->IconSize = 1;
    mLowerToolbar = new QKBar(a);
    place(mLowerToolbar, "LowerToolbar", 0, 42, 1024, 27, L | T | R, true);
    mLowerToolbar->Horizontal = true;
    mLowerToolbar->setShowCaptions(true);
    mLowerToolbar->TextSize = 9;
    mLowerToolbar->IconSize = 1;

    mStSize = new iconButton(a);
    place(mStSize, "st_size", 884, 674, 140, 27, R | B, true);
    mStSize->setCaption(QStringLiteral("Button"));
    mStSize->ActionWord = QStringLiteral("st_size");
    mStSize->setPosition(2);
    mStSize->setIconSize(0);
    mStSize->setCaptionPosition(1);
    mStSize->HasBorder = false;
    mStProgress = new iconButton(a);
    mStProgress->setLiteIcon(zoomPicture(false));
    mStProgress->setDarkIcon(zoomPicture(true));
    place(mStProgress, "st_progress", 803, 674, 81, 27, R | B, true);
    mStProgress->setCaption(QStringLiteral(" "));
    mStProgress->ActionWord = QStringLiteral("st_progress");
    mStProgress->setPosition(2);
    mStProgress->setIconSize(1);
    mStProgress->setCaptionPosition(1);
    mStProgress->HasBorder = false;

    mVScroll = new QScrollBar(Qt::Vertical, a);
    place(mVScroll, "VScroll", 1010, 92, 15, 562, T | R | B, true);
    // Both chart scroll bars begin at 0 with the same steps, and they too report a drag only at
    // its end.
    for (QScrollBar* bar : {mHScroll, mVScroll}) {
        bar->setRange(0, 1);
        bar->setValue(0);
        bar->setSingleStep(1);
        bar->setPageStep(10);
        bar->setTracking(false);
    }
}

// Connects each control to its handler. This runs once, before dosetup, so value changes made
// during set-up already reach the handlers.
void DesignWindow::bindEvents() {
    connect(mHScroll, &QScrollBar::valueChanged, this, [this] { HScroll_ValueChanged(); });
    connect(mVScroll, &QScrollBar::valueChanged, this, [this] { VScroll_ValueChanged(); });
    connect(mSlidezoom, &QScrollBar::valueChanged, this, [this] { slidezoom_ValueChanged(); });
    connect(mMainToolbar, &QKBar::ButtonPressed, this,
            [this](const QString& word, int index) { MainToolbar_ButtonPressed(word, index); });
    connect(mLowerToolbar, &QKBar::ButtonPressed, this,
            [this](const QString& word, int index) { LowerToolbar_ButtonPressed(word, index); });
    connect(mStatusBar, &QKBar::ButtonPressed, this,
            [this](const QString& word, int index) { StatusBar_ButtonPressed(word, index); });
    for (QKBar* bar : {mMainToolbar, mLowerToolbar})
        connect(bar, &QKBar::ButtonMouseOver, this,
                [this, bar](const QString&, int, const QString& caption, const QString& information) {
                    ButtonMouseOver(bar, caption, information);
                });
    connect(mStSize, &iconButton::action, this, [this] { st_size_action(); });
    connect(mStProgress, &iconButton::action, this, [this] { st_progress_action(); });
    connect(mAutoTimer, &QTimer::timeout, this, [this] { AutoTimer_Action(); });
    connect(mResizetimer, &QTimer::timeout, this, [this] { resizetimer_Action(); });
    connect(mRedrawtimer, &QTimer::timeout, this, [this] { redrawtimer_Action(); });
    connect(mFlshTimer, &QTimer::timeout, this, [this] { flshTimer_Action(); });
    // Fires for changes made by code as well as by the user, so setCurrentRow also runs
    // listPal_Change.
    connect(mListPal, &QListWidget::currentRowChanged, this, [this] { listPal_Change(); });
    installPaletteListMenu(*this);
    installPaletteListPointer(*this);
    installSidePanel(*this);
    // Runs for the window's whole life, until KillTimers; each tick asks whether a deferred redraw
    // is due.
    mRedrawtimer->start();
}

// Reproduces the form's anchoring: each control keeps its distance to the edges it is anchored to.
void DesignWindow::areaResized(const QSize& oldSize, const QSize& newSize) {
    const int dx = newSize.width() - oldSize.width();
    const int dy = newSize.height() - oldSize.height();
    if (dx == 0 && dy == 0) return;
    // Only direct children of the area are handled. The layer canvas sits inside the chart canvas
    // and so is not reached.
    for (QObject* child : mArea->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w) continue;
        const QVariant v = w->property("anchors");
        if (!v.isValid()) continue;
        const int a = v.toInt();
        // The difference is added to the present geometry, not to the design one, so positions
        // changed since by other code, such as a new palette width, are kept as the base.
        QRect r = w->geometry();
        // Anchored to both sides a control stretches, to the right only it moves, otherwise it
        // stays. With the area 100 wider, the horizontal ruler grows from 952 to 1052 while the
        // vertical ruler moves from 993 to 1093.
        if ((a & L) && (a & R))
            r.setWidth(r.width() + dx);
        else if (a & R)
            r.translate(dx, 0);
        if ((a & T) && (a & B))
            r.setHeight(r.height() + dy);
        else if (a & B)
            r.translate(0, dy);
        w->setGeometry(r);
    }
}

// ---- set-up ----

void DesignWindow::dosetup() {
    // Puts the window's chart state back to an empty design with the default palette. It runs at
    // open and again when the creator has set the chart kind, so every value that depends on the
    // kind must be set on each run and not only on the first.
    bFirstUse = true;
    if (isWindow()) move(x(), 45);
    // Index 256 is included, so there are 257 pictures; they are cleared because new images have
    // undefined pixels.
    for (int i = 0; i <= 256; ++i) {
        ColSyms[i] = QImage(64, 64, QImage::Format_ARGB32_Premultiplied);
        ColSyms[i].fill(Qt::transparent);
    }
    colBackStitches.clear();
    colKnots.clear();
    Stitches1 = CellPlane();
    Stitches2 = CellPlane();
    StitchesDir = CellPlane();
    StitchesMarkup = CellPlane();
    bThereIsMarkup = false;
    shapepic = QImage(999, 999, QImage::Format_ARGB32_Premultiplied);
    TopLeftX = 0;
    TopLeftY = 0;
    bchangedsincesave(false);
    undo->bOkToUndo(false);
    hpival = 14.0;
    iDrawMode = 1;
    iViewMode = 0;
    bInitOK = true;
    if (Kestrova* app = Routines::theapp) {
        ThickGridColor = QColor(app->m_thickRed, app->m_thickGreen, app->m_thickBlue);
        ThinGridcolor = QColor(app->m_thinRed, app->m_thingreen, app->m_thinblue);
    }
    try {
        // An exception here is only logged; the check of OffScreen below decides whether set-up
        // can go on.
        makeCanvasPictures(mMaingrid->size());
    } catch (const std::exception&) {
        Routines::WriteLog(
            QStringLiteral("Screen size issue: width = %1 height = %2").arg(width()).arg(height()));
    }
    picCloth = QImage(48, 48, QImage::Format_ARGB32_Premultiplied);
    // Without the drawing buffer set-up ends early with bInitOK false. On a first run mSetUp then
    // stays false, so firstShowSetup does nothing, and the next activation closes the window.
    if (OffScreen.isNull()) {
        platform::showMessage(Strings::get("msgNoDrawingBuffer"));
        bInitOK = false;
        return;
    }
    bFirstUse = false;
    palTotalcols = 0;
    // Slot 0 holds the cloth colour, while thread entries start at 1.
    palRGB[0] = QColor(255, 255, 255);
    SetClothView(palRGB[0]);
    if (!bIsKnit) {
        QString failure;
        loadPaletteFile(*this,
                        bIsPlastic ? QStringLiteral("default_plastic.palette") : QStringLiteral("default.palette"),
                        false, &failure);
        // Set-up runs again once the creator has set the chart kind: a damaged file is told once.
        if (!failure.isEmpty() && failure != mSetUpPaletteFailure) platform::showMessage(failure);
        // Stored on success too, where it is empty, so a failure that comes back after a good load
        // is told again.
        mSetUpPaletteFailure = failure;
    } else {
        // A knitting chart has 36 fixed stitch entries in place of threads. Each entry's symbol is
        // its own index and its text comes from the strings "knit1" to "knit36".
        palTotalcols = 36;
        for (int i = 1; i <= 36; ++i) {
            palSymbol[i] = i;
            palStrands[i] = 2;
            palRGB[i] = QColor(0, 0, 0);
            palrgbalt[i] = QColor(0, 0, 0);
            palInfo[i].clear();
            // The set-up at open, before the kind was known, gave these slots the default
            // palette's threads: their names would stay beside the stitches' texts.
            palName[i].clear();
            palRGBBlend[i].reset();
            PalColorways[i].clear();
            palNumber[i] = Strings::get(QStringLiteral("knit%1").arg(i).toLatin1().constData());
        }
        iViewMode = 1;
    }
    currcolor = 1;
    PalSize_v(Routines::theapp ? Routines::theapp->palsize : 16);
    SquareSize = 12;
    // Cells are SquareSize wide and knitfactor times as high, cut to a whole number. A factor of
    // 0.05 gives int(0.6) = 0, and a cell without height is unusable, so the factor goes back to
    // 1.0 and the cells are square.
    squaresizey = int(12 * knitfactor);
    if (squaresizey < 1) {
        Routines::WriteLog(QStringLiteral("newfile has strange knitratio in dosetup"));
        squaresizey = SquareSize;
        knitfactor = 1.0;
    }
    mSlidezoom->setEnabled(false);
    // The bar limits the preferred zoom to its own range, so the value read back below can differ
    // from the preference.
    mSlidezoom->setValue(Routines::theapp ? Routines::theapp->iDefZoom : 6);
    mSlidezoom->setEnabled(true);
    // The cells start at the preferred zoom, so the zoom read-out and the cell size agree.
    SquareSize = std::clamp(mSlidezoom->value(), kMinZoom, kMaxZoom);
    squaresizey = std::max(1, int(SquareSize * knitfactor));
    Resize_handler(false);
    ChangeViewMode(iViewMode);
    // Set only after the whole set-up has run; firstShowSetup relies on it.
    mSetUp = true;
    // When set-up is repeated on a window already on screen no new show event comes, so the
    // first-show work is started from here.
    if (isVisible()) firstShowSetup();
}

// ---- life cycle ----

void DesignWindow::Event_Open() {
    // Errors during opening are logged and not passed on, so the constructor still completes;
    // mSetUp then tells whether the window can be laid out.
    try {
        if (Theme::isMyDarkMode()) {
            QPalette p = palette();
            p.setColor(QPalette::Window, Qt::black);
            setPalette(p);
        }
        bActivating = true;
        bSavedAlready = false;
        dosetup();
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("Error in open"));
    }
}

void DesignWindow::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    firstShowSetup();
}

// Runs once, when the window is first shown after set-up: a window that is never activated (no
// window manager, a desktop that does not activate new windows) still gets its bars and layout.
void DesignWindow::firstShowSetup() {
    // showEvent and dosetup both call this, so it must put up with being called too early or more
    // than once.
    if (!mSetUp || bSetupBar) return;
    Kestrova* app = Routines::theapp;
    // Lives until the function ends, by return or by exception, and so covers every layout step
    // and the final redraw.
    const CanvasDrawHold hold(*this);
    try {
        // The bars are stacked from the top, so the lower toolbar must be moved before the list,
        // which takes its place from it. At the design heights the toolbar goes from 42 to 39 and
        // the list from 76 to 39 + 27 = 66.
        if (mLowerToolbar->y() != mMainToolbar->height())
            mLowerToolbar->move(mLowerToolbar->x(), mMainToolbar->height());
        mListPal->move(mListPal->x(), mLowerToolbar->y() + mLowerToolbar->height());
        mLayerList->move(mLayerList->x(), mhRuler->y());
        if (app) {
            // The stored height is the area's, so what the window has above and below it, such as
            // the menu bar, is added back: 700 stored and 24 extra give a window of 724. Stored
            // sizes of 100 or less count as not set.
            const int extra = height() - mArea->height();
            if (app->lastwidth > 100) resize(app->lastwidth, height());
            if (app->lastheight > 100) resize(width(), app->lastheight + extra);
        }
        // Queued so that it runs after the present show event has been dealt with.
        QTimer::singleShot(0, this, [win = QPointer<DesignWindow>(this), area = mArea] {
            fitWhenExposed(win, area, 50);
        });
        iDrawMode = 1;
        hspic = QImage(64, 64, QImage::Format_ARGB32_Premultiplied);
        SetupBars(false);
        Setbuttons();
        mLowerToolbar->SelectButton(QStringLiteral("Colo blocks"));
        iViewMode = 0;
        if (app) {
            app->nDiamondStyle = -1;
            app->applySettings();
        }
        // The layer list takes the palette list's width, so this comes before movestuffabout
        // arranges the controls around them.
        mListPal->resize(app ? app->defpalwidth : 166, mListPal->height());
        mLayerList->resize(mListPal->width(), mLayerList->height());
        movestuffabout();
        if (app && app->bRulerCount) {
            if (QAction* a = menuItem(QStringLiteral("RulerCount"))) a->setChecked(true);
            if (QAction* a = menuItem(QStringLiteral("RulerSize"))) a->setChecked(false);
        }
        if (bReadOnly)
            QTimer::singleShot(0, this, [win = QPointer<DesignWindow>(this)] { tellReadOnly(win, 50); });
        Resize_handler(true);
        Redraw(true, false);
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("firstShowSetup"), QString::fromUtf8(e.what()));
    }
}

bool DesignWindow::event(QEvent* e) {
    // Activation is handled first, so the base class sees the event with this chart already made
    // the current one.
    if (e->type() == QEvent::WindowActivate) Event_Activate();
    return QMainWindow::event(e);
}

// Brings the window up to date each time it becomes active, since preferences, the theme and the
// shared menu state may have changed while another chart was in front.
void DesignWindow::Event_Activate() {
    Kestrova* app = Routines::theapp;
    try {
        Theme::followPalette(QApplication::palette());
        mMaingrid->setEnabled(!bReadOnly);
        // One picture stands for all: they are made together, so if number 1 is null the whole set
        // is created anew.
        if (ColSyms[1].isNull())
            for (int i = 0; i <= 256; ++i) {
                ColSyms[i] = QImage(64, 64, QImage::Format_ARGB32_Premultiplied);
                ColSyms[i].fill(Qt::transparent);
            }
        if (pColSample.isNull()) pColSample = QImage(20, 20, QImage::Format_ARGB32_Premultiplied);
        // Takes the slot only when it is empty, so a window never pushes another chart out of its
        // place.
        if (app && thisinstance >= 0 && thisinstance < Kestrova::kMaxCharts && !app->charts[thisinstance])
            app->charts[thisinstance] = this;
        if (mLowerToolbar->y() != mMainToolbar->height())
            mLowerToolbar->move(mLowerToolbar->x(), mMainToolbar->height());
        mListPal->move(mListPal->x(), mLowerToolbar->y() + mLowerToolbar->height());
        mLayerList->move(mLayerList->x(), mhRuler->y());
        if (!isVisible()) show();
        if (bInitOK) {
            bActivating = true;
            // Slot 0 is the cloth, so the current colour must be at least 1.
            if (currcolor < 1) {
                currcolor = 1;
                mListPal->setCurrentRow(1);
            }
            if (app) app->ChangeActiveDoc(thisinstance);
            rebuildCellPictures();
            mMaingrid->update();
        } else {
            // Closing is put off to the event loop, because the window may be deleted by it and
            // the rest of this function still uses its members.
            QTimer::singleShot(0, this, &QWidget::close);
        }
        // Has its own catch, so a failure with the size caption does not keep the menus from being
        // updated.
        try {
            mStSize->setCaption(QStringLiteral("%1 x %2").arg(ChartWidth).arg(ChartHeight));
            mStSize->update();
        } catch (const std::exception& e) {
            Routines::LogException(QStringLiteral("Event_Activate"), QString::fromUtf8(e.what()));
        }
        applySharedMenuState(*this);
        for (const char* name : {"Lines_5", "Lines_10", "Lines_inch"})
            if (QAction* a = menuItem(QString::fromLatin1(name))) a->setChecked(false);
        if (app) {
            // Any spacing other than 5 or 10 counts as the inch setting and is stored as 0: a
            // value of 7 marks "Lines_inch" and is changed to 0, while 10 marks "Lines_10" and
            // stays.
            const char* marked = app->bLinesEveryInch == 5    ? "Lines_5"
                                 : app->bLinesEveryInch == 10 ? "Lines_10"
                                                              : "Lines_inch";
            if (app->bLinesEveryInch != 5 && app->bLinesEveryInch != 10) {
                app->bLinesEveryInch = 0;
                app->applySettings();
            }
            if (QAction* a = menuItem(QString::fromLatin1(marked))) a->setChecked(true);
        }
        // The autosave timer only built a time stamp and wrote nothing; with no recovery copy to
        // write it is not offered, whatever the preference says.
        mAutoTimer->stop();
        // Cleared before the redraw, and in the catch below as well, so that an error cannot leave
        // the window marked as activating.
        bActivating = false;
        Redraw(true, false);
    } catch (const std::exception&) {
        bActivating = false;
        Routines::WriteLog(QStringLiteral("Error in activate"));
    }
}

void DesignWindow::Event_Paint() {
    try {
        if (palTotalcols > 255) palTotalcols = 254;
        setColourSample();
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("Error in paint"));
    }
}

void DesignWindow::setColourSample() {
    if (pColSample.isNull()) pColSample = QImage(20, 20, QImage::Format_ARGB32_Premultiplied);
    // An index outside the palette falls back to slot 0, and a slot without a valid colour is
    // shown white.
    const int c = currcolor >= 0 && currcolor < kPaletteSlots ? currcolor : 0;
    pColSample.fill(palRGB[c].isValid() ? palRGB[c] : QColor(Qt::white));
    iconButton* sample = mStatusBar->GetButton(QStringLiteral("st_colsample"));
    // The button's action word is compared again, so a different button returned by the lookup
    // does not get the colour sample as its icon.
    if (sample && sample->ActionWord.compare(QStringLiteral("st_colsample"), Qt::CaseInsensitive) == 0) {
        sample->setLiteIcon(pColSample);
        sample->update();
    }
}

void DesignWindow::Event_Resized() {
    try {
        // The flag is true only while the layout runs and is cleared on both ways out.
        bresizing = true;
        Resize_handler(true);
        mArea->update();
        mMainToolbar->setEnabled(true);
        bresizing = false;
    } catch (const std::exception&) {
        bresizing = false;
        Routines::WriteLog(QStringLiteral("Error in resized"));
    }
}

// Gives false only when the key handler threw. keyPressEvent passes the key to the base class in
// that case alone, so keys without a use here also count as handled.
bool DesignWindow::Event_KeyDown(const QString& key) {
    try {
        KeyyDown(key);
        return true;
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("Error in keydown"));
        return false;
    }
}

void DesignWindow::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Records which arrow keys are down at the same time; keyReleaseEvent takes them out
        // again.
        heldArrows.insert(e->key());
        break;
    default:
        break;
    }
    // The key handler works on text, so Escape is passed as character 27 and the help keys, F1 and
    // Help, as the word that ToolSelection supplies.
    QString key = e->text();
    if (e->key() == Qt::Key_Escape) key = QString(QChar(27));
    if (e->key() == Qt::Key_F1 || e->key() == Qt::Key_Help) key = ToolSelection::helpKey();
    if (!Event_KeyDown(key)) QMainWindow::keyPressEvent(e);
}

void DesignWindow::keyReleaseEvent(QKeyEvent* e) {
    // A held key sends repeated release and press pairs. Those releases are skipped, so the arrow
    // stays in the set until it is really let go.
    if (!e->isAutoRepeat()) heldArrows.remove(e->key());
    QMainWindow::keyReleaseEvent(e);
}

void DesignWindow::Event_MouseMove() {
    // Turns the canvas of a read-only chart off again if something has enabled it since
    // activation.
    if (bReadOnly) mMaingrid->setEnabled(false);
}

// ---- closing ----

namespace {
// The save-changes question: 1 save, 2 don't save, 0 cancel.
int SaveProg(const QString& message) {
    const QString text = (message.isEmpty() ? Strings::get("msSaveChanges") : message) +
                         QStringLiteral("\n\n") + Strings::get("msSaveUnless");
    const QStringList buttons{Strings::get("mFileSave"), Strings::get("mDontSave"), Strings::get("bCancel")};
    const int pressed = platform::dialogs().ask(text, buttons, 0, 2, platform::MessageIcon::Question,
                                                Strings::get("mFileSave"));
    // The dialog answers with a button index: 0 becomes 1 (save), 1 becomes 2 (don't save), and
    // anything else counts as cancel, so an unexpected answer loses nothing.
    return pressed == 0 ? 1 : pressed == 1 ? 2 : 0;
}
} // namespace

bool DesignWindow::Event_CancelClose(bool appQuitting) {
    return myCancelClose(appQuitting);
}

bool DesignWindow::myCancelClose(bool) {
    try {
        // An unchanged chart or a symbol design closes without a question.
        if (!bchangedsincesave() || bIsSymbol) {
            KillTimers();
            return false;
        }
        const int answer = SaveProg(windowTitle() + QChar(10) + Strings::get("msSaveChanges"));
        switch (answer) {
        case 1:
            // The window closes only when the chart was written: a cancelled Save As or a failed
            // write must not lose the changes. A chart that cannot go back to its own file is
            // offered Save As; declining that leaves Don't Save for the next close.
            _FileSave_Action();
            if (bchangedsincesave()) return true;
            KillTimers();
            return false;
        case 0:
            return true;
        case 2:
            // With the mark cleared, a second close request does not ask again.
            bchangedsincesave(false);
            return false;
        default:
            return false;
        }
    } catch (const std::exception& e) {
        // Keeping the window is the safe side when the question itself failed.
        Routines::LogException(QStringLiteral("mycancelclose"), QString::fromUtf8(e.what()));
        return true;
    }
}

void DesignWindow::closeEvent(QCloseEvent* e) {
    // True means keep the window. The refusal comes before Event_Close, so the timers, the stored
    // size and the chart slot are untouched by a cancelled close.
    if (Event_CancelClose(false)) {
        e->ignore();
        return;
    }
    Event_Close();
    e->accept();
}

void DesignWindow::Event_Close() {
    try {
        // Caught separately, so trouble with the timers does not stop the chart slot from being
        // released below.
        try {
            KillTimers();
        } catch (const std::exception& e) {
            Routines::LogException(QStringLiteral("Event_Close"), QString::fromUtf8(e.what()));
        }
        if (Kestrova* app = Routines::theapp) {
            // The area's size is stored, without menu bar and frame; firstShowSetup adds the extra
            // height again for the next window.
            app->lastwidth = mArea->width();
            app->lastheight = mArea->height();
        }
        hide();
        if (Kestrova* app = Routines::theapp) {
            // The slot is given up only if it still holds this window, as another chart may have
            // been put there.
            if (thisinstance >= 0 && thisinstance < Kestrova::kMaxCharts && app->charts[thisinstance] == this)
                app->WindowClosing(thisinstance);
        }
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in window close ") + QString::fromUtf8(e.what()));
    }
}

void DesignWindow::KillTimers() {
    for (QTimer* t : {mAutoTimer, mFlshTimer, mResizetimer, mRedrawtimer})
        t->stop();
    // This timer is not among those made in createControls, so it may not exist.
    if (mFlashTimer) mFlashTimer->stop();
    bOKToflash = false;
}

// ---- timers and bars ----

void DesignWindow::AutoTimer_Action() {}

void DesignWindow::resizetimer_Action() {
    // Leaves the main toolbar enabled whatever state it had before the resize.
    mResizetimer->stop();
    Resize_handler(false);
    mMainToolbar->setEnabled(true);
}

// The deferred full redraw after drawing, once the mouse button is up.
void DesignWindow::redrawtimer_Action() {
    // The global function decides from the redraw clock, the present tick count and whether a
    // mouse button is down; this method only carries out the two results. The palette repaint is
    // separate, so the list can be refreshed without redrawing the chart.
    const RedrawTimerOutcome outcome = ::redrawtimer_Action(
        *this, redrawClock, QApplication::mouseButtons() != Qt::NoButton, DirViewList::ticks());
    if (outcome.redraw) Redraw(true, true);
    if (outcome.repaintPalette) mListPal->viewport()->update();
}

QString DesignWindow::StatusBar_ButtonPressed(const QString& actionWord, int) {
    try {
        DoStatusBar(actionWord);
        mStatusBar->update();
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("StatusBar_ButtonPressed"), QString::fromUtf8(e.what()));
    }
    // The result is empty whether or not the command succeeded; errors go to the log only.
    return {};
}

void DesignWindow::ButtonMouseOver(QKBar* bar, const QString& caption, const QString& information) {
    // The longer information text wins. Without one, the caption becomes the tip only when
    // toolbarshortcuts is zero or less or there is no application object; otherwise an old tip is
    // cleared.
    if (!information.isEmpty())
        bar->setToolTip(information);
    else if (!Routines::theapp || Routines::theapp->toolbarshortcuts <= 0)
        bar->setToolTip(caption);
    else
        bar->setToolTip(QString());
}

void DesignWindow::st_size_action() {
    // In the layer editor a press on the size button does nothing.
    if (!bIsLayerEditor) DoStatusBar(mStSize->ActionWord);
}

void DesignWindow::st_progress_action() {
    DoStatusBar(mStProgress->ActionWord);
}
