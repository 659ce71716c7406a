#pragma once
// The menu bar, built from the menu tables in resources/menus/: one bar per chart window and one
// for the program with no chart open. Items are QActions named after their item (objectName), with
// the properties "index" (control arrays), "menuKind", "autoEnable" and "iconName"; each runs its
// command through the CommandRegistry by name, the window's first, then the application's.
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class CommandRegistry;
class DesignWindow;
class Kestrova;
class QAction;
class QMenuBar;
class QWidget;

// One row of a menu table.
struct MenuEntry {
    QString name;
    QStringList parentPath; // menu names from the bar down to the parent; empty for a menu of the bar
    QString kind;           // "plain", "quit", "prefs" or "appmenu"
    int index = -1;         // control-array index, -1 for none
    QString caption;        // catalogue key when fromCatalogue, else the text itself
    bool fromCatalogue = false;
    QString shortcut; // as written in the table ("Cmd+Shift+S"), empty for none
    QString icon;     // picture name, empty for none
    bool autoEnable = true;
    bool checkable = false;
    bool visible = true;

    bool isSeparator() const { return !fromCatalogue && caption == u"-"; }
    // The caption in the current language.
    QString text() const;
};

class MenuCatalogue {
public:
    // Reads the tables listed in <folder>/menubar.txt. A bad row, an unknown kind or a parent that
    // stands nowhere before it throws std::runtime_error naming the file and line.
    static MenuCatalogue load(const QString& folder = QStringLiteral(":/menus"));
    // The layer editors' bar: the main bar's menus and items changed by <folder>/layer-bar.txt,
    // with the shortcuts of layer-shortcuts.txt. Throws std::runtime_error like load().
    static MenuCatalogue layerBar(const MenuCatalogue& main, const QString& folder = QStringLiteral(":/menus"));
    // How many layer bars were described so far (the program keeps one for all its editors).
    static int layerBarsDescribed();

    // "Menu" for the main bar, "MenuLayer" for the layer editors'.
    const QString& barName() const { return mBarName; }

    const QList<MenuEntry>& entries() const { return mEntries; }
    // Whether some item has this one (by name, any case) as its parent.
    bool heads(const MenuEntry& entry) const;
    // A picture of icons/ by name, opened on first request and kept; null when missing.
    QImage picture(const QString& name) const;
    QIcon icon(const QString& name) const;

private:
    QString mFolder;
    QString mBarName = QStringLiteral("Menu");
    QList<MenuEntry> mEntries;
    QHash<QString, bool> mHeads; // lower-cased path of every submenu head
    mutable QHash<QString, QImage> mPictures;
    mutable QHash<QString, QIcon> mIcons;
};

class MenuBarBuilder {
public:
    MenuBarBuilder(const MenuCatalogue& catalogue, const CommandRegistry& registry);

    // Fills the bar with every menu. window is the chart window the bar belongs to, null for the
    // program's bar with no chart open. Items whose command no area registers (for this bar) stay
    // visible and disabled; so do window commands in the bar with no chart.
    void build(QMenuBar& bar, DesignWindow* window) const;

    // Names of the items that no area has a command for yet, and of the commands of buttons and
    // tools outside the menus that none has: sorted, each once, separators, menus and submenu heads
    // left out.
    QStringList unbuiltCommands() const;

private:
    const MenuCatalogue& mCatalogue;
    const CommandRegistry& mRegistry;
};

// The item of a bar by name (any case, any depth), or by name and control-array index; null when
// none. Menus and submenu heads are found by their name too.
QAction* findMenuItem(const QMenuBar& bar, const QString& name);
QAction* findMenuItem(const QMenuBar& bar, const QString& name, int index);
QList<QAction*> findMenuItems(const QMenuBar& bar, const QString& name);

// The Window menu shows the charts of slots 0 to 3 by file name; the others are hidden.
void refreshWindowMenu(QMenuBar& bar, const Kestrova& app);
// Open Recent holds one "recent" item per recent file, its index the file's place in the list.
void refreshRecentMenu(QMenuBar& bar, const Kestrova& app);
