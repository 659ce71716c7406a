/*
 * Draws the preview of a drag and, for some modes, stores stitches while the pointer is still
 * moving. runPreviewTool first turns the window's drag cells into pixels with dragOf, then redraws
 * the band and shape previews when the end corner has changed, and last runs the tools that follow
 * the pointer on each call. The pictures OffScreen and of2 are shared state: of2 is what previews
 * are painted on, and copying OffScreen over it wipes them. Tools that change the chart therefore
 * bring OffScreen up to date and copy from it, or paint both. The drag ends in the window must be
 * set before the call.
 */
#include "design/ToolPreviews.h"

#include "base/Routines.h"
#include "chart/ShapeEdits.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "design/DragGeometry.h"
#include "design/DrawModes.h"
#include "design/ShellCanvases.h"
#include "render/PenLine.h"
#include "threads/ColourDistance.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <stdexcept>

namespace {

// Alpha 128 of 255 is about half transparent, so the chart stays visible under a selection.
const QColor kSelectionFill(32, 32, 255, 128);
const QColor kSelectionOutline(80, 80, 80);

// The pixel geometry of one engine call.
struct Drag {
    // Cell width in pixels, with Sy as the height. dragOf keeps both at 1 or more, so they can be
    // used as divisors.
    int S = 1;
    int Sy = 1;
    int sx = 0; // start corner
    int sy = 0;
    int ex = 0; // end corner
    int ey = 0;
    int p = 0; // preview offset of marks and lines
};

// An index outside the palette gives black instead of reading past palRGB. displayColour has the
// same guard but asks palRGBMethod, so the two can give different colours for one index.
QColor paletteColour(const DesignWindow& w, int i) {
    return i >= 0 && i < Chart::kPaletteSlots ? w.palRGB[std::size_t(i)] : QColor(Qt::black);
}

QColor displayColour(const DesignWindow& w, int i) {
    return i >= 0 && i < Chart::kPaletteSlots ? w.palRGBMethod(i) : QColor(Qt::black);
}

// Chart units to canvas pixels: take off the view's top left cell, scale, then shift by the
// preview offset. With TopLeftX 10, S 20 and p 4, chart x 12.5 becomes 2.5 * 20 - 4 = 46.
QPointF screenPoint(const DesignWindow& w, const Drag& d, QPointF chartPoint) {
    return {(chartPoint.x() - w.TopLeftX) * d.S - d.p, (chartPoint.y() - w.TopLeftY) * d.Sy - d.p};
}

// A line and the symmetry images the chart would store for it, in screen points.
void drawLineWithImages(QPainter& g, const DesignWindow& w, const Drag& d, const QLineF& chartLine, double pw,
                        double ph, const QColor& colour, double dash = 0, double gap = 0) {
    // The dragged line goes first and its images follow, all with the same pen, colour and dash.
    // With no images the list still holds the line itself.
    QList<QLineF> lines{chartLine};
    lines += lineImages(w, chartLine);
    for (const QLineF& l : lines)
        drawPenLine(g, screenPoint(w, d, l.p1()), screenPoint(w, d, l.p2()), pw, ph, colour, dash, gap);
}

// A failure in the read-out is logged and swallowed here, so it can't stop the preview that called
// it. A null item just means there is nothing to update.
void showDragSize(DesignWindow& w, const Drag& d) {
    try {
        iconButton* item = w.st_size();
        if (!item) return;
        item->setCaption(w.canvasmdragSize(d.ex, d.sx, d.ey, d.sy, false));
        item->update();
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("drag size read-out"), QString::fromUtf8(e.what()));
    }
}

// Turns the window's drag cells into pixels relative to the view. With SquareSize 20, TopLeftX 10
// and dragstartx 13, sx is 60. The corners can be negative when the drag began left of or above
// the visible part.
Drag dragOf(const DesignWindow& w) {
    Drag d;
    d.S = std::max(1, w.SquareSize);
    d.Sy = std::max(1, w.squaresizey);
    d.sx = (w.dragstartx - w.TopLeftX) * d.S;
    d.sy = (w.dragstarty - w.TopLeftY) * d.Sy;
    d.ex = (w.dragendx - w.TopLeftX) * d.S;
    d.ey = (w.dragendy - w.TopLeftY) * d.Sy;
    // Integer division: a cell of 20 gives an offset of 4, and cells under 5 pixels give none.
    d.p = d.S / 5;
    return d;
}

