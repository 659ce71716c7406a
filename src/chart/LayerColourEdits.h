#pragma once
// Palette references inside the chart's layer texts: "C" and "C2" of Stitch elements, "CUL" of
// BackStitch and knot elements, at any depth. Every row is treated whatever its kind, visibility
// or lock; a row whose text does not read as a layer (not XML, or nested too deeply) keeps its text.
#include <QString>

#include <array>
#include <vector>

#include <QtGlobal>

struct LayerRow;

// Takes colour `index` out of every layer: a stitch loses that half (and goes when both halves are
// empty; its direction stays), lines and knots of it go. With fromPalette every higher index moves
// down by one, as the palette entry itself goes.
void Layers_removeColor(std::vector<LayerRow>& rows, int index, bool fromPalette);
// Puts toIndex in the place of fromIndex in every layer: lines always, stitches and knots unless
// backstitchOnly. A stitch whose two halves then agree becomes whole.
void Layers_SearchReplace(std::vector<LayerRow>& rows, int fromIndex, int toIndex, bool backstitchOnly);
// The same for several sources in one pass over each row, as one call per source would leave it.
void Layers_SearchReplace(std::vector<LayerRow>& rows, const std::vector<int>& fromIndexes, int toIndex,
                          bool backstitchOnly);
// Layers_AddUsage, the layers' share of the use counts, is declared with the counts in Usage.h.

// For the renumbering of unused colours: the palette indexes a layer text refers to, or nothing
// when the text does not parse or holds an index outside 0..257.
struct LayerIndexes {
    bool usable = false;
    std::vector<int> indexes;
};
LayerIndexes layerColourIndexes(const QString& layerText);
// The text with every reference renumbered through map (0..257), "C2" written on every stitch;
// the same text when it does not parse or holds an index outside 0..257.
QString renumberLayerColours(const QString& layerText, const std::array<int, 258>& map);
