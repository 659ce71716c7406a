/*
 * Moves, inserts, removes, mirrors and resamples the contents of a chart. Cells are shifted inside
 * the planes in an order that reads each one before it is overwritten, or through a saved copy,
 * and the vacated part is blanked. Marks change separately through rekeyMarks, which rebuilds the
 * dictionaries because keys must match the new positions. Find_Used_Area supplies the bounds for
 * moving, shrinking and centring. Several loops include column ChartWidth and row ChartHeight, one
 * past the design, so stitches there travel along. For borders, planBorder works out the sizes and
 * moveBorderParts then shifts the right and bottom parts.
 */
#include "chart/StructureEdits.h"

#include "base/Strings.h"
#include "chart/Chart.h"
#include "chart/MarkEdits.h"
#include "chart/NumberText.h"
#include "chart/ShapeEdits.h"

#include <QPainter>
#include <QXmlStreamReader>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr int kLast = CellPlane::kSide - 1; // 999
constexpr int kMax = Chart::kMaxChartSide;

// Cut toward zero, kept far inside int so odd coordinates cannot overflow.
int truncInt(double v) {
    // NaN is caught first, since clamp would pass it on to a conversion with no defined result.
    // 2.9 gives 2, and -0.5 gives 0, not -1.
    if (std::isnan(v)) return 0;
    return int(std::clamp(v, -1e9, 1e9));
}

struct Cell {
    std::uint8_t c1 = 0;
    std::uint8_t c2 = 0;
    std::uint8_t dir = 0;
};

Cell readCell(const Chart& c, int x, int y) {
    // Outside the grid a read gives an empty cell and writeCell does nothing, so loops may run
    // past the edges. Copying from outside therefore blanks the target.
    if (!CellPlane::inside(x, y)) return {};
    const int i = CellIndex(x, y);
    return {c.Stitches1[i], c.Stitches2[i], c.StitchesDir[i]};
}

// Progress marks are not cell content here: they never move.
void writeCell(Chart& c, int x, int y, Cell v) {
    if (!CellPlane::inside(x, y)) return;
    const int i = CellIndex(x, y);
    c.Stitches1[i] = v.c1;
    c.Stitches2[i] = v.c2;
    c.StitchesDir[i] = v.dir;
}

void copyCell(Chart& c, int fromX, int fromY, int toX, int toY) {
    writeCell(c, toX, toY, readCell(c, fromX, fromY));
}

// Empties columns x0..x1 (inclusive, clipped to the grid) in rows y0..y1.
void clearBlock(Chart& c, int x0, int x1, int y0, int y1) {
    x0 = std::max(x0, 0);
    x1 = std::min(x1, kLast);
    y0 = std::max(y0, 0);
    y1 = std::min(y1, kLast);
    // An inverted range is an ordinary call: clearing up to s.left - 1 for a selection that starts
    // at 0 passes x1 = -1 and must clear nothing.
    if (x0 > x1 || y0 > y1) return;
    for (int x = x0; x <= x1; ++x) {
        const int at = CellIndex(x, y0);
        const std::size_t n = std::size_t(y1 - y0 + 1);
        std::memset(c.Stitches1.data() + at, 0, n);
        std::memset(c.Stitches2.data() + at, 0, n);
        std::memset(c.StitchesDir.data() + at, 0, n);
    }
}

// Shifts rows y0..y1 of column x by dy (sources outside the grid read empty), without clearing.
void shiftColumnRows(Chart& c, int x, int y0, int y1, int dy) {
    // y0..y1 are the rows written, each taking row y - dy. Moving down works from the bottom and
    // moving up from the top, so a source is read before it is overwritten: with dy = 2, row 5
    // takes row 3 before row 3 takes row 1.
    if (dy > 0) {
        for (int y = y1; y >= y0; --y)
            copyCell(c, x, y - dy, x, y);
    } else {
        for (int y = y0; y <= y1; ++y)
            copyCell(c, x, y - dy, x, y);
    }
}

} // namespace

// ---- re-keying ----

