/*
 * Writes the parts of a pattern book that list threads: the colour key with its backstitch, bead
 * and notes tables, the colourways comparison, and the thread-sorter cards. The key and the
 * colourways work through a KeyPages object that holds the running y, the page number and the
 * count of pages begun; a table is filled completely first, then drawParts spreads it over as many
 * pages as its rows need. Those two start on the page the caller has open and leave their last
 * page open, while the sorter appends and ends its own pages. An exception during drawing is
 * logged and comes back as an incomplete result that still reports the pages added.
 */
#include "pdf/PdfKeyPages.h"

#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/Chart.h"
#include "chart/ChartNames.h"
#include "chart/ColourwayTables.h"
#include "chart/Usage.h"
#include "pdf/DynaPDFGraphics.h"
#include "pdf/PDFSettings.h"
#include "pdf/PdfExport.h"
#include "pdf/PdfPageSetup.h"
#include "pdf/PdfSymbols.h"
#include "pdf/PdfTable.h"
#include "platform/Dynapdf.h"
#include "render/DesignViewState.h"
#include "render/PageRenderer.h"
#include "render/RenderSettings.h"
#include "render/SymbolFont.h"
#include "render/SymbolSheet.h"
#include "render/SymbolTiles.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

// Font style words: regular and bold text, and symbol fonts and header lines.
constexpr int kRegular = 400 << 20;
constexpr int kBold = 700 << 20;
constexpr int kPlain = 0x500;
// Each part's result plus this is where a following table may begin on the same page.
constexpr double kAfterTable = 160;
// ... but never less than this below the part's own end: with a deep top margin the sum above
// falls inside the part.
constexpr double kGapAfterTable = 20;

// A PDF point is 1/72 inch and an inch is 25.4 mm, so a 10 mm margin becomes about 28.35 points.
double mmToPoints(double mm) {
    return mm * 72 / 25.4;
}

// The name "System", in any letter case, is replaced by Times; other names pass unchanged. Header
// lines, footers and the thread key's heading row use the result, while table body cells take the
// preference's name as it stands.
QString pageFontFor(const QString& name) {
    return name.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Times") : name;
}

// The preferences may be missing. The fallback repeats the default that PdfExportPrefs gives
// fontname, so the two have to be changed together.
QString textFontOf(const PdfKeyContext& run) {
    return run.prefs ? run.prefs->fontname : QStringLiteral("Arial");
}

QString symbolFontOf(const PdfKeyContext& run) {
    return run.prefs && !run.prefs->symbolFont.isEmpty() ? run.prefs->symbolFont : SymbolFont::family();
}

QString progNameOf(const PdfKeyContext& run) {
    return run.prefs ? run.prefs->progName : QStringLiteral("Kestrova");
}

// Missing colours or an index outside the table give false, so callers can ask without a range
// check of their own.
bool needsWhite(const PdfKeyContext& run, int i) {
    return run.colours && i >= 0 && i < int(run.colours->needsWhite.size()) && run.colours->needsWhite[size_t(i)];
}

// Checked index for the palette arrays. A negative int cast straight to size_t would become a huge
// index; here it throws instead, and the key's entry point turns that into an incomplete result.
size_t slot(int i) {
    if (i < 0 || i >= Chart::kPaletteSlots) throw std::out_of_range("palette index outside the palette");
    return size_t(i);
}

// The usage counts the key reads: the caller's, or counted here over the whole chart.
struct UsageSource {
    // Filled only when the caller passed no counts. The pointer in use then refers to this object,
    // so a UsageSource has to live as long as any reference taken from it.
    std::unique_ptr<ChartUsage> own;
    const ChartUsage* use = nullptr;
    explicit UsageSource(const PdfKeyContext& run) {
        use = run.usage;
        if (use) return;
        own = std::make_unique<ChartUsage>();
        // Counting on a copy leaves the run's chart as it is, whatever Get_usage does to the one
        // it receives. The copy makes this costly, so a part creates one source and keeps it.
        Chart copy = *run.chart;
        Get_usage(copy, *own, 0, 0, copy.ChartWidth, copy.ChartHeight, true, 0);
        use = own.get();
    }
};

// Selects the header font at the largest size from size down to 4 at which the text takes at most
// 0.9 of the page width; returns the text's width and leaves the size chosen in size.
double fitHeaderLine(Dynapdf& pdf, const QString& font, const QString& text, double& size) {
    pdf.SetFont(font, kPlain, size);
    double w = pdf.GetTextWidth(text);
    // On a 595-point page the limit is 535.5 points. The loop stops at size 4 even if the text is
    // still too wide, and the returned width is then above the limit.
    while (w > 0.9 * pdf.GetPageWidth() && size > 4) {
        size -= 1;
        pdf.SetFont(font, kPlain, size);
        w = pdf.GetTextWidth(text);
    }
    return w;
}

} // namespace

// Writes the header lines and the footer on the current page and returns the y where content may
// begin. That y starts at the top margin, cut to whole points, and grows by 40 for a printed title
// and 20 for a printed size line: a 10 mm margin with both gives 28 + 40 + 20 = 88. A non-null
// secondLine replaces the text of the size line but does not switch it on; pdfSizeWanted and
// non-blank size details still decide that.
int KeyPageFurniture(Dynapdf& pdf, const Chart& chart, const PDFSettings& s, const QString& fontName,
                     int keyFontSize, int pageNumber, const QString& secondLine) {
    const QString pageFont = pageFontFor(fontName);
    const int fontSize = keyFontSize <= 0 ? 12 : keyFontSize;
    int y = int(std::trunc(mmToPoints(s.margintop_mm)));
    const QString title = chart.ChartTitle.trimmed();
    if (s.pdfTitleWanted && !title.isEmpty()) {
        double size = 20;
        const double w = fitHeaderLine(pdf, pageFont, title, size);
        pdf.WriteText((pdf.GetPageWidth() - w) / 2, y + 0.7 * size, title);
        // The step stays 40 however far the title was shrunk, so the content's top depends on
        // which lines are printed and not on their length. KeyPages relies on this when it uses
        // one available height for several pages.
        y += 40;
    }
    if (s.pdfSizeWanted && !s.pdfSizeDetails.trimmed().isEmpty()) {
        // Null and empty differ here: the key pages pass QString(), which is null, to get the size
        // details, while an empty non-null string would print as a blank line.
        const QString line = secondLine.isNull() ? s.pdfSizeDetails.trimmed() : secondLine;
        double size = 12;
        const double w = fitHeaderLine(pdf, pageFont, line, size);
        pdf.WriteText((pdf.GetPageWidth() - w) / 2, y, line);
        y += 20;
    }
    // The footer sits inside the bottom margin, 13 points below its upper edge, and so takes no
    // height from the content. With 10 mm on an 842-point page that is 842 - 28.35 + 13 = 826.65.
    const double footY = pdf.GetPageHeight() - mmToPoints(s.marginbottom_mm) + 13;
    if (s.mPdfCopyrite) {
        pdf.SetFont(pageFont, kPlain, fontSize);
        pdf.WriteText(mmToPoints(s.marginleft_mm), footY, chart.mCopyRite);
    }
    if (s.m_PdfPagenos) {
        pdf.SetFont(pageFont, kPlain, fontSize);
        const QString label = Strings::get("mPage") + QLatin1Char(' ') + QString::number(pageNumber);
        // The label is measured in the font selected above, so SetFont has to come before this
        // line for the text to end at the right margin.
        pdf.WriteText(pdf.GetPageWidth() - mmToPoints(s.marginright_mm) - pdf.GetTextWidth(label), footY, label);
    }
    return y;
}

