#pragma once
// The chart's XML document: root "Chart" with Properties, Palette, Body, Backstitches,
// KnotsAndBeads, Comments, Layers and LayerPics, streamed both ways (a full chart has a million
// cell elements).
#include "CellSpan.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class Chart;
class QXmlStreamWriter;

struct ChartXmlWriteOptions {
    bool bMarkReadOnly = false;
    QString creator;    // the program's name
    QString chartTitle; // written in place of an empty ChartTitle when set
};

// The UTF-8 XML text of the chart.
QByteArray writeChartXml(const Chart& chart, const ChartXmlWriteOptions& options);

struct ChartXmlReadResult {
    bool ok = false;
    QString error;        // why the document was refused
    QStringList warnings; // messages for the user that do not stop the load ("No picture")
    bool isPlastic = false;
    CellSpan cellsWritten; // also on failure
};

// Reads the document into chart. Items are found by element name anywhere in the document; cells
// and palette entries that no element names keep their values. On failure chart is half-filled:
// callers read into a staging copy.
ChartXmlReadResult readChartXml(const QByteArray& xml, Chart& chart);

// The "Comments" section: one "CommentBox" element per box, its words in Base64. The undo snapshot
// writes it the same way.
void writeCommentBoxes(QXmlStreamWriter& w, const Chart& chart);
