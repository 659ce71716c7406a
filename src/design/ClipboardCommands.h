#pragma once
// Cut, copy and paste of the selection, the paste preview, and the menu commands of the internal
// clip: pastes, turns and mirrors of a selection or of the clip, the whole-design turn.
#include "chart/MarkEdits.h"

class CommandRegistry;
class DesignWindow;

// The window's selection as an area; the lasso (tool 40) or oval mask is rebuilt and used when one
// applies. A copy builds the lasso mask only from an outline of three points or more.
MarkArea selectionArea(DesignWindow& win, bool forCopy = false);

// Builds the paste preview again at the window's present cell size and, for the paste in the
// active colour, in that colour; the zoom stays as it is.
void rebuildPastePreview(DesignWindow& win);


void registerClipboardCommands(CommandRegistry& registry);
