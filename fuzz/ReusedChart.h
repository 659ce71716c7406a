#pragma once
// One chart for every run of a target. A run reads into it; afterwards the cells it wrote are
// cleared and every other member is put back as blank, without copying the million-cell planes.
#include "chart/CellSpan.h"
#include "chart/Chart.h"

#include <array>
#include <cstring>
#include <utility>

class ReusedChart {
public:
    ReusedChart() { takePlanes(blank); } // the blank's planes are never needed: assigning it stays cheap

    Chart& chart() { return current; }

    void reset(const CellSpan& written) {
        Planes planes = takePlanes(current);
        if (!written.empty())
            for (CellPlane& p : planes)
                std::memset(p.data() + written.first, 0, std::size_t(written.last - written.first + 1));
        current = blank;
        current.Stitches1 = std::move(planes[0]);
        current.Stitches2 = std::move(planes[1]);
        current.StitchesDir = std::move(planes[2]);
        current.StitchesMarkup = std::move(planes[3]);
    }

private:
    using Planes = std::array<CellPlane, 4>;
    static Planes takePlanes(Chart& c) {
        return {std::move(c.Stitches1), std::move(c.Stitches2), std::move(c.StitchesDir),
                std::move(c.StitchesMarkup)};
    }

    Chart blank;
    Chart current;
};
