#pragma once
// Charts from and to other programs' files: PC Stitch ".pat" patterns opened as new charts, and the
// companion chart app's ".cht" chart read and written.
class Chart;
class CommandRegistry;
class DesignWindow;
class Kestrova;
class QString;

// Reads a pattern into this fresh window and makes it the active chart; messages the user on an
// unknown version or a damaged file, which leave the window's chart as it was. True when read.
bool LoadPC4(DesignWindow& win, const QString& path);
// The pattern import into the window of that slot, titled with the program's name and the file's
// (untitled when nothing was read); the internal clip no longer maps to any chart's palette.
void ImportPatternInto(Kestrova& app, const QString& path, int slot);

// Reads a ".cht" file into this fresh window, cut to its used area; true when read. Messages the
// user when not: a file of another kind leaves the window titled after it with an empty chart
// cut small, a damaged one what was read before the damage.
bool LoadCHTAsChart(DesignWindow& win, const QString& path);
// Turns the chart's palette into the nearest DMC threads, as the format holds only those, and
// writes it as a ".cht" file. False, after a message, when the file could not be written; the
// palette stays converted either way (the caller's undo snapshot brings it back).
bool SaveCht(DesignWindow& win, const QString& path);

// Stitches in colours past the palette's last entry stay as the file has them; the user is told,
// since the palette list and the key do not show those colours. Opening a chart and the imports
// above all tell it so.
void tellOfColoursPastPalette(const Chart& chart);

void registerForeignFormatCommands(CommandRegistry& registry);
