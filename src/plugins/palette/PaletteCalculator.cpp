#include "PaletteCalculator.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <functional>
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

// The picture palette's grid: 6 bits a channel.
constexpr std::size_t kBins = std::size_t(1) << 18;
// Enough candidates in count order to make every pick: each placed colour can clear at most
// 7 x 7 x 7 exact colours and 3 x 3 x 3 grid bins. Fewer cannot go wrong, only slower.
constexpr std::size_t kExactCandidates = 21 * 343 + 16;
constexpr std::size_t kBinCandidates = 256 * 27 + 235;
// Bins the one-pass count keeps rows for, 64 bytes each.
constexpr std::size_t kMostRows = std::size_t(1) << 15;

// A pixel's 24-bit colour, its bytes read in one go.
template <PixelLayout Layout>
std::uint32_t colourAt(const std::uint8_t* p) {
    switch (Layout) {
    case PixelLayout::ChannelsFirst: return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    case PixelLayout::AlphaFirst: return std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
    case PixelLayout::PackedWord: return std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
    case PixelLayout::Other: break;
    }
    return 0;
}

std::size_t binOf(std::uint32_t c) {
    return std::size_t((c >> 6) & 0x3F000) | ((c >> 4) & 0xFC0) | ((c >> 2) & 0x3F);
}

// The two low bits of each channel: which of its bin's 64 colours it is.
std::size_t placeInBin(std::uint32_t c) {
    return std::size_t((c >> 12) & 0x30) | ((c >> 6) & 0xC) | (c & 3);
}

// What the choice needs from the picture. Keys sort in pick order, highest first: the count above
// the colour's (or bin's) complement, so equal counts put the lowest colour first.
struct Counted {
    std::vector<std::uint64_t> colours; // count << 24 | (0xFFFFFF - colour), one per colour present
    std::vector<std::uint64_t> bins;    // count << 18 | (kBins - 1 - bin), one per bin occupied
};

// Each occupied bin gets a row of 64 byte counts, one per colour in it, when its first pixel
// comes; a count passing 255 keeps its low byte and notes the 256s. Work and memory go with the
// pixels and the occupied bins, not with every 24-bit colour, while the rows stay few enough to be
// kept in the cache.
class BinRows {
public:
    explicit BinRows(std::size_t pixels)
        : rowOf_(kBins, 0), limit_(std::min({pixels, kBins, kMostRows})), counts_(new std::uint8_t[limit_ * 64]) {}

    // One pass over the pixels, a run of one colour added at once. False when the picture
    // occupies more bins than the rows can hold.
    template <PixelLayout Layout>
    bool count(const PixelView& pic) {
        // Locals, not members: the byte stores would otherwise make the compiler reload them.
        std::uint32_t* rowOf = rowOf_.data();
        std::uint8_t* counts = counts_.get();
        std::uint32_t run = 0;
        std::size_t length = 0;
        const auto add = [&](std::uint32_t c, std::size_t n) {
            const std::size_t bin = binOf(c);
            std::uint32_t row = rowOf[bin];
            if (row == 0) {
                if (binOfRow_.size() == limit_) return false;
                row = rowOf[bin] = newRow(bin);
            }
            const std::size_t at = std::size_t(row - 1) * 64 + placeInBin(c);
            const std::size_t sum = counts[at] + n;
            counts[at] = std::uint8_t(sum);
            if (sum > 255) wrapped_.push_back({std::uint32_t(at), sum >> 8});
            return true;
        };
        for (int y = 0; y < pic.height; ++y) {
            const std::uint8_t* p = pic.bits + y * pic.bytesPerRow;
            for (int x = 0; x < pic.width; ++x, p += 4) {
                const std::uint32_t c = colourAt<Layout>(p);
                if (c == run) {
                    ++length;
                    continue;
                }
                if (length > 0 && !add(run, length)) return false;
                run = c;
                length = 1;
            }
        }
        return length == 0 || add(run, length);
    }

