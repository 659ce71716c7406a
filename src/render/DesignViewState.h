#pragma once
// How one chart is being viewed: zoom, scroll origin, guides, cloth and tracing picture, highlight
// and colourway display, and the pictures the renderer draws into and from. The design window
// derives from this and from Chart, so `win.SquareSize` reads as on any chart window. No widget here:
// the renderer works on (Chart&, DesignViewState&) and runs headless.
#include "chart/Chart.h"
#include "chart/Point.h"
#include "render/BackstitchOverlay.h"
#include "render/LayerAndBackstitchPasses.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>

#include <array>
#include <functional>
#include <memory>

struct TileCache;
class SymbolTiles;

class DesignViewState {
public:
    static constexpr int kPaletteSlots = Chart::kPaletteSlots;
    static constexpr int kColourways = 4;
    static constexpr int kGuideSlots = 1000;

    DesignViewState();
    virtual ~DesignViewState();
    DesignViewState(const DesignViewState&) = delete;
    DesignViewState& operator=(const DesignViewState&) = delete;

    // ---- zoom and scroll ----
    int SquareSize = 12;  // pixels per cell across
    int squaresizey = 12; // pixels per cell down (SquareSize x knitfactor)
    int TopLeftX = 0;     // first visible column
    int TopLeftY = 0;     // first visible row

    // ---- guides ----
    int Guidelines = 0; // 9, 16 or 25 tints the chart into 3x3, 4x4 or 5x5 parts; else none
    std::array<bool, kGuideSlots> iXGuides{};
    std::array<bool, kGuideSlots> iYGuides{};
    bool ReverseCount = false; // rulers count rows from the bottom

    // ---- display colours ----
    bool bHighlightCurrent = false;
    std::array<QColor, kPaletteSlots> palRGBLighter;
    int CurrentColorway = 0; // 0 = the main colours
    std::array<std::array<QColor, kPaletteSlots>, kColourways> palRGBcolorway;
    std::array<std::array<QString, kPaletteSlots>, kColourways> palNumColorway;
    bool colorway1used = false;
    bool colorway2used = false;
    bool colorway3used = false;
    bool bAsTentStitch = false; // stitched look drawn as tent stitches

    // ---- cloth and tracing picture ----
    int UserSelectedCloth = 0;
    QImage picCloth; // 48 x 48 tile of the cloth colour with the texture over it
    double OnionNudgeX = 0.0;
    double OnionNudgeY = 0.0;
    double onionscale = 1.0;
    double OnionRot = 0.0;
    // The tracing picture turned by OnionRot, kept until the picture or the angle changes, so that
    // nudging, scaling and every other redraw do not turn it again.
    mutable QImage onionTurned;
    mutable qint64 onionTurnedFrom = 0;
    mutable double onionTurnedBy = 0.0;

    // ---- set-up flags ----
    bool bFirstUse = false;
    bool bInitOK = false;
    bool bresizing = false;
    bool bSetupBar = false;

    // ---- rendering pictures ----
    QImage OffScreen; // the rendered visible chart, canvas-sized
    QImage of2;       // what the canvas shows: OffScreen plus tool overlays; a full render leaves it
                      // sharing OffScreen's pixels until either is drawn on
    QImage spareCanvas; // drawn into when OffScreen's pixels are held elsewhere too
    QImage hspic;     // 64 x 64 scratch picture of split cells
    QImage halfpic;
    bool bdrawing = false; // a render is under way
    // Per palette index: the 64 x 64 cell picture of the current view style, the second set
    // (mirrored tent stitch or turned canvas tile), and the renderer's copies at the cell size.
    std::array<QImage, kPaletteSlots> ColSyms;
    std::array<QImage, kPaletteSlots> ColSymsRev;
    std::array<QImage, kPaletteSlots> ColSymsSml;
    int lastsquaresize = 0;
    int lastviewstyle = 0;

    // ---- canvas interaction read by the paint ----
    int dstartoffx = 0; // pan-drag offset in pixels
    int dstartoffy = 0;
    QList<point> mpoints; // lasso outline, segment ends from index 1
    bool stitchadded = false;

    // Makes OffScreen and of2 the canvas size (at least 1 x 1), white.
    void makeCanvasPictures(QSize size);
    // OffScreen with pixels of its own, for a full render that draws every pixel: of2 lets go of
    // pixels it shares with it; when others still hold them the spare picture takes OffScreen's
    // place (its pixels are not kept).
    QImage& canvasForFrame();
    // OffScreen with pixels of its own and the same picture, before drawing a part of it.
    void unshareOffScreen();
    QSize canvasSize() const { return OffScreen.size(); }

    // ---- backstitch and knot overlay ----
    QString HighlightedBackStitch; // key of the line whose ends are circled; empty for none
    QString HighlightedKnot;       // key of the mark boxed in red; empty for none
    BackstitchDrawOrder backstitchOrder;
    KnotDrawList knotOrder;
    MarkSprites markSprites;

    // Told the canvas rectangle that changed outside a full redraw (a single-cell repaint), so
    // the window can update that part of the screen at once.
    std::function<void(const QRect&)> canvasChanged;

    // ---- chart layers ----
    // The layer drawing's pictures and the selected layer's drag frame.
    LayerDrawState layerDraw;

    // The renderer's own scaled copies of the cell pictures.
    TileCache& tileCache() { return *cache; }

private:
    std::unique_ptr<TileCache> cache;
};

// Makes the symbol builder's 64 x 64 pictures the ones the renderer draws from (shared, not copied):
// after every rebuild of the cell pictures.
void takeCellPictures(DesignViewState& view, const SymbolTiles& tiles);
