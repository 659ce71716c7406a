// The page renderer's entry: the style re-mapping, the figures every stage reads, the order of the
// stages and the one place a page's failure is caught.
#include "render/PageRenderer.h"

#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/Chart.h"
#include "render/ClothAndCanvasPictures.h"
#include "render/ClothFill.h"
#include "render/DesignViewState.h"
#include "render/PageFrame.h"
#include "render/RenderFrame.h"
#include "render/SymbolTiles.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>
#include <exception>
#include <stdexcept>

namespace {

// The cloth texture the stitched look is printed on.
const char* const kPrintedCloth = ":/menus/icons/aid_abs2.png";

// Puts the view's tent-stitch flag back on every way out of a call.
class TentFlagGuard {
public:
    explicit TentFlagGuard(DesignViewState& v) : view(v), saved(v.bAsTentStitch) {}
    ~TentFlagGuard() { view.bAsTentStitch = saved; }
    TentFlagGuard(const TentFlagGuard&) = delete;
    TentFlagGuard& operator=(const TentFlagGuard&) = delete;

private:
    DesignViewState& view;
    bool saved;
};

// The caller's painter state is its own again after the page, drawn or failed.
class PainterStateGuard {
public:
    explicit PainterStateGuard(QPainter& p) : painter(p) { painter.save(); }
    ~PainterStateGuard() { painter.restore(); }
    PainterStateGuard(const PainterStateGuard&) = delete;
    PainterStateGuard& operator=(const PainterStateGuard&) = delete;

private:
    QPainter& painter;
};

void drawPage(PageSource& src, QPainter* painter, const PageRenderArgs& a) {
    // The cloth step belongs to the stitched look alone; tent (5) and canvas (6) keep the cloth
    // the window has.
    const int look = src.settings.nDiamondStyle;
    if (a.type == kPageStitched && look >= 0) {
        src.settings.centralclothpic = opaqueCloth(QImage(QString::fromLatin1(kPrintedCloth)));
        SetClothView(src.view, src.settings, src.chart.palRGB[0]);
    }
    if (!painter) throw std::runtime_error("no graphics to draw the page on");
    QPainter& g = *painter;
    if (!g.isActive() || !g.device()) throw std::runtime_error("graphics not ready");
    PainterStateGuard state(g);
    g.setRenderHint(QPainter::Antialiasing, false);

    PageFrame f(src, g, a);
    if (f.type == kPageDyedCanvas) src.tiles.MakeCanvasBMPS();

    if (f.type == kPageBlocks || f.type == kPageSymbolsOnColour) drawColourStage(f);
    if (f.type != kPageSymbolsOnColour && f.type != kPageNoCells) {
        if (f.type != kPageBlocks) g.fillRect(QRect(0, 0, f.W, f.H), Qt::white);
        if (f.type == 4 || f.type == 5) {
            FillGraphicWithCloth(src.view, src.settings.bBigCloth, g, f.cell, f.offX, f.offY, f.nx, f.ny + 1);
            f.symArea = f.cell;
            f.symSize = int(f.cell * 0.6);
        }
        drawColumnPass(f);
    }
    drawPageGrid(f);
    drawPageNumbers(f);
    drawPageFooter(f);
}

} // namespace

PageFrame::PageFrame(PageSource& s, QPainter& painter, const PageRenderArgs& args)
    : src(s), chart(s.chart), g(painter), a(args) {
    type = a.type;
    if (type == kPageTent) {
        src.view.bAsTentStitch = true;
        type = 4;
    }
    if (type == kPageCanvas) type = 5;
    x1 = a.x1;
    y1 = a.y1;
    nx = a.nx;
    ny = a.ny;
    cell = a.cell;
    offX = a.offX;
    offY = a.offY;
    const DesignViewState& v = src.view;
    // Only the window's proportion of a cell matters, not its zoom.
    aspect = v.SquareSize > 0 ? double(v.squaresizey) / v.SquareSize : 1.0;
    cellH = v.SquareSize > 0 ? int(double(qint64(cell) * v.squaresizey) / v.SquareSize) : cell;
    majorEvery = majorEveryX(chart, src.settings.bLinesEveryInch);
    symArea = cell - 4;
    symSize = int(cell / 2.5);
    if (type == kPageDyedCanvas) symArea = cell;
    look = src.settings.nDiamondStyle;
    W = g.device()->width();
    H = g.device()->height();
    // The cloth keeps its own colour in both sets; the chart's alternate entry 0 is left as it is.
    for (int i = 0; i < Chart::kPaletteSlots; ++i) {
        const auto k = size_t(i);
        fill[k] = i == 0 || src.prefs.bprintRealCols ? chart.palRGB[k] : chart.palrgbalt[k];
    }
}

QRectF PageFrame::block() const {
    return QRectF(offX, offY, double(nx + 1) * cell + 1, double(ny + 1) * cellH + 2);
}

void renderpage(PageSource& src, QPainter* g, const PageRenderArgs& a) {
    TentFlagGuard tent(src.view);
    if (!g) Routines::WriteLog(QStringLiteral("g is null in renderpage"));
    try {
        drawPage(src, g, a);
    } catch (...) {
        // What was drawn stays; the caller goes on with its next page.
        const QString message = Strings::get("msgPageDrawError");
        if (src.showError)
            src.showError(message);
        else
            Routines::WriteLog(message);
    }
}
