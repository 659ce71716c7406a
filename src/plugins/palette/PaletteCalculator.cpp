#include "PaletteCalculator.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace palettrix {

namespace {

int clampChannel(std::int64_t v) {
    return int(std::clamp<std::int64_t>(v, 0, 255));
}

struct Rgb {
    int r, g, b;
};

Rgb readPixel(const std::uint8_t* p, PixelLayout layout) {
    switch (layout) {
    case PixelLayout::ChannelsFirst: return {p[0], p[1], p[2]};
    case PixelLayout::AlphaFirst: return {p[1], p[2], p[3]};
    case PixelLayout::PackedWord: return {p[2], p[1], p[0]};
    case PixelLayout::Other: break;
    }
    return {0, 0, 0};
}

void writePixel(std::uint8_t* p, PixelLayout layout, Colour c) {
    const auto r = std::uint8_t(c >> 16), g = std::uint8_t(c >> 8), b = std::uint8_t(c);
    switch (layout) {
    case PixelLayout::ChannelsFirst: p[0] = r, p[1] = g, p[2] = b, p[3] = 255; break;
    case PixelLayout::AlphaFirst: p[0] = 255, p[1] = r, p[2] = g, p[3] = b; break;
    case PixelLayout::PackedWord: p[0] = b, p[1] = g, p[2] = r, p[3] = 0; break;
    case PixelLayout::Other: break;
    }
}

// The pick depends only on the clamped target, so photographs with their many repeated colours
// skip most searches. Direct-mapped; a slot holds the 24-bit colour, the index and a valid bit.
class PickCache {
public:
    template <typename Search>
    int pick(int r, int g, int b, Search&& search) {
        const std::uint32_t key = std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b);
        const std::uint32_t slot = (key ^ (key >> 12) * 0x9E37u) & (kSlots - 1);
        const std::uint64_t stored = slots_[slot];
        if ((stored >> 40) == 1 && std::uint32_t(stored >> 8) == key) return int(stored & 0xFF);
        const int index = search(r, g, b);
        slots_[slot] = std::uint64_t(1) << 40 | std::uint64_t(key) << 8 | std::uint64_t(index);
        return index;
    }

private:
    static constexpr std::uint32_t kSlots = 1u << 16;
    std::unique_ptr<std::uint64_t[]> slots_{new std::uint64_t[kSlots]()};
};

void requirePicture(const PixelView& pic) {
    if (!pic.bits) throw NilObjectException("picture is nil");
}

std::size_t pixelCount(const PixelView& pic) {
    return std::size_t(std::max(pic.width, 0)) * std::size_t(std::max(pic.height, 0));
}

} // namespace

PaletteCalculatorMBS::PaletteCalculatorMBS() {
    std::fill(std::begin(entries_), std::end(entries_), 0u);
}

int PaletteCalculatorMBS::searchLimit() const {
    return int(std::clamp<std::int64_t>(Count, 0, 256));
}

