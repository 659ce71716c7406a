#pragma once
// The automatic half stitch: smooths the stepped edge of the one-colour area around a cell by
// putting, into each inner corner next to the area, a half stitch of the area's colour.
#include <functional>

class Chart;

// The area is what the paint bucket fills from (x, y) with the cell's own colour, mirror copies
// included (with mirror drawing on they become whole stitches of that colour, as the fill makes
// them). Area marks live in a mask of their own; the work is done on a copy and installed at the
// end, so a failure (logged "Error in autohs") leaves the chart as it was. `step` runs once per
// cell visited (the caller may yield there); an exception from it is such a failure. True when
// the chart was changed.
bool AutoHS(Chart& chart, int x, int y, const std::function<void()>& step = {});
