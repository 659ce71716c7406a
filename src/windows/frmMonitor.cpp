/*
 * Shows a chart in a second, zoomable window and lets the user stitch in it with the chart
 * window's current tool and colour. The scroll bars hold the first visible column and row and
 * mCurrentSize holds the cell width; painting and mouse hits both work from these, so they must
 * agree on the same geometry. Strokes go into the DesignWindow's own chart, and a timer picks up
 * changes flagged there. Opening data must be set before the window is shown, because the first
 * show or activation reads it once.
 */
#include "windows/frmMonitor.h"

#include "app/CommandRegistry.h"
#include "app/Kestrova.h"
#include "base/Routines.h"
#include "controls/QKBar.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"
#include "design/ToolbarPictures.h"
#include "render/DesignViewState.h"
#include "render/PageRenderer.h"
#include "render/SymbolTiles.h"
#include "windows/frmBSLocator.h"
#include "windows/frmKnotLocator.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <exception>

namespace {

// The first row starts below the tool bar strip (27 high) and the zoom slider beside it (29 high),
// where the scroll bar on the right starts too: every row can be seen and clicked.
constexpr int kTop = 29;
// Limits of the cell width in pixels, shared by the zoom slider and setCurrentSize. The lower one
// also keeps the divisions by mCurrentSize away from zero.
constexpr int kMinCell = 4;
// The scroll bars' thickness.
constexpr int kBar = 15;
constexpr int kMaxCell = 50;

// The range of 0 to 100 only holds until updateScrollRanges fits it to the chart. With tracking
// off, dragging the handle changes the value on release, so the chart is not repainted for every
// step of the drag.
QScrollBar* scrollBar(QWidget* parent, const char* name, Qt::Orientation o) {
    auto* s = new QScrollBar(o, parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(0, 100);
    s->setSingleStep(1);
    s->setPageStep(20);
    s->setTracking(false);
    s->setFocusPolicy(Qt::StrongFocus);
    return s;
}

} // namespace

// The window is a child of the chart window yet has its own frame, and closing it deletes it.
// Creation order matters for stacking: the zoom slider comes after the tool bar it overlaps, and
// the scroll bars after the two canvases that share their places.
frmMonitor::frmMonitor(DesignWindow& parent) : QWidget(&parent, Qt::Window), MyParent(&parent) {
    setObjectName(QStringLiteral("frmMonitor"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("View"));
    resize(600, 400);
    setMinimumSize(64, 64);
    setMaximumSize(5000, 5000);
    mCanvas2 = new QWidget(this);
    mCanvas2->setObjectName(QStringLiteral("Canvas2"));
    mCanvas1 = new QWidget(this);
    mCanvas1->setObjectName(QStringLiteral("Canvas1"));
    mTimer = new QTimer(this);
    mTimer->setObjectName(QStringLiteral("Timer1"));
    mTimer->setInterval(1000);
    connect(mTimer, &QTimer::timeout, this, &frmMonitor::Timer1_Action);
    mTimer->start();
    mBar = new QKBar(this);
    mBar->setObjectName(QStringLiteral("LowerToolbar"));
    // Icons only: a caption would not fit a 25-wide button and would cross its icon.
    mBar->setShowCaptions(false);
    connect(mBar, &QKBar::ButtonPressed, this, &frmMonitor::LowerToolbar_ButtonPressed);
    mZoom = new QSlider(Qt::Horizontal, this);
    mZoom->setObjectName(QStringLiteral("sliZoom"));
    mZoom->setRange(kMinCell, kMaxCell);
    // Set before the signal is connected: the slot ends in updateScrollRanges, which uses mH and
    // mV, and these are not created yet.
    mZoom->setValue(10);
    mZoom->setSingleStep(1);
    mZoom->setPageStep(5);
    mZoom->setTracking(false);
    connect(mZoom, &QSlider::valueChanged, this, &frmMonitor::sliZoom_ValueChanged);
    mH = scrollBar(this, "hscroll", Qt::Horizontal);
    mV = scrollBar(this, "vscroll", Qt::Vertical);
    connect(mH, &QScrollBar::valueChanged, this, [this] { repaint(); });
    connect(mV, &QScrollBar::valueChanged, this, [this] { repaint(); });
    mSettings = parent.settings();
}

// The symbol thread must have finished before the tiles it belongs to are destroyed. The tiles are
// null when the window was never painted.
frmMonitor::~frmMonitor() {
    if (mTiles) mTiles->waitForSymbolThread();
}

// Every change of cell size goes through here, so the scroll ranges follow it. A value outside the
// limits is pulled in: 3 becomes 4, 80 becomes 50.
void frmMonitor::setCurrentSize(int v) {
    mCurrentSize = std::clamp(v, kMinCell, kMaxCell);
    updateScrollRanges();
}

// Cells are counted between the tool bar strip and the scroll bars, and only whole ones: at the
// maxima the chart's last column and row show in full.
void frmMonitor::updateScrollRanges() {
    if (!MyParent) return;
    // At 600 wide with cells of 10, 585 / 10 gives 58 whole columns, so a chart of 100 columns
    // scrolls to 42 at most. At the minimum width of 64 with cells of 50, 49 / 50 gives 0, and the
    // lower bound of 1 applies.
    const int columns = std::max(1, (width() - kBar) / mCurrentSize);
    const int rows = std::max(1, (height() - kTop - kBar) / rowHeight());
    const int hMax = MyParent->ChartWidth - columns;
    const int vMax = MyParent->ChartHeight - rows;
    // A chart that fits gives a maximum of 0 or less: the view stays at the first column and row.
    if (mH->maximum() != std::max(0, hMax)) mH->setRange(0, std::max(0, hMax));
    if (mV->maximum() != std::max(0, vMax)) mV->setRange(0, std::max(0, vMax));
}

// Runs once, on the first show or activation; bDunnit stops later ones from adding the buttons
// again and resetting the position.
void frmMonitor::Event_Activate() {
    if (bDunnit || !MyParent) return;
    bDunnit = true;
    DesignWindow& win = *MyParent;
    int p = 0;
    mBar->AddButton(QStringLiteral("Colo blocks"), p, 0, 25, QStringLiteral("Blocks"),
                    ToolbarPictures::picture(QStringLiteral("a_colblock")), QImage());
    if (!win.bIsPlastic)
        mBar->AddButton(QStringLiteral("Stitches"), p, 0, 25, QString(),
                        ToolbarPictures::picture(QStringLiteral("a_stitch")), QImage());
    if (xWid > 0) {
        // Fits the requested number of columns to the window width: 30 columns in 600 pixels give
        // cells of 20. This must come before the two setValue calls, since a scroll bar clamps its
        // value to the range it has at that moment.
        setCurrentSize(int(double(width()) / xWid));
        mH->setValue(xPos);
        mV->setValue(YPos);
        win.Kill_Selector(true);
        // Directly, so the chart window's tool bar and cursor stay as they are.
        win.iDrawMode = DrawMode::Full;
    } else {
        setCurrentSize(win.SquareSize);
    }
}

// Polls once a second for edits made to the chart. Resetting mTilesStyle makes the next render
// rebuild the tiles, and repaint draws at once, so the flag is cleared after the change has been
// shown.
void frmMonitor::Timer1_Action() {
    if (!MyParent || !MyParent->bRecentChange) return;
    mTilesStyle = -1; // colours may have changed
    repaint();
    MyParent->bRecentChange = false;
}

// The action words are those given to AddButton in Event_Activate. The comparison ignores case,
// which the first one needs because its spelling there differs in case. The new style differs from
// mTilesStyle, so render rebuilds the tiles.
void frmMonitor::LowerToolbar_ButtonPressed(const QString& actionWord, int) {
    if (actionWord.compare(QLatin1String("Colo Blocks"), Qt::CaseInsensitive) == 0)
        iViewstyle = kPageBlocks;
    else if (actionWord.compare(QLatin1String("Stitches"), Qt::CaseInsensitive) == 0)
        iViewstyle = kPageStitched;
    repaint();
}

void frmMonitor::sliZoom_ValueChanged() {
    setCurrentSize(mZoom->value());
    update();
}

int frmMonitor::rowHeight() const {
    // Rows are as high as the renderer draws them on a chart with non-square cells.
    const DesignWindow* w = MyParent;
    if (!w || w->SquareSize <= 0) return mCurrentSize;
    // Keeps the chart window's cell proportions: a width of 10 with chart cells of 20 by 30 gives
    // 10 * 30 / 20 = 15. The product is taken in 64 bits so it cannot overflow an int, and the
    // result is at least 1 because callers divide by it.
    return std::max(1, int(double(qint64(mCurrentSize) * w->squaresizey) / w->SquareSize));
}

std::optional<QPoint> frmMonitor::cellAt(QPoint p) const {
    // A drag past the window's left edge or up into the tool bar reaches no cell.
    if (p.x() < 0 || p.y() < kTop) return std::nullopt;
    // With the bars at 5 and 0 and cells of 10 by 10, the point (47, 64) gives column 5 + 4 = 9
    // and row 35 / 10 = 3. The result may lie beyond the chart's last column or row, so callers
    // check it against the chart size.
    return QPoint(mH->value() + p.x() / mCurrentSize, mV->value() + (p.y() - kTop) / rowHeight());
}

// Exceptions are logged here rather than let out through Qt's paint event. The white fill comes
// first, so the window has a background even when drawing fails.
void frmMonitor::render(QPainter& g) {
    g.fillRect(rect(), Qt::white);
    DesignWindow* w = MyParent;
    if (!w) return;
    try {
        mSettings = w->settings();
        if (!mTiles) {
            mTiles = std::make_unique<SymbolTiles>(*w, w->symbolSheet(), mSettings.tilePrefs);
            mTilesStyle = -1;
        }
        // Tiles are rebuilt when the view style changes or when mTilesStyle was set to -1, not on
        // each paint.
        if (mTilesStyle != iViewstyle) {
            mTiles->SquareSize = mCurrentSize;
            mTiles->squaresizey = rowHeight();
            mTiles->create_col_sym(true, iViewstyle);
            mTilesStyle = iViewstyle;
        }
        const Kestrova* app = Routines::theapp;
        PagePrefs prefs;
        // The chart window's grid choice, for this paint only.
        prefs.chkGrid = w->bGridVisible;
        prefs.bPrintCentres = app ? app->bPrintCentres : true;
        prefs.printRowNumbers = false;
        prefs.bShowPageNo = false;
        prefs.printtitle = false;
        PageSource src{*w, *w, *mTiles, mSettings, prefs, 0, 0, QString(), false, false, {}};
        PageRenderArgs a;
        a.x1 = mH->value();
        a.y1 = mV->value();
        a.nx = width() / mCurrentSize;
        // The extra row covers one that is cut off at the bottom: 400 high with rows of 10 gives
        // 371 / 10 + 1 = 38.
        a.ny = std::max(0, height() - kTop) / rowHeight() + 1;
        a.cell = mCurrentSize;
        a.offX = 0;
        a.offY = kTop;
        a.fixedPens = 1;
        // Whole-number division comes before the conversion, so a chart 101 wide has its centre at
        // 50, not 50.5.
        a.centreX = double(w->ChartWidth / 2);
        a.centreY = double(w->ChartHeight / 2);
        a.type = iViewstyle;
        renderpage(src, &g, a);
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in viewport paint ") + QString::fromUtf8(e.what()));
    }
}

bool frmMonitor::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) Event_Activate();
    return QWidget::event(e);
}

