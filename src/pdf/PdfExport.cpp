/*
 * Turns a chart into a PDF book: cover, preview page, the pages of the ticked styles with their
 * keys, page map and closing pages. exportPdfBook settles the file, saves the shared palette and
 * drives one BookRun: begin prepares colours and labels, then run draws the book from front to
 * back. The free functions hold the arithmetic for colours, paper, square sizes and page bands,
 * and the run keeps their results in its fields for the page being drawn. The map's small pictures
 * are drawn on a second thread by copies of the run that read the same chart and tiles, so that
 * thread must finish before either changes. ExportStop carries a stop from inside the run to
 * exportPdfBook, which turns it into a message, if it has one, and a page count of 0.
 */
#include "pdf/PdfExport.h"

#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/Chart.h"
#include "pdf/DynaPDFGraphics.h"
#include "pdf/PDFSettings.h"
#include "pdf/PdfChartPage.h"
#include "pdf/PdfPageMap.h"
#include "pdf/PdfPageSetup.h"
#include "pdf/PdfSymbols.h"
#include "platform/Dynapdf.h"
#include "platform/FileReplace.h"
#include "render/ClothAndCanvasPictures.h"
#include "render/DesignViewState.h"
#include "render/RenderSettings.h"
#include "render/SymbolFont.h"
#include "render/SymbolTiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QPainter>
#include <QTemporaryFile>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>

namespace {

// Millimetres to PDF points, 72 to the inch: a margin of 25.4 mm gives 72, one of 10 mm about
// 28.3.
double mm(double v) {
    return v * 72.0 / 25.4;
}
// The strongest channel alone decides, from 0 to 1, so pure blue counts as bright as white (1.0)
// while a dark red of 128, 0, 0 gives about 0.5. The results are compared with prefs.dfIsDark, so
// a change here moves the border between black and white symbols.
double brightness(const QColor& c) {
    return qMax(c.red(), qMax(c.green(), c.blue())) / 255.0;
}
// A title made of blanks counts as none, so no room is kept for it even when the user asked for
// titles. The geometry functions and the front page take this answer, which keeps reserved room
// and drawn text in step.
bool isTitlePrinted(const PDFSettings& s, const Chart& chart) {
    return s.pdfTitleWanted && !chart.ChartTitle.trimmed().isEmpty();
}
bool isFooterPrinted(const PDFSettings& s) {
    return s.m_PdfPagenos || s.mPdfCopyrite;
}

// A failure that ends the export with a message for the user.
struct ExportStop {
    // Empty together with writeFailure when the user cancelled: the export then ends without a
    // message and reports 0 pages.
    QString message;
    QString writeFailure = {}; // the document's failed write in words; the message names the book
};

} // namespace

// Works out three things per palette entry: its own colour, the colour shown under its display
// mode, and whether a symbol on top must be white. It only reads the chart; prepare later copies
// the shown colours into the palette, so this must run while the palette still holds the chart's
// own.
PdfColours pdfColours(const Chart& chart, const std::vector<int>& displayModes, double dfIsDark,
                      const QHash<QString, QString>& overrides) {
    PdfColours out;
    for (int i = 0; i < 258; ++i) {
        out.own[size_t(i)] = chart.palRGB[size_t(i)];
        out.shown[size_t(i)] = chart.palRGB[size_t(i)];
    }
    // Entry 0 and the slots above the palette's count keep their own colour and get no display
    // mode, whatever the mode list holds.
    const int last = qBound(0, chart.palTotalcols, 256);
    for (int i = 1; i <= last; ++i) {
        const QColor own = out.own[size_t(i)];
        // A mode list shorter than the palette is allowed: entries past its end are drawn as
        // Normal, so an empty list leaves the whole palette unchanged.
        const int mode = size_t(i) < displayModes.size() ? displayModes[size_t(i)] : PdfDialogChoices::Normal;
        QColor& shown = out.shown[size_t(i)];
        bool changed = true;
        switch (mode) {
        case PdfDialogChoices::Alt:
            shown = chart.palrgbalt[size_t(i)];
            break;
        case PdfDialogChoices::Pale:
            // Squeezes each channel into 200 to 251: 0 becomes 200, 100 becomes 220 and 255
            // becomes 251, so the hue stays faintly visible.
            shown =
                QColor(int(own.red() / 5.0 + 200), int(own.green() / 5.0 + 200), int(own.blue() / 5.0 + 200));
            break;
        case PdfDialogChoices::Grey: {
            // Maps brightness to greys from 170 to 255: black gives 170 and a colour with one full
            // channel gives 255. Differences between threads survive, but none prints darker than
            // 170.
            const int g = int(85 * brightness(own) + 170);
            shown = QColor(g, g, g);
            break;
        }
        case PdfDialogChoices::White:
            shown = QColor(255, 255, 254);
            break;
        default:
            changed = false;
        }
        // Judged on the shown colour, not the thread's own: a black thread in Pale mode becomes
        // 200, 200, 200 and normally gets a black symbol. The overrides below were made for the
        // unmodified colour, so they are consulted only when no mode changed it.
        bool white = brightness(shown) <= dfIsDark;
        if (!changed) {
            // Blanks are dropped before the lookup, so a thread number "B 5200" is found under
            // "B5200"; an override key that contains a blank cannot match. When a text holds both
            // marks, ~B wins because it is tested last.
            QString key = chart.palNumber[size_t(i)];
            key.remove(QLatin1Char(' '));
            const auto it = overrides.constFind(key);
            if (it != overrides.constEnd()) {
                if (it->contains(QLatin1String("~W"), Qt::CaseInsensitive)) white = true;
                if (it->contains(QLatin1String("~B"), Qt::CaseInsensitive)) white = false;
            }
        }
        out.needsWhite[size_t(i)] = white;
    }
    return out;
}

// Only the first two letters count, and their case matters: "A4" and "A4 landscape" both give 1,
// "Letter" gives 19. An unknown or empty caption falls back to 1. Orientation is not part of the
// code; it comes from PageLandscape.
int pdfPageFormatCode(const QString& pageSize) {
    const QString two = pageSize.left(2);
    const struct {
        const char* prefix;
        int code;
    } table[] = {{"A4", 1},  {"A5", 2},  {"A3", 0},  {"A2", 12}, {"A1", 11},
                 {"A0", 13}, {"Le", 19}, {"Ta", 14}, {"US", 18}};
    for (const auto& e : table)
        if (two == QLatin1String(e.prefix)) return e.code;
    return 1;
}

// Width and height in points, upright for each code; setUpDocument turns the page afterwards for
// landscape. Code 1 has no case of its own and shares the A4 size of the default with unknown
// codes.
QSizeF pdfPageSizeFor(int code) {
    switch (code) {
    case 0:
        return {842, 1191};
    case 2:
        return {420, 595};
    case 11:
        return {1684, 2384};
    case 12:
        return {1191, 1684};
    case 13:
        return {2384, 3370};
    case 14:
        return {792, 1216};
    case 18:
        return {612, 1008};
    case 19:
        return {612, 792};
    default:
        return {595, 842};
    }
}

// Fits the whole chart on one page, for the preview page and for picture covers. The square is the
// smaller of the width fit and the height fit: on a 595 x 842 page without margins, title or
// footer, 100 x 100 stitches give 5.95 (the height would allow 8.42), while 100 x 200 stitches
// give 4.21.
PdfRunGeometry pdfRunGeometry(QSizeF page, const PDFSettings& s, int chartWidth, int chartHeight,
                              bool titlePrinted) {
    PdfRunGeometry g;
    const double w = page.width(), h = page.height();
    g.usableWidth = w - mm(s.marginleft_mm) - mm(s.marginright_mm);
    g.usableHeight = h - mm(s.margintop_mm) - mm(s.marginbottom_mm);
    // A chart without columns or rows is treated as having one, which keeps both divisions
    // defined.
    g.squareSize = g.usableWidth / qMax(1, chartWidth);
    if (titlePrinted) g.usableHeight -= 36;
    if (isFooterPrinted(s)) g.usableHeight -= 20;
    const double cellH = g.usableHeight / qMax(1, chartHeight);
    if (cellH > g.squareSize)
        g.squareSizeY = g.squareSize;
    else
        g.squareSize = g.squareSizeY = cellH;
    g.topMargin = mm(s.margintop_mm);
    g.titleBand = titlePrinted ? 60 : 0;
    g.leftMargin = mm(s.marginleft_mm);
    // With no usable height the square is 0 or negative, and dividing by it would give a
    // meaningless row count. run tests the same values and stops the export before drawing.
    if (g.squareSizeY > 0) {
        g.gmaxhei = int((h - mm(s.margintop_mm) - mm(s.marginbottom_mm) - 28) / g.squareSizeY);
        if (titlePrinted) g.gmaxhei -= 3;
        if (isFooterPrinted(s)) g.gmaxhei -= 2;
    }
    // Centres the chart when the height limited it: 100 columns of 4.21 points take 421 of 595
    // points, so the left margin grows by half of the remaining 174, which is 87.
    const double chartW = chartWidth * g.squareSize;
    const double right = w - mm(s.marginright_mm);
    if (right > mm(s.marginleft_mm) + chartW) g.leftMargin += (right - (mm(s.marginleft_mm) + chartW)) / 2;
    return g;
}