namespace {

// One entry on its way from the old dictionary to the new. The hash is worked out along with the
// key, possibly on a worker thread, so the final filling loop, which runs on one thread, only has
// to insert.
template <typename V> struct Rekeyed {
    QString key;
    V value;
    std::size_t hash = 0;
    MarkChange change = MarkChange::Keep;
};

// Hands each entry to `change`; a moved entry gets `finish` and the key `keyOf` gives it. The work
// per entry runs on worker threads for large dictionaries (whole charts move at once); the new
// dictionary is then filled in the old order.
template <typename V, typename Finish, typename KeyOf>
void rebuild(OrderedDict<V>& dict, const std::function<MarkChange(V&)>& change, Finish finish, KeyOf keyOf) {
    if (!change || dict.isEmpty()) return;
    std::vector<Rekeyed<V>> items;
    items.reserve(std::size_t(dict.size()));
    for (const auto& [key, value] : std::as_const(dict))
        items.push_back({key, value, 0, MarkChange::Keep});
    // With a large dictionary this runs on several threads at once, so the callbacks must not
    // write to anything shared. Each call touches only its own range of items.
    auto work = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            Rekeyed<V>& item = items[i];
            item.change = change(item.value);
            if (item.change == MarkChange::Drop) continue;
            if (item.change == MarkChange::Moved) {
                finish(item.value);
                item.key = keyOf(item.value);
            }
            item.hash = OrderedDict<V>::hashOf(item.key);
        }
    };
    constexpr std::size_t kChunk = 4096;
    if (items.size() <= kChunk) {
        work(0, items.size());
    } else {
        std::vector<std::size_t> starts;
        // 10000 entries give the starts 0, 4096 and 8192, and the last piece is cut off at 10000.
        for (std::size_t at = 0; at < items.size(); at += kChunk)
            starts.push_back(at);
        QtConcurrent::blockingMap(starts,
                                  [&](std::size_t at) { work(at, std::min(at + kChunk, items.size())); });
    }
    OrderedDict<V> kept;
    kept.reserve(qsizetype(items.size()));
    for (Rekeyed<V>& item : items)
        if (item.change != MarkChange::Drop)
            kept.insertHashed(std::move(item.key), item.hash, std::move(item.value));
    // The old dictionary is replaced only after all entries have been through, so an exception
    // before this point leaves it as it was.
    dict = std::move(kept);
}

} // namespace

void rekeyMarks(Chart& chart, const std::function<MarkChange(BackStitch&)>& lines,
                const std::function<MarkChange(Knot&)>& knots) {
    rebuild(
        chart.colBackStitches, lines, [](BackStitch& l) { l.CreateStringVersion(); },
        [](const BackStitch& l) { return BackstitchLineKey(l); });
    rebuild(
        chart.colKnots, knots, [](Knot&) {}, [](const Knot& k) { return KnotDictKey(k); });
}

void rekeyMarks(Chart& chart) {
    // Reporting Moved without changing a coordinate makes rebuild derive new keys from the present
    // values, which suits marks that were altered in place.
    rekeyMarks(
        chart, [](BackStitch&) { return MarkChange::Moved; }, [](Knot&) { return MarkChange::Moved; });
}

namespace {
// Moves every line and point mark by (dx, dy).
void shiftAllMarks(Chart& chart, double dx, double dy) {
    if (dx == 0 && dy == 0) return;
    rekeyMarks(
        chart,
        [&](BackStitch& l) {
            l.x1 += dx;
            l.x2 += dx;
            l.y1 += dy;
            l.y2 += dy;
            return MarkChange::Moved;
        },
        [&](Knot& k) {
            k.x1 += dx;
            k.y1 += dy;
            return MarkChange::Moved;
        });
}
} // namespace

// ---- used area ----

