#pragma once
// The checks every save of a chart passes before the chart file is written.
#include "chart/ChartFile.h"

#include <QString>

class Chart;

// False when the folder exists and cannot take a new file: not a folder, not writable, or a probe
// file cannot be made in it. A folder that does not exist cannot be judged here and counts as
// writable; the writer then reports the failure.
bool folderAcceptsFiles(const QString& folder);
// "<folder name> is read-only. Try another location. Make sure your file name ends with .Chart"
QString readOnlyFolderMessage(const QString& folder);
// "The folder "<path>" does not exist. The chart was not saved."
QString missingFolderMessage(const QString& folder);

// Removes backstitches shorter than 0.1 cell; the number removed.
int removeZeroLengthBackstitches(Chart& chart);

// The target with the chart's extension: ".CHART" appended unless the path ends in ".chart" (any
// case); for a border ".border" unless it ends in ".border".
QString withChartExtension(const QString& path, bool border);

// Saves the chart to path: folder check, save log, zero-length backstitches (user saves), the
// stitches just outside the chart, then the writer. Shows every message through the dialog seam
// and never throws. True only when the file was written; only then is the chart marked unchanged.
// passOn is accepted for the callers' sake and changes nothing.
bool SaveChart(Chart& chart, const QString& path, const ChartSaveOptions& options, bool passOn = false);
