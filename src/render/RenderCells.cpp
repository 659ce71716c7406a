// The cell stages of the full render, one per view style.
#include "render/ClothAndCanvasPictures.h"
#include "render/DesignViewState.h"
#include "render/RenderFrame.h"
#include "render/RenderSettings.h"
#include "render/TileCache.h"
#include "chart/Chart.h"

#include <array>
#include <cmath>
#include <optional>

namespace {

struct Cell {
    int col, row;
    int pixX, pixY;
    int cellX, cellY;
    int c1 = 0, c2 = 0, dir = 0;
};

// The cell's values at its chart position; positions outside the cell planes read as empty.
void readCell(const RenderFrame& f, Cell& cell) {
    cell.c1 = cell.c2 = cell.dir = 0;
    if (CellPlane::inside(cell.cellX, cell.cellY))
        f.chart.GetAllValues(CellIndex(cell.cellX, cell.cellY), cell.c1, cell.c2, cell.dir);
}

// Columns outside, rows inside, both up to and including the visible counts.
template <class Paint> void forEachVisibleCell(const RenderFrame& f, Paint&& paint) {
    for (int col = 0; col <= f.visibleCols; ++col) {
        Cell cell{col, 0, col * f.S, 0, f.view.TopLeftX + col, 0};
        for (int row = 0; row <= f.visibleRows; ++row) {
            cell.row = row;
            cell.pixY = row * f.Sy;
            cell.cellY = f.view.TopLeftY + row;
            readCell(f, cell);
            paint(cell);
        }
    }
}

// One row of the same cells, left to right, which walks the picture in memory order. Only for
// stages whose drawings stay inside their own cells, where the order cannot change a pixel.
template <class Paint> void forEachVisibleCellInRow(const RenderFrame& f, int row, Paint&& paint) {
    Cell cell{0, row, 0, row * f.Sy, 0, f.view.TopLeftY + row};
    for (int col = 0; col <= f.visibleCols; ++col) {
        cell.col = col;
        cell.pixX = col * f.S;
        cell.cellX = f.view.TopLeftX + col;
        readCell(f, cell);
        paint(cell);
    }
}

std::optional<QRgb> blendColour(const Chart& chart, int i) {
    if (i < 0 || i >= Chart::kPaletteSlots || !chart.palRGBBlend[size_t(i)]) return std::nullopt;
    return chart.palRGBBlend[size_t(i)]->rgb();
}

QRgb colourOf(const RenderFrame& f, int i) {
    return f.colour[size_t(i & 0xff)];
}

// The square lattice of a blended thread, pitch 4, bounded by the cell width both ways.
void blendLattice(PixelCanvas& pc, const RenderFrame& f, int pixX, int pixY, QRgb colour) {
    for (int i = 0; i <= f.S; i += 4) {
        pc.hLine(pixX, pixX + f.S, pixY + i, colour);
        pc.vLine(pixX + i, pixY, pixY + f.Sy, colour);
    }
}

// Colour 1 over the whole cell: its colour, then the wood of plastic entry 1 or its blend lattice.
void wholeGround(PixelCanvas& pc, RenderFrame& f, const Cell& c) {
    pc.fillRect(c.pixX, c.pixY, f.S, f.Sy, colourOf(f, c.c1));
    if (f.chart.bIsPlastic && c.c1 == 1) {
        pc.blit(f.tiles.wood(f.set.woodpic, QSize(f.S, f.Sy)), c.pixX, c.pixY);
    } else if (auto blend = blendColour(f.chart, c.c1)) {
        blendLattice(pc, f, c.pixX, c.pixY, *blend);
    }
}

// Colour 2's triangle of a split cell, with lines along the split for a blended thread.
void secondTriangle(PixelCanvas& pc, RenderFrame& f, const Cell& c) {
    const int right = c.pixX + f.S, bottom = c.pixY + f.Sy;
    const auto blend = blendColour(f.chart, c.c2);
    if (c.dir == 1) {
        pc.fillUpperRight(c.pixX, c.pixY, f.S, f.Sy, colourOf(f, c.c2));
        if (blend)
            for (int i = 0; i <= f.S; i += 4)
                pc.line(c.pixX + i, c.pixY, right, bottom - i, *blend);
    } else if (c.dir == 2) {
        pc.fillLowerRight(c.pixX, c.pixY, f.S, f.Sy, colourOf(f, c.c2));
        if (blend)
            for (int i = 0; i <= f.S; i += 4)
                pc.line(c.pixX + i, bottom, right, c.pixY + i, *blend);
    }
}

// The cell-size pictures of one frame, looked up once per palette index: a frame stamps thousands
// of cells from a few dozen pictures, which stay put until the frame ends.
class CellStamps {
public:
    explicit CellStamps(RenderFrame& f) : f(f) {}
    void stamp(PixelCanvas& pc, int i, int x, int y) {
        if (i < 0 || size_t(i) >= entries.size()) return pc.blit(f.tiles.cellSize(f.view, i), x, y);
        Entry& e = entries[size_t(i)];
        if (!e.looked) look(e, i);
        if (e.pixels) pc.blit(e.pixels, e.bytesPerLine, e.w, e.h, e.opaque, x, y);
    }

private:
    struct Entry {
        const uchar* pixels = nullptr;
        qsizetype bytesPerLine = 0;
        int w = 0, h = 0;
        bool opaque = false;
        bool looked = false;
    };
    void look(Entry& e, int i) {
        e.looked = true;
        const QImage& picture = f.tiles.cellSize(f.view, i);
        if (picture.isNull()) return;
        e.opaque = picture.format() == QImage::Format_RGB32;
        Q_ASSERT(e.opaque || picture.format() == QImage::Format_ARGB32_Premultiplied);
        e.pixels = picture.constBits();
        e.bytesPerLine = picture.bytesPerLine();
        e.w = picture.width();
        e.h = picture.height();
    }
    RenderFrame& f;
    std::array<Entry, 256> entries{};
};

// The symbol stamps of the symbol styles: the whole picture on a whole cell, a half-size one in
// each stitched half of a split cell, in the corners the split line does not touch.
void symbolStamps(PixelCanvas& pc, RenderFrame& f, CellStamps& whole, const Cell& c) {
    if (c.dir == 0) {
        if (c.c1 > 0) whole.stamp(pc, c.c1, c.pixX, c.pixY);
        return;
    }
    if ((c.dir != 1 && c.dir != 2) || f.innerHalf <= 0) return;
    const double halfH = f.innerHalf * f.cellAspect;
    const QSize size(f.innerHalf, std::max(int(halfH + 0.5), 1));
    auto stamp = [&](int index, double x, double y) {
        if (index > 0)
            pc.blit(f.tiles.scaled(f.view, index, size, TileCache::Stamp), int(std::floor(x)),
                    int(std::floor(y)));
    };
    if (c.dir == 1) {
        stamp(c.c1, c.pixX + f.inset, c.pixY + halfH + f.inset);
        stamp(c.c2, c.pixX + f.innerHalf + f.inset, c.pixY + f.inset);
    } else {
        stamp(c.c1, c.pixX + f.inset, c.pixY + f.inset);
        stamp(c.c2, c.pixX + 0.65 * f.innerSize, c.pixY + 0.65 * f.innerSize * f.cellAspect);
    }
}

// Whether every stamp of symbolStamps lies inside its own cell, with a pixel to spare for the
// rounding of far cells, so that no two cells' stamps meet.
bool stampsInsideCells(const RenderFrame& f) {
    if (f.innerHalf <= 0) return true;
    const double halfH = f.innerHalf * f.cellAspect;
    const int w = f.innerHalf, h = std::max(int(halfH + 0.5), 1);
    const double corners[4][2] = {{double(f.inset), halfH + f.inset},
                                  {double(f.innerHalf + f.inset), double(f.inset)},
                                  {double(f.inset), double(f.inset)},
                                  {0.65 * f.innerSize, 0.65 * f.innerSize * f.cellAspect}};
    for (const auto& at : corners)
        if (at[0] < 0 || at[1] < 0 || std::floor(at[0]) + 1 + w > f.S || std::floor(at[1]) + 1 + h > f.Sy)
            return false;
    return true;
}

} // namespace