namespace {

// The state of the key pages: running position below the header, page number, fonts.
struct KeyPages {
    // These references come from pointers in the context. The pointers must be non-null before a
    // KeyPages is built, which runReady checks for the entry points that draw pages, and the
    // context has to outlive the object.
    Dynapdf& pdf;
    const PdfKeyContext& run;
    const PDFSettings& s;
    const Chart& chart;
    int code = 1;
    // Top of the content on the current page. It stays 0 until furniture has run, so availFromHere
    // has no useful value before that.
    int y = 0;
    int page = 0;
    int fontSize = 12;
    // Pages begun by NewKeyPage. The page the caller already had open is not included, and this
    // count becomes pagesAdded.
    int added = 0;
    QString textFont; // table cells
    QString pageFont; // the page's own lines

    KeyPages(const PdfKeyContext& r, int keyFontSize, int pageNumber)
        : pdf(*r.pdf), run(r), s(*r.settings), chart(*r.chart), page(pageNumber) {
        code = pdfPageFormatCode(s.PageSize);
        fontSize = keyFontSize <= 0 ? 12 : keyFontSize;
        textFont = textFontOf(run);
        pageFont = pageFontFor(textFont);
    }

    void furniture(const QString& secondLine) {
        y = KeyPageFurniture(pdf, chart, s, textFont, fontSize, page, secondLine);
    }

    // The order matters: the old page is ended before a new one is appended, the number is raised
    // before the footer prints it, and the page size is set before furniture reads the page's
    // width and height. The new page is left open for the table.
    void NewKeyPage() {
        pdf.EndPage();
        pdf.Append();
        ++page;
        ++added;
        saveasPDF_PageSize(pdf, code, s, progNameOf(run));
        furniture(QString());
    }

    double left() const { return mmToPoints(s.marginleft_mm); }
    // Cut down to whole points so that the table does not pass the right margin: 595 points less
    // two margins of 28.35 gives 538.
    int tableWidth() const {
        return int(std::trunc(pdf.GetPageWidth() - mmToPoints(s.marginleft_mm) - mmToPoints(s.marginright_mm)));
    }
    // Height below y, less the bottom margin and another 12 points: with y at 88 on an 842-point
    // page and a 10 mm margin, 842 - 88 - 28.35 - 12 = 713.65. As furniture gives the same y for
    // the same settings, callers work this out once and use it for the following pages too.
    double availFromHere() const { return pdf.GetPageHeight() - y - mmToPoints(s.marginbottom_mm) - 12; }

    // Draws the first part as placed, then one part per new page while rows are left. A part on a
    // fresh page that draws nothing ends the table: it is reported, and the key is incomplete.
    bool drawParts(PdfTable& t, double top, double maxHeight, bool fresh, double avail, double& yd) {
        // The first term decides while a part starts less than 140 points down, the second below
        // that. A part of height 300 at 88 gives max(460, 408) = 460; at 200 it gives max(460,
        // 520) = 520.
        auto next = [](double partTop, double height) {
            return std::max(height + kAfterTable, partTop + height + kGapAfterTable);
        };
        // The first part is not checked for drawn rows. It may begin low on a page shared with
        // another table, and a row that finds no room there can still fit on the next page.
        yd = next(top, t.DrawTable(left(), top, maxHeight, fresh));
        while (t.HaveMore()) {
            NewKeyPage();
            // The position is overwritten for each part, so the caller ends up with the place
            // below the last part, on the page that is open now.
            yd = next(y, t.DrawTable(left(), y, avail));
            // Without this stop a row taller than a whole page would keep HaveMore true and add
            // pages without end.
            if (t.rowsDrawnLast() == 0) {
                Routines::WriteLog(QStringLiteral("A key table of the PDF does not fit on a page; its rows "
                                                  "from there on are left out."));
                return false;
            }
        }
        return true;
    }

    // The key, backstitch, bead, notes and colourway tables share this style, so a change to
    // padding or spacing alters how many rows fit on a page in all of them.
    void keyTableStyle(PdfTable& t) const {
        t.SetCellPadding(-1, -1, 4, 2, 1, 1);
        t.SetCellSpacing(-1, -1, 0, 0, 0, 2);
        t.SetBorderColor(-1, -1, Qt::black);
        t.SetBorderWidth(-1, -1, 1, 1, 1, 1);
        t.SetGridWidth(1, 1);
    }
};

// Draws a round bead at four pixels per unit of s; the callers show it at about s points, which
// keeps the edges smooth in print. The transparent ground lets the cell's background show around
// the disc.
QImage beadPicture(const QColor& colour, int s) {
    QImage pic(4 * s, 4 * s, QImage::Format_ARGB32_Premultiplied);
    pic.fill(Qt::transparent);
    QPainter g(&pic);
    g.setPen(Qt::NoPen);
    g.setBrush(colour);
    g.drawEllipse(QRectF(0, 0, 4 * s, 4 * s));
    g.setBrush(Routines::lighten(colour));
    g.drawEllipse(QRectF(0.4 * s, 0.5 * s, 3 * s, 1.5 * s));
    g.setPen(Qt::black);
    g.setBrush(Qt::NoBrush);
    // One pixel smaller than the disc, so that the outline's right and bottom edges stay inside
    // the picture.
    g.drawEllipse(QRectF(0, 0, 4 * s - 1, 4 * s - 1));
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::black);
    g.drawEllipse(QRectF(2.5 * s, 2.5 * s, 0.5 * s, 0.5 * s));
    return pic;
}

// Draws a tube bead lying on a thread. The black line goes in first and the body covers all but
// two pixels of it at either side, so order matters. With s = 10 the picture is 40 x 40, the dark
// body spans the full height, the bead colour 5 to 35 and the light strip 14 to 19.
QImage buglePicture(const QColor& colour, int s) {
    const int p = 4 * s;
    QImage pic(p, p, QImage::Format_RGB32);
    pic.fill(Qt::white);
    QPainter g(&pic);
    g.setPen(QPen(Qt::black, 1));
    g.drawLine(QPointF(0, 2 * s), QPointF(p, 2 * s));
    g.setPen(Qt::NoPen);
    g.fillRect(QRectF(2, 0, p - 4, p), Routines::darken(colour));
    g.fillRect(QRectF(2, 0.5 * s, p - 4, 3 * s), colour);
    g.fillRect(QRectF(2, 1.4 * s, p - 4, 0.5 * s), Routines::lighten(colour));
    return pic;
}

