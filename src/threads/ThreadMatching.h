#pragma once
// Matching copied chart content to a chart's palette: by thread number, by appending the clip's
// thread while the palette has room, and by nearest colour once it is full.
#include "chart/BackStitch.h"
#include "chart/CellPlane.h"
#include "chart/Knot.h"
#include "chart/OrderedDict.h"

#include <QColor>
#include <QList>
#include <QString>

#include <array>
#include <functional>

class Chart;
struct ThreadEntry;

// The internal clipboard's palette and content as the matching reads and rewrites them: colour
// numbers in the planes, backstitches and knots are clip palette indexes (0 = none).
struct ClipColours {
    static constexpr int kSlots = 258;
    static constexpr int kUnmapped = 999; // alias of a used colour not mapped yet
    static constexpr int kNoChart = 9999;

    int motifcolors = 0; // entries 1..motifcolors
    std::array<QColor, kSlots> palRGB;
    std::array<QColor, kSlots> palrgbalt;
    std::array<QString, kSlots> palNumber;
    std::array<QString, kSlots> palname;
    std::array<QString, kSlots> palinfo;
    std::array<qint64, kSlots> palstrands{};
    CellPlane col1_copy;
    CellPlane col2_copy;
    OrderedDict<BackStitch> bs_copy;
    OrderedDict<Knot> knots_copy;

    // Clip palette index -> target palette index, written by FindThreadMatches: 0 for a colour
    // nothing uses, 999 for a used colour without a clip palette entry.
    std::array<int, kSlots> alias{};
    // Slot of the chart whose palette the clip's colour numbers refer to.
    int ColorsMappedTo = kNoChart;
};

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
// changing the chart, and records slot in clip.ColorsMappedTo. Colours without a clip palette
// entry become 0 (empty).
void MatchMotifToChart(ClipColours& clip, const Chart& target, int slot);

namespace threads {
// Thread numbers compare without blanks and letter case ("3 10" is "310", "ecru" is "Ecru").
bool sameThreadNumber(const QString& a, const QString& b);
// Index of the first thread with the strictly smallest colour distance to the colour; -1 when
// the list is empty.
qsizetype nearestThread(const QColor& colour, const QList<ThreadEntry>& threads);
} // namespace threads
