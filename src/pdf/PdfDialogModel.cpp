/*
 * Carries the PDF dialog's state to and from the export without touching any widget. The page
 * functions turn a size caption and margins into a preview layout and a stitch size.
 * setupforPDFGenerate reads a snapshot of the dialog into the settings. The key list runs from
 * chart and usage counts through pdfKeySource to refilllist for display, with edits made through
 * pdfKeyCell and written back by pdfKeyEditsToPalette. The display mode functions keep a tick
 * table whose row 0 stands for the whole palette.
 */
#include "pdf/PdfDialogModel.h"

#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/Chart.h"
#include "chart/NumberText.h"
#include "chart/StructureEdits.h"
#include "chart/Usage.h"
#include "pdf/PDFSettings.h"
#include "render/ColourKey.h"

#include <algorithm>
#include <cmath>

// ---- page layout ----

QStringList pdfPageSizeRows() {
    // The order is part of the contract with shapechange: portrait on even rows, landscape on odd
    // ones, and row / 2 picks the paper. A new size needs its shape at the same place in that
    // table.
    return {QStringLiteral("A4"),       QStringLiteral("A4 Landscape"),       QStringLiteral("Letter"),
            QStringLiteral("Letter Landscape"), QStringLiteral("A3"),     QStringLiteral("A3 Landscape"),
            QStringLiteral("A5"),       QStringLiteral("A5 Landscape"),       QStringLiteral("A2"),
            QStringLiteral("A2 Landscape"), QStringLiteral("A1"),         QStringLiteral("A1 Landscape"),
            QStringLiteral("US Legal"), QStringLiteral("US Legal Landscape"), QStringLiteral("A0"),
            QStringLiteral("A0 Landscape"), QStringLiteral("Tabloid"),    QStringLiteral("Tabloid Landscape")};
}

// Lays out the small page picture for a row of pdfPageSizeRows. An unknown row returns false and
// leaves the layout as it was.
bool shapechange(int row, int w, int h, const PDFSettings& s, PdfPreviewLayout& layout) {
    // Short side over long side, and preview points per millimetre with the long side 100 points.
    // A2 and A1 share A4's proportions; A0 and Tabloid have their own.
    struct Shape {
        double ratio;
        double longMm;
    };
    static constexpr Shape kShapes[] = {
        {70.0 / 99.0, 297}, {24.0 / 31.0, 279}, {99.0 / 140.0, 420}, {74.0 / 105.0, 210},
        {70.0 / 99.0, 297}, {70.0 / 99.0, 297}, {54.0 / 89.0, 356},  {841.0 / 1189.0, 1189},
        {279.0 / 432.0, 432},
    };
    if (row < 0 || row >= int(std::size(kShapes)) * 2) return false;
    const Shape& shape = kShapes[row / 2];
    // The short side is cut to whole units and centred. A4 portrait in a 100 by 100 area gives
    // int(70.7) = 70 with an offset of 15. Both values come from w, also for landscape, so the
    // area is expected to be square.
    const int shortSide = int(w * shape.ratio);
    const int offset = int((w - shortSide) / 2.0);
    if (row % 2 == 0)
        layout.page = QRect(offset, 0, shortSide, h);
    else
        layout.page = QRect(0, offset, h, shortSide);
    // Margins shrink with the paper: 10 mm is about 3.4 units on A4 (297 mm long) but 2.4 on A3
    // (420 mm).
    const auto scaled = [&shape](double mm) { return mm * 100.0 / shape.longMm; };
    layout.marginleft = scaled(s.marginleft_mm);
    layout.Marginright = scaled(s.marginright_mm);
    layout.Margintop = scaled(s.margintop_mm);
    layout.marginbottom = scaled(s.marginbottom_mm);
    return true;
}

// The first two letters identify the paper, so "Letter" is found by "Le" and "US Legal" by "US".
// An unknown caption counts as A4.
double pdfPageWidthPoints(const QString& caption) {
    const QString prefix = caption.left(2);
    // Leaving out the first letter makes the test work for both "Landscape" and "landscape".
    const bool landscape = caption.indexOf(QStringLiteral("andscape"), 1) > 0;
    struct Width {
        const char* prefix;
        double portrait, landscape;
    };
    static constexpr Width kWidths[] = {
        {"A4", 595, 842},   {"A5", 420, 595},  {"A3", 842, 1190}, {"A2", 1190, 1684}, {"A1", 1684, 2384},
        {"A0", 2384, 3370}, {"Le", 612, 792},  {"US", 612, 1008}, {"Ta", 792, 1216},
    };
    for (const Width& w : kWidths)
        if (prefix == QLatin1String(w.prefix)) return landscape ? w.landscape : w.portrait;
    return landscape ? 842 : 595;
}

