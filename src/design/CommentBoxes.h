#pragma once
// Comment boxes laid over the selected cells: typed words, the chart comments, the copyright line
// or the logo.
class CommandRegistry;
class DesignWindow;

// Adds a box over the window's selection: kind 0 asks for the words, 1 shows the chart comments,
// 2 the copyright line (2 rows high), 3 the logo; any other kind "Your Words Here". Nothing is
// added when the words are not confirmed.
void editaddtext_handler(DesignWindow& win, int kind);
// "editaddtext": a text box over the selection.
void _editaddtext_Action(DesignWindow& win);
void registerCommentBoxCommands(CommandRegistry& registry);
