#include "print/ui/PrintCopy.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/LayerEdits.h"
#include "chart/StitchEdits.h"
#include "chart/StructureEdits.h"
#include "chart/Usage.h"
#include "design/DesignWindow.h"
#include "platform/Dialogs.h"
#include "pdf/PDFSettings.h"
#include "render/SymbolTiles.h"

#include <QCoreApplication>
#include <QPrinter>

PrintCopy::PrintCopy(DesignWindow& win, bool usedOnly)
    : chart(static_cast<const Chart&>(win)), settings(win.settings()) {
    Layers_MergeAllForPrint(chart);
    if (usedOnly) doshrink(chart);
    StripStragglers(chart);

    // What the page drawing reads of the view; the print shows the main colours.
    view.SquareSize = win.SquareSize;
    view.squaresizey = win.squaresizey;
    view.palRGBcolorway = win.palRGBcolorway;
    view.palNumColorway = win.palNumColorway;
    view.CurrentColorway = 0;
    view.UserSelectedCloth = win.UserSelectedCloth;
    view.picCloth = win.picCloth;
    view.bAsTentStitch = false;

    tiles = std::make_unique<SymbolTiles>(chart, win.symbolSheet(), settings.tilePrefs);
    tiles->SquareSize = win.SquareSize;
    tiles->squaresizey = win.squaresizey;
    tiles->bPrinting = true;
    job = std::make_unique<PrintJob>(chart, view, *tiles, settings);
    job->usage = &usage;
    job->symbols = &win.symbolSheet();
    job->showError = [](const QString& message) { platform::showMessage(message, platform::MessageIcon::Warning); };
    job->yield = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    // Escape or Ctrl+. stops a long print or preview count.
    job->watchCancelKeys = true;
}

PrintCopy::~PrintCopy() {
    if (tiles) tiles->waitForSymbolThread();
}

void PrintCopy::countUsage(int x1, int y1, int x2, int y2) {
    // The copy is the one counted: an overflow colour the count turns into a palette entry stays
    // on the copy. The count moves the overflow colour only when a recount found it in use, as the
    // window's last redraw would have; a new "Black" entry gets a black thread's symbol.
    // Of the recount only the overflow entry's "in use" matters, so that alone is asked: the whole
    // recount cost several times the count below.
    const int n = chart.palTotalcols + 1;
    const bool overflowUsed = n >= 1 && n < Chart::kPaletteSlots && colourInUse(chart, n);
    usage.palUsed.fill(0);
    if (overflowUsed) usage.palUsed[size_t(n)] = 1;
    const int black = overflowUsed ? tiles->GetSymbolForThread(QStringLiteral("DMC310")) : 0;
    // Bead, button and sequin rows follow the "Extra key rows" preference.
    const Kestrova* app = Routines::theapp;
    Get_usage(chart, usage, x1, y1, x2, y2, !app || app->ExtraKeyItems, black);
}

void PrintCopy::applyOptions(const Kestrova& app) {
    PagePrefs& p = job->pagePrefs;
    p.bprintRealCols = app.bprintRealCols;
    p.printthick = app.printthick;
    p.printthin = app.printthin;
    p.bPrintCentres = app.bPrintCentres;
    p.chkGrid = app.chkGrid;
    p.printRowNumbers = app.printRowNumbers;
    p.bShowPageNo = app.bShowPageNo;
    p.printtitle = app.printtitle;
    p.printclothcolor = app.printclothcolor;
    p.bBSGrey = app.bBSGrey;
    p.DashLinesbecomeSolid = app.DashLinesbecomeSolid;
    PrintPrefs& q = job->prefs;
    q.bMetric = app.bMetric;
    q.m_printmap = app.m_printmap;
    q.PrintedKeySize = app.PrintedKeySize;
    q.ExtraKeyItems = app.ExtraKeyItems;
    q.bShowcount = app.bShowcount;
    KeyPageSettings& k = job->keyPrefs;
    k.ImperialAsYards = app.ImperialAsYards;
    k.optMultiply = app.optMultiply;
    k.bBSGrey = app.bBSGrey;
    k.woodpic = settings.woodpic;
    q.printleftmargin = app.printleftmargin;
    q.OverridePrintQuality = app.OverridePrintQuality;
    q.printfont = app.fontname;
    q.folder_temp = app.folder_temp;
    if (app.pdfSetts) {
        q.printoverlap = app.pdfSetts->pdfOverlap;
        q.mPdfCopyrite = app.pdfSetts->mPdfCopyrite;
        p.pdfOverlap = app.pdfSetts->pdfOverlap;
        p.mPdfCopyrite = app.pdfSetts->mPdfCopyrite;
        p.pdfOverlapColor = app.pdfSetts->pdfOverlapColor;
    }
    settings.nDiamondStyle = app.nDiamondStyle;
    settings.tilePrefs.nDiamondStyle = app.nDiamondStyle;
    settings.tilePrefs.bprintRealCols = app.bprintRealCols;
    if (app.ps) job->ps = app.ps.get();
}

void PrintCopy::create_col_sym(int viewStyle) {
    try {
        tiles->bAsTentStitch = view.bAsTentStitch;
        tiles->create_col_sym(true, viewStyle);
        takeCellPictures(view, *tiles);
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("create_col_sym"), QString::fromUtf8(e.what()));
    }
}

bool CheckDUpeSymbol(const Chart& chart) {
    try {
        bool dupe = false;
        const int last = std::min(chart.palTotalcols, Chart::kPaletteSlots - 1);
        for (int i = 1; i <= last && !dupe; ++i)
            for (int j = i + 1; j <= last; ++j)
                if (chart.palSymbol[size_t(i)] == chart.palSymbol[size_t(j)]) {
                    dupe = true;
                    break;
                }
        if (dupe && Routines::ChooseYN(Strings::get("msgSymbolUsedTwice"))) dupe = false;
        return dupe;
    } catch (const std::exception&) {
        return false;
    }
}

QPrinter& sharedPrinter(Kestrova& app) {
    if (!app.ps) app.ps = std::make_shared<QPrinter>(QPrinter::HighResolution);
    return *app.ps;
}
