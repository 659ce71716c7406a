#pragma once
// Small text functions over chart window titles and file names.
#include <QString>

// The chart's bare name from a window title: the program's name removed once (any case), then
// what follows the last ':', '/' or '\'.
QString GetFilenameOnly(const QString& text);
// The digits of the text read as one whole number; 0 for a text shorter than two characters.
qint64 getnumberfrom(const QString& text);
// The file name a chart's first Save proposes: the name of its file when it has one (untitled is
// none), else its title made safe for a file name with ".chart" added, else "newchart.chart".
QString suggestedChartFileName(const QString& originalName, const QString& title);
