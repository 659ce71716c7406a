#pragma once
// The colourway colour table the renderer shows a colourway in, filled from the entries'
// colourway texts.
class Chart;
class DesignViewState;

// Colourway k of entry i: its own colour and thread text when set, else the entry's colour and
// number (chart/ColourwayTables.h).
void setupcolorways(const Chart& chart, DesignViewState& view);
