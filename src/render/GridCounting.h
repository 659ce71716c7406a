#pragma once
// Which grid lines of a printed chart are thick, and the numbers they carry. A chart numbered from
// the bottom right (a knitting chart, or rows numbered from the bottom) counts its lines from its
// far edges, so its thick lines fall where its numbers read 10, 20, 30.

// The line before cell `line` (the edge after the last of `cells` cells is line `cells`) is thick
// when the cells before it, or with fromFarEnd the cells after it, are a multiple of every; with
// every 0 only the edge it is counted from.
bool majorGridLine(int line, int every, int cells, bool fromFarEnd);

// The count a line carries: the cells before it, or with fromFarEnd after it.
int gridLineCount(int line, int cells, bool fromFarEnd);
