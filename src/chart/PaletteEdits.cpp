/*
 * Changes the palette as a whole and estimates thread use. Merging colours takes two steps in a
 * fixed order: SearchReplace first moves the chart's use of one slot to another, then a single
 * removeunused call at the end tidies the palette, so slot numbers stay steady while the loops
 * run. The loops over the palette start at slot 1 and leave slot 0 alone, since index 0 stands for
 * no stitch in the cell planes.
 */
#include "chart/PaletteEdits.h"

#include "chart/Chart.h"
#include "chart/StitchEdits.h"

#include <algorithm>
#include <cmath>

namespace {
// Clamped so that a bad palTotalcols cannot lead the loops outside the palette arrays; with 0 they
// do not run.
int lastEntry(const Chart& chart) {
    return std::clamp(chart.palTotalcols, 0, Chart::kPaletteSlots - 1);
}

// HSV hue as a fraction of a turn; a grey counts as red (0), as in thread matching.
double hue(const QColor& c) {
    const double h = c.hsvHueF();
    return h < 0 ? 0.0 : h;
}

QString withoutSpaces(QString text) {
    return text.remove(u' ');
}
} // namespace

// Sum of the channel differences plus ten times the hue difference, cut to an int. Pure red
// against pure green gives 255 + 255 + 10 * 1/3, so 513; black against white gives 765, as both
// count as hue 0.
int reductionScore(const QColor& a, const QColor& b) {
    const double d = std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                     std::abs(a.blue() - b.blue()) + 10.0 * std::abs(hue(a) - hue(b));
    return int(d);
}

ReduceResult reducePalette(Chart& chart, PaletteCounts counts) {
    return reducePalette(chart, counts, designArea(chart));
}

ReduceResult reducePalette(Chart& chart, PaletteCounts counts, const CellArea& area) {
    ReduceResult result;
    const int total = lastEntry(chart);
    // Aims to merge away about a tenth of the entries: 40 give a target of 36 and so at most four
    // merges.
    const int target = int(total * 0.9);
    if (target < kReduceFloor) {
        result.outcome = ReduceResult::TooFew;
        return result;
    }
    for (int n = total; target < n; --n) {
        // Finds the least used entry that is used at all; on equal counts the lowest slot wins.
        int c = 0;
        qint64 best = 10000000;
        for (int i = 1; i <= total; ++i)
            if (counts[size_t(i)] >= 1 && counts[size_t(i)] < best) {
                c = i;
                best = counts[size_t(i)];
            }
        if (c == 0) break;
        int f = 0;
        // Above the highest possible score (765 for the channels and less than 10 for the hue), so
        // the first other entry is always accepted and f stays 0 only when there is none.
        int bestScore = 1000;
        for (int k = 1; k <= total; ++k) {
            if (k == c) continue;
            const int score = reductionScore(chart.palRGB[size_t(c)], chart.palRGB[size_t(k)]);
            if (score < bestScore) {
                bestScore = score;
                f = k;
            }
        }
        if (f == 0) break;
        SearchReplace(chart, c, f, false, area);
        result.merges.append({c, f});
        // The large count puts the merged entry behind those with fewer stitches when the next
        // least used one is sought.
        counts[size_t(c)] = 1000000;
    }
    if (result.merges.isEmpty()) {
        result.outcome = ReduceResult::NothingUsed;
        return result;
    }
    removeunused(chart);
    return result;
}

// Numbers match without regard to spaces or case, so "B 52" equals "b52"; empty ones are skipped.
// Each entry merges into the nearest lower match, so equal entries at 7, 5 and 2 go from 7 to 5
// and then from 5 to 2.
bool removeDuplicateThreads(Chart& chart) {
    bool found = false;
    for (int a = lastEntry(chart); a >= 2; --a) {
        const QString key = withoutSpaces(chart.palNumber[size_t(a)]);
        if (key.isEmpty()) continue;
        for (int n = a - 1; n >= 1; --n) {
            if (withoutSpaces(chart.palNumber[size_t(n)]).compare(key, Qt::CaseInsensitive) != 0) continue;
            SearchReplace(chart, a, n);
            chart.palNumber[size_t(a)] = QStringLiteral("DELETE");
            found = true;
            break;
        }
    }
    if (found) removeunused(chart);
    return found;
}

void clearPalette(Chart& chart) {
    // A default-built chart supplies the initial values. Stitches, lines and marks keep their
    // colour indexes.
    const Chart blank;
    chart.palNumber = blank.palNumber;
    chart.palName = blank.palName;
    chart.palRGB = blank.palRGB;
    chart.palrgbalt = blank.palrgbalt;
    chart.palRGBBlend = blank.palRGBBlend;
    chart.palInfo = blank.palInfo;
    chart.palStrands = blank.palStrands;
    chart.palSymbol = blank.palSymbol;
    chart.PalDashPat = blank.PalDashPat;
    chart.PalColorways = blank.PalColorways;
    chart.palTotalcols = blank.palTotalcols;
}

