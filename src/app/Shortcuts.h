#pragma once
// Menu shortcuts. The menu tables write shortcuts as on a Mac ("Cmd+S", "Cmd+Option+G"); here
// Cmd stands for Ctrl and Option for Alt. The per-item shortcuts are data: a column of the menu
// tables in resources/menus/ for the main bar, layer-shortcuts.txt there for the layer editors.
#include <QKeySequence>
#include <QList>
#include <QString>

namespace Shortcuts {

// "Cmd+Shift+S" -> Ctrl+Shift+S, "Cmd+Option+I" -> Ctrl+Alt+I. A bare "+" or "-" is that key
// alone; a bare letter or digit ("O") takes Ctrl, as a menu shortcut with no modifier word does on
// the Mac, so that typing a letter in a chart never runs a menu command. Letters ignore case.
// The empty text and anything not of this form give the empty sequence.
QKeySequence toKeySequence(const QString& text);

struct MenuShortcut {
    QString bar;  // "Menu" or "MenuLayer"
    QString menu; // top-level menu item name, e.g. "TheFileMenu"
    QString item; // item name, e.g. "FileSave"
    QString text; // shortcut text, e.g. "Cmd+S"
};

// Every row of the shortcut table, in table order.
QList<MenuShortcut> menuShortcuts();
// Keys some items answer to beside their shortcut, as on other desktops (Ctrl+Y for Redo), from
// second-shortcuts.txt beside the menu tables; the menus show only the shortcut.
QList<MenuShortcut> secondShortcuts();
// The second keys of an item of a bar (item names ignore case), in table order.
QList<QKeySequence> secondKeys(const QString& bar, const QString& item);
// The shortcut text of an item of a bar (item names ignore case); empty when it has none.
QString shortcutText(const QString& bar, const QString& item);
QKeySequence keySequence(const QString& bar, const QString& item);

} // namespace Shortcuts
