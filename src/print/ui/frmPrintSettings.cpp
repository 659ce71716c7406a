/*
 * Runs the print settings window: it keeps the app's print options in step with the controls,
 * counts and previews the pages of a chart copy, and sends them to a printer, a PDF or PNG files.
 * Option handlers write to the app and many then recount through updatelabels, at once or after
 * UpdateTimer's delay. A count goes through printPages and pageSource to the print job, whose page
 * pictures GetPage shows. PDF and PNG exports first recount for output and then work from the page
 * files in the temp folder. The opener sets printing and parentwin before the window is shown, as
 * the first show loads the options.
 */
#include "print/ui/frmPrintSettings.h"

#include "app/Kestrova.h"
#include "base/FileTypes.h"
#include "base/Routines.h"
#include "base/SaveTarget.h"
#include "base/Strings.h"
#include "chart/StructureEdits.h"
#include "controls/MiniScroll.h"
#include "controls/iconButton.h"
#include "controls/zPopupMenu.h"
#include "design/DesignWindow.h"
#include "pdf/PDFSettings.h"
#include "platform/ColourChooser.h"
#include "platform/Dialogs.h"
#include "platform/FileReplace.h"
#include "platform/PopupMenu.h"
#include "print/PrintOutputs.h"
#include "print/ui/PrintCopy.h"
#include "print/ui/PrintFailureMessage.h"
#include "windows/PaintedCanvas.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <cmath>

namespace {

// The name is the file's name in the program's resources; one that has no picture there gives a
// null image.
QImage toolbarIcon(const char* name) {
    return QImage(QStringLiteral(":/toolbar/%1.png").arg(QString::fromLatin1(name)));
}

// One row of the print style list and what choosing it applies.
struct StyleRow {
    const char* key;  // text key, or null for the literal
    const char* text; // literal (the same in every language)
    int printstyle;   // -1: the row leaves the style as it was
    // Copied to app->nDiamondStyle; -1 is also what StyleHasChanged puts there before it looks up
    // a row.
    int diamond;
    int flag; // 0 none, 1 tent stitches, 2 symbols in the middle of round beads
    const char* icon; // null keeps the icon
    // Handed to create_col_sym for the cell pictures. It need not equal printstyle: the diamond
    // and bead rows print with style 4 but take their cell pictures from view style 5.
    int viewStyle;
};

// The order matters: Initialise_me fills the style list from top to bottom, and the list index,
// also stored as app->m_printoutputindex, is used as the index here. Index 5, for example, is the
// tent row, with print style 4 and flag 1. A row put in the middle would shift the stored choices
// after it.
const StyleRow kStyles[] = {
    {"msColorBlock", nullptr, 0, -1, 0, "a_colblock", 0},
    {"msBlackSym", nullptr, 1, -1, 0, "a_blksym", 1},
    {"msColorSym", nullptr, 2, -1, 0, "a_colsym", 2},
    {"msSymOnColor", nullptr, 3, -1, 0, "a_blksymcol", 3},
    {"msStitchesString", nullptr, 4, -1, 0, "a_stitch", 4},
    {"mTent", nullptr, 4, -1, 1, "a_tstitch", 4},
    {"psDiamond5D", nullptr, 4, 0, 0, "diamond5dred", 5},
    {"psRoundedDiamond", nullptr, 4, 1, 0, "a_diamond", 5},
    {"psPixelHobby", nullptr, 4, 2, 0, "pixelhobred", 5},
    {"tDyedCanvas", nullptr, 7, -1, 0, "aid_cloth4", 7},
    {"psPerler", nullptr, 4, 3, 0, "perlercol", 5},
    {"tBeads", nullptr, 4, 4, 0, nullptr, 5},
    {"psRoundBeadSymbol", nullptr, 4, 4, 2, nullptr, 5},
};
constexpr int kStyleCount = int(sizeof(kStyles) / sizeof(kStyles[0]));

// Where every control sits in a window of the design size 778 x 616, in window coordinates, also
// for the controls on the two pages; a resized window keeps them in proportion.
struct ControlBox {
    // Must equal the control's object name, by which placeControls finds it; a row that matches no
    // control is skipped.
    const char* name;
    int left, top, width, height;
    // True when the control's parent is a page of PagePanel1, so that its window coordinates have
    // to be turned into page coordinates.
    bool onPage;
};

// At this size the scale is 1 both ways. The window may get a little lower, down to 588, where the
// vertical scale is 588 / 616, about 0.95.
constexpr int kDesignWidth = 778;
constexpr int kDesignHeight = 616;

// A control without a row here is not moved by placeControls. The two segment buttons have none,
// as the layout inside SegmentedControl1 places them.
const ControlBox kBoxes[] = {
    {"lblBulkExport", 20, 11, 738, 48, false},
    {"SegmentedControl1", 276, 20, 218, 24, false},
    {"PagePanel1", 20, 56, 738, 497, false},
    {"lstFiles", 4, 378, 300, 200, false},
    {"btncancel", 20, 578, 97, 28, false},
    {"btnSetup", 129, 578, 127, 28, false},
    {"btnSetSave1", 268, 578, 36, 28, false},
    {"btnExport", 506, 578, 120, 28, false},
    {"btnPrint", 638, 578, 120, 28, false},
    // Settings page.
    {"imgNew", 40, 83, 148, 148, true},
    {"Label6", 225, 89, 118, 20, true},
    {"imgwell", 373, 83, 30, 30, true},
    {"PrintyOutPutType", 415, 83, 299, 28, true},
    {"sliSizes", 243, 124, 117, 22, true},
    {"txtSizes", 371, 124, 51, 22, true},
    {"lblPageCount", 441, 125, 310, 20, true},
    {"UDMargin", 200, 170, 13, 23, true},
    {"lblMargin", 225, 170, 31, 20, true},
    {"Label2", 260, 170, 154, 20, true},
    {"chknumbers", 495, 170, 198, 21, true},
    {"UDOverlap", 200, 202, 13, 23, true},
    {"lblOverlap", 225, 202, 31, 20, true},
    {"Label3", 260, 202, 154, 20, true},
    {"FromBott", 496, 202, 198, 21, true},
    {"chkGrid", 200, 232, 120, 21, true},
    {"Label4", 316, 232, 168, 20, true},
    {"UDThick", 520, 232, 15, 23, true},
    {"lblThick", 554, 232, 11, 20, true},
    {"cnvThick", 591, 232, 64, 21, true},
    {"Label5", 316, 264, 167, 20, true},
    {"UDThin", 520, 265, 17, 23, true},
    {"lblThin", 554, 264, 11, 20, true},
    {"cnvThin", 591, 264, 65, 21, true},
    {"chkCentres", 200, 301, 174, 21, true},
    {"UDXOffset", 359, 300, 15, 23, true},
    {"lblXOffset", 386, 300, 122, 20, true},
    {"UDYOffset", 520, 300, 15, 23, true},
    {"lblYOffset", 554, 300, 142, 20, true},
    {"chkTitle", 200, 336, 127, 20, true},
    {"txtTitle", 355, 336, 372, 21, true},
    {"chkCopyrite", 200, 368, 127, 20, true},
    {"txtCopyrite", 355, 367, 372, 21, true},
    {"chkPages", 200, 400, 273, 21, true},
    {"chkPrintKey", 200, 433, 153, 21, true},
    {"cmbShowCount", 355, 433, 230, 28, true},
    {"lblPageCount2", 608, 434, 23, 20, true},
    {"keysize", 639, 437, 58, 23, true},
    {"lblPageCount1", 705, 428, 43, 28, true},
    {"chkPrintMap", 200, 466, 323, 21, true},
    {"chkUsedOnly", 200, 498, 218, 21, true},
    {"chkUseReal", 495, 498, 198, 21, true},
    // Preview page.
    {"Canvas1", 40, 76, 681, 403, true},
    {"vScroll", 723, 76, 15, 403, true},
    {"hscroll", 40, 480, 681, 15, true},
    {"btnchangesize", 40, 508, 120, 25, true},
    {"minuspage", 189, 515, 12, 25, true},
    {"pagenum", 204, 507, 122, 25, true},
    {"pluspage", 334, 514, 11, 25, true},
    {"btnPrint1", 394, 507, 142, 25, true},
    {"btnExport2", 579, 508, 142, 25, true},
};

// Makes a button with text and no icon size of its own; callers that want an icon set its size and
// picture afterwards. The parent owns the button.
iconButton* makeButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new iconButton(parent);
    b->setObjectName(name);
    b->setCaption(caption);
    b->setIconSize(-1);
    b->setTextSize(10);
    return b;
}

// Names a control and gives the same pointer back, so that making and naming fit one expression.
// The name is needed by placeControls, not just for show.
template <class W> W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLabel* label(const char* name, const QString& text, QWidget* parent) {
    return named(new QLabel(text, parent), name);
}

QCheckBox* check(const char* name, const QString& caption, QWidget* parent) {
    return named(new QCheckBox(caption, parent), name);
}

// A check box's state set from code, raising its handler when the state changes.
void setTicked(QCheckBox* box, bool on) {
    // Qt raises toggled on a real change alone, so loading a value the box already has stores
    // nothing and starts no recount.
    box->setChecked(on);
}

} // namespace

