#pragma once
// The chart window's own preferences command.
class CommandRegistry;

void registerPreferencesCommands(CommandRegistry& registry);