// Works out how many cells a regular chart page holds and how large they are. The width decides
// first; the rows then follow from the height left after title, footer and page key. A page that
// leaves no room returns early with the counts unset, and stylePasses must check them before
// drawing.
PdfCapacity pdfPageCapacity(QSizeF page, const PDFSettings& s, int chartHeight, bool titlePrinted,
                            bool fitWidthOnePage, bool keyOnEveryPage, int keyRows, int keyRowHeight) {
    PdfCapacity c;
    const double h = page.height();
    const double n = s.numberrows ? 2.0 : 0.0;
    c.usableWidth = page.width() - mm(s.marginleft_mm) - mm(s.marginright_mm);
    // The row numbers at both sides cost two extra columns. On a 595 point page without margins,
    // 60 stitches give (595 - 28) / 62, about 9.15 points with numbers, and 567 / 60 = 9.45
    // without.
    c.squareSize = (c.usableWidth - 28) / (s.gmaxwid + n);
    c.usableHeight = h - mm(s.margintop_mm) - mm(s.marginbottom_mm) - (titlePrinted ? 36 : 0);
    c.squareSizeY = c.squareSize;
    // The user asked for the full chart width on one page, so the height must fit as well. The
    // square shrinks to what the chart's rows plus spare rows for the numbering and title allow,
    // and it never grows here.
    if (fitWidthOnePage) {
        double hh = std::trunc(c.usableHeight);
        const double r = chartHeight + 3 + (s.numberrows ? 2 : 0);
        if (titlePrinted) hh -= 40;
        if (keyOnEveryPage) hh -= keyRows * keyRowHeight;
        const double q = hh / r;
        if (c.squareSize > q) c.squareSize = q;
        c.squareSizeY = c.squareSize;
    }
    c.topMargin = mm(s.margintop_mm) + (s.numberrows ? 2 * c.squareSize : 0);
    c.titleBand = titlePrinted ? 60 : 0;
    c.leftMargin = mm(s.marginleft_mm) + (s.numberrows ? 30 : 0);
    const double reserved = 28 + (titlePrinted ? 3 * c.squareSizeY : 0);
    const double room = h - mm(s.margintop_mm) - mm(s.marginbottom_mm) - reserved;
    if (c.squareSizeY <= 0 || room <= 0) return c; // nothing fits: the caller stops
    c.gmaxhei = int(room / c.squareSizeY);
    if (fitWidthOnePage) {
        // The rows the page must offer: the chart, three spare, one more for a footer, and the
        // page key's height converted into rows at the present square size.
        int m = chartHeight + 3 + (isFooterPrinted(s) ? 1 : 0);
        if (keyOnEveryPage) m = int(m + keyRows * (keyRowHeight / c.squareSize));
        // The division above can miss the target by a few rows, so the square gives way in steps
        // of 0.01 point until they fit. With 700 points of room and 99 rows wanted, 7.10 holds 98,
        // and three steps to 7.07 reach 99. The lower limit of 0.02 ends the loop when no size
        // fits.
        while (c.gmaxhei < m && c.squareSizeY > 0.02) {
            c.squareSizeY -= 0.01;
            c.gmaxhei = int(room / c.squareSizeY);
        }
        c.squareSize = c.squareSizeY;
    }
    c.rowsPerPage = c.gmaxhei;
    c.colsPerPage = s.gmaxwid;
    // The footer's two rows come off both counts, but the page key below comes off rowsPerPage
    // alone: gmaxhei stays the height of the page's box, rowsPerPage is what the chart may use of
    // it.
    if (isFooterPrinted(s)) {
        c.gmaxhei -= 2;
        c.rowsPerPage = c.gmaxhei;
    }
    // Two key rows of 16 points at 8 point squares cost 32 / 8 = 4 chart rows. A tall key can
    // bring the count below 1, which stylePasses answers with the message that the page is too
    // small.
    if (keyOnEveryPage) c.rowsPerPage = int(c.rowsPerPage - keyRows * keyRowHeight / c.squareSize);
    return c;
}

// Cuts `total` cells into page bands with both ends included; later bands step back to repeat the
// overlap. For 100 cells, 40 per page and an overlap of 2 the bands are 0..39, 38..77 and 76..99.
// A total of 0 gives no bands, and so does a page that holds less than one cell.
std::vector<PdfBand> pdfPageBands(int total, int perPage, int overlap, bool flagWithoutOverlap) {
    std::vector<PdfBand> bands;
    if (perPage < 1) return bands;
    // An overlap as large as the page would put the next band back where the last one began, and
    // the loop would not end. Held to perPage - 1, each band moves on by at least one cell.
    overlap = qBound(0, overlap, perPage - 1);
    for (int first = 0; first <= total - 1; first += perPage) {
        PdfBand b;
        // With flagWithoutOverlap the later bands are marked even when nothing is repeated. The
        // cell code tests the mark together with the overlap count, so an overlap of 0 still tints
        // no cell.
        if (first >= perPage && (flagWithoutOverlap || overlap > 0)) {
            first -= overlap;
            b.overlap = true;
        }
        b.first = first;
        b.last = first + qMin(perPage, total - first) - 1;
        bands.push_back(b);
    }
    return bands;
}

namespace {

// What a run owns or draws through, left behind when the run is copied: a copy draws a page's
// picture into a document of its own.
template <class T>
class Unshared {
public:
    Unshared() = default;
    // Copies nothing on purpose: the new object is empty. This lets BookRun keep its defaulted
    // copy constructor although it owns documents and a thread, and a copy that ends cannot close
    // the original's document or wait for its drawer.
    Unshared(const Unshared&) {}
    Unshared& operator=(const Unshared&) = delete;
    // Both members change together: `at` must point at the new object, or be null after a null
    // one, because the accessors read `at` alone.
    Unshared& operator=(std::unique_ptr<T> owned) {
        own = std::move(owned);
        at = own.get();
        return *this;
    }
    // Points at something owned elsewhere, whose owner must outlive the use. An object owned so
    // far is destroyed first.
    void borrow(T* other) {
        own.reset();
        at = other;
    }
    void reset() { *this = nullptr; }
    T* get() const { return at; }
    T* operator->() const { return at; }
    T& operator*() const { return *at; }
    explicit operator bool() const { return at != nullptr; }

private:
    std::unique_ptr<T> own;
    T* at = nullptr;
};

// The map's pictures are drawn on one thread of their own, in page order, into one document that
// keeps its scaled cell pictures from page to page; the book goes on meanwhile.
struct MapPictureDrawer {
    // One thread gives two guarantees: pictures come out in the order they were queued, and the
    // document below needs no lock. The expiry time of -1 keeps an idle thread alive, so the same
    // one serves from the first picture to the last.
    QThreadPool thread;
    std::unique_ptr<Dynapdf> pdf; // made, used and ended on that thread
    MapPictureDrawer() {
        thread.setMaxThreadCount(1);
        thread.setExpiryTimeout(-1);
    }
    ~MapPictureDrawer() { finish(); }
    // The reset is queued behind the pictures still waiting, so the document ends on its own
    // thread after the last of them, and the call returns when the queue is empty. Calling it
    // again is harmless, and a later picture makes a new document.
    void finish() {
        thread.start([this] { pdf.reset(); });
        thread.waitForDone();
    }
};

class BookRun {
public:
    // The settings are copied, but chart, tiles, choices and prefs are kept by reference and must
    // outlive the run and its copies. The chart and tiles are also changed during the run;
    // exportPdfBook puts back the palette and the tent flag.
    BookRun(Chart& chart, SymbolTiles& tiles, const PDFSettings& s, const PdfDialogChoices& choices,
            const PdfExportPrefs& prefs, bool countOnly)
        : chart(chart), tiles(tiles), s(s), choices(choices), prefs(prefs), countOnly(countOnly) {}
    // A copy draws as the run stands, through documents of its own.
    BookRun(const BookRun&) = default;
    BookRun& operator=(const BookRun&) = delete;

    // The first stage, before the file is settled: false when the dialog cannot say how rows are
    // numbered, and then nothing is written.
    bool begin();
    int run(const QString& file);
    // Speaks up only in debug mode and with a message handler set, so callers need not test
    // either.
    void debugStep(const QString& text) const {
        if (prefs.bDebug && prefs.showMessage) prefs.showMessage(text);
    }

private:
    void prepare();
    void setUpDocument(const QString& file);
    std::vector<int> keyListEntries() const;
    void fitTitle();
    void cover();
    void frontPage();
    void newPage();
    void pagePicture(const QImage& picture);
    void stylePasses();
    void pagesOfStyle();
    void pageBody();
    PdfGridArgs gridArgs();
    void drawCells(int layer, int layerLast);
    void cellBackground(int col, int row, int layer);
    void cellContent(int col, int row);
    void splitCell(int col, int row, int dir, bool overlap, double L, double T, double W, double H);
    void halfMark(int c, int dir, int which, bool overlap, double L, double T, double W, double H);
    PdfPageFrame frame() const;
    void pageFurniture();
    void centreMarkers();
    void keyPages();
    PdfKeyContext keyContext();
    void pageMap();
    QFuture<QImage> mapPicture();
    void mapStyle(const std::vector<PdfBand>& rowBands, const std::vector<PdfBand>& colBands);
    PdfPageMapLayout mapLayout(QSizeF mapPage) const;
    void closingPages();
    void thumbnail(const QString& file, int page);
    QColor fillColour(int index, bool overlap) const;
    QColor tinted(const QColor& c) const;
    QImage tintedPicture(const QImage& under) const;
    void fontSymbol(int c1, double left, double top);
    void cloth(int col, int row, double left, double top);
    // Asked before each chart page, so a cancel takes effect between pages and not in the middle
    // of one. Both stops travel as ExportStop; with no text in them the user sees no message.
    void check() const {
        if (prefs.cancelled && prefs.cancelled()) throw ExportStop{};
        // A failed write, or Cancel in a report, ends the book where it is.
        if (pdf && pdf->failed()) throw ExportStop{QString(), writeFailure};
    }

    Chart& chart;
    SymbolTiles& tiles;
    // The run's own copy: it lowers the width to the chart's, picks styles and previews as it goes,
    // and none of that may become the user's setting for the next book.
    PDFSettings s;
    const PdfDialogChoices& choices;
    const PdfExportPrefs& prefs;
    const bool countOnly;

