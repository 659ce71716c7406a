#pragma once
// What a chart page of the pattern book gets over its cells: the chart's marks (blocks, lines,
// knots and beads), then the furniture (comment boxes, picture layers, the white margin masks with
// the row and column numbers, the page texts and the small colour key). Everything is placed by
// chart position relative to the page's first cell; the masks cut the page back to its chart area.
#include <QColor>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class Chart;
class Dynapdf;
class DynaPDFGraphics;
class PDFSettings;
class SymbolTiles;
struct PdfColours;
struct PdfExportPrefs;

// One chart page (or the preview page) as the stages see it.
struct PdfPageFrame {
    Dynapdf* pdf = nullptr;
    DynaPDFGraphics* gfx = nullptr;
    int firstCol = 0, firstRow = 0; // the page's first chart cell
    int pageCols = 0, pageRows = 0; // cells shown on this page
    int colsPerPage = 0, rowsPerPage = 0;
    double squareSize = 0, squareSizeY = 0;
    double leftMargin = 0, topMargin = 0, titleBand = 0;
    int drawMode = 0; // 0 blocks, 1/2 font symbols, 3 cell pictures, 6 canvas
    int style = 0;    // the chart style of the page's cells (0 in the preview pass)
    bool thumbPass = false, stitchedLook = false, usingTTF = false, usingColorTTF = false;
    int pageCounter = 0; // the page's number within its style

    double chartTop() const { return titleBand + topMargin; }
    double x(double col) const { return leftMargin + (col - firstCol) * squareSize; }
    double y(double row) const { return chartTop() + (row - firstRow) * squareSizeY; }
};

// What the stages share over one export: the colours, the symbol font and the per-colour knot
// pictures, made on first use and kept for the whole export (made again only for a pass that
// shows the thread in another colour).
struct PdfMarkResources {
    const PdfColours* colours = nullptr;
    SymbolTiles* tiles = nullptr;
    QString symbolFont;
    QString fontName = QStringLiteral("Arial");
    std::array<QImage, 258> knotPics;
    std::array<QColor, 258> knotPicColours; // the colour each knot picture was made in
    std::array<QString, 258> threadLabels; // short label per palette index, 0 empty
    std::array<bool, 258> beadOnly{};      // beads and no stitches: a bead in the page key
    std::vector<int> pageKeyEntries;       // what the key on every page lists: the key pages' threads
    double titleFontSize = 20, titleX = 0;
    bool numberFromBottom = false;
};

// ---- pure rules ----

// Width and height of a block mark of that kind at the cell size; none when the kind is no block.
std::optional<QSizeF> pdfBlockMarkSize(qint64 kind, double squareSize, double squareSizeY);
// The diameter of a sequin, button or bead of that kind for one inch of fabric at chart scale; 0
// for a kind of that range without a size, none for any other kind.
std::optional<double> pdfDiscDiameter(qint64 kind, double inch);
// The dash text of a pattern such as "31" at a line width: first digit times the width, then the
// last digit times 1.2 times the width, each rounded, each followed by a space ("6 2 ").
QString pdfDashText(const QString& pattern, double lineWidth);
// The numbers of a dash text, in points.
QList<double> pdfDashLengths(const QString& dashText);
// Whether a point mark at (x, y) cells is drawn on the page: one cell before the first column and
// row up to the far edge of the page's nominal size, so that a mark on the line between two pages
// shows on the first of them.
bool pdfPointMarkOnPage(double x, double y, const PdfPageFrame& page);
// The short label of a thread: its number, or when that is blank the first ten letters of its
// name; runs of spaces become one.
QString pdfThreadLabel(const QString& number, const QString& name);
// The row or column number texts of a page: (offset in cells from the page's first cell, text).
struct PdfPageNumber {
    int index = 0;
    QString text;
};
std::vector<PdfPageNumber> pdfColumnNumbers(int firstCol, int pageCols, int chartWidth, bool reversed);
std::vector<PdfPageNumber> pdfRowNumbers(int firstRow, int pageRows, int chartHeight, bool reversed);

// ---- the stages, in page order ----

void pdfDrawBlockMarks(const PdfPageFrame& page, const Chart& chart, const PdfMarkResources& res,
                       const PDFSettings& s, const PdfExportPrefs& prefs);
void pdfDrawBackstitches(const PdfPageFrame& page, const Chart& chart, const PdfMarkResources& res,
                         const PdfExportPrefs& prefs);
void pdfDrawPointMarks(const PdfPageFrame& page, const Chart& chart, PdfMarkResources& res,
                       const PDFSettings& s, const PdfExportPrefs& prefs);
void pdfDrawCommentBoxes(const PdfPageFrame& page, const Chart& chart, const PDFSettings& s,
                         const PdfExportPrefs& prefs, const QString& fontName);
void pdfDrawLayerPictures(const PdfPageFrame& page, const Chart& chart, const PDFSettings& s);
void pdfDrawMasksAndNumbers(const PdfPageFrame& page, const Chart& chart, const PDFSettings& s,
                            const PdfMarkResources& res);
void pdfDrawPageTexts(const PdfPageFrame& page, const Chart& chart, const PDFSettings& s,
                      const PdfMarkResources& res);
void pdfDrawPageKey(const PdfPageFrame& page, const Chart& chart, const PDFSettings& s,
                    const PdfMarkResources& res);

// The French knot picture of a colour: a dark knot on white, recoloured once.
QImage pdfKnotPicture(const QColor& colour);
