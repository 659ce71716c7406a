#pragma once
// The cell numbers a reader wrote, first to last, so that a caller reading many files into one
// chart can clear just those cells afterwards.
#include "chart/CellPlane.h"

#include <algorithm>

struct CellSpan {
    int first = CellPlane::kSize;
    int last = -1;

    bool empty() const { return last < first; }
    void add(int index) {
        first = std::min(first, index);
        last = std::max(last, index);
    }
    void add(int from, int to) {
        first = std::min(first, from);
        last = std::max(last, to);
    }
};
