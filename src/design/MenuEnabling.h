#pragma once
// Menu enabling of a chart window: before a menu of its bar opens, before a shortcut is matched
// against the bar and when the bar is pressed, every item is enabled, checked and captioned from
// the chart, the selection, the undo list, the clipboards and the preferences. The rules run in one
// fixed order, a later rule on the same property winning; a rule that fails is logged and the pass
// goes on with the next.
#include <QString>
#include <QStringList>

class CommandRegistry;
class DesignWindow;
class MenuPass;

// Runs the application's and the window's rules into pass; the items are not written yet.
void runMenuRules(DesignWindow& win, MenuPass& pass);
// Hooks the window's bar so that the pass runs before menus open and shortcuts fire.
void installMenuEnabling(DesignWindow& win);
// The marks the program keeps for all windows (ruler count, thick lines, onion skin) onto this
// window's bar; run when the window is activated.
void applySharedMenuState(DesignWindow& win);
// The onion-skin mark: kept by the application for every window and shown on this one.
void setOnionSkinMark(DesignWindow& win, bool on);

// A command is built when some area registers it; without one its menu item stays disabled and
// `kestrova --unbuilt-commands` lists it. The controls outside the menus that stand for a command
// (tool bar buttons, tools, pop-up entries) share its state.
bool commandBuilt(const CommandRegistry& registry, const QString& command);
bool commandBuilt(DesignWindow& win, const QString& command);
// The command a tool name of the tool dispatcher stands for; empty for the tools that are built
// with the dispatcher itself.
QString commandOfTool(const QString& toolName);
// Every command that a control outside the menus stands for, for the list of unbuilt commands.
QStringList commandsOfControls();
// Disables the tool bar and view bar buttons whose command is not built; run after the bars are
// set up.
void disableUnbuiltButtons(DesignWindow& win);
