#include "render/Colourways.h"

#include "chart/Chart.h"
#include "chart/PaletteEntryEdits.h"
#include "render/DesignViewState.h"

#include <algorithm>

void setupcolorways(const Chart& chart, DesignViewState& view) {
    std::array<bool, DesignViewState::kColourways> used{};
    const int last = std::clamp(chart.palTotalcols, 0, Chart::kPaletteSlots - 1);
    for (int i = 0; i < Chart::kPaletteSlots; ++i) {
        const auto s = std::size_t(i);
        for (int k = 1; k < DesignViewState::kColourways; ++k) {
            const auto w = std::size_t(k);
            const std::optional<QColor> colour =
                i <= last ? colourwayColour(chart.PalColorways[s], k) : std::nullopt;
            view.palRGBcolorway[w][s] = colour.value_or(chart.palRGB[s]);
            // A label of one character ("?") names no thread.
            const QString label = colour ? colourwayLabel(chart.PalColorways[s], k) : QString();
            view.palNumColorway[w][s] = label.size() >= 2 ? label : chart.palNumber[s];
            if (colour) used[w] = true;
        }
        view.palRGBcolorway[0][s] = chart.palRGB[s];
        view.palNumColorway[0][s] = chart.palNumber[s];
    }
    view.colorway1used = used[1];
    view.colorway2used = used[2];
    view.colorway3used = used[3];
}
