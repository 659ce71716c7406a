/*
 * Turns tab-separated shortcut tables into rows and looks up an item's key sequences in them. The
 * main bar's rows come from the menu catalogue and further rows from text resources; each list is
 * built once, on first use, and then kept. A lookup goes from bar and item to a row's text, which
 * toKeySequence parses by cutting off the key after the last joiner and then reading the modifier
 * words before it. Tables that cannot be read are logged and leave their rows out.
 */
#include "app/Shortcuts.h"

#include "app/MenuBarBuilder.h"
#include "base/Routines.h"

#include <QFile>

#include <exception>

namespace Shortcuts {

namespace {

// A single key of a shortcut text: a letter, a digit, "+" or "-"; 0 when it is none of these.
int keyOf(QStringView key) {
    if (key.size() != 1) return 0;
    const QChar c = key[0];
    if (c == u'+') return Qt::Key_Plus;
    if (c == u'-') return Qt::Key_Minus;
    if (c >= u'0' && c <= u'9') return Qt::Key_0 + (c.unicode() - u'0');
    const QChar up = c.toUpper();
    // The range check after toUpper keeps the offset from Key_A within A to Z; a letter such as
    // "é" falls through to 0.
    if (up >= u'A' && up <= u'Z') return Qt::Key_A + (up.unicode() - u'A');
    return 0;
}

// Rows of a bar<TAB>menu<TAB>item<TAB>shortcut table among the resources, appended to rows.
void readTable(const QString& name, QList<MenuShortcut>& rows) {
    QFile f(QStringLiteral(":/menus/") + name);
    if (!f.open(QIODevice::ReadOnly)) {
        Routines::WriteLog(QStringLiteral("Missing shortcut table ") + name);
        return;
    }
    const QString text = QString::fromUtf8(f.readAll());
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const auto cells = line.split(u'\t');
        // An empty last cell still counts, so a row ending in a tab passes and its text later
        // parses to the empty sequence.
        if (cells.size() != 4) {
            Routines::WriteLog(QStringLiteral("Bad shortcut row ") + line.toString());
            continue;
        }
        rows.append({cells[0].toString(), cells[1].toString(), cells[2].toString(), cells[3].toString()});
    }
}

// The main bar's shortcuts are columns of its menu tables; the layer editors' bar has a table of
// its own.
QList<MenuShortcut> loadTable() {
    QList<MenuShortcut> rows;
    try {
        const MenuCatalogue tables = MenuCatalogue::load();
        for (const MenuEntry& e : tables.entries())
            if (!e.shortcut.isEmpty())
                rows.append({QStringLiteral("Menu"), e.parentPath.isEmpty() ? e.name : e.parentPath.first(),
                             e.name, e.shortcut});
    } catch (const std::exception& e) {
        // The layer table below is still read when the menu tables fail to load.
        Routines::LogException(QStringLiteral("menu tables"), QString::fromUtf8(e.what()));
    }
    readTable(QStringLiteral("layer-shortcuts.txt"), rows);
    return rows;
}

} // namespace

QKeySequence toKeySequence(const QString& text) {
    if (text.isEmpty()) return {};
    // A bare "+" or "-" is the key itself, not a joiner.
    if (text.size() == 1) {
        const int key = keyOf(text);
        if (key == Qt::Key_Plus || key == Qt::Key_Minus) return QKeySequence(key);
        return key ? QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key(key))) : QKeySequence();
    }
    // The key is what follows the last joiner; "Cmd++" ends in the plus key.
    qsizetype split = text.endsWith(QStringLiteral("++")) ? text.size() - 2 : text.lastIndexOf(u'+');
    // "Cmd++" has five characters, so split is 3: "Cmd" is on the left and "+" is the key. With
    // nothing before the joiner, as in "+S" or "++", or no joiner at all, split is 0 or less.
    if (split <= 0) return {};
    const int key = keyOf(QStringView(text).mid(split + 1));
    if (!key) return {};
    Qt::KeyboardModifiers mods;
    // One unknown or empty word rejects the whole text, so a misspelt modifier cannot leave a
    // shortcut with fewer modifiers than written.
    for (QStringView word : QStringView(text).left(split).split(u'+')) {
        if (word.compare(u"Cmd", Qt::CaseInsensitive) == 0)
            mods |= Qt::ControlModifier;
        else if (word.compare(u"Option", Qt::CaseInsensitive) == 0)
            mods |= Qt::AltModifier;
        else if (word.compare(u"Shift", Qt::CaseInsensitive) == 0)
            mods |= Qt::ShiftModifier;
        else
            return {};
    }
    return QKeySequence(QKeyCombination(mods, Qt::Key(key)));
}

QList<MenuShortcut> menuShortcuts() {
    static const QList<MenuShortcut> table = loadTable();
    return table;
}

QList<MenuShortcut> secondShortcuts() {
    static const QList<MenuShortcut> table = [] {
        QList<MenuShortcut> rows;
        readTable(QStringLiteral("second-shortcuts.txt"), rows);
        return rows;
    }();
    return table;
}

QList<QKeySequence> secondKeys(const QString& bar, const QString& item) {
    QList<QKeySequence> keys;
    for (const MenuShortcut& row : secondShortcuts())
        if (row.bar == bar && row.item.compare(item, Qt::CaseInsensitive) == 0) {
            const QKeySequence key = toKeySequence(row.text);
            // Texts that do not parse are dropped here, so callers get no empty sequences.
            if (!key.isEmpty()) keys.append(key);
        }
    return keys;
}

QString shortcutText(const QString& bar, const QString& item) {
    // The first matching row wins, and the menu is not compared: an item name used in two menus of
    // one bar gives the earlier row's text.
    for (const MenuShortcut& row : menuShortcuts())
        if (row.bar == bar && row.item.compare(item, Qt::CaseInsensitive) == 0) return row.text;
    return {};
}

QKeySequence keySequence(const QString& bar, const QString& item) {
    return toKeySequence(shortcutText(bar, item));
}

} // namespace Shortcuts
