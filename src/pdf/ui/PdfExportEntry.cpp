#include "pdf/ui/PdfExportEntry.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/SaveTarget.h"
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
#include <QDir>
#include <QGuiApplication>

PdfDialogChoices pdfDialogChoices(const frm_PDF_Export* frm, const PDFSettings& s) {
    return frm ? frm->choices() : pdfChoicesFromSettings(s);
}

namespace {
// One export at a time: a second request while one runs (from an event processed between its
// pages) is turned away.
bool running = false;
} // namespace

int saveasPDF(DesignWindow& win, frm_PDF_Export* frm, bool countOnly) {
    if (running) return 0;
    Kestrova* app = Routines::theapp;
    PDFSettings fallback;
    PDFSettings& settings = app && app->pdfSetts ? *app->pdfSetts : fallback;

    // Shift held as the export starts asks whether to show its steps: before the save dialog,
    // which the key would not outlast.
    if (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier)
        Routines::bDebug = Routines::ChooseYN(QStringLiteral("debug"));

    QString target;
    if (!countOnly) {
        // Offered in Documents: a bare name would open the dialog in the program's working folder.
        const QString folder = app ? app->specialfolderdocuments : QDir::homePath();
        target = chooseSaveTarget(QString(),
                                  QDir(folder).filePath(Strings::get("lUntitled") + QStringLiteral(".pdf")),
                                  QStringLiteral("PDF Files (*.pdf)"), QStringLiteral(".pdf"));
        QApplication::processEvents();
        if (target.isEmpty()) return 0;
    }

    // Whatever way the export ends, a thrown copy included, the next one may run and the window is
    // usable again.
    struct Running {
        DesignWindow& win;
        bool busy = false;
        explicit Running(DesignWindow& w) : win(w) { running = true; }
        ~Running() {
            if (busy) {
                QApplication::restoreOverrideCursor();
                win.setEnabled(true);
            }
            running = false;
        }
    } guard(win);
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
    prefs.woodpic = win.settings().woodpic;
    if (app) {
        prefs.bUseTTFFontsForPDF = app->bUseTTFFontsForPDF;
        prefs.printclothcolor = app->printclothcolor;
        prefs.bhighliteBMP = app->bhighliteBMP;
        prefs.iBSDivide = app->iBSDivide;
        prefs.bBSGrey = app->bBSGrey;
        prefs.bShowBSinPreview = app->bShowBSinPreview;
        prefs.DashLinesbecomeSolid = app->DashLinesbecomeSolid;
        prefs.BLines = app->BLines;
        prefs.stitchDescription = app->StitchDescription;
        prefs.bOutlines = app->bOutlines;
        prefs.mLogopic = app->mLogopic;
        prefs.folderTemp = app->folder_temp;
    }
    prefs.bDebug = Routines::bDebug;
    prefs.progName = Routines::gProgName();
    prefs.processEvents = [] { QApplication::processEvents(); };
    prefs.showMessage = [](const QString& text) { platform::showMessage(text, platform::MessageIcon::Information); };
    prefs.errorEvent = pdfErrorEvent;

    PdfDialogChoices choices = pdfDialogChoices(frm, settings);
    choices.windowTitle = win.windowTitle();
    win.setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    guard.busy = true;
    const int pages = exportPdfBook(chart, tiles, settings, choices, prefs, target, countOnly);
    QApplication::restoreOverrideCursor();
    win.setEnabled(true);
    guard.busy = false;
    // The finished book opens in the desktop's PDF viewer; without one, the user learns where it is.
    if (pages > 0 && !countOnly) {
        const QString& book = target;
        if (!platform::dialogs().openUrl(QUrl::fromLocalFile(book)))
            platform::showMessage(Strings::get("msgPdfSavedNoViewer").arg(QDir::toNativeSeparators(book)));
    }
    return pages;
}