UsedArea Find_Used_Area(const Chart& chart, bool skipMiniKeys) {
    const int w = chart.ChartWidth;
    const int h = chart.ChartHeight;
    // Low bounds start at the size and high bounds at 0, so the first thing found sets them. When
    // nothing is found, x1 = w and y1 = h remain, which MoveTopLeft reads as an empty chart.
    int x1 = w;
    int y1 = h;
    int x2 = 0; // one past the used columns until the end
    int y2 = 0;

    // Cells, the column and row past the design included. Columns are contiguous in the planes.
    const int lastX = std::min(w, kLast);
    const int lastY = std::min(h, kLast);
    if (lastY >= 0) {
        for (int x = 0; x <= lastX; ++x) {
            const std::uint8_t* a = chart.Stitches1.data() + CellIndex(x, 0);
            const std::uint8_t* b = chart.Stitches2.data() + CellIndex(x, 0);
            int top = 0;
            while (top <= lastY && (a[top] | b[top]) == 0)
                ++top;
            if (top > lastY) continue;
            int bottom = lastY;
            // This needs no lower limit: the column is known to hold a stitch at top, where the
            // loop stops at the latest.
            while ((a[bottom] | b[bottom]) == 0)
                --bottom;
            x1 = std::min(x1, x);
            x2 = std::max(x2, x + 1);
            y1 = std::min(y1, top);
            y2 = std::max(y2, bottom);
        }
    }

    // Each line end brings in the cells that meet at it.
    for (const auto& [key, l] : chart.colBackStitches) {
        // On an otherwise empty 20 x 20 chart, a line from (5, 5) to (8, 5) gives x1 = 4, y1 = 4
        // and y2 = 5. x2 becomes 9, one past the last column, and drops to 8 further down.
        if (x1 > l.x1) x1 = truncInt(l.x1 - 1);
        if (x1 > l.x2) x1 = truncInt(l.x2 - 1);
        if (l.x2 > x2) x2 = truncInt(l.x2 + 1);
        if (l.x1 > x2) x2 = truncInt(l.x1 + 1);
        if (y1 > l.y1) y1 = truncInt(l.y1 - 1);
        if (y1 > l.y2) y1 = truncInt(l.y2 - 1);
        if (l.y1 > y2) y2 = truncInt(l.y1);
        if (l.y2 > y2) y2 = truncInt(l.y2);
    }

    for (const auto& [key, k] : chart.colKnots) {
        if (skipMiniKeys && k.bIsBead == 10) continue;
        if (x1 > k.x1) x1 = truncInt(k.x1);
        if (k.x1 > x2) x2 = truncInt(k.x1 + 1);
        // Knitting blocks and sequins reach kind - 9 columns to the right; a mini key 12.
        if (k.bIsBead >= 12 && k.bIsBead <= 41 && k.x1 + double(k.bIsBead - 9) > x2)
            x2 = truncInt(k.x1 + double(k.bIsBead - 9));
        if (k.bIsBead == 10 && k.x1 + 12 > x2) x2 = truncInt(k.x1 + 12);
        if (y1 > k.y1) y1 = truncInt(k.y1);
        if (k.y1 > y2) y2 = truncInt(k.y1);
    }

    x1 = std::max(x1, 0);
    x2 = std::min(x2, kLast);
    y1 = std::max(y1, 0);
    y2 = std::min(y2, kLast);

    for (const CommentBox& box : chart.mCommentBoxes) {
        // The limits keep left + width and top + height below from overflowing an int.
        const int left = int(std::clamp<qint64>(box.Left, -1000000, 1000000));
        const int top = int(std::clamp<qint64>(box.Top, -1000000, 1000000));
        const int width = int(std::clamp<qint64>(box.Width, -1000000, 1000000));
        const int height = int(std::clamp<qint64>(box.Height, -1000000, 1000000));
        if (left < x1) x1 = left;
        if (x2 < left + width) x2 = left + width;
        if (top < y1) y1 = top;
        if (y2 < top + height) y2 = top + height - 1;
    }

    // Up to here x2 ran one past the last used column while y2 already named the last used row, so
    // only x2 is lowered.
    x2 -= 1;

    // Stitch layers: their bounds lie one past their last cell. A layer that cannot be read
    // is passed over.
    for (const LayerRow& row : chart.layerRows) {
        QXmlStreamReader xml(row.data);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Properties"))
                continue;
            const QXmlStreamAttributes at = xml.attributes();
            // A layer with an image type adds nothing to the bounds. Both breaks end at the first
            // Properties element reached, so the rest of the layer text is not read.
            if (!at.value(QLatin1String("imagetype")).isEmpty()) break;
            const double l = NumberText::leadingNumber(at.value(QLatin1String("left")));
            const double t = NumberText::leadingNumber(at.value(QLatin1String("top")));
            const double lw = NumberText::leadingNumber(at.value(QLatin1String("chartwidth")));
            const double lh = NumberText::leadingNumber(at.value(QLatin1String("chartheight")));
            if (x1 > l) x1 = truncInt(l);
            if (l + lw > x2) x2 = truncInt(l + lw);
            if (y1 > t) y1 = truncInt(t);
            if (t + lh > y2) y2 = truncInt(t + lh);
            break;
        }
    }

    // Comment boxes and layers can reach outside the chart, so the bounds are cut again. x2 and y2
    // may still equal w and h, the column and row just past the design.
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, w);
    y2 = std::min(y2, h);
    return {x1, y1, x2, y2};
}

// ---- move to top left, shrink ----

bool MoveTopLeft(Chart& chart) {
    const UsedArea a = Find_Used_Area(chart, false);
    if (a.x1 == chart.ChartWidth && a.y1 == chart.ChartHeight) return false;
    const int dx = a.x1;
    const int dy = a.y1;
    // One column and row past the used area are copied too, and the clearing below starts at that
    // extra one. Used columns 3 to 10 give right = 11: columns 3 to 11 go to 0 to 8, and clearing
    // from 8 on leaves the used ones in 0 to 7.
    const int right = std::min(a.x2 + 1, kMax);
    const int bottom = std::min(a.y2 + 1, kMax);
    if (dx != 0 || dy != 0) {
        // Sources never lie before their targets, so an upward copy reads each before it is overwritten.
        for (int i = 0; i <= right - dx; ++i)
            for (int j = 0; j <= bottom - dy; ++j)
                copyCell(chart, i + dx, j + dy, i, j);
        clearBlock(chart, right - dx, kLast, 0, kLast);
        clearBlock(chart, 0, kLast, bottom - dy, kLast);
    }
    // Marks and comment boxes take the same shift as the cells, so they stay over the stitches
    // they belong to.
    shiftAllMarks(chart, -dx, -dy);
    for (CommentBox& box : chart.mCommentBoxes) {
        box.Left -= dx;
        box.Top -= dy;
    }
    return true;
}

void doshrink(Chart& chart) {
    MoveTopLeft(chart);
    // Measured again because the move changed the bounds. A used area ending at column 7 gives a
    // width of 8, and the lower limit of 2 keeps the chart at least 3 x 3, even when it is empty.
    const UsedArea a = Find_Used_Area(chart, false);
    chart.ChartWidth = std::min(std::max(a.x2, 2) + 1, kMax);
    chart.ChartHeight = std::min(std::max(a.y2, 2) + 1, kMax);
}