    Unshared<Dynapdf> pdf;
    QString writeFailure;
    Unshared<DynaPDFGraphics> gfx;
    PdfColours colours;
    int pageFormatCode = 1;
    QSizeF pageSize;
    bool fitWidthOnePage = false;
    bool keyOnEveryPage = false;
    int keyRows = 0;
    const int keyRowHeight = 16;
    bool usingTTF = false, usingColorTTF = false;
    // Concerns the preview page only; the grid of regular pages follows s.bGrid.
    bool gridWanted = true;
    // True while the page that is open has nothing of the chart on it. pagesOfStyle then draws its
    // first page there instead of starting a new one, which would leave a blank page in the book.
    bool openPageUnused = false;
    double titleFontSize = 20, titleX = 0;
    QImage overlapPicture, clothTile, woodTile;
    int thickLineEvery = 10;
    // The numbers run from the bottom right, and so do the thick lines they stand at.
    bool numberedFromFarEnd() const {
        // A chart whose cells are not square (knitfactor other than 1) counts as knitted here even
        // when bIsKnit is not set.
        return chart.bIsKnit || chart.knitfactor != 1.0 || choices.FromBott.value_or(false);
    }
    // Per style and page.
    bool thumbPass = false, fillCells = false, stitchedLook = false, tent = false;
    // How a cell is drawn, which is not the same as the style: 0 fills blocks, 1 and 2 write font
    // symbols, 3 places the tile pictures (or font symbols on filled cells), and 6 draws canvas
    // pictures. s.gstyle keeps the style beside it.
    int drawMode = 0;
    // The chart style whose pages were drawn last: the stopping pass of the style loop sets the
    // drawing state to a style it never draws, and the sorter's cards follow the last one drawn.
    int lastStyleDrawn = 0;
    // The share of the cell a picture fills, centred: 0.8 leaves a tenth of the cell free on each
    // side.
    double stitchScale = 1;
    double squareSize = 0, squareSizeY = 0, leftMargin = 0, topMargin = 0, titleBand = 0;
    int rowsPerPage = 0, colsPerPage = 0;
    // The open page's cells, first and last included. The drawing methods take their positions
    // relative to `first`, so both must be set before pageBody runs.
    PdfBand rows, cols;
    bool twoLayers = false;
    // Tinted colours and pictures of overlap cells, per style: negative keys are cell backgrounds
    // by colours and split, the others the picture tinted.
    mutable QHash<QRgb, QColor> tintedColours;
    mutable QHash<qint64, QImage> tintedPictures;
    QHash<qint64, QImage> splitComposites; // by colours, direction and background, per style
    // Starts again at 0 for each style and runs on through that style's key pages, so it is a page
    // number within the style and not within the document.
    int pageCounter = 0;
    // The triangles at the chart's centre row and column, filled by the grid of the page that
    // holds them and drawn with the page's furniture.
    std::vector<int> rowCentreMarker, colCentreMarker;
    bool incomplete = false; // a key, colourway or sorter table stopped part-way
    // Its colours and tiles are pointers. In a copy of the run they still lead to the original's
    // colours, so the original must stand until the drawer has finished.
    PdfMarkResources res;
    // The page map: the chart pages of the first regular style.
    bool mapMade = false;
    // Counted from 1, as the document stood when the map was finished; closing pages added behind
    // it do not move it.
    int mapPage = 0;
    // The pictures of that style's pages, drawn as each page is, by the same code, small.
    bool mapStyleKept = false, mapPass = false;
    // The bands of the captured style, kept because the map is laid out after later styles have
    // changed the page's own bands.
    std::vector<PdfBand> mapRowList, mapColList;
    QSize mapPictureSize;
    QList<int> mapPictures; // as the document codes them, while the book goes on
    Unshared<MapPictureDrawer> mapDrawer; // declared last: it ends first, while the run still stands
};

// Makes what does not depend on the document: the key entries, the colours and the labels. It
// overwrites chart.palRGB with the display colours, so from here on the palette is no longer the
// chart's own until exportPdfBook restores it.
void BookRun::prepare() {
    usingTTF = prefs.bUseTTFFontsForPDF;
    // Must be read now: run lowers gmaxwid to the chart's width, after which the 999 that means
    // "all on one page" is gone.
    fitWidthOnePage = s.gmaxwid == 999;
    debugStep(QStringLiteral("Stage 1"));
    // Style 6 with a picture means that the picture itself is the front page, so no drawn preview
    // is wanted as well. In the other cases the picture is dropped, and frontPage then does
    // nothing.
    if (s.thumbstyle == 6 && !s.previewpicture.isNull())
        s.thumbstyle = 0;
    else
        s.previewpicture = QImage();
    // The key on every page lists the entries the key pages list, and keeps room for those.
    if (s.bKeyPerPage) res.pageKeyEntries = keyListEntries();
    // The page key is given up above 40 entries, where it would take more than 8 rows of 16 points
    // from each chart page. Five entries share a row, rounded up: 12 entries give (12 + 4) / 5 = 3
    // rows.
    keyOnEveryPage = s.bKeyPerPage && !res.pageKeyEntries.empty() && res.pageKeyEntries.size() <= 40;
    if (keyOnEveryPage) keyRows = (int(res.pageKeyEntries.size()) + 4) / 5;
    debugStep(QStringLiteral("select page size"));
    pageFormatCode = pdfPageFormatCode(s.PageSize);
    // Has to come before the loop below: it reads the chart's own colours, which that loop
    // replaces.
    colours = pdfColours(chart, choices.displayModes, prefs.dfIsDark, prefs.dicOverRides);
    // The cell pictures read the display colours from the palette; exportPdfBook puts it back.
    for (size_t i = 0; i < 258; ++i) {
        chart.palRGB[i] = colours.shown[i];
        tiles.pdf_RGB[i] = colours.own[i];
    }
    debugStep(QStringLiteral("After colors"));
    res.colours = &colours;
    res.tiles = &tiles;
    res.symbolFont = prefs.symbolFont.isEmpty() ? SymbolFont::family() : prefs.symbolFont;
    res.fontName = prefs.fontname;
    res.numberFromBottom = choices.FromBott.value_or(false);
    // Short labels for the page key; knot pictures are made again in this export's colours.
    for (size_t i = 1; i < 256; ++i)
        res.threadLabels[i] = pdfThreadLabel(chart.palNumber[i], chart.palName[i]);
    res.knotPics.fill(QImage());
    if (keyOnEveryPage) {
        // Finds the entries used by beads and by no stitch, so the page key can tell them apart.
        // Both colours of each cell are counted, and indices outside 0..257 are held to the ends
        // so that a damaged cell cannot write past the arrays. Empty cells collect in slot 0,
        // which the last loop leaves out.
        std::array<qint64, 258> stitches{}, beads{};
        for (int y = 0; y < chart.ChartHeight; ++y)
            for (int x = 0; x < chart.ChartWidth; ++x) {
                ++stitches[size_t(qBound(0, chart.cul1(x, y), 257))];
                ++stitches[size_t(qBound(0, chart.cul2(x, y), 257))];
            }
        for (const auto& [key, k] : chart.colKnots)
            if (k.bIsBead == 1 || (k.bIsBead >= 53 && k.bIsBead <= 65))
                ++beads[size_t(std::clamp<qint64>(k.Cul, 0, 257))];
        for (size_t i = 1; i < 258; ++i)
            res.beadOnly[i] = beads[i] > 0 && stitches[i] == 0;
    }
}

// The palette entries the key shows, in its order. Rows that lead to no valid palette entry are
// skipped, so a list with rows can still give an empty result; prepare then draws no page key.
std::vector<int> BookRun::keyListEntries() const {
    std::vector<int> entries;
    const int last = std::clamp(chart.palTotalcols, 0, Chart::kPaletteSlots - 1);
    const KeyListModel& list = choices.keyList;
    if (!list.rows.empty()) {
        for (int r = 0; r < int(list.rows.size()); ++r)
            if (const int e = list.entryOf(r); e >= 1 && e <= last) entries.push_back(e);
        return entries;
    }
    // Without the dialog's list: every palette entry, as the list would have it.
    for (int e = 1; e <= last; ++e)
        entries.push_back(e);
    return entries;
}

// Creates the document, its error handler and its graphics object, and finds the real page size.
// The geometry, the title and the cover all need pageSize, so this comes before them.
void BookRun::setUpDocument(const QString& file) {
    pdf = std::make_unique<Dynapdf>();
    // A failed write ends the document; the export says so once, naming the book, so it is not
    // shown as a report of the document's own.
    pdf->Event_Error = [this](int code, const QString& message, int type) {
        // The first failure text is kept, since later ones only follow from it. Returning 1 stops
        // the document, and check or the closing step then throws with this text. Other reports go
        // to the caller's handler, whose answer decides whether the document goes on.
        if (code == Dynapdf::errWrite && !(type & Dynapdf::kWarning)) {
            Routines::WriteLog(QStringLiteral("PDF %1: %2").arg(code).arg(message));
            if (writeFailure.isEmpty()) writeFailure = message;
            return 1;
        }
        if (prefs.errorEvent) return prefs.errorEvent(code, message, type);
        Routines::WriteLog(QStringLiteral("PDF %1: %2").arg(code).arg(message));
        return 0;
    };
    debugStep(QStringLiteral("set page mode"));
    debugStep(QStringLiteral("create file into ") + QDir::toNativeSeparators(file));
    pdf->CreateNewPDF(file);
    pdf->SetDocInfo(Dynapdf::diProducer, prefs.progName);
    pdf->SetDocInfo(Dynapdf::diSubject, QStringLiteral("Cross Stitch Design"));
    pdf->SetDocInfo(Dynapdf::diTitle, chart.ChartTitle);
    pdf->SetDocInfo(Dynapdf::diAuthor, s.m_PDFAuthor);
    // The papers the library knows by number; the others are given by their size.
    static constexpr int bySize[] = {13, 14, 11, 12, 18};
    if (std::find(std::begin(bySize), std::end(bySize), pageFormatCode) == std::end(bySize))
        debugStep(QStringLiteral("set page format"));
    const QSizeF size = pdfPageSizeFor(pageFormatCode);
    pdf->SetPageWidth(size.width());
    pdf->SetPageHeight(size.height());
    debugStep(QStringLiteral("get a graphics object"));
    gfx = std::make_unique<DynaPDFGraphics>(*pdf, 0, 0);
    debugStep(QStringLiteral("add font search path"));
    if (s.PageLandscape) pdf->SetOrientationEx(90);
    pdf->SetJPEGQuality(s.jpgQuality);
    debugStep(QStringLiteral("after orientation and jpg quality"));
    // Read back from the document after the orientation is set, since the table above knows
    // upright sizes only.
    pageSize = QSizeF(pdf->GetPageWidth(), pdf->GetPageHeight());
}

// Finds the largest size from 20 points down at which the title takes at most nine tenths of the
// page width, about 535 of 595 points, and centres it. The front page, the chart pages and the map
// use the result, so it has to run before them. It also marks the open page as free.
void BookRun::fitTitle() {
    openPageUnused = true;
    const QString title = chart.ChartTitle.trimmed();
    pdf->SetFont(prefs.fontname, 0, titleFontSize);
    double width = std::trunc(pdf->GetTextWidth(title));
    // Stops at 4 points: a longer title runs over the page edge rather than vanish.
    while (width > 0.9 * pageSize.width() && titleFontSize > 4) {
        titleFontSize -= 1;
        pdf->SetFont(prefs.fontname, 0, titleFontSize);
        width = std::trunc(pdf->GetTextWidth(title));
    }
    titleX = (pageSize.width() - width) / 2;
    res.titleFontSize = titleFontSize;
    res.titleX = titleX;
}

// A missing or unreadable cover is left out and the book goes on without it. A picture cover is
// drawn on the open page and followed by a new one, so the chart's first page still finds an
// unused page.
void BookRun::cover() {
    if (!s.PdfCover || s.pdfcoverDocument.isEmpty()) return;
    if (!QFileInfo::exists(s.pdfcoverDocument)) return;
    if (!s.pdfcoverDocument.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        // A picture cover fills the chart's box as far as its proportions allow, on a page of its own.
        const QImage picture(s.pdfcoverDocument);
        if (picture.isNull()) return;
        pagePicture(picture);
        newPage();
        return;
    }
    // The cover's pages go in front of everything else; one that cannot be read is reported and left
    // out by the document.
    if (pdf->ImportPDFFile(s.pdfcoverDocument, 1) == 0)
        Routines::WriteLog(QStringLiteral("PDF cover left out: ") + s.pdfcoverDocument);
}

// The picture must not be null, since its width and height are divisors; both callers test that
// first.
void BookRun::pagePicture(const QImage& picture) {
    // As large as the chart's box allows: at the top, centred across when the height limits it.
    const PdfRunGeometry g =
        pdfRunGeometry(pageSize, s, chart.ChartWidth, chart.ChartHeight, isTitlePrinted(s, chart));
    // The smaller factor wins. A 400 x 200 picture in a box of 500 x 700 points has factors 1.25
    // and 3.5, so the width limits it and it is drawn 500 x 250.
    const double fitW = g.usableWidth / picture.width(), fitH = g.usableHeight / picture.height();
    if (fitH > fitW) {
        pdf->InsertPhoto(picture, mm(s.marginleft_mm), mm(s.margintop_mm), g.usableWidth,
                           picture.height() * fitW);
    } else {
        const double w = picture.width() * fitH;
        const double shift = g.usableWidth > w ? (g.usableWidth - w) / 2 : 0;
        pdf->InsertPhoto(picture, mm(s.marginleft_mm) + shift, mm(s.margintop_mm), w, g.usableHeight);
    }
}

// Paper and orientation belong to the single page, so they are set again after each Append. A page
// added without this would not follow the book's format.
void BookRun::newPage() {
    pdf->EndPage();
    pdf->Append();
    saveasPDF_PageSize(*pdf, pageFormatCode, s, prefs.progName);
}

// Places the user's own preview picture, scaled to fit and centred across, below the title. It
// ends with a new page, so openPageUnused stays true for the page that follows.
void BookRun::frontPage() {
    if (s.previewpicture.isNull()) return;
    const QImage& picture = s.previewpicture;
    const double w = pdf->GetPageWidth(), h = pdf->GetPageHeight();
    const bool title = isTitlePrinted(s, chart);
    const double boxW = w - mm(s.marginleft_mm) - mm(s.marginright_mm);
    const double boxH = h - mm(s.margintop_mm) - mm(s.marginbottom_mm) - (title ? 36 : 0);
    const double scale =
        boxH / picture.height() > boxW / picture.width() ? boxW / picture.width() : boxH / picture.height();
    pdf->InsertPhoto(picture, (w - picture.width() * scale) / 2, mm(s.margintop_mm) + (title ? 36 : 0),
                       picture.width() * scale, picture.height() * scale);
    if (title) {
        pdf->SetFont(prefs.fontname, 0, titleFontSize);
        pdf->WriteText(titleX, 0.8 * titleFontSize, chart.ChartTitle.trimmed());
    }
    if (s.mPdfCopyrite) {
        pdf->SetFont(prefs.fontname, 0, 10);
        pdf->WriteText(mm(s.marginleft_mm), h - mm(s.marginbottom_mm) + 13, chart.mCopyRite);
    }
    newPage();
}

// Mixes the half-transparent overlap colour over c by painting and reading one pixel back; the
// surface is uniform, so the choice of pixel does not matter. White under a pure red overlap
// becomes roughly 255, 127, 127. The cache is keyed by the colour itself and so holds good from
// one style to the next.
QColor BookRun::tinted(const QColor& c) const {
    const auto cached = tintedColours.constFind(c.rgb());
    if (cached != tintedColours.constEnd()) return *cached;
    QImage scratch(64, 64, QImage::Format_ARGB32);
    scratch.fill(c);
    {
        QPainter p(&scratch);
        p.drawImage(QRect(0, 0, 64, 64), overlapPicture);
    }
    return tintedColours[c.rgb()] = QColor(scratch.pixel(10, 10));
}

// Keyed by the image's cacheKey, which changes when the tile is made again. pagesOfStyle empties
// the cache at each style, so pictures of old tiles do not pile up.
QImage BookRun::tintedPicture(const QImage& under) const {
    // One picture per colour, so that the document stores it once however many cells show it.
    const auto cached = tintedPictures.constFind(under.cacheKey());
    if (cached != tintedPictures.constEnd()) return *cached;
    QImage scratch(64, 64, QImage::Format_ARGB32);
    scratch.fill(Qt::white);
    QPainter p(&scratch);
    if (!under.isNull()) p.drawImage(QRect(0, 0, 64, 64), under);
    p.drawImage(QRect(0, 0, 64, 64), overlapPicture);
    p.end();
    return tintedPictures[under.cacheKey()] = scratch;
}

// The preview page uses the chart's own colours and so ignores the display modes. Regular pages
// use the display palette, and their empty cells are white unless printing the cloth colour was
// asked for.
QColor BookRun::fillColour(int index, bool overlap) const {
    QColor c;
    if (thumbPass)
        c = colours.own[size_t(qBound(0, index, 257))];
    else if (index == 0)
        c = prefs.printclothcolor ? chart.palRGB[0] : QColor(Qt::white);
    else
        c = chart.palRGB[size_t(qBound(0, index, 257))];
    return overlap ? tinted(c) : c;
}

// With bBigCloth one tile spans two by two cells, so only cells with an even column and row place
// one: the tile at column 4, row 6 also covers 5, 6 and 4, 7 and 5, 7. Cells are drawn row by row,
// so the tile lies there before its neighbours draw over it.
void BookRun::cloth(int col, int row, double left, double top) {
    if (!prefs.bBigCloth) {
        pdf->InsertPicture(clothTile, left, top, squareSize, squareSizeY);
    } else if (col % 2 == 0 && row % 2 == 0) {
        pdf->InsertPicture(clothTile, left, top, 2 * squareSize, 2 * squareSizeY);
    }
}

// Runs two passes over the eight styles. With a preview wanted, pass 0 draws it once, as style 0,
// and pass 1 draws the ticked styles. Without one, pass 0 draws the ticked styles and pass 1 stops
// at its first ticked style.
void BookRun::stylePasses() {
    // Without a preference the thick lines follow the fabric count with its fraction cut off: 14
    // threads per inch give a thick line every 14 cells.
    thickLineEvery = prefs.bLinesEveryInch > 0 ? prefs.bLinesEveryInch : int(chart.hpival);
    // The cell pictures are drawn 64 wide in the chart's cell proportions: a knitting chart's
    // cells, not square, get the knitted stitch rather than the cross.
    tiles.SquareSize = 64;
    tiles.squaresizey = std::max(1, int(std::lround(64 * chart.knitfactor)));
    const PdfRunGeometry whole =
        pdfRunGeometry(pageSize, s, chart.ChartWidth, chart.ChartHeight, isTitlePrinted(s, chart));
    for (int pass = 0; pass <= 1; ++pass) {
        for (int style = 0; style <= 7; ++style) {
            const bool previewCandidate = pass == 0 && s.thumbstyle > 0;
            // The preview does not depend on the ticks; regular styles do. So a book can have a
            // preview page even when no style is ticked.
            if (!previewCandidate && !choices.chkOptions[size_t(style)]) continue;
            usingTTF = prefs.bUseTTFFontsForPDF && style <= 3;
            usingColorTTF = style == 2 && usingTTF;
            drawMode = style;
            s.gstyle = style;
            tent = false;
            fillCells = false;
            // Leaves the style loop, not just this style: no second round of regular styles when
            // no preview was drawn, and one preview rather than eight.
            if ((s.thumbstyle == 0 && pass == 1) || (previewCandidate && style > 0)) break;
            thumbPass = previewCandidate;
            stitchedLook = thumbPass ? s.thumbstyle > 1 : s.gstyle == 4;
            if (thumbPass && stitchedLook) gridWanted = false;
            // The user's symbol size in percent, 80 giving 0.8. It applies to symbols only;
            // stitched, tent and canvas looks must fill the cell or gaps would show. Zero and
            // negative values count as full size.
            stitchScale = thumbPass || stitchedLook || style == 5 || style == 6 ? 1.0 : s.pdfScale / 100.0;
            if (stitchScale <= 0) stitchScale = 1.0;
            if (thumbPass) {
                squareSize = whole.squareSize;
                // The preview keeps the chart's cell proportions, unlike the regular pages, whose
                // squares come from pdfPageCapacity with equal sides.
                squareSizeY = whole.squareSize * chart.knitfactor;
                leftMargin = whole.leftMargin;
                topMargin = whole.topMargin;
                titleBand = whole.titleBand;
                rowsPerPage = chart.ChartHeight;
                colsPerPage = chart.ChartWidth;
                switch (s.thumbstyle) {
                case 1:
                    drawMode = 0;
                    fillCells = true;
                    break;
                case 2:
                case 3:
                case 4:
                    tent = s.thumbstyle == 4;
                    // Set before the tiles are made, since the next call draws them. The flag
                    // lives in the shared tile store, so exportPdfBook saves and restores it.
                    tiles.bAsTentStitch = tent;
                    tiles.PDF_Create_All_col_symbols(false, true, false, 4, false, false);
                    drawMode = 3;
                    break;
                case 7:
                    tiles.PDF_Create_All_col_symbols(false, false, true, 7, false, false);
                    drawMode = 3;
                    break;
                default:
                    drawMode = 3;
                    break;
                }
            } else {
                const PdfCapacity cap =
                    pdfPageCapacity(pageSize, s, chart.ChartHeight, isTitlePrinted(s, chart), fitWidthOnePage,
                                    keyOnEveryPage, keyRows, keyRowHeight);
                squareSize = cap.squareSize;
                squareSizeY = cap.squareSizeY;
                leftMargin = cap.leftMargin;
                topMargin = cap.topMargin;
                titleBand = cap.titleBand;
                rowsPerPage = cap.rowsPerPage;
                colsPerPage = cap.colsPerPage;
                // Goes into the run's own settings, which the drawing functions receive, so that
                // they see the height of the page's box and not the user's value.
                s.gmaxhei = cap.gmaxhei;
                if (rowsPerPage < 1 || colsPerPage < 1 || squareSize <= 0)
                    throw ExportStop{Strings::get("msgPdfPageTooSmall")};
                // Tent style is style 4 plus the tent flag. stitchedLook was settled above while
                // gstyle was still 5, so it stays false here, and that sends these cells down the
                // tent branches instead of the stitched ones.
                if (s.gstyle == 5) {
                    s.gstyle = 4;
                    tent = true;
                }
                tiles.bAsTentStitch = tent;
                drawMode = 3;
                switch (s.gstyle) {
                case 0:
                    drawMode = 0;
                    fillCells = true;
                    break;
                case 1:
                case 2:
                    tiles.PDF_Create_All_col_symbols(false, false, false, s.gstyle, false, true);
                    // With font symbols the cells are written as text. Without them drawMode stays
                    // 3, and the tiles made in the line above are placed as pictures.
                    if (usingTTF) drawMode = s.gstyle;
                    break;
                case 3:
                    tiles.PDF_Create_All_col_symbols(false, false, false, 3, false, true);
                    fillCells = true;
                    break;
                case 4:
                    tiles.PDF_Create_All_col_symbols(false, true, false, 0, false, true);
                    break;
                case 6:
                    // Mode 6 is drawn by cellBackground alone; drawCells skips cellContent for it.
                    tiles.MakeCanvasBMPS();
                    drawMode = 6;
                    break;
                case 7:
                    tiles.PDF_Create_All_col_symbols(false, false, true, 7, false, false);
                    break;
                }
            }
            if (!thumbPass) lastStyleDrawn = style;
            pagesOfStyle();
            keyPages();
        }
    }
}

// Draws the pages of one style from left to right and then downwards: the row bands are the outer
// loop. The map relies on this order, since its pictures are stored by position and not by band.
void BookRun::pagesOfStyle() {
    tintedPictures.clear(); // the style's cell pictures are new
    splitComposites.clear();
    const std::vector<PdfBand> rowBands =
        thumbPass ? pdfPageBands(chart.ChartHeight, chart.ChartHeight, 0, false)
                  : pdfPageBands(chart.ChartHeight, rowsPerPage, s.pdfOverlap, true);
    const std::vector<PdfBand> colBands =
        thumbPass ? pdfPageBands(chart.ChartWidth, chart.ChartWidth, 0, false)
                  : pdfPageBands(chart.ChartWidth, colsPerPage, s.pdfOverlap, false);
    pageCounter = 0;
    mapPass = false;
    // The first regular style is captured, and mapStyleKept keeps later ones out. A count captures
    // it too, because its map supplies the dialog's thumbnail.
    if (!thumbPass && !mapStyleKept && (s.bPageMap || countOnly)) mapStyle(rowBands, colBands);
    for (const PdfBand& r : rowBands) {
        for (const PdfBand& c : colBands) {
            check();
            rows = r;
            cols = c;
            ++pageCounter;
            if (openPageUnused)
                openPageUnused = false;
            else
                newPage();
            pageBody();
            // The map's picture of this page: the page drawn again, small.
            if (mapPass && mapPictures.size() < qsizetype(mapRowList.size() * mapColList.size())) {
                // CodePicture takes the picture as a promise here, so the next page can begin
                // while the drawer still works on this one. Very narrow pictures are drawn at once
                // by this run itself.
                if (mapPictureSize.width() >= 3) {
                    mapPictures.append(pdf->CodePicture(mapPictureSize, mapPicture()));
                } else {
                    QImage picture(mapPictureSize, QImage::Format_RGB32);
                    picture.fill(Qt::white);
                    pdf->drawPicture(picture, pageSize, [this] { pageBody(); });
                    mapPictures.append(pdf->CodePicture(picture));
                }
            }
            if (prefs.pageDone) prefs.pageDone(pdf->GetPageCount());
            if (prefs.processEvents) prefs.processEvents();
        }
    }
    // The next style makes its cell pictures afresh: the drawer must be done with these.
    if (mapDrawer) mapDrawer->finish();
}

// The open page drawn again, small, on the drawer's thread, by a copy of the run as it stands
// after drawing the page.
QFuture<QImage> BookRun::mapPicture() {
    // One drawer serves all pages of the captured style, so its document can reuse what it
    // prepared for earlier pages.
    if (!mapDrawer) mapDrawer = std::make_unique<MapPictureDrawer>();
    // The copies are made here, on the calling thread, because the loop moves on to the next page
    // at once. Bands, sizes and modes are copied by value; chart and tiles are shared, so neither
    // may change before the drawer has finished.
    auto page = std::make_shared<BookRun>(*this);
    auto look = std::make_shared<DynaPDFGraphics>(*pdf, *gfx);
    MapPictureDrawer* drawer = mapDrawer.get();
    return QtConcurrent::run(&drawer->thread, [page, look, drawer, state = pdf->drawingState(),
                                                size = mapPictureSize, at = pageSize] {
        if (!drawer->pdf) drawer->pdf = std::make_unique<Dynapdf>();
        Dynapdf& into = *drawer->pdf;
        into.setDrawingState(*state);
        // The copy came without a document, so it is pointed at the drawer's, which outlives this
        // task. The graphics object is then built on that same document with the settings captured
        // from the book's.
        page->pdf.borrow(&into);
        page->gfx = std::make_unique<DynaPDFGraphics>(into, *look);
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::white);
        into.drawPicture(picture, at, [&page] { page->pageBody(); });
        // Dropped while the drawer's document still stands, since the graphics object draws
        // through it.
        page->gfx.reset();
        return picture;
    });
}