double updatestitchsize(const QString& caption, const PDFSettings& s, int across) {
    const double usable =
        pdfPageWidthPoints(caption) - s.marginleft_mm * 72 / 25.4 - s.marginright_mm * 72 / 25.4 - 28;
    const int squares = across + (s.numberrows ? 2 : 0);
    return squares > 0 ? usable / squares : 0;
}

QString squareSizeText(double squareSize, int decimals) {
    // Written as a negated comparison so that NaN gives an empty text too, not just zero and
    // negative sizes.
    if (!(squareSize > 0)) return QString();
    return QString::number(squareSize / 72, 'f', decimals) + QStringLiteral("/inch");
}

// Describes the finished size and the fabric count: 140 by 70 stitches at 14 to the inch read
// "10.0 x 5.0 in.  @  14.0" and the unit text, or 25.4 x 12.7 cm at 5.5 p/cm.
QString GetInfo(const UsedArea& used, int chartWidth, int chartHeight, double hpival, bool metric) {
    // Both bounds are counted in, held to the chart (a right bound past the design's last column
    // reaches the chart's edge on a chart stitched to it).
    const int w = std::clamp(used.x2 - used.x1 + 1, 0, std::max(chartWidth, 0));
    const int h = std::clamp(used.y2 - used.y1 + 1, 0, std::max(chartHeight, 0));
    const double factor = metric ? 2.54 : 1.0;
    const QString unit = metric ? QStringLiteral(" cm") : QStringLiteral(" in.");
    // A fabric count of zero or less gives a size of 0.0 and avoids the division.
    const float width = hpival > 0 ? float(w / hpival * factor) : 0.0f;
    const float height = hpival > 0 ? float(h / hpival * factor) : 0.0f;
    QString text = QString::number(width, 'f', 1) + QStringLiteral(" x ") + QString::number(height, 'f', 1) + unit +
                   QStringLiteral("  @  ");
    if (metric)
        text += QString::number(hpival / 2.54, 'f', 1) + QStringLiteral(" p/cm");
    else
        text += QString::number(hpival, 'f', 1) + QLatin1Char(' ') + Strings::get("lHPI");
    return text;
}

// Fits the chart into a 300 by 300 box, keeping its proportions and centring the shorter side. A
// chart of 200 by 100 becomes 300 by 150 at y = 75; a square one fills the box.
QRectF pdfThumbnailRect(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const double w = width, h = height;
    if (h < w) {
        const int scaled = int(h / w * 300);
        return QRectF(0, (300 - scaled) / 2.0, 300, scaled);
    }
    const int scaled = int(w / h * 300);
    return QRectF((300 - scaled) / 2.0, 0, scaled, 300);
}

// ---- hand-over ----

double pdfMarginMm(const QString& text, bool metric, const QLocale& locale) {
    // The text is read by the locale's rules, so the decimal sign must be the one the user types.
    // Unreadable text counts as 0. Without metric units the value is in inches: 0.5 becomes 12.7
    // mm.
    bool ok = false;
    double v = locale.toDouble(text.trimmed(), &ok);
    // A negative margin would put the chart past the page's edge: it reads as none.
    if (!ok || !std::isfinite(v) || v < 0) v = 0;
    return metric ? v : v * 25.4;
}

int pdfWidthFromText(const QString& text) {
    // The translated word for all, in upper or lower case, becomes 999, the value that stands for
    // the whole width.
    if (text.trimmed().compare(Strings::get("szAll"), Qt::CaseInsensitive) == 0) return 999;
    return int(NumberText::leadingIntegerIn(text.trimmed(), 0, 999));
}

int pdfOffsetFromText(const QString& text) {
    // The number is read at 64 bits and compared before it is narrowed, so a huge entry is logged
    // and held instead of wrapping: 12 becomes 9.
    const qint64 v = NumberText::leadingInteger(text.trimmed());
    if (v < -9 || v > 9) Routines::WriteLog(QStringLiteral("PDF offset %1 held to -9..9").arg(v));
    return int(std::clamp<qint64>(v, -9, 9));
}

