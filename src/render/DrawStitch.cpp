// The single-cell repaint after an edit: an interim look until the next full render.
#include "render/ChartRenderer.h"
#include "render/DesignViewState.h"
#include "render/RenderFrame.h"
#include "render/RenderSettings.h"
#include "render/TileCache.h"
#include "base/Routines.h"
#include "chart/Chart.h"

#include <QPainter>
#include <QPolygon>

#include <stdexcept>

namespace {

enum Style { Blocks = 0, BlackSymbols = 1, ColorSymbols = 2, SymbolsColor = 3, Stitches = 4, Canvas = 6 };

QColor paletteColour(const Chart& c, int i) {
    return (i >= 0 && i < Chart::kPaletteSlots) ? c.palRGB[size_t(i)] : c.palRGB[0];
}

const QImage& tileOf(const std::array<QImage, Chart::kPaletteSlots>& tiles, int i) {
    static const QImage none;
    return (i >= 0 && i < Chart::kPaletteSlots) ? tiles[size_t(i)] : none;
}

// The symbol-sheet picture of entry i's symbol.
QImage sheetSymbol(const Chart& c, const RenderSettings& set, int i) {
    if (i < 0 || i >= Chart::kPaletteSlots) return {};
    const qint64 symbol = c.palSymbol[size_t(i)];
    const auto& pictures = set.symbolPictures(c.bIsKnit);
    return (symbol >= 0 && symbol < qint64(pictures.size())) ? pictures[size_t(symbol)] : QImage();
}

void drawTile(QPainter& p, const QImage& tile, const QRectF& target) {
    if (!tile.isNull()) p.drawImage(target, tile, QRectF(0, 0, 64, 64));
}

// Where the cell lies in OffScreen, and lengths derived from its size. For a cell 12 wide and 18
// high r is 1.5, d is 11 and h is 5; symbol heights are widths times r, so symbols stretch with
// the cell.
struct Geometry {
    int S, Sy, x0, y0;
    double r; // Sy / S
    int d;    // S - 1
    int h;    // (S - 1) / 2
};

// Whole or half symbols relative to (px, py), each only for a colour above 0.
template <class Picture>
void placeSymbols(QPainter& p, const Geometry& g, double px, double py, int c1, int c2, int dir,
                  Picture&& pictureOf) {
    // dir 0 is a whole stitch of c1. dir 1 splits the cell from top left to bottom right, with c1
    // at the bottom left and c2 at the top right; dir 2 splits it the other way, with c1 at the
    // top left and c2 at the bottom right. Other values draw nothing.
    if (dir == 0) {
        if (c1 > 0) drawTile(p, pictureOf(c1), QRectF(px, py, g.d, g.d * g.r));
    } else if (dir == 1) {
        if (c1 > 0) drawTile(p, pictureOf(c1), QRectF(px, py + g.h * g.r, g.h, g.h * g.r));
        if (c2 > 0) drawTile(p, pictureOf(c2), QRectF(px + g.h, py, g.h, g.h * g.r));
    } else if (dir == 2) {
        if (c1 > 0) drawTile(p, pictureOf(c1), QRectF(px, py, g.h, g.h * g.r));
        if (c2 > 0) drawTile(p, pictureOf(c2), QRectF(px + g.h, py + g.h * g.r, g.h, g.h * g.r));
    }
}

// One half of a split stitch cut out of its 64 x 64 picture, overlapping the split a little.
void maskedHalf(QPainter& p, DesignViewState& v, const QImage& tile, int dir, int which, const Geometry& g) {
    // Triangles to wipe, by dir - 1 and then by half, in the tile's own pixels. For dir 1 the
    // first half loses its top right and the second its bottom left. Each cut lies a few pixels
    // beyond the diagonal, so the halves leave no gap between them. dir must be 1 or 2, which
    // plainStitched checks before calling.
    static const int corners[2][2][6] = {{{4, -1, 65, -1, 65, 61}, {-1, 4, 61, 65, -1, 65}},
                                         {{65, 4, 4, 65, 65, 65}, {-1, -1, 61, -1, -1, 61}}};
    if (tile.isNull()) return;
    v.hspic = QImage(64, 64, QImage::Format_ARGB32_Premultiplied);
    v.hspic.fill(Qt::transparent);
    QPainter h(&v.hspic);
    h.drawImage(0, 0, tile);
    const int* t = corners[dir - 1][which];
    h.setCompositionMode(QPainter::CompositionMode_Clear);
    h.setPen(Qt::NoPen);
    h.setBrush(Qt::black);
    h.drawPolygon(QPolygon({QPoint(t[0], t[1]), QPoint(t[2], t[3]), QPoint(t[4], t[5])}));
    h.end();
    p.drawImage(QRectF(g.x0, g.y0, g.S, g.Sy), v.hspic, QRectF(0, 0, 64, 64));
}

void plainStitched(QPainter& p, Chart& c, DesignViewState& v, const RenderSettings& set, const Geometry& g,
                   int c1, int c2, int dir) {
    if (!v.bAsTentStitch) p.fillRect(QRect(g.x0, g.y0, g.S, g.Sy), c.palRGB[0]);
    if (dir == 0) {
        if (c1 > 0 && c.bIsPlastic && c1 == 1) {
            p.drawImage(QRect(g.x0, g.y0, g.S, g.Sy), set.woodpic);
        } else if (c1 > 0) {
            // A thread number starting with | selects the picture from ColSymsRev; when that one
            // is null the ColSyms picture is used.
            const bool reversed = c.palNumber[size_t(c1)].startsWith(QLatin1Char('|'));
            const QImage& rev = tileOf(v.ColSymsRev, c1);
            // The tile reaches 2 pixels past the cell at the left and top and 3 at the right and
            // bottom, the same margin DrawStitch later copies to of2.
            drawTile(p, reversed && !rev.isNull() ? rev : tileOf(v.ColSyms, c1),
                     QRectF(g.x0 - 2, g.y0 - 2, g.S + 5, g.Sy + 5));
        } else if (!v.picCloth.isNull()) {
            p.drawImage(QRect(g.x0, g.y0, g.S, g.Sy), v.picCloth);
        }
        return;
    }
    if (dir != 1 && dir != 2) return;
    if (v.bAsTentStitch) {
        const int T = int(0.6 * g.S);
        const QRectF first =
            dir == 1 ? QRectF(g.x0, g.y0 + T * g.r, T, T * g.r) : QRectF(g.x0, g.y0, T, T * g.r);
        const QRectF second =
            dir == 1 ? QRectF(g.x0 + T, g.y0, T, T * g.r) : QRectF(g.x0 + T, g.y0 + T * g.r, T, T * g.r);
        if (c1 > 0) drawTile(p, tileOf(v.ColSyms, c1), first);
        if (c2 > 0) drawTile(p, tileOf(v.ColSyms, c2), second);
        return;
    }
    if (c1 > 0) maskedHalf(p, v, tileOf(v.ColSyms, c1), dir, 0, g);
    if (c2 > 0) maskedHalf(p, v, tileOf(v.ColSyms, c2), dir, 1, g);
}

// The grid lines and guide tints the full render gives this cell, so the cell keeps its look when
// that render follows.
void cellGrid(Chart& c, DesignViewState& v, const RenderSettings& set, const QRect& clip) {
    // The line intervals and visible counts must be worked out as in DrawOffSCreen, or this cell's
    // lines would not match those around it.
    RenderFrame f(c, v, set, v.tileCache(), v.OffScreen);
    f.S = v.SquareSize;
    f.Sy = v.squaresizey;
    f.majorEveryX = majorEveryX(c, set.bLinesEveryInch);
    f.majorEveryY = majorEveryY(c, set.bLinesEveryInch);
    f.visibleCols = std::max(std::min(v.OffScreen.width() / f.S, c.ChartWidth), 0);
    f.visibleRows = std::max(std::min(v.OffScreen.height() / f.Sy, c.ChartHeight), 0);
    drawGridLines(f, clip);
}

} // namespace

