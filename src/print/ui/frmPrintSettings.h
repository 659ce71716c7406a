#pragma once
// The print settings window: the print options, the page count, a preview of one page at a time,
// and the outputs (printer, one page as PNG, all pages as PDF or page files, presets). In bulk mode
// it turns every chart of a folder into a PDF beside it. It draws no page itself: pages come from
// the print job of the chart copy it is given.
#include "print/Print.h"

#include <QColor>
#include <QDialog>
#include <QHash>
#include <QImage>

#include <functional>

class DesignWindow;
class Kestrova;
class PrintCopy;
class iconButton;
class zPopupMenu;
class MiniScroll;
class UpDownArrows;
class PaintedCanvas;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QSlider;
class QStackedWidget;
class QTimer;
class QToolButton;
class QWidget;

class frmPrintSettings : public QDialog {
    Q_OBJECT
public:
    // Where the window's pages come from: PrintJob::Print unless a test gives its own.
    using PageSource = std::function<int(PrintJob&, const PrintRequest&)>;

    explicit frmPrintSettings(bool calledFromBulk, QWidget* parent = nullptr);
    ~frmPrintSettings() override;

    // ---- state ----
    DesignWindow* parentwin = nullptr; // the chart window printed (title, chart fields written back)
    PrintCopy* printing = nullptr;     // the copy whose pages are drawn; not owned
    Kestrova* app = nullptr;           // the application object (Routines::theapp)
    PageSource pageSource;
    int startx = 0, starty = 0, endx = 0, endy = 0;
    int m_chartWidth = 0, m_chartHeight = 0;
    bool bselected = false;
    bool bPDFOnly = false;
    bool bCalledFromBulk = false;
    bool bCancelBulk = false;
    bool bInitialised = false;
    bool bFullsize = false;
    bool bDrawing = false;
    bool bClosed = false;
    int nPages = 0;
    int nCurrentPage = 0;
    int lastpagebeforekey = 0;
    int quality = 2;
    bool bShowcount = false;
    QImage picCurrpage;
    QString cellSizeText; // the printed cell size of the last count ("0.100in Sq.")
    QColor bulkthickColor = QColor(0, 0, 0);
    QColor bulkthinColor = QColor(192, 192, 192);

    // ---- controls, by their names ----
    QLabel* lblBulkExport;
    QWidget* SegmentedControl1;
    QPushButton* segSettings;
    QPushButton* segPreview;
    QStackedWidget* PagePanel1;
    QListWidget* lstFiles;
    iconButton* btncancel;
    iconButton* btnSetup;
    iconButton* btnSetSave1;
    iconButton* btnExport;
    iconButton* btnPrint;
    QTimer* UpdateTimer;
    PaintedCanvas* imgNew;
    QLabel* Label6;
    iconButton* imgwell;
    zPopupMenu* PrintyOutPutType;
    MiniScroll* sliSizes;
    QLineEdit* txtSizes;
    QLabel* lblPageCount;
    UpDownArrows* UDMargin;
    QLabel* lblMargin;
    QLabel* Label2;
    QCheckBox* chknumbers;
    UpDownArrows* UDOverlap;
    QLabel* lblOverlap;
    QLabel* Label3;
    QCheckBox* FromBott;
    QCheckBox* chkGrid;
    QLabel* Label4;
    UpDownArrows* UDThick;
    QLabel* lblThick;
    PaintedCanvas* cnvThick;
    QLabel* Label5;
    UpDownArrows* UDThin;
    QLabel* lblThin;
    PaintedCanvas* cnvThin;
    QCheckBox* chkCentres;
    UpDownArrows* UDXOffset;
    QLabel* lblXOffset;
    UpDownArrows* UDYOffset;
    QLabel* lblYOffset;
    QCheckBox* chkTitle;
    QLineEdit* txtTitle;
    QCheckBox* chkCopyrite;
    QLineEdit* txtCopyrite;
    QCheckBox* chkPages;
    QCheckBox* chkPrintKey;
    zPopupMenu* cmbShowCount;
    QLabel* lblPageCount2;
    QSlider* keysize;
    QLabel* lblPageCount1;
    QCheckBox* chkPrintMap;
    QCheckBox* chkUsedOnly;
    QCheckBox* chkUseReal;
    PaintedCanvas* Canvas1;
    QScrollBar* vScroll;
    QScrollBar* hscroll;
    iconButton* btnchangesize;
    QToolButton* minuspage;
    QLineEdit* pagenum;
    QToolButton* pluspage;
    iconButton* btnPrint1;
    iconButton* btnExport2;

