/*
 * Turns the texts of one palette entry into the values an editor shows and back again. The dash,
 * colourway and override functions are pure text conversions: each reader accepts short or
 * malformed text by falling back to an empty or default result, and each writer builds the form
 * its reader expects. The colourway functions go through colourwayFields to split and joined to
 * put together, and the override functions share the key made by overrideKey. The last functions
 * copy an entry between the chart's parallel arrays and a plain record, with the index held inside
 * the arrays by slot.
 */
#include "chart/PaletteEntryEdits.h"

#include "base/Preferences.h"
#include "chart/Chart.h"

#include <algorithm>

namespace {

// A character that is not a digit counts as 0, which dashRowsOf then reads as no dash or no gap.
int digitOf(QChar c) {
    return c.isDigit() ? c.digitValue() : 0;
}

// Clamps instead of failing: -1 addresses slot 0 and an index past the end the last slot, so a
// caller with a wrong index edits a real entry.
std::size_t slot(int index) {
    return std::size_t(std::clamp(index, 0, Chart::kPaletteSlots - 1));
}

} // namespace

QString withoutDirectionMark(const QString& number) {
    QString shown = number;
    if (const qsizetype at = shown.indexOf(kDirectionMark); at >= 0) shown.remove(at, 1);
    return shown;
}

bool hasDirectionMark(const QString& number) {
    return number.startsWith(kDirectionMark);
}

// Uses just the first and last characters. "35" gives rows 2 and 5; the single character "4"
// serves as both, giving rows 3 and 4. An empty pattern gives dash row 0 and gap row 0, not -1.
DashRows dashRowsOf(const QString& pattern) {
    if (pattern.isEmpty()) return {};
    const int dash = digitOf(pattern.front());
    return {dash <= 0 ? -1 : std::min(dash - 1, 5), std::min(digitOf(pattern.back()), 5)};
}

QString dashPatternOf(const QString& onCaption, int offRow) {
    // The gap has to stay a single digit because dashRowsOf looks at the last character alone,
    // hence the cap at 9.
    if (offRow <= 0) return {};
    return onCaption + QString::number(std::min(offRow, 9));
}

// With onRow 2, offRow 1, h 4 and width 30, the dash is 12 and the gap 4, so the result is 12, 4,
// 12, 4. The last pair may reach past width, and a width of 0 or less gives an empty list.
QList<int> dashPreviewRuns(int onRow, int offRow, int h, int width) {
    QList<int> runs;
    const int dash = (std::max(onRow, 0) + 1) * std::max(h, 1);
    const int gap = std::max(offRow, 0) * std::max(h, 1);
    for (int x = 0; x < width;) {
        runs << dash << gap;
        x += dash + gap;
    }
    return runs;
}

QStringList colourwayFields(const QString& text) {
    // The three added separators guarantee at least four fields, so indexing 0 to 3 is valid even
    // for an empty text; joined cuts the surplus off again.
    return (text + QString(3, kColourwaySeparator)).split(kColourwaySeparator);
}

QString colourwayLabel(const QString& text, int k) {
    const QStringList fields = colourwayFields(text);
    if (k < 1 || k > 3 || fields[k].isEmpty()) return {};
    // Skips the ten characters of "&h" and the eight digits; a shorter field yields an empty
    // label.
    return fields[k].mid(10);
}

std::optional<QColor> colourwayColour(const QString& text, int k) {
    const QStringList fields = colourwayFields(text);
    if (k < 1 || k > 3 || fields[k].size() < 10 ||
        !fields[k].startsWith(QStringLiteral("&h"), Qt::CaseInsensitive))
        return std::nullopt;
    bool ok = false;
    const uint value = fields[k].mid(2, 8).toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    // The top two digits are masked away: "&h00FF8000" gives red 255, green 128, blue 0.
    return QColor::fromRgb(value & 0xFFFFFFu);
}

QString colourwayColourText(const QColor& colour) {
    // QColor::rgb carries alpha in its top byte. Masking it and padding to eight digits keeps the
    // colour part exactly ten characters, the width the label readers count on.
    return QStringLiteral("&h") +
           QStringLiteral("%1").arg(colour.rgb() & 0xFFFFFFu, 8, 16, QLatin1Char('0')).toUpper();
}

namespace {

QString joined(QStringList fields) {
    while (fields.size() < 4)
        fields << QString();
    return fields.mid(0, 4).join(kColourwaySeparator);
}

} // namespace

QString withColourway(const QString& text, int k, const QColor& colour, const QString& label,
                      const QColor& entryColour, const QString& entryNumber) {
    if (k < 1 || k > 3) return text;
    QStringList fields = colourwayFields(text);
    if (fields[0].isEmpty()) fields[0] = colourwayColourText(entryColour) + entryNumber;
    fields[k] = colourwayColourText(colour) + (label.isEmpty() ? QStringLiteral("?") : label);
    return joined(fields);
}

