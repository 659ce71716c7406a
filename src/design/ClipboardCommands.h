#pragma once
// Cut, copy and paste of the selection, the paste preview, and the menu commands of the internal
// clip: pastes, turns and mirrors of a selection or of the clip, the whole-design turn.
#include "chart/MarkEdits.h"

class CommandRegistry;
class DesignWindow;

// The window's selection as an area; the lasso (tool 40) or oval mask is rebuilt and used when one
// applies. A copy builds the lasso mask only from an outline of three points or more.
MarkArea selectionArea(DesignWindow& win, bool forCopy = false);


void registerClipboardCommands(CommandRegistry& registry);
