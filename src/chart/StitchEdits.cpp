#include "chart/StitchEdits.h"

#include "chart/Chart.h"

void StripStragglers(Chart& chart) {
    const int w = chart.ChartWidth;
    const int h = chart.ChartHeight;
    for (int y = 0; y < CellPlane::kSide; ++y) {
        if (w < 998) chart.SetFull(w, y, 0);
        if (w < 997) chart.SetFull(w + 1, y, 0);
    }
    for (int x = 0; x < CellPlane::kSide; ++x) {
        if (h < 998) chart.SetFull(x, h, 0);
        if (h < 997) chart.SetFull(x, h + 1, 0);
    }
}
