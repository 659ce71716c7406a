#include "app/classProperties.h"

#include <QLocale>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace {

constexpr QChar kTab = u'\t';

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool sameText(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

qint64 toWhole(double n) {
    if (std::isnan(n)) return 0;
    const double t = std::trunc(n);
    if (t <= double(std::numeric_limits<qint64>::min())) return std::numeric_limits<qint64>::min();
    if (t >= double(std::numeric_limits<qint64>::max())) return std::numeric_limits<qint64>::max();
    return qint64(t);
}

int typeOf(QStringView field) {
    const qint64 t = toWhole(classProperties::plainNumber(field));
    return int(std::clamp<qint64>(t, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The short date form of the user's locale, with a four-digit year so that a date reads back as
// itself whatever its century.
QString dateFormat() {
    QString f = QLocale().dateFormat(QLocale::ShortFormat);
    if (!f.contains(QStringLiteral("yyyy"))) f.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return f;
}

QString colourText(const QColor& c) {
    return QStringLiteral("&H%1%2%3")
        .arg(c.red(), 2, 16, QChar(u'0'))
        .arg(c.green(), 2, 16, QChar(u'0'))
        .arg(c.blue(), 2, 16, QChar(u'0'))
        .toUpper();
}

QColor colourFrom(const QString& text) {
    auto channel = [&](int from) {
        const qint64 v = toWhole(classProperties::plainNumber(QStringLiteral("&h") + text.mid(from, 2)));
        return int(std::clamp<qint64>(v, 0, 255));
    };
    return QColor(channel(2), channel(4), channel(6));
}

QString folderText(const QFileInfo& item) {
    return item.exists() ? item.absoluteFilePath() : QString();
}

// Blanks and line ends around a line go; Tabs stay, so an empty last field survives.
QString trimLine(const QString& line) {
    auto blank = [](QChar c) { return c == u' ' || c == u'\r' || c == u'\n' || c == u'\f' || c == u'\v'; };
    qsizetype b = 0, e = line.size();
    while (b < e && blank(line[b]))
        ++b;
    while (e > b && blank(line[e - 1]))
        --e;
    return line.mid(b, e - b);
}

} // namespace

classProperties::classProperties(QObject* parent) : QObject(parent) {
    Clear();
}

double classProperties::plainNumber(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == kTab))
        ++i;
    if (i + 1 < text.size() && text[i] == u'&' && (text[i + 1] == u'h' || text[i + 1] == u'H')) {
        double v = 0;
        for (i += 2; i < text.size(); ++i) {
            const int d = QStringLiteral("0123456789abcdef").indexOf(text[i].toLower());
            if (d < 0) break;
            v = v * 16 + d;
        }
        return v;
    }
    const qsizetype start = i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
    const qsizetype digitsFrom = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    qsizetype digits = i - digitsFrom;
    if (i < text.size() && text[i] == u'.') {
        const qsizetype f = ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        digits += i - f;
    }
    if (digits == 0) return 0;
    qsizetype end = i;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < text.size() && (text[j] == u'-' || text[j] == u'+')) ++j;
        const qsizetype expFrom = j;
        while (j < text.size() && isDigit(text[j]))
            ++j;
        if (j > expFrom) end = j;
    }
    QString number = text.mid(start, end - start).toString();
    if (number.endsWith(u'.')) number.chop(1);
    if (number.startsWith(u'.') || number.startsWith(QStringLiteral("-.")) ||
        number.startsWith(QStringLiteral("+.")))
        number.insert(number.indexOf(u'.'), u'0');
    return QLocale::c().toDouble(number);
}

namespace {
// Field n of an entry without splitting the whole text (values can be long); nullopt past the end.
std::optional<QStringView> fieldOf(const QString& entry, int n) {
    qsizetype start = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype tab = entry.indexOf(kTab, start);
        if (tab < 0) return std::nullopt;
        start = tab + 1;
    }
    const qsizetype end = entry.indexOf(kTab, start);
    return QStringView(entry).mid(start, end < 0 ? -1 : end - start);
}
bool sameField(const QString& entry, int n, const QString& text) {
    const auto f = fieldOf(entry, n);
    return f && f->compare(text, Qt::CaseInsensitive) == 0;
}
} // namespace

int classProperties::find(const QString& section, const QString& key) const {
    for (int i = 0; i < xPropList.size(); ++i)
        if (sameField(xPropList[i], 0, section) && sameField(xPropList[i], 1, key)) return i;
    return -1;
}

void classProperties::Clear() {
    xPropList.clear();
}

QString classProperties::Get(int index) const {
    if (index < 0 || index >= xPropList.size()) return {};
    return xPropList[index];
}

QString classProperties::Get(const QString& section, const QString& key, const QString& defaultValue) const {
    const int i = find(section, key);
    return i < 0 ? defaultValue : xPropList[i].split(kTab).value(3);
}

