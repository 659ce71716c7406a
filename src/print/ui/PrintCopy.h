#pragma once
// The chart a print works on: a copy of the window's chart with its layers merged (and, when asked,
// shrunk to the used area and its stray stitches removed), its own view state, cell pictures and
// settings, and the print job over them. Whatever printing does to it, the window's chart stays as
// it was, whichever way the print ends.
#include "chart/Chart.h"
#include "chart/Usage.h"
#include "print/Print.h"
#include "render/DesignViewState.h"
#include "render/RenderSettings.h"

#include <QImage>

#include <memory>

class DesignWindow;
class Kestrova;
class QPrinter;
class SymbolTiles;

class PrintCopy {
public:
    // Copies the window's chart, merges its layers; usedOnly shrinks the copy to its used area.
    PrintCopy(DesignWindow& win, bool usedOnly);
    ~PrintCopy();
    PrintCopy(const PrintCopy&) = delete;
    PrintCopy& operator=(const PrintCopy&) = delete;

    Chart chart;
    DesignViewState view;
    RenderSettings settings;
    ChartUsage usage;
    std::unique_ptr<SymbolTiles> tiles;
    std::unique_ptr<PrintJob> job;

    // Page drawing flags of the print style and the options not in Print's structs yet.
    bool PretendKnit = false;            // rows numbered from the bottom
    bool bWithSymbolsinTheMiddle = false; // round beads carry their symbols

    // Counts the thread use of the rectangle (bounds included) for the key pages.
    void countUsage(int x1, int y1, int x2, int y2);
    // Hands the application's print options to the job: page prefs, layout prefs, stitch look.
    void applyOptions(const Kestrova& app);
    // Rebuilds the cell pictures for a view style; a failure is logged and the old ones stay.
    void create_col_sym(int viewStyle);
};

// The palette uses one symbol for two entries and the user chose not to go on: true means stop.
// A palette of zero or one entry never asks.
bool CheckDUpeSymbol(const Chart& chart);

// The application's one page set-up, made on first use.
QPrinter& sharedPrinter(Kestrova& app);
