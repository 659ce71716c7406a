#pragma once
// The chart a pattern book is made of: always a private copy, so the user's chart (and its undo
// history) is never touched by the merges, cuts and exclusions the book needs.
class Chart;
class PDFSettings;

// A copy with the layers merged into the cells, at most 254 palette entries (a larger palette is
// logged and cut), and, when only the used area is wanted, moved to the top left and cut to it
// (never past 999).
Chart preparePdfChart(const Chart& chart, bool usedAreaOnly);

// Empties the kinds of stitches and marks the settings leave out of the book: whole cells, split
// cells, lines (straight and daisy) and bugles, French knots, special marks, beads and buttons,
// comment boxes. Pictures are left to the export, which reads bExcludeImages itself.
void applyPdfExclusions(Chart& chart, const PDFSettings& s);
