#pragma once
// A reader's staging chart that the caller keeps from one read to the next: only the members
// besides the cell planes are copied into it, and its planes stay blank between reads, so a read
// costs what it writes, not four million bytes.
#include "chart/CellSpan.h"
#include "chart/Chart.h"

#include <cstring>
#include <utility>

namespace formats {

// to becomes from, except that the four cell planes of both keep their storage and content.
inline void copyAllButCells(Chart& from, Chart& to) {
    CellPlane f1 = std::move(from.Stitches1), f2 = std::move(from.Stitches2), f3 = std::move(from.StitchesDir),
              f4 = std::move(from.StitchesMarkup);
    CellPlane t1 = std::move(to.Stitches1), t2 = std::move(to.Stitches2), t3 = std::move(to.StitchesDir),
              t4 = std::move(to.StitchesMarkup);
    to = from;
    from.Stitches1 = std::move(f1);
    from.Stitches2 = std::move(f2);
    from.StitchesDir = std::move(f3);
    from.StitchesMarkup = std::move(f4);
    to.Stitches1 = std::move(t1);
    to.Stitches2 = std::move(t2);
    to.StitchesDir = std::move(t3);
    to.StitchesMarkup = std::move(t4);
}

// Blanks the cells of span in the four planes.
inline void clearCells(Chart& c, const CellSpan& span) {
    if (span.empty()) return;
    const auto bytes = std::size_t(span.last - span.first + 1);
    for (CellPlane* p : {&c.Stitches1, &c.Stitches2, &c.StitchesDir, &c.StitchesMarkup})
        std::memset(p->data() + span.first, 0, bytes);
}

// The cells of a read of columns x rows from the top left: x below columns, y below rows.
inline CellSpan cellsOf(int columns, int rows) {
    CellSpan span;
    columns = std::min(columns, CellPlane::kSide);
    rows = std::min(rows, CellPlane::kSide);
    if (columns > 0 && rows > 0) span.add(0, CellIndex(columns - 1, rows - 1));
    return span;
}

} // namespace formats