// Returns a reference so that the same lookup serves for reading and writing. Column numbers
// outside 0..7 all land on keywidth8, so a caller has to bound its loop, as setupforPDFGenerate
// does with kPdfKeyColumnsKept.
int& pdfKeyWidth(PDFSettings& s, int column) {
    switch (column) {
    case 0: return s.keywidth0;
    case 1: return s.keywidth1;
    case 2: return s.keywidth2;
    case 3: return s.keywidth3;
    case 4: return s.keywidth4;
    case 5: return s.keywidth5;
    case 6: return s.keywidth6;
    case 7: return s.keywidth7;
    default: return s.keywidth8;
    }
}

// Copies the dialog's snapshot into the settings, with the offsets and notes going to the chart
// hand-over. The snapshot is taken by value because a key width is corrected in it on the way. The
// questions come last, since the line check must see the widths just read.
void setupforPDFGenerate(PdfDialogSnapshot d, bool metric, PDFSettings& s, PdfChartHandOver& chart,
                         const std::function<bool(const QString&)>& ask, const QLocale& locale) {
    // page layout
    s.PageSize = d.pageCaption;
    s.PageLandscape = d.pageCaption.contains(QStringLiteral("andscape"));
    s.marginleft_mm = pdfMarginMm(d.marginLeft, metric, locale);
    s.marginright_mm = pdfMarginMm(d.marginRight, metric, locale);
    s.margintop_mm = pdfMarginMm(d.marginTop, metric, locale);
    s.marginbottom_mm = pdfMarginMm(d.marginBottom, metric, locale);
    s.gmaxwid = pdfWidthFromText(d.widthText);
    s.bUsedAreaOnly = d.usedOnly;
    // styles and grid
    bool* const wants[8] = {&s.bWants0_blocks,   &s.bWants1_symbols, &s.bWants2_colsymbols, &s.bWants3_symoncolor,
                            &s.bWants4_stitches, &s.bWants5_tent,    &s.bWants6_canvas,     &s.bWants7_diamonds};
    // Pairs flags and options by position; pdfChoicesFromSettings lists the same flags in the same
    // order for the way back, so both must change together.
    for (size_t i = 0; i < 8; ++i)
        *wants[i] = d.options[i];
    s.bGrid = d.grid;
    s.bdashed = d.dashed;
    s.thk = NumberText::leadingNumber(d.thickText);
    s.thn = NumberText::leadingNumber(d.thinText);
    s.FromBott = d.fromBott;
    s.bCentreLines = d.centres;
    s.numberrows = d.numbers;
    s.m_PdfPagenos = d.pages;
    s.mPdfCopyrite = d.copyrite;
    s.pdfTitleWanted = d.title;
    chart.xoffset = pdfOffsetFromText(d.xOffsetText);
    chart.yoffset = pdfOffsetFromText(d.yOffsetText);
    // preview, cover, sorter
    s.bColorways = d.colorways;
    s.bPageMap = d.printMap;
    // Holds the row to the eight preview styles 0..7, so a list without a selection (-1) reads as
    // 0.
    s.thumbstyle = std::clamp(d.previewRow, 0, 7);
    s.PdfCover = d.cover;
    s.pdfcoverDocument = d.coverFile;
    s.PdfCoverFooter = d.coverFooter;
    s.pdfcoverDocumentFooter = d.coverFileFooter;
    s.chkSorter = d.sorter;
    // key
    if (!d.keyWidths.empty() && d.keyWidths[0] < 16) d.keyWidths[0] = 16;
    s.bUseSkeins = d.skeins;
    // An emptied heading falls back to the translated default. A heading of spaces is not empty
    // and is kept, which lets a user blank it out.
    const auto heading = [](const QString& text, const char* fallback) {
        return text.isEmpty() ? Strings::get(fallback) : text;
    };
    s.pdfCommentsName = heading(d.commentsText, "lComments");
    s.pdfNameName = heading(d.nameText, "lname");
    s.pdfNumberName = heading(d.numberText, "lNumber");
    s.pdfEstimateName = heading(d.estimatesText, "msEstLength");
    s.pdfSizeWanted = d.sizeWanted;
    s.pdfSizeDetails = d.sizeDetails;
    s.bkey = d.key;
    s.bcolBeads = d.beads;
    s.bcolcomments = d.comments;
    s.bColEstimate = d.estimate;
    s.bColknots = d.knots;
    s.bcolname = d.name;
    s.bcolnumber = d.number;
    s.bstitches = d.stitches;
    s.bstrands = d.strands;
    s.bKeyPerPage = d.keyPerPage;
    s.BackStitchKey = d.backsKey;
    for (int c = 0; c < int(d.keyWidths.size()) && c < kPdfKeyColumnsKept; ++c)
        pdfKeyWidth(s, c) = d.keyWidths[size_t(c)];
    // Set on each hand-over whatever the dialog holds.
    s.bUseAlt = true;
    // document information
    s.m_PDFAuthor = d.author;
    s.jpgQuality = int(NumberText::leadingIntegerIn(d.jpgText, 0, 100));
    // The notes go to both places: the chart hand-over and the export settings.
    chart.pdfNotes = d.notes;
    s.strnotes = d.notes;
    // The order must match the rows of the dialog's include list. That list says what to print,
    // while the settings say what to leave out, hence the negation below.
    bool* const excludes[kPdfIncludeRows] = {&s.bExcludeFull,   &s.bExcludeHalf,  &s.bExcludeBS,
                                             &s.bExcludeSpecials, &s.bExcludeImages, &s.bExcludeBeads,
                                             &s.bExcludeBSBugles, &s.bExcludeKnots, &s.bExcludeComments};
    for (int i = 0; i < kPdfIncludeRows; ++i)
        *excludes[i] = !d.included[size_t(i)];

    // Lines that a printer may not show.
    if (s.pdfThnColor.valueF() > 0.7 && ask && ask(Strings::get("msgPdfPaleLines")))
        s.pdfThnColor = QColor(0, 0, 0);
    // Agreeing sets both widths, so the thick lines stay heavier than the thin ones whatever was
    // entered. Without a callback, or on a refusal, the user's values stand.
    if (s.thn < 1 && ask && ask(Strings::get("msgPdfThinLines"))) {
        s.thn = 2;
        s.thk = 5;
    }
}

