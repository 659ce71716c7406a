// The design window's view commands, its bars' dispatchers, cloth, flash and the View menu.
#include "design/DesignWindow.h"
#include "design/DrawModes.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "app/Shortcuts.h"
#include "base/Strings.h"
#include "chart/UndoHistory.h"
#include "controls/QKBar.h"
#include "controls/iconButton.h"
#include "render/ChartRenderer.h"
#include "render/ClothAndCanvasPictures.h"
#include "render/ClothFill.h"
#include "render/RenderSettings.h"
#include "design/ShellCanvases.h"
#include "render/SymbolSheet.h"
#include "render/SymbolTiles.h"
#include "platform/ColourChooser.h"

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
// Fabric counts offered, as twice the count.
const int kHpiIndices[] = {2,  4,  8,  10, 11, 12, 14, 16, 20, 22, 24,  26,  27,  28,  30, 32,
                           36, 40, 44, 50, 54, 56, 58, 60, 72, 80, 100, 120, 140, 160, 200};
const double kShapeRatios[] = {1.0, 0.8, 7.0 / 9.0, 0.75, 11.0 / 15.0, 1.8, 4.0 / 3.0};

QAction* findAction(const QList<QAction*>& actions, const QString& name) {
    for (QAction* a : actions) {
        if (a->objectName().compare(name, Qt::CaseInsensitive) == 0) return a;
        if (a->menu())
            if (QAction* inner = findAction(a->menu()->actions(), name)) return inner;
    }
    return nullptr;
}

} // namespace

QAction* DesignWindow::menuItem(const QString& name) const {
    return findAction(menuBar()->actions(), name);
}

