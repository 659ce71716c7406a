// Redraw, layout, zoom and scrolling, ruler and thumbnail clicks, the splitter and the status
// read-outs of the design window.
#include "design/DesignWindow.h"
#include "render/CanvasCoordinates.h"

#include "app/ContextHelp.h"
#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/ChartNames.h"
#include "chart/StitchEdits.h"
#include "controls/DirViewList.h"
#include "controls/QKBar.h"
#include "controls/iconButton.h"
#include "design/ClipboardCommands.h"
#include "design/DrawModes.h"
#include "design/LayerCommands.h"
#include "design/ShellCanvases.h"
#include "design/StatusBarCommands.h"
#include "platform/Dialogs.h"
#include "render/ChartRenderer.h"
#include "render/RenderSettings.h"

#include <QCursor>
#include <QListWidget>
#include <QLocale>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

// ---- redraw ----

namespace {

// Drives what the design window shows: the canvas, the layout around it, zoom and scroll position,
// guides, the navigator picture and the read-outs. Redraw is the hub: zooming, scrolling and ruler
// clicks change shared state such as SquareSize, TopLeftX or the guide arrays and then call it.
// The chart is drawn off screen, copied into the overlay of2 and then painted by the canvas
// widget, and a CanvasDrawHold postpones that part until the last hold ends. Code that moves
// several scroll bars disables them first, because their handlers redraw only while the bar is
// enabled.
void drawCanvas(DesignWindow& win, bool render) {
    try {
        win.DrawOffSCreen(false);
        copyIntoOverlay(win);
        if (!win.of2.isNull()) {
            win.paintrulers();
            win.refreshit(render);
        }
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("Redraw"), QString::fromUtf8(e.what()));
    }
}

} // namespace

// Holds are counted on the window, so they can nest and an inner one that ends does not release
// the outer one.
CanvasDrawHold::CanvasDrawHold(DesignWindow& w) : win(&w) {
    ++w.canvasDrawHolds;
}

CanvasDrawHold::~CanvasDrawHold() {
    // Only the last hold to end draws, and only if Redraw was called in the meantime; many held
    // calls become one drawing.
    if (!win || --win->canvasDrawHolds > 0 || !win->canvasDrawAsked) return;
    // Both flags are cleared before drawing, so a request made under a new hold during the drawing
    // is not wiped out afterwards.
    win->canvasDrawAsked = false;
    const bool now = std::exchange(win->canvasDrawAskedNow, false);
    drawCanvas(*win, now);
}

void DesignWindow::Redraw(bool render, bool refreshPalette) {
    try {
        // While bFirstUse is set, only a call with render draws the canvas; the read-outs below
        // are refreshed either way.
        if (!bFirstUse || render) {
            if (canvasDrawHolds > 0) {
                // Only the canvas waits: the counts and read-outs below stay current.
                canvasDrawAsked = true;
                // One immediate request among the held ones is enough to make the single later
                // drawing immediate.
                canvasDrawAskedNow = canvasDrawAskedNow || render;
            } else {
                drawCanvas(*this, render);
            }
        }
        mMaingrid->update(1, 1, mMaingrid->width() - 2, mMaingrid->height() - 2);
        GetUsedCount(false);
        setwinmenu();
        showCurrentThread(*this); // the count just made, and the colour an edit may have changed
        if (refreshPalette) {
            try {
                // Only surplus rows are removed here; added colours need RefillPalette. takeItem
                // hands the item over to the caller, so it must be deleted.
                while (mListPal->count() > palTotalcols + 1)
                    delete mListPal->takeItem(mListPal->count() - 1);
            } catch (const std::exception&) {
                Routines::WriteLog(QStringLiteral("empty listpal"));
            }
            kickPalette();
        }
        const QString zoom = zoomCaption(zoomValue());
        mStSize->setCaption(QStringLiteral("%1 x %2").arg(ChartWidth).arg(ChartHeight));
        mStSize->update();
        mStProgress->setCaption(zoom);
        mStProgress->update();
        iconButton* zoomItem = mLowerToolbar->GetButton(QStringLiteral("zoom"));
        zoomItem->setCaption(zoom);
        zoomItem->update();
        mListbox1->viewport()->update();
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in redraw ") + QString::fromUtf8(e.what()));
    }
}

