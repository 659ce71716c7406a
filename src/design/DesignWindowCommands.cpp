// The design window's view commands, its bars' dispatchers, cloth, flash and the View menu.
#include "design/DesignWindow.h"
#include "design/DrawModes.h"
#include "design/MenuEnabling.h"

#include "app/CommandRegistry.h"
#include "app/Kestrova.h"
#include "app/MenuBarBuilder.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/UndoHistory.h"
#include "controls/QKBar.h"
#include "controls/iconButton.h"
#include "design/ClipboardCommands.h"
#include "design/PaletteCommands.h"
#include "design/ShellCanvases.h"
#include "design/StatusBarCommands.h"
#include "platform/ColourChooser.h"
#include "render/ChartRenderer.h"
#include "render/ClothAndCanvasPictures.h"
#include "render/ClothFill.h"
#include "render/Colourways.h"
#include "render/RenderSettings.h"
#include "render/SymbolSheet.h"
#include "render/SymbolTiles.h"
#include "windows/NewSizeValues.h"
#include "windows/frmSymbol.h"

#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <utility>

namespace {

// View-style names of the view bar and menu, by ViewStyle.
const char* const kViewStyleNames[] = {"Colo Blocks", "BlackSymbols", "ColorSymbols", "SymbolsColor",
                                       "Stitches"};
const char* const kViewStyleCaptions[] = {"msColorBlock", "msBlackSym", "msColorSym", "msSymOnColor",
                                          "msStitchesString"};

} // namespace

QAction* DesignWindow::menuItem(const QString& name) const {
    return findMenuItem(*menuBar(), name);
}

QAction* DesignWindow::menuItem(const QString& name, int index) const {
    return findMenuItem(*menuBar(), name, index);
}

// With an application object, every window shares its registry. Without one, the window builds its
// own on the first call and keeps it until it closes, so the returned reference stays good between
// calls.
CommandRegistry& DesignWindow::commandRegistry() {
    if (Kestrova* app = Routines::theapp) return app->commandRegistry();
    if (!mOwnCommands) {
        mOwnCommands = std::make_unique<CommandRegistry>();
        registerAllCommands(*mOwnCommands);
    }
    return *mOwnCommands;
}

const MenuCatalogue& DesignWindow::menuCatalogue() {
    if (Kestrova* app = Routines::theapp) return app->menuCatalogue();
    if (!mOwnCatalogue) mOwnCatalogue = std::make_unique<MenuCatalogue>(MenuCatalogue::load());
    return *mOwnCatalogue;
}

// The window's own layer catalogue is derived from menuCatalogue(), so a first call here without
// an application object builds the plain catalogue as well.
const MenuCatalogue& DesignWindow::layerMenuCatalogue() {
    if (Kestrova* app = Routines::theapp) return app->layerMenuCatalogue();
    if (!mOwnLayerCatalogue)
        mOwnLayerCatalogue = std::make_unique<MenuCatalogue>(MenuCatalogue::layerBar(menuCatalogue()));
    return *mOwnLayerCatalogue;
}

// The window's own bar, built from the menu tables; its items run their commands by name.
void DesignWindow::createMenus() {
    // A failure while building the bar is logged and the window carries on. The lookups below
    // therefore have to cope with items that were not created.
    try {
        MenuBarBuilder(bIsLayerEditor ? layerMenuCatalogue() : menuCatalogue(), commandRegistry())
            .build(*menuBar(), this);
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("createMenus"), QString::fromUtf8(e.what()));
    }
    if (QAction* a = menuItem(QStringLiteral("RulerSize"))) a->setChecked(true);
    // The undo list may not exist yet at this point, and both items are then disabled. Later
    // changes reach them through the undoStateChanged connection made in createUndo().
    if (QAction* a = menuItem(QStringLiteral("EditUndo"))) a->setEnabled(undo && undo->canUndo());
    if (QAction* a = menuItem(QStringLiteral("EditRedo"))) a->setEnabled(undo && undo->canRedo());
    installMenuEnabling(*this);
}

// ---- view style, zoom and proportions ----

void DesignWindow::ChangeViewMode(int style) {
    // A negative style keeps the current view mode but still runs the full redraw and the palette
    // refill. Only a window that has been given an instance number (0 or higher) is reported to
    // the application as the active one.
    if (style >= 0) iViewMode = style;
    bFirstUse = false;
    Redraw(true, true);
    if (Kestrova* app = Routines::theapp)
        if (thisinstance >= 0) app->ChangeActiveDoc(thisinstance);
    RefillPalette();
}

