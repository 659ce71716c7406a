/*
 * Draws by writing straight into a picture's rows, so a fill, line or stamp costs little beyond
 * the pixels it touches. Each shape is first cut to clipRect, which setClip keeps inside the
 * picture; after that cut the loops address rows without further checks, and only a sloped line
 * tests pixel by pixel. Plain fills and lines overwrite, while blendRect and translucent blits
 * combine with what is there through blendOver or its four-pixel form, blendRow.
 */
#include "render/PixelCanvas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

PixelCanvas::PixelCanvas(QImage& image) : PixelCanvas(image, image.rect()) {}

// bits() detaches a shared QImage, so the pointer kept here leads to this image's own rows.
// setClip runs after the members are set because it cuts the clip with width and height.
PixelCanvas::PixelCanvas(QImage& image, const QRect& clip)
    : bits(image.bits()), stride(image.bytesPerLine()), width(image.width()), height(image.height()) {
    Q_ASSERT(image.format() == QImage::Format_ARGB32_Premultiplied);
    setClip(clip);
}

void PixelCanvas::fillRect(int x, int y, int w, int h, QRgb colour) {
    const QRect r = QRect(x, y, w, h) & clipRect;
    // A rectangle with width but no height, as h = 0 gives, would otherwise still have its first
    // row written below.
    if (r.isEmpty()) return;
    QRgb* first = row(r.top()) + r.left();
    std::fill(first, first + r.width(), colour);
    for (int yy = r.top() + 1; yy <= r.bottom(); ++yy)
        std::memcpy(row(yy) + r.left(), first, size_t(r.width()) * sizeof(QRgb));
}

// The colour must have no channel above its alpha, or the sums carry into the neighbouring
// channel. Half red 0x80800000 over white gives 0xffff7f7f: white keeps 127 in each channel and
// the source is added.
void PixelCanvas::blendRect(int x, int y, int w, int h, QRgb premultiplied) {
    const QRect r = QRect(x, y, w, h) & clipRect;
    for (int yy = r.top(); yy <= r.bottom(); ++yy) {
        QRgb* p = row(yy);
        for (int xx = r.left(); xx <= r.right(); ++xx)
            p[xx] = blendOver(premultiplied, p[xx]);
    }
}

void PixelCanvas::hLine(int x1, int x2, int y, QRgb colour) {
    if (x2 < x1) std::swap(x1, x2);
    // Both ends count, hence the + 1: from 3 to 7 is five pixels.
    fillRect(x1, y, x2 - x1 + 1, 1, colour);
}

void PixelCanvas::vLine(int x, int y1, int y2, QRgb colour, int on, int off) {
    if (y2 < y1) std::swap(y1, y2);
    if (x < clipRect.left() || x > clipRect.right()) return;
    const int from = std::max(y1, clipRect.top()), to = std::min(y2, clipRect.bottom());
    if (off == 0) {
        for (int y = from; y <= to; ++y)
            row(y)[x] = colour;
        return;
    }
    const int period = on + off;
    // phase counts from y1, not from the clip, so dashes stay in place when the top is cut off.
    // With on 3, off 2, y1 10 and a clip starting at 14, phase starts at 4, in the gap, and the
    // next dash begins at 15. on + off must be above zero.
    for (int y = from, phase = (from - y1) % period; y <= to;
         ++y, phase = phase + 1 == period ? 0 : phase + 1)
        if (phase < on) row(y)[x] = colour;
}

void PixelCanvas::hLineDashed(int x1, int x2, int y, QRgb colour, int on, int off) {
    if (x2 < x1) std::swap(x1, x2);
    // The row is tested before row(y) is formed, as the code below limits columns only.
    if (y < clipRect.top() || y > clipRect.bottom()) return;
    const int from = std::max(x1, clipRect.left()), to = std::min(x2, clipRect.right());
    QRgb* p = row(y);
    if (off == 0) {
        // A line wholly beside the clip leaves from beyond to, and std::fill needs an ordered
        // range.
        if (from <= to) std::fill(p + from, p + to + 1, colour);
        return;
    }
    const int period = on + off;
    for (int x = from, phase = (from - x1) % period; x <= to;
         ++x, phase = phase + 1 == period ? 0 : phase + 1)
        if (phase < on) p[x] = colour;
}

