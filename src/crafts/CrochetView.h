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

// The room a preview gets when the system does not say how much memory is available: 2^28
// pixels, which still holds the largest chart (999 x 999 cells) at 16 pixels a cell.
constexpr qint64 kCrochetViewUnknownRoom = qint64(1) << 30;
// Largest side of the texture-over-colour rendering that uses 64 pixels a cell.
constexpr int kCrochetView2MaxSide = 3000;

// Bytes a preview may take now: half the memory the system has available (the saving and the
// viewer need theirs), or kCrochetViewUnknownRoom when that is not known.
qint64 crochetViewRoom();
// Pixels a cell of the colour-over-texture preview: 64, 32 or 16, the largest whose picture takes
// at most room bytes; 0 when none does.
int crochetViewCellSize(int width, int height, qint64 room);
// 64 when both sides stay within kCrochetView2MaxSide, else 3.
int crochetView2CellSize(int width, int height);

// Colour over texture, the colour at opacity 143/255, at the largest cell size whose picture fits
// room and can be made. Null when none can or the texture is null.
QImage GenerateCrochetView(const Chart& chart, const CellColour& colour, const QImage& texture,
                           qint64 room = crochetViewRoom());
// Texture over colour, the texture at opacity 127/255. Null when the picture cannot be made or the
// texture is null.
QImage GenerateCrochetView2(const Chart& chart, const CellColour& colour, const QImage& texture);

} // namespace crafts