// Returns stitches, lines and marks removed together; a split cell that loses both halves counts
// twice. A negative last acts as 0, which clears every colour above index 0.
qint64 clearColoursAbove(Chart& chart, int last) {
    last = std::max(last, 0);
    qint64 removed = 0;
    std::uint8_t* s1 = chart.Stitches1.data();
    std::uint8_t* s2 = chart.Stitches2.data();
    std::uint8_t* dir = chart.StitchesDir.data();
    for (int j = 0; j < CellPlane::kSize; ++j) {
        // Stitches2 is looked at only in split cells, the ones with a direction set.
        const bool split = dir[j] != 0;
        if (s1[j] > last) {
            s1[j] = 0;
            ++removed;
        }
        if (split && s2[j] > last) {
            s2[j] = 0;
            ++removed;
        }
        // A split cell that lost both halves is an empty cell; one half left stays a half stitch.
        if (split && s1[j] == 0 && s2[j] == 0) dir[j] = 0;
    }
    // Keys are gathered first and removed afterwards, because a removal can compact the dictionary
    // and invalidate the running iterators. Reading through as_const also leaves the revision
    // alone when nothing is removed.
    QStringList lines;
    for (const auto& [key, line] : std::as_const(chart.colBackStitches))
        if (line.cul > last) lines.append(key);
    for (const QString& key : std::as_const(lines))
        chart.colBackStitches.remove(key);
    QStringList knots;
    for (const auto& [key, knot] : std::as_const(chart.colKnots))
        if (knot.Cul > last) knots.append(key);
    for (const QString& key : std::as_const(knots))
        chart.colKnots.remove(key);
    return removed + lines.size() + knots.size();
}

void setAlternateColours(Chart& chart, const std::optional<QColor>& colour) {
    for (int i = 1; i <= lastEntry(chart); ++i)
        chart.palrgbalt[size_t(i)] = colour ? *colour : chart.palRGB[size_t(i)];
}

// All or nothing: one valid alternate that is not black means the set is in use, and nothing is
// changed. Returns whether any alternate really differed from its main colour.
bool fillBlackAlternativeColours(Chart& chart) {
    const int last = lastEntry(chart);
    for (int i = 1; i <= last; ++i) {
        const QColor& alt = chart.palrgbalt[size_t(i)];
        if (alt.isValid() && alt.rgb() != QColor(Qt::black).rgb()) return false;
    }
    bool changed = false;
    for (int i = 1; i <= last; ++i) {
        changed = changed || chart.palrgbalt[size_t(i)] != chart.palRGB[size_t(i)];
        chart.palrgbalt[size_t(i)] = chart.palRGB[size_t(i)];
    }
    return changed;
}

// Each channel rises by 10 and stops at 255, so (250, 100, 0) becomes (255, 110, 10). The blend is
// dropped and the alternate follows the new colour.
void brightenPalette(Chart& chart) {
    for (int i = 1; i <= lastEntry(chart); ++i) {
        const QColor c = chart.palRGB[size_t(i)];
        const QColor lighter(std::min(255, c.red() + 10), std::min(255, c.green() + 10),
                             std::min(255, c.blue() + 10));
        chart.palRGB[size_t(i)] = lighter;
        chart.palRGBBlend[size_t(i)].reset();
        chart.palrgbalt[size_t(i)] = lighter;
    }
}

// Cuts the number from " [+" on, so "12 [+34]" becomes "12", and drops the blend colour; palRGB
// keeps its value.
void unblendEntry(Chart& chart, int i) {
    if (i < 0 || i >= Chart::kPaletteSlots) return;
    QString& number = chart.palNumber[size_t(i)];
    const qsizetype at = number.indexOf(QLatin1String(" [+"));
    if (at >= 0) number.truncate(at);
    chart.palRGBBlend[size_t(i)].reset();
}

// Never shows less than 0.1: 100 inches would round to that anyway, and 10 inches is raised to it.
QString skeinText(double strandInches, const QLocale& locale) {
    constexpr double strandInchesPerSkein = 1889.7;
    QString figure = QString::number(std::max(0.1, strandInches / strandInchesPerSkein), 'f', 1);
    // Formatting 0.5 shows the locale's decimal sign without any group separator that could be
    // mistaken for it.
    if (locale.toString(0.5).contains(u',')) figure.replace(figure.indexOf(u'.'), 1, u',');
    return figure + QStringLiteral(" skeins");
}

// Lengths come in as inches. Skeins always count every strand, while the shown length does so only
// with multiplyByStrands. For 10 stitches of 0.5 inch with 2 strands and no multiplying, the
// length is 5 / 36, shown as ".14 yd.", and the skeins are worked out from 10 inches. Amounts too
// small to show become "-".
ThreadEstimate estimateThread(double stitches, double knots, double backstitchInches, double stitchLength,
                              double knotLength, qint64 strands, bool multiplyByStrands, bool metric,
                              const QLocale& locale) {
    ThreadEstimate e;
    const double inches = stitches * stitchLength + knots * knotLength + backstitchInches;
    double length = multiplyByStrands ? inches * double(strands) : inches;
    const double strandLength = inches * double(strands);
    e.skeins = strandLength > 0.001 ? skeinText(strandLength, locale) : QStringLiteral("-");
    const QString unit = metric ? QStringLiteral(" cm") : QStringLiteral(" yd.");
    length = metric ? length * 2.54 : length / 36.0;
    if (length > 0.01) {
        QString figure = QString::number(length, 'f', 2);
        if (figure.startsWith(QLatin1String("0."))) figure.remove(0, 1); // "#.00" shows no leading zero
        e.length = figure + unit;
    } else {
        e.length = QStringLiteral("-");
    }
    return e;
}