void drawBlockCells(RenderFrame& f) {
    PixelCanvas pc(f.img);
    forEachVisibleCell(f, [&](const Cell& c) {
        if (c.c1 > 0) wholeGround(pc, f, c);
        secondTriangle(pc, f, c);
    });
}

void drawSymbolCells(RenderFrame& f) {
    PixelCanvas pc(f.img);
    CellStamps whole(f);
    auto paint = [&](const Cell& c) { symbolStamps(pc, f, whole, c); };
    if (!stampsInsideCells(f)) {
        if (f.groundPending) pc.fillRect(0, 0, f.img.width(), f.img.height(), f.ground);
        f.groundPending = false;
        forEachVisibleCell(f, paint);
        return;
    }
    // Each row of cells gets its ground, its stamps and then the grid across it while its pixels
    // are in the cache. No stamp leaves its cell and the grid lies over every stamp either way,
    // so the picture is the one drawn stage by stage over the whole picture.
    const GridLines grid = gridLinesOf(f, f.img.rect());
    const int width = f.img.width(), height = f.img.height();
    for (int row = 0; row <= f.visibleRows && row * f.Sy < height; ++row) {
        const int top = row * f.Sy;
        if (f.groundPending) pc.fillRect(0, top, width, f.Sy, f.ground);
        forEachVisibleCellInRow(f, row, paint);
        drawGridLines(f, grid, QRect(0, top, width, f.Sy));
    }
    // Below the last row of cells: the rest of the ground and the grid lines reaching down there.
    const int below = (f.visibleRows + 1) * f.Sy;
    if (below < height) {
        if (f.groundPending) pc.fillRect(0, below, width, height - below, f.ground);
        drawGridLines(f, grid, QRect(0, below, width, height - below));
    }
    f.groundPending = false;
    f.gridDrawn = true;
}