// Diagonal lines of the blend colour over the thread colour, 3 pixels apart.
QImage blendSwatch(const QColor& colour, const QColor& blend, int width, int s, int extent) {
    QImage pic(width, s, QImage::Format_RGB32);
    pic.fill(colour);
    QPainter g(&pic);
    g.setPen(QPen(blend, 1));
    // Starting left of the picture lets lines slant in from its edge. The end is capped near the
    // picture's width, so a large extent costs nothing extra: width 60, s 12 and extent 500 give
    // min(500, 92) + 20 = 112. A small extent leaves the right part of the swatch without
    // hatching.
    for (int k = -20; k <= std::min(extent, width + s + 20) + 20; k += 3)
        g.drawLine(QPointF(k, -2), QPointF(k + s, s + 4));
    return pic;
}

// The line sample of a backstitch colour as the chart draws it: colour, dash and line end.
QImage lineSample(const Chart& chart, int i, bool white, int lineEnds) {
    // The backstitch table shows this at 200 x 8 points, about four pixels to a point, which keeps
    // the dashes sharp.
    QImage pic(800, 30, QImage::Format_RGB32);
    pic.fill(Qt::white);
    QPainter g(&pic);
    // The flag carries needsWhite: a colour that takes a white symbol is shown on a white ground,
    // other colours on black, so that the line stands out from what is behind it.
    if (!white) g.fillRect(0, 0, 800, 30, Qt::black);
    const QColor colour = chart.palRGB[slot(i)];
    const QString dash = chart.PalDashPat[slot(i)];
    auto digit = [](QChar c) { return c.isDigit() ? c.digitValue() : 0; };
    // Only the first and last characters of the pattern count: the first digit is the dash, the
    // last the gap, both in units of 8 pixels. A pattern starting with 3 and ending with 1 gives
    // bars of 24 pixels repeated every 32. A single digit serves as both, and a character that is
    // no digit counts as 0.
    const int thick = dash.isEmpty() ? 0 : digit(dash.front());
    const int gap = dash.isEmpty() ? 0 : digit(dash.back());
    const int step = thick * 8 + gap * 8;
    // A pattern whose digits read as 0 would never move on: drawn solid.
    if (!dash.isEmpty() && QString(dash.back()) > QLatin1String("0") && step > 0) {
        for (int x = 0; x <= 880; x += step) g.fillRect(x, 2, thick * 8, 26, colour);
    } else {
        g.fillRect(2, 2, 796, 26, colour);
    }
    // The end square takes the picture's full height, two pixels more than the line above and
    // below, so that it reads as a separate mark. Style 2 then leaves a 5-pixel frame of it around
    // a white centre.
    if (lineEnds > 0) g.fillRect(770, 0, 30, 30, colour);
    if (lineEnds == 2) g.fillRect(775, 5, 20, 20, Qt::white);
    if (!white) {
        g.setPen(QPen(Qt::black, 1));
        g.setBrush(Qt::NoBrush);
        // The right side of this outline, at x = 768, crosses the line just before the end square
        // that begins at 770 and sets the two apart.
        g.drawRect(0, 0, 768, 29);
    }
    return pic;
}

// Symbol of a key cell as a character: Courier for letters, digits and marks, else the symbol font.
void drawListCell(PdfTable& t, const PdfKeyContext& run, int paletteIndex, int row) {
    try {
        Dynapdf& pdf = *run.pdf;
        // After this call the document's current family tells which font the symbol was found in,
        // so it has to be read before anything else selects a font. The cell is then given the
        // matching font, because the table writes its text later.
        const QString text = saveasPDFGetSetSymbol(&pdf, t.cell(row, 0).size, run.chart->palSymbol[slot(paletteIndex)],
                                                   symbolFontOf(run));
        const bool courier = pdf.fontFamily() == Dynapdf::fontFamilyFor(QStringLiteral("Courier"));
        t.SetFont(row, 0, courier ? QStringLiteral("Courier") : symbolFontOf(run), courier ? kRegular : kPlain);
        t.SetCellText(row, 0, PdfTable::hCentre, PdfTable::vCentre, text);
    } catch (const std::exception&) {
        // One cell without its symbol; the key goes on.
    }
}

// Column 0 of a key row that is not bead-only: colour, blend hatch, symbol character or picture.
void keyCell(PdfTable& t, const PdfKeyContext& run, const ChartUsage& use, int i, int row, int col0Width, int s,
             int hatchExtent) {
    const PDFSettings& set = *run.settings;
    const Chart& chart = *run.chart;
    const int style = set.gstyle;
    const QColor colour = chart.palRGB[slot(i)];
    // Style 0 has nothing but colour to show, so its cell is filled whatever bColorKey says. With
    // symbol characters style 2 is left unfilled: where usingColorTTF is set the symbol itself
    // takes the thread colour and could not be seen on it.
    if ((set.bColorKey || style == 0) && !(run.usingTTF && style == 2)) t.SetBackColor(row, 0, colour);
    if (style == 0) {
        // A column of width 0 is hidden and would ask for a picture no pixels wide.
        if (chart.palRGBBlend[slot(i)] && col0Width > 0)
            t.SetCellImage(row, 0, true, PdfTable::hRight, PdfTable::vCentre, col0Width, s,
                           blendSwatch(colour, *chart.palRGBBlend[slot(i)], col0Width, s, hatchExtent));
        return;
    }
    // An entry without stitches, for instance one used for backstitches alone, gets no symbol; a
    // background set above stays.
    if (use.Count_Stitches[slot(i)] == 0) return;
    if (run.usingTTF) {
        if (style == 3) t.SetBackColor(row, 0, colour);
        drawListCell(t, run, i, row);
        if (run.usingColorTTF)
            t.SetTextColor(row, 0, colour);
        else if ((style == 3 || set.bColorKey) && needsWhite(run, i))
            t.SetTextColor(row, 0, Qt::white);
        return;
    }
    // Without symbol characters the cell depends on a tile. Throwing ends the key as incomplete
    // rather than printing it with symbols missing.
    if (!run.tiles) throw std::runtime_error("no cell pictures for the key");
    // Only the canvas and tent looks draw a second picture; the other looks show the colour's own.
    const bool reversed = chart.bIsPlastic && chart.palNumber[slot(i)].startsWith(QLatin1Char('|')) &&
                          !run.tiles->ColSymsRev[slot(i)].isNull();
    // On a plastic chart a number that starts with "|" takes the reversed tile. Where that tile is
    // null the ordinary one is used, so the null test below concerns the ordinary tile only.
    const QImage& tile = reversed ? run.tiles->ColSymsRev[slot(i)] : run.tiles->ColSyms[slot(i)];
    if (tile.isNull()) throw std::runtime_error("a colour of the key has no cell picture");
    QImage pic(64, 64, QImage::Format_ARGB32_Premultiplied);
    pic.fill(QColor(254, 254, 254));
    {
        // The enclosing block ends the painter before the picture is handed to the table.
        QPainter g(&pic);
        g.drawImage(QPointF(0, 0), tile);
    }
    t.SetCellImage(row, 0, true, PdfTable::hRight, PdfTable::vCentre, s, s, pic);
}