// ---- single rows and columns at the edges ----

void AutoShift(Chart& chart, int shiftX, int shiftY, int growWidth, int growHeight) {
    shiftX = std::max(shiftX, 0);
    shiftY = std::max(shiftY, 0);
    // A chart already at or above the limit keeps its size when asked to grow; clamping it would
    // cut a larger one back to kMax.
    if (!(growWidth > 0 && chart.ChartWidth >= kMax))
        chart.ChartWidth = std::clamp(chart.ChartWidth + growWidth, 1, kMax);
    if (!(growHeight > 0 && chart.ChartHeight >= kMax))
        chart.ChartHeight = std::clamp(chart.ChartHeight + growHeight, 1, kMax);
    const int w = chart.ChartWidth;
    const int h = chart.ChartHeight;
    if (shiftX > 0) {
        // Goes from the right so each column is read before it is overwritten. With shiftX = 2,
        // column w takes w - 2 and column 2 takes 0, after which columns 0 and 1 are blanked. w is
        // the grown width, so the cells move into the added columns.
        for (int y = 0; y <= h; ++y)
            for (int x = w; x >= shiftX; --x)
                copyCell(chart, x - shiftX, y, x, y);
        clearBlock(chart, 0, shiftX - 1, 0, h);
    }
    if (shiftY > 0) {
        for (int x = 0; x <= w; ++x)
            shiftColumnRows(chart, x, shiftY, h, shiftY);
        clearBlock(chart, 0, w, 0, shiftY - 1);
    }
    shiftAllMarks(chart, shiftX, shiftY);
}

// ---- bands of rows and columns ----

namespace {
// The ends are tested one by one, so a line across the insertion point is stretched: inserting 2
// at 5 turns 4..6 into 4..8. An end exactly on `from` moves. Keep is returned when neither end
// moved, which lets the entry retain its key.
MarkChange moveEndsFrom(double& a, double& b, double from, double by) {
    bool moved = false;
    if (a >= from) {
        a += by;
        moved = true;
    }
    if (b >= from) {
        b += by;
        moved = true;
    }
    return moved ? MarkChange::Moved : MarkChange::Keep;
}

MarkChange moveFrom(double& v, double from, double by) {
    if (v < from) return MarkChange::Keep;
    v += by;
    return MarkChange::Moved;
}
} // namespace

void InsertColumn(Chart& chart, int position, int count) {
    if (count < 1 || position < 0 || position > kLast) return;
    chart.ChartWidth = std::min(chart.ChartWidth + count, kMax);
    const int h = chart.ChartHeight;
    // Rows 0..h of each column from the insertion on move count columns along, the last column
    // first; columns are contiguous in the planes, so each moves in one copy.
    const int rows = std::min(h, kLast) + 1;
    if (rows > 0) {
        for (int i = std::min(chart.ChartWidth, kLast); i >= position; --i) {
            for (CellPlane* plane : {&chart.Stitches1, &chart.Stitches2, &chart.StitchesDir}) {
                std::uint8_t* to = plane->data() + CellIndex(i, 0);
                if (i - count >= 0)
                    std::memcpy(to, plane->data() + CellIndex(i - count, 0), std::size_t(rows));
                else
                    std::memset(to, 0, std::size_t(rows));
            }
        }
    }
    // The copy ran down to position itself, so the new columns still hold copies of their left
    // neighbours. Inserting 2 at 5 filled columns 5 and 6 from 3 and 4, and this blanks them.
    clearBlock(chart, position, position + count - 1, 0, h);
    rekeyMarks(
        chart, [&](BackStitch& l) { return moveEndsFrom(l.x1, l.x2, position, count); },
        [&](Knot& k) { return moveFrom(k.x1, position, count); });
}

void InsertRow(Chart& chart, int position, int count) {
    if (count < 1 || position < 0 || position > kLast) return;
    chart.ChartHeight = std::min(chart.ChartHeight + count, kMax);
    const int w = chart.ChartWidth;
    // Follows the steps of InsertColumn, but here the source and target lie in the same column of
    // bytes, so shiftColumnRows moves the cells one at a time from the bottom up.
    for (int x = 0; x <= w; ++x)
        shiftColumnRows(chart, x, position, chart.ChartHeight, count);
    clearBlock(chart, 0, w, position, position + count - 1);
    rekeyMarks(
        chart, [&](BackStitch& l) { return moveEndsFrom(l.y1, l.y2, position, count); },
        [&](Knot& k) { return moveFrom(k.y1, position, count); });
}

namespace {
// Lines wholly inside the band go; ends past it move back by n.
MarkChange removeBandLine(double& a, double& b, int lo, int hi, int n) {
    if (lo < a && a < hi + 1 && lo < b && b < hi + 1) return MarkChange::Drop;
    return moveEndsFrom(a, b, hi + 1, -n);
}

MarkChange removeBandKnot(double& v, int lo, int hi, int n) {
    if (lo < v && v < hi + 1) return MarkChange::Drop;
    return moveFrom(v, hi + 1, -n);
}
} // namespace

