#pragma once
// Pictures that depend only on the chart's colours: the cloth tile, the plastic-canvas tiles, and
// the laying of cloth under the stitched look.
class Chart;
class DesignViewState;
class QColor;
class QImage;
struct RenderSettings;

// Repaints view.picCloth (48 x 48, made on first use) as the colour with the shared cloth texture
// over it at about 23 % (settings.centralclothpic, the built-in cloth when missing).
void SetClothView(DesignViewState& view, const RenderSettings& settings, const QColor& colour);
// The same, first giving settings the built-in cloth when it has none.
void SetClothView(DesignViewState& view, RenderSettings& settings, const QColor& colour);
// A cloth texture must cover fully: a picture with see-through pixels is made opaque (over white);
// an opaque one stays the very picture given.
QImage opaqueCloth(const QImage& picture);
// One plastic-canvas tile: the thread's two bars over the darkened holes of the cloth.
QImage CanvasTile(const QColor& cloth, const QColor& thread);
// Plastic-canvas tiles for palette entries 0..palTotalcols: ColSyms a mesh with the vertical bar
// on top, ColSymsRev the same turned a quarter, so the horizontal bar lies on top.
void MakeCanvasBMPS(const Chart& chart, DesignViewState& view);
// The whole source scaled into a new size x size picture; small sources keep hard pixel edges.
QImage ScalePicture(const QImage& source, int size);
// Covers the top-left width x height of the picture (its own width or height where 0) with cloth
// tiles: the 48 x 48 corner of view.picCloth drawn cellSize x (extraCells + 1) wide (twice that
// with bBigCloth), column by column from (0, 0).
void FillPictureWithCloth(const DesignViewState& view, bool bBigCloth, QImage& picture, int cellSize,
                          int width, int height, int extraCells);
