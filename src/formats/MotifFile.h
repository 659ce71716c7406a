#pragma once
// The ".motif" file: a rectangle of a chart (cells, knots, lines, palette) as text tokens, each
// ended by CR LF. One token routine per kind of token; every writer and reader goes through them.
#include "chart/BackStitch.h"
#include "chart/Knot.h"

#include <QColor>
#include <QString>

#include <array>
#include <optional>
#include <vector>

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
// The same tokens appended to bytes in memory.
void appendMotifString(QByteArray& out, const QString& text);
void appendMotifInteger(QByteArray& out, qint64 value);
void appendMotifFloat(QByteArray& out, double value);
void appendMotifBoolean(QByteArray& out, bool value);

// Readers: one token each. A token ends at the first CR or at the end of the file; the byte after
// the CR is skipped; double quotes are dropped.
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

// A motif's colour count is at most this.
inline constexpr int kMotifMaxColours = 255;

// One cell record of a motif.
struct MotifCell {
    qint16 x = 0;
    qint16 y = 0;
    quint8 c1 = 0;
    quint8 c2 = 0;
    quint8 dir = 0;
};

// Larger files are refused unread: a full 1,000 x 1,000 motif with its lines takes well under this.
inline constexpr qint64 kMaxMotifFileBytes = qint64(64) * 1024 * 1024;

// A motif file as read: every reader of the format (chart, clip, letters, thumbnails) starts here.
struct MotifBody {
    struct Entry {
        QString name;
        QString number;
        QColor colour;
        std::optional<QColor> blend;
    };
    QString header;
    bool headerRecognised = false; // false: only the palette was read
    int width = 0;
    int height = 0;
    std::vector<MotifCell> cells;
    std::vector<Knot> knots;
    std::vector<BackStitch> lines; // keys and text forms not built
    std::vector<Entry> palette;    // entries 1.. in order
};

// Reads the bytes of a motif file; throws std::runtime_error for a damaged one (a size outside
// 1..999, a cell outside the planes, a cell value above 255, a count past its limit, more than 255
// colours). Without wholeFile a file that ends early reads on as zeros, one zero record standing
// for the rest of a section; with it such a file is refused, as are counts larger than the bytes
// left could hold and colours without a palette entry.
MotifBody readMotifBody(const QByteArray& bytes, bool wholeFile);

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

// The active chart's current colour, which a one-colour load gives every stitch, knot and line.
struct MotifOneColour {
    int currcolor = 0; // its palette index: cells, knots and lines hold it
    QColor rgb;
    QString name;
    QString number;
    QString info;
    QString colorways;
};

// Reads a motif file into the internal clip, ready to paste: its cells, knots and lines from (0, 0),
// its palette as the clip's palette, not matched to any chart yet; the clip's right and bottom are
// the motif's width and height. With oneColour every colour-1 cell, knot and line holds its
// currcolor, every colour-2 cell 1, every palette entry read is that colour and the count is 1.
// The whole file is checked first (counts against the bytes left, positions, colours against its
// palette): a damaged file, an unrecognised header or a missing file leave the clip as it was.
// Shows its own messages; never throws.
MotifLoadResult LoadMotifIntoClip(InternalClip& clip, const QString& path, const MotifOneColour* oneColour = nullptr);

// The clip's rectangle (selleft..selright x seltop..selbottom) as a motif file: every cell column by
// column, knots and lines from its top-left corner, the clip palette's motifcolors entries. The
// header is the first version's up to 90 colours. Each palette entry ends with its blend from blends
// (the saving chart's), or "#TRUE#" without one; a speciality stitch passes no blends.
QByteArray composeClipMotif(const InternalClip& clip, const std::array<std::optional<QColor>, 258>* blends);

// Writes a motif file whole or not at all (staged beside it, then moved over it), and never over a
// read-only file. False with the reason in why.
bool writeMotifFile(const QString& path, const QByteArray& bytes, QString* why);
