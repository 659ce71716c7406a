#pragma once
// The chart's XML document: root "Chart" with Properties, Palette, Body, Backstitches,
// KnotsAndBeads, Comments, Layers and LayerPics, streamed both ways (a full chart has a million
// cell elements).
#include "chart/CellSpan.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Chart;

struct ChartXmlWriteOptions {
    bool bMarkReadOnly = false;
    QString creator;    // the program's name
    QString chartTitle; // written in place of an empty ChartTitle when set
};

// The chart's XML text laid out before it is written: everything up to the cells is formatted
// and the cells are measured, so that the text goes straight into a buffer of its final size; what
// follows the cells (marks, comments, layers) is formatted meanwhile on another thread.
class ChartXmlText {
public:
    // Throws std::runtime_error when the document cannot be written.
    ChartXmlText(const Chart& chart, const ChartXmlWriteOptions& options);
    ~ChartXmlText();
    ChartXmlText(const ChartXmlText&) = delete;
    ChartXmlText& operator=(const ChartXmlText&) = delete;

    qsizetype size() const { return headAndCellsSize() + tail().size(); }
    qsizetype headAndCellsSize() const { return head.size() + cellBytes; }
    // Writes the size() bytes of UTF-8 text at out. written(end) is called whenever the text before
    // end is final, so that another thread can follow the writer.
    void writeTo(char* out, const std::function<void(qsizetype end)>& written = {}) const;
    // The same for the headAndCellsSize() bytes up to the end of the cells.
    void writeHeadAndCells(char* out, const std::function<void(qsizetype end)>& written = {}) const;
    // The text after the cells; waits for it. Throws std::runtime_error as the constructor does.
    const QByteArray& tail() const;

private:
    const Chart& chart;
    QByteArray head; // up to the cells
    qsizetype cellBytes = 0;
    struct Tail;
    std::unique_ptr<Tail> mTail;
};

// The UTF-8 XML text of the chart.
QByteArray writeChartXml(const Chart& chart, const ChartXmlWriteOptions& options);

struct ChartXmlReadResult {
    bool ok = false;
    QString error;        // why the document was refused
    QStringList warnings; // messages for the user that do not stop the load
    int layersRefused = 0; // layers left out, each with a warning naming it
    // Layer icons and stored pictures not opened, one line each (LayerPictureLoad::refusals).
    QStringList refusedPictures;
    bool isPlastic = false;
    CellSpan cellsWritten; // also on failure
};

// Reads the document into chart. Items are found by element name anywhere in the document; cells
// and palette entries that no element names keep their values. On failure chart is half-filled:
// callers read into a staging copy.
ChartXmlReadResult readChartXml(const QByteArray& xml, Chart& chart);

// The same, a block of text at a time: only a block and what the reader builds are held at once.
class ChartXmlReader {
public:
    explicit ChartXmlReader(Chart& chart);
    ~ChartXmlReader();
    ChartXmlReader(const ChartXmlReader&) = delete;
    ChartXmlReader& operator=(const ChartXmlReader&) = delete;
    // The next block; it may be released once this returns. Blocks after a failure are ignored.
    void add(QByteArrayView block);
    ChartXmlReadResult finish();

private:
    struct State;
    std::unique_ptr<State> d;
};
