#pragma once
// Opening the thread chooser windows and bringing the chart up to date afterwards; the menu
// commands that do so register here.
#include "chart/ChosenThreads.h"

#include <QImage>
#include <QString>

class CommandRegistry;
class DesignWindow;

// The active chart window, or null.
DesignWindow* activeChart();
// A picture of the chooser windows (":/chooser/<name>.png"); null when missing.
QImage chooserPicture(const QString& name);
// The symbol rules of the window's palette for a new entry.
NewEntrySymbol newEntrySymbol(DesignWindow& win);
// The default strands of new entries.
qint64 defaultStrands();

// The large chooser in a mode (0 add, 99 new palette, 1-2 replace, 3 blend entry replacethis),
// shown modally; afterwards the window's cell pictures and drawing are rebuilt.
void openThreadChooser(DesignWindow& win, int dlgtype, int replacethis = 0);
// The small chooser (1-2 replace, 3 blend, 101-103 colourway 1-3 of entry replacethis), modally;
// afterwards the chart is made active again, its cell pictures rebuilt and redrawn.
void openSmallThreadChooser(DesignWindow& win, int dlgtype, int replacethis);
// The any-colour picker, then the picked thread becomes the current colour: an entry of that
// number, else a new entry, else (palette full) the entry of nearest colour.
void openAnyColourPicker(DesignWindow& win);

// Menu commands.
void _PaletteAddaColor_Action(DesignWindow& win);
void _palNewPal_Action(DesignWindow& win);
void _PaletteReplaceActiveColorWith_Action(DesignWindow& win);
void _mnuBlendActive_Action(DesignWindow& win);

void registerChooserCommands(CommandRegistry& registry);
