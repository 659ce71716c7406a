/*
 * Counts what a chart uses of each palette entry, in arrays of ChartUsage indexed by entry.
 * Get_usage works on a rectangle and yields stitch, knot and bead counts, thread lengths and the
 * extra rows of the key; GetUsedCount yields the palUsed and PalUsedBacks totals, the completion
 * percentage and the number of entries in use. Get_usage reads palUsed without filling it, so
 * GetUsedCount has to run on the same ChartUsage beforehand. Get_usage may also change the chart,
 * because its last step folds away or adopts the entry just past the palette's end.
 */
#include "chart/Usage.h"

#include "base/PreferenceGlobals.h"
#include "base/Routines.h"
#include "base/Strings.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// Lengthens the straight distance of a line by 30 percent when it is turned into inches of thread.
constexpr double kThreadAllowance = 1.3;
constexpr double kMmPerInch = 25.4;

// Has to pass before a line's or knot's colour is cast to size_t, since a negative value would
// become a huge index. Entry 0 passes too.
bool slot(qint64 index) {
    return index >= 0 && index < Chart::kPaletteSlots;
}

struct EstimateRange {
    double from;
    double to;
    // Points at the text in Routines instead of copying it, so the text is read when an estimate
    // is asked for.
    const QString* text;
};

// Ranges have gaps on purpose; the first one holding the count wins (90 takes the 80 text).
const EstimateRange* findRange(double count) {
    using namespace Routines;
    // Both ends of a range belong to it. A count of 18 falls in 17.1 to 19.0 and gives Estimate18,
    // while 3 lies between 2.1 and 3.5 and matches nothing.
    static const EstimateRange ranges[] = {
        {0.9, 1.1, &Estimate1},     {1.9, 2.1, &Estimate2},     {3.5, 4.5, &Estimate4},
        {4.6, 5.3, &Estimate5},     {5.4, 5.7, &Estimate5A},    {5.72, 6.89, &Estimate6},
        {6.9, 7.7, &Estimate7},     {7.71, 9.0, &Estimate8},    {9.1, 10.5, &Estimate10},
        {10.51, 11.5, &Estimate11}, {11.51, 12.5, &Estimate12}, {12.51, 13.3, &Estimate13},
        {13.4, 13.8, &Estimate13a}, {13.81, 15.0, &Estimate14}, {15.1, 17.0, &Estimate16},
        {17.1, 19.0, &Estimate18},  {19.1, 21.0, &Estimate20},  {21.1, 23.0, &Estimate22},
        {23.1, 26.0, &Estimate25},  {26.1, 27.5, &Estimate27},  {27.51, 28.5, &Estimate28},
        {28.51, 29.5, &Estimate29}, {29.51, 33.0, &Estimate30}, {33.1, 38.0, &Estimate36},
        {38.1, 45.0, &Estimate40},  {45.1, 55.0, &Estimate50},  {55.1, 65.0, &Estimate60},
        {65.1, 75.0, &Estimate70},  {75.1, 90.0, &Estimate80},  {90.0, 200.0, &Estimate100},
    };
    for (const EstimateRange& r : ranges)
        if (count >= r.from && count <= r.to) return &r;
    return nullptr;
}

// Kinds without a case, such as 1, 43 or 57, get an empty description; their rows are still made
// and counted by beadStep.
QString beadDescription(qint64 kind) {
    const auto buttons = [](const char* size) { return QLatin1String(size) + Strings::get("tButtons"); };
    const auto beads = [](const char* size) { return QLatin1String(size) + Strings::get("tBeads"); };
    switch (kind) {
    case 41:
        return QStringLiteral("6mm Sequins");
    case 42:
        return buttons("6mm ");
    case 44:
        return buttons("8mm ");
    case 45:
        return buttons("10mm ");
    case 46:
        return buttons("12mm ");
    case 49:
        return buttons("20mm ");
    case 54:
        return beads("3mm ");
    case 55:
        return beads("5mm ");
    case 56:
        return beads("6mm ");
    case 58:
        return beads("8mm ");
    case 59:
        return beads("10mm ");
    case 60:
        return beads("2.5mm ");
    default:
        return {};
    }
}