// The two trailing spaces count in the measured width, which leaves some yellow to the right of
// the text, since drawLengthLabel starts it 5 pixels in.
QString labelText(const DesignWindow& w, const Drag& d) {
    return w.canvasmdragSize(d.ex, d.sx, d.ey, d.sy, true) + QStringLiteral("  ");
}

// The measured length beside the press cell.
void drawLengthLabel(QPainter& g, const DesignWindow& w, const Drag& d) {
    const QString text = labelText(w, d);
    QFont font = g.font();
    // The fixed 12 pixel size belongs with the 15 pixel high box and the baseline 13 pixels down;
    // change them together. The font is set on the painter before it is measured, so box and text
    // use the same one.
    font.setPixelSize(12);
    g.setFont(font);
    // Beside the press cell, kept on the canvas near its left edge.
    const double left = std::max(0.0, d.sx + d.S / 2.0 - 50);
    const double ay = d.sy + d.Sy / 2.0;
    g.fillRect(QRectF(left, ay, QFontMetricsF(font).horizontalAdvance(text), 15), QColor(255, 255, 0));
    g.setPen(Qt::black);
    g.drawText(QPointF(left + 5, ay + 13), text);
}

// Copies the 2 x 2 cells around the pointer from OffScreen into of2.
void refreshAroundPointer(DesignWindow& w, const Drag& d, int x, int y) {
    // The area reaches one cell to each side of the pointer: with x 50 and S 20 it covers 30 to
    // 69. Source and target are the same rectangle, so the pixels are copied in place without
    // scaling.
    const QRect area(x - d.S, y - d.Sy, 2 * d.S, 2 * d.Sy);
    QPainter g(&w.of2);
    g.drawImage(area, w.OffScreen, area);
}

void rectangleBand(QPainter& g, DesignWindow& w, const Drag& d) {
    const bool shift = heldToolKeys(w).testFlag(Qt::ShiftModifier);
    // Shift makes a square by giving the height the signed width of the drag. From sx 40 to ex 100
    // with sy 20, ey becomes 80 wherever the pointer is vertically.
    const int ey = shift ? d.sy + (d.ex - d.sx) : d.ey;
    const QColor colour = paletteColour(w, w.drawcolor);
    // Both extents carry the sign of the drag, so they can be negative when it runs left or up;
    // signedRect is there to take such values.
    const int across = d.ex - d.sx + 1;
    const int down = ey - d.sy + 1;
    if (!w.bDrawHollowRect) {
        g.fillRect(signedRect(d.sx, d.sy, across, down), colour);
    } else {
        // A hollow rectangle is four strips one cell thick: top, left, bottom and right. They
        // overlap in the corners, which does no harm as they share one colour.
        g.fillRect(signedRect(d.sx, d.sy, across, d.Sy), colour);
        g.fillRect(signedRect(d.sx, d.sy, d.S, down), colour);
        g.fillRect(signedRect(d.sx, ey + 1 - d.Sy, across, d.Sy), colour);
        g.fillRect(signedRect(d.ex - d.S, d.sy, d.S, down), colour);
    }
    showDragSize(w, d);
}