void DesignWindow::paintrulers() {
    mhRuler->update();
    mvRuler->update();
}

// repaint() paints before it returns, while update() queues the painting and lets Qt merge several
// requests into one.
void DesignWindow::refreshit(bool immediate) {
    if (immediate)
        mMaingrid->repaint();
    else
        mMaingrid->update();
}

QString DesignWindow::GetFilenameOnly(const QString& text) {
    return ::GetFilenameOnly(text);
}

// The window's entry in the Window menu, when the menu bar offers one for its slot.
void DesignWindow::setwinmenu() {
    // Slots 0 to 3 map to the menu items win1 to win4; a window in another slot has no entry.
    if (thisinstance < 0 || thisinstance > 3) return;
    if (QAction* item = menuItem(QStringLiteral("win%1").arg(thisinstance + 1))) {
        item->setText(GetFilenameOnly(windowTitle()));
        item->setVisible(true);
    }
}

void DesignWindow::DrawOffSCreen(bool fullRedraw) {
    beforeLayerDrawing(*this);
    ::DrawOffSCreen(*this, *this, settings(), fullRedraw);
    afterLayerDrawing(*this);
}

void DesignWindow::DrawStitch(int x, int y) {
    if (holdCellRepaints) return; // the caller redraws the whole canvas afterwards
    ::DrawStitch(*this, *this, settings(), x, y);
}

// Runs at every redraw. A split cell whose halves agree is made whole first, so it counts once,
// as the whole cell it shows.
void DesignWindow::GetUsedCount(bool) {
    wholeCellsOfOneColour(*this);
    ::GetUsedCount(*this, *this);
}

void DesignWindow::Get_usage(int left, int top, int right, int bottom, bool) {
    const Kestrova* app = Routines::theapp;
    // The index just past the last palette colour: with palTotalcols 12 it is 13. It is compared
    // with kPaletteSlots before palUsed is read, since a full palette has no such slot.
    const int n = palTotalcols + 1;
    // The symbol is only looked up when the overflow index is about to become a "Black" entry.
    const int symbol =
        n < kPaletteSlots && palUsed[size_t(n)] > 0 ? GetSymbolForThread(QStringLiteral("DMC310")) : 0;
    ::Get_usage(*this, *this, left, top, right, bottom, !app || app->ExtraKeyItems, symbol);
}

// ---- layout ----

void DesignWindow::Resize_handler(bool keepPalette) {
    try {
        // With the layer list hidden, the palette list and its button take over the side column
        // and the directory list gives way.
        if (mLayerList->isHidden()) {
            mListPal->show();
            mPalbutton->show();
            mDirView1->hide();
        }
        mLowerToolbar->move(mLowerToolbar->x(), mMainToolbar->height());
        mLayerList->setGeometry(mLayerList->x(), mhRuler->y(), mListPal->width(), mLayerList->height());
        // Vertical positions chain from here: the ruler takes the palette list's top, the canvas
        // starts 2 pixels below the ruler and ends at the horizontal scroll bar, and the widgets
        // beside it copy its position or height. Moving the canvas later would leave them one
        // layout behind.
        mhRuler->move(mhRuler->x(), mListPal->y());
        mMaingrid->move(mMaingrid->x(), mhRuler->y() + mhRuler->height() + 2);
        mMaingrid->resize(mMaingrid->width(), mHScroll->y() - mMaingrid->y());
        mSplitter->move(mSplitter->x(), mhRuler->y());
        mvRuler->setGeometry(mvRuler->x(), mMaingrid->y(), mvRuler->width(), mMaingrid->height());
        mVScroll->setGeometry(mVScroll->x(), mMaingrid->y(), mVScroll->width(), mMaingrid->height());
        mThumbnailer->resize(mThumbnailer->width(), mMaingrid->height());
        mListPal->resize(mListPal->width(), mPalbutton->y() - mListPal->y());
        mDirView1->setGeometry(mDirView1->x(), mListPal->y(), mDirView1->width(),
                               mListbox1->y() - mListPal->y());
        mLayerList->resize(mLayerList->width(), mListbox1->y() - mLayerList->y());
        // A new range can move a bar's value. While disabled, the bars still update TopLeftX and
        // TopLeftY but do not start a redraw each.
        mHScroll->setEnabled(false);
        mVScroll->setEnabled(false);
        // The added 1 makes room for a partly visible cell. A canvas 605 pixels wide with 10 pixel
        // cells gives 61, so a chart 100 cells wide scrolls from 0 to 40.
        const int across = int(double(mMaingrid->width()) / std::max(1, SquareSize) + 1.0);
        const int down = int(double(mMaingrid->height()) / std::max(1, squaresizey) + 1.0);
        // A chart smaller than the view scrolls nowhere: the range stays 0..0 rather than going
        // below its minimum.
        mHScroll->setRange(0, std::max(0, ChartWidth - across + 1));
        mVScroll->setRange(0, std::max(0, ChartHeight - down + 1));
        // The pictures must match the canvas size, and new ones have to be drawn at once. If only
        // the cell size changed, nothing is redrawn here, so the caller does it, as ChangeZoom
        // does.
        if (OffScreen.size() != mMaingrid->size()) {
            makeCanvasPictures(mMaingrid->size());
            if (OffScreen.isNull()) platform::showMessage(Strings::get("msgNoImageMemory"));
            Redraw(false, false);
        }
        if (!keepPalette) RefillPalette();
        mHScroll->setEnabled(true);
        mVScroll->setEnabled(true);
        // Comes last because the palette list is shown again further up whenever the layer list is
        // hidden.
        if (mMainToolbar->isHidden()) mListPal->hide();
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("Resize_handler"), QString::fromUtf8(e.what()));
    }
}

