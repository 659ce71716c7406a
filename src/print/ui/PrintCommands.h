#pragma once
// The print commands of a chart window: print the chart, the selection or the used area, and the
// bulk PDF of a folder. Each prints a copy of the chart, so the window's chart is never changed.
class CommandRegistry;
class DesignWindow;
class PrintCopy;

void registerPrintCommands(CommandRegistry& registry);

// The entry of every print command: copies the chart (layers merged, shrunk to the used area when
// asked), counts the thread use of the range and opens the print settings window over it.
void StartPrintJob(DesignWindow& win, bool selection, bool pdfOnly, bool usedOnly);
// Checks the palette, and opens the print settings window modally over the copy for the range.
void PrintWrapper(DesignWindow& win, PrintCopy& copy, int x1, int y1, int x2, int y2, bool pdfOnly,
                  bool selection);
// The bulk PDF command: the print settings window in bulk mode.
void _mnuBulkPDF_Action(DesignWindow& win);
