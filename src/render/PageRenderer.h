#pragma once
// Drawing any rectangle of a chart onto a page, an export picture or a viewport in one of the page
// styles, with the grid, numbers, centre marks, backstitch layer, footer, title and overlap shading.
// Headless: the chart, its view state, its cell pictures and the settings come in; a QPainter goes
// out. Print, the PDF pattern book and the picture exports call it.
#include "render/RenderSettings.h"

#include <QColor>
#include <QString>

#include <functional>

class Chart;
class DesignViewState;
class QPainter;
class SymbolTiles;

// Page style codes: 0 blocks, 1 symbols, 2 colour symbols, 3 symbols on colour, 4 stitched look,
// 5 tent stitches, 6 canvas, 7 dyed canvas, 99 no cells.
enum PageStyle : int {
    kPageBlocks = 0,
    kPageSymbols = 1,
    kPageColourSymbols = 2,
    kPageSymbolsOnColour = 3,
    kPageStitched = 4,
    kPageTent = 5,
    kPageCanvas = 6,
    kPageDyedCanvas = 7,
    kPageNoCells = 99,
};

// Application preferences the page renderer reads, beyond the screen renderer's.
struct PagePrefs {
    bool bprintRealCols = false; // real thread colours rather than the alternate ones
    int printthick = 3;          // thick grid pen, pixels at 144 dpi
    int printthin = 2;           // thin grid pen
    bool printclothcolor = false;
    bool bPrintCentres = true;
    bool chkGrid = true;
    bool printRowNumbers = true;
    bool bShowPageNo = true;
    bool printtitle = true;
    bool lighten = false;
    QColor pdfOverlapColor = QColor(0, 0, 0);
    int pdfOverlap = 0;                // rows and columns repeated from the neighbouring pages (shaded)
    bool mPdfCopyrite = false;         // the chart's copyright line at the bottom right
    bool bBSGrey = false;              // backstitch lines in grey
    bool DashLinesbecomeSolid = false; // dashed backstitches solid in the colour styles (0, 4, 5)
};

// One call's arguments, in the order callers think of them.
struct PageRenderArgs {
    int x1 = 0; // first column
    int y1 = 0; // first row
    int nx = 0; // columns x1 .. x1 + nx are drawn, both ends included
    int ny = 0; // rows y1 .. y1 + ny
    int cell = 16;
    int offX = 0;
    int offY = 0;
    int fixedPens = 0; // above 0: screen pens of fixed widths; else the print preferences' widths
    double centreX = 0;
    double centreY = 0;
    int pageIndex = 0; // 0-based; the footer shows pageIndex + 1
    int type = kPageBlocks;
    QString title;
    bool colOverlap = false;
    bool rowOverlap = false;
    bool showFooter = false;
    int totalW = 0; // column span of the whole printed range
    int totalH = 0; // row span of the whole printed range
};

// What one page render draws from. The renderer changes the view's bAsTentStitch only for the call;
// the tiles may be rebuilt (canvas tiles for the dyed-canvas style) and the cloth tile re-made.
// The cells are drawn from tiles.ColSyms and ColSymsRev, which the caller builds for the style
// first (create_col_sym with the style; the stitched looks with settings.nDiamondStyle as the look,
// tent stitches with tiles.bAsTentStitch set); black symbols come from settings.colsymsorig. The
// chart is never changed: the cloth prints in its own colour in both colour sets.
struct PageSource {
    Chart& chart;
    DesignViewState& view;
    SymbolTiles& tiles;
    RenderSettings& settings; // centralclothpic may be replaced by the cloth step
    PagePrefs prefs;
    int ptopleftx = 0; // origin of the printed rectangle: rows and columns are numbered from it
    int ptoplefty = 0;
    QString prevonleft;                   // the previous-page mark of the page being drawn
    bool PretendKnit = false;             // knitting labels on a chart that is not a knitting chart
    bool bWithSymbolsinTheMiddle = false; // the symbol over each round bead
    // Shows "An error occurred while drawing page"; logged only when not set.
    std::function<void(const QString&)> showError;
};

// Draws one page. Never throws: a failure shows its message, keeps what was drawn and returns.
// A null g is logged and then fails as any drawing failure. The painter's own state (pen, font,
// hints) is as it was afterwards. Codes 5 and 6 re-map to 4 with tent stitches and to 5; the centre
// line and markers go to the absolute column and row Floor(centreX) and Floor(centreY).
void renderpage(PageSource& src, QPainter* g, const PageRenderArgs& a);
