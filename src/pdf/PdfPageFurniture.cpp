// A chart page's furniture: comment boxes, picture layers, the margin masks with the row and column
// numbers, the copyright line, page number and title, and the small colour key.
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/Chart.h"
#include "pdf/DynaPDFGraphics.h"
#include "pdf/PDFSettings.h"
#include "pdf/PdfChartPage.h"
#include "pdf/PdfExport.h"
#include "platform/Dynapdf.h"
#include "render/GridCounting.h"
#include "render/SymbolTiles.h"

#include <QDomDocument>
#include <QRegularExpression>

#include <cmath>

namespace {

double mm(double v) {
    return v * 72.0 / 25.4;
}

// Pages that are not drawn for the preview picture.
bool chartPage(const PdfPageFrame& page) {
    return !page.thumbPass;
}

// The sign stays outside the padding: 7 gives "007", -5 gives "-005", and 1234 is left as it is.
QString threeDigits(int n) {
    return n < 0 ? QStringLiteral("-") + QString::number(-n).rightJustified(3, QLatin1Char('0'))
                 : QString::number(n).rightJustified(3, QLatin1Char('0'));
}

} // namespace

// A blank number counts as missing, and the first ten characters of the name stand in for it. One
// pass turns each pair of spaces into a single one, so the loop repeats until no pair is left:
// four spaces become two, then one.
QString pdfThreadLabel(const QString& number, const QString& name) {
    QString label = number;
    if (label.trimmed().isEmpty()) label = name.left(10);
    while (label.contains(QLatin1String("  ")))
        label.replace(QLatin1String("  "), QLatin1String(" "));
    return label;
}

// The index counts columns within the page from 0, while firstCol counts from 0 across the chart.
// Left to right, every tenth column is listed: firstCol 25 makes the first i 5, which gives index
// 4 and "030". When firstCol is a multiple of ten, i starts at 10, so a page from column 30 begins
// with "040" at index 9.
std::vector<PdfPageNumber> pdfColumnNumbers(int firstCol, int pageCols, int chartWidth, bool reversed) {
    std::vector<PdfPageNumber> out;
    if (!reversed) {
        for (int i = 10 - firstCol % 10; i <= pageCols; i += 10)
            out.push_back({i - 1, threeDigits(firstCol + i)});
        return out;
    }
    // Counted from the right: the 10th, 20th, ... column from the chart's right edge, each just
    // right of the thick line that closes it off.
    for (int i = 0; i < pageCols; ++i)
        if (const int n = gridLineCount(firstCol + i, chartWidth, true); n > 0 && majorGridLine(firstCol + i, 10, chartWidth, true))
            out.push_back({i, threeDigits(n)});
    return out;
}

// Unlike the columns, reversed rows go in steps of two. The chart's last row counts as 1: with 50
// rows and firstRow 0, index 1 would be 49 and is skipped, and index 2 gives "048". A page of
// fewer than three rows gets no numbers in this direction.
std::vector<PdfPageNumber> pdfRowNumbers(int firstRow, int pageRows, int chartHeight, bool reversed) {
    std::vector<PdfPageNumber> out;
    if (!reversed) {
        for (int i = 10 - firstRow % 10; i <= pageRows; i += 10)
            out.push_back({i - 1, threeDigits(firstRow + i)});
    } else {
        // Every second row counted from the bottom (2, 4, ... 10, 20 fall on rows the thick lines
        // close off); the page's first and last rows get none.
        for (int i = 1; i <= pageRows - 2; ++i)
            if (const int n = chartHeight - (firstRow + i); n > 0 && n % 2 == 0) out.push_back({i, threeDigits(n)});
    }
    return out;
}