void RemoveCols(Chart& chart, int first, int last, bool resize) {
    // first and last may come in either order, and the band is cut to the grid before its size n
    // is taken.
    const int lo = std::clamp(std::min(first, last), 0, kLast);
    const int hi = std::clamp(std::max(first, last), 0, kLast);
    const int n = hi - lo + 1;
    const int w = chart.ChartWidth;
    const int h = chart.ChartHeight;
    // Targets lie left of their sources, so the copy runs from the left. Removing 3 to 5 at width
    // 20 copies columns 6 to 23 to 3 to 20; targets 18 to 20 came from beyond column 20, so they
    // are blanked next.
    for (int i = hi + 1; i <= w + n; ++i)
        for (int y = 0; y <= h; ++y)
            copyCell(chart, i, y, i - n, y);
    clearBlock(chart, w - n + 1, w, 0, h);
    rekeyMarks(
        chart, [&](BackStitch& l) { return removeBandLine(l.x1, l.x2, lo, hi, n); },
        [&](Knot& k) { return removeBandKnot(k.x1, lo, hi, n); });
    // Without resize the width stays as it was and the freed space remains at the right.
    if (resize) chart.ChartWidth = std::max(w - n, 1);
}

void RemoveRows(Chart& chart, int first, int last, bool resize) {
    const int lo = std::clamp(std::min(first, last), 0, kLast);
    const int hi = std::clamp(std::max(first, last), 0, kLast);
    const int n = hi - lo + 1;
    const int w = chart.ChartWidth;
    const int h = chart.ChartHeight;
    // Rows lo to h each take the row n further down, from the top. The last n of them read from
    // below row h and are blanked afterwards.
    for (int x = 0; x <= w; ++x)
        shiftColumnRows(chart, x, lo, h, -n);
    clearBlock(chart, 0, w, h - n + 1, h);
    rekeyMarks(
        chart, [&](BackStitch& l) { return removeBandLine(l.y1, l.y2, lo, hi, n); },
        [&](Knot& k) { return removeBandKnot(k.y1, lo, hi, n); });
    if (resize) chart.ChartHeight = std::max(h - n, 1);
}

// ---- centring ----

std::optional<QPoint> AutoCent(Chart& chart) {
    const int w = chart.ChartWidth;
    const int h = chart.ChartHeight;
    // Mini keys are left out of the measured area, yet shiftAllMarks below moves them with
    // everything else.
    const UsedArea a = Find_Used_Area(chart, true);
    if (a.x1 == kMax && a.y1 == kMax) return std::nullopt;
    const int left = a.x1, right = a.x2, top = a.y1, bottom = a.y2;
    // Used columns 0 to 3 in a chart 10 wide give (10 - 3) / 2 = 3.5, cut to 3, so they land on 3
    // to 6 with three columns free on either side.
    const int newLeft = truncInt((w - (right - left)) / 2.0);
    const int newTop = truncInt((h - (bottom - top)) / 2.0);
    const int dx = newLeft - left;
    const int dy = newTop - top;

    // Columns are shifted first, on the used rows only. The row step below then works where the
    // content now lies, at left + dx to right + dx. Both start copying at the side the content
    // moves towards and then blank what it left behind.
    if (dx > 0) {
        for (int y = top; y <= bottom; ++y) {
            for (int x = right + dx; x >= left + dx; --x)
                copyCell(chart, x - dx, y, x, y);
            clearBlock(chart, 0, newLeft - 1, y, y);
        }
    } else if (dx < 0) {
        for (int y = top; y <= bottom; ++y) {
            for (int x = left + dx; x <= right + dx; ++x)
                copyCell(chart, x - dx, y, x, y);
            clearBlock(chart, right + dx + 1, w, y, y);
        }
    }
    if (dy > 0) {
        for (int x = left + dx; x <= right + dx; ++x) {
            shiftColumnRows(chart, x, top + dy, bottom + dy, dy);
            clearBlock(chart, x, x, 0, newTop - 1);
        }
    } else if (dy < 0) {
        for (int x = 0; x <= w; ++x) {
            shiftColumnRows(chart, x, top + dy, bottom + dy, dy);
            clearBlock(chart, x, x, bottom + dy + 1, h);
        }
    }
    shiftAllMarks(chart, dx, dy);
    return QPoint(dx, dy);
}

// ---- crop ----

