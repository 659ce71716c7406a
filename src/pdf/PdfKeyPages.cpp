#include "pdf/PdfKeyPages.h"

#include "base/Routines.h"
#include "chart/Chart.h"
#include "pdf/PdfExport.h"
#include "platform/Dynapdf.h"

// Plain forms until the key tables are laid out: one text line per key row.
PdfKeyResult saveasPDF_DrawListBox(const PdfKeyContext& run, const KeyListModel& keyList, int topY,
                                   int reserved, int hatchExtent, int keyFontSize, int pageNumber) {
    Q_UNUSED(topY);
    Q_UNUSED(reserved);
    Q_UNUSED(hatchExtent);
    Q_UNUSED(pageNumber);
    PdfKeyResult result;
    if (!run.pdf) return result;
    Dynapdf& pdf = *run.pdf;
    const double size = keyFontSize < 1 ? 12 : keyFontSize;
    pdf.SetFont(QStringLiteral("Helvetica"), 0, size);
    double y = 60;
    for (const QStringList& row : keyList.rows) {
        pdf.WriteText(40, y, row.mid(1).join(QStringLiteral("  ")));
        y += size * 1.4;
    }
    return result;
}

PdfKeyResult saveasPDF_DrawColorways(const PdfKeyContext& run, int fontSize, int pageNumber) {
    Q_UNUSED(run);
    Q_UNUSED(fontSize);
    Q_UNUSED(pageNumber);
    Routines::WriteLog(QStringLiteral("The colourways page of the PDF is not available yet."));
    return {};
}

PdfKeyResult SaveAsPDFSorter(DynaPDFGraphics& gfx, const PdfKeyContext& run, int pageFormatCode,
                             int drawMode) {
    Q_UNUSED(gfx);
    Q_UNUSED(run);
    Q_UNUSED(pageFormatCode);
    Q_UNUSED(drawMode);
    Routines::WriteLog(QStringLiteral("The thread sorter page of the PDF is not available yet."));
    return {};
}