// Shapes show the very cells their commit takes: the same oval raster, the same polygon picture.
void shapePreview(QPainter& g, DesignWindow& w, const Drag& d) {
    const QColor colour = paletteColour(w, w.drawcolor);
    // Takes a cell counted from the view's top left corner, not a chart cell; both branches below
    // convert before calling it.
    auto fillCell = [&](int column, int row) {
        g.fillRect(QRect(column * d.S, row * d.Sy, d.S, d.Sy), colour);
    };
    // Shape 0 is the oval, worked out from the drag's size alone. Other numbers are drawn as a
    // picture in shapepic and read back cell by cell.
    if (w.mCurrentShape == 0) {
        // The smaller coordinate and the absolute size make the box the same whichever corner the
        // drag began in. Shift replaces the height with the width, giving a circle in cells.
        const int left = std::min(w.dragstartx, w.dragendx);
        const int top = std::min(w.dragstarty, w.dragendy);
        const int width = std::abs(w.dragendx - w.dragstartx);
        const bool shift = heldToolKeys(w).testFlag(Qt::ShiftModifier);
        const int height = shift ? width : std::abs(w.dragendy - w.dragstarty);
        // Fill style 2 follows the outline with pen lines a quarter of a cell wide, while the
        // other styles fill whole cells. The loop joins neighbouring points and adds no closing
        // line of its own.
        if (w.fsFillStyle == 2) {
            const QList<QPointF> points = ovalOutlinePoints(width, height, left, top);
            if (width >= 1 && height >= 1)
                for (int i = 1; i < points.size(); ++i)
                    drawPenLine(g, screenPoint(w, d, points[i - 1]), screenPoint(w, d, points[i]), d.S / 4.0,
                                d.Sy / 4.0, colour);
        } else {
            // ovalCells counts from the corner of the oval's box, so the box position is added and
            // the view's origin taken off. With left 12, c.x() 3 and TopLeftX 10 the column is 5.
            for (const QPoint& c : ovalCells(width, height, w.bDrawHollowCirc))
                fillCell(left + c.x() - w.TopLeftX, top + c.y() - w.TopLeftY);
        }
    } else if (!w.shapepic.isNull()) {
        // The corners are made relative to the view before the picture is drawn, so the cells read
        // back from it go to fillCell unchanged.
        const QPoint from(w.dragstartx - w.TopLeftX, w.dragstarty - w.TopLeftY);
        const QPoint to(w.dragendx - w.TopLeftX, w.dragendy - w.TopLeftY);
        if (fillShapePicture(w.shapepic, w.mCurrentShape, from.x(), from.y(), to.x(), to.y()))
            for (const QPoint& c : blackCells(w.shapepic, from, to))
                fillCell(c.x(), c.y());
    }
    showDragSize(w, d);
}

void selectionPreview(QPainter& g, DesignWindow& w, const Drag& d) {
    const QRect outline = signedRect(d.sx, d.sy, d.ex - d.sx + 1, d.ey - d.sy + 1);
    g.setPen(QPen(kSelectionOutline, 1));
    g.setBrush(Qt::NoBrush);
    // A one pixel pen draws a rectangle one pixel wider and higher than its size, so the size is
    // cut by one to keep the outline within the dragged area.
    g.drawRect(outline.adjusted(0, 0, -1, -1));
    showDragSize(w, d);
    g.setPen(Qt::NoPen);
    g.setBrush(kSelectionFill);
    // Built from the smaller corner and absolute sizes, so it is never negative whichever way the
    // drag runs. The fill has no pen, and for an oval the rectangular outline stays visible around
    // it.
    const QRect box = QRect(QPoint(std::min(d.sx, d.ex), std::min(d.sy, d.ey)),
                            QSize(std::abs(d.ex - d.sx), std::abs(d.ey - d.sy)));
    if (w.bSelectingAnOval)
        g.drawEllipse(box);
    else
        g.drawRect(box);
}

void lassoPreview(QPainter& g, DesignWindow& w, const Drag& d) {
    // Index of the last point. The size is signed, so an empty list gives -1 and both the loop and
    // the drawing below are skipped.
    const qsizetype U = w.mpoints.size() - 1;
    auto at = [&](qsizetype i) {
        const point& p = w.mpoints.at(i);
        return QPointF(double(p.x) * d.S - double(d.S) * w.TopLeftX,
                       double(p.y) * d.Sy - double(d.Sy) * w.TopLeftY);
    };
    // Point 0 is not part of the figure, and a segment joins once the point after it exists, as
    // the selection mask pairs them.
    QPolygonF figure;
    // The last point is left out too. With six points U is 5: the loop adds points 1 and 2, then 3
    // and 4, and point 5 waits for its successor.
    for (qsizetype i = 1; i <= U - 2; i += 2)
        figure << at(i) << at(i + 1);
    if (U > 3) {
        g.setPen(Qt::NoPen);
        g.setBrush(kSelectionFill);
        g.drawPolygon(figure);
    }
    showDragSize(w, d);
}

void lineBand(QPainter& g, DesignWindow& w, const Drag& d) {
    g.drawImage(0, 0, w.OffScreen);
    const QColor colour = paletteColour(w, w.drawcolor);
    // Cell centres, so the images land on the cells the stitches' copies take.
    const QLineF centres(w.dragstartx + 0.5, w.dragstarty + 0.5, w.dragendx + 0.5, w.dragendy + 0.5);
    // The offset is set to zero because these are cell centres. With TopLeftX 10 and S 20, a start
    // in column 12 lands at 2.5 * 20 = 50, the middle of the cell; the usual offset would pull it
    // left and up.
    const Drag noOffset{d.S, d.Sy, d.sx, d.sy, d.ex, d.ey, 0};
    drawLineWithImages(g, w, noOffset, centres, d.S / 4.0, d.Sy / 4.0, colour);
}

