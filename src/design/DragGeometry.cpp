/*
 * Turns pointer pixels and cell coordinates into snapped drag positions, scroll values and
 * rectangles. The functions keep no state, so a result depends on the arguments alone.
 */
#include "design/DragGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

double snapToolStart(double v, bool roundToHalves) {
    if (roundToHalves) return std::trunc(2 * v + 0.5) / 2;
    // Adding 0.9 keeps the first tenth of a cell on its own line: 3.05 gives 3, while 3.2 gives 4.
    return std::floor(v + 0.9);
}

double snapToolEnd(double v, bool shift, bool alt, bool roundToHalves) {
    if (shift) return v;
    if (alt) return std::floor(v);
    return snapToolStart(v, roundToHalves);
}

bool atCanvasEdge(int x, int y, int canvasWidth, int canvasHeight) {
    return (x > -20 && x < 0) || x > canvasWidth || y > canvasHeight;
}

ScrollBarValues autoScrollStep(int x, int y, int canvasWidth, int canvasHeight, ScrollBarValues bars) {
    if (x > canvasWidth && bars.h < bars.hMaximum - 10) bars.h += 10;
    if (y > canvasHeight && bars.v < bars.vMaximum - 10) bars.v += 10;
    // The pass runs twice and tests again before each step, so 25 ends at 5 and 15 also ends at 5,
    // never below zero.
    for (int step = 0; step < 2; ++step)
        if (x < 0 && bars.h > 10) bars.h -= 10;
    return bars;
}

QPointF strokeGridPoint(int x, int y, int cellWidth, int cellHeight, bool shift) {
    const double s = shift ? 0.5 : 1.0;
    // With Shift, x = 37 and 10-pixel cells, 37 / 5 + 0.5 = 7.9 floors to 7 half steps, which is
    // 3.5 cells.
    const double n = std::floor(x / (s * cellWidth) + 0.5);
    const double m = std::floor(y / (s * cellHeight) + 0.5);
    return {s * n, s * m};
}

bool strokeCaptures(int x, int y, int cellWidth, int cellHeight, QPointF gridPoint) {
    return std::abs(double(x) / cellWidth - gridPoint.x()) < 0.1 ||
           std::abs(double(y) / cellHeight - gridPoint.y()) < 0.1;
}

QPointF halfCellCorner(int x, int y, int cellWidth, int cellHeight, int topLeftX, int topLeftY) {
    return {topLeftX + std::floor(2.0 * x / cellWidth) / 2, topLeftY + std::floor(2.0 * y / cellHeight) / 2};
}

QRect signedRect(int x, int y, int width, int height) {
    return QRect(std::min(x, x + width), std::min(y, y + height), std::abs(width), std::abs(height));
}
