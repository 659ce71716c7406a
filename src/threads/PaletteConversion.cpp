#include "threads/PaletteConversion.h"

#include "chart/Chart.h"
#include "threads/ColourDistance.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace PaletteConversion {

namespace {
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

int nearestThread(const QColor& colour, const QString& number, const QList<ThreadEntry>& list,
                  bool colourOnly) {
    int chosen = -1;
    int best = 9999;
    const QString key = withoutSpaces(number);
    for (int j = 0; j < list.size(); ++j) {
        const ThreadEntry& row = list[j];
        const int score = threads::singlePrecisionScore(row.colour, colour);
        if (score < best) {
            best = score;
            chosen = j;
        }
        if (!colourOnly && withoutSpaces(row.number).compare(key, Qt::CaseInsensitive) == 0) return j;
        if (row.colour.rgb() == colour.rgb()) return j;
    }
    return chosen;
}

bool convertPalette(Chart& chart, const QList<ThreadEntry>& list, bool colourOnly) {
    if (list.isEmpty()) return false;
    for (int i = 1; i <= lastEntry(chart); ++i) {
        const auto s = size_t(i);
        const int j = nearestThread(chart.palRGB[s], chart.palNumber[s], list, colourOnly);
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
    for (int i = 1; i <= lastEntry(chart); ++i) {
        const auto s = size_t(i);
        const int j = nearestThread(chart.palRGB[s], chart.palNumber[s], list, false);
        chart.palInfo[s] = j < 0 ? QString() : list[j].number;
    }
}

QByteArray addToThreadList(const QByteArray& existing, const QList<ThreadEntry>& threads) {
    QStringList order;
    QHash<QString, QString> rest;
    auto put = [&](const QString& key, const QString& value) {
        if (!rest.contains(key)) order.append(key);
        rest.insert(key, value);
    };
    QString text = QString::fromUtf8(existing);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (const QString& line : std::as_const(lines)) {
        const qsizetype comma = line.indexOf(u',');
        const QString key = comma < 0 ? line : line.left(comma);
        if (!key.contains(QLatin1String("STOP"), Qt::CaseInsensitive))
            put(key, comma < 0 ? QString() : line.mid(comma));
        if (key.compare(QLatin1String("STOP"), Qt::CaseInsensitive) == 0) break;
    }
    for (const ThreadEntry& t : threads) {
        const QColor c = t.colour;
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