void DesignWindow::createMenus() {
    auto item = [this](QMenu* menu, const QString& name, const QString& caption, auto handler,
                       bool checkable = false) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        a->setCheckable(checkable);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    auto sub = [](QMenu* parent, const QString& name, const QString& caption) {
        QMenu* m = parent->addMenu(caption);
        m->menuAction()->setObjectName(name);
        return m;
    };
    QMenu* edit = menuBar()->addMenu(Strings::get("mEdit"));
    edit->menuAction()->setObjectName(QStringLiteral("TheEditMenu"));
    QAction* undoItem =
        item(edit, QStringLiteral("EditUndo"), Strings::get("mEditUndo"), [this] { _EditUndo_Action(); });
    undoItem->setShortcut(Shortcuts::keySequence(QStringLiteral("Menu"), QStringLiteral("EditUndo")));
    undoItem->setEnabled(false);
    QAction* redoItem =
        item(edit, QStringLiteral("EditRedo"), Strings::get("mEditRedo"), [this] { _EditRedo_Action(); });
    redoItem->setShortcut(Shortcuts::keySequence(QStringLiteral("Menu"), QStringLiteral("EditRedo")));
    redoItem->setEnabled(false);

    QMenu* view = menuBar()->addMenu(QStringLiteral("View"));
    view->menuAction()->setObjectName(QStringLiteral("ViewMenu"));
    item(view, QStringLiteral("NAVIGATOR"), Strings::get("mViewThumb"), [this] {
        Toolbar_handler_full(QStringLiteral("NAVIGATOR"));
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N));
    view->addSeparator();
    for (int i = 0; i < 5; ++i) {
        QAction* a = item(view, QStringLiteral("mnuViewStyle%1").arg(i), Strings::get(kViewStyleCaptions[i]),
                          [this, i] { _mnuViewStyle_Action(i); });
        a->setProperty("index", i);
    }
    view->addSeparator();
    item(view, QStringLiteral("mnuClothCol"), Strings::get("mViewClothColor"), [this] {
        _mnuClothCol_Action();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    QMenu* hpi = sub(view, QStringLiteral("mnuHpiChoice"), Strings::get("mViewStitchSize"));
    for (int n : kHpiIndices) {
        QAction* a = item(
            hpi, QStringLiteral("mnuHPI%1").arg(n), QLocale::c().toString(n / 2.0),
            [this, n] { _mnuHPI_Action(n); }, true);
        a->setProperty("index", n);
    }
    QMenu* shape = sub(view, QStringLiteral("shapem"), Strings::get("Shapeform"));
    const QString shapeCaptions[] = {Strings::get("wKnit0"),       Strings::get("m2ply"),
                                     Strings::get("m4ply"),        QStringLiteral("Aran"),
                                     QStringLiteral("DK"),         QStringLiteral("Crochet 9:5"),
                                     QStringLiteral("Crochet 4:3")};
    for (int i = 0; i < 7; ++i)
        item(shape, QStringLiteral("Shaper%1").arg(i), shapeCaptions[i], [this, i] { _Shaper_Action(i); });
    QMenu* thick = sub(view, QStringLiteral("Thicklines"), Strings::get("mViewThickEvery"));
    item(
        thick, QStringLiteral("Lines_10"), QStringLiteral("10"), [this] { _Lines_Action(10); }, true);
    item(
        thick, QStringLiteral("Lines_5"), QStringLiteral("5"), [this] { _Lines_Action(5); }, true);
    item(
        thick, QStringLiteral("Lines_inch"), Strings::get("linch"), [this] { _Lines_Action(0); }, true);
    QMenu* guides = sub(view, QStringLiteral("Overgrid"), QStringLiteral("Guide"));
    item(
        guides, QStringLiteral("GuideNone"), Routines::msNone(), [this] { _GuideNone_Action(); }, true);
    for (int n : {9, 16, 25})
        item(
            guides, QStringLiteral("Guide%1").arg(n), QStringLiteral("x %1").arg(n),
            [this, n] { _Guide_Action(n); }, true);
    QMenu* rulers = sub(view, QStringLiteral("Rulers"), Strings::get("mViewRulers"));
    item(
        rulers, QStringLiteral("RulerSize"), Strings::get("linchcm"), [this] { _RulerSize_Action(); }, true)
        ->setChecked(true);
    item(
        rulers, QStringLiteral("RulerCount"), Strings::get("mViewRowCol"), [this] { _RulerCount_Action(); },
        true);
    item(
        rulers, QStringLiteral("mBottTop"), Strings::get("lBottomtoTop"), [this] { _mBottTop_Action(); },
        true);
    QMenu* zoom = sub(view, QStringLiteral("mViewZoom"), QStringLiteral("Zoom"));
    item(zoom, QStringLiteral("PLUS"), QStringLiteral("Zoom (+)"), [this] {
        _PLUS_Action();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Plus));
    item(zoom, QStringLiteral("MINUS"), QStringLiteral("Zoom (-)"), [this] {
        _MINUS_Action();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    view->addSeparator();
    item(view, QStringLiteral("mnuGridColor"), Strings::get("mViewThin"), [this] { _mnuGridColor_Action(); });
    item(view, QStringLiteral("mnuGrid2"), Strings::get("mViewThick"), [this] { _mnuGrid2_Action(); });
    item(
        view, QStringLiteral("mnuGrid"), Strings::get("mGridvisible"), [this] { _mnuGrid_Action(); }, true)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_G));
    item(
        view, QStringLiteral("mViewCentreLineVisible"), Strings::get("lShowCentreLines"),
        [this] { _mViewCentreLineVisible_Action(); }, true);
    item(
        view, QStringLiteral("mnuBacks"), Strings::get("mBacksVisible"), [this] { _mnuBacks_Action(); },
        true);

    QMenu* mark = menuBar()->addMenu(Strings::get("ShowMarkupMenu"));
    mark->menuAction()->setObjectName(QStringLiteral("MarkupHeader"));
    item(mark, QStringLiteral("mnuHideMarkup"), Strings::get("ShowMarkupNOT"),
         [this] { _mnuHideMarkup_Action(); });
    item(mark, QStringLiteral("mnuRemoveAllMarkup"), Strings::get("cRemoveMarkup"),
         [this] { _mnuRemoveAllMarkup_Action(); });
    item(mark, QStringLiteral("mViewMarkupColour"), QStringLiteral("Markup Colour..."),
         [this] { _mViewMarkupColour_Action(); });
    item(mark, QStringLiteral("mnuProgressMarker"), QStringLiteral("Hide progress marker"),
         [this] { _mnuProgressMarker_Action(); });

    QMenu* bars = menuBar()->addMenu(Strings::get("mToolbar"));
    bars->menuAction()->setObjectName(QStringLiteral("ToolbarMenu"));
    item(bars, QStringLiteral("mViewToolbars"), Strings::get("cHideToolbar"),
         [this] { _mViewToolbars_Action(); });

    for (QMenu* m : menuBar()->findChildren<QMenu*>())
        connect(m, &QMenu::aboutToShow, this, [this] { Event_EnableMenuItems(); });
}

void DesignWindow::Event_EnableMenuItems() {
    auto check = [this](const char* name, bool on) {
        if (QAction* a = menuItem(QString::fromLatin1(name))) a->setChecked(on);
    };
    check("mnuGrid", bGridVisible);
    check("mnuBacks", bBacksVisible);
    check("mViewCentreLineVisible", settings().bViewCentres);
    check("mBottTop", ReverseCount);
    check("GuideNone", Guidelines == 0);
    check("Guide9", Guidelines == 9);
    check("Guide16", Guidelines == 16);
    check("Guide25", Guidelines == 25);
    for (int n : kHpiIndices)
        check(QStringLiteral("mnuHPI%1").arg(n).toLatin1().constData(),
              n == int(2 * hpival) && 2 * hpival == double(int(2 * hpival)));
    if (QAction* a = menuItem(QStringLiteral("mnuHideMarkup")))
        a->setText(settings().bShowMarkup ? Strings::get("ShowMarkupNOT") : Strings::get("ShowMarkup"));
}

// ---- bars ----

void DesignWindow::DoStatusBar(const QString& item) {
    if (item.compare(QStringLiteral("st_progress"), Qt::CaseInsensitive) == 0) {
        QMenu menu;
        for (int percent : {0, 25, 50, 75, 100, 150, 200, 250, 295})
            menu.addAction(QStringLiteral("%1%").arg(percent))->setData(percent);
        if (QAction* chosen = menu.exec(QCursor::pos())) setZoom(1 + chosen->data().toInt() / 5);
    } else if (item.compare(QStringLiteral("st_size"), Qt::CaseInsensitive) == 0) {
        Routines::WriteLog(QStringLiteral("The design-area dialog is not available yet"));
    }
}

// ---- view style, zoom and proportions ----

void DesignWindow::ChangeViewMode(int style) {
    if (style >= 0) iViewMode = style;
    bFirstUse = false;
    Redraw(true, true);
    if (Kestrova* app = Routines::theapp)
        if (thisinstance >= 0) app->ChangeActiveDoc(thisinstance);
    RefillPalette();
}

void DesignWindow::_mnuViewStyle_Action(int index) {
    if (index >= 0 && index < 5) doKiller2(QString::fromLatin1(kViewStyleNames[index]));
}

void DesignWindow::_PLUS_Action() {
    setZoom(zoomValue() + 1);
}
void DesignWindow::_MINUS_Action() {
    setZoom(zoomValue() - 1);
}

void DesignWindow::_mnuHPI_Action(int index) {
    for (int n : kHpiIndices)
        if (QAction* a = menuItem(QStringLiteral("mnuHPI%1").arg(n))) a->setChecked(n == index);
    hpival = index / 2.0;
    paintrulers();
    Resize_handler(true);
}

void DesignWindow::_Shaper_Action(int index) {
    if (index < 0 || index > 6) return;
    SetClothView(palRGB[0]);
    knitfactor = kShapeRatios[index];
    squaresizey = int(SquareSize * knitfactor);
    if (squaresizey < 1) {
        squaresizey = SquareSize;
        knitfactor = 1.0;
    }
    rebuildCellPictures();
    Resize_handler(false);
    Redraw(false, false);
}

// ---- grid, guides, rulers, cloth ----

void DesignWindow::_Guide_Action(int interval) {
    Guidelines = interval;
    Redraw(false, false);
}

void DesignWindow::_GuideNone_Action() {
    Guidelines = 0;
    iXGuides.fill(false);
    iYGuides.fill(false);
    Redraw(false, false);
}

void DesignWindow::_Lines_Action(int every) {
    if (QAction* a = menuItem(QStringLiteral("Lines_10"))) a->setChecked(every == 10);
    if (QAction* a = menuItem(QStringLiteral("Lines_5"))) a->setChecked(every == 5);
    if (QAction* a = menuItem(QStringLiteral("Lines_inch"))) a->setChecked(every == 0);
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
void storeGridPreference(const QColor& c, bool thick) {
    Kestrova* app = Routines::theapp;
    if (!app) return;
    (thick ? app->m_thickRed : app->m_thinRed) = c.red();
    (thick ? app->m_thickGreen : app->m_thingreen) = c.green();
    (thick ? app->m_thickBlue : app->m_thinblue) = c.blue();
}
} // namespace

void DesignWindow::_mnuGridColor_Action() {
    if (auto c = platform::chooseColour(ThinGridcolor, Strings::get("mViewThin"))) ThinGridcolor = *c;
    storeGridPreference(ThinGridcolor, false);
    Redraw(false, false);
}

void DesignWindow::_mnuGrid2_Action() {
    if (auto c = platform::chooseColour(ThickGridColor, Strings::get("mViewThick"))) ThickGridColor = *c;
    storeGridPreference(ThickGridColor, true);
    Redraw(false, false);
}

void DesignWindow::_mViewCentreLineVisible_Action() {
    if (Kestrova* app = Routines::theapp) {
        app->bViewCentres = !app->bViewCentres;
        app->settingsChanged();
    }
}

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
    mvRuler->update();
}

void DesignWindow::_mnuBacks_Action() {
    bBacksVisible = !bBacksVisible;
    Redraw(false, false);
}

void DesignWindow::_mnuClothCol_Action() {
    if (auto c = platform::chooseColour(palRGB[0], Strings::get("mViewClothColor"))) {
        palRGB[0] = *c;
        bchangedsincesave(true);
        SetClothView(*c);
    }
    rebuildCellPictures();
    Redraw(false, false);
}

// ---- markup and tool bars ----

void DesignWindow::_mnuHideMarkup_Action() {
    CopyToStore();
    if (Kestrova* app = Routines::theapp) {
        app->bShowMarkup = !app->bShowMarkup;
        app->settingsChanged();
    }
}

void DesignWindow::_mnuRemoveAllMarkup_Action() {
    CopyToStore();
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
    Redraw(false, false);
}

void DesignWindow::_mViewToolbars_Action() {
    ShowToolbars(mMainToolbar->isHidden(), true);
}

void DesignWindow::CopyToStore() {
    undo->CopyToStore();
}

void DesignWindow::createUndo() {
    undo = std::make_unique<UndoHistory>(*this);
    if (Kestrova* app = Routines::theapp) {
        undo->settings.busecompressionforundo = app->busecompressionforundo;
        undo->settings.maxclipboards = app->maxclipboards;
    }
    // An undo step brings back the marks' show switch with the chart.
    if (Kestrova* app = Routines::theapp) undo->settings.bShowMarkup = &app->bShowMarkup;
    connect(undo.get(), &UndoHistory::chartRestored, this, [this](bool restored) {
        if (!restored) return;
        if (Kestrova* app = Routines::theapp) app->applySettings();
        Redraw(true, true);
        RefillPalette();
    });
    connect(undo.get(), &UndoHistory::undoStateChanged, this, [this] {
        if (QAction* a = menuItem(QStringLiteral("EditUndo"))) a->setEnabled(undo->canUndo());
        if (QAction* a = menuItem(QStringLiteral("EditRedo"))) a->setEnabled(undo->canRedo());
    });
}

void DesignWindow::_EditUndo_Action() {
    try {
        // A step back leaves the chart different from its file.
        const bool stepped = undo->bOkToUndo();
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

const RenderSettings& DesignWindow::settings() const {
    if (const Kestrova* app = Routines::theapp) return app->renderSettings();
    if (!mOwnSettings) mOwnSettings = std::make_unique<RenderSettings>(RenderSettings::defaults());
    return *mOwnSettings;
}

SymbolSheet& DesignWindow::symbolSheet() {
    if (Kestrova* app = Routines::theapp) return app->loadedSymbols(bIsKnit);
    if (!mOwnSheet) mOwnSheet = std::make_unique<SymbolSheet>();
    if (!mOwnSheet->isLoaded()) mOwnSheet->dosymbols(bIsKnit, false);
    return *mOwnSheet;
}

void DesignWindow::settingsChanged() {
    rebuildCellPictures();
    Redraw(false, false);
}

// Rebuilds the per-colour cell pictures for the current view style and zoom.
void DesignWindow::rebuildCellPictures() {
    try {
        SymbolSheet& sheet = symbolSheet();
        if (!mTiles) mTiles = std::make_unique<SymbolTiles>(*this, sheet, settings().tilePrefs);
        mTiles->SquareSize = SquareSize;
        mTiles->squaresizey = squaresizey;
        mTiles->bHighlightCurrent = bHighlightCurrent;
        mTiles->bAsTentStitch = bAsTentStitch;
        mTiles->palRGBMethod = [this](int i) { return palRGBMethod(i); };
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
        bOKToflash = !bOKToflash;
        if (!mFlashTimer) {
            mFlashTimer = new QTimer(this);
            mFlashTimer->setInterval(50 * 1000 / 60);
            connect(mFlashTimer, &QTimer::timeout, this, [this] { flashStep(); });
        }
        if (!bOKToflash) {
            mFlashTimer->stop();
            of2 = OffScreen.copy();
            mMaingrid->update();
            return;
        }
        tempgr = QImage(mMaingrid->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        tempgr.fill(Qt::transparent);
        mFlashPhase = 0;
        flashStep();
        mFlashTimer->start();
    } catch (const std::exception&) {
        bOKToflash = false;
        Routines::WriteLog(QStringLiteral("Error in flash"));
    }
}

void DesignWindow::flashStep() {
    try {
        if (!bOKToflash || mFlashPhase >= 16) {
            mFlashTimer->stop();
            if (bOKToflash) of2 = OffScreen.copy();
            bOKToflash = false;
            mMaingrid->update();
            return;
        }
        if (mFlashPhase % 2 == 0) {
            {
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
        whichcol = (whichcol + 1) % 4;
        const QColor ink = kSignal[whichcol];
        const int S = std::max(1, SquareSize);
        const int Sy = std::max(1, squaresizey);
        int cols = mMaingrid->width() / S + 1;
        if (TopLeftX + cols > ChartWidth) cols = ChartWidth - TopLeftX;
        int rows = mMaingrid->height() / Sy + 1;
        if (TopLeftY + rows > ChartHeight) rows = ChartHeight - TopLeftY;
        for (int i = 0; i <= cols; ++i)
            for (int j = 0; j <= rows; ++j) {
                const int index = CellIndex(TopLeftX + i, TopLeftY + j);
                if (cul1(index) == colour || cul2(index) == colour) g.fillRect(i * S, j * Sy, S, Sy, ink);
            }
        QPen pen(ink);
        pen.setWidthF(std::max(Sy / 3.0, S / 3.0));
        g.setPen(pen);
        const int shift = S / 6;
        auto within = [&](double v, int first, int count) { return v >= first && v <= first + count + 1; };
        for (const auto& [key, line] : std::as_const(colBackStitches)) {
            if (line.cul != colour) continue;
            if (!within(line.x1, TopLeftX, cols) || !within(line.x2, TopLeftX, cols) ||
                !within(line.y1, TopLeftY, rows) || !within(line.y2, TopLeftY, rows))
                continue;
            g.drawLine(QPointF((line.x1 - TopLeftX) * S - shift, (line.y1 - TopLeftY) * Sy - shift),
                       QPointF((line.x2 - TopLeftX) * S - shift, (line.y2 - TopLeftY) * Sy - shift));
        }
        g.setPen(QPen(ink, 1));
        g.setBrush(ink);
        for (const auto& [key, knot] : std::as_const(colKnots)) {
            if (knot.Cul != colour || !within(knot.x1, TopLeftX, cols) || !within(knot.y1, TopLeftY, rows))
                continue;
            const int size = int((knot.bIsBead == 1 ? 0.8 : 0.3) * S);
            const int left = int((knot.x1 - TopLeftX) * S - size / 2.0);
            const int top = int((knot.y1 - TopLeftY) * Sy - size / 2.0);
            g.drawEllipse(left, top, size, size);
        }
        g.setBrush(Qt::NoBrush);
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("renderflasher"), QString::fromUtf8(e.what()));
    }
}