void frmMonitor::paintEvent(QPaintEvent*) {
    QPainter g(this);
    render(g);
}

// Returns true only when a cell was handed to Add_Stitch, which tells the drag handler whether the
// chart needs marking as changed. Holding Control passes colour 0 in place of the current one.
bool frmMonitor::paintCell(QPoint p, bool controlDown) {
    DesignWindow* w = MyParent;
    if (!w) return false;
    const int kind = w->iDrawMode;
    if (kind < DrawMode::Full || kind > 5) return false;
    const std::optional<QPoint> cell = cellAt(p);
    if (!cell || cell->x() >= w->ChartWidth || cell->y() >= w->ChartHeight) return false;
    w->Add_Stitch(cell->x(), cell->y(), kind, controlDown ? 0 : w->currcolor);
    return true;
}

void frmMonitor::mousePressEvent(QMouseEvent* e) {
    e->accept();
    DesignWindow* w = MyParent;
    if (!w || w->iDrawMode == DrawMode::Markup) return;
    try {
        const bool control = e->modifiers() & Qt::ControlModifier;
        const int kind = w->iDrawMode;
        const std::optional<QPoint> cell = cellAt(e->position().toPoint());
        // The same test paintCell makes, done beforehand because the undo copy has to be taken
        // while the chart is still untouched. A press that hits no cell thus stores no undo step.
        const bool writes = kind >= DrawMode::Full && kind <= 5 && cell && cell->x() < w->ChartWidth &&
                            cell->y() < w->ChartHeight;
        // The press and its drag are one undo step.
        if (writes) w->CopyToStore();
        paintCell(e->position().toPoint(), control);
        if (writes) w->bchangedsincesave(true);
        update();
        w->Redraw(false, false);
        mDrawing = true;
    } catch (const std::exception& ex) {
        Routines::WriteLog(QStringLiteral("Exception in viewport press ") + QString::fromUtf8(ex.what()));
    }
}

