#include "pdf/PdfPageSetup.h"

#include "pdf/PDFSettings.h"
#include "pdf/PdfExport.h"
#include "platform/Dynapdf.h"

void saveasPDF_PageSize(Dynapdf& pdf, int pageFormatCode, const PDFSettings& settings,
                        const QString& producer) {
    const QSizeF size = pdfPageSizeFor(pageFormatCode);
    pdf.SetPageWidth(size.width());
    pdf.SetPageHeight(size.height());
    if (settings.PageLandscape) pdf.SetOrientationEx(90);
    pdf.SetDocInfo(Dynapdf::diProducer, producer);
    pdf.SetDocInfo(Dynapdf::diTitle, settings.m_pdfTitle);
    pdf.SetDocInfo(Dynapdf::diAuthor, settings.m_PDFAuthor);
}

void saveasPDFDoPDFGRid(Dynapdf& pdf, const PdfGridArgs& g) {
    if (g.lastCol < g.firstCol || g.lastRow < g.firstRow || g.squareSize <= 0 || g.squareSizeY <= 0) return;
    const int every = g.thickLineEvery > 0 ? g.thickLineEvery : 10;
    const double thin = g.thin > 0 ? g.thin : qMax(0.1, g.squareSize / 40);
    const double thick = g.thick > 0 ? g.thick : qMax(0.5, g.squareSize / 10);
    const double x0 = g.left + g.offset;
    const double y0 = g.top + g.offset;
    const double x1 = x0 + (g.lastCol - g.firstCol + 1) * g.squareSize;
    const double y1 = y0 + (g.lastRow - g.firstRow + 1) * g.squareSizeY;
    pdf.ResetLineDashPattern();
    // Thin lines first, so that the thick ones lie over them.
    for (int pass = 0; pass < 2; ++pass) {
        const bool thickPass = pass == 1;
        pdf.SetStrokeColor(thickPass ? g.thickColour : g.thinColour);
        pdf.SetLineWidth(thickPass ? thick : thin);
        for (int c = g.firstCol; c <= g.lastCol + 1; ++c) {
            const bool isThick = c % every == 0 || c == g.lastCol + 1 || c == g.firstCol;
            if (isThick != thickPass) continue;
            const double x = x0 + (c - g.firstCol) * g.squareSize;
            pdf.MoveTo(x, y0);
            pdf.LineTo(x, y1);
        }
        for (int r = g.firstRow; r <= g.lastRow + 1; ++r) {
            const bool isThick = r % every == 0 || r == g.lastRow + 1 || r == g.firstRow;
            if (isThick != thickPass) continue;
            const double y = y0 + (r - g.firstRow) * g.squareSizeY;
            pdf.MoveTo(x0, y);
            pdf.LineTo(x1, y);
        }
        pdf.StrokePath();
    }
}