PdfDialogChoices pdfChoicesFromSettings(const PDFSettings& s) {
    PdfDialogChoices c;
    c.FromBott = s.FromBott;
    c.chkOptions = {s.bWants0_blocks,   s.bWants1_symbols, s.bWants2_colsymbols, s.bWants3_symoncolor,
                    s.bWants4_stitches, s.bWants5_tent,    s.bWants6_canvas,     s.bWants7_diamonds};
    c.chkSorter = s.chkSorter;
    // With sorting off the dialog shows choice 0, while the stored sortcols keeps its value.
    c.sorter = s.chkSorter ? s.sortcols : 0;
    return c;
}

// ---- key list ----

PdfKeySource pdfKeySource(const Chart& chart, const ChartUsage& usage, const std::vector<QString>& estimates,
                          const std::vector<QString>& skeinEstimates, bool metric) {
    PdfKeySource k;
    // Keeps the loops below inside the palette arrays even when the chart's own count is out of
    // range.
    k.palTotalcols = std::clamp(chart.palTotalcols, 0, Chart::kPaletteSlots - 2);
    // The columns cover the full palette with slot 0 left empty, so a palette index can be used
    // directly.
    const size_t n = size_t(Chart::kPaletteSlots);
    for (auto* v : {&k.numbers, &k.names, &k.comments, &k.strands, &k.estimates, &k.skeinEstimates, &k.knots,
                    &k.stitches})
        v->assign(n, QString());
    k.countStitches.assign(n, 0);
    k.countKnots.assign(n, 0);
    k.countBackstitch.assign(n, 0);
    KeyPageSettings keySettings;
    keySettings.bMetric = metric;
    keySettings.lastColumn = 1;
    // Every palette entry has its row, used or not, so the key list is also the shopping list.
    for (int e = 1; e <= k.palTotalcols; ++e)
        k.entries.push_back(e);
    for (size_t i = 1; i <= size_t(k.palTotalcols); ++i) {
        k.numbers[i] = chart.palNumber[i];
        k.names[i] = chart.palName[i];
        k.comments[i] = chart.palInfo[i];
        k.strands[i] = QString::number(chart.palStrands[i]);
        k.countStitches[i] = usage.Count_Stitches[i];
        k.countKnots[i] = usage.Count_Knots[i];
        k.countBackstitch[i] = usage.Count_Backstitch[i];
        // A count of zero becomes an empty text, so the key shows a blank cell and not a 0. The
        // numeric counts above stay available for the "b/s only" rule in refilllist.
        k.knots[i] = usage.Count_Knots[i] ? QString::number(usage.Count_Knots[i]) : QString();
        k.stitches[i] = usage.Count_Stitches[i] ? QString::number(usage.Count_Stitches[i]) : QString();
        // Stitches and knots are counted and multiplied by their thread length, while backstitch
        // is already a length: 1000 stitches at 0.5, 10 knots at 1 and 20 inches of lines make 530
        // inches.
        const double inches = usage.Count_Stitches[i] * usage.dfStitchLength +
                              usage.Count_Knots[i] * usage.dfKnotLength + usage.Count_BackstitchInches[i];
        // A text handed in by the caller, such as an estimate edited earlier, wins over the
        // calculated one. The skein column follows the same rule with its own list.
        k.estimates[i] = i < estimates.size() && !estimates[i].isEmpty()
                             ? estimates[i]
                             : keyLengthText(inches, chart.palStrands[i], keySettings);
        k.skeinEstimates[i] = i < skeinEstimates.size() && !skeinEstimates[i].isEmpty()
                                  ? skeinEstimates[i]
                                  : keySkeinText(inches, chart.palStrands[i], QLocale());
    }
    return k;
}

