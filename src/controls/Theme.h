#pragma once
// The light or dark appearance of the program's own controls. Every control reads it when it
// paints; the application object sets it when a window activates (Qt 6.4 has no colour-scheme
// hint, so the appearance is taken from the palette's window colour).
class QPalette;
class QColor;

namespace Theme {

// True while the controls draw their dark colours.
bool isMyDarkMode();
void setMyDarkMode(bool dark);

// A palette is dark when its window colour is darker than mid grey.
bool isDarkPalette(const QPalette& palette);
// Sets the dark flag from a palette (the application's, usually); returns the new flag.
bool followPalette(const QPalette& palette);

// Background of lists, rulers and buttons in the dark appearance (282828).
QColor darkcolor();

} // namespace Theme
