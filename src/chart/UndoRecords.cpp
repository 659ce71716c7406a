/*
 * Turns backstitch lines and knots into "|"-separated text records and reads "^"-joined arrays of
 * such records back into keyed dictionary entries. On the way in, addLines and addKnots cut each
 * array into chunks that worker threads parse, and finish collects the results in the order the
 * chunks were queued and fills the two dictionaries. The workers also build each entry's key and
 * hash, so the filling only has to insert. Each reader of a field has a strict fast path; text it
 * refuses goes through the slower general conversions, after which the affected text or key is
 * made afresh.
 */
#include "chart/UndoRecords.h"

#include "chart/BackStitch.h"
#include "chart/Knot.h"
#include "chart/NumberText.h"

#include <QLocale>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

#include <array>
#include <cmath>
#include <stdexcept>

// Formatting numbers is most of the cost of a large snapshot, so texts already in the exact form
// the formatters would give are taken as they are; anything else goes through the formatters.
namespace UndoRecords {

namespace {

// ASCII digits only: QChar::isDigit also accepts digits of other scripts, for which subtracting
// u'0' would give a wrong value.
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// "#.#" as NumberFormat::oneDecimal writes it, with at most maxWhole whole digits: "-"?, whole
// digits without a leading zero, then "." and one digit 1-9 or nothing; "-0" is not in that form.
// Re-formatting the value gives the text back.
bool readOneDecimal(QStringView t, double& value, qsizetype maxWhole) {
    // value is written only on success. "12.5" gives whole 12 and tenth 5, so 125 / 10.0; "",
    // "007", "3.0" and "3.25" are all refused.
    const qsizetype n = t.size();
    const bool negative = n > 0 && t[0] == u'-';
    qsizetype i = negative ? 1 : 0;
    const qsizetype start = i;
    qint64 whole = 0;
    // The digit count is checked before each digit goes in, so a long run cannot overflow.
    while (i < n && isDigit(t[i])) {
        if (i - start >= maxWhole) return false;
        whole = whole * 10 + (t[i++].unicode() - u'0');
    }
    const qsizetype digits = i - start;
    if (digits == 0 || (digits > 1 && t[start] == u'0')) return false;
    int tenth = 0;
    if (i < n) {
        if (i + 2 != n || t[i] != u'.' || t[i + 1] < u'1' || t[i + 1] > u'9') return false;
        tenth = t[i + 1].unicode() - u'0';
    }
    // "-0.5" gets past this test, since its tenth is 5; only a negative zero is turned away.
    if (negative && whole == 0 && tenth == 0) return false;
    // Both operands are exact, so the quotient is the double nearest the text, as a parse gives.
    const double magnitude = tenth ? double(whole * 10 + tenth) / 10.0 : double(whole);
    value = negative ? -magnitude : magnitude;
    return true;
}

// A whole number as QString::number writes it.
bool readWhole(QStringView t, qint64& value) {
    const qsizetype n = t.size();
    const bool negative = n > 0 && t[0] == u'-';
    const qsizetype start = negative ? 1 : 0;
    const qsizetype digits = n - start;
    // Eighteen digits always fit a qint64, whose largest value has nineteen, so the loop below
    // needs no overflow check.
    if (digits < 1 || digits > 18 || (digits > 1 && t[start] == u'0')) return false;
    qint64 whole = 0;
    for (qsizetype i = start; i < n; ++i) {
        if (!isDigit(t[i])) return false;
        whole = whole * 10 + (t[i].unicode() - u'0');
    }
    if (negative && whole == 0) return false;
    value = negative ? -whole : whole;
    return true;
}

// Splits at "|" into at most N fields; returns how many there are, N + 1 when there are more.
template <std::size_t N> qsizetype splitFields(QStringView record, std::array<QStringView, N>& fields) {
    qsizetype count = 0;
    qsizetype from = 0;
    for (;;) {
        const qsizetype bar = record.indexOf(u'|', from);
        // Tested before storing, so exactly N fields still return N, while one more returns N + 1
        // with the first N filled. Fields the record lacks keep the views the caller passed in.
        if (count == qsizetype(N)) return N + 1;
        fields[std::size_t(count++)] = record.mid(from, (bar < 0 ? record.size() : bar) - from);
        if (bar < 0) return count;
        from = bar + 1;
    }
}

// Calls f on each "^"-separated record.
template <typename F> void forEachRecord(QStringView array, F f) {
    // An empty array still makes one call, with an empty record, and a trailing "^" makes a last
    // empty one.
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = array.indexOf(u'^', start);
        f(array.mid(start, (end < 0 ? array.size() : end) - start));
        if (end < 0) return;
        start = end + 1;
    }
}

// Whether the line's stored text is exactly what CreateStringVersion would make of its fields.
bool storedTextIsCurrent(const BackStitch& line) {
    std::array<QStringView, 7> f;
    if (splitFields(QStringView(line.StringVersion), f) != 7) return false;
    const std::array<double, 4> coords{line.x1, line.y1, line.x2, line.y2};
    for (std::size_t i = 0; i < 4; ++i) {
        double v = 0;
        if (!readOneDecimal(f[i], v, 9) || v != coords[i]) return false;
    }
    const std::array<qint64, 3> whole{line.cul, line.DaisyType, line.sequence};
    for (std::size_t i = 0; i < 3; ++i) {
        qint64 v = 0;
        if (!readWhole(f[4 + i], v) || v != whole[i]) return false;
    }
    return true;
}

QString coordinateText(double x) {
    // Whole and half cells, nearly every mark, without the general conversion.
    if (std::isfinite(x) && std::abs(x) < 1e9 && x * 2 == std::trunc(x * 2)) {
        const qint64 whole = qint64(std::trunc(x));
        // QString::number(0) would lose the sign of -0.5, whose whole part is 0; "-0" followed by
        // ".5" keeps it.
        QString text = (x < 0 && whole == 0) ? QStringLiteral("-0") : QString::number(whole);
        if (x != double(whole)) text.append(QLatin1String(".5"));
        return text;
    }
    return QString::number(x, 'g', QLocale::FloatingPointShortest);
}

} // namespace

