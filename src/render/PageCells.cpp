// The cells of a page: the colour stage of blocks and symbols on colour, and the column pass with
// the symbol, stitched, round-bead and dyed-canvas looks of each cell.
#include "base/Routines.h"
#include "chart/Chart.h"
#include "render/ChartRenderer.h"
#include "render/DesignViewState.h"
#include "render/PageFrame.h"
#include "render/RenderSettings.h"
#include "render/SymbolTiles.h"

#include <QPainter>
#include <QPolygon>

#include <cmath>
#include <stdexcept>

// Rounds the edges and not the size, so that neighbouring cells share an edge without gap or
// overlap. Cells 10.4 wide starting at 10.4 and 20.8 become 10 to 21 and 21 to 31, one 11 pixels
// wide and the other 10.
QRect PagePictures::snap(const QRectF& r) {
    const int left = qRound(r.left()), top = qRound(r.top());
    return QRect(left, top, qRound(r.left() + r.width()) - left, qRound(r.top() + r.height()) - top);
}

// Scales a picture once for each target size and keeps the result, since a page repeats the same
// few pictures over many cells. With whole set the entire picture is used, otherwise its top-left
// 64 x 64 pixels.
void PagePictures::draw(QPainter& g, const QImage& pic, const QRectF& dest, bool whole) {
    if (pic.isNull()) return;
    const QRect r = snap(dest);
    if (r.width() <= 0 || r.height() <= 0) return;
    // The width sits above bit 32, the height in the bits below it and the whole flag in bit 0, so
    // no two combinations share a key. Qt gives a picture a new cacheKey when it is altered, so an
    // old scaling is not taken for the new content.
    const auto key = qMakePair(pic.cacheKey(), (quint64(quint32(r.width())) << 33) |
                                                   (quint64(quint32(r.height())) << 1) | whole);
    auto it = scaled.constFind(key);
    if (it == scaled.constEnd()) {
        // Cutting the tile out before scaling keeps the smooth filter from mixing in pixels beyond
        // its edge.
        const QImage source = whole ? pic : pic.copy(0, 0, 64, 64);
        QImage out = source.scaled(r.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        it = scaled.insert(key, out.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    g.drawImage(r.topLeft(), *it);
}

namespace {

// The two colours of a cell as palette indexes, and how it is split. With dir 0 colour 1 has the
// whole cell. With dir 1 the cut runs from top left to bottom right, colour 1 below it; with dir 2
// it runs from top right to bottom left, colour 1 above it.
struct CellValues {
    int c1 = 0, c2 = 0, dir = 0;
};

CellValues cellAt(const Chart& chart, int x, int y) {
    CellValues v;
    // A position outside the chart keeps the zeros and so reads as an empty cell, which lets a
    // page reach past the chart's edge.
    if (CellPlane::inside(x, y)) chart.GetAllValues(CellIndex(x, y), v.c1, v.c2, v.dir);
    return v;
}

void fillTriangle(QPainter& g, const QPoint& a, const QPoint& b, const QPoint& c, const QColor& colour) {
    // The painter keeps this pen and brush afterwards, so a caller that draws lines next has to
    // set its pen again.
    g.setPen(Qt::NoPen);
    g.setBrush(colour);
    const QPoint points[3] = {a, b, c};
    g.drawPolygon(points, 3);
}

const std::optional<QColor>& blendOf(const Chart& chart, int i) {
    // An entry without a value here has no blend, and the callers then draw no lattice for it.
    return chart.palRGBBlend[size_t(i)];
}

const QImage& colSym(const PageFrame& f, int i) {
    if (i < 0 || i >= SymbolTiles::kSlots) throw std::out_of_range("cell picture index");
    return f.src.tiles.ColSyms[size_t(i)];
}

// The uncoloured symbol of palette entry i.
const QImage& plainSymbol(const PageFrame& f, int i) {
    const qint64 symbol = f.chart.palSymbol[size_t(i)];
    if (symbol < 0 || symbol >= SymbolTiles::kSlots)
        throw std::out_of_range("symbol number outside the symbol pictures");
    // Knitting charts and other charts each have a symbol set, and the same number picks from
    // whichever applies.
    return f.src.settings.symbolPictures(f.chart.bIsKnit)[size_t(symbol)];
}

// ---- colour stage ----

void colourCell(PageFrame& f, int i, int j) {
    // Paints from back to front: colour 1 over the full cell, its blend lattice, the triangle of
    // colour 2, the hatching of that triangle, and the symbols last. Colour 1 needs no clipping to
    // its half because the triangle covers the rest, so the order must stay.
    QPainter& g = f.g;
    const int left = f.offX + i * f.cell;
    const int top = f.offY + j * f.cellH + 1;
    const int cell = f.cell, cellH = f.cellH;
    const CellValues v = cellAt(f.chart, f.x1 + i, f.y1 + j);
    const bool symbols = f.type == kPageSymbolsOnColour;
    // Colour 0 is the cloth. Without the preference it is not painted, and the background laid
    // down by drawColourStage shows.
    if (v.c1 > 0 || f.src.prefs.printclothcolor)
        g.fillRect(QRect(left, top, cell, cellH), f.fill[size_t(v.c1)]);
    if (const auto& blend = blendOf(f.chart, v.c1)) {
        // A pen of width 0 stays one pixel wide whatever scaling the painter has.
        g.setPen(QPen(*blend, 0));
        for (int k = 0; k <= cell; k += 4) {
            g.drawLine(QLineF(left, top + k, left + cell, top + k));
            g.drawLine(QLineF(left + k, top, left + k, top + cellH));
        }
    }
    if (v.dir == 0) {
        if (symbols && v.c1 > 0) f.pictures.draw(g, colSym(f, v.c1), QRectF(left, top, cell, cellH));
        return;
    }
    // For other values of dir the cell keeps just the fill and lattice of colour 1.
    if (v.dir != 1 && v.dir != 2) return;
    // The triangle is filled even when colour 2 is 0, since the cloth must then cover the half
    // that colour 1 has already painted.
    if (v.dir == 1)
        fillTriangle(g, {left, top}, {left + cell, top}, {left + cell, top + cellH}, f.fill[size_t(v.c2)]);
    else
        fillTriangle(g, {left + cell, top}, {left + cell, top + cellH}, {left, top + cellH},
                     f.fill[size_t(v.c2)]);
    if (const auto& blend = blendOf(f.chart, v.c2)) {
        g.setPen(QPen(*blend, 0));
        // Lines parallel to the cut, so that they stay within the triangle: in a cell of 20 x 20
        // with dir 1, k = 8 runs from (8, 0) to (20, 12), and with dir 2 from (8, 20) to (20, 8).
        for (int k = 0; k <= cell; k += 4) {
            if (v.dir == 1)
                g.drawLine(QLineF(left + k, top, left + cell, top + cellH - k));
            else
                g.drawLine(QLineF(left + k, top + cellH, left + cell, top + k));
        }
    }
    if (!symbols) return;
    // Places and sizes of the half symbols are shares of the symbol area, with the vertical ones
    // stretched by the aspect. With an area of 20 and aspect 1, dir 1 puts colour 1 at (2, 12) and
    // colour 2 at (12, 2).
    const double a = f.symArea, s = f.symSize, sh = f.symSize * f.aspect;
    if (v.dir == 1) {
        if (v.c1 > 0)
            f.pictures.draw(g, colSym(f, v.c1), QRectF(left + 0.1 * a, top + 0.6 * a * f.aspect, s, sh));
        if (v.c2 > 0)
            f.pictures.draw(g, colSym(f, v.c2), QRectF(left + 0.6 * a, top + 0.1 * a * f.aspect, s, sh));
    } else {
        if (v.c1 > 0) f.pictures.draw(g, colSym(f, v.c1), QRectF(left, top, s, sh));
        if (v.c2 > 0)
            f.pictures.draw(g, colSym(f, v.c2), QRectF(left + 0.6 * a, top + 0.6 * a * f.aspect, s, sh));
    }
}

// ---- symbol styles ----

// The two half-cell stamps of a split cell in the symbol styles: colour 1 lower left (dir 1) or at
// the top-left corner (dir 2), colour 2 upper right or lower right.
template <typename Picture>
void halfStamps(PageFrame& f, int x, int y, const CellValues& v, Picture picture) {
    const double a = f.symArea, s = f.symSize, sh = f.symSize * f.aspect;
    if (v.dir == 1) {
        // The picture is looked up after the colour test, so an empty half never reaches the
        // lookup and its range check.
        if (v.c1 > 0) f.pictures.draw(f.g, picture(v.c1), QRectF(x + 0.1 * a, y + 0.6 * a * f.aspect, s, sh));
        if (v.c2 > 0) f.pictures.draw(f.g, picture(v.c2), QRectF(x + 0.6 * a, y + 0.1 * a * f.aspect, s, sh));
    } else if (v.dir == 2) {
        if (v.c1 > 0) f.pictures.draw(f.g, picture(v.c1), QRectF(x, y, s, sh));
        if (v.c2 > 0) f.pictures.draw(f.g, picture(v.c2), QRectF(x + 0.6 * a, y + 0.6 * a * f.aspect, s, sh));
    }
}

void blackSymbolCell(PageFrame& f, int x, int y, const CellValues& v) {
    if (v.dir == 0) {
        if (v.c1 > 0)
            f.pictures.draw(f.g, plainSymbol(f, v.c1), QRectF(x, y, f.symArea, f.symArea * f.aspect));
        return;
    }
    // The spelled-out return type hands on a reference; without it the lambda would return a copy
    // of the image.
    halfStamps(f, x, y, v, [&](int c) -> const QImage& { return plainSymbol(f, c); });
}

void colourSymbolCell(PageFrame& f, int x, int y, const CellValues& v) {
    if (v.dir == 0) {
        if (v.c1 <= 0) return;
        const qint64 n = f.chart.palSymbol[size_t(v.c1)];
        if (f.chart.bIsKnit) {
            // Knitting charts leave symbol 19 blank as well as the numbers from 254 up, and their
            // symbols keep the full height.
            if (n != 19 && n < 254)
                f.pictures.draw(f.g, colSym(f, v.c1), QRectF(x, y, f.symArea, f.symArea * f.aspect));
        } else if (n < 254) {
            // Two pixels short of the cell, so the grid line below stays clear.
            f.pictures.draw(f.g, colSym(f, v.c1), QRectF(x, y, f.symArea, f.symArea * f.aspect - 2));
        }
        return;
    }
    halfStamps(f, x, y, v, [&](int c) -> const QImage& { return colSym(f, c); });
}

// ---- stitched look ----

// The cell with an overhang of 13 % of its width on every side (tent stitches, plastic canvas).
QRectF enlarged(const PageFrame& f, int x, int y) {
    // The overhang is a share of the width in both directions: an area of 20 at aspect 1 grows to
    // 25.2 and starts 2.6 further left and up. Neighbours overlap, so cells drawn later lie over
    // earlier ones.
    const double a = f.symArea;
    return QRectF(x - 0.13 * a, y - 0.13 * a, a + 0.26 * a, a * f.aspect + 0.26 * a);
}

// The part of a colour's picture one half of a split cell shows: the hiding triangle reaches past
// the diagonal, so the halves overlap in a band that colour 2, drawn last, covers.
QImage splitHalfPicture(const QImage& tile, int dir, int half) {
    // Indexed by dir - 1 and then by half, so dir must be 1 or 2. For dir 1 and colour 1 the
    // triangle from (4, -1) over (65, -1) to (65, 61) clears the upper right, but starts some four
    // pixels beyond the diagonal.
    static const QPoint hiding[2][2][3] = {
        {{{4, -1}, {65, -1}, {65, 61}}, {{-1, 4}, {61, 65}, {-1, 65}}},
        {{{65, 4}, {4, 65}, {65, 65}}, {{-1, -1}, {61, -1}, {-1, 61}}},
    };
    // The format needs an alpha channel, as the hidden half is made transparent below. The white
    // fill stands behind see-through parts of the tile, so the half that is kept comes out opaque.
    QImage scratch(64, 64, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::white);
    QPainter p(&scratch);
    // Without smoothing the cut is hard, and no half-clear pixels arise along it at this stage.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.drawImage(QPoint(0, 0), tile, QRect(0, 0, 64, 64));
    // Clear mode wipes whatever the shape covers. The brush colour does not matter, but there has
    // to be a brush for the polygon to be filled.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(hiding[dir - 1][half], 3);
    return scratch;
}

void stitchedCell(PageFrame& f, int x, int y, const CellValues& v) {
    const Chart& c = f.chart;
    const bool tent = f.src.view.bAsTentStitch;
    const double a = f.symArea;
    if (v.dir == 0) {
        if (v.c1 <= 0) return;
        // The tests run from special to general: on plastic canvas entry 1 shows the wood picture
        // in full, and a thread number starting with "|" takes the reverse tile. The other plastic
        // and tent stitches overhang the cell, and plain stitches fill it exactly.
        if (c.bIsPlastic && v.c1 == 1) {
            f.pictures.draw(f.g, f.src.settings.woodpic, QRectF(x, y, a, a * f.aspect), true);
        } else if (c.bIsPlastic && c.palNumber[size_t(v.c1)].startsWith(u'|')) {
            f.pictures.draw(f.g, f.src.tiles.revTile(v.c1), enlarged(f, x, y));
        } else if (c.bIsPlastic || tent) {
            f.pictures.draw(f.g, colSym(f, v.c1), enlarged(f, x, y));
        } else {
            f.pictures.draw(f.g, colSym(f, v.c1), QRectF(x, y, a, a * f.aspect));
        }
        return;
    }
    if (v.dir != 1 && v.dir != 2) return;
    const double s = f.symSize, sy = f.symSize * f.aspect;
    if (tent) {
        // Each half is the colour's whole picture, smaller, in its corner.
        if (v.dir == 1) {
            // The extra two pixels go to the left and the top, and the right and bottom edges stay
            // where the plain half size would put them.
            if (v.c1 > 0) f.pictures.draw(f.g, colSym(f, v.c1), QRectF(x - 2, y - 2 + sy, s + 2, sy + 2));
            if (v.c2 >= 1) f.pictures.draw(f.g, colSym(f, v.c2), QRectF(x + s, y, s, sy));
        } else {
            if (v.c1 > 0) f.pictures.draw(f.g, colSym(f, v.c1), QRectF(x, y, s, sy));
            if (v.c2 >= 1) f.pictures.draw(f.g, colSym(f, v.c2), QRectF(x + s, y + sy, s, sy));
        }
        return;
    }
    const QRectF dest(x, y, a, a * f.aspect);
    // Colour 1 comes first so that colour 2 ends up on top in the band where the halves overlap.
    for (int half = 0; half < 2; ++half) {
        const int colour = half == 0 ? v.c1 : v.c2;
        if (colour <= 0) continue;
        const QImage& tile = colSym(f, colour);
        if (tile.isNull()) continue;
        // The colour takes the low 16 bits, dir starts at bit 16 and half at bit 20. The 1 at bit
        // 40 keeps these keys apart from the bead keys, which carry a 2 there.
        const quint64 key = quint64(colour) | quint64(v.dir) << 16 | quint64(half) << 20 | quint64(1) << 40;
        f.pictures.drawMade(f.g, key, dest, [&](QSize size) {
            // The tile is cut at its own 64 x 64 size and scaled afterwards, so the triangle's
            // coordinates hold for every cell size.
            return splitHalfPicture(tile, v.dir, half)
                .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        });
    }
}

// ---- round beads ----

void beadCell(PageFrame& f, int x, int y, const CellValues& v) {
    // A bead is drawn for colour 1 alone; dir and colour 2 play no part in this look.
    if (v.c1 == 0) return;
    const bool withSymbol = f.src.bWithSymbolsinTheMiddle;
    // Checked before the picture is made, so a bad symbol number fails every time it is drawn.
    const QImage* symbol = withSymbol ? &plainSymbol(f, v.c1) : nullptr;
    const QColor colour = palRGBMethod(f.chart, f.src.view, f.src.settings, v.c1);
    const double a = f.symArea, aspect = f.aspect;
    // The shown colour fills the low 24 bits, the entry starts at bit 24 and the symbol flag is
    // bit 36. Without symbols the entry is left at 0, so entries shown in the same colour share
    // one bead; with symbols they must differ, as each may carry its own.
    const quint64 key = quint64(colour.rgb() & 0xFFFFFF) | quint64(withSymbol ? v.c1 : 0) << 24 |
                        quint64(withSymbol) << 36 | quint64(2) << 40;
    f.pictures.drawMade(f.g, key, QRectF(x, y, a, a * aspect), [&](QSize size) {
        QImage bead(size, QImage::Format_ARGB32_Premultiplied);
        bead.fill(Qt::transparent);
        QPainter p(&bead);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(QRectF(0, 0, a, a * aspect));
        // The highlight goes on after the body, up and left of the middle, and the symbol last.
        // With an area of 20 the highlight spans 5 to 9 across and the symbol 5 to 15, so the
        // symbol lies over it.
        p.setBrush(Routines::lighten(colour));
        p.drawEllipse(QRectF(0.25 * a, 0.25 * a, 0.2 * a, 0.2 * a * aspect));
        if (symbol && !symbol->isNull())
            p.drawImage(QRectF(0.25 * a, 0.25 * a, 0.5 * a, 0.5 * a * aspect), *symbol, QRectF(0, 0, 64, 64));
        return bead;
    });
}

// ---- dyed canvas ----

void canvasCell(PageFrame& f, int i, int j, int x, int y, const CellValues& v) {
    // Split cells are left undrawn in this look.
    if (v.dir != 0) return;
    // The checkerboard starts afresh at the page's first cell.
    const QImage& tile = (i + j) % 2 == 0 ? colSym(f, v.c1) : f.src.tiles.revTile(v.c1);
    // Colour 0 is not skipped here, so empty cells take the picture in slot 0; draw passes over a
    // null one.
    f.pictures.draw(f.g, tile, QRectF(x, y, f.symArea, f.symArea * f.aspect));
}

} // namespace

// Fills the whole page before the cells, so it has to run ahead of anything else meant to stay on
// the page.
void drawColourStage(PageFrame& f) {
    f.g.fillRect(QRect(0, 0, f.W, f.H), f.type == kPageBlocks ? f.chart.palRGB[0] : QColor(Qt::white));
    // Both ends are included: nx and ny are the last column and row, so an nx of 0 still draws one
    // column.
    for (int i = 0; i <= f.nx; ++i)
        for (int j = 0; j <= f.ny; ++j)
            colourCell(f, i, j);
}

// Draws the cells column by column, each from top to bottom. Pictures that overhang their cell are
// therefore covered by the cell below and by the next column. Page types without a case draw
// nothing here.
void drawColumnPass(PageFrame& f) {
    const bool plainStitches = f.type == 4 && f.look < 0;
    for (int i = 0; i <= f.nx; ++i) {
        int x = i * f.cell + f.offX + 2;
        // Plain stitches begin right at the cell's left edge, while the other looks stay two
        // pixels inside it: with cells of 20 and no offset, column 2 starts at 40 or at 42.
        if (plainStitches) x -= 2;
        for (int j = 0; j <= f.ny; ++j) {
            const CellValues v = cellAt(f.chart, f.x1 + i, f.y1 + j);
            int y = j * f.cellH + 3 + f.offY;
            // The first row starts 3 pixels down, or 2 for plain stitches and for cells wider than
            // 14.
            if (plainStitches || f.cell > 14) y -= 1;
            switch (f.type) {
            case 1:
                blackSymbolCell(f, x, y, v);
                break;
            case 2:
                colourSymbolCell(f, x, y, v);
                break;
            case 4:
            case 5:
                // Look 4 replaces the stitches with round beads; the other looks of these two
                // types share the stitched drawing.
                if (f.look == 4)
                    beadCell(f, x, y, v);
                else
                    stitchedCell(f, x, y, v);
                break;
            case 7:
                canvasCell(f, i, j, x, y, v);
                break;
            default:
                break;
            }
        }
    }
}
