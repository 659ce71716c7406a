#pragma once
// Window forms of the colour and stitch edits over the chart the window holds.
#include "chart/StitchEdits.h"

class DesignWindow;

// The area of a colour edit: the selection while it is shown, else the design and one column and
// row past it.
CellArea colourEditArea(const DesignWindow& win);

// The palette commands' removal of entry `index`: snapshot, the light form in the area or the full
// form, counters of freed slots cleared, pictures (full form), palette list and chart redrawn.
void removeColourFromWindow(DesignWindow& win, int index, bool removeEntry);
// Snapshot, then drops the unused entries and brings the pictures, palette list and chart up to date.
void removeUnusedFromWindow(DesignWindow& win);