void DesignWindow::_mnuViewStyle_Action(int index) {
    // The bounds match the five entries of kViewStyleNames. The choice goes through doKiller2 by
    // name, so an index outside the table is dropped here.
    if (index >= 0 && index < 5) doKiller2(QString::fromLatin1(kViewStyleNames[index]));
}

void DesignWindow::_PLUS_Action() {
    // setZoom keeps the value within kMinZoom and kMaxZoom, so stepping past either end needs no
    // check here.
    setZoom(zoomValue() + 1);
}
void DesignWindow::_MINUS_Action() {
    setZoom(zoomValue() - 1);
}

void DesignWindow::_mnuHPI_Action(int index) {
    for (QAction* a : findMenuItems(*menuBar(), QStringLiteral("mnuHPI")))
        a->setChecked(a->property("index").toInt() == index);
    // The index counts half units: item 3 gives 1.5. The rulers and the layout are then brought in
    // line with the new value.
    hpival = index / 2.0;
    paintrulers();
    Resize_handler(true);
}

void DesignWindow::_Shaper_Action(int index) {
    if (index < 0 || index > 6) return;
    // Knitting and crochet proportions show on the knitted cloth; back to square, the knitted
    // cloth (and only that very picture) gives way to the plain one.
    if (Kestrova* app = Routines::theapp) {
        // cacheKey() tells whether two QImages share the same data, so a cloth picture that came
        // from elsewhere has another key and is kept. Null images all report key 0, which is why a
        // missing knit picture has to be ruled out before the comparison.
        const QImage knit = menuCatalogue().picture(QStringLiteral("aid_knit"));
        if (index > 0)
            app->centralclothpic = knit;
        else if (!knit.isNull() && app->centralclothpic.cacheKey() == knit.cacheKey())
            app->centralclothpic = menuCatalogue().picture(QStringLiteral("aid_Cloth1"));
        app->applySettings();
    }
    // SetClothView works from settings(), so it comes after the application has applied the
    // changed cloth picture.
    SetClothView(palRGB[0]);
    knitfactor = NewSize::stitchRatio(index);
    // The cell height is the width times the ratio, cut down to whole pixels: a width of 10 and a
    // ratio of 0.75 give 7. At width 1 the same ratio would give 0, a height nothing can be drawn
    // with, so the cell goes back to square and the factor to 1.0 to match.
    squaresizey = int(SquareSize * knitfactor);
    if (squaresizey < 1) {
        squaresizey = SquareSize;
        knitfactor = 1.0;
    }
    // The cell pictures are made at SquareSize by squaresizey, so they have to be rebuilt after
    // the new height is settled and before the canvas is drawn.
    rebuildCellPictures();
    Resize_handler(false);
    Redraw(false, false);
}

// ---- grid, guides, rulers, cloth ----

void DesignWindow::_Guide_Action(int interval) {
    // Sets only the regular interval. Guides marked singly in iXGuides and iYGuides stay as they
    // are; _GuideNone_Action clears both kinds.
    Guidelines = interval;
    Redraw(false, false);
}

void DesignWindow::_GuideNone_Action() {
    Guidelines = 0;
    iXGuides.fill(false);
    iYGuides.fill(false);
    Redraw(false, false);
}

// The value is the line spacing in cells, with 0 standing for a line every inch. The three check
// marks are set by hand so that exactly one of them matches a value of 10, 5 or 0.
void DesignWindow::_Lines_Action(int every) {
    if (QAction* a = menuItem(QStringLiteral("Lines_10"))) a->setChecked(every == 10);
    if (QAction* a = menuItem(QStringLiteral("Lines_5"))) a->setChecked(every == 5);
    if (QAction* a = menuItem(QStringLiteral("Lines_inch"))) a->setChecked(every == 0);
    // The spacing belongs to the application, which is told that its settings changed. Without an
    // application object nothing is stored and only this window redraws.
    if (Kestrova* app = Routines::theapp) {
        app->bLinesEveryInch = every;
        app->settingsChanged();
    } else {
        Redraw(false, false);
    }
}

void DesignWindow::_mnuGrid_Action() {
    bGridVisible = !bGridVisible;
    Redraw(false, false);
}

