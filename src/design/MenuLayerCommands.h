#pragma once
class CommandRegistry;

// Commands the menu layer answers itself: deleting a comment box from the Edit menu, and the cloth
// textures of the View menu.
void registerMenuLayerCommands(CommandRegistry& registry);
