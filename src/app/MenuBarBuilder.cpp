/*
 * Turns tab-separated text tables into menu entries and builds Qt menu bars from them. Loading
 * checks every row and throws at the first bad one, so building can rely on parents standing
 * before their children. A second catalogue, for the layer bar, is derived from the main one by a
 * list of changes. Built items hold a command name and an index, and the registry that runs them
 * is looked up when the item is chosen. The window and recent-file menus are refilled from the
 * application each time they open.
 */
#include "app/MenuBarBuilder.h"

#include "app/CommandRegistry.h"
#include "app/Kestrova.h"
#include "app/MenuItemIndex.h"
#include "app/Shortcuts.h"
#include "base/Preferences.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "design/DesignWindow.h"
#include "design/MenuEnabling.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <stdexcept>

namespace {

// Menu names are matched without regard to case, so paths are compared in this form: TheFileMenu
// and mnuRecent2 give thefilemenu/mnurecent2.
QString pathKey(const QStringList& path) {
    return path.join(u'/').toLower();
}

// Never returns, so code after a failed check may take the value as good.
[[noreturn]] void badRow(const QString& file, int line, const QString& why) {
    throw std::runtime_error(QStringLiteral("%1 line %2: %3").arg(file).arg(line).arg(why).toStdString());
}

// The columns are name, parent path, kind, index, caption, shortcut, icon, on or off, and check
// mark. Empty cells still need their tabs, because a row that does not split into exactly nine
// cells is refused.
MenuEntry parseRow(const QString& file, int lineNo, QStringView line) {
    const auto cells = line.split(u'\t');
    if (cells.size() != 9) badRow(file, lineNo, QStringLiteral("%1 columns, not 9").arg(cells.size()));
    MenuEntry e;
    e.name = cells[0].toString();
    if (e.name.isEmpty()) badRow(file, lineNo, QStringLiteral("no name"));
    if (!cells[1].isEmpty()) e.parentPath = cells[1].toString().split(u'/');
    e.kind = cells[2].toString();
    if (e.kind != u"plain" && e.kind != u"quit" && e.kind != u"prefs" && e.kind != u"appmenu")
        badRow(file, lineNo, QStringLiteral("unknown kind ") + e.kind);
    // An empty cell keeps the entry's default index. A negative number is refused since build
    // takes an index below zero to mean none.
    if (!cells[3].isEmpty()) {
        bool ok = false;
        e.index = cells[3].toInt(&ok);
        if (!ok || e.index < 0) badRow(file, lineNo, QStringLiteral("bad index ") + cells[3].toString());
    }
    const QStringView caption = cells[4];
    // A key without a dot gets the Strings prefix, so @Open becomes Strings.Open, while
    // @Menus.Open stays Menus.Open. A lone @ matches neither form and is refused.
    if (caption.startsWith(u'@') && caption.size() > 1) {
        e.fromCatalogue = true;
        e.caption = caption.mid(1).toString();
        const QString full = e.caption.contains(u'.') ? e.caption : QStringLiteral("Strings.") + e.caption;
        if (!Strings::hasKey(full)) badRow(file, lineNo, QStringLiteral("no text ") + full);
        e.caption = full;
    } else if (caption.size() >= 2 && caption.startsWith(u'"') && caption.endsWith(u'"')) {
        // Two quotes with nothing between them give an empty caption. The length test keeps a
        // single quote character from counting as both the opening and the closing one.
        e.caption = caption.mid(1, caption.size() - 2).toString();
    } else {
        badRow(file, lineNo, QStringLiteral("caption is neither @key nor quoted"));
    }
    e.shortcut = cells[5].toString();
    // Checked at load time so that a misspelt key stops with a file and line instead of silently
    // giving an item without a shortcut.
    if (!e.shortcut.isEmpty() && Shortcuts::toKeySequence(e.shortcut).isEmpty())
        badRow(file, lineNo, QStringLiteral("bad shortcut ") + e.shortcut);
    e.icon = cells[6].toString();
    if (cells[7] != u"on" && cells[7] != u"off")
        badRow(file, lineNo, QStringLiteral("auto is neither on nor off"));
    e.autoEnable = cells[7] == u"on";
    if (!cells[8].isEmpty() && cells[8] != u"check") badRow(file, lineNo, QStringLiteral("unknown mark"));
    e.checkable = cells[8] == u"check";
    return e;
}

QString readText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("cannot read %1").arg(path).toStdString());
    return QString::fromUtf8(f.readAll());
}

