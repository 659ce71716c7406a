#include "pdf/ui/PdfCommands.h"

#include "app/CommandRegistry.h"
#include "app/ContextHelp.h"
#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "design/DesignWindow.h"
#include "pdf/PDFSettings.h"
#include "pdf/PdfChartPreparation.h"
#include "pdf/ui/PdfExportEntry.h"
#include "pdf/ui/frm_PDF_Export.h"
#include "platform/Dialogs.h"
#include "print/ui/PrintCopy.h"
#include "render/SymbolSheet.h"

#include <QFileInfo>

void _mnuVector_Action(DesignWindow& win) {
    try {
        if (CheckDUpeSymbol(win)) return;
        Kestrova* app = Routines::theapp;
        if (app && app->bUseTTFFontsForPDF && win.symbolSheet().bUsingCustomSymbols)
            platform::showMessage(Strings::get("msgPdfCustomSymbols"));
        if (app && !app->pdfSetts) app->pdfSetts = std::make_unique<PDFSettings>();
        PDFSettings fallback;
        PDFSettings& s = app ? *app->pdfSetts : fallback;
        // The book is made of a prepared copy: the user's chart is never merged, cut or thinned
        // out, so nothing has to be undone afterwards. The used-area choice is the stored one.
        Chart book = preparePdfChart(win, s.bUsedAreaOnly);
        if (!win.m_originalname.isEmpty() && QFileInfo::exists(win.m_originalname)) {
            QString title = QFileInfo(win.m_originalname).fileName();
            const qsizetype at = title.indexOf(QLatin1String(".chart"), 0, Qt::CaseInsensitive);
            if (at >= 0) title.remove(at, 6);
            s.m_pdfTitle = title;
        }
        s.m_PDFAuthor = win.mCopyRite;
        frm_PDF_Export frm(win, &win, &book);
        ContextHelp::show("pdf", &win);
        ContextHelp::keepOver(frm);
        platform::dialogs().runDialog(frm);
        // Key edits reach the palette whether the export goes ahead or not.
        if ((!app || !app->pdfSetts || app->pdfSetts->bKeyChangesAffectPalette) &&
            pdfKeyEditsToPalette(frm.keyTexts(), win) > 0) {
            win.bchangedsincesave(true);
            win.RefillPalette();
        }
        // The dialog is only hidden by OK, so the pipeline still reads its controls.
        if (frm.result) saveasPDF(win, &frm, false);
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("_mnuVector_Action"), QString::fromUtf8(e.what()));
    }
}

void registerPdfCommands(CommandRegistry& registry) {
    registry.addIndexed(QStringLiteral("mnuVector"), [](DesignWindow& w, int) { _mnuVector_Action(w); });
}