frmPrintSettings::frmPrintSettings(bool calledFromBulk, QWidget* parent)
    : QDialog(parent), app(Routines::theapp), bCalledFromBulk(calledFromBulk) {
    setObjectName(QStringLiteral("frmPrintSettings"));
    setWindowTitle(Strings::get("wPrintSettings"));
    setSizeGripEnabled(true);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // The step between printPages and the job. The job has its own copies of the two drawing flags
    // and the key size, so they are refreshed before each run. Afterwards the cell size the run
    // worked out is kept for the page count label.
    pageSource = [this](PrintJob& job, const PrintRequest& req) {
        if (printing) {
            job.PretendKnit = printing->PretendKnit;
            job.bWithSymbolsinTheMiddle = printing->bWithSymbolsinTheMiddle;
        }
        if (app) job.prefs.PrintedKeySize = app->PrintedKeySize;
        const int n = job.Print(req);
        cellSizeText = job.debugstitchwidthininches;
        return n;
    };
    buildControls();
    setMinimumSize(778, 588);
    resize(kDesignWidth, kDesignHeight);
    // A resize before the window is shown delivers its resize event only with the show, so the
    // controls get their first places here.
    placeControls();
    // Open: the preview starts fitted; bulk mode has its own face from the start.
    bFullsize = false;
    if (bCalledFromBulk) bulkAdjustments();
}

frmPrintSettings::~frmPrintSettings() = default;

