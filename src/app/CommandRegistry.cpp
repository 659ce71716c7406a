/*
 * Stores menu commands in four tables, for window or application and with or without an index, and
 * runs them by name. Every access goes through key, which lowers the case. The add methods keep a
 * name in at most one of the two tables of its kind, and run searches the window's pair before the
 * application's.
 */
#include "app/CommandRegistry.h"

#include "base/Routines.h"

#include <exception>

namespace {
QString key(const QString& name) {
    return name.toLower();
}

// The pointer leads into the table itself, so do not keep it across a later add or remove.
template <typename Map> const typename Map::mapped_type* find(const Map& map, const QString& name) {
    const auto it = map.constFind(key(name));
    return it == map.constEnd() ? nullptr : &it.value();
}
} // namespace

void CommandRegistry::add(const QString& itemName, WindowCommand command) {
    // run looks at the indexed table first, so an indexed command left under this name would hide
    // the new one. The application's tables are not touched: a name may have a command of each
    // kind.
    mWindowIndexed.remove(key(itemName));
    mWindow.insert(key(itemName), std::move(command));
}

void CommandRegistry::addApp(const QString& itemName, AppCommand command) {
    mAppIndexed.remove(key(itemName));
    mApp.insert(key(itemName), std::move(command));
}

void CommandRegistry::addIndexed(const QString& itemName, IndexedWindowCommand command) {
    mWindow.remove(key(itemName));
    mWindowIndexed.insert(key(itemName), std::move(command));
}

void CommandRegistry::addAppIndexed(const QString& itemName, IndexedAppCommand command) {
    mApp.remove(key(itemName));
    mAppIndexed.insert(key(itemName), std::move(command));
}

void CommandRegistry::remove(const QString& itemName) {
    mWindow.remove(key(itemName));
    mApp.remove(key(itemName));
    mWindowIndexed.remove(key(itemName));
    mAppIndexed.remove(key(itemName));
}

// Finds plain commands only; for a name registered with addIndexed it gives null, while
// hasWindowCommand gives true.
const CommandRegistry::WindowCommand* CommandRegistry::windowCommand(const QString& itemName) const {
    return find(mWindow, itemName);
}

const CommandRegistry::AppCommand* CommandRegistry::appCommand(const QString& itemName) const {
    return find(mApp, itemName);
}

bool CommandRegistry::hasWindowCommand(const QString& itemName) const {
    return find(mWindow, itemName) || find(mWindowIndexed, itemName);
}

bool CommandRegistry::hasAppCommand(const QString& itemName) const {
    return find(mApp, itemName) || find(mAppIndexed, itemName);
}

QStringList CommandRegistry::names() const {
    // The names come back in lower case, as stored, and one that has both a window and an
    // application command is listed once.
    QStringList all = mWindow.keys() + mApp.keys() + mWindowIndexed.keys() + mAppIndexed.keys();
    all.sort();
    all.removeDuplicates();
    return all;
}

bool CommandRegistry::run(const QString& itemName, int index, DesignWindow* window, Kestrova* app) const {
    try {
        if (window) {
            // The comma runs the command and then returns true. A window without a command of this
            // name falls through to the application's tables.
            if (const auto* c = find(mWindowIndexed, itemName)) return (*c)(*window, index), true;
            if (const auto* c = find(mWindow, itemName)) return (*c)(*window), true;
        }
        if (app) {
            if (const auto* c = find(mAppIndexed, itemName)) return (*c)(*app, index), true;
            if (const auto* c = find(mApp, itemName)) return (*c)(*app), true;
        }
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in ") + itemName + u' ' + QString::fromUtf8(e.what()));
        // True means that a command was found, not that it succeeded.
        return true;
    }
    Routines::WriteLog(itemName + QStringLiteral(" is not available yet"));
    return false;
}
