#pragma once
// The pages that follow the chart pages of a pattern book: the thread key and the tables after it,
// the colourways page and the thread sorter. Each starts from the page its caller left open and
// says how many pages it added, so no two pages share a number.
#include <QString>
#include <QStringList>

#include <vector>

class Chart;
class Dynapdf;
class DynaPDFGraphics;
class PDFSettings;
class SymbolTiles;
struct PdfColours;
struct PdfExportPrefs;

// The key list as the export dialog lays it out; the thread key table repeats it row for row and
// column for column, scaled to the page. Built by the dialog, or by hand in tests.
struct KeyListModel {
    QStringList headings;          // column 0, the swatch column, is " "
    std::vector<QStringList> rows; // row r stands for palette entry r + 1
    std::vector<int> widths;       // column widths as laid out in the dialog
    std::vector<int> alignments;   // per column: 0 default, 1 left, 2 centre, 3 right
    int listWidth = 0;             // the dialog control's width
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
};

struct PdfKeyResult {
    int pagesAdded = 0;    // pages appended after the one that was open on entry
    bool complete = true;  // false: a table failed part-way (logged); the book is incomplete
};

// The key tables on the open page and on pages it adds; returns with its last page open.
PdfKeyResult saveasPDF_DrawListBox(const PdfKeyContext& run, const KeyListModel& keyList, int topY,
                                   int reserved, int hatchExtent, int keyFontSize, int pageNumber);
// The colourways table on the open page and on pages it adds; returns with its last page open.
PdfKeyResult saveasPDF_DrawColorways(const PdfKeyContext& run, int fontSize, int pageNumber);
// Appends its own pages and ends the last; no page is open when it returns.
PdfKeyResult SaveAsPDFSorter(DynaPDFGraphics& gfx, const PdfKeyContext& run, int pageFormatCode,
                             int drawMode);
