#pragma once
// What every stage of a full render shares: the chart, the view, the settings and the frame values
// worked out once per render.
#include "render/PixelCanvas.h"

#include <QColor>
#include <QFont>
#include <QImage>

#include <array>
#include <vector>

class Chart;
class DesignViewState;
class QPainter;
struct RenderSettings;
struct TileCache;

struct RenderFrame {
    RenderFrame(Chart& c, DesignViewState& v, const RenderSettings& s, TileCache& t, QImage& target)
        : chart(c), view(v), set(s), tiles(t), img(target) {}

    Chart& chart;
    DesignViewState& view;
    const RenderSettings& set;
    TileCache& tiles;
    QImage& img; // OffScreen

    int S = 1;  // SquareSize
    int Sy = 1; // squaresizey
    int visibleCols = 0;
    int visibleRows = 0;
    double cellAspect = 1.0;
    int majorEveryX = 0;
    int majorEveryY = 0;
    int innerSize = 0;
    int innerHalf = 0;
    int overlap = 0;
    int inset = 1;
    QColor bColor;
    // Display colour of each palette index (premultiplied, opaque).
    std::array<QRgb, 256> colour{};
    // The text font the stages hand on to each other, as one graphics context would.
    QFont font;
    // Set when the cell stage laid the ground itself (the picture was not filled beforehand).
    bool groundPending = false;
    QRgb ground = 0;
    // Set when the cell stage drew the grid lines along with its cells.
    bool gridDrawn = false;
};

// The grid lines of a frame, worked out once: the line before each visible column and row.
struct GridLine {
    int at; // pixel column or row
    QRgb colour;
    int weight; // pixels
    int off;    // dash gap; 0 for a solid line
    int tints;  // guide tints laid over the cells before the line (0 to 2)
};
struct GridLines {
    bool shown = false;
    int down = 0, across = 0; // line lengths: the whole chart
    std::vector<GridLine> columns, rows;
};

// Colour-block cells (view style 0).
void drawBlockCells(RenderFrame& f);
// Symbol cells (styles 1 and 2).
void drawSymbolCells(RenderFrame& f);
// Symbols on colour (style 3).
void drawSymbolsOnColourCells(RenderFrame& f);
// Grid lines, guide tints and the edge of the drawn area (every style but 4). May lower
// visibleCols and visibleRows by one.
void drawGrid(RenderFrame& f);
// Background beyond the last whole visible cell and the dark bars along that edge.
void closeDrawnArea(RenderFrame& f, PixelCanvas& pc);
// Stitched look (style 4) with its cloth, wood, split cells and closing edge.
void drawStitchedCells(RenderFrame& f);
// Plastic-canvas tiles (style 6).
void drawCanvasCells(RenderFrame& f);
// Comment boxes, alphabet-sheet letter labels, progress marks.
void drawCommentBoxes(RenderFrame& f);
// A small information sign, 32 pixels square from (x, y), where a logo box has no logo to show.
void drawNoteIcon(QPainter& p, int x, int y);
void drawAlphabetLabels(RenderFrame& f);
void drawProgressMarks(RenderFrame& f);

// Thick-line intervals across and down.
int majorEveryX(const Chart& chart, int bLinesEveryInch);
int majorEveryY(const Chart& chart, int bLinesEveryInch);
// The grid's lines and tints that fall inside `clip` (the whole picture in a full render).
void drawGridLines(RenderFrame& f, const QRect& clip);
// The lines that can fall inside `within`.
GridLines gridLinesOf(const RenderFrame& f, const QRect& within);
void drawGridLines(RenderFrame& f, const GridLines& lines, const QRect& clip);
