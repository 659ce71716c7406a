#pragma once
// Two-colour crochet texts: the interlocking filet instructions (colour A/B words for the
// instruction PDF, main/accent colour codes for a CSV file) and the two-colour RTF instructions.
// Everything here reads a chart the caller has already prepared: its own copy, cropped to the used
// area. The first colour is the palette index of cell (0, 0); every other value, empty included, is
// the second colour.
#include <QString>
#include <QStringList>

class Chart;

namespace crafts {

enum class TwoColourCheck { Ready, TooManyColours, EvenWidth };

// Crops the caller's copy to its used area (at least 3 x 3). With `stripColours` the unused
// palette entries go first and more than two left (lines, knots and layers count) are refused.
// An even width is refused: the rows pair odd and even columns.
TwoColourCheck prepareTwoColour(Chart& copy, bool stripColours);

// The chart's title with its first ".chart" taken out, letter case ignored.
QString titleWithoutChartSuffix(const QString& title);

// The colour A/B body handed to the instruction PDF: 15 empty lines for the chart picture, the
// title line, an empty line, the foundation rows, one line per instruction row and an empty line,
// every line ended by CR LF.
QString filetColourABText(const Chart& chart);

// The main/accent colour text of the CSV file, every line ended by CR LF (the writer adds one
// platform line end after it).
QString FiletRowCSV(const Chart& chart);

// The two-colour instruction lines: a heading and a stitch line per described row.
QStringList twoColourLines(const Chart& chart, int mc);
// The RTF document of those lines, ending with an empty bold heading.
QString twoColourRtf(const QStringList& lines);

} // namespace crafts
