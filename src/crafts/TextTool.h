#pragma once
// The text tool's work without its window: typed text rendered into a picture of one pixel per
// chart cell, the magnified preview over the chart, and the ways the picture's ink reaches the
// chart: stitched straight in, or as a motif in the clip.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

class Chart;
struct InternalClip;

namespace TextTool {

// The text area of the form: where the text is typed and the most cells the text picture covers.
inline constexpr int kTextAreaLeft = 20;
inline constexpr int kTextAreaWidth = 330;
inline constexpr int kTextAreaHeight = 156;
// Preview pixels per chart cell.
inline constexpr int kPreviewCell = 10;

// The size field's rule for the text area: its leading number truncated; below 3 gives 6, above
// 90 gives 90.
int sizeRule(const QString& sizeText);
// The size the picture renders at, in pixels: the leading number + 1, never below 5.
int renderedSize(const QString& sizeText);
// The letter size kept after a text motif: the leading number truncated; below 6 gives 10.
int letterSizePreference(const QString& sizeText);

// The offset after a nudge by step (+1 or -1): it moves while it stays within 10 - extent ..
// extent - 10, so a chart of 10 cells or fewer never moves.
int nudged(int offset, int step, int extent);
// The maximum of a preview scroll bar: extent - 10 above 10 cells, else 5.
int scrollMaximum(int extent);

// The text area fitted to the chart: never wider than the chart, centred over its strip.
struct TextAreaFit {
    int width = kTextAreaWidth;
    int left = kTextAreaLeft;
};
TextAreaFit fitTextArea(int currentWidth, int chartWidth);
// The text picture: the chart's width below 330 cells, else the text area's; the text area's height.
QSize textPictureSize(int chartWidth, int textAreaWidth, int textAreaHeight);

// The preview's scale for the zoom slider's value 1..7; any other value is its own scale.
double zoomScale(int v);

// Blue below 250 is ink for the stamp and the motif, below 255 for the preview.
inline bool isStampInk(QRgb pixel) {
    return qBlue(pixel) < 250;
}
inline bool isPreviewInk(QRgb pixel) {
    return qBlue(pixel) < 255;
}

enum class Align { Left = 0, Centre = 1, Right = 2 };
struct TextLook {
    QString family;
    bool bold = false;
    bool italic = false;
    Align align = Align::Left;
    QString sizeText; // the size field as typed
};
// The text's lines: every line ending (CR LF, CR, LF) breaks a line; soft wrapping plays no part.
QStringList textLines(const QString& text);
// Renders the text black on white into p without anti-aliasing, lines one rendered size apart
// (baselines at size, 2 x size, ...); returns the width of the widest line in pixels.
int DrawTextPicture(QImage& p, const QString& text, const TextLook& look);

// The chart at one pixel per cell: each cell in the palette colour of its first colour.
QImage make_pic_backdrop(const Chart& chart);

// What the preview shows: the picture's ink in the thread colour over the chart, with its grid.
struct PreviewLayout {
    QColor palrgb;
    int offsetx = 0;
    int offsety = 0;
    bool petit = false;
    int chartWidth = 0;
    int chartHeight = 0;
};
// The preview's ground: (224, 224, 240) when the thread's value is above 0.8, else white.
QColor previewGround(const QColor& palrgb);
// Composes p2 (ten pixels per cell of p) from the picture p and the backdrop. Only `region` of p2
// is drawn (all of it when empty): the preview can be far larger than what is shown of it.
void ComposePreview(QImage& p2, const QImage& p, const QImage& backdrop, const PreviewLayout& layout,
                    QRect region = {});
// Where the preview canvas draws all of p2 at zoom value v scrolled by (dx, dy) steps: scaled by
// the zoom's scale, shifted by the steps times v itself.
QRectF previewTarget(QSize p2Size, int v, int dx, int dy);
// The part of p2 a canvas of canvasSize shows at zoom value v scrolled by (dx, dy) steps; a cell's
// margin around it so that scaling never shows an undrawn edge.
QRect visiblePreviewRegion(QSize p2Size, QSize canvasSize, int v, int dx, int dy);

// Stamps the picture's ink into the chart at (offsetx, offsety): a whole stitch per ink pixel, or
// with petit a quarter mark per pixel at half-cell steps. Nothing is written outside the chart.
// Returns the number of stitches and marks written.
int StampText(Chart& chart, const QImage& p, int offsetx, int offsety, int colour, bool petit);

// The picture's ink as a motif in the clip: the clip is emptied, then each ink pixel becomes a cell
// of `colour` (with petit a quarter mark). The clip is armed only when there was ink; false when
// there was none.
bool BuildTextMotif(InternalClip& clip, const QImage& p, int colour, bool petit, int palTotalcols);

} // namespace TextTool
