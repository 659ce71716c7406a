#pragma once
// PC Stitch ".pat" pattern files, read only: the binary layout of version 4 and the shared layout
// of versions 5 to 7, little-endian throughout. Files come from elsewhere: every read is bounded by
// the file, every count is checked against the bytes left before its loop, and every cell and
// palette index against the chart, so a damaged file ends as a read failure.
#include "chart/CellSpan.h"

#include <QByteArray>
#include <QString>

class Chart;

struct PatLoadResult {
    enum Outcome { Unrecognised, Read, Failed };
    Outcome outcome = Failed;
    // Why a Failed read stopped: the file ends before the pattern does, the pattern's own figures
    // contradict each other (`damage` says how), or the file is no pattern at all.
    enum Failure { NoFailure, CutShort, Damaged, NotAPattern };
    Failure failure = NoFailure;
    QString damage;
    int version = 0;     // 4 to 7 once recognised
    int columns = 0;     // as the file gives them
    int rows = 0;
    int squaresizey = 0; // the vertical zoom for the file's fabric proportions, when Read
    CellSpan cellsWritten; // every cell the read may have set lies within, when Read
};

namespace PatFile {

// Patterns wider or higher than this are cut to it.
inline constexpr int kMaxSide = 999;

// Reads a whole pattern into chart, which should be a fresh one. The pattern is read into a copy
// and installed only when all of it was read: an unrecognised or damaged file leaves chart as it
// was. On success the chart's size is the pattern's, each side at most kMaxSide. squareSize and
// squareSizeY are the window's zoom across and down, from which the vertical zoom follows.
PatLoadResult load(Chart& chart, const QByteArray& data, int squareSize, int squareSizeY);
// The same, reading into staging, a chart the caller keeps from one read to the next so that no
// cell plane is copied: its planes must be blank, as chart's are (a fresh chart). It takes chart's
// other members, is read into and on success swapped with chart; a failed read blanks the cells it
// set, so staging serves the next read as it is.
PatLoadResult load(Chart& chart, const QByteArray& data, int squareSize, int squareSizeY, Chart& staging);

} // namespace PatFile
