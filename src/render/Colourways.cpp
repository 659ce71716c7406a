/*
 * Fills the view's colour and thread tables for the colourways and notes which of colourways 1 to
 * 3 are used.
 */
#include "render/Colourways.h"

#include "chart/ColourwayTables.h"
#include "render/DesignViewState.h"

void setupcolorways(const Chart& chart, DesignViewState& view) {
    std::array<bool, kColourwayRows> used{};
    setupColourwayTables(chart, view.palRGBcolorway, view.palNumColorway, used);
    view.colorway1used = used[1];
    view.colorway2used = used[2];
    view.colorway3used = used[3];
}