// Lays out the window from the palette list's current width: everything to its right is shifted
// and the canvas takes the width that remains. Run after a splitter drag.
void DesignWindow::movestuffabout() {
    try {
        // A disabled slider makes ChangeZoom return at once, so the layout cannot set off a zoom
        // halfway through.
        mSlidezoom->setEnabled(false);
        mVScroll->setEnabled(false);
        mHScroll->setEnabled(false);
        const int w = mListPal->width();
        const int s = mSplitter->width();
        // The width becomes the application's default only while the main toolbar is showing.
        if (!mMainToolbar->isHidden())
            if (Kestrova* app = Routines::theapp) app->defpalwidth = w;
        // These start one pixel after the splitter: a list of 150 and a splitter of 4 put them at
        // 155.
        for (QWidget* c : {static_cast<QWidget*>(mhRuler), static_cast<QWidget*>(mMaingrid),
                           static_cast<QWidget*>(mHScroll)})
            c->move(w + s + 1, c->y());
        mSplitter->move(w, mSplitter->y());
        mSplitter->move(mSplitter->x(), mhRuler->y());
        mDirView1->move(mDirView1->x(), mListPal->y());
        mLayerList->move(mLayerList->x(), mhRuler->y());
        mSplitter->resize(mSplitter->width(), mhRuler->height() + mMaingrid->height() + mHScroll->height());
        // Reads the canvas position set above, so it must follow the move. With an area of 1000,
        // the canvas at 155, a ruler of 20 and a scroll bar of 16, 807 pixels remain.
        const int canvasWidth = mArea->width() - mMaingrid->x() - mvRuler->width() - mVScroll->width() - 2;
        mMaingrid->resize(canvasWidth, mMaingrid->height());
        mhRuler->resize(canvasWidth, mhRuler->height());
        mHScroll->resize(canvasWidth, mHScroll->height());
        for (QWidget* c : {static_cast<QWidget*>(mPalbutton), static_cast<QWidget*>(mListbox1),
                           static_cast<QWidget*>(mThumbnailer), static_cast<QWidget*>(mDirView1),
                           static_cast<QWidget*>(mLayerList)})
            c->resize(w, c->height());
        mSplitter->show();
        mMaingrid->setEnabled(!bReadOnly);
        Redraw(false, false);
        mSlidezoom->setEnabled(true);
        mVScroll->setEnabled(true);
        mHScroll->setEnabled(true);
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("movestuffabout"), QString::fromUtf8(e.what()));
    }
}

// ---- zoom and scrolling ----

int DesignWindow::zoomValue() const {
    return mSlidezoom->value();
}

QString DesignWindow::zoomCaption(int value) {
    // Each slider step is 5 percent, counted from 1: value 1 reads 0%, value 21 reads 100%. The C
    // locale keeps the digits the same in every user language.
    return QLocale::c().toString((value - 1) * 5) + QStringLiteral("%");
}