// Builds the Settings page, the Preview page and the bottom row, then connects the handlers. Fixed
// sizes given here hold until placeControls first meets the control and lifts them, provided it
// has a row in kBoxes. The parents own the controls.
void frmPrintSettings::buildControls() {
    lblBulkExport = label("lblBulkExport", Strings::get("szBulkCharts"), this);
    QFont big = lblBulkExport->font();
    big.setPointSize(20);
    lblBulkExport->setFont(big);
    lblBulkExport->setAlignment(Qt::AlignCenter);
    lblBulkExport->hide();
    SegmentedControl1 = named(new QWidget(this), "SegmentedControl1");
    auto* seg = new QHBoxLayout(SegmentedControl1);
    seg->setContentsMargins(0, 0, 0, 0);
    seg->setSpacing(0);
    segSettings = named(new QPushButton(Strings::get("psSettings"), SegmentedControl1), "segSettings");
    segPreview = named(new QPushButton(Strings::get("psPreview"), SegmentedControl1), "segPreview");
    for (QPushButton* b : {segSettings, segPreview}) {
        b->setCheckable(true);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed); // 109 each at the design size
        // Push buttons in a dialog are otherwise auto-default, and Enter in a text field could
        // then switch the page.
        b->setAutoDefault(false);
        seg->addWidget(b);
    }

    PagePanel1 = named(new QStackedWidget(this), "PagePanel1");
    lstFiles = named(new QListWidget(this), "lstFiles");
    lstFiles->hide();

    // ---- Settings page ----
    auto* settings = new QWidget(PagePanel1);
    settings->setObjectName(QStringLiteral("SettingsPage"));
    imgNew = new PaintedCanvas(QStringLiteral("imgNew"), settings);
    imgNew->setFixedSize(148, 148);
    // Uses imgwell, which is created further down. That works because the function runs on
    // painting, when the whole window has been built.
    imgNew->paint = [this](QPainter& g) {
        // A sheet with a chart on it.
        const QRect r = imgNew->rect().adjusted(24, 8, -24, -8);
        g.fillRect(r, Qt::white);
        g.setPen(QColor(110, 110, 110));
        // One less each way, as a thin outline is drawn one pixel beyond the rectangle's width and
        // height.
        g.drawRect(r.adjusted(0, 0, -1, -1));
        const QImage icon = imgwell->icon();
        // At 148 x 148 the sheet is 100 x 132, which leaves 76 x 80 for the style's icon and a
        // strip below it.
        const QRect chartArea = r.adjusted(12, 12, -12, -40);
        if (!icon.isNull()) g.drawImage(chartArea, icon);
        // Lines across the strip under the icon. At 148 x 148 they fall at y 109, 117 and 125; 133
        // already reaches the limit, so there are three.
        for (int y = chartArea.bottom() + 10; y < r.bottom() - 6; y += 8)
            g.drawLine(chartArea.left(), y, chartArea.right(), y);
    };

    Label6 = label("Label6", Strings::get("lStylePrint"), settings);
    Label6->setFixedWidth(118);
    imgwell = makeButton(QStringLiteral("imgwell"), QString(), settings);
    imgwell->CaptionVisible = false;
    imgwell->setIconSize(iconButton::Icon20);
    imgwell->setIcon(toolbarIcon("a_colblock"));
    imgwell->setFixedSize(30, 30);
    // Not for clicking: it shows the icon of the chosen style, and imgNew draws that same icon on
    // its sheet.
    imgwell->setEnabled(false);
    PrintyOutPutType = named(new zPopupMenu(settings), "PrintyOutPutType");
    PrintyOutPutType->setFixedSize(299, 28);

    sliSizes = named(new MiniScroll(settings), "sliSizes");
    // The slider's range is wider than what the text field takes: its handlers accept whole sizes
    // from 6 to 299, so 300 to 500 cannot be typed.
    sliSizes->min = 10;
    sliSizes->max = 500;
    sliSizes->value = 60;
    sliSizes->buttonwidth = 18;
    sliSizes->AmountColor = QColor(0x90, 0x90, 0xFF);
    sliSizes->UnusedColor = QColor(0x66, 0xCC, 0xFF);
    sliSizes->SliderColor = QColor(0xFF, 0xFF, 0xFF);
    sliSizes->calcperc();
    sliSizes->setFixedSize(117, 22);
    txtSizes = named(new QLineEdit(settings), "txtSizes");
    txtSizes->setMaxLength(3);
    // Keeps out anything but digits; the real limits are tested in txtSizes_Edited and
    // txtSizes_LostFocus. An emptied field is not acceptable input to the validator, so leaving it
    // raises no editingFinished.
    txtSizes->setValidator(new QIntValidator(0, 999, txtSizes));
    txtSizes->setPlaceholderText(QStringLiteral("050"));
    txtSizes->setFixedWidth(51);
    lblPageCount = label("lblPageCount", Strings::get("psCalculating"), settings);
    lblPageCount->setMinimumWidth(360);

    auto arrows = [settings](const char* name) {
        auto* a = named(new UpDownArrows(settings), name);
        a->setFixedSize(15, 23);
        return a;
    };
    auto value = [settings](const char* name) {
        QLabel* l = label(name, QStringLiteral("2"), settings);
        l->setFixedWidth(28);
        return l;
    };
    UDMargin = arrows("UDMargin");
    lblMargin = value("lblMargin");
    Label2 = label("Label2", Strings::get("lMargin"), settings);
    chknumbers = check("chknumbers", Strings::get("mViewRowCol"), settings);
    UDOverlap = arrows("UDOverlap");
    lblOverlap = value("lblOverlap");
    Label3 = label("Label3", Strings::get("lUseOverLap"), settings);
    FromBott = check("FromBott", Strings::get("mFromBott"), settings);

    chkGrid = check("chkGrid", Strings::get("mGrid"), settings);
    chkGrid->setChecked(true);
    Label4 = label("Label4", Strings::get("cThickLineWidth"), settings);
    Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label4->setFixedWidth(168);
    UDThick = arrows("UDThick");
    lblThick = value("lblThick");
    cnvThick = new PaintedCanvas(QStringLiteral("cnvThick"), settings);
    cnvThick->setFixedSize(64, 21);
    Label5 = label("Label5", Strings::get("cThinLineWidth"), settings);
    Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label5->setFixedWidth(168);
    UDThin = arrows("UDThin");
    lblThin = value("lblThin");
    cnvThin = new PaintedCanvas(QStringLiteral("cnvThin"), settings);
    cnvThin->setFixedSize(64, 21);

    chkCentres = check("chkCentres", Strings::get("lPrintcentres"), settings);
    UDXOffset = arrows("UDXOffset");
    lblXOffset = label("lblXOffset", Strings::get("psXOffset"), settings);
    lblXOffset->setMinimumWidth(100);
    UDYOffset = arrows("UDYOffset");
    lblYOffset = label("lblYOffset", Strings::get("psYOffset"), settings);
    lblYOffset->setMinimumWidth(100);

    chkTitle = check("chkTitle", Strings::get("ltitle"), settings);
    chkTitle->setChecked(true);
    chkTitle->setFixedWidth(150);
    txtTitle = named(new QLineEdit(settings), "txtTitle");
    chkCopyrite = check("chkCopyrite", Strings::get("psCopyright"), settings);
    chkCopyrite->setChecked(true);
    chkCopyrite->setFixedWidth(150);
    txtCopyrite = named(new QLineEdit(settings), "txtCopyrite");
    chkPages = check("chkPages", Strings::get("mFileprint1"), settings);

    chkPrintKey = check("chkPrintKey", Strings::get("lPrintKey"), settings);
    chkPrintKey->setFixedWidth(150);
    cmbShowCount = named(new zPopupMenu(settings), "cmbShowCount");
    cmbShowCount->setFixedSize(230, 28);
    lblPageCount2 = label("lblPageCount2", QStringLiteral("abc"), settings);
    QFont small = lblPageCount2->font();
    small.setPointSize(14);
    lblPageCount2->setFont(small);
    keysize = named(new QSlider(Qt::Horizontal, settings), "keysize");
    keysize->setRange(16, 24);
    keysize->setValue(18);
    keysize->setSingleStep(1);
    keysize->setPageStep(1);
    keysize->setTickPosition(QSlider::TicksBelow);
    // Without tracking, a drag reports its value when the knob is let go. Each report counts all
    // the pages, which would be too slow for every step of a drag.
    keysize->setTracking(false);
    keysize->setFixedWidth(58);
    lblPageCount1 = label("lblPageCount1", QStringLiteral("ABC"), settings);
    QFont large = lblPageCount1->font();
    large.setPointSize(22);
    lblPageCount1->setFont(large);
    chkPrintMap = check("chkPrintMap", Strings::get("lAddPageMap"), settings);
    chkUsedOnly = check("chkUsedOnly", Strings::get("mOnlyUsedArea"), settings);
    // Stays hidden until Event_Activate, which shows it unless a selection is being printed.
    chkUsedOnly->hide();
    chkUseReal = check("chkUseReal", Strings::get("AltColor2"), settings);
    chkUseReal->setChecked(true);
    PagePanel1->addWidget(settings);

    // ---- Preview page ----
    auto* preview = new QWidget(PagePanel1);
    preview->setObjectName(QStringLiteral("PreviewPage"));
    Canvas1 = new PaintedCanvas(QStringLiteral("Canvas1"), preview);
    Canvas1->setMinimumSize(200, 150);
    // Lets Qt clear the background before each paint, so that nothing of an earlier, larger page
    // stays around the current one.
    Canvas1->setAttribute(Qt::WA_OpaquePaintEvent, false);
    Canvas1->paint = [this](QPainter& p) { Canvas1_Paint(p); };
    Canvas1->installEventFilter(this);
    // A plain click does nothing; with Ctrl held, Canvas1_MouseDown offers to print the page in
    // view.
    Canvas1->press = [this](QPoint) {
        Canvas1_MouseDown(QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier));
    };
    vScroll = named(new QScrollBar(Qt::Vertical, preview), "vScroll");
    hscroll = named(new QScrollBar(Qt::Horizontal, preview), "hscroll");
    for (QScrollBar* s : {vScroll, hscroll}) {
        s->setRange(0, 100);
        s->setSingleStep(1);
        s->setPageStep(20);
    }
    btnchangesize = makeButton(QStringLiteral("btnchangesize"), Strings::get("lFullSize"), preview);
    btnchangesize->setFixedSize(120, 25);
    minuspage = named(new QToolButton(preview), "minuspage");
    minuspage->setArrowType(Qt::LeftArrow);
    pagenum = named(new QLineEdit(preview), "pagenum");
    // The page is not typed: a click on the field opens the page menu through eventFilter.
    pagenum->setReadOnly(true);
    pagenum->setAlignment(Qt::AlignCenter);
    pagenum->setFixedWidth(122);
    pagenum->installEventFilter(this);
    pluspage = named(new QToolButton(preview), "pluspage");
    pluspage->setArrowType(Qt::RightArrow);
    btnPrint1 = makeButton(QStringLiteral("btnPrint1"), Strings::get("psPrintThisPage"), preview);
    btnPrint1->setFixedSize(142, 25);
    btnExport2 = makeButton(QStringLiteral("btnExport2"), Strings::get("psExportThisPage"), preview);
    btnExport2->setIconSize(iconButton::Icon20);
    btnExport2->setPosition(iconButton::IconLeft);
    btnExport2->setIcon(toolbarIcon("a_exportto"));
    btnExport2->setFixedSize(142, 25);
    PagePanel1->addWidget(preview);
    PagePanel1->setCurrentIndex(0);

    // Bottom row.
    btncancel = makeButton(QStringLiteral("btncancel"), Strings::get("bCancel"), this);
    btncancel->setFixedSize(97, 28);
    btnSetup = makeButton(QStringLiteral("btnSetup"), Strings::get("mFilePageSetup"), this);
    btnSetup->setFixedSize(127, 28);
    btnSetSave1 = makeButton(QStringLiteral("btnSetSave1"), QString(), this);
    btnSetSave1->CaptionVisible = false;
    btnSetSave1->setFixedSize(36, 28);
    btnSetSave1->setIconSize(iconButton::Icon20);
    btnSetSave1->setIcon(toolbarIcon("a_adddetail"));
    btnExport = makeButton(QStringLiteral("btnExport"), Strings::get("mFileExportFeature"), this);
    btnExport->setFixedSize(120, 28);
    btnExport->hide();
    btnPrint = makeButton(QStringLiteral("btnPrint"), Strings::get("bPrint"), this);
    btnPrint->setFixedSize(120, 28);

    UpdateTimer = named(new QTimer(this), "UpdateTimer");
    // Long enough to gather a run of quick clicks or keystrokes into one recount, since armTimer
    // restarts the wait.
    UpdateTimer->setInterval(200);
    UpdateTimer->setSingleShot(true);

    // Handlers last, so that building the window runs none of them.
    connect(UpdateTimer, &QTimer::timeout, this, [this] { UpdateTimer_Action(); });
    connect(segSettings, &QPushButton::clicked, this, [this] { SegmentedControl1_Action(0); });
    connect(segPreview, &QPushButton::clicked, this, [this] { SegmentedControl1_Action(1); });
    // In bulk and PDF-only mode the button stays hidden; without the test, coming back from the
    // preview would bring it up.
    connect(PagePanel1, &QStackedWidget::currentChanged, this, [this](int page) {
        // The export button is reached from the Settings pane only.
        if (bCalledFromBulk || bPDFOnly) return;
        btnExport->setVisible(page == 0);
    });
    connect(btncancel, &iconButton::action, this, [this] {
        if (bCalledFromBulk) bCancelBulk = true;
        reject();
    });
    connect(btnSetup, &iconButton::action, this, [this] { btnSetup_action(); });
    connect(btnSetSave1, &iconButton::action, this, [this] { btnSetSave1_action(); });
    connect(btnExport, &iconButton::action, this, [this] { btnExport_action(); });
    connect(btnPrint, &iconButton::action, this, [this] { btnPrint_action(); });
    connect(PrintyOutPutType, &zPopupMenu::Change, this, [this] { PrintyOutPutType_Change(); });
    connect(sliSizes, &MiniScroll::Changed, this, [this] { sliSizes_Changed(); });
    connect(txtSizes, &QLineEdit::editingFinished, this, [this] { txtSizes_LostFocus(); });
    connect(txtSizes, &QLineEdit::textEdited, this, [this] { txtSizes_Edited(); });
    connect(UDMargin, &UpDownArrows::Up, this, [this] { UDMargin_Step(1); });
    connect(UDMargin, &UpDownArrows::Down, this, [this] { UDMargin_Step(-1); });
    connect(UDOverlap, &UpDownArrows::Up, this, [this] { UDOverlap_Step(1); });
    connect(UDOverlap, &UpDownArrows::Down, this, [this] { UDOverlap_Step(-1); });
    connect(UDThick, &UpDownArrows::Up, this, [this] { UDThick_Step(1); });
    connect(UDThick, &UpDownArrows::Down, this, [this] { UDThick_Step(-1); });
    connect(UDThin, &UpDownArrows::Up, this, [this] { UDThin_Step(1); });
    connect(UDThin, &UpDownArrows::Down, this, [this] { UDThin_Step(-1); });
    connect(UDXOffset, &UpDownArrows::Up, this, [this] { UDXOffset_Step(1); });
    connect(UDXOffset, &UpDownArrows::Down, this, [this] { UDXOffset_Step(-1); });
    connect(UDYOffset, &UpDownArrows::Up, this, [this] { UDYOffset_Step(1); });
    connect(UDYOffset, &UpDownArrows::Down, this, [this] { UDYOffset_Step(-1); });
    // Connects one option box. The store functions use app without a test, so the test here is
    // what lets the window work without one. Options marked delayed also start a recount; the
    // others take effect with the next count or print.
    auto box = [this](QCheckBox* b, std::function<void(bool)> store, bool delayed) {
        connect(b, &QCheckBox::toggled, this, [this, store, delayed](bool on) {
            if (app) store(on);
            if (delayed) armTimer();
        });
    };
    box(chkGrid, [this](bool on) { app->chkGrid = on; }, false);
    box(chkTitle, [this](bool on) { app->printtitle = on; }, true);
    box(chkPages, [this](bool on) { app->bShowPageNo = on; }, false);
    box(chkPrintKey, [this](bool on) { app->m_printkey = on; }, false);
    box(chkPrintMap, [this](bool on) { app->m_printmap = on; }, false);
    // The box and the option are opposites: ticked means bprintRealCols is false. Loading and
    // storing turn it round in the same way.
    box(chkUseReal, [this](bool on) { app->bprintRealCols = !on; }, false);
    box(chkCentres, [this](bool on) { app->bPrintCentres = on; }, true);
    box(chknumbers, [this](bool on) { app->printRowNumbers = on; }, true);
    // Nothing is stored on a click; Event_Close copies the tick to app->bPrintUsedOnly when the
    // window closes. The recount finds the used area.
    box(chkUsedOnly, [](bool) {}, true);
    // Not connected through box, because the option lives in pdfSetts, which may be missing even
    // when there is an app.
    connect(chkCopyrite, &QCheckBox::toggled, this, [this](bool on) {
        if (app && app->pdfSetts) app->pdfSetts->mPdfCopyrite = on;
        if (!bCalledFromBulk) armTimer();
    });
    // Belongs to this print copy and not to the app's options, so it is not remembered for the
    // next window.
    connect(FromBott, &QCheckBox::toggled, this, [this](bool on) {
        if (!printing) return;
        printing->PretendKnit = on;
        armTimer();
    });
    connect(cmbShowCount, &zPopupMenu::Change, this, [this] { cmbShowCount_Change(); });
    connect(keysize, &QSlider::valueChanged, this, [this] { keysize_ValueChanged(); });
    // A blank title does not replace the stored one. The handler also runs when Initialise_me
    // fills the field, which setChartText does not count as a change.
    connect(txtTitle, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!t.trimmed().isEmpty()) setChartText(true, t);
    });
    // Chooses between the chart's colour and the bulk colour by chartColours(), as swatchClicked
    // does for its starting colour, so the swatch shows what the chooser will open with.
    cnvThick->paint = [this](QPainter& p) {
        p.fillRect(cnvThick->rect(), chartColours() ? printing->chart.ThickGridColor : bulkthickColor);
    };
    cnvThin->paint = [this](QPainter& p) {
        p.fillRect(cnvThin->rect(), chartColours() ? printing->chart.ThinGridcolor : bulkthinColor);
    };
    cnvThick->press = [this](QPoint) { swatchClicked(true); };
    cnvThin->press = [this](QPoint) { swatchClicked(false); };
    connect(hscroll, &QScrollBar::valueChanged, this, [this] { Canvas1->repaint(); });
    connect(vScroll, &QScrollBar::valueChanged, this, [this] { Canvas1->update(); });
    connect(minuspage, &QToolButton::pressed, this, [this] { minuspage_MouseDown(); });
    connect(pluspage, &QToolButton::pressed, this, [this] { pluspage_MouseDown(); });
    connect(btnchangesize, &iconButton::action, this, [this] { btnchangesize_action(); });
    connect(btnPrint1, &iconButton::action, this, [this] { btnPrint1_action(); });
    connect(btnExport2, &iconButton::action, this, [this] { btnExport2_action(); });
}


