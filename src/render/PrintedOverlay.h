#pragma once
// What a printed, exported or PDF page draws over its cells, in this order: backstitches (daisy
// stitches and bugle beads too) in stitching order, knots, beads, block marks, mini keys, buttons
// and sequins, comment boxes, then the visible picture layers. Drawn in the thread colours as
// stored: no colourway, no highlight.
#include "render/MarkDrawing.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <optional>

class Chart;
class QPainter;
struct PageSource;

// Stitching order of two backstitch keys: 1 when the first line's sequence is greater, -1 when
// smaller, 0 when equal or when either key holds no line.
int BSOrder(const Chart& chart, const QString& key1, const QString& key2);

// The pen of a printed line: width and height the cell's over the thickness divisor, times
// 1 + (strands - 2) / 4, each at least 2; dashed by the entry's pattern for plain lines unless the
// colour styles (0, 4, 5) are told to print dashes solid.
struct PrintedBackstitchPen {
    double width = 2;
    double height = 2;
    std::optional<DashPattern> dash;
};
PrintedBackstitchPen printedBackstitchPen(qint64 strands, const QString& dashPattern, qint64 daisyType,
                                          int cellWidth, int cellHeight, int divisor, int style,
                                          bool dashLinesSolid);
// The grey a line prints in with grey backstitches: the mean of its channels, cut down.
QColor printedLineGrey(const QColor& colour);

// What a comment box shows, by its words (letter case ignored): the logo when the words are the
// logo placeholder alone, the chart's comments or copyright when the words hold those
// placeholders, else the words.
enum class CommentBoxKind { Logo, Comments, Copyright, Plain };
CommentBoxKind commentBoxKind(const QString& words);

// Draws the overlay for the cells whose top-left cell (firstCol, firstRow) lies at page pixel
// (offsetX, offsetY), cellWidth pixels a column, in page style `style` (after the renderer's
// re-mapping). Only what can reach `visible` is drawn (the page clears the rest); a null rectangle
// means the whole device. Throws on a palette index outside the palette, as the page catches; a
// picture layer that cannot be drawn is left out.
void drawbackstitches_onprinter(PageSource& src, QPainter& g, int firstCol, int firstRow, int offsetX,
                                int offsetY, int cellWidth, int style, const QRectF& visible = QRectF());