// Fills the thread key and returns it undrawn, so that it serves both saveasPDF_DrawListBox and
// callers that place the table themselves. A column of width 0 gets neither heading nor text, but
// column 0 still goes through the swatch and symbol code.
std::unique_ptr<PdfTable> threadKeyTable(KeyPages& k, const KeyListModel& list, const ChartUsage& use,
                                         int hatchExtent) {
    const PdfKeyContext& run = k.run;
    const int s = k.fontSize;
    const int cols = int(list.headings.size());
    const int W = k.tableWidth();
    auto t = std::make_unique<PdfTable>(k.pdf, int(list.rows.size() + use.ExtraKeyItems.size()), std::max(cols, 1), W,
                                        s);
    const std::vector<int> colWidths = keyColumnWidths(list, W);
    t->SetFontSize(-1, -1, s);
    t->SetFont(-1, -1, k.textFont, kRegular);
    // Has to follow the whole-table call, which would otherwise put column 0 back into the text
    // font.
    if (run.usingTTF) t->SetFont(-1, 0, symbolFontOf(run), kPlain);
    k.pdf.SetFont(k.pageFont, kRegular, s);

    const int head = t->AddRow(0);
    for (int c = 0; c < cols; ++c) {
        t->SetColWidth(c, colWidths[size_t(c)]);
        if (colWidths[size_t(c)] != 0) t->SetCellText(head, c, PdfTable::hLeft, PdfTable::vCentre, list.headings[c]);
    }
    // The swatch column's blank heading stays in the heading font: the symbol font draws a mark
    // for a space. Its body rows keep the symbol font set above.
    t->SetFont(head, -1, k.pageFont, kBold);
    t->SetFlags(-1, 0, 6);
    t->SetHeaderRows(1);

    // With fewer than two rows the list has no alignment to copy: everything left.
    const bool aligned = list.rows.size() >= 2;
    for (size_t r = 0; r < list.rows.size(); ++r) {
        const int row = t->AddRow(0);
        // The palette entry comes from the list and not from the row number, so a list in another
        // order still gets the right colour, symbol and counts.
        const int i = list.entryOf(int(r));
        for (int c = 0; c < cols; ++c) {
            if (colWidths[size_t(c)] != 0) {
                const int a = aligned && size_t(c) < list.alignments.size() ? list.alignments[size_t(c)] : 0;
                // Alignment 2 is centred and 3 is right; other values, and columns beyond the end
                // of the alignments, are left.
                const int h = a == 2 ? PdfTable::hCentre : a == 3 ? PdfTable::hRight : PdfTable::hLeft;
                t->SetCellText(row, c, h, PdfTable::vCentre, list.rows[r].value(c));
            }
            if (c != 0) continue;
            // A round bead stands for entries used for beads alone. An entry with both beads and
            // stitches is shown as a thread by keyCell.
            if (use.count_beads[slot(i)] > 0 && use.Count_Stitches[slot(i)] == 0)
                t->SetCellImage(row, 0, true, PdfTable::hRight, PdfTable::vCentre, 0.999 * s, 0.999 * s,
                                beadPicture(k.chart.palRGB[slot(i)], s));
            else
                keyCell(*t, run, use, i, row, colWidths[0], s, hatchExtent);
        }
    }
    k.keyTableStyle(*t);
    // Comes last, as in the backstitch and bead tables, because words can be measured only once
    // texts, fonts and padding are in place.
    t->FitColumnsToWords();
    return t;
}

// Gives null when the backstitch key is switched off or no listed entry has backstitches or
// daisies; the caller then begins no page for it. The qualifying entries are counted first because
// the table is created with its row count.
std::unique_ptr<PdfTable> backstitchTable(KeyPages& k, const KeyListModel& list, const ChartUsage& use) {
    const PDFSettings& s = k.s;
    // The entries the thread key lists, in its order.
    std::vector<int> entries;
    // Entry 0 and indices outside the palette are dropped here, which is what makes the unchecked
    // array accesses further down valid.
    for (int r = 0; r < int(list.rows.size()); ++r)
        if (const int i = list.entryOf(r); i >= 1 && i < Chart::kPaletteSlots) entries.push_back(i);
    auto qualifies = [&](int i) {
        return use.Count_Backstitch[size_t(i)] > 0 || (use.Count_Daisy[size_t(i)] > 0.01 && s.BackStitchKey);
    };
    int count = 0;
    for (const int i : entries) count += qualifies(i) ? 1 : 0;
    if (count == 0 || !s.BackStitchKey) return nullptr;
    const double W = k.tableWidth();
    auto t = std::make_unique<PdfTable>(k.pdf, count + 1, 3, W, 12);
    k.keyTableStyle(*t);
    // Before fitting, the columns take three quarters of the table: for W = 538 they are 134.5,
    // 219 and 50. The middle one has to hold a sample 200 points wide.
    t->SetColWidth(0, W / 4);
    t->SetColWidth(1, W * 0.5 - 50);
    t->SetColWidth(2, 50);
    t->SetFontSize(-1, -1, k.fontSize);
    t->SetFont(-1, -1, k.textFont, kRegular);
    k.pdf.SetFont(k.pageFont, kRegular, k.fontSize);
    const int head = t->AddRow(0);
    t->SetCellText(head, 0, PdfTable::hLeft, PdfTable::vCentre, Strings::get("msKeyNumberHeading"));
    t->SetCellText(head, 1, PdfTable::hLeft, PdfTable::vCentre,
                   Strings::get("tBackStitch") + QStringLiteral(" - ") + Strings::get("lColor"));
    // Depends on bColEstimate just as backstitchAmount does, so that the heading and the figures
    // under it change together.
    t->SetCellText(head, 2, PdfTable::hLeft, PdfTable::vCentre,
                   s.bColEstimate ? Strings::get("msKeySkeinsHeading") : k.run.stitchDescription);
    t->SetHeaderRows(1);
    for (const int i : entries) {
        const size_t si = size_t(i);
        // The same test as qualifies, whose BackStitchKey part is known to hold by now, so the
        // rows added agree with count.
        if (!(use.Count_Backstitch[si] > 0 || use.Count_Daisy[si] > 0.01)) continue;
        const int row = t->AddRow(0);
        t->SetCellText(row, 0, PdfTable::hLeft, PdfTable::vCentre,
                       k.chart.palNumber[si] + QStringLiteral(" (") + QString::number(k.chart.palStrands[si]) +
                           QStringLiteral(" str)"));
        t->SetCellText(row, 2, PdfTable::hRight, PdfTable::vCentre,
                       backstitchAmount(s.bColEstimate, use.Count_BackstitchInches[si], k.chart.palStrands[si],
                                        use.Count_Backstitch[si], use.Count_Daisy[si]));
        // Samples only for the rows shown.
        t->SetCellImage(row, 1, true, PdfTable::hRight, PdfTable::vCentre, 200, 8,
                        lineSample(k.chart, i, needsWhite(k.run, i), k.run.bLines));
    }
    t->FitColumnsToWords();
    return t;
}