// Runs when an item is chosen. The registry is looked up now, not when the bar was built: the
// window's is the application's while there is one.
void runItem(const QString& name, int index, bool inWindow, const QPointer<DesignWindow>& window) {
    // A null pointer alone cannot tell an application menu from a window that has since been
    // destroyed. The flag can: an item of a destroyed window does nothing rather than run against
    // the application.
    if (inWindow && !window) return;
    Kestrova* app = Routines::theapp;
    const CommandRegistry* registry = window ? &window->commandRegistry()
                                      : app  ? &app->commandRegistry()
                                             : nullptr;
    if (!registry) {
        Routines::WriteLog(name + QStringLiteral(" is not available yet"));
        return;
    }
    // The window is null for items of the application's own bar.
    registry->run(name, index, window.data(), app);
}

} // namespace

// A catalogue key is resolved at each call and not at load time, so the entry itself carries no
// fixed wording.
QString MenuEntry::text() const {
    return fromCatalogue ? Strings::lookup(caption) : caption;
}

// Tables are read in the order the bar file lists them, and that order becomes the order of the
// menus. A parent has to appear in an earlier row, possibly of an earlier table.
MenuCatalogue MenuCatalogue::load(const QString& folder) {
    MenuCatalogue catalogue;
    catalogue.mFolder = folder;
    QHash<QString, bool> known; // lower-cased path of every item so far
    const QString barFile = QDir(folder).filePath(QStringLiteral("menubar.txt"));
    for (const QString& tableName : splitTextLines(readText(barFile))) {
        if (tableName.isEmpty() || tableName.startsWith(u'#')) continue;
        const QString file = QDir(folder).filePath(tableName);
        int lineNo = 0;
        for (const QString& line : splitTextLines(readText(file))) {
            // Counted before blank and comment lines are skipped, so that the number in an error
            // matches the file.
            ++lineNo;
            if (line.isEmpty() || line.startsWith(u'#')) continue;
            MenuEntry e = parseRow(tableName, lineNo, line);
            const QString parent = pathKey(e.parentPath);
            if (!e.parentPath.isEmpty() && !known.contains(parent))
                badRow(tableName, lineNo, QStringLiteral("no parent ") + e.parentPath.join(u'/'));
            // An item becomes a head when its first child turns up. Build later makes heads into
            // menus and other items below the top level into plain actions.
            if (!e.parentPath.isEmpty()) catalogue.mHeads.insert(parent, true);
            known.insert(pathKey(e.parentPath + QStringList{e.name}), true);
            catalogue.mEntries.append(std::move(e));
        }
    }
    return catalogue;
}

namespace {
// Rises only when a layer bar has been completed; a description that throws is not counted.
int gLayerBarsDescribed = 0;
} // namespace

int MenuCatalogue::layerBarsDescribed() {
    return gLayerBarsDescribed;
}