// The caller's line is const and keeps its outdated text; the rebuilding happens on a copy.
QString lineRecord(const BackStitch& line) {
    if (storedTextIsCurrent(line)) return line.StringVersion;
    BackStitch copy = line;
    copy.CreateStringVersion();
    return copy.StringVersion;
}

// Appends the four fields only; the "^" between records is left to the caller.
void appendKnotRecord(QString& out, const Knot& knot) {
    out.append(coordinateText(knot.x1));
    out.append(u'|');
    out.append(coordinateText(knot.y1));
    out.append(u'|');
    out.append(QString::number(knot.Cul));
    out.append(u'|');
    out.append(QString::number(knot.bIsBead));
}

namespace {

Parsed<BackStitch> parseLines(QStringView array) {
    Parsed<BackStitch> out;
    out.entries.reserve(std::size_t(array.count(u'^') + 1));
    forEachRecord(array, [&](QStringView record) {
        // forEachRecord cannot be stopped early, so after the first error the remaining records
        // are passed over and that error is the one kept.
        if (!out.error.isEmpty()) return;
        std::array<QStringView, 7> f;
        const qsizetype count = splitFields(record, f);
        if (count < 6) {
            out.error = QStringLiteral("the line record \"%1\" has fewer than six fields").arg(record);
            return;
        }
        BackStitch line;
        // exact stays true only while all seven fields are in the formatters' own form. A record
        // of six fields, or of more than seven, is still read but has its text rebuilt.
        bool exact = count == 7;
        std::array<bool, 4> hasTenth{};
        double* coords[4] = {&line.x1, &line.y1, &line.x2, &line.y2};
        for (std::size_t i = 0; i < 4; ++i) {
            if (readOneDecimal(f[i], *coords[i], 9)) {
                hasTenth[i] = f[i].size() > 1 && f[i][f[i].size() - 2] == u'.';
            } else {
                *coords[i] = NumberText::leadingNumber(f[i]);
                exact = false;
            }
        }
        qint64* whole[3] = {&line.cul, &line.DaisyType, &line.sequence};
        for (std::size_t i = 0; i < 3; ++i) {
            if (i == 2 && count == 6) break; // no sequence field: 0
            if (!readWhole(f[4 + i], *whole[i])) {
                *whole[i] = NumberText::leadingInteger(f[4 + i]);
                exact = false;
            }
        }
        QString key;
        // The record is then its own StringVersion, and the key can be pieced together from the
        // fields. The key shows one decimal throughout, so coordinates 1, 2.5, 3 and 4 give
        // "BS1.0|2.5|3.0|4.0"; it must match what BackstitchLineKey makes, or the same line would
        // be filed under two keys.
        if (exact) {
            line.StringVersion = record.toString();
            key.reserve(record.size() + 10);
            key.append(QLatin1String("BS"));
            for (std::size_t i = 0; i < 4; ++i) {
                if (i > 0) key.append(u'|');
                key.append(f[i]);
                if (!hasTenth[i]) key.append(QLatin1String(".0"));
            }
        } else {
            line.CreateStringVersion();
            key = BackstitchLineKey(line);
        }
        const std::size_t hash = OrderedDict<BackStitch>::hashOf(key);
        out.entries.push_back({std::move(key), hash, std::move(line)});
    });
    return out;
}

Parsed<Knot> parseKnots(QStringView array) {
    Parsed<Knot> out;
    out.entries.reserve(std::size_t(array.count(u'^') + 1));
    forEachRecord(array, [&](QStringView record) {
        std::array<QStringView, 4> f;
        // The count is ignored: missing fields stay empty and go to the general conversions, and
        // extra ones are dropped. Unlike parseLines, this sets no error.
        splitFields(record, f);
        Knot knot;
        // Up to five whole digits the single-precision key reads the same digits.
        const bool exactX = readOneDecimal(f[0], knot.x1, 5);
        const bool exactY = readOneDecimal(f[1], knot.y1, 5);
        if (!exactX) knot.x1 = NumberText::leadingNumber(f[0]);
        if (!exactY) knot.y1 = NumberText::leadingNumber(f[1]);
        if (!readWhole(f[2], knot.Cul)) knot.Cul = NumberText::leadingInteger(f[2]);
        if (!readWhole(f[3], knot.bIsBead)) knot.bIsBead = NumberText::leadingInteger(f[3]);
        // Only the coordinates decide this, because the kind and colour fields enter the key as
        // numbers already read, or not at all.
        if (!exactX || !exactY) {
            QString key = KnotDictKey(knot);
            const std::size_t hash = OrderedDict<Knot>::hashOf(key);
            out.entries.push_back({std::move(key), hash, knot});
            return;
        }
        const QString word = KnotKind(knot.bIsBead);
        QString key;
        // The 24 covers "K", up to twenty characters of a 64-bit number and two underscores.
        key.reserve(word.size() + f[0].size() + f[1].size() + 24);
        // A kind without a word is keyed by its number: kind 9 at 12.5, 7 gives "K9_12.5_7".
        if (word.isEmpty()) {
            key.append(u'K');
            key.append(QString::number(knot.bIsBead));
            key.append(u'_');
        } else {
            key.append(word);
        }
        key.append(f[0]);
        key.append(u'_');
        key.append(f[1]);
        const std::size_t hash = OrderedDict<Knot>::hashOf(key);
        out.entries.push_back({std::move(key), hash, knot});
    });
    return out;
}

// Hands each chunk of about kChunk records, cut at "^", to a worker.
template <typename V>
void startChunks(const QString& array, Parsed<V> (*parse)(QStringView),
                 std::vector<QFuture<Parsed<V>>>& jobs) {
    constexpr qsizetype kChunk = 20000;
    // Chunks are sized in characters, from the average record length. With 50000 records in
    // 1500000 characters, 49999 / 20000 + 1 is 3 chunks of about 500000 each.
    const qsizetype chunkChars =
        std::max<qsizetype>(1, array.size() / std::max<qsizetype>(1, array.count(u'^') / kChunk + 1));
    qsizetype start = 0;
    for (;;) {
        // The cut moves on to the next "^", so no record is split. Without one, the chunk takes
        // the rest and is the last.
        qsizetype end = start + chunkChars < array.size() ? array.indexOf(u'^', start + chunkChars) : -1;
        const qsizetype stop = end < 0 ? array.size() : end;
        // The job captures the QString by value, which shares the characters and keeps them alive
        // under the view even if the caller's string changes or goes away.
        jobs.push_back(QtConcurrent::run(
            [array, start, stop, parse] { return parse(QStringView(array).mid(start, stop - start)); }));
        if (end < 0) return;
        start = end + 1;
    }
}

// Takes every result before inserting anything, so a parse error leaves this dictionary as it was.
// Jobs are taken in queue order, which keeps the entries in record order whichever worker ends
// first.
template <typename V> QString store(std::vector<QFuture<Parsed<V>>>& jobs, OrderedDict<V>& into) {
    std::vector<Parsed<V>> results;
    results.reserve(jobs.size());
    std::size_t total = 0;
    for (auto& job : jobs) {
        results.push_back(job.takeResult());
        if (!results.back().error.isEmpty()) return results.back().error;
        total += results.back().entries.size();
    }
    into.reserve(into.size() + qsizetype(total));
    for (Parsed<V>& parsed : results) {
        for (auto& entry : parsed.entries)
            into.insertHashed(std::move(entry.key), entry.hash, std::move(entry.value));
    }
    return {};
}

} // namespace

