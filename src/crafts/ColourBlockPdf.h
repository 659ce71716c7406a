#pragma once
// The colour-block PDF of the crochet instructions: the title, a picture of the chart, then every
// row or diagonal as a labelled strip of coloured cells holding the run lengths, the shaping
// remarks of corner-to-corner work, the colour key and the notes.
#include "chart/StructureEdits.h"
#include "crafts/TunisianInstructions.h"
#include "crafts/TunisianPdf.h"

#include <QString>
#include <QStringList>

class Chart;

struct ColourBlockRun {
    QString TheTitle;      // the heading line of the first page
    QString documentTitle; // the document's title entry
    int sequence = 0;
    bool bTopDown = false;
    bool bAsBobble = false;
    UsedArea area;
    QStringList TunisianRowLines; // as the scans wrote them with colour blocks
    ColourUsedFlags used{};
};

// The shaping remark to draw before a corner-to-corner row, empty for none; updates the state.
struct ColourBlockShaping {
    bool started = false;
    bool secondSide = false;
    int previous = 0;
    QString remark(int count, int w, int h, int sequence, const CrochetWording& wording);
};

// True when a cell colour takes white text.
bool colourBlockWhiteText(const QColor& colour);

// Writes the PDF (the file is replaced only once complete). False, with the reason, on failure.
bool writeColourBlockPdf(const Chart& chart, const QString& path, const ColourBlockRun& run,
                         const TunisianPdfSettings& settings, int fontSizeOfText,
                         const CrochetWording& wording, QString* error);