    void collect(Counted& out) {
        std::sort(wrapped_.begin(), wrapped_.end());
        std::size_t w = 0;
        out.bins.reserve(binOfRow_.size());
        for (std::size_t row = 0; row < binOfRow_.size(); ++row) {
            const std::size_t bin = binOfRow_[row];
            const Colour corner = Colour(bin >> 12) << 18 | Colour((bin >> 6) & 63) << 10 | Colour(bin & 63) << 2;
            std::uint64_t total = 0;
            for (std::size_t p = 0; p < 64; ++p) {
                const std::size_t at = row * 64 + p;
                std::uint64_t count = counts_[at];
                for (; w < wrapped_.size() && wrapped_[w].first == at; ++w) count += std::uint64_t(wrapped_[w].second) << 8;
                if (count == 0) continue;
                total += count;
                const Colour c = corner | Colour(p >> 4) << 16 | Colour((p >> 2) & 3) << 8 | Colour(p & 3);
                out.colours.push_back(count << 24 | (0xFFFFFF - c));
            }
            out.bins.push_back(total << 18 | (kBins - 1 - bin));
        }
    }

private:
    std::uint32_t newRow(std::size_t bin) {
        binOfRow_.push_back(std::uint32_t(bin));
        const std::size_t row = binOfRow_.size();
        std::memset(counts_.get() + (row - 1) * 64, 0, 64);
        return std::uint32_t(row);
    }

    std::vector<std::uint32_t> rowOf_; // 1 + row, 0 while the bin is empty
    std::size_t limit_;
    std::unique_ptr<std::uint8_t[]> counts_;
    std::vector<std::uint32_t> binOfRow_;
    std::vector<std::pair<std::uint32_t, std::size_t>> wrapped_; // count position, 256s to add
};

// Pictures above this many pixels are sorted in a table of every 24-bit colour instead.
constexpr std::size_t kSortedPixels = std::size_t(1) << 24;

// Colours too spread for the rows: the pixels' colours sorted by two 12-bit passes, whose few
// thousand write positions stay in the cache, and counted by runs; a very large picture counted
// in a table of every colour.
template <PixelLayout Layout>
void countSorted(const PixelView& pic, Counted& out) {
    const std::size_t n = pixelCount(pic);
    std::vector<std::uint64_t> bins(kBins, 0);
    const auto emit = [&](std::uint32_t c, std::uint64_t count) {
        out.colours.push_back(count << 24 | (0xFFFFFF - c));
        bins[binOf(c)] += count;
    };
    if (n > kSortedPixels) {
        std::vector<std::uint64_t> table(std::size_t(1) << 24, 0);
        for (int y = 0; y < pic.height; ++y) {
            const std::uint8_t* p = pic.bits + y * pic.bytesPerRow;
            for (int x = 0; x < pic.width; ++x, p += 4) ++table[colourAt<Layout>(p)];
        }
        for (std::size_t c = 0; c < table.size(); ++c)
            if (table[c] != 0) emit(std::uint32_t(c), table[c]);
    } else {
        // Every element is written before it is read: no need to clear them first.
        std::unique_ptr<std::uint32_t[]> keys(new std::uint32_t[n]), sorted(new std::uint32_t[n]);
        std::size_t k = 0;
        for (int y = 0; y < pic.height; ++y) {
            const std::uint8_t* p = pic.bits + y * pic.bytesPerRow;
            for (int x = 0; x < pic.width; ++x, p += 4) keys[k++] = colourAt<Layout>(p);
        }
        for (const int shift : {0, 12}) {
            std::vector<std::size_t> start(4097, 0);
            for (std::size_t i = 0; i < n; ++i) ++start[((keys[i] >> shift) & 0xFFF) + 1];
            for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
            for (std::size_t i = 0; i < n; ++i) sorted[start[(keys[i] >> shift) & 0xFFF]++] = keys[i];
            keys.swap(sorted);
        }
        sorted.reset();
        for (std::size_t i = 0; i < n;) {
            std::size_t j = i + 1;
            while (j < n && keys[j] == keys[i]) ++j;
            emit(keys[i], j - i);
            i = j;
        }
    }
    for (std::size_t bin = 0; bin < kBins; ++bin)
        if (bins[bin] != 0) out.bins.push_back(bins[bin] << 18 | (kBins - 1 - bin));
}

template <PixelLayout Layout>
void countIn(const PixelView& pic, Counted& out) {
    {
        BinRows rows(pixelCount(pic));
        if (rows.count<Layout>(pic)) {
            rows.collect(out);
            return;
        }
    }
    countSorted<Layout>(pic, out);
}

void countColours(const PixelView& pic, Counted& out) {
    switch (pic.layout) {
    case PixelLayout::ChannelsFirst: countIn<PixelLayout::ChannelsFirst>(pic, out); break;
    case PixelLayout::AlphaFirst: countIn<PixelLayout::AlphaFirst>(pic, out); break;
    case PixelLayout::PackedWord: countIn<PixelLayout::PackedWord>(pic, out); break;
    case PixelLayout::Other: countIn<PixelLayout::Other>(pic, out); break;
    }
}

