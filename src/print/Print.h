#pragma once
// Printing a chart: a cell range laid out over a grid of pages, each page drawn by the page renderer
// into one page picture and sent to the printer, the preview lists or PNG page files; key pages and a
// page map follow. Headless: the chart copy, its view state, cell pictures and settings come in; no
// window is shown here (the print dialog is a callback the window supplies).
#include "print/PageLayout.h"
#include "render/ColourKey.h"
#include "render/PageRenderer.h"

#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class Chart;
class DesignViewState;
class QPagedPaintDevice;
namespace platform {
class CancelKeys;
}
class QPrinter;
class SymbolSheet;
class SymbolTiles;
struct ChartUsage;

// One call of Print, in the order the print settings window thinks of them.
struct PrintRequest {
    int x1 = 0; // first column of the printed rectangle
    int y1 = 0;
    int x2 = 0; // last column, inclusive
    int y2 = 0;
    bool preview = true;
    QString copyright; // handed to every page as its title text
    bool printChart = true;
    bool printKey = true;
    int style = 0;    // page style code
    int columns = 60; // cell columns on one page
    int pageFiles = 0;  // preview: above 0 renders every page and writes Page01.png, ...
    int pageWanted = 0; // printer: 0 all, else 1-based; preview: 0-based page index
    bool showCount = false;
    bool noKey = false;
};

// Preferences the print layout, key pages and page map read.
struct PrintPrefs {
    double printleftmargin = 0.0;
    double OverridePrintQuality = 0.0;
    int printoverlap = 0;
    QString printfont;
    QString folder_temp;       // page files go here
    bool bMetric = false;      // the printed stitch size in millimetres
    bool mPdfCopyrite = false; // the PDF settings' copyright line, which takes two rows a page
    bool m_printmap = true;    // a page map ends a printout of more than two chart pages
    int PrintedKeySize = 18;   // key text size
    bool ExtraKeyItems = true; // bead, sequin, button and backstitch rows follow the threads
    int bShowcount = 1;        // the key's last column: 0 count, 1 length, 2 skeins
};

// The printer's choice: the device pages are printed on (null when the user cancelled) and the page
// range chosen (0 and 0 for all pages).
struct PrinterChoice {
    QPrinter* printer = nullptr;
    int firstPage = 0;
    int lastPage = 0;
};

// The state one chart window keeps for printing: the page picture, the page lists the print
// settings window reads after each call, and the flags the rest of the program may test.
class PrintJob {
public:
    PrintJob(Chart& chart, DesignViewState& view, SymbolTiles& tiles, RenderSettings& settings);
    ~PrintJob();

    Chart& chart;
    DesignViewState& view;
    SymbolTiles& tiles;
    RenderSettings& settings;
    PagePrefs pagePrefs;
    PrintPrefs prefs;
    ChartUsage* usage = nullptr; // thread usage of the printed range, for the key pages

    // The shared page set-up (the application's one printer object); made on demand when null.
    QPrinter* ps = nullptr;
    // Shows the print dialog over the settings window; an empty choice when cancelled.
    std::function<PrinterChoice()> askPrinter;
    // Lets other work run between pages; may be left unset. A Print called from inside it is refused.
    std::function<void()> yield;
    // The user asked to stop: the rest of the row of pages is left out. May be left unset.
    std::function<bool()> userCancelled;
    // The user's cancel keys (Escape, Ctrl+.) are watched while a call runs, and stop it as
    // userCancelled does; the windows take no other input meanwhile.
    bool watchCancelKeys = false;
    // Shows a page's drawing failure; logged only when unset.
    std::function<void(const QString&)> showError;
    // The key's own look (lengths, skeins, stitched look); Print sets the fields of the page,
    // the style and the preferences above in a copy for every key page.
    KeyPageSettings keyPrefs;
    const SymbolSheet* symbols = nullptr; // the key's black symbols; none drawn when null

    QImage p;             // the page picture of the last call
    QList<QImage> pages;  // preview pages of the last call, page k at index k - 1
    QList<QImage> pages2; // quarter-size copies of the chart pages, for a printout's page map
    bool bPrinting = false;
    int ptopleftx = 0;
    int ptoplefty = 0;
    QString prevonleft;
    bool PretendKnit = false;             // rows numbered from the bottom as on a knitting chart
    bool bWithSymbolsinTheMiddle = false; // round beads carry their symbols
    // The printed stitch size, for the print settings window; "?" until a count works it out.
    QString debugstitchwidthininches = QStringLiteral("?");
    int pagesAcross = 0;              // pages in the last row of pages of the last call
    int pagesDown = 0;                // rows of pages
    ChartPageLayout layout;           // where the last call put the cells on its chart pages
    // Why the last call's sheets did not reach the printer or the PDF file, in words; empty when
    // they did, or nothing was printed.
    QString outputFailure;

    // The number of chart pages of the job; 0 when printChart is false or the call failed.
    int Print(const PrintRequest& req);

    // A full-size copy to pages; a quarter-size copy to pages2. A null picture adds nothing.
    void appendpage(const QImage& pic);
    void append2(const QImage& pic);

private:
    int printPages(const PrintRequest& req);
    QPrinter& pageSetup();
    bool inPrint = false;
    platform::CancelKeys* cancelKeys = nullptr; // the watch of the running call, if any
    std::unique_ptr<QPrinter> madePs; // the set-up made on demand when ps was null
};
