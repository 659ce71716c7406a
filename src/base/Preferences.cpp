/*
 * Keeps the program's preferences as text in memory and moves them to and from one file. A list
 * fixes the order of the file, and a hash beside it leads from the lower-cased key to the list
 * position; put fills both and Initialise empties both. Nothing is stored, loaded or saved before
 * Initialise, so the calls go newBrennPrefs, Initialise, GetPrefs, then getters and setters, then
 * SavePrefs. Typed values pass through fixed text forms, and numbers are read from the start of a
 * text, with trailing characters ignored.
 */
#include "base/Preferences.h"

#include "base/Routines.h"
#include "base/Strings.h"
#include "platform/Dialogs.h"
#include "platform/FileReplace.h"
#include "platform/SystemPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace Routines {
Preferences* Brenn_Prefs = nullptr;

// Assigning the static owner destroys the previous store, so a pointer kept from an earlier call
// is dead afterwards. The new store ignores writes until Initialise is called.
Preferences* newBrennPrefs() {
    static std::unique_ptr<Preferences> owner;
    owner = std::make_unique<Preferences>();
    Brenn_Prefs = owner.get();
    return Brenn_Prefs;
}
} // namespace Routines

namespace {
// ASCII digits only; QChar::isDigit would accept digits of other scripts too.
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The views point into the parsed text, which must outlive them.
struct NumberParts {
    bool negative = false;
    QStringView whole;    // digits before the point; empty when the text holds no number
    QStringView fraction; // digits after the point
    qsizetype length = 0; // characters that make up the number
};

// "-", digits, optionally "." and digits, from the first character on.
NumberParts leadingParts(QStringView text) {
    // "-12.75 mm" gives negative, whole "12", fraction "75" and length 6.
    NumberParts p;
    qsizetype i = 0;
    if (i < text.size() && text[i] == u'-') {
        p.negative = true;
        ++i;
    }
    const qsizetype start = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    // A lone "-" or a text such as ".5" holds no number here; callers recognise that by length 0.
    if (i == start) return {};
    p.whole = text.mid(start, i - start);
    if (i < text.size() && text[i] == u'.') {
        const qsizetype f = ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        p.fraction = text.mid(f, i - f);
    }
    p.length = i;
    return p;
}

// The number rounded down (not toward zero); nullopt when it lies outside 64 bits.
std::optional<qint64> floorOf(const NumberParts& p) {
    constexpr qint64 kSmallest = std::numeric_limits<qint64>::min();
    bool ok = false;
    // The sign joins the digits before the conversion, because the smallest 64-bit integer has no
    // positive counterpart that would parse.
    qint64 whole = (p.negative ? u'-' + p.whole.toString() : p.whole.toString()).toLongLong(&ok);
    if (!ok) return std::nullopt;
    const bool hasFraction =
        std::any_of(p.fraction.begin(), p.fraction.end(), [](QChar c) { return c != u'0'; });
    // Leaving out the fraction rounds a negative number up, so one is taken off: "-2.5" gives -2,
    // then -3, while "-2.00" stays -2. At the smallest integer that step would overflow.
    if (p.negative && hasFraction) {
        if (whole == kSmallest) return std::nullopt;
        --whole;
    }
    return whole;
}
} // namespace

QStringList splitTextLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        lines.append(text.mid(start, i - start));
        // Step over the LF of a CR LF pair, or it would end a second, empty line.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.append(text.mid(start));
    return lines;
}

// ---- text forms ----

QString Preferences::intText(qint64 value) {
    return QString::number(value);
}

QString Preferences::doubleText(double value) {
    QString text = QString::number(value, 'f', 3);
    // A small negative value such as -0.0004 rounds to minus zero; zero keeps a single text form.
    if (text == u"-0.000") text = QStringLiteral("0.000");
    return text;
}

QString Preferences::colorText(const QColor& c) {
    return QStringLiteral("%1,%2,%3").arg(c.red()).arg(c.green()).arg(c.blue());
}

double Preferences::leadingNumber(QStringView text) {
    const NumberParts p = leadingParts(text);
    if (p.length == 0) return 0;
    return QLocale::c().toDouble(text.left(p.length));
}

qint64 Preferences::leadingFloor(QStringView text) {
    const NumberParts p = leadingParts(text);
    if (p.length == 0) return 0;
    return floorOf(p).value_or(std::numeric_limits<qint64>::min());
}

