#pragma once
// The chart as crocheted fabric: every cell a square of its display colour blended with a texture
// of crochet stitches that covers 4 x 4 cells. Only colour 1 of the cells is read; the chart is
// never changed.
#include <QColor>
#include <QImage>

#include <functional>

class Chart;

namespace crafts {

// The display colour of a palette index (0: the cloth).
using CellColour = std::function<QColor(int)>;

// Largest side of a colour-over-texture preview.
constexpr int kCrochetViewMaxSide = 8192;
// Largest side of the texture-over-colour rendering that uses 64 pixels a cell.
constexpr int kCrochetView2MaxSide = 3000;

// Pixels a cell of the colour-over-texture preview: 64, 32 or 16, the largest that keeps both sides
// within kCrochetViewMaxSide; 0 when none does.
int crochetViewCellSize(int width, int height);
// 64 when both sides stay within kCrochetView2MaxSide, else 3.
int crochetView2CellSize(int width, int height);

// Colour over texture, the colour at opacity 143/255. Null when the chart is too large, the picture
// cannot be made or the texture is null.
QImage GenerateCrochetView(const Chart& chart, const CellColour& colour, const QImage& texture);
// Texture over colour, the texture at opacity 127/255. Null when the picture cannot be made or the
// texture is null.
QImage GenerateCrochetView2(const Chart& chart, const CellColour& colour, const QImage& texture);

} // namespace crafts
