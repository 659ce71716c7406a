#pragma once
// What the backstitch and knot list windows show of a line or a mark, and the edits they make to
// many lines or marks at once, found by their dictionary keys.
#include <QString>
#include <QStringList>

class BackStitch;
class Chart;
class Knot;

// "0.0" with a full stop in every locale: 10 gives "10.0", -0.25 gives "-0.3".
QString pointZero(double value);
// "10.0,5.0 ->  13.0,9.0   (5.0)": both ends and the length in cells.
QString linePositionText(const BackStitch& line);
// "B/S", "Chain", "Bugle", or empty for any other line kind.
QString lineKindText(qint64 daisyType);
// "10.5,3.0".
QString knotPositionText(const Knot& knot);

// The number a text begins with, cut toward zero: "7.9" 7, "-2.5" -2, "abc" or "" 0.
int leadingInteger(const QString& text);
// A priority one step up (no limit) or down (never below 0; a lower one stays as it is).
int priorityStep(const QString& text, bool up);

// Lines whose palette index is past 255 get index 1 and a rebuilt text form. Returns how many.
int repairLineColours(Chart& chart);

// Removes the lines under the keys; returns the keys the chart does not hold.
QStringList deleteLines(Chart& chart, const QStringList& keys);
// Gives the lines under the keys palette index colour; returns the keys the chart does not hold.
QStringList recolourLines(Chart& chart, const QStringList& keys, int colour);
// Sets a line's drawing order; false when the chart does not hold the key.
bool setLinePriority(Chart& chart, const QString& key, int sequence);

// The same for point marks.
QStringList deleteKnots(Chart& chart, const QStringList& keys);
QStringList recolourKnots(Chart& chart, const QStringList& keys, int colour);

enum class NudgeResult { Moved, NotFound, Occupied };
// Moves the mark under key by (dx, dy) cells with its mirror copies; the old copies stay. Refused
// when another mark of the same kind already holds the new place. newKey: the moved mark's key.
NudgeResult nudgeKnot(Chart& chart, const QString& key, double dx, double dy, QString* newKey = nullptr);
