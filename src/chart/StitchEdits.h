#pragma once
// Whole-chart stitch edits.
class Chart;

// Empties the two columns right of the chart and the two rows below it, where drawing near the
// edge can leave stitches outside the design.
void StripStragglers(Chart& chart);

// Least forms of the colour edits the palette commands need; the colour-edits area completes them.
// Moves every use of palette entry `from` (both cell colours, lines, knots and beads) to `to`.
void SearchReplace(Chart& chart, int from, int to);
// Drops the entries nothing uses (cells, lines, knots, beads) and renumbers the chart to match;
// the active colour follows its entry, or falls to a valid one.
void removeunused(Chart& chart);
// Removes every stitch, line and knot of `colour`; with removeEntry also the palette entry, later
// entries moving down by one throughout the chart.
void RemoveColor(Chart& chart, int colour, bool removeEntry);