QString pdfEstimateHeading(const PdfKeyListOptions& o) {
    return o.estimatesText.isEmpty() ? Strings::get("msEstLength") : o.estimatesText;
}

// Finds the text behind a cell so that an edit can be written straight into the source. The row is
// a position in k.entries, which leads to the palette index. The result is null for the swatch and
// for rows or entries out of range, and it points into k, so it must not be kept once those
// columns are refilled.
QString* pdfKeyCell(PdfKeySource& k, PdfKeyColumn kind, bool skeins, int row) {
    if (row < 0 || size_t(row) >= k.entries.size()) return nullptr;
    const int index = k.entries[size_t(row)];
    if (index < 1 || index > k.palTotalcols) return nullptr;
    std::vector<QString>* column = nullptr;
    switch (kind) {
    case PdfKeyColumn::Swatch: return nullptr;
    case PdfKeyColumn::Number: column = &k.numbers; break;
    case PdfKeyColumn::Name: column = &k.names; break;
    case PdfKeyColumn::Comments: column = &k.comments; break;
    case PdfKeyColumn::Strands: column = &k.strands; break;
    // Lengths and skeins are separate texts, so an edit changes just the one being shown.
    case PdfKeyColumn::Estimate: column = skeins ? &k.skeinEstimates : &k.estimates; break;
    case PdfKeyColumn::Knots: column = &k.knots; break;
    case PdfKeyColumn::Stitches: column = &k.stitches; break;
    }
    return column && size_t(index) < column->size() ? &(*column)[size_t(index)] : nullptr;
}

// Builds the visible table from the source without changing it. The optional kinds list tells the
// caller which column kind stands at each visible position, which it needs to call pdfKeyCell,
// because switched-off columns shift the rest to the left.
KeyListModel refilllist(const PdfKeyListOptions& o, const PdfKeySource& k, std::vector<PdfKeyColumn>* kinds) {
    struct Column {
        PdfKeyColumn kind;
        bool on;
        QString heading;
        bool right;
    };
    const Column all[] = {
        {PdfKeyColumn::Number, o.number, o.numberHeading, false},
        {PdfKeyColumn::Name, o.name, o.nameHeading, false},
        {PdfKeyColumn::Comments, o.comments, o.commentsHeading, false},
        {PdfKeyColumn::Strands, o.strands, o.strandsHeading, true},
        {PdfKeyColumn::Estimate, o.estimate, pdfEstimateHeading(o), true},
        {PdfKeyColumn::Knots, o.knots, o.knotsHeading, true},
        {PdfKeyColumn::Stitches, o.stitches, o.stitchDescription, true},
    };
    KeyListModel m;
    // The colour swatch is always the first column, with a blank heading and empty texts, so
    // position 0 never holds editable text.
    std::vector<PdfKeyColumn> used{PdfKeyColumn::Swatch};
    m.headings << QStringLiteral(" ");
    m.alignments.push_back(0);
    for (const Column& c : all) {
        if (!c.on) continue;
        used.push_back(c.kind);
        m.headings << c.heading;
        m.alignments.push_back(c.right ? 3 : 0);
    }
    const auto text = [](const std::vector<QString>& v, size_t i) { return i < v.size() ? v[i] : QString(); };
    m.rows.reserve(k.entries.size());
    for (const int entry : k.entries) {
        // Entries outside the palette are dropped here. m.entries records the palette index of
        // each row that remains.
        if (entry < 1 || entry > k.palTotalcols) continue;
        const size_t i = size_t(entry);
        m.entries.push_back(entry);
        QStringList row;
        row.reserve(qsizetype(used.size()));
        for (PdfKeyColumn kind : used) {
            switch (kind) {
            case PdfKeyColumn::Swatch: row << QString(); break;
            case PdfKeyColumn::Number: row << text(k.numbers, i); break;
            case PdfKeyColumn::Name: row << text(k.names, i); break;
            case PdfKeyColumn::Comments: row << text(k.comments, i); break;
            case PdfKeyColumn::Strands: row << text(k.strands, i); break;
            case PdfKeyColumn::Estimate: row << text(o.skeins ? k.skeinEstimates : k.estimates, i); break;
            case PdfKeyColumn::Knots: row << text(k.knots, i); break;
            case PdfKeyColumn::Stitches: {
                const qint64 st = i < k.countStitches.size() ? k.countStitches[i] : 0;
                const double bs = i < k.countBackstitch.size() ? k.countBackstitch[i] : 0;
                // A thread with knots besides its lines is not backstitch only.
                const qint64 knots = i < k.countKnots.size() ? k.countKnots[i] : 0;
                // With no full stitches, a thread used for lines alone reads "b/s only". One with
                // lines and 3 knots stays blank, as does an unused thread.
                row << (st != 0                 ? text(k.stitches, i)
                        : bs > 0 && knots == 0 ? QStringLiteral("b/s only")
                                                : QString());
                break;
            }
            }
        }
        m.rows.push_back(row);
    }
    if (kinds) *kinds = used;
    return m;
}