// One row per bead entry and no heading row. The four widths add up to W, and the caller makes
// sure the list is not empty.
std::unique_ptr<PdfTable> beadTable(KeyPages& k, const ChartUsage& use) {
    const int n = int(use.dBeadList2.size());
    const double W = k.tableWidth();
    const int s = k.fontSize;
    auto t = std::make_unique<PdfTable>(k.pdf, n, 4, W, 12);
    k.keyTableStyle(*t);
    t->SetColWidth(0, 0.15 * W);
    t->SetColWidth(1, 0.25 * W);
    t->SetColWidth(2, 0.25 * W);
    t->SetColWidth(3, 0.35 * W);
    t->SetFontSize(-1, -1, s);
    t->SetFont(-1, -1, k.textFont, kRegular);
    k.pdf.SetFont(k.pageFont, kRegular, s);
    for (const auto& entry : use.dBeadList2) {
        const std::shared_ptr<FoundBead>& bead = entry.second;
        // A null entry would be dereferenced below; throwing ends the key as incomplete instead.
        if (!bead) throw std::runtime_error("an empty row in the bead list");
        const int row = t->AddRow(0);
        t->SetCellText(row, 1, PdfTable::hLeft, PdfTable::vCentre, bead->ThreadNum);
        t->SetCellText(row, 2, PdfTable::hLeft, PdfTable::vCentre, bead->ColorName);
        t->SetCellText(row, 3, PdfTable::hLeft, PdfTable::vCentre,
                       QString::number(bead->Count) + QStringLiteral(" x ") + bead->Description);
        double width = 0;
        // Kept as a statement of its own because width is an output: inside the SetCellImage call
        // the order in which the arguments are evaluated would not be fixed.
        const QImage pic = beadKeyPicture(*bead, s, width);
        t->SetCellImage(row, 0, true, PdfTable::hRight, PdfTable::vCentre, width, 0.999 * s, pic);
    }
    t->FitColumnsToWords();
    return t;
}

// Puts all the notes into a single cell over the full width. The caller tests pdfNotes first, so
// no empty box is drawn.
std::unique_ptr<PdfTable> notesTable(KeyPages& k) {
    const double W = k.tableWidth();
    auto t = std::make_unique<PdfTable>(k.pdf, 1, 1, W, 12);
    k.keyTableStyle(*t);
    t->SetColWidth(0, W);
    t->SetFontSize(-1, -1, k.fontSize);
    t->SetFont(-1, -1, k.textFont, kRegular);
    k.pdf.SetFont(k.pageFont, kRegular, k.fontSize);
    const int row = t->AddRow(0);
    t->SetCellText(row, 0, PdfTable::hLeft, PdfTable::vCentre, k.chart.pdfNotes);
    return t;
}

// What every page of the run needs; without it the part is left out and the run told so.
bool runReady(const PdfKeyContext& run, PdfKeyResult& result, const char* part) {
    // Preferences, colours, tiles and usage counts stay optional; the code that reads them tests
    // for null itself.
    if (run.pdf && run.chart && run.settings) return true;
    result.complete = false;
    Routines::WriteLog(QStringLiteral("The PDF %1 was not written: the export gave it no document.")
                           .arg(QLatin1String(part)));
    return false;
}

} // namespace

// Amount text for one backstitch row. The estimate uses inches and strands alone: 864 inches with
// 2 strands give 1728 / 1728 = "1.00", 5 inches with 1 strand would round to 0.00 and are raised
// to "0.01", and no inches at all stay "0.00". Without the estimate, 12 lines and 3 daisies give
// "15".
QString backstitchAmount(bool estimate, double inches, qint64 strands, double lines, double daisies) {
    if (estimate) {
        // A thread in use never reads as none to buy.
        const double skeins = inches * double(strands) / 1728;
        return QString::number(skeins > 0 && skeins < 0.01 ? 0.01 : skeins, 'f', 2);
    }
    return QString::number(lines + daisies, 'f', 0);
}

// Scales the list's column widths to the table. With a table of 500 and a list of 400 the scale is
// 1.25, so columns of 100 and 200 become 125 and 250 and the rest of the width stays free. If the
// columns add up to 500 in that same list, 1.25 would give 625, so the scale drops to 500 / 500 =
// 1. Negative widths count as 0, and cutting to whole points keeps the sum within the table.
std::vector<int> keyColumnWidths(const KeyListModel& list, int tableWidth) {
    const size_t cols = size_t(list.headings.size());
    // One element more than there are columns, so that element 0 exists even for a list without
    // headings. The early returns below leave all widths at 0.
    std::vector<int> widths(cols + 1, 0);
    if (cols == 0 || tableWidth <= 0) return widths;
    double sum = 0;
    for (size_t c = 0; c < cols && c < list.widths.size(); ++c) sum += std::max(list.widths[c], 0);
    const double listWidth = list.listWidth > 0 ? list.listWidth : sum;
    if (listWidth <= 0) return widths;
    double scale = double(tableWidth) / listWidth;
    if (sum * scale > tableWidth) scale = double(tableWidth) / sum;
    for (size_t c = 0; c < cols && c < list.widths.size(); ++c)
        widths[c] = int(std::trunc(std::max(list.widths[c], 0) * scale));
    return widths;
}

// Sets width to the size in points at which the picture is to be shown. Bugle beads are recognised
// by their description in any letter case; their square picture is meant to be stretched sideways,
// at font size 10 from 40 x 40 pixels to 25 points wide by about 10 high.
QImage beadKeyPicture(const FoundBead& bead, int fontSize, double& width) {
    if (bead.Description.contains(QLatin1String("Bugle beads"), Qt::CaseInsensitive)) {
        width = 2.5 * fontSize;
        return buglePicture(bead.RGBColor, fontSize);
    }
    width = 0.999 * fontSize;
    return beadPicture(bead.RGBColor, fontSize);
}

// Exceptions reach the caller here, and the context's document, chart and settings must not be
// null since nothing tests them. The page number 1 has no effect, as no header or footer is drawn.
std::unique_ptr<PdfTable> saveasPDF_ThreadKeyTable(const PdfKeyContext& run, const KeyListModel& keyList,
                                                   int hatchExtent, int keyFontSize) {
    KeyPages k(run, keyFontSize, 1);
    const UsageSource usage(run);
    return threadKeyTable(k, keyList, *usage.use, hatchExtent);
}