// All changes are collected before any entry is copied, so their order in the file matters only
// among rows added at the same place. Items are matched by bare name and not by path, so a change
// applies to every item of that name.
MenuCatalogue MenuCatalogue::layerBar(const MenuCatalogue& main, const QString& folder) {
    const QString tableName = QStringLiteral("layer-bar.txt");
    QStringList shownMenus;
    QHash<QString, bool> hidden, omitted;
    QHash<QString, QList<MenuEntry>> after; // lower-cased item name -> rows built after it
    QList<MenuEntry> appended;
    int lineNo = 0;
    for (const QString& line : splitTextLines(readText(QDir(folder).filePath(tableName)))) {
        ++lineNo;
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const qsizetype tab = line.indexOf(u'\t');
        // Without a tab the position is -1 and left returns the whole line; the rest is then empty
        // and the row is refused.
        const QString change = line.left(tab);
        const QString rest = tab < 0 ? QString() : line.mid(tab + 1);
        if (rest.isEmpty()) badRow(tableName, lineNo, QStringLiteral("no item"));
        if (change == u"shown") {
            shownMenus.append(rest.toLower());
        } else if (change == u"hidden") {
            hidden.insert(rest.toLower(), true);
        } else if (change == u"omit") {
            omitted.insert(rest.toLower(), true);
        } else if (change == u"after") {
            // The item name comes before this tab and a full nine-column row follows it. Several
            // rows for one item keep their order in the file.
            const qsizetype t = rest.indexOf(u'\t');
            if (t <= 0) badRow(tableName, lineNo, QStringLiteral("no row after the item"));
            after[rest.left(t).toLower()].append(parseRow(tableName, lineNo, QStringView(rest).mid(t + 1)));
        } else if (change == u"append") {
            appended.append(parseRow(tableName, lineNo, rest));
        } else {
            badRow(tableName, lineNo, QStringLiteral("unknown change ") + change);
        }
    }

    MenuCatalogue bar;
    bar.mFolder = main.mFolder;
    bar.mBarName = QStringLiteral("MenuLayer");
    QHash<QString, bool> known;
    auto add = [&](MenuEntry e) {
        const QString parent = pathKey(e.parentPath);
        if (!e.parentPath.isEmpty() && !known.contains(parent))
            badRow(tableName, 0, QStringLiteral("no parent ") + e.parentPath.join(u'/'));
        // Top-level menus are hidden unless listed as shown, whereas items below them keep their
        // state. A hidden row is applied afterwards and so wins over a shown one.
        if (e.parentPath.isEmpty()) e.visible = shownMenus.contains(e.name.toLower());
        if (hidden.contains(e.name.toLower())) e.visible = false;
        // Replaces the shortcut taken from the row, because keys are looked up under this bar's
        // own name.
        e.shortcut = Shortcuts::shortcutText(bar.mBarName, e.name);
        if (!e.parentPath.isEmpty()) bar.mHeads.insert(parent, true);
        known.insert(pathKey(e.parentPath + QStringList{e.name}), true);
        bar.mEntries.append(std::move(e));
    };
    for (const MenuEntry& e : main.mEntries) {
        // An omitted item takes everything under it along.
        bool left = omitted.contains(e.name.toLower());
        for (const QString& p : e.parentPath) left = left || omitted.contains(p.toLower());
        // Rows meant to follow an omitted item are dropped along with it, since they are added
        // just below.
        if (left) continue;
        add(e);
        // Added rows are not looked up in turn, so a row cannot be placed after another added row
        // this way.
        for (const MenuEntry& extra : after.value(e.name.toLower())) add(extra);
    }
    // Appended rows come last and may have as parent any entry already in the bar, including one
    // appended before them.
    for (const MenuEntry& e : appended) add(e);
    ++gLayerBarsDescribed;
    return bar;
}

bool MenuCatalogue::heads(const MenuEntry& entry) const {
    return mHeads.contains(pathKey(entry.parentPath + QStringList{entry.name}));
}

// A picture that failed to load is kept as well, so a missing file is looked for and logged once
// per name and not at every use.
QImage MenuCatalogue::picture(const QString& name) const {
    auto it = mPictures.constFind(name);
    if (it != mPictures.constEnd()) return *it;
    QImage pic(QDir(mFolder).filePath(QStringLiteral("icons/") + name + QStringLiteral(".png")));
    if (pic.isNull()) Routines::WriteLog(QStringLiteral("Missing menu picture ") + name);
    mPictures.insert(name, pic);
    return pic;
}

QIcon MenuCatalogue::icon(const QString& name) const {
    auto it = mIcons.constFind(name);
    if (it != mIcons.constEnd()) return *it;
    const QImage pic = picture(name);
    // QPixmap needs a running GUI application and belongs to its main thread, so icons must be
    // asked for there. A missing picture gives an empty icon.
    QIcon icon = pic.isNull() ? QIcon() : QIcon(QPixmap::fromImage(pic));
    mIcons.insert(name, icon);
    return icon;
}

MenuBarBuilder::MenuBarBuilder(const MenuCatalogue& catalogue, const CommandRegistry& registry)
    : mCatalogue(catalogue), mRegistry(registry) {}

