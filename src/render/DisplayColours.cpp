// The colours palette entries are shown in: highlight mode, colourways, thread colours.
#include "render/ChartRenderer.h"
#include "render/DesignViewState.h"
#include "render/RenderSettings.h"
#include "chart/Chart.h"

#include <algorithm>

QColor palRGBMethod(const Chart& chart, const DesignViewState& view, const RenderSettings& settings, int i) {
    // An index outside the slots falls back to entry 0's colour.
    if (i < 0 || i >= Chart::kPaletteSlots) return chart.palRGB[0];
    const auto slot = size_t(i);
    // Highlight mode is tested first, so a chosen colourway has no effect while it is on.
    if (view.bHighlightCurrent)
        return i == chart.currcolor ? settings.HighlightColor : view.palRGBLighter[slot];
    if (view.CurrentColorway > 0 && view.CurrentColorway < DesignViewState::kColourways)
        return view.palRGBcolorway[size_t(view.CurrentColorway)][slot];
    return chart.palRGB[slot];
}

void CreateLighter(const Chart& chart, DesignViewState& view) {
    // The greys depend on currcolor and palRGB, so a change of either in highlight mode needs
    // another call.
    if (!view.bHighlightCurrent) return;
    view.palRGBLighter[0] = QColor(0xFFFFFF);
    const int last = std::min(chart.palTotalcols, Chart::kPaletteSlots - 1);
    for (int i = 1; i <= last; ++i) {
        const auto slot = size_t(i);
        if (i == chart.currcolor) {
            view.palRGBLighter[slot] = QColor(0xD00000);
            continue;
        }
        const QColor& c = chart.palRGB[slot];
        const double v = std::max({c.red(), c.green(), c.blue()}) / 255.0;
        // The grey follows the brightest channel alone, from 120 for black to 245 for white; a
        // colour of 200, 50, 0 gives 218.
        const int g = int(v * 125 + 120);
        view.palRGBLighter[slot] = QColor(g, g, g);
    }
}