namespace {
// Keeps a grid colour as the application's preference, split into red, green and blue; thick
// chooses which of the two sets is written. Does nothing without an application object.
void storeGridPreference(const QColor& c, bool thick) {
    Kestrova* app = Routines::theapp;
    if (!app) return;
    (thick ? app->m_thickRed : app->m_thinRed) = c.red();
    (thick ? app->m_thickGreen : app->m_thingreen) = c.green();
    (thick ? app->m_thickBlue : app->m_thinblue) = c.blue();
}
} // namespace

// The grid colours are saved with the chart: a new one is an edit that Undo takes back.
void DesignWindow::_mnuGridColor_Action() {
    if (auto c = platform::chooseColour(ThinGridcolor, Strings::get("mViewThin"))) {
        // The snapshot has to come before the assignment, or Undo would bring back the new colour
        // instead of the old one. A cancelled chooser returns no colour and so leaves no undo
        // step.
        CopyToStore();
        ThinGridcolor = *c;
        bchangedsincesave(true);
    }
    // This also runs after a cancelled chooser, and the chart's present colour then becomes the
    // preference.
    storeGridPreference(ThinGridcolor, false);
    Redraw(false, false);
}

void DesignWindow::_mnuGrid2_Action() {
    if (auto c = platform::chooseColour(ThickGridColor, Strings::get("mViewThick"))) {
        CopyToStore();
        ThickGridColor = *c;
        bchangedsincesave(true);
    }
    storeGridPreference(ThickGridColor, true);
    Redraw(false, false);
}

void DesignWindow::_mViewCentreLineVisible_Action() {
    if (Kestrova* app = Routines::theapp) {
        app->bViewCentres = !app->bViewCentres;
        app->settingsChanged();
    }
}

// This and _RulerSize_Action work as a pair of opposites and set both check marks themselves. The
// marks change before paintrulers() because rulerCountMode() goes by the mark of RulerCount.
void DesignWindow::_RulerCount_Action() {
    if (QAction* a = menuItem(QStringLiteral("RulerSize"))) a->setChecked(false);
    if (QAction* a = menuItem(QStringLiteral("RulerCount"))) a->setChecked(true);
    if (Kestrova* app = Routines::theapp) app->bRulerCount = true;
    paintrulers();
}

void DesignWindow::_RulerSize_Action() {
    if (QAction* a = menuItem(QStringLiteral("RulerSize"))) a->setChecked(true);
    if (QAction* a = menuItem(QStringLiteral("RulerCount"))) a->setChecked(false);
    if (Kestrova* app = Routines::theapp) app->bRulerCount = false;
    paintrulers();
}

void DesignWindow::_mBottTop_Action() {
    ReverseCount = !ReverseCount;
    if (QAction* a = menuItem(QStringLiteral("mBottTop"))) a->setChecked(ReverseCount);
    // Counted from the far edges, the columns of the top ruler turn round too.
    mvRuler->update();
    mhRuler->update();
}

void DesignWindow::_mnuBacks_Action() {
    bBacksVisible = !bBacksVisible;
    Redraw(false, false);
}

void DesignWindow::_mnuClothCol_Action() {
    if (auto c = platform::chooseColour(palRGB[0], Strings::get("mViewClothColor"))) {
        // The cloth colour is saved with the chart (palette entry 0): an edit Undo takes back.
        CopyToStore();
        palRGB[0] = *c;
        bchangedsincesave(true);
        SetClothView(*c);
    }
    rebuildCellPictures();
    Redraw(false, false);
}

// ---- markup and tool bars ----

void DesignWindow::_mnuHideMarkup_Action() {
    // The show switch belongs to the application, but the undo list reaches it through the pointer
    // set in createUndo(). The snapshot is therefore taken before the switch turns, so that a step
    // back can restore it.
    CopyToStore();
    if (Kestrova* app = Routines::theapp) {
        app->bShowMarkup = !app->bShowMarkup;
        app->settingsChanged();
    }
}

void DesignWindow::_mnuRemoveAllMarkup_Action() {
    CopyToStore();
    // An empty plane replaces all the marks at once, and bThereIsMarkup has to be cleared with it
    // so that the flag and the plane agree. The snapshot above still holds the old marks.
    StitchesMarkup = CellPlane();
    bThereIsMarkup = false;
    bchangedsincesave(true);
    Redraw(false, false);
}

void DesignWindow::_mViewMarkupColour_Action() {
    Kestrova* app = Routines::theapp;
    if (!app) return;
    if (auto c = platform::chooseColour(app->markupcolor, QString())) app->markupcolor = *c;
    app->settingsChanged();
}

