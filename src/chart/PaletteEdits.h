#pragma once
// Palette-wide edits over a chart: reduction, duplicate and blend clean-up, alternate symbol
// colours, brightening, and thread-use estimates. No undo, no change mark: callers do that.
#include <QColor>
#include <QList>
#include <QLocale>
#include <QPair>
#include <QString>

#include <array>
#include <optional>

class Chart;
struct CellArea;

using PaletteCounts = std::array<qint64, 258>;

struct ReduceResult {
    enum Outcome { Reduced, TooFew, NothingUsed } outcome = Reduced;
    // (merged entry, entry it went to), in merge order, before the unused entries were dropped.
    QList<QPair<int, int>> merges;
};

// The smallest palette the reduction works on gives a target of 12 entries.
inline constexpr int kReduceFloor = 12;

// The distance the reduction picks the nearest entry by: channel differences plus ten times the
// hue difference, cut to a whole number.
int reductionScore(const QColor& a, const QColor& b);

// Merges the least-used entries (counts: per entry, cell halves and knots) into their nearest
// entries until the palette is 10% smaller, then drops the entries nothing uses. Entries used by
// nothing are never merged. Leaves the chart alone unless the outcome is Reduced.
ReduceResult reducePalette(Chart& chart, PaletteCounts counts);
// The same with the merges inside the area only (a shown selection); an entry merged there but
// still used outside it stays in the palette.
ReduceResult reducePalette(Chart& chart, PaletteCounts counts, const CellArea& area);

// Moves the uses of every entry whose thread number (spaces removed, case ignored, not empty) an
// earlier entry holds to that entry, then drops the unused entries. True when one was found.
bool removeDuplicateThreads(Chart& chart);

// Every palette slot as a new, empty chart has it: no entries, the fabric white. A chart being
// opened starts from this, so nothing of the default palette mixes into what its file holds.
void clearPalette(Chart& chart);

// Empties the cell halves and removes the lines and knots whose colour lies past entry last (a
// palette about to shrink to last entries); a split cell left with no colour becomes empty. The
// number of cell halves, lines and knots removed.
qint64 clearColoursAbove(Chart& chart, int last);

// Every entry's alternate symbol colour: the colour given, or its own colour when none.
void setAlternateColours(Chart& chart, const std::optional<QColor>& colour);

// Charts whose alternative colours are all black (or unset) never chose them: the entries get
// their thread colours as alternatives, so what shows the alternatives shows the threads. Applied
// whenever a chart is read. True when anything changed.
bool fillBlackAlternativeColours(Chart& chart);

// Each entry's colour 10 lighter per channel (at most 255), blend dropped, alternate colour the same.
void brightenPalette(Chart& chart);

// Takes the blended thread out of entry i: its number up to " [+", and its blend colour.
void unblendEntry(Chart& chart, int i);

// The skeins of 8 m of six strands that strandInches of thread take, never below 0.1: "0.0" and
// " skeins", with a decimal comma where the locale writes one. The histogram, the printed key and
// the book's key all show this figure; each decides itself when a thread shows none.
QString skeinText(double strandInches, const QLocale& locale);

// The histogram's two texts of one entry: thread length ("#.00" and " cm" or " yd.", or "-") and
// skeins ("0.0 skeins", or "-").
struct ThreadEstimate {
    QString length;
    QString skeins;
};
ThreadEstimate estimateThread(double stitches, double knots, double backstitchInches, double stitchLength,
                              double knotLength, qint64 strands, bool multiplyByStrands, bool metric,
                              const QLocale& locale = QLocale());

