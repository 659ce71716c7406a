#pragma once
// The companion chart app's ".cht" text file: a header line, a stitches line, 40 palette slots
// named by their position in the built-in DMC card, their symbol codes, then one line per cell of a
// 200 x 200 grid (colours, stitch code, edge and diagonal lines), a blank line and "finish".
// Lines end with LF; a CR before it is tolerated.
#include "chart/CellSpan.h"

#include <QByteArray>
#include <QString>

class Chart;

struct ChtLoadResult {
    enum Outcome { Unrecognised, Read, Failed };
    Outcome outcome = Failed;
    QString firstLine; // the header line as read, when Unrecognised; at most its first 1,024 characters
    CellSpan cellsWritten; // every cell the read may have set lies within, when Read or Failed
};

namespace ChtFile {

inline constexpr int kSide = 200;
inline constexpr int kSlots = 40;
inline constexpr auto kHeader = "Cross Stitch Ryx V1.0";

// Reads a whole file into chart, which should be a fresh one: the 40 slots from the card, the
// cells and lines, then the design moved to the top left, the chart cut to its used area and the
// unused palette entries dropped. A file of another kind gets the same cutting and dropping, so
// its chart ends up empty and small; a damaged file keeps what was read before the damage,
// neither cut nor dropped. Colour numbers above the 40 slots read as none.
ChtLoadResult load(Chart& chart, const QByteArray& data);
// The same, reading into staging, a chart the caller keeps from one read to the next so that no
// cell plane is copied: its planes must be blank, as chart's are (a fresh chart). It takes chart's
// other members, is read into and swapped with chart, so it holds chart's blank planes after
// and serves the next read as it is.
ChtLoadResult load(Chart& chart, const QByteArray& data, Chart& staging);

// The file of the chart's top-left 200 x 200 cells and its palette entries 1..40; lines, knots,
// symbols and strands are not part of the format. The palette numbers should already be DMC
// threads: a number the card does not hold is written as card position 1.
QByteArray compose(const Chart& chart);

// The card position (1..454) of a palette number such as "DMC 310": the number without its first
// three characters must start a card entry as a whole thread number; 1 when none does.
int cardIndex(const QString& paletteNumber);

// The chart symbol of one of the companion app's symbol codes; 133 for a code it has no match for.
int translateSymbol(int code);

} // namespace ChtFile
