#pragma once
// Placing the internal clip into a chart: centred on a cell or at a corner, at a half-cell
// position as block marks, with the clip's own colour numbers, as a new stitch layer, or as the
// whole content of a fresh chart. The palette merge that fills clip.alias is the caller's.
#include "chart/InternalClip.h"

class Chart;
struct LayerRow;

// Columns and rows of the clip before the one that lands on the paste cell (0 at a corner).
int clipHalfWidth(const InternalClip& clip, bool atCorner);
int clipHalfHeight(const InternalClip& clip, bool atCorner);

// The palette index a clip colour becomes: colour -1 maps through clip.alias (a colour left
// unmapped at 999, or off the map, pastes as empty); any other colour is taken as it is.
int pastedColour(const InternalClip& clip, qint64 clipColour, int colour);

// The cells (through Add_Stitch), lines (Add_bs), comment boxes and marks (Add_Bead) of the clip,
// clip cell (i, j) going to (i + dx, j + dy). Empty whole clip cells leave the chart alone.
void pasteClipIntoChart(Chart& target, const InternalClip& clip, int dx, int dy, int colour);

// The half-cell paste: whole cells as 1 x 1 blocks (kind 5), split halves as quarter blocks
// (kind 2), lines and marks within the clip's grid lines, comment boxes; never the cell planes.
void pasteClipHalfCells(Chart& target, const InternalClip& clip, double dx, double dy, int colour);

// The clip's cells, lines and marks with its own colour numbers, cells written directly (a chart
// cell's colour survives as the other half under a single clip half); no comment boxes.
void pasteClipNoMatches(Chart& target, const InternalClip& clip, int dx, int dy);

// The clip as a stitch layer anchored at (x, y): builds the layer text and its thumbnail and puts
// the row at the top of target.layerRows with an id unused in the chart. Returns the text with
// the thumbnail; the row keeps it without.
QString pasteClipAsLayer(Chart& target, const InternalClip& clip, int x, int y, bool atCorner, int colour);

// Writes the clip rectangle into the chart with its top-left cell at (0, 0): cells, lines and
// marks stored directly with the clip's own numbers (no symmetry copies, nothing drawn).
void placeClipAtOrigin(Chart& target, const InternalClip& clip);
// The clip palette entries 1..255 into the chart, palTotalcols from motifcolors.
void copyClipPalette(Chart& target, const InternalClip& clip);
