#pragma once
// Backstitches and knots for the benchmark charts: one per cell along the rows, colours 1 to
// colours in turn.
#include "chart/Chart.h"

inline void addBenchLines(Chart& chart, int count, int colours) {
    chart.colBackStitches.reserve(count);
    for (int i = 0; i < count; ++i) {
        BackStitch line;
        line.x1 = i % 999;
        line.y1 = i / 999;
        line.x2 = line.x1 + 1;
        line.y2 = line.y1 + 0.5;
        line.cul = 1 + i % colours;
        line.sequence = i;
        line.CreateStringVersion();
        chart.colBackStitches.insert(BackstitchLineKey(line), line);
    }
}

inline void addBenchKnots(Chart& chart, int count, int colours) {
    chart.colKnots.reserve(count);
    for (int i = 0; i < count; ++i) {
        Knot knot;
        knot.bIsBead = i % 2;
        knot.x1 = i % 999 + 0.5;
        knot.y1 = i / 999 + 0.5;
        knot.Cul = 1 + i % colours;
        chart.colKnots.insert(KnotDictKey(knot), knot);
    }
}
