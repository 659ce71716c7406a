#pragma once
// The older binary chart layout (versions 100, 200, 300), read only; little-endian throughout.
#include "chart/CellSpan.h"

#include <QByteArray>
#include <QString>

class Chart;

struct LegacyLoadResult {
    enum Outcome { Unrecognised, Read, Failed };
    Outcome outcome = Failed;
    QString message;     // for the user when not Read
    int squaresizey = 0; // vertical zoom for the knit ratio, when Read
    CellSpan cellsWritten;
};

// Reads a whole legacy file into chart. The file is parsed into a copy and installed only when
// everything was read; an unrecognised header or a damaged file leaves chart untouched. squareSize
// is the window's zoom, from which the vertical zoom of knitting proportions follows; path only
// names the file in the message.
LegacyLoadResult LoadLegacyChart(Chart& chart, const QByteArray& data, int squareSize,
                                 const QString& path = {});
// The same, read straight into chart: when the outcome is not Read, chart may be half-filled.
LegacyLoadResult readLegacyChart(Chart& chart, const QByteArray& data, int squareSize,
                                 const QString& path = {});
