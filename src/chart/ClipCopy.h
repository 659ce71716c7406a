#pragma once
// Copying a chart's selection into the internal clip, and emptying a selection.
#include "chart/InternalClip.h"
#include "chart/MarkEdits.h"

class Chart;

// The copy: whole planes, the lines and marks on or inside the area's grid lines, every comment
// box, palette entries 1..255; with a mask, the cells, marks, lines (one end inside is enough) and
// boxes (by their top-left cell) outside it are dropped. Records slot in ColorsMappedTo and sets
// bSomethingToPaste. The area is taken as it stands.
void copyToClip(InternalClip& clip, const Chart& chart, const MarkArea& area, int slot);

// Empties the cells inside the area (through Add_Stitch, so the drawing symmetry applies), removes
// the marks and lines inside its grid lines and the comment boxes whose top-left corner is there.
// With a mask, a cell, mark or box counts when its cell is in the mask and a line when one end is.
void eraseArea(Chart& chart, const MarkArea& area);
