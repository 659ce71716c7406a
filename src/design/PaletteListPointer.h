#pragma once
// The palette list and the pointer: the chart canvas is switched off while the pointer is over
// the list, and moving over it tells about symbols that two entries share.
class DesignWindow;

// "Warning triangles mean a symbol is duplicated" while the row painted last has a duplicated
// symbol, else no tooltip; nothing while the list is disabled.
void listPal_MouseMove(DesignWindow& win);
void listPal_MouseEnter(DesignWindow& win);
// The canvas comes back unless the chart is read-only.
void listPal_MouseExit(DesignWindow& win);
// Routes the list's enter, leave and move events to the handlers above.
void installPaletteListPointer(DesignWindow& win);