void DesignWindow::setZoom(int value) {
    // ChangeZoom ignores a disabled slider, so it is enabled first. The direct call below applies
    // the zoom even if the slider already had this value.
    mSlidezoom->setEnabled(true);
    mSlidezoom->setValue(std::clamp(value, kMinZoom, kMaxZoom));
    ChangeZoom();
}

void DesignWindow::ChangeZoom() {
    if (!mSlidezoom->isEnabled()) return;
    SquareSize = std::clamp(mSlidezoom->value(), kMinZoom, kMaxZoom);
    // Cell height is cut to whole pixels: 10 with a knitfactor of 0.75 gives 7. At small zooms it
    // can reach 0, and the check below then falls back to square cells.
    squaresizey = int(SquareSize * knitfactor);
    if (squaresizey < 1) {
        Routines::WriteLog(QStringLiteral("newfile has strange knitratio after zoom"));
        squaresizey = SquareSize;
    }
    if (Kestrova* app = Routines::theapp) app->iDefZoom = mSlidezoom->value();
    // The paste preview follows the new cell size; the user's zoom stands.
    const bool pasting = iDrawMode == DrawMode::Paste || iDrawMode == DrawMode::PasteInColour;
    if (pasting) rebuildPastePreview(*this);
    if (iDrawMode == DrawMode::PasteInColour) MainToolbar()->SelectButton(QStringLiteral("PASTEIT"));
    const QString caption = zoomCaption(mSlidezoom->value());
    mStProgress->setCaption(caption);
    mStProgress->update();
    iconButton* zoomItem = mLowerToolbar->GetButton(QStringLiteral("zoom"));
    zoomItem->setCaption(caption);
    zoomItem->update();
    // Comes before the redraw because new scroll ranges can pull TopLeftX and TopLeftY back, and
    // the drawing starts from those.
    Resize_handler(true);
    Redraw(false, false);
    // A zoom by the wheel or the keys leaves the pointer where it was: the preview shows again there.
    if (pasting && mMaingrid->underMouse()) {
        const QPoint at = mMaingrid->mapFromGlobal(QCursor::pos());
        maingrid_MouseMove(at.x(), at.y());
    }
}

void DesignWindow::MoveGridByArrows(const QString& key) {
    try {
        mSlidezoom->setEnabled(true);
        // The key only decides the zoom. Scrolling depends on heldArrows, so it happens on any
        // call while arrows are held.
        if (key == QStringLiteral("-") || key == QStringLiteral("_") || key == QStringLiteral(",")) {
            setZoom(zoomValue() - 1);
        } else if (key == QStringLiteral("+") || key == QStringLiteral("=") || key == QStringLiteral(".")) {
            setZoom(zoomValue() + 1);
        }
        auto step = [](QScrollBar* bar, int by) {
            // Steps of ten cells stop at the ends: from 4, a step left lands on 0.
            bar->setValue(std::clamp(bar->value() + by, 0, bar->maximum()));
        };
        // Four separate tests rather than a chain, so two held arrows scroll diagonally.
        if (heldArrows.contains(Qt::Key_Left) && mHScroll->value() > 0) step(mHScroll, -10);
        if (heldArrows.contains(Qt::Key_Right) && mHScroll->value() < mHScroll->maximum()) step(mHScroll, 10);
        if (heldArrows.contains(Qt::Key_Down) && mVScroll->value() < mVScroll->maximum()) step(mVScroll, 10);
        if (heldArrows.contains(Qt::Key_Up) && mVScroll->value() > 0) step(mVScroll, -10);
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("MoveGridByArrows"), QString::fromUtf8(e.what()));
    }
}

void DesignWindow::ShowXY(int x, int y) {
    try {
        // Half the number of visible cells, used to centre the wanted cell: 600 pixels at 10 per
        // cell give 30, so x = 50 puts column 20 at the left edge.
        const int across = int((double(mMaingrid->width()) / std::max(1, SquareSize) + 1) / 2);
        const int down = int((double(mMaingrid->height()) / std::max(1, squaresizey) + 1) / 2);
        int left = std::max(0, x - across);
        // On a chart narrower than half the view this limit is negative; the scroll bar then
        // bounds the value to its own range.
        if (left > ChartWidth - across - 1) left = ChartWidth - across - 1;
        int top = std::max(0, y - down);
        if (top > ChartHeight - down - 1) top = ChartHeight - down - 1;
        // Both values change under one redraw: the handlers of disabled bars still set TopLeftX
        // and TopLeftY, which Redraw needs, but do not draw.
        mHScroll->setEnabled(false);
        mVScroll->setEnabled(false);
        mHScroll->setValue(left);
        mVScroll->setValue(top);
        Redraw(false, false);
        mHScroll->setEnabled(true);
        mVScroll->setEnabled(true);
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("ShowXY"), QString::fromUtf8(e.what()));
    }
}