// Works in one pass: because parents precede children, the parent's menu is in the table by the
// time a child asks for it. A null window builds the application's own bar.
void MenuBarBuilder::build(QMenuBar& bar, DesignWindow* window) const {
    QHash<QString, QMenu*> menus; // lower-cased path -> menu
    QHash<QString, bool> hiddenMenus; // lower-cased paths of menus built hidden
    const QPointer<DesignWindow> owner(window);
    const bool inWindow = window != nullptr;
    for (const MenuEntry& e : mCatalogue.entries()) {
        const QString text = e.text();
        QAction* action = nullptr;
        // Top-level entries become menus even when they have no children.
        if (e.parentPath.isEmpty() || mCatalogue.heads(e)) {
            QWidget* parentWidget =
                e.parentPath.isEmpty() ? static_cast<QWidget*>(&bar) : menus.value(pathKey(e.parentPath));
            auto* menu = new QMenu(text, parentWidget);
            menu->setObjectName(e.name);
            // Help keeps its double line between the save log and the editors as built.
            if (e.name.compare(u"TheHelpMenu", Qt::CaseInsensitive) == 0)
                menu->setSeparatorsCollapsible(false);
            menus.insert(pathKey(e.parentPath + QStringList{e.name}), menu);
            action = menu->menuAction();
            if (e.parentPath.isEmpty())
                bar.addMenu(menu);
            else
                menus.value(pathKey(e.parentPath))->addMenu(menu);
        } else {
            // Never null for a checked catalogue: this entry made its parent a head, and heads
            // were built as menus.
            QMenu* parent = menus.value(pathKey(e.parentPath));
            // A separator's "-" is not drawn as a label beside its line.
            action = new QAction(e.isSeparator() ? QString() : text, parent);
            if (e.isSeparator()) action->setSeparator(true);
            parent->addAction(action);
        }
        action->setObjectName(e.name);
        if (e.index >= 0) action->setProperty("index", e.index);
        action->setProperty("menuKind", e.kind);
        action->setProperty("autoEnable", e.autoEnable);
        // The role is set explicitly because Qt's default on macOS guesses from the caption and
        // may move an item into the application menu.
        action->setMenuRole(e.kind == u"quit"      ? QAction::QuitRole
                            : e.kind == u"prefs"   ? QAction::PreferencesRole
                            : e.kind == u"appmenu" ? QAction::ApplicationSpecificRole
                                                   : QAction::NoRole);
        if (!e.shortcut.isEmpty())
            action->setShortcuts(QList<QKeySequence>{Shortcuts::toKeySequence(e.shortcut)} +
                                 Shortcuts::secondKeys(mCatalogue.barName(), e.name));
        if (!e.visible) {
            action->setVisible(false);
            if (action->menu()) hiddenMenus.insert(pathKey(e.parentPath + QStringList{e.name}), true);
        }
        // Qt ignores the shortcuts of a hidden menu's items; they stay the window's keys all the same.
        if (!e.shortcut.isEmpty() && !action->menu()) {
            // Tests each ancestor from the top down: for the path a/b it looks up a and then a/b,
            // as hiding either one hides the item.
            bool underHidden = false;
            for (qsizetype n = 1; n <= e.parentPath.size() && !underHidden; ++n)
                underHidden = hiddenMenus.contains(pathKey(e.parentPath.mid(0, n)));
            // Adding the action to the window itself keeps its keys working. A bar without a
            // parent is its own window and has nothing to add to.
            if (underHidden && bar.window() != &bar) bar.window()->addAction(action);
        }
        if (!e.icon.isEmpty()) {
            action->setIcon(mCatalogue.icon(e.icon));
            action->setProperty("iconName", e.icon);
        }
        action->setCheckable(e.checkable);
        // Menus and separators run no command, so they are neither disabled nor connected.
        if (action->menu() || e.isSeparator()) continue;
        // The application's bar accepts application commands alone; a window's bar accepts both
        // kinds. An item with no handler is disabled and marked, so it can be told from one
        // disabled for other reasons.
        const bool bound =
            (inWindow && mRegistry.hasWindowCommand(e.name)) || mRegistry.hasAppCommand(e.name);
        action->setEnabled(bound);
        if (!bound) action->setProperty("unbuilt", true);
        // Name and index are copied into the handler, which therefore does not depend on the
        // catalogue staying alive. With the bar as context, the connection ends when the bar is
        // destroyed.
        QObject::connect(
            action, &QAction::triggered, &bar,
            [name = e.name, index = e.index, inWindow, owner] { runItem(name, index, inWindow, owner); });
    }
    // Filled when the menu is about to open, so files deleted and dates changed in the meantime
    // are seen.
    if (QMenu* recent = menus.value(QStringLiteral("thefilemenu/mnurecent2")))
        QObject::connect(recent, &QMenu::aboutToShow, &bar, [&bar] {
            if (Kestrova* app = Routines::theapp) refreshRecentMenu(bar, *app);
        });
    if (QMenu* windows = menus.value(QStringLiteral("windowsmenu")))
        QObject::connect(windows, &QMenu::aboutToShow, &bar, [&bar] {
            if (Kestrova* app = Routines::theapp) refreshWindowMenu(bar, *app);
        });
    // Hidden first, so that without an application object no empty window entries show; the
    // refresh then reveals the slots that hold a chart.
    for (const char* name : {"win1", "win2", "win3", "win4"})
        if (QAction* a = findMenuItem(bar, QString::fromLatin1(name))) a->setVisible(false);
    if (Kestrova* app = Routines::theapp) refreshWindowMenu(bar, *app);
}