// Adds one mark to the row for its kind and colour name, making the row on first sight. The caller
// must have checked knot.Cul with slot, as it indexes the palette arrays unchecked here.
void beadStep(const Chart& chart, ChartUsage& u, const Knot& knot) {
    const qint64 k = knot.bIsBead;
    const auto c = size_t(knot.Cul);
    // Kinds 1 and 53 to 65 count as beads and carry a thread number. Kinds 41 to 52 get a row as
    // well, but no thread number and no share in count_beads.
    const bool bead = k == 1 || (k >= 53 && k <= 65);
    if (bead) ++u.count_beads[c];
    // Kind 55 in a colour named Red gives "55Red". The kind must come first, because
    // extraKeyItemsStep picks rows by the first two characters. Two palette entries with the same
    // name share one row, which keeps the number and colour of the first one met.
    const QString key = QString::number(k) + chart.palName[c];
    if (auto* row = u.dBeadList2.find(key)) {
        ++(*row)->Count;
        return;
    }
    auto row = std::make_shared<FoundBead>();
    row->Count = 1;
    row->ColorName = chart.palName[c];
    row->ThreadNum = bead ? chart.palNumber[c] : QString();
    row->RGBColor = chart.palRGB[c];
    row->Description = beadDescription(k);
    u.dBeadList2.insert(key, std::move(row));
}

void knotPass(const Chart& chart, ChartUsage& u, int left, int top, int right, int bottom) {
    for (const auto& [key, knot] : chart.colKnots) {
        // Marks up to two cells outside the rectangle still count: with left at 10, a mark at x1 =
        // 8.0 is taken and one at 7.9 is not.
        if (knot.x1 < left - 2.0 || knot.x1 > right + 2.0 || knot.y1 < top - 2.0 || knot.y1 > bottom + 2.0)
            continue;
        if (!slot(knot.Cul)) continue;
        const qint64 k = knot.bIsBead;
        // Kind 0 is a knot, kinds 2 to 40 except 10 count as stitches, and 1 and 41 to 65 go to
        // the bead list. Kind 10, negative kinds and those above 65 are counted nowhere.
        if (k == 0)
            ++u.Count_Knots[size_t(knot.Cul)];
        else if (k > 1 && k < 41 && k != 10)
            ++u.Count_Stitches[size_t(knot.Cul)];
        else if (k == 1 || (k >= 41 && k <= 65))
            beadStep(chart, u, knot);
    }
}

void extraKeyItemsStep(ChartUsage& u, bool beadKeyRows) {
    if (u.dBeadList2.isEmpty() || !beadKeyRows) return;
    // The outer loop puts the rows in order of kind, and rows of one kind follow the dictionary's
    // order. Rows of kind 1 are never picked, since their keys start with "1" and the loop begins
    // at 41.
    for (int k = 41; k <= 65; ++k) {
        const QString kind = QString::number(k);
        for (const auto& [key, row] : std::as_const(u.dBeadList2))
            if (key.left(2) == kind) u.ExtraKeyItems.emplace_back(row);
    }
}

void backstitchPass(const Chart& chart, ChartUsage& u, int left, int top, int right, int bottom) {
    for (const auto& [key, line] : chart.colBackStitches) {
        // Both ends must lie within the bounds, without the two-cell margin that knotPass allows;
        // a line that crosses the edge is left out entirely.
        if (line.x1 < left || line.x1 > right || line.x2 < left || line.x2 > right || line.y1 < top ||
            line.y1 > bottom || line.y2 < top || line.y2 > bottom)
            continue;
        if (!slot(line.cul)) continue;
        const auto c = size_t(line.cul);
        const double cells = std::hypot(line.x2 - line.x1, line.y2 - line.y1);
        // hpival serves as cells per inch: a line of 28 cells at 14 gives 28 / 14 * 1.3 = 2.6
        // inches.
        const double inches = cells / chart.hpival * kThreadAllowance;
        switch (line.DaisyType) {
        case 0:
            u.Count_Backstitch[c] += 1;
            u.Count_BackstitchInches[c] += inches;
            break;
        case 1:
            u.Count_Daisy[c] += 1;
            // This type takes twice the length of a plain line between the same points.
            u.Count_BackstitchInches[c] += 2 * inches;
            break;
        case 2: {
            ++u.count_bugle[c];
            const double mm = inches * kMmPerInch;
            // Rounds up to a multiple of 3 mm through integer division. Four cells at 14 per inch
            // give about 9.43 mm; adding 2.9 and truncating gives 12, so the size is 12. The 2.9
            // instead of 3 keeps an exact 6.0 mm at 6.
            const int size = 3 * (static_cast<int>(mm + 2.9) / 3);
            // One row per thread number and size, so two lengths of the same colour are listed
            // apart. The letters in front also keep these keys from matching the two-digit kinds
            // in extraKeyItemsStep.
            const QString key = QStringLiteral("BUGLE") + chart.palNumber[c] + u'|' + QString::number(size);
            if (auto* row = u.dBeadList2.find(key)) {
                ++(*row)->Count;
            } else {
                auto made = std::make_shared<FoundBead>();
                made->Count = 1;
                made->ColorName = chart.palName[c];
                made->ThreadNum = chart.palNumber[c];
                made->RGBColor = chart.palRGB[c];
                made->Description = QString::number(size) + QStringLiteral("mm Bugle beads");
                u.dBeadList2.insert(key, std::move(made));
            }
            break;
        }
        default:
            break;
        }
    }
}