// During a drag only this view is refreshed; the chart window is redrawn on release.
void frmMonitor::mouseMoveEvent(QMouseEvent* e) {
    DesignWindow* w = MyParent;
    if (!mDrawing || !w || w->iDrawMode == DrawMode::Markup || !(e->buttons() & Qt::LeftButton)) return;
    if (paintCell(e->position().toPoint(), e->modifiers() & Qt::ControlModifier)) {
        w->bchangedsincesave(true);
        update();
    }
}

void frmMonitor::mouseReleaseEvent(QMouseEvent*) {
    if (DesignWindow* w = MyParent) w->Redraw(false, false);
    mDrawing = false;
}

void frmMonitor::wheelEvent(QWheelEvent* e) {
    e->accept();
    const QPoint d = e->angleDelta();
    if (d.isNull()) return;
    // One notch is one cell; a turn away from the user scrolls toward the chart's start.
    auto steps = [](int v) { return v == 0 ? 0 : -(v / 120 != 0 ? v / 120 : (v > 0 ? 1 : -1)); };
    if (d.x()) mH->setValue(mH->value() + steps(d.x()));
    if (d.y()) mV->setValue(mV->value() + steps(d.y()));
}

// The 29 and 15 here must match kTop and kBar, which the scroll ranges and hit testing use.
void frmMonitor::resizeEvent(QResizeEvent* e) {
    const int W = width(), H = height();
    mBar->setGeometry(0, 0, W, 27);
    mZoom->setGeometry(70, 0, 100, 29);
    mH->setGeometry(0, H - 15, W - 15, 15);
    mV->setGeometry(W - 15, 29, 15, H - 29 - 15);
    mCanvas2->setGeometry(mH->geometry());
    mCanvas1->setGeometry(mV->geometry());
    // A window made smaller must still reach the chart's end.
    updateScrollRanges();
    QWidget::resizeEvent(e);
}