qint64 Preferences::leadingFloorWithin(QStringView text, qint64 lowest, qint64 highest) {
    const NumberParts p = leadingParts(text);
    // A text without a number counts as 0 and is then held to the range: with 1..10 it reads as 1.
    // lowest must not exceed highest, as std::clamp requires.
    if (p.length == 0) return std::clamp<qint64>(0, lowest, highest);
    const std::optional<qint64> whole = floorOf(p);
    // The number lies beyond 64 bits, so its sign alone tells which end it passed.
    if (!whole) return p.negative ? lowest : highest;
    return std::clamp(*whole, lowest, highest);
}

std::optional<std::pair<QString, QString>> Preferences::parseLine(QStringView line) {
    static const QString kSeparator = QStringLiteral(" = ");
    if (!line.contains(u'=')) return std::nullopt;
    const qsizetype first = line.indexOf(kSeparator);
    if (first < 0) return std::nullopt;
    QStringView rest = line.mid(first + kSeparator.size());
    const qsizetype second = rest.indexOf(kSeparator);
    // A value ends at the next separator: "Zoom = 1%2C5 = x" yields "Zoom" and "1,5". fileText
    // encodes spaces and "=" in values, so no value it writes is cut here.
    if (second >= 0) rest = rest.left(second);
    const QByteArray bytes = QByteArray::fromPercentEncoding(rest.toUtf8());
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion to QString is what runs the decoder, so hasError can be asked only after it.
    // Stateless makes a sequence cut off at the end an error as well.
    QString value = decoder(bytes);
    if (decoder.hasError()) return std::nullopt;
    return std::make_pair(line.left(first).toString(), value);
}

// ---- store ----

void Preferences::Initialise() {
    entries.clear();
    index.clear();
    // Read anew at each start: a failure to save is said again.
    toldFailure.clear();
    initialised = true;
}

void Preferences::Clear() {
    Initialise();
}

// A key already present in any letter case keeps its place and first spelling and only gets the
// new text. Positions in the index stay valid because single entries are not removed.
void Preferences::put(const QString& key, const QString& text) {
    if (!initialised) return;
    const QString folded = key.toLower();
    auto it = index.constFind(folded);
    if (it != index.constEnd()) {
        entries[*it].second = text;
        return;
    }
    index.insert(folded, entries.size());
    entries.append({key, text});
}

std::optional<QString> Preferences::value(const QString& key) const {
    auto it = index.constFind(key.toLower());
    if (it == index.constEnd()) return std::nullopt;
    return entries[*it].second;
}

QStringList Preferences::keys() const {
    QStringList out;
    out.reserve(entries.size());
    for (const auto& e : entries)
        out.append(e.first);
    return out;
}

void Preferences::SetPref(const QString& key, qint64 v) {
    put(key, intText(v));
}
void Preferences::SetPref(const QString& key, const QString& v) {
    put(key, v);
}
void Preferences::SetPref(const QString& key, const QColor& v) {
    put(key, colorText(v));
}
void Preferences::SetPref(const QString& key, double v) {
    put(key, doubleText(v));
}
void Preferences::SetPref(const QString& key, bool v) {
    put(key, boolText(v));
}

qint64 Preferences::GetPrefInt(const QString& key, qint64 defaultValue) {
    if (auto v = value(key)) return leadingFloor(*v);
    put(key, intText(defaultValue));
    return defaultValue;
}

qint64 Preferences::GetPrefInt(const QString& key, qint64 defaultValue, qint64 lowest, qint64 highest) {
    if (auto v = value(key)) return leadingFloorWithin(*v, lowest, highest);
    // The default is stored as given; the range is applied to what is returned, now and at later
    // reads.
    put(key, intText(defaultValue));
    return std::clamp(defaultValue, lowest, highest);
}

QString Preferences::GetPrefString(const QString& key, const QString& defaultValue) {
    if (auto v = value(key)) return *v;
    put(key, defaultValue);
    return defaultValue;
}

bool Preferences::GetPrefBoolean(const QString& key, bool defaultValue) {
    // Anything but "true" in some letter case is false, "1" and "yes" included.
    if (auto v = value(key)) return v->compare(u"true", Qt::CaseInsensitive) == 0;
    put(key, boolText(defaultValue));
    return defaultValue;
}

