/*
 * Turns stored preference text into what the tabs show, and back again. An estimate pair is one
 * string, the stitch number, "knot" and the knot number; it is split and formatted for the locale
 * on display, and joined again with decimal points. Thread-set rows come from a folder listing
 * combined with two stored texts, and both texts can be rebuilt from the rows. The functions
 * return new values and store none themselves, though the count table hands out pointers to the
 * live estimates.
 */
#include "windows/PrefsTabs.h"

#include "base/PreferenceGlobals.h"
#include "base/Preferences.h"
#include "base/Strings.h"
#include "windows/ThreadLists.h"

#include <QDir>

#include <cmath>

namespace PrefsEstimates {

const std::array<Count, 30>& counts() {
    using namespace Routines;
    // Built once, on first use. The entries point at the globals rather than copy them, so a
    // caller always sees the current pair and can write through the pointer.
    static const std::array<Count, 30> kCounts{{
        {"1", &Estimate1},      {"2", &Estimate2},     {"4", &Estimate4},   {"5", &Estimate5},
        {"5.5", &Estimate5A},   {"6", &Estimate6},     {"7", &Estimate7},   {"8", &Estimate8},
        {"10", &Estimate10},    {"11", &Estimate11},   {"12", &Estimate12}, {"13", &Estimate13},
        {"13.5", &Estimate13a}, {"14", &Estimate14},   {"16", &Estimate16}, {"18", &Estimate18},
        {"20", &Estimate20},    {"22", &Estimate22},   {"25", &Estimate25}, {"27", &Estimate27},
        {"28", &Estimate28},    {"29", &Estimate29},   {"30", &Estimate30}, {"36", &Estimate36},
        {"40", &Estimate40},    {"50", &Estimate50},   {"60", &Estimate60}, {"70", &Estimate70},
        {"80", &Estimate80},    {"100", &Estimate100},
    }};
    return kCounts;
}

namespace {
QString replaceFirst(QString text, const QString& from, const QString& to) {
    const qsizetype at = text.indexOf(from);
    if (at >= 0) text.replace(at, from.size(), to);
    return text;
}

QString fourDecimals(double v, const QLocale& locale) {
    QLocale l = locale;
    // Without grouping, 1234.5 shows as "1234,5000" in a decimal-comma locale, so the first comma,
    // the one SwapComma replaces, is the decimal one.
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(v, 'f', 4);
}

// The two parts of a pair; none without "knot".
bool parts(const QString& pair, QString* stitch, QString* knot) {
    // The search is case-sensitive. On failure both outputs are left untouched, so callers must
    // test the result before using them; the 4 below is the length of "knot".
    const qsizetype at = pair.indexOf(QLatin1String("knot"));
    if (at < 0) return false;
    *stitch = pair.left(at);
    *knot = pair.mid(at + 4);
    return true;
}
} // namespace

QString label(const QString& tag, bool metric) {
    if (!metric) return tag + u' ' + Strings::get("mHolesperinch");
    const double count = Preferences::leadingNumber(tag);
    // Holes per inch become holes per 10 cm: 16 gives 62.99 + 0.6 = 63.59, shown as "64 - 10cm".
    const QString text = QString::number(qRound(count * 10.0 / 2.54 + 0.6)) + QStringLiteral(" - 10cm");
    // Two results are adjusted after rounding: 18 computes to 71 and is shown as 72, and 14
    // computes to 56 and is shown as 55. The space in the pattern ties the match to the end of the
    // number.
    return replaceFirst(replaceFirst(text, QStringLiteral("71 "), QStringLiteral("72 ")),
                        QStringLiteral("56 "), QStringLiteral("55 "));
}

QString SwapComma(const QString& text) {
    return replaceFirst(text, QStringLiteral(","), QStringLiteral("."));
}

QString shownStitch(const QString& pair, const QLocale& locale) {
    QString stitch, knot;
    // A text without "knot", such as an empty one, shows as zero with four decimals.
    if (!parts(pair, &stitch, &knot)) return fourDecimals(0, locale);
    return fourDecimals(Preferences::leadingNumber(stitch), locale);
}

QString shownKnot(const QString& pair, const QLocale& locale) {
    QString stitch, knot;
    if (!parts(pair, &stitch, &knot)) return fourDecimals(0, locale);
    return fourDecimals(Preferences::leadingNumber(knot), locale);
}

QString pairOf(const QString& stitch, const QString& knot) {
    // Cell texts "1,2500" and "0,5000" become "1.2500knot0.5000", whatever the locale of the
    // cells.
    return SwapComma(stitch) + QStringLiteral("knot") + SwapComma(knot);
}

} // namespace PrefsEstimates

namespace PrefsThreadSets {

QList<Row> rows(const QString& folder, const QString& exclusions, const QString& motifThreads) {
    QList<Row> list;
    if (folder.isEmpty()) return list;
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                                     QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        // Both endings are eight characters long, so one cut serves both tests.
        const QString end = name.right(8).toUpper();
        const bool maker = end == QLatin1String(".THREADS");
        const bool palette = end == QLatin1String(".PALETTE");
        if (!maker && !palette) continue;
        // The listing includes folders and hidden entries, so a folder named like a thread set has
        // to be dropped here.
        if (QFileInfo(QDir(folder).filePath(name)).isDir()) continue;
        Row r;
        r.name = name;
        // Whole names: "Silk.threads" is not hidden by "MySilk.threads".
        r.visible = !ThreadLists::isExcluded(name, exclusions);
        r.hasMotifBox = maker;
        r.motif = maker && name.compare(motifThreads, Qt::CaseInsensitive) == 0;
        // Looks at the whole name, not the ending: "Palette.threads" is marked as a palette and
        // still has its motif box.
        r.isPalette = name.toUpper().contains(QLatin1String("PALETTE"));
        list.append(r);
    }
    return list;
}

QString exclusionText(const QList<Row>& rows) {
    // With only "Silk.threads" hidden the result is "Exclude||Silk.threads||"; with nothing hidden
    // the prefix stands alone.
    QString text = QStringLiteral("Exclude||");
    for (const Row& r : rows)
        if (!r.visible) text += r.name + QStringLiteral("||");
    return text;
}

QString motifText(const QList<Row>& rows) {
    QString text;
    // There is no early exit, so if several rows are ticked the last one wins.
    for (const Row& r : rows)
        if (r.hasMotifBox && r.motif) text = r.name;
    return text;
}

QString discontinuedText(const QMap<QString, QString>& exclusions) {
    QString text;
    // The map is sorted by key, so the lines come out in that order and not as they were typed.
    for (auto it = exclusions.cbegin(); it != exclusions.cend(); ++it)
        text += it.key() + u'\n';
    return text;
}

QMap<QString, QString> discontinuedFrom(const QString& text) {
    QMap<QString, QString> out;
    QStringList seen;
    for (QString line : splitTextLines(text)) {
        // Spaces inside the line go too, before the comparison, so "B 5200" and "b5200" count as
        // the same number and the first spelling is kept.
        line.remove(u' ');
        if (line.trimmed().isEmpty()) continue;
        if (seen.contains(line, Qt::CaseInsensitive)) continue;
        seen.append(line);
        out.insert(line, line);
    }
    return out;
}

} // namespace PrefsThreadSets
