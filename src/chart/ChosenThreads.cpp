/*
 * Puts picked threads into the parallel per-entry arrays of a chart's palette, where index k
 * across all of them describes entry k. A pick by colour first looks for an entry with the same
 * number, then appends through the same routine that writes whole lists, and falls back to the
 * nearest colour once the palette is full. The edits to one entry check its index before touching
 * anything, so a refused call leaves the chart as it was.
 */
#include "chart/ChosenThreads.h"

#include "chart/Chart.h"
#include "chart/XmlValues.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>

namespace ChosenThreads {

namespace {
const QString kBlendMark = QStringLiteral(" [+]");
const QChar kSection(0x00A7);

bool isEntry(int entry) {
    return entry >= 1 && entry <= kLastEntry;
}
} // namespace

// The count ends at the last entry written, even if it was higher before: three threads written
// from entry 1 into a palette of 40 leave palTotalcols at 3. An empty list leaves it unchanged.
// Comments in palInfo are not touched here.
int writeEntries(Chart& chart, int first, const QList<ChosenThread>& threads, qint64 strands,
                 const NewEntrySymbol& symbolFor, bool clearColourways) {
    int written = 0;
    for (int k = std::max(first, 1); k <= kLastEntry && written < threads.size(); ++k, ++written) {
        const ChosenThread& thread = threads[written];
        const auto i = std::size_t(k);
        chart.palTotalcols = k;
        chart.palRGB[i] = thread.colour;
        chart.palrgbalt[i] = thread.colour;
        chart.palRGBBlend[i].reset();
        chart.palNumber[i] = thread.number;
        chart.palName[i] = thread.name;
        // Chosen after the count and number are in, so it avoids the symbols of the entries before.
        chart.palSymbol[i] = symbolFor ? symbolFor(chart, thread.number) : 1;
        chart.palStrands[i] = strands;
        if (clearColourways) chart.PalColorways[i].clear();
    }
    return written;
}

bool replaceEntry(Chart& chart, int entry, const ChosenThread& thread) {
    if (!isEntry(entry)) return false;
    const auto i = std::size_t(entry);
    chart.palRGB[i] = thread.colour;
    chart.palRGBBlend[i].reset();
    chart.palrgbalt[i] = thread.colour;
    chart.palNumber[i] = thread.number;
    chart.palName[i] = thread.name;
    return true;
}

// With entry number "310", picking "321" gives the name "310 [+] 321" and the number "310 [+]".
// Picking "666" next finds the mark, so the name becomes "310 [+] 666" and the number stays.
bool blendIntoEntry(Chart& chart, int entry, const ChosenThread& thread) {
    if (!isEntry(entry)) return false;
    const auto i = std::size_t(entry);
    chart.palRGBBlend[i] = thread.colour;
    const QString number = chart.palNumber[i];
    if (number.contains(kBlendMark)) {
        chart.palName[i] = (number + u' ' + thread.number).left(kBlendNameLength);
    } else {
        chart.palName[i] = (number + kBlendMark + u' ' + thread.number).left(kBlendNameLength);
        chart.palNumber[i] = number + kBlendMark;
    }
    return true;
}

// A blended entry's number carries the mark, so "310 [+]" does not match "310".
int entryWithNumber(const Chart& chart, const QString& number) {
    int found = -1;
    const int last = std::clamp(chart.palTotalcols, 0, kLastEntry);
    for (int i = 1; i <= last; ++i) {
        QString own = chart.palNumber[std::size_t(i)];
        const qsizetype bar = own.indexOf(u'|');
        if (bar >= 0) own.remove(bar, 1);
        if (own.compare(number, Qt::CaseInsensitive) == 0) found = i;
    }
    return found;
}

int entryForPick(Chart& chart, const ChosenThread& thread, qint64 strands, const NewEntrySymbol& symbolFor,
                 bool& appended) {
    appended = false;
    const int existing = entryWithNumber(chart, thread.number);
    if (existing >= 0) return existing;
    if (chart.palTotalcols < kLastEntry) {
        const int k = std::max(chart.palTotalcols, 0) + 1;
        writeEntries(chart, k, {thread}, strands, symbolFor, true);
        // writeEntries leaves the comment alone, so text from an earlier use of this slot is
        // cleared here.
        chart.palInfo[std::size_t(k)].clear();
        appended = true;
        return k;
    }
    // Above the largest possible difference, 3 * 255 = 765, so entry 1 is always accepted first.
    int best = 1000;
    int bestIndex = 1;
    for (int i = 1; i <= kLastEntry; ++i) {
        const QColor& c = chart.palRGB[std::size_t(i)];
        const int d = std::abs(c.red() - thread.colour.red()) + std::abs(c.green() - thread.colour.green()) +
                      std::abs(c.blue() - thread.colour.blue());
        if (d < best) {
            best = d;
            bestIndex = i;
        }
    }
    return bestIndex;
}

QString colourwayItem(const QColor& colour, const QString& number) {
    QColor opaque = colour;
    opaque.setAlpha(255);
    return XmlValues::colourText(opaque) + number;
}

bool setColourway(Chart& chart, int entry, int way, const ChosenThread& thread) {
    if (!isEntry(entry) || way < 1 || way > 3) return false;
    const auto i = std::size_t(entry);
    // The three added separators guarantee at least four fields, even from empty text, so
    // parts[way] exists for way 3. Two stored fields split into five, and the cut to four below
    // drops the surplus.
    QStringList parts = (chart.PalColorways[i] + QString(3, kSection)).split(kSection);
    // Filled only while empty, so a later replaceEntry does not alter the thread recorded here.
    if (parts[0].isEmpty()) parts[0] = colourwayItem(chart.palRGB[i], chart.palNumber[i]);
    parts = parts.mid(0, 4);
    parts[way] = colourwayItem(thread.colour, thread.number);
    chart.PalColorways[i] = parts.join(kSection);
    return true;
}

} // namespace ChosenThreads
