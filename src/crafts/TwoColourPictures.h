#pragma once
// Front and back pictures of a two-colour chart (the caller's cropped copy): 20 pixels a cell, the
// first colour's cells filled on the front; on the back the outer ring and an alternating pattern
// of the inside cells, mirrored left to right as the back of the work is seen.
#include <QImage>

class Chart;

namespace crafts {

constexpr int kTwoColourCell = 20;
// Largest side of either picture.
constexpr int kTwoColourMaxSide = 16384;

// False when either side of the pictures would pass kTwoColourMaxSide.
bool twoColourPicturesFit(const Chart& chart);
QImage twoColourFront(const Chart& chart, int mc);
QImage twoColourBack(const Chart& chart, int mc);

} // namespace crafts
