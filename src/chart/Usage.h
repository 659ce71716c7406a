#pragma once
// What a rectangle of a chart uses per palette entry, the thread that needs, the bead and backstitch
// rows of the colour key, and the whole-chart recount of entries in use.
#include "chart/Chart.h"
#include "chart/OrderedDict.h"
#include "chart/UsageRows.h"

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

// One extra row of the colour key: a bead, button or sequin row, or a backstitch row. Rows are
// shared with the bead list, so a count changed there shows in the key too.
using KeyItem = std::variant<std::shared_ptr<FoundBead>, std::shared_ptr<FoundBS>>;

struct ChartUsage {
    // Per palette index, for the rectangle of the last Get_usage.
    std::array<qint64, Chart::kPaletteSlots> Count_Stitches{};
    std::array<qint64, Chart::kPaletteSlots> Count_Knots{};
    std::array<qint64, Chart::kPaletteSlots> count_beads{};
    std::array<qint64, Chart::kPaletteSlots> count_bugle{};
    std::array<double, Chart::kPaletteSlots> Count_Backstitch{}; // a number of lines, not a length
    std::array<double, Chart::kPaletteSlots> Count_BackstitchInches{};
    std::array<double, Chart::kPaletteSlots> Count_Daisy{};

    // Inches of thread per stitch and per French knot at the chart's fabric count.
    double dfStitchLength = 0;
    double dfKnotLength = 0;

    OrderedDict<std::shared_ptr<FoundBead>> dBeadList2;
    std::vector<KeyItem> ExtraKeyItems;

    // Whole chart, left by GetUsedCount: cell halves, knots and layer elements per index; lines.
    std::array<qint64, Chart::kPaletteSlots> palUsed{};
    std::array<qint64, Chart::kPaletteSlots> PalUsedBacks{};
    int palTotalCols_used = 0;
    double percentagecomplete = 0;
};

// The estimate pair (stitch, knot inches) for a fabric count; none when no range holds it.
std::optional<std::pair<double, double>> estimateForCount(double fabricCount);
// Sets dfStitchLength and dfKnotLength from the chart's fabric count; a count in no range leaves them.
void SetLengthPerStitches(const Chart& chart, ChartUsage& usage);

// Counts the rectangle (bounds included; whole chart: 0, 0, ChartWidth, ChartHeight). An index of a
// mark or line outside the palette slots is skipped. When the last recount found the overflow index
// (palTotalcols + 1) in use, moves it to the darkest entry or appends a black "Black" entry with
// the symbol blackSymbol. beadKeyRows: whether bead, button and sequin rows enter ExtraKeyItems.
void Get_usage(Chart& chart, ChartUsage& usage, int left, int top, int right, int bottom, bool beadKeyRows,
               int blackSymbol);

// Layer elements' share of the use counts (chart/LayerColourEdits.cpp): both halves of each
// stitch and each knot to palUsed (a whole stitch's empty half counts at 0, as the cells' do),
// each line to PalUsedBacks. A row that does not parse counts nothing; an index outside the
// counters is passed over and the rest of its row counted.
void Layers_AddUsage(const Chart& chart, ChartUsage& usage);

// Whole-chart recount into palUsed, PalUsedBacks, palTotalCols_used and percentagecomplete. Only
// counts: colours past the last entry count at their index, and the chart is left as it is.
void GetUsedCount(const Chart& chart, ChartUsage& usage);
// The same for a chart whose cells outside its top-left columns x rows are all blank: only those
// are looked at, and the others count as blank.
void GetUsedCount(const Chart& chart, ChartUsage& usage, int columns, int rows);

// The highest palette index a cell half, a line or a knot of the chart uses (0 for none); layers
// are not looked at. Above palTotalcols, the chart holds colours its palette does not define.
int lastColourInUse(const Chart& chart);

// Whether a GetUsedCount count would find the entry in use (palUsed above 0): a cell half anywhere
// in the grid, a French knot or a layer's cell takes it. Stops at the first one found, so it costs
// far less than the whole count when only one entry matters.
bool colourInUse(const Chart& chart, int index);
