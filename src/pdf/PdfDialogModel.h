#pragma once
// What the PDF export dialog works out without its widgets: the page-layout preview, the printed
// square size, the finished-size text, the hand-over of its controls into PDFSettings and the
// pipeline's choices, the key list and the per-colour display modes. The dialog takes a snapshot of
// its controls and hands it in here, so every rule is testable without a window.
#include <QColor>
#include <QLocale>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

#include "pdf/PdfExport.h"

class Chart;
class PDFSettings;
struct ChartUsage;
struct UsedArea;

// ---- page layout ----

// The page-size rows of the dialog, in order: portrait and landscape of each size.
QStringList pdfPageSizeRows();

// The page rectangle and margin bands of the page-layout preview, in preview points.
struct PdfPreviewLayout {
    QRect page;
    double marginleft = 0, Marginright = 0, Margintop = 0, marginbottom = 0;
};

// Fits the preview of width w and height h to page-size row `row` and the settings' margins. A row
// without a page size (none selected) leaves layout as it is and returns false.
bool shapechange(int row, int w, int h, const PDFSettings& settings, PdfPreviewLayout& layout);

// Page width in points of a page-size caption (its first two letters, and "andscape" after them).
double pdfPageWidthPoints(const QString& caption);

// The printed size of one chart square in points for `across` stitches on a page of `caption`.
double updatestitchsize(const QString& caption, const PDFSettings& settings, int across);
// "0.114/inch" (decimals 3) or "0.11/inch" (2); empty for a size that is not above 0.
QString squareSizeText(double squareSize, int decimals);

// The finished size of the used area: "10.0 x 5.0 in.  @  14.0 h.p.i" or in centimetres.
QString GetInfo(const UsedArea& used, int chartWidth, int chartHeight, double hpival, bool metric);

// Where the page-map thumbnail of width x height pixels goes in the 300 x 300 thumbnail pane.
QRectF pdfThumbnailRect(int width, int height);

// ---- hand-over ----

inline constexpr int kPdfKeyColumnsKept = 9; // keywidth0 .. keywidth8
inline constexpr int kPdfIncludeRows = 9;    // the stitch kinds that may be left out

// The dialog's controls at one moment, as the user sees them.
struct PdfDialogSnapshot {
    // page layout
    int pageRow = 0;
    QString pageCaption = QStringLiteral("A4");
    QString marginLeft, marginRight, marginTop, marginBottom; // in the unit shown
    QString widthText = QStringLiteral("60");
    bool usedOnly = false;
    // chart styles, grid, numbering
    std::array<bool, 8> options{};
    bool grid = true, dashed = true;
    int thickRow = 3, thinRow = 4;
    QString thickText = QStringLiteral("0.7"), thinText = QStringLiteral("1");
    bool fromBott = false, centres = true, numbers = true, pages = false, copyrite = false, title = true;
    QString xOffsetText = QStringLiteral("0"), yOffsetText = QStringLiteral("0");
    // preview, cover, sorter
    bool colorways = false, printMap = false;
    int previewRow = 0;
    bool cover = false, coverFooter = false, sorter = false;
    QString coverFile, coverFileFooter;
    // key
    bool skeins = false, sizeWanted = false;
    QString commentsText, nameText, numberText, estimatesText, sizeDetails;
    bool key = true, beads = true, comments = true, estimate = true, knots = false, name = true,
         number = true, stitches = true, strands = true, keyPerPage = false, backsKey = true;
    std::vector<int> keyWidths; // actual column widths of the key list
    // document information
    QString author, jpgText = QStringLiteral("100"), notes;
    std::array<bool, kPdfIncludeRows> included{true, true, true, true, true, true, true, true, true};
};

// What the hand-over writes into the chart being exported.
struct PdfChartHandOver {
    int xoffset = 0;
    int yoffset = 0;
    QString pdfNotes;
};

