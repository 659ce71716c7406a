#pragma once
// The connected area a paint bucket reaches from a seed cell: the cells of the seed's colour
// (a split cell also through its second triangle), joined across shared sides and stopped by
// other colours and by backstitch lines.
//
// Found on a picture of three pixels per cell square: candidate cells are one value, everything
// else and the backstitch walls (drawn one pixel wide, without antialiasing) another, and an exact
// 4-connected flood from the seed cell's centre pixel marks what it reaches. A wall on a grid line
// runs between centre pixels; a falling diagonal covers its cell's centre.
#include <QImage>

class Chart;

class FillRegion {
public:
    FillRegion() = default;
    // Moves keep the picture's pixels where they are; copies are not needed.
    FillRegion(FillRegion&&) = default;
    FillRegion& operator=(FillRegion&&) = default;
    FillRegion(const FillRegion&) = delete;
    FillRegion& operator=(const FillRegion&) = delete;

    // The region flooded from cell (x, y). Empty when the seed lies outside the design or its
    // centre lies on a wall; pictureMade() false when the picture could not be made.
    static FillRegion find(const Chart& chart, int x, int y);

    bool pictureMade() const { return !raster.isNull(); }
    // Colour 1 of the seed cell, read before the picture was built.
    int target() const { return mTarget; }
    bool contains(int x, int y) const {
        return x >= 0 && y >= 0 && x < mWidth && y < mHeight && reachedPixel(3 * x + 1, 3 * y + 1);
    }
    // Whether the flood reached picture pixel (px, py); false outside the picture.
    bool reachedPixel(int px, int py) const {
        return mBits && px >= 0 && py >= 0 && px < kScale * mWidth && py < kScale * mHeight &&
               mBits[py * mStride + px] == kReached;
    }
    int cellCount() const;

    static constexpr int kScale = 3;
    static constexpr unsigned char kWall = 0;
    static constexpr unsigned char kCandidate = 1;
    static constexpr unsigned char kReached = 255;

private:
    QImage raster; // Grayscale8, kScale pixels per cell
    // The flooded pixels; null when nothing was flooded.
    const unsigned char* mBits = nullptr;
    qsizetype mStride = 0;
    int mTarget = 0;
    int mWidth = 0;
    int mHeight = 0;
};