// Lists each command without a handler once, ignoring case, from the menus first and then from
// controls outside them. Menus and separators are passed over because they have no command.
QStringList MenuBarBuilder::unbuiltCommands() const {
    QStringList out;
    QHash<QString, bool> seen;
    for (const MenuEntry& e : mCatalogue.entries()) {
        if (e.parentPath.isEmpty() || e.isSeparator() || mCatalogue.heads(e)) continue;
        if (seen.contains(e.name.toLower())) continue;
        seen.insert(e.name.toLower(), true);
        if (!mRegistry.hasWindowCommand(e.name) && !mRegistry.hasAppCommand(e.name)) out.append(e.name);
    }
    // Buttons and tools outside the menus are disabled with their command.
    for (const QString& name : commandsOfControls()) {
        if (seen.contains(name.toLower())) continue;
        seen.insert(name.toLower(), true);
        if (!commandBuilt(mRegistry, name)) out.append(name);
    }
    out.sort(Qt::CaseInsensitive);
    return out;
}

QList<QAction*> findMenuItems(const QMenuBar& bar, const QString& name) {
    return MenuItemIndex::of(bar).items(name);
}

QAction* findMenuItem(const QMenuBar& bar, const QString& name) {
    return MenuItemIndex::of(bar).item(name);
}

QAction* findMenuItem(const QMenuBar& bar, const QString& name, int index) {
    return MenuItemIndex::of(bar).item(name, index);
}

void refreshWindowMenu(QMenuBar& bar, const Kestrova& app) {
    for (int slot = 0; slot < 4; ++slot) {
        // Slots count from 0 and item names from 1, so the chart in slot 0 appears as win1. An
        // absent item is skipped.
        QAction* item = findMenuItem(bar, QStringLiteral("win%1").arg(slot + 1));
        if (!item) continue;
        const DesignWindow* chart = app.charts[size_t(slot)];
        item->setVisible(chart != nullptr);
        if (chart) item->setText(DesignWindow::GetFilenameOnly(chart->windowTitle()));
    }
}

void refreshRecentMenu(QMenuBar& bar, const Kestrova& app) {
    QAction* head = findMenuItem(bar, QStringLiteral("mnuRecent2"));
    QMenu* menu = head ? head->menu() : nullptr;
    if (!menu) return;
    // QMenu::actions returns a copy of the list, so removing while looping is sound. Deletion
    // waits for the event loop, in case an old action is still delivering its signal.
    for (QAction* old : menu->actions()) {
        menu->removeAction(old);
        old->deleteLater();
    }
    for (int i = 0; i < Kestrova::kRecentFiles && i < app.recentfiles.size(); ++i) {
        const QString& path = app.recentfiles[i];
        if (path.isEmpty() || path == u"<none>") continue;
        const QFileInfo info(path);
        // A file gone since leaves a gap: the others keep their positions in the list.
        if (!info.isFile()) continue;
        const QString caption = info.fileName() + QStringLiteral("  - ") +
                                QLocale::system().toString(info.lastModified().date(), QLocale::ShortFormat);
        auto* item = new QAction(caption, menu);
        item->setObjectName(QStringLiteral("recent"));
        // The index is the position in the recent list and not in the menu: if entry 1 is gone,
        // the second item shown carries 2 and still opens the right file.
        item->setProperty("index", i);
        item->setProperty("menuKind", QStringLiteral("plain"));
        QObject::connect(item, &QAction::triggered, &bar, [i] {
            if (Kestrova* a = Routines::theapp)
                a->commandRegistry().run(QStringLiteral("recent"), i, nullptr, a);
        });
        menu->addAction(item);
    }
    // With nothing to list, one disabled placeholder keeps the menu from opening empty.
    if (menu->actions().isEmpty()) {
        auto* none = menu->addAction(QStringLiteral("Untitled"));
        none->setObjectName(QStringLiteral("recent"));
        none->setProperty("index", 0);
        none->setEnabled(false);
    }
}
