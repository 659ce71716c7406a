/*
 * Turns Qt's resize, paint, mouse, wheel and drop events on the design window's own widgets into
 * calls on the DesignWindow, and paints rulers, splitter, thumbnail and palette rows from its
 * state. The widgets keep little themselves beyond gesture flags and the last placed size; scroll
 * position, cell sizes and thread colours are read afresh at a paint. On the chart canvas and the
 * splitter, a press the window accepts opens a gesture, and its drags and release are forwarded
 * until it ends. A ruler paint runs from input() through marks(), which adds the label room, to
 * computeRulerMarks(), which yields the pixel positions to draw.
 */
#include "design/ShellCanvases.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "controls/Theme.h"
#include "design/ChartCanvasPaint.h"
#include "design/DesignWindow.h"
#include "design/PaletteListMenu.h"
#include "design/ToolbarPictures.h"
#include "render/RenderSettings.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QListWidget>
#include <QMimeData>
#include <QWheelEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

// ---- container ----

ShellArea::ShellArea(DesignWindow* window) : QWidget(window), win(window) {
    setObjectName(QStringLiteral("DesignArea"));
    // Without tracking, Qt reports moves over a widget just while a button is held;
    // Event_MouseMove is to hear of plain hovering too.
    setMouseTracking(true);
}

void ShellArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Before the first event no size is on record, so the first shift is measured from the form's
    // nominal size.
    if (!placedFor.isValid()) placedFor = QSize(DesignWindow::kFormWidth, DesignWindow::kFormHeight);
    if (event->size() == placedFor) return;
    // The controls move by the difference of the two sizes, so the old one is handed over before
    // it is overwritten; Event_Resized comes last, with the new size already on record.
    win->areaResized(placedFor, event->size());
    placedFor = event->size();
    win->Event_Resized();
}

void ShellArea::paintEvent(QPaintEvent*) {
    win->Event_Paint();
}

void ShellArea::mouseMoveEvent(QMouseEvent*) {
    win->Event_MouseMove();
}

// ---- chart canvas ----

ChartCanvas::ChartCanvas(DesignWindow* window, QWidget* parent) : QWidget(parent), win(window) {
    // Qt no longer clears the background before a paint, which avoids flicker but obliges the
    // paint to cover the whole canvas: a pixel left out keeps stale content.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setAcceptDrops(true);
}

void ChartCanvas::mousePressEvent(QMouseEvent* event) {
    if (pressedButton != Qt::NoButton) {
        if (event->button() != pressedButton) return; // a second button during a gesture
        // The same button pressed again: it came up while a question was open, which took the
        // release. This press starts afresh rather than only ending that gesture.
        pressedButton = Qt::NoButton;
    }
    const QPoint p = event->position().toPoint();
    // The button is remembered only if the window took the press; a refused press is followed by
    // neither drags nor a release call.
    if (win->maingrid_MouseDown(p.x(), p.y(), event->button() == Qt::RightButton))
        pressedButton = event->button();
}

// Within a gesture a move is a drag, with no button down it is a hover. A move with a button held
// whose press was refused is neither, and is dropped.
void ChartCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (pressedButton != Qt::NoButton)
        win->maingrid_MouseDrag(p.x(), p.y());
    else if (event->buttons() == Qt::NoButton)
        win->maingrid_MouseMove(p.x(), p.y());
}

void ChartCanvas::mouseReleaseEvent(QMouseEvent* event) {
    // Only the gesture's own button ends it: a right click in the middle of a left drag passes
    // unnoticed.
    if (pressedButton == Qt::NoButton || event->button() != pressedButton) return;
    // Cleared before the call, so that moves arriving while maingrid_MouseUp still runs, say under
    // a dialog it opens, do not count as drags.
    pressedButton = Qt::NoButton;
    const QPoint p = event->position().toPoint();
    win->maingrid_MouseUp(p.x(), p.y());
}

void ChartCanvas::wheelEvent(QWheelEvent* event) {
    // Whole steps of 15 degrees; what is left of a finer turn waits for the next event.
    win->wheelRestX -= event->angleDelta().x();
    win->wheelRestY -= event->angleDelta().y();
    // Qt counts eighths of a degree, so 120 is one step. Three events of 50 bring the rest to
    // -150: dy becomes -1 and -30 stays for the next event. Division truncates towards zero, so
    // both directions behave alike.
    const int dx = win->wheelRestX / 120, dy = win->wheelRestY / 120;
    win->wheelRestX -= dx * 120;
    win->wheelRestY -= dy * 120;
    const QPoint p = event->position().toPoint();
    // The window is asked even when both steps are zero. An ignored event travels on to the parent
    // widget.
    if (win->maingrid_MouseWheel(p.x(), p.y(), dx, dy))
        event->accept();
    else
        event->ignore();
}