// Avoids starting the notes near the foot of a page. With 700 points available, notes due at 500
// move to a new page and notes due at 480 stay.
bool notesStartNewPage(double yd, double avail) {
    return yd > 0.7 * avail;
}

// The first table goes on the page the caller has open, so pageNumber is that page's number.
// Backstitches and beads begin new pages, while the notes may share the last page of whichever
// table came before them.
PdfKeyResult saveasPDF_DrawListBox(const PdfKeyContext& run, const KeyListModel& keyList, int topY,
                                   int reserved, int hatchExtent, int keyFontSize, int pageNumber) {
    Q_UNUSED(topY);
    Q_UNUSED(reserved);
    PdfKeyResult result;
    if (!runReady(run, result, "key")) return result;
    KeyPages k(run, keyFontSize, pageNumber);
    try {
        const UsageSource usage(run);
        const ChartUsage& use = *usage.use;
        k.furniture(QString());

        std::unique_ptr<PdfTable> table = threadKeyTable(k, keyList, use, hatchExtent);
        // Read after furniture has set y, then reused for the later pages, where furniture arrives
        // at the same y.
        const double avail = k.availFromHere();
        double yd = 0;
        bool whole = k.drawParts(*table, k.y, avail, true, avail, yd);

        // Built before a page is begun, so that a null table leaves no empty page behind.
        table = backstitchTable(k, keyList, use);
        if (table) {
            k.NewKeyPage();
            // The drawing call stands to the left of && on purpose: the other way round, an
            // earlier table that was cut short would keep this one from being drawn.
            whole = k.drawParts(*table, k.y, avail, true, avail, yd) && whole;
        }
        if (!use.dBeadList2.isEmpty() && k.s.bcolBeads) {
            table = beadTable(k, use);
            k.NewKeyPage();
            whole = k.drawParts(*table, k.y, avail, true, avail, yd) && whole;
        }
        if (!k.chart.pdfNotes.isEmpty()) {
            table = notesTable(k);
            bool fresh = false;
            if (notesStartNewPage(yd, avail)) {
                k.NewKeyPage();
                yd = k.y;
                fresh = true;
            }
            // The content's bottom edge is k.y + avail, so the height left is that less yd: 88 +
            // 700 - 400 = 388. After a page change yd equals k.y and the full height is available.
            whole = k.drawParts(*table, yd, k.y + avail - yd, fresh, avail, yd) && whole;
        }
        result.complete = whole;
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("The PDF key stopped part-way: ") + QString::fromUtf8(e.what()));
        result.complete = false;
    }
    // Set after the catch because pages appended before a failure remain in the document and the
    // caller's page count has to include them.
    result.pagesAdded = k.added;
    return result;
}

