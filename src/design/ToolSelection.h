#pragma once
// Tool names and the tool each one selects: the one table that the tool dispatcher, the chart
// keys and the tests read. Names compare without regard to letter case.
#include <QString>

class DesignWindow;

namespace ToolSelection {

// What a plain tool name selects: the mode, the brush, and the toolbar button pressed (empty:
// the button that the mode's own display picks).
struct ModeTool {
    const char* name;
    int mode;
    int paintthick;    // 0: left at one cell
    const char* press; // pressed after the mode change
    bool pressBefore;  // pressed before the mode change instead
};

// The plain mode tool of that name, or null.
const ModeTool* modeTool(const QString& name);

// The toolbar button that shows a mode as pressed; empty when the mode leaves the toolbar as it is.
QString buttonOfMode(int mode);

// The tool name a chart key dispatches ("1" -> "mnuFullstitch"); empty when the key selects no tool.
QString toolOfKey(const QString& key);
// The help key as a chart key: the Help key's character, which F1 and the Help key also give.
QString helpKey();
// The chart key that dispatches a tool name ("HALF1" -> "2"); empty when no key does.
QString keyOfTool(const QString& toolName);

// The tool option pop-up of the seven group buttons; false when the name opens none.
bool runToolPopup(DesignWindow& win, const QString& toolName);

} // namespace ToolSelection
