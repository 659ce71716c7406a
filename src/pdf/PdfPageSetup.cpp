/*
 * Sets the size, orientation and document details of a PDF page, and strokes the grid of a chart
 * page line by line. The grid draws verticals, then horizontals, then a frame where one is needed.
 * Weight, colour and dash are chosen for each line by its index in the chart rather than on the
 * page, so the pattern carries on from page to page. Those pen settings live in the PDF object and
 * stay as the last stroke left them.
 */
#include "pdf/PdfPageSetup.h"

#include "render/GridCounting.h"

#include "pdf/PDFSettings.h"
#include "pdf/PdfExport.h"
#include "platform/Dynapdf.h"

#include <cmath>

void saveasPDF_PageSize(Dynapdf& pdf, int pageFormatCode, const PDFSettings& settings,
                        const QString& producer) {
    switch (pageFormatCode) {
    case Dynapdf::pfDIN_A3:
    case Dynapdf::pfDIN_A4:
    case Dynapdf::pfDIN_A5:
    case Dynapdf::pfUS_Letter:
        pdf.SetPageFormat(pageFormatCode);
        break;
    default: {
        const QSizeF size = pdfPageSizeFor(pageFormatCode);
        pdf.SetPageWidth(size.width());
        pdf.SetPageHeight(size.height());
    }
    }
    if (settings.PageLandscape) pdf.SetOrientationEx(90);
    pdf.SetJPEGQuality(settings.jpgQuality);
    pdf.SetDocInfo(Dynapdf::diProducer, producer);
    pdf.SetDocInfo(Dynapdf::diTitle, settings.m_pdfTitle);
    pdf.SetDocInfo(Dynapdf::diAuthor, settings.m_PDFAuthor);
}

namespace {

// Half a cell when the chart's size is odd, so the mark points at the middle of the centre cell.
int halfForOdd(int chartSize, double cell) {
    // 51 cells give 25.5, whose fraction passes 0.2, so a 15 point cell returns 7; 50 cells return
    // 0.
    const double half = chartSize / 2.0;
    return half - std::floor(half) > 0.2 ? int(cell / 2) : 0;
}

const QColor kCentreRed(200, 0, 0);

} // namespace

void saveasPDFDoPDFGRid(Dynapdf& pdf, const PdfGridArgs& g) {
    const double cw = g.squareSize, ch = g.squareSizeY > 0 ? g.squareSizeY : g.squareSize;
    const double cols = g.colCount >= 0 ? g.colCount : g.lastCol - g.firstCol + 1;
    // Weights are 64ths of the cell width in both directions: 4 on a 16 point cell gives 1.01, and
    // a weight of 0 still gives 0.01.
    const double thin = g.thin * (cw / 64) + 0.01;
    const double thick = g.thick * (cw / 64) + 0.01;
    const double top = g.top;
    const double bottom = top + (g.lastRow + 1 - g.firstRow) * ch;
    const int centreCol = int(std::floor(g.chartWidth / 2.0)) + g.xoffset;
    const int centreRow = int(std::floor(g.chartHeight / 2.0)) + g.yoffset;
    const QList<double> dash{0.5, 0.5};
    auto line = [&](double x1, double y1, double x2, double y2) {
        pdf.MoveTo(x1, y1);
        pdf.LineTo(x2, y2);
        pdf.StrokePath();
    };
    // Thick and centre lines are solid, so thin lines are dashed exactly when asked.
    auto pen = [&](int index, int cells) {
        if (majorGridLine(index, g.thickLineEvery, cells, g.fromFarEnd)) {
            pdf.ResetLineDashPattern();
            pdf.SetLineWidth(thick);
            pdf.SetStrokeColor(g.thickColour);
        } else {
            if (g.dashed) pdf.SetLineDashPattern(dash);
            pdf.SetLineWidth(thin);
            pdf.SetStrokeColor(g.thinColour);
        }
    };

    pdf.SetLineWidth(thin);
    // There is one line more than there are cells, to close the last one. The offset moves the
    // line sideways but not its ends.
    for (int i = g.firstCol; i <= g.lastCol + 1; ++i) {
        const double x = g.left - g.offset + (i - g.firstCol) * cw;
        pen(i, g.chartWidth);
        // This has to follow pen, whose colour and dash it overrides while the weight stays.
        if (g.centres && i == centreCol) {
            const int half = halfForOdd(g.chartWidth, cw);
            // Slot 0 is filler. The tip touches the grid's top edge and the base lies one cell
            // above: with x 100, top 50, cell 10 and an even chart width the corners are (95, 40),
            // (105, 40) and (100, 50).
            if (g.colCentreMark)
                *g.colCentreMark = {0,
                                    int(half + x - cw / 2),
                                    int(top - cw),
                                    int(half + x + cw / 2),
                                    int(top - cw),
                                    int(half + x),
                                    int(top)};
            pdf.SetStrokeColor(kCentreRed);
            pdf.ResetLineDashPattern();
        }
        line(x, top, x, bottom);
    }

    pdf.SetLineWidth(thin);
    const double right = g.left + cols * cw;
    for (int j = g.firstRow; j <= g.lastRow + 1; ++j) {
        const double y = top - g.offset + (j - g.firstRow) * ch;
        pen(j, g.chartHeight);
        if (g.centres && j == centreRow) {
            const int half = halfForOdd(g.chartHeight, ch);
            // The same triangle turned to point right, with its tip on the left edge of the cells.
            if (g.rowCentreMark)
                *g.rowCentreMark = {0,
                                    int(g.left - cw),
                                    int(half + y - cw / 2),
                                    int(g.left - cw),
                                    int(half + y + cw / 2),
                                    int(g.left),
                                    int(half + y)};
            pdf.SetStrokeColor(kCentreRed);
            pdf.ResetLineDashPattern();
        }
        line(g.left, y, right, y);
    }

    // With an offset of 5 on 10 point cells, the last line stops 5 short of the cell area's edge,
    // so the frame closes it.
    if (g.tent || g.offset != 0) {
        pdf.ResetLineDashPattern();
        pdf.SetLineWidth(thick);
        pdf.SetStrokeColor(Qt::black);
        pdf.Rectangle(g.left, top, cols * cw, (g.lastRow - g.firstRow + 1) * ch, Dynapdf::pmStroke);
    }
}
