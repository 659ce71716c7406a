/*
 * Finds the text for a key in the language in use. Tables of key, tab and text are parsed into one
 * catalogue; a lookup tries the translation, then English, and at last logs the key and returns it
 * as the text. The catalogue's mutex guards the language and the translations, which are loaded
 * when first needed, while the English table stays as it was built. A separate array holds 256
 * texts reached by number.
 */
#include "base/Strings.h"

#include "base/Routines.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QMutex>

#include <stdexcept>

namespace Strings {

namespace {

struct Catalogue {
    QHash<QString, QString> english;
    QStringList order;
    QHash<QString, QHash<QString, QString>> translations; // language -> key -> text
    QString language;                                     // empty: system language
    QMutex mutex;
};

// Each backslash is read together with the character after it, so an escaped backslash followed by
// n stays a backslash and an n. Unknown pairs and a lone backslash at the end are kept unchanged.
QString unescape(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c == u'\\' && i + 1 < text.size()) {
            QChar n = text[++i];
            switch (n.unicode()) {
            case 't': out += u'\t'; break;
            case 'r': out += u'\r'; break;
            case 'n': out += u'\n'; break;
            case '\\': out += u'\\'; break;
            default: out += c; out += n; break;
            }
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray readResource(const QString& path) {
    QFile f(path);
    // A missing resource looks like an empty one; currentTranslation relies on that to try the
    // next name.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

Catalogue& catalogue() {
    // Built once, even with several threads calling, and not deleted, so texts can still be looked
    // up while static objects are destroyed at exit.
    static Catalogue* c = [] {
        auto* cat = new Catalogue;
        for (const auto& [key, text] : parseTable(readResource(QStringLiteral(":/strings/en.txt")))) {
            // A repeated key keeps its first place in the order but takes the last text.
            if (!cat->english.contains(key)) cat->order.append(key);
            cat->english.insert(key, text);
        }
        return cat;
    }();
    return *c;
}

// Translation table of the language in use, loading the bundled one on first use.
const QHash<QString, QString>* currentTranslation(Catalogue& c) {
    QString lang = c.language.isEmpty() ? QLocale::system().name() : c.language;
    if (lang.startsWith(u"en") || lang == u"C") return nullptr;
    auto it = c.translations.find(lang);
    if (it == c.translations.end()) {
        QHash<QString, QString> table;
        QByteArray data = readResource(QStringLiteral(":/strings/%1.txt").arg(lang));
        // "de_AT" without a table of its own falls back to "de".
        if (data.isEmpty()) data = readResource(QStringLiteral(":/strings/%1.txt").arg(lang.section(u'_', 0, 0)));
        for (const auto& [key, text] : parseTable(data)) table.insert(key, text);
        // An empty table is stored as well, so a language without a resource is not searched for
        // at each lookup.
        it = c.translations.insert(lang, table);
    }
    return it->isEmpty() ? nullptr : &*it;
}

std::array<QString, 256>& symbolTexts() {
    static std::array<QString, 256> texts;
    return texts;
}

} // namespace

QList<QPair<QString, QString>> parseTable(const QByteArray& data) {
    QList<QPair<QString, QString>> rows;
    const QString text = QString::fromUtf8(data);
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1); // a real carriage return is written as \r
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        qsizetype tab = line.indexOf(u'\t');
        // Skips lines without a tab and lines with an empty key. Only the first tab separates;
        // later ones belong to the text.
        if (tab <= 0) continue;
        rows.append({line.left(tab).toString(), unescape(line.mid(tab + 1))});
    }
    return rows;
}

QString lookup(const QString& key) {
    Catalogue& c = catalogue();
    QMutexLocker lock(&c.mutex);
    if (const auto* tr = currentTranslation(c)) {
        auto it = tr->find(key);
        // An empty translation counts as not translated and falls through to English.
        if (it != tr->end() && !it->isEmpty()) return *it;
    }
    auto it = c.english.find(key);
    if (it != c.english.end()) return *it;
    // WriteLog may come back here for the text of its own failure message, which would deadlock on
    // a held mutex.
    lock.unlock();
    Routines::WriteLog(QStringLiteral("Missing text ") + key);
    return key;
}

// No lock is needed, as the English table and its order do not change once built. A missing key
// gives an empty text and no log line.
QString english(const QString& key) { return catalogue().english.value(key); }
bool hasKey(const QString& key) { return catalogue().english.contains(key); }
QStringList keys() { return catalogue().order; }

QString get(const char* name) { return lookup(QStringLiteral("Strings.") + QLatin1String(name)); }

void setLanguage(const QString& lang) {
    Catalogue& c = catalogue();
    QMutexLocker lock(&c.mutex);
    // An empty name returns to the system language; the table is loaded at the next lookup.
    c.language = lang;
}

QString language() {
    Catalogue& c = catalogue();
    QMutexLocker lock(&c.mutex);
    return c.language.isEmpty() ? QLocale::system().name() : c.language;
}

bool loadTranslation(const QString& lang, const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QHash<QString, QString> table;
    // Parsed before the lock is taken, so lookups do not wait for the file.
    for (const auto& [key, text] : parseTable(f.readAll())) table.insert(key, text);
    Catalogue& c = catalogue();
    QMutexLocker lock(&c.mutex);
    // Replaces the whole table of that language, a bundled one included. The name must equal the
    // one in use: a table for "de" does not serve "de_AT".
    c.translations.insert(lang, table);
    return true;
}

QString symsubcourier(int index) {
    if (index < 0 || index > 255) throw std::out_of_range("symsubcourier index out of range");
    return symbolTexts()[index];
}

void setSymsubcourier(int index, const QString& text) {
    // Checked here because std::array's operator[] does no bounds check.
    if (index < 0 || index > 255) throw std::out_of_range("symsubcourier index out of range");
    symbolTexts()[index] = text;
}

} // namespace Strings

namespace ToolbarStrings {
QString get(const char* name) { return Strings::lookup(QStringLiteral("ToolbarStrings.") + QLatin1String(name)); }
} // namespace ToolbarStrings
