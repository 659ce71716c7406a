#pragma once
// The mini key: the 32 x 32 cell and thread number of every palette entry, in one to four columns, as a
// picture the chart can take as a layer.
#include <QImage>
#include <QString>

#include <array>
#include <utility>

class Chart;
class QPainter;
class QRect;

// Columns and rows per column for n entries.
std::pair<int, int> miniKeyGrid(int entries);

// The chart's mini key in view style viewMode (0 blocks, 1 black symbols, 2 colour symbols,
// 3 symbols on colour, 4 stitched); a null picture when the palette is empty. colSyms may be null.
QImage CreateInsertableMiniKey(const Chart& chart, int viewMode, const std::array<QImage, 258>* colSyms,
                               const QImage& blackSymbols, double darkThreshold);

// The thread number a mini-key mark prints: its first "|" taken out, blanks trimmed at the ends.
QString miniKeyLabel(const QString& threadNumber);
// The label box right of a mini-key block: ten blocks wide, white with a black outline, the text
// at 0.9 of the block's height, squeezed to fit.
void drawMiniKeyLabel(QPainter& g, const QRect& block, const QString& text, const QString& fontName);