// Box positions and sizes are in chart cells and become points through the page frame. There is no
// test that a box falls on the open page; one from another part of the chart is placed outside
// this page's cells.
void pdfDrawCommentBoxes(const PdfPageFrame& page, const Chart& chart, const PDFSettings& s,
                         const PdfExportPrefs& prefs, const QString& fontName) {
    Dynapdf& pdf = *page.pdf;
    DynaPDFGraphics& gfx = *page.gfx;
    for (const CommentBox& box : chart.mCommentBoxes) {
        const double left = page.x(double(box.Left)), top = page.y(double(box.Top));
        const double width = double(box.Width) * page.squareSize,
                     height = double(box.Height) * page.squareSizeY;
        if (box.Words.compare(QLatin1String("<<logo>>"), Qt::CaseInsensitive) == 0) {
            // No logo: nothing at all rather than an empty box.
            if (!prefs.mLogopic.isNull()) pdf.InsertPicture(prefs.mLogopic, left + 3, top, width - 3, height);
            continue;
        }
        gfx.PenWidth(1.0);
        gfx.ForeColor(Qt::white);
        gfx.FillRect(left, top, width, height);
        gfx.ForeColor(Qt::black);
        pdf.SetFont(fontName, 0, 0.9 * page.squareSizeY);
        if (box.Words.contains(QLatin1String("<<Comments>>"), Qt::CaseInsensitive)) {
            pdf.WriteFText(QRectF(left + 3, top, width - 3, height), Dynapdf::taLeft, chart.mComments);
        } else {
            const QString line = box.Words.compare(QLatin1String("<<copyright>>"), Qt::CaseInsensitive) == 0
                                     ? chart.mCopyRite
                                     : box.Words;
            // A single line starts at 1.6 cell heights, 16 points for a 10 point cell, and loses
            // 0.1 point a step until it fits. The font is set again before each measurement
            // because GetTextWidth measures in the current font.
            double size = 1.6 * page.squareSizeY;
            pdf.SetFont(fontName, 0, size);
            double w = std::trunc(pdf.GetTextWidth(line));
            // Stops at 1 point: a line that cannot fit runs over the box rather than vanish.
            while (w > width && size > 1.05) {
                size -= 0.1;
                pdf.SetFont(fontName, 0, size);
                w = std::trunc(pdf.GetTextWidth(line));
            }
            pdf.WriteText(left + (width - w) / 2, top, line);
        }
        const double pen = s.thk * page.squareSize / 64 + 0.01;
        gfx.PenWidth(pen);
        gfx.DrawRect(left, top, width, height);
    }
}

// Placement comes from the XML stored in each layer row. A row that is hidden, of another kind,
// unparsable or without a Properties element is skipped, and the remaining rows still go in.
void pdfDrawLayerPictures(const PdfPageFrame& page, const Chart& chart, const PDFSettings& s) {
    if (s.bExcludeImages) return;
    // The last row first, so that the panel's first row ends on top.
    for (int r = int(chart.layerRows.size()) - 1; r >= 0; --r) {
        const LayerRow& row = chart.layerRows[size_t(r)];
        if (!row.visible || row.kind == QLatin1String("ONION") || row.kind != QLatin1String("IMAGE"))
            continue;
        QDomDocument doc;
        if (!doc.setContent(row.data)) continue;
        const QDomNodeList found = doc.elementsByTagName(QStringLiteral("Properties"));
        if (found.isEmpty()) continue;
        const QDomElement p = found.at(0).toElement();
        auto number = [&](const char* name) {
            return int(std::trunc(p.attribute(QLatin1String(name)).toDouble()));
        };
        const int h = number("chartheight"), w = number("chartwidth"), l = number("left"), t = number("top");
        const int k = number("thepicture");
        if (k < 0 || k >= chart.BundledPics.size() || chart.BundledPics[k].isNull()) continue;
        // The left and top attributes hold the picture's centre in chart cells, so half its size
        // is taken off. The halving is in whole cells: left 20 and width 9 on a page from column 0
        // start it at cell 16.
        const double x = (l - page.firstCol - w / 2) * page.squareSize + page.leftMargin;
        const double y = (t - page.firstRow - h / 2) * page.squareSizeY + page.chartTop();
        page.pdf->InsertPhoto(chart.BundledPics[k], x, y, w * page.squareSize, h * page.squareSizeY);
    }
}

