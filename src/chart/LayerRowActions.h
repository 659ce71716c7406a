#pragma once
// What the layers panel does to the chart's layer rows (Chart::layerRows), without a window: the
// tags read as the panel reads them, the toggles, the grey transparencies, one-cell moves, reordering
// and the proportions of a picture layer.
#include <QString>

class Chart;
struct LayerRow;

namespace LayerRows {

// Kinds, letter case ignored: "IMAGE" a picture layer, "ONION" an onion-skin layer, empty a stitch
// layer; any other text is none of the three.
bool isImageKind(const QString& kind);
bool isOnionKind(const QString& kind);
bool isStitchKind(const QString& kind);
// The lock tag read as a Boolean: "True" in any case; unset, a space or other text reads false.
bool isLocked(const LayerRow& row);

// Each returns false, changing nothing, when row is not a row of the chart.
bool toggleVisible(Chart& chart, int row);
bool toggleLocked(Chart& chart, int row);
// The grey of percent % (g = percent * 255 / 100 in each channel); 0 stores black, a new layer's value.
bool setTransparencyPercent(Chart& chart, int row, int percent);
// The grey stored for percent %.
int transparencyGrey(int percent);

// Moves the layer by (dx, dy) cells: its first Properties element's left and top, a missing one
// counting as 0. Throws std::runtime_error (row left as it was) when the row's text is not XML or
// has no Properties element, or when row is not a row of the chart.
void moveLayer(Chart& chart, int row, double dx, double dy);
// The layer's left and top as the panel reads them (0 when missing); throws as moveLayer does.
double layerAttribute(const LayerRow& row, const QString& name);

// Moves the row at from so that it ends at index to (after the others shift); false when either
// lies outside the rows.
bool moveRow(Chart& chart, int from, int to);

// Height over width of the picture of a picture or onion-skin row; -1 for a stitch layer, a row
// outside the rows, unreadable text, or a picture index outside BundledPics or a null picture.
double imageRatio(const Chart& chart, int row);

} // namespace LayerRows
