#pragma once
class CommandRegistry;

// The design window's own menu commands: saving and closing, undo, the view, markup and bars.
void registerDesignWindowCommands(CommandRegistry& registry);