    // ---- life cycle ----
    void Event_Activate();
    void Initialise_me();
    void resizedhandler();
    // Stores the options back; run once by every way of closing.
    void Event_Close();

    // ---- page count and preview ----
    void updatelabels(bool forOutput);
    void GetPage(int page);
    void StyleHasChanged(int style);
    void UpdateTimer_Action();
    void SegmentedControl1_Action(int segment);
    // A page arrow: true when the click was taken.
    bool pluspage_MouseDown();
    bool minuspage_MouseDown();
    bool pagenum_MouseDown();
    bool Canvas1_MouseDown(bool control);
    void Canvas1_Paint(QPainter& g);
    // The cells a count, a page render or a print covers (bounds included).
    QRect printedRange() const;
    // Where the fitted page is drawn on the page view.
    QPointF previewOrigin() const;

    // ---- option controls ----
    void PrintyOutPutType_Change();
    void UDMargin_Step(int delta);
    void UDOverlap_Step(int delta);
    void UDThick_Step(int delta);
    void UDThin_Step(int delta);
    void UDXOffset_Step(int delta);
    void UDYOffset_Step(int delta);
    void cmbShowCount_Change();
    void txtSizes_LostFocus();
    // A size typed in txtSizes: taken at once when it is one the field accepts.
    void txtSizes_Edited();
    void sliSizes_Changed();
    void keysize_ValueChanged();
    void swatchClicked(bool thick);

    // ---- outputs ----
    void btnSetup_action();
    void btnPrint_action();
    void btnPrint1_action();
    void btnchangesize_action();
    void btnExport2_action();
    void btnExport_action();
    void btnSetSave1_action();
    void saveaspdf();
    void CopyTempFiles();
    void savePreset();
    void loadPreset();
    // ---- bulk ----
    void dothebulkthing();
    void saveaspdfbulkversion(const QString& path);
    // The folder may hold charts of the bulk run: what it takes, in order.
    static QStringList bulkCandidates(const QString& folder);

    // The page file n of the temporary folder.
    QString pageFile(int n) const;
    // The page pictures of the last output count, as a PDF at the target; false with the reason in
    // *failure when given.
    bool writePageFilesPdf(const QString& target, const QString& title, const QString& author = QString(),
                           QString* failure = nullptr, int maxPages = -1);

    // The chart whose fields the options write: the copy printed (and the window's chart for
    // the fields the user keeps: title, copyright, offsets, grid colours).
    void setChartText(bool title, const QString& text);

public slots:
    void done(int r) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    // Every control to its box, in proportion to the window's size.
    void placeControls();
    void bulkAdjustments();
    void armTimer();
    int printPages(const PrintRequest& req);
    PrintRequest request(bool preview, int pageFiles, int pageWanted) const;
    bool renderPage(int page);
    void finishPageChange();
    PrinterChoice askPrinter();
    // The document's name for the print queue and the PDF: the chart's title, else its file's name.
    QString documentName() const;
    void setOffset(bool x, int value);
    // The swatches show the printed chart's grid colours; a bulk run gives every chart the bulk ones.
    bool chartColours() const { return printing && !bCalledFromBulk; }
    bool mShownOnce = false;
    QHash<QWidget*, qreal> mBaseFonts; // each placed control's font size at the design size
    bool mStored = false;
};
