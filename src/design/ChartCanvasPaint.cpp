/*
 * Composes what the chart canvas shows and decides when drawing is followed by a full redraw. The
 * paint copies the finished picture of2 and lays the lasso and then the progress marker over it,
 * without changing the view. The timer step paints nothing: it returns requests that the caller
 * must carry out, and keeps its timing in the clock passed to it.
 */
#include "design/ChartCanvasPaint.h"

#include "render/DesignViewState.h"
#include "base/Routines.h"
#include "chart/Chart.h"

#include <QPainter>
#include <QPainterPath>

#include <exception>

void maingrid_Paint(QPainter& g, const QSize& canvas, const Chart& chart, const DesignViewState& view,
                    int firstVisibleRow) {
    try {
        const int w = canvas.width(), h = canvas.height();
        g.drawImage(QRect(view.dstartoffx, view.dstartoffy, w, h), view.of2, QRect(0, 0, w, h));

        // Lasso: segment ends from index 1 on, in cells.
        const qsizetype upper = view.mpoints.size() - 1;
        // At least six points are needed. With six, the loop takes the pairs 1-2 and 3-4, and
        // closing the path joins 4 to 1.
        if (upper > 4) {
            const double S = view.SquareSize, Sy = view.squaresizey;
            auto at = [&](qsizetype i) {
                const point& p = view.mpoints[i];
                return QPointF(float(p.x * S - S * view.TopLeftX), float(p.y * Sy - Sy * view.TopLeftY));
            };
            QPainterPath figure;
            for (qsizetype i = 1; i <= upper - 2; i += 2) {
                if (i == 1)
                    figure.moveTo(at(i));
                else
                    figure.lineTo(at(i));
                figure.lineTo(at(i + 1));
            }
            figure.closeSubpath();
            g.save();
            g.setRenderHint(QPainter::Antialiasing);
            g.fillPath(figure, QColor(0x20, 0x20, 0xFF, 128));
            g.restore();
        }

        if (firstVisibleRow <= chart.ProgressMarker) {
            // A 6-pixel frame inside the rectangle: 6 pixels to spare above and below the row.
            const double top = double(chart.ProgressMarker - firstVisibleRow) * view.squaresizey - 6;
            g.save();
            // Square corners: the frame is a rectangle outline, not a rounded band.
            g.setPen(QPen(QColor(0x00, 0x20, 0xFF), 6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            g.setBrush(Qt::NoBrush);
            // The 6-pixel pen is centred on this rectangle, hence the inset of 3. For a 20-pixel
            // row starting at y 100, top is 94 and the stroke covers 94 to 126.
            g.drawRect(QRectF(3, top + 3, w - 6, view.squaresizey + 12 - 6));
            g.restore();
        }
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("paint"));
    }
}

RedrawTimerOutcome redrawtimer_Action(DesignViewState& view, RedrawTimerClock& clock, bool mouseButtonDown,
                                      qint64 ticks) {
    RedrawTimerOutcome out;
    // If the tick count has gone backwards, the wait starts again from the present value.
    if (ticks - clock.tickies < 0) clock.tickies = ticks;
    // While a button is down stitchadded stays set, so the redraw is postponed, not lost.
    if (view.stitchadded && !mouseButtonDown && ticks - clock.tickies > 100) {
        view.stitchadded = false;
        out.redraw = true;
        clock.tickies = ticks;
    }
    // Counts every action, redraw or not, so the palette repaints on each fifth.
    clock.gridder = (clock.gridder + 1) % 5;
    out.repaintPalette = clock.gridder == 0;
    return out;
}
