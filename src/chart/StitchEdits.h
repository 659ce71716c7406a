#pragma once
// Whole-chart stitch edits.
class Chart;

// Empties the two columns right of the chart and the two rows below it, where drawing near the
// edge can leave stitches outside the design.
void StripStragglers(Chart& chart);
