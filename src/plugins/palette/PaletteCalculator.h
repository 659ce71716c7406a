#pragma once
// The palette calculator: a table of 256 colours, nearest-entry lookups by summed squared channel
// differences (lowest index on ties), and the mapping of a picture's pixels to table indexes,
// plainly or with error diffusion, and back. Plain C++: pictures come as raw pixel rows.
#include <cstdint>
#include <stdexcept>
#include <vector>

#if defined(PALETTRIX_BUILD)
#define PALETTRIX_API __attribute__((visibility("default")))
#else
#define PALETTRIX_API
#endif

namespace palettrix {

// Colours are 0x??RRGGBB: red in bits 16-23, green 8-15, blue 0-7; the top byte is the caller's.
using Colour = std::uint32_t;

enum class PixelLayout {
    ChannelsFirst, // bytes red, green, blue, alpha
    AlphaFirst,    // bytes alpha, red, green, blue
    PackedWord,    // the little-endian word 0xTTRRGGBB: bytes blue, green, red, top
    Other,         // unreadable: reads as black, never written
};

// A picture's pixels, 32 bits each, rows bytesPerRow apart from the top row down.
struct PixelView {
    std::uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t bytesPerRow = 0;
    PixelLayout layout = PixelLayout::PackedWord;
};

struct PALETTRIX_API NilObjectException : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct PALETTRIX_API OutOfMemoryException : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class PALETTRIX_API PaletteCalculatorMBS {
public:
    PaletteCalculatorMBS();

    // Entries in use. Values outside 0..256 are kept as given but every search stays within the
    // table (a larger value searches all 256).
    std::int64_t Count = 256;

    // The index is taken modulo 256: -1 is entry 255, 256 is entry 0.
    Colour Col(std::int64_t i) const { return entries_[std::size_t(std::uint8_t(i))]; }
    void setCol(std::int64_t i, Colour c) { entries_[std::size_t(std::uint8_t(i))] = c; }

    std::int64_t CountColors() const;
    std::int64_t GetIndexOfColor(Colour col) const;
    std::int64_t GetIndexOfColor(std::int64_t r, std::int64_t g, std::int64_t b) const;
    std::int64_t GetNearestIndexOfColor(Colour col) const;
    std::int64_t GetNearestIndexOfColor(std::int64_t r, std::int64_t g, std::int64_t b) const;

    // Picture to index bytes, width x height, row 0 first. A nil picture (bits null) raises
    // NilObjectException. Count <= 0 gives 255 everywhere.
    std::vector<std::uint8_t> Transform(const PixelView& pic) const;
    // The error of each pixel goes whole to the next pixel in scan order, across row ends.
    std::vector<std::uint8_t> TransformFastDithering(const PixelView& pic) const;
    // Floyd-Steinberg weights 7, 3, 5, 1 sixteenths, each share truncated toward zero.
    std::vector<std::uint8_t> TransformBetterDithering(const PixelView& pic) const;
    // Index bytes back into a picture in the entries' colours, opaque. Returns false (nothing
    // written) when the size is outside 1..32767, the block is shorter than width x height or the
    // target does not match the size; a nil block raises NilObjectException.
    bool Transform(const std::uint8_t* mem, std::size_t memSize, int width, int height, PixelView& out) const;

    // Fills all 256 entries from the picture: black, white, red, green, blue, then its sixteen most
    // frequent colours, then the most frequent regions of a 64-level grid, each pick clearing the
    // counts near it. Returns 256; Count is left alone.
    std::int64_t CreatePicturePalette(const PixelView& pic);

private:
    int searchLimit() const;
    int nearest(int r, int g, int b) const;

    Colour entries_[256];
};

} // namespace palettrix
