#pragma once
// The PDF export dialog: eight panes of book choices chosen from a list on the left, handed over to
// the application's PDFSettings and to the pipeline when the user confirms, and used for a page
// count while the dialog is open. The rules live in pdf/PdfDialogModel; this is the form.
#include <QDialog>

#include <array>
#include <memory>
#include <vector>

#include "pdf/PdfDialogModel.h"

class Chart;
class DesignWindow;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QStackedWidget;
class QTableWidget;
class QToolButton;

class frm_PDF_Export : public QDialog {
    Q_OBJECT
public:
    // The dialog edits the application's PDF settings for a book of parentWin's chart. book is the
    // prepared copy the book is made of (layers merged); null: the dialog prepares its own. The key
    // list counts the book's copy, so stitches of layers are in it.
    explicit frm_PDF_Export(DesignWindow& parentWin, QWidget* parent = nullptr, Chart* book = nullptr);
    ~frm_PDF_Export() override;

    DesignWindow* ParentWin = nullptr;
    // The chart the book is made of, a prepared copy: counts and the export change it, never the
    // window's chart. Only OK hands the offsets and notes over to the window's chart too.
    Chart* exportChart = nullptr;
    bool result = false;   // true once OK handed the choices over
    bool ACtivated = false; // the one-time filling of the first activation ran
    double lastsquaresize = -1;
    PdfPreviewLayout previewLayout;

    bool bNeedsCalc() const { return mbNeedsCalc; }
    void setNeedsCalc(bool stale);

    void Event_Open();
    void Event_Activate();
    void shapechange();
    void updatestitchsize();
    QString GetInfo() const;
    void refilllist();
    void CalcPages();
    // Hands the controls over to the settings and the book's chart; confirmed (OK) also keeps the
    // numbering offsets and notes with the window's chart.
    void setupforPDFGenerate(bool confirmed = false);
    void UpdateKeyControls();
    void GetAFramedView();
    void btnOK_action();
    void brnCancel_action();
    void btnSetSave1_action();
    // Presets; false (after telling the user) when the file cannot be written or read.
    // askToReplace false: the file dialog's answer was already asked about.
    bool savePreset(const QString& path, bool askToReplace = true);
    bool loadPreset(const QString& path);

    // The controls as they stand, and back (presets).
    PdfDialogSnapshot snapshot() const;
    void applySnapshot(const PdfDialogSnapshot& snapshot);
    // What the pipeline reads of the dialog.
    PdfDialogChoices choices() const;
    void showPane(int row);
    // The key texts as edited in the key list, by palette index.
    const PdfKeySource& keyTexts() const { return keySource; }