void PixelCanvas::line(int x1, int y1, int x2, int y2, QRgb colour) {
    if (y1 == y2) return hLine(x1, x2, y1, colour);
    if (x1 == x2) return vLine(x1, y1, y2, colour);
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    // Bresenham's walk: err tracks the drift from the ideal line, and one step may move x, y or
    // both. From (0, 0) to (3, 1) err starts at 2 and the pixels are (0, 0), (1, 0), (2, 1), (3,
    // 1).
    int err = dx + dy;
    for (;;) {
        put(x1, y1, colour);
        if (x1 == x2 && y1 == y2) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

namespace {
// Smallest u >= 0 with 2 h u >= num.
long long firstColumn(long long num, long long h) {
    // Rounds the division up: num 5 with h 4 gives 12 / 8 = 1. With h = 0 neither caller has a row
    // to loop over, so the division is not reached.
    return num <= 0 ? 0 : (num + 2 * h - 1) / (2 * h);
}
} // namespace

void PixelCanvas::fillUpperRight(int x, int y, int w, int h, QRgb colour) {
    // Pixel (u, v) of the cell is in when its centre is on or above the diagonal:
    // (2v + 1) w <= (2u + 1) h.
    const QRect r = QRect(x, y, w, h) & clipRect;
    for (int yy = r.top(); yy <= r.bottom(); ++yy) {
        const long long v2 = 2LL * (yy - y) + 1;
        // Columns and rows count from the cell's own corner, so clipping cuts the triangle without
        // moving it. In a 4 x 2 cell the first row has num 2 and starts at column 1, the second
        // has num 10 and starts at column 3.
        const long long from = std::max<long long>(r.left(), x + firstColumn(v2 * w - h, h));
        if (from > r.right()) continue;
        QRgb* p = row(yy);
        std::fill(p + from, p + r.right() + 1, colour);
    }
}

void PixelCanvas::fillLowerRight(int x, int y, int w, int h, QRgb colour) {
    // Centre on or below the diagonal from top-right to bottom-left: (2u + 1) h + (2v + 1) w >= 2 w h.
    const QRect r = QRect(x, y, w, h) & clipRect;
    for (int yy = r.top(); yy <= r.bottom(); ++yy) {
        const long long v2 = 2LL * (yy - y) + 1;
        // The condition above solved for 2 h u. A 4 x 2 cell gives num 10, then 2, so its rows
        // start at columns 3 and 1.
        const long long num = 2LL * w * h - v2 * w - h;
        const long long from = std::max<long long>(r.left(), x + firstColumn(num, h));
        if (from > r.right()) continue;
        QRgb* p = row(yy);
        std::fill(p + from, p + r.right() + 1, colour);
    }
}

namespace {

// blendOver along a row. Symbol pictures are mostly clear or solid, so four pixels at a time are
// passed over or copied whole; the rest take blendOver's own arithmetic in 16-bit lanes.
void blendRow(const QRgb* s, QRgb* d, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBits = _mm_set1_epi32(int(0xff000000u));
    const __m128i lowBytes = _mm_set1_epi32(0x00ff00ff);
    const __m128i rounding = _mm_set1_epi16(0x80);
    const __m128i full = _mm_set1_epi16(0xff);
    // Loads and stores are the unaligned kind, since a clipped row can begin at any pixel.
    for (; i + 4 <= n; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i alpha = _mm_and_si128(src, alphaBits);
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
        const __m128i solid = _mm_cmpeq_epi32(alpha, alphaBits);
        if (_mm_movemask_epi8(clear) == 0xffff) continue;
        if (_mm_movemask_epi8(solid) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), src);
            continue;
        }
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        // Alpha is copied into both 16-bit halves of its pixel, so one multiply serves two
        // channels.
        __m128i a = _mm_srli_epi32(src, 24);
        a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        const __m128i inv = _mm_sub_epi16(full, a);
        // Every lane stays under 2^16: c * inv + 0x80 <= 65153, plus its high byte <= 65407.
        __m128i rb = _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(dst, lowBytes), inv), rounding);
        // Division by 255 with rounding: 200 * 127 + 128 is 25528, plus its high byte 99 is 25627,
        // whose high byte is 100.
        rb = _mm_srli_epi16(_mm_add_epi16(rb, _mm_srli_epi16(rb, 8)), 8);
        __m128i ag = _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(_mm_srli_epi32(dst, 8), lowBytes), inv), rounding);
        // Alpha and green stay in the high bytes, where the packed pixel has them, so no shift
        // back is needed.
        ag = _mm_andnot_si128(lowBytes, _mm_add_epi16(ag, _mm_srli_epi16(ag, 8)));
        __m128i out = _mm_add_epi32(src, _mm_or_si128(rb, ag));
        // As blendOver: a solid pixel is the source, a clear one leaves the destination.
        out = _mm_or_si128(_mm_and_si128(solid, src), _mm_andnot_si128(solid, out));
        out = _mm_or_si128(_mm_and_si128(clear, dst), _mm_andnot_si128(clear, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
    }
#endif
    // Takes the up to three pixels left over, or the whole row when built without SSE2.
    for (; i < n; ++i)
        d[i] = blendOver(s[i], d[i]);
}

} // namespace