// ---- life cycle ----

void frmPrintSettings::bulkAdjustments() {
    // The constructor and Event_Activate both come here, so each step must be harmless when
    // repeated.
    lblBulkExport->show();
    btnExport->hide();
    btnExport->setEnabled(false);
    // In bulk mode the print button starts the export, so it takes over the hidden export button's
    // caption.
    btnPrint->setCaption(btnExport->caption());
    btnPrint->update();
    chkPrintMap->hide();
    chkTitle->hide();
    txtTitle->hide();
    btnSetSave1->hide();
    btnSetSave1->setEnabled(false);
    SegmentedControl1->hide();
    SegmentedControl1->setEnabled(false);
}

// Scales the boxes in kBoxes to the window's present size. Width and height scale on their own,
// while fonts follow the smaller of the two, so that text still fits when the window is stretched
// one way.
void frmPrintSettings::placeControls() {
    const double sx = double(width()) / kDesignWidth, sy = double(height()) / kDesignHeight;
    const double fontScale = std::min(sx, sy);
    // Rounds the edges and takes the width from them, so boxes that share an edge still meet. At
    // scale 1.5, a box at 225 that is 31 wide runs from 338 to 384 and gets 46, where rounding
    // 46.5 by itself would give 47.
    auto scaled = [sx, sy](int l, int t, int w, int h) {
        const int left = int(std::lround(l * sx)), top = int(std::lround(t * sy));
        return QRect(left, top, int(std::lround((l + w) * sx)) - left, int(std::lround((t + h) * sy)) - top);
    };
    // The same numbers as the PagePanel1 row in kBoxes; if the two differ, the controls on the
    // pages shift.
    const QRect panel = scaled(20, 56, 738, 497);
    for (const ControlBox& b : kBoxes) {
        // Searches through nested children as well, so it also finds the controls on the two
        // pages.
        auto* w = findChild<QWidget*>(QString::fromLatin1(b.name));
        if (!w) continue;
        // On the first visit the size limits are lifted and the unscaled font size is kept. Later
        // calls scale from that kept size; scaling from the current one would add up over repeated
        // resizing.
        if (!mBaseFonts.contains(w)) {
            // The boxes decide the sizes from now on.
            w->setMinimumSize(0, 0);
            w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            mBaseFonts.insert(w, w->font().pointSizeF());
        }
        QRect r = scaled(b.left, b.top, b.width, b.height);
        // The bulk run's progress list takes the place of the hidden page panel.
        if (w == lstFiles && PagePanel1->isHidden() && !lstFiles->isHidden()) r = panel;
        // A child's geometry counts from its page's corner. At the design size imgNew goes from
        // 40, 83 in the window to 20, 27 on the page.
        if (b.onPage) r.translate(-panel.topLeft());
        const qreal base = mBaseFonts.value(w);
        // A font sized in pixels reports a point size of -1 and is left alone. The comparison
        // saves setting a font that would not change.
        if (base > 0 && !qFuzzyCompare(w->font().pointSizeF(), base * fontScale)) {
            QFont f = w->font();
            f.setPointSizeF(base * fontScale);
            w->setFont(f);
        }
        // A text wider than its box in this system's font runs on to the right rather than being
        // cut, and at the right edge its box moves left as far as it must.
        if (qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w)) {
            // The room to the right ends at the panel for page controls and at the window for the
            // rest.
            const int limit = b.onPage ? panel.width() : width();
            // The width is capped at the limit first, so that the move to the left cannot end
            // below 0. A label at 421 on a 738 wide panel that needs 400 would end at 821, so it
            // moves to 338.
            r.setWidth(std::min(std::max(r.width(), w->sizeHint().width()), limit));
            if (r.left() + r.width() > limit) r.moveLeft(limit - r.width());
        }
        w->setGeometry(r);
    }
}

// Loads the options on the first show only. Being restored after minimising is another show and
// must not load them over what the user has set since.
void frmPrintSettings::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!mShownOnce) {
        mShownOnce = true;
        Event_Activate();
    }
}

// The controls are placed first, because resizedhandler fits the page to the size Canvas1 has by
// then. Before the options are loaded there is no page to fit.
void frmPrintSettings::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placeControls();
    if (bInitialised) resizedhandler();
}

// Runs once, from the first show. It settles the used-area box before Initialise_me, which ends
// with a page count that depends on it.
void frmPrintSettings::Event_Activate() {
    try {
        if (bCalledFromBulk) bulkAdjustments();
        // Whoever opens the window must have set bPrinterSetup, or it closes at once. The options
        // are not loaded yet at this point, so Event_Close stores nothing.
        if (app && !app->bPrinterSetup) {
            reject();
            return;
        }
        if (!bInitialised) {
            // A selection has its own bounds, so the choice is taken away. printedRange tests
            // bselected itself and does not depend on the tick.
            if (bselected) {
                chkUsedOnly->setChecked(true);
                chkUsedOnly->hide();
            } else {
                chkUsedOnly->show();
            }
            Initialise_me();
            bInitialised = true;
        }
    } catch (const std::exception&) {
    }
}

// While bInitialised is false, copies the app's options into the controls; then sizes the window,
// refits the page and counts. Handlers set off by the load reach updatelabels with the flag still
// false and return there, so half-loaded options are not counted. loadPreset clears the flag to
// run the load again.
void frmPrintSettings::Initialise_me() {
    if (!app) return;
    try {
        if (!bInitialised) {
            // The slider starts at 10, so a smaller stored size, also 0, becomes 40. The margin
            // below has its lowest value at 2.
            if (app->m_PrintSize < 10) app->m_PrintSize = 40;
            if (app->printleftmargin < 2) app->printleftmargin = 2;
            setTicked(chkPrintKey, app->m_printkey);
            setTicked(chknumbers, app->printRowNumbers);
            setTicked(chkPrintMap, app->m_printmap);
            setTicked(chkCentres, app->bPrintCentres);
            setTicked(chkPages, app->bShowPageNo);
            setTicked(chkTitle, app->printtitle);
            setTicked(chkCopyrite, app->pdfSetts && app->pdfSetts->mPdfCopyrite);
            setTicked(chkGrid, app->chkGrid);
            setTicked(chkUseReal, !app->bprintRealCols);
            setTicked(chkUsedOnly, app->bPrintUsedOnly);
            // A knitting chart is numbered from the bottom right whatever the box says: it shows
            // so, and cannot be cleared.
            const bool knitted = printing && !bCalledFromBulk && (printing->chart.bIsKnit || printing->chart.knitfactor != 1.0);
            if (knitted) setTicked(FromBott, true);
            FromBott->setEnabled(!knitted);
            if (bCalledFromBulk) {
                setWindowTitle(Strings::get("szConvertChartsToPDF"));
                txtCopyrite->setText(app->defcopyright);
            } else if (parentwin && printing) {
                setWindowTitle(parentwin->windowTitle());
                // Sets off the textChanged handler, which gives the trimmed title to the copy and
                // the window. setChartText compares trimmed texts, so this does not mark the chart
                // as changed.
                txtTitle->setText(printing->chart.ChartTitle.trimmed());
                txtCopyrite->setText(printing->chart.mCopyRite);
                lblXOffset->setText(offsetLabel(printing->chart.xoffset, Strings::get("psXOffset")));
                lblYOffset->setText(offsetLabel(printing->chart.yoffset, Strings::get("psYOffset")));
            }
            // For a PDF-only window the main button makes the PDF, and both single-page printing
            // and the export menu are kept away.
            if (bPDFOnly) {
                btnPrint->setCaption(QStringLiteral("PDF"));
                btnPrint1->hide();
            } else if (!bCalledFromBulk) {
                btnExport->show();
            }
            lblOverlap->setText(plainNumber(app->pdfSetts ? app->pdfSetts->pdfOverlap : 0));
            // The margin is stored with a base of 2 and shown without it: a stored 2 reads 0 and a
            // stored 5 reads 3.
            lblMargin->setText(plainNumber(app->printleftmargin - 2));
            lblThin->setText(plainNumber(app->printthin));
            lblThick->setText(plainNumber(app->printthick));
            PrintyOutPutType->DeleteAllRows();
            for (const StyleRow& s : kStyles)
                PrintyOutPutType->List.append(Strings::get(s.key));
            PrintyOutPutType->setListIndex(app->m_printoutputindex);
            // Applies the row's style, icon and cell pictures now. Its page count returns early,
            // as bInitialised is still false.
            StyleHasChanged(PrintyOutPutType->ListIndex());
            sliSizes->value = qint64(std::trunc(app->m_PrintSize));
            sliSizes->calcperc();
            sliSizes->update();
            txtSizes->setText(QString::number(sliSizes->value));
            cmbShowCount->DeleteAllRows();
            cmbShowCount->List << Strings::get("msEstLength") << app->StitchDescription << Strings::get("psSkeins");
            // Read before a row is chosen, because cmbShowCount_Change writes app->bShowcount
            // whenever the list reports a change.
            const int v = app->bShowcount;
            cmbShowCount->setListIndex(0);
            keysize->setEnabled(false);
            keysize->setValue(app->PrintedKeySize);
            keysize->setEnabled(true);
            // Rows and stored values are in different orders: 0 is row 1 and 2 is row 2, while 1
            // or any other value stays on row 0. cmbShowCount_Change maps back the same way.
            if (v == 0) cmbShowCount->setListIndex(1);
            else if (v == 2) cmbShowCount->setListIndex(2);
            cmbShowCount->update();
            // Must be set before the calls below, or updatelabels would return without counting.
            bInitialised = true;
        }
        imgNew->update();
        // A stored width of 0 or less keeps the present size. Event_Close stores the size for the
        // next window.
        if (app->frmPrintSettings_w > 0) resize(app->frmPrintSettings_w, app->frmPrintSettings_h);
        resizedhandler();
        updatelabels(false);
        PrintyOutPutType->update();
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in initialise_me") + QString::fromUtf8(e.what()));
    }
}

