#pragma once
// The status bar's item commands (DesignWindow::DoStatusBar): colour name and sample, zoom,
// chart size, symbol, strands and mirror mode; and the caption width rule of the view bar.
#include <QImage>
#include <QString>

#include <functional>

class DesignWindow;

// What the symbol picker answers: the chosen symbol (the preset after a cancel) and whether the
// user asked to remember it for the thread.
struct SymbolChoice {
    int value = 0;
    bool remember = false;
};
using SymbolPicker = std::function<SymbolChoice(DesignWindow& win, const QString& thread, int preset)>;
// Installs the picker the symbol item opens; an empty one goes back to the built-in one.
void setSymbolPicker(SymbolPicker picker);

// A caption's button width: its width in the default font of the sheet's drawing context plus
// 40 with an icon or 10 without, truncated; 100 when there is no sheet to measure with.
int captionButtonWidth(const QImage& sheet, const QString& caption, bool withIcon);

// The status item's picture of a symbol: 64 x 64 white with the tile's top-left 63 x 63 pixels.
QImage symbolItemIcon(const QImage& sheet, int symbol);

// The status bar's read-outs of the current colour: its sample, and for a thread its strands,
// symbol and caption (number, name, stitch description and use count as the last recount left
// it); the eraser's caption for colour 0. A change of colour and every redraw after an edit call it.
void showCurrentThread(DesignWindow& win);
// The caption of thread c in the status bar: number, name, the stitch description and its use
// count, its cells and knots with its backstitch lines (so it may exceed the key's stitches).
QString threadCaption(const DesignWindow& win, int c);
