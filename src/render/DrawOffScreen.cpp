// The full render: cell-size normalisation, the frame values, the stages in their fixed order.
#include "render/BackstitchOverlay.h"
#include "render/ChartRenderer.h"
#include "render/DesignViewState.h"
#include "render/LayerAndBackstitchPasses.h"
#include "render/RenderFrame.h"
#include "render/RenderSettings.h"
#include "render/TileCache.h"
#include "base/Routines.h"
#include "chart/Chart.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

enum Style { Blocks = 0, BlackSymbols = 1, ColorSymbols = 2, SymbolsColor = 3, Stitches = 4, Canvas = 6 };

void normaliseCellSize(Chart& chart, DesignViewState& view) {
    if (chart.knitfactor < 0.05) chart.knitfactor = 1.0;
    if (view.SquareSize < 1) view.SquareSize = view.squaresizey = 1;
    view.squaresizey = int(view.SquareSize * chart.knitfactor);
    if (view.squaresizey < 1) view.squaresizey = view.SquareSize;
}

// The tracing picture turned about its centre, same size, white where nothing lands.
QImage rotated(const QImage& picture, double degrees) {
    QImage out(picture.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::white);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(picture.width() / 2.0, picture.height() / 2.0);
    p.rotate(degrees);
    p.translate(-picture.width() / 2.0, -picture.height() / 2.0);
    p.drawImage(0, 0, picture);
    return out;
}

void drawUnderPicture(RenderFrame& f) {
    const Chart& c = f.chart;
    const DesignViewState& v = f.view;
    const QRectF dest(f.S * v.OnionNudgeX, f.Sy * v.OnionNudgeY, double(f.visibleCols) * f.S,
                      double(f.visibleRows) * f.Sy);
    QPainter p(&f.img);
    if (c.ApertureType != QLatin1String("None")) {
        // The outline has one pixel per cell: blow it up without smoothing.
        p.drawImage(dest, c.OnionPic, QRectF(v.TopLeftX, v.TopLeftY, f.visibleCols, f.visibleRows));
        return;
    }
    try {
        if (c.ChartWidth <= 0 || v.onionscale == 0.0) throw std::runtime_error("no scale");
        const double scale = (double(c.OnionPic.width()) / c.ChartWidth) / v.onionscale;
        const bool turn = v.OnionRot > 0.1 || v.OnionRot < -0.1;
        if (turn && (v.onionTurned.isNull() || v.onionTurnedFrom != c.OnionPic.cacheKey() ||
                     v.onionTurnedBy != v.OnionRot)) {
            v.onionTurned = rotated(c.OnionPic, v.OnionRot);
            v.onionTurnedFrom = c.OnionPic.cacheKey();
            v.onionTurnedBy = v.OnionRot;
        }
        const QImage& picture = turn ? v.onionTurned : c.OnionPic;
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(
            dest, picture,
            QRectF(v.TopLeftX * scale, v.TopLeftY * scale, f.visibleCols * scale, f.visibleRows * scale));
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("Onionpic error"));
    }
}

// The pixel QImage::fill lays for a colour on the off-screen picture.
QRgb filledPixel(const QColor& colour) {
    QImage one(1, 1, QImage::Format_ARGB32_Premultiplied);
    one.fill(colour);
    return *reinterpret_cast<const QRgb*>(one.constBits());
}

void layerPass(RenderFrame& f, bool onionPass) {
    QPainter g(&f.img);
    Layers_DrawAll(f.chart, f.view.layerDraw, g, f.view.TopLeftX, f.view.TopLeftY, f.S, f.Sy, onionPass,
                   f.set.iBSDivide);
}

// The finished frame onto the canvas. When nothing more is drawn into OffScreen, of2 shares its
// pixels and a picture of its own that of2 had becomes the spare; else of2 takes a copy.
void showFrame(DesignViewState& view, bool drawnOnAfter) {
    if (drawnOnAfter) return copyIntoOverlay(view);
    QImage shown = std::move(view.of2);
    view.of2 = view.OffScreen;
    if (!shown.isNull()) view.spareCanvas = std::move(shown);
}

} // namespace

void copyIntoOverlay(DesignViewState& view) {
    // Sharing its pixels, of2 already shows OffScreen.
    if (!view.of2.isNull() && view.of2.constBits() == view.OffScreen.constBits()) return;
    // The spare may hold of2's pixels too; letting it go saves copying them before the copy.
    if (!view.spareCanvas.isNull() && view.spareCanvas.constBits() == view.of2.constBits())
        view.spareCanvas = QImage();
    if (view.of2.size() != view.OffScreen.size() || view.of2.format() != view.OffScreen.format()) {
        view.of2 = view.OffScreen.copy();
        return;
    }
    std::memcpy(view.of2.bits(), view.OffScreen.constBits(), size_t(view.OffScreen.sizeInBytes()));
}