void DesignWindow::_mnuProgressMarker_Action() {
    ProgressMarker = kNoProgressMarker;
    Redraw(false, false);
}

void DesignWindow::_OnionSkincancel_Action() {
    OnionPic = QImage();
    Onionpicpath.clear();
    setOnionSkinMark(*this, false);
    Redraw(false, false);
}

void DesignWindow::_mViewToolbars_Action() {
    // isHidden() tells whether the bar itself was hidden, even while the window is not on screen;
    // isVisible() would be false in that case too. A hidden bar gives true, which asks for the
    // bars to be shown.
    ShowToolbars(mMainToolbar->isHidden(), true);
}

void DesignWindow::CopyToStore() {
    // There is no null check: createUndo() must have run before the first edit.
    undo->CopyToStore();
}

// Creates the undo list for this window and connects its signals. The list is given a pointer to
// the application's own bShowMarkup, so the application object has to outlive any use of that
// pointer.
void DesignWindow::createUndo() {
    undo = std::make_unique<UndoHistory>(*this);
    takeUndoPreferences();
    // An undo step brings back the marks' show switch with the chart.
    if (Kestrova* app = Routines::theapp) undo->settings.bShowMarkup = &app->bShowMarkup;
    connect(undo.get(), &UndoHistory::chartRestored, this, [this](bool restored) {
        // A step that restored nothing needs no refresh. Otherwise the settings are applied first,
        // since the show switch may have come back with the step, and the cloth is rebuilt before
        // the redraw that shows it.
        if (!restored) return;
        if (Kestrova* app = Routines::theapp) app->applySettings();
        SetClothView(palRGB[0]); // the cloth colour may be one the step brought back
        layerRowsChanged(); // the layers panel shows the restored rows
        Redraw(true, true);
        RefillPalette();
    });
    connect(undo.get(), &UndoHistory::strandsRaised, this, [this] { showCurrentThread(*this); });
    connect(undo.get(), &UndoHistory::undoStateChanged, this, [this] {
        if (QAction* a = menuItem(QStringLiteral("EditUndo"))) a->setEnabled(undo->canUndo());
        if (QAction* a = menuItem(QStringLiteral("EditRedo"))) a->setEnabled(undo->canRedo());
    });
}

void DesignWindow::_EditUndo_Action() {
    try {
        // A step back leaves the chart different from its file.
        const bool stepped = undo->bOkToUndo();
        // Whether a step exists is asked before the command runs, because afterwards the answer
        // would be about the next step. The command is called either way, but only a real step
        // marks the chart as changed.
        undo->undoCommand();
        if (stepped) bchangedsincesave(true);
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("EditUndo"), QString::fromUtf8(e.what()));
    }
}

void DesignWindow::_EditRedo_Action() {
    try {
        undo->redoCommand();
        bchangedsincesave(true);
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("EditRedo"), QString::fromUtf8(e.what()));
    }
}

// The fallback is created inside a const method, which is why mOwnSettings is mutable. It holds
// the defaults and is built once.
const RenderSettings& DesignWindow::settings() const {
    if (const Kestrova* app = Routines::theapp) return app->renderSettings();
    if (!mOwnSettings) mOwnSettings = std::make_unique<RenderSettings>(RenderSettings::defaults());
    return *mOwnSettings;
}

SymbolSheet& DesignWindow::symbolSheet() {
    if (Kestrova* app = Routines::theapp) return app->loadedSymbols(bIsKnit);
    if (!mOwnSheet) mOwnSheet = std::make_unique<SymbolSheet>();
    // The window's own sheet is loaded when first needed. If it still does not report itself as
    // loaded, the next call tries again.
    if (!mOwnSheet->isLoaded()) mOwnSheet->dosymbols(bIsKnit, false);
    return *mOwnSheet;
}

// The undo list's bound and compression follow the preferences, also for a chart already open.
void DesignWindow::takeUndoPreferences() {
    Kestrova* app = Routines::theapp;
    // Called from createUndo() and again on each settings change, so it has to accept a window
    // whose undo list does not exist yet.
    if (!app || !undo) return;
    undo->settings.busecompressionforundo = app->busecompressionforundo;
    undo->settings.maxclipboards = app->maxclipboards;
}

void DesignWindow::settingsChanged() {
    takeUndoPreferences();
    // The redraw uses the cell pictures, so they are rebuilt first.
    rebuildCellPictures();
    Redraw(false, false);
}

