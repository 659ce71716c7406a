#pragma once
// The chart's layers drawn into the off-screen picture: tracing layers under the cells (the onion
// pass), stitch and picture layers over them. Screen, pages and pictures draw layers through this.
#include <QImage>
#include <QPoint>
#include <QRect>

#include <memory>

class Chart;
class QPainter;
struct LayerDrawMemo;

// What the layer drawing keeps between calls for one view, and what it tells the window about the
// selected layer's drag frame.
struct LayerDrawState {
    int selectedRow = -1; // in: the layers panel's selected row
    QRect frame;          // in and out: the drag frame in canvas pixels
    QPoint frameCell;     // out: the chart cell of the frame's top-left corner when it was placed
    bool placed = false;  // out: the last call placed the frame
    QImage dragPic;       // out: the selected layer as it follows the mouse: the part of the frame on
                          // the canvas (nothing of it shows elsewhere)
    QPoint dragPicOffset; // out: where dragPic lies in the frame
    QImage laypic;        // the selected layer alone, target-sized
    bool laypicWhiteClear = false;
    QImage composite; // target-sized, reused
    QRect dirty;      // the composite's area drawn in the last call
    // What the last late pass drew from, and what it answered: a redraw of the same view reuses it.
    std::shared_ptr<const LayerDrawMemo> drawn;
};

// Draws the visible layers, walking from the last row up to row 0 so that row 0 lies on top: with
// onionPass the "ONION" layers, else every other kind. left, top: the first visible column and
// row; cellWidth, cellHeight: pixels per cell; bsDivide: the backstitch thickness divisor.
void Layers_DrawAll(const Chart& chart, LayerDrawState& state, QPainter& g, int left, int top, int cellWidth,
                    int cellHeight, bool onionPass, int bsDivide);