int majorEveryX(const Chart& chart, int bLinesEveryInch) {
    if (chart.bAlphabetSize) return (chart.ChartWidth - 1) / 6;
    return bLinesEveryInch != 0 ? bLinesEveryInch : int(chart.hpival);
}

int majorEveryY(const Chart& chart, int bLinesEveryInch) {
    if (chart.bAlphabetSize) return chart.ChartHeight / 12;
    return bLinesEveryInch != 0 ? bLinesEveryInch : int(chart.hpival);
}

void DrawOffSCreen(Chart& chart, DesignViewState& view, const RenderSettings& settings, bool overlaysOnly) {
    normaliseCellSize(chart, view);
    if (view.bdrawing) return;
    view.bdrawing = true;
    try {
        if (view.OffScreen.isNull()) throw std::runtime_error("no off-screen picture");
        if (view.OffScreen.format() != QImage::Format_ARGB32_Premultiplied)
            view.OffScreen.convertTo(QImage::Format_ARGB32_Premultiplied);
        view.canvasForFrame();

        // The zoom limit comes before the frame values, so they describe the cells drawn.
        if (view.SquareSize > 3000 || view.squaresizey > 3000) view.SquareSize = view.squaresizey = 10;

        TileCache& tiles = view.tileCache();
        RenderFrame f(chart, view, settings, tiles, view.OffScreen);
        f.S = view.SquareSize;
        f.Sy = view.squaresizey;
        f.bColor = settings.bColor;
        f.cellAspect = double(f.Sy) / f.S;
        f.majorEveryX = majorEveryX(chart, settings.bLinesEveryInch);
        f.majorEveryY = majorEveryY(chart, settings.bLinesEveryInch);
        view.hspic = QImage(64, 64, QImage::Format_ARGB32_Premultiplied);
        view.hspic.fill(Qt::transparent);
        f.innerSize = f.S - 4;
        f.innerHalf = f.innerSize / 2;
        for (int i = 0; i < 256; ++i)
            f.colour[size_t(i)] = palRGBMethod(chart, view, settings, i).rgb();
        f.font.setFamily(QFont().family());

        tiles.beginRender(view, chart.iViewMode);

        f.visibleCols = std::min(int(double(f.img.width()) / f.S), chart.ChartWidth);
        f.visibleRows = std::min(int(double(f.img.height()) / f.Sy), chart.ChartHeight);
        f.visibleCols = std::max(f.visibleCols, 0);
        f.visibleRows = std::max(f.visibleRows, 0);
        const int style = chart.iViewMode;
        const bool clothGround = style == Blocks || style == SymbolsColor || style == ColorSymbols;
        const QColor ground = clothGround ? chart.palRGB[0] : QColor(Qt::white);
        // Symbol cells lay the ground a row of cells at a time, with their stamps and grid lines,
        // while those pixels are in the cache; nothing else draws before them.
        if (!overlaysOnly && (style == ColorSymbols || style == BlackSymbols) && chart.OnionPic.isNull() &&
            chart.layerRows.empty()) {
            f.groundPending = true;
            f.ground = filledPixel(ground);
        } else {
            f.img.fill(ground);
        }

        if (!chart.OnionPic.isNull()) drawUnderPicture(f);

        f.overlap = std::min(f.S / 12, 4);
        f.inset = std::max(f.overlap / 2, 1);
        if (!chart.layerRows.empty()) layerPass(f, true);

        if (!overlaysOnly) {
            if (style == Blocks) drawBlockCells(f);
            if (style == ColorSymbols || style == BlackSymbols) drawSymbolCells(f);
            if (style == SymbolsColor) drawSymbolsOnColourCells(f);
            if (style != Stitches) drawGrid(f);
            if (style == Stitches) drawStitchedCells(f);
            if (style == Canvas) drawCanvasCells(f);
            tiles.drawnArea =
                QRect(0, 0, std::max(f.visibleCols * f.S - 1, 0), std::max(f.visibleRows * f.Sy - 1, 0));
        }

        if (!chart.mCommentBoxes.isEmpty()) drawCommentBoxes(f);
        drawAlphabetLabels(f);
        if (!chart.layerRows.empty()) layerPass(f, false);
        DrawBackStitches(chart, view, settings);
        const bool marks = chart.bThereIsMarkup && settings.bShowMarkup;
        showFrame(view, marks);
        if (marks) drawProgressMarks(f);
        tiles.endRender(view);
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in draw offscreen ") + QString::fromUtf8(e.what()));
        // The canvas let go of its picture for this frame: it shows what was drawn.
        if (view.of2.isNull()) view.of2 = view.OffScreen;
    }
    view.bdrawing = false;
}
