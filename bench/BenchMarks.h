#pragma once
// The benchmark charts and their backstitches and knots.
#include "chart/Chart.h"

// One per cell along the rows, colours 1 to colours in turn.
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

// The chart of the file benchmarks: every cell stitched, one in ten split, 100 colours, 5,000
// backstitches and 2,000 knots; about 25 MB of file.
inline Chart fullBenchChart() {
    Chart chart;
    chart.ChartWidth = chart.ChartHeight = 999;
    chart.palTotalcols = 100;
    for (int j = 1; j <= 100; ++j) {
        chart.palNumber[j] = QString::number(300 + j);
        chart.palName[j] = QStringLiteral("Thread %1").arg(j);
        chart.palRGB[j] = QColor(j * 2, 255 - j * 2, j);
        chart.palStrands[j] = 2;
        chart.palSymbol[j] = 33 + j;
    }
    for (int x = 0; x < 999; ++x)
        for (int y = 0; y < 999; ++y) {
            chart.SetFull(x, y, 1 + (x * 31 + y) % 100);
            if ((x + y) % 10 == 0) {
                chart.SetCul2(x, y, 1 + x % 100);
                chart.SetHSDir(x, y, 1 + y % 2);
            }
        }
    addBenchLines(chart, 5000, 100);
    addBenchKnots(chart, 2000, 100);
    return chart;
}
