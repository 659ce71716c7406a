#include "pdf/ui/PdfCommands.h"

#include "app/CommandRegistry.h"
#include "app/ContextHelp.h"
#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/PaletteEdits.h"
#include "chart/Usage.h"
#include "design/DesignWindow.h"
#include "pdf/PDFSettings.h"
#include "pdf/PdfChartPreparation.h"
#include "pdf/ui/PdfExportEntry.h"
#include "pdf/ui/frm_PDF_Export.h"
#include "platform/Dialogs.h"
#include "print/ui/PrintCopy.h"
#include "render/ColourKey.h"
#include "render/SymbolSheet.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace {

// The key's thread-length and skein texts, counted on the book's chart (layers merged) in the unit
// and with the strand rule of the preferences. Worked out for every export: texts left by another
// window describe the chart as it was then.
void fillKeyLengthTexts(DesignWindow& win, const Chart& book, const Kestrova* app) {
    Chart counted(book);
    ChartUsage usage;
    Get_usage(counted, usage, 0, 0, counted.ChartWidth, counted.ChartHeight, false, 0);
    KeyPageSettings units;
    units.bMetric = app && app->bMetric;
    units.ImperialAsYards = !app || app->ImperialAsYards;
    units.optMultiply = app && app->optMultiply;
    const QLocale locale;
    win.pdf_Estimates.fill(QString());
    win.pdf_SkeinEstimates.fill(QString());
    const int last = std::min({counted.palTotalcols, 254, int(win.pdf_Estimates.size()) - 1});
    for (int p = 1; p <= last; ++p) {
        const auto i = size_t(p);
        const double inches = double(usage.Count_Stitches[i]) * usage.dfStitchLength +
                              double(usage.Count_Knots[i]) * usage.dfKnotLength + usage.Count_BackstitchInches[i];
        const QString length = keyLengthText(inches, counted.palStrands[i], units);
        win.pdf_Estimates[i] = length.isEmpty() ? QStringLiteral("-") : length;
        // The strands always count for skeins, whatever the length column does with them.
        const double strandInches = inches * double(counted.palStrands[i]);
        win.pdf_SkeinEstimates[i] = strandInches > 0.001 ? skeinText(strandInches, locale) : QStringLiteral("-");
    }
}

} // namespace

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
        fillKeyLengthTexts(win, book, app);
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