// Draws the open page from the run's fields without starting or ending a page. That is what allows
// the same code to draw the map's small picture.
void BookRun::pageBody() {
    const int pageRows = rows.last - rows.first + 1;
    const int pageCols = cols.last - cols.first + 1;
    if (fillCells) {
        gfx->ForeColor(thumbPass || prefs.printclothcolor ? chart.palRGB[0] : QColor(Qt::white));
        gfx->FillRect(leftMargin, titleBand + topMargin, pageCols * squareSize - 1,
                      pageRows * squareSizeY - 1);
    }
    twoLayers = (drawMode == 3 || stitchedLook || drawMode == 0) && !tent;
    // Tent stitches reach a tenth of a cell into their neighbours. Backgrounds therefore go in
    // layer 0 and stitches in layer 1; in a single layer, the next cell's background would cover
    // the edge of the stitch before it.
    const int layerLast = tent ? 1 : 0;
    for (int layer = 0; layer <= layerLast; ++layer) {
        drawCells(layer, layerLast);
        // The grid after the cells; tent pages have theirs under the cells. A count does
        // without (it changes no page), also in the map's pictures of its pages.
        if (s.bGrid && !tent && !countOnly && (!thumbPass || (gridWanted && s.thumbstyle == 1))) {
            saveasPDFDoPDFGRid(*pdf, gridArgs());
        }
        pageFurniture();
    }
}

