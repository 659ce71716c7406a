#include "pdf/ui/PdfExportEntry.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "design/DesignWindow.h"
#include "pdf/PDFSettings.h"
#include "pdf/PdfChartPreparation.h"
#include "pdf/PdfErrorEvent.h"
#include "pdf/ui/frm_PDF_Export.h"
#include "platform/Dialogs.h"
#include "render/RenderSettings.h"
#include "render/SymbolTiles.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

PdfDialogChoices pdfDialogChoices(const frm_PDF_Export* frm, const PDFSettings& s) {
    if (frm) return frm->choices();
    PdfDialogChoices c;
    c.FromBott = s.FromBott;
    c.chkOptions = {s.bWants0_blocks,   s.bWants1_symbols, s.bWants2_colsymbols, s.bWants3_symoncolor,
                    s.bWants4_stitches, s.bWants5_tent,    s.bWants6_canvas,     s.bWants7_diamonds};
    c.sorter = s.sortcols;
    c.chkSorter = s.chkSorter;
    return c;
}

int saveasPDF(DesignWindow& win, frm_PDF_Export* frm, bool countOnly) {
    static bool running = false;
    if (running) return 0;
    Kestrova* app = Routines::theapp;
    PDFSettings fallback;
    PDFSettings& settings = app && app->pdfSetts ? *app->pdfSetts : fallback;

    QString target;
    if (!countOnly) {
        target = platform::dialogs().saveFile(QString(), Strings::get("lUntitled") + QStringLiteral(".pdf"),
                                              QStringLiteral("PDF Files (*.pdf)"));
        QApplication::processEvents();
        if (target.isEmpty()) return 0;
    }

    running = true;
    // The export's own chart and cell pictures: display colours and style pictures never reach the
    // window's.
    Chart chart(frm && frm->exportChart ? *frm->exportChart : static_cast<const Chart&>(win));
    if (frm && frm->exportChart) {
        // The dialog's title, copyright and notes edits went to the window's chart.
        chart.ChartTitle = win.ChartTitle;
        chart.mCopyRite = win.mCopyRite;
        chart.pdfNotes = win.pdfNotes;
    }
    // A count sees every stitch; the book leaves out what the dialog excluded.
    if (!countOnly) applyPdfExclusions(chart, settings);
    SymbolTiles tiles(chart, win.symbolSheet(), win.settings().tilePrefs);
    tiles.bAsTentStitch = false;

    PdfExportPrefs prefs;
    prefs.dfIsDark = win.settings().tilePrefs.dfIsDark;
    prefs.dicOverRides = win.settings().tilePrefs.dicOverRides;
    prefs.fontname = win.settings().fontname;
    prefs.bBigCloth = win.settings().bBigCloth;
    prefs.bLinesEveryInch = win.settings().bLinesEveryInch;
    if (!win.settings().centralclothpic.isNull()) prefs.clothTile = win.settings().centralclothpic;
    if (app) {
        prefs.bUseTTFFontsForPDF = app->bUseTTFFontsForPDF;
        prefs.printclothcolor = app->printclothcolor;
        prefs.bhighliteBMP = app->bhighliteBMP;
        prefs.iBSDivide = app->iBSDivide;
        prefs.bBSGrey = app->bBSGrey;
        prefs.bShowBSinPreview = app->bShowBSinPreview;
        prefs.DashLinesbecomeSolid = app->DashLinesbecomeSolid;
        prefs.BLines = app->BLines;
        prefs.bOutlines = app->bOutlines;
        prefs.mLogopic = app->mLogopic;
        prefs.folderTemp = app->folder_temp;
    }
    // Shift held as the export starts asks whether to show its steps.
    if (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier)
        Routines::bDebug = Routines::ChooseYN(QStringLiteral("debug"));
    prefs.bDebug = Routines::bDebug;
    prefs.progName = Routines::gProgName();
    prefs.processEvents = [] { QApplication::processEvents(); };
    prefs.showMessage = [&win](const QString& text) { QMessageBox::information(&win, QString(), text); };
    prefs.errorEvent = pdfErrorEvent;

    win.setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int pages =
        exportPdfBook(chart, tiles, settings, pdfDialogChoices(frm, settings), prefs, target, countOnly);
    QApplication::restoreOverrideCursor();
    win.setEnabled(true);
    running = false;
    // The finished book opens in the desktop's PDF viewer.
    if (pages > 0 && !countOnly) {
        QString book = target;
        if (!book.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) book += QStringLiteral(".pdf");
        platform::dialogs().openUrl(QUrl::fromLocalFile(book));
    }
    return pages;
}
