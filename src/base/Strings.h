#pragma once
// The text catalogue: every caption and message by key ("Strings.bAdd", "ToolbarStrings.tbFull",
// "Routines.gProgName"), in the user's language where a translation exists, else in English.
// The texts are data in resources/strings/<language>.txt; nothing is cached by callers.
#include <QString>
#include <QStringList>

#include <array>

namespace Strings {

// Full-key lookup. An unknown key is a programming error: it is logged and the key itself returned,
// so the fault shows instead of an empty caption.
QString lookup(const QString& key);
// The English text of a full key, ignoring translations; empty when unknown.
QString english(const QString& key);
bool hasKey(const QString& key);
// Every full key of the English table, in table order.
QStringList keys();

// Texts of the Strings module by name: Strings::get("msBadFile").
QString get(const char* name);

// Language in use ("de", "fr_CA", ...); empty means the system language.
void setLanguage(const QString& language);
QString language();
// Adds (or replaces) the translation table of a language from a file of the same format as the
// English table; returns false when the file cannot be read.
bool loadTranslation(const QString& language, const QString& path);

// Parses a table: one "key<TAB>text" a line; in the text \t, \r, \n and \\ stand for tab, carriage
// return, line feed and backslash. Blank lines and lines starting with '#' are skipped.
QList<QPair<QString, QString>> parseTable(const QByteArray& data);

// Symbol number -> one-character text of the symbol font, filled from "symbolmapping.txt".
// Indices outside 0..255 throw std::out_of_range.
QString symsubcourier(int index);
void setSymsubcourier(int index, const QString& text);

} // namespace Strings

namespace ToolbarStrings {
QString get(const char* name);
}