// The open page's grid: its cells, the line widths and colours, the centre marks it fills.
PdfGridArgs BookRun::gridArgs() {
    PdfGridArgs g;
    g.firstCol = cols.first;
    g.lastCol = cols.last;
    g.firstRow = rows.first;
    g.lastRow = rows.last;
    g.left = leftMargin;
    g.top = titleBand + topMargin;
    g.squareSize = squareSize;
    g.squareSizeY = squareSizeY;
    g.thickLineEvery = thickLineEvery;
    g.fromFarEnd = numberedFromFarEnd();
    g.thin = s.thn;
    g.thick = s.thk;
    g.thinColour = s.pdfThnColor;
    g.thickColour = s.pdfThkColor;
    g.dashed = s.bdashed;
    g.centres = s.bCentreLines;
    g.chartWidth = chart.ChartWidth, g.chartHeight = chart.ChartHeight;
    g.xoffset = chart.xoffset, g.yoffset = chart.yoffset;
    // The grid function writes the centre triangles into these vectors and centreMarkers draws and
    // empties them. The pointers lead to this object's own vectors, so a copy on the drawer's
    // thread does not touch the book's.
    g.rowCentreMark = &rowCentreMarker;
    g.colCentreMark = &colCentreMarker;
    return g;
}

void BookRun::drawCells(int layer, int layerLast) {
    const double top0 = titleBand + topMargin;
    // Tent pages get their grid first, shifted by half a square, so that the stitches lie on top
    // of the lines. pageBody leaves these pages out when it draws the grid after the cells.
    if (s.bGrid && tent && !thumbPass) {
        PdfGridArgs g = gridArgs();
        g.offset = squareSize / 2;
        g.tent = true;
        saveasPDFDoPDFGRid(*pdf, g);
    }
    // Puts a text dot under each cell that has a colour, where cells are pictures and the page
    // would otherwise hold no text for them. It is drawn in the cloth colour or white, before the
    // cell's picture.
    const bool marks = prefs.bhighliteBMP && !usingTTF && !thumbPass;
    for (int row = rows.first; row <= rows.last; ++row) {
        const double top = top0 + (row - rows.first) * squareSizeY;
        for (int col = cols.first; col <= cols.last; ++col) {
            const double left = (col - cols.first) * squareSize + leftMargin;
            if (marks && (chart.cul1(col, row) != 0 || chart.cul2(col, row) != 0)) {
                gfx->ForeColor(stitchedLook || s.outputstyle == 0 ? chart.palRGB[0] : QColor(Qt::white));
                pdf->SetFont(QStringLiteral("Courier"), 0, squareSize);
                pdf->WriteText(left, top - 2, QStringLiteral("."));
            }
            if (drawMode == 0 || drawMode == 3 || drawMode == 6) cellBackground(col, row, layer);
            if (layer == layerLast && drawMode != 6) cellContent(col, row);
        }
    }
}

