/*
 * Turns a property list into the rows of a grid and checks what the user types into a cell.
 * buildInspectorRows splits the tab-separated entries into section and property rows, remembering
 * each entry's place in the list, then attaches the help texts. commitCellEdit takes a row's type
 * number and returns the text to show with the value to store, using the locale-aware number and
 * date readers above it.
 */
#include "windows/InspectorRows.h"

#include "app/classProperties.h"

#include <QDate>

#include <cmath>

namespace {

constexpr QChar kTab = u'\t';

int typeNumber(const QString& field) {
    const double t = classProperties::plainNumber(field);
    // Written as a negated comparison so that NaN also ends up as 0; the bound keeps the cast
    // within int.
    if (!(std::abs(t) < 2.0e9)) return 0;
    return int(std::trunc(t));
}

// A number in either "." or the locale's form; nullopt for anything else.
std::optional<double> numberOf(const QString& text, const QLocale& locale) {
    bool ok = false;
    const QString t = text.trimmed();
    // The "." form is tried first, so "1.5" is one and a half even in a locale where "." groups
    // thousands.
    double v = QLocale::c().toDouble(t, &ok);
    if (ok && std::isfinite(v)) return v;
    v = locale.toDouble(t, &ok);
    if (ok && std::isfinite(v)) return v;
    return std::nullopt;
}

// A date in the locale's short form, two-digit years put into 1951..2050.
QDate dateOf(const QString& text, const QLocale& locale) {
    const QString shortFormat = locale.dateFormat(QLocale::ShortFormat);
    QString twoDigits = shortFormat;
    // Both year lengths are derived from the one locale format: "dd.MM.yy" also yields
    // "dd.MM.yyyy".
    twoDigits.replace(QStringLiteral("yyyy"), QStringLiteral("yy"));
    QString fourDigits = twoDigits;
    fourDigits.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    const QString t = text.trimmed();
    QDate d = locale.toDate(t, fourDigits);
    // A year below 100 means two digits were read as a full year, so the text is read again with
    // the short form.
    if (d.isValid() && d.year() >= 100) return d;
    d = locale.toDate(t, twoDigits);
    if (!d.isValid()) return {};
    // Only the last two digits count, whatever century the parser chose: 50 becomes 2050 and 51
    // becomes 1951.
    const int yy = ((d.year() % 100) + 100) % 100;
    return QDate(yy <= 50 ? 2000 + yy : 1900 + yy, d.month(), d.day());
}

} // namespace

QString InspectorRow::rowTag(bool helpTags) const {
    if (isSection) return QStringLiteral("C");
    QString tag = QStringLiteral("P%1").arg(index, 3, 10, QChar(u'0'));
    if (helpTags) tag += help;
    return tag;
}

QList<InspectorRow> buildInspectorRows(const classProperties& list) {
    QList<InspectorRow> rows;
    QStringList helps;
    QString previous = QStringLiteral("*");
    for (int k = 0; k < list.ItemCount(); ++k) {
        const QString entry = list.Get(k);
        const QStringList f = entry.split(kTab);
        // value() gives an empty string for a missing field, so a short entry can't read out of
        // range.
        const int type = typeNumber(f.value(2));
        if (type == classProperties::HelpText) {
            // Help is held back until all rows exist, since it may precede the row it names.
            helps.append(entry);
            continue;
        }
        const QString section = f.value(0);
        if (section.compare(previous, Qt::CaseInsensitive) != 0) {
            previous = section;
            InspectorRow s;
            s.isSection = true;
            s.name = section;
            rows.append(s);
        }
        InspectorRow r;
        r.name = f.value(1);
        // Counts help entries too, so the numbers of neighbouring rows can have gaps.
        r.index = k;
        r.section = section;
        r.valueTag = f.value(3);
        r.type = type;
        switch (type) {
        case classProperties::Boolean:
            r.checkBox = true;
            r.checked = r.valueTag.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
            break;
        case classProperties::ChoiceList:
            r.valueText = List_Item(r.valueTag);
            break;
        case classProperties::None:
        case classProperties::Colour:
            break;
        default:
            r.valueText = r.valueTag;
            r.editable = true;
        }
        rows.append(r);
    }
    for (const QString& entry : helps) {
        const QStringList f = entry.split(kTab);
        // The first character of a help entry's section is dropped before comparing.
        const QString section = f.value(0).mid(1);
        const QString key = f.value(1);
        for (InspectorRow& r : rows) {
            if (r.isSection || r.section.compare(section, Qt::CaseInsensitive) != 0 ||
                r.name.compare(key, Qt::CaseInsensitive) != 0)
                continue;
            r.help = f.value(3).replace(u'^', u'\n').trimmed();
            break;
        }
    }
    return rows;
}

CellCommit commitCellEdit(int type, const QString& entry, const QString& oldValue, const QLocale& locale) {
    switch (type) {
    case classProperties::Text:
        return {entry, entry};
    case classProperties::Integer:
    case classProperties::Single:
    case classProperties::Double: {
        const QString typed = entry.isEmpty() ? QStringLiteral("0") : entry;
        const QString previous = oldValue.isEmpty() ? QStringLiteral("0") : oldValue;
        const auto v = numberOf(typed, locale);
        if (!v) return {previous, {}};
        if (type == classProperties::Integer) {
            // "2.5" is refused rather than rounded, and the limit keeps the cast inside the qint64
            // range.
            if (*v != std::trunc(*v) || std::abs(*v) >= 9.0e18) return {previous, {}};
            return {typed, QVariant::fromValue(qint64(*v))};
        }
        if (type == classProperties::Single) return {typed, QVariant::fromValue(float(*v))};
        return {typed, QVariant::fromValue(*v)};
    }
    case classProperties::Date: {
        const QDate d = dateOf(entry, locale);
        // An unreadable date puts the old text back and stores nothing.
        if (!d.isValid()) return {oldValue, {}};
        return {locale.toString(d, QLocale::ShortFormat), d};
    }
    default:
        return {entry, {}};
    }
}
