#pragma once
// What the drawing tools write into a chart: brush stamps, rectangles, lines, shapes, backstitch
// lines with their symmetry images, and detail from a double-size picture. No window here: the
// design window forwards to these and paints what changed.
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPoint>
#include <QRect>

#include <array>
#include <functional>

class Chart;
class QColor;

// Places (colour above 0) or removes (colour 0) the point mark of a kind at (x, y) in cells, with
// its symmetry copies; the window paints it at once.
using PlaceMark = std::function<void(double x, double y, int colour, int kind)>;
// Score of a picture colour against a palette colour; lower is nearer.
using ColourScore = std::function<int(const QColor& pixel, const QColor& palette)>;

// ---- symmetry ----

// Rotation copies need both mirror flags, as the status bar only sets rotation with both.
bool rotationCopies(const Chart& chart);
// The images of a line in chart units that the drawing flags ask for, in the order left-right
// (or quarter turn), top-bottom (or three-quarter turn), half turn.
QList<QLineF> lineImages(const Chart& chart, const QLineF& line);

// ---- brush ----

// Writes the brush pattern of tool `mode` and size `thickness` around cell (cx, cy) in colour
// (0 erases). Returns the bounding box of the pattern cells inside the chart (empty when none).
QRect stampBrush(Chart& chart, int cx, int cy, int mode, int colour, int thickness);

// ---- rectangle and line ----

// Cells x1..x2 x y1..y2 (inclusive), filled or only the frame, as full stitches or, with fill
// style 1, as beads at the cell centres. Cells outside the chart are skipped.
void Add_Rect(Chart& chart, int x1, int y1, int x2, int y2, int colour, bool hollow, int fillStyle,
              const PlaceMark& placeMark);

// A one-pixel-per-cell line from cell (x1, y1) to cell (x2, y2) as full stitches. False when its
// scratch picture could not be made (nothing written).
bool Add_Line(Chart& chart, double x1, double y1, double x2, double y2, int colour);

// ---- shapes ----

// The four vertices (the triangles repeat the third) of shapes 1..7 between the start cell (c1, r1)
// and the end cell (c2, r2); empty for any other shape.
QList<QPoint> shapeVertices(int shape, int c1, int r1, int c2, int r2);
// Fills pic white and the shape's polygon black, one pixel per cell. False for shapes without one.
bool fillShapePicture(QImage& pic, int shape, int c1, int r1, int c2, int r2);
// The cells from `from` to `to` (inclusive, picture pixels, empty when to is left of or above from)
// whose pixel is exactly black; pixels outside the picture do not count.
QList<QPoint> blackCells(const QImage& pic, QPoint from, QPoint to);
// The cells of an oval of width x height cells, filled or as a one-cell ring, relative to its box.
QList<QPoint> ovalCells(int width, int height, bool hollow);
// The points of a backstitch oval in the box: one closed turn of 40 chords (41 points).
QList<QPointF> ovalOutlinePoints(int width, int height, int left, int top);

// Where DrawShape takes a triangle or diamond from: the picture the preview filled and the drag's
// start and end cells in it, and the first visible cell the picture starts at.
struct ShapeSource {
    const QImage* shapepic = nullptr;
    QPoint from;
    QPoint to;
    QPoint origin;
};
// Commits a shape: an oval in the box (shape 0; hollow 0 filled, 1 ring) or the polygon of
// the source (shapes 1..7); fill style 1 places beads, 2 draws a backstitch oval outline.
void DrawShape(Chart& chart, int width, int height, int left, int top, int colour, int hollow, int shape,
               int fillStyle, const ShapeSource& source, const PlaceMark& placeMark);

// ---- backstitch lines ----

// Replaces the line between two points (either direction) by one of that colour and daisy type,
// colour 0 only removes; the same at each symmetry image. No undo, no redraw.
void Add_bs(Chart& chart, double x1, double y1, double x2, double y2, int colour, int daisyType);
// The same, letting a failure through to a caller that puts the lines back itself.
void placeLine(Chart& chart, double x1, double y1, double x2, double y2, int colour, int daisyType);

// ---- detail ----

// Gives an unsplit cell four quarter marks in the palette entries (1..palTotalcols) nearest to its four
// pixels of the double-size picture. Cells outside the chart or the picture are left alone.
void AddDetail(Chart& chart, const QImage& importedX2, int x, int y, const ColourScore& score,
               const PlaceMark& placeMark);