void DesignWindow::HScroll_ValueChanged() {
    const int v = mHScroll->value();
    if (v < 0) {
        TopLeftX = 0;
        mHScroll->setValue(0);
    } else {
        TopLeftX = v;
    }
    // The position is recorded in any case; a disabled bar means that the code moving it will
    // redraw itself.
    if (mHScroll->isEnabled()) Redraw(false, false);
}

void DesignWindow::VScroll_ValueChanged() {
    const int v = mVScroll->value();
    if (v < 0) {
        TopLeftY = 0;
        mVScroll->setValue(0);
    } else {
        TopLeftY = v;
    }
    if (mVScroll->isEnabled()) Redraw(false, false);
}

// ---- rulers ----

bool DesignWindow::rulerCountMode() const {
    // The check mark of the menu item decides; the application setting counts only when the menu
    // has no such item.
    if (QAction* item = menuItem(QStringLiteral("RulerCount"))) return item->isChecked();
    return Routines::theapp && Routines::theapp->bRulerCount;
}

bool DesignWindow::hRuler_MouseDown(int x, int) {
    // Pixel to chart column: x = 57 with 10 pixel cells and TopLeftX 20 gives 25. A second click
    // on the same column clears its guide again.
    const int column = int(double(x) / std::max(1, SquareSize) + TopLeftX);
    if (column >= 0 && column < kGuideSlots) iXGuides[column] = !iXGuides[column];
    ContextHelp::show("guides", this);
    if (mMaingrid->isEnabled()) Redraw(false, false);
    return false;
}

bool DesignWindow::vRuler_MouseDown(int, int y, bool contextual) {
    ContextHelp::show("guides", this);
    const int row = int(double(y) / std::max(1, squaresizey) + TopLeftY);
    // A contextual click moves the progress marker to this row and leaves the guides alone.
    if (contextual)
        ProgressMarker = row;
    else if (row >= 0 && row < kGuideSlots)
        iYGuides[row] = !iYGuides[row];
    if (mMaingrid->isEnabled()) Redraw(false, false);
    return false;
}

// ---- splitter and thumbnail ----

bool DesignWindow::splitter_MouseDown(int x, int) {
    // canvasmdrag returns at once on a disabled canvas, so no tool draws while the splitter is
    // held. splitter_MouseUp enables it again unless the chart is read-only.
    mMaingrid->setEnabled(false);
    mouseDownX = x;
    PositionatMousedown = mListPal->width();
    return true;
}

void DesignWindow::splitter_MouseDrag(int x, int) {
    // The offset is added to the width at the press, not the current one, so steps do not add up:
    // 150 and 30 give 180, and a far drag left stops at 10.
    const int w = std::max(10, PositionatMousedown + x);
    mListPal->resize(w, mListPal->height());
    for (QWidget* c : {static_cast<QWidget*>(mDirView1), static_cast<QWidget*>(mPalbutton),
                       static_cast<QWidget*>(mLayerList), static_cast<QWidget*>(mListbox1)})
        c->resize(w, c->height());
    // Only positions follow the pointer here; the canvas width is worked out once, by
    // movestuffabout on release.
    mMaingrid->move(w + 5, mMaingrid->y());
    mhRuler->move(mMaingrid->x(), mhRuler->y());
    mHScroll->move(mMaingrid->x(), mHScroll->y());
}

void DesignWindow::splitter_MouseUp(int, int) {
    mMaingrid->setEnabled(!bReadOnly);
    movestuffabout();
}

