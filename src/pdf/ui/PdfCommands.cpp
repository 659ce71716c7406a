#include "pdf/ui/PdfCommands.h"

#include "app/CommandRegistry.h"
#include "app/Kestrova.h"
#include "base/Routines.h"
#include "design/DesignWindow.h"
#include "pdf/PDFSettings.h"
#include "pdf/ui/PdfExportEntry.h"
#include "pdf/ui/frm_PDF_Export.h"
#include "platform/Dialogs.h"

void _mnuVector_Action(DesignWindow& win) {
    try {
        frm_PDF_Export frm(win, &win);
        platform::dialogs().runDialog(frm);
        // Key edits reach the palette whether the export goes ahead or not.
        Kestrova* app = Routines::theapp;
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