// Writes edited numbers, names and comments back and returns how many palette entries changed, so
// 0 means nothing to save. An entry with both a new number and a new name counts once.
int pdfKeyEditsToPalette(const PdfKeySource& k, Chart& chart) {
    int changed = 0;
    // The chart may have gained or lost colours since the source was made, so only entries present
    // in both are written.
    const int last = std::min(k.palTotalcols, chart.palTotalcols);
    for (size_t p = 1; p <= size_t(std::max(last, 0)); ++p) {
        bool entry = false;
        const auto take = [&entry](const std::vector<QString>& from, size_t i, QString& into) {
            if (i < from.size() && from[i] != into) {
                into = from[i];
                entry = true;
            }
        };
        take(k.numbers, p, chart.palNumber[p]);
        take(k.names, p, chart.palName[p]);
        take(k.comments, p, chart.palInfo[p]);
        changed += entry ? 1 : 0;
    }
    return changed;
}

// ---- per-colour display modes ----

PdfDisplayModeRows pdfDisplayModeRows(int palTotalcols) {
    // Row 0 is the row for the whole palette and starts without a tick; each thread starts in
    // column 0, the normal mode. Three colours give four rows.
    PdfDisplayModeRows rows(size_t(std::max(palTotalcols, 0)) + 1);
    for (size_t r = 1; r < rows.size(); ++r)
        rows[r][0] = true;
    return rows;
}

// Keeps one mode per thread after a click. Row 0 acts on the whole table, other rows on
// themselves; a position outside the table is ignored.
void pdfDisplayModeChanged(PdfDisplayModeRows& rows, int row, int column, bool ticked) {
    if (row < 0 || row >= int(rows.size()) || column < 0 || column > 4) return;
    auto& cells = rows[size_t(row)];
    cells[size_t(column)] = ticked;
    if (row != 0) {
        // Once a single thread is changed, the common row no longer speaks for the whole table, so
        // its tick goes.
        rows[0].fill(false);
        if (ticked) {
            cells.fill(false);
            cells[size_t(column)] = true;
        } else if (std::none_of(cells.begin(), cells.end(), [](bool b) { return b; })) {
            // Removing the last tick returns the thread to the normal mode, so it is never left
            // without one.
            cells[0] = true;
        }
        return;
    }
    // Clearing a tick in row 0 leaves the threads as they are. Setting one gives that mode to each
    // row, row 0 included.
    if (!ticked) return;
    for (auto& r : rows) {
        r.fill(false);
        r[size_t(column)] = true;
    }
}

// Turns the ticks into one number per palette index. Column 0 and a row without ticks both read as
// Normal, as does slot 0, which is no thread. If several were ticked, the lowest column from 1 to
// 4 would win.
std::vector<int> pdfDisplayModes(const PdfDisplayModeRows& rows) {
    std::vector<int> modes(rows.size(), PdfDialogChoices::Normal);
    for (size_t r = 1; r < rows.size(); ++r)
        for (int c = 1; c < 5; ++c)
            if (rows[r][size_t(c)]) {
                modes[r] = c;
                break;
            }
    return modes;
}
