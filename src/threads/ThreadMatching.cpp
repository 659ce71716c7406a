#include "threads/ThreadMatching.h"

#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/Chart.h"
#include "platform/Dialogs.h"
#include "threads/ColourDistance.h"
#include "threads/ThreadHues.h"
#include "threads/ThreadsFile.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <vector>

namespace {

constexpr int kStartScore = 9999;
// Rows of a thread list the conversion holds, its closing line included.
constexpr qsizetype kListThreads = 1000;
// A palette still takes an appended clip colour up to this size.
constexpr int kLastAppendSize = Chart::kMaxCellColour - 1;
// Size of the colour map of the clip rewrite: any colour number a cell, line or knot may hold.
constexpr int kMapSize = 1001;

bool sameRgb(const QColor& a, const QColor& b) {
    return a.red() == b.red() && a.green() == b.green() && a.blue() == b.blue();
}

// Palette entries that a cell can hold: at most 255 whatever palTotalcols says.
int storableEntries(const Chart& chart) {
    return std::clamp(chart.palTotalcols, 0, Chart::kMaxCellColour);
}

int clipEntries(const ClipColours& clip) {
    return std::clamp(clip.motifcolors, 0, ClipColours::kSlots - 1);
}

void markUsed(std::array<int, ClipColours::kSlots>& alias, qint64 colour) {
    if (colour >= 0 && colour < ClipColours::kSlots) alias[std::size_t(colour)] = ClipColours::kUnmapped;
}

int mapped(const std::array<int, kMapSize>& map, qint64 colour) {
    return colour >= 0 && colour < kMapSize ? map[std::size_t(colour)] : 0;
}

void appendClipEntry(ClipColours& clip, int k, Chart& target, const SymbolForThread& symbolForThread) {
    const auto n = std::size_t(target.palTotalcols + 1);
    const auto from = std::size_t(k);
    target.palRGB[n] = clip.palRGB[from];
    target.palrgbalt[n] = clip.palRGB[from];
    target.palRGBBlend[n].reset();
    target.palInfo[n].clear();
    target.palNumber[n] = clip.palNumber[from];
    target.palName[n] = clip.palname[from];
    target.palStrands[n] = clip.palstrands[from];
    // Chosen against the entries already there.
    target.palSymbol[n] = symbolForThread ? symbolForThread(target, target.palNumber[n]) : 0;
    target.palTotalcols = int(n);
}

} // namespace

namespace threads {

bool sameThreadNumber(const QString& a, const QString& b) {
    // Without copies while both are plain ASCII, where case folding is A-Z to a-z; anything else
    // goes through QString's own folding.
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    const char16_t* p = reinterpret_cast<const char16_t*>(a.constData());
    const char16_t* q = reinterpret_cast<const char16_t*>(b.constData());
    const char16_t* const pEnd = p + a.size();
    const char16_t* const qEnd = q + b.size();
    for (;;) {
        while (p != pEnd && *p == u' ') ++p;
        while (q != qEnd && *q == u' ') ++q;
        // Folding keeps the length, so one ending first means they differ.
        if (p == pEnd || q == qEnd) return p == pEnd && q == qEnd;
        if (*p >= 0x80 || *q >= 0x80) break;
        if (lower(*p) != lower(*q)) return false;
        ++p;
        ++q;
    }
    return QString(a).remove(u' ').compare(QString(b).remove(u' '), Qt::CaseInsensitive) == 0;
}

namespace {

// A list lately searched, made ready. The entry keeps a copy of the list: while that copy shares
// the caller's buffer, the buffer can neither change (a write detaches it first) nor be freed and
// reused, so a list sharing it has the same threads.
struct RecentList {
    QList<ThreadEntry> list;
    PreparedThreads prepared;
};

const PreparedThreads& preparedFor(const QList<ThreadEntry>& threads) {
    // One set per thread of the program, so searches from worker threads need no lock.
    thread_local std::array<RecentList, 2> recent;
    if (recent[0].list.isSharedWith(threads)) return recent[0].prepared;
    // Two lists searched by turns keep both.
    std::swap(recent[0], recent[1]);
    if (!recent[0].list.isSharedWith(threads)) recent[0] = {threads, PreparedThreads(threads)};
    return recent[0].prepared;
}

} // namespace

qsizetype nearestThread(const QColor& colour, const QList<ThreadEntry>& threads) {
    if (threads.isEmpty()) return -1;
    // A list over borrowed storage (no capacity of its own) could change under an equal address.
    if (threads.capacity() == 0) return PreparedThreads(threads).nearest(colour.rgb());
    return preparedFor(threads).nearest(colour.rgb());
}

} // namespace threads