void eraseOutside(Chart& chart, const MarkArea& s) {
    // A null image counts as no mask, and then the rectangle alone decides.
    const QImage* mask = s.mask && !s.mask->isNull() ? s.mask : nullptr;
    auto inMask = [&](double x, double y) { return IsInLassoImage(mask, truncInt(x), truncInt(y)); };
    if (mask) {
        for (int x = s.left; x <= s.right; ++x)
            for (int y = s.top; y <= s.bottom; ++y)
                if (!IsInLassoImage(mask, x, y)) writeCell(chart, x, y, {});
    }
    // These four strips overlap at the corners, which does no harm. Where the selection touches
    // the grid's edge, the range is inverted and clearBlock skips it.
    clearBlock(chart, 0, s.left - 1, 0, kLast);
    clearBlock(chart, s.right + 1, kLast, 0, kLast);
    clearBlock(chart, 0, kLast, s.bottom + 1, kLast);
    clearBlock(chart, 0, kLast, 0, s.top - 1);

    // Marks on the selection's outer grid lines stay, as cut and copy take them.
    auto inRect = [&](double x, double y) {
        return !(x < s.left || x > s.right + 1 || y < s.top || y > s.bottom + 1);
    };
    rekeyMarks(
        chart,
        [&](BackStitch& l) {
            // One end inside the mask is enough for a line to pass this test, but both ends must
            // lie in the rectangle.
            if (mask && !inMask(l.x1, l.y1) && !inMask(l.x2, l.y2)) return MarkChange::Drop;
            return inRect(l.x1, l.y1) && inRect(l.x2, l.y2) ? MarkChange::Keep : MarkChange::Drop;
        },
        [&](Knot& k) {
            if (mask && !inMask(k.x1, k.y1)) return MarkChange::Drop;
            return inRect(k.x1, k.y1) ? MarkChange::Keep : MarkChange::Drop;
        });
    // Runs backwards because removeAt moves later boxes down by one place. A box is judged by its
    // top-left corner alone, so one that reaches out of the selection stays.
    for (qsizetype i = chart.mCommentBoxes.size() - 1; i >= 0; --i) {
        const CommentBox& b = chart.mCommentBoxes[i];
        if (b.Left < s.left || b.Left > s.right || b.Top < s.top || b.Top > s.bottom)
            chart.mCommentBoxes.removeAt(i);
    }
}

// ---- resampling ----

void resampleChart(Chart& chart, int newWidth, int newHeight, bool keepKnots, bool keepLines,
                   bool snapKnots) {
    newWidth = std::clamp(newWidth, 1, kMax);
    newHeight = std::clamp(newHeight, 1, kMax);
    // These are old cells per new cell. Going from 100 to 50 columns fx is 2, so new column 10
    // reads old column 20, and a mark at x = 20 is divided down to 10.
    const double fx = double(chart.ChartWidth) / newWidth;
    const double fy = double(chart.ChartHeight) / newHeight;
    CellPlane fresh;
    // Sampling fills a separate plane, so no cell is read after it was replaced. One colour is
    // taken per cell, and with the other two planes blanked below, the result holds whole cells
    // only.
    for (int i = 0; i <= newWidth; ++i)
        for (int j = 0; j <= newHeight; ++j)
            fresh[CellIndex(i, j)] = std::uint8_t(chart.cul1(truncInt(i * fx), truncInt(j * fy)));
    chart.ChartWidth = newWidth;
    chart.ChartHeight = newHeight;
    chart.Stitches1 = std::move(fresh);
    chart.Stitches2 = CellPlane();
    chart.StitchesDir = CellPlane();

    // Unwanted marks go before the scaling, so no keys are worked out for them.
    if (!keepLines) chart.colBackStitches.clear();
    if (!keepKnots) chart.colKnots.clear();
    rekeyMarks(
        chart,
        [&](BackStitch& l) {
            l.x1 /= fx;
            l.x2 /= fx;
            l.y1 /= fy;
            l.y2 /= fy;
            return MarkChange::Moved;
        },
        [&](Knot& k) {
            k.x1 /= fx;
            k.y1 /= fy;
            if (snapKnots) {
                // Rounds down to a half cell: 3.7 doubles to 7.4, is cut to 7 and gives 3.5.
                k.x1 = std::floor(k.x1 * 2) / 2;
                k.y1 = std::floor(k.y1 * 2) / 2;
            }
            return MarkChange::Moved;
        });
}

bool StretchForKnitting(Chart& chart, double across, double up) {
    // Written as negated comparisons so that NaN is refused along with 0 and negative values.
    if (!(across > 0) || !(up > 0)) return false;
    const double r = up / across;
    const int newH = std::clamp(truncInt(chart.ChartHeight * r), 1, kMax);
    const CellPlane old = chart.Stitches1;
    const int w = std::min(chart.ChartWidth, CellPlane::kSide);
    for (int x = 0; x < w; ++x) {
        for (int y = newH - 1; y >= 0; --y) {
            // Each new row takes the old row at y / r. With across 2 and up 3, r is 1.5, so 10
            // rows become 15 and row 14 reads row 9. The source is the copy made above, so rows
            // already written are not read again.
            const int src = truncInt(y / r);
            const int i = CellIndex(x, y);
            chart.Stitches1[i] = CellPlane::inside(x, src) ? old[CellIndex(x, src)] : 0;
            chart.Stitches2[i] = 0;
            chart.StitchesDir[i] = 0;
        }
    }
    chart.ChartHeight = newH;
    rekeyMarks(
        chart,
        [&](BackStitch& l) {
            l.y1 *= r;
            l.y2 *= r;
            return MarkChange::Moved;
        },
        [&](Knot& k) {
            k.y1 *= r;
            return MarkChange::Moved;
        });
    return true;
}

