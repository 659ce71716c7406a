#pragma once
// The application's one internal clipboard: what a copy took from a chart, in that chart's
// coordinates, and how its colours map onto the chart pasted into.
#include "chart/BackStitch.h"
#include "chart/CellPlane.h"
#include "chart/Knot.h"
#include "chart/OrderedDict.h"

#include <QColor>
#include <QString>

#include <array>

// The internal clipboard's palette and content as the matching reads and rewrites them: colour
// numbers in the planes, backstitches and knots are clip palette indexes (0 = none).
struct InternalClip {
    static constexpr int kSlots = 258;
    static constexpr int kUnmapped = 999; // alias of a used colour not mapped yet
    static constexpr int kNoChart = 9999;

    int motifcolors = 0; // entries 1..motifcolors
    std::array<QColor, kSlots> palRGB;
    std::array<QColor, kSlots> palrgbalt;
    std::array<QString, kSlots> palNumber;
    std::array<QString, kSlots> palname;
    std::array<QString, kSlots> palinfo;
    std::array<qint64, kSlots> palstrands{};
    CellPlane col1_copy;
    CellPlane col2_copy;
    // ---- colour edits: the split directions, which the motif fill tiles with the colours ----
    CellPlane hsdir_copy;
    OrderedDict<BackStitch> bs_copy;
    OrderedDict<Knot> knots_copy;

    // Clip palette index -> target palette index, written by FindThreadMatches: 0 for a colour
    // nothing uses, 999 for a used colour without a clip palette entry.
    std::array<int, kSlots> alias{};
    // Slot of the chart whose palette the clip's colour numbers refer to.
    int ColorsMappedTo = kNoChart;
};
