#pragma once
// The text tool: typed text in an installed font becomes stitches on the chart, or a paste.
class DesignWindow;

// Opens the text tool over the chart, modally, and acts on how it ended.
void openTextTool(DesignWindow& win);
