#pragma once
// The window's commands on backstitches and point marks: erasing inside the selection, recolouring
// every line, the bugle-bead tool.
class CommandRegistry;
class DesignWindow;

void registerMarkCommands(CommandRegistry& registry);

void _EditEraseBackstitch_Action(DesignWindow& win);
void _EditEraseFrenchKnotsBeadsFromThisArea_Action(DesignWindow& win);
void _mPaltChangeAllBackstitch_Action(DesignWindow& win);
void _mnu12mmBugle_Action(DesignWindow& win);