// Draws the whole chart at a whole number of pixels per cell and scales it to 200 x 200 without
// keeping its proportions. Row 0 stands for the chart's present colours, and a colourway number
// out of range is moved to the nearest valid row.
QImage colourwayOverview(const Chart& chart, const ColourwayColours& colours, int colourway,
                         const std::function<void(const QString&)>& showError) {
    const int k = qBound(0, colourway, kColourwayRows - 1);
    // The chart's own copy in the colourway's colours, drawn as colour blocks; the window's
    // colourway is never switched for it.
    Chart copy = chart;
    // Both colour arrays are set, so the picture does not depend on which one the drawing reads.
    // The loop starts at 1, so all colourways keep the chart's own entry 0, which is the
    // background here.
    if (k > 0)
        for (int i = 1; i < kColourwayEntries; ++i)
            copy.palRGB[size_t(i)] = copy.palrgbalt[size_t(i)] = colours[size_t(k)][size_t(i)];
    QImage overview(200, 200, QImage::Format_RGB32);
    overview.fill(copy.palRGB[0].isValid() ? copy.palRGB[0] : QColor(Qt::white));
    // A chart without cells gives a plain square; going on would divide by zero below.
    if (copy.ChartWidth < 1 || copy.ChartHeight < 1) return overview;
    // Division rounded up, so that the longer side covers at least 200 pixels: 150 cells give (200
    // + 149) / 150 = 2 pixels each, 300 cells give 1.
    const int cell = std::max(1, (200 + std::max(copy.ChartWidth, copy.ChartHeight) - 1) /
                                     std::max(copy.ChartWidth, copy.ChartHeight));
    QImage page(copy.ChartWidth * cell, copy.ChartHeight * cell + 1, QImage::Format_RGB32);
    page.fill(copy.palRGB[0]);
    SymbolSheet sheet;
    RenderSettings settings = RenderSettings::defaults();
    // The tiles are made from the copy and so have to come after its palette has been changed.
    SymbolTiles tiles(copy, sheet, settings.tilePrefs);
    DesignViewState view;
    view.SquareSize = view.squaresizey = cell;
    PagePrefs prefs;
    // Centre marks, grid, row numbers, page number and title are off, leaving the picture to the
    // cells.
    prefs.bprintRealCols = true;
    prefs.printclothcolor = true;
    prefs.bPrintCentres = prefs.chkGrid = prefs.printRowNumbers = prefs.bShowPageNo = prefs.printtitle = false;
    PageSource src{copy, view, tiles, settings, prefs, 0, 0, QString(), false, false, showError};
    PageRenderArgs a;
    a.type = kPageBlocks;
    // The last column and row count from 0, hence one less, while totalW and totalH below are
    // sizes.
    a.nx = copy.ChartWidth - 1;
    a.ny = copy.ChartHeight - 1;
    a.cell = cell;
    a.totalW = copy.ChartWidth;
    a.totalH = copy.ChartHeight;
    {
        QPainter g(&page);
        renderpage(src, &g, a);
    }
    // The top pixel row is dropped, which is why the page was made one pixel taller than its
    // cells.
    return page.copy(0, 1, copy.ChartWidth * cell, copy.ChartHeight * cell)
        .scaled(200, 200, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Compares the colourways side by side: one column per colourway in use, a picture of the chart at
// the top of each, and one row per palette entry below. It starts on the page the caller has open
// and continues on new ones.
PdfKeyResult saveasPDF_DrawColorways(const PdfKeyContext& run, int fontSize, int pageNumber) {
    PdfKeyResult result;
    if (!runReady(run, result, "colourways page")) return result;
    KeyPages k(run, fontSize, pageNumber);
    try {
        const Chart& chart = k.chart;
        ColourwayColours colours{};
        ColourwayNumbers numbers{};
        std::array<bool, kColourwayRows> used{};
        setupColourwayTables(chart, colours, numbers, used);
        // Maps table columns to colourway rows. The chart's own colours are always first; with
        // rows 2 and 5 in use this holds 0, 2, 5, and table column 1 shows colourway 2.
        std::vector<int> ways{0};
        for (int w = 1; w < kColourwayRows; ++w)
            if (used[size_t(w)]) ways.push_back(w);
        const int n = int(ways.size());
        const int s = k.fontSize;

        k.furniture(Strings::get("mColorways"));
        const int W = k.tableWidth();
        // Entry 0 has no row of its own, so the highest usable entry is one less than the number
        // of slots. A negative total counts as none.
        const int entries = qBound(0, chart.palTotalcols, Chart::kPaletteSlots - 1);
        PdfTable t(k.pdf, entries + 1, n, W, s);
        t.SetFontSize(-1, -1, s);
        t.SetFont(-1, -1, k.textFont, kRegular);
        k.pdf.SetFont(k.pageFont, kRegular, s);
        const int head = t.AddRow(0);
        for (int c = 0; c < n; ++c) t.SetColWidth(c, double(W) / n);
        t.SetFlags(-1, 0, 6);
        k.keyTableStyle(t);
        // Sixty percent of a column, but at most an eighth of the page height: two columns of 269
        // would give 161.4, which an 842-point page limits to 105.25.
        double side = (double(W) / n) * 0.6;
        if (side > k.pdf.GetPageHeight() / 8) side = k.pdf.GetPageHeight() / 8;
        // A picture that fails to draw is told once for the table.
        bool told = false;
        // The same chart is drawn for each column, so one cause could raise the same message
        // several times. The first goes to the user, if there is a way to show it, and the rest to
        // the log.
        const auto drawFailed = [&](const QString& m) {
            if (told || !run.prefs || !run.prefs->showMessage) return Routines::WriteLog(m);
            told = true;
            run.prefs->showMessage(m);
        };
        for (int c = 0; c < n; ++c)
            t.SetCellImage(head, c, true, PdfTable::hRight, PdfTable::vCentre, side, side,
                           colourwayOverview(chart, colours, ways[size_t(c)], drawFailed));

        // The colours the pages display, when tiles were supplied; an invalid one falls back to
        // the chart's palette in the loop below.
        const QColor* shown = run.tiles ? run.tiles->pdf_RGB.data() : nullptr;
        // The main column's number is pushed right by spaces: at least seven, and enough to clear
        // its swatch, which is wider than seven spaces of most fonts.
        k.pdf.SetFont(k.textFont, kRegular, s);
        const double space = k.pdf.GetTextWidth(QStringLiteral(" "));
        // At size 10 with a space of 2.78 points, 27 / 2.78 is rounded up to 10 spaces. A font
        // that reports no width for a space gets seven rather than a division by zero.
        const int spaces = space > 0 ? std::max(7, int(std::ceil((2.5 * s + 2) / space))) : 7;
        k.pdf.SetFont(k.pageFont, kRegular, s);
        const QString mainIndent(spaces, QLatin1Char(' '));
        for (int i = 1; i <= entries; ++i) {
            const int row = t.AddRow(0);
            // Two squares side by side: the colour on the left, the symbol tile on the right. With
            // symbol characters or without a tile the right half stays transparent.
            QImage main(128, 64, QImage::Format_ARGB32_Premultiplied);
            main.fill(Qt::transparent);
            {
                QPainter g(&main);
                const QColor c = shown && shown[i].isValid() ? shown[i] : chart.palRGB[size_t(i)];
                g.fillRect(0, 0, 64, 64, c);
                if (!run.usingTTF && run.tiles && !run.tiles->ColSyms[size_t(i)].isNull())
                    g.drawImage(QRectF(65, 0, 64, 64), run.tiles->ColSyms[size_t(i)]);
            }
            t.SetCellImage(row, 0, false, PdfTable::hLeft, PdfTable::vCentre, s * 2.5, s + 0.01, main);
            t.SetCellText(row, 0, PdfTable::hLeft, PdfTable::vTop, mainIndent + chart.palNumber[size_t(i)]);
            for (int c = 1; c < n; ++c) {
                const size_t w = size_t(ways[size_t(c)]);
                QImage swatch(15, 10, QImage::Format_ARGB32_Premultiplied);
                swatch.fill(Qt::transparent);
                // The temporary painter ends with this statement, so the picture is complete
                // before the table receives it. The colour starts at x = 4, which leaves a clear
                // gap at the cell's edge.
                QPainter(&swatch).fillRect(4, 0, 10, 10, colours[w][size_t(i)]);
                t.SetCellImage(row, c, false, PdfTable::hLeft, PdfTable::vCentre, s * 1.3, s + 0.01, swatch);
                t.SetCellText(row, c, PdfTable::hLeft, PdfTable::vCentre, QStringLiteral("     ") + numbers[w][size_t(i)]);
            }
        }
        t.SetHeaderRows(1);
        const double limit = k.availFromHere();
        k.pdf.SetStrokeColor(Qt::black);
        k.pdf.SetLineWidth(0.1);
        double yd = 0;
        result.complete = k.drawParts(t, k.y, limit, true, limit, yd);
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("The PDF colourways page stopped part-way: ") + QString::fromUtf8(e.what()));
        result.complete = false;
    }
    result.pagesAdded = k.added;
    return result;
}

// Works out the card grid of a sorter page. For 595 x 842 points, margins of 28 and 3 columns:
// heading 42.1, name 25.26, top 87, gap 14, card width int(515.2 / 3) = 171. The column count is
// held between 2 and 5, whatever the setting says.
SorterLayout sorterLayout(double width, double height, double leftMargin, double rightMargin, int sortcols) {
    SorterLayout l;
    l.columns = qBound(2, sortcols, 5);
    l.headingSize = height / 20;
    l.nameSize = l.headingSize * 0.6;
    l.top = int(l.nameSize + height / 20 + 20);
    l.gap = int(width * 0.1 / (l.columns + 1));
    l.cardWidth = int((width * 0.96 - leftMargin - rightMargin) / l.columns);
    // The cast applies to the height and the division by 36, the distance from one card to the
    // next, is then a whole-number one: 749 / 36 = 20 rows in the example above.
    l.rows = int(height - (l.nameSize + (l.nameSize + height / 20))) / 36;
    l.left = leftMargin;
    return l;
}

namespace {
// A card's text: the key's as the user left it, else the palette's.
template <typename Palette>
QString keyText(const std::vector<QString>* key, const Palette& palette, int p) {
    // An index beyond the list, as with an empty one, falls back to the palette, while an entry
    // the user has cleared stays blank.
    if (key && size_t(p) < key->size()) return (*key)[size_t(p)];
    return palette[size_t(p)];
}
} // namespace

// Unlike the key, this appends its first page and ends its last, so the caller's previous page has
// to be ended already. Cards run down a column, then on to the next column and page, with p
// counting through the palette from 1. Cards after the last colour are drawn as empty frames, so
// the last page keeps its full grid.
PdfKeyResult SaveAsPDFSorter(DynaPDFGraphics& gfx, const PdfKeyContext& run, int pageFormatCode,
                             int chartStyle) {
    PdfKeyResult result;
    if (!runReady(run, result, "thread sorter")) return result;
    Dynapdf& pdf = *run.pdf;
    const Chart& chart = *run.chart;
    const PDFSettings& s = *run.settings;
    if (chart.palTotalcols < 1) return result;
    const int total = std::min(chart.palTotalcols, Chart::kPaletteSlots - 1);
    const double L = mmToPoints(s.marginleft_mm), R = mmToPoints(s.marginright_mm);
    const QString font = textFontOf(run);
    int code = chartStyle;
    bool raised = false;
    int p = 1;
    try {
        // Created at the first card that needs it and kept for all pages, since counting copies
        // the whole chart. Being inside the try, a failure while counting is caught as well.
        std::unique_ptr<UsageSource> usage;
        // On a page too low for a single row p would stand still; the limit of 31 pages ends the
        // loop in that case too.
        for (int page = 0; page <= 30; ++page) {
            pdf.Append();
            ++result.pagesAdded;
            saveasPDF_PageSize(pdf, pageFormatCode, s, progNameOf(run));
            const double H = gfx.Height();
            const int W = gfx.Width();
            const SorterLayout l = sorterLayout(W, H, L, R, s.sortcols);
            gfx.TextFont(font);
            gfx.TextSize(l.headingSize);
            const QString heading = Strings::get("tThreadSorter");
            gfx.DrawString(heading, (W - int(pdf.GetTextWidth(heading))) / 2.0, H / 20);
            gfx.TextSize(l.nameSize);
            QString name = chart.ChartTitle.trimmed();
            if (name.isEmpty()) {
                name = GetFilenameOnly(run.windowTitle);
                // The 6 is the length of ".chart". Text after the extension stays, so "Rose.chart
                // *" becomes "Rose *".
                const qsizetype dot = name.indexOf(QLatin1String(".chart"), 0, Qt::CaseInsensitive);
                if (dot >= 0) name.remove(dot, 6);
                name = GetFilenameOnly(name);
            }
            gfx.DrawString(name, (W - int(pdf.GetTextWidth(name))) / 2.0, l.nameSize + H / 20);
            if (!raised) {
                // With symbol characters codes 0 to 3 become 6 to 9. Below, 1 to 3 place a tile
                // picture and 7 to 9 write a character instead, while 0 and 6 both show plain
                // colour; 4 and above are left as they are.
                if ((run.usingTTF || run.usingColorTTF) && code < 4) code += 6;
                raised = true;
            }
            pdf.SetLineWidth(0.1);
            for (int c = 0; c < l.columns; ++c) {
                for (int r = 0; r < l.rows; ++r, ++p) {
                    const double X = L + l.gap + (l.gap + l.cardWidth) * c;
                    const double Y = l.top + 36 * r;
                    gfx.ForeColor(Qt::black);
                    gfx.DrawRoundRect(X, Y, l.cardWidth, 35, 3, 3);
                    // Leaving by continue still advances p, so it passes total and ends the page
                    // loop.
                    if (p > total) continue;
                    if (!usage) usage = std::make_unique<UsageSource>(run);
                    const ChartUsage& use = *usage->use;
                    const QColor colour = chart.palRGB[size_t(p)];
                    const bool beads = use.count_beads[size_t(p)] > 0;
                    const bool beadOnly = beads && use.Count_Stitches[size_t(p)] == 0;
                    gfx.ForeColor(colour);
                    gfx.FillRect(X + 1, Y + 1, 15, 16.5);
                    // The colour fills the lower half as well where no symbol follows, and for
                    // code 9, whose symbol is written on top of the colour and so needs the fill
                    // first. Entries with beads keep the lower half clear.
                    if ((code == 0 || code == 4 || code == 5 || code == 6 || code == 9) && !beads)
                        gfx.FillRect(X + 1, Y + 1, 15, 33);
                    auto bead = [&]() {
                        gfx.ForeColor(colour);
                        gfx.FillOval(X + 1, Y + 19.12, 14.5, 15.5);
                        gfx.ForeColor(Routines::lighten(colour));
                        gfx.FillOval(X + 3, Y + 20.12, 9.428571428571429, 6);
                        gfx.ForeColor(Qt::black);
                        gfx.DrawOval(X + 1, Y + 19.12, 14.5, 15.5);
                        gfx.FillOval(X + 10.5, Y + 30.32, 2, 2);
                    };
                    if (code >= 1 && code <= 3) {
                        if (beadOnly)
                            bead();
                        else if (run.tiles)
                            pdf.InsertPicture(run.tiles->ColSyms[size_t(p)], X + 1, Y + 18, 14.5, 15.5);
                    } else if (code >= 7 && code <= 9) {
                        if (beadOnly) {
                            bead();
                        } else {
                            // Code 8 writes the symbol in the thread colour, code 9 in white or
                            // black to stand out from the colour behind it, and code 7 in black.
                            const QColor fill = code == 8   ? colour
                                                : code == 9 ? (needsWhite(run, p) ? QColor(Qt::white) : QColor(Qt::black))
                                                            : QColor(Qt::black);
                            pdf.SetFillColor(fill);
                            pdf.SetStrokeColor(Qt::black);
                            // Fill and stroke give the character a thin black edge, 0.1 wide as
                            // set above, so that a pale symbol can still be seen. The mode is set
                            // back right after the symbol; otherwise the card's number and name
                            // would be outlined too.
                            pdf.SetTextDrawMode(Dynapdf::dmFillStroke);
                            const QString sym =
                                saveasPDFGetSetSymbol(&pdf, 16.5, chart.palSymbol[size_t(p)], symbolFontOf(run));
                            pdf.WriteText(X + 1, Y + 15.4, sym);
                            pdf.SetTextDrawMode(Dynapdf::dmNormal);
                        }
                    }
                    gfx.ForeColor(Qt::black);
                    gfx.DrawRect(X + 17, Y + 1, 1, 33);
                    // Size and font are chosen again on each card, because writing a symbol may
                    // have selected another font.
                    gfx.TextSize(9);
                    gfx.TextFont(font);
                    // keyText returns a copy, so removing spaces here and "|" from the name below
                    // changes neither the key's texts nor the palette.
                    QString number = keyText(run.keyNumbers, chart.palNumber, p);
                    gfx.DrawString(number.remove(QLatin1Char(' ')), X + 19, Y + 13);
                    gfx.TextSize(6);
                    QString thread = keyText(run.keyNames, chart.palName, p);
                    gfx.DrawString(thread.remove(QLatin1Char('|')), X + 19, Y + 29.8);
                }
            }
            pdf.EndPage();
            // p is the next entry to draw. A page filled exactly by the last colour leaves it at
            // total + 1, so no page of empty cards follows.
            if (p > total) break;
        }
        // Colours are left over here only when the page limit ended the loop; p - 1 is the last
        // entry that got a card.
        if (p <= total)
            Routines::WriteLog(QStringLiteral("The PDF thread sorter holds the first %1 colours only.").arg(p - 1));
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("The PDF thread sorter stopped part-way: ") + QString::fromUtf8(e.what()));
        result.complete = false;
    }
    return result;
}
