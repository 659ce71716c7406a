#pragma once
// Matching a chart's palette against a maker's thread list: converting every entry to its nearest
// thread, or writing that thread's number into the entry's comment; and adding a chart's threads
// to a thread list of the user's own.
#include "threads/ThreadsFile.h"

#include <QByteArray>
#include <QList>

class Chart;

namespace PaletteConversion {

// A list read for matching holds at most this many threads before its closing line.
inline constexpr qsizetype kMaxListThreads = 1000;

// The row of list nearest to colour (channel differences plus the difference of the hues times
// ten, whole numbers, the earlier row winning ties). With colourOnly false a row with the same
// number (spaces removed, case ignored) is taken at once; a row of exactly the colour is taken at
// once in any case. -1 for an empty list.
int nearestThread(const QColor& colour, const QString& number, const QList<ThreadEntry>& list,
                  bool colourOnly);

// Gives every entry the number, name and colour of its nearest thread, and empties its comment,
// blend and colourway. False, with the palette unchanged, when the list holds no thread.
bool convertPalette(Chart& chart, const QList<ThreadEntry>& list, bool colourOnly);

// Writes into every entry's comment the number of its nearest thread (empty for an empty list).
void putNumbersIntoComments(Chart& chart, const QList<ThreadEntry>& list);

// The user's own list with the threads added: lines keyed by their text before the first comma,
// an added thread replacing the line of the same quoted number, then the closing line. Numbers
// and names lose quotes, commas and line breaks, so they cannot add lines.
QByteArray addToThreadList(const QByteArray& existing, const QList<ThreadEntry>& threads);

} // namespace PaletteConversion