void backstitchKeyRows(const Chart& chart, ChartUsage& u) {
    // Keeps the loop inside the arrays should palTotalcols reach the number of slots.
    const int last = std::min(chart.palTotalcols, Chart::kPaletteSlots - 1);
    for (int i = 1; i <= last; ++i) {
        const auto s = size_t(i);
        // Only lines of DaisyType 0 raise this count, so an entry used just for the other types
        // gets no row here. backstitchPass must have run first.
        if (u.Count_Backstitch[s] <= 0) continue;
        auto row = std::make_shared<FoundBS>();
        row->Pattern = chart.PalDashPat[s];
        row->Count = qint64(u.Count_Backstitch[s]);
        row->RGBColor = chart.palRGB[s];
        row->ThreadNum = chart.palNumber[s];
        row->Strands = chart.palStrands[s];
        u.ExtraKeyItems.emplace_back(std::move(row));
    }
}

// Deals with stitches in the entry right after the last palette entry: they move to the darkest
// existing entry, or the entry itself becomes black. Runs last in Get_usage because it moves
// counts that the earlier passes filled.
void overflowMerge(Chart& chart, ChartUsage& u, int blackSymbol) {
    const int n = chart.palTotalcols + 1;
    // Nothing happens when the palette has no slot left for the extra entry or when palUsed shows
    // no use of it.
    if (!slot(n) || u.palUsed[size_t(n)] <= 0) return;
    int best = -1;
    // Above any value valueF can return, so the first entry darker than 0.2 is taken. With values
    // 0.15 and 0.10 the second one wins; on a tie the lower index stays.
    double bestValue = 2.0;
    for (int i = 1; i <= chart.palTotalcols; ++i) {
        const double value = chart.palRGB[size_t(i)].valueF();
        if (value < 0.2 && value < bestValue) {
            best = i;
            bestValue = value;
        }
    }
    const auto sn = size_t(n);
    if (best >= 1) {
        const auto b = std::uint8_t(best);
        // Goes over the whole planes, not just the rectangle being counted, so that no cell keeps
        // the overflow index.
        for (int j = 0; j < CellPlane::kSize; ++j) {
            if (chart.Stitches1[j] == n) chart.Stitches1[j] = b;
            if (chart.Stitches2[j] == n) chart.Stitches2[j] = b;
        }
        for (auto&& [key, knot] : chart.colKnots)
            if (knot.Cul == n) knot.Cul = best;
        for (auto&& [key, line] : chart.colBackStitches)
            if (line.cul == n) {
                line.cul = best;
                // The line's text form includes its colour and would otherwise still name the old
                // one.
                line.CreateStringVersion();
            }
        const auto sb = size_t(best);
        // Each exchange zeroes the overflow entry while its amount is added to the chosen one, so
        // the sum over all entries stays the same.
        u.Count_BackstitchInches[sb] += std::exchange(u.Count_BackstitchInches[sn], 0.0);
        u.Count_Stitches[sb] += std::exchange(u.Count_Stitches[sn], 0);
        u.palUsed[sb] += std::exchange(u.palUsed[sn], 0);
        return;
    }
    // No dark entry: the overflow index becomes a black entry, complete before the palette grows.
    chart.palName[sn] = QStringLiteral("Black");
    chart.palNumber[sn] = QStringLiteral("Black");
    chart.palSymbol[sn] = blackSymbol;
    chart.palStrands[sn] = 2;
    chart.palRGB[sn] = QColor(0, 0, 0);
    chart.palrgbalt[sn] = QColor(0, 0, 0);
    chart.palTotalcols = n;
}

} // namespace

