#pragma once
// The chart window's PDF export command: the export dialog, then the book of a copy of the chart.
class CommandRegistry;
class DesignWindow;

// Shows the PDF export dialog over win and, when confirmed, writes the book to a chosen file.
void _mnuVector_Action(DesignWindow& win);

void registerPdfCommands(CommandRegistry& registry);
