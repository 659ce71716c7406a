#pragma once
// One open chart and the window that edits it: the chart content (Chart), how it is viewed
// (DesignViewState) and the window shell around them: controls, layout, rulers, scrolling and
// zoom, palette list, navigator, timers, activation and the close question.
#include "chart/Chart.h"
#include "chart/Usage.h"
#include "design/CanvasState.h"
#include "design/ChartCanvasPaint.h"
#include "render/DesignViewState.h"

#include <QMainWindow>
#include <QPointer>
#include <QSet>

#include <array>
#include <memory>

class QKBar;
class QListWidget;
class QMenu;
class QMimeData;
class QPainter;
class DraggableLayer;
class QScrollBar;
class QTimer;
class QWidget;
class iconButton;
class DirViewList;
class contLayers;
class ChartCanvas;
class RulerCanvas;
class SplitterCanvas;
class ThumbnailCanvas;
class NavigatorCanvas;
class PaletteButtonCanvas;
class ShellArea;
class UndoHistory;
class CommandRegistry;
class MenuCatalogue;
class SymbolSheet;
class SymbolTiles;
struct RenderSettings;

// Redraws asked for while one lives draw the canvas once, when the last one ends: a window
// laying itself out passes through sizes nobody sees.
class DesignWindow;
class CanvasDrawHold {
public:
    explicit CanvasDrawHold(DesignWindow& w);
    ~CanvasDrawHold();
    CanvasDrawHold(const CanvasDrawHold&) = delete;
    CanvasDrawHold& operator=(const CanvasDrawHold&) = delete;

private:
    QPointer<DesignWindow> win; // a window closed meanwhile is left alone
};

