#pragma once
// Matching copied chart content to a chart's palette: by thread number, by appending the clip's
// thread while the palette has room, and by nearest colour once it is full.
#include "chart/InternalClip.h"

#include <QColor>
#include <QList>
#include <QString>

#include <array>
#include <functional>

class Chart;
struct ThreadEntry;

using ClipColours = InternalClip;

// The symbol for a new palette entry of the chart holding the thread with that number.
using SymbolForThread = std::function<qint64(const Chart&, const QString& number)>;
// Until the palette's symbol rules are in: the lowest symbol number from 1 that no entry uses.
qint64 firstFreeSymbol(const Chart& chart, const QString& number);

// Maps the clip's used colours onto the target's palette into clip.alias, appending entries while
// the palette has fewer than 255. With motifThreads naming a list in threadsFolder, the clip
// palette is first converted to that list's threads. Every mapping is a storable cell colour
// (1..255). Errors are logged; what was done before one stays.
void FindThreadMatches(ClipColours& clip, Chart& target, const QString& threadsFolder,
                       const QString& motifThreads, const SymbolForThread& symbolForThread = firstFreeSymbol);

// Converts clip palette entries 1..motifcolors to the matching or nearest thread of the list.
void FindThreadMatches_Prequel(ClipColours& clip, const QString& threadsFolder, const QString& motifThreads);

// Rewrites the clip's colour numbers into the target's palette indexes by nearest colour, without
// changing the chart, gives the clip the target's palette and records slot in clip.ColorsMappedTo.
// Colours without a clip palette entry become 0 (empty).
void MatchMotifToChart(ClipColours& clip, const Chart& target, int slot);

namespace threads {
// Thread numbers compare without blanks and letter case ("3 10" is "310", "ecru" is "Ecru").
bool sameThreadNumber(const QString& a, const QString& b);
// Index of the first thread with the strictly smallest colour distance to the colour; -1 when
// the list is empty. The list's hues are taken once and kept for the next searches of the same
// list (per program thread); a changed list is taken again.
qsizetype nearestThread(const QColor& colour, const QList<ThreadEntry>& threads);
} // namespace threads