qint64 firstFreeSymbol(const Chart& chart, const QString&) {
    std::array<bool, Chart::kPaletteSlots> used{};
    const int entries = std::clamp(chart.palTotalcols, 0, Chart::kPaletteSlots - 1);
    for (int j = 1; j <= entries; ++j) {
        const qint64 s = chart.palSymbol[std::size_t(j)];
        if (s >= 0 && s < Chart::kPaletteSlots) used[std::size_t(s)] = true;
    }
    for (int s = 1; s < Chart::kPaletteSlots; ++s)
        if (!used[std::size_t(s)]) return s;
    return 1;
}

void FindThreadMatches(ClipColours& clip, Chart& target, const QString& threadsFolder,
                       const QString& motifThreads, const SymbolForThread& symbolForThread) {
    try {
        if (!motifThreads.isEmpty()) FindThreadMatches_Prequel(clip, threadsFolder, motifThreads);

        // All of the map is cleared, so no mark of an earlier call survives.
        clip.alias.fill(0);
        const std::uint8_t* c1 = clip.col1_copy.data();
        const std::uint8_t* c2 = clip.col2_copy.data();
        for (int i = 0; i < CellPlane::kSize; ++i) {
            clip.alias[c1[i]] = ClipColours::kUnmapped;
            clip.alias[c2[i]] = ClipColours::kUnmapped;
        }
        for (const auto& [key, line] : clip.bs_copy)
            markUsed(clip.alias, line.cul);
        for (const auto& [key, knot] : clip.knots_copy)
            markUsed(clip.alias, knot.Cul);

        const int colours = clipEntries(clip);
        std::array<threads::ColourTerms, Chart::kMaxCellColour + 1> terms;
        int termsTaken = 0;
        for (int k = 1; k <= colours; ++k) {
            int& to = clip.alias[std::size_t(k)];
            if (to != ClipColours::kUnmapped) continue;
            const QString& number = clip.palNumber[std::size_t(k)];
            if (!number.trimmed().isEmpty()) {
                // The last entry with the number wins. Entries above 255 cannot be stored in a cell.
                const int entries = storableEntries(target);
                for (int j = 1; j <= entries; ++j)
                    if (threads::sameThreadNumber(number, target.palNumber[std::size_t(j)])) to = j;
            }
            if (to == ClipColours::kUnmapped && target.palTotalcols >= 0 &&
                target.palTotalcols <= kLastAppendSize) {
                appendClipEntry(clip, k, target, symbolForThread);
                to = target.palTotalcols;
            }
            if (to == ClipColours::kUnmapped) {
                int best = kStartScore;
                const int entries = storableEntries(target);
                // Taken once the palette is full; nothing is appended after that.
                if (termsTaken < entries) {
                    for (int j = termsTaken + 1; j <= entries; ++j)
                        terms[std::size_t(j)] = threads::termsOf(target.palRGB[std::size_t(j)]);
                    termsTaken = entries;
                }
                const threads::ColourTerms colour = threads::termsOf(clip.palRGB[std::size_t(k)]);
                for (int j = 1; j <= entries; ++j) {
                    const int score = threads::doublePrecisionScore(colour, terms[std::size_t(j)]);
                    if (score < best) {
                        best = score;
                        to = j;
                    }
                }
            }
        }
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("findthreadmessages"), QString::fromUtf8(e.what()));
    }
}

