#pragma once
// Copies of changed charts kept when the program had to end without asking (a shutdown nobody
// answered): beside the chart's file under a hidden name, or in the program's data folder for a
// chart that has no file. Never written over the user's file; offered when the chart, or for
// charts without a file the program, is opened next.
#include <QString>
#include <QStringList>

class DesignWindow;
class Kestrova;

namespace RecoveryCopies {

// The hidden copy beside a chart file: "Roses.chart" -> ".Roses.chart.recovery".
QString besidePath(const QString& chartFile);
// The program's folder of copies of charts without a file of their own.
QString folder(const Kestrova& app);

// Writes a copy of every changed chart window (through the staged file writer); the paths written.
// A chart whose folder takes no file is kept in the program's folder instead. A kept chart counts
// as unchanged from then on: closing it has nothing left to ask.
QStringList keepChangedCharts(Kestrova& app);

// After win has read chartFile: a copy kept of it is offered. Yes reads the copy into the window
// as a changed chart still tied to chartFile, which stays as it is until a save; Discard removes
// the copy; dismissing the question keeps it for the next open.
void offerCopyOf(DesignWindow& win, const QString& chartFile);

// At start-up: each copy in the program's folder is offered; yes opens it as a changed chart
// without a file. The number of charts opened.
int offerCopiesWithoutFile(Kestrova& app);

} // namespace RecoveryCopies
