#pragma once
// Chart windows for window tests: an open, active chart with a few distinct threads.
#include "AppFixture.h"

#include <QPoint>

class ChartCanvas;
class DesignWindow;
class Kestrova;

// Opens a chart of width x height cells in the first free slot, active, with threads 1..colours of
// distinct hues, listed in its palette list as an opened chart lists them, and 10 pixels a cell;
// null when no window could be made.
DesignWindow* openTestChart(Kestrova& app, int width, int height, int colours);
// A 31 x 22 chart of two threads in stripes, titled "Stripes.chart": the two-colour crafts'
// outputs take it (an odd width, as their rows need), and so does every other output.
DesignWindow* openStripesChart(Kestrova& app);
// The centre pixel of a visible cell on the window's canvas.
QPoint cellCentre(const DesignWindow& win, int x, int y);

// A test over one chart window of 120 x 90 cells with four threads, in slot 0.
class ChartWindowTest : public AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    QPoint cell(int x, int y) const { return cellCentre(*win, x, y); }

    DesignWindow* win = nullptr;
    ChartCanvas* canvas = nullptr;
};