void frmMonitor::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) close();
    e->ignore();
}

// Keeps one viewport per chart window by closing those already open. Left, top and width are in
// chart cells; a negative left or top means no area was chosen. Returns null when creation fails,
// after logging it.
frmMonitor* openViewport(DesignWindow& win, int left, int top, int width, int height) {
    try {
        for (frmMonitor* old : win.findChildren<frmMonitor*>(Qt::FindDirectChildrenOnly))
            old->close();
        auto* m = new frmMonitor(win);
        m->setWindowTitle(QStringLiteral("View : ") + win.windowTitle());
        // Must happen before show, whose event runs Event_Activate, the one time these values are
        // read.
        if (left >= 0 && top >= 0) {
            m->xPos = left;
            m->YPos = top;
            m->xWid = width;
            m->yHigh = height;
        }
        m->show();
        return m;
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Error in viewport ") + QString::fromUtf8(e.what()));
        return nullptr;
    }
}

void DesignWindow::addViewport(int left, int top, int width, int height) {
    openViewport(*this, left, top, width, height);
}

void registerViewportCommands(CommandRegistry& registry) {
    // With no area given, the view opens at the chart window's own cell size, within the zoom
    // limits.
    registry.add(QStringLiteral("mnuViewport"),
                 [](DesignWindow& win) { openViewport(win, -1, -1, -1, -1); });
    registry.add(QStringLiteral("mnuBackStitchList"), _mnuBackStitchList_Action);
    registry.add(QStringLiteral("mnuBeadList"), _mnuBeadList_Action);
}
