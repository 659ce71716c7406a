#pragma once
// Threads picked in the chooser windows, written into a chart's palette: appended as new entries,
// put in place of an entry's thread, blended into an entry, or recorded as one of its colourways.
#include <QColor>
#include <QList>
#include <QString>

#include <functional>

class Chart;

struct ChosenThread {
    QString number;
    QString name;
    QColor colour{0, 0, 0};
};

// The symbol for a new palette entry of the chart holding the thread with that number.
using NewEntrySymbol = std::function<qint64(const Chart&, const QString& number)>;

namespace ChosenThreads {

// Highest entry the choosers fill: the cells store colours 1..255.
inline constexpr int kLastEntry = 255;
// The name of a blend keeps to this many characters.
inline constexpr int kBlendNameLength = 120;

// Writes the threads as entries first, first + 1, ... up to kLastEntry: colour and alternate colour,
// number, name, no blend colour, the default strands and a symbol; palTotalcols follows each entry
// written. The colourway text is emptied when clearColourways. Returns how many were written.
int writeEntries(Chart& chart, int first, const QList<ChosenThread>& threads, qint64 strands,
                 const NewEntrySymbol& symbolFor, bool clearColourways);

// Entry takes the thread's colour, alternate colour, number and name and loses its blend; symbol,
// strands, colourways and comment stay. False (nothing changed) for an entry outside 1..kLastEntry.
bool replaceEntry(Chart& chart, int entry, const ChosenThread& thread);

// The thread becomes the entry's blend partner: blend colour, name "<number> [+] <thread number>",
// the number marked " [+]" once. False for an entry outside 1..kLastEntry.
bool blendIntoEntry(Chart& chart, int entry, const ChosenThread& thread);

// Colourway way (1..3) of the entry becomes the thread: the entry's colourway text keeps four
// fields, field 0 recording the entry's own thread at the first pick. False when out of range.
bool setColourway(Chart& chart, int entry, int way, const ChosenThread& thread);

// The last entry 1..palTotalcols whose number, its first "|" removed, equals the number ignoring
// case; -1 when none does.
int entryWithNumber(const Chart& chart, const QString& number);
// The entry a thread picked by colour becomes current as: the entry holding its number, else a new
// entry while the palette has fewer than kLastEntry (appended set), else the entry nearest in
// colour by the sum of the channel differences (the lowest index on a tie).
int entryForPick(Chart& chart, const ChosenThread& thread, qint64 strands, const NewEntrySymbol& symbolFor,
                 bool& appended);

// One colourway item: "&h" + AARRGGBB (alpha 00 opaque) followed by the thread number.
QString colourwayItem(const QColor& colour, const QString& number);

} // namespace ChosenThreads