// The dash of a backstitch colour in pixels: two digits, dash then gap, scaled by the pen width.
void dashOf(const QString& pattern, double penWidth, double& dash, double& gap) {
    // Both results start at zero, the values a line without dashes has, so an early return leaves
    // the line solid. "32" with a pen of 5 gives a dash of 15 and a gap of 2 * 5 * 1.2 = 12. A
    // character that is not a digit has the value -1 and counts as 0.
    dash = gap = 0;
    if (pattern.isEmpty() || pattern.back() <= QLatin1Char('0')) return;
    dash = std::max(0, pattern.front().digitValue()) * penWidth;
    gap = std::max(0, pattern.back().digitValue()) * penWidth * 1.2;
}

// The frame the backstitch and bugle bands share: the previous band wiped once the pointer moved,
// and their colour: black for no colour or while measuring, when the release is to store nothing.
QColor startBand(QPainter& g, DesignWindow& w, int x, int y) {
    // The last pointer position is kept in the window between calls. A call for the same pixel
    // does not wipe, it paints over the band already there.
    if (x != w.lastbsx || y != w.lastbsy) {
        w.lastbsx = x;
        w.lastbsy = y;
        g.drawImage(0, 0, w.OffScreen);
    }
    if (w.bDrawingasMeasure) {
        w.drawcolor = 0;
        return Qt::black;
    }
    return w.currcolor == 0 ? QColor(Qt::black) : displayColour(w, w.currcolor);
}

void backstitchBand(DesignWindow& w, const Drag& d, int x, int y) {
    // Opens its own painter on of2, which works because runPreviewTool has closed the one it used
    // for the wipe. A picture can have only one active painter at a time.
    QPainter g(&w.of2);
    const QColor colour = startBand(g, w, x, y);
    const double pw = d.S / 4.0;
    const double ph = d.Sy / 4.0;
    double dash = 0;
    double gap = 0;
    // The range test guards the index into PalDashPat. A measuring line skips the pattern and
    // stays solid.
    if (!w.bDrawingasMeasure && w.currcolor >= 0 && w.currcolor < Chart::kPaletteSlots)
        dashOf(w.PalDashPat[std::size_t(w.currcolor)], pw, dash, gap);
    // Uses the fractional ends, which runPreviewTool has already snapped, so the band can end
    // inside a cell.
    const QLineF line(w.dragstartxf, w.dragstartyf, w.dragendxf, w.dragendyf);
    drawLineWithImages(g, w, d, line, pw, ph, colour, dash, gap);
    showDragSize(w, d);
    if (w.bDrawingasMeasure) drawLengthLabel(g, w, d);
}

void freeStroke(DesignWindow& w, const Drag& d, int x, int y) {
    const bool shift = heldToolKeys(w).testFlag(Qt::ShiftModifier);
    const QPointF grid = strokeGridPoint(x, y, d.S, d.Sy, shift);
    // A zero in either coordinate stands for no point yet: the call only remembers where the
    // stroke is, and a later one can draw from there.
    if (w.lastjx == 0 || w.lastjy == 0) {
        w.lastjx = grid.x();
        w.lastjy = grid.y();
        return;
    }
    if (w.drawcolor <= 0) return;
    if (!strokeCaptures(x, y, d.S, d.Sy, grid)) return;
    // Staying on the same grid point would give a stitch of no length.
    if (grid.x() == w.lastjx && grid.y() == w.lastjy) return;
    const QPointF from(w.TopLeftX + w.lastjx, w.TopLeftY + w.lastjy);
    const QPointF to(w.TopLeftX + grid.x(), w.TopLeftY + grid.y());
    // The point moves on before the bounds test below, so a stroke that leaves the chart and comes
    // back continues from where it re-entered, not from where it left.
    w.lastjx = grid.x();
    w.lastjy = grid.y();
    // A point beyond the chart's edge lines is no place for a stitch.
    auto onChart = [&](QPointF p) {
        return p.x() >= 0 && p.y() >= 0 && p.x() <= w.ChartWidth && p.y() <= w.ChartHeight;
    };
    if (!onChart(from) || !onChart(to)) return;
    w.Add_bs(to.x(), to.y(), from.x(), from.y(), w.currcolor, w.iDrawMode == DrawMode::ChainStitch ? 1 : 0);
    const QColor colour = paletteColour(w, w.currcolor);
    // The stitch is stored already, so it goes into OffScreen to survive the next wipe and into
    // of2 to show at once.
    for (QImage* pic : {&w.OffScreen, &w.of2}) {
        QPainter g(pic);
        drawLineWithImages(g, w, d, QLineF(from, to), d.S / 4.0, d.Sy / 4.0, colour);
    }
}