// ---- symmetry ----

void fourWaySymmetry(Chart& chart) {
    const int w = chart.ChartWidth;
    const int h = chart.ChartHeight;
    const int hx = w / 2;
    const int hy = h / 2;
    // Marks wholly in the top-left quarter stay as the source for the other three. An end on the
    // middle line already counts as outside.
    rekeyMarks(
        chart,
        [&](BackStitch& l) {
            return l.x1 >= hx || l.x2 >= hx || l.y1 >= hy || l.y2 >= hy ? MarkChange::Drop : MarkChange::Keep;
        },
        [&](Knot& k) { return k.x1 >= hx || k.y1 >= hy ? MarkChange::Drop : MarkChange::Keep; });

    // Left-right: a split cell's colours change places with its diagonal. Cells use W - 2 - x,
    // points W - 1 - x: the design's own mirror line.
    for (int x = w; x >= hx; --x) {
        for (int y = 0; y <= hy; ++y) {
            // With w = 10, column 8 takes column 0 and column 5 takes column 3, while column 4 is
            // the axis and keeps its own stitches. Columns 9 and 10 read from outside the grid and
            // turn empty.
            const Cell s = readCell(chart, w - 2 - x, y);
            if (s.dir == 1 || s.dir == 2)
                writeCell(chart, x, y, {s.c2, s.c1, std::uint8_t(s.dir == 1 ? 2 : 1)});
            else
                writeCell(chart, x, y, {s.c1, 0, 0});
        }
    }
    // Gives a copy because Add_Bead changes the dictionary while the images are placed; lines()
    // does the same for Add_bs. Calling them again after the left-right pass also picks up the
    // images just added, so the second pass mirrors the whole upper half.
    auto knots = [&] {
        std::vector<Knot> all;
        all.reserve(std::size_t(chart.colKnots.size()));
        for (const auto& [key, k] : std::as_const(chart.colKnots))
            all.push_back(k);
        return all;
    };
    auto lines = [&] {
        std::vector<BackStitch> all;
        all.reserve(std::size_t(chart.colBackStitches.size()));
        for (const auto& [key, l] : std::as_const(chart.colBackStitches))
            all.push_back(l);
        return all;
    };
    for (const Knot& k : knots())
        Add_Bead(chart, w - k.x1 - 1, k.y1, int(k.Cul), int(k.bIsBead));
    for (const BackStitch& l : lines())
        Add_bs(chart, w - l.x1 - 1, l.y1, w - l.x2 - 1, l.y2, int(l.cul), int(l.DaisyType));

    // Top-bottom: the diagonal changes, the colours keep their planes.
    for (int x = 0; x <= w; ++x) {
        for (int y = 0; y <= hy; ++y) {
            // With h = 10, rows 0 to 4 fill rows 9 to 5. Then y = 5 copies row 5 back to row 4,
            // where the second change of diagonal restores what was there.
            const Cell s = readCell(chart, x, y);
            if (s.dir == 1 || s.dir == 2)
                writeCell(chart, x, h - 1 - y, {s.c1, s.c2, std::uint8_t(s.dir == 1 ? 2 : 1)});
            else
                writeCell(chart, x, h - 1 - y, {s.c1, 0, 0});
        }
    }
    for (const Knot& k : knots())
        Add_Bead(chart, k.x1, h - k.y1, int(k.Cul), int(k.bIsBead));
    for (const BackStitch& l : lines())
        Add_bs(chart, l.x1, h - l.y1, l.x2, h - l.y2, int(l.cul), int(l.DaisyType));
}

// ---- despeckle ----

void Despeckle(Chart& chart) {
    for (int x = 1; x <= chart.ChartWidth - 1; ++x) {
        for (int y = 1; y <= chart.ChartHeight - 1; ++y) {
            // A cell unlike all four neighbours takes the colour on its left. Changes are made in
            // place, so the left and upper neighbours may already have been altered when compared.
            // Column 0 and row 0 stay untouched, while x + 1 and y + 1 can reach the column and
            // row past the design.
            const int c = chart.cul1(x, y);
            const int left = chart.cul1(x - 1, y);
            if (c != left && c != chart.cul1(x + 1, y) && c != chart.cul1(x, y - 1) &&
                c != chart.cul1(x, y + 1))
                chart.MakeFull(x, y, left);
        }
    }
}

// ---- design-area outline ----

QImage apertureOutline(int width, int height, const QString& type, int border) {
    const bool oval = type.compare(QLatin1String("Oval"), Qt::CaseInsensitive) == 0;
    // A type other than these two gives a null image.
    if (!oval && type.compare(QLatin1String("Rect"), Qt::CaseInsensitive) != 0) return {};
    QImage pic(std::clamp(width, 1, kMax), std::clamp(height, 1, kMax), QImage::Format_ARGB32);
    pic.fill(QColor(208, 208, 208));
    QPainter p(&pic);
    // Without a pen the white shape fills just its box; an outline would widen it. The border
    // comes off both sides, so a width of 100 with a border of 10 leaves 80.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const QRect box(border, border, width - 2 * border, height - 2 * border);
    if (oval)
        p.drawEllipse(box);
    else
        p.drawRect(box);
    return pic;
}