void PixelCanvas::blit(const QImage& tile, int x, int y) {
    if (tile.isNull()) return;
    const bool opaque = tile.format() == QImage::Format_RGB32;
    Q_ASSERT(opaque || tile.format() == QImage::Format_ARGB32_Premultiplied);
    blit(tile.constBits(), tile.bytesPerLine(), tile.width(), tile.height(), opaque, x, y);
}

void PixelCanvas::blit(const uchar* source, qsizetype sourceStride, int w, int h, bool opaque, int x, int y) {
    const QRect r = QRect(x, y, w, h) & clipRect;
    if (r.isEmpty()) return;
    const int n = r.width();
    for (int yy = r.top(); yy <= r.bottom(); ++yy) {
        // Skips the source rows and pixels the clip cuts off: with x = -3 and a clip from 0,
        // reading starts at source pixel 3.
        const QRgb* s = reinterpret_cast<const QRgb*>(source + (yy - y) * sourceStride) + (r.left() - x);
        QRgb* d = row(yy) + r.left();
        if (opaque) {
            std::memcpy(d, s, size_t(n) * sizeof(QRgb));
            continue;
        }
        blendRow(s, d, n);
    }
}

void PixelCanvas::tile(const QImage& t, const QRect& area) {
    if (t.isNull()) return;
    const QRect r = area & clipRect;
    if (r.isEmpty()) return;
    // The first tile-height of rows is laid tile by tile; every later row copies the row one tile up.
    const QRect saved = clipRect;
    clipRect =
        QRect(QPoint(r.left(), r.top()), QPoint(r.right(), std::min(r.bottom(), r.top() + t.height() - 1)));
    // Steps back to the tile row that holds r.top(): for an area from 10, tiles 8 high and r.top()
    // 21, that is 18. The pattern thus stays fixed to the area whatever the clip.
    const int firstY = area.top() + (r.top() - area.top()) / t.height() * t.height();
    for (int y = firstY; y <= clipRect.bottom(); y += t.height())
        for (int x = area.left() + (r.left() - area.left()) / t.width() * t.width(); x <= r.right();
             x += t.width())
            blit(t, x, y);
    clipRect = saved;
    // Runs downwards, since the row copied from must already be finished. A translucent tile would
    // carry the first band's background down with it, hence the rule that tiles are opaque.
    for (int yy = r.top() + t.height(); yy <= r.bottom(); ++yy)
        std::memcpy(row(yy) + r.left(), row(yy - t.height()) + r.left(), size_t(r.width()) * sizeof(QRgb));
}
