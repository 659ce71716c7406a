#pragma once
// Picture to chart through the palette calculator: the thread colours the picture needs are
// collected by sampling from the centre outward, the picture is mapped onto them (plainly or
// dithered) and the result fills a Chart. No window: the import window hands its choices in.
#include "import/ImportMatching.h"
#include "import/PaletteCalculatorLibrary.h"

#include <QImage>
#include <QString>

#include <array>
#include <utility>
#include <vector>

class Chart;

namespace import {

// The thread list of the import window beyond the colours: names, numbers and symbols, from 1.
struct ImportThreadList : ImportThreads {
    std::vector<QString> palName = std::vector<QString>(kSlots + 1);
    std::vector<QString> palNumber = std::vector<QString>(kSlots + 1);
    std::vector<qint64> PalSymbol = std::vector<qint64>(kSlots + 1, 0);
};

// The import window's choices that the conversion reads.
struct ImportChoices {
    int sliwidth = 100;          // width in stitches
    int scrmaxcol = 60;          // most colours to collect
    int popSaturate = 0;         // 0 unchanged, 1..4 +10..+40 %, 5 -10 %, 6 -20 %
    bool chkDither = false;
    int mDitherMethod = 1;       // 1 Floyd-Steinberg, anything else the fast carry
    int chkBeads = 0;            // 0 stitches, 1 beads, 2 beads offset on odd rows, 3 plastic canvas; -1 stitches
    int border = 0;              // empty cells on each side
    int fabricCount = 14;
    int strands = 2;             // strands of new palette entries
};

// Thread colour -> thread index, in the order the colours were first added.
using ThreadMap = std::vector<std::pair<QRgb, int>>;

// Nearest-neighbour resize to w x (w * height / width), then the saturation choice.
QImage makeStitchPicture(const QImage& picture, int w, int popSaturate);

// Saturation scaled by percent (brightness and hue kept), by GraphicsMagick on the pixels.
QImage modulateSaturation(const QImage& picture, double percent);

// Black's, white's and the centre pixel's nearest threads, then pixels sampled outward from the
// centre in four mirrored quadrants until m colours are held.
ThreadMap collectThreads(const QImage& stitch, const ImportThreads& threads, int m);

// Entries 0..n-1 the collected colours, the rest magenta; only the n collected ones are searched,
// so no pixel lands on a filler.
void fillCalculator(PaletteCalculator& calc, const ThreadMap& map);

struct MappedPicture {
    std::vector<std::uint8_t> block; // w' x h entry numbers
    int width = 0;                   // w', wider than the stitch picture for Floyd-Steinberg
    int height = 0;
};

// Floyd-Steinberg maps a picture widened to w + (w mod 4) columns, the new ones white.
MappedPicture mapPicture(const PaletteCalculator& calc, const QImage& stitch, bool dither, int ditherMethod);

// The index block painted in the calculator's colours.
QImage previewPicture(const PaletteCalculator& calc, const MappedPicture& mapped);

// Per stitch of a w' x h mapping, whether a crop mask keeps it: the mask (opaque white where cut
// away) is drawn stretched over a black s x s square, s the larger side; red below 20 is kept.
std::vector<bool> insideCrop(const QImage& maskPic, int width, int height);

// Fills a new chart (already sized w' + 2b by h + 2b, or smaller: cells beyond 999 are skipped)
// with the palette and the stitches or beads. `inside` empty keeps every stitch. An entry whose
// thread has no symbol gets -1, for the chart window to choose one.
void fillChart(Chart& chart, const ThreadMap& map, const ImportThreadList& threads, const MappedPicture& mapped,
               int requestedWidth, const ImportChoices& choices, const std::vector<bool>& inside);

} // namespace import

namespace import {

// One run of the conversion: everything the chart or the preview is made from.
struct Conversion {
    QString error;      // non-empty when refused or failed; nothing else is then valid
    QImage stitch;      // the picture at one pixel per stitch, saturation applied
    ThreadMap map;
    MappedPicture mapped;
    QImage preview;     // the mapping painted in thread colours (preview runs only)
    std::vector<bool> inside;
};

// The whole conversion without a window. An empty thread list, a missing calculator or a picture
// too small for one stitch is refused with a message; exceptions become the error text.
Conversion convertPicture(const PaletteCalculatorLibrary& library, const QImage& picture,
                          const ImportThreadList& threads, const ImportChoices& choices, const QImage& maskPic,
                          bool preview);

} // namespace import

namespace import {

// The counting route: a picture already reduced to a few colours, one pixel per stitch.
// Colour -> thread, in the order the colours were first met (row by row from the top).
using ColourTable = std::vector<std::pair<QRgb, int>>;

// Every distinct colour of the picture, first met first, each with the value 1.
ColourTable coloursOf(const QImage& reduced);

// Each colour to its nearest thread by the channel sum plus the single-precision hue term,
// truncated; the lowest index on ties, and the first thread of exactly that colour at once. An
// empty list leaves the values as they came.
void matchColours(ColourTable& table, const ImportThreads& threads);

// The threads in use, in the order the colours first use them, as a thread map for fillChart;
// the table's values become those entries' positions from 0.
ThreadMap usedThreads(ColourTable& table, const ImportThreads& threads);

// The reduced picture recoloured in its matched threads' colours (before usedThreads).
QImage countingPreview(const QImage& reduced, const ColourTable& table, const ImportThreads& threads);

// The reduced picture as a mapping of entries (after usedThreads), for fillChart.
MappedPicture countingMapping(const QImage& reduced, const ColourTable& table);

} // namespace import

namespace import {

// The calculator route takes a maker's thread list (not a ".palette" file) at 60 colours or more.
bool useCalculatorRoute(int scrmaxcol, const QString& paletteRow);

// The counting route's stitch size: the picture fitted to tw x th (th from the proportions),
// in double arithmetic and then cut, so that 211 x 523 at 100 gives 99 x 247.
QSize countingSize(QSize picture, int tw);

// Saturation change, then GraphicsMagick's own reduction to at most maxColours, on the pixels.
QImage reduceColours(const QImage& stitch, int popSaturate, int maxColours, bool dither);

// The counting route from a reduced picture: colours matched to threads; a preview recolours
// the picture, a chart run keeps only the used threads. Refuses an empty thread list.
Conversion convertReduced(const QImage& reduced, const ImportThreadList& threads, const QImage& maskPic,
                          bool preview);

} // namespace import