// Takes two numbers out of the one text found for the count: the first becomes the stitch length,
// the second the knot length in SetLengthPerStitches. A count in a gap between ranges gives
// nullopt.
std::optional<std::pair<double, double>> estimateForCount(double fabricCount) {
    const EstimateRange* r = findRange(fabricCount);
    if (!r) return std::nullopt;
    // The C locale reads a point as the decimal sign whatever the user's locale is. A piece that
    // is not a number converts to 0.
    const QLocale c = QLocale::c();
    return std::pair{c.toDouble(Routines::GetEstimate(*r->text)),
                     c.toDouble(Routines::knotfromstr(*r->text))};
}

void SetLengthPerStitches(const Chart& chart, ChartUsage& usage) {
    // Without a matching range, the lengths already in usage stay as they were.
    if (const auto pair = estimateForCount(chart.hpival)) {
        usage.dfStitchLength = pair->first;
        usage.dfKnotLength = pair->second;
    }
}

void Get_usage(Chart& chart, ChartUsage& u, int left, int top, int right, int bottom, bool beadKeyRows,
               int blackSymbol) {
    try {
        SetLengthPerStitches(chart, u);
        // Clears the arrays that the passes below add to. palUsed is left alone on purpose of
        // overflowMerge, which still needs the totals from GetUsedCount.
        for (int i = 0; i <= 255; ++i) {
            const auto s = size_t(i);
            u.Count_Stitches[s] = u.Count_Knots[s] = u.count_beads[s] = u.count_bugle[s] = 0;
            u.Count_Backstitch[s] = u.Count_Daisy[s] = u.Count_BackstitchInches[s] = 0;
        }
        u.ExtraKeyItems.clear();
        u.dBeadList2 = {};

        // Cells stop at the chart's last column and row: a cell left past the edge by an earlier
        // size is no stitch. Lines and knots keep the bounds given, since the whole chart's
        // rectangle (0, 0, W, H) reaches the grid line after the last cell.
        const int x0 = std::max(left, 0), x1 = std::min({right, chart.ChartWidth - 1, CellPlane::kSide - 1});
        const int y0 = std::max(top, 0), y1 = std::min({bottom, chart.ChartHeight - 1, CellPlane::kSide - 1});
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y) {
                const int i = CellIndex(x, y);
                // The unit is half a cell: a cell holding 5 in both planes adds 2 to entry 5.
                // Empty halves gather in entry 0.
                ++u.Count_Stitches[chart.Stitches1[i]];
                ++u.Count_Stitches[chart.Stitches2[i]];
            }
        knotPass(chart, u, left, top, right, bottom);
        // Needs the finished bead list from knotPass, and its place before backstitchKeyRows puts
        // bead rows ahead of backstitch rows in ExtraKeyItems.
        extraKeyItemsStep(u, beadKeyRows);
        backstitchPass(chart, u, left, top, right, bottom);
        backstitchKeyRows(chart, u);
        overflowMerge(chart, u, blackSymbol);
    } catch (const std::exception& e) {
        // The exception ends here, so the caller gets no sign of it and u keeps whatever was
        // counted up to that point.
        Routines::LogException(QStringLiteral("Get_usage"), QString::fromUtf8(e.what()));
        Routines::WriteLog(QStringLiteral("Error in getusage"));
    }
}

void GetUsedCount(const Chart& chart, ChartUsage& u) {
    GetUsedCount(chart, u, CellPlane::kSide, CellPlane::kSide);
}

