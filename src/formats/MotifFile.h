#pragma once
// The ".motif" file: a rectangle of a chart (cells, knots, lines, palette) as text tokens, each
// ended by CR LF. One token routine per kind of token; every writer and reader goes through them.
#include <QColor>
#include <QString>

class Chart;
class QByteArray;
struct CellSpan;
class QIODevice;
struct InternalClip;

inline constexpr char kMotifHeaderV1[] = "Quelba Motif V1";
inline constexpr char kMotifHeaderV2[] = "Stitch Motif V2";

// Writers: one token each. Characters are written as the low eight bits of their code point.
void savestring(QIODevice& stream, const QString& text);
void saveinteger(QIODevice& stream, qint64 value);
// At most two decimals, "." as the point, no needless digits ("0.5", "3").
void savefloat(QIODevice& stream, double value);
void saveboolean(QIODevice& stream, bool value);

// Readers: one token each. A token ends at the first CR; the byte after it is skipped; double
// quotes are dropped. readstring drops the token's first byte (the opening quote).
QString readstring(QIODevice& stream);
// The token's leading decimal number; 0 when it has none or the stream has ended.
double readnumber(QIODevice& stream);
// A blend field: false for "#TRUE#"/"#FALSE#"; otherwise true with colour unpacked from the number.
// Throws std::runtime_error when the stream has ended.
bool readboolean(QIODevice& stream, QColor& colour);

// Colour as one number, red in the low byte, and back.
qint64 packMotifColour(const QColor& colour);
QColor unpackMotifColour(double value);

// Writes columns left..right and rows top..bottom of the chart (both ends included) as one letter
// file at path, with the chart's whole palette. A letter that holds nothing leaves no file, and an
// earlier file of that name is deleted. Shows its own messages; never throws.
void saveasalphamotif(const Chart& chart, int left, int right, int top, int bottom, const QString& path);

struct MotifLoadResult {
    bool ok = false;              // the file was read to its end
    bool headerRecognised = true; // false: only the palette was read
    QString header;               // as read
};

// Reads the bytes of a motif file straight into chart, adds the cells it wrote to written and fills
// result as it goes (ok once at the end). A damaged file throws std::runtime_error and leaves chart
// part-read: LoadMotifAsChart reads into a copy through this. Shows no messages.
void readMotifInto(Chart& chart, const QByteArray& bytes, CellSpan& written, MotifLoadResult& result);

// Opens a motif file as a chart: its rectangle becomes the whole chart from cell (0, 0), with its
// knots, lines and palette. The file is read into a copy that replaces chart only when the reading
// got to its end, so a damaged file leaves chart as it was. Shows its own messages; never throws.
MotifLoadResult LoadMotifAsChart(Chart& chart, const QString& path);

// Reads a motif file into the internal clip, ready to paste: its cells, knots and lines from (0, 0)
// and its palette as the clip's palette, not yet matched to any chart. The clip is replaced only
// when the whole file was read; width and height are the motif's size in cells. Shows its own
// messages (an unrecognised header included); never throws.
MotifLoadResult LoadMotifIntoClip(InternalClip& clip, const QString& path, int& width, int& height);
// Every stitch, knot and line of the clip in its one palette entry, the given thread.
void ClipInOneColour(InternalClip& clip, const QColor& colour, const QString& number, const QString& name);