// ---- borders ----

std::optional<BorderPlan> planBorder(const Chart& border, int chartWidth, int chartHeight, QString* why) {
    auto refuse = [&](const char* key) -> std::optional<BorderPlan> {
        if (why) *why = Strings::get(key);
        return std::nullopt;
    };
    const int w = border.ChartWidth;
    const int h = border.ChartHeight;
    const int l = border.borderLeft, r = border.borderright, t = border.bordertop, b = border.borderbottom;
    if (l < 0 || r < 0 || t < 0 || b < 0 || chartWidth < 1 || chartHeight < 1)
        return refuse("msgBorderMarginsInvalid");
    BorderPlan p;
    // A border 20 wide with side margins of 4 has 20 - 1 - 4 - 4 = 11 columns to repeat, and its
    // right part starts at column 15.
    p.repeatWidth = w - 1 - l - r;
    p.repeatHeight = h - t - b;
    if (p.repeatWidth < 1 || p.repeatHeight < 1) return refuse("msgBorderNoRepeat");
    p.rightStart = w - 1 - r;
    p.bottomStart = h - b;
    // Rounded up so the repeats cover at least the whole chart: 30 columns with a repeat of 11
    // need (30 + 10) / 11 = 3. With margins of 4 the new width is then 4 + 4 + 33 + 1 = 42.
    p.acrossCount = (chartWidth + p.repeatWidth - 1) / p.repeatWidth;
    p.downCount = (chartHeight + p.repeatHeight - 1) / p.repeatHeight;
    // Worked out in 64 bits, since the product is checked against the limit only afterwards.
    const qint64 newW = qint64(l) + r + qint64(p.repeatWidth) * p.acrossCount + 1;
    const qint64 newH = qint64(t) + b + qint64(p.repeatHeight) * p.downCount + 1;
    if (newW > kMax || newH > kMax) return refuse("msgBorderTooLarge");
    p.newWidth = int(newW);
    p.newHeight = int(newH);
    return p;
}

namespace {
// Moves the block columns x0..x1, rows y0..y1 by (dx, dy); the cells it leaves are emptied.
void moveBlock(Chart& c, int x0, int x1, int y0, int y1, int dx, int dy) {
    if (dx == 0 && dy == 0) return;
    // The block is held aside before it is cleared, so its old and new places may overlap in
    // either direction.
    std::vector<Cell> saved;
    // The lower limit of 0 matters for an inverted block, whose negative size would turn into a
    // huge unsigned one.
    saved.reserve(std::size_t(std::max(0, x1 - x0 + 1)) * std::size_t(std::max(0, y1 - y0 + 1)));
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            saved.push_back(readCell(c, x, y));
    clearBlock(c, x0, x1, y0, y1);
    std::size_t at = 0;
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            writeCell(c, x + dx, y + dy, saved[at++]);
}
} // namespace

void moveBorderParts(Chart& border, int rightStart, int bottomStart) {
    const int w = border.ChartWidth;
    const int h = border.ChartHeight;
    // The border must already have its new width. Grown from 20 to 42 with a right margin of 4 and
    // rightStart 15, dx is 42 - 4 - 15 - 1 = 22, two repeats of 11; at the old width it would be 0
    // and nothing would move.
    const int dx = w - border.borderright - rightStart - 1;
    moveBlock(border, rightStart, rightStart + border.borderright, 0, h, dx, 0);
    // Only a line's first end decides whether it belongs to the right part.
    rekeyMarks(
        border,
        [&](BackStitch& l) {
            if (!(l.x1 > rightStart) || dx == 0) return MarkChange::Keep;
            l.x1 += dx;
            l.x2 += dx;
            return MarkChange::Moved;
        },
        [&](Knot& k) {
            if (!(k.x1 > rightStart) || dx == 0) return MarkChange::Keep;
            k.x1 += dx;
            return MarkChange::Moved;
        });
    // The bottom part goes second and over the full new width, so the corner that has just moved
    // right now moves down as well.
    const int dy = h - border.borderbottom - bottomStart - 1;
    moveBlock(border, 0, w, bottomStart, bottomStart + border.borderbottom, 0, dy);
    // Either end of a line in the bottom part moves it.
    rekeyMarks(
        border,
        [&](BackStitch& l) {
            if ((l.y1 < bottomStart && l.y2 < bottomStart) || dy == 0) return MarkChange::Keep;
            l.y1 += dy;
            l.y2 += dy;
            return MarkChange::Moved;
        },
        [&](Knot& k) {
            if (!(k.y1 > bottomStart) || dy == 0) return MarkChange::Keep;
            k.y1 += dy;
            return MarkChange::Moved;
        });
}
