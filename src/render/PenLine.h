#pragma once
// Lines drawn with a rectangular pen whose width and height may differ, as the chart's tools and
// backstitch overlay need: the stroke is the area the pen's rectangle sweeps from one end to the
// other, filled as one polygon. QPen has a single width, hence this.
#include <QColor>
#include <QPointF>
#include <QPolygonF>

class QPainter;

// The swept area of a penWidth x penHeight rectangle whose top-left corner moves from `from` to
// `to` (the pen hangs right and down from the point, as the chart's line drawing expects).
QPolygonF penLinePolygon(QPointF from, QPointF to, double penWidth, double penHeight);

// Fills that area in colour; a zero-length line is the pen's rectangle, a pen without width or
// height draws nothing.
void drawPenLine(QPainter& painter, QPointF from, QPointF to, double penWidth, double penHeight,
                 const QColor& colour);

// The same line cut into dashes of `dash` pixels with `gap` pixels between them, from `from` on;
// a dash or gap of 0 or less draws it solid.
void drawPenLine(QPainter& painter, QPointF from, QPointF to, double penWidth, double penHeight,
                 const QColor& colour, double dash, double gap);