void BookRun::cellBackground(int col, int row, int layer) {
    if (layer != 0) return; // later layers only recompute what layer 0 drew
    // The repeated cells are the first pdfOverlap rows or columns of a marked band. For the band
    // 38..77 with an overlap of 2 those are rows 38 and 39.
    const bool overlap = (rows.overlap && row < rows.first + s.pdfOverlap) ||
                         (cols.overlap && col < cols.first + s.pdfOverlap);
    const int c1 = chart.cul1(col, row);
    const double left = (col - cols.first) * squareSize + leftMargin;
    const double top = titleBand + topMargin + (row - rows.first) * squareSizeY;
    if (!tent) {
        if (stitchedLook) {
            // Cloth goes under the stitched previews except style 3. Regular stitched pages draw
            // in mode 3 and get none from here.
            if (!(thumbPass && s.thumbstyle == 3) && !(!thumbPass && drawMode == 3))
                cloth(col, row, left, top);
        } else if (drawMode == 6) {
            // Plain and reversed canvas tiles alternate like a chessboard: column 0, row 0 is
            // plain and column 1, row 0 is reversed.
            const QImage& pic = (col + row) % 2 == 0 ? tiles.ColSyms[size_t(c1)] : tiles.revTile(c1);
            pdf->InsertPicture(pic, left, top, squareSize, squareSizeY);
        } else if (fillCells) {
            gfx->ForeColor(fillColour(c1, overlap));
            gfx->FillRect(left, top, squareSize, squareSizeY);
            // A blended thread is shown by a lattice of its second colour over the fill, with
            // lines a seventh of the square apart and a twentieth thick, so that it scales with
            // the page.
            if (const auto blend = chart.palRGBBlend[size_t(c1)]) {
                gfx->PenWidth(squareSize / 20);
                gfx->ForeColor(*blend);
                for (double t = 0; t < squareSize; t += squareSize / 7) {
                    gfx->DrawLine(left, top + t, left + squareSize, top + t);
                    gfx->DrawLine(left + t, top, left + t, top + squareSizeY);
                }
            }
        }
    }
    if ((stitchedLook || tent) && ((s.thumbstyle > 0 && s.thumbstyle != 3) || tent) &&
        (!s.bGrid || thumbPass)) {
        // A plastic chart's entry 1 is the canvas cut away: the table shows through.
        if (chart.bIsPlastic && c1 == 1) pdf->InsertPicture(woodTile, left, top, squareSize, squareSizeY);
        if (tent && chart.bIsPlastic && c1 != 1)
            pdf->InsertPicture(clothTile, left, top, squareSize, squareSizeY);
        if (thumbPass && (s.thumbstyle == 2 || s.thumbstyle == 4) && c1 == 0 && !chart.bIsPlastic &&
            drawMode != 6)
            cloth(col, row, left, top);
    }
}

void BookRun::fontSymbol(int c1, double left, double top) {
    const QColor colour = chart.palRGB[size_t(c1)];
    // Colour symbols are filled with the thread's colour, and a bright one gets a black outline to
    // stay visible on paper. Plain symbols are black; white is used only in mode 3, where the cell
    // beneath is filled, because on paper it would vanish.
    if (usingColorTTF) {
        pdf->SetLineWidth(0.05);
        pdf->SetFillColor(colour);
        pdf->SetStrokeColor(brightness(colour) >= prefs.dfIsDark ? QColor(Qt::black) : colour);
    } else {
        pdf->SetLineWidth(0);
        pdf->SetStrokeColor(Qt::black);
        pdf->SetFillColor(colours.needsWhite[size_t(c1)] && drawMode == 3 ? QColor(Qt::white)
                                                                          : QColor(Qt::black));
    }
    pdf->SetTextDrawMode(Dynapdf::dmFillStroke);
    const QString font = prefs.symbolFont.isEmpty() ? SymbolFont::family() : prefs.symbolFont;
    const QString text =
        saveasPDFGetSetSymbol(pdf.get(), 0.8 * squareSize, chart.palSymbol[size_t(c1)], font);
    // Symbols differ in width, so each is measured and centred in its square.
    const double w = pdf->GetTextWidth(text);
    pdf->WriteText(left + (squareSize - w) / 2, top, text);
}

// Draws one cell from the bottom up: the second colour's triangle, the overlap tint, then either
// the two half marks or the symbol or stitch. The order matters, since each step covers part of
// the one before.
void BookRun::cellContent(int col, int row) {
    const bool overlap = (rows.overlap && row < rows.first + s.pdfOverlap) ||
                         (cols.overlap && col < cols.first + s.pdfOverlap);
    const int c1 = chart.cul1(col, row);
    const int dir = chart.hsdir(col, row);
    const double L = (col - cols.first) * squareSize + leftMargin;
    const double T = titleBand + topMargin + (row - rows.first) * squareSizeY;
    const double W = squareSize, H = squareSizeY;

    // The colour-2 half of a split cell.
    if ((dir == 1 || dir == 2) && twoLayers && !stitchedLook && fillCells) {
        // cellBackground has filled the whole cell with colour 1, so only the other half needs
        // painting. In direction 1 the cell is cut from top left to bottom right and colour 2
        // takes the upper right; in direction 2 it takes the lower right.
        const int c2 = chart.cul2(col, row);
        gfx->ForeColor(fillColour(c2, overlap));
        gfx->PenWidth(0.01);
        if (dir == 1)
            pdf->Triangle(L, T, L + W, T + H, L + W, T, Dynapdf::pmFill);
        else
            pdf->Triangle(L + W, T, L + W, T + H, L, T + H, Dynapdf::pmFill);
        if (const auto blend = chart.palRGBBlend[size_t(c2)]) {
            gfx->ForeColor(*blend);
            gfx->PenWidth(W / 20);
            for (double t = 0; t < W; t += W / 7) {
                // The blend lines run parallel to the cut and end on the cell's edges, so that
                // they stay within colour 2's half.
                if (dir == 1)
                    gfx->DrawLine(L + t, T, L + W, T + H - t);
                else
                    gfx->DrawLine(L + t, T + H, L + W, T + t);
            }
        }
    }
    // A tinted background under the symbol or picture of an overlap cell.
    if (overlap && (drawMode == 2 || drawMode == 3 || usingTTF) && !tent) {
        // Packs both colours and the direction into one key; the added 1 keeps it below zero even
        // for colour 0. Colour 5 with direction 0 gives -6; colours 5 and 3 with direction 1 give
        // -(1 + 5 + 768 + 65536) = -66310.
        const qint64 key =
            -(1 + c1 + 256 * qint64(dir == 0 ? 0 : chart.cul2(col, row)) + 65536 * qint64(dir));
        const auto cached = tintedPictures.constFind(key);
        if (cached != tintedPictures.constEnd()) {
            pdf->InsertPicture(*cached, L, T, W, H);
        } else {
            QImage under(64, 64, QImage::Format_ARGB32);
            under.fill(Qt::white);
            {
                QPainter p(&under);
                if (drawMode == 1 || drawMode == 2) {
                    p.fillRect(0, 0, 63, 63, chart.palRGB[0]);
                } else {
                    const QColor colour1 = thumbPass ? colours.own[size_t(c1)] : chart.palRGB[size_t(c1)];
                    if (s.gstyle == 3) p.fillRect(0, 0, 63, 63, colour1);
                    if ((dir == 1 || dir == 2) && fillCells) {
                        const int c2 = chart.cul2(col, row);
                        p.setPen(Qt::NoPen);
                        p.setBrush(thumbPass ? colours.own[size_t(c2)] : chart.palRGB[size_t(c2)]);
                        const QPolygon tri = dir == 1
                                                 ? QPolygon({QPoint(0, 0), QPoint(63, 63), QPoint(63, 0)})
                                                 : QPolygon({QPoint(63, 0), QPoint(0, 63), QPoint(63, 63)});
                        p.drawPolygon(tri);
                    }
                }
                p.drawImage(QRect(0, 0, 64, 64), overlapPicture);
            }
            tintedPictures.insert(key, under);
            pdf->InsertPicture(under, L, T, W, H);
        }
    }
    // Split cells end here. Directions other than 1 and 2 are not drawn as cell content and get no
    // full symbol either.
    if (dir != 0) {
        if (dir == 1 || dir == 2) splitCell(col, row, dir, overlap, L, T, W, H);
        return;
    }

    if (drawMode > 0 && usingTTF && !thumbPass && !tent && !(chart.bIsPlastic && c1 == 1) && c1 > 0) {
        fontSymbol(c1, L, T);
        return;
    }
    if (!(drawMode == 2 || drawMode == 3 || usingTTF)) return;
    // Entry 1 of a plastic chart is cut-away canvas, so it gets no symbol or stitch.
    if (chart.bIsPlastic && c1 == 1) {
        pdf->SetUseTransparency(false);
        return;
    }
    // Shrinks the picture around the cell's centre: at a scale of 0.8 a 10 point cell gets an 8
    // point picture set in by 1 point.
    const double sL = L + W * (1 - stitchScale) / 2, sT = T + H * (1 - stitchScale) / 2;
    const double sW = W * stitchScale, sH = H * stitchScale;
    if (tent) {
        if (c1 < 1) return;
        // A tenth of a cell beyond the cell on every side: neighbouring stitches overlap.
        const bool mirrored = chart.palNumber[size_t(c1)].startsWith(QLatin1Char('|'));
        const QImage& pic = mirrored ? tiles.revTile(c1) : tiles.ColSyms[size_t(c1)];
        pdf->InsertPicture(pic, L - 0.1 * W, T - 0.1 * H, 1.2 * W, 1.2 * H);
        return;
    }
    if (c1 <= 0) return;
    if (overlap) {
        if (thumbPass) return;
        if (usingTTF && drawMode > 0) {
            fontSymbol(c1, L, T);
        } else if (drawMode == 0) {
            // Lies 2^40 below zero, away from the background keys above, which stay near zero for
            // directions 0 to 2. Both kinds share one cache, so the ranges must not meet.
            const qint64 key = -(qint64(1) << 40) - c1;
            if (!tintedPictures.contains(key)) {
                QImage block(64, 64, QImage::Format_ARGB32);
                block.fill(chart.palRGB[size_t(c1)]);
                tintedPictures.insert(key, tintedPicture(block));
            }
            pdf->InsertPicture(tintedPictures.value(key), sL, sT, sW, sH);
        } else {
            pdf->InsertPicture(tintedPicture(tiles.ColSyms[size_t(c1)]), sL, sT, sW, sH);
        }
        return;
    }
    if (drawMode > 0) pdf->InsertPicture(tiles.ColSyms[size_t(c1)], sL, sT, sW, sH);
}

