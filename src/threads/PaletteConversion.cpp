/*
 * Matches palette entries to a thread list and merges threads into a list's text. Both palette
 * functions prepare the list once as a ReadyList and ask it for a row index per entry, then copy
 * from the caller's list at that index, so the two must keep the same order. Merging works on text
 * alone: existing lines and added threads go through one keyed store that remembers first
 * positions and latest values.
 */
#include "threads/PaletteConversion.h"

#include "chart/Chart.h"
#include "threads/ColourDistance.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace PaletteConversion {

namespace {
// The loops start at 1, so slot 0 is left alone and a negative count means no entries; the upper
// bound keeps the index inside the palette arrays.
int lastEntry(const Chart& chart) {
    return std::clamp(chart.palTotalcols, 0, Chart::kPaletteSlots - 1);
}

QString withoutSpaces(QString text) {
    return text.remove(u' ');
}

QString listSafe(QString text) {
    for (QChar c : {QChar(u'"'), QChar(u','), QChar(u'\r'), QChar(u'\n')})
        text.remove(c);
    return text;
}
} // namespace

namespace {
// The list's colours, terms and numbers without spaces, taken once for all of a palette's entries.
class ReadyList {
public:
    explicit ReadyList(const QList<ThreadEntry>& list) {
        rows_.reserve(std::size_t(list.size()));
        for (const ThreadEntry& row : list)
            rows_.push_back({row.colour.rgb(), threads::termsOf(row.colour), withoutSpaces(row.number)});
    }

    // Scans in list order and stops at the first row that matches by number or by exact colour,
    // whichever row comes first: an exact colour in row 3 wins over the same number in row 8.
    // Without such a row the lowest score decides.
    int nearest(const QColor& colour, const QString& number, bool colourOnly) const {
        int chosen = -1;
        // Above any possible score (under 775), so the first row is always taken and -1 is left
        // only for an empty list.
        int best = 9999;
        const QString key = withoutSpaces(number);
        const QRgb rgb = colour.rgb();
        const threads::ColourTerms terms = threads::termsOf(colour);
        for (std::size_t j = 0; j < rows_.size(); ++j) {
            const Row& row = rows_[j];
            const int score = threads::singlePrecisionScore(row.terms, terms);
            if (score < best) {
                best = score;
                chosen = int(j);
            }
            if (!colourOnly && row.key.compare(key, Qt::CaseInsensitive) == 0) return int(j);
            if (row.rgb == rgb) return int(j);
        }
        return chosen;
    }

private:
    struct Row {
        QRgb rgb;
        threads::ColourTerms terms;
        QString key;
    };
    std::vector<Row> rows_;
};
} // namespace

int nearestThread(const QColor& colour, const QString& number, const QList<ThreadEntry>& list,
                  bool colourOnly) {
    return ReadyList(list).nearest(colour, number, colourOnly);
}

bool convertPalette(Chart& chart, const QList<ThreadEntry>& list, bool colourOnly) {
    if (list.isEmpty()) return false;
    const ReadyList ready(list);
    for (int i = 1; i <= lastEntry(chart); ++i) {
        const auto s = size_t(i);
        // Never -1, as an empty list has already returned. The entry's old colour and number are
        // read here, before the lines below overwrite them.
        const int j = ready.nearest(chart.palRGB[s], chart.palNumber[s], colourOnly);
        const ThreadEntry& row = list[j];
        chart.palRGB[s] = row.colour;
        chart.palrgbalt[s] = row.colour;
        chart.palName[s] = row.name;
        chart.palNumber[s] = row.number;
        chart.palRGBBlend[s].reset();
        chart.palInfo[s].clear();
        chart.PalColorways[s].clear();
    }
    return true;
}

void putNumbersIntoComments(Chart& chart, const QList<ThreadEntry>& list) {
    const ReadyList ready(list);
    for (int i = 1; i <= lastEntry(chart); ++i) {
        const auto s = size_t(i);
        const int j = ready.nearest(chart.palRGB[s], chart.palNumber[s], false);
        chart.palInfo[s] = j < 0 ? QString() : list[j].number;
    }
}

QByteArray addToThreadList(const QByteArray& existing, const QList<ThreadEntry>& threads) {
    QStringList order;
    QHash<QString, QString> rest;
    // A key seen again keeps its first place in the order but takes the new value, so an added
    // thread replaces its old line where that stood.
    auto put = [&](const QString& key, const QString& value) {
        if (!rest.contains(key)) order.append(key);
        rest.insert(key, value);
    };
    QString text = QString::fromUtf8(existing);
    // The pair goes first; replacing lone carriage returns first would turn each CR LF into two
    // line ends.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    // A final line end leaves an empty last piece, and so does empty input; kept, it would become
    // a line with an empty key.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (const QString& line : std::as_const(lines)) {
        const qsizetype comma = line.indexOf(u',');
        const QString key = comma < 0 ? line : line.left(comma);
        // The value keeps its leading comma, so key and value join back into the line as it was.
        // The old closing line is not carried over: added threads would land after it, where
        // reading has already stopped.
        if (!key.contains(QLatin1String("STOP"), Qt::CaseInsensitive))
            put(key, comma < 0 ? QString() : line.mid(comma));
        if (key.compare(QLatin1String("STOP"), Qt::CaseInsensitive) == 0) break;
    }
    for (const ThreadEntry& t : threads) {
        const QColor c = t.colour;
        // Red is the lowest byte, unlike in QRgb: (255, 128, 0) gives 255 + 256 * 128 = 33023.
        const qint64 value = qint64(c.red()) + 256 * qint64(c.green()) + 65536 * qint64(c.blue());
        put(u'"' + listSafe(t.number) + u'"',
            QStringLiteral(",\"") + listSafe(t.name) + QStringLiteral("\",") + QString::number(value));
    }
    QString out;
    for (const QString& key : std::as_const(order))
        out += key + rest.value(key) + u'\n';
    out += QStringLiteral("\"STOP\",\"\",0\n");
    return out.toUtf8();
}

} // namespace PaletteConversion