    // ---- controls ----
    QListWidget* ChoicesList = nullptr;
    QStackedWidget* PagePanel1 = nullptr;
    QPushButton *btnOK = nullptr, *brnCancel = nullptr, *btnSetSave1 = nullptr;
    // page layout
    QWidget* miniPreview = nullptr;
    QComboBox* cmbPage = nullptr;
    QLineEdit *txtlmargin = nullptr, *txtrmargin = nullptr, *txttmargin = nullptr, *txtbmargin = nullptr;
    std::array<QLabel*, 4> lblunit{};
    QLabel *ImageWell4 = nullptr, *lblSizeOfSquare = nullptr, *lblPages = nullptr;
    QSlider* SizeSlider = nullptr;
    QLineEdit *lblWidtha = nullptr, *txtOverlap = nullptr;
    QToolButton *PreviewIt = nullptr, *overColor = nullptr;
    QCheckBox *chkEntire = nullptr, *chkUsedOnly = nullptr;
    // chart styles, grid, numbering, title
    std::array<QCheckBox*, 8> chkOptions{};
    QCheckBox *chkGrid = nullptr, *chkDashed = nullptr;
    QComboBox *cmbThick = nullptr, *cmbThin = nullptr, *cmbXOffset = nullptr, *cmbYOffset = nullptr;
    QToolButton *Canvas1 = nullptr, *Canvas2 = nullptr;
    QCheckBox *FromBott = nullptr, *chkCentres = nullptr, *chknumbers = nullptr, *chkPages = nullptr,
              *chkCopyrite = nullptr, *chkTitle = nullptr;
    QLineEdit *txtTitle = nullptr, *txtCopyrite = nullptr;
    std::array<QPushButton*, 3> LineEnds{};
    QWidget* miniPreviewMain = nullptr;
    // preview picture
    QComboBox* cmbPreview = nullptr;
    QWidget* miniPreviewMain1 = nullptr;
    QPushButton* btnGenerateFramed = nullptr;
    QCheckBox *chkPrintMap = nullptr, *chkColorways = nullptr;
    QLabel* imgColorways = nullptr;
    // cover, footer, sorter
    QCheckBox *chkCover = nullptr, *chkCoverFooter = nullptr, *chkSorter = nullptr;
    QLineEdit *strCoverFile = nullptr, *strCoverFileFooter = nullptr;
    QPushButton *btnGetCoverPage = nullptr, *btnGetFooterPage = nullptr;
    QButtonGroup* ctrlCols = nullptr;
    // key
    QCheckBox *chkKey = nullptr, *chkKeyPerPage = nullptr, *chkThreadnumber = nullptr, *chkName = nullptr,
              *chkComments = nullptr, *chkStrands = nullptr, *chkEstimate = nullptr, *chkKnots = nullptr,
              *chkStitches = nullptr, *chkBeads = nullptr, *chkBacksKey = nullptr, *chkSkeins = nullptr,
              *chkPDFSize = nullptr;
    QLineEdit *txtNumber = nullptr, *txtName = nullptr, *txtComments = nullptr, *txtEstimates = nullptr,
              *txtWhatIsAStitch = nullptr, *txtSizeDetails = nullptr;
    QComboBox* cmbFontSize = nullptr;
    QTableWidget* KeyPreviewList = nullptr;
    QLabel* ImageWell6 = nullptr;
    QLabel* keyHint = nullptr;    // over the key list: its columns can be resized and typed over
    QLabel* lblInclude = nullptr; // the caption of the include list
    // document information
    QLineEdit* txtpdfAuthor = nullptr;
    QComboBox* JpgCompress = nullptr;
    QPlainTextEdit* txtNotes = nullptr;
    QTableWidget* lstStitchExcludes = nullptr;
    // thumbnails, colour choice
    QWidget* PreviewCanvas1 = nullptr;
    QTableWidget* lstDisplaymode = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;

private:
    void createControls();
    QWidget* createLayoutPane();
    QWidget* createStylePane();
    QWidget* createPreviewPane();
    QWidget* createCoverPane();
    QWidget* createKeyPane();
    QWidget* createInfoPane();
    QWidget* createThumbPane();
    QWidget* createColourPane();
    void connectHandlers();
    void marginChanged(QLineEdit* field, double PDFSettings::*margin);
    void widthTyped();
    void sliderSettled();
    void keyCellEdited(int row, int column);
    void displayModeCellChanged(int row, int column);
    void syncDisplayModeCells();
    void renameKeyHeading(const QString& previous, const QString& now);
    void fitKeyHeadings();
    void chooseCoverFile(bool footer);
    void chooseColour(QColor PDFSettings::*colour, QWidget* swatch, bool stale);
    void paintSwatch(QToolButton* swatch, const QColor& colour);
    PDFSettings& settings() const;
    bool usesMetric() const;

    bool mbNeedsCalc = true;
    bool counting = false;
    bool fillingKey = false;
    std::unique_ptr<Chart> ownBook; // the prepared copy when the caller gave none
    PdfKeySource keySource;
    std::vector<int> keyEntries; // the palette entry of each key list row
    std::vector<PdfKeyColumn> keyKinds;
    PdfDisplayModeRows displayModes;
    QString lastEstimateName;
    QString lastStitchDescription;
};