// Matters when finish was not reached; after it the job lists are empty.
RecordReader::~RecordReader() {
    for (auto& job : lineJobs)
        job.waitForFinished();
    for (auto& job : knotJobs)
        job.waitForFinished();
}

// Returns without waiting; a malformed record shows only when finish is called. Further calls
// queue their records after the earlier ones.
void RecordReader::addLines(const QString& array) {
    startChunks(array, &parseLines, lineJobs);
}

void RecordReader::addKnots(const QString& array) {
    startChunks(array, &parseKnots, knotJobs);
}

// The two stores share no job list or dictionary, so they need no lock. On a throw the knots may
// already be filled although the lines are not, so the caller must not use either as a complete
// result.
void RecordReader::finish(OrderedDict<BackStitch>& lines, OrderedDict<Knot>& knots) {
    // The two dictionaries fill at the same time.
    QFuture<QString> lineStore = QtConcurrent::run([this, &lines] { return store(lineJobs, lines); });
    const QString knotError = store(knotJobs, knots);
    // Waits for the worker, which holds references to lines and to this reader, before the job
    // lists are cleared.
    const QString lineError = lineStore.result();
    lineJobs.clear();
    knotJobs.clear();
    // When both have an error, the one for the lines is reported.
    const QString& error = lineError.isEmpty() ? knotError : lineError;
    if (!error.isEmpty()) throw std::runtime_error(error.toStdString());
}

} // namespace UndoRecords