// Refits the current page to Canvas1 and sets the scroll bars to the part that does not fit. It
// runs after a resize, a change between fitted and full size, and the load of the options.
void frmPrintSettings::resizedhandler() {
    try {
        if (picCurrpage.isNull()) return;
        // Comes first, since it replaces picCurrpage, whose size is measured next.
        GetPage(nCurrentPage);
        // What sticks out is how far one can scroll: a page 1000 high on a canvas 403 high gives
        // 597. A page that fits gives 0 or less, and its bar is hidden with a range of 0.
        const int vmax = picCurrpage.height() - Canvas1->height();
        const int hmax = picCurrpage.width() - Canvas1->width();
        vScroll->setMaximum(std::max(0, vmax));
        hscroll->setMaximum(std::max(0, hmax));
        vScroll->setVisible(vmax > 0);
        hscroll->setVisible(hmax > 0);
        update();
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in resized") + QString::fromUtf8(e.what()));
    }
}

// Accepting, rejecting and the close button all come through here, so the options are stored
// whichever way the window closes. The timer is stopped so that a waiting recount does not run on
// a closed window.
void frmPrintSettings::done(int r) {
    Event_Close();
    bClosed = true;
    UpdateTimer->stop();
    QDialog::done(r);
}

// Stores the window's options in the app, and outside bulk mode the chart's texts in the chart
// window. It runs for Cancel too, and mStored keeps it to one time.
void frmPrintSettings::Event_Close() {
    if (mStored) return;
    mStored = true;
    // A window closed before its options were loaded holds only its form's values: nothing of
    // them goes over the preferences.
    if (!bInitialised || !app) return;
    try {
        app->m_printkey = chkPrintKey->isChecked();
        // Printed row and column numbers count cells, and so do the window's rulers from now on.
        if (parentwin && !bCalledFromBulk) {
            if (chknumbers->isChecked())
                parentwin->_RulerCount_Action();
            else
                parentwin->_RulerSize_Action();
        }
        app->bPrintCentres = chkCentres->isChecked();
        app->bShowPageNo = chkPages->isChecked();
        if (app->pdfSetts) app->pdfSetts->mPdfCopyrite = chkCopyrite->isChecked();
        app->chkGrid = chkGrid->isChecked();
        app->bprintRealCols = !chkUseReal->isChecked();
        if (!bCalledFromBulk) {
            setChartText(false, txtCopyrite->text());
            if (!txtTitle->text().trimmed().isEmpty()) setChartText(true, txtTitle->text());
        }
        app->frmPrintSettings_w = width();
        app->frmPrintSettings_h = height();
        // With a selection the tick was set by the window and not by the user, so it must not
        // become the stored preference.
        if (!bselected) app->bPrintUsedOnly = chkUsedOnly->isChecked();
    } catch (const std::exception&) {
    }
}

void frmPrintSettings::setChartText(bool title, const QString& text) {
    if (printing) (title ? printing->chart.ChartTitle : printing->chart.mCopyRite) = text;
    if (parentwin && !bCalledFromBulk) {
        QString& field = title ? parentwin->ChartTitle : parentwin->mCopyRite;
        // Saved with the chart: a change must be asked about on closing. The title is shown
        // trimmed, so giving it back unedited is no change.
        const bool changed = title ? field.trimmed() != text.trimmed() : field != text;
        // Written even when it does not count as a change: a title stored with spaces around it
        // becomes the trimmed one without marking the chart.
        field = text;
        if (changed) parentwin->bchangedsincesave(true);
    }
}

// ---- page count and preview ----

QRect frmPrintSettings::printedRange() const {
    // Made from two corners, so right() and bottom() give back endx and endy exactly. The corners
    // come from the opener for a selection, or from updatelabels for the used area.
    if (chkUsedOnly->isChecked() || bselected) return QRect(QPoint(startx, starty), QPoint(endx, endy));
    if (!printing) return {};
    // Made from a size, so right() and bottom() name the last cell: a chart 100 wide gives 99.
    return QRect(0, 0, printing->chart.ChartWidth, printing->chart.ChartHeight);
}

// Fills a request from the current range and options. Callers choose preview or real output, the
// page files and the page wanted; everything else is the same for counting and printing, so that
// the count matches the print.
PrintRequest frmPrintSettings::request(bool preview, int pageFiles, int pageWanted) const {
    PrintRequest r;
    const QRect range = printedRange();
    r.x1 = range.left();
    r.y1 = range.top();
    r.x2 = range.right();
    r.y2 = range.bottom();
    r.preview = preview;
    r.copyright = printing ? printing->chart.mCopyRite : QString();
    r.printChart = true;
    // Without an app the request falls back to a key, style 0 and 60 columns.
    r.printKey = app ? app->m_printkey : true;
    r.style = app ? app->m_printstyle : 0;
    r.columns = app ? int(app->m_PrintSize) : 60;
    r.pageFiles = pageFiles;
    r.pageWanted = pageWanted;
    r.showCount = bShowcount;
    r.noKey = false;
    return r;
}

// Counts, previews and real prints of this window go through here. It returns what the page source
// reports, or 0 without a job. A failure message follows real output alone; a preview sends
// nothing out.
int frmPrintSettings::printPages(const PrintRequest& req) {
    if (!printing || !printing->job) return 0;
    // The job works from its own copies of the options, so they are copied again each time;
    // otherwise a change since the last run would be missed.
    if (app) printing->applyOptions(*app);
    // Lets the job open the print dialog through this window when it needs a printer.
    printing->job->askPrinter = [this] { return askPrinter(); };
    const int pages = pageSource ? pageSource(*printing->job, req) : 0;
    // A job the printer or the PDF file did not take whole is named with its cause; the earlier
    // file of that name is still there.
    if (!req.preview && app) showPrintFailure(sharedPrinter(*app), printing->job->outputFailure);
    return pages;
}

// Tries the chart's title, then the window's title cut down by exportBaseName, then the word for
// an untitled chart, so the name does not stay blank while one of these has text.
QString frmPrintSettings::documentName() const {
    QString name = printing ? printing->chart.ChartTitle.trimmed() : QString();
    if (name.isEmpty()) name = exportBaseName(parentwin ? parentwin->windowTitle() : QString(), true).trimmed();
    if (name.isEmpty()) name = Strings::get("lUntitled");
    return name;
}

// Shows the print dialog on the shared printer. A cancelled dialog, or a missing app, gives a
// choice without a printer set here.
PrinterChoice frmPrintSettings::askPrinter() {
    if (!app) return {};
    QPrinter& printer = sharedPrinter(*app);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("printDialog"));
    // The upper end is at least 1, as a count that gave no pages would make the range run from 1
    // to 0.
    dialog.setMinMax(1, std::max(1, nPages));
    if (platform::dialogs().runDialog(dialog) != QDialog::Accepted) return {};
    // The job's name in the print queue (and a PDF printer's file name): the chart's title, or
    // its file's name when it has none.
    printer.setDocName(documentName());
    PrinterChoice c;
    c.printer = &printer;
    // Page numbers are taken over only when the user picked a range; otherwise the fields keep
    // their defaults.
    if (printer.printRange() == QPrinter::PageRange) {
        c.firstPage = printer.fromPage();
        c.lastPage = printer.toPage();
    }
    return c;
}

// Page numbers start at 1. The folder is the same one applyOptions gives to the job, so files
// written there are found here.
QString frmPrintSettings::pageFile(int n) const {
    return QDir(app ? app->folder_temp : QString()).filePath(pageFileName(n));
}