// The cells outside the columns by rows block are taken as blank without being looked at, so the
// caller must pass a block that covers all stitches.
void GetUsedCount(const Chart& chart, ChartUsage& u, int columns, int rows) {
    try {
        std::fill_n(u.palUsed.begin(), 256, 0);
        // Keeps the pointer walk below inside the planes; a negative size becomes an empty block.
        columns = std::clamp(columns, 0, CellPlane::kSide);
        rows = std::clamp(rows, 0, CellPlane::kSide);
        // Each blank cell outside the block counts its two empty halves.
        u.palUsed[0] = 2 * (qint64(CellPlane::kSize) - qint64(columns) * rows);
        qint64 coloured = 0;
        qint64 marked = 0;
        const bool markup = chart.bThereIsMarkup;
        // Every redraw counts the whole grid: plain pointers keep the loop cheap in unoptimised
        // builds too, where each array access would be a call.
        qint64* const count = u.palUsed.data();
        // Colours past the last entry count like any other: the cells stay, and the key and the
        // palette commands see them. Columns are contiguous in the planes.
        for (int x = 0; x < columns; ++x) {
            const std::uint8_t* s1 = chart.Stitches1.data() + CellIndex(x, 0);
            const std::uint8_t* s2 = chart.Stitches2.data() + CellIndex(x, 0);
            const std::uint8_t* dir = chart.StitchesDir.data() + CellIndex(x, 0);
            const std::uint8_t* mark = chart.StitchesMarkup.data() + CellIndex(x, 0);
            for (int j = 0; j < rows; ++j) {
                const int c1 = s1[j];
                // A whole cell's second byte is stale: its second half counts as empty.
                const int c2 = dir[j] == 0 ? 0 : s2[j];
                ++count[c1];
                ++count[c2];
                if (markup) {
                    // Both percentage counters go by cell, not by half: a cell with two colours
                    // adds one.
                    if (c1 + c2 > 0) ++coloured;
                    if (mark[j] > 0) ++marked;
                }
            }
        }
        // 50 marked cells against 200 coloured ones give 25.0. With no coloured cell, or with
        // markup absent, the result is 0 and no division by zero takes place.
        u.percentagecomplete = coloured > 0 ? double(marked) / double(coloured) * 100.0 : 0.0;

        std::fill_n(u.PalUsedBacks.begin(), 256, 0);
        // Lines are totalled apart from cells and knots, which share palUsed.
        for (const auto& [key, line] : chart.colBackStitches)
            if (slot(line.cul)) ++u.PalUsedBacks[size_t(line.cul)];
        for (const auto& [key, knot] : chart.colKnots)
            if (slot(knot.Cul)) ++u.palUsed[size_t(knot.Cul)];
        // Adds the layers' colours to the totals, so it must come after the arrays are reset and
        // before the entries in use are tallied.
        Layers_AddUsage(chart, u);

        // A plastic chart's entry 1 is its canvas, in use whether or not stitches take it: it
        // counts once, so stitching with it never makes more entries in use than the palette has.
        int used = chart.bIsPlastic ? 1 : 0;
        // Entry 0 stands for empty halves and is never tallied. An entry used by both stitches and
        // lines counts once; a plastic chart using entries 1 and 3 gives 1 + 1 = 2.
        for (size_t l = chart.bIsPlastic ? 2 : 1; l <= 255; ++l)
            if (u.palUsed[l] > 0 || u.PalUsedBacks[l] > 0) ++used;
        u.palTotalCols_used = used;
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("GetUsedCount"), QString::fromUtf8(e.what()));
        Routines::WriteLog(QStringLiteral("Error in getusedcount"));
    }
}

// Finds the highest palette index in the cells, lines and knots; layers are not looked at. An
// empty chart gives 0.
int lastColourInUse(const Chart& chart) {
    int last = 0;
    for (int j = 0; j < CellPlane::kSize; ++j) {
        last = std::max<int>(last, chart.Stitches1[j]);
        // The second byte matters only in a split cell, as in GetUsedCount; a stale one could
        // otherwise raise the result.
        if (chart.StitchesDir[j] != 0) last = std::max<int>(last, chart.Stitches2[j]);
    }
    const auto mark = [&](qint64 c) {
        // An index outside the palette is ignored, so one stray value cannot become the result.
        if (slot(c)) last = std::max(last, int(c));
    };
    for (const auto& [key, line] : chart.colBackStitches)
        mark(line.cul);
    for (const auto& [key, knot] : chart.colKnots)
        mark(knot.Cul);
    return last;
}

bool colourInUse(const Chart& chart, int index) {
    if (!slot(index)) return false;
    // The cast would turn 256 into 0, which is why the loop below runs only for an index up to
    // 255.
    const auto c = std::uint8_t(index);
    // A column at a time, without a branch a cell, so the compiler can test many cells at once.
    // A cell holds no index past 255.
    for (int x = 0; index <= 255 && x < CellPlane::kSide; ++x) {
        const std::uint8_t* s1 = chart.Stitches1.data() + CellIndex(x, 0);
        const std::uint8_t* s2 = chart.Stitches2.data() + CellIndex(x, 0);
        const std::uint8_t* dir = chart.StitchesDir.data() + CellIndex(x, 0);
        unsigned found = 0;
        for (int j = 0; j < CellPlane::kSide; ++j)
            found |= unsigned(s1[j] == c) | (unsigned(dir[j] != 0) & unsigned(s2[j] == c));
        // Stops after the first column with a hit, so a colour near the left edge is found
        // quickly.
        if (found) return true;
    }
    for (const auto& [key, knot] : chart.colKnots)
        if (knot.Cul == index) return true;
    if (chart.layerRows.empty()) return false;
    // A fresh record, so that the count read below comes from the layers alone.
    ChartUsage layers;
    Layers_AddUsage(chart, layers);
    return layers.palUsed[size_t(index)] > 0;
}