// Paints chart cell (x, y) into OffScreen from the bottom up: ground, stitch or symbols, grid
// lines, progress mark. Then it copies the changed rectangle to of2 and reports it through
// canvasChanged.
void DrawStitch(Chart& c, DesignViewState& v, const RenderSettings& set, int x, int y) {
    QRect cellRect;
    try {
        if (v.OffScreen.isNull() || v.SquareSize < 1 || v.squaresizey < 1)
            throw std::runtime_error("no picture");
        if (v.OffScreen.format() != QImage::Format_ARGB32_Premultiplied)
            v.OffScreen.convertTo(QImage::Format_ARGB32_Premultiplied);
        // Only one cell is redrawn, so the rest of the picture must survive. canvasForFrame would
        // not do here, since it may hand back pixels that hold something else.
        v.unshareOffScreen();
        const int S = v.SquareSize, Sy = v.squaresizey;
        // With TopLeftX 10 and S 12, column 12 starts at x = 24. Cells left of or above the scroll
        // origin get negative positions, and the clip keeps their stitches off the picture.
        const Geometry g{S,     Sy,         (x - v.TopLeftX) * S, (y - v.TopLeftY) * Sy, double(Sy) / S,
                         S - 1, (S - 1) / 2};
        cellRect = QRect(g.x0, g.y0, S, Sy);
        // Stay inside the cells the last full render left room for: not over the edge bars.
        const QRect area = v.tileCache().drawnArea.isEmpty() ? v.OffScreen.rect() : v.tileCache().drawnArea;
        const int c1 = c.cul1(x, y), c2 = c.cul2(x, y), dir = c.hsdir(x, y);
        const int style = c.iViewMode;
        {
            // The enclosing block ends this painter before cellGrid is handed the same picture and
            // before the mark is drawn, as Qt allows only one active painter on an image.
            QPainter p(&v.OffScreen);
            p.setClipRect(area);
            if (style == Blocks || style == SymbolsColor || style == Canvas) {
                if (c.bIsPlastic && c1 == 1)
                    p.drawImage(cellRect, set.woodpic);
                else
                    p.fillRect(cellRect, paletteColour(c, c1));
                // c1 already fills the whole cell; a split stitch lays c2's triangle over it,
                // upper right for dir 1 and lower right for dir 2.
                QPolygon triangle;
                if (dir == 1)
                    triangle = {QPoint(g.x0, g.y0), QPoint(g.x0 + S, g.y0), QPoint(g.x0 + S, g.y0 + Sy)};
                if (dir == 2)
                    triangle = {QPoint(g.x0 + S, g.y0), QPoint(g.x0 + S, g.y0 + Sy), QPoint(g.x0, g.y0 + Sy)};
                if (!triangle.isEmpty()) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(paletteColour(c, c2));
                    p.drawPolygon(triangle);
                }
            }
            if (style == BlackSymbols) {
                p.fillRect(cellRect, Qt::white);
                const int y1 = S <= 14 ? g.y0 + 1 : g.y0 - 1;
                placeSymbols(p, g, g.x0 + 2, y1, c1, c2, dir, [&](int i) { return sheetSymbol(c, set, i); });
            }
            // The sign of nDiamondStyle decides how Stitches looks: from 0 up the cell is drawn
            // like a colour symbol, below 0 plainStitched draws it.
            if (style == ColorSymbols || (style == Stitches && set.nDiamondStyle >= 0)) {
                p.fillRect(cellRect, c.palRGB[0]);
                const int y2 = S > 14 ? g.y0 - 2 : g.y0;
                placeSymbols(p, g, g.x0, y2, c1, c2, dir, [&](int i) { return tileOf(v.ColSyms, i); });
            }
            if (style == SymbolsColor)
                placeSymbols(p, g, g.x0, g.y0, c1, c2, dir, [&](int i) { return tileOf(v.ColSyms, i); });
            if (style == Stitches && set.nDiamondStyle < 0) plainStitched(p, c, v, set, g, c1, c2, dir);
        }
        // The full render gives Stitches no grid and draws Canvas cells after the grid, so neither
        // gets lines here.
        if (style != Stitches && style != Canvas) cellGrid(c, v, set, cellRect & area);
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("Error in drawstitch"));
        // After a failure of2 stays as it was and canvasChanged is not called.
        return;
    }
    // The mark goes on last, so it lies over the grid lines.
    if (set.bShowMarkup && c.culMark(x, y) >= 1 && !set.Markup2.isNull()) {
        QPainter p(&v.OffScreen);
        p.drawImage(QRectF(cellRect), set.Markup2, QRectF(0, 0, kMarkupImageSize, kMarkupImageSize));
    }
    // Bring the cell, and what its stitch overlaps of its neighbours, onto the screen at once.
    const QRect changed = cellRect.adjusted(-2, -2, 3, 3) & v.OffScreen.rect();
    if (changed.isEmpty()) return;
    if (v.of2.size() != v.OffScreen.size()) {
        v.of2 = v.OffScreen.copy();
    } else {
        QPainter o(&v.of2);
        // Source mode replaces of2's pixels instead of blending, so tool overlays inside the
        // rectangle are gone until they are drawn again.
        o.setCompositionMode(QPainter::CompositionMode_Source);
        o.drawImage(changed.topLeft(), v.OffScreen, changed);
    }
    if (v.canvasChanged) v.canvasChanged(changed);
}
