#pragma once
// Backstitch lettering: a line of words in a lettering alphabet becomes a paste on the chart.
class DesignWindow;

// Opens the lettering window over the chart, modally, and acts on how it ended.
void openBackLetters(DesignWindow& win);