// Draws the marks of a cell divided between two colours. The stitched look builds a combined
// picture first; then each colour that is present gets its own mark. A colour of 0 means an empty
// half and is skipped.
void BookRun::splitCell(int col, int row, int dir, bool overlap, double L, double T, double W, double H) {
    const int c1 = chart.cul1(col, row), c2 = chart.cul2(col, row);
    if (stitchedLook) {
        // Both halves' stitch pictures, each cut to its triangle; one picture per combination.
        const bool onCloth = thumbPass && s.thumbstyle == 2;
        // Directions are 1 and 2, so adding four blocks for the cloth version cannot collide with
        // a plain one. Colours 2 and 3 in direction 1 without cloth give 2 + 774 + 66564 = 67340.
        const qint64 key = c1 + 258 * qint64(c2) + 258 * 258 * qint64(dir) + (onCloth ? 258 * 258 * 4 : 0);
        auto found = splitComposites.constFind(key);
        if (found == splitComposites.constEnd()) {
            QImage composite(64, 64, QImage::Format_ARGB32);
            composite.fill(Qt::white);
            QPainter p(&composite);
            if (onCloth) p.drawImage(QRect(0, 0, 64, 64), clothTile, QRect(0, 0, 48, 48));
            const QPolygon lowerLeft({QPoint(0, 0), QPoint(0, 64), QPoint(64, 64)});
            const QPolygon upperRight({QPoint(0, 0), QPoint(64, 0), QPoint(64, 64)});
            const QPolygon upperLeft({QPoint(0, 0), QPoint(64, 0), QPoint(0, 64)});
            const QPolygon lowerRight({QPoint(64, 0), QPoint(64, 64), QPoint(0, 64)});
            const struct {
                int colour;
                const QPolygon& visible;
            } halves[] = {{c1, dir == 1 ? lowerLeft : upperLeft}, {c2, dir == 1 ? upperRight : lowerRight}};
            for (const auto& h : halves) {
                if (h.colour <= 0) continue;
                p.save();
                p.setClipRegion(QRegion(h.visible));
                p.drawImage(QRect(0, 0, 64, 64), tiles.ColSyms[size_t(h.colour)]);
                p.restore();
            }
            p.end();
            found = splitComposites.insert(key, composite);
        }
        pdf->InsertPicture(*found, L, T, W, H);
    }
    const bool tentHalves = stitchedLook && tiles.bAsTentStitch;
    for (int which = 1; which <= 2; ++which) {
        const int c = which == 1 ? c1 : c2;
        if (c <= 0) continue;
        if (tentHalves) {
            // Each half stitch goes into the quarter of the cell on its side of the cut: in
            // direction 1 colour 1 lower left and colour 2 upper right, in direction 2 colour 1
            // upper left and colour 2 lower right.
            const QPointF at = which == 1
                                   ? (dir == 1 ? QPointF(L, T + H / 2) : QPointF(L, T))
                                   : (dir == 1 ? QPointF(L + W / 2, T) : QPointF(L + W / 2, T + H / 2));
            // White is made transparent for the small tent picture so that the combined picture
            // beneath stays visible. It must be switched off again, or later pictures would lose
            // their white parts too.
            pdf->SetUseTransparency(true);
            pdf->SetTransparentColor(Qt::white);
            pdf->InsertPicture(tiles.ColSyms[size_t(c)], at.x(), at.y(), W / 2, H / 2);
            pdf->SetUseTransparency(false);
        } else {
            // Colour 2 of a direction-1 cell in the stitched look gets its mark like the others.
            halfMark(c, dir, which, overlap, L, T, W, H);
        }
    }
}

void BookRun::halfMark(int c, int dir, int which, bool overlap, double L, double T, double W, double H) {
    if (thumbPass || drawMode == 0) return;
    // Colour 1 is on the left and colour 2 on the right. The comparison gives the lower half to
    // colour 1 in direction 1 and to colour 2 in direction 2, matching the triangles in
    // cellContent.
    const bool lower = (dir == 1) == (which == 1);
    const bool right = which == 2;
    if (usingTTF) {
        const QColor colour = chart.palRGB[size_t(c)];
        pdf->SetLineWidth(0.05);
        pdf->SetStrokeColor(Qt::black);
        if (usingColorTTF) {
            pdf->SetFillColor(colour);
            pdf->SetStrokeColor(brightness(colour) >= prefs.dfIsDark ? QColor(Qt::black) : colour);
        } else {
            pdf->SetLineWidth(dir == 2 && which == 1 ? 0.05 : 0);
            pdf->SetFillColor(colours.needsWhite[size_t(c)] && drawMode == 3 ? QColor(Qt::white)
                                                                             : QColor(Qt::black));
        }
        if (dir == 1 && which == 2 && overlap) pdf->SetLineWidth(0.1);
        pdf->SetTextDrawMode(Dynapdf::dmFillStroke);
        const QString text =
            saveasPDFGetSetSymbol(pdf.get(), 0.4 * W, chart.palSymbol[size_t(c)], res.symbolFont);
        // In a 10 point cell the text starts 1 point in for the left half or 6 for the right, and
        // 4.3 points down for a lower half.
        pdf->WriteText(L + (right ? 0.6 : 0.1) * W, T + (lower ? 0.43 * H : 0), text);
        return;
    }
    const double x = L + (right ? W / 2 : 0), y = T + (lower ? H / 2 : 0);
    const QImage& pic = tiles.ColSyms[size_t(c)];
    pdf->InsertPicture(overlap ? tintedPicture(pic) : pic, x, y, W / 2, H / 2);
}

// Hands the page's state to the drawing functions outside this class. It is a snapshot with
// borrowed pointers, good for the page being drawn and to be made anew for the next.
PdfPageFrame BookRun::frame() const {
    PdfPageFrame f;
    f.pdf = pdf.get();
    f.gfx = gfx.get();
    f.firstCol = cols.first;
    f.firstRow = rows.first;
    f.pageCols = cols.last - cols.first + 1;
    f.pageRows = rows.last - rows.first + 1;
    f.colsPerPage = colsPerPage;
    f.rowsPerPage = rowsPerPage;
    f.squareSize = squareSize;
    f.squareSizeY = squareSizeY;
    f.leftMargin = leftMargin;
    f.topMargin = topMargin;
    f.titleBand = titleBand;
    f.drawMode = drawMode;
    f.style = thumbPass ? 0 : s.gstyle;
    f.thumbPass = thumbPass;
    f.stitchedLook = stitchedLook;
    f.usingTTF = usingTTF;
    f.usingColorTTF = usingColorTTF;
    f.pageCounter = pageCounter;
    return f;
}

// The order is the stacking order: marks and lines first, then the masks and numbers, then what
// must not be covered by them. It runs once per layer, so a tent page goes through it twice.
void BookRun::pageFurniture() {
    const PdfPageFrame page = frame();
    pdfDrawBlockMarks(page, chart, res, s, prefs);
    pdfDrawBackstitches(page, chart, res, prefs);
    pdfDrawPointMarks(page, chart, res, s, prefs);
    pdfDrawCommentBoxes(page, chart, s, prefs, res.fontName);
    pdfDrawLayerPictures(page, chart, s);
    pdfDrawMasksAndNumbers(page, chart, s, res);
    pdfDrawPageTexts(page, chart, s, res);
    centreMarkers();
    if (keyOnEveryPage) pdfDrawPageKey(page, chart, s, res);
}

// After the masks, so a triangle in the margin stays visible; each is drawn once.
void BookRun::centreMarkers() {
    gfx->ForeColor(Qt::black);
    for (std::vector<int>* marker : {&rowCentreMarker, &colCentreMarker}) {
        // The vector is a flat list of coordinates, and an empty one means that the centre is not
        // on this page. Clearing it keeps the next page from repeating the triangle.
        if (marker->size() > 1) gfx->FillPolygon(std::vector<double>(marker->begin(), marker->end()));
        marker->clear();
    }
}

// The pointers lead into this run and the caller's choices, so the context is for immediate use.
// Mode and font flags are those of the style set last.
PdfKeyContext BookRun::keyContext() {
    PdfKeyContext k;
    k.pdf = pdf.get();
    k.chart = &chart;
    k.settings = &s;
    k.prefs = &prefs;
    k.tiles = &tiles;
    k.colours = &colours;
    k.drawMode = drawMode;
    k.usingTTF = usingTTF;
    k.usingColorTTF = usingColorTTF;
    k.pageFormatCode = pageFormatCode;
    k.bLines = prefs.BLines;
    k.stitchDescription = prefs.stitchDescription;
    k.windowTitle = choices.windowTitle;
    k.keyNumbers = &choices.keyNumbers;
    k.keyNames = &choices.keyNames;
    return k;
}

void BookRun::keyPages() {
    if (!s.bkey || thumbPass) return;
    newPage();
    ++pageCounter;
    double top = mm(s.margintop_mm);
    if (s.pdfTitleWanted) {
        top += 36;
        if (s.pdfSizeWanted && !s.pdfSizeDetails.trimmed().isEmpty()) top += 20;
    }
    const PdfKeyResult r = saveasPDF_DrawListBox(keyContext(), choices.keyList, int(top), 0, 1000,
                                                 int(std::trunc(choices.keyFontSize)), pageCounter);
    // The key's pages are numbered on from the first; what follows numbers on after them.
    pageCounter += r.pagesAdded;
    // An incomplete key does not end the book. It is remembered, and run tells the user once at
    // the end.
    if (!r.complete) {
        Routines::WriteLog(QStringLiteral("The key of the PDF is incomplete."));
        incomplete = true;
    }
}

void BookRun::mapStyle(const std::vector<PdfBand>& rowBands, const std::vector<PdfBand>& colBands) {
    mapStyleKept = mapPass = true;
    // The band lists come before the picture size, because mapLayout counts the pages from them.
    mapRowList = rowBands;
    mapColList = colBands;
    mapPictures.clear();
    // The map's page has the chart pages' format.
    mapPictureSize = pdfMapPictureSize(pageSize, mapLayout(pageSize));
}

// Used twice, for the size of the pictures and later for placing them, and both must agree. On an
// A4 page of 595 x 842 the boxes have the proportions of 148 x 210; without captured pages they
// have no size.
PdfPageMapLayout BookRun::mapLayout(QSizeF mapPage) const {
    const QSizeF chartPage = pageSize.isEmpty() ? mapPage : pageSize;
    const int pages = int(mapRowList.size() * mapColList.size());
    // The boxes keep the proportions of a quarter of the chart page in pixels.
    const QSizeF pictureSize = pages > 0 ? QSizeF(int(chartPage.width() / 4), int(chartPage.height() / 4)) : QSizeF();
    return pdfPageMapLayout(mapPage, pictureSize, int(mapColList.size()), int(mapRowList.size()), pages);
}

void BookRun::pageMap() {
    // The map goes on a page of its own after the book so far, with the pictures drawn beside the
    // pages of its style.
    if (pdf->pageOpen()) pdf->EndPage();
    pdf->Append();
    saveasPDF_PageSize(*pdf, pageFormatCode, s, prefs.progName);
    const PdfPageMapLayout layout = mapLayout(QSizeF(pdf->GetPageWidth(), pdf->GetPageHeight()));
    const QString title = chart.ChartTitle.trimmed();
    if (s.pdfTitleWanted && !title.isEmpty()) {
        pdf->SetFont(prefs.fontname, 0, titleFontSize);
        pdf->WriteText(titleX, titleFontSize, title);
    }
    pdfDrawPageMap(*gfx, layout, int(mapPictures.size()), [this](int n, const QRectF& box) {
        // The index n follows the order in which pagesOfStyle drew the pages, row band by row
        // band.
        pdf->InsertCodedPicture(mapPictures[n], box.x(), box.y(), box.width(), box.height());
    });
    mapPictures.clear();
    pdf->EndPage();
    mapMade = true;
    mapPage = pdf->GetPageCount();
}