void drawSymbolsOnColourCells(RenderFrame& f) {
    PixelCanvas pc(f.img);
    CellStamps whole(f);
    forEachVisibleCell(f, [&](const Cell& c) {
        if (c.c1 > 0 && c.dir > 0) wholeGround(pc, f, c);
        secondTriangle(pc, f, c);
        symbolStamps(pc, f, whole, c);
    });
}

void drawCanvasCells(RenderFrame& f) {
    PixelCanvas pc(f.img);
    const QSize size(f.S + f.overlap, f.Sy + f.overlap);
    forEachVisibleCell(f, [&](const Cell& c) {
        if (c.dir != 0) return;
        // Neighbours alternate which bar lies on top, counted from the first visible cell.
        const auto use = (c.col + c.row) % 2 == 0 ? TileCache::Overlap : TileCache::OverlapReversed;
        pc.blit(f.tiles.scaled(f.view, c.c1, size, use), c.pixX - f.inset, c.pixY - f.inset);
    });
}

void drawStitchedCells(RenderFrame& f) {
    const Chart& chart = f.chart;
    FillPictureWithCloth(f.view, f.set.bBigCloth, f.img, f.S, f.visibleCols * f.S, f.visibleRows * f.Sy, 0);
    PixelCanvas pc(f.img);
    const int tentSize = int(f.S * 0.6);
    const int tentOffset = int(f.S * 0.4);
    const QSize cell(f.S, f.Sy);
    const QSize overlapped(f.S + f.overlap, f.Sy + f.overlap);

    if (chart.bIsPlastic) {
        const QImage& wood = f.tiles.wood(f.set.woodpic, cell);
        forEachVisibleCell(f, [&](const Cell& c) {
            if (c.c1 == 1) pc.blit(wood, c.pixX, c.pixY);
        });
    }

    const QSize tent(tentSize, std::max(int(tentSize * f.cellAspect + 0.5), 1));
    auto half = [&](const Cell& c, int index, int which) {
        if (index <= 0) return;
        if (!f.view.bAsTentStitch) {
            pc.blit(f.tiles.splitHalf(f.view, index, c.dir, which), c.pixX - f.inset, c.pixY - f.inset);
            return;
        }
        if (tentSize <= 0) return;
        // Each half a smaller stitch in the corner of its triangle.
        const bool right = which == 1;
        const bool lower = (c.dir == 1) ? which == 0 : which == 1;
        const int x = c.pixX + (right ? tentOffset : 0);
        const int y = c.pixY + (lower ? int(tentOffset * f.cellAspect) : 0);
        pc.blit(f.tiles.scaled(f.view, index, tent, TileCache::Stamp), x, y);
    };

    forEachVisibleCell(f, [&](const Cell& c) {
        if (c.dir == 1 || c.dir == 2) {
            half(c, c.c1, 0);
            half(c, c.c2, 1);
            return;
        }
        if (c.dir != 0) return;
        if (!chart.bIsPlastic) {
            if (c.c1 == 0) return;
            if (f.set.nDiamondStyle < 0)
                pc.blit(f.tiles.scaled(f.view, c.c1, overlapped, TileCache::Overlap), c.pixX - f.inset,
                        c.pixY - f.inset);
            else
                pc.blit(f.tiles.cellSize(f.view, c.c1), c.pixX, c.pixY);
            return;
        }
        if (c.c1 == 0 || c.c1 == 1) return;
        const bool reversed = chart.palNumber[size_t(c.c1)].startsWith(QLatin1Char('|'));
        pc.blit(f.tiles.scaled(f.view, c.c1, overlapped,
                               reversed ? TileCache::OverlapReversed : TileCache::Overlap),
                c.pixX - f.inset, c.pixY - f.inset);
    });

    closeDrawnArea(f, pc);
}