// Runs the print as a preview to count its pages, then updates the label and, for a plain count,
// shows page 1. With forOutput set it clears old page files first and leaves the page in view
// alone, since an export follows that needs nCurrentPage.
void frmPrintSettings::updatelabels(bool forOutput) {
    bDrawing = true;
    bool cursorSet = false;
    // However the count ends, the arrows work again and the pointer comes back.
    struct Reset {
        frmPrintSettings* w;
        bool& cursor;
        ~Reset() {
            w->bDrawing = false;
            if (cursor) QGuiApplication::restoreOverrideCursor();
        }
    } reset{this, cursorSet};
    // Handlers that run while the options are being loaded end here. The wait cursor is not set
    // yet, so Reset just clears bDrawing.
    if (!printing || !bInitialised || !app) return;
    try {
        app->chkGrid = chkGrid->isChecked();
        // The used area is looked for while the box is visible. A selection hides the box, so its
        // own bounds stay in the four fields.
        if (chkUsedOnly->isChecked() && !chkUsedOnly->isHidden()) {
            const UsedArea a = Find_Used_Area(printing->chart, false);
            startx = a.x1;
            starty = a.y1;
            endx = a.x2;
            endy = a.y2;
        }
        // Qt stacks override cursors, so this one needs exactly one restore; cursorSet tells Reset
        // that it is due.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        cursorSet = true;
        app->PrintedKeySize = keysize->value();
        // The print and export handlers clear the flag when they finish, so it is set again from
        // the box for each count.
        printing->PretendKnit = FromBott->isChecked();
        setChartText(false, txtCopyrite->text());
        nPages = 0;
        // An export takes whatever page files it finds. If an earlier run left 8 pages and this
        // one makes 5, pages 6 to 8 would end up in the new PDF, so numbers 1 to 500 are removed
        // first.
        if (forOutput) {
            for (int n = 1; n <= 500; ++n) {
                const QString f = pageFile(n);
                if (QFileInfo::exists(f)) QFile::remove(f);
            }
        }
        const bool whole = !(chkUsedOnly->isChecked() || bselected);
        const int files = (!forOutput && whole) ? 0 : 2;
        // Two counts come out of the run: the number it returns goes into the label, and the
        // number of page pictures, taken next, is what the preview steps through.
        lastpagebeforekey = printPages(request(true, files, 0));
        nPages = int(printing->job->pages.size());
        if (!forOutput) {
            // A recount may change how the chart is split, so the preview goes back to page 1.
            // With no pages the picture is dropped, the canvas stays empty and the field reads
            // p1/0.
            if (nPages > 0) {
                nCurrentPage = 1;
                GetPage(1);
            } else {
                picCurrpage = QImage();
            }
            pagenum->setText(QStringLiteral("p1/") + QString::number(nPages));
        }
        QString text = Strings::get("lWidthPage") + QStringLiteral(" @ ") + cellSizeText;
        if (!bCalledFromBulk)
            text += QStringLiteral(" (  = ") + QString::number(lastpagebeforekey) + QStringLiteral(" pgs) ");
        lblPageCount->setText(text);
        QPalette pal = lblPageCount->palette();
        // The text turns red above 300: 300 is still black, 301 is red.
        pal.setColor(QPalette::WindowText, sliSizes->value > 300 ? QColor(0xFF, 0, 0) : QColor(0, 0, 0));
        lblPageCount->setPalette(pal);
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in updatelabels") + QString::fromUtf8(e.what()));
    }
}

// Puts a page, counted from 1, into picCurrpage: the picture itself at full size, or a copy scaled
// to fit Canvas1. A number outside the list changes nothing. It does not draw missing pages;
// renderPage has to run before it for that.
void frmPrintSettings::GetPage(int page) {
    try {
        if (!printing || !printing->job) return;
        const QList<QImage>& pages = printing->job->pages;
        const int i = page - 1;
        if (i < 0 || i >= pages.size()) return;
        const QImage& entry = pages[i];
        if (bFullsize) {
            picCurrpage = entry.isNull() ? QImage(100, 100, QImage::Format_ARGB32) : entry;
        } else {
            // A page not drawn yet leaves the former picture in view.
            if (entry.isNull()) return;
            const QSize s = fittedPageSize(entry.size(), Canvas1->size());
            QImage fitted(s, QImage::Format_ARGB32);
            // A new image has undefined pixels, and a page picture may be transparent in places,
            // so white goes under it.
            fitted.fill(Qt::white);
            QPainter g(&fitted);
            g.setRenderHint(QPainter::SmoothPixmapTransform);
            g.drawImage(QRect(QPoint(0, 0), s), entry);
            g.end();
            picCurrpage = fitted;
        }
        Canvas1->update();
    } catch (const std::exception&) {
    }
}

// Centres the picture by halving the spare room on each axis: a page 311 wide on a canvas 681 wide
// starts at 185.
QPointF frmPrintSettings::previewOrigin() const {
    return QPointF((Canvas1->width() - picCurrpage.width()) / 2.0, (Canvas1->height() - picCurrpage.height()) / 2.0);
}

// Draws the prepared picture and a frame round the canvas. Nothing is scaled here; GetPage has
// done that, so scrolling and repainting stay quick.
void frmPrintSettings::Canvas1_Paint(QPainter& g) {
    try {
        if (picCurrpage.isNull()) return;
        // A fitted page is centred. At full size the scroll bar values name the point of the
        // picture that lands in the canvas's top left corner.
        if (!bFullsize)
            g.drawImage(previewOrigin(), picCurrpage);
        else
            g.drawImage(QPointF(0, 0), picCurrpage, QRectF(hscroll->value(), vScroll->value(), picCurrpage.width(),
                                                           picCurrpage.height()));
        g.setPen(Qt::black);
        g.setBrush(Qt::NoBrush);
        g.drawRect(QRect(0, 0, Canvas1->width() - 1, Canvas1->height() - 1));
    } catch (const std::exception&) {
    }
}

// Applies a row of kStyles to the app, the print copy and the icon, rebuilds the cell pictures and
// recounts. An index outside the table, such as -1 for no choice, clears the extra flags and the
// diamond style and leaves the print style alone.
void frmPrintSettings::StyleHasChanged(int style) {
    if (printing) {
        // Both flags are cleared first because a row sets one at most. Going from the tent row,
        // index 5, to plain stitches, index 4, would otherwise keep the tent stitches.
        printing->bWithSymbolsinTheMiddle = false;
        printing->view.bAsTentStitch = false;
    }
    if (app) app->nDiamondStyle = -1;
    if (style >= 0 && style < kStyleCount) {
        const StyleRow& row = kStyles[style];
        if (app) {
            app->m_printstyle = row.printstyle;
            app->nDiamondStyle = row.diamond;
        }
        if (printing) {
            if (row.flag == 1) printing->view.bAsTentStitch = true;
            if (row.flag == 2) printing->bWithSymbolsinTheMiddle = true;
        }
        if (row.icon) imgwell->setIcon(toolbarIcon(row.icon));
        if (printing) {
            // Copies the diamond style just chosen into the copy's tile settings, so it has to
            // come before the cell pictures are rebuilt.
            if (app) printing->applyOptions(*app);
            printing->create_col_sym(row.viewStyle);
        }
    }
    imgwell->update();
    imgNew->update();
    updatelabels(false);
}

// The delayed recount. Bulk mode skips it, and exceptions are held here because Qt's event loop
// does not support them leaving a handler.
void frmPrintSettings::UpdateTimer_Action() {
    if (bCalledFromBulk) return;
    try {
        updatelabels(false);
    } catch (...) {
    }
}

// Starting a running timer restarts it, so five quick clicks on an arrow give one count, 200 ms
// after the last.
void frmPrintSettings::armTimer() {
    UpdateTimer->start();
}

// Switches between Settings, segment 0, and Preview, segment 1, which are also the page indexes in
// PagePanel1.
void frmPrintSettings::SegmentedControl1_Action(int segment) {
    if (app) app->chkGrid = chkGrid->isChecked();
    // Counted before the page turns, so the preview opens with the current options, including
    // those whose boxes start no recount.
    if (segment == 1) updatelabels(false);
    // The buttons are checkable but not exclusive, so a click on the active one would untick it.
    // Setting both keeps exactly one down.
    segSettings->setChecked(segment == 0);
    segPreview->setChecked(segment == 1);
    PagePanel1->setCurrentIndex(segment);
    sliSizes->setVisible(segment == 0);
}

// Makes sure the page has a picture large enough to show. It returns false when there is no job or
// no such page, and true otherwise.
bool frmPrintSettings::renderPage(int page) {
    if (!printing || !printing->job) return false;
    const QList<QImage>& pages = printing->job->pages;
    if (page < 1 || page > pages.size()) return false;
    // A count may leave small or null pictures; any under 301 pixels wide, a null one being 0, is
    // printed again as a preview. The request takes the page's index from 0, so page 3 is passed
    // as 2.
    if (pages[page - 1].width() < 301) printPages(request(true, 0, page - 1));
    return true;
}

// The common end of the ways to change page. The caller has set nCurrentPage to a valid page and
// bDrawing to true. The page is drawn before GetPage fetches it, and bDrawing is cleared so that
// the arrows work again.
void frmPrintSettings::finishPageChange() {
    renderPage(nCurrentPage);
    GetPage(nCurrentPage);
    pagenum->setText(QStringLiteral("p%1/%2").arg(nCurrentPage).arg(nPages));
    bDrawing = false;
    Canvas1->repaint();
}

