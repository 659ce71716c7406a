#pragma once
// The arithmetic of a printout, apart from any device: the page picture's scale factor and size,
// the cell size and rows of a chart page, the cut of a cell range into pages, the key lines of a
// key page, the printed stitch size and the page map's zoom.
#include <QList>
#include <QSize>
#include <QString>

class QPrinter;

// A page set-up as printing reads it: the whole sheet in printer dots and the resolutions.
struct PageSetupInfo {
    double width = 0; // dots
    double height = 0;
    double hres = 72; // dots per inch
    double vres = 72;
};

PageSetupInfo pageSetupOf(const QPrinter& printer);

// Pixels per inch of paper of the page picture are 144 times this factor. Preview: 3, or 1 for a
// sheet wider than 22 inches. Printer: one step per 150 dpi from 1 to 3 (below 100 dpi 3, or 2
// for a sheet wider than 22 inches). An override above 0 replaces either.
double previewScaleFactor(const PageSetupInfo& ps, double overrideQuality);
double printerScaleFactor(const PageSetupInfo& ps, double overrideQuality);

// The page picture: the sheet at 144 x factor pixels an inch, 0.45 inch off its longer side. The
// height is measured with heightRes (the vertical resolution, or the horizontal one on a
// printer's first try).
QSize pagePictureSize(const PageSetupInfo& ps, double factor, double heightRes);

// One chart page's measures on a page picture W x H.
struct ChartPageLayout {
    double unit = 0;     // cell width before scaling
    double cellW = 0;    // cell width in pixels
    int cell = 0;        // the cell size the renderer draws with
    double cellH = 0;    // cell height in pixels (the view's cell proportions)
    double leftEdge = 0; // the left margin in pixels, untruncated (the key pages' margin)
    int offX = 0;
    int offY = 0;
    int rows = 0;     // chart rows on a page
    int keyLines = 0; // key lines on a key page
};

struct ChartPageInputs {
    int width = 0; // page picture
    int height = 0;
    double scale = 1;
    int margin = 0;    // cells of margin on each side
    int columns = 0;   // chart columns on a page
    double aspect = 1; // cell height over cell width
    bool title = false;
    bool copyright = false;
    int keyFontSize = 18;
};

ChartPageLayout chartPageLayout(const ChartPageInputs& in);

// The pages across (or down) a range first..last: each page's first cell and its span (the page
// shows first .. first + span). A page takes `per` cells and repeats `overlap` of its neighbour's;
// pages follow while cells are left that no page has shown. Needs 0 <= overlap < per.
struct PageSpan {
    int first = 0;
    int span = 0;
};
QList<PageSpan> pageSpans(int first, int last, int per, int overlap);

// Why a layout cannot be printed (the page loops would never end); empty when it can.
QString overlapRefusal(int overlap, int columns, int rows);
QString keyLinesRefusal(int keyLines);

// The footer's mark of the page on the left: " " for the first page of a row of pages, else
// "< " and the number of the page to the left.
QString prevOnLeftLabel(bool firstOfRow, int pagesMade);

// The printed size of one cell in inches, as the print settings window shows it.
double printedStitchInches(const PageSetupInfo& ps, int pictureWidth, double cellW);
QString stitchSizeText(double inches, bool metric);

// The key items split over key pages: every page but the last holds keyLines - 1 items, the last
// the rest (up to keyLines). An empty key still gets one page. Needs keyLines >= 2.
struct KeyPageSpan {
    int first = 1; // 1-based key item
    int rows = 0;
};
QList<KeyPageSpan> keyPageSpans(int items, int keyLines);

// The page map's zoom and thumbnail cells for pages w0 x h0 (the quarter-size copies), nx across
// and ny down, on a picture gw x gh: at most 80 % of its width and 90 % of its height.
struct PageMapLayout {
    double zoom = 20;
    int gapX = 0;
    int thumbW = 0;
    int gapY = 0;
    int thumbH = 0;
    int left = 0;
};
PageMapLayout pageMapLayout(int w0, int h0, int nx, int ny, int gw, int gh);

// A page file of an earlier preview: "Page", digits, ".png", in any case.
bool isPageFileName(const QString& name);
QString pageFileName(int pageNumber);

// A range the print window prints: at least two columns and two rows.
bool printableRange(int x1, int y1, int x2, int y2);