void ChartCanvas::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    win->maingrid_MouseExit();
}

void ChartCanvas::dragEnterEvent(QDragEnterEvent* event) {
    // A drag without URLs is not accepted here, and Qt then delivers no drop for it; that is why
    // dropEvent makes no test of its own.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void ChartCanvas::dropEvent(QDropEvent* event) {
    win->maingrid_DropObject(event->mimeData());
    event->acceptProposedAction();
}

// However the canvas came to change size (layout, window manager, splitter), the drawing pictures
// follow it through the deferred relayout; until then the canvas would show unpainted pixels.
void ChartCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Starting a running QTimer begins its interval anew, so a quick run of resizes puts the
    // relayout off until they pause.
    if (win->OffScreen.size() != event->size()) win->resizetimer()->start();
}

void ChartCanvas::paintEvent(QPaintEvent*) {
    // Qt does not support exceptions that leave an event handler, so a failing paint ends in the
    // log.
    try {
        QPainter g(this);
        maingrid_Paint(g, size(), *win, *win, win->VScroll()->value());
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("Error in paint"));
    }
}

// ---- rulers ----

namespace {
// The "#" number pattern: rounded, no digits for zero.
QString hashFormat(double v) {
    // Halves round away from zero: 2.5 gives 3, while 0.4 gives 0 and so an empty text. The C
    // locale puts no separators between thousands.
    const long long n = std::llround(v);
    return n == 0 ? QString() : QLocale::c().toString(n);
}

// The smallest of 1, 2, 5, 10, 20, 50 ... that puts marks step pixels apart at least room apart.
qint64 thinning(qint64 step, int room) {
    // A step of zero or less must leave here, as the loop below would never reach the room. With
    // step 10 and room 24 the tries are 10, 20 and 50 pixels, so the result is 5.
    if (step <= 0 || step >= room) return 1;
    for (qint64 k = 1;; k *= 10)
        for (const qint64 m : {1, 2, 5})
            if (k * m * step >= room) return k * m;
}

} // namespace

RulerMarks computeRulerMarks(const RulerInput& in) {
    RulerMarks marks;
    // t is the number of cells per unit: with hpival 14, 14 to the inch or about 5.51 to the
    // centimetre. In count mode the unit is a single cell.
    const double t = in.countMode ? 1.0 : (in.metric ? in.hpival / 2.54 : in.hpival);
    const double n = in.countMode ? 10.0 : 1.0;
    const double c = in.cellLength;
    if (c <= 0 || t <= 0) return marks;
    // Pixels between labels and between ticks, cut to whole pixels. Counting with 12-pixel cells
    // gives L = 60, a number every 5 cells, and T = 12, a tick per cell. In inches at 14 cells, L
    // is 168 and T is 84, a tick every half inch.
    const int L = in.countMode ? int(c * t * n / 2) : int(c * t * n);
    const int T = in.countMode ? int(c * t) : int(c * t / 2);
    // Numbers on top of one another say nothing: fewer of them, still on round counts.
    const qint64 labelStep = L * thinning(L, in.labelRoom);
    // Ticks are thinned apart from the labels: at 2 pixels per cell in count mode, T is 2 and
    // every second tick remains, 4 pixels apart.
    const qint64 tickStep = T * thinning(T, 3);
    // Positions are tested from the chart's origin, not the ruler's, which ties the marks to the
    // chart while it scrolls. With first = 3 and 12-pixel cells the offset is 36, so the label for
    // 5 falls at pixel 24.
    const qint64 offset = qint64(in.first) * in.cellLength;
    for (int i = 1; i <= in.length; ++i) {
        const qint64 p = i + offset;
        // L and T can be cut down to 0 when cells are tiny; testing them first keeps the remainder
        // from dividing by zero.
        if (L != 0 && p % labelStep == 0) {
            // Pixel 24 with first = 3 and 12-pixel cells gives 24 / 12 + 3 = 5. Reversed on a
            // chart side of 100 it reads 95, and past the far edge the numbers turn negative.
            const double value = (i / c + in.first) / t;
            marks.labels.append({i, hashFormat(in.countMode && in.reversed ? in.chartSide - value : value)});
        }
        if (T != 0 && p % tickStep == 0) marks.ticks.append(i);
    }
    return marks;
}

RulerCanvas::RulerCanvas(DesignWindow* window, Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), win(window), along(orientation) {}