void FindThreadMatches_Prequel(ClipColours& clip, const QString& threadsFolder, const QString& motifThreads) {
    try {
        if (threadsFolder.isEmpty() || !ThreadsFile::isPlainFileName(motifThreads)) {
            platform::showMessage(Strings::get("msgThreadsFileProblem"));
            return;
        }
        const QString path = ThreadsFile::findFile(threadsFolder, motifThreads);
        if (path.isEmpty())
            throw ThreadsFileError(
                QStringLiteral("The thread list %1 is missing.").arg(motifThreads).toStdString());
        const QList<ThreadEntry> rows = ThreadsFile::read(path, kListThreads).threads;
        // A list without threads offers nothing to convert to: the clip keeps its own threads.
        if (rows.isEmpty()) return;

        // The rows' terms once, not once per clip colour.
        std::vector<threads::ColourTerms> terms;
        terms.reserve(std::size_t(rows.size()));
        for (const ThreadEntry& row : rows) terms.push_back(threads::termsOf(row.colour));
        const int colours = clipEntries(clip);
        for (int i = 1; i <= colours; ++i) {
            const auto at = std::size_t(i);
            const threads::ColourTerms colour = threads::termsOf(clip.palRGB[at]);
            qsizetype chosen = -1;
            int best = kStartScore;
            for (qsizetype r = 0; r < rows.size(); ++r) {
                const ThreadEntry& row = rows[r];
                const int score = threads::singlePrecisionScore(colour, terms[std::size_t(r)]);
                if (score < best) {
                    best = score;
                    chosen = r;
                }
                if (threads::sameThreadNumber(row.number, clip.palNumber[at]) ||
                    sameRgb(row.colour, clip.palRGB[at])) {
                    chosen = r;
                    break;
                }
            }
            const ThreadEntry& row = rows[chosen];
            clip.palRGB[at] = row.colour;
            clip.palrgbalt[at] = row.colour;
            clip.palname[at] = row.name;
            clip.palNumber[at] = row.number;
            clip.palinfo[at].clear();
        }
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in opening threads") + QString::fromUtf8(e.what()));
    }
}

void MatchMotifToChart(ClipColours& clip, const Chart& target, int slot) {
    try {
        std::array<int, kMapSize> map{};
        const int colours = clipEntries(clip);
        const int entries = storableEntries(target);
        // The palette's terms once, not once per clip colour.
        std::array<threads::ColourTerms, Chart::kMaxCellColour + 1> terms;
        for (int j = 1; j <= entries; ++j) terms[std::size_t(j)] = threads::termsOf(target.palRGB[std::size_t(j)]);
        for (int i = 1; i <= colours; ++i) {
            const QColor& colour = clip.palRGB[std::size_t(i)];
            const threads::ColourTerms colourTerms = threads::termsOf(colour);
            int chosen = 1; // an empty palette
            int best = kStartScore;
            for (int j = 1; j <= entries; ++j) {
                const QColor& entry = target.palRGB[std::size_t(j)];
                if (sameRgb(entry, colour)) {
                    chosen = j;
                    break;
                }
                const int score = threads::singlePrecisionScore(colourTerms, terms[std::size_t(j)]);
                if (score < best) {
                    best = score;
                    chosen = j;
                }
            }
            map[std::size_t(i)] = chosen;
        }
        std::uint8_t* c1 = clip.col1_copy.data();
        std::uint8_t* c2 = clip.col2_copy.data();
        for (int i = 0; i < CellPlane::kSize; ++i) {
            c1[i] = std::uint8_t(map[c1[i]]);
            c2[i] = std::uint8_t(map[c2[i]]);
        }
        for (auto [key, line] : clip.bs_copy)
            line.cul = mapped(map, line.cul);
        for (auto [key, knot] : clip.knots_copy)
            knot.Cul = mapped(map, knot.Cul);
        // The numbers now index the chart's palette, so the clip takes that palette as a copy
        // from the chart would: a later paste elsewhere matches these colours, and no number is
        // left past the clip's count to be pasted as empty.
        clip.motifcolors = entries;
        for (std::size_t j = 1; j <= std::size_t(Chart::kMaxCellColour); ++j) {
            clip.palRGB[j] = target.palRGB[j];
            clip.palrgbalt[j] = target.palrgbalt[j];
            clip.palname[j] = target.palName[j];
            clip.palNumber[j] = target.palNumber[j];
            clip.palinfo[j] = target.palInfo[j];
            clip.palstrands[j] = target.palStrands[j];
            clip.palRGBBlend[j] = target.palRGBBlend[j];
            clip.PalColorways[j] = target.PalColorways[j];
        }
        clip.ColorsMappedTo = slot;
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("MatchMotifToChart"), QString::fromUtf8(e.what()));
    }
}
