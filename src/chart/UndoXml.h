#pragma once
// The UndoXml document of a snapshot: everything of a chart but its cells. Root "Chart" with
// "Properties", "Palette", "Backstitches", "KnotsAndBeads", "Comments" and "Layers". Lines are one
// "BackStitches" element whose "Array" holds their records, and marks likewise one "Knots" element
// (UndoRecords.h).
#include "chart/SectionAttributes.h"

#include <QByteArray>

class Chart;

namespace UndoXml {

// The document of the chart, its layer part taken from chart.layerinfo. Line records follow each
// line's fields. Throws std::runtime_error when the palette count leaves no room
// for its spare entry.
QByteArray write(const Chart& chart, bool showMarkup);
// Only the properties and palette parts of that document, with the markup display flag off: the
// small part of it that no other field of the chart holds in comparable form.
QByteArray writeHead(const Chart& chart);

// Reads a document into a staging chart: properties, the palette entries it names (others are
// left as they are), backstitches, knots, comment boxes and layer rows, with every dictionary key
// made anew. Throws std::runtime_error on anything it cannot read.
void read(const QByteArray& xml, Chart& staging, bool& showMarkup);

// One layers-panel row as a snapshot records it.
using SectionAttributes::recordLayerRow;

} // namespace UndoXml
