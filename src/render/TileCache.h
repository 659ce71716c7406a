#pragma once
// The renderer's cell pictures at the current cell size, made from the 64 x 64 pictures on first
// use and kept until the cell size, the view style or the source picture changes. Every picture
// here is premultiplied 32-bit, ready for PixelCanvas::blit.
#include <QImage>
#include <QRect>
#include <QSize>

#include <array>

class DesignViewState;

struct TileCache {
    static constexpr int kSlots = 258;
    // Beyond this cell side the pictures are dropped after each render: only a handful of cells
    // are visible then, and 256 pictures of that size would not fit in memory.
    static constexpr int kKeepSide = 512;

    // A picture scaled from a source, remembered with the source's cache key and the size.
    struct Sized {
        QImage image;
        qint64 source = 0;
        QSize size;
    };

    // Called by every render after the cell size is settled: drops everything when the cell size
    // or view style changed since the last render (and records the new pair in the view).
    void beginRender(DesignViewState& view, int style);
    void endRender(DesignViewState& view);

    // ColSyms(i) at the cell size: the view's ColSymsSml(i), made when missing or stale.
    const QImage& cellSize(DesignViewState& view, int i);
    // ColSyms(i) (or ColSymsRev(i) with reversed; ColSyms when that is missing) at another size:
    // the overlapping stitch and canvas size, or the size of the small stamps in split cells.
    enum Use { Overlap, OverlapReversed, Stamp };
    const QImage& scaled(DesignViewState& view, int i, QSize size, Use use);
    // The cell-size picture of i with one triangle cleared: half 0 is colour 1's side, 1 colour 2's.
    const QImage& splitHalf(DesignViewState& view, int i, int dir, int half);
    // The wood texture at the cell size.
    const QImage& wood(const QImage& woodpic, QSize size);
    // Any picture at a size, for the mark tiles.
    const QImage& markTile(int which, const QImage& source, QSize size);

    int S = 0;
    int Sy = 0;
    int style = -1;
    // Area of OffScreen left for cells by the last full render (inside the edge bars).
    QRect drawnArea;

private:
    void clear(DesignViewState& view);
    const QImage& make(Sized& slot, const QImage& source, QSize size, bool logMissing);
    std::array<qint64, kSlots> smlSource{};
    std::array<std::array<Sized, kSlots>, 3> other;
    std::array<std::array<Sized, 4>, kSlots> halves;
    std::array<bool, kSlots> missingLogged{};
    Sized woodSized;
    std::array<Sized, 2> marks;
};
