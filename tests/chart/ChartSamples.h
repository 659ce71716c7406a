#pragma once
// Charts and file bodies the file tests share.
#include "chart/CellSpan.h"
#include "chart/Chart.h"

#include <QByteArray>
#include <QString>

// A chart with split cells of both directions, marks, 255 palette entries (blends, colourways,
// comments, dash patterns, non-ASCII names), every daisy type, every knot kind with a word, comment
// boxes and layers with pictures.
Chart richChart();
// A current-format file around the given XML text.
QByteArray chartFileAround(const QByteArray& xml);
// Field-by-field comparison with readable failures.
void expectSameChart(const Chart& a, const Chart& b);
// True when zeroing the span's cells leaves every plane empty: a read wrote no cell outside it.
bool cellsLieWithin(Chart chart, const CellSpan& span);
// The parts of that comparison that an undo snapshot holds as well: the properties both documents
// carry, palette entries 0 to lastEntry, comment boxes and layer rows.
void expectSameSections(const Chart& a, const Chart& b, int lastEntry);
// The properties only the chart file carries, but for the creator and the read-only mark.
void expectSameFileProperties(const Chart& a, const Chart& b);