// Hands out keys highest first, sorting only the first `head` unless more are asked for.
class KeysInOrder {
public:
    KeysInOrder(std::vector<std::uint64_t>& keys, std::size_t head) : keys_(keys) {
        sorted_ = std::min(head, keys.size());
        std::nth_element(keys.begin(), keys.begin() + std::ptrdiff_t(sorted_), keys.end(), std::greater<>());
        std::sort(keys.begin(), keys.begin() + std::ptrdiff_t(sorted_), std::greater<>());
    }
    // False when every key has been handed out.
    bool next(std::uint64_t& key) {
        if (at_ == sorted_ && sorted_ < keys_.size()) {
            std::sort(keys_.begin() + std::ptrdiff_t(sorted_), keys_.end(), std::greater<>());
            sorted_ = keys_.size();
        }
        if (at_ == sorted_) return false;
        key = keys_[at_++];
        return true;
    }

private:
    std::vector<std::uint64_t>& keys_;
    std::size_t sorted_ = 0;
    std::size_t at_ = 0;
};

// Grid bins cleared by a pick near them.
class ClearedBins {
public:
    void clearAround(int u, int v, int w) {
        for (int a = std::max(u - 1, 0); a <= std::min(u + 1, 63); ++a)
            for (int c = std::max(v - 1, 0); c <= std::min(v + 1, 63); ++c)
                for (int d = std::max(w - 1, 0); d <= std::min(w + 1, 63); ++d)
                    cleared_[std::size_t(a << 12 | c << 6 | d)] = true;
    }
    bool operator[](std::size_t bin) const { return cleared_[bin]; }

private:
    // 32 KB, held in place: nothing to allocate after the counts.
    std::bitset<kBins> cleared_;
};

bool within3(Colour a, Colour b) {
    const auto near = [](int x, int y) { return x - y <= 3 && y - x <= 3; };
    return near(int(a >> 16), int(b >> 16)) && near(int((a >> 8) & 0xFF), int((b >> 8) & 0xFF)) &&
           near(int(a & 0xFF), int(b & 0xFF));
}

} // namespace

std::int64_t PaletteCalculatorMBS::CreatePicturePalette(const PixelView& pic) {
    requirePicture(pic);
    Counted counted;
    try {
        countColours(pic, counted);
    } catch (const std::bad_alloc&) {
        throw OutOfMemoryException("Failed to allocate tempory buffers.");
    }
    // Each pick clears the colours within 3 of it in every channel and the grid bins round its
    // bin; the next pick is the highest count left, black once nothing is left.
    Colour chosen[256];
    int next = 0;
    ClearedBins cleared;
    const auto place = [&](Colour c) {
        chosen[next++] = c;
        cleared.clearAround(int(c >> 18), int((c >> 10) & 63), int((c >> 2) & 63));
    };
    for (const Colour c : {0x000000u, 0xFFFFFFu, 0xFF0000u, 0x00FF00u, 0x0000FFu})
        place(c);
    KeysInOrder colours(counted.colours, kExactCandidates);
    std::uint64_t key = 0;
    while (next < 21) {
        Colour c = 0;
        while (colours.next(key)) {
            const Colour candidate = 0xFFFFFF - Colour(key & 0xFFFFFF);
            if (std::none_of(chosen, chosen + next, [&](Colour p) { return within3(p, candidate); })) {
                c = candidate;
                break;
            }
        }
        place(c);
    }
    KeysInOrder bins(counted.bins, kBinCandidates);
    const auto level = [](std::size_t bin) { return Colour(bin * 4 + bin / 16); };
    while (next < 256) {
        std::size_t bin = 0;
        while (bins.next(key)) {
            const std::size_t candidate = kBins - 1 - std::size_t(key & (kBins - 1));
            if (!cleared[candidate]) {
                bin = candidate;
                break;
            }
        }
        const std::size_t u = bin >> 12, v = (bin >> 6) & 63, w = bin & 63;
        cleared.clearAround(int(u), int(v), int(w));
        chosen[next++] = level(u) << 16 | level(v) << 8 | level(w);
    }
    std::copy(std::begin(chosen), std::end(chosen), std::begin(entries_));
    return 256;
}

} // namespace palettrix
