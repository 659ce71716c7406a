#pragma once
// Menu commands by item name. Each area registers its handlers in a file of its own
// (registerRotationCommands(CommandRegistry&) and so on); the menu bar binds its items to them.
// Names are matched without regard to case.
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class DesignWindow;
class Kestrova;

class CommandRegistry {
public:
    using WindowCommand = std::function<void(DesignWindow&)>;
    using AppCommand = std::function<void(Kestrova&)>;
    // Commands of a control array get the chosen item's index.
    using IndexedWindowCommand = std::function<void(DesignWindow&, int)>;
    using IndexedAppCommand = std::function<void(Kestrova&, int)>;

    // A later registration of the same name replaces the earlier one.
    void add(const QString& itemName, WindowCommand command);
    void addApp(const QString& itemName, AppCommand command);
    void addIndexed(const QString& itemName, IndexedWindowCommand command);
    void addAppIndexed(const QString& itemName, IndexedAppCommand command);
    // Drops every command of the name, of either kind.
    void remove(const QString& itemName);

    // Null when no area registered the name.
    const WindowCommand* windowCommand(const QString& itemName) const;
    const AppCommand* appCommand(const QString& itemName) const;
    QStringList names() const;

    // A command of either kind, with or without index, is registered under the name.
    bool hasWindowCommand(const QString& itemName) const;
    bool hasAppCommand(const QString& itemName) const;

    // Runs the item's command: the window's when there is a window that has one, else the
    // application's. A failure is logged as "Exception in <name> <message>" and goes no further.
    // False when neither has a command (the log says the command is not available yet).
    bool run(const QString& itemName, int index, DesignWindow* window, Kestrova* app) const;

private:
    QHash<QString, WindowCommand> mWindow;
    QHash<QString, AppCommand> mApp;
    QHash<QString, IndexedWindowCommand> mWindowIndexed;
    QHash<QString, IndexedAppCommand> mAppIndexed;
};

// Every area's registrations, in one place.
void registerAllCommands(CommandRegistry& registry);
