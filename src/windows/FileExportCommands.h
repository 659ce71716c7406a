#pragma once
// File-menu exports that leave the chart as it was: they work on a private copy of it.
class CommandRegistry;
class DesignWindow;

// Writes the thread list of a copy of the chart, layers merged, to a CSV file chosen by the user
// and opens it. False when the file could not be written (the user is told).
bool _mnuCSV_Action(DesignWindow& win);

// Prints the thread-sorter sheet with that many columns of boxes on a printer the user chooses.
// False for an empty palette, a cancelled print dialog or nothing printed.
bool _mnuThreadSorter_Action(DesignWindow& win, int columns);

// The chart in the stitched look, layers merged, as a PNG the user names; opened once saved. A
// picture too large for memory is a message, never a crash.
bool _mnuExportStitch_Action(DesignWindow& win);
// One pixel a cell, layers merged, as a PNG the user names.
bool _ExportPNG_Action(DesignWindow& win);

void registerFileExportCommands(CommandRegistry& registry);