// Adds what follows the chart: colourways, the closing cover and the sorter cards. Each part opens
// and closes its own pages, so a part that is not wanted leaves no blank page.
void BookRun::closingPages() {
    if (s.bColorways) {
        pdf->Append();
        ++pageCounter;
        saveasPDF_PageSize(*pdf, pageFormatCode, s, prefs.progName);
        const PdfKeyResult r =
            saveasPDF_DrawColorways(keyContext(), int(std::trunc(choices.keyFontSize)), pageCounter);
        pageCounter += r.pagesAdded;
        incomplete = incomplete || !r.complete;
        if (prefs.processEvents) prefs.processEvents();
        if (pdf->pageOpen()) pdf->EndPage();
    }
    if (s.PdfCoverFooter && !s.pdfcoverDocumentFooter.isEmpty() &&
        QFileInfo::exists(s.pdfcoverDocumentFooter)) {
        const QString& footer = s.pdfcoverDocumentFooter;
        // Imported pages go behind the last one: with 12 pages in the book the footer begins at
        // page 13.
        if (footer.right(4).toUpper() == QLatin1String(".PDF")) {
            // A footer that cannot be read is reported by the document and left out.
            pdf->ImportPDFFile(footer, pdf->GetPageCount() + 1);
        } else {
            const QImage picture(footer);
            if (!picture.isNull()) {
                pdf->Append();
                saveasPDF_PageSize(*pdf, pageFormatCode, s, prefs.progName);
                pagePicture(picture);
                pdf->EndPage();
            }
        }
    }
    if (choices.chkSorter) {
        // The sorter call stands first in the expression on purpose: with `incomplete` in front,
        // an earlier incomplete table would keep the cards from being drawn.
        incomplete = !SaveAsPDFSorter(*gfx, keyContext(), pageFormatCode, lastStyleDrawn).complete || incomplete;
        if (pdf->pageOpen()) pdf->EndPage();
    }
}

// Renders the map page from the finished file at a quarter of its size in points, 148 x 210 for
// A4, with the sides exchanged for landscape. The file must be closed before this. A failure only
// brings a message; the export still counts as done.
void BookRun::thumbnail(const QString& file, int page) {
    const double W = pdfPageSizeFor(pageFormatCode).width(), H = pdfPageSizeFor(pageFormatCode).height();
    QSize size(int(W / 4), int(H / 4));
    if (s.PageLandscape) size = QSize(int(H / 4), int(W / 4));
    const QList<QImage> picture = pdfRenderPages(file, page, 1, size);
    const QString target = QDir(prefs.folderTemp).filePath(QStringLiteral("Thumb.PNG"));
    if (picture.isEmpty() || !QDir(prefs.folderTemp).exists() || !platform::replaceOwnFileWithPicture(target, picture.first(), "PNG")) {
        if (prefs.showMessage) prefs.showMessage(Strings::get("msgPdfNoPreview"));
    }
}

// Tests before prepare, so an unanswered numbering question leaves the chart's palette untouched.
bool BookRun::begin() {
    if (!choices.FromBott.has_value()) return false;
    prepare();
    return true;
}

int BookRun::run(const QString& file) {
    // Keeps a small chart from being laid out for more columns than it has, which would shrink its
    // squares. begin must have run before, as it looks for the 999 this replaces.
    if (chart.ChartWidth < s.gmaxwid) s.gmaxwid = chart.ChartWidth;
    if (chart.ChartHeight < s.gmaxhei) s.gmaxhei = chart.ChartHeight;
    setUpDocument(file);
    const PdfRunGeometry g =
        pdfRunGeometry(pageSize, s, chart.ChartWidth, chart.ChartHeight, isTitlePrinted(s, chart));
    // Margins that leave no room are caught here, before picture covers and the preview divide the
    // space.
    if (g.usableWidth <= 0 || g.usableHeight <= 0 || g.squareSize <= 0)
        throw ExportStop{Strings::get("msgPdfPageTooSmall")};
    s.gmaxhei = g.gmaxhei;
    // A small uniform picture in the overlap colour at about half strength; it is stretched over
    // cells to tint them, so its size does not matter.
    overlapPicture = QImage(2, 2, QImage::Format_ARGB32);
    QColor tint = s.pdfOverlapColor;
    tint.setAlpha(128);
    overlapPicture.fill(tint);
    // The cloth in the chart's cloth colour, as the window shows it: a navy cloth stays navy.
    {
        RenderSettings cloth;
        cloth.centralclothpic = prefs.clothTile;
        DesignViewState view;
        SetClothView(view, std::as_const(cloth), chart.palRGB[0]);
        clothTile = view.picCloth;
    }
    woodTile = prefs.woodpic.isNull() ? builtInWoodPicture() : prefs.woodpic;
    // Style 5 is the block preview of style 1 without its grid. It is turned into style 1 here, so
    // the later code has no case for 5.
    if (s.thumbstyle == 5) {
        gridWanted = false;
        s.thumbstyle = 1;
    }
    if (s.thumbstyle == 7 || s.thumbstyle == 4) gridWanted = false;
    // The title is measured first because the front page uses its size and position. Cover and
    // front page then fill the open page and move on, and the styles begin on the page left free.
    fitTitle();
    cover();
    frontPage();
    stylePasses();
    if (pdf->pageOpen()) pdf->EndPage();
    // A count always makes the map: the dialog shows its thumbnail.
    if (s.bPageMap || countOnly) pageMap();
    closingPages();
    // Taken while the document is still open, since this is the value the caller gets.
    const int pages = pdf->GetPageCount();
    // The graphics object draws through the document, so it goes before the file is closed.
    gfx.reset();
    // Always after a report: a failed write is told by the caller, a Cancel needs no message.
    if (!pdf->CloseFile()) throw ExportStop{QString(), writeFailure};
    if (mapMade && !prefs.folderTemp.isEmpty()) thumbnail(file, mapPage);
    // The book is kept, but the user learns that a table of it stopped part-way.
    if (incomplete && !countOnly && prefs.showMessage) prefs.showMessage(Strings::get("msgPdfIncomplete"));
    return pages;
}

// A count's private temporary file, removed when the count is done.
class CountFile {
public:
    ~CountFile() {
        if (!name.isEmpty()) QFile::remove(name);
    }
    bool open(const QString& folder) {
        QTemporaryFile temp(folder + QStringLiteral("/kestrova-count-XXXXXX.pdf"));
        // The temporary object ends with this method and would take the file with it. Only the
        // name is needed: the document writes to it, and the destructor above removes it later.
        temp.setAutoRemove(false);
        if (!temp.open()) return false;
        name = temp.fileName();
        return true;
    }
    QString fileName() const { return name; }

private:
    QString name;
};

// Earlier versions staged a book under a random hidden name that a killed export left behind.
void removeOldStagingFiles(const QString& folder) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral(".kestrova-book-??????.pdf")},
                                             QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(dir.filePath(name));
}

} // namespace

// Returns the number of pages, or 0 when nothing was made: no target, an unanswered numbering
// question, a cancel or a failure. The palette and the tent flag are saved first and put back on
// the way out; further shared state changed by the run would need the same care.
int exportPdfBook(Chart& chart, SymbolTiles& tiles, const PDFSettings& settings, const PdfDialogChoices& choices,
                  const PdfExportPrefs& prefs, const QString& target, bool countOnly) {
    if (!countOnly && target.isEmpty()) return 0;
    const bool savedTentStitch = tiles.bAsTentStitch;
    // The run shows its display colours through the chart's palette; the chart gets its own back.
    const auto savedPalette = chart.palRGB;
    QString wanted = target;
    if (!countOnly && !wanted.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        wanted += QStringLiteral(".pdf");
    // The document's writer stages the book beside its target under the one hidden name of that
    // file, which the next export removes when a killed one left it, and replaces the target only
    // once the new book is whole; a count writes a private temporary file. The book is never
    // staged here as well: the writer would stage the staging file a second time.
    const QString folder = countOnly ? QDir::tempPath() : QFileInfo(wanted).absolutePath();
    if (!countOnly) removeOldStagingFiles(folder);
    // Declared outside the try block so that it outlives the run: the document lets go of the file
    // before it is removed.
    CountFile count;
    int pages = 0;
    try {
        // The run lives inside the try block. Its destructor waits for the map's thread, so no
        // copy is still reading the chart when the palette is put back below.
        BookRun run(chart, tiles, settings, choices, prefs, countOnly);
        if (run.begin()) {
            // A count's file has its name once it exists; a book's is the one the user chose.
            const bool counting = countOnly && count.open(folder);
            run.debugStep(QStringLiteral("filename ") +
                          QDir::toNativeSeparators(countOnly ? count.fileName() : wanted));
            run.debugStep(QStringLiteral("checking writable"));
            // Before any page is drawn: the writer's own staging file made and removed at once.
            int error = countOnly && !counting ? EACCES : 0;
            if (!countOnly) {
                // The probe ends with this block, which must happen before the book's own writer
                // starts, because both use the same staging name.
                const platform::StagedWriter probe(platform::resolveSaveTarget(wanted));
                if (!probe.isOpen()) error = probe.error();
            }
            if (error != 0) {
                if (prefs.showMessage)
                    prefs.showMessage(Strings::get("msgWriteErrorIn") + QDir::toNativeSeparators(wanted) + u'\n' +
                                      platform::failureText(error));
            } else {
                run.debugStep(QStringLiteral("is writable.. continuing"));
                pages = run.run(countOnly ? count.fileName() : wanted);
            }
        }
    } catch (const ExportStop& stop) {
        if (!stop.message.isEmpty() && prefs.showMessage) prefs.showMessage(stop.message);
        // A book's message names the file the user chose; a count's file is private, so its
        // message stays general. A cancel carries neither text and passes through without a
        // message.
        if (!stop.writeFailure.isEmpty() && prefs.showMessage)
            prefs.showMessage((countOnly
                                   ? Strings::get("msgPdfExportFailed")
                                   : Strings::get("msgWriteErrorIn") + QDir::toNativeSeparators(wanted)) +
                              u'\n' + stop.writeFailure);
        pages = 0;
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("PDF export failed: ") + QString::fromUtf8(e.what()));
        if (prefs.showMessage) prefs.showMessage(Strings::get("msgPdfExportFailed"));
        pages = 0;
    }
    tiles.bAsTentStitch = savedTentStitch;
    chart.palRGB = savedPalette;
    return pages;
}
