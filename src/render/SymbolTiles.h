#pragma once
// The per-colour 64 x 64 cell pictures of one chart window (symbols, stitched look, stitch looks,
// plastic canvas), the symbol thread that rebuilds them in the background, and the symbol chosen
// for a new thread. The design window owns one and hands it its chart.
#include "render/RenderSettings.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class Chart;
class SymbolSheet;

class SymbolTiles : public QObject {
    Q_OBJECT
public:
    static constexpr int kSlots = 258;
    static constexpr int kTile = 64;
    using TileArray = std::array<QImage, kSlots>;

    // prefs belongs to the caller (the application object's settings) and must outlive the tiles.
    SymbolTiles(Chart& chart, SymbolSheet& sheet, const SymbolTilePrefs& prefs, QObject* parent = nullptr);
    ~SymbolTiles() override;

    // Tiles by palette index 0..257.
    TileArray ColSyms;
    TileArray ColSymsRev; // mirrored tent stitch, or the canvas tile turned 90 degrees
    TileArray ColSymsSml; // ColSyms at the cell size, made by the renderer

    // Window state the builder reads.
    bool bHighlightCurrent = false;
    bool bPrinting = false;
    bool bAsTentStitch = false;
    int SquareSize = 20;
    int squaresizey = 20;
    std::array<QColor, kSlots> pdf_RGB;
    // Display colour of an entry (highlight, colourway); palRGB when not set.
    std::function<QColor(int)> palRGBMethod;
    // Refreshes the colourway table before a rebuild; nothing when not set.
    std::function<void()> setupcolorways;
    // Loads the symbol sheet when no symbol pictures exist yet; the sheet's own load when not set.
    std::function<void()> loadSymbols;
    const SymbolTilePrefs& prefs;

    // Builds every tile 0..palTotalcols for one view style (the passes chosen by the flags).
    void Create_All_col_symbols(bool whiteSymbols, bool stitchedTiles, bool lookTiles, int viewType,
                                bool whiteFirstEntry, bool pdfColours);
    // The PDF export's pictures of one chart style, every one 64 x 64 with its mask in its alpha:
    // the stitched or tent look (tent fills ColSymsRev with the mirror), the stitch look of
    // nDiamondStyle, or else the symbol look of style (0 or 1 black, 2 coloured, 3 on the colour).
    // A cell's colour is palRGB when displayColours is set, else pdf_RGB. The first flag is unused.
    void PDF_Create_All_col_symbols(bool unused, bool stitched, bool diamonds, int style,
                                    bool markFirstColour, bool displayColours);
    // Rebuilds the tiles for the window's view style (useGiven false) or for viewType.
    void create_col_sym(bool useGiven, int viewType);
    // Plastic-canvas tiles and their turned copies.
    void MakeCanvasBMPS();
    // The turned or mirrored tile of entry i; the plain tile when there is none, so a render never
    // fails for want of one.
    QImage revTile(int i) const;

    // The symbol thread: builds the tiles for the current view style off the GUI thread and swaps
    // them in when done. A start while a build runs queues one more build.
    void startSymbolThread();
    bool symbolThreadRunning() const;
    // Waits for the symbol thread and the queued build (tests, window close).
    void waitForSymbolThread();

    // The symbol for a new palette entry holding that thread.
    int GetSymbolForThread(const QString& thread) const;
    // Fresh symbols for the whole palette, in palette order.
    void AssignSymbols();

    // Light ink of symbols on dark colours.
    static QRgb lightInk() { return qRgb(0xF0, 0xF0, 0xF0); }
    // The tiles are cut from that sheet.
    bool drawsWith(const SymbolSheet& other) const { return &sheet == &other; }

signals:
    // The symbol thread's tiles are in place.
    void tilesRebuilt();

public:
    // A build's inputs, copied on the GUI thread, and its tiles (SymbolTiles.cpp).
    struct Inputs;
    struct Result;

private:
    Inputs snapshot(bool whiteSymbols, bool stitchedTiles, bool lookTiles, int viewType, bool whiteFirstEntry,
                    bool pdfColours);
    void apply(const Result& result);
    void runThreadBuild();

    Chart& chart;
    SymbolSheet& sheet;
    struct ThreadState;
    std::unique_ptr<ThreadState> thread;
    // Raised by every direct rebuild: a background build started before it is stale.
    quint64 generation = 0;
};