// Rebuilds the per-colour cell pictures for the current view style and zoom.
void DesignWindow::rebuildCellPictures() {
    // Hands the window's present sizes and flags to the tile maker, has it build the pictures,
    // then copies the results back into the view state. If building fails, the exception is logged
    // and ColSyms keeps its previous pictures, because it is assigned only after create_col_sym
    // has returned.
    try {
        SymbolSheet& sheet = symbolSheet();
        // A chart whose kind changed (a knitting file read into the window) takes the other sheet.
        if (!mTiles || !mTiles->drawsWith(sheet))
            mTiles = std::make_unique<SymbolTiles>(*this, sheet, settings().tilePrefs);
        // The tile maker holds its own copies of these values and is reused between calls. A value
        // left out here would stay as it was at the last rebuild.
        mTiles->SquareSize = SquareSize;
        mTiles->squaresizey = squaresizey;
        mTiles->bHighlightCurrent = bHighlightCurrent;
        mTiles->bAsTentStitch = bAsTentStitch;
        // Both callbacks capture this window. That holds because the window owns mTiles, so they
        // cannot be called after it is gone.
        mTiles->palRGBMethod = [this](int i) { return palRGBMethod(i); };
        mTiles->setupcolorways = [this] { ::setupcolorways(*this, *this); };
        mTiles->create_col_sym(false, 0);
        ColSyms = mTiles->ColSyms;
        for (int i = 0; i < kPaletteSlots; ++i)
            ColSymsRev[size_t(i)] = mTiles->revTile(i);
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("rebuildCellPictures"), QString::fromUtf8(e.what()));
    }
}

// ---- cloth ----

void DesignWindow::SetClothView(const QColor& colour) {
    ::SetClothView(*this, settings(), colour);
}

void DesignWindow::FillPictureWithCloth(QImage& pic, int cellSize, int width, int height, int extra) {
    ::FillPictureWithCloth(*this, settings().bBigCloth, pic, cellSize, width, height, extra);
}

void DesignWindow::FillGraphicWithCloth(QPainter& g, int cellSize, int left, int top, int columns, int rows) {
    ::FillGraphicWithCloth(*this, settings().bBigCloth, g, cellSize, left, top, columns, rows);
}

// ---- flash ----

