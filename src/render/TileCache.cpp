/*
 * Turns a view's full-size symbol pictures into pictures at the current cell size and keeps them
 * for reuse between renders. beginRender must come first in a render, because it sets the S and Sy
 * that cellSize scales to and empties the cache when they or the style change. The lookups then
 * fill slots on demand, comparing the source's cache key and the size, so a replaced source
 * picture is noticed without a full clear. The plain cell pictures live in the view's ColSymsSml
 * while their source keys live here, so the two must change together. splitHalf builds on
 * cellSize, and endRender drops large pictures again.
 */
#include "render/TileCache.h"

#include "render/DesignViewState.h"
#include "render/PixelCanvas.h"
#include "base/Routines.h"

#include <QPainter>

namespace {

// Stops at the first pixel whose alpha is not 255. Relabelling in place is only valid because a
// fully opaque premultiplied pixel has the same bits in RGB32. The image must already be 32-bit,
// since rows are read as QRgb.
void markOpaque(QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(p[x]) != 255) return;
    }
    image.reinterpretAsFormat(QImage::Format_RGB32);
}

QImage premultiplied(QImage image) {
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image;
}

// The whole source scaled into a new picture, smoothly, transparent where the source is. A result
// without any transparency is marked RGB32, which PixelCanvas copies instead of blending.
QImage scaleInto(const QImage& source, QSize size) {
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    {
        // The inner block ends the painter before markOpaque reads the pixels and changes the
        // image's format.
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(QPoint(0, 0), size), source, source.rect());
    }
    markOpaque(out);
    return out;
}

} // namespace

void TileCache::beginRender(DesignViewState& view, int newStyle) {
    // The view has no record of its last height, so Sy is compared instead. A change from 20 x 20
    // to 20 x 24 is caught only by that test.
    const bool stale = view.SquareSize != view.lastsquaresize || newStyle != view.lastviewstyle ||
                       view.squaresizey != Sy || newStyle != style;
    if (!stale) return;
    view.lastsquaresize = view.SquareSize;
    view.lastviewstyle = newStyle;
    S = view.SquareSize;
    Sy = view.squaresizey;
    style = newStyle;
    clear(view);
}

void TileCache::endRender(DesignViewState& view) {
    // A side of exactly 512 is still kept; 513 in either direction drops everything.
    if (S <= kKeepSide && Sy <= kKeepSide) return;
    clear(view);
    // Make the next render start afresh.
    view.lastsquaresize = 0;
}

void TileCache::clear(DesignViewState& view) {
    for (auto& img : view.ColSymsSml)
        img = QImage();
    // These keys describe the pictures just removed from the view, so they are reset with them.
    smlSource.fill(0);
    missingLogged.fill(false);
    for (auto& use : other)
        for (auto& slot : use)
            slot = Sized{};
    for (auto& four : halves)
        for (auto& slot : four)
            slot = Sized{};
    woodSized = Sized{};
    marks = {};
}

const QImage& TileCache::make(Sized& slot, const QImage& source, QSize size, bool logMissing) {
    // A slot holds one size at a time: asking for another size overwrites the picture that an
    // earlier returned reference points to.
    if (!slot.image.isNull() && slot.source == source.cacheKey() && slot.size == size) return slot.image;
    slot.size = size;
    slot.source = source.cacheKey();
    if (source.isNull() || size.isEmpty()) {
        slot.image = QImage();
        if (logMissing) Routines::WriteLog(QStringLiteral("Error making small symbol"));
        return slot.image;
    }
    slot.image = scaleInto(source, size);
    return slot.image;
}

const QImage& TileCache::cellSize(DesignViewState& view, int i) {
    static const QImage none;
    if (i < 0 || i >= kSlots) return none;
    QImage& sml = view.ColSymsSml[size_t(i)];
    const QImage& source = view.ColSyms[size_t(i)];
    const QSize size(S, Sy);
    // A null source has cache key 0, so its transparent placeholder also matches here and is
    // reused until a real picture or a new size arrives.
    if (!sml.isNull() && smlSource[size_t(i)] == source.cacheKey() && sml.size() == size) return sml;
    smlSource[size_t(i)] = source.cacheKey();
    if (source.isNull()) {
        // A transparent picture, and one log line per index until its picture appears.
        if (!missingLogged[size_t(i)]) Routines::WriteLog(QStringLiteral("Error making small symbol"));
        missingLogged[size_t(i)] = true;
        sml = QImage(size, QImage::Format_ARGB32_Premultiplied);
        sml.fill(Qt::transparent);
        return sml;
    }
    missingLogged[size_t(i)] = false;
    sml = scaleInto(source, size);
    return sml;
}

const QImage& TileCache::scaled(DesignViewState& view, int i, QSize size, Use use) {
    static const QImage none;
    if (i < 0 || i >= kSlots) return none;
    const QImage* source = &view.ColSyms[size_t(i)];
    // An entry without a reversed picture shows its plain one rather than nothing.
    if (use == OverlapReversed && !view.ColSymsRev[size_t(i)].isNull()) source = &view.ColSymsRev[size_t(i)];
    return make(other[size_t(use)][size_t(i)], *source, size, false);
}

const QImage& TileCache::splitHalf(DesignViewState& view, int i, int dir, int half) {
    static const QImage none;
    if (i < 0 || i >= kSlots || (dir != 1 && dir != 2) || half < 0 || half > 1) return none;
    const QImage& cell = cellSize(view, i);
    // Four slots per entry: direction 1 uses 0 and 1, direction 2 uses 2 and 3. Direction 2 with
    // half 1 gives (2 - 1) * 2 + 1 = 3.
    Sized& slot = halves[size_t(i)][size_t((dir - 1) * 2 + half)];
    if (!slot.image.isNull() && slot.source == cell.cacheKey() && slot.size == cell.size()) return slot.image;
    slot.source = cell.cacheKey();
    slot.size = cell.size();
    // An opaque cell picture is RGB32, which has no alpha, so it is converted before pixels can be
    // cleared to transparent.
    slot.image = premultiplied(cell.copy());
    if (slot.image.isNull()) return slot.image;
    // Which pixels make the triangle: the upper-right half for direction 1, the lower-right for 2.
    // Colour 2 owns the diagonal itself and is drawn last.
    QImage tri(cell.size(), QImage::Format_ARGB32_Premultiplied);
    tri.fill(0);
    PixelCanvas t(tri);
    if (dir == 1)
        t.fillUpperRight(0, 0, cell.width(), cell.height(), 0xffffffff);
    else
        t.fillLowerRight(0, 0, cell.width(), cell.height(), 0xffffffff);
    // Half 1 keeps the pixels set in the mask and half 0 keeps the rest, so each pixel survives in
    // exactly one half and the two fit without gap or overlap.
    const bool keepTriangle = half == 1;
    for (int y = 0; y < tri.height(); ++y) {
        const auto* m = reinterpret_cast<const QRgb*>(tri.constScanLine(y));
        auto* p = reinterpret_cast<QRgb*>(slot.image.scanLine(y));
        for (int x = 0; x < tri.width(); ++x)
            if ((m[x] != 0) != keepTriangle) p[x] = 0;
    }
    return slot.image;
}

const QImage& TileCache::wood(const QImage& woodpic, QSize size) {
    return make(woodSized, woodpic, size, false);
}

// which must be 0 or 1, the two slots of marks; each remembers its own source and size.
const QImage& TileCache::markTile(int which, const QImage& source, QSize size) {
    return make(marks[size_t(which)], source, size, false);
}