// Whitens the four margins to cover whatever ran past the page's cell area. It must therefore run
// after the cells, boxes and pictures, and before pdfDrawPageTexts and pdfDrawPageKey, which write
// into those margins.
void pdfDrawMasksAndNumbers(const PdfPageFrame& page, const Chart& chart, const PDFSettings& s,
                            const PdfMarkResources& res) {
    Dynapdf& pdf = *page.pdf;
    DynaPDFGraphics& gfx = *page.gfx;
    const double W = pdf.GetPageWidth(), H = pdf.GetPageHeight();
    // The masks stop about a point short of the cells on each side, which leaves room for the
    // outermost grid lines.
    const double right = page.pageCols * page.squareSize + page.leftMargin + 1.1;
    const double chartTop = page.chartTop();
    gfx.ForeColor(Qt::white);
    gfx.FillRect(0, 0, page.leftMargin - 1.0, H);
    gfx.FillRect(0, 0, W, chartTop - 1.0);
    gfx.FillRect(right, 0, W - right, H);
    gfx.FillRect(0, chartTop + page.pageRows * page.squareSizeY + 1.1, W,
                 H - (page.pageRows * page.squareSizeY + page.topMargin));
    const double numberSize = page.squareSizeY > 12 ? 12.0 : page.squareSizeY;
    const int numberGap = page.squareSizeY > 12 ? -2 : 3;
    // These resets come before the early return, so whatever is drawn next starts with solid lines
    // and normal text even when the page takes no numbers.
    pdf.ResetLineDashPattern();
    pdf.SetTextDrawMode(Dynapdf::dmNormal);
    pdf.SetLineWidth(0);
    if (!s.numberrows || !chartPage(page)) return;
    const bool reversed = chart.bIsKnit || chart.knitfactor != 1.0 || res.numberFromBottom;
    gfx.ForeColor(QColor(0, 0, 0x50));
    pdf.SetFont(res.fontName, 0, numberSize);
    for (const PdfPageNumber& n : pdfColumnNumbers(page.firstCol, page.pageCols, chart.ChartWidth, reversed))
        pdf.WriteText(page.leftMargin + n.index * page.squareSize, chartTop - numberGap - 1.3 * numberSize,
                      n.text);
    gfx.ForeColor(Qt::black);
    pdf.SetFont(res.fontName, 0, numberSize);
    for (const PdfPageNumber& n : pdfRowNumbers(page.firstRow, page.pageRows, chart.ChartHeight, reversed))
        pdf.WriteText(page.leftMargin - 3 * numberSize, chartTop + n.index * page.squareSizeY, n.text);
}

void pdfDrawPageTexts(const PdfPageFrame& page, const Chart& chart, const PDFSettings& s,
                      const PdfMarkResources& res) {
    Dynapdf& pdf = *page.pdf;
    page.gfx->ForeColor(Qt::black);
    const double footY = pdf.GetPageHeight() - mm(s.marginbottom_mm) + 13.0;
    if (s.mPdfCopyrite) {
        pdf.SetFont(res.fontName, 0, 10.0);
        pdf.WriteText(mm(s.marginleft_mm), footY, chart.mCopyRite);
    }
    if (s.m_PdfPagenos && !page.thumbPass) {
        pdf.SetFont(res.fontName, 0, 10.0);
        const QString text = Strings::get("mPage") + QLatin1Char(' ') + QString::number(page.pageCounter);
        pdf.WriteText(pdf.GetPageWidth() - pdf.GetTextWidth(text) - mm(s.marginright_mm), footY, text);
    }
    const QString title = chart.ChartTitle.trimmed();
    if (s.pdfTitleWanted && !title.isEmpty()) {
        pdf.SetFont(res.fontName, 0, res.titleFontSize);
        // With a top margin of 40 and 20 point type the title goes at 26. Once the margin is no
        // larger than the type, the position depends on the type alone, 16.6 here, so that a small
        // margin cannot push the title off the top.
        const double y = page.topMargin > res.titleFontSize ? page.topMargin - 0.7 * res.titleFontSize
                                                            : 0.83 * res.titleFontSize;
        pdf.WriteText(res.titleX, y, title);
    }
}