QColor Preferences::GetPrefColor(const QString& key, const QColor& defaultValue) {
    auto v = value(key);
    // A text without a comma is overwritten by the default, as if the key were missing; one with
    // too few channels also yields the default but stays stored.
    if (!v || !v->contains(u',')) {
        put(key, colorText(defaultValue));
        // Going through rgb() drops the alpha, which colorText does not store either.
        return QColor(defaultValue.rgb());
    }
    const QStringList pieces = v->split(u',');
    if (pieces.size() < 3) return QColor(defaultValue.rgb());
    auto channel = [](const QString& piece) {
        const double n = std::trunc(leadingNumber(piece));
        // Clamped before the cast, since casting a double outside int's range is undefined.
        // "300,-5,12.9" reads as 255, 0 and 12.
        return int(std::clamp(n, 0.0, 255.0));
    };
    return QColor(channel(pieces[0]), channel(pieces[1]), channel(pieces[2]));
}

double Preferences::GetPrefDouble(const QString& key, double defaultValue) {
    if (auto v = value(key)) return leadingNumber(*v);
    // The text holds three decimals: a default of 0.12345 is returned whole now and as 0.123 at
    // later reads.
    put(key, doubleText(defaultValue));
    return defaultValue;
}

// ---- file ----

QString Preferences::PrefsFile() {
    // setLogFolders moves this file along with the save log. SavePrefs and writeFile pass on the
    // exception thrown when there is no folder.
    const QString folder = Routines::appDataFolder();
    if (folder.isEmpty()) throw std::runtime_error("no application-data folder");
    return QDir(folder).filePath(QString::fromLatin1(kFileName));
}

QByteArray Preferences::fileText() const {
    QByteArray text;
    for (const auto& [key, v] : entries) {
        text += key.toUtf8();
        text += " = ";
        // Encoding keeps line breaks and separators out of the line: "A = B" goes out as
        // "A%20%3D%20B".
        text += QUrl::toPercentEncoding(v);
        text += "\r\n";
    }
    text += "\r\n";
    return text;
}

void Preferences::SavePrefs() {
    const QString path = PrefsFile();
    // A store never initialised is empty, and saving it would replace the user's file by a blank
    // one.
    if (!initialised) {
        Routines::WriteLog(QStringLiteral("Unexpected error in writing prefs to ") +
                           QDir::toNativeSeparators(path));
        return;
    }
    QString why;
    bool ok = writeFile(&why);
    if (ok && !platform::existsAtPath(path)) {
        ok = false;
        why = QStringLiteral("it was not there right after it was written");
    }
    if (ok) {
        toldFailure.clear();
        return;
    }
    // Only the last cause is remembered, so a different one is shown at once.
    if (why == toldFailure) return;
    toldFailure = why;
    // The system's reason ("File too large", "No space left on device") or what stands at the
    // file's name is what the user can act on.
    platform::showMessage(Strings::get("msgPrefsNotSaved") + QStringLiteral("\n\n“") +
                              QDir::toNativeSeparators(path) + QStringLiteral("”: ") + why + u'.',
                          platform::MessageIcon::Warning);
}

bool Preferences::writeFile(QString* why) const {
    if (!initialised) {
        if (why) *why = QStringLiteral("the preferences were never read");
        return false;
    }
    // The old file stays whole until the new one is complete: a failed save never loses it. The
    // name is the program's own, so nothing planted there (a link, a FIFO) is written through.
    const QByteArray text = fileText();
    return platform::replaceOwnFile(PrefsFile(), text, why);
}

// The file is laid over what the store holds: keys it lacks keep their text, and of several lines
// with one key the last wins. Call Initialise first to start from an empty store.
bool Preferences::GetPrefs(const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        Routines::WriteLog(QStringLiteral("Prefs does not exist"));
        return false;
    }
    QFile file(path);
    if (!initialised || !file.open(QIODevice::ReadOnly)) {
        Routines::WriteLog(QStringLiteral("could not read from prefs"));
        return false;
    }
    const QByteArray data = file.readAll();
    // readAll returns what it got before a failure, so the error is checked before the first put;
    // a half-read file changes nothing.
    if (file.error() != QFileDevice::NoError) {
        Routines::WriteLog(QStringLiteral("could not read from prefs"));
        return false;
    }
    for (const QString& line : splitTextLines(QString::fromUtf8(data)))
        if (auto pair = parseLine(line)) put(pair->first, pair->second);
    return true;
}
