#pragma once
// Written Tunisian and corner-to-corner crochet instructions of a chart: the scans that turn the
// used area into row lines of colour runs, the wording of those lines into numbered rows (plain or
// bobble), the head and the colour key. Everything works on a chart the caller owns (layers
// already merged) and on plain option structs, so a batch job or a test can call it.
#include "chart/StructureEdits.h"

#include <QString>
#include <QStringList>

#include <array>

class Chart;

// The choices of the crochet options window.
struct TunisianOptions {
    int method = 2;   // 0 Remove Rows, 1 Increase Width, 2 Do Nothing
    int sequence = 0; // 0 left to right, 1 right to left, 2 alternate right first, 3 alternate left
                      // first, 4 and 5 corner to corner from the bottom right / bottom left corner
    int ident = 0;    // 0 thread number, 1 thread name, 2 palette number and key, 3 blocks, 4 letters
    bool bTopDown = false;
    bool bAsBobble = false;
    bool ToText = true;
    QString TheTitle;
};

// The user's wording of the rows and the texts around them (crochet preferences).
struct CrochetWording {
    QString CrochetHeadingLeft = QStringLiteral("(<<)");
    QString CrochetHeadingRight = QStringLiteral("(>>)");
    QString CrochetTimes = QStringLiteral("x");
    QString CrochetComma = QStringLiteral(",");
    QString CrochetLBracket = QStringLiteral("{");
    QString CrochetRBracket = QStringLiteral("}");
    QString CrochetColon = QStringLiteral(":");
    QString CrochetEnd = QStringLiteral(",END");
    QString CrochetRows = QStringLiteral("Row");
    QString newbobblewords = QStringLiteral("SC + Bobble");
    bool bobbleSCFirst = true;
    QString crochetBefore;
    QString crochetAfter;
    QString crochetNotes;
    int CrochetFSize = 9;
    // Shaping remarks of the corner-to-corner colour-block rows.
    QString crochetReduceLeft = QStringLiteral("Reduce from the left");
    QString crochetReduceRight = QStringLiteral("Reduce from the right");
    QString crochetReduceBoth = QStringLiteral("Reduce from both sides");
};

// Palette indexes 0..255 met by the scans.
using ColourUsedFlags = std::array<bool, 256>;

// The letters that name palette indexes 1.. in letter mode; the last two are never reached.
extern const QString ColourLetters;
// Letter mode names at most this many palette colours.
constexpr int kMaxLetterColours = 65;
// The letter of palette index i (1-based into ColourLetters); empty outside it.
QString colourLetter(int index);

// Builds one row line from the cells fed to it, in working order.
class TunisianRowLine {
public:
    TunisianRowLine(const Chart& chart, int ident, ColourUsedFlags& used);
    void start(const QString& label);
    void add(int x, int y);
    // The finished line, with the stitch-count remark in front of the runs when asked.
    QString finish(bool withCount);

private:
    QString opening(int colour) const;

    const Chart& chart;
    int ident;
    ColourUsedFlags& used;
    QString stitchesWord;
    QString label;
    QString runs;
    int current = -2;
    int length = 0;
    int count = 0;
};

struct TunisianRows {
    QStringList TunisianRowLines;
    ColourUsedFlags used{};
};

// The row lines of the used area in working order. In bobble mode the alternating straight
// sequences become one-way first (3 to 0, 2 to 1), and options.sequence keeps that change.
TunisianRows scanTunisianRows(const Chart& chart, const UsedArea& area, TunisianOptions& options);

// The user's wording applied to one row line.
QString wordRowLine(const QString& line, const CrochetWording& wording);

// The title, spacing lines for the PDF picture, direction sentence, notes and before-text.
QString tunisianHead(const TunisianOptions& options, const CrochetWording& wording);
// Appends the numbered rows (bobble pairs in bobble mode) to text.
void appendTunisianRows(QString& text, const QStringList& lines, const TunisianOptions& options,
                        const CrochetWording& wording);

struct BobbleSplit {
    QString label;
    QString plain;  // the line's runs with doubled counts
    QString bobble; // the runs reversed, the direction turned
};
BobbleSplit SplitBobbleLine(const QString& line, const CrochetWording& wording);
// Appends rows 2i + 1 and 2i + 2 of row line i.
void WriteBobbleRows(QString& text, const QString& line, int index, const CrochetWording& wording);

// The closing text and, for palette numbers and letters, the key of the colours used.
void AppendColourKey(QString& text, const Chart& chart, const ColourUsedFlags& used, int ident,
                     const CrochetWording& wording);

// Why the worked piece is not the chart's size: only the stitched area is worked, and "Remove
// Rows" / "Increase Width" reshape it; empty when the piece is the chart as it is. rowLines is the
// number of row lines the scan made.
QString tunisianSizeNote(const Chart& chart, const UsedArea& area, const TunisianOptions& options, int rowLines);

// The whole written instructions of the chart's used area, with the size note after the head.
QString TunisianPatternText(const Chart& chart, const UsedArea& area, TunisianOptions& options,
                            const CrochetWording& wording);

// The suggested file name: the title without its first ".chart" (any case) plus the extension;
// untitledWord plus the extension for an empty title.
QString instructionFileName(const QString& title, const QString& extension, const QString& untitledWord);

// Writes the text as UTF-8 and one line end, replacing the file only once all is written. False,
// with the reason in error, when it could not; the old file is then untouched.
bool SaveInstructionText(const QString& path, const QString& text, QString* error);
