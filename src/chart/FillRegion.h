#pragma once
// The connected area a paint bucket reaches from a seed cell: the cells of the seed's colour
// (a split cell also through its second triangle), joined across shared sides and stopped by
// other colours and by backstitch lines.
//
// Found on a picture of three pixels per cell square: candidate cells are one value, everything
// else and the backstitch walls (drawn one pixel wide, without antialiasing) another, and an exact
// 4-connected flood from the seed cell's centre pixel marks what it reaches. A wall on a grid line
// runs between centre pixels; a falling diagonal covers its cell's centre. The picture is held as
// one bit a pixel, so the flood takes whole words at a time.
#include <cstdint>
#include <vector>

class Chart;

class FillRegion {
public:
    FillRegion() = default;
    FillRegion(FillRegion&&) = default;
    FillRegion& operator=(FillRegion&&) = default;
    FillRegion(const FillRegion&) = delete;
    FillRegion& operator=(const FillRegion&) = delete;

    // The region flooded from cell (x, y). Empty when the seed lies outside the design or its
    // centre lies on a wall; pictureMade() false when the picture could not be made.
    static FillRegion find(const Chart& chart, int x, int y);

    bool pictureMade() const { return made; }
    // Colour 1 of the seed cell, read before the picture was built.
    int target() const { return mTarget; }
    bool contains(int x, int y) const {
        return x >= 0 && y >= 0 && x < mWidth && y < mHeight && reachedPixel(3 * x + 1, 3 * y + 1);
    }
    // Whether the flood reached picture pixel (px, py); false outside the picture.
    bool reachedPixel(int px, int py) const {
        return !reached.empty() && px >= 0 && py >= 0 && px < kScale * mWidth && py < kScale * mHeight &&
               (reached[std::size_t(py) * words + std::size_t(px >> 6)] >> (px & 63) & 1) != 0;
    }
    int cellCount() const;

    static constexpr int kScale = 3;

private:
    // The flooded pixels, `words` 64-bit words a picture row; empty when nothing was flooded.
    std::vector<std::uint64_t> reached;
    std::size_t words = 0;
    bool made = false;
    int mTarget = 0;
    int mWidth = 0;
    int mHeight = 0;
};
