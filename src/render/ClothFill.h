#pragma once
// Covering page areas with the cloth tile (the top-left 48 x 48 of view.picCloth),
// one repeat per cell (two when big) and stretched down by the cell proportions.
class DesignViewState;
class QPainter;

// Covers columns x rows cells from (left, top) of g with tiles of 4 x 4 repeats.
void FillGraphicWithCloth(const DesignViewState& view, bool big, QPainter& g, int cellSize, int left, int top,
                          int columns, int rows);
