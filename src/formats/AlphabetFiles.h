#pragma once
// An alphabet sheet: a chart of 72 letter areas, 6 across and 12 down, saved as one letter file
// per area ("01.motif" to "72.motif") in a folder named after the chart.
#include <QString>

class Chart;

inline constexpr int kAlphabetLetters = 72;

struct AlphabetLayout {
    int W = 0; // columns of one letter: (ChartWidth - 1) / 6
    int H = 0; // rows of one letter: ChartHeight / 12
};
AlphabetLayout alphabetLayout(int chartWidth, int chartHeight);

// Letter n (1..72): columns left..right and rows top..bottom, both ends included.
struct LetterArea {
    int left = 0;
    int right = -1;
    int top = 0;
    int bottom = -1;
};
LetterArea letterArea(const AlphabetLayout& layout, int n);

// "01.motif" .. "72.motif".
QString letterFileName(int n);

// The alphabet's name from its chart file name: the first two ".chart" removed, any case.
QString alphabetName(const QString& chartFileName);

// parent/name when name is a plain folder name that stays inside parent (not empty, no separator,
// not "." or ".."); empty otherwise, so nothing outside parent is ever created or replaced.
QString alphabetFolder(const QString& parent, const QString& name);

// Writes the 72 letter files of the chart into folder; areas that hold nothing leave no file.
void saveAlphabetLetters(const Chart& chart, const QString& folder);