// Returns false only while a page is being drawn. On the last page it answers true and changes
// nothing.
bool frmPrintSettings::pluspage_MouseDown() {
    if (bDrawing) return false;
    if (nCurrentPage >= nPages) return true;
    ++nCurrentPage;
    bDrawing = true;
    finishPageChange();
    return true;
}

// The mirror of pluspage_MouseDown, stopping at page 1.
bool frmPrintSettings::minuspage_MouseDown() {
    if (bDrawing) return false;
    if (nCurrentPage <= 1) return true;
    --nCurrentPage;
    bDrawing = true;
    finishPageChange();
    return true;
}

// Opens a menu with an entry for each page and goes to the chosen one. Closing the menu without a
// choice changes nothing.
bool frmPrintSettings::pagenum_MouseDown() {
    try {
        QMenu menu(this);
        for (int n = 1; n <= nPages; ++n)
            menu.addAction(QStringLiteral("p %1/%2").arg(n).arg(nPages));
        QAction* chosen = platform::popUp(menu, QCursor::pos());
        if (!chosen || chosen->text().isEmpty()) return true;
        // Takes the number back out of the entry's text: from "p 3/12" the first two characters
        // go, and what stands before the slash is 3. The text made above must keep this form.
        const QString text = chosen->text().mid(2);
        const int page = text.left(int(text.indexOf(QLatin1Char('/')))).toInt();
        if (page < 1 || page > nPages) return true;
        nCurrentPage = page;
        bDrawing = true;
        finishPageChange();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool frmPrintSettings::eventFilter(QObject* watched, QEvent* event) {
    // The fitted page follows the page view's size, which is known only once the pane is shown.
    if (watched == Canvas1 && event->type() == QEvent::Resize && nCurrentPage > 0) resizedhandler();
    // The press is used up here, so the text field does not also react to it.
    if (watched == pagenum && event->type() == QEvent::MouseButtonPress) {
        pagenum_MouseDown();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Offers to print the page in view, with the page number in the entry's text. It returns false
// whether or not anything was printed.
bool frmPrintSettings::Canvas1_MouseDown(bool control) {
    if (!control || !printing) return false;
    QMenu menu(this);
    const QString text = Strings::get("mFilePrint").remove(QLatin1Char('.')) + QStringLiteral("  ") +
                         Strings::get("mPage") + QLatin1Char(' ') + QString::number(nCurrentPage);
    menu.addAction(text);
    if (platform::popUp(menu, QCursor::pos()))
        lastpagebeforekey = printPages(request(false, quality, nCurrentPage));
    return false;
}

// ---- option controls ----

void frmPrintSettings::PrintyOutPutType_Change() {
    StyleHasChanged(PrintyOutPutType->ListIndex());
    // The row is stored beside the print style, because several rows share a style: rows 4 to 8
    // all print with style 4 and could not be told apart by it.
    if (app) app->m_printoutputindex = PrintyOutPutType->ListIndex();
}

void frmPrintSettings::UDMargin_Step(int delta) {
    if (!app) return;
    // Bounds are tests, not clamps: a stored value outside 2..8 only moves towards the range.
    double& v = app->printleftmargin;
    if (delta > 0 && v < 8) v += 1;
    if (delta < 0 && v > 2) v -= 1;
    // Shown without the base of 2, so the stored range 2 to 8 reads as 0 to 6.
    lblMargin->setText(plainNumber(v - 2));
    armTimer();
}

// Keeps the overlap from 0 to 5. The value lives in pdfSetts, so without that the arrows do
// nothing.
void frmPrintSettings::UDOverlap_Step(int delta) {
    if (!app || !app->pdfSetts) return;
    int& v = app->pdfSetts->pdfOverlap;
    if (delta > 0 && v < 5) ++v;
    if (delta < 0 && v > 0) --v;
    lblOverlap->setText(plainNumber(v));
    armTimer();
}

// Moves the thick line width within 1 to 10. No recount is started: the new width reaches the job
// through applyOptions at the next count or print.
void frmPrintSettings::UDThick_Step(int delta) {
    if (!app) return;
    int& v = app->printthick;
    if (delta > 0 && v < 10) ++v;
    if (delta < 0 && v > 1) --v;
    lblThick->setText(plainNumber(v));
}

// Works as UDThick_Step does, within 1 to 6.
void frmPrintSettings::UDThin_Step(int delta) {
    if (!app) return;
    int& v = app->printthin;
    if (delta > 0 && v < 6) ++v;
    if (delta < 0 && v > 1) --v;
    lblThin->setText(plainNumber(v));
}

// Gives an offset to the print copy and, outside bulk mode, to the chart window. The chart is
// marked as changed only if the value differs, so an arrow clicked at its limit leaves it
// unmarked.
void frmPrintSettings::setOffset(bool x, int value) {
    if (printing) (x ? printing->chart.xoffset : printing->chart.yoffset) = value;
    if (parentwin && !bCalledFromBulk) {
        int& field = x ? parentwin->xoffset : parentwin->yoffset;
        if (field != value) parentwin->bchangedsincesave(true);
        field = value;
    }
}

// Moves the offset by one cell within -9 to 9, starting from the print copy's value. A bulk run
// has many charts, so the arrows do nothing there.
void frmPrintSettings::UDXOffset_Step(int delta) {
    if (!printing || bCalledFromBulk) return;
    int v = printing->chart.xoffset;
    if (delta > 0 && v < 9) ++v;
    if (delta < 0 && v > -9) --v;
    setOffset(true, v);
    lblXOffset->setText(offsetLabel(v, Strings::get("psXOffset")));
    armTimer();
}

void frmPrintSettings::UDYOffset_Step(int delta) {
    if (!printing || bCalledFromBulk) return;
    int v = printing->chart.yoffset;
    if (delta > 0 && v < 9) ++v;
    if (delta < 0 && v > -9) --v;
    setOffset(false, v);
    lblYOffset->setText(offsetLabel(v, Strings::get("psYOffset")));
    armTimer();
}

void frmPrintSettings::cmbShowCount_Change() {
    if (app) {
        // Rows 0, 1 and 2 stand for the stored values 1, 0 and 2, the reverse of the mapping in
        // Initialise_me. No chosen row keeps the stored value.
        switch (cmbShowCount->ListIndex()) {
        case 0: app->bShowcount = 1; break;
        case 1: app->bShowcount = 0; break;
        case 2: app->bShowcount = 2; break;
        default: break;
        }
    }
    updatelabels(false);
}

// Ends the typing of a size. Whole numbers from 6 to 299 are taken; for anything else the slider's
// value goes back into the field. The recount here is immediate and does not wait for the timer
// that txtSizes_Edited started.
void frmPrintSettings::txtSizes_LostFocus() {
    const double n = txtSizes->text().trimmed().toDouble();
    if (n > 5 && n < 300) {
        if (qint64(n) != sliSizes->value) {
            sliSizes->value = qint64(n);
            sliSizes->calcperc();
            if (app) app->m_PrintSize = double(sliSizes->value);
            sliSizes->update();
        }
    } else {
        txtSizes->setText(QString::number(sliSizes->value));
    }
    updatelabels(false);
}

void frmPrintSettings::txtSizes_Edited() {
    // A typed size counts as it is typed, as a slider step does: the print buttons take no focus,
    // so the field's editing may never end before the pages are made.
    bool ok = false;
    const int n = txtSizes->text().trimmed().toInt(&ok);
    // Values outside the limits are passed over without touching the field, as they may be half
    // typed. Typing 800 sets 8, then 80, and passes over 800; leaving the field then puts 80 back.
    if (!ok || n <= 5 || n >= 300 || n == sliSizes->value) return;
    sliSizes->value = n;
    sliSizes->calcperc();
    sliSizes->update();
    if (app) app->m_PrintSize = double(n);
    armTimer();
}

// The slider's own step: the app and the text field follow it. Setting the text from code raises
// no textEdited, so txtSizes_Edited does not run in turn.
void frmPrintSettings::sliSizes_Changed() {
    if (app) app->m_PrintSize = double(sliSizes->value);
    txtSizes->setText(QString::number(sliSizes->value));
    updatelabels(false);
}

// The new size is not stored here; updatelabels copies it to app->PrintedKeySize before it counts.
void frmPrintSettings::keysize_ValueChanged() {
    // Loading the stored size disables the slider first, so that it does not count the pages.
    if (keysize->isEnabled()) updatelabels(false);
}

// Lets the user choose a grid colour and writes it to the print copy, the chart window outside
// bulk mode, and the bulk colour. With all of them set, the swatch shows the new colour whichever
// one it paints from.
void frmPrintSettings::swatchClicked(bool thick) {
    try {
        const QColor start = chartColours() ? (thick ? printing->chart.ThickGridColor : printing->chart.ThinGridcolor)
                                      : (thick ? bulkthickColor : bulkthinColor);
        const std::optional<QColor> c = platform::chooseColour(start, QString());
        if (!c) return;
        if (printing) (thick ? printing->chart.ThickGridColor : printing->chart.ThinGridcolor) = *c;
        if (parentwin && !bCalledFromBulk) {
            QColor& field = thick ? parentwin->ThickGridColor : parentwin->ThinGridcolor;
            if (field != *c) parentwin->bchangedsincesave(true);
            field = *c;
        }
        (thick ? bulkthickColor : bulkthinColor) = *c;
        (thick ? cnvThick : cnvThin)->update();
    } catch (const std::exception&) {
    }
}

// ---- outputs ----

void frmPrintSettings::btnSetup_action() {
    // The dialog works on the shared printer, so the set-up stays for later prints of other
    // charts. The pages are counted again afterwards, as paper and margins decide how many there
    // are.
    if (app) {
        QPageSetupDialog dialog(&sharedPrinter(*app), this);
        dialog.setObjectName(QStringLiteral("pageSetupDialog"));
        platform::dialogs().runDialog(dialog);
    }
    updatelabels(false);
}

// The main button: it runs the bulk export, writes a PDF, or prints the chart. Unless a print
// failed, the window then closes.
void frmPrintSettings::btnPrint_action() {
    if (app) {
        // Set before StyleHasChanged, which hands it on to the cell pictures. Ticking the box
        // rebuilds no pictures by itself, so this is where the choice reaches them.
        app->bprintRealCols = !chkUseReal->isChecked();
        StyleHasChanged(PrintyOutPutType->ListIndex());
        app->m_printoutputindex = PrintyOutPutType->ListIndex();
        app->chkGrid = chkGrid->isChecked();
    }
    if (bCalledFromBulk) {
        btnSetup->hide();
        PagePanel1->hide();
        // The progress list takes the hidden panel's place at once; placeControls keeps it there
        // when the window is resized.
        lstFiles->setGeometry(PagePanel1->geometry());
        lstFiles->show();
        dothebulkthing();
    } else if (bPDFOnly) {
        // Writes fresh page files, which saveaspdf then gathers into the document, so the order
        // matters.
        updatelabels(true);
        saveaspdf();
    } else if (printing) {
        printing->PretendKnit = FromBott->isChecked();
        setChartText(false, txtCopyrite->text());
        lastpagebeforekey = printPages(request(false, quality, 0));
        // Cleared before the test for failure, so that it is reset either way; the next try sets
        // it from the box again.
        printing->PretendKnit = false;
        // Failed: the window stays for another try, with another file or printer.
        if (printing->job && !printing->job->outputFailure.isEmpty()) return;
    }
    accept();
}

// Prints the page in view and, unlike btnPrint_action, leaves the window open afterwards.
void frmPrintSettings::btnPrint1_action() {
    try {
        if (!printing) return;
        printing->PretendKnit = FromBott->isChecked();
        PrintRequest r = request(false, quality, nCurrentPage);
        r.copyright = printing->chart.mCopyRite;
        lastpagebeforekey = printPages(r);
        printing->PretendKnit = false;
    } catch (...) {
    }
}

// Switches the preview between fitted and full size. The caption names what the next click will
// give, and resizedhandler rebuilds the picture and the scroll bars for the new state.
void frmPrintSettings::btnchangesize_action() {
    bFullsize = !bFullsize;
    btnchangesize->setCaption(bFullsize ? Strings::get("msSmall") : Strings::get("lFullSize"));
    btnchangesize->update();
    resizedhandler();
    if (printing) printing->PretendKnit = false;
}

// Saves the page in view as a PNG by copying its page file.
void frmPrintSettings::btnExport2_action() {
    try {
        if (printing) printing->PretendKnit = FromBott->isChecked();
        // Makes the page files anew with the current options. A count for output does not go back
        // to page 1, so nCurrentPage still names the page the user sees.
        updatelabels(true);
        const QString source = pageFile(nCurrentPage);
        // If the count made no file for this page, no save dialog is opened.
        if (QFileInfo::exists(source)) {
            const QString docs = app ? app->specialfolderdocuments : QString();
            const QString chosen = chooseSaveTarget(Strings::get("psExportThisPage"),
                                                    QDir(docs).filePath(pageFileName(nCurrentPage)),
                                                    QStringLiteral("PNG (*.png)"), QStringLiteral(".png"));
            if (!chosen.isEmpty()) {
                // The old file goes only when the new one is whole.
                QString why;
                if (!platform::replaceFileWithCopy(source, chosen, &why))
                    platform::showMessage(Strings::get("psUnableSave") + u'\n' + why);
            }
        }
    } catch (const std::exception&) {
    }
    if (printing) printing->PretendKnit = false;
}

// Offers page pictures or a PDF. The page files are made after the choice, so closing the menu
// costs no count.
void frmPrintSettings::btnExport_action() {
    if (printing) {
        printing->PretendKnit = FromBott->isChecked();
        setChartText(false, txtCopyrite->text());
    }
    QMenu menu(this);
    menu.addAction(Strings::get("mFileExport"));
    menu.addAction(Strings::get("mFileExport1"));
    if (QAction* chosen = platform::popUp(menu, QCursor::pos())) {
        if (chosen->text().compare(Strings::get("mFileExport"), Qt::CaseInsensitive) == 0) {
            updatelabels(true);
            CopyTempFiles();
        } else if (chosen->text().compare(Strings::get("mFileExport1"), Qt::CaseInsensitive) == 0) {
            updatelabels(true);
            saveaspdf();
        }
    }
    if (printing) printing->PretendKnit = false;
}

// Gathers the page files into one PDF at target. A negative maxPages sets no limit. It returns
// false with the cause in failure, if given, when there are no pages; otherwise it returns the
// writer's result.
bool frmPrintSettings::writePageFilesPdf(const QString& target, const QString& title, const QString& author,
                                         QString* failure, int maxPages) {
    // Counts from page 1 to the first missing file: with pages 1, 2 and 4 present the count is 2.
    // A limit of 3 with five files gives 3.
    int count = 0;
    while ((maxPages < 0 || count < maxPages) && QFileInfo::exists(pageFile(count + 1)))
        ++count;
    // No page pictures (a failed count): no document rather than an empty one.
    if (count == 0) {
        if (failure) *failure = Strings::get("psPdfNoPages");
        return false;
    }
    // Stays 1 when there is no app, and so no shared printer to take the paper size from.
    int factor = 1;
    PagesPdfInfo info;
    if (count > 0 && app) {
        // The first page's picture decides the factor for the whole document. The paper is the
        // full sheet of the shared page set-up, in points, which are 1/72 inch.
        const QImage first(pageFile(1));
        info.paper = sharedPrinter(*app).pageLayout().fullRect(QPageLayout::Point).size();
        factor = pageFactorFor(first.size(), info.paper);
    }
    info.creator = Routines::gProgName();
    info.title = title;
    info.author = author;
    return writePagesPdf(
        count,
        [this](int i) {
            // Lets the window repaint during a long document, but holds back clicks and keys,
            // which could start another count over the same files. The writer's index starts at 0,
            // the files at 1.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return QImage(pageFile(i + 1));
        },
        target, factor, info, failure);
}

void frmPrintSettings::saveaspdf() {
    QString base = exportBaseName(parentwin ? parentwin->windowTitle() : QString(), true);
    if (base.isEmpty()) base = Strings::get("lUntitled");
    const QString docs = app ? app->specialfolderdocuments : QString();
    const QString target = chooseSaveTarget(Strings::get("mFileExport1"), QDir(docs).filePath(base + ".pdf"),
                                            QStringLiteral("PDF (*.pdf)"), QStringLiteral(".pdf"));
    if (target.isEmpty()) return;
    // The file is replaced only once the new one is whole, so a failed write keeps the old one.
    const Chart* chart = printing ? &printing->chart : static_cast<const Chart*>(parentwin);
    QString failure;
    // Named as the print job is: the chart file's path would tell the reader of the PDF nothing.
    if (!writePageFilesPdf(target, documentName(), chart ? chart->mCopyRite.trimmed() : QString(), &failure)) {
        Routines::WriteLog(QStringLiteral("PDF of the pages not written: ") + failure);
        platform::showMessage(Strings::get("psPdfNotWritten").arg(QDir::toNativeSeparators(target), failure),
                              platform::MessageIcon::Warning);
        return;
    }
    // The finished PDF is opened in the system's viewer; if that cannot be done, the message tells
    // the user where the file is.
    if (!platform::dialogs().openUrl(QUrl::fromLocalFile(target)))
        platform::showMessage(Strings::get("psPdfNoViewer").arg(QDir::toNativeSeparators(target)));
}

// Copies the page files to a chosen folder as PNG files named after the chart. Like saveaspdf, it
// relies on a count for output just before.
void frmPrintSettings::CopyTempFiles() {
    try {
        const QString base = exportBaseName(parentwin ? parentwin->windowTitle() : QString(), false);
        const QString folder =
            platform::dialogs().chooseFolder(Strings::get("mFileExport"), app ? app->specialfolderdocuments : QString());
        if (folder.isEmpty()) return;
        // The number of files in the temp folder is the limit for the page numbers tried. Other
        // files there merely raise it, and a number without a page file is passed over.
        const int entries = int(QDir(app ? app->folder_temp : QString()).entryList(QDir::Files).size());
        for (int n = 1; n <= entries; ++n) {
            const QString source = pageFile(n);
            if (!QFileInfo::exists(source)) continue;
            // Keeps the middle of the page file's name, without its first four and last four
            // characters: of an 11 character name the three from the fifth on remain.
            const QString dest = QDir(folder).filePath(base + QStringLiteral("_page") +
                                                       pageFileName(n).mid(4, pageFileName(n).size() - 8) +
                                                       QStringLiteral(".png"));
            // A page that cannot be copied is reported by name with its cause, and the loop goes
            // on with the next.
            QString why;
            if (!platform::replaceFileWithCopy(source, dest, &why))
                platform::showMessage(Strings::get("psUnableSave") + QLatin1Char(' ') + QFileInfo(dest).fileName() +
                                      u'\n' + why);
        }
        platform::showMessage(Strings::get("lDone"));
    } catch (const std::exception&) {
        platform::showMessage(Strings::get("psErrorCopying"));
    }
}
