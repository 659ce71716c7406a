#pragma once
// The pages that follow the chart pages of a pattern book: the thread key and the tables after it,
// the colourways page and the thread sorter. Each starts from the page its caller left open and
// says how many pages it added, so no two pages share a number.
#include <QImage>
#include <QString>
#include <QStringList>

#include "chart/ColourwayTables.h"

#include <functional>
#include <memory>
#include <vector>

class Chart;
class Dynapdf;
class DynaPDFGraphics;
class PDFSettings;
class PdfTable;
class SymbolTiles;
struct ChartUsage;
struct FoundBead;
struct PdfColours;
struct PdfExportPrefs;

// The key list as the export dialog lays it out; the thread key table repeats it row for row and
// column for column, scaled to the page. Built by the dialog, or by hand in tests.
struct KeyListModel {
    QStringList headings;          // column 0, the swatch column, is " "
    std::vector<QStringList> rows; // one per thread the key lists
    std::vector<int> entries;      // the palette entry of each row; empty: row r is entry r + 1
    std::vector<int> widths;       // column widths as laid out in the dialog
    int listWidth = 0;             // the dialog control's width; 0: the columns' sum
    std::vector<int> alignments;   // per column: 0 default, 1 left, 2 centre, 3 right

    int entryOf(int row) const { return size_t(row) < entries.size() ? entries[size_t(row)] : row + 1; }
};

// What the key pages read of the running export. The chart is the export's own copy.
struct PdfKeyContext {
    Dynapdf* pdf = nullptr;
    const Chart* chart = nullptr;
    const PDFSettings* settings = nullptr;
    const PdfExportPrefs* prefs = nullptr;
    SymbolTiles* tiles = nullptr;        // the per-colour cell pictures of the run
    const PdfColours* colours = nullptr; // the colours the pages show
    int drawMode = 1;                    // of the last chart style drawn
    bool usingTTF = false;               // symbols as characters of the symbol font
    bool usingColorTTF = false;
    int pageFormatCode = 1;
    const ChartUsage* usage = nullptr; // the key's counts; none: counted here over the whole chart
    int bLines = 0;                    // backstitch sample line end: 0 none, 1 filled, 2 hollow square
    QString stitchDescription;         // heading of the amount column without estimates
    QString windowTitle;               // the sorter's name line when the chart has no title
    // The key's thread numbers and names by palette entry, as the user left them; null or short:
    // the palette's.
    const std::vector<QString>* keyNumbers = nullptr;
    const std::vector<QString>* keyNames = nullptr;
};

struct PdfKeyResult {
    int pagesAdded = 0;    // pages appended after the one that was open on entry
    bool complete = true;  // false: a table failed part-way (logged); the book is incomplete
};

// The header and footer of a key page: title, size details (or secondLine when not null),
// copyright and page number. Returns the top of the free area below the header.
int KeyPageFurniture(Dynapdf& pdf, const Chart& chart, const PDFSettings& settings, const QString& fontName,
                     int keyFontSize, int pageNumber, const QString& secondLine = QString());

// The key tables on the open page and on pages it adds; returns with its last page open.
PdfKeyResult saveasPDF_DrawListBox(const PdfKeyContext& run, const KeyListModel& keyList, int topY,
                                   int reserved, int hatchExtent, int keyFontSize, int pageNumber);
// The colourways table on the open page and on pages it adds; returns with its last page open.
PdfKeyResult saveasPDF_DrawColorways(const PdfKeyContext& run, int fontSize, int pageNumber);
// Appends its own pages and ends the last; no page is open when it returns. chartStyle is the
// style whose pages were drawn last (0 blocks ... 7 diamonds); it decides what a card shows.
PdfKeyResult SaveAsPDFSorter(DynaPDFGraphics& gfx, const PdfKeyContext& run, int pageFormatCode,
                             int chartStyle);

// The amount column of a backstitch row: skeins (inches x strands over a skein's 1728
// strand-inches, two decimals) with estimates, else lines and daisies as a whole number.
QString backstitchAmount(bool estimate, double inches, qint64 strands, double lines, double daisies);
// The thread key's column widths, one slot more than the list has columns: the list's widths scaled
// by tableWidth over the list's width, so the page shows the proportions the user set in the dialog.
// Columns the user widened past the control are narrowed together so the table stays inside the
// page. The table then widens a column too narrow for one of its words (PdfTable::FitColumnsToWords).
std::vector<int> keyColumnWidths(const KeyListModel& list, int tableWidth);
// The picture of a bead key row (bugle beads a tube, other kinds a round bead), fontSize x 4
// pixels square, and the width it is shown at in points.
QImage beadKeyPicture(const FoundBead& bead, int fontSize, double& width);
// The thread key table, filled and styled but not drawn, for a page as wide as the open one.
// Throws where the key would stop (a colour without its cell picture, an index past the palette).
std::unique_ptr<PdfTable> saveasPDF_ThreadKeyTable(const PdfKeyContext& run, const KeyListModel& keyList,
                                                   int hatchExtent, int keyFontSize);
// Whether the notes, next after a table whose last part left yd, start a page of their own.
bool notesStartNewPage(double yd, double avail);
// The whole chart as colour blocks in colourway 0 (the chart's colours) to 3, scaled to 200 x 200.
QImage colourwayOverview(const Chart& chart, const ColourwayColours& colours, int colourway,
                         const std::function<void(const QString&)>& showError = {});

// Where the sorter's cards go on a page of the given drawable size.
struct SorterLayout {
    int columns = 4; // cards across, 2 to 5
    int rows = 0;    // cards down a column
    double headingSize = 0, nameSize = 0;
    int top = 0, gap = 0, cardWidth = 0;
    double left = 0;
};
SorterLayout sorterLayout(double width, double height, double leftMargin, double rightMargin, int sortcols);
