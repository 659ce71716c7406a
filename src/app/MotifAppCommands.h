#pragma once
// The File menu's new border and new alphabet commands.
class CommandRegistry;
class Kestrova;

void _mFileNewBorder_Action(Kestrova& app);
void _mnuNewAlpa_Action(Kestrova& app);
void registerMotifAppCommands(CommandRegistry& registry);