QString withColourwayLabel(const QString& text, int k, const QString& label, const QColor& shownColour,
                           const QString& entryNumber) {
    if (k < 1 || k > 3) return text;
    QStringList fields = colourwayFields(text);
    if (fields[0].isEmpty()) fields[0] = colourwayColourText(shownColour) + entryNumber;
    // Keeps the first ten characters, the colour, and replaces what follows. Unlike withColourway,
    // an empty label stays empty here.
    fields[k] = (fields[k].isEmpty() ? colourwayColourText(shownColour) : fields[k].left(10)) + label;
    return joined(fields);
}

QString overrideKey(const QString& number) {
    QString key = number;
    key.remove(u' ');
    key.remove(u',');
    key.remove(u'\n');
    key.remove(u'\r');
    return key;
}

int inkRowOf(const QMap<QString, QString>& overrides, const QString& number) {
    const auto found = overrides.constFind(overrideKey(number));
    if (found == overrides.constEnd()) return 0;
    const QStringList fields = found.value().split(u'~');
    if (fields.size() < 2) return 0;
    if (fields[1].compare(QStringLiteral("B"), Qt::CaseInsensitive) == 0) return 1;
    if (fields[1].compare(QStringLiteral("W"), Qt::CaseInsensitive) == 0) return 2;
    return 0;
}

void setInkChoice(QMap<QString, QString>& overrides, const QString& number, qint64 symbol, int row) {
    const QString key = overrideKey(number);
    const QString prefix = QString::number(symbol) + u'~';
    switch (row) {
    case 0:
        overrides.remove(key);
        break;
    case 1:
        overrides.insert(key, prefix + u'B');
        break;
    case 2:
        overrides.insert(key, prefix + u'W');
        break;
    default:
        break;
    }
}

bool rememberSymbol(QMap<QString, QString>& overrides, const QString& number, qint64 symbol) {
    const QString key = overrideKey(number);
    QString ink;
    if (const auto found = overrides.constFind(key); found != overrides.constEnd()) {
        const qsizetype tilde = found.value().indexOf(u'~');
        // This leaves before the insert, so the old value is untouched. Otherwise "12~B" with
        // symbol 40 becomes "40~B", and a thread without an entry gets "40~".
        if (tilde < 0) return false;
        ink = found.value().mid(tilde + 1);
    }
    overrides.insert(key, QString::number(symbol) + u'~' + ink);
    return true;
}

QString symbolOverridesText(const QMap<QString, QString>& overrides) {
    QString text;
    for (auto it = overrides.cbegin(); it != overrides.cend(); ++it) {
        QString value = it.value();
        // Commas go before the "~" is turned into one, or the new separator would be removed too.
        // Key "310" with "12~B" becomes the line "310,12,B".
        value.remove(u',');
        value.remove(u'\n');
        value.remove(u'\r');
        const qsizetype tilde = value.indexOf(u'~');
        if (tilde >= 0) value[tilde] = u',';
        text += overrideKey(it.key()) + u',' + value + u'\n';
    }
    return text;
}

QMap<QString, QString> readSymbolOverrides(const QString& text) {
    QMap<QString, QString> overrides;
    for (const QString& line : splitTextLines(text)) {
        if (line.isEmpty()) continue;
        const QStringList fields = (line + QStringLiteral(",,,")).split(u',');
        // A short line such as "310,12" yields "12~", a value with an empty ink. When a key occurs
        // twice, the later line wins.
        overrides.insert(fields[0], fields[1] + u'~' + fields[2]);
    }
    return overrides;
}

void writeEntryTexts(Chart& chart, int index, const EntryTexts& texts) {
    const std::size_t s = slot(index);
    chart.palNumber[s] =
        (chart.bIsPlastic && texts.reversed ? QString(kDirectionMark) : QString()) + texts.number;
    chart.palName[s] = texts.name;
    chart.palInfo[s] = texts.info;
    chart.palStrands[s] = texts.strands;
    chart.PalDashPat[s] = texts.dashPattern;
}

PaletteEntry paletteEntry(const Chart& chart, int index) {
    const std::size_t s = slot(index);
    // Aggregate initialisation goes by position, so this order must match the member order of
    // PaletteEntry; several neighbours share a type and a swap would still compile.
    return {chart.palNumber[s],  chart.palName[s],      chart.palInfo[s],
            chart.PalDashPat[s], chart.PalColorways[s], chart.palRGB[s],
            chart.palrgbalt[s],  chart.palStrands[s],   chart.palSymbol[s]};
}

void restorePaletteEntry(Chart& chart, int index, const PaletteEntry& e) {
    const std::size_t s = slot(index);
    chart.palNumber[s] = e.number;
    chart.palName[s] = e.name;
    chart.palInfo[s] = e.info;
    chart.PalDashPat[s] = e.dash;
    chart.PalColorways[s] = e.colourways;
    chart.palRGB[s] = e.rgb;
    chart.palrgbalt[s] = e.alt;
    chart.palStrands[s] = e.strands;
    chart.palSymbol[s] = e.symbol;
}

bool operator==(const PaletteEntry& a, const PaletteEntry& b) {
    return a.number == b.number && a.name == b.name && a.info == b.info && a.dash == b.dash &&
           a.colourways == b.colourways && a.rgb == b.rgb && a.alt == b.alt && a.strands == b.strands &&
           a.symbol == b.symbol;
}
