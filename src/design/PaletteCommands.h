#pragma once
// The palette commands of the design window: palette files, conversion, reduction and clean-up,
// alternate colours, highlight and flash, thread quantities and the user's own thread list.
// Handlers are registered by registerPaletteCommands; the window forms below are what they call.
#include <QString>

class CommandRegistry;
class DesignWindow;

void registerPaletteCommands(CommandRegistry& registry);

// ---- palette files ----
// Writes entries 1..palTotalcols to path and says how it went.
void SavePalette(DesignWindow& win, const QString& path);
// Save dialog in the threads folder, then SavePalette.
void PaletteSaveCurrentPaletteas_v(DesignWindow& win);
// Replaces the palette by a palette file (a path, or a name in the threads folder). A file that
// cannot be read shows why (or, given failure, puts why there unshown) and leaves the palette as it
// was. True when a palette was installed.
bool loadPaletteFile(DesignWindow& win, const QString& name, bool isPath, QString* failure = nullptr);
// Appends the file's threads the palette lacks; true when the file was read.
bool MergePalette(DesignWindow& win, const QString& name, bool isPath);

// ---- conversion (a thread list in the threads folder) ----
void ConvertDesignInto(DesignWindow& win, const QString& listName, bool colourOnly);
void BrightenThePalette(DesignWindow& win);
void convertcommentsinto(DesignWindow& win, const QString& listName, bool colourOnly);
// The palette as thread-list text, shown in a message box.
void paltothreads(DesignWindow& win);

// ---- entries ----
void editthethread(DesignWindow& win);
void unblendActive(DesignWindow& win);
// The histogram's per-entry estimates into pdf_Estimates and pdf_SkeinEstimates.
void fillThreadEstimates(DesignWindow& win);
// Adds the used colours to "_My Threads.threads"; true when the list was written.
bool addColoursToMyThreads(DesignWindow& win);

// Handlers the context menu shares with the Palette menu (the chooser's are in
// windows/ChooserCommands.h).
void _mnuHighlightStitches_Action(DesignWindow& win);
void _PaletteReOrderthePalette_Action(DesignWindow& win);
void _PaletteRemoveActiveColor_Action(DesignWindow& win);
void _PaletteRemoveAllStitchesofCurrentColor_Action(DesignWindow& win);
// The thread chooser in colourway mode n (1..3) for the active entry.
void chooseColourway(DesignWindow& win, int n);
