#pragma once
// The thread list as comma-separated text: one row per palette entry with its number, name,
// comment, strands, estimated length and stitch count. Headless over a chart and its usage count.
#include <QByteArray>
#include <QString>

#include <QtGlobal>

class Chart;
struct ChartUsage;

struct ThreadCsvOptions {
    bool metric = false;      // lengths in centimetres, else yards
    bool optMultiply = false; // lengths times the entry's strands
    QString commentsHeading;  // heading of the comment column, as the PDF key names it
};

// One field of a row: a text that a spreadsheet would read as a formula gets a leading "'", and a
// text holding a comma, quote or line break is quoted with its quotes doubled.
QString csvField(const QString& text);

// The length field of an entry: "#.00" in yards or centimetres ("18.08", ".51"), or "-" for nothing
// worth a hundredth of the unit.
QString csvLength(double inches, qint64 strands, const ThreadCsvOptions& options);

// The whole file: a title line when the chart has a title, the header row and one row per palette
// entry, rows ending in CR LF. usage must hold a whole-chart count.
QByteArray ThreadUsageCSV(const Chart& chart, const ChartUsage& usage, const ThreadCsvOptions& options);

// The name the save dialog proposes: the chart's title, else its file's name, else "Untitled",
// then ".csv". Slashes in a title become "-", so the name stays one file name.
QString csvSuggestedName(const Chart& chart);
