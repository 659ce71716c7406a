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

    // A later registration of the same name replaces the earlier one.
    void add(const QString& itemName, WindowCommand command);
    void addApp(const QString& itemName, AppCommand command);

    // Null when no area registered the name.
    const WindowCommand* windowCommand(const QString& itemName) const;
    const AppCommand* appCommand(const QString& itemName) const;
    QStringList names() const;

private:
    QHash<QString, WindowCommand> mWindow;
    QHash<QString, AppCommand> mApp;
};

// Every area's registrations, in one place.
void registerAllCommands(CommandRegistry& registry);