void buglePreview(DesignWindow& w, const Drag& d, int x, int y) {
    QPainter g(&w.of2);
    const QColor colour = startBand(g, w, x, y);
    const double pw = d.S / 2.0;
    const double ph = d.Sy / 2.0;
    const QPointF p1 = screenPoint(w, d, {w.dragstartxf, w.dragstartyf});
    const QPointF p2 = screenPoint(w, d, {w.dragendxf, w.dragendyf});
    // Rotating a bar about the midpoint needs only the length and slope. From (0, 0) to (30, 40)
    // the length is 50 and the angle about 53 degrees. Swapping the ends changes nothing, so atan
    // is enough, and a vertical line divides by zero to infinity and gives 90 degrees.
    const double length = std::hypot(p2.x() - p1.x(), p2.y() - p1.y());
    double angle = std::atan((p1.y() - p2.y()) / (p1.x() - p2.x()));
    if (std::isnan(angle)) angle = 0; // both ends on one point
    auto bar = [&](double height, const QColor& border, const QColor& fill) {
        // The saved state keeps the shift and rotation from reaching the second bar, the image
        // lines and the label.
        g.save();
        g.setRenderHint(QPainter::Antialiasing, true);
        g.translate((p1 + p2) / 2);
        g.rotate(angle * 180.0 / std::numbers::pi);
        g.setPen(QPen(border, 1));
        g.setBrush(fill);
        // A tenth of a cell is added to the length, so with S 20 the bar sticks out one pixel at
        // each end.
        const double width = 0.1 * d.S + length;
        g.drawRect(QRectF(-width / 2, -height / 2, width, height));
        g.restore();
    };
    // The coloured body comes first and the thin light stripe on top of it; in the other order the
    // stripe would be covered.
    bar(0.4 * d.S, Qt::black, displayColour(w, w.currcolor));
    bar(0.08 * d.S, QColor(240, 240, 240), QColor(254, 254, 254));
    // The symmetry images are shown as plain pen lines half a cell wide, not as bars.
    for (const QLineF& l : lineImages(w, QLineF(w.dragstartxf, w.dragstartyf, w.dragendxf, w.dragendyf)))
        drawPenLine(g, screenPoint(w, d, l.p1()), screenPoint(w, d, l.p2()), pw, ph, colour);
    showDragSize(w, d);
    drawLengthLabel(g, w, d);
}

void halfCellMark(DesignWindow& w, const Drag& d, int x, int y) {
    // The mark is stored during the drag, not on release. Its place comes from the pointer and the
    // view origin, and the mode picks the kind: 2 for Quarter, 4 for HalfTop, otherwise 3.
    const QPointF corner = halfCellCorner(x, y, d.S, d.Sy, w.TopLeftX, w.TopLeftY);
    const int kind = w.iDrawMode == DrawMode::Quarter ? 2 : (w.iDrawMode == DrawMode::HalfTop ? 4 : 3);
    w.Add_Bead(corner.x(), corner.y(), w.drawcolor, kind, true);
    refreshAroundPointer(w, d, x, y);
}

void cellDiagonal(DesignWindow& w, const Drag& d, int x, int y) {
    const bool downRight = w.iDrawMode == DrawMode::HalfDR;
    const int c = w.dragendx;
    const int r = w.dragendy;
    // An erasing press takes the diagonal away rather than laying it in the current colour.
    const int colour = w.drawcolor == 0 ? 0 : w.currcolor;
    if (downRight)
        w.Add_bs(c, r, c + 1, r + 1, colour, 0);
    else
        w.Add_bs(c + 1, r, c, r + 1, colour, 0);
    // With colour 0 there is no line to paint, so the cell is redrawn from the chart. Otherwise
    // the line goes into OffScreen, and refreshAroundPointer then brings either result to of2.
    if (colour == 0) {
        w.DrawStitch(c, r);
    } else {
        QPainter g(&w.OffScreen);
        const double pw = d.S / 5.0;
        const double ph = downRight ? d.Sy / 5.0 : d.S / 5.0;
        const QColor ink = paletteColour(w, w.drawcolor);
        if (downRight)
            drawPenLine(g, QPointF(d.ex - d.p, d.ey - d.p), QPointF(d.ex + d.S - d.p, d.ey + d.Sy - d.p), pw,
                        ph, ink);
        else
            drawPenLine(g, QPointF(d.ex + d.S - d.p, d.ey - d.p), QPointF(d.ex - d.p, d.ey + d.Sy - d.p), pw,
                        ph, ink);
    }
    refreshAroundPointer(w, d, x, y);
}

