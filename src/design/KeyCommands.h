#pragma once
// The window's colour-key commands: the mini key placed on the chart.
class CommandRegistry;
class DesignWindow;

void registerKeyCommands(CommandRegistry& registry);

void _mnuMiniLayer_Action(DesignWindow& win);