RulerInput RulerCanvas::input() const {
    RulerInput in;
    const Kestrova* app = Routines::theapp;
    in.countMode = win->rulerCountMode();
    in.metric = app && app->bMetric;
    in.reversed = win->bIsKnit || win->ReverseCount;
    in.hpival = win->hpival;
    const bool horizontal = along == Qt::Horizontal;
    // Only the vertical ruler in count mode follows the cell's own height; in inches or
    // centimetres both rulers measure by SquareSize.
    in.cellLength = in.countMode && !horizontal ? win->squaresizey : win->SquareSize;
    in.first = horizontal ? win->TopLeftX : win->TopLeftY;
    in.chartSide = horizontal ? win->ChartWidth : win->ChartHeight;
    in.length = horizontal ? width() : height();
    return in;
}

namespace {
QFont rulerFont(const QFont& base) {
    QFont f = base;
    f.setPixelSize(10);
    return f;
}
} // namespace

RulerMarks RulerCanvas::marks() const {
    RulerInput in = input();
    // The longest number this ruler shows, the chart's side or the count at the ruler's far end
    // (below zero when reversed), with a little space either side.
    const qint64 farCount = qint64(in.first) + in.length / std::max(1, in.cellLength);
    // With a side of 100, first = 90 and 360 pixels of 12-pixel cells, the far count is 120, which
    // reads -20 when reversed; the minus sign needs room too.
    const qint64 farValue = in.countMode && in.reversed ? in.chartSide - farCount : farCount;
    // A painter on a widget starts with the widget's font, so this measures the same font
    // paintEvent draws with.
    const QFontMetrics metrics(rulerFont(font()));
    in.labelRoom = std::max(metrics.horizontalAdvance(QLocale::c().toString(in.chartSide)),
                            metrics.horizontalAdvance(QLocale::c().toString(farValue))) +
                   6;
    return computeRulerMarks(in);
}

void RulerCanvas::paintEvent(QPaintEvent*) {
    QPainter g(this);
    const bool dark = Theme::isMyDarkMode();
    g.fillRect(rect(), dark ? Theme::darkcolor() : QColor(0xF7F7F7));
    g.setPen(QColor(0xC0C0C0));
    // A one-pixel outline reaches one pixel beyond the size given, so without the -1 the right and
    // bottom edges would fall outside the widget.
    g.drawRect(0, 0, width() - 1, height() - 1);
    const QColor ink = dark ? QColor(0xF7F7F7) : QColor(0, 0, 0);
    g.setPen(ink);
    g.setFont(rulerFont(g.font()));
    const RulerMarks marks = this->marks();
    if (along == Qt::Horizontal) {
        for (const auto& label : marks.labels)
            g.drawText(label.position - 8, 12, label.text);
        for (int i : marks.ticks)
            g.drawLine(i, 0, i, 5);
    } else {
        for (const auto& label : marks.labels) {
            g.save();
            // The turn makes the number read downwards from its mark. The painter is restored
            // before the line, which is drawn in unturned coordinates.
            g.translate(2, label.position);
            g.rotate(90);
            g.drawText(0, 0, label.text);
            g.restore();
            g.drawLine(0, label.position, 10, label.position);
        }
        for (int i : marks.ticks)
            g.drawLine(0, i, 5, i);
    }
}

void RulerCanvas::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (along == Qt::Horizontal) {
        win->hRuler_MouseDown(p.x(), p.y());
    } else {
        // A right click or a Control-click counts as contextual, and only the vertical ruler
        // passes this on.
        const bool contextual =
            event->button() == Qt::RightButton || (event->modifiers() & Qt::ControlModifier);
        win->vRuler_MouseDown(p.x(), p.y(), contextual);
    }
}

// ---- splitter and thumbnail ----

SplitterCanvas::SplitterCanvas(DesignWindow* window, QWidget* parent) : QWidget(parent), win(window) {
    setCursor(Qt::SplitHCursor);
}

void SplitterCanvas::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), Theme::isMyDarkMode() ? QColor(0, 0, 0) : QColor(0xF7F7F7));
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0xB4B4B4));
    g.drawEllipse(2, (height() - 8) / 2, 4, 4);
    g.setPen(QColor(0xB4B4B4));
    g.drawLine(width() - 1, 0, width() - 1, height());
}

void SplitterCanvas::mousePressEvent(QMouseEvent* event) {
    // The window's answer decides whether a drag begins; after a refused press the moves and the
    // release stay here.
    dragging = win->splitter_MouseDown(event->position().toPoint().x(), event->position().toPoint().y());
}

void SplitterCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (dragging) win->splitter_MouseDrag(event->position().toPoint().x(), event->position().toPoint().y());
}

void SplitterCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging) return;
    dragging = false;
    win->splitter_MouseUp(event->position().toPoint().x(), event->position().toPoint().y());
}

ThumbnailCanvas::ThumbnailCanvas(DesignWindow* window, QWidget* parent) : QWidget(parent), win(window) {}

void ThumbnailCanvas::paintEvent(QPaintEvent*) {
    if (!isVisible() || win->NavPic()->Backdrop.isNull()) return;
    QPainter g(this);
    // The target is a square as wide as the widget, whatever its height, filled from the top left
    // 200 x 200 pixels of the backdrop.
    g.drawImage(QRect(0, 0, width(), width()), win->NavPic()->Backdrop, QRect(0, 0, 200, 200));
}

void ThumbnailCanvas::mousePressEvent(QMouseEvent* event) {
    win->Thumbnailer_MouseDown(event->position().toPoint().x(), event->position().toPoint().y());
}

NavigatorCanvas::NavigatorCanvas(QWidget* parent) : QWidget(parent) {}

void NavigatorCanvas::paintEvent(QPaintEvent*) {
    if (Backdrop.isNull()) return;
    QPainter g(this);
    g.drawImage(0, 0, Backdrop);
}

PaletteButtonCanvas::PaletteButtonCanvas(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
}

// The constructor is not given the window, so it is looked up at each use. The result is null
// while the top-level widget is not a DesignWindow, hence the test in each handler.
DesignWindow* PaletteButtonCanvas::owner() const {
    return qobject_cast<DesignWindow*>(window());
}

void PaletteButtonCanvas::setVisible(bool visible) {
    // The layout, the tools and the panel switch all show the strip with the list; the symbol
    // design's single thread is fixed, so the strip's own rule decides here, once for them all.
    if (visible)
        if (const DesignWindow* win = owner(); win && win->bIsSymbol) visible = false;
    QWidget::setVisible(visible);
}

void PaletteButtonCanvas::paintEvent(QPaintEvent*) {
    QPainter g(this);
    if (DesignWindow* win = owner())
        palbutton_Paint(*win, g, width(), height());
    else
        g.fillRect(rect(), Theme::isMyDarkMode() ? Theme::darkcolor() : QColor(0xF0F0F0));
}

void PaletteButtonCanvas::mousePressEvent(QMouseEvent* event) {
    if (DesignWindow* win = owner())
        palbutton_MouseDown(*win, event->position().toPoint().x(), event->position().toPoint().y(), width());
}

void PaletteButtonCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (DesignWindow* win = owner())
        palbutton_MouseMove(*win, *this, event->position().toPoint().x(), event->position().toPoint().y());
}

void PaletteButtonCanvas::leaveEvent(QEvent*) {
    if (DesignWindow* win = owner()) palbutton_MouseExit(*win);
}

// ---- palette rows ----

PaletteRowDelegate::PaletteRowDelegate(DesignWindow* window)
    : QStyledItemDelegate(window), win(window), eraser(ToolbarPictures::picture(QStringLiteral("eraser"))),
      warn(QStringLiteral(":/controls/Warning-small.png")) {}

// Must keep to the same rule as sizeHint, font height plus 2. Qt rejects point sizes of zero or
// below, hence the lower bound of 1.
int PaletteRowDelegate::rowHeight(int textSize) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(std::max(1, textSize));
    return QFontMetrics(f).height() + 2;
}

QSize PaletteRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return QSize(option.rect.width(), QFontMetrics(option.font).height() + 2);
}