// The listed values are palette entries, and each must be a valid index into threadLabels and
// palRGB, and into beadOnly and ColSyms where those are read. Entries past the fortieth are left
// out, as the grid below has at most five columns and eight rows.
void pdfDrawPageKey(const PdfPageFrame& page, const Chart& chart, const PDFSettings& s,
                    const PdfMarkResources& res) {
    const std::vector<int>& listed = res.pageKeyEntries;
    if (!chartPage(page) || listed.empty()) return;
    Dynapdf& pdf = *page.pdf;
    DynaPDFGraphics& gfx = *page.gfx;
    double usableWidth = pdf.GetPageWidth() - mm(s.marginleft_mm) - mm(s.marginright_mm);
    if (s.numberrows) usableWidth -= 4 * page.squareSize;
    const double keyLeft = mm(s.marginleft_mm) + (s.numberrows ? 4 * page.squareSize : 0);
    const double keyTop = page.chartTop() + (page.pageRows + 1) * page.squareSizeY;
    const int total = int(qMin<size_t>(listed.size(), 40));
    // Fewer than five entries share the full width among themselves. The return on an empty list
    // keeps this above zero, which the division below relies on.
    const int keyColumns = total < 5 ? total : 5;
    const double columnWidth = (usableWidth - 3 * page.squareSize) / keyColumns;
    double fontSize = 16.0;
    pdf.SetFont(res.fontName, 0, fontSize);
    // Only the label that is widest at 16 points is measured again while shrinking. Starting from
    // the first entry keeps the index valid even when every label is empty.
    size_t longest = size_t(listed.front());
    double widest = 0;
    for (int n = 0; n < total; ++n) {
        const size_t k = size_t(listed[size_t(n)]);
        const double w = pdf.GetTextWidth(res.threadLabels[k]);
        if (w > widest) {
            widest = w;
            longest = k;
        }
    }
    // Stops at 4 points: narrower columns than that let the labels run into the next one.
    while (pdf.GetTextWidth(res.threadLabels[longest]) + 10 > 0.85 * columnWidth && fontSize > 4) {
        // In a 100 point column, a label 90 points wide at size 16 takes four of these steps, to
        // about size 13 and a width of 73.3; with the 10 points of allowance that is 83.3, under
        // the limit of 85.
        fontSize *= 0.95;
        pdf.SetFont(res.fontName, 0, fontSize);
    }
    int n = 0;
    for (int r = 0; r <= 7; ++r) {
        for (int c = 0; c < keyColumns; ++c, ++n) {
            if (n >= total) continue;
            const size_t i = size_t(listed[size_t(n)]);
            const double x0 = keyLeft + c * columnWidth, y0 = keyTop + r * 16;
            const QColor colour = chart.palRGB[i];
            if (page.drawMode == 0) {
                gfx.ForeColor(colour);
                gfx.FillRect(x0 + 5, y0, 16, 16);
            } else if (res.beadOnly[i]) {
                gfx.PenWidth(fontSize / 32);
                gfx.ForeColor(colour);
                gfx.FillOval(x0 + 5, y0, 16, 16);
                // The highlight goes over the body, then the outline and the dark dot; each shape
                // covers the one before, so the order matters.
                gfx.ForeColor(Routines::lighten(colour));
                gfx.FillOval(x0 + 5, y0 + 2.4, 11.2, 4.8);
                gfx.ForeColor(Qt::black);
                gfx.DrawOval(x0 + 5, y0, 16, 16);
                gfx.FillOval(x0 + 5 + 3.2 + 16.0 / 3, y0 + 3.2 + 16.0 / 3, 4.8, 4.8);
            } else {
                pdf.InsertPicture(res.tiles->ColSyms[i], x0 + 5, y0, 16, 16);
                gfx.PenWidth(fontSize / 32);
                gfx.ForeColor(Qt::black);
                gfx.DrawRect(x0 + 5, y0, 16, 16);
            }
            gfx.ForeColor(Qt::black);
            gfx.DrawRect(x0 + 5, y0, 16, 16);
            pdf.WriteText(x0 + 26, y0 + 16 - fontSize, res.threadLabels[i]);
        }
    }
}