// Eight blinks of the active colour, one phase per 50 ticks, run by a timer: the window keeps
// handling its events between phases without a waiting loop, and a second call stops it.
void DesignWindow::FlashCurrent() {
    try {
        // Each call flips the flag, so the same command starts and stops the flash. The timer is
        // created once, as a child of the window, and reused for later flashes.
        bOKToflash = !bOKToflash;
        if (!mFlashTimer) {
            mFlashTimer = new QTimer(this);
            // A tick is a sixtieth of a second: 50 * 1000 / 60 gives 833 ms a phase, so the
            // sixteen phases take a little over 13 seconds.
            mFlashTimer->setInterval(50 * 1000 / 60);
            connect(mFlashTimer, &QTimer::timeout, this, [this] { flashStep(); });
        }
        if (!bOKToflash) {
            mFlashTimer->stop();
            // Replaces the flashed picture with a fresh copy of OffScreen, which the flash never
            // paints on, so stopping halfway leaves no ink behind.
            of2 = OffScreen.copy();
            mMaingrid->update();
            return;
        }
        // The size is at least 1 by 1 because a painter cannot work on a null image. The
        // transparent fill lets only the flashed stitches cover the chart when the picture is laid
        // over it.
        tempgr = QImage(mMaingrid->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        tempgr.fill(Qt::transparent);
        mFlashPhase = 0;
        // The first phase is drawn directly, or the user would wait 833 ms to see anything. Should
        // it fail, it clears bOKToflash and the first tick stops the timer.
        flashStep();
        mFlashTimer->start();
    } catch (const std::exception&) {
        bOKToflash = false;
        Routines::WriteLog(QStringLiteral("Error in flash"));
    }
}

void DesignWindow::flashStep() {
    try {
        // Phases 0 to 15 are eight pairs of ink and clean picture; the tick after phase 15 ends
        // the flash. It also ends here when the flag was cleared by an error in an earlier phase.
        if (!bOKToflash || mFlashPhase >= 16) {
            mFlashTimer->stop();
            if (bOKToflash) of2 = OffScreen.copy();
            bOKToflash = false;
            mMaingrid->update();
            return;
        }
        // Even phases lay the ink over of2, odd phases restore it from OffScreen.
        if (mFlashPhase % 2 == 0) {
            {
                // The inner block ends this painter before tempgr is drawn into of2, so the
                // picture is finished and no longer being painted when it is read.
                QPainter t(&tempgr);
                renderflasher(t, currcolor);
            }
            QPainter g(&of2);
            g.drawImage(0, 0, tempgr);
        } else {
            of2 = OffScreen.copy();
        }
        ++mFlashPhase;
        mMaingrid->update();
    } catch (const std::exception&) {
        bOKToflash = false;
        Routines::WriteLog(QStringLiteral("Error in flash"));
    }
}

void DesignWindow::renderflasher(QPainter& g, int colour) {
    static const QColor kSignal[] = {QColor(0, 255, 0), QColor(0, 0, 0), QColor(255, 0, 0),
                                     QColor(0, 0, 255)};
    try {
        // The counter moves on before it is used and wraps after the fourth colour: 3 becomes 0,
        // which is green. Successive blinks therefore differ in colour, and flashes in several
        // windows advance the same counter.
        whichcol = (whichcol + 1) % 4;
        const QColor ink = kSignal[whichcol];
        // Sizes below 1 are raised to 1, since both are divided by just below.
        const int S = std::max(1, SquareSize);
        const int Sy = std::max(1, squaresizey);
        // One more column covers the cell cut off at the right edge: 205 pixels at 10 per cell
        // give 21. Near the end of the chart the count is cut to what is left: from column 90 of
        // 100, it is 10. Rows work the same way.
        int cols = mMaingrid->width() / S + 1;
        if (TopLeftX + cols > ChartWidth) cols = ChartWidth - TopLeftX;
        int rows = mMaingrid->height() / Sy + 1;
        if (TopLeftY + rows > ChartHeight) rows = ChartHeight - TopLeftY;
        for (int i = 0; i <= cols; ++i)
            for (int j = 0; j <= rows; ++j) {
                const int index = CellIndex(TopLeftX + i, TopLeftY + j);
                // A cell flashes as a whole when either of its two colours matches, even if the
                // other is different.
                if (cul1(index) == colour || cul2(index) == colour) g.fillRect(i * S, j * Sy, S, Sy, ink);
            }
        QPen pen(ink);
        // The line is a third of the longer cell side: cells of 12 by 9 give a width of 4.
        pen.setWidthF(std::max(Sy / 3.0, S / 3.0));
        g.setPen(pen);
        // Whole-number division: 12 pixels give a shift of 2, and cells under 6 pixels give none.
        const int shift = S / 6;
        // Both ends count, with one cell of margin: first 10 and count 20 accept 10 to 31.
        auto within = [&](double v, int first, int count) { return v >= first && v <= first + count + 1; };
        for (const auto& [key, line] : std::as_const(colBackStitches)) {
            if (line.cul != colour) continue;
            // Both ends of a backstitch have to lie in the visible range; one that leaves it at
            // either end is not flashed.
            if (!within(line.x1, TopLeftX, cols) || !within(line.x2, TopLeftX, cols) ||
                !within(line.y1, TopLeftY, rows) || !within(line.y2, TopLeftY, rows))
                continue;
            g.drawLine(QPointF((line.x1 - TopLeftX) * S - shift, (line.y1 - TopLeftY) * Sy - shift),
                       QPointF((line.x2 - TopLeftX) * S - shift, (line.y2 - TopLeftY) * Sy - shift));
        }
        // Back to a thin pen, or the thick backstitch line would swell the outline of every dot.
        g.setPen(QPen(ink, 1));
        g.setBrush(ink);
        for (const auto& [key, knot] : std::as_const(colKnots)) {
            if (knot.Cul != colour || !within(knot.x1, TopLeftX, cols) || !within(knot.y1, TopLeftY, rows))
                continue;
            // Beads are drawn larger than knots: at 20 pixels per cell a bead is 16 across and a
            // knot 6.
            const int size = int((knot.bIsBead == 1 ? 0.8 : 0.3) * S);
            // Half the size is taken off so that the dot is centred on its point: a bead 2.5 cells
            // from the left edge at 20 pixels per cell starts at 50 - 8 = 42.
            const int left = int((knot.x1 - TopLeftX) * S - size / 2.0);
            const int top = int((knot.y1 - TopLeftY) * Sy - size / 2.0);
            g.drawEllipse(left, top, size, size);
        }
        g.setBrush(Qt::NoBrush);
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("renderflasher"), QString::fromUtf8(e.what()));
    }
}
