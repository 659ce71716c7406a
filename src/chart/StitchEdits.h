#pragma once
// Whole-chart stitch edits: colour removal, replacement and clean-up, the point erasers and the
// edge clean-up. Changes only the chart: the window takes undo snapshots, marks and redraws.
#include <array>
#include <vector>

class Chart;
struct ChartUsage;

// Empties the two columns right of the chart and the two rows below it, where drawing near the
// edge can leave stitches outside the design.
void StripStragglers(Chart& chart);

// Makes every split cell whose two halves hold one colour a whole cell of that colour, over all
// the planes; the number of cells made whole.
int wholeCellsOfOneColour(Chart& chart);

// Columns left..right and rows top..bottom, both ends included.
struct CellArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
// The area of a colour edit without a selection: one column and one row past the design, where
// drawing near the edge may leave stitches.
CellArea designArea(const Chart& chart);

// True when c lies between a and b, both ends included, whichever is larger.
bool Between(double a, double b, double c);

// Moves every use of palette entry `from` to `to` inside the area: cell halves and knots (unless
// backstitchOnly) and lines with both ends on or inside the area's outer grid lines; every cell of
// the area whose halves then agree becomes whole. The layers change whole. The palette stays.
void SearchReplace(Chart& chart, int from, int to, bool backstitchOnly, const CellArea& area);
void SearchReplace(Chart& chart, int from, int to, bool backstitchOnly = false);
// Several sources to one target in one pass over the chart, leaving it as one call per source
// would; a source equal to the target changes nothing. Sources or a target outside 0..255 count
// as no source.
void SearchReplace(Chart& chart, const std::vector<int>& from, int to, bool backstitchOnly,
                   const CellArea& area);

// Light form (removeEntry false): empties the halves of the colour in the area (a split cell keeps
// its direction and other half), drops its lines with both ends in the area and its knots there,
// and takes it out of every layer; the palette stays. Full form: the colour goes everywhere, the
// entry leaves the palette, higher entries move down by one in cells, lines, knots and layers, and
// the active colour follows its entry (or falls to a valid one).
void RemoveColor(Chart& chart, int colour, bool removeEntry, const CellArea& area);
void RemoveColor(Chart& chart, int colour, bool removeEntry);

// Drops the entries nothing uses (cells anywhere on the grid, lines, knots, layers, or the counts
// of `usage` after a recount) and renumbers everything to match; the kept entries keep their order.
// All or nothing: the chart is renumbered as a copy and installed at the end. A layer text that
// does not parse, or holds an index outside 0..257, keeps its text. The active colour follows its
// entry, or falls to a valid one.
void removeunused(Chart& chart, ChartUsage& usage);
void removeunused(Chart& chart);
// The same for a chart whose cells outside its top-left columns x rows are all blank: only those
// are looked at.
void removeunused(Chart& chart, ChartUsage& usage, int columns, int rows);

// Removes one line through the point (x, y) in cell units, with its symmetry images; true when
// one went. A line within 0.6 of flat in x or y is hit anywhere in its box, a diagonal within 0.6
// along y.
bool RemoveBS(Chart& chart, double x, double y);
// Removes the mark the tool of DrawMode `mode` would place at (x, y); a bead tool takes every
// bead, button and sequin there. True when one went.
bool removebead(Chart& chart, double x, double y, int mode);