int PaletteCalculatorMBS::nearest(int r, int g, int b) const {
    const int n = searchLimit();
    int best = 0;
    int bestDistance = 16777215;
    for (int i = 0; i < n; ++i) {
        const Colour e = entries_[i];
        const int dr = int((e >> 16) & 0xFF) - r, dg = int((e >> 8) & 0xFF) - g, db = int(e & 0xFF) - b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

std::int64_t PaletteCalculatorMBS::CountColors() const {
    if (Count < 2) return Count;
    const int n = searchLimit();
    std::int64_t repeated = 0;
    for (int i = 0; i + 1 < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (entries_[i] == entries_[j]) {
                ++repeated;
                break;
            }
    return n - repeated;
}

std::int64_t PaletteCalculatorMBS::GetIndexOfColor(Colour col) const {
    const int n = searchLimit();
    for (int i = 0; i < n; ++i)
        if (entries_[i] == col) return i;
    return -1;
}

std::int64_t PaletteCalculatorMBS::GetIndexOfColor(std::int64_t r, std::int64_t g, std::int64_t b) const {
    const int n = searchLimit();
    for (int i = 0; i < n; ++i) {
        const Colour e = entries_[i];
        if (std::int64_t((e >> 16) & 0xFF) == r && std::int64_t((e >> 8) & 0xFF) == g && std::int64_t(e & 0xFF) == b)
            return i;
    }
    return -1;
}

std::int64_t PaletteCalculatorMBS::GetNearestIndexOfColor(Colour col) const {
    return GetNearestIndexOfColor((col >> 16) & 0xFF, (col >> 8) & 0xFF, col & 0xFF);
}

std::int64_t PaletteCalculatorMBS::GetNearestIndexOfColor(std::int64_t r, std::int64_t g, std::int64_t b) const {
    if (Count <= 0) return -1;
    return nearest(clampChannel(r), clampChannel(g), clampChannel(b));
}

std::vector<std::uint8_t> PaletteCalculatorMBS::Transform(const PixelView& pic) const {
    requirePicture(pic);
    std::vector<std::uint8_t> out(pixelCount(pic), 255);
    if (Count <= 0) return out;
    PickCache cache;
    const auto search = [this](int r, int g, int b) { return nearest(r, g, b); };
    std::size_t k = 0;
    for (int y = 0; y < pic.height; ++y) {
        const std::uint8_t* row = pic.bits + y * pic.bytesPerRow;
        for (int x = 0; x < pic.width; ++x, ++k) {
            const Rgb p = readPixel(row + 4 * x, pic.layout);
            out[k] = std::uint8_t(cache.pick(p.r, p.g, p.b, search));
        }
    }
    return out;
}

std::vector<std::uint8_t> PaletteCalculatorMBS::TransformFastDithering(const PixelView& pic) const {
    requirePicture(pic);
    std::vector<std::uint8_t> out(pixelCount(pic), 255);
    if (Count <= 0) return out;
    PickCache cache;
    const auto search = [this](int r, int g, int b) { return nearest(r, g, b); };
    // Not reset per row: the last pixel's error goes on to the next row's first pixel.
    int eR = 0, eG = 0, eB = 0;
    std::size_t k = 0;
    for (int y = 0; y < pic.height; ++y) {
        const std::uint8_t* row = pic.bits + y * pic.bytesPerRow;
        for (int x = 0; x < pic.width; ++x, ++k) {
            const Rgb p = readPixel(row + 4 * x, pic.layout);
            const int i = cache.pick(clampChannel(p.r + eR), clampChannel(p.g + eG), clampChannel(p.b + eB), search);
            out[k] = std::uint8_t(i);
            const Colour e = entries_[i];
            eR = p.r - int((e >> 16) & 0xFF);
            eG = p.g - int((e >> 8) & 0xFF);
            eB = p.b - int(e & 0xFF);
        }
    }
    return out;
}

std::vector<std::uint8_t> PaletteCalculatorMBS::TransformBetterDithering(const PixelView& pic) const {
    requirePicture(pic);
    std::vector<std::uint8_t> out(pixelCount(pic), 255);
    if (Count <= 0) return out;
    const std::size_t w = std::size_t(std::max(pic.width, 0));
    // Current and next error rows per channel; the extra slot takes the rightmost pixel's
    // below-right share.
    std::vector<std::int64_t> cur[3], next[3];
    try {
        for (int c = 0; c < 3; ++c) {
            cur[c].assign(w + 1, 0);
            next[c].assign(w + 1, 0);
        }
    } catch (const std::bad_alloc&) {
        throw OutOfMemoryException("Failed to allocate tempory buffers.");
    }
    PickCache cache;
    const auto search = [this](int r, int g, int b) { return nearest(r, g, b); };
    std::size_t k = 0;
    for (int y = 0; y < pic.height; ++y) {
        const std::uint8_t* row = pic.bits + y * pic.bytesPerRow;
        std::int64_t carry[3] = {0, 0, 0};
        for (std::size_t x = 0; x < w; ++x, ++k) {
            const Rgb p = readPixel(row + 4 * x, pic.layout);
            const int own[3] = {p.r, p.g, p.b};
            int target[3];
            for (int c = 0; c < 3; ++c) target[c] = clampChannel(own[c] + carry[c] + cur[c][x]);
            const int i = cache.pick(target[0], target[1], target[2], search);
            out[k] = std::uint8_t(i);
            const Colour e = entries_[i];
            const int entry[3] = {int((e >> 16) & 0xFF), int((e >> 8) & 0xFF), int(e & 0xFF)};
            for (int c = 0; c < 3; ++c) {
                const std::int64_t err = own[c] - entry[c];
                // Integer division truncates toward zero, as the shares must.
                next[c][x] += 5 * err / 16;
                if (x > 0) next[c][x - 1] += 3 * err / 16;
                next[c][x + 1] += err / 16;
                carry[c] = 7 * err / 16;
            }
        }
        for (int c = 0; c < 3; ++c) {
            cur[c].swap(next[c]);
            std::fill(next[c].begin(), next[c].end(), 0);
        }
    }
    return out;
}

bool PaletteCalculatorMBS::Transform(const std::uint8_t* mem, std::size_t memSize, int width, int height,
                                     PixelView& out) const {
    if (!mem) throw NilObjectException("memoryblock is nil");
    if (width < 1 || width > 32767 || height < 1 || height > 32767) return false;
    if (memSize < std::size_t(width) * std::size_t(height)) return false;
    if (!out.bits || out.width != width || out.height != height) return false;
    const std::uint8_t* src = mem;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = out.bits + y * out.bytesPerRow;
        for (int x = 0; x < width; ++x) writePixel(row + 4 * x, out.layout, entries_[*src++]);
    }
    return true;
}

} // namespace palettrix

namespace palettrix {

namespace {

// Counts kept with their running maxima per block of 64, so the highest count (the lowest index
// on ties) is found by scanning the blocks, and clearing a few counts refreshes only their blocks.
class MaxCounts {
public:
    void assign(std::vector<std::uint64_t> counts) {
        counts_ = std::move(counts);
        blockMax_.assign((counts_.size() + kBlock - 1) / kBlock, 0);
        for (std::size_t b = 0; b < blockMax_.size(); ++b) refresh(b);
    }
    std::size_t size() const { return counts_.size(); }
    std::uint64_t operator[](std::size_t i) const { return counts_[i]; }
    std::uint64_t& at(std::size_t i) { return counts_[i]; }
    // Clears count i; refresh() the blocks of a batch of clears afterwards.
    void clear(std::size_t i) { counts_[i] = 0; }
    void refresh(std::size_t block) {
        const std::size_t from = block * kBlock, to = std::min(from + kBlock, counts_.size());
        blockMax_[block] = from < to ? *std::max_element(counts_.begin() + std::ptrdiff_t(from),
                                                         counts_.begin() + std::ptrdiff_t(to))
                                     : 0;
    }
    static std::size_t blockOf(std::size_t i) { return i / kBlock; }
    // Index of the highest count, the lowest on ties; 0 when everything is zero or empty.
    std::size_t highest() const {
        if (blockMax_.empty()) return 0;
        const std::size_t b = std::size_t(std::max_element(blockMax_.begin(), blockMax_.end()) - blockMax_.begin());
        const auto from = counts_.begin() + std::ptrdiff_t(b * kBlock);
        return std::size_t(std::find(from, counts_.end(), blockMax_[b]) - counts_.begin());
    }

private:
    static constexpr std::size_t kBlock = 64;
    std::vector<std::uint64_t> counts_;
    std::vector<std::uint64_t> blockMax_;
};

struct Histograms {
    // The picture's distinct 24-bit colours in ascending order, and their counts.
    std::vector<std::uint32_t> colours;
    MaxCounts exact;
    MaxCounts coarse; // by 6-bit-per-channel bin

    static std::size_t bin(int r, int g, int b) { return std::size_t((r >> 2) * 4096 + (g >> 2) * 64 + (b >> 2)); }

    void clearCoarseAround(int u, int v, int w) {
        for (int a = std::max(u - 1, 0); a <= std::min(u + 1, 63); ++a)
            for (int c = std::max(v - 1, 0); c <= std::min(v + 1, 63); ++c) {
                for (int d = std::max(w - 1, 0); d <= std::min(w + 1, 63); ++d)
                    coarse.clear(std::size_t(a * 4096 + c * 64 + d));
                coarse.refresh(MaxCounts::blockOf(std::size_t(a * 4096 + c * 64)));
            }
    }
    // The colours within 3 of (r, g, b) in every channel, then the grid bins round its bin.
    void clearAround(int r, int g, int b) {
        for (int a = std::max(r - 3, 0); a <= std::min(r + 3, 255); ++a)
            for (int c = std::max(g - 3, 0); c <= std::min(g + 3, 255); ++c) {
                const std::uint32_t base = std::uint32_t(a * 65536 + c * 256);
                const auto lo = std::lower_bound(colours.begin(), colours.end(), base + std::uint32_t(std::max(b - 3, 0)));
                const auto hi = std::upper_bound(lo, colours.end(), base + std::uint32_t(std::min(b + 3, 255)));
                if (lo == hi) continue;
                const std::size_t first = std::size_t(lo - colours.begin()), last = std::size_t(hi - colours.begin());
                for (std::size_t i = first; i < last; ++i)
                    exact.clear(i);
                for (std::size_t k = MaxCounts::blockOf(first); k <= MaxCounts::blockOf(last - 1); ++k)
                    exact.refresh(k);
            }
        clearCoarseAround(r >> 2, g >> 2, b >> 2);
    }
    // The colour with the highest count, the lowest colour on ties; black when none is left.
    std::uint32_t highestColour() const {
        const std::size_t i = exact.highest();
        return i < colours.size() && exact[i] > 0 ? colours[i] : 0;
    }
};

// Pictures above this many pixels are counted in a table of every 24-bit colour instead.
constexpr std::size_t kSortedPixels = std::size_t(1) << 24;

// The pixels' 24-bit colours sorted by two 12-bit passes, then counted by runs; a very large
// picture counted straight into a table of every colour.
void countColours(const PixelView& pic, Histograms& h) {
    const std::size_t n = pixelCount(pic);
    std::vector<std::uint64_t> coarse(std::size_t(1) << 18, 0);
    if (n > kSortedPixels) {
        std::vector<std::uint64_t> table(std::size_t(1) << 24, 0);
        for (int y = 0; y < pic.height; ++y) {
            const std::uint8_t* row = pic.bits + y * pic.bytesPerRow;
            for (int x = 0; x < pic.width; ++x) {
                const Rgb p = readPixel(row + 4 * x, pic.layout);
                ++table[std::size_t(p.r * 65536 + p.g * 256 + p.b)];
                ++coarse[Histograms::bin(p.r, p.g, p.b)];
            }
        }
        std::vector<std::uint64_t> counts;
        for (std::size_t c = 0; c < table.size(); ++c)
            if (table[c] != 0) {
                h.colours.push_back(std::uint32_t(c));
                counts.push_back(table[c]);
            }
        h.exact.assign(std::move(counts));
        h.coarse.assign(std::move(coarse));
        return;
    }
    // Every element is written before it is read: no need to clear them first.
    std::unique_ptr<std::uint32_t[]> keys(new std::uint32_t[n]), sorted(new std::uint32_t[n]);
    std::size_t k = 0;
    for (int y = 0; y < pic.height; ++y) {
        const std::uint8_t* row = pic.bits + y * pic.bytesPerRow;
        for (int x = 0; x < pic.width; ++x) {
            const Rgb p = readPixel(row + 4 * x, pic.layout);
            keys[k++] = std::uint32_t(p.r * 65536 + p.g * 256 + p.b);
            ++coarse[Histograms::bin(p.r, p.g, p.b)];
        }
    }
    for (const int shift : {0, 12}) {
        std::vector<std::size_t> start(4097, 0);
        for (std::size_t i = 0; i < n; ++i)
            ++start[((keys[i] >> shift) & 0xFFF) + 1];
        for (std::size_t b = 1; b < start.size(); ++b)
            start[b] += start[b - 1];
        for (std::size_t i = 0; i < n; ++i)
            sorted[start[(keys[i] >> shift) & 0xFFF]++] = keys[i];
        keys.swap(sorted);
    }
    sorted.reset();
    std::size_t distinct = 0;
    for (std::size_t i = 0; i < n; ++i)
        distinct += i == 0 || keys[i] != keys[i - 1];
    h.colours.reserve(distinct);
    std::vector<std::uint64_t> counts;
    counts.reserve(distinct);
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i + 1;
        while (j < n && keys[j] == keys[i])
            ++j;
        h.colours.push_back(keys[i]);
        counts.push_back(j - i);
        i = j;
    }
    h.exact.assign(std::move(counts));
    h.coarse.assign(std::move(coarse));
}

} // namespace

std::int64_t PaletteCalculatorMBS::CreatePicturePalette(const PixelView& pic) {
    requirePicture(pic);
    Histograms h;
    try {
        countColours(pic, h);
    } catch (const std::bad_alloc&) {
        throw OutOfMemoryException("Failed to allocate tempory buffers.");
    }
    Colour chosen[256];
    int next = 0;
    const auto place = [&](int r, int g, int b) {
        chosen[next++] = Colour(r) << 16 | Colour(g) << 8 | Colour(b);
        h.clearAround(r, g, b);
    };
    place(0, 0, 0);
    place(255, 255, 255);
    place(255, 0, 0);
    place(0, 255, 0);
    place(0, 0, 255);
    for (int k = 0; k < 16; ++k) {
        const std::uint32_t i = h.highestColour();
        place(int(i >> 16), int((i >> 8) & 0xFF), int(i & 0xFF));
    }
    while (next < 256) {
        const std::size_t i = h.coarse.highest();
        const int u = int(i >> 12), v = int((i >> 6) & 63), w = int(i & 63);
        h.clearCoarseAround(u, v, w);
        const auto level = [](int bin) { return Colour(bin * 4 + bin / 16); };
        chosen[next++] = level(u) << 16 | level(v) << 8 | level(w);
    }
    std::copy(std::begin(chosen), std::end(chosen), std::begin(entries_));
    return 256;
}

} // namespace palettrix
