#pragma once
// The design window's cloth texture, free cell proportion and tracing-picture commands, the
// read-only save, and the symbol commands of the Help and Preferences menus.
class CommandRegistry;
class DesignWindow;
class Kestrova;
class MenuCatalogue;
class QImage;
class QString;

// The View menu's "Plastic" cloth item, the canvas tent stitches are worked on.
constexpr int kPlasticClothItem = 15;

// The picture name of the cloth item with that index ("aid_cloth2"); empty when no item has it.
QString clothPictureName(const MenuCatalogue& catalogue, int index);

// Makes the cloth item's picture the shared cloth texture, asks the cloth-size question for the
// woven cloths, and rebuilds and redraws this chart's cloth.
void _Style_Action(DesignWindow& win, int index);
// Asks for a free cell proportion, then applies the current one to the cell height and redraws.
void _mnuFreeSize_Action(DesignWindow& win);
// Chooses a tracing picture in the tracing-picture window.
void _mnuOnionSkin_Action(DesignWindow& win);
// Lines the tracing picture up; nothing without one.
void _OnionNewAdjust_Action(DesignWindow& win);
// Writes a copy of the chart, marked read-only, to a file the user chooses; the chart stays its
// own file and is left marked changed.
void _mFilemFileSaveAsReadOnly_Action(DesignWindow& win);

// Opens a new 64 x 64 symbol design and minimises the charts of the first four slots.
void _mnuSymbol_Action(Kestrova& app);
// Puts the standard symbol set back in the support folder and reloads it.
void _mPrefsReplaceSymbolspng_Action(Kestrova& app);

void registerClothAndTracingCommands(CommandRegistry& registry);