void PaletteRowDelegate::paint(QPainter* g, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const QListWidget* list = win->listPal();
    const int r = index.row();
    const QRect cell = option.rect;
    const bool selected = r == list->currentRow();
    const bool dark = Theme::isMyDarkMode();
    const Kestrova* app = Routines::theapp;
    g->save();
    // While the list is disabled (a print window is open over the chart) the threads stay in view,
    // faded, so the user can still read them.
    if (!list->isEnabled()) g->setOpacity(0.6);
    // From here on coordinates count from the row's top left corner, and most widths scale with
    // the row height h.
    g->translate(cell.topLeft());
    g->setClipRect(QRect(0, 0, cell.width(), cell.height()));
    if (selected)
        g->fillRect(0, 0, cell.width(), cell.height(), option.palette.highlight());
    else
        g->fillRect(0, 0, cell.width(), cell.height(),
                    dark ? Theme::darkcolor() : (app ? app->cPalListBackCol : QColor(0xF0F0F0)));
    const int h = cell.height();
    const QFontMetrics fm(option.font);
    const int W = fm.horizontalAdvance(QStringLiteral("XXXXXX1234"));
    // A row without a palette slot keeps its bare background, as the arrays below have no entry
    // for it. Every early return must restore the painter, which the rows share.
    if (r > list->count() - 1 || r >= DesignWindow::kPaletteSlots) {
        g->restore();
        return;
    }
    QColor last = win->palRGB[r];
    g->fillRect(QRectF(0, 0, 1.1 * h, h), win->palRGB[r]);
    if (win->palRGBBlend[r]) {
        last = *win->palRGBBlend[r];
        g->setPen(last);
        // The diagonals from (0, j) to (j, 0) fill the swatch's upper left triangle, so a blend
        // shows both of its colours.
        for (int j = 1; j <= h; ++j)
            g->drawLine(0, j, j, 0);
    }
    const int textSize = option.font.pointSize();
    auto duplicates = [&] {
        if (r < 1) return;
        for (int i = 1; i <= win->palTotalcols && i < DesignWindow::kPaletteSlots; ++i) {
            if (i == r || win->palSymbol[i] != win->palSymbol[r]) continue;
            g->drawImage(QRect(2 * h, 0, h, h), warn);
            win->mdupesymbols = true;
        }
    };
    win->mdupesymbols = false;
    // In small text the row becomes one band of colour, the second one for a blend, without symbol
    // or words. A font sized in pixels reports -1 and takes the full layout.
    if (textSize >= 0 && textSize <= 9) {
        g->fillRect(0, 0, cell.width() - 4, h, last);
        duplicates();
        g->restore();
        return;
    }
    if (r >= 1) {
        const QImage* symbol = nullptr;
        // View mode 0 looks the symbol up by number, which must lie within 0 to 255; the modes
        // above take the picture prepared for the row.
        const qint64 sym = win->palSymbol[r];
        if (win->iViewMode == 0 && sym >= 0 && sym < 256)
            symbol = &win->settings().symbolPictures(win->bIsKnit)[size_t(sym)];
        else if (win->iViewMode > 0)
            symbol = &win->ColSyms[r];
        if (symbol && !symbol->isNull())
            g->drawImage(QRectF(1.1 * h, 0, h, h), *symbol, QRectF(0, 0, 64, 64));
    }
    const QColor text = selected || dark ? QColor(Qt::white) : QColor(Qt::black);
    g->setFont(option.font);
    g->setPen(text);
    // The symbol ends at 2.1 h, so with h = 20 numbers start at 51 and names at W + 58, where W is
    // the width of a sample ten characters long.
    const QPointF numberAt(2.1 * h + 9, h - 3);
    if (r == 0) {
        if (!eraser.isNull()) g->drawImage(QRectF(1, 0, 1.5 * h, h), eraser); // the 20 x 20 eraser
        QString label = list->count() == 1 ? QStringLiteral("Add threads in Palette menu/Add a Thread")
                                           : Strings::get(win->bIsPlastic ? "lErase2" : "lErase");
        g->drawText(numberAt, label);
        g->restore();
        return;
    }
    QString number = win->palNumber[r];
    if (int bar = number.indexOf(u'|'); bar >= 0) number.remove(bar, 1);
    if (r == 1 && win->bIsPlastic) {
        if (!win->settings().woodpic.isNull())
            g->drawImage(QRectF(1, 0, 1.5 * h, h), win->settings().woodpic);
        g->drawText(numberAt, number);
        g->drawText(QPointF(W + 2.1 * h + 16, h - 3), win->palName[r]);
        duplicates();
        g->restore();
        return;
    }
    // In the diamond view the count leaves out PalUsedBacks and carries its own unit.
    const bool diamonds = win->iViewMode == 4 && win->settings().nDiamondStyle >= 0;
    const QString count = diamonds
                              ? QLocale::c().toString(win->palUsed[r]) + u' ' + Strings::get("msBalloons")
                              : QLocale::c().toString(win->palUsed[r] + win->PalUsedBacks[r]) + u' ' +
                                    (app ? app->StitchDescription : QString());
    // Set flush right, three pixels before the alternate colour's bar: with h = 20 the count ends
    // at 512 and the bar starts at 515.
    g->drawText(QPointF(25 * h + 12 - fm.horizontalAdvance(count), h - 3), count);
    g->drawText(numberAt, number);
    g->fillRect(25 * h + 15, 2, 6, h - 4, win->palrgbalt[r]);
    g->drawText(QPointF(W + 2.1 * h + 16, h - 3), win->palName[r]);
    duplicates();
    g->restore();
}
