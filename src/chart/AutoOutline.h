#pragma once
// The automatic outline: backstitches around the one-colour area of a cell, along every side where
// the area meets another colour or the chart's edge, and along the diagonals of split cells.
#include <functional>
#include <vector>

class Chart;

// One backstitch from grid point (x1, y1) to grid point (x2, y2).
struct OutlineSegment {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    bool operator==(const OutlineSegment&) const = default;
};

// The segments that outline the area of colour 1 of cell (x, y), cell by cell in column order
// (top to bottom within a column). The area is found through colour 1 across whole sides; it follows
// into a neighbour's colour-2 triangle only for the outline. No top side is drawn in row 0. Nothing
// for an empty cell, a cell outside the chart, or an area whose colour is skipColour (the drawing
// colour: an area is not outlined in its own colour).
std::vector<OutlineSegment> outlineSegments(const Chart& chart, int x, int y, int skipColour);

// Places one segment of an outline in the chart; throws when it cannot.
using OutlinePlacer = std::function<void(Chart& chart, const OutlineSegment& segment, int lineColour)>;

// Adds the outline of the area of cell (x, y) as backstitches in lineColour (with the mirror copies
// the drawing symmetry asks for); returns how many segments were found. All or nothing: when a
// segment cannot be placed, the chart's lines are put back as they were and the error is passed on.
// place stands in for the usual placing of a segment (placeLine) when given. No undo, no redraw.
int Autooutline(Chart& chart, int x, int y, int skipColour, int lineColour, const OutlinePlacer& place = {});