// A margin text in the unit shown, read in the user's number format, in millimetres; 0 for a
// text that is no number or a negative one.
double pdfMarginMm(const QString& text, bool metric, const QLocale& locale = QLocale());
// Stitches across a page from the width field: "all" in any case is 999, else the whole part of
// the leading number.
int pdfWidthFromText(const QString& text);
// A number offset from its popup text, held to -9..9.
int pdfOffsetFromText(const QString& text);
// keywidth0 .. keywidth8 by column.
int& pdfKeyWidth(PDFSettings& settings, int column);

// Stores the snapshot in the settings and the chart hand-over, then asks (ask returns true for yes)
// about thin lines too pale or too thin to print and mends them on yes.
void setupforPDFGenerate(PdfDialogSnapshot snapshot, bool metric, PDFSettings& settings,
                         PdfChartHandOver& chart, const std::function<bool(const QString&)>& ask,
                         const QLocale& locale = QLocale());

// The book's choices the settings keep, once the dialog has handed its controls over (or as stored
// when no dialog is shown): the chart styles, numbering from the bottom, the thread sorter. The one
// place the two roads to the book meet.
PdfDialogChoices pdfChoicesFromSettings(const PDFSettings& settings);

// ---- key list ----

enum class PdfKeyColumn { Swatch, Number, Name, Comments, Strands, Estimate, Knots, Stitches };

// The key options and headings the list is built from.
struct PdfKeyListOptions {
    bool number = true, name = true, comments = true, strands = true, estimate = true, knots = false,
         stitches = true, skeins = false;
    QString numberHeading, nameHeading, commentsHeading, strandsHeading, estimatesText, knotsHeading,
        stitchDescription;
};

// Per palette index 0 .. 257, the texts each key column shows, and the counts that decide the
// stitches column and the swatch. The dialog keeps one and edits go into it.
struct PdfKeySource {
    int palTotalcols = 0;
    std::vector<int> entries; // the entries the key lists, in palette order
    std::vector<QString> numbers, names, comments, strands, estimates, skeinEstimates, knots, stitches;
    std::vector<qint64> countStitches, countKnots;
    std::vector<double> countBackstitch;
};

// From the chart's palette and a whole-chart usage count (of the book's own copy, layers merged);
// the estimates from the given texts, or from the usage when a text is empty. The key lists every
// palette entry, an unused one with empty counts.
PdfKeySource pdfKeySource(const Chart& chart, const ChartUsage& usage, const std::vector<QString>& estimates,
                          const std::vector<QString>& skeinEstimates, bool metric);

// Rebuilds the key list: the swatch column, then the ticked columns in their fixed order, one row per
// entry the source lists. kinds gets each column's kind, so edits find their data without reading headings.
KeyListModel refilllist(const PdfKeyListOptions& options, const PdfKeySource& source,
                        std::vector<PdfKeyColumn>* kinds = nullptr);
// The estimate heading the list shows.
QString pdfEstimateHeading(const PdfKeyListOptions& options);
// The stored text an edit of a cell of that kind and key row goes to; null for the swatch column or
// a row the key does not have.
QString* pdfKeyCell(PdfKeySource& source, PdfKeyColumn kind, bool skeins, int row);

// Writes key edits of thread numbers, names and comments back into the palette, entry by entry;
// returns the entries changed.
int pdfKeyEditsToPalette(const PdfKeySource& source, Chart& chart);

// ---- per-colour display modes ----

// Row 0 applies a mode to all; rows 1.. are palette entries. Column c (0..4) is mode c.
using PdfDisplayModeRows = std::vector<std::array<bool, 5>>;
PdfDisplayModeRows pdfDisplayModeRows(int palTotalcols);
// The box (row, column) was changed to `ticked` by the user: keeps one mode per palette row.
void pdfDisplayModeChanged(PdfDisplayModeRows& rows, int row, int column, bool ticked);
// The pipeline's modes by palette index (entry 0 unused).
std::vector<int> pdfDisplayModes(const PdfDisplayModeRows& rows);
