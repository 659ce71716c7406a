#pragma once
// The chart canvas's paint (a copy of of2 with the lasso and the progress marker over it) and the
// deferred full redraw that follows drawing.
#include <QtGlobal>

class Chart;
class DesignViewState;
class QPainter;
class QSize;

// Paints the canvas of the given size: of2 shifted by the pan drag, then the lasso outline and the
// progress-marker frame. firstVisibleRow is the vertical scroll bar's value.
void maingrid_Paint(QPainter& g, const QSize& canvas, const Chart& chart, const DesignViewState& view,
                    int firstVisibleRow);

// The redraw timer's memory, one per window: the ticks of its last redraw and its action count
// modulo 5.
struct RedrawTimerClock {
    qint64 tickies = 0;
    int gridder = 0;
};

// What one action of the redraw timer asks of the window.
struct RedrawTimerOutcome {
    bool redraw = false;         // run Redraw(True, True) now and disable the timer
    bool repaintPalette = false; // make the palette list draw itself again
};
// One action of the 100 ms redraw timer at `ticks` (1/60 s): a full redraw once a stitch was added,
// no mouse button is down and more than 100 ticks passed since the last one; clears stitchadded.
RedrawTimerOutcome redrawtimer_Action(DesignViewState& view, RedrawTimerClock& clock, bool mouseButtonDown,
                                      qint64 ticks);
