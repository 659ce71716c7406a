#pragma once
// The pattern book's chart pages: from the export's own copy of a chart, the export options and the
// dialog's choices to a PDF file and its page count. Sees no window: the caller hands in what the
// dialog and the application preferences say, and the cell pictures over the same chart copy.
#include <QColor>
#include <QHash>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "pdf/PdfKeyPages.h"

class Chart;
class PDFSettings;
class SymbolTiles;

// What the export dialog's controls say (not kept in the settings).
struct PdfDialogChoices {
    enum DisplayMode { Normal = 0, Alt, Pale, Grey, White };
    std::vector<int> displayModes;        // by palette index; a missing entry is Normal
    std::optional<bool> FromBott = false; // none: the dialog has no such control and nothing is written
    std::array<bool, 8> chkOptions{};     // the chart styles ticked, by style number
    KeyListModel keyList;
    double keyFontSize = 10;
    int sorter = 0;
    bool chkSorter = false; // the thread-sorter pages follow the book
    // The key's thread numbers and names by palette entry as the dialog shows them, edits
    // included; empty: the palette's.
    std::vector<QString> keyNumbers, keyNames;
    QString windowTitle; // the chart window's title: the sorter's name line when the chart has no title
};

// Application preferences and services the export reads.
struct PdfExportPrefs {
    bool bUseTTFFontsForPDF = false; // symbols as characters of the symbol font
    bool printclothcolor = false;    // empty cells in the cloth colour rather than white
    bool bhighliteBMP = false;       // one "." under every stitched cell, for searching
    bool bBigCloth = false;          // one cloth tile per 2 x 2 cells
    int bLinesEveryInch = 10;        // cells between thick grid lines; 0 = every inch
    double dfIsDark = 0.5;
    QString fontname = QStringLiteral("Arial");
    QString symbolFont; // empty: the bundled symbol font
    QString progName = QStringLiteral("Kestrova");
    QHash<QString, QString> dicOverRides; // thread number without spaces -> "symbol~W|B"
    QImage clothTile;                     // null: the built-in cloth
    QImage woodpic;                       // under a plastic chart's cut-away canvas; null: the built-in wood
    // Marks and furniture.
    int iBSDivide = 5;                 // backstitch width: the cell width over this, more strands wider
    bool bBSGrey = false;              // backstitches in grey
    bool bShowBSinPreview = true;      // backstitches on the preview page
    bool DashLinesbecomeSolid = false; // patterned lines solid in the block and stitched looks
    int BLines = 0;                    // line ends: 0 none, 1 squares, 2 squares with a white centre
    QString stitchDescription;         // what a stitch count is called: the backstitch key's amount heading
    bool bOutlines = true;             // block marks outlined
    QImage mLogopic;                   // the "<<logo>>" comment box; null draws nothing
    QString folderTemp;                // where "Thumb.PNG" goes; empty: none is written
    bool bDebug = false;               // a message at the marked steps
    // Between pages; true from cancelled stops the export as a failure does.
    std::function<void()> processEvents;
    std::function<bool()> cancelled;
    // A message for the user (the page does not fit, the file cannot be written).
    std::function<void(const QString&)> showMessage;
    // The document's error reports; null logs them.
    std::function<int(int, const QString&, int)> errorEvent;
    // After each chart page, with the page's number in the document.
    std::function<void(int)> pageDone;
};

// The colours the PDF shows per palette index, from the display modes; the chart keeps its own.
struct PdfColours {
    std::array<QColor, 258> own;        // the chart's colours
    std::array<QColor, 258> shown;      // what the pages show
    std::array<bool, 258> needsWhite{}; // a symbol on this colour is white
};
PdfColours pdfColours(const Chart& chart, const std::vector<int>& displayModes, double dfIsDark,
                      const QHash<QString, QString>& overrides);

// Page size of a size caption by its first two letters, and the code of the library.
int pdfPageFormatCode(const QString& pageSize);
QSizeF pdfPageSizeFor(int code); // portrait, points

// Where the whole chart goes on one page: cell size, rows per page, origin.
struct PdfRunGeometry {
    double usableWidth = 0, usableHeight = 0, squareSize = 0, squareSizeY = 0;
    double topMargin = 0, leftMargin = 0, titleBand = 0;
    int gmaxhei = 0;
};
PdfRunGeometry pdfRunGeometry(QSizeF page, const PDFSettings& s, int chartWidth, int chartHeight,
                              bool titlePrinted);

// A chart page's capacity in one style of the regular pass.
struct PdfCapacity {
    double usableWidth = 0, usableHeight = 0, squareSize = 0, squareSizeY = 0;
    double topMargin = 0, leftMargin = 0, titleBand = 0;
    int gmaxhei = 0, rowsPerPage = 0, colsPerPage = 0;
};
PdfCapacity pdfPageCapacity(QSizeF page, const PDFSettings& s, int chartHeight, bool titlePrinted,
                            bool fitWidthOnePage, bool keyOnEveryPage, int keyRows, int keyRowHeight = 16);

// One band of rows or columns of the division into pages, ends included.
struct PdfBand {
    int first = 0;
    int last = 0;
    bool overlap = false; // begins with cells repeated from the band before
};
// perPage must be at least 1; an overlap of perPage or more is cut to perPage - 1 so that every
// band moves on.
std::vector<PdfBand> pdfPageBands(int total, int perPage, int overlap, bool flagWithoutOverlap);

// Writes the chart pages of every ticked style (and the preview page) into target, or, when
// countOnly, into a temporary file that is deleted; returns the page count, 0 on failure or cancel.
// The book goes to a temporary file beside target and replaces it only when complete. chart and
// tiles are the export's own (the chart's palette shows the display colours while the run lasts
// and is put back); the settings are read, never changed: a narrow chart's book leaves the width
// setting as the user chose it.
int exportPdfBook(Chart& chart, SymbolTiles& tiles, const PDFSettings& settings, const PdfDialogChoices& choices,
                  const PdfExportPrefs& prefs, const QString& target, bool countOnly);