bool DesignWindow::Thumbnailer_MouseDown(int x, int y) {
    bool ok = false;
    // DrawNavigator leaves the chart's longer side in HelpTag. If the text is not a number, a
    // click goes to cell 0, 0.
    const int s = int(mNavPic->HelpTag.toDouble(&ok));
    const int w = mThumbnailer->width();
    // The picture is treated as a square as wide as the widget, so y is also checked against the
    // width. With a width of 150 and a side of 300, a click at 75 means cell 150.
    if (mThumbnailer->isHidden() || x >= w || y >= w || w <= 0) return false;
    ShowXY(int(double(x) * (ok ? s : 0) / w), int(double(y) * (ok ? s : 0) / w));
    return false;
}

// ---- navigator ----

// Builds the 200 x 200 overview without handing control to the event loop, so nothing (a close
// among them) can run while the picture is half built.
void DesignWindow::DrawNavigator() {
    try {
        QImage pic(200, 200, QImage::Format_RGB32);
        // QImage reports a failed allocation as a null image rather than by throwing; the throw
        // leads to the message below.
        if (pic.isNull()) throw std::bad_alloc();
        pic.fill(palRGB[0].isValid() ? palRGB[0] : QColor(Qt::white));
        const int way = std::clamp(CurrentColorway, 0, kColourways - 1);
        // Colourway 0 is the chart's own colours.
        auto colourOf = [&](int i) { return way == 0 ? palRGB[i] : palRGBcolorway[way][i]; };
        if (ChartWidth > 5) {
            // The longer side sets one scale for both directions, which keeps the proportions. For
            // 500 x 300 cells, pixel 199 reads cell 497 either way.
            double k = ChartWidth / 999.0;
            if (ChartHeight / 999.0 > k) k = ChartHeight / 999.0;
            for (int i = 0; i < 200; ++i) {
                // RGB32 takes four bytes per pixel, so rows have no padding and j * 200 + i finds
                // the pixel. Another format or size would need new arithmetic.
                auto* line = reinterpret_cast<QRgb*>(pic.bits());
                for (int j = 0; j < 200; ++j) {
                    const int v = cul1(int(5 * i * k), int(5 * j * k));
                    if (v > 0) line[j * 200 + i] = colourOf(v).rgb();
                }
            }
        }
        double q;
        if (ChartHeight < ChartWidth) {
            // Chart cells per pixel for the backstitches: 500 columns give 2.5, so a line end at
            // 250 is drawn at pixel 100.
            q = ChartWidth / 200.0;
            mNavPic->HelpTag = QString::number(ChartWidth);
        } else {
            q = ChartHeight / 200.0;
            mNavPic->HelpTag = QString::number(ChartHeight);
        }
        const float qf = float(q) > 0 ? float(q) : 1.0f;
        QPainter g(&pic);
        for (const auto& [key, line] : std::as_const(colBackStitches)) {
            // A colour the palette no longer has is drawn in colour 1; the chart keeps its value.
            const int colour = line.cul < 0 || line.cul > palTotalcols ? 1 : int(line.cul);
            g.setPen(colourOf(std::clamp(colour, 0, kPaletteSlots - 1)));
            g.drawLine(int(line.x1 / qf), int(line.y1 / qf), int(line.x2 / qf), int(line.y2 / qf));
        }
        // Painting has to be finished before the picture is handed to mNavPic.
        g.end();
        mNavPic->setToolTip(mNavPic->HelpTag);
        mNavPic->Backdrop = pic;
        mNavPic->update();
    } catch (const std::exception&) {
        platform::showMessage(Strings::get("msgNoNavigatorImage"));
    }
}

// ---- status read-outs ----

void DesignWindow::setHover(const QColor& colour) {
    try {
        iconButton* sample = mStatusBar->GetButton(QStringLiteral("st_colSample"));
        QImage icon = sample->liteIcon();
        // The colour fills the existing icon, which keeps its size; without an icon there is
        // nothing to fill.
        if (icon.isNull()) return;
        icon.fill(colour);
        sample->setLiteIcon(icon);
        sample->update();
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("setHover"), QString::fromUtf8(e.what()));
    }
}

QString DesignWindow::canvasmdragSize(double x1, double x2, double y1, double y2, bool measure) const {
    // Pixel distances become cells before formatting, and the absolute values let a drag run in
    // any direction: 605 to 205 at 10 pixels per cell is 40.
    return dragSizeReadout(std::abs(x1 - x2) / std::max(1, SquareSize),
                           std::abs(y1 - y2) / std::max(1, squaresizey), measure, hpival,
                           Routines::theapp && Routines::theapp->bMetric);
}