QVariant classProperties::Get(const QString& section, const QString& key) const {
    const int i = find(section, key);
    if (i < 0) return QString();
    const QString text = xPropList[i].split(kTab).value(3);
    switch (GetType(section, key)) {
    case Boolean:
        return text.toUpper() == u"TRUE";
    case Colour:
        return colourFrom(text);
    case Date: {
        const QDate d = Get(section, key, QDate::currentDate());
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case Integer:
        return toWhole(plainNumber(text));
    case Single:
        return float(plainNumber(text));
    case Text:
        return text;
    case Double:
        return plainNumber(text);
    default:
        return {};
    }
}

bool classProperties::Get(const QString& section, const QString& key, bool defaultValue) const {
    return Get(section, key, defaultValue ? QStringLiteral("True") : QStringLiteral("False")).toUpper() ==
           u"TRUE";
}

QColor classProperties::Get(const QString& section, const QString& key, const QColor& defaultValue) const {
    return colourFrom(Get(section, key, colourText(defaultValue)));
}

QDate classProperties::Get(const QString& section, const QString& key, const QDate& defaultValue) const {
    const QString text = Get(section, key, QLocale().toString(defaultValue, dateFormat()));
    QDate d = QLocale().toDate(text, dateFormat());
    if (!d.isValid()) d = QLocale().toDate(text, QLocale::ShortFormat);
    return d;
}

double classProperties::Get(const QString& section, const QString& key, double defaultValue) const {
    return plainNumber(Get(section, key, QString::number(defaultValue, 'g', QLocale::FloatingPointShortest)));
}

QFileInfo classProperties::Get(const QString& section, const QString& key,
                               const QFileInfo& defaultValue) const {
    const QString text = Get(section, key, folderText(defaultValue));
    return text.isEmpty() ? QFileInfo() : QFileInfo(text);
}

qint64 classProperties::Get(const QString& section, const QString& key, qint64 defaultValue) const {
    return toWhole(plainNumber(Get(section, key, QString::number(defaultValue))));
}

float classProperties::Get(const QString& section, const QString& key, float defaultValue) const {
    return float(plainNumber(Get(section, key, QString::number(double(defaultValue), 'g', 7))));
}

void classProperties::GetKey(int index, QString& section, QString& key) const {
    if (index < 0 || index >= xPropList.size()) throw std::out_of_range("property index out of range");
    const QStringList f = xPropList[index].split(kTab);
    section = f.value(0);
    key = f.value(1);
}

int classProperties::GetType(const QString& section, const QString& key) const {
    const int i = find(section, key);
    return i < 0 ? int(Text) : typeOf(xPropList[i].split(kTab).value(2));
}

void classProperties::HelpTag(const QString& section, const QString& key, const QString& help) {
    Put(u'_' + section, key, help, HelpText);
}

void classProperties::List(const QString& section, const QString& key, const QString& choices) {
    Put(section, key, choices, ChoiceList);
}

void classProperties::Put(const QString& section, const QString& key, const QString& value, int type) {
    if (type < 0) type = Text;
    int found = -1, sectionEnd = -1;
    for (int i = 0; i < xPropList.size(); ++i) {
        if (!sameField(xPropList[i], 0, section)) continue;
        sectionEnd = i;
        if (sameField(xPropList[i], 1, key)) {
            found = i;
            break;
        }
    }
    const QString entry = section + kTab + key + kTab + QString::number(type) + kTab + value;
    if (found >= 0)
        xPropList[found] = entry;
    else if (sectionEnd >= 0)
        xPropList.insert(sectionEnd + 1, entry);
    else
        xPropList.append(entry);
    emit Update();
}

void classProperties::Put(const QString& section, const QString& key, bool value) {
    Put(section, key, value ? QStringLiteral("True") : QStringLiteral("False"), Boolean);
}
void classProperties::Put(const QString& section, const QString& key, const QColor& value) {
    Put(section, key, colourText(value), Colour);
}
void classProperties::Put(const QString& section, const QString& key, const QDate& value) {
    Put(section, key, QLocale().toString(value, dateFormat()), Date);
}
void classProperties::Put(const QString& section, const QString& key, double value) {
    Put(section, key, QString::number(value, 'g', QLocale::FloatingPointShortest), Double);
}
void classProperties::Put(const QString& section, const QString& key, const QFileInfo& value) {
    Put(section, key, folderText(value), FolderItem);
}
void classProperties::Put(const QString& section, const QString& key, qint64 value) {
    Put(section, key, QString::number(value), Integer);
}
void classProperties::Put(const QString& section, const QString& key, float value) {
    Put(section, key, QString::number(double(value), 'g', 7), Single);
}

void classProperties::Remove(const QString& section, const QString& key) {
    const int i = find(section, key);
    if (i >= 0) xPropList.removeAt(i);
}

void classProperties::Save_to_Clone(classProperties& target) const {
    target.Clear();
    for (int i = 0; i < ItemCount(); ++i) {
        const QStringList f = xPropList[i].split(kTab);
        target.Put(f.value(0), f.value(1), f.value(3), typeOf(f.value(2)));
    }
}

void classProperties::Load_from_Clone(const classProperties& source) {
    Clear();
    for (int i = 0; i < source.ItemCount(); ++i) {
        const QStringList f = source.xPropList[i].split(kTab);
        if (f.size() == 4) Put(f[0], f[1], f[3], typeOf(f[2]));
    }
    emit Update();
}

void classProperties::Save_to_TextStream(QTextStream& stream) const {
    const int n = ItemCount();
    stream << "<BEGIN>\n";
    for (int i = 0; i < n; ++i)
        stream << xPropList[i] << '\n';
    stream << "<END>\n";
}

void classProperties::Load_from_TextStream(QTextStream& stream) {
    Clear();
    while (!stream.atEnd()) {
        const QString line = trimLine(stream.readLine());
        if (sameText(line, u"<BEGIN>")) continue;
        if (sameText(line, u"<END>")) return;
        const QStringList f = line.split(kTab);
        if (f.size() == 4) Put(f[0], f[1], f[3], typeOf(f[2]));
    }
}

QString List_Item(const QString& choices) {
    const qint64 chosen = toWhole(classProperties::plainNumber(QStringView(choices).left(2)));
    const QStringList items = choices.mid(3).split(u',');
    // A number beyond the list shows nothing instead of failing the whole grid.
    if (chosen < 1 || chosen > items.size()) return {};
    return items[chosen - 1];
}
