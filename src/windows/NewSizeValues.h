#pragma once
// What the new-chart, resize and knitting dialogs work out from their sliders, without a window:
// the size and fabric-count texts, the proportion preview, the outline preview and the ranges.
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

namespace NewSize {

// Pixels per cell of a chosen shape picture laid under a new chart.
constexpr int kOnionFactor = 8;

// Rows of the stitch-ratio popup; row 7 is the knitting layout.
constexpr int kRatioRows = 8;
constexpr int kKnitRow = 7;
// Rows of the shape popup.
enum ShapeRow { kShapeNone = 0, kShapeOval = 1, kShapeRect = 2, kShapePicture = 3 };

// Height of a stitch over its width for a ratio row; 1 for square, the knitting row and any other.
double stitchRatio(int row);
// What a ratio row does to the shared cloth texture: knitted cloth, back to plain cloth when it
// is the knitted one, or nothing.
enum class ClothChange { None, Knitted, PlainIfKnitted };
ClothChange clothChange(int row);
// The popup rows 3 to 6 are fixed English texts; the others come from the catalogue.
QString ratioRowText(int row);

// "14 HPI".
QString hpiText(int hpi);
// Physical width and height: "14.3 in. 36.3cm " and "14.3 in. 36.3 cm" (inches and centimetres
// held as 32-bit floats, one decimal each).
QString widthText(int stitches, int hpi);
QString heightText(int stitches, int hpi, double ratio);

// The proportion preview's size inside a frame of that size (2 pixels in on every side); nothing
// when a scaled side is 0, so the preview keeps its size.
std::optional<QSize> previewSize(int width, int height, double ratio, QSize frame);

// A typed size: the leading number cut to a whole number, within 10..999 (empty reads 0, so 10).
int typedSize(const QString& text);
// Return in a size field: only the upper bound applies.
int committedSize(const QString& text);
// The height keep-ratio derives from a width, before the height's own limits.
int ratioHeight(int width, double multiplier);

// The outline preview's white box in its 100 x 100 picture: inset trunc(border * 100 / width)
// on both axes.
QRect apertureBox(int border, int sliderWidth);
// The 100 x 100 preview: grey 192 with a white oval or rectangle in apertureBox.
QImage aperturePreview(bool oval, int border, int sliderWidth);
// A chosen shape picture redrawn at four pixels per stitch, fitted at the top left, keeping its
// proportions; the rest white.
QImage outlineAtChartSize(const QImage& picture, int width, int height);

// ---- resize by percentage ----
struct PercentRange {
    int min = 0;
    int max = 0;
};
// trunc(10 / W * 100) .. trunc(999 / W * 100), narrowed so that both new sides stay in 1..999.
PercentRange resizeRange(int chartWidth, int chartHeight);
// One side at that percentage: trunc(side * (percent / 100)).
int resizedSide(int side, int percent);

// ---- knitting tension, in half stitches ----
// "10.5" from 21.
QString tensionText(int halfStitches);
// Stitches across over stitches up.
double knitFactor(int acrossHalves, int upHalves);

} // namespace NewSize
