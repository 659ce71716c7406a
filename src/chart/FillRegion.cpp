#include "chart/FillRegion.h"

#include "chart/Chart.h"

#include <QImage>
#include <QLine>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <bit>
#include <cmath>
#include <new>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using Word = std::uint64_t;
constexpr Word kAll = ~Word(0);

// Picture coordinate of a line end; far-off ends are held where the int arithmetic of the
// rasteriser stays safe (such a line misses the picture anyway or keeps its slope closely).
int pixelOf(double cells) {
    const double p = std::floor(FillRegion::kScale * cells);
    if (!(p > -100000.0)) return -100000;
    if (p > 100000.0) return 100000;
    return int(p);
}

bool bitAt(const Word* row, int x) {
    return (row[x >> 6] >> (x & 63) & 1) != 0;
}

// Bits from..to (inclusive) of word w, as a mask.
Word rangeMask(int w, int from, int to) {
    const int lo = std::max(from - w * 64, 0), hi = std::min(to - w * 64, 63);
    const Word upper = hi == 63 ? kAll : (Word(1) << (hi + 1)) - 1;
    return upper & (kAll << lo);
}

// First and last pixel of the run of set bits through x; the bits past the picture's width are
// clear.
int runLeft(const Word* row, int x) {
    int w = x >> 6;
    const Word gaps = ~row[w] << (63 - (x & 63));
    if (gaps != 0) return x - std::countl_zero(gaps) + 1;
    while (--w >= 0 && row[w] == kAll) {
    }
    return w < 0 ? 0 : w * 64 + 64 - std::countl_zero(~row[w]);
}

int runRight(const Word* row, std::size_t words, int x) {
    int w = x >> 6;
    const Word gaps = ~row[w] >> (x & 63);
    if (gaps != 0) return x + std::countr_zero(gaps) - 1;
    while (std::size_t(++w) < words && row[w] == kAll) {
    }
    return std::size_t(w) == words ? w * 64 - 1 : w * 64 + std::countr_zero(~row[w]) - 1;
}

// Exact 4-connected flood of the open pixels from (sx, sy), by runs: each run found is taken out
// of `open`, written to `reached`, and the runs it touches in the rows above and below are queued.
void flood(Word* open, Word* reached, std::size_t words, int h, int sx, int sy) {
    std::vector<std::pair<int, int>> stack;
    stack.emplace_back(sx, sy);
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        Word* row = open + std::size_t(y) * words;
        if (!bitAt(row, x)) continue;
        const int l = runLeft(row, x), r = runRight(row, words, x);
        Word* out = reached + std::size_t(y) * words;
        for (int w = l >> 6; w <= r >> 6; ++w) {
            const Word m = rangeMask(w, l, r);
            row[w] &= ~m;
            out[w] |= m;
        }
        for (const int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= h) continue;
            const Word* next = open + std::size_t(ny) * words;
            Word before = 0; // the bit left of the word's first, inside [l, r]
            for (int w = l >> 6; w <= r >> 6; ++w) {
                const Word m = next[w] & rangeMask(w, l, r);
                for (Word starts = m & ~(m << 1 | before); starts != 0; starts &= starts - 1)
                    stack.emplace_back(w * 64 + std::countr_zero(starts), ny);
                before = m >> 63;
            }
        }
    }
}

// Clears in `row` the pixels of a grayscale row that are 0 (the walls).
void removeWalls(Word* row, const uchar* gray, int width) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; x + 16 <= width; x += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(gray + x));
        const Word walls = Word(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero))));
        if (walls != 0) row[x >> 6] &= ~(walls << (x & 63));
    }
#endif
    for (; x < width; ++x)
        if (gray[x] == 0) row[x >> 6] &= ~(Word(1) << (x & 63));
}

} // namespace

FillRegion FillRegion::find(const Chart& chart, int x, int y) {
    FillRegion region;
    const int W = std::clamp(chart.ChartWidth, 0, CellPlane::kSide);
    const int H = std::clamp(chart.ChartHeight, 0, CellPlane::kSide);
    region.mWidth = W;
    region.mHeight = H;
    region.mTarget = chart.cul1(x, y);
    if (W == 0 || H == 0) {
        region.made = true;
        return region;
    }
    const int pw = kScale * W, ph = kScale * H;
    const std::size_t words = std::size_t(pw + 63) / 64;
    std::vector<Word> open;
    try {
        open.assign(words * std::size_t(ph), 0);
    } catch (const std::bad_alloc&) {
        return region;
    }

    // The candidate cells, three bits each along the first of their three pixel rows.
    const int t = region.mTarget;
    const std::uint8_t* c1 = chart.Stitches1.data();
    const std::uint8_t* c2 = chart.Stitches2.data();
    const std::uint8_t* dir = chart.StitchesDir.data();
    for (int i = 0; i < W; ++i) {
        const int p = kScale * i;
        const std::size_t w = std::size_t(p >> 6);
        const Word low = Word(7) << (p & 63);
        const Word high = (p & 63) > 61 ? Word(7) >> (64 - (p & 63)) : 0;
        const int at = CellIndex(i, 0);
        for (int j = 0; j < H; ++j) {
            if (c1[at + j] != t && (c2[at + j] != t || dir[at + j] == 0)) continue;
            Word* row = open.data() + std::size_t(kScale * j) * words + w;
            row[0] |= low;
            if (high) row[1] |= high;
        }
    }
    for (int j = 0; j < H; ++j) {
        const Word* first = open.data() + std::size_t(kScale * j) * words;
        for (int k = 1; k < kScale; ++k)
            std::copy(first, first + words, open.data() + std::size_t(kScale * j + k) * words);
    }

    if (!chart.colBackStitches.isEmpty()) {
        QImage walls(pw, ph, QImage::Format_Grayscale8);
        if (walls.isNull() || !walls.bits()) return region;
        walls.fill(255);
        std::vector<QLine> lines;
        lines.reserve(size_t(chart.colBackStitches.size()));
        for (const auto& [key, line] : chart.colBackStitches)
            lines.emplace_back(pixelOf(line.x1), pixelOf(line.y1), pixelOf(line.x2), pixelOf(line.y2));
        {
            QPainter painter(&walls);
            painter.setRenderHint(QPainter::Antialiasing, false);
            QPen pen(QColor(0, 0, 0));
            pen.setWidth(0);
            painter.setPen(pen);
            painter.drawLines(lines.data(), int(lines.size()));
        }
        for (int py = 0; py < ph; ++py)
            removeWalls(open.data() + std::size_t(py) * words, walls.constScanLine(py), pw);
    }
    region.made = true;

    // Only a candidate seed floods: a seed outside the design or under a wall reaches nothing
    // (flooding the wall's own colour would take in cells of every other colour).
    if (x < 0 || y < 0 || x >= W || y >= H) return region;
    const int sx = kScale * x + 1;
    const int sy = kScale * y + 1;
    if (!bitAt(open.data() + std::size_t(sy) * words, sx)) return region;
    try {
        region.reached.assign(open.size(), 0);
    } catch (const std::bad_alloc&) {
        region.made = false;
        return region;
    }
    region.words = words;
    flood(open.data(), region.reached.data(), words, ph, sx, sy);
    return region;
}

int FillRegion::cellCount() const {
    int n = 0;
    for (int i = 0; i < mWidth; ++i)
        for (int j = 0; j < mHeight; ++j)
            if (contains(i, j)) ++n;
    return n;
}