class DesignWindow : public QMainWindow,
                     public Chart,
                     public ChartUsage,
                     public DesignViewState,
                     public CanvasState {
    Q_OBJECT
public:
    // Zoom values of the hidden zoom slider: pixels per cell across.
    static constexpr int kPaletteSlots = Chart::kPaletteSlots;
    static constexpr int kMinZoom = 1;
    static constexpr int kMaxZoom = 60;
    // Form size of the window's content area and its smallest size.
    static constexpr int kFormWidth = 1024;
    static constexpr int kFormHeight = 700;

    // A layer editor carries the layer editors' menu bar from the start.
    enum class Kind { Chart, LayerEditor };
    explicit DesignWindow(QWidget* parent = nullptr, Kind kind = Kind::Chart);
    ~DesignWindow() override;

    // ---- shell state ----
    int thisinstance = -1;
    bool bActivating = false;
    bool bIsSymbol = false;
    // The text last stamped or pasted with the text tool on this chart.
    QString m_lastText;
    bool bHasExtraDetail = false;
    int iDrawMode = 1;
    bool bOKToflash = false;
    bool mdupesymbols = false;
    bool bSmallList = false;
    int mouseDownX = 0;
    int PositionatMousedown = 0;
    QImage tempgr;
    QImage pColSample;
    QImage shapepic;

    bool bvirgin() const { return mvirgin; }
    void bvirgin(bool value) { mvirgin = value; }
    bool mvirgin = true;

    // ---- controls ----
    QWidget* LayerList() const { return mLayerList; }
    // The layers panel itself: the control LayerList() shows.
    contLayers* layersPanel() const { return mLayersPanel; }
    QKBar* StatusBar() const { return mStatusBar; }
    SplitterCanvas* splitter() const { return mSplitter; }
    ThumbnailCanvas* Thumbnailer() const { return mThumbnailer; }
    QScrollBar* HScroll() const { return mHScroll; }
    QScrollBar* VScroll() const { return mVScroll; }
    RulerCanvas* hRuler() const { return mhRuler; }
    ChartCanvas* maingrid() const { return mMaingrid; }
    QWidget* LayerCanvas() const { return mLayerCanvas; }
    RulerCanvas* vRuler() const { return mvRuler; }
    NavigatorCanvas* NavPic() const { return mNavPic; }
    QListWidget* listPal() const { return mListPal; }
    QListWidget* Listbox1() const { return mListbox1; }
    PaletteButtonCanvas* palbutton() const { return mPalbutton; }
    DirViewList* DirView1() const { return mDirView1; }
    QTimer* AutoTimer() const { return mAutoTimer; }
    QTimer* flshTimer() const { return mFlshTimer; }
    QTimer* resizetimer() const { return mResizetimer; }
    QTimer* redrawtimer() const { return mRedrawtimer; }
    QScrollBar* slidezoom() const { return mSlidezoom; }
    QKBar* MainToolbar() const { return mMainToolbar; }
    QKBar* LowerToolbar() const { return mLowerToolbar; }
    iconButton* st_size() const { return mStSize; }
    iconButton* st_progress() const { return mStProgress; }
    // The container of every control; its size is the window size the layout works with.
    QWidget* area() const;

    // ---- settings ----
    // What the window draws with: the application object's settings and symbol sheet (the
    // window's own defaults when there is no application object).
    const RenderSettings& settings() const;
    SymbolSheet& symbolSheet();
    // The settings changed: rebuilds the cell pictures and redraws.
    void settingsChanged();
    // The window's cell pictures; null until they are first built.
    const SymbolTiles* cellPictures() const { return mTiles.get(); }

    // ---- set-up and life cycle ----
    void Constructor();
    void dosetup();
    void Event_Open();
    void Event_Activate();
    void Event_Paint();
    void Event_Resized();
    bool Event_KeyDown(const QString& key);
    void Event_MouseMove();
    bool Event_CancelClose(bool appQuitting);
    void Event_Close();
    bool myCancelClose(bool appQuitting);
    void KillTimers();
    // Save, Save As, Save As Template (DesignWindowFiles.cpp): picks the target, asking when needed,
    // and saves; true when the chart was written (for an alphabet: the save ran to its end), so the
    // close question keeps the window after a cancel or a failure.
    virtual bool FileSaveAsCode(bool bSaveAs, bool bTemplate, bool bPassOn);

    // ---- chart files (DesignWindowFiles.cpp) ----
    // Reads a chart file into this new window; true when the chart was read.
    bool LoadChart(const QString& path, bool setTitle);
    // Opens a motif file as this window's chart; true when it was read.
    bool LoadMotifAsChart(const QString& path, bool unused);
    // Checks and writes the chart; true when the file was written.
    bool SaveChart(const QString& file, bool bUserSave, bool bAdoptFile, bool bMarkReadOnly, bool passOn);
    // The same for other content written as this window's chart (an output copy).
    bool SaveChartOf(Chart& content, const QString& file, bool bUserSave, bool bAdoptFile, bool bMarkReadOnly,
                     bool passOn);
    void saveasalphamotif(int left, int right, int top, int bottom, const QString& file);
    bool _FileSave_Action();
    bool _FileSaveAs_Action();
    bool _fileSaveAsTemplate_Action();
    bool _mnuOldSave_Action();

    // ---- redraw ----
    void Redraw(bool render, bool refreshPalette);
    void paintrulers();
    void refreshit(bool immediate);
    void setwinmenu();
    static QString GetFilenameOnly(const QString& text);
    void DrawOffSCreen(bool fullRedraw);
    void GetUsedCount(bool flag);
    // Usage of a rectangle into the ChartUsage fields (whole chart: 0, 0, ChartWidth, ChartHeight).
    void Get_usage(int left, int top, int right, int bottom, bool unused);

    // ---- palette list ----
    void RefillPalette();
    void kickPalette();
    void PalSize_v(int size);
    void SetRedraw(qintptr handle, bool flag) const;
    QColor palRGBMethod(int index) const;
    static int Lighten(int value);
    static QColor darkenby(const QColor& colour, double factor);
    static QColor darkenby(const QColor& colour, int steps);
    void CreateLighter();
    void listPal_Change();
    void LoadPalette(const QString& name, bool isPath);

    // ---- layout ----
    void Resize_handler(bool keepPalette);
    void movestuffabout();

    // ---- zoom and scrolling ----
    void ChangeZoom();
    // Zoom keys by text; the arrow keys held at this moment scroll by 10 cells.
    void MoveGridByArrows(const QString& key);
    void ShowXY(int x, int y);
    void HScroll_ValueChanged();
    void VScroll_ValueChanged();
    void slidezoom_ValueChanged() {}
    int zoomValue() const;
    // Sets the zoom slider (kept within 1..60) and applies it, as the zoom commands do.
    void setZoom(int value);
    static QString zoomCaption(int zoomValue);

    // ---- bars and status ----
    QString MainToolbar_ButtonPressed(const QString& actionWord, int index);
    QString LowerToolbar_ButtonPressed(const QString& actionWord, int index);
    QString StatusBar_ButtonPressed(const QString& actionWord, int index);
    void ButtonMouseOver(QKBar* bar, const QString& caption, const QString& information);
    void st_size_action();
    void st_progress_action();
    void AutoTimer_Action();
    void resizetimer_Action();
    void redrawtimer_Action();
    void Toolbar_handler_full(const QString& toolName);
    void doKiller2(const QString& name);
    void DoStatusBar(const QString& item);
    void KeyyDown(const QString& key);
    void SetupBars(bool flag);
    // ---- status bar commands (StatusBarCommands.cpp) ----
    // A view-bar button's width for its caption, with or without an icon.
    int SetupBarsButtonWidth(const QString& caption, bool withIcon);
    void setHover(const QColor& colour);
    QString canvasmdragSize(double x1, double x2, double y1, double y2, bool measure) const;

    // ---- rulers ----
    bool hRuler_MouseDown(int x, int y);
    bool vRuler_MouseDown(int x, int y, bool contextual);
    // The check mark of RulerCount: count mode.
    bool rulerCountMode() const;

    // ---- splitter and thumbnail ----
    bool splitter_MouseDown(int x, int y);
    void splitter_MouseDrag(int x, int y);
    void splitter_MouseUp(int x, int y);
    bool Thumbnailer_MouseDown(int x, int y);

    // ---- navigator, cloth and flash ----
    void DrawNavigator();
    void FillPictureWithCloth(QImage& pic, int cellSize, int width, int height, int extra);
    void FillGraphicWithCloth(QPainter& g, int cellSize, int left, int top, int columns, int rows);
    void FlashCurrent();
    void renderflasher(QPainter& g, int colour);
    void SetClothView(const QColor& colour);

    // ---- view commands ----
    void ChangeViewMode(int style);
    void _mnuViewStyle_Action(int index);
    void _PLUS_Action();
    void _MINUS_Action();
    void _mnuHPI_Action(int index);
    void _Shaper_Action(int index);
    void _Guide_Action(int interval);
    void _GuideNone_Action();
    void _Lines_Action(int every);
    void _mnuGrid_Action();
    void _mnuGridColor_Action();
    void _mnuGrid2_Action();
    void _mViewCentreLineVisible_Action();
    void _RulerCount_Action();
    void _RulerSize_Action();
    void _mBottTop_Action();
    void _mnuBacks_Action();
    void _mnuClothCol_Action();
    void _mnuHideMarkup_Action();
    void _mnuRemoveAllMarkup_Action();
    void _mViewMarkupColour_Action();
    void _mnuProgressMarker_Action();
    void _OnionSkincancel_Action();
    void _mViewToolbars_Action();
    void ShowToolbars(bool show, bool restore);
    void Event_EnableMenuItems();
    // The window's menu item of that name, or null.
    QAction* menuItem(const QString& name) const;
    // ---- menu bar ----
    // The item of a control array by name and index, or null.
    QAction* menuItem(const QString& name, int index) const;
    // The menu commands and tables: the application object's, the window's own without one.
    CommandRegistry& commandRegistry();
    const MenuCatalogue& menuCatalogue();
    const MenuCatalogue& layerMenuCatalogue();

    // ---- canvas tools: the window forms other areas call as win.Name(...) ----
    // Drawing tools.
    void canvasmdrag(int x, int y, bool first);
    void Add_Rect(int left, int top, int right, int bottom, int colour, int kind = 0);
    void Add_Line(double x1, double y1, double x2, double y2, int colour);
    void DrawShape(int width, int height, int left, int top, int colour, int hollow, int shape);
    // Backstitches, knots and beads.
    void Add_bs(double x1, double y1, double x2, double y2, int colour, int daisyType);
    void Add_Bead(double x, double y, int colour, int kind, bool drawNow);
    void EraseKnotsAndOutline(int kind);
    // Colour and stitch edits.
    void FloodFill(int x, int y, int colour, bool redraw);
    void FloodFill_motif(int x, int y, int colour, bool redraw);
    bool RemoveBS(double x, double y);
    bool removebead(double x, double y, int mode);
    // Selection and cursor.
    void StartSelector(int x1, int y1, int x2, int y2);
    void Kill_Selector(bool stop = true);
    void change_cursor();
    // Tool selection.
    void SetDrawMode(int mode);
    void Setbuttons();

    // ---- toolbars (Toolbars.cpp, ToolSelection.cpp, ViewBarCommands.cpp) ----
    // The symbol a symbol design edits (tile number on the symbol sheet).
    int bSymbolBeingEdited = 1;

    // ---- canvas input and selection (CanvasInput.cpp, CanvasSelection.cpp) ----
    // A press on the chart canvas (contextual: the secondary button); true when the drag and the
    // release of this press are wanted.
    bool maingrid_MouseDown(int x, int y, bool contextual);
    void maingrid_MouseDrag(int x, int y);
    void maingrid_MouseUp(int x, int y);
    // Pointer motion with no button down.
    void maingrid_MouseMove(int x, int y);
    void maingrid_MouseExit();
    // Wheel steps across and down; true when the wheel was taken.
    bool maingrid_MouseWheel(int x, int y, int deltaX, int deltaY);
    void maingrid_DropObject(const QMimeData* item);
    // The selection is shown while the outline timer runs.
    bool selectionShown() const;
    void flshTimer_Action();
    void DrawSelector(int phase);
    void ConstructLassoImage();
    void ConstructLassoImageOval();
    bool IsInLassoImage(int x, int y) const;
    // Phase of the marching ants, shared by every window.
    static int selectorPhase;
    // Forms of areas not built yet that the canvas calls.
    void Autooutline(int x, int y, int colour);
    void AutoHS(int x, int y);
    void doselectmenu();
    // True when c lies between a and b, both ends included, whichever is larger.
    static bool Between(double a, double b, double c);

    // ---- cut and paste of the selection ----
    // Empties the selection; a cut (eraseOnly false) copies it into the internal clip first.
    void DoCut(bool eraseOnly);
    // Builds the paste preview of the internal clip; the flag changes nothing.
    void DoPaste(bool flag);

    // ---- later areas the selection menu reaches ----
    // A viewport window on the area (left, top and spans in cells; -1 for its defaults).
    void addViewport(int left, int top, int width, int height);
    void StartPrintJob(bool selection, bool pdfOnly, bool usedOnly);
    // Saves the selection as a motif file (asks for the file when name is empty).
    void saveasmotif(bool speciality, bool flag, const QString& name);

    // ---- structure edits ----
    // Bounding box of the used content; an empty chart gives (ChartWidth, ChartHeight, -1, 0).
    void Find_Used_Area(int& x1, int& y1, int& x2, int& y2, bool flag);
    void MoveTopLeft(bool snapshot);
    void doshrink();
    void AutoCent(bool redraw);
    void InsertRow(int pos, int n);
    void InsertColumn(int pos, int n);
    void RemoveRows(int first, int last);
    void RemoveCols(int first, int last);
    void DoCrop2019(bool snapshot, bool shrink);

    // ---- layers ----
    void LayerSetPos(int row, int left, int top, int width, int height);
    void Layer_Merge(int row, const QString& layerText);
    void Layer_SizeToHalf(int row, int percent);
    void LayerList_EditLayer(int row, const QString& uid, const QString& layerText);
    void Layer_InsertPicture(const QString& kind);
    // Whether a layer lies under the canvas pixel; selects its row when one does.
    bool layer_detecthit(int x, int y);
    // Shows the layers panel in place of the palette list and the motif browser.
    void layers_switchview();
    // The layers panel's selected row (-1 for none); the panel view follows these.
    int layerListIndex() const;
    void selectLayerRow(int row);
    // The rows of chart.layerRows changed (added, removed, retagged): the panel repaints.
    void layerRowsChanged();
    // Height over width of the selected picture layer; -1 when it does not apply.
    double ImageRatio = -1;
    // ---- layer drag frame and layer editor (LayerCommands.cpp) ----
    DraggableLayer* layerFrame() const;
    void LayerCanvas_Paint(QPainter& g);
    // A press on the drag frame; false when the chart canvas carries the gesture on.
    bool LayerCanvas_MouseDown(int x, int y);
    // File > Close; a layer editor first writes its chart back into its parent's row.
    bool _FileClose_Action();
    QPointer<DesignWindow> EditLayerparent; // null once the parent window is gone
    QString EditLayerOrigUID;
    int EditLayerOrigLeft = 0;
    int EditLayerOrigTop = 0;

    // Takes an undo snapshot before an edit.
    virtual void CopyToStore();
    // The window's undo list and redo slot.
    UndoHistory& undoHistory() { return *undo; }
    void _EditUndo_Action();
    void _EditRedo_Action();
    void createUndo();
    void takeUndoPreferences();

    // Repaints one cell of the canvas after a stitch was placed.
    void DrawStitch(int x, int y) override;

    // Flash colour counter shared by every window.
    static int whichcol;
    // The arrow keys held now (Qt::Key values).
    QSet<int> heldArrows;
    // Nesting of listPal_Change: a current colour past the last row re-enters it at most once.
    int listPalDepth = 0;
    // The redraw timer's memory of its last redraw.
    RedrawTimerClock redrawClock;

    // ---- palette panel (PaletteCommands.cpp, PaletteListMenu.cpp) ----
    // Rebuilds the per-colour cell pictures for the current view style.
    void create_col_sym(bool useGiven, int viewType);
    int GetSymbolForThread(const QString& thread);
    // Clears every entry's symbol, then gives each, in palette order, the one chosen for its thread.
    void AssignSymbols();
    // A press on the palette list: selects the row; a contextual press opens the palette menu.
    bool listPal_MouseDown(int x, int y, bool contextual);
    // Thread length and skein texts per entry, filled by the histogram command.
    std::array<QString, kPaletteSlots> pdf_Estimates;
    std::array<QString, kPaletteSlots> pdf_SkeinEstimates;

protected:
    // The keyboard's Control key at this moment: the mark tool clears with it.
    bool controlKeyDown() const override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    friend class ShellArea;
    // Canvas input (CanvasInput.cpp).
    void eyedropperPick(int x, int y, double xf, double yf);
    bool placePointMark(int x, int y);
    void releaseLayerDrag();
    void createControls();
    void createMenus();
    void bindEvents();
    void areaResized(const QSize& oldSize, const QSize& newSize);
    void flashStep();
    // The one-time set-up of bars, palette width and layout, on the first show after set-up.
    void firstShowSetup();
    void rebuildCellPictures();
    void setColourSample();
    void repairDuplicateSymbols();
    bool saveAlphabet(bool bSaveAs, bool bPassOn);

    ShellArea* mArea = nullptr;
    std::unique_ptr<UndoHistory> undo;
    QWidget* mLayerList = nullptr;
    contLayers* mLayersPanel = nullptr;
    QKBar* mStatusBar = nullptr;
    SplitterCanvas* mSplitter = nullptr;
    ThumbnailCanvas* mThumbnailer = nullptr;
    QScrollBar* mHScroll = nullptr;
    QScrollBar* mVScroll = nullptr;
    RulerCanvas* mhRuler = nullptr;
    ChartCanvas* mMaingrid = nullptr;
    QWidget* mLayerCanvas = nullptr;
    RulerCanvas* mvRuler = nullptr;
    NavigatorCanvas* mNavPic = nullptr;
    QListWidget* mListPal = nullptr;
    QListWidget* mListbox1 = nullptr;
    PaletteButtonCanvas* mPalbutton = nullptr;
    DirViewList* mDirView1 = nullptr;
    QTimer* mAutoTimer = nullptr;
    QTimer* mFlshTimer = nullptr;
    QTimer* mResizetimer = nullptr;
    QTimer* mRedrawtimer = nullptr;
    QScrollBar* mSlidezoom = nullptr;
    QKBar* mMainToolbar = nullptr;
    QKBar* mLowerToolbar = nullptr;
    iconButton* mStSize = nullptr;
    iconButton* mStProgress = nullptr;

    // Flash sequence, driven by a timer rather than a waiting loop.
    QTimer* mFlashTimer = nullptr;
    int mFlashPhase = 0;
    std::unique_ptr<SymbolTiles> mTiles;
    // Set-up (dosetup) has run; the first show may lay the window out.
    bool mSetUp = false;
    // Why the last set-up could not read the default palette (empty when it could).
    QString mSetUpPaletteFailure;
    // Used only without an application object.
    mutable std::unique_ptr<RenderSettings> mOwnSettings;
    std::unique_ptr<SymbolSheet> mOwnSheet;
    std::unique_ptr<CommandRegistry> mOwnCommands;
    std::unique_ptr<MenuCatalogue> mOwnCatalogue;
    std::unique_ptr<MenuCatalogue> mOwnLayerCatalogue;
};
