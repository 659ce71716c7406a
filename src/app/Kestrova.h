#pragma once
// The application object: open charts, the active chart, folders, recent files and start-up.
#include "chart/InternalClip.h"

#include <QColor>
#include <QFuture>
#include <QImage>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

class Browser;
class ChartKeystream;
class CommandRegistry;
class DesignWindow;
class MenuCatalogue;
class NoChartWindow;
class PDFSettings;
class QPrinter;
class dlgNewSize;
class SymbolSheet;
struct RenderSettings;

class Kestrova : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxCharts = 8;
    static constexpr int kRecentFiles = 10;

    // documents and appData default to the user's folders; tests pass temporary ones.
    explicit Kestrova(const QString& documents = {}, const QString& appData = {}, QObject* parent = nullptr);
    ~Kestrova() override;

    // Open charts by slot; an empty slot holds nullptr.
    std::array<DesignWindow*, kMaxCharts> charts{};
    // Slot of the active chart, -1 when none.
    int iActiveDoc = -1;

    // Folders.
    QString specialfolderdocuments; // the user's Documents folder
    QString folder_appdata;         // the program's application-data folder
    QString folder_support;         // "kestrova" in Documents
    QString folder_temp;            // temporary files, in the application-data folder
    QString folder_mycharts;
    QString folder_templates;
    QString folder_borders;
    QString folder_alphabets;
    QString folder_samples;
    QString folder_specials;
    QString folder_shapes;
    QString folder_frames;
    QString folder_RecentClips;
    QString folder_stitchedviews;
    QString folder_autosaves;
    QString folder_myPDF;
    QString folder_myMotifs;
    QString Folder_Threads;
    QString Folder_Motif;
    QString Folder_images;
    QString LastFolder;
    QString LastChart;

    // Entries 0..9 are recent chart paths, newest first; "<none>" when unused. Entry 10 is spare.
    QStringList recentfiles;

    // The built-in DMC card by card position: rows 1..454, one shared blank row at 0 and 455..500.
    // Empty until CreateThreads builds it on first need. (Types named inline keep this header light.)
    std::vector<std::shared_ptr<const struct xs2thr>> DMCThreads;
    void CreateThreads();
    static std::shared_ptr<const xs2thr> CreateNewDMC(const QString& desc, qint64 r, qint64 g, qint64 b);
    // How far apart two colours are, for nearest-thread matching; the same either way round.
    static float RGBDiff(const class QColor& first, const QColor& second);

    // Start-up: folders and preferences once, then the rest of the opening steps.
    void Event_Open();
    // Support folder, unpacking of the bundled support files, folder paths, clean-ups, preferences.
    void setusup();
    void SetFolderPaths();
    // True once the support folder is set and exists.
    bool isSetUp() const;

    // What the program opens once its event loop runs: the documents of its command line, or a new
    // chart of the preferred size when there are none.
    void openStartupDocuments(const QStringList& files);
    // Opens one document handed to the program, by its extension.
    void Event_OpenDocument(const QString& path);
    // A failure nobody caught: logged with its class name and stack; the program goes on.
    void Event_UnhandledException(const QString& className, const QString& message);
    // Quit: writes the preferences, after the note on very large screens.
    void Event_Close();
    // The quit with a main screen of this width in pixels: the first time it is wider than 4,000
    // pixels, a note on making the program larger; the preferences keep that it was shown.
    void closeOnScreenOfWidth(int screenWidth);

    void ChangeActiveDoc(int slot);
    // First free slot among the first eight, -1 when none.
    int firstFreeSlot() const;
    // A new chart window in the first free slot (of nine with useSpareSlot); its slot, or -1.
    int CreateNewDoc(int width, int height, double count, bool visible, bool isKnit, bool isPlastic,
                     bool useSpareSlot, bool isSymbol);
    // A layer editor: a chart window of width x height cells (1 to 999) that writes its chart back
    // into a layer of its parent when File > Close runs; its slot, or -1.
    int CreateNewLayerEditor(int width, int height, int holesPerInch);
    // Reads a chart or border file (a motif file with isMotif) into the window in slot, titled name
    // (the file's name when empty); true when it was read. A file that could not be read leaves
    // the window with its blank chart, untitled and not tied to the file; a companion chart (.cht)
    // is never tied to its file, and one that could not be read keeps its title and what was read.
    bool LoadDoc(const QString& path, int slot, const QString& name, bool isMotif, bool addToRecent);
    // File > Open: asks for a file and opens it as a dropped file would be; false when no window
    // is free among the first four or the dialog was cancelled.
    bool doWhatOpenDoes(bool samples, bool autosaves);
    bool _FileOpen_Action();
    // File > Quit: closes every chart window, each asking about unsaved changes, and stops at the
    // first one the user keeps; true when none is left. Closing the last makes the program quit.
    bool _FileQuit_Action();
    // First free slot among the first four (File > Open), -1 when none.
    int NextAvailDoc() const;
    // Whether a chart the user opens or makes has a slot: the four the File menu serves. When not,
    // and tell is set, the user is told why nothing opens.
    bool canOpenAnotherChart(bool tell) const;
    // Why File > Open, New and the imports stand disabled with four charts open.
    static QString fourChartsText();
    // A chart window closes: frees its slot.
    void WindowClosing(int slot);
    int openChartCount() const;

    void AddRecentFile(const QString& path, const QString& unused = {});

    // ---- what the chart canvas reads and calls of the clip and paste ----
    // Picture of the area of the last selection drag.
    QImage CopiedArea;
    // The blank-area fill question was asked in this run.
    bool ToldThemAboutFill = false;
    // The one internal clipboard of the application.
    InternalClip internalClip;
    // The clip's rectangle (cells, ends inclusive) and its ready flag, under their usual names.
    int& selleft = internalClip.selleft;
    int& selright = internalClip.selright;
    int& seltop = internalClip.seltop;
    int& selbottom = internalClip.selbottom;
    bool& bSomethingToPaste = internalClip.bSomethingToPaste;
    // Entry i of the symbol substitution table becomes the character of code + 3.
    void SetAlt(int i, int code);
    void CheckStitchCount() {}
    // Copies the selection of the chart window of that slot into the internal clip.
    void CopyToInternalClip(int slot);
    // Pastes the internal clip into the chart window of that slot, centred on a cell (top-left on
    // it with atCorner; colour -1 keeps the clip's colours), or at a half-cell position. The text
    // is the layer made when the window pastes as a layer.
    QString PasteintoDocument(int slot, int x, int y, int colour, bool atCorner);
    void PasteintoDocumentOffset(int slot, double x, double y, int colour, bool atCorner);
    // The same with the clip's own colour numbers.
    void PasteintoDocumentNoMatches(int slot, int x, int y, int colour, bool atCorner);
    void PasteAsNew();
    // ---- motifs into the clip (KestrovaMotifs.cpp) ----
    // Reads a motif file into the internal clip, ready to paste; with oneColour every stitch, knot
    // and line takes the active chart's current colour. False when the file could not be read.
    bool LoadMotif(const QString& path, bool oneColour);
    // A word from the letter set of that name (in the support folder's "bsalphabets") into the clip
    // in the active chart's current colour. False when the clip was not filled (no chart, a missing or
    // refused letter set, an empty word); the message was shown or the failure logged.
    bool CopyCreateClipFromLetters(const QString& letterSet, const QString& word);
    // Hardanger block 1..4 into the clip in the active chart's palette entry colour.
    void CreateHardanger(int block, int colour);
    // A new border chart of width x height with its four band widths; its slot, or -1 when refused
    // (a negative band, a size outside 1..999) or no window was free.
    int CreateNewBorder(int width, int height, int left, int centreAcross, int right, int top, int centreDown,
                        int bottom);
    // The copy of the clip being written to the recent clips, off the interface thread.
    QFuture<void> recentClipSaving;
    // Turns and mirrors of the active chart's selection into the clip, then the interactive paste.
    void edrot(bool wholeChart);
    void rot180();
    void rot270();
    void rot45left();
    void rot45right();
    void fliplr();
    void flipud();
    // Turns and mirrors of the clip itself.
    void edrot_inmem(bool flag);
    void fliplr_inmem();
    void flipud_inmem();

    // The symbol sheet and the per-symbol pictures of one kind of chart: one for knitting charts,
    // one for every other chart, so charts of both kinds open together never reload each other's.
    SymbolSheet& symbols(bool isKnit = false);
    // The sheet of that kind loaded from the current choice (UseOldSymbols, userselectedfont);
    // loads it only when it is not loaded yet or the choice changed.
    SymbolSheet& loadedSymbols(bool isKnit);
    // Chooses and loads the symbol sheet of that kind (the knitting set for knitting charts) from
    // the support folder; rebuilds the per-symbol pictures when flagged or forced.
    void dosymbols(bool isKnit, bool forceRebuild);
    // Makes the symbol font family "Vesksoftware" available to the program.
    bool AddFont();

    // What the renderer, the cell pictures and the symbol sheet read, built from the preference
    // fields below; the chart windows take it by const reference.
    const RenderSettings& renderSettings() const { return *mRenderSettings; }
    // Rebuilds it from the fields (and reloads the symbol sheet when its choice changed). Runs after
    // the preferences load; call it after changing any field it reads.
    void applySettings();
    // applySettings, then every open chart window rebuilds its cell pictures and redraws.
    void settingsChanged();

    // Preferences (read at start-up, written at start-up and quit).
    void GetDefaults(bool reset);
    void SaveDefaults();
    // Stores the recent files under "File0".."File9" and writes the preferences file.
    void storeRecentFiles();
    // Reads "overrides.txt" of the support folder into dicOverRides (a new table every time).
    void loadSymbolOverrides();
    // Reads the tools hidden from the toolbars ("toolbar_exclusions.txt" of the support folder)
    // and has every toolbar built from now on leave them out.
    void loadToolbarExclusions();

    // ---- Preference values; the loader assigns every one of them from its key. ----
    std::unique_ptr<PDFSettings> pdfSetts; // null until the first load
    // The page set-up every chart prints with: made on first use, kept for the whole run.
    std::shared_ptr<QPrinter> ps;
    bool bPrinterSetup = false;
    // The print settings window's last size while the program runs (0 until first closed).
    int frmPrintSettings_w = 0;
    int frmPrintSettings_h = 0;
    // Thread text -> itself: threads left out of matching ("excludes.txt"); unset until read.
    std::optional<QMap<QString, QString>> mExclusions;
    // Thread text -> "symbol~ink": symbol overrides ("overrides.txt"); unset until read.
    std::optional<QMap<QString, QString>> dicOverRides;

    // Symbol picker: its last size while the program runs (0 until first closed).
    int frmSymbol_w = 0;
    int frmSymbol_h = 0;
    // Colour search-and-replace window: its size when last closed (not cancelled) in this run.
    int frmSearchReplace_w = 0;
    int frmSearchReplace_h = 0;
    // Key of the chart file cipher; a setting of its own ("ChartCipherKey"), always 11 characters.
    QString ChartCipherKey;
    // The chart files' keystream under key, kept while charts are open so that saving a large
    // chart again does not make it anew.
    std::shared_ptr<ChartKeystream> chartKeystream(const QByteArray& key);
    // Makes the kept keystream long enough for a file of that size in the background, so that
    // the first save of an opened chart is as quick as the next.
    void prepareChartKeystream(const QByteArray& key, qint64 fileSize);
    // The cloth texture is drawn at its large size, for every chart; off once a plastic-canvas
    // chart has been read.
    bool bBigCloth = false;
    // ---- cloth texture ----
    // The cloth texture every chart's cloth is made from: one of the menu's cloth pictures (the
    // same shared picture), null for the built-in cloth.
    QImage centralclothpic;
    // The StitchLook of the stitched view: -1 plain stitches, 0..4 the bead and diamond looks.
    int nDiamondStyle = 0;
    // Progress marks are shown (the View menu's switch; an undo step restores it).
    bool bShowMarkup = true;
    // The stitch texture of plain stitched cells; null for the bundled one.
    QImage ChosenStitchPic;
    // The key of a point mark (chart/Knot.h).
    static QString GetKnotKey(qint64 kind, float x, float y);

    // Editing, view and output behaviour.
    double OverridePrintQuality = 0.0;
    QString StitchDescription;
    bool allowscrollwheelevents = true;
    bool scrollwheelreverse = true;
    bool scrollwheelreversezoom = true;
    bool bhighliteBMP = false;
    bool bMentionedSCreenSize = false;
    bool UseCursors = true;
    bool DashLinesbecomeSolid = false;
    bool bExplodedBobble = false;
    bool ExtraKeyItems = true;
    bool ResizeAfterInsertDelete = false;
    bool bUseTTFFontsForPDF = false;
    bool bOutlineTTF = false;
    QString mTunisianPDFSize = QStringLiteral("US Letter");
    bool bAddlinestoTunisian = false;
    bool makebackups = true;
    QColor HighlightColor = QColor(255, 0, 0);
    bool printclothcolor = false;
    bool bAllowTabs = false;
    bool bautosave = true;
    bool bScrollAtEdges = true;
    bool bZoomWhenPaste = true;
    bool bShowBSinPreview = true;
    bool busecompressionforundo = true;
    bool preferletters = true;
    bool saverecentclips = true;
    QString userselectedfont = QStringLiteral("newsymbols.png");
    QColor markupcolor = QColor(0x20, 0xFF, 0x20);
    int StitchEffect = 50;
    int PrintedKeySize = 18;

    // Crochet and Tunisian-crochet wording.
    QString newbobblewords = QStringLiteral("SC + Bobble");
    bool bobbleSCFirst = false;
    QString CrochetHeadingLeft;
    QString CrochetHeadingRight;
    QString CrochetLBracket = QStringLiteral("{");
    QString CrochetRBracket = QStringLiteral("}");
    QString CrochetColon = QStringLiteral(":");
    QString crochetReduceLeft;
    QString crochetReduceRight;
    QString crochetReduceBoth;
    QString CrochetRows = QStringLiteral("Row");
    QString CrochetTimes = QStringLiteral("x");
    QString CrochetEnd = QStringLiteral(",END");
    QString CrochetComma = QStringLiteral(",");
    QString crochetBefore;
    QString crochetAfter;
    QString crochetNotes;
    double CrochetPDFPMARGIN = 0.0;
    int CrochetFSize = 9;
    int nTunMethod = 0;
    int nTunSeq = 3;
    int nTunIdent = 1;
    int nTunTopDown = 1;

    // Screen, print and editing settings.
    bool keepselector = true;
    bool UseOldSymbols = false;
    QString mExclude;
    QString mMotifThreads;
    bool bshowaida = true;
    bool mThinDash = true;
    bool bPrintUsedOnly = false;
    bool m_printmap = true;
    bool bShowThumbs = true;
    bool bShowContext = true;
    int bLinesEveryInch = 10;
    QString defcopyright;
    int maxclipboards = 20;
    int toolbarshortcuts = 0;
    int mDitherMethod = 1;
    int palsize = 16;
    bool bLayerRetainAspect = true;
    QColor cPalListBackCol = QColor(0xF0, 0xF0, 0xF0);
    QString fontname = QStringLiteral("Arial");
    bool optMultiply = false;
    QColor bColor = QColor(0xC0, 0xC0, 0xC0);
    bool chkGrid = true;
    int BLines = 0;
    int nFramewidth = 40;
    int nBorder2Width = 10;
    int nBorder1Width = 20;
    int nmarginwidth = 10; // the framed view's wall margin, percent; not stored
    QString mFavThreads = QStringLiteral("DMC");
    int m_thinRed = 160;
    int m_thingreen = 160;
    int m_thinblue = 160;
    int m_thickRed = 0;
    int m_thickGreen = 0;
    int m_thickBlue = 0;
    int iprefered = 0;
    int m_printstyle = 0;
    int m_printoutputindex = 0;
    bool m_printchart = true;
    bool m_printkey = true;
    bool bprintRealCols = false;
    int bShowcount = 1;
    bool bShowPageNo = true;
    bool bFloodStops = true;
    bool bpastestops = true;
    int lastheight = 700;
    int lastwidth = 1024;
    double dfEstimate = 1.2;
    int iDefZoom = 6;
    bool bMetric = false;
    bool ImperialAsYards = true;
    bool bOverLap = false;
    int M_deficon = 0;
    bool bAllowAero = true;
    bool bAllowClip = true;
    bool bBSGrey = false;
    bool bPrintCentres = true;
    bool bViewCentres = true;
    double m_PrintSize = 18.0;
    int iBSDivide = 5;
    QString preferredSymbols;          // favourite symbols, each number followed by "|"
    std::array<int, 31> FaveSymbols{}; // entries 0..29 are the favourite symbol numbers
    bool bZip = true;
    int nDefRatio = 0;

    // New charts, the text tool, printing and the framed view.
    int iDefHeight = 200;
    int iDefWidth = 200;
    double dfDefHPI = 14.0;
    int defpalwidth = 166;
    // The thread library editor's size when last closed; for this run only.
    int frmEditThreads_w = 0;
    int frmEditThreads_h = 0;
    bool bPasteLines = true;
    bool bKeepcompatible = false;
    int iSTrands = 2;
    QString mFavFont = QStringLiteral("DMC");
    QString logoname; // absolute path of the logo picture, empty for none
    QImage mLogopic;
    bool bRulerCount = false;
    bool bOutlines = true;
    QString m_PrintQuality = QStringLiteral("Med");
    bool printRowNumbers = true;
    double printleftmargin = 0.0;
    double printtopmargin = 0.0;
    double printbottommargin = 0.0;
    double printrightmargin = 0.0;
    bool printtitle = true;
    int printthin = 2;
    int printthick = 3;
    int mLetterSize = 10;
    // The lettering alphabet chosen last, as its list row; for this run only.
    int nlastFontChosen = 0;
    QColor border1color = QColor(0x40, 0x40, 0xC0);
    QColor border2color = QColor(0x60, 0x60, 0xC0);

    // Unpacks the support archive into the support folder after the user chose the groups; a
    // first start also offers the manual. A palette load restores the default palettes with it.
    void ExtractStuff(bool firstStart);
    // The support archive: supportArchive when set, else "support2020.zip" in the program's
    // resources folder, else the copy bundled in the program; empty when there is none.
    QString supportArchive;
    QString supportArchivePath() const;
    // Unpacks everything without questions or messages: for test runs and scripted set-ups.
    bool unattendedSetUp = false;
    // A finished unpacking left its mark in the support folder.
    bool supportInstalled() const;
    // Context help: shows the help page of that name in the help browser when context help is on
    // and the pages are installed; otherwise nothing.
    void ShowContext(const QString& page, QWidget* w = nullptr);
    // The help browser; null until the first page and again once the user closed it.
    QPointer<Browser> frmHelpPages;
    // ---- menus ----
    // The menu commands of every area, registered on first use.
    CommandRegistry& commandRegistry();
    // The menu tables and their pictures, read on first use and shared by every bar.
    const MenuCatalogue& menuCatalogue();
    // The layer editors' bar, described on the first editor and shared by all.
    const MenuCatalogue& layerMenuCatalogue();
    // The window whose menu bar serves while no chart is open; null until first shown.
    NoChartWindow* noChartWindow() const { return mNoChartWindow.get(); }
    void showNoChartWindow();
    // File > New, New Plastic Canvas and New Knitting Layout.
    void NewFile(bool isKnit, bool isPlastic);
    // The one new-chart dialog: made (from the default size) on first use and again after Escape
    // dropped it; each use starts from the whole form.
    dlgNewSize& newSizeDialog();
    // A border file's 92 x 60 preview for lists.
    QImage prevborder(const QString& file) const;
    // Opens the recent file of that place in the list.
    void OpenRecent(int index);
    // Unpacks the support archive again; edited thread and palette files are kept as ".bak".
    void reinstallSupportFiles() { ExtractStuff(false); }
    // ---- menu marks shared by every chart window's bar (re-applied when a window activates) ----
    // An onion-skin picture was last loaded (true) or dropped (false) in some chart window.
    bool bOnionSkinMark = false;
    // The same for the layer editors, whose bar is one of its own.
    bool bLayerOnionSkinMark = false;

signals:
    // The active chart changed (slot, or -1).
    void activeDocChanged(int slot);
    // Every chart window is gone: the program should quit.
    void lastChartClosed();

private:
    std::shared_ptr<ChartKeystream> mKeystream;
    std::unique_ptr<CommandRegistry> mCommands;
    std::unique_ptr<MenuCatalogue> mMenuCatalogue;
    std::unique_ptr<MenuCatalogue> mLayerMenuCatalogue;
    std::unique_ptr<NoChartWindow> mNoChartWindow;
    std::unique_ptr<dlgNewSize> mNewSizeDialog;
    // The shared cloth texture for a stitch-ratio row of the new-chart dialog.
    void useClothForRatio(int ratioRow);
    // The sheets by kind (0 cross stitch and the rest, 1 knitting) and the choice each was loaded from.
    std::array<std::unique_ptr<SymbolSheet>, 2> mSymbolSheets;
    std::unique_ptr<RenderSettings> mRenderSettings;
    std::array<QString, 2> mSheetChoices;
    QString sheetChoice() const;

    void openThreadsFile(const QString& path);
    // A chart, border or motif file into a new chart window; the slot, or -1.
    int openChartDocument(const QString& path);
    void step(const char* label);
};