void extraDetail(DesignWindow& w, const Drag& d, int x, int y) {
    // The origin is added before the fraction is cut, so a pointer left of the canvas falls in the
    // right column: x -5 with S 20 and TopLeftX 10 gives 9.75 and so 9, where integer division
    // would give 10.
    const int column = int(double(x) / d.S + w.TopLeftX);
    const int row = int(double(y) / d.Sy + w.TopLeftY);
    // Cells outside the chart have no detail to take; the operation checks its own bounds.
    AddDetail(
        w, w.ImportedX2, column, row,
        [](const QColor& a, const QColor& b) { return int(threads::colourDistance(a, b)); },
        [&w](double mx, double my, int colour, int kind) { w.Add_Bead(mx, my, colour, kind, true); });
    refreshAroundPointer(w, d, x, y);
}

} // namespace

// Goes through the same labelText as the painted label, so the wording can't differ between the
// two.
QString lengthLabelText(const DesignWindow& w) {
    return labelText(w, dragOf(w));
}

void runPreviewTool(DesignWindow& w, int x, int y) {
    // Checked before anything in the window is changed, so a call without pictures leaves the drag
    // as it was.
    if (w.of2.isNull() || w.OffScreen.isNull()) throw std::runtime_error("no overlay picture");
    const int mode = w.iDrawMode;
    if (mode == DrawMode::Backstitch || mode == DrawMode::Bugle) {
        const Qt::KeyboardModifiers keys = heldToolKeys(w);
        const bool shift = keys.testFlag(Qt::ShiftModifier);
        const bool alt = keys.testFlag(Qt::AltModifier);
        // The snapped ends are written back to the window, so the band drawn below and later
        // readers see the same end point. Other modes keep the unsnapped values.
        w.dragendxf = snapToolEnd(w.dragendxf, shift, alt, Routines::bRoundtoHalves);
        w.dragendyf = snapToolEnd(w.dragendyf, shift, alt, Routines::bRoundtoHalves);
    }
    const Drag d = dragOf(w);
    w.overlayHasPreview = true;

    // The corner is compared in pixels, but it comes from whole cells, so moving inside one cell
    // redraws nothing. The wipe also runs for modes that have no case in the switch.
    if (d.ex != w.dragcurx || d.ey != w.dragcury) {
        w.dragcurx = d.ex;
        w.dragcury = d.ey;
        // This painter must end with the block, since the tools in the second switch open their
        // own on of2.
        QPainter g(&w.of2);
        g.drawImage(0, 0, w.OffScreen);
        switch (mode) {
        case DrawMode::Rect:
            rectangleBand(g, w, d);
            break;
        case DrawMode::Shape:
            shapePreview(g, w, d);
            break;
        case DrawMode::Select:
            selectionPreview(g, w, d);
            break;
        case DrawMode::Lasso:
            lassoPreview(g, w, d);
            break;
        case DrawMode::Line:
            lineBand(g, w, d);
            break;
        default:
            break;
        }
    }

    // These tools run even when the end cell is unchanged, because most of them depend on where in
    // the cell the pointer is.
    switch (mode) {
    case DrawMode::FreeBackstitch:
    case DrawMode::ChainStitch:
        freeStroke(w, d, x, y);
        break;
    case DrawMode::Backstitch:
        backstitchBand(w, d, x, y);
        break;
    case DrawMode::Bugle:
        buglePreview(w, d, x, y);
        break;
    case DrawMode::Quarter:
    case DrawMode::HalfTop:
    case DrawMode::HalfLeft:
        halfCellMark(w, d, x, y);
        break;
    case DrawMode::HalfDL:
    case DrawMode::HalfDR:
        cellDiagonal(w, d, x, y);
        break;
    case DrawMode::Extra:
        extraDetail(w, d, x, y);
        break;
    default:
        break;
    }
}
